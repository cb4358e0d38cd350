#pragma once

#include "core/state/provider_container.h"
#include "features/channels/domain/models/channel.h"
#include "support/quick_test_setup.h"

#include <QByteArray>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>

#include <memory>
#include <vector>

class QQuickItem;

namespace kestrel {

class ChannelListModel;

namespace testing {
class DemoBackend;
}

namespace bench {

// Nanoseconds on one monotonic clock shared by every thread of the benchmark.
[[nodiscard]] qint64 nowNs();
[[nodiscard]] double toMs(qint64 ns);

// The "all channels" answer of the backend, as it came off the wire; empty when it did not answer.
[[nodiscard]] QByteArray allChannelsAnswer(const testing::DemoBackend &backend);
// The answer read into channels as the channel service reads it (on whichever thread calls it).
[[nodiscard]] std::vector<Channel> readChannels(const QByteArray &answer);

// The value at fraction q (0..1) of the values, nearest rank; 0 without values.
[[nodiscard]] double percentile(std::vector<double> values, double q);

// A window of the size given showing ChannelsList (all channels, in TV or phone form) over the application's
// providers, the channel list coming from the override given; the window is shown and exposed.
class ChannelGridScene
{
public:
    ChannelGridScene(ProviderOverride channels, bool tv, QSize size);
    ~ChannelGridScene();
    ChannelGridScene(const ChannelGridScene &) = delete;
    ChannelGridScene &operator=(const ChannelGridScene &) = delete;

    [[nodiscard]] bool isReady() const { return _list != nullptr && _window.isExposed(); }
    [[nodiscard]] QQuickWindow &window() { return _window; }
    [[nodiscard]] ChannelListModel *model() const;
    // The grid view once the list has its data; null before.
    [[nodiscard]] QQuickItem *grid() const;
    // The grid shows at least one channel card. Reads the item tree only: safe from the render thread while
    // the GUI thread waits for it to synchronize.
    [[nodiscard]] bool hasCards() const;

private:
    testing::QuickTestSetup _setup;
    QQmlEngine _engine;
    QQuickWindow _window;
    QQuickItem *_list = nullptr;
};

} // namespace bench
} // namespace kestrel
