pragma Singleton
import QtQuick

// The Material Design icon font, loaded once for the whole interface, and the code points of the icons
// the screens ask for by name.
QtObject {
    readonly property FontLoader loader: FontLoader {
        source: "fonts/MaterialIcons-Regular.ttf"
    }
    readonly property string family: loader.name

    readonly property var codePoints: ({
            "arrow_back": 0xe5c4,
            "arrow_forward": 0xe5c8,
            "aspect_ratio": 0xe85b,
            "category": 0xe574,
            "check_circle": 0xe86c,
            "chevron_right": 0xe5cc,
            "clear": 0xe14c,
            "close": 0xe5cd,
            "cloud_off": 0xe2c1,
            "download": 0xf090,
            "error_outline": 0xe001,
            "favorite": 0xe87d,
            "favorite_border": 0xe87e,
            "fiber_manual_record": 0xe061,
            "grid_view": 0xe9b0,
            "history": 0xe889,
            "hourglass_empty": 0xe88b,
            "home": 0xe88a,
            "keyboard_arrow_down": 0xe313,
            "keyboard_arrow_up": 0xe316,
            "language": 0xe894,
            "live_tv": 0xe639,
            "pause_circle_outline": 0xe036,
            "play_arrow": 0xe037,
            "play_circle_outline": 0xe039,
            "refresh": 0xe5d5,
            "search": 0xe8b6,
            "settings": 0xe8b8,
            "smartphone": 0xe32c,
            "storage": 0xe1db,
            "system_update": 0xe62a,
            "translate": 0xe8e2,
            "tv": 0xe333
        })
}
