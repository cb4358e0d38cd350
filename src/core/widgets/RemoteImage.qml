import QtQuick
import Kestrel.Widgets

// An image fetched from an address, shown once it has loaded and only for the address it was asked for. One
// that failed is asked for again on its address's back-off (ImageRetries) and at once when it is shown again
// (its page coming back, say); `failed` tells the owner to show its fallback meanwhile.
Item {
    id: remote

    required property string address
    property alias sourceSize: image.sourceSize
    property alias fillMode: image.fillMode
    readonly property bool failed: image.status === Image.Error
    // Cleared for a moment to ask for the same address again: an image whose source does not change never
    // reloads.
    property bool asking: true

    function askAgain() {
        asking = false;
        asking = true;
    }

    onVisibleChanged: {
        if (visible && failed)
            askAgain();
    }

    Image {
        id: image
        objectName: "remoteImage"
        anchors.fill: parent
        source: remote.asking ? remote.address : ""
        asynchronous: true
        visible: status === Image.Ready
        onStatusChanged: {
            if (status === Image.Error)
                ImageRetries.noteFailure(remote.address);
            else if (status === Image.Ready)
                ImageRetries.noteLoaded(remote.address);
        }
    }
    Connections {
        target: ImageRetries
        function onRetryDue(address) {
            if (address === remote.address && remote.failed)
                remote.askAgain();
        }
    }
}
