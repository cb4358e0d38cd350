import QtQuick
import QtQuick.Layouts
import Kestrel.Theme

// The centred panel of an empty list or a failure: an icon in the theme's primary colour, a title, a
// message and, only when one is given, an action below them.
Item {
    id: emptyState

    // An icon name of Icons.codePoints.
    property string icon
    property string title
    property string message
    // The action below the message, typically a button; none leaves no space below the message.
    property Component action

    implicitWidth: column.implicitWidth + 2 * Units.spacingXxLarge
    implicitHeight: column.implicitHeight + 2 * Units.spacingXxLarge

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, emptyState.width - 2 * Units.spacingXxLarge)
        spacing: 0

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: emptyState.icon
            size: 56
            color: Theme.primary
        }
        Text {
            objectName: "title"
            Layout.fillWidth: true
            Layout.topMargin: Units.spacingLarge
            text: emptyState.title
            color: Theme.text
            font.pixelSize: TextStyles.titleLarge
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "message"
            Layout.fillWidth: true
            Layout.topMargin: Units.spacingSmall
            text: emptyState.message
            color: Theme.text
            font.pixelSize: TextStyles.bodyMedium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        // A Repeater, not a Loader: Qt 6.4's Loader cannot build an action declared in a file with bound
        // components.
        Item {
            objectName: "action"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Units.spacingLarge
            visible: emptyState.action !== null
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height

            Repeater {
                model: emptyState.action !== null ? 1 : 0
                delegate: emptyState.action
            }
        }
    }
}
