pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Theme
import Kestrel.Widgets

// One category as a card: its image (or an icon) on a dark blue panel with the number of channels in a dark
// pill at the bottom corner and, when selected, a check badge at the top corner; its title below. A tap, a
// click, or Enter/Select on the remote activates it. In TV form the focused card draws the same frame as a
// channel card, and a card asked for initial focus takes it when first shown. The key goes in objectName
// ("category-card-<id>" or "category-card-all").
FocusableCard {
    id: card

    property string title
    property int channelCount
    // The category's image; empty shows the fallback icon.
    property string iconUrl
    // An icon name of Icons.codePoints, shown without an image or when it fails to load.
    property string fallbackIcon: "category"
    property bool selected
    property bool initialFocus

    // The list or grid sizes the card; the content fills it (and would otherwise size it in a loop).
    implicitWidth: 156
    implicitHeight: 166
    autofocus: tv && initialFocus
    Accessible.role: Accessible.Button
    Accessible.name: title

    Rectangle {
        objectName: "body"
        anchors.fill: parent
        radius: Theme.cardRadius
        color: Theme.cardColor
        border.color: Theme.cardBorder

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: Math.max(0, Theme.cardRadius - 4)
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Theme.logoPanelTop
                    }
                    GradientStop {
                        position: 1
                        color: Theme.logoPanelBottom
                    }
                }

                CategoryLogo {
                    anchors.centerIn: parent
                    source: card.iconUrl
                    fallbackIcon: card.fallbackIcon
                    size: card.tv ? 52 : 48
                }
                CategorySelectedBadge {
                    objectName: "selectedBadge"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.margins: 8
                    visible: card.selected
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    anchors.margins: 8
                    implicitWidth: countText.implicitWidth + 14
                    implicitHeight: countText.implicitHeight + 6
                    radius: height / 2
                    color: Theme.captionBackground

                    Text {
                        id: countText
                        objectName: "channelCount"
                        anchors.centerIn: parent
                        text: Localization.strings.channelCount(card.channelCount)
                        color: Theme.text
                        font.pixelSize: TextStyles.labelMedium - 1
                        font.weight: Font.Bold
                    }
                }
            }
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: card.title
                color: Theme.text
                font.pixelSize: card.tv ? 14 : TextStyles.labelLarge
                font.bold: true
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
        }
    }

    // A check in the theme's primary colour on a dark translucent disc.
    component CategorySelectedBadge: Rectangle {
        implicitWidth: 26
        implicitHeight: 26
        radius: width / 2
        color: Theme.captionBackground

        MaterialIcon {
            anchors.centerIn: parent
            name: "check_circle"
            size: 20
            color: Theme.primary
        }
    }

    // The category's image, or the fallback icon without one or while it fails to load; nothing while it loads.
    component CategoryLogo: Item {
        id: logo

        required property string source
        required property string fallbackIcon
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
            name: logo.fallbackIcon
            size: logo.size
            visible: logo.source === "" || image.failed
        }
    }
}
