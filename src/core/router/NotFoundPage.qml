pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A location that matches no route. The application never produces one itself.
Page {
    id: page

    property var route

    Column {
        anchors.centerIn: parent
        spacing: 8

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "404"
            font.pixelSize: 48
            opacity: 0.6
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.route ? page.route.location : ""
        }
    }
}
