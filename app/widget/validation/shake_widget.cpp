/*
 * Shakes a child by moving it inside a wrapper that stays put: each tick of the animation turns
 * progress into a pixel offset, and place() applies it. Size questions go on to the child, so a
 * layout treats the wrapper like the button.
 */
#include "app/widget/validation/shake_widget.h"

#include "app/widget/focus/clock_animation.h"
#include "app/widget/common/haptic_feedback.h"

#include <QEasingCurve>
#include <QEvent>
#include <array>

namespace {

struct Segment {
    qreal from;
    qreal to;
    int weight;
};
// Each segment starts where the one before ends, so the child never jumps. The weights must add up
// to kTotalWeight: 1+2+2+2+2+2+1 = 12.
constexpr std::array<Segment, 7> kSegments{{{0, 15, 1}, {15, -15, 2}, {-15, 12, 2}, {12, -12, 2}, {-12, 8, 2}, {8, -8, 2}, {-8, 0, 1}}};
constexpr int kTotalWeight = 12;

} // namespace

ShakeWidget::ShakeWidget(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("shakeWidget"));
    if (child)
        child->setParent(this);
    setSizePolicy(child ? child->sizePolicy() : sizePolicy());
    m_animation = new ClockAnimation(kDurationMs, [this](qreal t) {
        m_offset = qRound(offsetAt(t));
        place();
    }, this);
}

qreal ShakeWidget::offsetAtCurved(qreal u)
{
    u = qBound<qreal>(0, u, 1);
    qreal start = 0;
    // For u = 0.125 the first span ends at 1/12, so the second applies: a quarter of the way from
    // 15 to -15 gives 7.5.
    for (const Segment& s : kSegments) {
        const qreal span = qreal(s.weight) / kTotalWeight;
        // The last segment also takes a u that rounding in the summed spans leaves just past its
        // end.
        if (u <= start + span || &s == &kSegments.back())
            return s.from + (s.to - s.from) * qBound<qreal>(0, (u - start) / span, 1);
        start += span;
    }
    return 0;
}

qreal ShakeWidget::offsetAt(qreal t)
{
    static const QEasingCurve curve = easeInOutCurve();
    return offsetAtCurved(curve.valueForProgress(qBound<qreal>(0, t, 1)));
}

void ShakeWidget::shake()
{
    HapticFeedback::play(HapticCue::MediumImpact);
    m_animation->start();
}

bool ShakeWidget::isShaking() const { return m_animation->isRunning(); }

QSize ShakeWidget::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(); }
QSize ShakeWidget::minimumSizeHint() const { return m_child ? m_child->minimumSizeHint() : QSize(); }
bool ShakeWidget::hasHeightForWidth() const { return m_child && m_child->hasHeightForWidth(); }
int ShakeWidget::heightForWidth(int width) const { return m_child ? m_child->heightForWidth(width) : -1; }

void ShakeWidget::resizeEvent(QResizeEvent*) { place(); }

bool ShakeWidget::event(QEvent* event)
{
    // No layout manages the child, so its changed size hint has to be passed up by hand.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void ShakeWidget::place()
{
    // Only the child's position moves; it is never rebuilt.
    if (m_child)
        m_child->setGeometry(m_offset, 0, width(), height());
}
