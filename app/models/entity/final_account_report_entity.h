#pragma once
// Reply of `balance_sheet_report`, `trading_report` and `profit_loss_report`: two columns of
// account groups, each with its accounts. Amounts stay exactly as sent (number or text) and are
// turned into numbers only for display. Never written back.

#include "app/models/json/record.h"

// The three final-account reports, in this order, each asked of its own endpoint.
enum class FinalAccountReportType { balanceSheet, trading, profitLoss };

// "balance_sheet_report", "trading_report" or "profit_loss_report".
QString finalAccountReportEndpoint(FinalAccountReportType type);
// "FinalAccountReportType.trading" and the like.
QString finalAccountReportTypeText(FinalAccountReportType type);
// "/balanceSheetReport", "/tradingReport" or "/profitLossReport".
QString finalAccountReportRoute(FinalAccountReportType type);
// "Balance Sheet", "Trading Report" or "Profit & Loss Report".
QString finalAccountReportTitle(FinalAccountReportType type);
// The type of "balanceSheet", "trading" or "profitLoss"; none for any other text.
std::optional<FinalAccountReportType> finalAccountReportTypeFromName(const QString& name);
// All three, in their order.
QList<FinalAccountReportType> finalAccountReportTypes();

struct FinalAccountAccount {
    bx::json::AnyValue id;
    // Never empty: the empty text when no name key holds a value.
    std::optional<QString> name;
    // As sent; 0 when absent.
    bx::json::AnyValue amount;

    // The amount as a number (see FinalAccountGroup::parseAmountDouble).
    double doubleAmount() const;

    static FinalAccountAccount fromJson(const simdjson::dom::element& json);
};

struct FinalAccountGroup {
    bx::json::AnyValue id;
    std::optional<QString> name;
    bx::json::AnyValue amount;
    // Never empty: a list of length 0 when the reply has no list.
    std::optional<QList<FinalAccountAccount>> accounts;

    // A number as it is; a text without its thousands separators ("1,250.50" gives 1250.5); 0 for
    // anything else, an unreadable text, a flag and an empty value included.
    static double parseAmountDouble(const bx::json::AnyValue& value);

    static FinalAccountGroup fromJson(const simdjson::dom::element& json);
};

struct FinalAccountReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    bx::json::AnyValue totalLiabilities;
    bx::json::AnyValue totalAssets;
    bx::json::AnyValue difference;
    std::optional<bool> differenceFound;
    bx::json::AnyValue totalDebit;
    bx::json::AnyValue totalCredit;
    bx::json::AnyValue grossProfit;
    bx::json::AnyValue grossLoss;
    bx::json::AnyValue netProfit;
    bx::json::AnyValue netLoss;
    // The balance sheet's columns, then those of the trading and profit-and-loss reports; each
    // a list, of length 0 when the reply has none.
    std::optional<QList<FinalAccountGroup>> liabilities;
    std::optional<QList<FinalAccountGroup>> assets;
    std::optional<QList<FinalAccountGroup>> debit;
    std::optional<QList<FinalAccountGroup>> credit;

    static FinalAccountReportEntity fromJson(const simdjson::dom::element& json);
};
