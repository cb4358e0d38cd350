pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Ads
import Kestrel.Theme

// The built-in banner: inside the margins `insets`, centred and at most `maxWidth` wide, a framed 4:1
// carousel of the three language banners (the interface language's first). A tap, or select in the TV form,
// opens the default ad target in the browser.
Item {
    id: root

    property adInsets insets
    property real maxWidth: Infinity

    readonly property real adWidth: Math.max(0, Math.min(width - insets.left - insets.right, maxWidth))

    implicitWidth: Number.isFinite(maxWidth) ? insets.left + maxWidth + insets.right : 0
    implicitHeight: insets.top + adWidth / 4 + insets.bottom

    AdFrame {
        objectName: "defaultBannerFrame"
        anchors.top: parent.top
        anchors.topMargin: root.insets.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: (root.insets.left - root.insets.right) / 2
        width: root.adWidth
        height: root.adWidth / 4
        cornerRadius: Units.radiusRoomy
        onTapped: DefaultAdAssets.launchTarget()

        AdCarouselView {
            objectName: "defaultBannerCarousel"
            anchors.fill: parent
            kind: AdCarousel.Banner
        }
    }
}
