/*
 * Runs the QML tests of the home banner against a page served over HTTP by the test itself. Setup
 * starts the server once the QML engine exists, builds a configuration whose slot address points
 * at it, and feeds that to the application through the overridden provider. The Fixture singleton
 * then lets QML build addresses on the server and see which targets were requested.
 */
#include "app/qml_modules.h"
#include "core/ads/revive_ads_service.h"
#include "core/platform/web_view/web_view_initialization.h"
#include "support/local_http_server.h"
#include "support/quick_test_setup.h"

#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>
#include <optional>

using namespace kestrel;
using testing::LocalHttpServer;

namespace {

// The active ads configuration: the home banner's page on the test's own server, once it runs.
std::optional<ReviveAdsConfig> s_config;

LocalHttpServer::Answer answer(const LocalHttpServer::Request &request)
{
    // Matches by prefix because the target carries a query: "/ads/slots/home_banner.html?zone=11"
    // must get the page too. The link's own target, "/advertiser", falls through to the 404, but
    // its request can still be seen in the server's list.
    if (request.target.startsWith("/ads/slots/home_banner.html"))
        return LocalHttpServer::answer(200, "text/html",
                                       "<!DOCTYPE html><html><body style=\"margin:0;background:#0B4A63\">"
                                       "<a href=\"/advertiser\" target=\"_blank\">Kestrel TV</a></body></html>");
    return LocalHttpServer::answer(404, "text/html", "<!DOCTYPE html><p>not found</p>");
}

} // namespace

// QML's Fixture: the addresses the test's server was asked for.
class Fixture : public QObject
{
    Q_OBJECT

public:
    Fixture(LocalHttpServer &server, QObject *parent) : QObject(parent), _server(server) {}

    Q_INVOKABLE QString url(const QString &path) const { return QString::fromLatin1(_server.baseUrl()) + path; }

    Q_INVOKABLE QStringList requested() const
    {
        QStringList targets;
        for (const LocalHttpServer::Request &request : _server.requests())
            targets.append(QString::fromLatin1(request.target));
        return targets;
    }

private:
    LocalHttpServer &_server;
};

// The real web view in the real web engine: only the active configuration is the test's.
class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    // The lambda reads s_config when the provider is evaluated. At this point it is still empty,
    // as the server's address is not yet known.
    Setup() : QuickTestSetup({activeReviveConfigProvider.overrideWith([](const Ref &) { return s_config; })})
    {
        // The test macro constructs Setup before the application object, so this runs ahead of it.
        initializeWebView();
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        _server = std::make_unique<LocalHttpServer>(answer);
        // No slash is put between the parts, so the base address has to end in one, and paths
        // given to Fixture's url start without one.
        const QString page = QString::fromLatin1(_server->baseUrl()) + "ads/slots/home_banner.html?zone=11";
        s_config = ReviveAdsConfig::fromJson(
            {{"config_version", 7},
             {"ads",
              {{"enabled", true},
               {"banner_enabled", true},
               {"slots",
                {{"home_banner",
                  {{"enabled", true}, {"zone_id", 11}, {"height", 90}, {"slot_url", page.toStdString()}}}}}}}});
        // Called only after s_config is filled, so whatever the base class sets up with the engine
        // already finds the banner's configuration.
        QuickTestSetup::qmlEngineAvailable(engine);
        qmlRegisterSingletonInstance("Kestrel.AdsWebTest", 1, 0, "Fixture", new Fixture(*_server, this));
    }

private:
    std::unique_ptr<LocalHttpServer> _server;
};

QUICK_TEST_MAIN_WITH_SETUP(revive_banner_web, Setup)
#include "tst_revive_banner_web.moc"
