/*
 * Turns raw connectivity readings into an online or offline answer and checks each stage: the pure
 * mapping functions through data tables, two providers through a container with a fake clock and a
 * fake monitor, and last the real monitor. Provider tests build a Fixture, move time by advancing
 * its clock and read the state as loading, data or error. isOnlineProvider asks the monitor once
 * per evaluation, while isOnlineChangesProvider asks once and then follows the monitor's reports.
 * The fake's counts of checks and subscribers show what a provider did behind its value.
 */
#include "core/network/network_information_monitor.h"
#include "core/network/network_status.h"
#include "support/fake_clock.h"
#include "support/fake_connectivity_monitor.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;
using kestrel::testing::FakeClock;
using kestrel::testing::FakeConnectivityMonitor;
using Results = QList<ConnectivityResult>;
using Status = LoadState<bool>::Status;

namespace {

constexpr auto Wifi = ConnectivityResult::Wifi;
constexpr auto Mobile = ConnectivityResult::Mobile;
constexpr auto Ethernet = ConnectivityResult::Ethernet;
constexpr auto Vpn = ConnectivityResult::Vpn;
constexpr auto Bluetooth = ConnectivityResult::Bluetooth;
constexpr auto Other = ConnectivityResult::Other;
constexpr auto None = ConnectivityResult::None;

// An exception_ptr cannot be inspected directly, so the error is thrown again and caught by its
// base class. The pointer must not be null, and an exception not derived from std::exception
// passes on to the caller.
QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

// A container whose monitor is fake.
struct Fixture
{
    explicit Fixture(Results results = {Wifi})
        : monitor(std::make_shared<FakeConnectivityMonitor>(std::move(results))),
          container({connectivityProvider.overrideWithValue(monitor)}, clock)
    {}

    // Members are built in this order whatever the initializer list says: the container needs the
    // clock and the monitor ready. Destruction runs backwards, so both still exist while the
    // container shuts its providers down.
    FakeClock clock;
    std::shared_ptr<FakeConnectivityMonitor> monitor;
    ProviderContainer container;
};

// Records every value the changes stream settles on.
[[nodiscard]] ProviderSubscription recordChanges(ProviderContainer &container, std::vector<bool> &values)
{
    // The listener keeps a reference to the vector, so the vector must outlive the subscription.
    // Loading and error states are skipped, as value() is read only under Data.
    return container.listen(isOnlineChangesProvider, [&values](const LoadState<bool> &state) {
        if (state.status() == Status::Data)
            values.push_back(state.value());
    });
}

// The answer stays empty until the check completes, so a caller can poll it. A coroutine keeps
// reference parameters as references: both the monitor and the optional must live until it has
// finished.
QCoro::Task<> checkInto(ConnectivityMonitor &monitor, std::optional<Results> &answer)
{
    answer = co_await monitor.checkConnectivity();
}

} // namespace

// The macro specialises a global template, so it has to stand outside the anonymous namespace. It
// lets test columns hold an optional list.
Q_DECLARE_METATYPE(std::optional<Results>)

class TestNetworkStatus : public QObject
{
    Q_OBJECT

private slots:
    // One None anywhere in the list means offline, whatever stands beside it and in whichever
    // position; without a None the answer is online.
    void onlineRule_data()
    {
        QTest::addColumn<Results>("results");
        QTest::addColumn<bool>("online");
        QTest::newRow("wifi") << Results{Wifi} << true;
        QTest::newRow("ethernet and vpn") << Results{Ethernet, Vpn} << true;
        QTest::newRow("none") << Results{None} << false;
        QTest::newRow("mobile and none") << Results{Mobile, None} << false;
        QTest::newRow("none first") << Results{None, Wifi} << false;
        // An empty list holds no None, so it counts as online. A source that finds nothing must
        // therefore answer {None} and not an empty list.
        QTest::newRow("empty") << Results{} << true;
    }
    void onlineRule()
    {
        QFETCH(Results, results);
        QFETCH(bool, online);
        QCOMPARE(connectivityResultsAreOnline(results), online);
    }

