/*
 * Turns location strings into RouteMatch entries and keeps them as a stack. Each change alters the
 * stack first, then emits its own signal and last locationChanged, so handlers already read the
 * new stack. The stack starts with one entry and pop never removes the last, which is why back()
 * needs no check for an empty stack.
 */
#include "app_router.h"

#include "core/state/provider_scope.h"

#include <QQmlEngine>
#include <QRegularExpression>

namespace kestrel {

namespace {

const QUrl notFoundPage(QStringLiteral("qrc:/qt/qml/Kestrel/Router/NotFoundPage.qml"));

std::optional<qint64> parseDecimal(const QString &segment)
{
    // Stricter than toLongLong, which would also take forms such as "+5".
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    if (!decimal.match(segment).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = segment.toLongLong(&ok);
    // Digits can pass the pattern and still overflow: 9223372036854775808 gives no value, so the
    // route does not match.
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<QVariantMap> matchRoute(const QString &pattern, const QStringList &segments)
{
    // Empty parts are skipped on both sides, so "/channels//42/" fits "/channels/:channelId" like
    // "/channels/42" does: two parts each, "channels" equal, channelId = 42.
    const QStringList parts = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != segments.size())
        return std::nullopt;
    QVariantMap params;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].startsWith(QLatin1Char(':'))) {
            const auto value = parseDecimal(segments[i]);
            if (!value)
                return std::nullopt;
            params.insert(parts[i].mid(1), *value);
        } else if (parts[i] != segments[i]) {
            return std::nullopt;
        }
    }
    return params;
}

} // namespace

// match() reads _routes, so _routes must stay declared before _stack.
AppRouter::AppRouter(RouteTable routes, const QString &initial, QObject *parent)
    : QObject(parent), _routes(std::move(routes)), _stack{match(initial)}
{}

AppRouter *AppRouter::create(QQmlEngine *engine, QJSEngine *)
{
    AppRouter *router = provider_scope::containerFor(engine).read(appRouterProvider).get();
    // The container's shared pointer owns the router; without this the QML engine could delete it
    // as well.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

RouteMatch AppRouter::match(const QString &location) const
{
    // The platform's default location "/" opens the first screen.
    const QString path = location == QLatin1String("/") ? initialLocation : location;
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (path.startsWith(QLatin1Char('/'))) {
        // The first fitting route wins, so the order of the table matters.
        for (const Route &route : _routes) {
            if (auto params = matchRoute(route.path, segments)) {
                return RouteMatch{path, route.path, route.screen, *params};
            }
        }
    }
    // Also reached by a location without a leading slash; the location is kept as it was given.
    return RouteMatch{location, QString(), notFoundPage, {}};
}

QVariantList AppRouter::pages() const
{
    QVariantList list;
    for (const RouteMatch &page : _stack)
        list.append(QVariant::fromValue(page));
    return list;
}

void AppRouter::go(const QString &location)
{
    _stack = {match(location)};
    emit replacedAll(_stack.back());
    emit locationChanged();
}

void AppRouter::push(const QString &location)
{
    _stack.push_back(match(location));
    emit pushed(_stack.back());
    emit locationChanged();
}

void AppRouter::pop()
{
    if (!canPop())
        return;
    _stack.pop_back();
    emit popped();
    emit locationChanged();
}

void AppRouter::replaceTop(const QString &location)
{
    _stack.back() = match(location);
    emit topReplaced(_stack.back());
    emit locationChanged();
}

void AppRouter::popOrGo(const QString &fallback)
{
    if (canPop())
        pop();
    else
        go(fallback);
}

qint64 pathInt(const RouteMatch &match, const QString &name)
{
    // A missing parameter reads as 0, the same as a real 0.
    return match.params.value(name).toLongLong();
}

const Provider<RouteTable> routeTableProvider([](const Ref &) { return RouteTable(); });

const Provider<QString> initialLocationProvider([](const Ref &) { return AppRouter::initialLocation; });

// No QObject parent: the shared pointer alone decides the router's lifetime.
const Provider<std::shared_ptr<AppRouter>> appRouterProvider([](const Ref &ref) {
    return std::make_shared<AppRouter>(ref.read(routeTableProvider), ref.read(initialLocationProvider), nullptr);
});

} // namespace kestrel
