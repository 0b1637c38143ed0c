#include "app/widget/common/custom_switch.h"

#include "app/widget/app_colors.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

CustomSwitch::CustomSwitch(Props props, QWidget* parent)
    : QAbstractButton(parent), m_props(std::move(props)), m_position(m_props.value ? 1.0 : 0.0), m_colour(m_position),
      m_animation(new QVariantAnimation(this)), m_colourAnimation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("customSwitch"));
    setFixedSize(kWidth, kHeight);
    m_animation->setDuration(kAnimationMs);
    QEasingCurve easeInOut(QEasingCurve::BezierSpline);
    easeInOut.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_animation->setEasingCurve(easeInOut);
    m_colourAnimation->setDuration(kAnimationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_position = v.toReal();
        update();
    });
    connect(m_colourAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_colour = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { press(); });
    applyInteractive();
}

void CustomSwitch::setValue(bool value)
{
    if (m_props.value == value)
        return;
    m_props.value = value;
    for (auto [animation, from] : {std::pair{m_animation, m_position}, std::pair{m_colourAnimation, m_colour}}) {
        animation->stop();
        animation->setStartValue(from);
        animation->setEndValue(value ? 1.0 : 0.0);
        animation->start();
    }
    setAccessibleDescription(value ? QStringLiteral("on") : QStringLiteral("off"));
}

QColor CustomSwitch::trackColor() const
{
    const QColor off = QColor::fromRgba(kOffColor);
    const QColor on = AppColors::color(AppColors::primaryColor);
    QColor fill;
    fill.setRgbF(off.redF() + (on.redF() - off.redF()) * m_colour, off.greenF() + (on.greenF() - off.greenF()) * m_colour,
                 off.blueF() + (on.blueF() - off.blueF()) * m_colour);
    return fill;
}

void CustomSwitch::setOnChanged(std::function<void(bool)> onChanged)
{
    m_props.onChanged = std::move(onChanged);
    applyInteractive();
    update();
}

void CustomSwitch::applyInteractive()
{
    // Read-only: no focus, no clicks, the plain pointer; its track at half opacity.
    setEnabled(isInteractive());
    setFocusPolicy(isInteractive() ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(isInteractive() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CustomSwitch::press()
{
    if (m_props.onChanged)
        m_props.onChanged(!m_props.value);
}

void CustomSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setOpacity(isInteractive() ? 1.0 : 0.5);
    p.setBrush(trackColor());
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    p.setOpacity(1.0);
    const qreal d = kKnobSize;
    const qreal x = track.left() + kPadding + (track.width() - 2 * kPadding - d) * m_position;
    const QRectF knob(x, track.top() + kPadding, d, d);
    // A light shadow, 1 px down, softened over 2 px.
    for (int ring = 2; ring >= 0; --ring) {
        p.setBrush(QColor(0, 0, 0, ring == 0 ? 31 : 12));
        p.drawEllipse(knob.translated(0, 1).adjusted(-ring * 0.5, -ring * 0.5, ring * 0.5, ring * 0.5));
    }
    p.setBrush(AppColors::color(AppColors::white));
    p.drawEllipse(knob);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(AppColors::color(AppColors::blue200), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0 - 1, height() / 2.0 - 1);
    }
}
