/*
 * Turns an accounting entry and the type label of its list into the content of a list card, and
 * prepares the step from a sale or purchase to its return note. The entry_list functions choose
 * texts, PDF addresses and records from the entry's optional fields by fallback, cardProps joins
 * them with tags, actions and menu items, and setEntry hands the result to the base card. The type
 * label is matched by lower-case parts of its text, so its wording decides layout, tags and menu.
 * A return runs in two steps: returnFlowOf checks the entry and builds route and arguments, then
 * triggerReturnFlow shows the refusal or navigates.
 */
#include "app/widget/screen/account/entry_list/accounting_entry_card.h"

#include "app/models/json/variant_json.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/screen/account/utils/account_entry_type_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QLabel>

namespace {

// Trimming serves the test only: a text of spaces counts as absent, while " A1 " comes back with
// its spaces.
std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

QString lowerText(const QString& text) { return text.toLower(); }

bool isCashBankList(const QString& typeLabel)
{
    const QString l = lowerText(typeLabel);
    return l.contains(QLatin1String("cash")) || l.contains(QLatin1String("bank"));
}

// A blank company name falls through to the user name; an absent party gives an empty text, so
// callers need no check of their own.
QString nameOf(const std::optional<CustomerListData>& party)
{
    if (!party)
        return {};
    if (const auto company = nonEmpty(party->companyName))
        return *company;
    return party->username.value_or(QString());
}

// An absent text becomes JSON null, so its key still appears in the object; an empty text stays an
// empty string.
nlohmann::ordered_json textOrNull(const std::optional<QString>& text)
{
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json();
}

} // namespace

namespace entry_list {

bool isNote(const QString& typeLabel)
{
    const QString l = lowerText(typeLabel);
    return l.contains(QLatin1String("credit note")) || l.contains(QLatin1String("debit note"));
}

// A note is viewable by its invoice address alone. Other types fall back to the download address
// when the invoice address is blank. No result means that the card gets no view action.
std::optional<QString> viewAddress(const AccountingEntryData& entry, const QString& typeLabel)
{
    if (const auto url = nonEmpty(entry.invoiceUrl))
        return url;
    if (isNote(typeLabel))
        return std::nullopt;
    return nonEmpty(entry.invoiceDownloadUrl);
}

// The note test comes first here, unlike in viewAddress: a note with an invoice address can be
// viewed but gets no share item.
std::optional<QString> shareAddress(const AccountingEntryData& entry, const QString& typeLabel)
{
    if (isNote(typeLabel))
        return std::nullopt;
    if (const auto url = nonEmpty(entry.invoiceUrl))
        return url;
    return nonEmpty(entry.invoiceDownloadUrl);
}

// A blank number counts as missing: an empty invoice number with document number "D-7" gives
// "D-7".
std::optional<QString> numberOf(const AccountingEntryData& entry)
{
    if (const auto number = nonEmpty(entry.invNumber))
        return number;
    return nonEmpty(entry.docNumber);
}

// The first date that is not blank wins, with the display form ahead of the others. The text is
// returned as stored, without parsing.
std::optional<QString> dateOf(const AccountingEntryData& entry)
{
    for (const auto* text : {&entry.invDateShow, &entry.invDate, &entry.docDate, &entry.date, &entry.voucherDate}) {
        if (const auto found = nonEmpty(*text))
            return found;
    }
    return std::nullopt;
}

QString shortAmountText(const AccountingEntryData& entry)
{
    QString amount = entry.totalAmount.value_or(QString()).trimmed();
    // Only an exact ".00" ending is cut: "1500.00" becomes "1500", while "1500.50" stays. A bare
    // ".00" is left empty and then shows as "0", as an absent amount does.
    if (amount.endsWith(QLatin1String(".00")))
        amount.chop(3);
    return CurrencyHelper::formatAmountWithCurrency(amount.isEmpty() ? QStringLiteral("0") : amount);
}

PdfRecord viewRecord(const AccountingEntryData& entry, const QString& typeLabel)
{
    PdfRecord record;
    record.pdfUrl = viewAddress(entry, typeLabel);
    record.jobCardNumber = QString();
    record.customerName = entry.partyName;
    record.status = entry.status;
    record.vehicleNumber = QString();
    record.invoiceNumber = numberOf(entry);
    if (!isNote(typeLabel))
        record.invoiceDownloadUrl = entry.invoiceDownloadUrl;
    if (entry.partyDetail) {
        record.countryCode = entry.partyDetail->countryCode;
        record.phoneNumber = entry.partyDetail->phoneno;
    }
    // A text that is no number gives no due amount; an absent one is 0.
    const QString total = entry.totalAmount.value_or(QString()).trimmed();
    // Starts as true because a blank total skips the conversion and must still count as a valid 0.
    bool ok = true;
    const double due = total.isEmpty() ? 0.0 : QString(total).remove(QLatin1Char(',')).toDouble(&ok);
    if (ok)
        record.dueAmount = due;
    return record;
}

// Differs from viewRecord in taking its address from shareAddress and in setting neither a
// download address nor a due amount.
PdfRecord shareRecord(const AccountingEntryData& entry, const QString& typeLabel)
{
    PdfRecord record;
    record.invoiceNumber = numberOf(entry);
    record.pdfUrl = shareAddress(entry, typeLabel);
    record.jobCardNumber = QString();
    record.status = entry.status;
    record.customerName = entry.partyName;
    record.vehicleNumber = QString();
    if (entry.partyDetail) {
        record.countryCode = entry.partyDetail->countryCode;
        record.phoneNumber = entry.partyDetail->phoneno;
    }
    return record;
}

// "Sales Invoice" qualifies; "Sales Order" and "Sales Estimate" do not.
bool offersSaleReturn(const QString& typeLabel)
{
    const QString l = lowerText(typeLabel);
    return l.contains(QLatin1String("sale")) && !l.contains(QLatin1String("order")) && !l.contains(QLatin1String("estimate"));
}

// A label that already offers a sale return is excluded, so a card never shows both return items.
bool offersPurchaseReturn(const QString& typeLabel)
{
    const QString l = lowerText(typeLabel);
    return !offersSaleReturn(typeLabel) && l.contains(QLatin1String("purchase")) && !l.contains(QLatin1String("order"));
}

} // namespace entry_list

