pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.WebView

// A slot's ad page in the embedded web view, over the whole item. While the page loads the view stays
// transparent; when the view cannot show the page (a refused address, a failed load, a crashed page) it is
// an empty box of zero height.
Item {
    id: root

    // The identity key of the page ("home_banner:7"): a new key means a new view.
    required property string key
    required property url slotUri

    readonly property bool isLoading: page.loading
    readonly property bool hasError: page.failed

    EmbeddedWebView {
        id: page
        objectName: "slotWebView"
        width: root.width
        height: implicitHeight
        pageHeight: root.height
        url: root.slotUri
    }
}
