pragma Singleton
import QtQuick

// Font sizes of the type scale that the shared panels use, and the line height of running text.
QtObject {
    readonly property int displaySmall: 36
    readonly property int headlineSmall: 24
    readonly property int titleLarge: 22
    readonly property int titleMedium: 16
    readonly property int bodyLarge: 16
    readonly property int bodyMedium: 14
    readonly property int bodySmall: 12
    readonly property int labelLarge: 14
    readonly property int labelDense: 13 // a second line under a label
    readonly property int labelMedium: 12
    readonly property real paragraphLineHeight: 1.45 // notes and descriptions, a multiple of the font's
}
