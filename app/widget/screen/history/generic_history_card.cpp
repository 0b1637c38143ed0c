/*
 * Shows one history record with its date, amount, next service, status and invoice, as a wide
 * desktop row or a compact card. setValues stores the record and the layout choice, then build()
 * throws the old body away and makes a new one, so the parts never need updating one by one. Both
 * layouts treat missing text by the same rule. A click on the invoice button goes to _handleTap,
 * which makes a request and passes it to the invoice opener. That opener is one function shared by
 * all cards and can be exchanged.
 */
#include "app/widget/screen/history/generic_history_card.h"

#include "app/widget/cards/actions/card_action_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/helper/module_config_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb kDash = 0xFF94A3B8;
constexpr QRgb kText = 0xFF1E293B;
constexpr QRgb kMuted = 0xFF64748B;
constexpr QRgb kBorder = 0xFFE2E8F0;
constexpr QRgb kBrand = 0xFF3E3C98;
const QString kEmDash = QStringLiteral("\u2014");

// Returns a reference to the one shared opener, so setInvoiceOpener can replace it in place. The
// default copies the request into a PdfRecord and starts the viewer detached, without waiting for
// it to finish.
GenericHistoryCardView::InvoiceOpener& invoiceOpener()
{
    static GenericHistoryCardView::InvoiceOpener opener = [](const HistoryInvoiceRequest& r) {
        const PdfRecord record{.countryCode = r.countryCode, .pdfUrl = r.pdfUrl, .phoneNumber = r.phoneNumber, .invoiceDownloadUrl = r.pdfDownloadUrl,
                               .qrUrl = r.qrUrl, .viewerTitle = r.title};
        bx::startDetached(CardActionHelper::handlePdfView(record, true), QStringLiteral("open invoice"));
    };
    return opener;
}

QLabel* label(const QString& text, const QColor& color, qreal size, int weight, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    getAppTextStyle(color, weight, size).applyTo(l);
    return l;
}

// Blank text and placeholders such as "null" end up as the dash too, because _isVal decides and
// not mere presence.
QString orDash(const std::optional<QString>& text) { return GenericHistoryCardView::_isVal(text) ? text->trimmed() : kEmDash; }

QString amountText(const HistoryCardValues& v)
{
    // A missing or empty amount is formatted as 0 with its currency, unlike the other values,
    // which show a dash.
    return CurrencyHelper::formatAmountWithCurrency(v.amount && !v.amount->isEmpty() ? *v.amount : QStringLiteral("0"));
}

// A value over its caption, as the compact card shows them.
QWidget* labelled(const QString& caption, const QString& value, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(label(caption, QColor::fromRgba(kMuted), 11, 500, box));
    auto* v = label(value, QColor::fromRgba(kText), 13, 600, box);
    // The name carries the caption, as in "value:Amount", so one value can be found among several
    // labels of the same kind.
    v->setObjectName(QStringLiteral("value:") + caption);
    column->addWidget(v);
    return box;
}

QPixmap iconPixmap(const QString& name, const QColor& color, int size)
{
    // Drawn at twice the size for sharp icons on dense screens. A size of 14 gives 28 x 28 pixels,
    // and with the ratio of 2 the painter still works in 14 x 14 units.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap has undefined contents, so it is cleared before the icon is painted over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    MaterialIcons::paint(painter, name, QRectF(0, 0, size, size), color);
    return pixmap;
}

} // namespace

