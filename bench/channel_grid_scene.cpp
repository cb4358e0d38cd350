/*
 * Puts the QML ChannelsList into a real window and supplies the clock, percentile and
 * channel-answer helpers for measuring it. The constructor prepares the QML engine, creates the
 * list, then parents, sizes and shows it. If creation fails, the list pointer stays null and the
 * accessors answer null or false. Model, grid and cards are looked up afresh on each call, so no
 * pointer into the QML tree is kept beyond the list itself.
 */
#include "channel_grid_scene.h"

#include "features/channels/data/channel_api_service.h"
#include "features/channels/presentation/channels_list_state.h"
#include "support/demo_backend/demo_backend.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestrel::bench {

namespace {

const QElapsedTimer &monotonicClock()
{
    // Initialization of a local static runs once even when threads race to it, so all readings
    // count from the same start.
    static const QElapsedTimer clock = []() {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

// Depth-first search through visual children, the item itself included; the first match wins and
// the item must not be null.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

bool hasCardIn(const QQuickItem *item)
{
    if (item->objectName().startsWith(QLatin1String("channel-card-")))
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), hasCardIn);
}

} // namespace

qint64 nowNs()
{
    return monotonicClock().nsecsElapsed();
}

double toMs(qint64 ns)
{
    return double(ns) / 1e6;
}

QByteArray allChannelsAnswer(const testing::DemoBackend &backend)
{
    const testing::DemoBackend::Reply reply = backend.get(backend.url(QStringLiteral("/api/v1/channels")));
    return reply.status == 200 ? reply.body : QByteArray();
}

std::vector<Channel> readChannels(const QByteArray &answer)
{
    return readRecordList<Channel>(HttpResponse{200, Json(answer.toStdString()), {}});
}

double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Ranks count from 1: 9 values at q 0.5 give ceil(4.5) = 5, so index 4. At q 0 the clamp
    // raises rank 0 to 1, which keeps the subtraction from wrapping.
    const auto rank = std::size_t(std::ceil(q * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

ChannelGridScene::ChannelGridScene(ProviderOverride channels, bool tv, QSize size) : _setup({std::move(channels)})
{
    _setup.qmlEngineAvailable(&_engine);
    QQmlComponent component(&_engine);
    component.setData("import Kestrel.Channels\nChannelsList {}\n", QUrl(QStringLiteral("qrc:/bench/grid.qml")));
    // Qt 6.4 crashes when a component that is not ready is created with initial properties.
    if (component.isReady())
        _list = qobject_cast<QQuickItem *>(component.createWithInitialProperties({{QStringLiteral("tv"), tv}}));
    if (!_list) {
        std::fprintf(stderr, "ChannelsList did not load: %s\n", qPrintable(component.errorString()));
        return;
    }
    _list->setParentItem(_window.contentItem());
    // The window does not resize children of its content item, so the list needs its own size.
    _list->setSize(size);
    _window.resize(size);
    _window.show();
    _window.requestActivate(); // keys go to the focused card
    static_cast<void>(QTest::qWaitForWindowExposed(&_window));
}

ChannelGridScene::~ChannelGridScene()
{
    // The window is only the visual parent and does not own the list. Deleting it here, before the
    // members are destroyed, lets it go while window, engine and providers still exist.
    delete _list;
}

ChannelListModel *ChannelGridScene::model() const
{
    const auto *state = _list ? _list->property("listState").value<ChannelsListState *>() : nullptr;
    return state ? state->model() : nullptr;
}

QQuickItem *ChannelGridScene::grid() const
{
    return _list ? findItem(_list, QStringLiteral("grid")) : nullptr;
}

bool ChannelGridScene::hasCards() const
{
    const QQuickItem *view = grid();
    return view && hasCardIn(view);
}

} // namespace kestrel::bench
