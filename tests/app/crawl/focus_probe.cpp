#include "focus_probe.h"

#include <QQuickWindow>

namespace kestrel::testing::focus_probe {

namespace {

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The opacity the item is drawn with: its own times its parents'.
qreal drawnOpacity(const QQuickItem *item)
{
    qreal opacity = 1;
    for (const QQuickItem *at = item; at; at = at->parentItem())
        opacity *= at->opacity();
    return opacity;
}

bool isAncestor(const QQuickItem *ancestor, const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

// Popups (menus, drop-downs) live in the window's overlay, above the pages.
bool inOverlay(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at->inherits("QQuickOverlay"))
            return true;
    }
    return false;
}

// Why the item is not where the user can see it whole: outside the window, or cut off by a parent that clips
// or scrolls it (a list's items scrolled away). Empty when at least nine tenths of it show.
QString whereHidden(const QQuickWindow *window, const QQuickItem *item)
{
    const QRectF rect = sceneRect(item);
    const qreal area = std::max(rect.width() * rect.height(), 1.0);
    const auto mostlyIn = [&](const QRectF &box) {
        const QRectF seen = rect.intersected(box);
        return seen.width() * seen.height() >= 0.9 * area;
    };
    if (!mostlyIn(QRectF(0, 0, window->width(), window->height())))
        return QStringLiteral("it lies outside the window");
    for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
        if ((at->clip() || at->inherits("QQuickFlickable")) && !mostlyIn(sceneRect(at)))
            return QStringLiteral("it is cut off by %1").arg(describe(at).section(u" < "_qs, 0, 0));
    }
    return {};
}

// The window's layer of popups (menus, drop-downs), above its content; null without one.
QQuickItem *overlayOf(const QQuickWindow *window)
{
    const QQuickItem *root = window->contentItem()->parentItem();
    for (QQuickItem *child : root ? root->childItems() : window->contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

bool onTop(const QQuickWindow *window, const QQuickItem *item)
{
    const QQuickItem *page = topPage(window);
    return inOverlay(item) || (page && isAncestor(page, item));
}

bool seen(const QQuickWindow *window, const QQuickItem *item)
{
    return item->isVisible() && drawnOpacity(item) > 0.01 && whereHidden(window, item).isEmpty();
}

void collectControls(const QQuickWindow *window, QQuickItem *item, std::vector<QQuickItem *> &into)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0.01)
        return;
    if (item->activeFocusOnTab() && seen(window, item))
        into.push_back(item);
    for (QQuickItem *child : item->childItems())
        collectControls(window, child, into);
}

// The texts shown, the rows that lists mark as current, and where a text field's cursor stands.
void collectShown(const QQuickItem *item, QString &into)
{
    if (!item->isVisible() || item->opacity() <= 0.01)
        return;
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput")) {
        into += item->property("text").toString();
        into += u'|';
    }
    if (item->inherits("QQuickTextInput"))
        into += u"cursor="_qs + item->property("cursorPosition").toString() + u'|';
    if (item->inherits("QQuickItemView"))
        into += u"current="_qs + item->property("currentIndex").toString() + u'|';
    for (const QQuickItem *child : item->childItems())
        collectShown(child, into);
}

} // namespace

QQuickItem *topPage(const QQuickWindow *window)
{
    const auto *stack = window->findChild<QQuickItem *>(QStringLiteral("pages"));
    return stack ? qobject_cast<QQuickItem *>(stack->property("currentItem").value<QObject *>()) : nullptr;
}

bool pagesMoving(const QQuickWindow *window)
{
    const auto *stack = window->findChild<QQuickItem *>(QStringLiteral("pages"));
    return stack && stack->property("busy").toBool();
}

QString describe(const QQuickItem *item)
{
    if (!item)
        return QStringLiteral("(nothing)");
    QStringList parts;
    for (const QQuickItem *at = item; at && parts.size() < 24; at = at->parentItem()) {
        QString type = QString::fromLatin1(at->metaObject()->className()).section(u"_QML"_qs, 0, 0);
        parts.append(at->objectName().isEmpty() ? type : at->objectName() + u':' + type);
    }
    return parts.join(u" < "_qs);
}

bool inTextInput(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at->inherits("QQuickTextInput") || at->inherits("QQuickTextEdit"))
            return true;
    }
    return false;
}

// Whether a shown list whose rows the keys move (the player's channel list) stands on a row it shows as
// unavailable (a channel that cannot be played).
bool onUnavailableRow(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    if (item->inherits("QQuickItemView")) {
        const auto *current = qobject_cast<QQuickItem *>(item->property("currentItem").value<QObject *>());
        if (current && !current->isEnabled())
            return true;
    }
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), onUnavailableRow);
}

