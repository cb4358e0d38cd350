import QtQuick
import Kestrel.Theme

// One icon of the Material Design icon font, named as in Icons.codePoints or given by its code point.
// A directional icon (an arrow) sets `mirrored` and then points the other way in right-to-left layouts.
Item {
    id: icon

    property string name
    property int codePoint: Icons.codePoints[name] ?? 0
    property real size: 24
    property alias color: glyph.color
    property bool mirrored: false

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Text {
        id: glyph
        objectName: "glyph"
        anchors.fill: parent
        text: icon.codePoint > 0 ? String.fromCodePoint(icon.codePoint) : ""
        color: Theme.text
        font.family: Icons.family
        font.pixelSize: icon.size
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter

        transform: Scale {
            origin.x: glyph.width / 2
            xScale: icon.mirrored && icon.LayoutMirroring.enabled ? -1 : 1
        }
    }
}
