pragma Singleton
import QtQuick

// The spacing, corner, glow and timing scales that both interface forms share, in device-independent pixels
// and milliseconds. Form-dependent sizes and every colour are on Theme.
QtObject {
    // Gaps between items, margins and paddings.
    readonly property int spacingHairline: 2
    readonly property int spacingXxSmall: 4
    readonly property int spacingXSmall: 6
    readonly property int spacingSmall: 8
    readonly property int spacingCompact: 10
    readonly property int spacingMedium: 12
    readonly property int spacingCozy: 14
    readonly property int spacingLarge: 16
    readonly property int spacingRoomy: 18
    readonly property int spacingXLarge: 20
    readonly property int spacingXxLarge: 24
    readonly property int spacingGenerous: 26
    readonly property int spacingWide: 28
    readonly property int spacingHuge: 32
    readonly property int spacingSection: 40

    // Control sizes.
    readonly property int chipHeight: 40
    readonly property int iconButton: 44
    readonly property int touchTarget: 48 // the smallest control a finger can hit
    readonly property int rowHeight: 56
    readonly property int standInLogo: 144 // a channel's logo standing in for a picture it does not have
    readonly property int contentMaxWidth: 560 // a centred column of content on a wide window

    // Border widths and opacities.
    readonly property real restBorderWidth: 1.2
    readonly property real focusBorderWidth: 2.4
    readonly property real focusRingWidth: 2.8
    readonly property real opacityDisabled: 0.38

    // Corner radii.
    readonly property int radiusInset: 4 // taken off a card's radius for the content clipped inside it
    readonly property int radiusXSmall: 6
    readonly property int radiusSmall: 10
    readonly property int radiusMedium: 12
    readonly property int radiusCozy: 14
    readonly property int radiusLarge: 16
    readonly property int radiusRoomy: 18
    readonly property int radiusXLarge: 20
    readonly property int radiusTile: 22
    readonly property int radiusXxLarge: 24
    readonly property int radiusSheet: 26
    readonly property int radiusWide: 28
    readonly property int radiusFocusRing: 30
    readonly property int radiusHuge: 32
    readonly property int radiusPanel: 34

    // Blur radii of glows and shadows.
    readonly property int glowSoft: 12
    readonly property int glowMedium: 18
    readonly property int glowWide: 28

    // Animation and timer durations.
    readonly property int durationSnap: 120
    readonly property int durationQuick: 140
    readonly property int durationFocus: 160
    readonly property int durationFrame: 180
    readonly property int durationFade: 220
    readonly property int durationSlide: 260
    readonly property int durationCarouselSlide: 700
    readonly property int durationPulse: 900
    readonly property int durationSplash: 5000
}
