#include "app/screens/notification/line_clamp_label.h"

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
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList LineClampLabel::linesFor(int width) const
{
    QStringList lines;
    if (m_text.isEmpty() || width <= 0)
        return lines;
    const QFontMetricsF metrics(font());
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
        if (lines.size() == m_maxLines - 1) {
            // The last allowed line takes the rest of the text, elided.
            const QString rest = m_text.mid(line.textStart()).simplified();
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList LineClampLabel::shownLines() const { return linesFor(width()); }

int LineClampLabel::heightForWidth(int width) const
{
    const QFontMetricsF metrics(font());
    const qsizetype n = qMax<qsizetype>(1, linesFor(width).size());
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

void LineClampLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_style.color);
    const QFontMetricsF metrics(font());
    qreal y = metrics.ascent();
    for (const QString& line : linesFor(width())) {
        p.drawText(QPointF(0, y), line);
        y += metrics.lineSpacing();
    }
}
