/*
 * Checks how the application decides that an update is required, which address it offers and which
 * addresses it opens. The decision and address are tested first as plain results of
 * AppVersionGateState::fromConfig, then through the providers that combine the installed version
 * with the active configuration. Fakes stand in for the package information, URL launcher and
 * clock, passed to a fresh ProviderContainer in the tests that need them. ActiveConfigSwitch lets
 * a test change the configuration while a container runs. Expected warnings are announced with
 * ignoreMessage before the call that logs them.
 */
#include "core/ads/revive_ads_service.h"
#include "core/app_update/app_update_control.h"
#include "support/fake_clock.h"
#include "support/fake_package_info.h"
#include "support/fake_url_launcher.h"
#include "support/task_outcome.h"

#include <QTest>

#include <optional>
#include <stdexcept>

using namespace kestrel;
using namespace std::chrono_literals;

// Lets the optional text be a QTest data column, whose values pass through the meta-type system.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A configuration naming only the application section; none when `present` is false.
std::optional<ReviveAdsConfig> configWith(bool present, std::optional<QString> allowedVersion,
                                          std::optional<QString> updateUrl = std::nullopt)
{
    // No configuration and a configuration without an allowed version are different inputs, so the
    // flag is separate from allowedVersion.
    if (!present)
        return std::nullopt;
    ReviveAdsConfig config;
    config.allowedVersion = std::move(allowedVersion);
    config.updateUrl = std::move(updateUrl);
    return config;
}

// The active configuration a test sets while the container runs.
class ActiveConfigSwitch final : public Notifier<std::optional<ReviveAdsConfig>>
{
public:
    void set(std::optional<ReviveAdsConfig> config) { setState(std::move(config)); }

protected:
    // Starts with no configuration, so the gate first sees a case that requires no update.
    std::optional<ReviveAdsConfig> build(const Ref &) override { return std::nullopt; }
};

const NotifierProvider<ActiveConfigSwitch> activeConfigSwitchProvider;

ProviderOverride activeConfigFromSwitch()
{
    // watch() ties the active configuration to the switch: a set() on the notifier makes it, and
    // what depends on it, be worked out again.
    return activeReviveConfigProvider.overrideWith(
        [](const Ref &ref) { return ref.watch(activeConfigSwitchProvider); });
}

ProviderOverride packageInfo(std::shared_ptr<testing::FakePackageInfo> info)
{
    return packageInfoProvider.overrideWithValue(std::move(info));
}

} // namespace

