#include "app/models/entity/receive_payement_report_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ReceivePayementReportDataPayments,
    field("id", &Self::id, parsedInteger),
    field("payment_by", &Self::paymentBy, text),
    field("payment_type", &Self::paymentType, text),
    field("payment_amount", &Self::paymentAmount, lenientDecimal),
    field("payment_date", &Self::paymentDate, text))

BX_RECORD(ReceivePayementReportData,
    field("vehicle_number", &Self::vehicleNumber, text),
    field("vehicle_name", &Self::vehicleName, text),
    field("name", &Self::name, any),
    field("sku_item_code_barcode", &Self::skuItemCodeBarcode, any),
    field("brand_manufacturer", &Self::brandManufacturer, any),
    field("invoice_number", &Self::invoiceNumber, text),
    field("user_name", &Self::userName, text),
    field("country_code", &Self::countryCode, text),
    field("phone_no", &Self::phoneNo, text),
    field("total_receved_amount", &Self::totalRecevedAmount, lenientDecimal),
    field("invoice_url", &Self::invoiceUrl, text),
    field("invoice_download_url", &Self::invoiceDownloadUrl, text),
    field("jobsheet_print_url", &Self::jobsheetPrintUrl, text),
    field("jobsheet_print_download_url", &Self::jobsheetPrintDownloadUrl, text),
    field("payments", &Self::payments, nestedList))

BX_RECORD(ReceivePayementReportEntity,
    field("status", &Self::status, textFormInteger),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, parsedInteger),
    field("current_page", &Self::currentPage, parsedInteger),
    field("total_upi_amount", &Self::totalUpiAmount, text),
    field("total_cash_amount", &Self::totalCashAmount, text),
    field("total_bank_amount", &Self::totalBankAmount, textOrEmpty),
    field("total_amount", &Self::totalAmount, amountRefusingNonFinite),
    field("data", &Self::data, nestedList))
