pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Channels
import Kestrel.Router

// The category cards, built as they scroll into view; the arrows move between them. In TV form the first
// card takes focus. A card opens its category's channels.
FocusScope {
    id: cards

    property CategoryListModel model
    property bool tv

    GridView {
        id: grid

        readonly property CategoryGridLayout layout: CategoryGridLayout {
            availableWidth: cards.width
            tv: cards.tv
        }

        objectName: "categoryGrid"
        // Each cell holds a card and half a gap on every side.
        anchors.fill: parent
        anchors.leftMargin: layout.leftMargin - layout.gap / 2
        anchors.rightMargin: layout.rightMargin - layout.gap / 2
        topMargin: layout.topMargin - layout.gap / 2
        bottomMargin: layout.bottomMargin - layout.gap / 2
        cellWidth: width / layout.columns
        cellHeight: (cellWidth - layout.gap) / layout.aspectRatio + layout.gap
        focus: true
        model: cards.model
        boundsBehavior: cards.tv ? Flickable.StopAtBounds : Flickable.DragAndOvershootBounds

        delegate: FocusScope {
            id: cell

            required property int index
            required property real categoryId
            required property string name
            required property real channelsCount
            required property string iconUrl

            width: grid.cellWidth
            height: grid.cellHeight

            CategoryCard {
                objectName: "category-card-" + cell.categoryId
                anchors.fill: parent
                anchors.margins: grid.layout.gap / 2
                focus: true
                title: cell.name
                channelCount: cell.channelsCount
                iconUrl: cell.iconUrl
                tv: cards.tv
                initialFocus: cell.index === 0
                onActivated: Router.push("/categories/" + cell.categoryId)
            }
        }
    }
}
