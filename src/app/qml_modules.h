#pragma once

#include <QtQml/qqmlextensionplugin.h>

// The application's QML modules are static plugins: importing them here registers their types.
Q_IMPORT_QML_PLUGIN(Kestrel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_StatePlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_StoragePlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_LocalizationPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_SplashPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_WidgetsPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_AdsPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_VideoPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Kestrel_WebViewPlugin)
