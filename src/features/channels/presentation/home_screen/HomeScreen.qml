pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.Ads
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Router
import Kestrel.State
import Kestrel.Theme
import Kestrel.Widgets

// The main page: a search field, a strip of categories and the grid of the selected category's channels,
// with the watch history and a refresh. On the phone the toolbar, the category tabs and the banner stay put
// above the scrolling grid; in TV form the category cards and the banner scroll with the grid and the search
// sits in the page header. A change of view mode cross-fades between the two layouts.
AppScaffold {
    id: home

    // The location shown; this page takes no parameters.
    property var route
    readonly property HomeScreenState homeState: homeState
    // What the category strips show: "loading", "error" or "data". A failure shows at once, also while the
    // categories wait to be fetched again.
    readonly property string categoriesShown: categoriesState.loadState ? categoriesState.loadState.shown :
                                                                          "loading"

    // Arrow-down in the TV search field: the focus leaves the field for the first channel card, if the grid
    // shows one.
    signal moveToTvChannels

    function focusFirstTvChannel() {
        home.moveToTvChannels();
    }

    function focusTvSearch() {
        tvSearch.forceActiveFocus();
    }

    title: "Kestrel TV"
    currentIndex: 0
    showHistoryAction: false
    actions: Theme.isTv ? tvHeaderActions : []
    body: layoutsComponent

    // The TV page header: the search field, the watch history and the refresh.
    property list<Item> tvHeaderActions: [
        // A focus scope, so that the header's row sees the focus inside it and the arrows move on from it.
        FocusScope {
            implicitWidth: 420
            implicitHeight: tvSearch.implicitHeight

            SearchField {
                id: tvSearch
                width: parent.width
                focus: true
                screenState: homeState
                tv: true
                Keys.onDownPressed: home.focusFirstTvChannel()
            }
        },
        HeaderAction {
            objectName: "historyButton"
            iconName: "history"
            label: Localization.strings.watchHistory
            onActivated: Router.push("/history")
        },
        HeaderAction {
            objectName: "refreshButton"
            iconName: "refresh"
            label: Localization.strings.refresh
            onActivated: homeState.refresh()
        }
    ]

    HomeScreenState {
        id: homeState
        scope: ProviderScope
    }

    CategoriesState {
        id: categoriesState
        scope: ProviderScope
    }

    Component {
        id: layoutsComponent

        FocusScope {
            PhoneHomeLayout {
                objectName: "phoneLayout"
                anchors.fill: parent
                active: !Theme.isTv
                focus: active
                screenState: homeState
                categories: categoriesState
                categoriesShown: home.categoriesShown
            }
            TvHomeLayout {
                objectName: "tvLayout"
                anchors.fill: parent
                active: Theme.isTv
                focus: active
                page: home
                categories: categoriesState
                categoriesShown: home.categoriesShown
            }
        }
    }

    // One layout: built while its mode is on and while it fades out after the mode has changed.
    component FadingLayout: FocusScope {
        id: fading

        property bool active
        default property alias content: slot.data
        // Built while it shows or fades. Not `visible`, which also turns false while another page covers this
        // one: the layout, its scroll position and its focus wait underneath for Back.
        readonly property bool built: opacity > 0

        opacity: active ? 1 : 0
        visible: built
        enabled: active

        Behavior on opacity {
            NumberAnimation {
                duration: Units.durationFade
            }
        }

        FocusScope {
            id: slot
            anchors.fill: parent
            focus: true
        }
    }

    component PhoneHomeLayout: FadingLayout {
        id: phone

        required property HomeScreenState screenState
        required property CategoriesState categories
        required property string categoriesShown

        Repeater {
            model: phone.built ? 1 : 0

            ColumnLayout {
                width: phone.width
                height: phone.height
                spacing: 0

                // The toolbar: the search field, the watch history and the refresh.
                Pane {
                    objectName: "homeToolbar"
                    Layout.fillWidth: true
                    Layout.margins: Units.spacingMedium
                    padding: Units.spacingSmall
                    background: Rectangle {
                        radius: Theme.cardRadius
                        color: Theme.cardColor
                        border.color: Theme.cardBorder
                    }

                    RowLayout {
                        anchors.fill: parent
                        spacing: Units.spacingXxSmall

                        SearchField {
                            Layout.fillWidth: true
                            screenState: phone.screenState
                        }
                        ToolbarButton {
                            objectName: "historyButton"
                            iconName: "history"
                            label: Localization.strings.watchHistory
                            onClicked: Router.push("/history")
                        }
                        ToolbarButton {
                            objectName: "refreshButton"
                            iconName: "refresh"
                            label: Localization.strings.refresh
                            onClicked: phone.screenState.refresh()
                        }
                    }
                }
                CategoryNameStrip {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                    screenState: phone.screenState
                    categories: phone.categories
                    shown: phone.categoriesShown
                }
                SlotBannerAd {
                    Layout.fillWidth: true
                    slot: AdSlots.ReviveAdSlot.homeBanner
                    maxWidth: Units.contentMaxWidth
                }
                ChannelsList {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    tv: false
                    categoryId: phone.screenState.selectedCategoryId
                    query: phone.screenState.query
                }
            }
        }
    }

    component TvHomeLayout: FadingLayout {
        id: tvLayout

        required property var page
        required property CategoriesState categories
        required property string categoriesShown

        Repeater {
            model: tvLayout.built ? 1 : 0

            TvHomeGrid {
                width: tvLayout.width
                height: tvLayout.height
                focus: true
                page: tvLayout.page
                categories: tvLayout.categories
                categoriesShown: tvLayout.categoriesShown
            }
        }
    }

    // The search field of both modes: the search text exactly as typed, a search icon in front and a clear
    // button while it holds text.
    component SearchField: TextField {
        id: field

        required property HomeScreenState screenState
        property bool tv

        objectName: "home.search"
        text: screenState.query
        placeholderText: tv ? Localization.strings.searchChannelsOrCategories : Localization.strings.searchChannels
        horizontalAlignment: TextInput.AlignLeft
        leftPadding: LayoutMirroring.enabled ? 44 : Units.spacingSection
        rightPadding: LayoutMirroring.enabled ? Units.spacingSection : 44
        EnterKey.type: Qt.EnterKeySearch
        onTextEdited: screenState.query = text

        MaterialIcon {
            anchors.left: parent.left
            anchors.leftMargin: Units.spacingCompact
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: 22
            color: Theme.secondaryText
        }
        ToolButton {
            objectName: "clearSearch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: field.text.length > 0
            focusPolicy: Qt.NoFocus
            Accessible.name: Localization.strings.clearSearch
            ToolTip.visible: hovered
            ToolTip.text: Localization.strings.clearSearch
            contentItem: MaterialIcon {
                name: "close"
                size: 20
            }
            onClicked: field.screenState.query = ""
        }
    }

    component ToolbarButton: ToolButton {
        id: button

        required property string iconName
        required property string label

        Accessible.name: label
        ToolTip.visible: hovered
        ToolTip.text: label
        contentItem: MaterialIcon {
            name: button.iconName
        }
    }

    // A round icon button of the TV page header.
    component HeaderAction: TvFocusableAction {
        id: action

        required property string iconName
        required property string label

        implicitWidth: Units.iconButton
        implicitHeight: Units.iconButton
        highlightRadius: Units.radiusTile
        Accessible.role: Accessible.Button
        Accessible.name: label
        ToolTip.visible: showFocusHighlight
        ToolTip.text: label

        Rectangle {
            width: Units.iconButton
            height: Units.iconButton
            radius: Units.radiusTile
            color: Theme.primaryContainer

            MaterialIcon {
                anchors.centerIn: parent
                name: action.iconName
            }
        }
    }
}
