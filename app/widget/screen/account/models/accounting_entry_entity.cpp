/*
 * Turns the JSON of vouchers, which differs by voucher type and endpoint, into one entry record
 * with its lines, and writes lines back with a key set of their own. Record tables pair keys with
 * fields; the small reader structs receive the field's value and mostly the whole object too, so a
 * field can be derived from its sibling keys. `journalLinesOf` decides for both the party name and
 * the total amount whether an entry is treated as a journal, so the two agree. Lines are read by a
 * table first, and their form flags are set from the result.
 */
#include "app/widget/screen/account/models/accounting_entry_entity.h"

#include "app/models/json/number_text.h"
#include "app/models/json/readers.h"
#include "app/models/json/record_schema.h"

#include <vector>

namespace {

using bx::json::Element;
using bx::json::ElementType;
using bx::json::Value;
using Json = nlohmann::ordered_json;

// The text form of the value under `key`; empty when the key is missing or null.
std::optional<QString> textAt(const Element& object, std::string_view key)
{
    const Value v = bx::json::valueAt(object, key);
    if (v.missing())
        return std::nullopt;
    return bx::json::textForm(v.element());
}

// A missing value becomes an empty text, so callers can compare or search directly and simply find
// no match.
QString lowerTextAt(const Element& object, std::string_view key) { return textAt(object, key).value_or(QString()).toLower(); }

// A name worth showing: not empty and not the placeholder the server gives a party without one.
bool isUsableName(const QString& trimmed)
{
    return !trimmed.isEmpty() && trimmed.toLower() != QLatin1String("unnamed customer");
}

// The test and the result both use the trimmed text: "  Acme " gives "Acme", while " Unnamed
// Customer " gives nothing and lets the caller try its next source.
std::optional<QString> usableTextAt(const Element& object, std::string_view key)
{
    if (const auto value = textAt(object, key); value && isUsableName(value->trimmed()))
        return value->trimmed();
    return std::nullopt;
}

// ---- lines ----------------------------------------------------------------------------------

// The kind of a raw line: `item_type` normalised to "Dr" or "Cr" (other kinds kept), else the
// side `entry_type` names.
std::optional<QString> lineKindOf(const Element& line)
{
    // A present `item_type` settles the kind even when it is neither side: "goods" comes back
    // unchanged and `entry_type` is not consulted.
    if (const auto kind = textAt(line, "item_type")) {
        const QString lower = kind->toLower();
        if (lower == QLatin1String("debit") || lower == QLatin1String("dr"))
            return QStringLiteral("Dr");
        if (lower == QLatin1String("credit") || lower == QLatin1String("cr"))
            return QStringLiteral("Cr");
        return kind;
    }
    // Whatever is not "debit" counts as credit here, so an unfamiliar `entry_type` also gives
    // "Cr".
    if (const auto side = textAt(line, "entry_type"))
        return side->toLower() == QLatin1String("debit") ? QStringLiteral("Dr") : QStringLiteral("Cr");
    return std::nullopt;
}

// Ignores the value it is handed and goes through `lineKindOf`, so the stored kind is the same one
// `LineRateReader` uses to pick the amount.
struct LineKindReader {
    void operator()(Value, const Element& line, std::optional<QString>& out) const { out = lineKindOf(line); }
};

// `item_name`, else the name of the line's account. A line that has no name and an account
// that is no object cannot be shown, and fails the read.
struct LineNameReader {
    void operator()(Value v, const Element& line, std::optional<QString>& out) const
    {
        // A present `item_name` wins even when it is empty, and the account is then not examined,
        // so a malformed account does not fail such a line.
        if (!v.missing()) {
            bx::json::text(v, out);
            return;
        }
        // A missing or null account is accepted and leaves the name empty; an account of another
        // type, such as a bare number, is refused.
        const Value account = bx::json::valueAt(line, "account_detail");
        if (account.missing())
            return;
        if (account.type() != ElementType::OBJECT)
            bx::json::refuse("an account_detail object", account.element());
        // `username` stands in only for a missing or null `name`; an empty `name` is kept as it
        // is.
        Value name = bx::json::valueAt(account.element(), "name");
        if (name.missing())
            name = bx::json::valueAt(account.element(), "username");
        bx::json::text(name, out);
    }
};

// `quantity`, else (a journal line) the id of the line's account.
struct LineQuantityReader {
    void operator()(Value v, const Element& line, std::optional<double>& out) const
    {
        if (!v.missing()) {
            bx::json::lenientDecimal(v, out);
            return;
        }
        // On a journal line the field holds an id, not a count: an account with `id` 42 and no
        // `quantity` gives 42. An account that is no object leaves the field empty, without the
        // refusal `LineNameReader` makes.
        const auto account = bx::json::objectAt(line, "account_detail");
        if (!account)
            return;
        bx::json::lenientDecimal(bx::json::valueAt(*account, "id"), out);
        // Tried whenever `id` yielded no number, not just when the key is missing.
        if (!out)
            bx::json::lenientDecimal(bx::json::valueAt(*account, "account_id"), out);
    }
};

// `rate`, else (a journal line) the amount of the line's side.
struct LineRateReader {
    void operator()(Value v, const Element& line, std::optional<double>& out) const
    {
        if (!v.missing()) {
            bx::json::lenientDecimal(v, out);
            return;
        }
        // The side can be told by `entry_type` or by the normalised kind, so a line with only
        // `item_type` "dr" and `debit_amount` 500 still gets the rate 500.
        const QString side = lowerTextAt(line, "entry_type");
        const std::optional<QString> kind = lineKindOf(line);
        const Value debit = bx::json::valueAt(line, "debit_amount");
        // Debit is tested first. If `entry_type` says "debit" but `item_type` says "Cr", a present
        // debit amount wins; with no debit amount the credit amount is used, since the kind still
        // matches below.
        if (!debit.missing() && (side == QLatin1String("debit") || kind == QLatin1String("Dr"))) {
            bx::json::lenientDecimal(debit, out);
            return;
        }
        const Value credit = bx::json::valueAt(line, "credit_amount");
        if (!credit.missing() && (side == QLatin1String("credit") || kind == QLatin1String("Cr")))
            bx::json::lenientDecimal(credit, out);
    }
};

// ---- entries --------------------------------------------------------------------------------

// The raw lines of an entry: `items`, else `item`, when it is a list.
std::optional<simdjson::dom::array> linesOf(const Element& entry)
{
    // A value under `items` that is no list does not end the search, so `item` still gets its
    // turn. An empty list does end it and is returned as the entry's lines.
    for (const std::string_view key : {std::string_view("items"), std::string_view("item")}) {
        const Value v = bx::json::valueAt(entry, key);
        // The type test must come first: `value_unsafe` takes the array without checking for an
        // error.
        if (v.type() == ElementType::ARRAY)
            return v.element().get_array().value_unsafe();
    }
    return std::nullopt;
}

// A journal's lines: the entry's `voucher_type` speaks of a journal and it has lines.
std::optional<simdjson::dom::array> journalLinesOf(const Element& entry)
{
    // A search inside the lowercased text, so "Journal Voucher" matches as well as "journal"; an
    // entry without `voucher_type` is not a journal.
    if (!lowerTextAt(entry, "voucher_type").contains(QLatin1String("journal")))
        return std::nullopt;
    return linesOf(entry);
}

// The account name of a raw journal line: its account's company name, else its own
// `item_name`, else its account's name or user name.
QString journalAccountName(const Element& line)
{
    // The placeholder is filtered only from the company name. With company "Unnamed Customer" and
    // `item_name` "Rent" the result is "Rent".
    const auto account = bx::json::objectAt(line, "account_detail");
    if (account)
        if (const auto company = usableTextAt(*account, "company_name"))
            return *company;
    // A present but empty `item_name` is returned at once, without trying the account's names;
    // `journalPartyName` then drops the line.
    if (const auto name = textAt(line, "item_name"))
        return *name;
    if (account) {
        if (const auto name = textAt(*account, "name"))
            return *name;
        return textAt(*account, "username").value_or(QString());
    }
    return {};
}

// Joins the account names in line order and keeps repeats: lines for Cash, Rent and Cash give
// "Cash, Rent, Cash". With no names at all the result is an empty text, which `displayPartyName`
// passes over.
QString journalPartyName(const simdjson::dom::array& lines)
{
    QStringList names;
    for (const Element line : lines) {
        if (line.type() != ElementType::OBJECT)
            continue; // the line list refuses it
        const QString name = journalAccountName(line);
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(QStringLiteral(", "));
}

QString voucherPartyName(const Element& entry)
{
    // Collected once, in order of preference, because two passes follow. Details that are missing
    // or no objects are left out.
    std::vector<Element> details;
    for (const std::string_view key : {"party_detail", "party_account_detail", "opposite_account_detail", "expense_account_detail"})
        if (const auto detail = bx::json::objectAt(entry, key))
            details.push_back(*detail);
    // Company names of all details are tried before any user name, so the company of the last
    // detail beats the user name of the first.
    for (const Element& detail : details)
        if (const auto company = usableTextAt(detail, "company_name"))
            return *company;
    // The entry's own company name ranks below those of the details but still above their user
    // names.
    if (const auto company = usableTextAt(entry, "company_name"))
        return *company;
    for (const Element& detail : details) {
        // The key is chosen by presence alone: a detail whose `username` is the placeholder is
        // skipped, even if it also has a `name`.
        const std::string_view key = bx::json::valueAt(detail, "username").missing() ? "name" : "username";
        if (const auto user = usableTextAt(detail, key))
            return *user;
    }
    // Trimmed, so a `party_name` of blanks counts as absent and the search goes on.
    if (const QString own = textAt(entry, "party_name").value_or(QString()).trimmed(); !own.isEmpty())
        return own;
    // The first of these keys that is present decides, with its text untrimmed and even when it is
    // empty.
    for (const std::string_view key : {"supplier_name", "customer_name", "username"})
        if (const auto name = textAt(entry, key))
            return *name;
    return QStringLiteral("--");
}

// The value of `party_name` is not used directly: a journal with a line list takes its name from
// the lines whatever that key says, and other entries consult it late, inside `voucherPartyName`.
// A journal without a line list is named like any other voucher.
struct PartyNameReader {
    void operator()(Value, const Element& entry, std::optional<QString>& out) const
    {
        if (const auto lines = journalLinesOf(entry))
            out = journalPartyName(*lines);
        else
            out = voucherPartyName(entry);
    }
};

// The amount as sent, else a journal's debit side summed over its lines.
struct TotalAmountReader {
    void operator()(Value v, const Element& entry, std::optional<QString>& out) const
    {
        // An amount that was sent is kept as text and is not compared with the lines.
        if (!v.missing()) {
            bx::json::text(v, out);
            return;
        }
        const auto lines = journalLinesOf(entry);
        if (!lines)
            return;
        // Only debits are added. Lines with debits of 300 and 200 and a third with only a credit
        // of 500 give 500, not 1000.
        double sum = 0;
        for (const Element line : *lines) {
            if (line.type() != ElementType::OBJECT)
                continue;
            std::optional<double> debit;
            bx::json::lenientDecimal(bx::json::valueAt(line, "debit_amount"), debit);
            // A line without a readable debit adds nothing. A journal with an empty line list
            // therefore totals zero instead of having no amount.
            sum += debit.value_or(0.0);
        }
        out = bx::json::doubleText(sum);
    }
};

// The first date the entry has, unless its own date or shown date is the empty date of 1970
// that some endpoints send: then the entry has none.
struct EntryDateReader {
    void operator()(Value v, const Element& entry, std::optional<QString>& out) const
    {
        // Looks at the raw keys rather than at the chosen value, so 1970 in either one discards
        // the date even when `voucher_date` or `created_at` holds a good one.
        for (const std::string_view key : {"date", "entry_date_show"})
            if (textAt(entry, key).value_or(QString()).contains(QLatin1String("1970")))
                return;
        bx::json::text(v, out);
    }
};

// The first of the entry's party, opposite account and party account details that is an object.
struct PartyDetailReader {
    void operator()(Value, const Element& entry, std::optional<CustomerListData>& out) const
    {
        // The order differs from that in `voucherPartyName`, which puts `party_account_detail`
        // before `opposite_account_detail`; when an entry has both, the detail kept here and the
        // name shown can belong to different accounts.
        for (const std::string_view key : {"party_detail", "opposite_account_detail", "party_account_detail"}) {
            if (const auto detail = bx::json::objectAt(entry, key)) {
                out.emplace(CustomerListData::fromJson(*detail));
                return;
            }
        }
    }
};

// The `name` of an account detail object.
struct AccountNameReader {
    // Needs no parent object, so it serves both as the reader of a field and as a helper of
    // `EntryTypeReader`. A value that is no object, such as a bare id, leaves the field empty
    // instead of failing.
    void operator()(Value v, std::optional<QString>& out) const
    {
        if (!v.missing() && v.type() == ElementType::OBJECT)
            bx::json::text(bx::json::valueAt(v.element(), "name"), out);
    }
};

// `entry_type`, else (a cash or bank voucher) the name of its cash or bank account.
struct EntryTypeReader {
    void operator()(Value v, const Element& entry, std::optional<QString>& out) const
    {
        // The field can thus hold an account name instead of a type: without `entry_type`, an
        // account named "Petty Cash" gives "Petty Cash". `displayPaymentType` may then show that
        // name as the type.
        if (!v.missing())
            bx::json::text(v, out);
        else
            AccountNameReader{}(bx::json::valueAt(entry, "cash_bank_account_detail"), out);
    }
};

} // namespace

// Only reading goes through this table; `toJson` below lists its keys by hand. A new field that is
// to be read and written has to be added in both places.
BX_RECORD_TABLE_(AccountingEntryItem,
    field("item_name", &Self::itemName, LineNameReader{}),
    field("hsn_code", &Self::hsnCode, text),
    field("gst_tax", &Self::gstTax, text).readFrom("gst_tax", "gst_salb"),
    field("quantity", &Self::quantity, LineQuantityReader{}),
    field("rate", &Self::rate, LineRateReader{}),
    field("taxable_amount", &Self::taxableAmount, lenientDecimal),
    field("sgst_percentage", &Self::sgstPercentage, lenientDecimal),
    field("cgst_percentage", &Self::cgstPercentage, lenientDecimal),
    field("igst_percentage", &Self::igstPercentage, lenientDecimal),
    field("sgst_amount", &Self::sgstAmount, lenientDecimal),
    field("cgst_amount", &Self::cgstAmount, lenientDecimal),
    field("igst_amount", &Self::igstAmount, lenientDecimal),
    field("total_amount", &Self::totalAmount, lenientDecimal),
    field("item_type", &Self::itemType, LineKindReader{}),
    field("type_id", &Self::typeId, parsedInteger),
    field("already_returned_quantity", &Self::alreadyReturnedQuantity, lenientDecimal)
        .readFrom("already_returned_quantity", "returned_qty"))

AccountingEntryItem AccountingEntryItem::fromJson(const simdjson::dom::element& json)
{
    AccountingEntryItem item = recordTableOfAccountingEntryItem().read(json);
    // The flags start as success when the value is already there, so a loaded line shows as filled
    // in. They take part in the defaulted `operator==`: a line read here differs from one built in
    // code with the same values but unset flags.
    item.lineAccountSuccess = item.itemName && !item.itemName->isEmpty();
    // A rate that is missing, zero or negative does not count as success; the error flag stays
    // false in either case.
    item.lineAmountSuccess = item.rate && *item.rate > 0;
    return item;
}

nlohmann::ordered_json AccountingEntryItem::toJson(bool includeGst) const
{
    using bx::json::detail::toJsonValue;
    const auto hasText = [](const std::optional<QString>& v) { return v && !v->isEmpty(); };
    // The fallback for amounts that were not set: quantity 3 at rate 50 gives 150, rate 50 without
    // a quantity gives 50, and no rate gives 0.
    const double computed = quantity.value_or(1.0) * rate.value_or(0.0);

    // An ordered object keeps the keys in the order they are assigned below.
    Json out = Json::object();
    out["item_name"] = toJsonValue(itemName);
    // An empty HSN code or GST rate is left out altogether, just like an unset one.
    if (includeGst && hasText(hsnCode))
        out["hsn_code"] = toJsonValue(hsnCode);
    if (includeGst && hasText(gstTax))
        out["gst_tax"] = toJsonValue(gstTax);
    out["quantity"] = toJsonValue(quantity);
    out["rate"] = toJsonValue(rate);
    if (alreadyReturnedQuantity)
        out["already_returned_quantity"] = *alreadyReturnedQuantity;
    out["taxable_amount"] = taxableAmount.value_or(computed);
    if (includeGst) {
        // Pointers to the fields let one loop write all six. The test is for presence, not for
        // zero, so a percentage of 0 is written while an unset one is omitted.
        const std::pair<const char*, const std::optional<double>*> gst[] = {
            {"sgst_percentage", &sgstPercentage}, {"cgst_percentage", &cgstPercentage},
            {"igst_percentage", &igstPercentage}, {"sgst_amount", &sgstAmount},
            {"cgst_amount", &cgstAmount},         {"igst_amount", &igstAmount}};
        for (const auto& [key, value] : gst)
            if (*value)
                out[key] = **value;
    }
    // Falls back in two steps: the total, then the taxable amount, then the product. With a
    // taxable amount of 150 and no total, 150 is written; GST amounts are not added in.
    out["total_amount"] = totalAmount.value_or(taxableAmount.value_or(computed));
    out["item_type"] = toJsonValue(itemType);
    // Zero and negative ids are treated as no catalogue link and leave the key out.
    if (typeId && *typeId > 0)
        out["type_id"] = *typeId;
    return out;
}

// Uses the default of `toJson`, so the text includes the GST keys that are set.
QString AccountingEntryItem::toString() const { return bx::json::compactText(toJson()); }

// In the order the entry is written; the fields read but never written follow.
BX_RECORD(AccountingEntryData,
    field("id", &Self::id, parsedInteger),
    field("entry_number", &Self::entryNumber, text)
        .readFrom("entry_number", "cn_number", "dn_number", "voucher_number_manual", "invoice_number", "voucher_number",
                  "inv_number"),
    field("date", &Self::date, EntryDateReader{})
        .readFrom("date", "cn_date", "dn_date", "entry_date_show", "created_at", "voucher_date"),
    field("party_name", &Self::partyName, PartyNameReader{}),
    field("total_amount", &Self::totalAmount, TotalAmountReader{}).readFrom("total_amount", "grand_total", "amount"),
    field("status", &Self::status, text),
    field("reference_number", &Self::referenceNumber, text),
    field("notes", &Self::notes, text).readFrom("notes", "remark"),
    field("payment_type", &Self::paymentType, text),
    field("is_check_round_off", &Self::isCheckRoundOff, defaultIfMissing(textFormInteger, qint64(0))),
    field("round_off_amount", &Self::roundOffAmount, defaultIfMissing(lenientDecimal, 0.0)),
    field("discount_amount", &Self::discountAmount, defaultIfMissing(lenientDecimal, 0.0)),
    field("transportation_amount", &Self::transportationAmount, defaultIfMissing(lenientDecimal, 0.0)),
    field("final_total_amount", &Self::finalTotalAmount, defaultIfMissing(lenientDecimal, 0.0)),
    field("party_user_id", &Self::partyUserId, parsedInteger)
        .readFrom("party_user_id", "opposite_account_id", "expense_account_id"),
    field("invoice_type", &Self::invoiceType, text),
    field("taxable_amount", &Self::taxableAmount, text),
    field("sgst_amount", &Self::sgstAmount, text),
    field("cgst_amount", &Self::cgstAmount, text),
    field("igst_amount", &Self::igstAmount, text),
    field("total_tax", &Self::totalTax, text),
    field("voucher_date", &Self::voucherDate, text),
    field("inv_number", &Self::invNumber, text).readFrom("inv_number", "doc_number"),
    field("inv_date", &Self::invDate, text).readFrom("inv_date", "doc_date"),
    field("inv_date_show", &Self::invDateShow, text),
    field("remark", &Self::remark, text),
    field("items", &Self::items, nestedList).readFrom("items", "item"),
    field("party_detail", &Self::partyDetail, PartyDetailReader{}),
    field("invoice_url", &Self::invoiceUrl, text),
    field("invoice_download_url", &Self::invoiceDownloadUrl, text),
    field("effect_on", &Self::effectOn, text),
    field("original_bill_date", &Self::originalBillDate, text),
    field("original_bill_number", &Self::originalBillNumber, text),
    field("doc_date", &Self::docDate, text),
    field("doc_number", &Self::docNumber, text),
    field("entry_type", &Self::entryType, EntryTypeReader{}),
    field("payment_receipt_type", &Self::paymentReceiptType, text),
    field("check_dd_number", &Self::checkDdNumber, text),
    field("check_dd_date", &Self::checkDdDate, text),
    field("expense_account_id", &Self::expenseAccountId, parsedInteger),
    field("expense_account_detail", &Self::expenseAccountDetail, tolerantNested),
    field("vehicle_id", &Self::vehicleId, parsedInteger),
    field("cash_bank_account_id", &Self::cashBankAccountId, parsedInteger).notWritten(),
    field("cash_bank_account_detail", &Self::cashBankName, AccountNameReader{}).notWritten(),
    field("cash_bank_account_detail", &Self::cashBankAccountDetail, tolerantNested).notWritten(),
    field("voucher_type", &Self::voucherType, text).notWritten())

BX_RECORD(AccountingEntryEntity,
    field("status", &Self::status, textFormInteger),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, parsedInteger),
    field("current_page", &Self::currentPage, parsedInteger),
    field("total_count", &Self::totalCount, parsedInteger),
    field("total_taxable_amount", &Self::totalTaxableAmount, text),
    field("total_sgst_amount", &Self::totalSgstAmount, text),
    field("total_cgst_amount", &Self::totalCgstAmount, text),
    field("total_igst_amount", &Self::totalIgstAmount, text),
    field("total_tax", &Self::totalTax, text),
    field("total_amount", &Self::totalAmount, text),
    field("data", &Self::data, nestedList))
