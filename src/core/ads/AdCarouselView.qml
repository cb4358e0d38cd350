pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Ads
import Kestrel.State
import Kestrel.Theme

// The pictures of a built-in ad carousel over the whole area: the shown slide, keyed by its asset path, and
// a 700 ms transition to the next one. Banners fit inside the area and cross-fade; posters cover it, and the
// incoming one also slides in from 8 % of the width on the end side (the right, the left in Arabic). Outgoing
// pictures stay below the incoming one until they have faded out. Nothing shows without slides.
Item {
    id: view

    property int kind: AdCarousel.Banner
    // The rotation behind the pictures, for what is drawn over them.
    readonly property AdCarousel carousel: rotation
    // The picture of the shown slide.
    readonly property Item currentSlide: internal.current

    AdCarousel {
        id: rotation
        scope: ProviderScope
        kind: view.kind
        active: view.visible
        onSlideChanged: internal.show(true)
    }

    Component.onCompleted: internal.show(false)

    QtObject {
        id: internal

        property Slide current: null
        readonly property bool poster: view.kind === AdCarousel.Poster
        // Where an incoming poster starts and an outgoing one goes: 8 % of the width towards the end side.
        // theme: a poster slides in from 8 % of the width
        readonly property real slideOffset: poster ? (view.LayoutMirroring.enabled ? -0.08 : 0.08) * view.width : 0

        function show(animated: bool): void {
            const path = rotation.assetPath;
            if (internal.current && internal.current.assetPath === path)
                return;
            if (internal.current)
                internal.current.leave();
            internal.current = path === "" ? null : slideFactory.createObject(view, {
                assetPath: path,
                opacity: animated ? 0 : 1,
                x: animated ? internal.slideOffset : 0
            });
            if (internal.current && animated)
                internal.current.enter();
        }
    }

    Component {
        id: slideFactory

        Slide {}
    }

    component Slide: Image {
        id: picture

        required property string assetPath

        function enter(): void {
            enterAnimation.start();
        }
        function leave(): void {
            enterAnimation.stop();
            leaveAnimation.start();
        }

        width: view.width
        height: view.height
        source: Qt.resolvedUrl(picture.assetPath)
        fillMode: internal.poster ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        asynchronous: true

        ParallelAnimation {
            id: enterAnimation

            NumberAnimation {
                target: picture
                property: "opacity"
                to: 1
                duration: Units.durationCarouselSlide
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: picture
                property: "x"
                to: 0
                duration: Units.durationCarouselSlide
                easing.type: Easing.OutCubic
            }
        }

        SequentialAnimation {
            id: leaveAnimation

            ParallelAnimation {
                NumberAnimation {
                    target: picture
                    property: "opacity"
                    to: 0
                    duration: Units.durationCarouselSlide
                    easing.type: Easing.InCubic
                }
                NumberAnimation {
                    target: picture
                    property: "x"
                    to: internal.slideOffset
                    duration: Units.durationCarouselSlide
                    easing.type: Easing.InCubic
                }
            }
            ScriptAction {
                script: picture.destroy()
            }
        }
    }
}
