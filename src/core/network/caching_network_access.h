#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

class QQmlEngine;

namespace kestrel {

// The network access of a QML engine, images above all: every manager it makes keeps answers in one bounded
// disk cache, so that artwork fetched once shows again after a restart without a request, for as long as the
// server's Cache-Control allows. Requests are never pipelined (see the .cpp). TLS certificates are verified
// as Qt does by default. The engine calls create() from its image loader threads too; the factory holds
// nothing that changes. Without a cache folder (its disk is full) answers are not kept.
class CachingNetworkAccessFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 kDefaultMaximumCacheSize = 50 * 1024 * 1024;

    explicit CachingNetworkAccessFactory(QString cacheDirectory, qint64 maximumCacheSize = kDefaultMaximumCacheSize);

    QNetworkAccessManager *create(QObject *parent) override;

private:
    const QString _cacheDirectory;
    const qint64 _maximumCacheSize;
};

// Where the application keeps fetched images: QStandardPaths::CacheLocation + "/images".
[[nodiscard]] QString defaultImageCacheDirectory();

// Makes `factory` the engine's network access. An engine never owns its factory and its loader threads use it
// until the engine is gone, so `factory` must outlive `engine`.
void installCachingNetworkAccess(QQmlEngine &engine, CachingNetworkAccessFactory &factory);

} // namespace kestrel
