#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/widgets/platform_back_target.h"
#include "core/widgets/tv_back_press_gate.h"
#include "core/widgets/tv_scaffold_state.h"
#include "support/fake_clock.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// A TV frame without a window (its frame wait is one event-loop turn) over a router set to a stack.
struct Frame
{
    explicit Frame(const QStringList &stack, int currentIndex = 0)
    {
        clock.advance(10s);
        router = container.read(appRouterProvider);
        router->go(stack.first());
        for (qsizetype i = 1; i < stack.size(); ++i)
            router->push(stack[i]);
        frame->setParentItem(&page);
        state.setFrame(frame);
        state.setCurrentIndex(currentIndex);
        state.start(container);
    }

    [[nodiscard]] QStringList locations() const
    {
        QStringList list;
        for (const RouteMatch &match : router->stack())
            list.append(match.location);
        return list;
    }

    testing::FakeClock clock;
    ProviderContainer container{{}, clock};
    std::shared_ptr<AppRouter> router;
    QQuickItem page;
    QQuickItem *frame = new QQuickItem(&page);
    TvScaffoldState state;
};

// A platform back target other than a TV frame (the player's, say) that counts its requests.
struct CountingTarget final : PlatformBackTarget
{
    [[nodiscard]] QQuickItem *backFrame() const override { return frame; }
    void platformBackRequested() override { ++requests; }

    QQuickItem *frame = nullptr;
    int requests = 0;
};

} // namespace

class TestTvScaffoldState : public QObject
{
    Q_OBJECT

private slots:
    void backPress_data()
    {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("allowPopAfter");

        QTest::newRow("categories at the root: home")
            << QStringList{"/categories"} << 1 << QStringList{"/home"} << false;
        QTest::newRow("settings at the root: home") << QStringList{"/settings"} << 3 << QStringList{"/home"} << false;
        // The TV frame never leaves the application by itself.
        QTest::newRow("home at the root: nothing") << QStringList{"/home"} << 0 << QStringList{"/home"} << false;
        // After a pop the flag stays set: the page is on its way out.
        QTest::newRow("pushed page: popped")
            << QStringList{"/favorites", "/history"} << 2 << QStringList{"/favorites"} << true;
        QTest::newRow("pushed above home: popped")
            << QStringList{"/home", "/channels/3"} << 0 << QStringList{"/home"} << true;
    }

    void backPress()
    {
        QFETCH(QStringList, stack);
        QFETCH(int, currentIndex);
        QFETCH(QStringList, after);
        QFETCH(bool, allowPopAfter);
        Frame f(stack, currentIndex);

        f.state.requestBack();
        // The pop waits for the end of the frame with the flag set.
        QVERIFY(f.state.backInFlight());
        QVERIFY(f.state.allowPop());
        QCOMPARE(f.locations(), stack);

        QTRY_VERIFY(!f.state.backInFlight());
        QCOMPARE(f.locations(), after);
        QCOMPARE(f.state.allowPop(), allowPopAfter);
    }

    void requestWhileOneWaitsIsDropped()
    {
        Frame f({"/categories", "/history", "/channels/1"}, 1);
        f.state.requestBack();
        f.state.requestBack();
        // The second request did nothing: the first one still waits.
        QVERIFY(f.state.backInFlight());
        QCOMPARE(f.locations(), (QStringList{"/categories", "/history", "/channels/1"}));
        QTRY_VERIFY(!f.state.backInFlight());
        QCOMPARE(f.locations(), (QStringList{"/categories", "/history"}));
        // The next request is handled again.
        f.state.requestBack();
        QTRY_VERIFY(!f.state.backInFlight());
        QCOMPARE(f.locations(), QStringList{"/categories"});
    }

    // A page that goes away while its back press waits for the frame does nothing more.
    void frameGoneWhileWaiting()
    {
        Frame f({"/categories", "/history"}, 1);
        f.state.requestBack();
        delete f.frame;
        QTRY_VERIFY(!f.state.backInFlight());
        QCOMPARE(f.locations(), (QStringList{"/categories", "/history"}));
    }

    void stateGoneWhileWaiting()
    {
        auto f = std::make_unique<Frame>(QStringList{"/categories", "/history"}, 1);
        f->state.requestBack();
        const std::shared_ptr<AppRouter> router = f->router;
        f.reset();
        QTest::qWait(0);
        QCOMPARE(router->location(), QStringLiteral("/history"));
    }

