pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Shapes as Shapes
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.State
import Kestrel.Theme
import Kestrel.Localization
import Kestrel.Splash
import Kestrel.Widgets

// The launch screen: five seconds of artwork animation while the start-up decision runs.
// Every animated value is derived from `progress`, which runs 0 → 1 once.
Item {
    id: root

    // The location shown; this page takes no parameters.
    property var route
    property real progress

    readonly property Curves curves: Curves {}

    SplashScreenState {
        scope: ProviderScope
    }

    NumberAnimation on progress {
        id: visualsAnimation
        from: 0
        to: 1
        duration: Units.durationSplash
    }

    DiagonalBackdrop {
        anchors.fill: parent
    }

    Item {
        id: content

        readonly property int padding: Units.spacingXxLarge

        anchors.centerIn: parent
        width: Math.min(root.width, Units.contentMaxWidth)
        height: column.implicitHeight + 2 * padding

        Column {
            id: column

            x: content.padding
            y: content.padding
            width: content.width - 2 * content.padding

            CinematicSplashArtwork {
                // On a window too short for the whole column, the artwork gives up height first.
                readonly property real heightLeft: root.height - 2 * content.padding - 28 - spinner.height - 16
                                                   - loadingText.height

                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.max(0, Math.min(column.width, heightLeft * 1.5))
                height: width / 1.5
                progress: root.progress
            }

            Item { width: 1; height: 28 }

            BusyIndicator {
                id: spinner

                anchors.horizontalCenter: parent.horizontalCenter
                running: true
                Material.accent: Theme.primary
                opacity: root.curves.easeOut(root.curves.interval(root.progress, 0.18, 0.70))
                scale: root.curves.lerp(0.96, 1.0,
                                        root.curves.easeOutCubic(root.curves.interval(root.progress, 0.12, 0.72)))
            }

            Item { width: 1; height: 16 }

            Text {
                id: loadingText

                width: column.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Localization.strings.loadingPublicChannels
                color: Theme.descriptionText
                font.pixelSize: TextStyles.bodyLarge
                font.letterSpacing: 0.2
                lineHeight: 1.5
                opacity: root.curves.easeOut(root.curves.interval(root.progress, 0.24, 0.84))
            }
        }
    }

    // The launch artwork: a 3:2 rounded card with a cyan glow; the picture settles in while
    // a soft light band sweeps across it.
    component CinematicSplashArtwork: Item {
        id: artwork

        required property real progress

        readonly property Curves curves: Curves {}
        readonly property real settle: curves.easeOutCubic(progress)
        readonly property real sweep: curves.easeInOut(curves.easeOut(progress))
        readonly property int cornerRadius: Units.radiusPanel

        Item {
            id: card

            anchors.fill: parent
            scale: artwork.curves.lerp(0.95, 1.0, artwork.settle)

            Effects.RectangularGlow {
                readonly property int spreadDistance: 3

                anchors.fill: parent
                anchors.margins: -spreadDistance
                glowRadius: artwork.curves.lerp(Units.glowWide, 40, artwork.sweep)
                cornerRadius: artwork.cornerRadius + spreadDistance + glowRadius
                color: Qt.rgba(0x38 / 255, 0xBD / 255, 0xF8 / 255, 0.16)
            }

            Item {
                id: frame

                anchors.fill: parent
                layer.enabled: true
                layer.smooth: true
                layer.effect: Effects.OpacityMask {
                    maskSource: frameMask
                }

                // Matches the top of the picture, so the thin edge the tilted, lowered picture leaves
                // bare early in the animation does not show.
                Rectangle {
                    anchors.fill: parent
                    color: "#02060D"
                }

                Image {
                    anchors.fill: parent
                    source: "qrc:/qt/qml/Kestrel/Splash/assets/images/launch_image.png"
                    fillMode: Image.PreserveAspectCrop
                    smooth: true
                    mipmap: true
                    scale: artwork.curves.lerp(1.16, 1.02, artwork.settle)
                    rotation: artwork.curves.lerp(-0.026, 0, artwork.settle) * 180 / Math.PI
                    transform: Translate {
                        y: artwork.curves.lerp(26, -Units.spacingXxSmall, artwork.settle)
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "#12000000" }
                        GradientStop { position: 0.5; color: "transparent" }
                        GradientStop { position: 1.0; color: "#4A000000" }
                    }
                }

                Shapes.Shape {
                    id: vignette

                    readonly property int overhang: 90

                    anchors.fill: parent
                    anchors.margins: -overhang

                    Shapes.ShapePath {
                        strokeWidth: -1
                        fillGradient: Shapes.RadialGradient {
                            centerX: vignette.width / 2
                            centerY: vignette.height / 2 * (1 - 0.3)
                            centerRadius: 1.08 * Math.min(vignette.width, vignette.height)
                            focalX: centerX
                            focalY: centerY
                            GradientStop { position: 0.0; color: "transparent" }
                            GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.08) }
                            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.5) }
                        }
                        startX: 0
                        startY: 0
                        PathLine { x: vignette.width; y: 0 }
                        PathLine { x: vignette.width; y: vignette.height }
                        PathLine { x: 0; y: vignette.height }
                        PathLine { x: 0; y: 0 }
                    }
                }

                Rectangle {
                    x: artwork.curves.lerp(-240, 300, artwork.sweep)
                    y: -90
                    width: 150
                    height: frame.height + 180
                    rotation: -0.34 * 180 / Math.PI
                    antialiasing: true
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0) }
                        GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.16) }
                        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0) }
                    }
                }
            }

            Rectangle {
                id: frameMask

                anchors.fill: parent
                radius: artwork.cornerRadius
                antialiasing: true
                visible: false
            }

            Rectangle {
                anchors.fill: parent
                radius: artwork.cornerRadius
                antialiasing: true
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.10)
            }
        }
    }

    // Interval curves shared by the screen and the artwork.
    component Curves: QtObject {
        // Where t sits inside [begin, end], clamped to 0..1.
        function interval(t: real, begin: real, end: real): real {
            return Math.min(1, Math.max(0, (t - begin) / (end - begin)))
        }

        function lerp(from: real, to: real, p: real): real {
            return from + (to - from) * p
        }

        function easeOut(t: real): real {
            return 1 - (1 - t) * (1 - t)
        }

        function easeOutCubic(t: real): real {
            const u = 1 - t
            return 1 - u * u * u
        }

        function easeInOut(t: real): real {
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t)
        }
    }
}
