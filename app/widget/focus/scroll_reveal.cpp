/*
 * Computes a scroll position for each vertical scroll area around a widget and animates the bar
 * there. Both public methods walk up the parents and differ only in the target they compute;
 * animateTo clamps it and keeps at most one named animation per bar.
 */
#include "app/widget/focus/scroll_reveal.h"

#include "app/widget/focus/clock_animation.h"

#include <QEasingCurve>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr const char* kAnimationName = "scrollRevealAnimation";

void animateTo(QScrollBar* bar, int target, int durationMs, const QEasingCurve& curve)
{
    // Clamping comes first, so a bar with range 0 to 0 always ends at its current value and starts
    // no animation.
    target = qBound(bar->minimum(), target, bar->maximum());
    // A newer request takes over from one still running on the same bar.
    delete bar->findChild<ClockAnimation*>(QLatin1String(kAnimationName), Qt::FindDirectChildrenOnly);
    if (target == bar->value())
        return;
    const int from = bar->value();
    QPointer<QScrollBar> guard(bar);
    // The curve is captured by value because the caller's may be a temporary that is gone before
    // the first step.
    auto* animation = new ClockAnimation(durationMs, [guard, from, target, curve](qreal progress) {
        if (guard)
            guard->setValue(from + qRound((target - from) * curve.valueForProgress(progress)));
    }, bar);
    animation->setObjectName(QLatin1String(kAnimationName));
    animation->start();
}

} // namespace

void ScrollReveal::ensureVisible(QWidget* widget, double alignment, int durationMs, const QEasingCurve& curve)
{
    if (!widget)
        return;
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
            continue;
        const int top = widget->mapTo(area->widget(), QPoint(0, 0)).y();
        const int viewport = area->viewport()->height();
        // With top 500, height 40, viewport 300 and alignment 0.5, the target is 500 - 260 * 0.5 =
        // 370, which shows the widget at 130 to 170, around the middle at 150.
        const int target = qRound(top - (viewport - widget->height()) * alignment);
        animateTo(area->verticalScrollBar(), target, durationMs, curve);
    }
}

void ScrollReveal::revealBottom(QWidget* widget, int durationMs, const QEasingCurve& curve)
{
    if (!widget)
        return;
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
            continue;
        QScrollBar* bar = area->verticalScrollBar();
        const int bottom = widget->mapTo(area->widget(), QPoint(0, widget->height())).y();
        const int visibleBottom = bar->value() + area->viewport()->height();
        // With bottom 720, bar value 300 and viewport 400, the visible bottom is 700, so the bar
        // moves by 20 to 320.
        if (bottom > visibleBottom)
            animateTo(bar, bar->value() + (bottom - visibleBottom), durationMs, curve);
    }
}
