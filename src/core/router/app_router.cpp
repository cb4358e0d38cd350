#include "app_router.h"

#include "core/state/provider_scope.h"

#include <QQmlEngine>
#include <QRegularExpression>

namespace kestrel {

namespace {

struct Route
{
    QString path;
    QString screen; // QML file of the page, relative to the qrc root of the QML modules
};

// In this order; every route is flat, so a pushed location sits directly on top of the one it came from.
const std::vector<Route> &routes()
{
    static const std::vector<Route> list{
        {QStringLiteral("/splash"), QStringLiteral("Kestrel/Splash/SplashScreen.qml")},
        {QStringLiteral("/home"), {}},
        {QStringLiteral("/categories"), {}},
        {QStringLiteral("/categories/:categoryId"), {}},
        {QStringLiteral("/channels/:channelId"), {}},
        // Until the player screen exists: the stream alone.
        {QStringLiteral("/player/:channelId"), QStringLiteral("Kestrel/Player/StreamPreviewPage.qml")},
        {QStringLiteral("/favorites"), {}},
        {QStringLiteral("/history"), {}},
        {QStringLiteral("/settings"), {}},
        {QStringLiteral("/view-mode"), QStringLiteral("Kestrel/Settings/ViewModeSelectionScreen.qml")},
    };
    return list;
}

const QString qmlRoot = QStringLiteral("qrc:/qt/qml/");
const QUrl placeholderPage(qmlRoot + QStringLiteral("Kestrel/Router/RoutePlaceholderPage.qml"));
const QUrl notFoundPage(qmlRoot + QStringLiteral("Kestrel/Router/NotFoundPage.qml"));

std::optional<int> parseDecimal(const QString &segment)
{
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    if (!decimal.match(segment).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = segment.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<QVariantMap> matchRoute(const QString &pattern, const QStringList &segments)
{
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

AppRouter::AppRouter(QObject *parent) : QObject(parent), _stack{match(initialLocation)} {}

AppRouter *AppRouter::create(QQmlEngine *engine, QJSEngine *)
{
    AppRouter *router = provider_scope::containerFor(engine).read(appRouterProvider).get();
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

RouteMatch AppRouter::match(const QString &location)
{
    // The platform's default location "/" opens the first screen.
    const QString path = location == QLatin1String("/") ? initialLocation : location;
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (path.startsWith(QLatin1Char('/'))) {
        for (const Route &route : routes()) {
            if (auto params = matchRoute(route.path, segments)) {
                const QUrl screen = route.screen.isEmpty() ? placeholderPage : QUrl(qmlRoot + route.screen);
                return RouteMatch{path, route.path, screen, *params};
            }
        }
    }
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

int pathInt(const RouteMatch &match, const QString &name)
{
    return match.params.value(name).toInt();
}

const Provider<std::shared_ptr<AppRouter>> appRouterProvider([](const Ref &) {
    return std::make_shared<AppRouter>(nullptr);
});

} // namespace kestrel
