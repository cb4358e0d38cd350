#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QQuickWindow;

namespace kestrel::testing {

// What a user sees of the focus, read off the scene: where it is, whether it is drawn, and what else on the
// screen could take it.
namespace focus_probe {

// The page the stack shows on top (null before the first).
[[nodiscard]] QQuickItem *topPage(const QQuickWindow *window);
// Whether the page stack is between two pages.
[[nodiscard]] bool pagesMoving(const QQuickWindow *window);

// "objectName:Type < parent < ..." from the item up to the window, for failure reports.
[[nodiscard]] QString describe(const QQuickItem *item);

// Why the focused item cannot be what the user is on now: none, hidden, outside the window or its
// scrolled-off part of a list, under another page, or without a focus highlight. Empty when all is well.
[[nodiscard]] QString problem(const QQuickWindow *window);

// The controls of the top page (and its popups) that a user can see and could move to: focusable by Tab,
// enabled, shown, inside the window and their clipping parents.
[[nodiscard]] std::vector<QQuickItem *> reachableControls(const QQuickWindow *window);
// The first of those lying toward an arrow key from item: past its edge in that direction and overlapping its
// extent across (the beam a remote's arrow follows); null when the item is at the edge of the screen's controls.
[[nodiscard]] QQuickItem *controlToward(const QQuickWindow *window, const QQuickItem *item, int arrowKey);

// What a key can change that the user sees: the texts shown on the top page and its popups, the current rows
// of their lists, a text field's cursor, and the state of the focused control and its parents (checked,
// selected, current index).
[[nodiscard]] QString visibleState(const QQuickWindow *window);

// Whether select has nothing to do: the focused control is a choice already made (a selected category, the
// current language) or shows it has no action now ("Stream not ready"), or the list the keys move stands on a
// row shown as unavailable.
[[nodiscard]] bool withoutAction(const QQuickWindow *window, const QQuickItem *item);

// Whether the focus is on one of the player's own surfaces: the picture, or the stream information without
// tracks to choose, where the keys act on what fills the screen and no control is to be marked.
[[nodiscard]] bool onPlayerSurface(const QQuickItem *item);

// Whether the item is (inside) a text field.
[[nodiscard]] bool inTextInput(const QQuickItem *item);

} // namespace focus_probe

} // namespace kestrel::testing
