#pragma once

#include "app_language.h"
#include "app_view_mode.h"
#include "core/state/providers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

// QML's AppSettings: the user's settings as the whole interface applies them (the resolved values), each
// with its own change signal. Setting the language or resumeOnStart takes effect at once and is saved without
// waiting; a write that fails is logged and told through saveFailed, and the choice holds for this run. The
// view mode is chosen on its own screen, which waits for the write. Without a provider container (tools,
// previews) it holds English, phone and no resuming, and setting changes nothing.
class AppSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(kestrel::languages::AppLanguage language READ language WRITE setLanguage NOTIFY languageChanged FINAL)
    Q_PROPERTY(kestrel::view_modes::AppViewMode viewMode READ viewMode NOTIFY viewModeChanged FINAL)
    Q_PROPERTY(bool resumeOnStart READ resumeOnStart WRITE setResumeOnStart NOTIFY resumeOnStartChanged FINAL)

public:
    explicit AppSettings(ProviderContainer *container, QObject *parent = nullptr);
    static AppSettings *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] AppLanguage language() const { return _language; }
    void setLanguage(AppLanguage language);
    [[nodiscard]] AppViewMode viewMode() const { return _viewMode; }
    [[nodiscard]] bool resumeOnStart() const { return _resumeOnStart; }
    void setResumeOnStart(bool enabled);

signals:
    void languageChanged();
    void viewModeChanged();
    void resumeOnStartChanged();
    void saveFailed();

private:
    template<typename T>
    void follow(const Provider<T> &resolved, T &field, void (AppSettings::*changed)());

    ProviderContainer *_container;
    AppLanguage _language = AppLanguage::en;
    AppViewMode _viewMode = AppViewMode::phone;
    bool _resumeOnStart = false;
    std::vector<ProviderSubscription> _subscriptions;
};

} // namespace kestrel
