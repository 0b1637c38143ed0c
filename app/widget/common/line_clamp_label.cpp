/*
 * Breaks a plain text into a bounded number of lines and draws them itself. linesFor() does the
 * breaking for everyone: heightForWidth() counts its lines for the layout, paintEvent() draws them
 * and shownLines() reports them, so they agree at a given width. The result is cached for a single
 * width, so whatever moves the breaks, such as a new text or font, has to reset m_linesWidth to
 * -1.
 */
#include "app/widget/common/line_clamp_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

LineClampLabel::LineClampLabel(const QString& text, const AppTextStyle& style, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(text), m_style(style), m_maxLines(qMax(1, maxLines))
{
    setFont(m_style.font());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

void LineClampLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_linesWidth = -1;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList LineClampLabel::linesFor(int width) const
{
    if (width == m_linesWidth)
        return m_lines;
    QStringList lines;
    // Empty text or a width of 0 has no lines, and the cache is left as it was.
    if (m_text.isEmpty() || width <= 0)
        return lines;
    const QFontMetricsF metrics(font());
    m_linesWidth = width;
    if (m_maxLines == 1) {
        // The one line is the whole text, elided: no line breaking to work out.
        m_lines = {metrics.elidedText(m_text.simplified(), Qt::ElideRight, width)};
        return m_lines;
    }
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // With a limit of 3, the first two lines keep their wrapped text; the third takes
        // everything from its start onwards and is elided only if that is too wide.
        if (lines.size() == m_maxLines - 1) {
            // The last allowed line takes the rest of the text, elided.
            const QString rest = m_text.mid(line.textStart()).simplified();
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    m_lines = lines;
    return lines;
}

QStringList LineClampLabel::shownLines() const { return linesFor(width()); }

// An empty label still keeps the height of one line. Rounding comes after multiplying: two lines
// of 18.4 need 37 pixels, not 38.
int LineClampLabel::heightForWidth(int width) const
{
    const QFontMetricsF metrics(font());
    // One line at most is one line high at any width.
    const qsizetype n = m_maxLines == 1 ? 1 : qMax<qsizetype>(1, linesFor(width).size());
    return qCeil(metrics.lineSpacing() * qreal(n));
}

QSize LineClampLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const int natural = qCeil(metrics.horizontalAdvance(m_text)) + 1;
    return QSize(natural, qCeil(metrics.lineSpacing()));
}

QSize LineClampLabel::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(qCeil(metrics.horizontalAdvance(QStringLiteral("W…"))), qCeil(metrics.lineSpacing()));
}

void LineClampLabel::changeEvent(QEvent* event)
{
    // The cached breaks were measured with the old font.
    if (event->type() == QEvent::FontChange)
        m_linesWidth = -1;
    QWidget::changeEvent(event);
}

void LineClampLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_style.color);
    const QFontMetricsF metrics(font());
    // drawText() at a point takes the baseline, so the first line sits one ascent below the top.
    qreal y = metrics.ascent();
    for (const QString& line : linesFor(width())) {
        p.drawText(QPointF(0, y), line);
        y += metrics.lineSpacing();
    }
}
