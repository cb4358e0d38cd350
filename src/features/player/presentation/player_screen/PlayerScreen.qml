pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kestrel.Ads
import Kestrel.Localization
import Kestrel.Player
import Kestrel.State
import Kestrel.Theme
import Kestrel.Video
import Kestrel.Widgets

// The full-screen player of one channel at "/player/:channelId". On black, bottom to top: what the session
// shows (the start-up poster, a loading, recovering or error panel, or the running video), the player's
// bottom banner (not over the poster) and the back button in the top start corner, which fades out while
// the video plays undisturbed. A tap anywhere shows the back button again; a mouse double click on the video
// toggles the desktop window's full screen. Both forms take the focus and leave on the back keys (Escape,
// Backspace, the remote's Back: a phone form on a desktop has a keyboard too); Space pauses and resumes the
// video while no overlay holds the keys, and A (or the remote's Zoom key) moves the picture to its next aspect
// mode (fit, fill, zoom; kept for the channel), naming it for a moment under the zapping note.
// Over it all, the channel switching of the zapping state: the banner of the playing channel at the top,
// the number being typed and its note in the top end corner, and the channel list at the start edge. Both
// forms take the zapping keys; the list takes them before the back handler, so Back closes it first.
// The rules, timers and the way out all live in the session and the zapping state; this file only draws
// them.
FocusScope {
    id: screen

    // The location; its parameter channelId names the channel.
    property var route
    readonly property PlayerScreenState session: session
    readonly property PlayerZapState zap: zapState
    // The stream information panel: I or the remote's Info key toggles it, Back closes it.
    property bool streamInfoOpen: false

    onStreamInfoOpenChanged: {
        if (!streamInfoOpen)
            backHandler.forceActiveFocus();
    }
    Keys.onPressed: event => {
        const infoKey = event.key === Qt.Key_I || event.key === Qt.Key_Info;
        // A, or the remote's Zoom key: the picture's next aspect mode.
        const aspectKey = event.key === Qt.Key_A || event.key === Qt.Key_Zoom;
        // Space is the select key of an overlay's controls: it pauses only while neither overlay is open.
        const pauseKey = event.key === Qt.Key_Space && !zapState.panelOpen && !streamInfoOpen;
        event.accepted = (infoKey || aspectKey || pauseKey) && event.modifiers === Qt.NoModifier;
        if (!event.accepted || event.isAutoRepeat)
            return;
        if (infoKey)
            streamInfoOpen = !streamInfoOpen;
        else if (aspectKey)
            aspect.selectNextMode();
        else
            session.togglePausedByUser();
    }

    PlayerScreenState {
        id: session
        scope: ProviderScope
        page: screen
        channelId: screen.route ? screen.route.params.channelId : 0
    }

    PlayerZapState {
        id: zapState
        scope: ProviderScope
        channelId: screen.route ? screen.route.params.channelId : undefined
        overlayActive: screen.streamInfoOpen
    }

    AspectModeState {
        id: aspect
        scope: ProviderScope
        channelId: session.channelId
        player: session.surfacePlayer
    }

    PlayerMediaSessionLink {
        scope: ProviderScope
        session: session
        zap: zapState
    }

    TvBackHandler {
        id: backHandler
        objectName: "backHandler"
        anchors.fill: parent
        focus: true
        autofocus: true
        canRequestFocus: true
        onBack: session.requestExit()

        FocusScope {
            id: zapKeys
            objectName: "zapKeys"
            anchors.fill: parent
            focus: true
            Keys.onPressed: event => event.accepted = zapState.handleKey(event.key)

            Rectangle {
                id: page
                anchors.fill: parent
                // Nothing may paint behind a picture drawn into the window's frame.
                color: videoSurface.drawsIntoWindow ? "transparent" : Theme.playerBackground

                // A tap anywhere, also over the panels and the video: the video's own press handling only
                // watches, so both see the same press.
                TapHandler {
                    onTapped: session.handleSurfaceTap()
                }

                // Under the panels while a stream starts: libmpv opens it only once the surface has made its
                // render context. The spinner and the caption belong to the running video.
                VideoSurface {
                    id: videoSurface
                    objectName: "videoSurface"
                    width: screen.width
                    height: screen.height
                    readonly property bool showsVideo: session.content === PlayerScreenState.Video
                    player: session.surfacePlayer
                    showSpinner: showsVideo && session.showSpinner
                    caption: showsVideo ? session.caption : ""
                    onPointerPressed: (position, buttons, deviceType) => session.handleSurfacePointerDown(position,
                                                                                                         buttons, deviceType)
                }

                // A stream of sound alone has no picture: the channel stands in for it.
                Repeater {
                    model: session.content === PlayerScreenState.Video && session.player && session.player.soundOnly
                           ? 1 : 0

                    SoundOnlyCard {
                        width: screen.width
                        height: screen.height
                        name: zapState.channelName
                        logoUrl: zapState.channelLogoUrl
                    }
                }
                Repeater {
                    model: session.content === PlayerScreenState.Interstitial ? 1 : 0

                    StartupInterstitial {
                        width: screen.width
                        height: screen.height
                        takesFocus: Theme.isTv && !screen.streamInfoOpen && !zapState.panelOpen
                    }
                }
                Repeater {
                    model: session.content === PlayerScreenState.Loading ? 1 : 0

                    PlayerLoading {
                        width: screen.width
                        height: screen.height
                        message: session.message
                    }
                }
                Repeater {
                    model: session.content === PlayerScreenState.Recovering ? 1 : 0

                    PlayerRecovering {
                        width: screen.width
                        height: screen.height
                        message: session.message
                    }
                }
                Repeater {
                    model: session.content === PlayerScreenState.Error ? 1 : 0

                    PlayerError {
                        width: screen.width
                        height: screen.height
                        message: session.message
                    }
                }
                Repeater {
                    model: session.content === PlayerScreenState.Interstitial ? 0 : 1

                    ReviveBannerWidget {
                        objectName: "bottomBanner"
                        anchors.bottom: page.bottom
                        anchors.horizontalCenter: page.horizontalCenter
                        width: page.width
                        slot: AdSlots.ReviveAdSlot.playerBottomBanner
                        insets {
                            left: 12
                            top: 0
                            right: 12
                            bottom: 8
                        }
                    }
                }

                BackOverlay {
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.margins: Units.spacingLarge
                    shown: session.backOverlayVisible
                    onBack: session.requestExit()
                }

                ZapBanner {
                    anchors.top: parent.top
                    anchors.topMargin: Units.spacingLarge
                    anchors.horizontalCenter: parent.horizontalCenter
                    shown: zapState.bannerVisible
                    number: zapState.channelNumber
                    name: zapState.channelName
                    logoUrl: zapState.channelLogoUrl
                }

                Column {
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: Units.spacingXxLarge
                    spacing: Units.spacingSmall

                    Text {
                        objectName: "typedNumber"
                        anchors.right: parent.right
                        visible: zapState.typedNumber !== ""
                        text: zapState.typedNumber
                        color: Theme.text
                        style: Text.Outline
                        styleColor: Theme.playerBackground
                        font.pixelSize: TextStyles.displaySmall * 2
                        font.bold: true
                    }
                    Note {
                        objectName: "zapNote"
                        text: zapState.note
                    }
                    Note {
                        objectName: "aspectNote"
                        text: aspect.note
                    }
                }

                Repeater {
                    model: zapState.panelOpen ? 1 : 0

                    ChannelListPanel {
                        anchors.top: page.top
                        anchors.bottom: page.bottom
                        anchors.left: page.left
                        zap: zapState
                    }
                }
            }

            StreamInfoPanel {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Units.spacingLarge
                player: session.player
                aspect: aspect
                open: screen.streamInfoOpen
                onCloseRequested: screen.streamInfoOpen = false
            }
        }
    }

    // The start-up poster, centred on black.
    // In the TV form the poster takes the focus as it shows, unless a panel holds it, so that select opens its
    // target like a tap; the player's keys (Back, the channel keys) still reach the player through it.
    component StartupInterstitial: Item {
        id: interstitial

        property bool takesFocus

        objectName: "startupInterstitial"

        Component.onCompleted: {
            if (interstitial.takesFocus)
                poster.takeFocus();
        }

        DefaultPosterAd {
            id: poster
            anchors.centerIn: parent
            width: parent.width
            maxWidth: Theme.isTv ? 540 : 320
            cornerRadius: Theme.isTv ? Units.radiusHuge : Units.radiusXxLarge
            carouselKey: "playback-startup-interstitial"
            insets {
                left: 24
                top: 24
                right: 24
                bottom: 24
            }
        }
    }

    // A spinner over the message, centred.
    component PlayerLoading: Item {
        id: loading

        property string message
        property real padding: 0

        objectName: "loadingPanel"

        Column {
            anchors.centerIn: parent
            width: loading.width - 2 * loading.padding
            spacing: Units.spacingLarge

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: true
            }
            PanelMessage {
                width: parent.width
                text: loading.message
            }
        }
    }

    // The same while a recovery is under way.
    component PlayerRecovering: PlayerLoading {
        objectName: "recoveringPanel"
        padding: Units.spacingXxLarge
    }

    // The error icon over the message, centred. Recovery is automatic or the user leaves: no retry here.
    component PlayerError: Item {
        id: error

        property string message

        objectName: "errorPanel"

        Column {
            anchors.centerIn: parent
            width: error.width - 2 * Units.spacingXxLarge
            spacing: Units.spacingLarge

            MaterialIcon {
                objectName: "errorIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                name: "error_outline"
                size: 56
            }
            PanelMessage {
                width: parent.width
                text: error.message
            }
        }
    }

    // A short note in the top end corner, shown while it has a text.
    component Note: Text {
        anchors.right: parent.right
        visible: text !== ""
        color: Theme.text
        style: Text.Outline
        styleColor: Theme.playerBackground
        font.pixelSize: TextStyles.titleLarge
    }

    component PanelMessage: Text {
        objectName: "message"
        color: Theme.text
        font.pixelSize: TextStyles.bodyLarge
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    // The back button on a dark rounded box. Hiding fades it out and stops it taking input at once.
    component BackOverlay: Rectangle {
        id: overlay

        property bool shown: true

        signal back

        objectName: "backOverlay"
        implicitWidth: backButton.implicitWidth
        implicitHeight: backButton.implicitHeight
        radius: Units.radiusRoomy
        color: Theme.playerOverlayFill
        border.width: 1
        border.color: Theme.hairline
        opacity: shown ? 1 : 0
        visible: opacity > 0
        enabled: shown

        Behavior on opacity {
            NumberAnimation {
                duration: Units.durationFrame
            }
        }

        ToolButton {
            id: backButton
            objectName: "backButton"
            anchors.centerIn: parent
            focusPolicy: Qt.NoFocus
            Accessible.name: Localization.strings.back
            ToolTip.visible: hovered
            ToolTip.text: Localization.strings.back
            contentItem: MaterialIcon {
                name: "arrow_back"
                mirrored: true
            }
            onClicked: overlay.back()
        }
    }
}
