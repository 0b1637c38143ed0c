/*
 * Steers the vertical scroll bar of the one attached view and reports movement from whichever
 * views are attached. Views are held as guarded pointers, so a destroyed one drops out by itself.
 * At most one animation runs: its start, target and curve sit in members that each clock step
 * reads, and completion and interruption both pass through endAnimation(), which calls onEnd once.
 */
#include "app/widget/scroll/scroll_controller.h"

#include "app/widget/focus/clock_animation.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <algorithm>

ScrollController::ScrollController(QObject* parent) : QObject(parent) {}

ScrollController::~ScrollController()
{
    // Dropped uncalled, so no end callback runs into an owner that may be going down too.
    m_onEnd = nullptr;
    for (const auto& v : m_views) {
        if (v)
            disconnect(v->verticalScrollBar(), nullptr, this, nullptr);
    }
}

void ScrollController::attach(QAbstractScrollArea* view)
{
    if (!view || isAttachedTo(view))
        return;
    m_views.emplace_back(view);
    QScrollBar* bar = view->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { emit offsetChanged(); });
    // The user taking the bar ends an animation that would fight them.
    connect(bar, &QScrollBar::sliderPressed, this, [this] { stopAnimation(); });
    connect(view, &QObject::destroyed, this, [this] {
        // Guarded pointers are already null when destroyed() is emitted, so the null test finds
        // the entry.
        std::erase_if(m_views, [](const QPointer<QAbstractScrollArea>& v) { return v.isNull(); });
    });
}

void ScrollController::detach(QAbstractScrollArea* view)
{
    if (!view)
        return;
    disconnect(view->verticalScrollBar(), nullptr, this, nullptr);
    disconnect(view, nullptr, this, nullptr);
    std::erase_if(m_views, [view](const QPointer<QAbstractScrollArea>& v) { return v.isNull() || v == view; });
}

bool ScrollController::isAttachedTo(const QAbstractScrollArea* view) const
{
    return std::any_of(m_views.begin(), m_views.end(), [view](const QPointer<QAbstractScrollArea>& v) { return v == view; });
}

int ScrollController::clientCount() const
{
    return int(std::count_if(m_views.begin(), m_views.end(), [](const QPointer<QAbstractScrollArea>& v) { return !v.isNull(); }));
}

QAbstractScrollArea* ScrollController::view() const
{
    QAbstractScrollArea* one = nullptr;
    for (const auto& v : m_views) {
        if (v.isNull())
            continue;
        // A second live view makes "the" view ambiguous, so the answer is null.
        if (one)
            return nullptr;
        one = v;
    }
    return one;
}

int ScrollController::offset() const
{
    QAbstractScrollArea* v = view();
    return v ? v->verticalScrollBar()->value() : 0;
}

int ScrollController::maxOffset() const
{
    QAbstractScrollArea* v = view();
    return v ? v->verticalScrollBar()->maximum() : 0;
}

void ScrollController::jumpTo(int offset)
{
    stopAnimation();
    if (QAbstractScrollArea* v = view())
        v->verticalScrollBar()->setValue(offset);
}

void ScrollController::animateTo(int target, int durationMs, const QEasingCurve& curve, std::function<void()> onEnd)
{
    // The earlier animation's onEnd runs here, before the members below are overwritten.
    stopAnimation();
    QAbstractScrollArea* v = view();
    if (!v) {
        // With nothing to scroll the end is reported at once, so a caller waiting for it is not
        // left hanging.
        if (onEnd)
            onEnd();
        return;
    }
    m_from = v->verticalScrollBar()->value();
    m_to = qBound(0, target, v->verticalScrollBar()->maximum());
    m_curve = curve;
    m_onEnd = std::move(onEnd);
    m_animating = true;
    // The last one may be the one whose step is running now.
    if (m_animation)
        m_animation->deleteLater();
    m_animation = new ClockAnimation(durationMs, [this](qreal t) {
        QAbstractScrollArea* one = view();
        if (!one) {
            stopAnimation();
            return;
        }
        // From 100 to 300 with the curve at 0.5 this sets 200; scrolling up just makes the
        // difference negative.
        one->verticalScrollBar()->setValue(m_from + qRound((m_to - m_from) * m_curve.valueForProgress(t)));
        if (t >= 1.0)
            endAnimation();
    }, this);
    m_animation->start();
}

void ScrollController::stopAnimation()
{
    if (!m_animating)
        return;
    endAnimation();
}

bool ScrollController::isAnimating() const { return m_animating; }

void ScrollController::endAnimation()
{
    if (!m_animating)
        return;
    // The flag falls and m_onEnd is emptied before the call, so the callback may itself start a
    // new animation without being run twice.
    m_animating = false;
    if (m_animation)
        m_animation->stop();
    if (auto onEnd = std::exchange(m_onEnd, nullptr))
        onEnd();
}
