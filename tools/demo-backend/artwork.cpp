#include "artwork.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cctype>

namespace kestrel::demo {

namespace {

constexpr std::array palette{0xff1e88e5u, 0xffe53935u, 0xff43a047u, 0xfffb8c00u, 0xff8e24aau, 0xff00897bu,
                             0xff3949abu, 0xffd81b60u, 0xff6d4c41u, 0xff546e7au, 0xffc0ca33u, 0xff00acc1u};

// Up to two capitals from the first letters of the words, ignoring numbers and symbols.
std::string initialsOf(const std::string &name, std::size_t count)
{
    std::string initials;
    bool atWordStart = true;
    for (const unsigned char c : name) {
        if (std::isspace(c)) {
            atWordStart = true;
            continue;
        }
        if (atWordStart && std::isalpha(c) && initials.size() < count) {
            initials += static_cast<char>(std::toupper(c));
        }
        atWordStart = false;
    }
    return initials.empty() ? "TV" : initials;
}

std::string drawPng(const std::string &text, QRgb colour, bool round)
{
    constexpr int size = 256;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, size, size);
        gradient.setColorAt(0, QColor(colour).lighter(125));
        gradient.setColorAt(1, QColor(colour).darker(140));
        QPainterPath shape;
        if (round) {
            shape.addEllipse(QRectF(8, 8, size - 16, size - 16));
        } else {
            shape.addRoundedRect(QRectF(0, 0, size, size), 40, 40);
        }
        painter.fillPath(shape, gradient);
        QFont font(QStringLiteral("Noto Sans"));
        font.setBold(true);
        font.setPixelSize(text.size() > 1 ? 104 : 132);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromStdString(text));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toStdString();
}

} // namespace

std::string Artwork::channelLogo(std::int64_t channelId, const std::string &name)
{
    const auto initials = initialsOf(name, 2);
    const auto colour = palette[static_cast<std::size_t>(channelId) % palette.size()];
    const std::lock_guard lock(_mutex);
    auto &png = _drawn["logo " + initials + " " + std::to_string(colour)];
    if (png.empty()) {
        png = drawPng(initials, colour, false);
    }
    return png;
}

std::string Artwork::categoryIcon(std::int64_t categoryId, const std::string &name)
{
    const auto initial = initialsOf(name, 1);
    const auto colour = palette[static_cast<std::size_t>(categoryId * 5) % palette.size()];
    const std::lock_guard lock(_mutex);
    auto &png = _drawn["icon " + initial + " " + std::to_string(colour)];
    if (png.empty()) {
        png = drawPng(initial, colour, true);
    }
    return png;
}

} // namespace kestrel::demo