    void platformBackendMapping_data()
    {
        using R = QNetworkInformation::Reachability;
        using M = QNetworkInformation::TransportMedium;
        QTest::addColumn<R>("reachability");
        QTest::addColumn<M>("medium");
        QTest::addColumn<std::optional<Results>>("expected");
        // Reachability is judged before the medium: a disconnected WiFi link is None, not Wifi.
        QTest::newRow("disconnected") << R::Disconnected << M::WiFi << std::optional(Results{None});
        QTest::newRow("online wifi") << R::Online << M::WiFi << std::optional(Results{Wifi});
        // Local and Site reachability count as connected just as Online does; the medium then
        // picks the result.
        QTest::newRow("local ethernet") << R::Local << M::Ethernet << std::optional(Results{Ethernet});
        QTest::newRow("site cellular") << R::Site << M::Cellular << std::optional(Results{Mobile});
        QTest::newRow("bluetooth") << R::Online << M::Bluetooth << std::optional(Results{Bluetooth});
        QTest::newRow("unknown medium") << R::Online << M::Unknown << std::optional(Results{Other});
        // Unknown reachability gives an empty optional, meaning no answer at all. That differs
        // from {None}, which states that the machine is offline.
        QTest::newRow("unknown reachability") << R::Unknown << M::WiFi << std::optional<Results>();
    }
    void platformBackendMapping()
    {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(QNetworkInformation::TransportMedium, medium);
        QFETCH(std::optional<Results>, expected);
        QCOMPARE(connectivityFromNetworkInformation(reachability, medium), expected);
    }

    void interfaceMapping_data()
    {
        using T = QNetworkInterface::InterfaceType;
        using F = QNetworkInterface::InterfaceFlag;
        // An interface must be both up and running to count. The "cable unplugged" and "down" rows
        // each leave out one of the two flags and end in None.
        const QNetworkInterface::InterfaceFlags live = F::IsUp | F::IsRunning;
        QTest::addColumn<QList<InterfaceState>>("interfaces");
        QTest::addColumn<Results>("expected");
        // No interface yields {None} and not an empty list, which the online rule would take for
        // online.
        QTest::newRow("nothing") << QList<InterfaceState>{} << Results{None};
        QTest::newRow("loopback only") << QList<InterfaceState>{{T::Loopback, live | F::IsLoopBack}} << Results{None};
        QTest::newRow("cable unplugged") << QList<InterfaceState>{{T::Ethernet, F::IsUp}} << Results{None};
        QTest::newRow("down") << QList<InterfaceState>{{T::Wifi, F::IsRunning}} << Results{None};
        // A live interface can still be left out because of its type: a CAN bus gives None,
        // whereas the PPP row below gives Other.
        QTest::newRow("can bus") << QList<InterfaceState>{{T::CanBus, live}} << Results{None};
        QTest::newRow("wifi beside loopback")
            << QList<InterfaceState>{{T::Loopback, live | F::IsLoopBack}, {T::Wifi, live}} << Results{Wifi};
        // Three live interfaces give two results: the second Ethernet merges with the first, and
        // Virtual is reported as Vpn.
        QTest::newRow("ethernet and tunnel, ordered, once each")
            << QList<InterfaceState>{{T::Ethernet, live}, {T::Virtual, live}, {T::Ethernet, live}}
            << Results{Ethernet, Vpn};
        QTest::newRow("ppp") << QList<InterfaceState>{{T::Ppp, live}} << Results{Other};
    }
    void interfaceMapping()
    {
        QFETCH(QList<InterfaceState>, interfaces);
        QFETCH(Results, expected);
        QCOMPARE(connectivityFromInterfaces(interfaces), expected);
    }

    // Each evaluation asks the monitor again: offline, then online once the provider is invalidated.
    void isOnlineReflectsTheCheckOfItsEvaluation()
    {
        Fixture f({None});
        QCOMPARE(f.container.read(isOnlineProvider).value(), false);

        // Changing the fake's results announces nothing; they are seen by the next check.
        f.monitor->setResults({Mobile});
        QCOMPARE(f.container.read(isOnlineProvider).value(), false); // cached until invalidated
        f.container.invalidate(isOnlineProvider);
        QCOMPARE(f.container.read(isOnlineProvider).value(), true);
        // Three reads cost two checks, because the middle one was served from the cache.
        QCOMPARE(f.monitor->checks(), 2);
    }

    void isOnlineLoadsUntilTheCheckAnswers()
    {
        Fixture f({Ethernet});
        // The fake now answers only after its clock has moved 50 ms, so the first read finds the
        // provider still loading.
        f.monitor->setCheckDelay(f.clock, 50ms);
        QVERIFY(f.container.read(isOnlineProvider).isLoading());
        f.clock.advance(50ms);
        QCOMPARE(f.container.read(isOnlineProvider).value(), true);
    }

