/*
 * Converts a seed colour from sRGB through XYZ to L*, C* and hue, swaps in a wanted lightness and
 * scaled chroma, and converts back. The return trip yields nothing when a channel falls outside
 * sRGB, and toneOf uses that answer to search for a chroma that fits. darkFromSeed calls toneOf
 * once per role, so the six colours share the seed's hue.
 */
#include "seed_color_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace kestrel {

namespace {

using Vec3 = std::array<double, 3>;

// D65 white point.
constexpr Vec3 white{0.95047, 1.0, 1.08883};

double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

double labF(double t)
{
    // Both branches meet here at 6/29: the cube root of 216/24389 is 6/29, and (8 + 16) / 116 is
    // the same number, so the curve has no jump.
    constexpr double e = 216.0 / 24389.0;
    return t > e ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

double labFInverse(double f)
{
    const double cube = f * f * f;
    return cube > 216.0 / 24389.0 ? cube : (116.0 * f - 16.0) / (24389.0 / 27.0);
}

// sRGB to L*, C*, h (degrees).
Vec3 toLch(const QColor &color)
{
    const double r = toLinear(color.redF()), g = toLinear(color.greenF()), b = toLinear(color.blueF());
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / white[0]), fy = labF(y / white[1]), fz = labF(z / white[2]);
    const double l = 116.0 * fy - 16.0, a = 500.0 * (fx - fy), bb = 200.0 * (fy - fz);
    // The hue runs from -180 to 180 and needs no wrapping, since it only goes into cos and sin
    // later.
    return {l, std::hypot(a, bb), std::atan2(bb, a) * 180.0 / std::numbers::pi};
}

// L*, C*, h to sRGB, or none when the colour lies outside sRGB.
std::optional<QColor> fromLch(const Vec3 &lch)
{
    const double hue = lch[2] * std::numbers::pi / 180.0;
    const double a = lch[1] * std::cos(hue), bb = lch[1] * std::sin(hue);
    const double fy = (lch[0] + 16.0) / 116.0, fx = fy + a / 500.0, fz = fy - bb / 200.0;
    const double x = white[0] * labFInverse(fx), y = white[1] * labFInverse(fy), z = white[2] * labFInverse(fz);
    const Vec3 linear{3.2404542 * x - 1.5371385 * y - 0.4985314 * z, -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
                      0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
    // Matrix rounding can push a valid colour such as pure white slightly past 0 or 1; without
    // this slack it would count as out of gamut.
    constexpr double tolerance = 1e-4;
    for (const double c : linear) {
        if (c < -tolerance || c > 1.0 + tolerance)
            return std::nullopt;
    }
    auto channel = [](double c) { return std::clamp(fromLinear(std::clamp(c, 0.0, 1.0)), 0.0, 1.0); };
    return QColor::fromRgbF(float(channel(linear[0])), float(channel(linear[1])), float(channel(linear[2])));
}

} // namespace

QColor toneOf(const QColor &seed, double tone, double chromaFactor)
{
    const Vec3 lch = toLch(seed);
    // Out of gamut: bisect for the largest chroma that still fits.
    double low = 0.0, high = lch[1] * chromaFactor;
    if (auto exact = fromLch({tone, high, lch[2]}))
        return *exact;
    // Each pass halves the interval, so 24 passes narrow a chroma of 100 to about 0.000006. low
    // only moves to a chroma that fitted.
    for (int i = 0; i < 24; ++i) {
        const double mid = (low + high) / 2.0;
        (fromLch({tone, mid, lch[2]}) ? low : high) = mid;
    }
    return fromLch({tone, low, lch[2]})
        .value_or(QColor::fromRgbF(float(tone / 100.0), float(tone / 100.0), float(tone / 100.0)));
}

SeedColorScheme SeedColorScheme::darkFromSeed(const QColor &seed)
{
    // The values fill the struct by position, so their order must match its field declarations.
    return SeedColorScheme{
        toneOf(seed, 80),     toneOf(seed, 20), toneOf(seed, 30), toneOf(seed, 90), toneOf(seed, 80, 1.0 / 3.0),
        toneOf(seed, 17, 0.1)};
}

} // namespace kestrel
