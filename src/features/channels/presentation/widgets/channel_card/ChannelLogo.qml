import QtQuick
import Kestrel.Widgets

// A channel's logo, or a TV icon without one or while it fails to load; nothing while it loads.
Item {
    id: logo

    required property string source
    required property real size

    implicitWidth: size
    implicitHeight: size

    RemoteImage {
        id: image
        anchors.fill: parent
        address: logo.source
        sourceSize.width: logo.size * 2
        sourceSize.height: logo.size * 2
        fillMode: Image.PreserveAspectFit
    }
    MaterialIcon {
        objectName: "fallbackIcon"
        anchors.fill: parent
        name: "tv"
        size: logo.size
        visible: logo.source === "" || image.failed
    }
}
