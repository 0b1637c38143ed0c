/*
 * Builds the sheet that shows a parsed purchase bill before it goes into the entry form. The
 * constructor reads the record in the props once and builds the widgets top to bottom: heading,
 * warnings if there are some, a scrolling body of fields and line items, and two buttons. Nothing
 * shown is written back to the record. The user's decision leaves through one of two callbacks,
 * apply or manual entry, and both pass through run(). After construction the sheet adapts only its
 * layout: a resize turns the button row and shrinks the badges, and showing it moves the focus to
 * the apply button.
 */
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_review_sheet.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_parser_service.h"
#include "platform/state/after_frame.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QColor primary() { return AppColors::color(AppColors::primaryColor); }
// The colour comes in by value, so setting its alpha leaves the caller's colour as it was.
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

const QColor kWarningFill(0xFF, 0xFB, 0xEB);
const QColor kWarningBorder(0xFC, 0xD3, 0x4D);
const QColor kWarningIcon(0xD9, 0x77, 0x06);
const QColor kWarningTitle(0x92, 0x40, 0x0E);
const QColor kWarningText(0xB4, 0x53, 0x09);
const QColor kLabelGrey(0x61, 0x61, 0x61);

// A value with places to wrap inside long addresses and numbers ("@", "/", a dot before a letter),
// so that a phone-wide sheet breaks an e-mail address instead of cutting it.
QString breakable(const QString& text)
{
    // A zero-width space: it draws nothing, but a word-wrapping label may break the line there.
    static const QChar wrapHere(0x200B);
    QString out;
    // The 8 extra places are only an allowance for the added marks; a text that needs more makes
    // the string grow.
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out.append(c);
        const bool beforeLetter = i + 1 < text.size() && text.at(i + 1).isLetter();
        if (c == QLatin1Char('@') || c == QLatin1Char('/') || (c == QLatin1Char('.') && beforeLetter))
            out.append(wrapHere);
    }
    return out;
}

QString amountText(const std::optional<double>& value)
{
    // A missing amount is formatted as "0.00", the same as an amount that was read as zero.
    // Callers that must tell the two apart have to test the optional themselves.
    return CurrencyHelper::formatAmountWithCurrency(QString::number(value.value_or(0), 'f', 2));
}

// A flat button drawn by the sheet: the outlined "Manual Entry" or the round grey close.
class SheetButton : public QAbstractButton {
public:
    enum class Kind { Outlined, Close };
    SheetButton(Kind kind, const QString& text, QWidget* parent) : QAbstractButton(parent), m_kind(kind)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The close button carries no text, so its tooltip is the only wording it has. Its size is
        // fixed both ways, while the outlined one fixes only its height and may be stretched by
        // the layout.
        if (kind == Kind::Close) {
            setFixedSize(36, 36);
            setToolTip(QStringLiteral("Close"));
        } else {
            setFixedHeight(48);
            setMinimumWidth(120);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the middle of a one-pixel outline on pixel centres, so it
        // comes out sharp and is not cut at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_kind == Kind::Close) {
            // The grey disc appears only on hover or keyboard focus; otherwise just the cross is
            // drawn. The icon gets 20 of the 36 pixels, 8 being left free on each side.
            if (underMouse() || hasFocus()) {
                p.setPen(Qt::NoPen);
                p.setBrush(AppColors::color(AppColors::grey100));
                p.drawEllipse(r);
            }
            MaterialIcons::paint(p, QStringLiteral("close"), QRectF(rect()).adjusted(8, 8, -8, -8), AppColors::color(AppColors::grey600));
            return;
        }
        // Focus is shown by a full-strength, thicker outline, since no style draws a focus frame
        // for this hand-painted button.
        p.setPen(QPen(withAlpha(primary(), hasFocus() ? 1.0 : 0.5), hasFocus() ? 1.6 : 1.0));
        p.setBrush(underMouse() ? withAlpha(primary(), 0.05) : QColor(Qt::white));
        p.drawRoundedRect(r, 12, 12);
        textStyleW600(primary(), 15).applyTo(this);
        p.setFont(font());
        p.setPen(primary());
        // Taking 16 off the width keeps 8 pixels free on each side before the text is shortened
        // with an ellipsis.
        p.drawText(rect(), Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width() - 16));
    }
    // A key the button does not accept travels up to the sheet, whose own handler runs onApply.
    // Without this override, Enter on "Manual Entry" could open the purchase form instead. The
    // keypad's Enter carries KeypadModifier, which is masked out so that both Enter keys count,
    // while Enter with Ctrl or Shift goes to the base class.
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter on a focused button is its own press, not the sheet's default.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Accepted before click(), because the click can run an action that closes the dialog;
            // nothing of the event or the button is touched afterwards.
            e->accept();
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
    void enterEvent(QEnterEvent* e) override
    {
        // paintEvent reads underMouse(), so entering and leaving both have to ask for a repaint or
        // the hover look would lag behind.
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QAbstractButton::leaveEvent(e);
    }

