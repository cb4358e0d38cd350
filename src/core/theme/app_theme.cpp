/*
 * Builds the dark theme's values for an interface form and keeps QML's Theme object in step with
 * the form in effect. buildTheme depends on the mode alone: some colours come from the seed's
 * scheme, the others are fixed, and a few sizes vary with the form. AppTheme starts from the phone
 * values; its subscription then passes modes to apply, which rebuilds the whole set and emits one
 * signal.
 */
#include "app_theme.h"

#include "core/state/provider_scope.h"
#include "core/storage/app_view_mode_controller.h"
#include "seed_color_scheme.h"

#include <QQmlEngine>

namespace kestrel {

namespace {

// The opacity, from 0 to 1, replaces the colour's alpha instead of multiplying it; the argument is
// a copy, so the caller's colour stays as it was.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

// Fields chosen by tv have properties that notify through formChanged; the others are declared
// CONSTANT. A field that starts to depend on the mode needs its property changed too, or QML
// bindings keep the old value.
ThemeValues buildTheme(AppViewMode mode)
{
    // Any mode but tv takes the second value of each pair: cardRadius is 28 on TV, else 22, while
    // the selected rail icon shrinks from 24 to 22.
    const bool tv = mode == AppViewMode::tv;
    const QColor seed = QColor::fromRgba(0xFF00B4D8);
    const QColor white = Qt::white;
    const SeedColorScheme scheme = SeedColorScheme::darkFromSeed(seed);
    const QColor sky = QColor::fromRgba(0xFF38BDF8);
    const QColor teal = QColor::fromRgba(0xFF2DD4BF);
    // Designated initializers must follow the declaration order of ThemeValues; a field left out
    // still compiles, as 0 or an invalid colour.
    return ThemeValues{
        .seed = seed,
        .primary = scheme.primary,
        .onPrimary = scheme.onPrimary,
        .primaryContainer = scheme.primaryContainer,
        .secondary = scheme.secondary,
        .pageBackground = QColor::fromRgba(0xFF071018),
        .text = white,
        .appBarBackground = QColor::fromRgba(0xFF071018),
        .cardColor = QColor::fromRgba(0xFF101C26),
        .cardBorder = QColor::fromRgba(0xFF1C2D3A),
        .cardRadius = tv ? 28 : 22,
        .bottomNavBackground = QColor::fromRgba(0xFF0B1720),
        .bottomNavIndicator = withOpacity(seed, 0.18),
        .bottomNavLabelSize = tv ? 15 : 13,
        .bottomNavLabelWeight = 700,
        .railBackground = QColor::fromRgba(0xFF09131C),
        .railIndicator = withOpacity(seed, 0.16),
        .railSelectedIcon = white,
        .railUnselectedIcon = withOpacity(white, 0.72),
        .railSelectedIconSize = tv ? 22 : 24,
        .railUnselectedIconSize = tv ? 20 : 22,
        .railSelectedLabelSize = tv ? 13 : 0,
        .railUnselectedLabelSize = tv ? 12 : 0,
        .railSelectedLabelWeight = 800,
        .railUnselectedLabelWeight = 600,
        .hairline = withOpacity(white, 0.08),
        .outline = withOpacity(white, 0.12),
        .secondaryText = withOpacity(white, 0.72),
        .modalScrim = withOpacity(Qt::black, 0.54),
        .captionBackground = withOpacity(Qt::black, 0.72),
        .playerBackground = Qt::black,
        .playerOverlayFill = withOpacity(Qt::black, 0.62),
        .backdropEdge = QColor::fromRgba(0xFF020617),
        .backdropMiddle = QColor::fromRgba(0xFF0F172A),
        .inputFill = QColor::fromRgba(0xFF101C26),
        .inputBorder = QColor::fromRgba(0xFF1C2D3A),
        .inputFocusedBorder = withOpacity(scheme.primary, 0.9),
        .inputFocusedBorderWidth = 1.5,
        .inputRadius = 18,
        .inputHorizontalPadding = 18,
        .inputVerticalPadding = tv ? 18 : 14,
        .surfaceContainerHigh = scheme.surfaceContainerHigh,
        .adFrameBorder = QColor::fromRgba(0xFF1C4256),
        .adFrameShadow = withOpacity(Qt::black, 0.18),
        .adShadeTop = withOpacity(Qt::black, 0.08),
        .adShadeBottom = withOpacity(Qt::black, 0.28),
        .adBadgeBackground = withOpacity(Qt::black, 0.5),
        .adBadgeBorder = withOpacity(white, 0.16),
        .adProgressStart = sky,
        .adProgressEnd = teal,
        .adProgressGlow = withOpacity(sky, 0.18),
        .adProgressIdle = withOpacity(white, 0.16),
        .liveBadge = QColor::fromRgba(0xFF23D18B),
        .offlineBadge = QColor::fromRgba(0xFFFFB454),
        .logoPanelTop = QColor::fromRgba(0xFF0F2A44),
        .logoPanelBottom = QColor::fromRgba(0xFF081623),
        .accentTeal = teal,
        .accentSky = sky,
        .accentRed = QColor::fromRgba(0xFFFF6B6B),
        .actionBase = QColor::fromRgba(0xFF0B1220),
        .heroTop = QColor::fromRgba(0xFF0F2A44),
        .heroBottom = QColor::fromRgba(0xFF07111C),
        .heroBorder = withOpacity(sky, 0.18),
        .focusFrame = withOpacity(scheme.primary, 0.92),
        .focusGlow = withOpacity(scheme.primary, 0.24),
        .selectedFill = withOpacity(scheme.primary, 0.16),
        .quietFill = withOpacity(white, 0.06),
        .brandTileTop = QColor::fromRgba(0xFF102638),
        .brandTileBottom = QColor::fromRgba(0xFF0A1822),
        .welcomeBackdropTop = QColor::fromRgba(0xFF08131C),
        .welcomeBackdropMiddle = QColor::fromRgba(0xFF102638),
        .modeCardRestTop = QColor::fromRgba(0xFF0E1C28),
        .modeCardRestBottom = QColor::fromRgba(0xFF09141D),
        .modeCardActiveBottom = QColor::fromRgba(0xFF122433),
        .subtitleText = withOpacity(white, 0.86),
        .descriptionText = withOpacity(white, 0.78),
        .mutedText = withOpacity(white, 0.64),
        .idleTabLabel = withOpacity(white, 0.7),
        .faintFill = withOpacity(white, 0.04),
    };
}

// _values can be built from _mode here because _mode is declared before it and already holds its
// phone default.
AppTheme::AppTheme(ProviderContainer &container, QObject *parent) : QObject(parent), _values(buildTheme(_mode))
{
    _subscription = container.listen(
        resolvedAppViewModeProvider, [this](AppViewMode mode) { apply(mode); }, true);
}

AppTheme *AppTheme::create(QQmlEngine *engine, QJSEngine *)
{
    // The object is created without a parent: the QML engine owns the singleton that a create
    // function returns.
    return new AppTheme(provider_scope::containerFor(engine));
}

void AppTheme::apply(AppViewMode mode)
{
    // A start that resolves to phone stops here, as the constructor's values already match.
    if (mode == _mode)
        return;
    // Both members are updated before the signal, since bindings call the getters again while it
    // is emitted.
    _mode = mode;
    _values = buildTheme(mode);
    emit formChanged();
}

} // namespace kestrel
