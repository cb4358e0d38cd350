#include "web_view_initialization.h"

#include <QByteArray>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

namespace kestrel {

void initializeWebView()
{
    // Chromium refuses to start its sandbox for the root user (containers and CI run as root). There, and
    // only there, the page processes run without it unless the environment already decided.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    QtWebEngineQuick::initialize();
}

} // namespace kestrel
