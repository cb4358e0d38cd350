#pragma once

#include "app/launch_options.h"
#include "core/time/clock.h"

class QQuickWindow;

namespace kestrel {

// Grabs the window once the request's delay has passed, writes it as a PNG file and ends the application:
// with status 0 when the file is written, with status 1 and a message on stderr when the grab or the write
// fails. Destroying the handle first cancels the screenshot.
[[nodiscard]] TimerHandle scheduleWindowScreenshot(QQuickWindow &window, const ScreenshotRequest &request,
                                                   Clock &clock);

} // namespace kestrel
