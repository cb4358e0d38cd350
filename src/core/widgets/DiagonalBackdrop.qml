import QtQuick
import QtQuick.Shapes as Shapes
import Kestrel.Theme

// The dark full-screen backdrop of the launch and required-update screens: a diagonal gradient from the
// top-left corner to the bottom-right one, lighter in the middle. It keeps its direction in right-to-left
// layouts.
Shapes.Shape {
    id: backdrop

    Shapes.ShapePath {
        strokeWidth: -1
        fillGradient: Shapes.LinearGradient {
            x1: 0
            y1: 0
            x2: backdrop.width
            y2: backdrop.height
            GradientStop { position: 0.0; color: Theme.backdropEdge }
            GradientStop { position: 0.5; color: Theme.backdropMiddle }
            GradientStop { position: 1.0; color: Theme.backdropEdge }
        }
        startX: 0
        startY: 0
        PathLine { x: backdrop.width; y: 0 }
        PathLine { x: backdrop.width; y: backdrop.height }
        PathLine { x: 0; y: backdrop.height }
        PathLine { x: 0; y: 0 }
    }
}
