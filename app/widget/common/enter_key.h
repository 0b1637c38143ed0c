#pragma once
// A focused button of the form kit answers Enter and Return as it answers Space: Qt's own
// buttons take only Space outside a dialog's default button.

#include <QAbstractButton>
#include <QKeyEvent>

namespace enter_key {

// Clicks `button` for an Enter or Return press (not a repeat); true when it did.
inline bool clickOnEnter(QAbstractButton* button, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || others != Qt::NoModifier)
        return false;
    event->accept();
    if (!event->isAutoRepeat() && button->isEnabled())
        button->click();
    return true;
}

} // namespace enter_key
