/*
 * Puts the media session on D-Bus and announces its changes. Construction creates the adaptors,
 * registers the object and a bus name, and connects to the session only if that worked. From then
 * on a change signal records a property name, and a queued call later reads the values through the
 * player adaptor and sends them together. A non-empty service name marks a complete registration,
 * which the destructor relies on.
 */
#include "mpris_service.h"

#include "core/platform/media_session.h"
#include "mpris_adaptors.h"
#include "platform_logging.h"

#include <QCoreApplication>
#include <QDBusMessage>

#include <utility>

namespace kestrel {

namespace {

const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

MprisService::MprisService(std::shared_ptr<MediaSession> session, const QDBusConnection &bus, MprisIdentity identity,
                           QObject *parent)
    : QObject(parent),
      _session(std::move(session)),
      _bus(bus),
      _identity(std::move(identity)),
      _player(new MprisPlayerAdaptor(*this, *_session))
{
    // Not kept in a member: as a child of this object it is found by the export and deleted with
    // it. Both adaptors must exist before _register() exports them.
    new MprisRootAdaptor(*this);
    _register();
    if (!_serviceName.isEmpty())
        _watchSession();
}

MprisService::~MprisService()
{
    // An empty name means that _register() failed and left no object behind, so there is nothing
    // to give up.
    if (_serviceName.isEmpty())
        return;
    _bus.unregisterService(_serviceName);
    _bus.unregisterObject(QString::fromLatin1(objectPath));
}

void MprisService::_register()
{
    if (!_bus.isConnected()) {
        qCWarning(lcPlatform) << "no D-Bus session bus, media controls are off:" << _bus.lastError().message();
        return;
    }
    const QString path = QString::fromLatin1(objectPath);
    // The object comes before the name, so that a client noticing the name already finds the
    // object there.
    if (!_bus.registerObject(path, this, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcPlatform) << "could not offer media controls at" << path << ":" << _bus.lastError().message();
        return;
    }
    const QString name = QString::fromLatin1(busName);
    const QString instanceName
        = name + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    // The plain name is tried first; if it is refused, process 4242 tries the same name ending in
    // ".instance4242".
    for (const QString &candidate : {name, instanceName}) {
        if (_bus.registerService(candidate)) {
            _serviceName = candidate;
            return;
        }
    }
    qCWarning(lcPlatform) << "could not take the media player name" << instanceName << ":"
                          << _bus.lastError().message();
    // Undoes the object registration, since no name was obtained.
    _bus.unregisterObject(path);
}

void MprisService::_watchSession()
{
    const std::pair<void (MediaSession::*)(), const char *> changes[] = {
        {&MediaSession::titleChanged, "Metadata"},
        {&MediaSession::artUrlChanged, "Metadata"},
        {&MediaSession::playbackStatusChanged, "PlaybackStatus"},
        {&MediaSession::canGoNextChanged, "CanGoNext"},
        {&MediaSession::canGoPreviousChanged, "CanGoPrevious"},
        {&MediaSession::canPlayChanged, "CanPlay"},
        {&MediaSession::canPauseChanged, "CanPause"},
    };
    for (const auto &[signal, property] : changes)
        connect(_session.get(), signal, this, [this, property] { _propertyChanged(QString::fromLatin1(property)); });
}

void MprisService::_propertyChanged(const QString &property)
{
    if (_changedProperties.contains(property))
        return;
    // Only the first change queues the call. Title, logo and status changed in one go leave
    // Metadata and PlaybackStatus in the list and one call pending.
    if (_changedProperties.isEmpty())
        QMetaObject::invokeMethod(this, &MprisService::_announceChanges, Qt::QueuedConnection);
    _changedProperties.append(property);
}

void MprisService::_announceChanges()
{
    QVariantMap changed;
    // The list is emptied as it is taken, so that the next change queues a new call. Values are
    // read only now, so a property changed twice is sent with its latest value.
    for (const QString &property : std::exchange(_changedProperties, {}))
        changed.insert(property, _player->property(property.toLatin1().constData()));
    QDBusMessage signal
        = QDBusMessage::createSignal(QString::fromLatin1(objectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                     QStringLiteral("PropertiesChanged"));
    // The last argument lists properties invalidated without a value; it is empty because the new
    // values are included.
    signal << playerInterface << changed << QStringList();
    _bus.send(signal);
}

} // namespace kestrel
