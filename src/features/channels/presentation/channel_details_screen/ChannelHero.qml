import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.Channels
import Kestrel.Theme
import Kestrel.Widgets

// The top of a channel's page: a dark blue card with the channel's status, its logo (a live-TV icon without
// one or when it fails to load), its name and its category. `tv` picks the larger TV sizes.
Item {
    id: hero

    property string name
    property string categoryName
    property string logoUrl
    property bool isLive
    property bool tv

    readonly property real radius: tv ? 34 : 28
    readonly property real padding: tv ? 32 : 24
    readonly property real gap: tv ? 28 : 20

    implicitHeight: column.implicitHeight + 2 * padding

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: hero.radius
        visible: false
    }
    Effects.LinearGradient {
        anchors.fill: parent
        source: shape
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.heroTop }
            GradientStop { position: 1; color: Theme.heroBottom }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: hero.radius
        color: "transparent"
        border.color: Theme.heroBorder
        border.width: 1
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: hero.padding
        spacing: 0

        ChannelStatusBadge {
            objectName: "statusBadge"
            Layout.alignment: Qt.AlignLeft
            live: hero.isLive
        }
        Item {
            objectName: "logoArea"
            Layout.fillWidth: true
            Layout.topMargin: hero.gap
            Layout.preferredHeight: hero.tv ? 240 : 150

            RemoteImage {
                id: logo
                objectName: "logo"
                anchors.fill: parent
                address: hero.logoUrl
                sourceSize.height: parent.height * 2
                fillMode: Image.PreserveAspectFit
            }
            MaterialIcon {
                objectName: "fallbackIcon"
                anchors.centerIn: parent
                name: "live_tv"
                size: hero.tv ? 96 : 76
                visible: hero.logoUrl === "" || logo.failed
            }
        }
        Text {
            objectName: "name"
            Layout.fillWidth: true
            Layout.topMargin: hero.gap
            text: hero.name
            color: Theme.text
            font.pixelSize: hero.tv ? TextStyles.displaySmall : TextStyles.headlineSmall
            font.weight: Font.Black
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
        RowLayout {
            objectName: "category"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: hero.categoryName !== ""
            spacing: 6

            MaterialIcon {
                name: "category"
                size: 18
            }
            Text {
                objectName: "categoryName"
                Layout.fillWidth: true
                text: hero.categoryName
                color: Theme.secondaryText
                font.pixelSize: TextStyles.bodyLarge
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
        }
    }
}
