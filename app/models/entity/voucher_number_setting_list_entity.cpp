#include "app/models/entity/voucher_number_setting_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(VoucherNumberSettingData,
    field("id", &Self::id, strictInteger),
    field("profile_id", &Self::profileId, strictInteger),
    field("voucher_type", &Self::voucherType, strictText),
    field("prefix", &Self::prefix, strictText),
    field("start_number", &Self::startNumber, strictInteger),
    field("last_number", &Self::lastNumber, strictInteger),
    field("show_prefix", &Self::showPrefix, strictText),
    field("show_year", &Self::showYear, strictText),
    field("show_voucher_number", &Self::showVoucherNumber, strictText),
    field("show_voucher_number_lable", &Self::showVoucherNumberLable, strictText),
    field("show_voucher_number_editable", &Self::showVoucherNumberEditable, strictFlag),
    field("show_document_number_date", &Self::showDocumentNumberDate, strictText),
    field("cheque_number", &Self::chequeNumber, strictText),
    field("cheque_date", &Self::chequeDate, strictText))

BX_RECORD(VoucherNumberSettingListEntity,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, strictText),
    field("voucher_number_settings", &Self::voucherNumberSettings, nestedList).writtenWhenSet())
