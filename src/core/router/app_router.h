#pragma once

#include "core/state/providers.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

#include <memory>
#include <optional>

namespace kestrel {

// One route of the application: a path pattern with ":name" parameters, and the QML page that shows it.
struct Route
{
    QString path;
    QUrl screen;

    bool operator==(const Route &) const = default;
};
using RouteTable = std::vector<Route>;

// One location on the page stack: the route it matched and its integer parameters.
struct RouteMatch
{
    Q_GADGET
    Q_PROPERTY(QString location MEMBER location CONSTANT)
    Q_PROPERTY(QString route MEMBER route CONSTANT)
    Q_PROPERTY(QUrl screen MEMBER screen CONSTANT)
    Q_PROPERTY(QVariantMap params MEMBER params CONSTANT)

public:
    QString location;
    QString route; // the path pattern, for example "/channels/:channelId"; empty when nothing matched
    QUrl screen; // the QML page that shows it
    QVariantMap params; // parameter name to 64-bit integer

    bool operator==(const RouteMatch &) const = default;
};

// The page stack over a table of routes, and the verbs that change it: go replaces the stack, push puts a
// location on top, pop removes the top one, replaceTop swaps the top one. A location that matches no route, or whose
// parameter is not a decimal 64-bit integer, shows the "not found" page. Which screen serves which location is the
// composition root's business: it hands the table in.
class AppRouter : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY locationChanged FINAL)
    Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged FINAL)
    Q_PROPERTY(QVariantList pages READ pages NOTIFY locationChanged FINAL)

public:
    static inline const QString initialLocation = QStringLiteral("/splash");

    // Starts at initial. Takes a parent on purpose: QML would build a default-constructible singleton itself
    // instead of asking create() for the application's router.
    AppRouter(RouteTable routes, const QString &initial, QObject *parent);

    // QML's Router: the router of the engine's provider container.
    static AppRouter *create(QQmlEngine *engine, QJSEngine *);

    // Matches a location against the routes; parameters are parsed as decimal 64-bit integers.
    [[nodiscard]] RouteMatch match(const QString &location) const;

    [[nodiscard]] QString location() const { return _stack.back().location; }
    [[nodiscard]] bool canPop() const { return _stack.size() > 1; }
    [[nodiscard]] const std::vector<RouteMatch> &stack() const { return _stack; }
    // The stack for QML, bottom first.
    [[nodiscard]] QVariantList pages() const;

    Q_INVOKABLE void go(const QString &location);
    Q_INVOKABLE void push(const QString &location);
    Q_INVOKABLE void pop();
    // Puts location in place of the page on top, keeping the stack's depth (one Back still leaves it). A page
    // of the same screen is kept and handed the new location; another screen replaces it.
    Q_INVOKABLE void replaceTop(const QString &location);
    // Leaves the page on top: pops it to the one it was pushed from, or, when it is the only page, goes to
    // fallback.
    void popOrGo(const QString &fallback);

signals:
    void locationChanged();
    // The page stack view follows these.
    void replacedAll(const kestrel::RouteMatch &page);
    void pushed(const kestrel::RouteMatch &page);
    void popped();
    void topReplaced(const kestrel::RouteMatch &page);

private:
    RouteTable _routes;
    std::vector<RouteMatch> _stack;
};

// Reads an integer path parameter of a matched location.
[[nodiscard]] qint64 pathInt(const RouteMatch &match, const QString &name);

// The routes the router knows: none until the composition root provides its table.
extern const Provider<RouteTable> routeTableProvider;

// Where the router starts: the splash screen, unless a developer option names another location.
extern const Provider<QString> initialLocationProvider;

// The router of the application, created once for the whole run.
extern const Provider<std::shared_ptr<AppRouter>> appRouterProvider;

} // namespace kestrel