private:
    Kind m_kind;
};

// The "Auto-filled" badge.
class AutoFilledBadge : public QWidget {
public:
    AutoFilledBadge(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color)
    {
        // PurchasePdfReviewSheet::resizeEvent finds the badges by this name and casts what it
        // finds to AutoFilledBadge. No widget of another class under the sheet may use the same
        // name.
        setObjectName(QStringLiteral("autoFilledBadge"));
        // The font must be set before setCompact(), which measures the word with the current font
        // metrics.
        textStyleW500(color, 10).applyTo(this);
        setToolTip(text());
        setCompact(false);
    }
    static QString text() { return QStringLiteral("Auto-filled"); }
    // A narrow sheet shows the mark alone; the word stays in the tooltip.
    void setCompact(bool compact)
    {
        m_compact = compact;
        // The compact width is the 12-pixel icon with 5 on each side. The full width is the word
        // plus 28: the text starts at 21 (5 margin, 12 icon, 4 gap), so a word 50 wide gives a
        // badge of 78 with 7 pixels left on the right. A change here has to be matched by the
        // offsets in paintEvent.
        setFixedSize(compact ? 22 : fontMetrics().horizontalAdvance(text()) + 12 + 4 + 12, 20);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, 0.1));
        p.drawRoundedRect(rect(), 10, 10);
        MaterialIcons::paint(p, QStringLiteral("check_circle_outline"), QRectF(5, 4, 12, 12), m_color);
        if (m_compact)
            return;
        p.setPen(m_color);
        p.setFont(font());
        p.drawText(QRect(21, 0, width() - 21, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QColor m_color;
    bool m_compact = false;
};

// A tinted square with an icon in it.
QWidget* iconTile(const QString& icon, int iconSize, QWidget* parent)
{
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("pdfIconTile"));
    // The 16 extra pixels are the layout's margins of 8 on each side, so a 26-pixel icon sits in a
    // 42-pixel tile at its full size.
    tile->setFixedSize(iconSize + 16, iconSize + 16);
    // The selector names this one frame, so the background does not spread to the icon view inside
    // it.
    tile->setStyleSheet(QStringLiteral("QFrame#pdfIconTile { background: rgba(62, 60, 152, 26); border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(new MaterialIconView(icon, primary(), iconSize, tile));
    return tile;
}

} // namespace

// m_props is filled before the body runs, which matters because the build methods read the record
// and their click handlers read the callbacks from it.
PurchasePdfReviewSheet::PurchasePdfReviewSheet(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("purchasePdfReviewSheet"));
    setMaximumSize(kMaxWidth, kMaxHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(buildHead());
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #EEEEEE;"));
    column->addWidget(divider);
    // Without warnings the box is left out altogether, so no empty frame or extra spacing remains.
    if (!m_props.record.warnings.isEmpty())
        column->addWidget(buildWarnings());
    // The body alone has a stretch factor and takes the height that is left. A long bill therefore
    // scrolls inside it while the heading and the buttons stay in view.
    column->addWidget(buildBody(), 1);
    column->addWidget(buildButtons());
}

QSize PurchasePdfReviewSheet::sizeHint() const { return QSize(kMaxWidth, kMaxHeight); }

void PurchasePdfReviewSheet::paintEvent(QPaintEvent*)
{
    // Only the rounded rectangle is filled; the corners outside it are left unpainted, so whatever
    // lies behind the sheet shows there.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::color(AppColors::white));
    p.drawRoundedRect(rect(), 16, 16);
}

void PurchasePdfReviewSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A phone-wide sheet stacks its two buttons and shows the badges as marks, so that no
    // label or value is cut.
    const bool compact = width() < kCompactBelow;
    // "Manual Entry" is added to the row first. Left to right it stands on the left; bottom to top
    // it goes below, so the apply button is on top when they are stacked.
    if (m_buttonRow)
        m_buttonRow->setDirection(compact ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
    // The search goes through all descendants, since the badges sit deep in the scroll area's
    // rows. The cast holds because AutoFilledBadge sets this name in its constructor.
    for (QWidget* badge : findChildren<QWidget*>(QStringLiteral("autoFilledBadge")))
        static_cast<AutoFilledBadge*>(badge)->setCompact(compact);
}

void PurchasePdfReviewSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The dialog focuses its first control; the default action takes the focus after it.
    const QPointer<QWidget> apply = m_apply;
    // The callback runs after showEvent has returned, when the button may already be destroyed or
    // hidden. The guarded pointer turns null in the first case and the visibility test covers the
    // second.
    bx::afterFrame(this, [apply] {
        if (apply && apply->isVisible())
            apply->setFocus(Qt::OtherFocusReason);
    });
}

