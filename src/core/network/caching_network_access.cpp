#include "caching_network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QStandardPaths>

namespace kestrel {

CachingNetworkAccessFactory::CachingNetworkAccessFactory(QString cacheDirectory, qint64 maximumCacheSize)
    : _cacheDirectory(std::move(cacheDirectory)), _maximumCacheSize(maximumCacheSize)
{}

QNetworkAccessManager *CachingNetworkAccessFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    if (_cacheDirectory.isEmpty())
        return manager;
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(_cacheDirectory);
    cache->setMaximumCacheSize(_maximumCacheSize);
    manager->setCache(cache);
    return manager;
}

QString defaultImageCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

void installCachingNetworkAccess(QQmlEngine &engine, CachingNetworkAccessFactory &factory)
{
    engine.setNetworkAccessManagerFactory(&factory);
}

} // namespace kestrel
