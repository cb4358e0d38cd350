#include "core/platform/url_launcher.h"
#include "core/platform/web_view/web_view_initialization.h"
#include "support/fake_url_launcher.h"
#include "support/local_http_server.h"
#include "support/quick_test_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kestrel_WebViewPlugin)

using namespace kestrel;
using testing::LocalHttpServer;

namespace {

// The ad page: it tries a pop-up of its own on load (which needs a tap, so it must not get through), and
// a link that fills the page opens in a new window.
const QByteArray adPage = R"html(<!DOCTYPE html>
<html><body style="margin:0" onload="window.open('/pop-up')">
<a href="/advertiser" target="_blank" style="display:block;width:100vw;height:100vh"></a>
</body></html>)html";

// A page that tries to show the application's own resources, then goes on to another page of the server
// (which it cannot do once the first navigation went through).
const QByteArray leavingPage = R"html(<!DOCTYPE html>
<html><body onload="location.href = 'qrc:/qt/qml/Kestrel/WebView/EmbeddedWebView.qml';
                     setTimeout(() => location.href = '/after', 300)">
</body></html>)html";

LocalHttpServer::Answer answer(const LocalHttpServer::Request &request)
{
    if (request.target == "/ad")
        return LocalHttpServer::answer(200, "text/html", adPage);
    if (request.target == "/leaving")
        return LocalHttpServer::answer(200, "text/html", leavingPage);
    if (request.target == "/after")
        return LocalHttpServer::answer(200, "text/html", "<!DOCTYPE html><p></p>");
    return LocalHttpServer::answer(404, "text/html", "<!DOCTYPE html><p>not found</p>");
}

} // namespace

// QML's Fixture: the addresses of the test's own HTTP server and what the URL launcher was asked to open.
class Fixture : public QObject
{
    Q_OBJECT

public:
    Fixture(LocalHttpServer &server, testing::FakeUrlLauncher &launcher, QObject *parent)
        : QObject(parent), _server(server), _launcher(launcher)
    {}

    Q_INVOKABLE QString url(const QString &path) const { return QString::fromLatin1(_server.baseUrl()) + path; }

    Q_INVOKABLE QStringList launched() const
    {
        QStringList addresses;
        for (const QUrl &url : _launcher.requests())
            addresses.append(url.toString());
        return addresses;
    }

private:
    LocalHttpServer &_server;
    testing::FakeUrlLauncher &_launcher;
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : Setup(std::make_shared<testing::FakeUrlLauncher>()) {}

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        _server = std::make_unique<LocalHttpServer>(answer);
        QuickTestSetup::qmlEngineAvailable(engine);
        qmlRegisterSingletonInstance("Kestrel.WebViewTest", 1, 0, "Fixture", new Fixture(*_server, *_launcher, this));
    }

private:
    explicit Setup(std::shared_ptr<testing::FakeUrlLauncher> launcher)
        : QuickTestSetup({urlLauncherProvider.overrideWithValue(std::shared_ptr<UrlLauncher>(launcher))}),
          _launcher(std::move(launcher))
    {
        initializeWebView();
    }

    std::shared_ptr<testing::FakeUrlLauncher> _launcher;
    std::unique_ptr<LocalHttpServer> _server;
};

QUICK_TEST_MAIN_WITH_SETUP(embedded_web_view, Setup)
#include "tst_embedded_web_view.moc"
