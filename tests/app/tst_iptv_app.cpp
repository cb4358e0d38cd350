#include "app/qml_modules.h"
#include "core/state/provider_scope.h"
#include "support/fake_clock.h"
#include "support/preferences_override.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

using namespace kestrel;

// Gives each test engine the application's providers over a preference file of its own and a clock that
// only moves when a test says so.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        const QString path = _dir.filePath(QStringLiteral("preferences.ini"));
        _container = std::make_unique<ProviderContainer>(std::vector{testing::preferencesAt(path)}, _clock);
        provider_scope::attach(*engine, *_container);
    }
    void cleanupTestCase() { _container.reset(); }

private:
    QTemporaryDir _dir;
    testing::FakeClock _clock;
    std::unique_ptr<ProviderContainer> _container;
};

QUICK_TEST_MAIN_WITH_SETUP(iptv_app, Setup)
#include "tst_iptv_app.moc"
