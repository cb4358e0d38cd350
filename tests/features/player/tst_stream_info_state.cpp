/*
 * Tests StreamInfoState, which turns a player's figures into display texts and its tracks into
 * menu rows. The formatting tests call the static format alone, from figures to texts. The other
 * tests set values on a fake player, move a fake clock or show the panel, then read what the state
 * made of it. Each test and data row gets its own container, player and state, built in init and
 * dropped in cleanup, while the clock is shared and only runs forward.
 */
#include "features/player/presentation/stream_info_state.h"
#include "support/fake_clock.h"
#include "support/fake_video_player.h"
#include "support/task_outcome.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kestrel;
using namespace std::chrono_literals;
using kestrel::testing::FakeVideoPlayer;

// The data tables store these types in QVariant columns, which needs them known to the meta type
// system. The macro has to stand outside any namespace and take the fully qualified name.
Q_DECLARE_METATYPE(kestrel::VideoStreamInfo)
Q_DECLARE_METATYPE(kestrel::StreamInfoState::Texts)

namespace {

// The language is an argument of format, so the expected texts depend on no stored setting or
// system locale.
const AppStrings english = AppStrings::fromLanguage(AppLanguage::en);

// Track ids count per type, so audio 1 and subtitle 1 can stand in the same list.
VideoTrack audio(int id, QString language, bool selected = false, QString title = {})
{
    return {.id = id, .type = VideoTrackType::Audio, .title = title, .language = language, .selected = selected};
}

VideoTrack subtitle(int id, QString language, bool selected = false)
{
    return {.id = id, .type = VideoTrackType::Subtitle, .title = {}, .language = language, .selected = selected};
}

} // namespace

// The clock is declared first and so destroyed last, because the container is built on it and must
// not outlive it.
class TestStreamInfoState : public QObject
{
    Q_OBJECT

    testing::FakeClock _clock;
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<FakeVideoPlayer> _player;
    std::unique_ptr<StreamInfoState> _state;

    // The player's rows, as the menu shows them: "a1 eng*" is audio track 1 in English, selected.
    QStringList menu() const
    {
        // A row without an id is the one that turns subtitles off. Its own label is replaced by a
        // fixed "off", so a selected one reads "s off*" whatever the interface language calls it.
        QStringList rows;
        for (const auto &row : _state->tracks()->rows()) {
            rows.append(QStringLiteral("%1%2 %3%4")
                            .arg(row.type == VideoTrackType::Audio ? u"a" : u"s",
                                 row.id ? QString::number(*row.id) : QString(), row.id ? row.label : u"off"_qs,
                                 row.selected ? u"*" : u""));
        }
        return rows;
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so no test sees
    // figures, tracks or calls left by another. The panel starts hidden; a test that wants the
    // player read calls setActive itself.
    void init()
    {
        // On the fake clock the refresh timer fires only inside advance, so no test waits in real
        // time.
        _container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{}, _clock);
        _player = std::make_unique<FakeVideoPlayer>(QUrl(u"https://cdn.example/live.m3u8"_qs), VideoFormatHint::Hls,
                                                    VideoHttpHeaders{});
        _state = std::make_unique<StreamInfoState>();
        _state->start(*_container);
        _state->setPlayer(_player.get());
    }

    // Runs after a failed test too. The order is the reverse of init, so the state goes before the
    // player and the container it was given. A test may have dropped the player already, and
    // resetting an empty pointer does nothing.
    void cleanup()
    {
        _state.reset();
        _player.reset();
        _container.reset();
    }