class TestAppUpdateControl : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix the rule: both versions are trimmed and compared as exact text, and any
    // difference requires an update. An allowed version that is absent or blank turns the check
    // off and is reported as none.
    void gateDecision_data()
    {
        QTest::addColumn<bool>("hasConfig");
        QTest::addColumn<std::optional<QString>>("allowed");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<std::optional<QString>>("expectedAllowed");
        QTest::addColumn<QString>("expectedInstalled");
        QTest::addColumn<bool>("required");

        const std::optional<QString> none;
        const auto text = [](const char *value) { return std::optional(QString::fromUtf8(value)); };
        QTest::newRow("same version") << true << text("1.0.3") << "1.0.3" << text("1.0.3") << "1.0.3" << false;
        // A newer installation needs the update as well: 1.0.4 differs from 1.0.3, and no ordering
        // of versions is applied.
        QTest::newRow("installed newer") << true << text("1.0.3") << "1.0.4" << text("1.0.3") << "1.0.4" << true;
        QTest::newRow("installed older") << true << text("1.0.3") << "1.0.2" << text("1.0.3") << "1.0.2" << true;
        QTest::newRow("blanks trimmed") << true << text(" 1.0.3 \t") << "\n1.0.3 " << text("1.0.3") << "1.0.3" << false;
        QTest::newRow("no ordering: 1.0 is not 1.0.0")
            << true << text("1.0") << "1.0.0" << text("1.0") << "1.0.0" << true;
        QTest::newRow("letter case counts")
            << true << text("1.0.3-RC") << "1.0.3-rc" << text("1.0.3-RC") << "1.0.3-rc" << true;
        QTest::newRow("no allowed version") << true << none << "0.1" << none << "0.1" << false;
        QTest::newRow("empty allowed version") << true << text("") << "0.1" << none << "0.1" << false;
        QTest::newRow("blank allowed version") << true << text("   ") << "0.1" << none << "0.1" << false;
        QTest::newRow("no configuration") << false << none << "0.1" << none << "0.1" << false;
    }
    void gateDecision()
    {
        QFETCH(bool, hasConfig);
        QFETCH(std::optional<QString>, allowed);
        QFETCH(QString, installed);
        QFETCH(std::optional<QString>, expectedAllowed);
        QFETCH(QString, expectedInstalled);
        QFETCH(bool, required);

        const auto gate = AppVersionGateState::fromConfig(configWith(hasConfig, allowed), installed);
        QCOMPARE(gate.installedVersion(), expectedInstalled);
        QCOMPARE(gate.allowedVersion(), expectedAllowed);
        QCOMPARE(gate.isUpdateRequired(), required);
    }

    // The gate's address and the settings screen's (resolvedAppUpdateUrlProvider) follow the same rule.
    void updateAddress_data()
    {
        QTest::addColumn<bool>("hasConfig");
        QTest::addColumn<std::optional<QString>>("configured");
        QTest::addColumn<QString>("expected");

        const QString fallback = defaultAppUpdateUrl();
        QTest::newRow("configured, trimmed")
            << true << std::optional(QStringLiteral(" https://x.example/a.apk\n")) << "https://x.example/a.apk";
        QTest::newRow("absent") << true << std::optional<QString>() << fallback;
        QTest::newRow("empty") << true << std::optional(QString()) << fallback;
        QTest::newRow("blank") << true << std::optional(QStringLiteral("  ")) << fallback;
        QTest::newRow("no configuration") << false << std::optional<QString>() << fallback;
    }
    void updateAddress()
    {
        QFETCH(bool, hasConfig);
        QFETCH(std::optional<QString>, configured);
        QFETCH(QString, expected);

        // In the rows with a configuration, allowed 1.0.3 against installed 1.0.2 makes the update
        // required, the case in which the address matters.
        const auto config = configWith(hasConfig, QStringLiteral("1.0.3"), configured);
        QCOMPARE(AppVersionGateState::fromConfig(config, QStringLiteral("1.0.2")).updateUrl(), expected);
        ProviderContainer container({activeReviveConfigProvider.overrideWithValue(config)});
        QCOMPARE(container.read(resolvedAppUpdateUrlProvider), expected);
    }

    void defaultAddressIsAnHttpsPackage()
    {
        const QUrl address(defaultAppUpdateUrl());
        QCOMPARE(address.scheme(), QStringLiteral("https"));
        // Only the path is tested, so a query after the file name would not disturb the check.
        QVERIFY(address.path().endsWith(QStringLiteral(".apk")));
    }

    // 1.0.2 is the fallback for a blank or failing report. The failing row also gives the fake a
    // valid 2.4.1, so the fallback there can only come from the failure.
    void installedVersion_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("expected");

        QTest::newRow("reported") << "2.4.1" << false << "2.4.1";
        QTest::newRow("trimmed") << " 2.4.1\n" << false << "2.4.1";
        QTest::newRow("empty") << "" << false << "1.0.2";
        QTest::newRow("blank") << "   " << false << "1.0.2";
        QTest::newRow("failing") << "2.4.1" << true << "1.0.2";
    }
    void installedVersion()
    {
        QFETCH(QString, reported);
        QFETCH(bool, fails);
        QFETCH(QString, expected);

        auto info = std::make_shared<testing::FakePackageInfo>(reported);
        if (fails)
            info->failWith(std::make_exception_ptr(std::runtime_error("no package manager")));
        // The expected value differs from the trimmed report only when the fallback is used, and
        // just then a warning naming 1.0.2 is due. ignoreMessage also fails the test if the
        // warning does not come. For " 2.4.1\n" both sides are 2.4.1, so none is announced.
        if (expected != reported.trimmed())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("1\\.0\\.2")));
        ProviderContainer container({packageInfo(info)});
        const auto outcome = testing::finishTask(container.future(installedAppVersionProvider));
        QVERIFY(outcome->finished);
        QCOMPARE(outcome->value, expected);
    }

    // Loading until the installed version is known; then it follows every change of the active configuration.
    void gateFollowsTheActiveConfiguration()
    {
        testing::FakeClock clock;
        // The coroutine takes ref by value: its frame keeps the copy across the co_await, while a
        // reference could outlive its object. The one-second delay runs on the fake clock, which
        // holds the gate in loading until the test advances it.
        ProviderContainer container({installedAppVersionProvider.overrideWith([](Ref ref) -> QCoro::Task<QString> {
                                         co_await ref.clock().delay(1s);
                                         co_return QStringLiteral("1.0.2");
                                     }),
                                     activeConfigFromSwitch()},
                                    clock);
        QList<LoadState<AppVersionGateState>> seen;
        // The final argument delivers the current state at once, which gives the single loading
        // entry below; the subscription is held for the whole test.
        const auto subscription = container.listen(
            appVersionGateProvider, [&](const auto &state) { seen.append(state); }, true);
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen.last().isLoading());

        clock.advance(1s);
        QCOMPARE(seen.last().status(), LoadState<AppVersionGateState>::Status::Data);
        QVERIFY(!seen.last().value().isUpdateRequired());

        auto &active = container.notifier(activeConfigSwitchProvider);
        active.set(configWith(true, QStringLiteral("2.0.0")));
        QVERIFY(seen.last().value().isUpdateRequired());
        QCOMPARE(seen.last().value().allowedVersion(), std::optional(QStringLiteral("2.0.0")));
        active.set(configWith(true, QStringLiteral("1.0.2")));
        QVERIFY(!seen.last().value().isUpdateRequired());
        // The update is required again first, so that the next line shows its removal: with the
        // allowed version gone from a configuration that is still present, the requirement is
        // lifted.
        active.set(configWith(true, QStringLiteral("2.0.0")));
        active.set(configWith(true, std::nullopt));
        QVERIFY(!seen.last().value().isUpdateRequired());
    }

    // A configuration that cannot be read fails the gate, which then shows the pages.
    void unreadableConfigurationFailsTheGate()
    {
        ProviderContainer container({activeReviveConfigProvider.overrideWith(
            [](const Ref &) -> std::optional<ReviveAdsConfig> { throw std::runtime_error("broken"); })});
        // Announced before the read, since the warning is logged while the provider is evaluated.
        // The exception does not leave read(): it becomes the Error status.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("broken")));
        QCOMPARE(container.read(appVersionGateProvider).status(), LoadState<AppVersionGateState>::Status::Error);
    }

    void launchOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened"); // what reaches the launcher; empty when nothing does

        QTest::newRow("https") << "https://downloads.example/kestrel.apk"
                               << "https://downloads.example/kestrel.apk";
        QTest::newRow("http") << "http://downloads.example/kestrel.apk?build=7"
                              << "http://downloads.example/kestrel.apk?build=7";
        QTest::newRow("blanks around") << " https://downloads.example/a.apk \n"
                                       << "https://downloads.example/a.apk";
        QTest::newRow("other scheme") << "ftp://downloads.example/kestrel.apk"
                                      << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        // The bracket opens an IPv6 host that is not closed, so QUrl cannot parse the address.
        QTest::newRow("unparsable") << "https://[downloads.example/kestrel.apk"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void launchOpensOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);

        auto launcher = std::make_shared<testing::FakeUrlLauncher>();
        launcher->setResult(false); // the outcome changes nothing
        ProviderContainer container({urlLauncherProvider.overrideWithValue(launcher)});
        // A refused address has to be logged, or the test fails for the missing warning; an opened
        // one announces none.
        if (opened.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not opened")));
        launchAppUpdateUrl(*container.read(urlLauncherProvider), address);
        // Comparing the whole list also shows that an accepted address is passed on just once, and
        // trimmed in the "blanks around" row.
        QCOMPARE(launcher->requests(), opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }
};

QTEST_GUILESS_MAIN(TestAppUpdateControl)
#include "tst_app_update_control.moc"
