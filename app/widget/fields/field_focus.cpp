/*
 * Decides which keys count as a tap on a field, and moves the focus onward from one.
 */
#include "app/widget/fields/field_focus.h"

#include <QKeyEvent>
#include <QWidget>

namespace field_focus {

bool isActivationKey(const QKeyEvent* event)
{
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void focusNextField(QWidget* from)
{
    if (!from)
        return;
    // The focus chain is a ring, so the walk ends back at the start; if no widget qualifies, the
    // focus stays put.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        // Children of the start widget are skipped, so a composite field is left as a whole.
        if (w->window() == from->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy() && !from->isAncestorOf(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace field_focus
