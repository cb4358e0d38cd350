pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Localization
import Kestrel.Player
import Kestrel.State
import Kestrel.Theme
import Kestrel.Video
import Kestrel.Widgets

// The stream's figures in a box at the top end corner of the player, read again every second while shown,
// then the picture's aspect mode as a row that Enter moves to the next mode, and, when the stream offers a
// choice, its audio and subtitle tracks as rows for the remote (Up and Down move, Enter plays the track, the
// playing ones are checked). Shown, it holds the focus: Back and Escape ask to close it, and the arrows stay
// inside it.
FocusScope {
    id: panel

    property VideoPlayer player
    property AspectModeState aspect
    property bool open: false

    signal closeRequested

    objectName: "streamInfoPanel"
    implicitWidth: 340
    implicitHeight: box.implicitHeight
    visible: open
    // Opening it takes the focus to the menu's selected row, else to the picture row.
    onOpenChanged: {
        info.active = open;
        // Closed, it gives the focus back to its scope: a hidden row must not keep it.
        if (!open) {
            focus = false;
            return;
        }
        forceActiveFocus();
        (menu.selectedRow() ?? pictureRow).forceActiveFocus();
    }

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Back:
        case Qt.Key_Escape:
        case Qt.Key_Backspace:
            event.accepted = true;
            if (!event.isAutoRepeat)
                panel.closeRequested();
            break;
        case Qt.Key_Up:
        case Qt.Key_Down:
            event.accepted = true;
            menu.move(event.key === Qt.Key_Down ? 1 : -1);
            break;
        case Qt.Key_Left:
        case Qt.Key_Right:
            event.accepted = true;
            break;
        default:
            event.accepted = false;
        }
    }

    StreamInfoState {
        id: info
        scope: ProviderScope
        player: panel.player
    }

    Rectangle {
        id: box
        anchors.fill: parent
        implicitHeight: content.implicitHeight + 2 * content.anchors.margins
        radius: Units.radiusRoomy
        color: Theme.playerOverlayFill
        border.width: 1
        border.color: Theme.hairline

        Column {
            id: content
            anchors.fill: parent
            anchors.margins: Units.spacingLarge
            spacing: Units.spacingCompact

            Text {
                objectName: "streamInfoTitle"
                width: parent.width
                text: Localization.strings.streamInfoTitle
                color: Theme.text
                font.pixelSize: TextStyles.titleMedium
                font.bold: true
                horizontalAlignment: Text.AlignLeft
            }

            Grid {
                objectName: "figures"
                width: parent.width
                columns: 2
                columnSpacing: Units.spacingLarge
                rowSpacing: Units.spacingXxSmall

                Figure {
                    text: Localization.strings.streamInfoResolution
                }
                Value {
                    objectName: "resolution"
                    text: info.resolution
                }
                Figure {
                    text: Localization.strings.streamInfoFrameRate
                }
                Value {
                    objectName: "frameRate"
                    text: info.frameRate
                }
                Figure {
                    text: Localization.strings.streamInfoVideo
                }
                Value {
                    objectName: "videoCodec"
                    text: info.videoCodec
                }
                Figure {
                    text: Localization.strings.streamInfoAudio
                }
                Value {
                    objectName: "audioCodec"
                    text: info.audioCodec
                }
                Figure {
                    text: Localization.strings.streamInfoBitrate
                }
                Value {
                    objectName: "bitrate"
                    text: info.bitrate
                }
                Figure {
                    text: Localization.strings.streamInfoBuffer
                }
                Value {
                    objectName: "buffered"
                    text: info.buffered
                }
                Figure {
                    text: Localization.strings.streamInfoFrames
                }
                Value {
                    objectName: "droppedFrames"
                    text: info.droppedFrames
                }
            }

            TvFocusableAction {
                id: pictureRow
                objectName: "pictureRow"
                width: parent.width
                implicitHeight: Units.chipHeight
                highlightRadius: Units.radiusSmall
                onActivated: panel.aspect?.selectNextMode()

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: Units.spacingSmall
                    anchors.rightMargin: Units.spacingSmall
                    spacing: Units.spacingCompact

                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "aspect_ratio"
                        size: 20
                    }
                    Figure {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Localization.strings.streamInfoPicture
                    }
                    Value {
                        objectName: "pictureMode"
                        anchors.verticalCenter: parent.verticalCenter
                        text: panel.aspect?.modeName ?? ""
                    }
                }
            }

            Text {
                width: parent.width
                visible: info.hasTrackMenu
                text: Localization.strings.streamInfoTracks
                color: Theme.secondaryText
                font.pixelSize: TextStyles.labelLarge
                horizontalAlignment: Text.AlignLeft
            }

            Column {
                id: menu
                objectName: "trackMenu"
                width: parent.width
                visible: info.hasTrackMenu

                // The row of the first selected track, else the first row; none without a menu.
                function selectedRow(): Item {
                    for (let i = 0; i < rows.count; ++i) {
                        const row = rows.itemAt(i) as TrackRow;
                        if (row && row.selected)
                            return row;
                    }
                    return rows.itemAt(0);
                }

                // Moves the focus step rows on through the picture row and the track rows, staying at the ends.
                function move(step: int) {
                    const focusable = [pictureRow];
                    for (let i = 0; i < rows.count; ++i)
                        focusable.push(rows.itemAt(i));
                    const at = Math.max(0, focusable.findIndex(row => row.activeFocus));
                    focusable[Math.max(0, Math.min(focusable.length - 1, at + step))].forceActiveFocus();
                }

                Repeater {
                    id: rows
                    model: info.hasTrackMenu ? info.tracks : null

                    TrackRow {
                        width: menu.width
                        onActivated: info.selectTrack(index)
                    }
                }
            }
        }
    }

    component Figure: Text {
        color: Theme.secondaryText
        font.pixelSize: TextStyles.bodyMedium
    }

    component Value: Text {
        color: Theme.text
        font.pixelSize: TextStyles.bodyMedium
    }

    // One track: its kind, its name and a check when it plays.
    component TrackRow: TvFocusableAction {
        id: row

        required property int index
        required property bool isAudio
        required property bool isOff
        required property string label
        required property bool selected

        objectName: "trackRow" + index
        implicitHeight: Units.chipHeight
        highlightRadius: Units.radiusSmall

        Row {
            anchors.fill: parent
            anchors.leftMargin: Units.spacingSmall
            anchors.rightMargin: Units.spacingSmall
            spacing: Units.spacingCompact

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: row.isAudio ? "audiotrack" : (row.isOff ? "subtitles_off" : "subtitles")
                size: 20
            }
            Text {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * 20 - 2 * parent.spacing
                text: row.isOff ? Localization.strings.streamInfoSubtitlesOff : row.label
                color: Theme.text
                font.pixelSize: TextStyles.bodyMedium
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            MaterialIcon {
                objectName: "check"
                anchors.verticalCenter: parent.verticalCenter
                name: "check"
                size: 20
                opacity: row.selected ? 1 : 0
            }
        }
    }
}