void PurchasePdfReviewSheet::keyPressEvent(QKeyEvent* event)
{
    // Enter arrives here only when the focused child has not accepted it, which makes apply the
    // sheet's default action. Other keys, and Enter with a real modifier, go on to QWidget.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        event->accept();
        run(m_props.onApply);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PurchasePdfReviewSheet::run(const std::function<void()>& action) const
{
    // A copy: the action closes the dialog that holds this sheet.
    const std::function<void()> copy = action;
    // Calling an empty std::function throws, so a callback that was not supplied makes the button
    // do nothing.
    if (copy)
        copy();
}

QWidget* PurchasePdfReviewSheet::buildHead()
{
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("reviewHead"));
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconTile(QStringLiteral("picture_as_pdf"), 26, head), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("PDF Purchase Bill Extracted"), head);
    title->setObjectName(QStringLiteral("reviewTitle"));
    title->setWordWrap(true);
    textStyleW600(AppColors::color(AppColors::grey900), 17).applyTo(title);
    auto* subtitle = new QLabel(QStringLiteral("Review auto-filled details before proceeding to entry form"), head);
    subtitle->setObjectName(QStringLiteral("reviewSubtitle"));
    subtitle->setWordWrap(true);
    textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(subtitle);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* close = new SheetButton(SheetButton::Kind::Close, QString(), head);
    close->setObjectName(QStringLiteral("reviewCloseButton"));
    // Closing runs the same callback as "Manual Entry"; the sheet has no separate cancel result to
    // report.
    connect(close, &QAbstractButton::clicked, this, [this] { run(m_props.onManualEntry); });
    row->addWidget(close, 0, Qt::AlignTop);
    return head;
}

QWidget* PurchasePdfReviewSheet::buildWarnings()
{
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("reviewWarnings"));
    // QColor::name() gives the "#rrggbb" form that a style sheet accepts, so the box shares its
    // colour constants with the painted parts. The id selector keeps the border off the labels
    // inside.
    box->setStyleSheet(QStringLiteral("QFrame#reviewWarnings { background: %1; border: 1px solid %2; border-radius: 8px; }")
                           .arg(kWarningFill.name(), kWarningBorder.name()));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(new MaterialIconView(QStringLiteral("warning_amber_rounded"), kWarningIcon, 18, box));
    auto* title = new QLabel(QStringLiteral("PDF Parsing Warnings (") + QString::number(m_props.record.warnings.size()) + QStringLiteral(")"), box);
    title->setObjectName(QStringLiteral("reviewWarningsTitle"));
    textStyleW600(kWarningTitle, 13).applyTo(title);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    for (const QString& warning : m_props.record.warnings) {
        auto* line = new QLabel(QStringLiteral("• ") + warning, box);
        line->setObjectName(QStringLiteral("reviewWarning"));
        line->setWordWrap(true);
        textStyleW400(kWarningText, 12).applyTo(line);
        column->addWidget(line);
    }
    return box;
}

QWidget* PurchasePdfReviewSheet::_buildSectionTitle(const QString& text)
{
    // Created without a parent: adding it to the body's layout hands it to the body, which then
    // deletes it. A caller that does not add it to a layout would have to own it. The same goes
    // for the rows from _buildInfoRow().
    auto* title = new QLabel(text);
    title->setObjectName(QStringLiteral("reviewSectionTitle"));
    title->setContentsMargins(0, 8, 0, 2);
    textStyleW600(primary(), 14).applyTo(title);
    return title;
}

