/*
 * Ties the JSON keys of the ledger reply to the members of its two record types, each with the
 * reader that converts it. The row record comes first and the reply holds a list of such rows
 * under "data". The one method here tells the opening-stock row apart by its party name.
 */
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_entity.h"

#include "app/models/json/record_schema.h"
#include "app/models/json/report_readers.h"

bool StockProductLedgerData::isOpeningStock() const
{
    // An absent name answers false before it is read. The whole name must match: "Opening Stock"
    // does, "Opening Stock A" does not.
    return partyName && partyName->toLower() == QLatin1String("opening stock");
}

BX_RECORD(StockProductLedgerData,
    field("bill_date", &Self::billDate, textOrNumberText),
    field("vou_no", &Self::vouNo, textOrNumberText),
    field("type", &Self::type, textOrNumberText),
    field("in_out", &Self::inOut, textOrNumberText),
    field("party_name", &Self::partyName, textOrNumberText),
    field("qty", &Self::qty, textOrNumberText),
    field("rate", &Self::rate, textOrNumberText),
    field("amount", &Self::amount, textOrNumberText),
    field("voucher_id", &Self::voucherId, base10Integer))

BX_RECORD(StockProductLedgerEntity,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, textOrNumberText),
    field("product_name", &Self::productName, textOrNumberText),
    field("total_inward_qty", &Self::totalInwardQty, textOrNumberText),
    field("total_inward_amount", &Self::totalInwardAmount, textOrNumberText),
    field("total_outward_qty", &Self::totalOutwardQty, textOrNumberText),
    field("total_outward_amount", &Self::totalOutwardAmount, textOrNumberText),
    field("opening_qty", &Self::openingQty, textOrNumberText),
    field("opening_amount", &Self::openingAmount, textOrNumberText),
    field("closing_qty", &Self::closingQty, textOrNumberText),
    field("closing_amount", &Self::closingAmount, textOrNumberText),
    field("data", &Self::data, nestedList))
