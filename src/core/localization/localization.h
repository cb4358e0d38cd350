#pragma once

#include "app_strings.h"
#include "core/state/provider_container.h"
#include "core/storage/app_language.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

// QML's Localization: the string catalogue of the effective language and its text direction, changing
// the moment the language does. Without a provider container (tools, previews) it speaks English.
class Localization : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(kestrel::AppStrings strings READ strings NOTIFY languageChanged FINAL)
    Q_PROPERTY(kestrel::languages::AppLanguage language READ language NOTIFY languageChanged FINAL)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageChanged FINAL)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY rightToLeftChanged FINAL)

public:
    explicit Localization(ProviderContainer *container, QObject *parent = nullptr);
    static Localization *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] AppStrings strings() const { return _strings; }
    [[nodiscard]] AppLanguage language() const { return _language; }
    [[nodiscard]] QString languageCode() const { return codeOf(_language); }
    [[nodiscard]] bool rightToLeft() const { return _language == AppLanguage::ar; }

signals:
    void languageChanged(); // also strings and languageCode
    void rightToLeftChanged();

private:
    void apply(AppLanguage language);

    ProviderContainer *_container;
    AppLanguage _language = AppLanguage::en;
    AppStrings _strings;
    ProviderSubscription _subscription;
};

} // namespace kestrel