bool onPlayerSurface(const QQuickItem *item)
{
    if (item && item->objectName() == u"zapKeys")
        return true;
    // The stream information and its rows: the arrows move between the rows, or meet the panel's edge.
    for (; item; item = item->parentItem()) {
        if (item->objectName() == u"streamInfoPanel")
            return true;
    }
    return false;
}

bool withoutAction(const QQuickWindow *window, const QQuickItem *item)
{
    if (item->objectName() == u"streamInfoPanel")
        return true; // figures to read, no track to choose
    if (const QQuickItem *page = topPage(window); page && onUnavailableRow(page))
        return true;
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at->property("showFocusHighlight").isValid()) {
            const QVariant hasAction = at->property("hasAction");
            return at->property("selected").toBool() || at->property("checked").toBool()
                || (hasAction.isValid() && !hasAction.toBool());
        }
    }
    return false;
}

QString problem(const QQuickWindow *window)
{
    const QQuickItem *focus = window->activeFocusItem();
    if (!focus || focus == window->contentItem())
        return QStringLiteral("nothing has the focus");
    if (!focus->isVisible())
        return QStringLiteral("the focused item is hidden");
    if (drawnOpacity(focus) <= 0.01)
        return QStringLiteral("the focused item is transparent");
    if (const QString hidden = whereHidden(window, focus); !hidden.isEmpty())
        return QStringLiteral("the focused item cannot be seen: ") + hidden;
    if (!onTop(window, focus))
        return QStringLiteral("the focused item is not on the page on top (%1)").arg(describe(topPage(window)));
    if (inTextInput(focus))
        return {}; // a text field shows its cursor
    if (onPlayerSurface(focus))
        return {};
    // The control that owns the focus draws its ring; the first one found above the item decides.
    for (const QQuickItem *at = focus; at; at = at->parentItem()) {
        const QVariant highlight = at->property("showFocusHighlight");
        if (highlight.isValid())
            return highlight.toBool() ? QString() : QStringLiteral("the focused control draws no focus highlight");
    }
    return QStringLiteral("the focused item is no control that draws a focus highlight");
}

std::vector<QQuickItem *> reachableControls(const QQuickWindow *window)
{
    std::vector<QQuickItem *> controls;
    // A popup that holds the focus keeps it: the page underneath is out of reach until it closes.
    QQuickItem *page = topPage(window);
    if (page && !inOverlay(window->activeFocusItem()))
        collectControls(window, page, controls);
    if (QQuickItem *overlay = overlayOf(window))
        collectControls(window, overlay, controls);
    return controls;
}

QQuickItem *controlToward(const QQuickWindow *window, const QQuickItem *item, int arrowKey)
{
    const QRectF from = sceneRect(item);
    const bool horizontal = arrowKey == Qt::Key_Left || arrowKey == Qt::Key_Right;
    for (QQuickItem *control : reachableControls(window)) {
        if (control == item || isAncestor(control, item) || isAncestor(item, control))
            continue;
        const QRectF to = sceneRect(control);
        const bool across = horizontal ? (to.bottom() > from.top() + 1 && to.top() < from.bottom() - 1)
                                       : (to.right() > from.left() + 1 && to.left() < from.right() - 1);
        bool past = false;
        switch (arrowKey) {
        case Qt::Key_Left:
            past = to.right() <= from.left() + 1;
            break;
        case Qt::Key_Right:
            past = to.left() >= from.right() - 1;
            break;
        case Qt::Key_Up:
            past = to.bottom() <= from.top() + 1;
            break;
        case Qt::Key_Down:
            past = to.top() >= from.bottom() - 1;
            break;
        }
        if (across && past)
            return control;
    }
    return nullptr;
}

QString visibleState(const QQuickWindow *window)
{
    QString state;
    if (const QQuickItem *page = topPage(window))
        collectShown(page, state);
    if (const QQuickItem *overlay = overlayOf(window))
        collectShown(overlay, state);
    for (const QQuickItem *at = window->activeFocusItem(); at; at = at->parentItem()) {
        for (const char *name : {"checked", "selected", "currentIndex"}) {
            const QVariant value = at->property(name);
            if (value.isValid())
                state += QString::fromLatin1(name) + u'=' + value.toString() + u';';
        }
    }
    return state;
}

} // namespace kestrel::testing::focus_probe
