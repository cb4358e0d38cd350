/*
 * Supplies the quit function: a callable that tells the Qt event loop to exit.
 */
#include "application_quit.h"

#include <QCoreApplication>

namespace kestrel {

const Provider<QuitApplication> quitApplicationProvider([](const Ref &) -> QuitApplication {
    return [] { QCoreApplication::quit(); };
});

} // namespace kestrel
