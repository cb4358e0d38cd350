import QtQuick

// Stands in for the web view of a slot's ad page: it keeps what it was made with.
Item {
    objectName: "slotViewStub"

    required property string key
    required property url slotUri
}
