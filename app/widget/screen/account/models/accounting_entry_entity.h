#pragma once
// The accounting vouchers of every type: the list reply (`AccountingEntryEntity`), one entry
// (`AccountingEntryData`) and one of its lines (`AccountingEntryItem`). The list and detail
// endpoints of the ten voucher types send the same value under different keys, so the entry
// reader takes alternatives and defaults, and derives a party name and, for a journal, an
// amount from the lines. The writer writes a fixed key set for the return flow, which differs
// from what the reader takes. Built in code with designated initialisers, every field not
// named stays empty.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/json/record.h"

// One line: a product or service line ("goods", "service") or a journal line ("Dr", "Cr"),
// which keeps its account's display name in `itemName`, the account's id in `quantity` and the
// amount in `rate`.
struct AccountingEntryItem {
    std::optional<QString> itemName;
    std::optional<QString> hsnCode;
    std::optional<QString> gstTax;
    std::optional<double> quantity;
    std::optional<double> rate;
    std::optional<double> taxableAmount;
    std::optional<double> sgstPercentage;
    std::optional<double> cgstPercentage;
    std::optional<double> igstPercentage;
    std::optional<double> sgstAmount;
    std::optional<double> cgstAmount;
    std::optional<double> igstAmount;
    std::optional<double> totalAmount;
    std::optional<QString> itemType;
    // The catalogue product or service the line was picked from.
    std::optional<qint64> typeId;
    std::optional<double> alreadyReturnedQuantity;
    // How the line's account and amount fields show in the form; never written.
    bool lineAccountError = false;
    bool lineAccountSuccess = false;
    bool lineAmountError = false;
    bool lineAmountSuccess = false;

    static AccountingEntryItem fromJson(const simdjson::dom::element& json);
    // Without `includeGst` the HSN, GST rate and GST keys are left out.
    nlohmann::ordered_json toJson(bool includeGst = true) const;
    QString toString() const;

    bool operator==(const AccountingEntryItem&) const = default;
};

struct AccountingEntryData {
    std::optional<qint64> id;
    std::optional<QString> entryNumber;
    std::optional<QString> date;
    std::optional<QString> partyName;
    std::optional<QString> totalAmount;
    std::optional<QString> status;
    std::optional<QString> referenceNumber;
    std::optional<QString> notes;
    std::optional<QString> paymentType;
    std::optional<qint64> partyUserId;
    std::optional<QString> invoiceType;
    std::optional<QString> taxableAmount;
    std::optional<QString> sgstAmount;
    std::optional<QString> cgstAmount;
    std::optional<QString> igstAmount;
    std::optional<QString> totalTax;
    std::optional<QString> voucherDate;
    std::optional<QString> invNumber;
    std::optional<QString> invDate;
    std::optional<QString> invDateShow;
    std::optional<QString> remark;
    std::optional<QList<AccountingEntryItem>> items;
    std::optional<CustomerListData> partyDetail;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    std::optional<qint64> isCheckRoundOff;
    std::optional<double> roundOffAmount;
    std::optional<double> discountAmount;
    std::optional<double> transportationAmount;
    std::optional<double> finalTotalAmount;
    std::optional<QString> effectOn;
    std::optional<QString> originalBillDate;
    std::optional<QString> originalBillNumber;
    std::optional<QString> docDate;
    std::optional<QString> docNumber;
    std::optional<QString> entryType;
    std::optional<QString> paymentReceiptType;
    std::optional<QString> checkDdNumber;
    std::optional<QString> checkDdDate;
    // Read, never written back.
    std::optional<qint64> cashBankAccountId;
    std::optional<QString> cashBankName;
    std::optional<qint64> expenseAccountId;
    std::optional<CustomerListData> expenseAccountDetail;
    std::optional<qint64> vehicleId;
    // Read, never written back.
    std::optional<CustomerListData> cashBankAccountDetail;
    std::optional<QString> voucherType;

    static AccountingEntryData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // The party name that lists and cards show: a detail's company name, the party found by id
    // in the registered customer controller's lists, a detail's user name, `partyName`, else
    // "No Name". Never fails.
    QString displayPartyName() const;
    // The payment type that lists and cards show: "Cash" for the cash aliases and for an
    // account id whose account is a cash one, the cash or bank account's name for a bank
    // account, the type itself otherwise, "—" when nothing is known. Never fails.
    QString displayPaymentType() const;

    bool operator==(const AccountingEntryData&) const = default;
};

// Reply of the voucher list endpoints and of the detail fetch of one entry.
struct AccountingEntryEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    std::optional<qint64> currentPage;
    std::optional<qint64> totalCount;
    std::optional<QString> totalTaxableAmount;
    std::optional<QString> totalSgstAmount;
    std::optional<QString> totalCgstAmount;
    std::optional<QString> totalIgstAmount;
    std::optional<QString> totalTax;
    std::optional<QString> totalAmount;
    std::optional<QList<AccountingEntryData>> data;

    static AccountingEntryEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
