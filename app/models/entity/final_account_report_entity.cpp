#include "app/models/entity/final_account_report_entity.h"

#include "app/models/json/record_schema.h"

BX_READ_ONLY_RECORD(FinalAccountAccount,
    field("account_id", &Self::id, any).readFrom("account_id", "id"),
    field("account_name", &Self::name, textOrEmpty).readFrom("account_name", "name", "title"),
    field("amount", &Self::amount, anyOrZero))

BX_READ_ONLY_RECORD(FinalAccountGroup,
    field("group_id", &Self::id, any).readFrom("group_id", "id"),
    field("group_name", &Self::name, textOrEmpty).readFrom("group_name", "name", "title"),
    field("amount", &Self::amount, anyOrZero),
    field("accounts", &Self::accounts, listOrEmptyList))

BX_READ_ONLY_RECORD(FinalAccountReportEntity,
    field("status", &Self::status, numberTolerantInteger),
    field("message", &Self::message, text),
    field("total_liabilities", &Self::totalLiabilities, any),
    field("total_assets", &Self::totalAssets, any),
    field("difference", &Self::difference, any),
    field("difference_found", &Self::differenceFound, truthyFlag),
    field("total_debit", &Self::totalDebit, any),
    field("total_credit", &Self::totalCredit, any),
    field("gross_profit", &Self::grossProfit, any),
    field("gross_loss", &Self::grossLoss, any),
    field("net_profit", &Self::netProfit, any),
    field("net_loss", &Self::netLoss, any),
    field("liabilities", &Self::liabilities, listOrEmptyList),
    field("assets", &Self::assets, listOrEmptyList),
    field("debit", &Self::debit, listOrEmptyList),
    field("credit", &Self::credit, listOrEmptyList))

#include "app/models/json/number_parse.h"

#include <nlohmann/json.hpp>

QString finalAccountReportEndpoint(FinalAccountReportType type)
{
    switch (type) {
    case FinalAccountReportType::balanceSheet:
        return QStringLiteral("balance_sheet_report");
    case FinalAccountReportType::trading:
        return QStringLiteral("trading_report");
    case FinalAccountReportType::profitLoss:
        return QStringLiteral("profit_loss_report");
    }
    return {};
}

QString finalAccountReportTypeText(FinalAccountReportType type)
{
    switch (type) {
    case FinalAccountReportType::balanceSheet:
        return QStringLiteral("FinalAccountReportType.balanceSheet");
    case FinalAccountReportType::trading:
        return QStringLiteral("FinalAccountReportType.trading");
    case FinalAccountReportType::profitLoss:
        return QStringLiteral("FinalAccountReportType.profitLoss");
    }
    return {};
}

QString finalAccountReportRoute(FinalAccountReportType type)
{
    switch (type) {
    case FinalAccountReportType::balanceSheet:
        return QStringLiteral("/balanceSheetReport");
    case FinalAccountReportType::trading:
        return QStringLiteral("/tradingReport");
    case FinalAccountReportType::profitLoss:
        return QStringLiteral("/profitLossReport");
    }
    return {};
}

QString finalAccountReportTitle(FinalAccountReportType type)
{
    switch (type) {
    case FinalAccountReportType::balanceSheet:
        return QStringLiteral("Balance Sheet");
    case FinalAccountReportType::trading:
        return QStringLiteral("Trading Report");
    case FinalAccountReportType::profitLoss:
        return QStringLiteral("Profit & Loss Report");
    }
    return {};
}

std::optional<FinalAccountReportType> finalAccountReportTypeFromName(const QString& name)
{
    for (FinalAccountReportType type : finalAccountReportTypes()) {
        if (finalAccountReportTypeText(type) == QStringLiteral("FinalAccountReportType.") + name)
            return type;
    }
    return std::nullopt;
}

QList<FinalAccountReportType> finalAccountReportTypes()
{
    return {FinalAccountReportType::balanceSheet, FinalAccountReportType::trading, FinalAccountReportType::profitLoss};
}

double FinalAccountGroup::parseAmountDouble(const bx::json::AnyValue& value)
{
    if (value.isNumber())
        return value.number();
    if (!value.json().is_string())
        return 0;
    const std::string text = QString::fromStdString(value.json().get<std::string>()).remove(QLatin1Char(',')).trimmed().toStdString();
    return bx::json::parseDecimalNumber(text).value_or(0);
}

double FinalAccountAccount::doubleAmount() const
{
    return FinalAccountGroup::parseAmountDouble(amount);
}
