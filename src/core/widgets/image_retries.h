#pragma once

#include "core/state/providers.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

// When the images of the application that failed (an error answer, bytes that do not decode) are asked for
// again: one back-off per address, however many images show it (2, 5, 10, 20, then 30 s), so that a list
// of sixty broken logos asks for each at most once per step. The schedule is driven by failures alone: an
// address that nothing shows any more is not asked for again.
class ImageRetries : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ImageRetries(Clock &clock, QObject *parent = nullptr);

    // QML's ImageRetries: the one of the engine's provider container.
    static ImageRetries *create(QQmlEngine *engine, QJSEngine *);

    // An image of `address` failed: retryDue(address) comes after the address's next back-off, unless one is
    // already on its way.
    Q_INVOKABLE void noteFailure(const QString &address);
    // An image of `address` showed: its back-off starts over.
    Q_INVOKABLE void noteLoaded(const QString &address);

signals:
    // Time to ask for `address` again, for every image that shows it and failed.
    void retryDue(const QString &address);

private:
    struct Backoff
    {
        int failures = 0;
        TimerHandle retry;
    };

    Clock &_clock;
    std::map<QString, Backoff> _backoffs;
};

// The process-wide retries, on the container's clock.
extern const Provider<std::shared_ptr<ImageRetries>> imageRetriesProvider;

} // namespace kestrel
