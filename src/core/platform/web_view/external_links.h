#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

class ProviderContainer;

// Hands addresses that a web page opens in a new window to the URL launcher of the engine's provider
// container: they belong in the system browser, never in a view inside the application.
class ExternalLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ExternalLinks(ProviderContainer &container, QObject *parent = nullptr);

    // QML's ExternalLinks, for the engine's provider container.
    static ExternalLinks *create(QQmlEngine *engine, QJSEngine *);

    // Opens an http(s) address in the system browser; any other address is dropped. Nothing waits for
    // the browser or looks at the outcome.
    Q_INVOKABLE void open(const QUrl &url) const;

private:
    ProviderContainer &_container;
};

} // namespace kestrel
