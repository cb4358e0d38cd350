#include "app/qml_modules.h"
#include "crawl_app.h"
#include "focus_probe.h"
#include "remote_crawler.h"
#include "remote_tour.h"
#include "support/demo_backend/demo_backend.h"

#include <QKeySequence>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

DemoBackend &backend()
{
    static DemoBackend instance;
    return instance;
}

// The keys of a random walk come from its seed: the same walk every run unless KESTREL_CRAWL_SEED names
// another (a failing seed replays its walk) or "random" asks for a new one; KESTREL_CRAWL_KEYS sets its length.
quint32 walkSeed()
{
    const QByteArray asked = qgetenv("KESTREL_CRAWL_SEED");
    if (asked == "random")
        return QRandomGenerator::system()->generate();
    bool given = false;
    const quint32 seed = asked.toUInt(&given);
    return given ? seed : 20261231;
}

int walkLength()
{
    bool given = false;
    const int keys = qEnvironmentVariableIntValue("KESTREL_CRAWL_KEYS", &given);
    return given ? keys : 1000;
}

// What a user would press next on this screen: mostly arrows, now and then select or back; in the player the
// channel keys, digits and the stream information too, in a text field letters.
int nextKey(QRandomGenerator &random, const RemoteCrawler &remote)
{
    struct Weighted
    {
        int key;
        int weight;
    };
    std::vector<Weighted> keys{{Qt::Key_Up, 6},    {Qt::Key_Down, 6},   {Qt::Key_Left, 6},
                               {Qt::Key_Right, 6}, {Qt::Key_Return, 4}, {Qt::Key_Escape, 3}};
    if (remote.location().startsWith(u"/player/"))
        keys.insert(keys.end(),
                    {{Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_1, 1}, {Qt::Key_2, 1}, {Qt::Key_I, 1}});
    if (focus_probe::inTextInput(remote.focus()))
        keys.insert(keys.end(), {{Qt::Key_Z, 3}, {Qt::Key_E, 3}, {Qt::Key_Backspace, 2}});
    int total = 0;
    for (const Weighted &entry : keys)
        total += entry.weight;
    int pick = int(random.bounded(total));
    for (const Weighted &entry : keys) {
        if ((pick -= entry.weight) < 0)
            return entry.key;
    }
    return Qt::Key_Down;
}

// Choices that would take the walk out of what it tests: the phone form (no remote there) and another language.
bool leavesTheWalk(const RemoteCrawler &remote, const QString &language)
{
    const QString focus = focus_probe::describe(remote.focus());
    return focus.contains(u"phoneCard")
        || (focus.contains(u"languageOption_")
            && !focus.contains(u"languageOption_"_qs + language, Qt::CaseInsensitive));
}

// A fresh application on a reset backend, with a remote in hand; arrived() once home shows its first focus.
struct FreshApp
{
    FreshApp(const QString &language, const QString &walk)
        : reset(backend().reset()), app(backend(), language), remote(app, backend(), walk + u'-' + language)
    {}
    [[nodiscard]] bool arrived()
    {
        return reset && app.window()
            && remote.waitUntil([this] { return remote.focusName() == u"category-card-all"; }, 10000, u"home"_qs);
    }

    bool reset;
    CrawlApp app;
    RemoteCrawler remote;
};

// Presses keys named as QKeySequence names them ("Left Down Return"); one letter types it; Start and End are
// the arrows toward a row's start and end (Left and Right, mirrored right to left).
bool pressNamed(RemoteCrawler &remote, const QString &keys, bool rightToLeft)
{
    for (const QString &name : keys.split(u' ', Qt::SkipEmptyParts)) {
        bool pressed = false;
        if (name == u"Start")
            pressed = remote.press(rightToLeft ? Qt::Key_Right : Qt::Key_Left);
        else if (name == u"End")
            pressed = remote.press(rightToLeft ? Qt::Key_Left : Qt::Key_Right);
        else if (name.size() == 1)
            pressed = remote.type(name);
        else
            pressed = remote.press(QKeySequence::fromString(name)[0].toCombined());
        std::fprintf(stderr, "  %s -> %s (%s)\n", qPrintable(name), qPrintable(remote.location()),
                     qPrintable(remote.focusName()));
        if (!pressed)
            return false;
    }
    return true;
}

} // namespace

class RemoteCrawl : public QObject
{
    Q_OBJECT

    // Every walk runs in English and in Arabic, where the layout and the arrows are mirrored.
    static void languages()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << u"en"_qs;
        QTest::newRow("ar") << u"ar"_qs;
    }

