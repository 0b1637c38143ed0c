/*
 * Draws an arc turning on a round track, with optional text beneath. An endlessly looping
 * animation from 0 to 1 is the only clock: each new value asks for a repaint, and paintEvent()
 * reads the current value as the phase. It runs from the show event to the hide event, so a hidden
 * spinner costs no repaints.
 */
#include "app/widget/common/scroll_to_load_spinner.h"

#include "app/widget/app_text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace {
const QString kLoadingText = QStringLiteral("Loading\u2026");
constexpr int kCycleMs = 1400;

AppTextStyle loadingStyle() { return textStyleW500(QColor::fromRgba(KitColors::spinnerText), 12); }
} // namespace

ScrollToLoadSpinner::ScrollToLoadSpinner(QWidget* parent) : ScrollToLoadSpinner(Props{}, parent) {}

ScrollToLoadSpinner::ScrollToLoadSpinner(Props props, QWidget* parent)
    : QWidget(parent), m_props(props), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("scrollToLoadSpinner"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kCycleMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QString ScrollToLoadSpinner::text() const { return m_props.showText ? kLoadingText : QString(); }

// A negative padding counts as 0.
qreal ScrollToLoadSpinner::padding() const { return qMax<qreal>(0, m_props.verticalPadding); }

qreal ScrollToLoadSpinner::textHeight() const
{
    return m_props.showText ? QFontMetricsF(loadingStyle().font()).height() : 0;
}

QSize ScrollToLoadSpinner::sizeHint() const
{
    // The defaults without text give 24 by 56: the circle plus 16 above and below.
    qreal width = m_props.size;
    qreal height = m_props.size + 2 * padding();
    if (m_props.showText) {
        width = qMax(width, QFontMetricsF(loadingStyle().font()).horizontalAdvance(kLoadingText));
        height += kTextGap + textHeight();
    }
    return {qCeil(width), qCeil(height)};
}

QRectF ScrollToLoadSpinner::spinnerRect() const
{
    // Spare height is split evenly. In a widget 76 high, the defaults without text give (76 - 56)
    // / 2 + 16 = 26; a widget lower than its hint keeps just the padding.
    const qreal top = qMax<qreal>(0, (height() - sizeHint().height()) / 2.0) + padding();
    return QRectF((width() - m_props.size) / 2.0, top, m_props.size, m_props.size);
}

void ScrollToLoadSpinner::paintSpinner(QPainter& painter, const QRectF& rect, const QColor& color, const QColor& track,
                                       qreal strokeWidth, qreal phase)
{
    // A pen draws half its width outside the shape, so the ring is drawn in by that much to stay
    // within `rect`.
    const QRectF ring = rect.adjusted(strokeWidth / 2, strokeWidth / 2, -strokeWidth / 2, -strokeWidth / 2);
    if (ring.width() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, strokeWidth));
    painter.drawEllipse(ring);
    // The arc turns and breathes: it grows over the first half of the cycle and shrinks after.
    const qreal sweep = 30 + 240 * qSin(M_PI * phase);
    // Negative angles run clockwise. Two whole turns per cycle, with a sweep of 30 degrees at both
    // ends, make phase 1 look like phase 0, so the loop has no jump. At phase 0.5 the arc is 270
    // degrees long.
    const qreal start = -phase * 720.0;
    painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, qRound(start * 16), qRound(-sweep * 16));
    painter.restore();
}

void ScrollToLoadSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF circle = spinnerRect();
    paintSpinner(painter, circle, m_props.color, m_props.trackColor, m_props.strokeWidth, m_animation->currentValue().toReal());
    if (m_props.showText) {
        const AppTextStyle style = loadingStyle();
        painter.setFont(style.font());
        painter.setPen(style.color);
        const QRectF textBox(0, circle.bottom() + kTextGap, width(), textHeight());
        painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, kLoadingText);
    }
}

void ScrollToLoadSpinner::showEvent(QShowEvent*) { m_animation->start(); }

void ScrollToLoadSpinner::hideEvent(QHideEvent*) { m_animation->stop(); }
