#pragma once
// The narrow-window card of one accounting entry, drawn through the shared account card's entry
// form: party, amount, date and number, the type and direction tags, the remark and a menu with
// the PDF view, a sale or purchase return, WhatsApp, edit and delete. The entry rules the card
// and the desktop rows share (what counts as a note, which PDF address serves) live here too, and
// so does the return flow both start.
//
//   card->setEntry({.entry = row, .typeLabel = "Sale", .onEdit = [..] {..}, .onDelete = [..] {..}});
//   AccountingEntryCard::triggerReturnFlow(row, "Sales", this);

#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"

#include <QVariantMap>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// The rules of an entry that the list's card and table rows share.
namespace entry_list {
// A credit or debit note list ("credit note" or "debit note" in the type label, any case).
bool isNote(const QString& typeLabel);
// The address the view opens: a note's `invoice_url` only; otherwise `invoice_url`, else
// `invoice_download_url`. None when that is empty.
std::optional<QString> viewAddress(const AccountingEntryData& entry, const QString& typeLabel);
// The address a share sends: `invoice_url`, else `invoice_download_url`; none for a note.
std::optional<QString> shareAddress(const AccountingEntryData& entry, const QString& typeLabel);
// `inv_number`, else `doc_number`.
std::optional<QString> numberOf(const AccountingEntryData& entry);
// The first present of `inv_date_show`, `inv_date` (or `doc_date`), the entry date and
// `voucher_date`; none when all are empty.
std::optional<QString> dateOf(const AccountingEntryData& entry);
// The amount text with a trailing ".00" dropped ("0" when absent), currency-formatted.
QString shortAmountText(const AccountingEntryData& entry);
// What the PDF view and share are handed.
PdfRecord viewRecord(const AccountingEntryData& entry, const QString& typeLabel);
PdfRecord shareRecord(const AccountingEntryData& entry, const QString& typeLabel);
// A sale return (`sale_return`) is offered on sales invoices, a purchase return on purchases;
// never on estimates or orders, which booked no stock to return.
bool offersSaleReturn(const QString& typeLabel);
bool offersPurchaseReturn(const QString& typeLabel);
} // namespace entry_list

class AccountingEntryCard : public GenericAccountMobileCard {
    Q_OBJECT
public:
    struct Props {
        AccountingEntryData entry{};
        QString typeLabel{};
        std::function<void()> onEdit{};
        std::function<void()> onDelete{};
        // The card's own PDF view and share when absent.
        std::function<void(const AccountingEntryData&)> onViewPdf{};
        std::function<void(const AccountingEntryData&)> onShare{};
        // The return items' context for their toasts; the card itself when none.
        QWidget* context = nullptr;
    };
    static constexpr QRgb kAmountGreen = 0xFF4CAF50;
    static constexpr QRgb kCreditGreen = 0xFF16A34A;
    static constexpr QRgb kDebitRed = 0xFFF04319;
    static constexpr QRgb kReturnInk = 0xFF3E3C98;

    explicit AccountingEntryCard(QWidget* parent = nullptr);

    void setEntry(Props props);
    const Props& entryProps() const { return m_entryProps; }

    // The shared card's props for an entry (tests read them).
    static GenericAccountMobileCard::Props cardProps(const Props& props, QWidget* context);
    // The direction tag of a list other than cash and bank: ("Debit", red), ("Credit", green) or none.
    static std::optional<std::pair<QString, QColor>> directionTag(const QString& typeLabel, const QString& paymentType);
    // The small tag: the text in its colour on 10 %, bordered at 30 %.
    static QWidget* buildTag(const QString& text, QColor color);

    // The return-flow route arguments in their order, or the refusal's text.
    struct ReturnFlow {
        QString route;
        nlohmann::ordered_json arguments;
        QString refusal; // set when refused
    };
    static ReturnFlow returnFlowOf(const AccountingEntryData& entry, const QString& entryType);
    // Checks the entry and opens the note list with stock carrying the return; a refusal is an
    // error toast on `context`. Not awaited.
    static void triggerReturnFlow(const AccountingEntryData& entry, const QString& entryType, QWidget* context);

private:
    Props m_entryProps;
};
