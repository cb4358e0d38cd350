/*
 * Spaces out repeat requests for failed images, keeping a failure count and a timer for each
 * address. noteFailure arms the timer, whose callback emits retryDue, and noteLoaded drops both.
 */
#include "image_retries.h"

#include "core/state/provider_scope.h"
#include "core/time/back_off.h"
#include "widgets_logging.h"

#include <QQmlEngine>

namespace kestrel {

ImageRetries::ImageRetries(Clock &clock, QObject *parent) : QObject(parent), _clock(clock) {}

ImageRetries *ImageRetries::create(QQmlEngine *engine, QJSEngine *)
{
    ImageRetries *retries = provider_scope::containerFor(engine).read(imageRetriesProvider).get();
    // The container's shared_ptr owns the object, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(retries, QJSEngine::CppOwnership);
    return retries;
}

void ImageRetries::noteFailure(const QString &address)
{
    if (address.isEmpty())
        return;
    Backoff &backoff = _backoffs[address];
    if (backoff.retry.isActive())
        return;
    // The count before this failure is passed: 0 first, then 1.
    const Milliseconds delay = backOffDelay(backoff.failures++);
    qCDebug(lcWidgets) << "image" << address << "failed; asking again in" << delay.count() << "ms";
    backoff.retry = _clock.singleShot(delay, this, [this, address]() { emit retryDue(address); });
}

void ImageRetries::noteLoaded(const QString &address)
{
    // Erasing the entry destroys its TimerHandle, cancelling a pending retry.
    _backoffs.erase(address);
}

const Provider<std::shared_ptr<ImageRetries>> imageRetriesProvider([](const Ref &ref) {
    return std::make_shared<ImageRetries>(ref.clock());
});

} // namespace kestrel
