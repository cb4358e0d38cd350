#include "caching_network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QStandardPaths>

namespace kestrel {

namespace {

// Qt Quick asks for every image with HTTP pipelining allowed. Answers to pipelined requests are matched to
// the requests by their order alone, so a server that loses or reorders one puts a picture on the wrong
// image, and the request it lost is never answered. Images go one request at a time per connection here.
class ImageNetworkAccessManager final : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        QNetworkRequest unpipelined(request);
        unpipelined.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
        return QNetworkAccessManager::createRequest(operation, unpipelined, outgoingData);
    }
};

} // namespace

CachingNetworkAccessFactory::CachingNetworkAccessFactory(QString cacheDirectory, qint64 maximumCacheSize)
    : _cacheDirectory(std::move(cacheDirectory)), _maximumCacheSize(maximumCacheSize)
{}

QNetworkAccessManager *CachingNetworkAccessFactory::create(QObject *parent)
{
    auto *manager = new ImageNetworkAccessManager(parent);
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
