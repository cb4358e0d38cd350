/*
 * Drives the application's window with synthetic input and reads its item tree. Key presses and
 * clicks go through QTest and then settle, so that later lookups see their effect. Lookups share
 * one walk that skips hidden subtrees, and names match by prefix.
 */
#include "app_user.h"

#include "crawl_app.h"
#include "focus_probe.h"

#include <QQuickWindow>
#include <QTest>

namespace kestrel::testing {

namespace {

constexpr int afterInput = 300;
constexpr int waitStep = 50;

bool reallyShown(const QQuickItem *item)
{
    // Opacity is each item's own value, so a transparent ancestor is found only by climbing the
    // parents.
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0.0)
            return false;
    }
    return item->width() > 0 && item->height() > 0;
}

// Visits parents before children. Size is not tested here, so the children of a zero-sized item
// are still reached.
void collect(QQuickItem *item, const std::function<void(QQuickItem *)> &visit)
{
    if (!item->isVisible() || item->opacity() <= 0.0)
        return;
    visit(item);
    for (QQuickItem *child : item->childItems())
        collect(child, visit);
}

} // namespace

void AppUser::press(int key)
{
    QTest::keyClick(_app.window(), Qt::Key(key));
    _app.settle(afterInput);
}

bool AppUser::focusByKeys(int key, const QString &name, int limit)
{
    // Checks once more than it presses: a limit of 8 gives up to 9 checks, the first before any
    // key.
    for (int i = 0; i <= limit; ++i) {
        if (focusName().startsWith(name))
            return true;
        if (i < limit)
            press(key);
    }
    return false;
}

bool AppUser::click(const QString &name)
{
    // A page still sliding in is not where it will rest.
    for (int waited = 0; focus_probe::pagesMoving(_app.window()) && waited < 2000; waited += 16)
        _app.settle(16);
    // Looked up only after the wait, which ends after 125 steps of 16 ms even if pages still move.
    QQuickItem *item = shown(name);
    if (!item)
        return false;
    const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(_app.window(), Qt::LeftButton, {}, middle.toPoint());
    _app.settle(afterInput);
    return true;
}

QQuickItem *AppUser::shown(const QString &name) const
{
    QQuickItem *page = focus_probe::topPage(_app.window());
    return page ? shownIn(page, name) : nullptr;
}

QQuickItem *AppUser::shownIn(QQuickItem *within, const QString &name)
{
    QQuickItem *found = nullptr;
    collect(within, [&](QQuickItem *item) {
        // The first match in walk order wins; reallyShown also covers ancestors above the starting
        // item, which the walk never sees.
        if (!found && item->objectName().startsWith(name) && reallyShown(item))
            found = item;
    });
    return found;
}

QStringList AppUser::shownTexts() const
{
    QStringList texts;
    collect(_app.window()->contentItem(), [&](QQuickItem *item) {
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty() && reallyShown(item))
            texts.append(text.toString());
    });
    return texts;
}

bool AppUser::reads(const QString &text) const
{
    for (const QString &shownText : shownTexts()) {
        if (shownText.contains(text))
            return true;
    }
    return false;
}

QString AppUser::focusName() const
{
    const QQuickItem *item = _app.window()->activeFocusItem();
    // Without a focused item the name is empty, which matches no non-empty prefix in focusByKeys.
    return item ? item->objectName() : QString();
}

bool AppUser::waitUntil(const std::function<bool()> &done, int ms)
{
    for (int waited = 0; waited <= ms; waited += waitStep) {
        if (done())
            return true;
        _app.settle(waitStep, waitStep);
    }
    // A last check, since the final settle may have made the condition true.
    return done();
}

} // namespace kestrel::testing
