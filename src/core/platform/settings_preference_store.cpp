#include "settings_preference_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

namespace kestrel {

namespace {

// What QSettings writes is UTF-8 text without a NUL byte (it escapes control characters), so a file with
// anything else in it was not written by this store: random bytes, a truncated binary, another program's
// data. QSettings alone parses most such files "successfully" into garbage keys.
bool isUtf8Text(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // no file yet: nothing to keep
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    return !decoder.hasError() && !text.contains(QChar(0));
}

} // namespace

SettingsPreferenceStore::SettingsPreferenceStore(const QString &path)
    : _settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
    const QFileInfo file(path);
    if (file.exists() && !file.isReadable())
        throw std::runtime_error("preference file is not readable: " + path.toStdString());
    if (_settings->status() == QSettings::AccessError)
        throw std::runtime_error("preference file cannot be opened: " + path.toStdString());
    if (_settings->status() != QSettings::FormatError && isUtf8Text(path))
        return;
    _fileState = FileState::unreadableNotCopied;
    try {
        keepCorruptCopy();
    } catch (const PreferenceWriteError &) {
        // Every write tries again, and fails while the copy cannot be made.
    }
}

QString SettingsPreferenceStore::corruptCopyPath() const
{
    return _settings->fileName() + QStringLiteral(".corrupt");
}

QString SettingsPreferenceStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

std::optional<QString> SettingsPreferenceStore::getString(const QString &key) const
{
    const QVariant value = _settings->value(key);
    // An INI value with an unquoted comma reads back as a list, which counts as no string here.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList)
        return std::nullopt;
    return value.toString();
}

std::optional<QStringList> SettingsPreferenceStore::getStringList(const QString &key) const
{
    const QVariant value = _settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    // A plain text becomes a one-item list; a value that cannot be converted gives an empty list,
    // not none.
    return value.toStringList();
}

std::optional<qint64> SettingsPreferenceStore::getInt(const QString &key) const
{
    bool ok = false;
    // Text from the file is parsed, so "42" gives 42; "abc" or a missing key leaves ok false.
    const qint64 value = _settings->value(key).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

void SettingsPreferenceStore::setString(const QString &key, const QString &value)
{
    write(key, value);
}

void SettingsPreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    write(key, value);
}

void SettingsPreferenceStore::setInt(const QString &key, qint64 value)
{
    write(key, value);
}

void SettingsPreferenceStore::remove(const QString &key)
{
    prepareWrite();
    _settings->remove(key);
    commit(key);
}

void SettingsPreferenceStore::write(const QString &key, const QVariant &value)
{
    prepareWrite();
    _settings->setValue(key, value);
    commit(key);
}

void SettingsPreferenceStore::prepareWrite()
{
    keepCorruptCopy();
    // QSettings keeps an error status for good once a sync failed. The write after a failure starts from a
    // fresh object on the same file (the failed one goes first, so that the new one does not inherit its
    // state), so that it reports its own outcome.
    if (_settings->status() != QSettings::AccessError)
        return;
    const QString path = _settings->fileName();
    _settings.reset();
    _settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void SettingsPreferenceStore::commit(const QString &key)
{
    // Without this QSettings would write later on its own, and the caller would not learn of a
    // failure.
    _settings->sync();
    if (_settings->status() == QSettings::AccessError)
        throw PreferenceWriteError("could not save preference " + key.toStdString() + " to "
                                   + _settings->fileName().toStdString());
}

void SettingsPreferenceStore::keepCorruptCopy()
{
    if (_fileState != FileState::unreadableNotCopied)
        return;
    const QString path = _settings->fileName();
    const QString copy = corruptCopyPath();
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        throw PreferenceWriteError("could not keep a copy of the unreadable preference file " + path.toStdString());
    _fileState = FileState::unreadableCopiedAside;
}

} // namespace kestrel
