#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kestrel::testing {

class CrawlApp;
class DemoBackend;

// A remote control in a user's hand: it presses one key at a time on the application's window, lets half a
// second of the user's time pass, and then checks what the user would notice:
// - one control has the focus, shown, inside the window and the list that holds it, on the page on top, and
//   it draws its focus highlight;
// - the key did something the user can see (the focus moved, the page or a shown value changed), or it met a
//   named edge: an arrow with no control toward it, Back at home;
// - Back returns to the page it came from with the focus where it was, and from another destination to home;
// - no QML warning was printed, and the backend was asked for no channel the user did not open.
// The first failure is kept and reported with the keys pressed so far, the page, the focused item and a
// screenshot beside the test's output; every call after it answers false.
class RemoteCrawler
{
public:
    RemoteCrawler(CrawlApp &app, const DemoBackend &backend, QString name);
    ~RemoteCrawler();

    // Presses and releases key; false once something failed.
    bool press(int key);
    // Presses the keys of text's letters, one by one.
    bool type(const QString &text);
    // Lets the user's time pass until done() holds, checking the screen after; false on timeout or failure.
    bool waitUntil(const std::function<bool()> &done, int ms, const QString &what);
    // Records a failure of the walk itself (a place it could not reach).
    void fail(const QString &why);

    [[nodiscard]] bool failed() const { return !_failure.isEmpty(); }
    [[nodiscard]] const QString &failure() const { return _failure; }
    [[nodiscard]] QString location() const;
    [[nodiscard]] int depth() const;
    [[nodiscard]] QQuickItem *focus() const;
    [[nodiscard]] QString focusName() const;
    [[nodiscard]] int keysPressed() const { return int(_keys.size()); }
    // The route patterns of every page seen ("/channels/:channelId").
    [[nodiscard]] const QSet<QString> &routesSeen() const { return _routesSeen; }

private:
    struct Snapshot
    {
        QStringList pages;
        QPointer<QQuickItem> focus;
        QString focusPath;
        QRectF focusRect;
        QString shown;
        int requests = 0;
        int addressesOpened = 0;
    };
    // A page that another was pushed over, and where its focus was.
    struct Visit
    {
        QStringList pages;
        QPointer<QQuickItem> focus;
        QString focusPath;
    };

    // Sends one key (named for the report), lets the user's time pass and checks the screen as for key.
    bool sendKey(const QString &name, int key, const std::function<void()> &send);
    [[nodiscard]] Snapshot snapshot() const;
    void settle();
    void check(int key, const Snapshot &before);
    [[nodiscard]] QString effectProblem(int key, const Snapshot &before, const Snapshot &after) const;
    [[nodiscard]] QString backProblem(const Snapshot &before, const Snapshot &after);
    [[nodiscard]] QString requestProblem();
    void noteRoutes();

    CrawlApp &_app;
    const DemoBackend &_backend;
    QString _name;
    QStringList _keys;
    QStringList _trail; // the last keys, each with the page and the focused control it led to
    QString _failure;
    std::vector<Visit> _visits;
    QSet<QString> _routesSeen;
    QSet<qint64> _chosenChannels;
    QMetaObject::Connection _routeWatch;
    int _requestsRead = 0;
};

} // namespace kestrel::testing
