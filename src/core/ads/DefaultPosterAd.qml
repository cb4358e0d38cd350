pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.Ads
import Kestrel.Theme

// The built-in poster: inside the margins `insets`, centred and at most `maxWidth` wide, a framed square
// carousel of the three language posters (the interface language's first) under a soft shade, with the
// shown poster's language badge in the top end corner and a progress bar along the bottom. A tap, or select
// in the TV form, opens the default ad target in the browser. A new `carouselKey` starts a new carousel.
Item {
    id: root

    property adInsets insets
    property real maxWidth: Infinity
    property real cornerRadius
    property string carouselKey

    readonly property real adWidth: Math.max(0, Math.min(width - insets.left - insets.right, maxWidth))

    implicitWidth: Number.isFinite(maxWidth) ? insets.left + maxWidth + insets.right : 0
    implicitHeight: insets.top + adWidth + insets.bottom

    // Gives the poster the focus (TV form: select then opens its target).
    function takeFocus() {
        frame.forceActiveFocus();
    }

    AdFrame {
        id: frame
        objectName: "defaultPosterFrame"
        anchors.top: parent.top
        anchors.topMargin: root.insets.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: (root.insets.left - root.insets.right) / 2
        width: root.adWidth
        height: root.adWidth
        cornerRadius: root.cornerRadius
        onTapped: DefaultAdAssets.launchTarget()

        Repeater {
            model: [root.carouselKey === "" ? "default-poster-ad" : root.carouselKey]

            PosterCarousel {
                width: root.adWidth
                height: root.adWidth
            }
        }
    }

    component PosterCarousel: Item {
        id: carousel

        readonly property AdCarousel rotation: slides.carousel

        AdCarouselView {
            id: slides
            objectName: "defaultPosterCarousel"
            anchors.fill: parent
            kind: AdCarousel.Poster
        }

        Rectangle {
            anchors.fill: parent
            visible: carousel.rotation.count > 0
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.adShadeTop
                }
                GradientStop {
                    position: 0.5
                    color: "transparent"
                }
                GradientStop {
                    position: 1
                    color: Theme.adShadeBottom
                }
            }
        }

        PosterAdBadge {
            objectName: "posterAdBadge"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Units.spacingCozy
            visible: carousel.rotation.count > 0
            label: carousel.rotation.badgeLabel
        }

        PosterAdProgress {
            objectName: "posterAdProgress"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Units.spacingCozy
            visible: carousel.rotation.count > 0
            count: carousel.rotation.count
            activeIndex: carousel.rotation.currentIndex
        }
    }

    // The language of the shown poster on a dark pill.
    component PosterAdBadge: Rectangle {
        id: badge

        property string label

        implicitWidth: badgeText.implicitWidth + 2 * Units.spacingCompact
        implicitHeight: badgeText.implicitHeight + 2 * Units.spacingXSmall
        radius: height / 2
        color: Theme.adBadgeBackground
        border.width: 1
        border.color: Theme.adBadgeBorder

        Text {
            id: badgeText
            anchors.centerIn: parent
            text: badge.label
            color: Theme.text
            font.pixelSize: TextStyles.labelMedium
            font.weight: Font.Black
            font.letterSpacing: 1.2
        }
    }

    // One rounded segment per slide, the shown one filled with a glowing gradient.
    component PosterAdProgress: Row {
        id: progress

        property int count
        property int activeIndex

        spacing: Units.spacingSmall

        Repeater {
            model: progress.count

            Item {
                id: segment

                required property int index
                readonly property bool active: index === progress.activeIndex
                property real highlight: active ? 1 : 0

                objectName: "progressSegment" + index
                width: (progress.width - progress.spacing * (progress.count - 1)) / progress.count
                height: 6

                Behavior on highlight {
                    NumberAnimation {
                        duration: Units.durationSlide
                        easing.type: Easing.OutCubic
                    }
                }

                Effects.RectangularGlow {
                    anchors.fill: parent
                    anchors.topMargin: Units.spacingXxSmall
                    anchors.bottomMargin: -Units.spacingXxSmall
                    glowRadius: Units.glowSoft
                    cornerRadius: height / 2 + glowRadius
                    color: Theme.adProgressGlow
                    opacity: segment.highlight
                }

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.adProgressIdle
                }

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    opacity: segment.highlight
                    // From the start side to the end side.
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: segment.LayoutMirroring.enabled ? Theme.adProgressEnd : Theme.adProgressStart
                        }
                        GradientStop {
                            position: 1
                            color: segment.LayoutMirroring.enabled ? Theme.adProgressStart : Theme.adProgressEnd
                        }
                    }
                }
            }
        }
    }
}
