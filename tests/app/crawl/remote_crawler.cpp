#include "remote_crawler.h"

#include "core/router/app_router.h"
#include "crawl_app.h"
#include "focus_probe.h"
#include "support/demo_backend/demo_backend.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QKeySequence>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

namespace kestrel::testing {

namespace {

// Warnings and errors printed while a crawler runs; they are printed as usual too.
QStringList &printedWarnings()
{
    static QStringList warnings;
    return warnings;
}
QtMessageHandler previousHandler = nullptr;

// What Qt says of itself, not of a fault: an image the server does not have (the card draws its stand-in), and
// a grid cell whose building it stopped because the search filtered its row away.
bool qtNotice(const QString &message)
{
    static const QRegularExpression pattern(
        QStringLiteral("QQuickImage: Error transferring .* - server replied|^DelegateModel::cancel: index out range"));
    return pattern.match(message).hasMatch();
}

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !qtNotice(message))
        printedWarnings().append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

QString keyName(int key)
{
    return QKeySequence(key).toString();
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isBack(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Back || key == Qt::Key_Backspace;
}

// Milliseconds of the user's time between two keys, and the longest a page may take to settle after one.
constexpr int keyInterval = 500;
constexpr int settleLimit = 4000;
constexpr int settleStep = 100;
constexpr int settleRealLimit = 3000;

} // namespace

RemoteCrawler::RemoteCrawler(CrawlApp &app, const DemoBackend &backend, QString name)
    : _app(app), _backend(backend), _name(std::move(name))
{
    printedWarnings().clear();
    previousHandler = qInstallMessageHandler(recordWarnings);
    _requestsRead = _backend.requestCount();
    noteRoutes();
    // Every location is noted as it comes, also one that a later one replaces before the key's check.
    _routeWatch = QObject::connect(&_app.router(), &AppRouter::locationChanged, [this] { noteRoutes(); });
}

RemoteCrawler::~RemoteCrawler()
{
    QObject::disconnect(_routeWatch);
    qInstallMessageHandler(previousHandler);
}

QString RemoteCrawler::location() const
{
    return _app.router().location();
}

int RemoteCrawler::depth() const
{
    return int(_app.router().pages().size());
}

QQuickItem *RemoteCrawler::focus() const
{
    return _app.window()->activeFocusItem();
}

QString RemoteCrawler::focusName() const
{
    const QQuickItem *item = focus();
    return item ? item->objectName() : QString();
}

RemoteCrawler::Snapshot RemoteCrawler::snapshot() const
{
    Snapshot shot;
    for (const QVariant &page : _app.router().pages())
        shot.pages.append(page.value<RouteMatch>().location);
    shot.focus = focus();
    shot.focusPath = focus_probe::describe(shot.focus);
    if (shot.focus)
        shot.focusRect = shot.focus->mapRectToScene(QRectF(0, 0, shot.focus->width(), shot.focus->height()));
    shot.shown = focus_probe::visibleState(_app.window());
    shot.requests = _backend.requestCount();
    shot.addressesOpened = _app.addressesOpened();
    return shot;
}

void RemoteCrawler::settle()
{
    _app.step(keyInterval);
    // A page still sliding in, or waiting for the backend's answer before it places its focus, gets longer:
    // up to 4 s of the user's time, and on a busy machine up to 3 s of real time for the answer to arrive.
    QElapsedTimer real;
    real.start();
    for (int waited = 0; waited < settleLimit || real.elapsed() < settleRealLimit; waited += settleStep) {
        if (!focus_probe::pagesMoving(_app.window()) && focus_probe::problem(_app.window()).isEmpty())
            break;
        if (waited < settleLimit)
            _app.step(settleStep);
        else
            QTest::qWait(10);
    }
}

bool RemoteCrawler::press(int key)
{
    return sendKey(keyName(key), key, [&] { QTest::keyClick(_app.window(), Qt::Key(key)); });
}

bool RemoteCrawler::type(const QString &text)
{
    for (const QChar letter : text) {
        // A letter is checked as any key that is not an arrow, select or back: it must change what is shown.
        if (!sendKey(QString(letter), Qt::Key_A, [&] { QTest::keyClick(_app.window(), letter.toLatin1()); }))
            return false;
    }
    return true;
}

bool RemoteCrawler::sendKey(const QString &name, int key, const std::function<void()> &send)
{
    if (failed())
        return false;
    const Snapshot before = snapshot();
    _keys.append(name);
    send();
    settle();
    _trail.append(name + u"→"_qs + location() + u" ("_qs + focusName() + u')');
    if (_trail.size() > 12)
        _trail.removeFirst();
    check(key, before);
    return !failed();
}

bool RemoteCrawler::waitUntil(const std::function<bool()> &done, int ms, const QString &what)
{
    if (failed())
        return false;
    // Also until the focus has settled where the user can see it.
    QElapsedTimer real;
    real.start();
    for (int waited = 0;; waited += settleStep) {
        const bool reached = done();
        const QString problem = focus_probe::problem(_app.window());
        if (reached && problem.isEmpty())
            break;
        if (waited >= ms && real.elapsed() >= settleRealLimit) {
            fail(reached ? problem : QStringLiteral("waited %1 ms for %2").arg(ms).arg(what));
            return false;
        }
        if (waited < ms)
            _app.step(settleStep);
        else
            QTest::qWait(10);
    }
    noteRoutes();
    return true;
}

void RemoteCrawler::check(int key, const Snapshot &before)
{
    noteRoutes();
    const Snapshot after = snapshot();
    QString problem = focus_probe::problem(_app.window());
    if (problem.isEmpty())
        problem = effectProblem(key, before, after);
    if (problem.isEmpty())
        problem = backProblem(before, after);
    if (problem.isEmpty())
        problem = requestProblem();
    if (problem.isEmpty() && !printedWarnings().isEmpty())
        problem = QStringLiteral("a warning was printed: ") + printedWarnings().join(u"\n  "_qs);
    if (!problem.isEmpty())
        fail(problem);
}

QString RemoteCrawler::effectProblem(int key, const Snapshot &before, const Snapshot &after) const
{
    const bool changed = before.pages != after.pages || before.focus != after.focus
        || before.focusRect != after.focusRect || before.shown != after.shown || before.requests != after.requests
        || before.addressesOpened != after.addressesOpened;
    if (changed)
        return {};
    if (isArrow(key) && focus_probe::onPlayerSurface(focus()))
        return {}; // on the picture the arrows switch channels or move a panel's rows, never the focus
    if (isArrow(key) || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        // The page keys move a list by rows where they do not switch channels: at its end they meet its edge.
        const int arrow = key == Qt::Key_PageUp ? Qt::Key_Up : key == Qt::Key_PageDown ? Qt::Key_Down : key;
        const QQuickItem *toward = focus_probe::controlToward(_app.window(), focus(), arrow);
        return toward ? QStringLiteral("%1 did nothing, although %2 lies that way")
                            .arg(keyName(key), focus_probe::describe(toward).section(u" < "_qs, 0, 2))
                      : QString(); // the edge of the screen's controls
    }
    if (isBack(key) && after.pages == QStringList{QStringLiteral("/home")})
        return {}; // back at home with nothing above: the application is not left from here
    if (key == Qt::Key_Return && focus_probe::withoutAction(_app.window(), focus()))
        return {}; // choosing what is already chosen, or a control that says it has nothing to do
    if (key == Qt::Key_Return && focusName().startsWith(u"refresh"))
        return {}; // a list read again, the same as before
    if (key == Qt::Key_Return && focus_probe::inTextInput(focus()))
        return {}; // the search follows the typing: Enter has nothing left to do
    return QStringLiteral("%1 did nothing a user can see").arg(keyName(key));
}

QString RemoteCrawler::backProblem(const Snapshot &before, const Snapshot &after)
{
    const bool pushed
        = after.pages.size() == before.pages.size() + 1 && after.pages.mid(0, before.pages.size()) == before.pages;
    if (pushed) {
        _visits.push_back({before.pages, before.focus, before.focusPath});
        return {};
    }
    if (after.pages.size() >= before.pages.size())
        return {};
    // Something was popped: the page below must come back as it was left.
    while (!_visits.empty() && _visits.back().pages.size() > after.pages.size())
        _visits.pop_back();
    if (after.pages.size() == 1 && before.pages.size() > 1 && (_visits.empty() || _visits.back().pages != after.pages))
        return {};
    if (_visits.empty() || _visits.back().pages != after.pages)
        return QStringLiteral("Back did not return to the page it came from (now %1)").arg(after.pages.join(u", "_qs));
    const Visit visit = _visits.back();
    _visits.pop_back();
    // A control that is gone (a favorite taken off on the page above) cannot have the focus back.
    if (visit.focus && visit.focus != focus())
        return QStringLiteral("Back returned with the focus on %1, not where it was: %2")
            .arg(focus_probe::describe(focus()), visit.focusPath);
    return {};
}

QString RemoteCrawler::requestProblem()
{
    static const QRegularExpression channelPath(QStringLiteral("^/api/v1/channels/(\\d+)"));
    const QJsonArray requests = _backend.requests({}, _requestsRead);
    for (const QJsonValue &request : requests) {
        ++_requestsRead;
        const QString path = request.toObject().value(u"path").toString();
        const QRegularExpressionMatch match = channelPath.match(path);
        if (match.hasMatch() && !_chosenChannels.contains(match.captured(1).toLongLong()))
            return QStringLiteral("the backend was asked for %1, a channel the user did not open").arg(path);
    }
    return {};
}

void RemoteCrawler::noteRoutes()
{
    for (const QVariant &page : _app.router().pages()) {
        const auto match = page.value<RouteMatch>();
        _routesSeen.insert(match.route);
        if (match.params.contains(u"channelId"_qs))
            _chosenChannels.insert(match.params.value(u"channelId"_qs).toLongLong());
    }
}

void RemoteCrawler::fail(const QString &why)
{
    if (failed())
        return;
    _failure = why;
    const QString shot = QDir::current().filePath(QStringLiteral("crawl-failure-%1.png").arg(_name));
    const bool saved = _app.window()->grabWindow().save(shot);
    std::fprintf(stderr,
                 "\n== remote walk %s failed after %lld keys\n  why: %s\n  keys: %s\n  last pages: %s\n"
                 "  page: %s (stack: %s)\n  focus: %s\n  screenshot: %s\n",
                 qPrintable(_name), qlonglong(_keys.size()), qPrintable(why), qPrintable(_keys.join(u' ')),
                 qPrintable(_trail.join(u"  "_qs)), qPrintable(location()), qPrintable(snapshot().pages.join(u", "_qs)),
                 qPrintable(focus_probe::describe(focus())), saved ? qPrintable(shot) : "(not saved)");
}

} // namespace kestrel::testing
