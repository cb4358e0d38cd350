#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

class UrlLauncher;

// Hands addresses that a web page opens in a new window to the application's URL launcher: they belong in
// the system browser, never in a view inside the application.
class ExternalLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ExternalLinks(std::shared_ptr<UrlLauncher> launcher, QObject *parent = nullptr);

    // QML's ExternalLinks, with the launcher of the engine's provider container.
    static ExternalLinks *create(QQmlEngine *engine, QJSEngine *);

    // Opens an http(s) address in the system browser; any other address is dropped. Nothing waits for
    // the browser or looks at the outcome.
    Q_INVOKABLE void open(const QUrl &url) const;

private:
    std::shared_ptr<UrlLauncher> _launcher;
};

} // namespace kestrel
