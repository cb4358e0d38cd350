/*
 * Turns the running stream's figures into display texts and keeps them and the track menu up to
 * date while the panel is active. start, setPlayer and setActive all end in _restartRefreshes,
 * which reads at once and then on a periodic timer. Each _refresh rebuilds the texts and the track
 * rows before it publishes the changes. Choosing a track runs as a coroutine that refreshes again
 * once the player has answered.
 */
#include "stream_info_state.h"

#include "player_logging.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kestrel {

namespace {

const QString unknown = QStringLiteral("—");

// At most two decimals, without trailing zeros: 25, 29.97, 23.98.
QString shortNumber(double value)
{
    // The fixed two decimals guarantee a point in the text, so only decimals are stripped: 100
    // becomes 100.00 and then 100, and 23.976 becomes 23.98.
    return QString::number(std::round(value * 100) / 100, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString bitrateText(double bitsPerSecond)
{
    if (bitsPerSecond >= 1e9)
        return QString::number(bitsPerSecond / 1e9, 'f', 1) + QStringLiteral(" Gb/s");
    // Rounded to a tenth, 999 950 b/s already reads as megabits.
    if (bitsPerSecond >= 999'950)
        return QString::number(bitsPerSecond / 1e6, 'f', 1) + QStringLiteral(" Mb/s");
    return QString::number(std::round(bitsPerSecond / 1e3)) + QStringLiteral(" kb/s");
}

QString orUnknown(const QString &text)
{
    return text.isEmpty() ? unknown : text;
}

} // namespace

StreamInfoState::StreamInfoState(QObject *parent) : ScopedObject(parent)
{
    // Gives the getters their dashes before any refresh has run.
    _texts = format({}, AppStrings());
    _changes.record();
}

StreamInfoState::Texts StreamInfoState::format(const VideoStreamInfo &info, const AppStrings &strings)
{
    Texts texts;
    texts.resolution = info.resolution.isEmpty()
        ? unknown
        : QStringLiteral("%1×%2").arg(info.resolution.width()).arg(info.resolution.height());
    // A rate of zero or less counts as unknown, whereas zero seconds buffered or zero dropped
    // frames are real readings and are shown.
    texts.frameRate
        = info.frameRate && *info.frameRate > 0 ? shortNumber(*info.frameRate) + QStringLiteral(" fps") : unknown;
    texts.videoCodec = orUnknown(info.videoCodec);
    texts.audioCodec = orUnknown(info.audioCodec);
    texts.bitrate = info.bitrate ? bitrateText(*info.bitrate) : unknown;
    texts.buffered
        = info.bufferedSeconds ? QString::number(*info.bufferedSeconds, 'f', 1) + QStringLiteral(" s") : unknown;
    texts.droppedFrames = info.droppedFrames ? strings.framesDropped(*info.droppedFrames) : unknown;
    return texts;
}

void StreamInfoState::start(ProviderContainer &container)
{
    _clock = &container.clock();
    _restartRefreshes();
}

void StreamInfoState::setPlayer(VideoPlayer *player)
{
    if (player == _player)
        return;
    _player = player;
    emit playerChanged();
    _restartRefreshes();
}

void StreamInfoState::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    emit activeChanged();
    _restartRefreshes();
}

bool StreamInfoState::hasTrackMenu() const
{
    const auto &rows = _tracks.rows();
    const auto audio
        = std::count_if(rows.begin(), rows.end(), [](const auto &row) { return row.type == VideoTrackType::Audio; });
    // Rows that aren't audio belong to subtitles. A single audio track alone gives 1 > 1 and 1 >
    // 1, so no menu; one subtitle track adds its own row and the off row, and 3 > 1 offers it.
    return audio > 1 || qsizetype(rows.size()) > audio;
}

void StreamInfoState::selectTrack(int row)
{
    const auto &rows = _tracks.rows();
    if (row < 0 || std::size_t(row) >= rows.size()) {
        qCWarning(lcPlayer) << "no track menu row" << row;
        return;
    }
    // The type and id go by value, since a timed refresh may replace the rows while the coroutine
    // waits. It runs on although the returned task is dropped.
    _select(rows[std::size_t(row)].type, rows[std::size_t(row)].id);
}

QCoro::Task<> StreamInfoState::_select(VideoTrackType type, std::optional<int> id)
{
    // This object may be destroyed during the wait, so members are touched afterwards only if the
    // pointer still holds.
    const QPointer<StreamInfoState> self(this);
    if (!_player)
        co_return;
    try {
        co_await _player->selectTrack(type, id);
    } catch (const std::exception &error) {
        qCWarning(lcPlayer) << "the player refused the track:" << error.what();
    }
    // Runs after a refusal too, so the menu shows what the player really has selected.
    if (self)
        _refresh();
}

void StreamInfoState::_restartRefreshes()
{
    // Cancelled first, so that no earlier timer runs beside the new one. When inactive, the last
    // texts simply stay.
    _refreshTimer.cancel();
    if (!_clock || !_active)
        return;
    _refresh();
    _refreshTimer = _clock->periodic(refreshInterval, this, [this]() { _refresh(); });
}

void StreamInfoState::_refresh()
{
    _texts = format(_player ? _player->streamInfo() : VideoStreamInfo(), AppStrings::of(this));
    _tracks.setTracks(_player ? _player->tracks() : std::vector<VideoTrack>());
    // Published last because hasTrackMenu is worked out from the rows set just above.
    _changes.publish();
}

} // namespace kestrel
