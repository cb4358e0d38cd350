pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// Stands in for a screen that is not built yet: names its route.
Page {
    id: page

    property var route

    Label {
        anchors.centerIn: parent
        text: page.route ? page.route.location : ""
        font.pixelSize: 28
    }
}
