/*
 * Checks that the home screen's category choice and search text do not affect each other, and
 * which data its refresh fetches again. The harness answers the catalogue from coroutines on a
 * fake clock, while the ads configuration travels over HTTP from a local server. Tests therefore
 * advance the clock for the catalogue but wait in real time for the ads. The refresh test loads
 * everything first, then compares fetch and request counts with those from before.
 */
#include "core/ads/revive_ads_service.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/channels/presentation/home_screen/home_screen_state.h"
#include "support/fake_clock.h"
#include "support/local_http_server.h"
#include "support/preferences_override.h"

#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace kestrel;
using namespace std::chrono_literals;

// Lets the data table carry this type as a column. The macro specializes a Qt template, so it has
// to stay outside the namespaces.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

using Key = std::optional<qint64>;

// The catalogue answers at once (after 10 ms of the fake clock) and counts its fetches; the ads configuration
// comes from an in-test server whose every answer is version 4.
struct Harness
{
    // Members are built in this order and destroyed in reverse. The container comes last because
    // its setup reads the server's address and uses the clock, and its providers write to the
    // counters.
    testing::FakeClock clock;
    testing::LocalHttpServer server{[](const testing::LocalHttpServer::Request &) {
        return testing::LocalHttpServer::answer(200, "application/json", R"({"config_version": 4})");
    }};
    int categoryFetches = 0;
    std::map<Key, int> channelFetches;
    // The catalogue providers capture this, so a harness must not be copied or moved.
    ProviderContainer container{
        {appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(QString::fromLatin1(server.baseUrl() + "api/v1/"))),
         testing::preferencesFrom(std::make_shared<testing::MemoryPreferenceStore>()),
         categoriesProvider.overrideWith([this](Ref ref) -> QCoro::Task<std::vector<ChannelCategory>> {
             // Counted before the wait, so a refresh shows in the number before the clock moves.
             ++categoryFetches;
             co_await ref.clock().delay(10ms);
             co_return std::vector{ChannelCategory(7, QStringLiteral("News"), std::nullopt, 1)};
         }),
         channelsProvider.overrideWith([this](Ref ref, const Key &key) -> QCoro::Task<std::vector<Channel>> {
             ++channelFetches[key];
             co_await ref.clock().delay(10ms);
             co_return std::vector{Channel(Channel::Fields{.id = 1, .name = QStringLiteral("Arte")})};
         })},
        clock};

    [[nodiscard]] bool adsSettled()
    {
        // Runs the event loop for up to 10 seconds of real time, since advancing the fake clock
        // cannot deliver a network answer. Both flags matter: one covers the first load, the other
        // a later refresh. The result is false on timeout.
        return QTest::qWaitFor(
            [this]() {
                const ReviveAdsState &state = container.read(reviveAdsControllerProvider);
                return state.initialized && !state.isRefreshing;
            },
            10'000);
    }
};

} // namespace

class TestHomeScreenState : public QObject
{
    Q_OBJECT

private slots:
    void selectionAndQueryAreIndependent()
    {
        HomeScreenState state;
        QSignalSpy selection(&state, &HomeScreenState::selectedCategoryIdChanged);
        state.setQuery(QStringLiteral(" euro "));
        state.setSelectedCategoryId(7);
        state.setSelectedCategoryId(7); // selecting the selected entry again changes nothing
        QCOMPARE(selection.count(), 1);
        QCOMPARE(state.query(), QStringLiteral(" euro ")); // exactly as typed
        // This is how a QML null arrives; the getter must give back an empty QVariant instead.
        state.setSelectedCategoryId(QVariant::fromValue(nullptr));
        QCOMPARE(state.selectedCategoryId(), QVariant());
        QCOMPARE(state.query(), QStringLiteral(" euro "));
    }

    // Qt Test runs the test of the same name once per row, here with a category and with no
    // category.
    void refreshRefetchesTheSelectedListOnly_data()
    {
        QTest::addColumn<Key>("selected");
        QTest::newRow("a category") << Key(7);
        QTest::newRow("all channels") << Key();
    }
    void refreshRefetchesTheSelectedListOnly()
    {
        QFETCH(Key, selected);

        Harness harness;
        // Key 8 is selected in neither row, so it always stands for a list that must stay
        // untouched.
        const std::vector<Key> keys{Key(), Key(7), Key(8)};
        std::vector<ProviderSubscription> lists;
        // Listening starts each fetch, and the subscriptions are held until the test ends.
        for (const Key &key : keys)
            lists.push_back(harness.container.listen(channelsProvider(key), [](const auto &) {}));
        const auto categories = harness.container.listen(categoriesProvider, [](const auto &) {});
        const auto ads = harness.container.listen(reviveAdsControllerProvider, [](const auto &) {});
        harness.clock.advance(10ms);
        QVERIFY(harness.adsSettled());
        const qsizetype requestsBefore = harness.server.requests().size();

        HomeScreenState state;
        state.start(harness.container);
        state.setSelectedCategoryId(categoryKeyToQml(selected));
        state.refresh();

        // The categories and the selected list refresh, keeping what they showed; the others stay cached.
        QVERIFY(harness.container.read(categoriesProvider).isRefreshing());
        // One fetch from listening and one from the refresh, which has started but not ended.
        QCOMPARE(harness.categoryFetches, 2);
        for (const Key &key : keys) {
            const auto &list = harness.container.read(channelsProvider(key));
            QCOMPARE(list.isRefreshing(), key == selected);
            QVERIFY(list.hasValue());
            // With 7 selected, the counts are 2 for 7 and 1 each for all channels and 8.
            QCOMPARE(harness.channelFetches[key], key == selected ? 2 : 1);
        }
        harness.clock.advance(10ms);
        QCOMPARE(harness.container.read(channelsProvider(selected)).status(),
                 LoadState<std::vector<Channel>>::Status::Data);

        // A forced refresh of the ads configuration does not name the version it holds.
        QVERIFY(harness.adsSettled());
        QCOMPARE(harness.server.requests().size(), requestsBefore + 1);
        // The whole target is compared, so a version added as a query would fail here.
        QCOMPARE(harness.server.requests().last().target, QByteArray("/api/app/config"));
    }
};

QTEST_GUILESS_MAIN(TestHomeScreenState)
#include "tst_home_screen_state.moc"