    // The platform's back: a pop when the frame lets it through, else a back press through the gate.
    void platformBack()
    {
        Frame f({"/categories"}, 1);
        f.state.platformBackRequested();
        QTRY_COMPARE(f.locations(), QStringList{"/home"});

        f.router->go("/categories");
        f.router->push("/history");
        f.clock.advance(300ms);
        f.state.platformBackRequested(); // swallowed by the gate
        QCoreApplication::processEvents();
        QVERIFY(!f.state.backInFlight());
        QCOMPARE(f.locations(), (QStringList{"/categories", "/history"}));

        f.clock.advance(150ms);
        f.state.platformBackRequested();
        QTRY_COMPARE(f.locations(), QStringList{"/categories"});
        // The flag stays set after that pop: the next platform back pops at once, without the gate.
        QTRY_VERIFY(!f.state.backInFlight());
        f.router->push("/history");
        f.state.platformBackRequested();
        QCOMPARE(f.locations(), QStringList{"/categories"});
    }

    // The window's platform back goes to the TV frame of the page on top, else pops when it can.
    void platformBackFindsTheFrameOfThePage()
    {
        Frame f({"/categories"}, 1);
        TvScaffoldState::platformBack(&f.page, *f.router);
        QTRY_COMPARE(f.locations(), QStringList{"/home"});

        QQuickItem otherPage;
        f.router->push("/history");
        TvScaffoldState::platformBack(&otherPage, *f.router);
        QCOMPARE(f.locations(), QStringList{"/home"});
        TvScaffoldState::platformBack(&otherPage, *f.router);
        QCOMPARE(f.locations(), QStringList{"/home"});
    }

    // Any target whose frame is the page or inside it takes the request; without one the router pops.
    void platformBackFindsAnyTargetOfThePage_data()
    {
        QTest::addColumn<QString>("frameAt");
        QTest::addColumn<bool>("taken");

        QTest::newRow("the page itself") << "page" << true;
        QTest::newRow("deep inside the page") << "grandchild" << true;
        QTest::newRow("in another page") << "other page" << false;
        QTest::newRow("no frame") << "none" << false;
    }

    void platformBackFindsAnyTargetOfThePage()
    {
        QFETCH(QString, frameAt);
        QFETCH(bool, taken);
        testing::FakeClock clock;
        ProviderContainer container{{}, clock};
        const std::shared_ptr<AppRouter> router = container.read(appRouterProvider);
        router->go("/home");
        router->push("/channels/3");
        QQuickItem page;
        QQuickItem otherPage;
        QQuickItem child(&page);
        QQuickItem grandchild(&child);
        const QHash<QString, QQuickItem *> frames{
            {"page", &page}, {"grandchild", &grandchild}, {"other page", &otherPage}, {"none", nullptr}};
        CountingTarget target;
        target.frame = frames.value(frameAt);

        TvScaffoldState::platformBack(&page, *router);
        QCOMPARE(target.requests, taken ? 1 : 0);
        QCOMPARE(router->location(), taken ? QStringLiteral("/channels/3") : QStringLiteral("/home"));
    }

    // A target that went away no longer takes requests.
    void goneTargetIsForgotten()
    {
        QQuickItem page;
        {
            CountingTarget target;
            target.frame = &page;
            QCOMPARE(PlatformBackTarget::inside(&page), &target);
        }
        QCOMPARE(PlatformBackTarget::inside(&page), nullptr);
    }

    // The frame's page chooses its first focus only once its window is active, and hears when it becomes so.
    void windowActiveFollowsTheFramesWindow()
    {
        Frame frame({"/home"});
        QSignalSpy changes(&frame.state, &TvScaffoldState::windowActiveChanged);
        QVERIFY(!frame.state.windowActive());

        QQuickWindow window;
        frame.page.setParentItem(window.contentItem());
        QVERIFY(!frame.state.windowActive());
        window.show();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(frame.state.windowActive());
        QVERIFY(changes.count() >= 2); // the window came, then it became active

        frame.page.setParentItem(nullptr);
        QVERIFY(!frame.state.windowActive());
    }
};

QTEST_MAIN(TestTvScaffoldState)
#include "tst_tv_scaffold_state.moc"
