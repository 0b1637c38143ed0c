#pragma once
// The handle a screen keeps on its list's scroll position, apart from the view: the vertical
// offset, its maximum, jumps and eased animations on bx::Clock. A view attaches to it; code
// that acts on "the" view does so only while exactly one view is attached, so a controller
// shared by two views, or not attached yet, is simply inert.
//
//   auto* scroll = new ScrollController(this);
//   scroll->attach(list);                          // usually done by SmoothScrollWrapper
//   connect(scroll, &ScrollController::offsetChanged, this, [=] { ... scroll->offset() ... });

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class ClockAnimation;
class QAbstractScrollArea;

class ScrollController : public QObject {
    Q_OBJECT
public:
    explicit ScrollController(QObject* parent = nullptr);
    ~ScrollController() override;

    void attach(QAbstractScrollArea* view);
    void detach(QAbstractScrollArea* view);
    bool isAttachedTo(const QAbstractScrollArea* view) const;
    int clientCount() const;
    // The one attached view, or null when none or several are attached.
    QAbstractScrollArea* view() const;
    bool hasSingleClient() const { return view() != nullptr; }

    // Of the one view (0 without one).
    int offset() const;
    int maxOffset() const;
    void jumpTo(int offset);
    // Eases the one view to `target` (held within its range) over `durationMs`. A running
    // animation ends first (interrupted); `onEnd` runs when this one completes or is
    // interrupted (a new animation, a jump, the user taking the scroll bar).
    void animateTo(int target, int durationMs, const QEasingCurve& curve, std::function<void()> onEnd = {});
    void stopAnimation();
    bool isAnimating() const;

signals:
    // The offset of an attached view changed.
    void offsetChanged();

private:
    void endAnimation();

    std::vector<QPointer<QAbstractScrollArea>> m_views;
    ClockAnimation* m_animation = nullptr;
    int m_from = 0;
    int m_to = 0;
    QEasingCurve m_curve;
    std::function<void()> m_onEnd;
    bool m_animating = false;
};
