#pragma once

#include "core/platform/application_quit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

class DesktopFullscreenToggle;

// QML's WindowCommands: what the window's own keys do on every page, in both forms. F11 switches the
// window between full screen and windowed (one switch at a time, as the player's double click); Ctrl+Q
// quits the application as closing the window does.
class WindowCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    WindowCommands(std::shared_ptr<DesktopFullscreenToggle> fullscreen, QuitApplication quit,
                   QObject *parent = nullptr);
    static WindowCommands *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE void toggleFullScreen() const;
    Q_INVOKABLE void quit() const;

private:
    std::shared_ptr<DesktopFullscreenToggle> _fullscreen;
    QuitApplication _quit;
};

} // namespace kestrel
