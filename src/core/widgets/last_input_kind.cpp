/*
 * Filters events at the application object and reduces them to one flag, which signals only when
 * it flips. The events themselves travel on unchanged.
 */
#include "last_input_kind.h"

#include <QCoreApplication>
#include <QEvent>

namespace kestrel {

LastInputKind::LastInputKind(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool LastInputKind::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        setPointer(false);
        break;
    // Only presses count: moves and releases reach the default branch, so a drifting mouse leaves
    // the flag alone.
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setPointer(true);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void LastInputKind::setPointer(bool pointer)
{
    if (_pointer == pointer)
        return;
    _pointer = pointer;
    emit pointerChanged();
}

} // namespace kestrel
