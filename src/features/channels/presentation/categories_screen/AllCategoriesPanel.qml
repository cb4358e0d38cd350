import QtQuick
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.State
import Kestrel.Theme
import Kestrel.Widgets

// Every category: a spinner over "Loading categories..." while they load, the error panel with Retry when
// they fail, and once loaded an empty panel or the grid of cards.
//
// Not ComponentBehavior: Bound: Qt 6.4's Loader, which builds AsyncValueWidget's data view, refuses
// components of bound files. The data view therefore reads nothing around it: its list comes as the value.
FocusScope {
    id: panel

    CategoriesState {
        id: categoriesState
        scope: ProviderScope
    }

    AsyncValueWidget {
        anchors.fill: parent
        focus: true
        value: categoriesState.loadState
        loadingMessage: Localization.strings.loadingCategories
        onRetry: categoriesState.loadState.retry()
        delegate: FocusScope {
            id: dataView

            property CategoryListModel value

            focus: true

            EmptyState {
                objectName: "emptyPanel"
                anchors.fill: parent
                visible: dataView.value !== null && dataView.value.count === 0
                icon: "category"
                title: Localization.strings.noCategoriesYet
                message: Localization.strings.categoriesReturnedByApiWillAppearHere
            }
            CategoryCardsGrid {
                anchors.fill: parent
                focus: true
                visible: dataView.value !== null && dataView.value.count > 0
                model: dataView.value
                tv: Theme.isTv
            }
        }
    }
}
