import QtQuick
import QtQuick.Controls
import Kestrel.Theme

// A vertical scrolling view that keeps the control holding the focus in view: whenever the focus moves to an
// item inside its content (the remote's arrows, Tab), it scrolls just enough to show that item with
// `revealMargin` to spare. Items outside its content (a dialog, the page frame) leave it where it is.
Flickable {
    id: view

    property real revealMargin: Units.spacingXxLarge

    function reveal(item: Item) {
        const top = item.mapToItem(contentItem, 0, 0).y;
        const bottom = top + item.height;
        if (top < contentY)
            contentY = Math.max(0, top - revealMargin);
        else if (bottom > contentY + height)
            contentY = Math.max(0, Math.min(contentHeight - height, bottom + revealMargin - height));
    }

    contentWidth: width
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Connections {
        target: view.Window.window

        function onActiveFocusItemChanged() {
            const focused = view.Window.activeFocusItem;
            for (let item = focused; item; item = item.parent) {
                if (item === view.contentItem) {
                    view.reveal(focused);
                    return;
                }
            }
        }
    }
}
