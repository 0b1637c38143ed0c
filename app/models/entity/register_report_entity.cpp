#include "app/models/entity/register_report_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD_WITHOUT_TEXT(RegisterReportData,
    field("id", &Self::id, strictInteger),
    field("bill_date", &Self::billDate, strictText),
    field("bill_no", &Self::billNo, strictText),
    field("c_d", &Self::cD, strictText),
    field("party_name", &Self::partyName, strictText),
    field("city_name", &Self::cityName, strictText),
    field("party_gstin_no", &Self::partyGstinNo, strictText),
    field("gst_assessable_amount", &Self::gstAssessableAmount, numberOrNumberText),
    field("state_tax_amount", &Self::stateTaxAmount, numberOrNumberText),
    field("central_tax_amount", &Self::centralTaxAmount, numberOrNumberText),
    field("integrated_tax_amount", &Self::integratedTaxAmount, numberOrNumberText),
    field("bill_amount", &Self::billAmount, numberOrNumberText))

BX_RECORD_WITHOUT_TEXT(RegisterReportEntity,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, strictText),
    field("data", &Self::data, nestedList).writtenWhenSet(),
    field("total_taxable_amount", &Self::totalTaxableAmount, numberOrNumberText),
    field("total_state_tax_amount", &Self::totalStateTaxAmount, numberOrNumberText),
    field("total_central_tax_amount", &Self::totalCentralTaxAmount, numberOrNumberText),
    field("total_integrated_tax_amount", &Self::totalIntegratedTaxAmount, numberOrNumberText),
    field("total_bill_amount", &Self::totalBillAmount, numberOrNumberText))
