import QtQuick

// The horizontally flicked view of a category strip. Right to left, the strip's first entry stands at its
// right end, so the view starts there.
Flickable {
    id: strip

    function showStart() {
        contentX = LayoutMirroring.enabled ? Math.max(0, contentWidth - width) : 0;
    }

    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    onContentWidthChanged: showStart()
    onWidthChanged: showStart()
    LayoutMirroring.onEnabledChanged: showStart()
}
