#include "app/widget/dialog/dialog_button.h"

#include "app/widget/app_text_style.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kRadius = 16;
constexpr int kVerticalPadding = 14;
constexpr int kSpinnerSize = 20;
} // namespace

DialogButton::DialogButton(const QString& text, QColor fill, QColor labelColor, int labelWeight, QWidget* parent)
    : QAbstractButton(parent), m_fill(fill), m_label(labelColor), m_spin(new QTimer(this))
{
    setText(text);
    setFont(getAppTextStyle(labelColor, labelWeight, 16).font());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spin->setInterval(40);
    connect(m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void DialogButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    setEnabled(!busy);
    setProperty("busy", busy);
    busy ? m_spin->start() : m_spin->stop();
    update();
}

QSize DialogButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(text()) + 32, qMax(fm.height(), kSpinnerSize) + 2 * kVerticalPadding);
}

QSize DialogButton::minimumSizeHint() const { return QSize(48, sizeHint().height()); }

void DialogButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_fill;
    if (!isEnabled() && !m_busy)
        fill.setAlphaF(fill.alphaF() * 0.5);
    else if (isDown())
        fill = fill.darker(110);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(rect(), kRadius, kRadius);
    if (hasFocus()) {
        p.setPen(QPen(m_label, 1.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), kRadius - 3, kRadius - 3);
    }
    if (m_busy) {
        const QRectF box(width() / 2.0 - kSpinnerSize / 2.0, height() / 2.0 - kSpinnerSize / 2.0, kSpinnerSize, kSpinnerSize);
        p.setPen(QPen(m_label, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(box.adjusted(1.5, 1.5, -1.5, -1.5), -m_angle * 16, 270 * 16);
        return;
    }
    p.setPen(m_label);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}