    // Qt Test pairs this with formatsTheFigures by its name. The fields run in the order
    // resolution, frame rate, video codec, audio codec, bitrate, buffered seconds and dropped
    // frames, in the info as in the texts.
    void formatsTheFigures_data()
    {
        QTest::addColumn<VideoStreamInfo>("info");
        QTest::addColumn<StreamInfoState::Texts>("texts");
        const QString unknown = QStringLiteral("—");
        QTest::newRow("nothing known") << VideoStreamInfo()
                                       << StreamInfoState::Texts{unknown, unknown, unknown, unknown,
                                                                 unknown, unknown, unknown};
        // A whole frame rate loses its decimals, and 3,240,000 bits per second becomes 3.24 and
        // then 3.2 Mb/s.
        QTest::newRow("a typical stream")
            << VideoStreamInfo{QSize(1920, 1080), 25.0, u"h264"_qs, u"aac"_qs, 3'240'000.0, 4.0, 0}
            << StreamInfoState::Texts{u"1920×1080"_qs, u"25 fps"_qs, u"h264"_qs,     u"aac"_qs,
                                      u"3.2 Mb/s"_qs,  u"4.0 s"_qs,  u"0 dropped"_qs};
        // Zero and unknown differ by figure. An invalid size, a frame rate of 0 and an empty codec
        // name count as unknown, while a bitrate, a buffer or a dropped count of 0 is a real
        // measurement and is shown.
        QTest::newRow("zeros") << VideoStreamInfo{QSize(), 0.0, {}, {}, 0.0, 0.0, 0}
                               << StreamInfoState::Texts{unknown,      unknown,     unknown,        unknown,
                                                         u"0 kb/s"_qs, u"0.0 s"_qs, u"0 dropped"_qs};
        // Kilobits carry no decimals, so 850,400 gives 850 kb/s, and 12.345 seconds is cut to one
        // decimal.
        QTest::newRow("odd rates, small bitrate")
            << VideoStreamInfo{QSize(720, 576), 29.97, u"mpeg2video"_qs, u"mp2"_qs, 850'400.0, 12.345, 17}
            << StreamInfoState::Texts{u"720×576"_qs,  u"29.97 fps"_qs, u"mpeg2video"_qs, u"mp2"_qs,
                                      u"850 kb/s"_qs, u"12.3 s"_qs,    u"17 dropped"_qs};
        // 999,960 is below a million but would round to 1000 kb/s, so the unit has to be chosen
        // with the rounding in mind and the text is 1.0 Mb/s. The dropped count has no thousands
        // separator.
        QTest::newRow("measured rate, just under a megabit")
            << VideoStreamInfo{QSize(1280, 720), 23.976, u"hevc"_qs, u"eac3"_qs, 999'960.0, 0.04, 123'456}
            << StreamInfoState::Texts{u"1280×720"_qs, u"23.98 fps"_qs, u"hevc"_qs,          u"eac3"_qs,
                                      u"1.0 Mb/s"_qs, u"0.0 s"_qs,     u"123456 dropped"_qs};
        QTest::newRow("large bitrates") << VideoStreamInfo{QSize(3840, 2160), 50.0, u"av1"_qs, u"opus"_qs,
                                                           120'000'000.0,     30.0, 2}
                                        << StreamInfoState::Texts{u"3840×2160"_qs, u"50 fps"_qs,     u"av1"_qs,
                                                                  u"opus"_qs,      u"120.0 Mb/s"_qs, u"30.0 s"_qs,
                                                                  u"2 dropped"_qs};
        // The empty braces here leave the figures unset, unlike the 0.0 of the "zeros" row, so
        // they show the dash. 1.25 rounds up to 1.3.
        QTest::newRow("gigabits") << VideoStreamInfo{QSize(), {}, {}, {}, 1.25e9, {}, {}}
                                  << StreamInfoState::Texts{unknown,        unknown, unknown, unknown,
                                                            u"1.3 Gb/s"_qs, unknown, unknown};
    }

    void formatsTheFigures()
    {
        QFETCH(VideoStreamInfo, info);
        QFETCH(StreamInfoState::Texts, texts);
        const StreamInfoState::Texts formatted = StreamInfoState::format(info, english);
        // The fields are compared one by one so that a failure names the text that differs; the
        // first mismatch ends the row.
        QCOMPARE(formatted.resolution, texts.resolution);
        QCOMPARE(formatted.frameRate, texts.frameRate);
        QCOMPARE(formatted.videoCodec, texts.videoCodec);
        QCOMPARE(formatted.audioCodec, texts.audioCodec);
        QCOMPARE(formatted.bitrate, texts.bitrate);
        QCOMPARE(formatted.buffered, texts.buffered);
        QCOMPARE(formatted.droppedFrames, texts.droppedFrames);
    }

    void droppedFramesSpeakTheLanguage()
    {
        VideoStreamInfo info;
        info.droppedFrames = 3;
        QCOMPARE(StreamInfoState::format(info, AppStrings::fromLanguage(AppLanguage::fr)).droppedFrames,
                 u"3 perdues"_qs);
        QCOMPARE(StreamInfoState::format(info, AppStrings::fromLanguage(AppLanguage::ar)).droppedFrames,
                 u"3 مفقودة"_qs);
    }

    // The player is read when the panel shows and every second while it stays shown, never while hidden.
    void readsThePlayerEverySecondWhileShown()
    {
        // The state already has its player here, but the panel is hidden: five seconds pass and
        // the new size must not show up.
        _player->info.resolution = QSize(1280, 720);
        _clock.advance(5s);
        QCOMPARE(_state->resolution(), u"—"_qs);

        // The spy counts two changes in all: one when the panel shows, one when the size becomes
        // 1920×1080.
        QSignalSpy changes(_state.get(), &StreamInfoState::resolutionChanged);
        _state->setActive(true);
        QCOMPARE(_state->resolution(), u"1280×720"_qs);
        QCOMPARE(changes.size(), 1);

        _player->info.resolution = QSize(1920, 1080);
        // Checks both sides of the boundary: one millisecond short of the interval the old size
        // stands, and at exactly the interval the new one is read.
        _clock.advance(StreamInfoState::refreshInterval - 1ms);
        QCOMPARE(_state->resolution(), u"1280×720"_qs);
        _clock.advance(1ms);
        QCOMPARE(_state->resolution(), u"1920×1080"_qs);
        _clock.advance(3s); // nothing new: nothing reported
        QCOMPARE(changes.size(), 2);

        _state->setActive(false);
        _player->info.resolution = QSize(640, 360);
        _clock.advance(3s);
        // Hiding the panel keeps the last texts instead of clearing them.
        QCOMPARE(_state->resolution(), u"1920×1080"_qs);

        // A player gone (a channel switched or ended) shows nothing known.
        _state->setActive(true);
        // The state holds no ownership and is not told with setPlayer that the player is gone, so
        // it has to notice this by itself at the next refresh.
        _player.reset();
        _clock.advance(StreamInfoState::refreshInterval);
        QCOMPARE(_state->resolution(), u"—"_qs);
        QCOMPARE(_state->tracks()->rowCount(), 0);
    }

    void theMenuOffersAChoice_data()
    {
        QTest::addColumn<std::vector<VideoTrack>>("tracks");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("hasMenu");
        QTest::newRow("no tracks") << std::vector<VideoTrack>{} << QStringList{} << false;
        QTest::newRow("one audio track") << std::vector{audio(1, u"eng"_qs, true)} << QStringList{u"a1 eng*"_qs}
                                         << false;
        // A track with neither title nor language is labelled by its id, as "#1"; one with both
        // joins them with a dot.
        QTest::newRow("two audio tracks, titles and languages")
            << std::vector{audio(1, {}, true), audio(2, u"fra"_qs, false, u"Commentary"_qs)}
            << QStringList{u"a1 #1*"_qs, u"a2 Commentary · fra"_qs} << true;
        // The subtitle is given first and still comes after the audio. No subtitle is selected, so
        // the added "off" row is. One subtitle is enough for a menu, as it can be turned on or
        // off, while a single audio track leaves no choice.
        QTest::newRow("subtitles off, listed after the audio")
            << std::vector{subtitle(3, u"ara"_qs), audio(1, u"eng"_qs, true)}
            << QStringList{u"a1 eng*"_qs, u"s3 ara"_qs, u"s off*"_qs} << true;
        QTest::newRow("subtitles on") << std::vector{audio(1, u"eng"_qs, true), subtitle(3, u"ara"_qs, true)}
                                      << QStringList{u"a1 eng*"_qs, u"s3 ara*"_qs, u"s off"_qs} << true;
    }

    void theMenuOffersAChoice()
    {
        QFETCH(std::vector<VideoTrack>, tracks);
        QFETCH(QStringList, rows);
        QFETCH(bool, hasMenu);
        // The tracks must be in place before the panel shows, since that is when they are read and
        // the clock does not move here.
        _player->trackList = tracks;
        _state->setActive(true);
        QCOMPARE(menu(), rows);
        QCOMPARE(_state->hasTrackMenu(), hasMenu);
        QCOMPARE(_state->tracks()->rowCount(), rows.size());
    }

    void selectingARowPlaysItsTrack()
    {
        // The rows become 0 audio 1, 1 audio 2, 2 subtitle 1 and 3 off. selectTrack takes such a
        // row number, not a track id.
        _player->trackList = {audio(1, u"eng"_qs, true), audio(2, u"fra"_qs), subtitle(1, u"eng"_qs, true)};
        _state->setActive(true);
        // Both spies start after the panel has shown, so the first filling of the model is not
        // counted.
        QSignalSpy resets(_state->tracks(), &QAbstractItemModel::modelReset);
        QSignalSpy selections(_state->tracks(), &QAbstractItemModel::dataChanged);

        _state->selectTrack(1);
        _state->selectTrack(3);
        // The expected warning has to be announced before the call, and the test fails if it never
        // comes. Row 4 is one past the end.
        QTest::ignoreMessage(QtWarningMsg, "no track menu row 4");
        _state->selectTrack(4);
        QTest::ignoreMessage(QtWarningMsg, "no track menu row -1");
        _state->selectTrack(-1);
        // Only two calls reached the player, so the rows out of range were dropped before it.
        QCOMPARE(_player->calls.filter(u"select"_qs), (QStringList{u"select audio 2"_qs, u"select subtitle off"_qs}));
        // The menu follows at once, and changes the rows in place so that the focused row keeps its focus.
        QCOMPARE(menu(), (QStringList{u"a1 eng"_qs, u"a2 fra*"_qs, u"s1 eng"_qs, u"s off*"_qs}));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(selections.size(), 2);
    }
};

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestStreamInfoState)
#include "tst_stream_info_state.moc"
