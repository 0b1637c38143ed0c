/*
 * Scrolls an anchor widget into view after a list opens, and takes focus or the on-screen keyboard
 * away on request, keeping no state between calls.
 */
#include "app/widget/focus/overlay_focus_helper.h"

#include "app/widget/focus/scroll_reveal.h"
#include "platform/state/clock.h"

#include <QApplication>
#include <QEasingCurve>
#include <QInputMethod>
#include <QPointer>
#include <QWidget>

void OverlayFocusHelper::scrollToReveal(QWidget* context)
{
    if (!context)
        return;
    QPointer<QWidget> target(context);
    bx::Clock::instance().singleShot(0, [target] {
        if (target && target->isVisible())
            ScrollReveal::revealBottom(target, kRevealDurationMs, QEasingCurve(QEasingCurve::OutCubic));
    }, context);
}

void OverlayFocusHelper::dismissKeyboardAndUnfocus(QWidget* context)
{
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->hasFocus())
        focused->clearFocus();
    if (QWidget* window = context ? context->window() : nullptr) {
        // A window remembers its focus child even while inactive, so that one is cleared too;
        // otherwise it would get the focus back on activation.
        if (QWidget* inside = window->focusWidget(); inside && inside != window)
            inside->clearFocus();
    }
}

void OverlayFocusHelper::hideKeyboardOnly() { QGuiApplication::inputMethod()->hide(); }

void KeyboardDismissHelper::dismiss(QWidget* context)
{
    if (QWidget* window = context ? context->window() : nullptr) {
        QWidget* focused = QApplication::focusWidget();
        // isAncestorOf looks only within one window, so a focused widget in another window keeps
        // its focus.
        if (focused && focused != window && window->isAncestorOf(focused))
            focused->clearFocus();
    }
    QGuiApplication::inputMethod()->hide();
}
