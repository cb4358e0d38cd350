#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace kestrel {

class MediaSession;
class MprisPlayerAdaptor;

// How the desktop names the player: its name and its desktop entry's id (the .desktop file name without
// the extension).
struct MprisIdentity
{
    QString name;
    QString desktopEntry;
};

// Offers the media session to the desktop as an MPRIS media player on a D-Bus connection (the session bus
// in the application): the bus name org.mpris.MediaPlayer2.kestrel_tv, or that name with ".instance<pid>"
// when another instance holds it, and the object /org/mpris/MediaPlayer2. Remote commands go to the
// session, changes of the session reach the desktop as PropertiesChanged, several changes made at once as
// one signal on the next event-loop turn. Without a bus it logs a warning and offers nothing.
class MprisService final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto busName = "org.mpris.MediaPlayer2.kestrel_tv";
    static constexpr auto objectPath = "/org/mpris/MediaPlayer2";

    MprisService(std::shared_ptr<MediaSession> session, const QDBusConnection &bus, MprisIdentity identity,
                 QObject *parent = nullptr);
    // Gives the name and the object up.
    ~MprisService() override;
    MprisService(const MprisService &) = delete;
    MprisService &operator=(const MprisService &) = delete;

    // The bus name it holds; empty when it could not register.
    [[nodiscard]] QString serviceName() const { return _serviceName; }
    [[nodiscard]] const MprisIdentity &identity() const { return _identity; }

signals:
    // The desktop asks to bring the application's window to the front.
    void raiseRequested();

private:
    void _register();
    void _watchSession();
    void _propertyChanged(const QString &property);
    void _announceChanges();

    std::shared_ptr<MediaSession> _session;
    QDBusConnection _bus;
    MprisIdentity _identity;
    MprisPlayerAdaptor *_player;
    QString _serviceName;
    QStringList _changedProperties; // waiting for the next PropertiesChanged
};

} // namespace kestrel
