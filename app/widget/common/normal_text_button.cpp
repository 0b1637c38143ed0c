/*
 * Paints a button without a face of its own: only a faint tint shows while it is pressed, hovered
 * or focused. The clicked signal, from mouse or keyboard, runs the handler in the props.
 * labelStyle() supplies the font for both sizeHint() and paintEvent(), which add up the same
 * padding, icon and gap, so at its hinted width the label fits uncut.
 */
#include "app/widget/common/normal_text_button.h"

#include "app/widget/common/enter_key.h"

#include "app/widget/app_colors.h"
#include "app/widget/common/focus_ring.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

NormalTextButton::NormalTextButton(Props props, QWidget* parent) : QAbstractButton(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("normalTextButton"));
    setText(m_props.text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::track(this);
    setAttribute(Qt::WA_Hover);
    // The hint is the upper limit, so a layout does not stretch the button across a row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The copy keeps the handler alive during the call even if it changes the button; an empty
        // one is skipped.
        if (auto handler = m_props.onPressed)
            handler();
    });
}

NormalTextButton* NormalTextButton::icon(AppIcon icon, const QString& label, std::function<void()> onPressed, QWidget* parent)
{
    return new NormalTextButton({.onPressed = std::move(onPressed), .text = label, .icon = icon}, parent);
}

AppTextStyle NormalTextButton::labelStyle() const
{
    // A style given in the props replaces the default whole, colour included.
    return m_props.textStyle.value_or(textStyleW500(AppColors::color(AppColors::primaryColor), 14));
}

QSize NormalTextButton::sizeHint() const
{
    const QFontMetricsF metrics(labelStyle().font());
    qreal width = metrics.horizontalAdvance(text()) + 2 * kHorizontalPadding;
    qreal height = metrics.height();
    if (m_props.icon) {
        const qreal side = m_props.icon->size.value_or(kDefaultIconSize);
        width += side + kIconGap;
        height = qMax(height, side);
    }
    // A label 50 wide with a default icon gives 50 + 24 + 26 = 100. A text height of 17 plus 8 is
    // only 25, so the minimum of 40 applies.
    return {qCeil(width), qMax(kMinHeight, qCeil(height) + 8)};
}

void NormalTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTextStyle style = labelStyle();
    if (isDown() || underMouse() || FocusRing::visible(this)) {
        QColor overlay = AppColors::color(AppColors::primaryColor);
        overlay.setAlphaF(isDown() ? 0.12 : 0.06);
        QPainterPath shape;
        // The tint stays 4 pixels clear of the top and bottom: 32 high in a button of 40.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 4, -0.5, -4), 20, 20);
        painter.fillPath(shape, overlay);
    }
    const QFont font = style.font();
    const QFontMetricsF metrics(font);
    const qreal side = m_props.icon ? m_props.icon->size.value_or(kDefaultIconSize) : 0;
    const qreal iconSpace = m_props.icon ? side + kIconGap : 0;
    // The reverse of sizeHint(): 100 - 24 - 26 leaves 50. Never below 0, however narrow the button
    // gets.
    const qreal room = qMax<qreal>(0, width() - 2 * kHorizontalPadding - iconSpace);
    const QString label = metrics.elidedText(text(), Qt::ElideRight, room);
    const qreal contentWidth = iconSpace + metrics.horizontalAdvance(label);
    qreal x = (width() - contentWidth) / 2;
    if (m_props.icon) {
        // Without its own colour the icon takes the primary one, not that of the label's style.
        const QColor iconColor = m_props.icon->color.value_or(AppColors::color(AppColors::primaryColor));
        AppIcon::paint(painter, m_props.icon->glyph, QRectF(x, (height() - side) / 2, side, side), iconColor);
        x += iconSpace;
    }
    painter.setFont(font);
    painter.setPen(style.color);
    painter.drawText(QRectF(x, 0, room + 1, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, label);
}

void NormalTextButton::keyPressEvent(QKeyEvent* event)
{
    if (!enter_key::clickOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}
