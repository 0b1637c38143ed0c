/*
 * Reads a quick entry whose voucher fields may sit at the top level or in the first element of
 * `items_list`, and flattens both shapes into one record. `fromJson` finds that line first, since
 * most later choices between line and top level depend on it. `toJson` writes the flat shape only,
 * and the list reply at the end is read through a record table.
 */
#include "app/widget/screen/account/models/quick_entry_entity.h"

#include "app/models/json/readers.h"
#include "app/models/json/record_schema.h"

namespace {

using bx::json::Element;
using bx::json::ElementType;
using bx::json::Value;

// Wraps a reader that fills an out parameter so that it returns its result, which lets `fromJson`
// choose the source within one expression.
std::optional<qint64> integerOf(Value v)
{
    std::optional<qint64> out;
    bx::json::base10Integer(v, out);
    return out;
}

std::optional<QString> textOf(Value v)
{
    std::optional<QString> out;
    bx::json::text(v, out);
    return out;
}

// A value that is no object counts as absent, so the caller can go on to another source.
std::optional<CustomerListData> recordAt(const Element& object, std::string_view key)
{
    if (const std::optional<Element> found = bx::json::objectAt(object, key))
        return CustomerListData::fromJson(*found);
    return std::nullopt;
}

// The line's value when there is a line and it is not null, else the top level's.
Value lineOrTop(const std::optional<Element>& line, const Element& top, std::string_view key)
{
    if (line) {
        const Value v = bx::json::valueAt(*line, key);
        if (!v.missing())
            return v;
    }
    return bx::json::valueAt(top, key);
}

// An unset value becomes an explicit null, so the key stays in the written object.
nlohmann::ordered_json orNull(const std::optional<QString>& value)
{
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json();
}

nlohmann::ordered_json orNull(const std::optional<qint64>& value)
{
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

} // namespace

QuickEntryData QuickEntryData::fromJson(const simdjson::dom::element& json)
{
    QuickEntryData d;
    std::optional<Element> line;
    // Only the first line is used; further ones are ignored. Without a usable line, `line` stays
    // empty and the fields come from the top level.
    if (const Value items = bx::json::valueAt(json, "items_list"); items.type() == ElementType::ARRAY) {
        const simdjson::dom::array list = items.element().get_array().value_unsafe();
        // The size has to be tested before `at(0)`, because `value_unsafe` does not check whether
        // the element exists.
        if (list.size() > 0) {
            const Element first = list.at(0).value_unsafe();
            // A first line that is no object is no line.
            if (first.type() == ElementType::OBJECT)
                line = first;
        }
    }
    const Value entryId = bx::json::valueAt(json, "quick_entry_id");
    // `id` is used only when `quick_entry_id` is missing or null, not when that key holds
    // something else that gives no integer.
    d.quickEntryId = entryId.missing() ? integerOf(bx::json::valueAt(json, "id")) : integerOf(entryId);
    d.cashBankAccountId = integerOf(bx::json::valueAt(json, "cash_bank_account_id"));
    d.cashBankAccountDetail = recordAt(json, "cash_bank_account_detail");
    // A present `name` wins even when it is empty; `username` of the separate `cash_bank_account`
    // object is the fallback.
    if (const std::optional<Element> detail = bx::json::objectAt(json, "cash_bank_account_detail"); detail && !bx::json::valueAt(*detail, "name").missing())
        d.cashBankAccountName = textOf(bx::json::valueAt(*detail, "name"));
    else if (const std::optional<Element> account = bx::json::objectAt(json, "cash_bank_account"))
        d.cashBankAccountName = textOf(bx::json::valueAt(*account, "username"));
    d.paymentReceiptType = textOf(bx::json::valueAt(json, "payment_receipt_type"));
    d.partyUserId = integerOf(lineOrTop(line, json, "party_user_id"));
    if (line)
        d.partyUserDetail = recordAt(*line, "party_user_detail");
    // Goes by whether an object was found, so a line whose detail is null or of another type still
    // gets the top level's.
    if (!d.partyUserDetail)
        d.partyUserDetail = recordAt(json, "party_user_detail");
    d.voucherNumber = textOf(lineOrTop(line, json, "voucher_number"));
    d.voucherDate = textOf(lineOrTop(line, json, "voucher_date"));
    d.voucherDay = textOf(lineOrTop(line, json, "voucher_day"));
    d.remark = textOf(lineOrTop(line, json, "remark"));
    d.amount = textOf(lineOrTop(line, json, "amount"));
    // The third source, after the line and the top level: with neither `amount` set, a
    // `total_amount` of "250" becomes the amount.
    if (!d.amount)
        d.amount = textOf(bx::json::valueAt(json, "total_amount"));
    d.createdAt = textOf(bx::json::valueAt(json, "created_at"));
    d.timeAgo = textOf(bx::json::valueAt(json, "time_ago"));
    d.invoiceUrl = textOf(bx::json::valueAt(json, "invoice_url"));
    d.invoiceDownloadUrl = textOf(bx::json::valueAt(json, "invoice_download_url"));
    return d;
}

// Not a full copy of the record: the cash or bank account's name and detail are not written, so
// reading the result back loses them. An id read from `id` is written as `quick_entry_id`.
nlohmann::ordered_json QuickEntryData::toJson() const
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["quick_entry_id"] = orNull(quickEntryId);
    out["cash_bank_account_id"] = orNull(cashBankAccountId);
    out["payment_receipt_type"] = orNull(paymentReceiptType);
    out["party_user_id"] = orNull(partyUserId);
    out["voucher_number"] = orNull(voucherNumber);
    out["voucher_date"] = orNull(voucherDate);
    out["voucher_day"] = orNull(voucherDay);
    out["amount"] = orNull(amount);
    out["remark"] = orNull(remark);
    out["created_at"] = orNull(createdAt);
    out["time_ago"] = orNull(timeAgo);
    out["invoice_url"] = orNull(invoiceUrl);
    out["invoice_download_url"] = orNull(invoiceDownloadUrl);
    // Unlike the keys above, this one is left out when there is no detail, instead of being null.
    if (partyUserDetail)
        out["party_user_detail"] = partyUserDetail->toJson();
    return out;
}

QString QuickEntryData::toString() const { return bx::json::compactText(toJson()); }

BX_RECORD(QuickEntryEntity,
    field("status", &Self::status, base10Integer),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, base10Integer),
    field("current_page", &Self::currentPage, base10Integer),
    field("total_count", &Self::totalCount, base10Integer),
    field("total_amount", &Self::totalAmount, text),
    field("data", &Self::data, nestedList))
