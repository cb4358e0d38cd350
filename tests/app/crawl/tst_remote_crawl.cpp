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

// The keys of a random walk: a seed from KESTREL_CRAWL_SEED replays a walk, KESTREL_CRAWL_KEYS sets its length.
quint32 walkSeed()
{
    bool given = false;
    const quint32 seed = qEnvironmentVariableIntValue("KESTREL_CRAWL_SEED", &given);
    return given ? seed : QRandomGenerator::system()->generate();
}

int walkLength()
{
    bool given = false;
    const int keys = qEnvironmentVariableIntValue("KESTREL_CRAWL_KEYS", &given);
    return given ? keys : 1000;
}

// What a user would press next on this screen: mostly arrows, now and then select or back; in the player the
// channel keys and digits too, in a text field letters.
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
        keys.insert(keys.end(), {{Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_1, 1}, {Qt::Key_2, 1}});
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
    return focus.contains(u"phoneCard") || (focus.contains(u"languageOption_") && !focus.contains(u"languageOption_"_qs + language, Qt::CaseInsensitive));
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
        const QStringList names = qEnvironmentVariable("KESTREL_CRAWL_PRESS").split(u' ', Qt::SkipEmptyParts);
        if (names.isEmpty())
            QSKIP("KESTREL_CRAWL_PRESS names no keys");
        QVERIFY(backend().reset());
        CrawlApp app(backend(), qEnvironmentVariable("KESTREL_CRAWL_LANGUAGE", u"en"_qs));
        RemoteCrawler remote(app, backend(), u"pressed"_qs);
        QVERIFY2(remote.waitUntil([&] { return remote.location() == u"/home"; }, 10000, u"home"_qs),
                 qPrintable(remote.failure()));
        for (const QString &name : names) {
            const int key = QKeySequence::fromString(name)[0].toCombined();
            remote.press(key);
            std::fprintf(stderr, "%s -> %s: %s\n", qPrintable(name), qPrintable(remote.location()),
                         qPrintable(focus_probe::describe(remote.focus()).section(u" < "_qs, 0, 6)));
        }
        QVERIFY2(!remote.failed(), qPrintable(remote.failure()));
    }

    void fixedTour_data() { languages(); }
    void fixedTour()
    {
        QFETCH(QString, language);
        QVERIFY(backend().reset());
        CrawlApp app(backend(), language);
        QVERIFY(app.window());
        RemoteCrawler remote(app, backend(), u"tour-"_qs + language);
        QVERIFY2(remote.waitUntil([&] { return remote.location() == u"/home"; }, 10000, u"home"_qs),
                 qPrintable(remote.failure()));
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
        QVERIFY(backend().reset());
        CrawlApp app(backend(), language);
        QVERIFY(app.window());
        RemoteCrawler remote(app, backend(), u"random-"_qs + language);
        QVERIFY2(remote.waitUntil([&] { return remote.location() == u"/home"; }, 10000, u"home"_qs),
                 qPrintable(remote.failure()));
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
