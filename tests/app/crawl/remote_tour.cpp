#include "remote_tour.h"

#include "focus_probe.h"
#include "remote_crawler.h"
#include "support/demo_backend/demo_backend.h"

#include <QJsonObject>

namespace kestrel::testing {

namespace {

// The tour's moves, in the words of the screens: each presses keys and checks where it lands.
class Tour
{
public:
    Tour(RemoteCrawler &remote, const DemoBackend &backend, bool rightToLeft)
        : _remote(remote),
          _backend(backend),
          _towardStart(rightToLeft ? Qt::Key_Right : Qt::Key_Left),
          _towardEnd(rightToLeft ? Qt::Key_Left : Qt::Key_Right)
    {}

    int towardStart() const { return _towardStart; }
    int towardEnd() const { return _towardEnd; }

    bool press(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            if (!_remote.press(key))
                return false;
        }
        return true;
    }
    // Presses key until the focused item's name starts with name (at most `limit` presses).
    bool pressUntilFocused(int key, const QString &name, int limit = 12)
    {
        for (int i = 0; i < limit && !_remote.failed(); ++i) {
            if (_remote.focusName().startsWith(name))
                return true;
            _remote.press(key);
        }
        return expectFocus(name);
    }
    bool expectFocus(const QString &name)
    {
        if (_remote.failed())
            return false;
        if (_remote.focusName().startsWith(name))
            return true;
        _remote.fail(QStringLiteral("expected the focus on %1, found %2")
                         .arg(name, focus_probe::describe(_remote.focus()).section(u" < "_qs, 0, 2)));
        return false;
    }
    bool expectPage(const QString &location)
    {
        if (_remote.failed())
            return false;
        if (_remote.location() == location)
            return true;
        _remote.fail(QStringLiteral("expected the page %1, found %2").arg(location, _remote.location()));
        return false;
    }
    // From anywhere on one of the four destinations: out to the rail, along it, and in.
    bool openDestination(const QString &location)
    {
        static const QStringList order{u"/home"_qs, u"/categories"_qs, u"/favorites"_qs, u"/settings"_qs};
        if (!pressUntilFocused(_towardStart, u"railEntry"_qs))
            return false;
        const int target = int(order.indexOf(location));
        press(Qt::Key_Up, 4);
        press(Qt::Key_Down, target);
        press(Qt::Key_Return);
        return expectPage(location);
    }
    // Back, until the page is location.
    bool backTo(const QString &location, int limit = 6)
    {
        for (int i = 0; i < limit && !_remote.failed() && _remote.location() != location; ++i)
            _remote.press(Qt::Key_Escape);
        return expectPage(location);
    }
    // From home's body: up to the search field.
    bool toSearchField() { return pressUntilFocused(Qt::Key_Up, u"home.search"_qs, 4); }
    [[nodiscard]] int requestsOf(const QString &path) const { return int(_backend.requests(path).size()); }
    [[nodiscard]] bool heardPlaying(qint64 channelId) const
    {
        for (const QJsonValue &beat : _backend.heartbeats()) {
            const QJsonObject record = beat.toObject();
            if (record.value(u"channel_id").toInteger() == channelId && record.value(u"state").toString() == u"playing")
                return true;
        }
        return false;
    }
    void fail(const QString &why) { _remote.fail(why); }

private:
    RemoteCrawler &_remote;
    const DemoBackend &_backend;
    int _towardStart;
    int _towardEnd;
};

qint64 channelOf(const QString &location)
{
    return location.section(u'/', -1).toLongLong();
}

} // namespace

