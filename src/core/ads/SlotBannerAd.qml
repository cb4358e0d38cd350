pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Ads
import Kestrel.State

// A banner place of a screen: the server's ad page of `slot` while the active ads configuration enables
// that slot completely, otherwise the built-in banner (also before any configuration exists). `maxWidth`
// limits only the built-in banner.
Item {
    id: root

    property int slot: AdSlots.ReviveAdSlot.homeBanner
    property adInsets insets
    property real maxWidth: Infinity

    implicitHeight: column.implicitHeight

    ReviveBannerState {
        id: state
        scope: ProviderScope
        slot: root.slot
    }

    Column {
        id: column
        width: root.width

        Repeater {
            model: state.shouldShow ? 1 : 0

            ReviveBannerWidget {
                width: column.width
                slot: root.slot
                insets: root.insets
            }
        }

        Repeater {
            model: state.shouldShow ? 0 : 1

            DefaultBannerAd {
                width: column.width
                insets: root.insets
                maxWidth: root.maxWidth
            }
        }
    }
}
