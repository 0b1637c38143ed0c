#pragma once
// Reply of `day_book_report`: every voucher of a period with opening and closing balances,
// totals per kind of voucher and the report's file links. Read leniently: amounts and counts
// may come as numbers or texts, and several totals under more than one spelling.

#include "app/models/json/record.h"

#include <QColor>

// The period's totals; here the short spellings of a total come first.
struct DayBookSummary {
    std::optional<QString> date;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<double> openingBalance;
    std::optional<double> openingCashBalance;
    std::optional<double> openingBankBalance;
    std::optional<double> totalDebit;
    std::optional<double> totalCredit;
    std::optional<double> totalReceipts;
    std::optional<double> totalPayments;
    std::optional<double> totalSales;
    std::optional<double> totalPurchases;
    std::optional<double> totalExpenses;
    std::optional<double> totalCreditNotes;
    std::optional<double> totalDebitNotes;
    std::optional<double> totalJournals;
    std::optional<double> closingCashInHand;
    std::optional<double> closingBankBalance;
    std::optional<double> closingBalance;
    std::optional<qint64> totalVouchers;

    static DayBookSummary fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One voucher line; the two flags are never empty.
struct DayBookItem {
    std::optional<qint64> id;
    std::optional<qint64> voucherId;
    std::optional<QString> date;
    std::optional<QString> time;
    std::optional<QString> voucherNo;
    std::optional<QString> voucherType;
    std::optional<QString> subType;
    std::optional<QString> stockStatus;
    std::optional<QString> partyName;
    std::optional<QString> partyPhone;
    std::optional<QString> particulars;
    std::optional<QString> accountMode;
    std::optional<QString> paymentType;
    std::optional<double> debitAmount;
    std::optional<double> creditAmount;
    std::optional<double> amount;
    std::optional<QString> narration;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    std::optional<QString> entryTypeSource;
    std::optional<QString> createdBy;
    std::optional<bool> isEditable;
    std::optional<bool> isDeletable;

    // The voucher's accent, from the first word of the type (trimmed, any case) that names a kind
    // of voucher; grey when none does.
    QRgb voucherColor() const;
    // The accent at alpha 0x1F, for the type's badge.
    QRgb badgeBgColor() const;
    // Whether the type, in any case, speaks of a receipt.
    bool isReceipt() const;

    static DayBookItem fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DayBookEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    std::optional<qint64> currentPage;
    std::optional<qint64> totalCount;
    std::optional<qint64> limit;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<double> openingBalance;
    std::optional<double> openingCashBalance;
    std::optional<double> openingBankBalance;
    std::optional<double> closingCashInHand;
    std::optional<double> closingBankBalance;
    std::optional<double> closingBalance;
    std::optional<double> totalDebit;
    std::optional<double> totalCredit;
    std::optional<double> totalReceiptAmount;
    std::optional<double> totalPaymentAmount;
    std::optional<double> totalSalesAmount;
    std::optional<double> totalPurchaseAmount;
    std::optional<double> totalExpensesAmount;
    // Kept by the day book's controller, never written back.
    std::optional<QString> pdfUrl;
    std::optional<QString> pdfDownloadUrl;
    std::optional<QString> excelUrl;
    std::optional<DayBookSummary> summary;
    std::optional<QList<DayBookItem>> data;

    static DayBookEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
