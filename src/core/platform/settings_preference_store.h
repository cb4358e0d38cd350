#pragma once

#include "preference_store.h"

#include <QSettings>

#include <memory>

namespace kestrel {

// The preference store on a QSettings INI file. An unreadable file, one that QSettings reports as malformed
// or that is not UTF-8 text without NUL bytes (what QSettings writes always is), is copied aside to
// "<file>.corrupt" when the store opens, replacing an older copy, so nothing the user had is lost for good;
// reads still give whatever QSettings made of it. While the copy cannot be made, every write fails instead of
// replacing the file.
class SettingsPreferenceStore final : public PreferenceStore
{
public:
    enum class FileState { readable, unreadableCopiedAside, unreadableNotCopied };

    // Opens the store at path; throws std::runtime_error when the file exists but cannot be read.
    explicit SettingsPreferenceStore(const QString &path);

    // How the file was found: readable (or absent), or unreadable and whether it is kept at corruptCopyPath.
    [[nodiscard]] FileState fileState() const { return _fileState; }
    [[nodiscard]] QString corruptCopyPath() const;

    // The file in the platform's standard application configuration folder.
    [[nodiscard]] static QString defaultPath();

    [[nodiscard]] std::optional<QString> getString(const QString &key) const override;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const override;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override;

    void setString(const QString &key, const QString &value) override;
    void setStringList(const QString &key, const QStringList &value) override;
    void setInt(const QString &key, qint64 value) override;
    void remove(const QString &key) override;

private:
    void write(const QString &key, const QVariant &value);
    void prepareWrite();
    void commit(const QString &key);
    void keepCorruptCopy();

    std::unique_ptr<QSettings> _settings;
    FileState _fileState = FileState::readable;
};

} // namespace kestrel
