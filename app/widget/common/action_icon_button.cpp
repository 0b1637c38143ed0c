#include "app/widget/common/action_icon_button.h"

#include "app/widget/common/focus_ring.h"
#include "app/widget/common/kit_colors.h"
#include "app/widget/common/scroll_to_load_spinner.h"

#include <QPainter>
#include <QtMath>

ActionIconButton::ActionIconButton(Props props, QWidget* parent) : QAbstractButton(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("actionIconButton"));
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::track(this);
    setAttribute(Qt::WA_Hover);
    const int side = qCeil(m_props.size);
    setFixedSize(side, side);
    if (!m_props.tooltip.isEmpty())
        setToolTip(m_props.tooltip);
    if (m_props.child)
        m_props.child->setParent(this);
    m_spinner = new ScrollToLoadSpinner({.showText = false,
                                         .verticalPadding = 0,
                                         .size = kSpinnerShare * m_props.size,
                                         .color = m_props.color,
                                         .trackColor = QColor::fromRgba(KitColors::spinnerTrack),
                                         .strokeWidth = 2},
                                        this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!takesTaps() || !m_props.onTap)
            return;
        auto handler = m_props.onTap;
        handler();
    });
    refresh();
}

void ActionIconButton::setIsLoading(bool loading)
{
    m_props.isLoading = loading;
    refresh();
}

void ActionIconButton::setIsDisabled(bool disabled)
{
    m_props.isDisabled = disabled;
    refresh();
}

void ActionIconButton::refresh()
{
    m_spinner->setVisible(m_props.isLoading);
    if (m_props.child)
        m_props.child->setVisible(!m_props.isLoading);
    setCursor(takesTaps() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!takesTaps())
        setDown(false);
    update();
}

QColor ActionIconButton::fillColor() const
{
    QColor fill = m_props.color;
    fill.setAlphaF(m_props.color.alphaF() * (takesTaps() ? kFillStrength : kFadedFillStrength));
    return fill;
}

QColor ActionIconButton::iconColor() const
{
    QColor c = m_props.color;
    if (m_props.isDisabled)
        c.setAlphaF(m_props.color.alphaF() * 0.5);
    return c;
}

QSize ActionIconButton::sizeHint() const
{
    const int side = qCeil(m_props.size);
    return {side, side};
}

bool ActionIconButton::hitButton(const QPoint& pos) const
{
    if (!takesTaps())
        return false;
    const QPointF centre = QRectF(rect()).center();
    const QPointF d = QPointF(pos) - centre;
    return d.x() * d.x() + d.y() * d.y() <= (m_props.size / 2) * (m_props.size / 2);
}

void ActionIconButton::resizeEvent(QResizeEvent*)
{
    const QSize hint = m_spinner->sizeHint();
    m_spinner->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
    if (m_props.child) {
        const QSize childSize = m_props.child->sizeHint().boundedTo(size());
        m_props.child->setGeometry(QRect(QPoint((width() - childSize.width()) / 2, (height() - childSize.height()) / 2), childSize));
    }
}

void ActionIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    const QRectF circle = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    painter.drawEllipse(circle);
    if (takesTaps() && (isDown() || underMouse() || FocusRing::visible(this))) {
        QColor highlight = m_props.color;
        highlight.setAlphaF(isDown() ? 0.18 : 0.08);
        painter.setBrush(highlight);
        painter.drawEllipse(circle);
    }
    if (m_props.isLoading || m_props.child || !m_props.icon)
        return;
    const qreal side = m_props.iconSize;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    AppIcon::paint(painter, *m_props.icon, box, iconColor());
}
