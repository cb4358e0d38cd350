#pragma once

#include <QColor>

namespace kestrel {

// A dark colour scheme derived from one seed colour: tones of the seed's hue in CIE LCh (lightness,
// chroma, hue), the way tonal palettes are built from a seed. Tone = L*, from 0 (black) to 100 (white).
struct SeedColorScheme
{
    QColor primary; // tone 80
    QColor onPrimary; // tone 20
    QColor primaryContainer; // tone 30
    QColor onPrimaryContainer; // tone 90
    QColor secondary; // tone 80 at a third of the chroma
    QColor surfaceContainerHigh; // tone 17 at a tenth of the chroma: a near-neutral raised surface

    [[nodiscard]] static SeedColorScheme darkFromSeed(const QColor &seed);
};

// The seed's hue and chroma at another lightness, with chroma reduced until the colour fits in sRGB.
[[nodiscard]] QColor toneOf(const QColor &seed, double tone, double chromaFactor = 1.0);

} // namespace kestrel
