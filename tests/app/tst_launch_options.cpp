/*
 * Checks the command-line parser with two tables, one of accepted inputs and one of refused
 * inputs. Each row supplies the arguments and the base URL text from the environment as plain
 * values, so the real process environment plays no part. Accepted rows are compared field by field
 * with the parsed options, and refused rows must throw a LaunchOptionError whose text contains a
 * given fragment.
 */
#include "app/launch_options.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

class LaunchOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each test with the slot of the same name plus _data and runs the test once per
    // row.
    void readsOptions_data();
    void readsOptions();
    void refusesUnusableValues_data();
    void refusesUnusableValues();
};

void LaunchOptionsTest::readsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environmentBaseUrl");
    QTest::addColumn<QString>("baseUrl"); // empty: no configuration named
    QTest::addColumn<QString>("initialRoute"); // empty: starts at the splash
    QTest::addColumn<QString>("screenshotPath"); // empty: no screenshot
    QTest::addColumn<int>("screenshotDelay");
    QTest::addColumn<QSize>("windowSize"); // invalid: the window keeps its own size

    QTest::newRow("nothing") << QStringList() << QString() << QString() << QString() << QString() << 0 << QSize();
    // Two spaces count as no address at all, not as an unusable one.
    QTest::newRow("blank environment") << QStringList() << QStringLiteral("  ") << QString() << QString() << QString()
                                       << 0 << QSize();
    // The expected address gains a trailing slash: /api/v1 becomes /api/v1/.
    QTest::newRow("environment") << QStringList() << QStringLiteral("http://127.0.0.1:8080/api/v1")
                                 << QStringLiteral("http://127.0.0.1:8080/api/v1/") << QString() << QString() << 0
                                 << QSize();
    // Both sources hold a usable address here, so the result shows which one takes precedence.
    QTest::newRow("option beats environment")
        << QStringList{QStringLiteral("--api-base-url"), QStringLiteral("https://tv.example.org/api/v1/")}
        << QStringLiteral("http://127.0.0.1:8080/api/v1/") << QStringLiteral("https://tv.example.org/api/v1/")
        << QString() << QString() << 0 << QSize();
    QTest::newRow("initial route") << QStringList{QStringLiteral("--initial-route"), QStringLiteral("/view-mode")}
                                   << QString() << QString() << QStringLiteral("/view-mode") << QString() << 0
                                   << QSize();
    // The parser passes the location through without checking it against the route table. This row
    // also covers the --name=value spelling.
    QTest::newRow("unknown route is still a route")
        << QStringList{QStringLiteral("--initial-route=/nope")} << QString() << QString() << QStringLiteral("/nope")
        << QString() << 0 << QSize();
    // With no delay given, the request carries 3000 milliseconds.
    QTest::newRow("screenshot after the default delay")
        << QStringList{QStringLiteral("--screenshot"), QStringLiteral("out.png")} << QString() << QString() << QString()
        << QStringLiteral("out.png") << 3000 << QSize();
    // An explicit 0 must be kept and not mistaken for a missing delay, which would give 3000.
    QTest::newRow("screenshot at once") << QStringList{QStringLiteral("--screenshot"), QStringLiteral("out.png"),
                                                       QStringLiteral("--screenshot-delay"), QStringLiteral("0")}
                                        << QString() << QString() << QString() << QStringLiteral("out.png") << 0
                                        << QSize();
    QTest::newRow("window size") << QStringList{QStringLiteral("--window-size"), QStringLiteral("1280x720")}
                                 << QString() << QString() << QString() << QString() << 0 << QSize(1280, 720);
}

void LaunchOptionsTest::readsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentBaseUrl);
    QFETCH(QString, baseUrl);
    QFETCH(QString, initialRoute);
    QFETCH(QString, screenshotPath);
    QFETCH(int, screenshotDelay);
    QFETCH(QSize, windowSize);

    // The first entry stands for the program name, as in argv, so the rows list only the real
    // options.
    arguments.prepend(QStringLiteral("kestrel"));
    const LaunchOptions options = LaunchOptionsParser().parse(arguments, environmentBaseUrl);

    // Options that were not given are turned into the empty values used in the table, so one
    // comparison serves both cases.
    QCOMPARE(options.appConfig ? options.appConfig->apiBaseUrl() : QString(), baseUrl);
    QCOMPARE(options.initialRoute.value_or(QString()), initialRoute);
    // The delay column counts only in rows with a path; the 0 in the other rows is a filler that
    // is not compared.
    if (screenshotPath.isEmpty()) {
        QVERIFY(!options.screenshot);
    } else {
        QVERIFY(options.screenshot);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(*options.screenshot, (ScreenshotRequest{screenshotPath, std::chrono::milliseconds(screenshotDelay)}));
    }
    QCOMPARE(options.windowSize.value_or(QSize()), windowSize);
}

void LaunchOptionsTest::refusesUnusableValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environmentBaseUrl");
    QTest::addColumn<QString>("message"); // a part of the error message

    // Shared by the two address rows, which show that the option and the environment value are
    // held to the same rule.
    const QString noHttp = QStringLiteral("not an http or https address");
    QTest::newRow("file address") << QStringList{QStringLiteral("--api-base-url"), QStringLiteral("file:///etc/passwd")}
                                  << QString() << noHttp;
    QTest::newRow("relative address in the environment") << QStringList() << QStringLiteral("api/v1/") << noHttp;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--nope")} << QString()
                                    << QStringLiteral("Unknown option");
    // An option given with an empty value is refused, unlike an option left out.
    QTest::newRow("screenshot without a file")
        << QStringList{QStringLiteral("--screenshot=")} << QString() << QStringLiteral("--screenshot");
    // Covers a word, a negative number and a fraction: only whole milliseconds from 0 up are meant
    // to pass. The message must name the delay option, not just --screenshot.
    for (const char *delay : {"soon", "-1", "2.5"}) {
        QTest::addRow("delay %s", delay) << QStringList{QStringLiteral("--screenshot"), QStringLiteral("out.png"),
                                                        QStringLiteral("--screenshot-delay"),
                                                        QString::fromLatin1(delay)}
                                         << QString() << QStringLiteral("--screenshot-delay");
    }
    // Covers a missing height with and without the separator, a zero on either side, a width of
    // 16385, a minus sign and spaces around the x. 1280x720 in the other table is the accepted
    // form.
    for (const char *size : {"1280", "1280x", "0x720", "1280x0", "16385x720", "-1280x720", "1280 x 720"}) {
        QTest::addRow("window size %s", size) << QStringList{QStringLiteral("--window-size"), QString::fromLatin1(size)}
                                              << QString() << QStringLiteral("--window-size");
    }
}

void LaunchOptionsTest::refusesUnusableValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentBaseUrl);
    QFETCH(QString, message);

    arguments.prepend(QStringLiteral("kestrel"));
    try {
        (void)LaunchOptionsParser().parse(arguments, environmentBaseUrl);
        // Reached only when parse did not throw. An exception of another type is not caught below,
        // so it cannot pass as a refusal.
        QFAIL("the options were accepted");
    } catch (const LaunchOptionError &error) {
        // Only a fragment is matched, so the rest of the wording may change; on a mismatch the
        // full message is printed.
        QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
    }
}

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(LaunchOptionsTest)
#include "tst_launch_options.moc"
