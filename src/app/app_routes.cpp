/*
 * Maps the application's locations to QML screens and packs that table into the provider overrides
 * a container is built with. The environment is read on each call for overrides, so a change to it
 * reaches only containers built from a later call.
 */
#include "app_routes.h"

#include "core/platform/video/video_player.h"
#include "features/favorites/presentation/favorites_controller.h"

namespace kestrel {

namespace {

// Takes a path relative to the QML resource root, module folders included.
QUrl screen(const char *file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/") + QLatin1String(file));
}

} // namespace

// Both category locations open the same screen; they differ in whether a categoryId is part of the
// path.
RouteTable appRoutes()
{
    // In this order; every route is flat, so a pushed location sits directly on top of the one it came from.
    return {
        {QStringLiteral("/splash"), screen("Kestrel/Splash/SplashScreen.qml")},
        {QStringLiteral("/home"), screen("Kestrel/Channels/presentation/home_screen/HomeScreen.qml")},
        {QStringLiteral("/categories"), screen("Kestrel/Channels/presentation/categories_screen/CategoriesScreen.qml")},
        {QStringLiteral("/categories/:categoryId"),
         screen("Kestrel/Channels/presentation/categories_screen/CategoriesScreen.qml")},
        {QStringLiteral("/channels/:channelId"),
         screen("Kestrel/Channels/presentation/channel_details_screen/ChannelDetailsScreen.qml")},
        {QStringLiteral("/player/:channelId"), screen("Kestrel/Player/PlayerScreen.qml")},
        {QStringLiteral("/favorites"), screen("Kestrel/Favorites/presentation/favorites_screen/FavoritesScreen.qml")},
        {QStringLiteral("/history"), screen("Kestrel/History/presentation/history_screen/HistoryScreen.qml")},
        {QStringLiteral("/settings"), screen("Kestrel/Settings/settings_screen/SettingsScreen.qml")},
        {QStringLiteral("/view-mode"), screen("Kestrel/Settings/ViewModeSelectionScreen.qml")},
    };
}

std::vector<ProviderOverride> appProviderOverrides()
{
    std::vector<ProviderOverride> overrides{routeTableProvider.overrideWithValue(appRoutes()), favoritesOfChannels()};
    // Only the exact text "0" adds this override. Unset, empty or "false" adds none, which leaves
    // the provider's own value in force.
    if (qEnvironmentVariable(mpvReuseEnvironmentVariable) == u"0")
        overrides.push_back(mpvCoreReuseProvider.overrideWithValue(false));
    return overrides;
}

} // namespace kestrel
