// Draws real video: run under a display (scripts/with-xvfb), with OpenGL as in the application.
#include "app/qml_modules.h"
#include "core/platform/video/mpv_core_pool.h"
#include "core/platform/video/mpv_video_player.h"
#include "core/platform/video/video_render_item.h"
#include "core/state/provider_container.h"
#include "core/state/provider_scope.h"
#include "served_clip.h"
#include "support/demo_backend/demo_backend.h"
#include "support/fake_clock.h"
#include "support/preferences_override.h"
#include "support/task_outcome.h"

#include <QImage>
#include <QPointingDevice>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <dlfcn.h>

using namespace kestrel;
using kestrel::testing::DemoBackend;
using kestrel::testing::FakeClock;
using kestrel::testing::finishTask;

namespace {

constexpr int hlsChannel = 3;
constexpr int playbackTimeoutMs = 30'000;

// A 16:9 window, the demo streams' shape: their picture covers it in every aspect mode.
constexpr char harness[] = R"(
import QtQuick
import Kestrel.Video
Window {
    width: 640
    height: 360
    visible: true
    color: "black"
    property alias player: surface.player
    property alias overlayShown: overlay.visible
    property bool preview: false
    property var presses: []
    VideoSurface {
        id: surface
        anchors.fill: parent
        anchors.margins: preview ? 60 : 0
        onPointerPressed: (position, buttons, deviceType) => presses.push({ x: position.x, y: position.y,
                                                                           buttons: buttons, deviceType: deviceType })
    }
    Rectangle {
        id: overlay
        x: 20
        y: 20
        width: 80
        height: 80
        color: "#ff00ff"
        visible: false
    }
}
)";

const QRect overlayArea(20, 20, 80, 80);
const QRect previewArea(60, 60, 240, 240);

// The share of pixels in an area whose red, green and blue add up to more than brightness.
double shareBrighterThan(const QImage &image, const QRect &area, int brightness)
{
    int bright = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); x += 2, ++all) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() + pixel.green() + pixel.blue() > brightness)
                ++bright;
        }
    }
    return all ? double(bright) / all : 0;
}

// The share of pixels in an area that are not (nearly) black.
double litShare(const QImage &image, const QRect &area)
{
    return shareBrighterThan(image, area, 48);
}

// The share of pixels in a row band that are not (nearly) black.
double litShare(const QImage &image, int top, int bottom)
{
    return litShare(image, QRect(0, top, image.width(), bottom - top));
}

// The share of pixels in an area that are the overlay's colour.
double overlayShare(const QImage &image, const QRect &area)
{
    int matching = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            matching += image.pixel(x, y) == qRgb(255, 0, 255);
    }
    return double(matching) / (area.width() * area.height());
}

} // namespace

class TestVideoSurface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawsTheRunningStream();
    void theNextSurfaceGetsThePictureBack();
    void aFullWindowPictureIsDrawnUnderTheOverlays();
    void aSmallerSurfaceDrawsThePictureInItsPlace();
    void reportsPointerPresses();
    void disposingWhileDrawingEndsCleanly();
    void thePlayerOnAParkedCoreDrawsThroughTheKeptContext();
    void aspectModesShapeAPictureThatIsNot16By9_data();
    void aspectModesShapeAPictureThatIsNot16By9();

private:
    // A rendering player on the pool, shown on the surface, started and playing.
    std::unique_ptr<MpvVideoPlayer> startOnSurface(int channel, const std::shared_ptr<MpvCorePool> &pool);
    // Two grabs a moment apart: both mostly lit, top and bottom edges included, and not the same picture.
    void verifyRunningPicture();

    std::unique_ptr<DemoBackend> _backend;
    FakeClock _clock;
    QTemporaryDir _preferences;
    std::unique_ptr<ProviderContainer> _container; // the theme's values come from it
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;
    std::unique_ptr<MpvVideoPlayer> _player;
    VideoRenderItem *_item = nullptr;
    std::unique_ptr<QSignalSpy> _firstFrames; // the render item's firstFrameDrawn
    std::unique_ptr<testing::ServedClip> _clip; // a 4:3 picture, and its player
    std::unique_ptr<MpvVideoPlayer> _clipPlayer;
};

