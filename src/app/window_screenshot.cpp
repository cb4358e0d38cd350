/*
 * The timer callback passes the window to a helper that reports failure as text, and that text
 * alone decides both the stderr message and the exit status.
 */
#include "window_screenshot.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QQuickWindow>

#include <cstdio>

namespace kestrel {

namespace {

// Writes the window's current frame to path; returns an empty text or what went wrong.
QString saveWindowImage(QQuickWindow &window, const QString &path)
{
    const QImage image = window.grabWindow();
    if (image.isNull())
        return QStringLiteral("could not grab the window");
    // The format is named explicitly, so the file is a PNG whatever suffix the path has.
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        return QStringLiteral("could not write %1: %2").arg(path, writer.errorString());
    return {};
}

} // namespace

TimerHandle scheduleWindowScreenshot(QQuickWindow &window, const ScreenshotRequest &request, Clock &clock)
{
    // The path is copied because the request may be gone when the timer fires; the window is held
    // by reference and must still exist then.
    return clock.singleShot(request.delay, &window, [&window, path = request.path]() {
        const QString failure = saveWindowImage(window, path);
        if (!failure.isEmpty())
            std::fprintf(stderr, "kestrel: screenshot failed: %s\n", qPrintable(failure));
        QCoreApplication::exit(failure.isEmpty() ? 0 : 1);
    });
}

} // namespace kestrel
