#include "app/widget/common/custom_three_dot_animation.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace {
constexpr int kCycleMs = 1000;
constexpr qreal kDotRadius = 4.5;
constexpr qreal kDotSpacing = 13;
constexpr qreal kLift = 5;
} // namespace

CustomThreeDotAnimation::CustomThreeDotAnimation(const QColor& color, QWidget* parent)
    : QWidget(parent), m_color(color), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("threeDotAnimation"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kCycleMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void CustomThreeDotAnimation::setColor(const QColor& color)
{
    m_color = color;
    update();
}

bool CustomThreeDotAnimation::isPlaying() const { return m_animation->state() == QAbstractAnimation::Running; }

void CustomThreeDotAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal phase = m_animation->currentValue().toReal();
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 3; ++i) {
        // Each dot peaks a third of a cycle after the one before it.
        qreal local = phase - i / 3.0;
        local -= qFloor(local);
        const qreal wave = local < 0.5 ? qSin(M_PI * local * 2) : 0.0;
        QColor dot = m_color;
        dot.setAlphaF(m_color.alphaF() * (0.45 + 0.55 * wave));
        painter.setBrush(dot);
        const QPointF at(centre.x() + (i - 1) * kDotSpacing, centre.y() - kLift * wave + kLift / 2);
        painter.drawEllipse(at, kDotRadius, kDotRadius);
    }
}

void CustomThreeDotAnimation::showEvent(QShowEvent*) { m_animation->start(); }

void CustomThreeDotAnimation::hideEvent(QHideEvent*) { m_animation->stop(); }
