#include "app/widget/common/glyph_view.h"

#include <QMouseEvent>
#include <QPainter>

GlyphView::GlyphView(const QColor& color, qreal size, QWidget* parent) : QWidget(parent), m_color(color), m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFixedSize(sizeHint());
}

void GlyphView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void GlyphView::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_onTap);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize GlyphView::sizeHint() const
{
    const int side = qRound(m_size);
    return {side, side};
}

void GlyphView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintGlyph(p);
}

void GlyphView::mousePressEvent(QMouseEvent* event)
{
    if (!m_onTap || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    event->accept();
}

void GlyphView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_onTap || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    event->accept();
    if (rect().contains(event->position().toPoint())) {
        // A copy: the tap may replace or clear the callback.
        auto onTap = m_onTap;
        onTap();
    }
}
