pragma ComponentBehavior: Bound
import QtQuick

// What both forms of the page frame share: the fields of the frame, and putting its body and actions in
// place.
FocusScope {
    property string title
    property int currentIndex
    property bool showHistoryAction
    property var actions
    property var destinations
    property Item body

    function place(bodyArea: Item, actionRow: Item) {
        body.parent = bodyArea;
        for (let i = 0; i < actions.length; ++i)
            actions[i].parent = actionRow;
    }
}
