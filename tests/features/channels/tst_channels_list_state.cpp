#include "core/errors/api_exception.h"
#include "features/channels/presentation/channels_list_state.h"
#include "features/channels/presentation/channels_providers.h"
#include "support/fake_clock.h"

#include <QTest>

#include <map>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// What the server answers per category (absent = all channels); an absent entry is a failure.
std::map<std::optional<qint64>, std::vector<Channel>> s_answers;
int s_fetches = 0;

// Every fetch takes 10 ms of the fake clock.
ProviderOverride steeredChannels()
{
    return channelsProvider.overrideWith(
        [](Ref ref, const std::optional<qint64> &categoryId) -> QCoro::Task<std::vector<Channel>> {
            ++s_fetches;
            co_await ref.clock().delay(10ms);
            const auto it = s_answers.find(categoryId);
            if (it == s_answers.end())
                throw ApiException(QStringLiteral("The catalogue is offline."));
            co_return it->second;
        });
}

std::vector<Channel> channels(std::initializer_list<const char *> names)
{
    std::vector<Channel> list;
    for (const char *name : names)
        list.emplace_back(Channel::Fields{.id = qint64(list.size() + 1), .name = QString::fromUtf8(name)});
    return list;
}

QStringList shownNames(const ChannelListModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row), ChannelListModel::NameRole).toString());
    return names;
}

} // namespace

class TestChannelsListState : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        s_answers.clear();
        s_fetches = 0;
    }

    void loadsTheCategoryIntoTheModel()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredChannels()}, clock);
        s_answers[7] = channels({"Arte", "Euronews"});
        s_answers[std::nullopt] = channels({"Arte", "Euronews", "France 24"});

        ChannelsListState state;
        state.setCategoryId(7);
        state.model()->setQuery(QStringLiteral("EURO"));
        state.start(container);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Loading);
        QCOMPARE(state.model()->count(), 0);
        clock.advance(10ms);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Data);
        QCOMPARE(state.loadState()->value(), QVariant(qsizetype(2)));
        QCOMPARE(shownNames(*state.model()), QStringList{QStringLiteral("Euronews")});

        // Null means every channel; the search stays.
        state.setCategoryId(QVariant::fromValue(nullptr));
        QCOMPARE(state.categoryId(), QVariant());
        QCOMPARE(state.model()->count(), 0);
        clock.advance(10ms);
        QCOMPARE(shownNames(*state.model()), QStringList{QStringLiteral("Euronews")});

        // A list already loaded shows at once.
        state.setCategoryId(7);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Data);
        QCOMPARE(state.model()->count(), 1);
        QCOMPARE(s_fetches, 2);
    }

    void refreshKeepsTheListUntilTheNewOneArrives()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredChannels()}, clock);
        s_answers[std::nullopt] = channels({"Arte", "Euronews"});
        ChannelsListState state;
        state.start(container);
        clock.advance(10ms);
        const auto firstList = state.model()->channels();

        s_answers[std::nullopt] = channels({"Arte", "Euronews", "France 24"});
        state.refresh();
        QVERIFY(state.loadState()->isRefreshing());
        QCOMPARE(state.model()->channels(), firstList);
        clock.advance(10ms);
        QCOMPARE(state.model()->count(), 3);
        QCOMPARE(s_fetches, 2);

        // A failed refresh shows its error over the list it keeps; Retry brings a new one.
        s_answers.clear();
        state.refresh();
        clock.advance(60s); // every automatic re-run fails too
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Error);
        QCOMPARE(state.loadState()->errorMessage(), QStringLiteral("The catalogue is offline."));
        QCOMPARE(state.model()->count(), 3);
        s_answers[std::nullopt] = channels({"Arte"});
        state.refresh();
        clock.advance(10ms);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Data);
        QCOMPARE(shownNames(*state.model()), QStringList{QStringLiteral("Arte")});
    }

    void refreshFetchesOnlyItsOwnCategory()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredChannels()}, clock);
        s_answers[std::nullopt] = channels({"Arte"});
        s_answers[3] = channels({"Euronews"});
        ChannelsListState all;
        ChannelsListState news;
        news.setCategoryId(3);
        all.start(container);
        news.start(container);
        clock.advance(10ms);
        QCOMPARE(s_fetches, 2);
        news.refresh();
        clock.advance(10ms);
        QCOMPARE(s_fetches, 3);
        QVERIFY(!all.loadState()->isRefreshing());
    }
};

QTEST_GUILESS_MAIN(TestChannelsListState)
#include "tst_channels_list_state.moc"