QWidget* PurchasePdfReviewSheet::_buildInfoRow(const QString& label, const QString& value, bool isAutoFilled, std::optional<double> confidence, bool isBold)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("infoRow"));
    row->setProperty("label", label);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    auto* caption = new QLabel(label, row);
    caption->setWordWrap(true);
    caption->setObjectName(QStringLiteral("infoLabel"));
    textStyleW400(kLabelGrey, 13).applyTo(caption);
    // A long contact or name wraps: what was read must be readable whole.
    auto* shown = new QLabel(breakable(value), row);
    shown->setObjectName(QStringLiteral("infoValue"));
    // The label's text contains the invisible break marks, so the value as it was passed in is
    // kept in this property.
    shown->setProperty("value", value);
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (isBold ? textStyleW600(QColor(Qt::black), 14) : textStyleW500(AppColors::color(AppColors::grey900), 13)).applyTo(shown);
    // Caption and value share the width 2 to 3, and the badge added below takes only its own fixed
    // width.
    layout->addWidget(caption, 2);
    layout->addWidget(shown, 3);
    if (isAutoFilled) {
        // A field without a confidence counts as sure and gets the green badge; so does one
        // exactly at kSureConfidence, as only lower values turn it orange.
        const bool unsure = confidence && *confidence < kSureConfidence;
        auto* badge = new AutoFilledBadge(AppColors::color(unsure ? AppColors::orange700 : AppColors::green700), row);
        badge->setProperty("badgeColor", unsure ? QStringLiteral("orange") : QStringLiteral("green"));
        layout->addWidget(badge, 0);
    }
    return row;
}

