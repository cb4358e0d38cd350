pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Channels
import Kestrel.Theme

// Stands in for the channel grid while its list loads: three rows of pulsing placeholder cards laid out as
// the grid will be (the phone stops at 5 columns), under the header in TV form. Nothing here takes focus.
Item {
    id: skeleton

    property bool tv
    // Content above the cards in TV form, scrolled with them.
    property Component header

    ChannelGridLayout {
        id: layout
        availableWidth: skeleton.width
        tv: skeleton.tv
        skeleton: true
    }

    GridView {
        id: grid
        objectName: "skeletonGrid"

        // Each cell holds a card and half a gap on every side.
        anchors.fill: parent
        anchors.leftMargin: layout.leftMargin - layout.gap / 2
        anchors.rightMargin: layout.rightMargin - layout.gap / 2
        topMargin: layout.topMargin - layout.gap / 2
        bottomMargin: layout.bottomMargin - layout.gap / 2
        cellWidth: width / layout.columns
        cellHeight: (cellWidth - layout.gap) / layout.aspectRatio + layout.gap
        interactive: skeleton.tv && skeleton.header !== null
        keyNavigationEnabled: false
        activeFocusOnTab: false
        header: skeleton.tv ? skeleton.header : null
        model: layout.columns * 3
        delegate: Item {
            width: grid.cellWidth
            height: grid.cellHeight

            SkeletonCard {
                anchors.fill: parent
                anchors.margins: layout.gap / 2
            }
        }
    }

    // A placeholder card: a large block and two short bars, pulsing between 35 % and 75 % opacity.
    component SkeletonCard: Rectangle {
        id: placeholder

        radius: Theme.cardRadius
        color: Theme.cardColor
        border.color: Theme.cardBorder

        SequentialAnimation on opacity {
            loops: Animation.Infinite

            NumberAnimation {
                from: 0.35
                to: 0.75
                duration: Units.durationPulse
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                from: 0.75
                to: 0.35
                duration: Units.durationPulse
                easing.type: Easing.InOutQuad
            }
        }

        Column {
            anchors.fill: parent
            anchors.margins: Units.spacingCompact
            spacing: Units.spacingSmall

            Rectangle {
                width: parent.width
                height: parent.height - 2 * (12 + parent.spacing)
                radius: Math.max(0, Theme.cardRadius - Units.radiusInset)
                color: Theme.hairline
            }
            Rectangle {
                width: parent.width * 0.8
                height: 12
                radius: Units.radiusXSmall
                color: Theme.hairline
            }
            Rectangle {
                width: parent.width * 0.5
                height: 12
                radius: Units.radiusXSmall
                color: Theme.hairline
            }
        }
    }
}
