/*
 * Turns key presses on chosen buttons into clicks. The filter is installed on each button, lets
 * focus moves, Escape and modifier keys through, and swallows every other key event.
 */
#include "PassoDaTastiera.h"

#include <QAbstractButton>
#include <QKeyEvent>

PassoDaTastiera::PassoDaTastiera(QObject* finestra, std::initializer_list<QAbstractButton*> pulsanti)
    : QObject(finestra)
{
    for (QAbstractButton* b : pulsanti)
        b->installEventFilter(this);
}

bool PassoDaTastiera::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape:
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return false;
    default:
        break;
    }
    // Only presses click, so each auto-repeat press steps once; releases are swallowed too.
    if (e->type() == QEvent::KeyPress)
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            b->click();
    return true;
}
