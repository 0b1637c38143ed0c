/*
 * Draws a radio marker with its label and turns clicks and keys into one virtual call, tapped().
 * Group values are left to the typed subclass, which compares them, calls setSelected() and
 * reports the new choice. A tap does not move the mark by itself; that happens when the group
 * value is set again.
 */
#include "app/widget/common/custom_radio_button.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/focus_ring.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {
AppTextStyle labelStyle() { return textStyleW500(AppColors::color(AppColors::grey700), 13); }
} // namespace

CustomRadioButtonBase::CustomRadioButtonBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customRadioButton"));
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::track(this);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CustomRadioButtonBase::setLabel(const QString& label)
{
    m_label = label;
    // The size policy is Fixed, so a new text needs a new measurement by the layout as well as a
    // repaint.
    updateGeometry();
    update();
}

void CustomRadioButtonBase::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSize CustomRadioButtonBase::sizeHint() const
{
    qreal width = kMarkerSize;
    qreal height = kMarkerSize;
    if (!m_label.isEmpty()) {
        const QFontMetricsF metrics(labelStyle().font());
        // A label of 40.3 px gives 18 + 8 + 40.3 = 66.3, rounded up to 67 below so that the text
        // is not cut.
        width += kLabelGap + metrics.horizontalAdvance(m_label);
        height = qMax(height, metrics.height());
    }
    return {qCeil(width), qCeil(height)};
}

QRectF CustomRadioButtonBase::markerRect() const { return QRectF(0, (height() - kMarkerSize) / 2.0, kMarkerSize, kMarkerSize); }

void CustomRadioButtonBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = AppColors::color(AppColors::primaryColor);
    const QRectF marker = markerRect();
    // A pen is centred on its path, so the ellipse is drawn in by half the border to keep the
    // outer edge at 18 px.
    const qreal inset = kBorderWidth / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_selected ? primary : AppColors::color(AppColors::border), kBorderWidth));
    painter.drawEllipse(marker.adjusted(inset, inset, -inset, -inset));
    if (m_selected) {
        // No pen here, as its width would add to the 9 px of the dot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        painter.drawEllipse(marker.center(), kDotSize / 2, kDotSize / 2);
    }
    if (FocusRing::visible(this)) {
        QColor ring = primary;
        ring.setAlphaF(0.25);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(marker.adjusted(-1, -1, 1, 1));
    }
    if (!m_label.isEmpty()) {
        const AppTextStyle style = labelStyle();
        painter.setFont(style.font());
        painter.setPen(style.color);
        const qreal x = kMarkerSize + kLabelGap;
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_label);
    }
}

void CustomRadioButtonBase::mousePressEvent(QMouseEvent* event)
{
    // Each press overwrites the flag, so pressing another button while the left one is held
    // cancels the tap.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void CustomRadioButtonBase::mouseReleaseEvent(QMouseEvent* event)
{
    // The left press must have begun here and its release must still be inside; dragging off the
    // widget cancels.
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // The flag is cleared and the event accepted before tapped(), because the handler may destroy
    // this widget. Nothing may follow that call.
    m_pressed = false;
    event->accept();
    if (tap)
        tapped();
}

void CustomRadioButtonBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        tapped();
        return;
    }
    // Other keys go to the base class, which leaves them for the parent.
    QWidget::keyPressEvent(event);
}
