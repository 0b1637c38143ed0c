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
