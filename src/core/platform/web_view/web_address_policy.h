#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// Which addresses the embedded web view may show. Pages come from the network only: the main page is an
// http(s) address with a host, frames inside it may also be blank documents (ad scripts write into them),
// and nothing may reach local files or the application's resources.
class WebAddressPolicy : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether the main page may be (or navigate to) this address; also what a page may hand to the system
    // browser.
    [[nodiscard]] Q_INVOKABLE static bool mayShowPage(const QUrl &url);
    // Whether a frame inside the page may navigate to this address.
    [[nodiscard]] Q_INVOKABLE static bool mayShowFrame(const QUrl &url);
};

} // namespace kestrel