    // A failed check is the provider's failure: no value stands in for it.
    void isOnlineFailsWithTheCheckError()
    {
        Fixture f;
        // Set before the first read, since that read is what starts the check.
        f.monitor->failChecksWith(std::make_exception_ptr(std::runtime_error("monitor unavailable")));
        QVERIFY(f.container.read(isOnlineProvider).hasError());
        f.clock.advance(60s); // past every automatic re-run
        const auto &state = f.container.read(isOnlineProvider);
        QCOMPARE(state.status(), Status::Error);
        // Asked apart from the status, so an error state that still carried a value would fail
        // here.
        QVERIFY(!state.hasValue());
        QCOMPARE(messageOf(state.error()), QStringLiteral("monitor unavailable"));
    }

    // The first check's state, then one value per report, repeats included.
    void changesFollowEveryReport()
    {
        Fixture f({None});
        f.monitor->setCheckDelay(f.clock, 100ms);
        std::vector<bool> values;
        const auto subscription = recordChanges(f.container, values);
        QVERIFY(f.container.read(isOnlineChangesProvider).isLoading());
        // While the first check is pending, nobody has subscribed to the monitor's reports yet.
        QCOMPARE(f.monitor->changeSubscribers(), 0);

        f.clock.advance(100ms);
        QCOMPARE(values, std::vector<bool>{false});
        f.monitor->reportChange({Wifi});
        f.monitor->reportChange({Wifi});
        f.monitor->reportChange({None});
        // The first false is the check's answer {None}. The reports then add true, true and false,
        // so the repeated Wifi is not merged away.
        QCOMPARE(values, (std::vector<bool>{false, true, true, false}));
        // The values came from the reports themselves; no report led to another check.
        QCOMPARE(f.monitor->checks(), 1);
    }

    void changesEndWithAFailedCheckWithoutSubscribing()
    {
        Fixture f;
        f.monitor->failChecksWith(std::make_exception_ptr(std::runtime_error("monitor unavailable")));
        const auto &state = f.container.read(isOnlineChangesProvider);
        QCOMPARE(state.status(), Status::Error);
        QCOMPARE(messageOf(state.error()), QStringLiteral("monitor unavailable"));
        QCOMPARE(f.monitor->changeSubscribers(), 0);

        // With no subscriber this report reaches nobody, and a further minute brings no new check:
        // the count stays at 1 and the error remains.
        f.monitor->reportChange({Wifi});
        f.clock.advance(60s);
        QCOMPARE(f.container.read(isOnlineChangesProvider).status(), Status::Error);
        QCOMPARE(f.monitor->checks(), 1);
    }

    // A recomputation drops the old subscription, also one still waiting for its check; the container's end
    // drops the last.
    void changesUnsubscribeWhenTheirComputationEnds()
    {
        // Held by pointer so the test can destroy the container early. The separate copy of the
        // monitor pointer keeps the fake alive to be counted afterwards.
        auto f = std::make_unique<Fixture>();
        const auto monitor = f->monitor;
        monitor->setCheckDelay(f->clock, 100ms);
        std::vector<bool> values;
        auto subscription = recordChanges(f->container, values);
        // The first computation is abandoned before its answer. If it went on regardless, there
        // would be two subscribers after the 100 ms, not one.
        f->container.invalidate(isOnlineChangesProvider); // while the first check is pending
        f->clock.advance(100ms);
        QCOMPARE(monitor->changeSubscribers(), 1);

        f->container.invalidate(isOnlineChangesProvider);
        f->clock.advance(100ms);
        QCOMPARE(monitor->changeSubscribers(), 1);
        monitor->reportChange({None});
        // The abandoned computation adds nothing, the second and third each add true for their own
        // check of Wifi, and the report adds a single false. A leftover subscription would have
        // added another.
        QCOMPARE(values, (std::vector<bool>{true, true, false}));

        subscription.close();
        f.reset();
        QCOMPARE(monitor->changeSubscribers(), 0);
    }

    // Whichever way the machine's connectivity is read, a check answers with a list; None only alone.
    void realMonitorAnswersACheck()
    {
        FakeClock clock;
        NetworkInformationMonitor monitor(clock);
        std::optional<Results> answer;
        checkInto(monitor, answer);
        // The real monitor may answer later, so this runs the event loop until the answer is there
        // or the wait times out.
        QTRY_VERIFY(answer.has_value());
        QVERIFY(!answer->isEmpty());
        QVERIFY(!answer->contains(None) || answer->size() == 1);
        clock.advance(10s); // polling (when no back end loaded) keeps running without a listener
    }
};

QTEST_GUILESS_MAIN(TestNetworkStatus)
#include "tst_network_status.moc"