QWidget* PurchasePdfReviewSheet::buildBody()
{
    const PurchasePdfExtractedEntity& r = m_props.record;
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("reviewBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width. That is what makes the labels wrap, and with the
    // horizontal scroll bar switched off, wrapping is the only way for long text to fit.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("reviewBodyContent"));
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    // The margin on the right keeps the badges and cards clear of the vertical scroll bar.
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(0);
    const QString notDetected = QStringLiteral("Not detected");
    // An empty string is treated like a missing one. found() makes the same test, so a row reading
    // "Not detected" gets no badge; the two must be changed together.
    const auto textOr = [&notDetected](const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : notDetected; };
    const auto found = [](const std::optional<QString>& text) { return text && !text->isEmpty(); };

    column->addWidget(_buildSectionTitle(QStringLiteral("Supplier Details")));
    // The string is the key under which the confidence is looked up in the record, so it has to
    // match the key used when the field was stored. The same holds for the other confidenceOf()
    // calls.
    column->addWidget(_buildInfoRow(QStringLiteral("Supplier Name"), textOr(r.supplierName), found(r.supplierName), r.confidenceOf(QStringLiteral("supplier_name"))));
    column->addWidget(_buildInfoRow(QStringLiteral("GSTIN Number"), textOr(r.supplierGstNumber), found(r.supplierGstNumber),
                                    r.confidenceOf(QStringLiteral("supplier_gst_number"))));
    // Two fields share one row and each missing half is shown as "--", so a bill with only a
    // mobile number reads as that number followed by " / --". One found half is enough for the
    // badge.
    const QString contact = (found(r.supplierMobile) ? *r.supplierMobile : QStringLiteral("--")) + QStringLiteral(" / ") +
                            (found(r.supplierEmail) ? *r.supplierEmail : QStringLiteral("--"));
    column->addWidget(_buildInfoRow(QStringLiteral("Mobile / Email"), contact, found(r.supplierMobile) || found(r.supplierEmail)));

    column->addWidget(_buildSectionTitle(QStringLiteral("Invoice Details")));
    column->addWidget(_buildInfoRow(QStringLiteral("Invoice / Bill No"), textOr(r.invoiceNumber), found(r.invoiceNumber),
                                    r.confidenceOf(QStringLiteral("invoice_number"))));
    column->addWidget(_buildInfoRow(QStringLiteral("Invoice Date"), r.invoiceDate ? r.invoiceDate->toString(QStringLiteral("dd-MM-yyyy")) : notDetected,
                                    r.invoiceDate.has_value(), r.confidenceOf(QStringLiteral("invoice_date"))));
    column->addWidget(_buildInfoRow(QStringLiteral("GST Type"), found(r.gstType) ? *r.gstType : QStringLiteral("GST"), true));

    column->addWidget(_buildSectionTitle(QStringLiteral("Amounts Summary")));
    // A missing amount shows as zero, so the badge is what tells it from a zero that was read.
    // This applies to all five amount rows.
    column->addWidget(_buildInfoRow(QStringLiteral("Taxable Amount"), amountText(r.taxableAmount), r.taxableAmount.has_value()));
    column->addWidget(_buildInfoRow(QStringLiteral("CGST Amount"), amountText(r.cgstAmount), r.cgstAmount.has_value()));
    column->addWidget(_buildInfoRow(QStringLiteral("SGST Amount"), amountText(r.sgstAmount), r.sgstAmount.has_value()));
    column->addWidget(_buildInfoRow(QStringLiteral("IGST Amount"), amountText(r.igstAmount), r.igstAmount.has_value()));
    column->addWidget(_buildInfoRow(QStringLiteral("Grand Total"), amountText(r.grandTotal), r.grandTotal.has_value(),
                                    r.confidenceOf(QStringLiteral("grand_total")), true));

    column->addWidget(_buildSectionTitle(QStringLiteral("Line Items Parsed (") + QString::number(r.items.size()) + QStringLiteral(")")));
    if (r.items.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No line items parsed. Header totals will still be applied to form."), body);
        none->setObjectName(QStringLiteral("noLineItems"));
        none->setWordWrap(true);
        textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(none);
        column->addWidget(none);
    }
    for (const PurchasePdfExtractedItem& item : r.items) {
        auto* card = new QFrame(body);
        card->setObjectName(QStringLiteral("lineItemCard"));
        card->setStyleSheet(QStringLiteral("QFrame#lineItemCard { background: #F5F5F5; border-radius: 8px; }"));
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(10, 8, 10, 8);
        line->setSpacing(8);
        // The name has the stretch and is shortened when space runs out; the figures have none and
        // keep their natural width.
        auto* name = new ElidedLabel(item.itemName, card);
        name->setObjectName(QStringLiteral("lineItemName"));
        textStyleW500(AppColors::color(AppColors::grey900), 12).applyTo(name);
        // The quantity keeps at least one decimal, so 2 is shown as "2.0", while the amount has
        // two.
        auto* figures = new QLabel(QStringLiteral("Qty: ") + PurchasePdfParserService::shortestDecimal(item.quantity) + QStringLiteral("  |  ") +
                                       amountText(item.totalAmount),
                                   card);
        figures->setObjectName(QStringLiteral("lineItemFigures"));
        textStyleW500(primary(), 12).applyTo(figures);
        line->addWidget(name, 1);
        line->addWidget(figures, 0);
        column->addSpacing(6);
        column->addWidget(card);
    }
    // Takes up the spare height, so a short bill keeps its rows together at the top instead of
    // spreading them over the viewport.
    column->addStretch(1);
    // Set last, because QScrollArea needs the widget's layout to be in place before it takes the
    // widget over. From here on the scroll area owns the body.
    scroll->setWidget(body);
    return scroll;
}

QWidget* PurchasePdfReviewSheet::buildButtons()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("reviewButtons"));
    // A plain QBoxLayout, because resizeEvent changes its direction through m_buttonRow.
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, bar);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(12);
    m_buttonRow = row;
    auto* manual = new SheetButton(SheetButton::Kind::Outlined, QStringLiteral("Manual Entry"), bar);
    manual->setObjectName(QStringLiteral("manualEntryButton"));
    connect(manual, &QAbstractButton::clicked, this, [this] { run(m_props.onManualEntry); });
    auto* apply = new NormalButton({.onPressed = [this] { run(m_props.onApply); },
                                    .text = QStringLiteral("Open Purchase Form"),
                                    .fontSize = 15,
                                    .fontWeight = 600,
                                    .height = 48,
                                    .borderRadius = 12,
                                    .padding = {0, 0, 0, 0}},
                                   bar);
    apply->setObjectName(QStringLiteral("openPurchaseFormButton"));
    // Remembered for showEvent, which gives this button the focus.
    m_apply = apply;
    // Equal stretch factors share the spare width evenly between the two buttons.
    row->addWidget(manual, 1);
    row->addWidget(apply, 1);
    return bar;
}
