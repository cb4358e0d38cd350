/*
 * Paints square tiles with QPainter, encodes them as PNG and keeps the bytes in a map behind one
 * lock. The two public methods derive letters, colour and motif from a record, join them into a
 * text key and pass drawn a function that paints the tile, which runs only when the key is not
 * stored yet. Records that look the same therefore share one drawing, whatever their ids.
 */
#include "artwork.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace kestrel::demo {

namespace {

constexpr int kSize = 256;

constexpr std::array palette{0xff1e88e5u, 0xffe53935u, 0xff43a047u, 0xfffb8c00u, 0xff8e24aau, 0xff00897bu,
                             0xff3949abu, 0xffd81b60u, 0xff6d4c41u, 0xff546e7au, 0xffc0ca33u, 0xff00acc1u};

enum class Motif { Plain, Band, Ring, Corner, Bars };
// Must equal the number of Motif values, because channelLogo casts a remainder of this count to
// Motif.
constexpr int kMotifCount = 5;

// The first letters of up to `count` words, in capitals, ignoring numbers and symbols; any script.
QString initialsOf(const std::string &name, qsizetype count)
{
    QString initials;
    bool atWordStart = true;
    for (const QChar c : QString::fromStdString(name)) {
        if (c.isSpace()) {
            atWordStart = true;
            continue;
        }
        // Only the first character of a word can count: "News 24 Live" gives "NL", while "3sat"
        // gives no letter, since the digit has already ended the word start, and falls back to
        // "TV".
        if (atWordStart && c.isLetter() && initials.size() < count) {
            initials += c.toUpper();
        }
        atWordStart = false;
    }
    return initials.isEmpty() ? QStringLiteral("TV") : initials;
}

std::string pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toStdString();
}

// Leaves its own pen and brush on the painter, so drawTile has to set the text pen afterwards.
void drawMotif(QPainter &painter, Motif motif)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 56));
    switch (motif) {
    case Motif::Plain:
        break;
    case Motif::Band:
        painter.drawPolygon(QPolygonF{{0, 150}, {150, 0}, {220, 0}, {0, 220}});
        break;
    case Motif::Ring:
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 72), 18));
        painter.drawEllipse(QPointF(kSize / 2.0, kSize / 2.0), 96, 96);
        break;
    case Motif::Corner:
        painter.drawEllipse(QPointF(kSize, kSize), 120, 120);
        break;
    case Motif::Bars:
        for (int i = 0; i < 4; ++i) {
            painter.drawRect(QRectF(0, 24 + i * 64, kSize, 22));
        }
        break;
    }
}

QImage drawTile(const QString &text, QRgb colour, Motif motif, bool round)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, kSize, kSize);
    gradient.setColorAt(0, QColor(colour).lighter(125));
    gradient.setColorAt(1, QColor(colour).darker(140));
    QPainterPath shape;
    if (round) {
        shape.addEllipse(QRectF(8, 8, kSize - 16, kSize - 16));
    } else {
        shape.addRoundedRect(QRectF(0, 0, kSize, kSize), 40, 40);
    }
    painter.fillPath(shape, gradient);
    // The motifs reach past the outline, such as the Corner circle centred on the tile's corner;
    // the clip keeps them inside the shape.
    painter.setClipPath(shape);
    drawMotif(painter, motif);
    QFont font(QStringLiteral("Noto Sans"));
    font.setBold(true);
    font.setPixelSize(text.size() > 1 ? 104 : 132);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
    return image;
}

} // namespace

// The key must name everything that changes the picture, or one record gets another's image. The
// lock is held while drawing, so simultaneous requests for a new key draw it once.
std::string Artwork::drawn(const std::string &key, const auto &draw)
{
    const std::lock_guard lock(_mutex);
    if (const auto it = _drawn.find(key); it != _drawn.end()) {
        return it->second;
    }
    if (_drawn.size() >= kMaxDrawn) {
        _drawn.clear();
    }
    return _drawn[key] = pngOf(draw());
}

std::string Artwork::channelLogo(std::int64_t channelId, const std::string &name)
{
    const auto initials = initialsOf(name, 2);
    const auto index = static_cast<std::size_t>(channelId);
    const auto colour = palette[index % palette.size()];
    // Colours cycle first, then motifs: id 17 gives colour 5 and motif 1 (Band), and id 60 is back
    // at colour 0 and motif 0.
    const auto motif = static_cast<Motif>(index / palette.size() % kMotifCount);
    const auto key = "logo " + initials.toStdString() + " " + std::to_string(colour) + " "
        + std::to_string(static_cast<int>(motif));
    return drawn(key, [&] { return drawTile(initials, colour, motif, false); });
}

std::string Artwork::categoryIcon(std::int64_t categoryId, const std::string &name)
{
    const auto initial = initialsOf(name, 1);
    // 5 and 12 share no factor, so twelve consecutive ids get twelve colours: ids 1, 2 and 3 take
    // entries 5, 10 and 3.
    const auto colour = palette[static_cast<std::size_t>(categoryId * 5) % palette.size()];
    const auto key = "icon " + initial.toStdString() + " " + std::to_string(colour);
    return drawn(key, [&] { return drawTile(initial, colour, Motif::Plain, true); });
}

} // namespace kestrel::demo
