pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Player
import Kestrel.Video

// The channel's stream filling the page, with a spinner while it waits and the cause when it fails.
Rectangle {
    id: page

    property var route

    color: "black"

    StreamPreview {
        id: preview
        channelId: page.route ? page.route.params.channelId : 0 // qmllint disable type
    }

    VideoSurface {
        anchors.fill: parent
        player: preview.player
        showSpinner: preview.busy
        caption: preview.message
    }
}