AccountingEntryCard::AccountingEntryCard(QWidget* parent) : GenericAccountMobileCard(parent)
{
    setObjectName(QStringLiteral("accountingEntryCard"));
}

void AccountingEntryCard::setEntry(Props props)
{
    // The props are stored before the content is built, because the next line reads the member;
    // the argument has been moved from.
    m_entryProps = std::move(props);
    setProps(cardProps(m_entryProps, m_entryProps.context ? m_entryProps.context : this));
    // The list paints this card without showing it: its new parts are shown for the measure.
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        part->setVisible(true);
}

// The type label is tested before the payment type, so "Sales Invoice" with payment type "receipt"
// is still Debit. The payment type must match as a whole word, not as a part. When nothing
// matches, the card shows no tag.
std::optional<std::pair<QString, QColor>> AccountingEntryCard::directionTag(const QString& typeLabel, const QString& paymentType)
{
    const QString l = lowerText(typeLabel);
    const QString pay = lowerText(paymentType);
    const auto debit = std::pair(QStringLiteral("Debit"), QColor::fromRgba(kDebitRed));
    const auto credit = std::pair(QStringLiteral("Credit"), QColor::fromRgba(kCreditGreen));
    if (l.contains(QLatin1String("sales")) || l.contains(QLatin1String("debit note")))
        return debit;
    if (l.contains(QLatin1String("purchase")) || l.contains(QLatin1String("credit note")))
        return credit;
    if (pay == QLatin1String("receipt"))
        return credit;
    if (pay == QLatin1String("payment"))
        return debit;
    return std::nullopt;
}

// The label is created without a parent, so whoever takes it must give it one or delete it.
QWidget* AccountingEntryCard::buildTag(const QString& text, QColor color)
{
    auto* tag = new QLabel(text);
    tag->setObjectName(QStringLiteral("entryDirectionTag"));
    QColor ground = color;
    ground.setAlphaF(0.10);
    QColor border = color;
    border.setAlphaF(0.30);
    // The plain name() drops the alpha, which suits the opaque text colour. Ground and border need
    // HexArgb, otherwise their 10% and 30% tints would be drawn at full strength.
    tag->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 4px; padding: 1px 6px; "
                                      "font-size: 10px; font-weight: 600; }")
                           .arg(color.name(), ground.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    tag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return tag;
}

