/*
 * Fills a fixed square widget with a disc, then hands the same painter to an optional callback.
 * The brush is cleared in between, so outlined glyph shapes stay unfilled.
 */
#include "app/widget/dialog/disc_badge.h"

#include <QPainter>

DiscBadge::DiscBadge(int size, QColor fill, GlyphPainter paintGlyph, QWidget* parent)
    : QWidget(parent), m_fill(std::move(fill)), m_paintGlyph(std::move(paintGlyph))
{
    setFixedSize(size, size);
}

void DiscBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    const QRectF disc(rect());
    p.drawEllipse(disc);
    if (m_paintGlyph) {
        p.setBrush(Qt::NoBrush);
        m_paintGlyph(p, disc);
    }
}
