import QtQuick
import QtQuick.Controls

// A short notice centred at the bottom of the item it is declared in, for a few seconds: something the user
// asked for could not be done (a favorite or a setting that could not be saved).
ToolTip {
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    timeout: 4000
}
