/*
 * Converts a bank record between JSON and its struct. The field table does most of the work, but
 * the three conversion members are written by hand here so that `toJson` can adjust the table's
 * result. `toString` goes through `toJson` and so shows the same adjustment.
 */
#include "app/models/entity/user_bank_detail.h"

#include "app/models/json/readers.h"
#include "app/models/json/record_schema.h"

BX_RECORD_TABLE_(UserBankDetail,
    field("id", &Self::id, integer),
    field("user_id", &Self::userId, integer),
    field("business_id", &Self::businessId, any),
    field("bank_name", &Self::bankName, text),
    field("ifsc_code", &Self::ifscCode, text),
    field("bank_account_number", &Self::bankAccountNumber, text),
    field("branch_name", &Self::branchName, text),
    field("upi_id", &Self::upiId, anyOrListFromText),
    field("bank_holder_name", &Self::bankHolderName, text),
    field("qrcode_image", &Self::qrcodeImage, text),
    field("qrcode_image_url", &Self::qrcodeImageUrl, text),
    field("use_for_bank", &Self::useForBank, defaultIfEmpty(numberTolerantInteger, qint64(0))),
    field("use_for_upi", &Self::useForUpi, any))

UserBankDetail UserBankDetail::fromJson(const simdjson::dom::element& json)
{
    return recordTableOfUserBankDetail().read(json);
}

nlohmann::ordered_json UserBankDetail::toJson() const
{
    nlohmann::ordered_json out = recordTableOfUserBankDetail().write(*this);
    // Overwrites or adds the key after the table has written, so a record built in code with
    // `useForBank` unset still sends the number 0; a set value such as 1 stays 1.
    out["use_for_bank"] = useForBank.value_or(0);
    return out;
}

QString UserBankDetail::toString() const { return bx::json::compactText(toJson()); }