private slots:
    void initTestCase() { QVERIFY(backend().isRunning()); }

    // Keys named in KESTREL_CRAWL_PRESS ("Left Down Down Return"), pressed from home: for trying a path by hand.
    void pressNamedKeys()
    {
        const QString keys = qEnvironmentVariable("KESTREL_CRAWL_PRESS");
        if (keys.isEmpty())
            QSKIP("KESTREL_CRAWL_PRESS names no keys");
        const QString language = qEnvironmentVariable("KESTREL_CRAWL_LANGUAGE", u"en"_qs);
        FreshApp fresh(language, u"pressed"_qs);
        QVERIFY2(fresh.arrived(), qPrintable(fresh.remote.failure()));
        QVERIFY2(pressNamed(fresh.remote, keys, language == u"ar"), qPrintable(fresh.remote.failure()));
    }

    // Short walks from home along paths where a remote once got stuck or lost its place; Start and End are the
    // arrows toward the row's start and end (Left and Right, mirrored in Arabic).
    void pathsOnce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("askedAgain");
        struct Path
        {
            const char *name;
            const char *keys;
            const char *page;
            const char *focus;
            const char *askedAgain;
        };
        const Path paths[] = {
            {"empty favorites focus the page's first control", "Start Down Down Return", "/favorites", "historyAction",
             ""},
            {"back from favorites reaches home", "Start Down Down Return Escape", "/home", "category-card-all", ""},
            {"settings arrive focused", "Start Down Down Down Return", "/settings", "languageButton", ""},
            {"back from settings reaches home", "Start Down Down Down Return Escape", "/home", "category-card-all", ""},
            {"an empty history focuses its way back", "Up Up End Return", "/history", "tvBackAction", ""},
            {"back from the history returns to its action", "Up Up End Return Escape", "/home", "historyButton", ""},
            {"the header's refresh is reached and reloads", "Up Up End End Return", "/home", "refreshButton",
             "/api/v1/categories"},
            {"home entered again shows its strip", "Start Return", "/home", "category-card-all", ""},
            {"categories, then back home, show the strip", "Start Down Return Escape", "/home", "category-card-all",
             ""},
            {"down from a search without matches reaches the strip", "Up Up z z z Down", "/home", "category-card-", ""},
            {"back from a search field returns to the page", "Up Up z Escape", "/home", "channel-card-", ""},
            {"back from the ninth card's page returns to it", "Down Down End End End Return Escape", "/home",
             "channel-card-9", ""},
        };
        for (const char *language : {"en", "ar"}) {
            for (const Path &path : paths) {
                QTest::addRow("%s, %s", path.name, language)
                    << QString::fromLatin1(language) << QString::fromLatin1(path.keys) << QString::fromLatin1(path.page)
                    << QString::fromLatin1(path.focus) << QString::fromLatin1(path.askedAgain);
            }
        }
    }
    void pathsOnce()
    {
        QFETCH(QString, language);
        QFETCH(QString, keys);
        QFETCH(QString, page);
        QFETCH(QString, focus);
        QFETCH(QString, askedAgain);
        FreshApp fresh(language, u"path"_qs);
        QVERIFY2(fresh.arrived(), qPrintable(fresh.remote.failure()));
        RemoteCrawler &remote = fresh.remote;
        const qsizetype asked = askedAgain.isEmpty() ? 0 : backend().requests(askedAgain).size();
        QVERIFY2(pressNamed(remote, keys, language == u"ar"), qPrintable(remote.failure()));
        QCOMPARE(remote.location(), page);
        QVERIFY2(remote.focusName().startsWith(focus), qPrintable(focus_probe::describe(remote.focus())));
        if (!askedAgain.isEmpty())
            QCOMPARE_GT(backend().requests(askedAgain).size(), asked);
    }

    void fixedTour_data() { languages(); }
    void fixedTour()
    {
        QFETCH(QString, language);
        FreshApp fresh(language, u"tour"_qs);
        QVERIFY2(fresh.arrived(), qPrintable(fresh.remote.failure()));
        RemoteCrawler &remote = fresh.remote;
        const QString failure = walkFixedTour(remote, backend(), language);
        std::fprintf(stderr, "fixed tour %s: %d keys\n", qPrintable(language), remote.keysPressed());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void randomWalk_data() { languages(); }
    void randomWalk()
    {
        QFETCH(QString, language);
        const quint32 seed = walkSeed();
        const int length = walkLength();
        std::fprintf(stderr, "random walk %s: seed %u (KESTREL_CRAWL_SEED=%u replays it), %d keys\n",
                     qPrintable(language), seed, seed, length);
        FreshApp fresh(language, u"random"_qs);
        QVERIFY2(fresh.arrived(), qPrintable(fresh.remote.failure()));
        RemoteCrawler &remote = fresh.remote;
        QRandomGenerator random(seed);
        for (int i = 0; i < length && !remote.failed(); ++i) {
            int key = nextKey(random, remote);
            if (key == Qt::Key_Return && leavesTheWalk(remote, language))
                key = Qt::Key_Down;
            remote.press(key);
        }
        QVERIFY2(!remote.failed(), qPrintable(remote.failure() + QStringLiteral(" (seed %1)").arg(seed)));
    }
};

QTEST_MAIN(RemoteCrawl)
#include "tst_remote_crawl.moc"
