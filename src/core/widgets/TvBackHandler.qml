import QtQuick
import Kestrel.Widgets

// Turns the back keys of remote controls and keyboards into one debounced `back` for the content it wraps.
// Back keys: Escape, Backspace and Qt.Key_Back. Qt.Key_Back is what a TV remote's Back key and the Browser
// Back key of keyboards arrive as; a game controller's B button reaches the application as Qt.Key_Back too
// (Android turns a B that nothing handles into Back, and Qt has no key of its own for it).
// Only the first key-down of a press counts: auto-repeats and releases pass on. Every back key-down is
// consumed, also when the process-wide gate swallows it, so no other back action fires for that press.
FocusScope {
    id: handler

    // False: the content is shown alone, without back handling.
    property bool active: true
    // Take focus when created.
    property bool autofocus: false
    // False: the handler itself never takes focus (nor through Tab) and only sees keys that bubble up
    // from focused content inside it.
    property bool canRequestFocus: true

    signal back

    function isBackKey(key: int): bool {
        return key === Qt.Key_Escape || key === Qt.Key_Backspace || key === Qt.Key_Back;
    }

    activeFocusOnTab: active && canRequestFocus
    Keys.enabled: active
    Keys.onPressed: event => {
        if (event.isAutoRepeat || !handler.isBackKey(event.key)) {
            event.accepted = false;
            return;
        }
        event.accepted = true;
        if (TvBackPressGate.tryConsume())
            handler.back();
    }

    Component.onCompleted: {
        if (active && autofocus && canRequestFocus)
            forceActiveFocus();
    }
}
