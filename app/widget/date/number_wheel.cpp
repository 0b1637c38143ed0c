/*
 * Draws a column of numbers around a chosen index and moves that index by wheel, keys, drag or
 * tap. The input handlers work out a target index and pass it to setSelectedIndex, which limits
 * it, stores it, repaints and reports it. A drag or tap relies on the state that mousePressEvent
 * resets.
 */
#include "app/widget/date/number_wheel.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/date/date_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

NumberWheel::NumberWheel(int first, int last, int selected, QWidget* parent)
    : QWidget(parent), m_first(first), m_last(qMax(first, last))
{
    setObjectName(QStringLiteral("numberWheel"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kViewHeight);
    // m_last is never below m_first, so itemCount is at least 1 and the upper bound here never
    // falls below 0.
    m_index = qBound(0, selected - m_first, itemCount() - 1);
    textStyleW500(AppColors::color(AppColors::blackText), 22).applyTo(this);
}

void NumberWheel::setSelectedIndex(int index)
{
    index = qBound(0, index, itemCount() - 1);
    // Without a change nothing is reported, so pushing past either end does not run the callback
    // again.
    if (index == m_index)
        return;
    m_index = index;
    update();
    if (m_onChanged)
        m_onChanged(m_index);
}

void NumberWheel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int centreTop = (height() - kItemHeight) / 2;
    p.fillRect(QRect(12, centreTop, width() - 24, kItemHeight), DateColors::color(DateColors::rangeFill));
    p.setFont(font());
    // At a height of 200 this is 200 / 40 / 2 + 1 = 3: two items fit on each side, and the third
    // lies just outside.
    const int around = height() / kItemHeight / 2 + 1;
    for (int d = -around; d <= around; ++d) {
        const int i = m_index + d;
        if (i < 0 || i >= itemCount())
            continue;
        QColor ink = d == 0 ? AppColors::color(AppColors::blackText) : DateColors::color(DateColors::mutedText);
        ink.setAlphaF(d == 0 ? 1.0f : float(qMax(0.25, 1.0 - 0.3 * qAbs(d))));
        p.setPen(ink);
        p.drawText(QRect(0, centreTop + d * kItemHeight, width(), kItemHeight), Qt::AlignCenter, QString::number(m_first + i));
    }
    if (hasFocus()) {
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(12, centreTop, width() - 24, kItemHeight).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}

void NumberWheel::wheelEvent(QWheelEvent* event)
{
    const qreal steps = !event->pixelDelta().isNull() ? -event->pixelDelta().y() / qreal(kItemHeight) : -event->angleDelta().y() / 120.0;
    // Fine scrolling sends parts of a step, so the remainder is kept until a whole one is reached.
    // Two events with an angle delta of -60 add up to 0.5 and then 1, which moves by one.
    m_wheelRest += steps;
    const int whole = int(m_wheelRest);
    m_wheelRest -= whole;
    if (whole != 0)
        setSelectedIndex(m_index + whole);
    event->accept();
}

void NumberWheel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        setSelectedIndex(m_index + 1);
        break;
    case Qt::Key_Up:
        setSelectedIndex(m_index - 1);
        break;
    case Qt::Key_PageDown:
        setSelectedIndex(m_index + 5);
        break;
    case Qt::Key_PageUp:
        setSelectedIndex(m_index - 5);
        break;
    case Qt::Key_Home:
        setSelectedIndex(0);
        break;
    case Qt::Key_End:
        setSelectedIndex(itemCount() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void NumberWheel::mousePressEvent(QMouseEvent* event)
{
    m_pressY = int(event->position().y());
    m_pressIndex = m_index;
    m_dragged = false;
    event->accept();
}

void NumberWheel::mouseMoveEvent(QMouseEvent* event)
{
    const int dy = int(event->position().y()) - m_pressY;
    if (qAbs(dy) >= kItemHeight / 4)
        m_dragged = true;
    // Counted from the index at the press, not the current one, so repeated move events do not add
    // up. Dragging up 80 px from index 5 gives 5 + 2 = 7.
    if (m_dragged)
        setSelectedIndex(m_pressIndex - dy / kItemHeight);
    event->accept();
}

void NumberWheel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragged) {
        const int centreTop = (height() - kItemHeight) / 2;
        const int y = int(event->position().y()) - centreTop;
        // Plain division rounds toward zero and would take the item just above the centre for the
        // centred one; this rounds down. y = -1 gives -1, y = -41 gives -2.
        const int d = y >= 0 ? y / kItemHeight : -((-y + kItemHeight - 1) / kItemHeight);
        setSelectedIndex(m_index + d);
    }
    event->accept();
}
