#pragma once
// Painted controls show their focus look only when the focus came from the keyboard (Tab,
// Backtab, a shortcut), not when a window hands its first focus out or a click takes it.

class QWidget;

struct FocusRing {
    // Starts following how `widget` gets its focus.
    static void track(QWidget* widget);
    // `widget` has the focus and got it from the keyboard.
    static bool visible(const QWidget* widget);
    // From `widget`'s paintEvent: a ring just inside its edge while visible(), for a control
    // that has no focus look of its own.
    static void paint(QWidget* widget, double radius);
};