// Tags are widgets created anew by each call, so one result can serve only one card.
GenericAccountMobileCard::Props AccountingEntryCard::cardProps(const Props& in, QWidget* context)
{
    const AccountingEntryData& entry = in.entry;
    const QString paymentType = entry.displayPaymentType();
    const QString party = entry.partyName.value_or(QString());
    GenericAccountMobileCard::Props p;
    if (isCashBankList(in.typeLabel)) {
        const QString account = entry.cashBankAccountDetail ? nameOf(entry.cashBankAccountDetail) : QString();
        // The side that received is credited.
        const bool receipt = lowerText(paymentType) == QLatin1String("receipt") || lowerText(entry.paymentReceiptType.value_or(QString())) == QLatin1String("receipt");
        // The title line stays Credit and the subtitle Debit; the names change places instead. A
        // receipt from party A into account B shows A as Credit and B as Debit, and any other
        // entry shows B first.
        p.title = receipt ? party : account;
        p.subtitle = receipt ? account : party;
        p.titleTag = buildTag(QStringLiteral("Credit"), QColor::fromRgba(kCreditGreen));
        p.subtitleTag = buildTag(QStringLiteral("Debit"), QColor::fromRgba(kDebitRed));
    } else {
        p.title = party;
        if (const auto tag = directionTag(in.typeLabel, paymentType))
            p.titleTag = buildTag(tag->first, tag->second);
        QString city = entry.partyDetail ? entry.partyDetail->city.text() : QString();
        // The expense account's city is used only when the party has none; if both are blank, the
        // subtitle stays unset.
        if (city.trimmed().isEmpty() && entry.expenseAccountDetail)
            city = entry.expenseAccountDetail->city.text();
        if (!city.trimmed().isEmpty())
            p.subtitle = city;
    }
    // The remark goes before the notes, and a blank remark does not hide the notes.
    const QString remark = nonEmpty(entry.remark).value_or(nonEmpty(entry.notes).value_or(QString()));
    if (!remark.isEmpty())
        p.description = remark;
    p.isEntryLayout = true;
    p.amountText = entry_list::shortAmountText(entry);
    p.amountColor = QColor::fromRgba(kAmountGreen);
    // The entry's own receipt type replaces the list's label as text, while the colour below is
    // still taken from the list's label and the payment type.
    p.typeLabel = nonEmpty(entry.paymentReceiptType).value_or(in.typeLabel);
    p.typeColor = AccountEntryTypeHelper::getLabelAndColor(in.typeLabel, paymentType).first;
    p.dateText = entry_list::dateOf(entry);
    p.numberText = entry_list::numberOf(entry);
    p.onTap = in.onEdit;
    p.onEdit = in.onEdit;
    p.onDelete = in.onDelete;
    const bool note = entry_list::isNote(in.typeLabel);
    p.viewLabel = note ? QStringLiteral("View Invoice") : QStringLiteral("View PDF");
    if (entry_list::viewAddress(entry, in.typeLabel)) {
        // The list's own handler takes precedence over the built-in viewer. Both callbacks capture
        // copies, so they do not depend on the props that were passed in.
        if (in.onViewPdf)
            p.onView = [view = in.onViewPdf, entry] { view(entry); };
        else
            p.onView = [record = entry_list::viewRecord(entry, in.typeLabel)] {
                bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfView(record, true), QStringLiteral("view PDF")),
                                  QStringLiteral("entry PDF view"));
            };
    }
    // A menu item may be tapped after this widget is gone; the QPointer is then null instead of
    // dangling.
    const QPointer<QWidget> where(context);
    const QColor returnInk = QColor::fromRgba(kReturnInk);
    if (entry_list::offersSaleReturn(in.typeLabel))
        p.menuItems.append({.label = QStringLiteral("Sale Return"), .value = QStringLiteral("sale_return"), .icon = QStringLiteral("assignment_return"),
                            .color = returnInk, .onTap = [entry, where] { triggerReturnFlow(entry, QStringLiteral("Sales"), where); }});
    if (entry_list::offersPurchaseReturn(in.typeLabel))
        p.menuItems.append({.label = QStringLiteral("Purchase Return"), .value = QStringLiteral("purchase_return"),
                            .icon = QStringLiteral("assignment_return"), .color = returnInk,
                            .onTap = [entry, where] { triggerReturnFlow(entry, QStringLiteral("Purchase"), where); }});
    if (entry_list::shareAddress(entry, in.typeLabel)) {
        std::function<void()> share;
        if (in.onShare)
            share = [s = in.onShare, entry] { s(entry); };
        else
            share = [record = entry_list::shareRecord(entry, in.typeLabel)] {
                bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfShare(record), QStringLiteral("share PDF")),
                                  QStringLiteral("entry PDF share"));
            };
        p.menuItems.append({.label = QStringLiteral("WhatsApp"), .value = QStringLiteral("whatsapp"), .assetPath = QStringLiteral(":/assets/images/whatsapp.png"),
                            .color = QColor(Qt::black), .onTap = share});
    }
    return p;
}

