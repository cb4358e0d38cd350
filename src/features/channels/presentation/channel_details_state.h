#pragma once

#include "core/localization/app_strings.h"
#include "core/state/load_state_handle.h"
#include "core/state/scoped_object.h"
#include "features/channels/domain/models/channel.h"

#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace kestrel {

class AppRouter;

// The page of one channel: follows channelProvider for the channel's record and channelFavoritesProvider
// for its favorite mark, plays it, toggles the favorite and leaves the page in TV form.
class ChannelDetailsState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The channel shown, a whole number (the route's parameter). Nothing is asked for before it is known.
    Q_PROPERTY(QVariant channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
    // Its value is the channel's id once the record is there.
    Q_PROPERTY(kestrel::LoadStateHandle *loadState READ loadState NOTIFY loadStateChanged FINAL)
    // The fields of the loaded record; empty texts stand for absent ones.
    Q_PROPERTY(QString name READ name NOTIFY channelChanged FINAL)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY channelChanged FINAL)
    Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY channelChanged FINAL)
    // The text below the hero, or empty for none: see descriptionOf.
    Q_PROPERTY(QString description READ description NOTIFY channelChanged FINAL)
    Q_PROPERTY(bool isLive READ isLive NOTIFY channelChanged FINAL)
    Q_PROPERTY(bool isPlayable READ isPlayable NOTIFY channelChanged FINAL)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY isFavoriteChanged FINAL)

public:
    explicit ChannelDetailsState(QObject *parent = nullptr);
    ~ChannelDetailsState() override;

    // Follows the providers of this container and leaves through its router.
    void start(ProviderContainer &container) override;

    // The channel's own description; without one, a not-playable channel explains why it does not play and a
    // playable one shows nothing (empty).
    [[nodiscard]] static QString descriptionOf(const Channel &channel, const AppStrings &strings);
    // Favorite when the local favorites hold the id, else as the record says.
    [[nodiscard]] static bool isFavoriteOf(const Channel &channel, const QSet<qint64> &favoriteIds);

    [[nodiscard]] QVariant channelId() const { return _channelId; }
    void setChannelId(const QVariant &channelId);
    [[nodiscard]] LoadStateHandle *loadState() const { return _loadState; }
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString categoryName() const;
    [[nodiscard]] QString logoUrl() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool isLive() const;
    [[nodiscard]] bool isPlayable() const;
    [[nodiscard]] bool isFavorite() const;

    // Fetches the record again after a failure.
    Q_INVOKABLE void retry();
    // Opens the player over this page; nothing when the channel cannot be played.
    Q_INVOKABLE void play();
    // Starts adding or removing the favorite without waiting for it; on failure the favorites put back the
    // mark they had, and favoriteToggleFailed follows.
    Q_INVOKABLE void toggleFavorite();
    // A TV back press already granted by the back-press gate: pops this page to the one it was pushed
    // from, or goes home when it is the only location. Once the page has asked to leave, further requests
    // are dropped: it is on its way out.
    Q_INVOKABLE void requestTvBack();

signals:
    void channelIdChanged();
    void loadStateChanged();
    void channelChanged();
    void isFavoriteChanged();
    // A toggle could not be saved; the mark is back to what it was.
    void favoriteToggleFailed(qint64 channelId);

private:
    void follow();
    void setFavorite(bool isFavorite);

    ProviderContainer *_container = nullptr;
    std::shared_ptr<AppRouter> _router;
    qint64 _channelId = 0;
    LoadStateHandle *_loadState = nullptr;
    std::optional<ProviderSubscription> _record;
    std::optional<ProviderSubscription> _favoriteIds;
    std::optional<ProviderSubscription> _language;
    AppStrings _strings;
    std::optional<Channel> _channel;
    QSet<qint64> _favoriteIdSet;
    bool _isFavorite = false;
    bool _isLeaving = false;
};

} // namespace kestrel