QString walkFixedTour(RemoteCrawler &remote, const DemoBackend &backend, const QString &language)
{
    Tour tour(remote, backend, language == u"ar");

    // Home: the strip, a category chosen, the grid and back up.
    tour.expectFocus(u"category-card-all"_qs);
    tour.press(tour.towardEnd());
    tour.expectFocus(u"category-card-1"_qs);
    tour.press(Qt::Key_Return);
    tour.press(Qt::Key_Down);
    tour.expectFocus(u"channel-card-"_qs);
    tour.press(Qt::Key_Up);
    tour.expectFocus(u"category-card-1"_qs);
    tour.press(tour.towardStart());
    tour.press(Qt::Key_Return);

    // The search with matches, then with none: down from the field reaches a match, else the strip.
    tour.toSearchField();
    remote.type(u"summit"_qs);
    tour.press(Qt::Key_Down);
    tour.expectFocus(u"channel-card-7"_qs);
    tour.toSearchField();
    tour.press(Qt::Key_Backspace, 6);
    remote.type(u"zzz"_qs);
    tour.press(Qt::Key_Down);
    tour.expectFocus(u"category-card-"_qs);
    tour.toSearchField();
    tour.press(Qt::Key_Backspace, 3);

    // The header's actions along the row: the watch history (empty yet) and the refresh.
    tour.pressUntilFocused(tour.towardEnd(), u"historyButton"_qs, 3);
    tour.press(Qt::Key_Return);
    tour.expectPage(u"/history"_qs);
    tour.expectFocus(u"tvBackAction"_qs);
    tour.backTo(u"/home"_qs);
    tour.expectFocus(u"historyButton"_qs);
    tour.press(tour.towardEnd());
    tour.expectFocus(u"refreshButton"_qs);
    const int categoryRequests = tour.requestsOf(u"/api/v1/categories"_qs);
    tour.press(Qt::Key_Return);
    if (!remote.failed() && tour.requestsOf(u"/api/v1/categories"_qs) <= categoryRequests)
        tour.fail(u"Refresh did not ask for the categories again"_qs);

    // Favorites while there are none: the page's first control holds the focus.
    tour.openDestination(u"/favorites"_qs);
    tour.expectFocus(u"historyAction"_qs);
    tour.backTo(u"/home"_qs);

    // Categories, a category's channels, a channel's page, the player and back out.
    tour.openDestination(u"/categories"_qs);
    tour.press(tour.towardEnd());
    tour.pressUntilFocused(Qt::Key_Down, u"category-card-"_qs);
    tour.press(Qt::Key_Return);
    if (!remote.location().startsWith(u"/categories/"))
        tour.fail(u"a category card did not open its channels"_qs);
    const QString category = remote.location();
    tour.expectFocus(u"channel-card-"_qs);
    tour.press(tour.towardEnd());
    tour.press(Qt::Key_Return);
    const QString channelPage = remote.location();
    if (!channelPage.startsWith(u"/channels/"))
        tour.fail(u"a channel card did not open its page"_qs);
    tour.expectFocus(u"playAction"_qs);
    tour.press(Qt::Key_Return);
    const qint64 played = channelOf(remote.location());
    remote.waitUntil([&] { return tour.heardPlaying(played); }, 20000, u"the channel playing"_qs);
    tour.press(Qt::Key_PageDown);
    if (!remote.failed() && channelOf(remote.location()) == played)
        tour.fail(u"Page Down did not switch the channel"_qs);
    tour.press(Qt::Key_1);
    remote.waitUntil([&] { return remote.location() == u"/player/1"; }, 3000, u"channel 1 typed"_qs);
    tour.press(Qt::Key_Escape);
    tour.expectPage(channelPage);
    tour.expectFocus(u"playAction"_qs);
    tour.backTo(category, 1);
    tour.backTo(u"/categories"_qs, 1);
    tour.expectFocus(u"category-card-"_qs);
    tour.backTo(u"/home"_qs, 1);

    // A favorite added on a channel's page, then the favorites with it and its page from there.
    tour.press(Qt::Key_Down);
    tour.expectFocus(u"channel-card-"_qs);
    tour.press(Qt::Key_Return);
    const QString favoritePage = remote.location();
    tour.press(Qt::Key_Down);
    tour.expectFocus(u"favoriteAction"_qs);
    tour.press(Qt::Key_Return);
    tour.backTo(u"/home"_qs, 1);
    tour.openDestination(u"/favorites"_qs);
    tour.expectFocus(QStringLiteral("channel-card-") + favoritePage.section(u'/', -1));
    tour.press(Qt::Key_Return);
    tour.expectPage(favoritePage);
    tour.backTo(u"/favorites"_qs, 1);
    tour.expectFocus(u"channel-card-"_qs);
    tour.backTo(u"/home"_qs, 1);

    // The watch history with the channels played: a row opens its channel, and Back returns to the row.
    tour.toSearchField();
    tour.pressUntilFocused(tour.towardEnd(), u"historyButton"_qs, 3);
    tour.press(Qt::Key_Return);
    tour.expectPage(u"/history"_qs);
    tour.expectFocus(u"historyRow"_qs);
    tour.press(Qt::Key_Down);
    QQuickItem *row = remote.focus();
    tour.press(Qt::Key_Return);
    if (!remote.failed() && !remote.location().startsWith(u"/channels/"))
        tour.fail(u"a history row did not open its channel"_qs);
    tour.backTo(u"/history"_qs, 1);
    if (!remote.failed() && remote.focus() != row)
        tour.fail(u"Back from a channel opened from the history did not return to its row"_qs);
    tour.backTo(u"/home"_qs, 1);

    // Settings: the language chosen and chosen back, the interface form's page and back.
    tour.openDestination(u"/settings"_qs);
    tour.expectFocus(u"languageButton"_qs);
    tour.press(Qt::Key_Return);
    tour.expectFocus(u"languageOption_"_qs);
    // The options in the order English, French, Arabic.
    const bool arabic = language == u"ar";
    tour.pressUntilFocused(arabic ? Qt::Key_Up : Qt::Key_Down,
                           arabic ? u"languageOption_EN"_qs : u"languageOption_FR"_qs, 3);
    tour.press(Qt::Key_Return);
    tour.expectFocus(u"languageButton"_qs);
    tour.press(Qt::Key_Return);
    tour.pressUntilFocused(arabic ? Qt::Key_Down : Qt::Key_Up, QStringLiteral("languageOption_") + language.toUpper(),
                           3);
    tour.press(Qt::Key_Return);
    tour.pressUntilFocused(Qt::Key_Down, u"changeButton"_qs, 3);
    tour.press(Qt::Key_Return);
    tour.expectPage(u"/view-mode"_qs);
    tour.pressUntilFocused(Qt::Key_Down, u"tvCard"_qs, 4);
    tour.backTo(u"/settings"_qs, 1);
    tour.backTo(u"/home"_qs, 1);

    static const QStringList everyRoute{u"/home"_qs,
                                        u"/categories"_qs,
                                        u"/categories/:categoryId"_qs,
                                        u"/channels/:channelId"_qs,
                                        u"/player/:channelId"_qs,
                                        u"/favorites"_qs,
                                        u"/history"_qs,
                                        u"/settings"_qs,
                                        u"/view-mode"_qs};
    QStringList missed;
    for (const QString &route : everyRoute) {
        if (!remote.routesSeen().contains(route))
            missed.append(route);
    }
    if (!remote.failed() && !missed.isEmpty())
        remote.fail(u"the tour never reached "_qs + missed.join(u", "_qs));
    return remote.failure();
}

} // namespace kestrel::testing
