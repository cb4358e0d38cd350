#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

namespace video_aspect {
Q_NAMESPACE
// QML reads VideoAspect.VideoAspectMode.zoom.
QML_NAMED_ELEMENT(VideoAspect)
// How a picture whose shape is not the surface's is drawn on it: fit keeps it whole and undistorted, with bars
// at the sides or at the top and bottom; fill stretches it to the surface, losing its shape; zoom keeps its
// shape and covers the surface, cutting off what overflows.
enum class VideoAspectMode { fit, fill, zoom };
Q_ENUM_NS(VideoAspectMode)
} // namespace video_aspect
using video_aspect::VideoAspectMode;

// The mode after this one, back to fit after zoom.
[[nodiscard]] VideoAspectMode nextAspectMode(VideoAspectMode mode);
// The stored code: "fit", "fill" or "zoom".
[[nodiscard]] QString codeOf(VideoAspectMode mode);
// The mode whose stored code is exactly code, or none.
[[nodiscard]] std::optional<VideoAspectMode> decodeVideoAspectMode(const QString &code);

} // namespace kestrel