void TestVideoSurface::initTestCase()
{
    // Mesa unloads its GLX driver when the display goes, and LeakSanitizer then reports the driver's memory
    // as leaked (its roots are gone). Kept loaded, that memory stays reachable; a missing driver is no harm.
    for (const char *driver : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(driver, RTLD_NOW | RTLD_NODELETE);
    _backend = std::make_unique<DemoBackend>();
    QVERIFY(_backend->isRunning());
    _container = std::make_unique<ProviderContainer>(
        std::vector{testing::preferencesAt(_preferences.filePath(QStringLiteral("preferences.ini")))});
    _engine = std::make_unique<QQmlApplicationEngine>();
    _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    provider_scope::attach(*_engine, *_container);
    _engine->loadData(harness);
    QCOMPARE(_engine->rootObjects().size(), 1);
    _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().first());
    QVERIFY(_window);
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QCOMPARE(_window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);

    _item = _window->findChild<VideoRenderItem *>();
    QVERIFY(_item);
    _firstFrames = std::make_unique<QSignalSpy>(_item, &VideoRenderItem::firstFrameDrawn);
    QTest::qWait(200); // frames without a player: black, no video frame to report
    QCOMPARE(_firstFrames->count(), 0);
    QVERIFY(!_item->drawsIntoWindow());

    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    _player = std::make_unique<MpvVideoPlayer>(stream.url, VideoFormatHint::Hls, stream.textHeaders(), _clock,
                                               MpvVideoPlayer::Options{.renderVideo = true, .playAudio = false});
    _window->setProperty("player", QVariant::fromValue(static_cast<VideoPlayer *>(_player.get())));
    const auto initialized = finishTask(_player->initialize(), playbackTimeoutMs);
    QVERIFY(initialized->finished);
    QVERIFY2(!initialized->error, qPrintable(_player->value().errorDescription.value_or(QString())));
    QVERIFY(finishTask(_player->play())->finished);
    QTRY_VERIFY_WITH_TIMEOUT(_player->value().isPlaying, playbackTimeoutMs);
}

void TestVideoSurface::cleanupTestCase()
{
    _clipPlayer.reset();
    _player.reset();
    _engine.reset();
}

