#include "quick_test_setup.h"

#include "core/state/provider_scope.h"
#include "support/preferences_override.h"

#include <QQmlEngine>

namespace kestrel::testing {

QuickTestSetup::QuickTestSetup() = default;

QuickTestSetup::~QuickTestSetup() = default;

QString QuickTestSetup::preferencesFile() const
{
    return _dir.filePath(QStringLiteral("preferences.ini"));
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    _container = std::make_unique<ProviderContainer>(std::vector{preferencesAt(preferencesFile())}, _clock);
    provider_scope::attach(*engine, *_container);
}

void QuickTestSetup::cleanupTestCase()
{
    _container.reset();
}

} // namespace kestrel::testing
