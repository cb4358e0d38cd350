pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Kestrel.Theme
import Kestrel.Localization

// The brand tile at the top of the TV side panel: the artwork and "TV mode".
Item {
    id: tile

    readonly property real radius: 20

    implicitHeight: tileColumn.implicitHeight + 28

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: tile.width
                y2: tile.height
                GradientStop { position: 0; color: "#102638" }
                GradientStop { position: 1; color: "#0A1822" }
            }
            startX: tile.radius
            startY: 0
            PathLine { x: tile.width - tile.radius; y: 0 }
            PathArc { x: tile.width; y: tile.radius; radiusX: tile.radius; radiusY: tile.radius }
            PathLine { x: tile.width; y: tile.height - tile.radius }
            PathArc { x: tile.width - tile.radius; y: tile.height; radiusX: tile.radius; radiusY: tile.radius }
            PathLine { x: tile.radius; y: tile.height }
            PathArc { x: 0; y: tile.height - tile.radius; radiusX: tile.radius; radiusY: tile.radius }
            PathLine { x: 0; y: tile.radius }
            PathArc { x: tile.radius; y: 0; radiusX: tile.radius; radiusY: tile.radius }
        }
    }

    Column {
        id: tileColumn
        anchors.centerIn: parent
        width: parent.width - 28
        spacing: 6

        Image {
            objectName: "brandImage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: 58
            source: "assets/images/icon_phone.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.height: 116
        }
        Text {
            width: parent.width
            text: Localization.strings.tvMode
            color: Theme.primary
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: TextStyles.bodySmall
            font.weight: Font.Bold
        }
    }
}