void TestVideoSurface::verifyRunningPicture()
{
    QImage first;
    QTRY_VERIFY_WITH_TIMEOUT((first = _window->grabWindow(), litShare(first, 0, first.height()) > 0.5), 10'000);
    QTest::qWait(1'500); // the stream runs in real time: let a few frames pass
    const QImage second = _window->grabWindow();
    QVERIFY(litShare(second, 0, second.height()) > 0.5);
    QVERIFY2(litShare(second, 0, 8) > 0.3, "no picture at the top edge");
    QVERIFY2(litShare(second, second.height() - 8, second.height()) > 0.3, "no picture at the bottom edge");
    QVERIFY(first != second);
}

void TestVideoSurface::drawsTheRunningStream()
{
    QTRY_COMPARE_WITH_TIMEOUT(_firstFrames->count(), 1, 10'000);
    verifyRunningPicture();
    QCOMPARE(_firstFrames->count(), 1); // the frames after the first are not reported
}

void TestVideoSurface::theNextSurfaceGetsThePictureBack()
{
    // Taking the player off the surface frees its render context, and mpv drops the video track with it.
    _window->setProperty("player", QVariant::fromValue<VideoPlayer *>(nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(litShare(_window->grabWindow(), 0, _window->height()) < 0.01, 10'000);
    QCOMPARE(_firstFrames->count(), 1);
    _window->setProperty("player", QVariant::fromValue(static_cast<VideoPlayer *>(_player.get())));
    verifyRunningPicture();
    QVERIFY(!_player->value().errorDescription);
    QCOMPARE(_firstFrames->count(), 2); // the player given again counts as new
}

void TestVideoSurface::aFullWindowPictureIsDrawnUnderTheOverlays()
{
    QVERIFY(_item->drawsIntoWindow());
    _window->setProperty("overlayShown", true);
    QImage first;
    QTRY_VERIFY_WITH_TIMEOUT((first = _window->grabWindow(), overlayShare(first, overlayArea) == 1.0), 10'000);
    QTest::qWait(1'500);
    const QImage second = _window->grabWindow();
    QCOMPARE(overlayShare(second, overlayArea), 1.0);
    // The picture all around the overlay, running.
    const QRect belowOverlay(0, overlayArea.bottom() + 1, second.width(), second.height() - overlayArea.bottom() - 1);
    QVERIFY(litShare(second, belowOverlay) > 0.5);
    QVERIFY(litShare(second, QRect(overlayArea.right() + 1, 0, 100, overlayArea.bottom())) > 0.5);
    QVERIFY(first.copy(belowOverlay) != second.copy(belowOverlay));
    _window->setProperty("overlayShown", false);
}

void TestVideoSurface::aSmallerSurfaceDrawsThePictureInItsPlace()
{
    _window->setProperty("preview", true);
    QTRY_VERIFY(!_item->drawsIntoWindow());
    QImage first;
    QTRY_VERIFY_WITH_TIMEOUT((first = _window->grabWindow(), litShare(first, previewArea) > 0.5), 10'000);
    QTest::qWait(1'500);
    const QImage second = _window->grabWindow();
    QVERIFY(litShare(second, previewArea) > 0.5);
    QVERIFY(first.copy(previewArea) != second.copy(previewArea));
    // The window's black around it, where a picture drawn into the window would show.
    QVERIFY(litShare(second, 0, previewArea.top() - 4) < 0.01);
    QVERIFY(litShare(second, previewArea.bottom() + 4, second.height()) < 0.01);

    _window->setProperty("preview", false);
    QTRY_VERIFY(_item->drawsIntoWindow());
    verifyRunningPicture();
}

void TestVideoSurface::reportsPointerPresses()
{
    QTest::mouseClick(_window, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseClick(_window, Qt::RightButton, {}, QPoint(60, 70));
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QTest::touchEvent(_window, touchScreen.get()).press(0, QPoint(100, 120));
    QTest::touchEvent(_window, touchScreen.get()).release(0, QPoint(100, 120));

    const QVariantList presses = _window->property("presses").toList();
    QCOMPARE(presses.size(), 3);
    const auto press = [&presses](int i, const char *field) { return presses[i].toMap().value(QLatin1String(field)); };
    QCOMPARE(press(0, "x").toInt(), 40);
    QCOMPARE(press(0, "y").toInt(), 50);
    QCOMPARE(press(0, "buttons").toInt(), int(Qt::LeftButton));
    QCOMPARE(press(0, "deviceType").toInt(), int(QInputDevice::DeviceType::Mouse));
    QCOMPARE(press(1, "buttons").toInt(), int(Qt::RightButton));
    QCOMPARE(press(2, "x").toInt(), 100);
    QCOMPARE(press(2, "deviceType").toInt(), int(QInputDevice::DeviceType::TouchScreen));
}

void TestVideoSurface::disposingWhileDrawingEndsCleanly()
{
    QVERIFY(finishTask(_player->dispose())->finished);
    // The renderer lets go of the core and draws black.
    QTRY_VERIFY_WITH_TIMEOUT(litShare(_window->grabWindow(), 0, _window->height()) < 0.01, 10'000);
}

std::unique_ptr<MpvVideoPlayer> TestVideoSurface::startOnSurface(int channel, const std::shared_ptr<MpvCorePool> &pool)
{
    const DemoBackend::Stream stream = _backend->openStream(channel);
    auto player
        = std::make_unique<MpvVideoPlayer>(stream.url, VideoFormatHint::Hls, stream.textHeaders(), _clock,
                                           MpvVideoPlayer::Options{.renderVideo = true, .playAudio = false}, pool);
    _window->setProperty("player", QVariant::fromValue(static_cast<VideoPlayer *>(player.get())));
    const auto initialized = finishTask(player->initialize(), playbackTimeoutMs);
    if (!initialized->finished || initialized->error)
        return nullptr;
    static_cast<void>(finishTask(player->play()));
    return player;
}

void TestVideoSurface::thePlayerOnAParkedCoreDrawsThroughTheKeptContext()
{
    const auto pool = std::make_shared<MpvCorePool>(_clock);
    const int framesBefore = _firstFrames->count();
    _player = startOnSurface(hlsChannel, pool);
    QVERIFY(_player);
    QTRY_COMPARE_WITH_TIMEOUT(_firstFrames->count(), framesBefore + 1, 10'000);
    const std::weak_ptr<MpvCore> core = _player->renderCore();
    QCOMPARE(core.lock()->renderContextsMade(), 1);

    // Switched as the player screen does: the old player goes, the surface shows none, then the next one.
    QVERIFY(finishTask(_player->dispose())->finished);
    _window->setProperty("player", QVariant::fromValue<VideoPlayer *>(nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(litShare(_window->grabWindow(), 0, _window->height()) < 0.01, 10'000);
    QVERIFY(!pool->parked().expired());
    auto next = startOnSurface(7, pool);
    QVERIFY(next);
    QCOMPARE(next->renderCore(), core.lock());
    QTRY_COMPARE_WITH_TIMEOUT(_firstFrames->count(), framesBefore + 2, 10'000);
    _player = std::move(next);
    verifyRunningPicture();
    QCOMPARE(core.lock()->renderContextsMade(), 1);

    // Parked again and not taken: the surface lets go of its context in time, and the core goes.
    QVERIFY(finishTask(_player->dispose())->finished);
    QTest::qWait(100);
    QVERIFY(!core.expired());
    _clock.advance(MpvCorePool::keepFor);
    QTRY_VERIFY_WITH_TIMEOUT(core.expired(), 10'000);
}

void TestVideoSurface::aspectModesShapeAPictureThatIsNot16By9_data()
{
    QTest::addColumn<VideoAspectMode>("mode");
    QTest::addColumn<bool>("barsAtTheSides");
    QTest::addColumn<bool>("topBandShown");
    QTest::newRow("fit: whole, bars at the sides") << VideoAspectMode::fit << true << true;
    QTest::newRow("fill: stretched over the surface") << VideoAspectMode::fill << false << true;
    QTest::newRow("zoom: covers the surface, its top and bottom cut off") << VideoAspectMode::zoom << false << false;
}

void TestVideoSurface::aspectModesShapeAPictureThatIsNot16By9()
{
    QFETCH(VideoAspectMode, mode);
    QFETCH(bool, barsAtTheSides);
    QFETCH(bool, topBandShown);
    if (!_clipPlayer) {
        _clip = testing::ServedClip::fourByThreeWithTopBand();
        QVERIFY(_clip->isReady());
        _clipPlayer
            = std::make_unique<MpvVideoPlayer>(_clip->url(), VideoFormatHint::None, VideoHttpHeaders{}, _clock,
                                               MpvVideoPlayer::Options{.renderVideo = true, .playAudio = false});
        _window->setProperty("player", QVariant::fromValue(static_cast<VideoPlayer *>(_clipPlayer.get())));
        const auto initialized = finishTask(_clipPlayer->initialize(), playbackTimeoutMs);
        QVERIFY(initialized->finished);
        QVERIFY2(!initialized->error, qPrintable(_clipPlayer->value().errorDescription.value_or(QString())));
        QCOMPARE(_clipPlayer->value().size, QSize(640, 480));
        // Opened paused, it shows its first picture, which stays on the surface while the modes change.
    }
    // Run one after the other, the rows change the mode of a picture already drawn.
    _clipPlayer->setAspectMode(mode);

    // 640×360: fit draws the 4:3 picture 480 wide between bars of 80; its white band, a twelfth of its height,
    // is cut off by zoom, which draws it 640×480 with 60 above and below the surface.
    const QRect sides[] = {QRect(0, 60, 60, 240), QRect(580, 60, 60, 240)};
    const QRect top(200, 2, 240, 20);
    const auto drawn = [&]() {
        const QImage image = _window->grabWindow();
        const bool bars
            = shareBrighterThan(image, sides[0], 48) < 0.05 && shareBrighterThan(image, sides[1], 48) < 0.05;
        const bool covered
            = shareBrighterThan(image, sides[0], 48) > 0.95 && shareBrighterThan(image, sides[1], 48) > 0.95;
        const double band = shareBrighterThan(image, top, 650);
        return (barsAtTheSides ? bars : covered) && (topBandShown ? band > 0.95 : band < 0.05);
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn(), 10'000);
}

QTEST_MAIN(TestVideoSurface)
#include "tst_video_surface.moc"
