/*
 * Checks how AppConfig turns a configured base address into the addresses used for requests, and
 * which addresses typed by a user it accepts. Two tests are data-driven: a _data method fills a
 * table, and Qt Test runs the method of the same name once per row, so a new case needs just a new
 * row. The remaining test goes through a process-wide environment variable, so its steps must stay
 * in order and it clears the variable itself.
 */
#include "core/config/app_config.h"

#include <QTest>

using namespace kestrel;

class TestAppConfig : public QObject
{
    Q_OBJECT

private slots:
    void derivesBaseAndRoot_data();
    void derivesBaseAndRoot();
    void theEnvironmentWinsOverTheBuildSetting();
    void acceptsOnlyHttpAddressesFromUsers_data();
    void acceptsOnlyHttpAddressesFromUsers();
};

void TestAppConfig::derivesBaseAndRoot_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("root");

    // Chopping three characters off the default to get the expected root works as long as the
    // default ends in "v1/".
    const QString defaultBase = QString::fromLatin1(AppConfig::defaultApiBaseUrl);
    QTest::newRow("no trailing slash") << "https://tv.example/api/v1"
                                       << "https://tv.example/api/v1/"
                                       << "https://tv.example/api/";
    QTest::newRow("blank gives the default") << " \t " << defaultBase << defaultBase.chopped(3);
    QTest::newRow("empty gives the default") << "" << defaultBase << defaultBase.chopped(3);
    QTest::newRow("surrounding spaces trimmed") << "  http://127.0.0.1:8080/api/v1/ "
                                                << "http://127.0.0.1:8080/api/v1/"
                                                << "http://127.0.0.1:8080/api/";
    // One trailing v1 segment is removed, not each match: /v1/v1/ has the root /v1/.
    QTest::newRow("only the final v1 goes") << "https://tv.example/v1/v1/"
                                            << "https://tv.example/v1/v1/"
                                            << "https://tv.example/v1/";
    QTest::newRow("another version stays") << "https://tv.example/api/v2"
                                           << "https://tv.example/api/v2/"
                                           << "https://tv.example/api/v2/";
    QTest::newRow("upper-case V1 stays") << "https://tv.example/api/V1/"
                                         << "https://tv.example/api/V1/"
                                         << "https://tv.example/api/V1/";
}

void TestAppConfig::derivesBaseAndRoot()
{
    QFETCH(QString, setting);
    QFETCH(QString, base);
    QFETCH(QString, root);

    const AppConfig config = AppConfig::fromBaseUrl(setting);
    QCOMPARE(config.apiBaseUrl(), base);
    QCOMPARE(config.apiRootUrl(), root);
    QCOMPARE(config.appConfigUrl(), root + QStringLiteral("app/config"));
}

void TestAppConfig::theEnvironmentWinsOverTheBuildSetting()
{
    const QString defaultBase = QString::fromLatin1(AppConfig::defaultApiBaseUrl);
    // The shell that starts the tests may have set this variable, and then the first comparison
    // would not see the built-in default.
    qunsetenv(AppConfig::baseUrlEnvironmentVariable);
    const AppConfig builtIn = AppConfig::fromEnvironment();
    QCOMPARE(builtIn.apiBaseUrl(), defaultBase);
    QCOMPARE(QUrl(builtIn.appConfigUrl()).path(), QStringLiteral("/api/app/config"));
    // Resolving a relative address replaces what follows the last slash of the base. Without the
    // trailing slash, "channels" would give /api/channels and lose the version.
    QCOMPARE(QUrl(builtIn.apiBaseUrl()).resolved(QUrl(QStringLiteral("channels"))).path(),
             QStringLiteral("/api/v1/channels"));

    qputenv(AppConfig::baseUrlEnvironmentVariable, "http://127.0.0.1:9/api/v1");
    QCOMPARE(AppConfig::fromEnvironment().apiBaseUrl(), QStringLiteral("http://127.0.0.1:9/api/v1/"));
    // A variable holding just spaces counts as unset, so the default returns instead of an empty
    // address.
    qputenv(AppConfig::baseUrlEnvironmentVariable, "   ");
    QCOMPARE(AppConfig::fromEnvironment().apiBaseUrl(), defaultBase);
    qunsetenv(AppConfig::baseUrlEnvironmentVariable);
}

void TestAppConfig::acceptsOnlyHttpAddressesFromUsers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("usable");

    QTest::newRow("https") << "https://tv.example/api/v1/" << true;
    QTest::newRow("http with port, spaces") << " http://127.0.0.1:8080/api/v1 " << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no scheme") << "tv.example/api/v1/" << false;
    // This text has an accepted scheme but an empty host, so a check of the scheme alone would let
    // it through.
    QTest::newRow("no host") << "https:///api/v1/" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
}

void TestAppConfig::acceptsOnlyHttpAddressesFromUsers()
{
    QFETCH(QString, text);
    QFETCH(bool, usable);
    QCOMPARE(AppConfig::isUsableBaseUrl(text), usable);
}

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_app_config.moc"
