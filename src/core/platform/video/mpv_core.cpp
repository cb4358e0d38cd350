#include "mpv_core.h"

#include "video_player.h"

#include <mpv/client.h>

#include <utility>
#include <vector>

namespace kestrel {

namespace {

void check(int status, const char *what, const char *name)
{
    if (status < 0) {
        throw VideoPlayerException(
            QStringLiteral("The video back end refused %1 %2").arg(QLatin1String(what), QLatin1String(name)),
            QString::fromUtf8(mpv_error_string(status)));
    }
}

QVariant toVariant(const mpv_node &node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qint64(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList items;
        for (int i = 0; i < node.u.list->num; ++i)
            items.append(toVariant(node.u.list->values[i]));
        return items;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap entries;
        for (int i = 0; i < node.u.list->num; ++i)
            entries.insert(QString::fromUtf8(node.u.list->keys[i]), toVariant(node.u.list->values[i]));
        return entries;
    }
    default:
        return {};
    }
}

} // namespace

MpvCore::MpvCore() : _handle(mpv_create())
{
    if (!_handle)
        throw VideoPlayerException(QStringLiteral("The video back end could not be started"));
}

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(_handle);
}

void MpvCore::setOption(const char *name, const QString &value) const
{
    check(mpv_set_option_string(_handle, name, value.toUtf8().constData()), "the option", name);
}

void MpvCore::setProperty(const char *name, const QString &value) const
{
    check(mpv_set_property_string(_handle, name, value.toUtf8().constData()), "the property", name);
}

void MpvCore::setStringList(const char *name, const QStringList &values) const
{
    std::vector<QByteArray> texts;
    texts.reserve(values.size());
    for (const QString &value : values)
        texts.push_back(value.toUtf8());
    std::vector<mpv_node> items(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        items[i].format = MPV_FORMAT_STRING;
        items[i].u.string = texts[i].data();
    }
    mpv_node_list list{int(items.size()), items.data(), nullptr};
    mpv_node node{};
    node.format = MPV_FORMAT_NODE_ARRAY;
    node.u.list = &list;
    check(mpv_set_property(_handle, name, MPV_FORMAT_NODE, &node), "the property", name);
}

QByteArray MpvCore::property(const char *name) const
{
    char *value = mpv_get_property_string(_handle, name);
    if (!value)
        return {};
    QByteArray text(value);
    mpv_free(value);
    return text;
}

QVariant MpvCore::value(const char *name) const
{
    mpv_node node{};
    if (mpv_get_property(_handle, name, MPV_FORMAT_NODE, &node) < 0)
        return {};
    QVariant result = toVariant(node);
    mpv_free_node_contents(&node);
    return result;
}

void MpvCore::command(const QStringList &arguments) const
{
    std::vector<QByteArray> texts;
    for (const QString &argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &text : texts)
        argv.push_back(text.constData());
    argv.push_back(nullptr);
    check(mpv_command(_handle, argv.data()), "the command", argv.front());
}

void MpvCore::renderContextCreated()
{
    const std::lock_guard lock(_renderMutex);
    _hasRenderContext = true;
}

void MpvCore::renderContextFreed(const QByteArray &videoTrack)
{
    const std::lock_guard lock(_renderMutex);
    _hasRenderContext = false;
    if (!videoTrack.isEmpty() && videoTrack != "no")
        _videoTrackToRestore = videoTrack;
}

bool MpvCore::hasRenderContext() const
{
    const std::lock_guard lock(_renderMutex);
    return _hasRenderContext;
}

QByteArray MpvCore::takeVideoTrackToRestore()
{
    const std::lock_guard lock(_renderMutex);
    return std::exchange(_videoTrackToRestore, {});
}

} // namespace kestrel
