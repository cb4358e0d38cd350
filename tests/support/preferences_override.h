#pragma once

#include "core/platform/settings_preference_store.h"
#include "core/storage/local_preferences.h"

#include <QSet>
#include <QVariant>

#include <map>

namespace kestrel::testing {

// Points the application's preference store at a real file of the test's own.
inline ProviderOverride preferencesAt(const QString &path)
{
    return sharedPreferencesProvider.overrideWith(
        [path](Ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> { co_return openPreferenceStore(path); });
}

// A preference store that never opens: every attempt fails with "disk gone" (counted in attempts, if given).
inline ProviderOverride preferencesThatNeverOpen(int *attempts = nullptr)
{
    return sharedPreferencesProvider.overrideWith([attempts](Ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> {
        if (attempts)
            ++*attempts;
        throw std::runtime_error("disk gone");
        co_return std::shared_ptr<PreferenceStore>();
    });
}

// A preference store in memory whose writes of the keys in failingKeys throw PreferenceWriteError.
class MemoryPreferenceStore final : public PreferenceStore
{
public:
    std::map<QString, QVariant> values;
    QSet<QString> failingKeys;

    [[nodiscard]] std::optional<QString> getString(const QString &key) const override
    {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second.toString());
    }
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const override
    {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second.toStringList());
    }
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override
    {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second.toLongLong());
    }
    void setString(const QString &key, const QString &value) override { write(key, value); }
    void setStringList(const QString &key, const QStringList &value) override { write(key, value); }
    void setInt(const QString &key, qint64 value) override { write(key, value); }
    void remove(const QString &key) override
    {
        write(key, {});
        values.erase(key);
    }

private:
    void write(const QString &key, const QVariant &value)
    {
        if (failingKeys.contains(key))
            throw PreferenceWriteError("disk full: " + key.toStdString());
        values[key] = value;
    }
};

// Gives the application this store.
inline ProviderOverride preferencesFrom(std::shared_ptr<PreferenceStore> store)
{
    return sharedPreferencesProvider.overrideWith(
        [store](Ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> { co_return store; });
}

} // namespace kestrel::testing
