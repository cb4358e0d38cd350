pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kestrel.Video
import Kestrel.Theme

// A running video with its overlays: the picture, drawn in the aspect mode its player was given (whole and
// undistorted unless told otherwise), an optional spinner and an optional caption. Every pointer press is
// reported, and still reaches the items below. While the picture is drawn straight into the window's frame
// (drawsIntoWindow), the surface paints no background, and neither may anything behind it.
Rectangle {
    id: surface

    property VideoPlayer player: null
    property bool showSpinner: false
    property string caption: ""
    readonly property alias drawsIntoWindow: picture.drawsIntoWindow

    // position in the surface; buttons as Qt.MouseButtons; deviceType as PointerDevice.DeviceType
    signal pointerPressed(point position, int buttons, int deviceType)

    color: picture.drawsIntoWindow ? "transparent" : "black"
    clip: true

    VideoRenderItem {
        id: picture
        anchors.fill: parent
        player: surface.player
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: surface.showSpinner
        visible: running
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Units.spacingXxLarge
        anchors.rightMargin: Units.spacingXxLarge
        anchors.bottomMargin: Units.spacingSection
        visible: surface.caption.length > 0
        implicitHeight: captionText.implicitHeight + 2 * Units.spacingMedium
        radius: Units.radiusCozy
        color: Theme.captionBackground

        Text {
            id: captionText
            anchors.fill: parent
            anchors.margins: Units.spacingMedium
            text: surface.caption
            color: "white"
            font.pixelSize: TextStyles.bodyMedium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }
    }

    PointHandler {
        acceptedButtons: Qt.AllButtons
        onActiveChanged: {
            // Qt 6.4 declares no QML type for the device type enumeration (see .qmllint.ini).
            if (active)
                surface.pointerPressed(point.position, point.pressedButtons, point.device.type); // qmllint disable type
        }
    }
}
