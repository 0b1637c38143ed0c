#include "app/models/entity/stock_report_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(StockReportData,
    field("id", &Self::id, base10Integer),
    field("product_id", &Self::productId, base10Integer),
    field("product_name", &Self::productName, text),
    field("opening_qty", &Self::openingQty, numberOrNumberText),
    field("inward_qty", &Self::inwardQty, numberOrNumberText),
    field("outward_qty", &Self::outwardQty, numberOrNumberText),
    field("closing_qty", &Self::closingQty, numberOrNumberText),
    field("outward_amount", &Self::outwardAmount, numberOrNumberText),
    field("closing_amount", &Self::closingAmount, numberOrNumberText))

BX_RECORD(StockReportEntity,
    field("status", &Self::status, base10IntegerNotReal),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, base10Integer),
    field("total_opening_qty", &Self::totalOpeningQty, numberOrNumberText),
    field("total_inward_qty", &Self::totalInwardQty, numberOrNumberText),
    field("total_outward_qty", &Self::totalOutwardQty, numberOrNumberText),
    field("total_closing_qty", &Self::totalClosingQty, numberOrNumberText),
    field("total_outward_amount", &Self::totalOutwardAmount, numberOrNumberText),
    field("total_closing_amount", &Self::totalClosingAmount, numberOrNumberText),
    field("data", &Self::data, nestedList))
