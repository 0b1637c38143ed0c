/*
 * Paints a button by hand from a fill and a label colour, with a spinner child that setBusy swaps
 * in for the label. The busy flag, the enabled state and the spinner's visibility change together
 * in setBusy, and paintEvent reads the first two to choose the look. A button disabled by other
 * means therefore fades, while a busy one keeps its full fill.
 */
#include "app/widget/dialog/dialog_button.h"

#include "app/widget/common/enter_key.h"

#include "app/widget/app_text_style.h"

#include "app/widget/common/focus_ring.h"
#include "app/widget/common/scroll_to_load_spinner.h"

#include <QPainter>

namespace {
constexpr int kRadius = 16;
constexpr int kVerticalPadding = 14;
constexpr int kSpinnerSize = 20;
} // namespace

DialogButton::DialogButton(const QString& text, QColor fill, QColor labelColor, int labelWeight, QWidget* parent)
    : QAbstractButton(parent), m_fill(fill), m_label(labelColor),
      m_spinner(new ScrollToLoadSpinner({.showText = false, .verticalPadding = 0, .size = kSpinnerSize, .color = labelColor,
                                          .trackColor = Qt::transparent}, this))
{
    setText(text);
    setFont(getAppTextStyle(labelColor, labelWeight, 16).font());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A child is shown along with its parent unless it was hidden explicitly.
    m_spinner->hide();
    FocusRing::track(this);
}

// The spinner is in no layout, so it is centred by hand: a 20 px spinner in a 150 px button starts
// at x = 65.
void DialogButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    const QSize s = m_spinner->sizeHint();
    m_spinner->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

void DialogButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    setEnabled(!busy);
    setProperty("busy", busy);
    m_spinner->setVisible(busy);
    update();
}

// Taking the larger of text and spinner keeps the height the same when busy: a 24 px font gives 24
// + 28 = 52, and the least is 20 + 28 = 48.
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
    if (FocusRing::visible(this)) {
        p.setPen(QPen(m_label, 1.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The ring sits 3 px inside the edge, and its radius shrinks by the same 3 to 13, so its
        // corners run parallel to the button's.
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), kRadius - 3, kRadius - 3);
    }
    if (m_busy)
        return; // the spinner shows instead of the label
    p.setPen(m_label);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

// Keys that clickOnEnter does not take go to Qt's own handling, which presses the button on Space.
void DialogButton::keyPressEvent(QKeyEvent* event)
{
    if (!enter_key::clickOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}
