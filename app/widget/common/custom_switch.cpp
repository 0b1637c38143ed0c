#include "app/widget/common/custom_switch.h"

#include "app/widget/app_colors.h"

#include <QPainter>
#include <QVariantAnimation>

CustomSwitch::CustomSwitch(Props props, QWidget* parent)
    : QAbstractButton(parent), m_props(std::move(props)), m_position(m_props.value ? 1.0 : 0.0), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("customSwitch"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kWidth, kHeight);
    m_animation->setDuration(kAnimationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_position = v.toReal();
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
    m_animation->stop();
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(value ? 1.0 : 0.0);
    m_animation->start();
    setAccessibleDescription(value ? QStringLiteral("on") : QStringLiteral("off"));
}

void CustomSwitch::setOnChanged(std::function<void(bool)> onChanged)
{
    m_props.onChanged = std::move(onChanged);
    applyInteractive();
    update();
}

void CustomSwitch::applyInteractive()
{
    // Read-only: no focus, no clicks; shown at half opacity.
    setEnabled(isInteractive());
    setFocusPolicy(isInteractive() ? Qt::StrongFocus : Qt::NoFocus);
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
    if (!isInteractive())
        p.setOpacity(0.5);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor off = AppColors::color(AppColors::grey400);
    const QColor on = AppColors::color(AppColors::primaryColor);
    QColor fill;
    fill.setRgbF(off.redF() + (on.redF() - off.redF()) * m_position, off.greenF() + (on.greenF() - off.greenF()) * m_position,
                 off.blueF() + (on.blueF() - off.blueF()) * m_position);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal d = track.height() - 4;
    const qreal x = track.left() + 2 + (track.width() - 4 - d) * m_position;
    p.setBrush(AppColors::color(AppColors::white));
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(AppColors::color(AppColors::blue200), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    }
}
