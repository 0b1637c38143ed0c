/*
 * Wraps a text to the width it is given and paints it line by line. linesFor() does the wrapping
 * with the widget's font, and both the height for a width and the painting go through it, so the
 * space asked for matches what is drawn. The size hints don't wrap: they describe a single line.
 */
#include "app/widget/cards/jobsheet/card_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

CardText::CardText(const QString& text, const AppTextStyle& style, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(text), m_style(style), m_maxLines(qMax(1, maxLines))
{
    setFont(m_style.font());
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList CardText::linesFor(int width) const
{
    const QFontMetricsF fm(font());
    QStringList out;
    // Before there is a width the whole text counts as one line. An empty text gives none, though
    // heightForWidth() still reserves one.
    if (width <= 0 || m_text.isEmpty())
        return m_text.isEmpty() ? out : QStringList{m_text};
    QTextLayout layout(m_text, font());
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // With two lines allowed, the first is wrapped as usual and the second takes all the text
        // left, so wrapping stops here.
        if (out.size() == m_maxLines - 1) {
            // The rest goes on the last line, cut to fit.
            out << fm.elidedText(m_text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        out << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

QStringList CardText::shownLines() const { return linesFor(width()); }

int CardText::heightForWidth(int width) const
{
    const QFontMetricsF fm(font());
    const qsizetype lines = qMax<qsizetype>(1, linesFor(width).size());
    return qCeil(fm.lineSpacing() * qreal(lines));
}

QSize CardText::sizeHint() const
{
    const QFontMetricsF fm(font());
    return {qCeil(fm.horizontalAdvance(m_text)) + 1, qCeil(fm.lineSpacing())};
}

QSize CardText::minimumSizeHint() const
{
    const QFontMetricsF fm(font());
    return {qCeil(fm.horizontalAdvance(QStringLiteral("…"))) + 1, qCeil(fm.lineSpacing())};
}

void CardText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_style.color);
    const QFontMetricsF fm(font());
    qreal y = 0;
    for (const QString& line : linesFor(width())) {
        p.drawText(QRectF(0, y, width(), fm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += fm.lineSpacing();
    }
}