// Has no visible effect of its own. The checks run in order (party, lines, names) and the first
// failure sets the refusal and returns, leaving route and arguments unfilled, so callers must test
// the refusal first.
AccountingEntryCard::ReturnFlow AccountingEntryCard::returnFlowOf(const AccountingEntryData& entry, const QString& entryType)
{
    ReturnFlow out;
    // Whatever does not contain "sale" is handled as a purchase. This one flag picks the messages,
    // return type, source type and route, which keeps them in agreement.
    const bool sale = lowerText(entryType).contains(QLatin1String("sale"));
    std::optional<qint64> partyId = entry.partyUserId;
    if (!partyId && entry.partyDetail)
        partyId = entry.partyDetail->id;
    if (!partyId) {
        out.refusal = sale ? QStringLiteral("Customer/Account ID is missing") : QStringLiteral("Supplier/Account ID is missing");
        return out;
    }
    const QList<AccountingEntryItem> lines = entry.items.value_or(QList<AccountingEntryItem>());
    if (lines.isEmpty()) {
        out.refusal = QStringLiteral("Product/Item details are missing");
        return out;
    }
    // One line with a name or a type id is enough; the lines without either are still passed on
    // with the rest.
    const bool anyNamed = std::any_of(lines.begin(), lines.end(), [](const AccountingEntryItem& line) {
        return nonEmpty(line.itemName).has_value() || line.typeId.has_value();
    });
    if (!anyNamed) {
        out.refusal = QStringLiteral("Product/Item ID or name missing");
        return out;
    }
    using Json = nlohmann::ordered_json;
    Json items = Json::array();
    for (const AccountingEntryItem& line : lines)
        items.push_back(line.toJson());
    std::optional<QString> invNumber = entry_list::numberOf(entry);
    if (!invNumber)
        invNumber = entry.entryNumber;
    // The order follows dateOf but leaves out the display date, so the date handed over can differ
    // in form from the one on the card.
    std::optional<QString> invDate = nonEmpty(entry.invDate) ? entry.invDate : nonEmpty(entry.docDate);
    if (!invDate)
        invDate = nonEmpty(entry.date) ? entry.date : entry.voucherDate;
    Json prefill = Json::object();
    prefill["party_id"] = *partyId;
    prefill["party_name"] = entry.displayPartyName().toStdString();
    prefill["inv_number"] = textOrNull(invNumber);
    prefill["inv_date"] = textOrNull(invDate);
    prefill["doc_number"] = textOrNull(entry.docNumber);
    prefill["doc_date"] = textOrNull(entry.docDate);
    prefill["items"] = std::move(items);
    prefill["taxable_amount"] = textOrNull(entry.taxableAmount);
    prefill["total_amount"] = textOrNull(entry.totalAmount);
    // Here the notes go before the remark, the reverse of the card's description.
    prefill["remark"] = textOrNull(nonEmpty(entry.notes) ? entry.notes : entry.remark);
    prefill["vehicle_id"] = entry.vehicleId ? Json(*entry.vehicleId) : Json();
    Json args = Json::object();
    args["is_return_flow"] = true;
    args["return_type"] = sale ? "sale_return" : "purchase_return";
    args["source_entry_type"] = sale ? "sales_invoice" : "purchase_entry";
    args["source_entry_id"] = entry.id ? Json(*entry.id) : Json();
    // The whole entry travels along beside the selected prefill values.
    args["source_data"] = entry.toJson();
    args["prefill"] = std::move(prefill);
    // Returning a sale opens the credit note form, returning a purchase the debit note form.
    out.route = sale ? QStringLiteral("/creditNoteWithStock") : QStringLiteral("/debitNoteWithStock");
    out.arguments = std::move(args);
    return out;
}

void AccountingEntryCard::triggerReturnFlow(const AccountingEntryData& entry, const QString& entryType, QWidget* context)
{
    const ReturnFlow flow = returnFlowOf(entry, entryType);
    if (!flow.refusal.isEmpty()) {
        ModernToast::showError(flow.refusal, context);
        return;
    }
    // Navigation takes a variant map, so the JSON object is converted; past the refusal check the
    // arguments are known to be an object.
    const QVariantMap arguments = bx::json::toVariant(flow.arguments).toMap();
    bx::startDetached(AppNavigation::toNamedFromDashboard(flow.route, arguments), QStringLiteral("open the return note"));
}
