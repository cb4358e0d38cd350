/*
 * Hands the window's two key commands from QML to what the engine's provider container supplies:
 * create reads both dependencies once, and the invokable methods only forward to them.
 */
#include "window_commands.h"

#include "core/state/provider_scope.h"
#include "core/window/desktop_fullscreen_toggle.h"

#include <QQmlEngine>

namespace kestrel {

WindowCommands::WindowCommands(std::shared_ptr<DesktopFullscreenToggle> fullscreen, QuitApplication quit,
                               QObject *parent)
    : QObject(parent), _fullscreen(std::move(fullscreen)), _quit(std::move(quit))
{}

WindowCommands *WindowCommands::create(QQmlEngine *engine, QJSEngine *)
{
    ProviderContainer &container = provider_scope::containerFor(engine);
    // Made without a parent, because the QML engine takes ownership of the singleton that create
    // returns.
    return new WindowCommands(container.read(desktopFullscreenToggleProvider), container.read(quitApplicationProvider));
}

void WindowCommands::toggleFullScreen() const
{
    _fullscreen->toggle();
}

void WindowCommands::quit() const
{
    _quit();
}

} // namespace kestrel
