#include "app/qml_modules.h"
#include "core/errors/api_exception.h"
#include "core/state/load_state_handle.h"
#include "core/state/providers.h"
#include "support/quick_test_setup.h"

#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest>

#include <optional>

using namespace kestrel;

namespace {

std::optional<StreamSink<QString>> s_sink;

// A provider whose outcome the tests send by hand.
const StreamProvider<QString> steeredProvider([](const Ref &, StreamSink<QString> sink) { s_sink = sink; });

} // namespace

// QML's Fixture: besides moving the clock and sending keys, it makes asynchronous states on demand.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // A loading state in a container of its own; value(), apiError() and otherError() settle it.
    Q_INVOKABLE kestrel::LoadStateHandle *newLoadState()
    {
        _containers.push_back(std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{}, clock()));
        auto *handle = LoadStateHandle::follow(
            *_containers.back(), steeredProvider, [](const QString &text) { return QVariant(text); }, this);
        QJSEngine::setObjectOwnership(handle, QJSEngine::CppOwnership);
        return handle;
    }
    Q_INVOKABLE void value(const QString &text) { s_sink->add(text); }
    Q_INVOKABLE void apiError(const QString &message)
    {
        s_sink->addError(std::make_exception_ptr(ApiException(message)));
    }
    Q_INVOKABLE void otherError() { s_sink->addError(std::make_exception_ptr(std::runtime_error("disk full"))); }

private:
    std::vector<std::unique_ptr<ProviderContainer>> _containers;
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.WidgetsTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(widgets, Setup)
#include "tst_widgets.moc"
