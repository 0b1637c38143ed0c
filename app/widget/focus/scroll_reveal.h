#pragma once
// Animated scrolling of every QScrollArea around a widget (innermost first), used to bring a
// field to view after a failed submit, a focus stop when focus arrives and a floating list
// when it opens. Areas that cannot scroll, or a widget outside any area, are left alone.

class QWidget;
class QEasingCurve;

class ScrollReveal {
public:
    // Places `widget` at `alignment` of each area's visible height: 0 top edge at the top,
    // 0.5 centred, 1 bottom edge at the bottom (as far as the area's range allows).
    static void ensureVisible(QWidget* widget, double alignment, int durationMs, const QEasingCurve& curve);
    // Scrolls only as far as needed for the widget's bottom edge to show; nothing when it does.
    static void revealBottom(QWidget* widget, int durationMs, const QEasingCurve& curve);
};
