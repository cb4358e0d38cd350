pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.Ads
import Kestrel.State
import Kestrel.Theme

// The server's ad page of `slot`, inside the margins `insets`: the full width and exactly the slot's height,
// with rounded corners. Its address is the slot's slot_url with the query "v=<configVersion>" only, and a new
// configuration version replaces the view (so the page reloads). Nothing, at zero size, while the active
// configuration does not enable the slot or its address cannot be parsed.
Item {
    id: root

    property int slot: AdSlots.ReviveAdSlot.homeBanner
    property adInsets insets

    // The view of the page (what reviveBannerViewBuilderProvider makes), or null.
    readonly property Item pageView: internal.view

    implicitHeight: state.hasPage ? insets.top + state.slotHeight + insets.bottom : 0

    ReviveBannerState {
        id: state
        scope: ProviderScope
        slot: root.slot
        onViewChanged: internal.rebuild()
    }

    Component.onCompleted: internal.rebuild()

    Item {
        id: box
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: root.insets.left
        anchors.rightMargin: root.insets.right
        anchors.topMargin: root.insets.top
        height: state.slotHeight
        visible: state.hasPage
        layer.enabled: state.hasPage
        layer.effect: Effects.OpacityMask {
            maskSource: cornerMask
        }
    }

    Rectangle {
        id: cornerMask
        anchors.fill: box
        radius: Units.radiusRoomy
        antialiasing: true
        visible: false
    }

    LoggingCategory {
        id: log
        name: "kestrel.ads"
    }

    QtObject {
        id: internal

        property Item view: null

        function rebuild(): void {
            if (internal.view)
                internal.view.destroy();
            internal.view = null;
            if (!state.hasPage)
                return;
            const component = Qt.createComponent(state.viewComponent);
            const view = component.status === Component.Ready ? component.createObject(box, {
                key: state.key,
                slotUri: state.slotUri,
                height: state.slotHeight
            }) : null;
            if (!view) {
                console.warn(log, "cannot make the ad page view", state.viewComponent, component.errorString());
                return;
            }
            view.width = Qt.binding(() => box.width);
            view.height = Qt.binding(() => box.height);
            internal.view = view;
        }
    }
}
