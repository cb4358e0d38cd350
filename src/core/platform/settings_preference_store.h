#pragma once

#include "preference_store.h"

#include <QSettings>

#include <memory>

namespace kestrel {

// The preference store on a QSettings INI file. A file that cannot be parsed is copied aside (to
// "<file>.corrupt") before the first write replaces it, so nothing the user had is lost for good.
class SettingsPreferenceStore final : public PreferenceStore
{
public:
    // Opens the store at path; throws std::runtime_error when the file exists but cannot be read.
    explicit SettingsPreferenceStore(const QString &path);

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
    bool _corruptCopyPending = false;
};

} // namespace kestrel
