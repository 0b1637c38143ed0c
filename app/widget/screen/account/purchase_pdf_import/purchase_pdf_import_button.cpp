/*
 * Draws a push button by hand, starts a bill import when it is clicked and shows that the import
 * is running. A click goes through start() to pickAndParsePdf() on the controller fetched in the
 * constructor; progress comes back through that controller's isParsing flag, not as a return
 * value. setParsing() copies the flag into m_parsing, which then decides the label, the hover look
 * and whether a spinner or an icon is painted. The size hints and paintEvent() share the same
 * paddings and icon width, so a change to one needs the same change in the other.
 */
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_import_button.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QPainter>
#include <QVariantAnimation>

namespace {

QColor primary() { return AppColors::color(AppColors::primaryColor); }
QColor primaryAt(qreal alpha)
{
    QColor c = primary();
    c.setAlphaF(alpha);
    return c;
}

constexpr int kPadding = 14;
constexpr int kGap = 8;
const QColor kCompactBorder(0xE8, 0xEC, 0xF0);

} // namespace

// m_purchase is read from m_props and not from `props`, which has been moved from by then. This
// relies on m_props being declared before m_purchase in the class.
PurchasePdfImportButton::PurchasePdfImportButton(Props props, QWidget* parent)
    : QAbstractButton(parent),
      m_props(std::move(props)),
      m_purchase(m_props.purchaseController),
      m_import(bx::screenController<PurchasePdfImportController>()),
      m_spin(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("purchasePdfImportButton"));
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(m_props.isCompact ? QStringLiteral("Upload PDF Bill") : QStringLiteral("Upload PDF Bill to auto-fill Purchase Entry"));
    setAccessibleName(QStringLiteral("Upload PDF Bill"));
    setCursor(Qt::PointingHandCursor);
    textStyleW600(primary(), 14).applyTo(this);
    setFixedHeight(m_props.isCompact ? kCompactHeight : kLabelledHeight);
    if (m_props.isCompact)
        setFixedWidth(kCompactHeight);
    // The value runs from 0 to 1 once a second and loops until stopped. Each tick only asks for a
    // repaint; paintEvent() reads the value itself.
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The flag belongs to the controller that all the buttons share, so an import begun from
    // another button makes this one spin and refuse presses too.
    bx::Bound<bool>::of(m_import.data(), [](PurchasePdfImportController* c) { return c->isParsing(); }).follow(this, [this](bool parsing) {
        setParsing(parsing);
    });
    connect(this, &QAbstractButton::clicked, this, [this] { start(); });
}

QString PurchasePdfImportButton::label() const
{
    if (m_props.isCompact)
        return {};
    return m_parsing ? QStringLiteral("Reading bill...") : QStringLiteral("Upload PDF Bill");
}

void PurchasePdfImportButton::setParsing(bool parsing)
{
    m_parsing = parsing;
    setCursor(parsing ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (parsing)
        m_spin->start();
    else
        m_spin->stop();
    updateGeometry();
    update();
}

void PurchasePdfImportButton::start()
{
    // One import at a time: a press while a bill is read does nothing.
    if (m_parsing || !m_import || !m_purchase)
        return;
    // The import runs on after this click handler returns. Both the button and the purchase
    // controller travel as QPointers, so the import can tell when either has been destroyed.
    bx::startDetached(m_import->pickAndParsePdf(this, m_props.onShowForm, m_purchase), QStringLiteral("purchase bill import"));
}

QSize PurchasePdfImportButton::sizeHint() const
{
    if (m_props.isCompact)
        return QSize(kCompactHeight, kCompactHeight);
    // The wider of the two labels sets the width, so the button keeps its size when the text
    // changes during an import. With a text of 100 pixels the hint is 14 + 17 + 8 + 100 + 14 =
    // 153.
    const int text = qMax(fontMetrics().horizontalAdvance(QStringLiteral("Upload PDF Bill")), fontMetrics().horizontalAdvance(QStringLiteral("Reading bill...")));
    return QSize(kPadding + 17 + kGap + text + kPadding, kLabelledHeight);
}

QSize PurchasePdfImportButton::minimumSizeHint() const
{
    // A labelled button may shrink until just "Upload…" fits; paintEvent() elides the label to
    // match.
    return m_props.isCompact ? sizeHint() : QSize(kPadding + 17 + kGap + fontMetrics().horizontalAdvance(QStringLiteral("Upload…")) + kPadding, kLabelledHeight);
}

void PurchasePdfImportButton::enterEvent(QEnterEvent* event)
{
    // The hover fill is worked out from underMouse() while painting, so entering and leaving must
    // each ask for a repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void PurchasePdfImportButton::leaveEvent(QEvent* event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

void PurchasePdfImportButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // While a bill is read the hover and focus fill is held back, since a press would do nothing;
    // the border still shows the focus.
    const bool hot = !m_parsing && (underMouse() || hasFocus());
    const qreal phase = m_spin->currentValue().toReal();
    if (m_props.isCompact) {
        // Half the pen's width is taken off each side so that the outline is not clipped. At 38
        // pixels the path runs from 0.5 to 37.5 and its 1 pixel stroke covers 0 to 38.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(hasFocus() ? primary() : kCompactBorder, 1));
        p.setBrush(hot ? AppColors::color(AppColors::grey50) : AppColors::color(AppColors::white));
        p.drawRoundedRect(box, 8, 8);
        const QPointF c = box.center();
        if (m_parsing)
            ScrollToLoadSpinner::paintSpinner(p, QRectF(c.x() - 7, c.y() - 7, 14, 14), primary(), primaryAt(0.15), 2, phase);
        else
            MaterialIcons::paint(p, QStringLiteral("picture_as_pdf"), QRectF(c.x() - 8, c.y() - 8, 16, 16), primary());
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    p.setPen(QPen(primaryAt(hasFocus() ? 0.8 : 0.3), 1.2));
    p.setBrush(primaryAt(hot ? 0.14 : 0.08));
    p.drawRoundedRect(box, 10, 10);
    const qreal mid = height() / 2.0;
    // The 16 pixel spinner starts half a pixel further in than the 17 pixel icon, so both centre
    // on x = 22.5 and nothing jumps when they swap.
    if (m_parsing)
        ScrollToLoadSpinner::paintSpinner(p, QRectF(kPadding + 0.5, mid - 8, 16, 16), primary(), primaryAt(0.15), 2, phase);
    else
        MaterialIcons::paint(p, QStringLiteral("picture_as_pdf"), QRectF(kPadding, mid - 8.5, 17, 17), primary());
    // Text starts at 39, after padding, icon and gap. The 2 extra pixels on the right are slack
    // against rounding: at the hinted width the rectangle is 2 wider than the longest label, so
    // that label is not elided.
    const QRect textRect(kPadding + 17 + kGap, 0, width() - (kPadding + 17 + kGap) - kPadding + 2, height());
    p.setFont(font());
    p.setPen(primary());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(label(), Qt::ElideRight, textRect.width()));
}