// The layout has no margins and holds a single body at a time, which build() exchanges.
GenericHistoryCardView::GenericHistoryCardView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("historyCard"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

// Decides whether a text is worth showing. Blanks, "null" in any letter case and exactly "N/A"
// count as missing, so " NULL " is rejected while "0" is accepted.
bool GenericHistoryCardView::_isVal(const std::optional<QString>& text)
{
    if (!text)
        return false;
    const QString t = text->trimmed();
    return !t.isEmpty() && t.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0 && t != QLatin1String("N/A");
}

// The button, the cursor and the tap all ask this one test, so a card never offers an invoice that
// the tap would then refuse.
bool GenericHistoryCardView::hasInvoice(const HistoryCardValues& values) { return values.invoiceUrl && !values.invoiceUrl->isEmpty(); }

// Hands back the former opener so that the caller can restore it later. Passing an empty function
// is allowed; _handleTap checks for it before calling.
GenericHistoryCardView::InvoiceOpener GenericHistoryCardView::setInvoiceOpener(InvoiceOpener opener)
{
    InvoiceOpener previous = std::move(invoiceOpener());
    invoiceOpener() = std::move(opener);
    return previous;
}

// Values and layout arrive together, so one call means one rebuild. Each call replaces all child
// widgets, and pointers to earlier ones become invalid.
void GenericHistoryCardView::setValues(HistoryCardValues values, bool desktop)
{
    m_values = std::move(values);
    m_desktop = desktop;
    build();
}

void GenericHistoryCardView::build()
{
    if (m_body) {
        m_layout->removeWidget(m_body);
        // Deleted at once and not later, so the old body cannot be painted beside the new one. For
        // the same reason a rebuild must not be triggered from inside a click on the body's own
        // button.
        delete m_body;
    }
    m_body = m_desktop ? buildDesktopRow() : buildCompactCard();
    m_layout->addWidget(m_body);
    // A list's delegate paints this card without showing it again: new parts show now.
    m_body->show();
    setCursor(hasInvoice(m_values) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Positions the new parts now, since a delegate may paint the card before the event loop gets
    // round to the layout request.
    m_layout->activate();
}

// The look is chosen regardless of letter case, but the text is shown as given: "OVERDUE" gets the
// red look and still reads "OVERDUE". Any other status takes the grey one.
QWidget* GenericHistoryCardView::_buildStatusBadge(const QString& status, QWidget* parent)
{
    struct Look {
        QRgb fill, color;
        const char* icon;
    };
    const QString key = status.toLower();
    const Look look = key == QLatin1String("completed") ? Look{0xFFDCFCE7, 0xFF16A34A, "check_circle"}
                      : key == QLatin1String("overdue") ? Look{0xFFFEE2E2, 0xFFDC2626, "warning"}
                      : key == QLatin1String("pending") ? Look{0xFFFEF3C7, 0xFFD97706, "info"}
                                                        : Look{0xFFF3F4F6, 0xFF4B5563, "info"};
    const QColor color = QColor::fromRgba(look.color);
    auto* badge = new QFrame(parent);
    badge->setObjectName(QStringLiteral("statusBadge"));
    QColor border = color;
    border.setAlphaF(0.3);
    // The border is written with its alpha part, because the plain colour name would drop the 30
    // percent opacity. The selector names the badge so the rule does not spread to its children.
    badge->setStyleSheet(QStringLiteral("QFrame#statusBadge { background: %1; border: 1px solid %2; border-radius: 10px; }")
                             .arg(QColor::fromRgba(look.fill).name(), border.name(QColor::HexArgb)));
    // The colours are also kept as properties, since the style sheet holds them only as text.
    badge->setProperty("fillColor", QColor::fromRgba(look.fill));
    badge->setProperty("textColor", color);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(new MaterialIconView(QString::fromLatin1(look.icon), color, 13, badge));
    auto* text = label(status, color, 12, 600, badge);
    text->setObjectName(QStringLiteral("statusText"));
    row->addWidget(text);
    // Maximum keeps the badge from growing wider than its content when the cell has room to spare.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

// Lays out equal-width cells, six when kilometre reminders apply and five without the reading
// cell. That setting is the same for every record, so the rows of a list keep matching columns.
QWidget* GenericHistoryCardView::buildDesktopRow()
{
    const HistoryCardValues& v = m_values;
    const bool kmApplies = ReminderModuleConfigHelper::shouldShowReminderKm();
    const bool dueShown = _isVal(v.dueDays);
    // A reminder of 0 or less counts as not set.
    const bool kmShown = kmApplies && v.nextReminderKm && *v.nextReminderKm > 0;

    auto* row = new QFrame(this);
    row->setObjectName(QStringLiteral("historyRow"));
    row->setStyleSheet(QStringLiteral("QFrame#historyRow { background: white; border: none; border-bottom: 1px solid %1; }")
                           .arg(QColor::fromRgba(kBorder).name()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(8);
    // Adds a named cell and returns its column. The helpers below reach the cell's widget through
    // the column's parentWidget(), so the labels get the right parent.
    const auto cell = [&](const QString& name) {
        auto* box = new QWidget(row);
        box->setObjectName(name);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        line->addWidget(box, 1);
        return column;
    };
    const auto main = [&](QVBoxLayout* column, const QString& text) {
        // The dash is recognised by its text and drawn paler, so callers need not say that a value
        // is missing.
        auto* l = label(text, QColor::fromRgba(text == kEmDash ? kDash : kText), 13, 500, column->parentWidget());
        l->setObjectName(QStringLiteral("cellText"));
        column->addWidget(l);
    };
    const auto sub = [&](QVBoxLayout* column, const QString& text) {
        auto* l = label(text, QColor::fromRgba(kMuted), 11, 400, column->parentWidget());
        l->setObjectName(QStringLiteral("cellSubText"));
        column->addWidget(l);
    };

    QVBoxLayout* date = cell(QStringLiteral("dateCell"));
    if (_isVal(v.date)) {
        const QString text = v.date->trimmed();
        // The text is split at the first blank: "Mon 10:30 AM" shows "Mon" with "10:30 AM"
        // beneath. Without a blank there is only the main line.
        main(date, text.section(QLatin1Char(' '), 0, 0));
        if (text.contains(QLatin1Char(' ')))
            sub(date, text.section(QLatin1Char(' '), 1));
    } else {
        main(date, kEmDash);
    }
    main(cell(QStringLiteral("invoiceCell")), orDash(v.invoiceNumber));
    if (kmApplies)
        main(cell(QStringLiteral("readingCell")), orDash(v.meterReading));
    QVBoxLayout* next = cell(QStringLiteral("nextServiceCell"));
    // Kilometres take the main line and the due days the line below. With due days alone the main
    // line is left out, and the dash appears only when both are missing.
    if (kmShown)
        main(next, QString::number(*v.nextReminderKm) + QStringLiteral(" KM"));
    else if (!dueShown)
        main(next, kEmDash);
    if (dueShown)
        sub(next, QStringLiteral("Due: ") + v.dueDays->trimmed());
    main(cell(QStringLiteral("amountCell")), amountText(v));
    QVBoxLayout* status = cell(QStringLiteral("statusCell"));
    // "Unknown" stands in only for an absent status; an empty string is passed on as it is.
    status->addWidget(_buildStatusBadge(v.status.value_or(QStringLiteral("Unknown")), row), 0, Qt::AlignLeft);
    line->addSpacing(16);

    auto* actions = new QWidget(row);
    actions->setObjectName(QStringLiteral("actionsCell"));
    // The width is reserved even when there is no invoice button, so the other cells line up from
    // row to row.
    actions->setFixedWidth(130);
    auto* actionLine = new QHBoxLayout(actions);
    actionLine->setContentsMargins(0, 0, 0, 0);
    if (hasInvoice(v)) {
        auto* chip = new QToolButton(actions);
        chip->setObjectName(QStringLiteral("viewInvoice"));
        chip->setText(QStringLiteral("View Invoice"));
        chip->setIcon(QIcon(iconPixmap(QStringLiteral("picture_as_pdf"), QColor::fromRgba(kBrand), 14)));
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QToolButton { background: #EEEDF7; color: %1; border: 1px solid #D4D3EC; border-radius: 12px;"
                                           " padding: 3px 10px; font-size: 12px; font-weight: 600; }")
                                .arg(QColor::fromRgba(kBrand).name()));
        chip->setFocusPolicy(Qt::NoFocus);
        // The values are read at the time of the click. They belong to this chip, because each
        // change of values also replaces it.
        connect(chip, &QToolButton::clicked, this, [this] { _handleTap(this, m_values); });
        actionLine->addWidget(chip, 0, Qt::AlignCenter);
    }
    line->addWidget(actions);
    return row;
}

// Unlike the desktop row, this card leaves out a missing reading or reminder instead of showing a
// dash. Only the date keeps the dash, and the status is not shown.
QWidget* GenericHistoryCardView::buildCompactCard()
{
    const HistoryCardValues& v = m_values;
    const bool kmApplies = ReminderModuleConfigHelper::shouldShowReminderKm();
    const bool readingShown = kmApplies && _isVal(v.meterReading);
    const bool dueShown = _isVal(v.dueDays);
    const bool kmShown = kmApplies && v.nextReminderKm && *v.nextReminderKm > 0;

    auto* outer = new QWidget(this);
    auto* outerColumn = new QVBoxLayout(outer);
    // The lower margin is the gap between neighbouring cards; it lies outside the bordered frame.
    outerColumn->setContentsMargins(0, 0, 0, 12);
    auto* card = new QFrame(outer);
    card->setObjectName(QStringLiteral("historyCompactCard"));
    card->setStyleSheet(QStringLiteral("QFrame#historyCompactCard { background: white; border: 1px solid %1; border-radius: 12px; }")
                            .arg(QColor::fromRgba(kBorder).name()));
    outerColumn->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);

    auto* values = new QHBoxLayout;
    values->setSpacing(12);
    values->addWidget(labelled(QStringLiteral("Date"), _isVal(v.date) ? v.date->trimmed() : kEmDash, card), 1);
    if (readingShown)
        values->addWidget(labelled(QStringLiteral("Reading"), v.meterReading->trimmed(), card), 1);
    values->addWidget(labelled(QStringLiteral("Amount"), amountText(v), card), 1);
    column->addLayout(values);

    if (dueShown || kmShown) {
        auto* reminder = new QWidget(card);
        reminder->setObjectName(QStringLiteral("reminderBlock"));
        auto* rc = new QVBoxLayout(reminder);
        rc->setContentsMargins(0, 0, 0, 0);
        rc->setSpacing(2);
        rc->addWidget(label(QStringLiteral("Next Service Reminder"), QColor::fromRgba(kMuted), 11, 500, reminder));
        QString text;
        // Either part can stand alone and the separator needs both. Due days of 5 with 12000 km
        // give "Due Days: 5 - KM: 12000"; without the days it is "KM: 12000".
        if (dueShown)
            text += QStringLiteral("Due Days: ") + v.dueDays->trimmed();
        if (dueShown && kmShown)
            text += QStringLiteral(" - ");
        if (kmShown)
            text += QStringLiteral("KM: ") + QString::number(*v.nextReminderKm);
        auto* l = label(text, QColor::fromRgba(kText), 13, 600, reminder);
        l->setObjectName(QStringLiteral("reminderText"));
        rc->addWidget(l);
        column->addWidget(reminder);
    }
    if (hasInvoice(v)) {
        auto* invoice = new QToolButton(card);
        invoice->setObjectName(QStringLiteral("viewInvoice"));
        invoice->setText(QStringLiteral("View Invoice"));
        invoice->setIcon(QIcon(iconPixmap(QStringLiteral("picture_as_pdf"), QColor::fromRgba(kBrand), 16)));
        // Right-to-left direction puts the icon after the text, since the button style alone
        // places it in front.
        invoice->setLayoutDirection(Qt::RightToLeft);
        invoice->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        invoice->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; color: %1; font-size: 13px; font-weight: 600; }")
                                   .arg(QColor::fromRgba(kBrand).name()));
        invoice->setFocusPolicy(Qt::NoFocus);
        connect(invoice, &QToolButton::clicked, this, [this] { _handleTap(this, m_values); });
        column->addWidget(invoice, 0, Qt::AlignLeft);
    }
    return outer;
}

// The loaded profile name is preferred, then the text in the username field. Empty strings count
// as missing, and without either the invoice title simply goes without a name.
std::optional<QString> GenericHistoryCardView::_getUsername()
{
    auto* profile = bx::findOrNull<ProfileDetailController>();
    if (!profile)
        return std::nullopt;
    if (!profile->profileName.peek().isEmpty())
        return profile->profileName.peek();
    if (profile->username && !profile->username->text().isEmpty())
        return profile->username->text();
    return std::nullopt;
}

// Joins the parts that are not blank, in a fixed order. Number "INV-7", status "Completed" and
// user "demo" with no subtitle give "INV-7 - Completed - demo". With no part at all the title is
// "Document".
QString GenericHistoryCardView::invoiceTitle(const HistoryCardValues& v, const std::optional<QString>& userName)
{
    QStringList parts;
    for (const std::optional<QString>& part : {v.invoiceNumber, v.status, v.subtitle, userName}) {
        if (part && !part->trimmed().isEmpty())
            parts << part->trimmed();
    }
    return parts.isEmpty() ? QStringLiteral("Document") : parts.join(QStringLiteral(" - "));
}

void GenericHistoryCardView::_handleTap(QWidget* context, const HistoryCardValues& v)
{
    // Tested before anything else, so a record without an invoice does not close the dialog
    // either.
    if (!hasInvoice(v))
        return;
    // The panel's own dialog, never whatever happens to be on top.
    if (context && ResponsiveHelper::isWebDesktop(context))
        AppDialogHelper::close(context);
    // An invoice without its own download address uses the viewing address for both. The
    // dereference of invoiceUrl relies on the hasInvoice test above.
    HistoryInvoiceRequest request{.pdfUrl = *v.invoiceUrl,
                                  .title = invoiceTitle(v, _getUsername()),
                                  .pdfDownloadUrl = v.invoiceDownloadUrl && !v.invoiceDownloadUrl->isEmpty() ? *v.invoiceDownloadUrl : *v.invoiceUrl,
                                  .countryCode = v.countryCode,
                                  .phoneNumber = v.phoneNumber,
                                  .qrUrl = v.qrUrl};
    // Calling an empty std::function would throw, so a cleared opener makes the tap end here.
    if (invoiceOpener())
        invoiceOpener()(request);
}
