/*
 * Binds the invoice print settings to their struct, with the single settings object held under
 * invoice_setting through the nested reader, not as a list.
 */
#include "app/models/entity/invoice_setting_entity.h"

#include "app/models/json/record_schema.h"

// Apart from id and profile_id, the fields here use the text reader, the switches and
// invoice_number_start included. A caller must therefore compare a switch with a text such as "1",
// not with a bool, and convert the start number before counting on from it. A new setting needs
// both a member in the struct and an entry in this table.
BX_RECORD(InvoiceSettingData,
    field("id", &Self::id, integer),
    field("profile_id", &Self::profileId, integer),
    field("invoice_header_image", &Self::invoiceHeaderImage, text),
    field("invoice_header_image_check", &Self::invoiceHeaderImageCheck, text),
    field("invoice_term_id", &Self::invoiceTermId, text),
    field("invoice_footer_logo_id", &Self::invoiceFooterLogoId, text),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, text),
    field("header_image_url", &Self::headerImageUrl, text),
    field("bank_detail_check", &Self::bankDetailCheck, text),
    field("digital_signature_check", &Self::digitalSignatureCheck, text),
    field("logo_check", &Self::logoCheck, text),
    field("invoice_prefix", &Self::invoicePrefix, text),
    field("is_invoice_prefix_show", &Self::isInvoicePrefixShow, text),
    field("is_invoice_year_show", &Self::isInvoiceYearShow, text),
    field("invoice_number_start", &Self::invoiceNumberStart, text),
    field("is_employee_name_show", &Self::isEmployeeNameShow, text),
    field("is_check_round_off", &Self::isCheckRoundOff, text),
    field("is_check_transportation", &Self::isCheckTransportation, text))

BX_RECORD(InvoiceSettingEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("invoice_setting", &Self::invoiceSetting, nested))
