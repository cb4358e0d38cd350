#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace kestrel {

// A write to the preference store did not reach the disk.
class PreferenceWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The device's persistent string-keyed values. Reads give none for a missing key; writes throw
// PreferenceWriteError when the value could not be saved.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    [[nodiscard]] virtual std::optional<QString> getString(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<QStringList> getStringList(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<qint64> getInt(const QString &key) const = 0;

    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void setStringList(const QString &key, const QStringList &value) = 0;
    virtual void setInt(const QString &key, qint64 value) = 0;
    virtual void remove(const QString &key) = 0;
};

} // namespace kestrel
