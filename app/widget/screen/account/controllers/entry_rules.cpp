/*
 * Holds the voucher rules as plain functions: they work from their arguments alone, read no
 * controller and keep no state beyond constant tables and patterns. They cover number, quantity
 * and round-off checks, the maps from a voucher type to server keys, and the JSON bodies for
 * saving. The body builders lean on small shared helpers and use ordered JSON, so keys leave in
 * the order they are assigned and moving a line changes the request. The amounts written by
 * `amountsInto` travel as text, those of journal lines as numbers.
 */
#include "app/widget/screen/account/controllers/entry_rules.h"

#include "app/core/round2.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace entry_rules {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

} // namespace

QString twoDecimals(double value)
{
    const double rounded = bx::round2(value);
    // A rounded -0.001 is -0.0, which is written without its sign.
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

// Only one leading prefix is cut: "Exception: timed out" becomes "timed out", and the same word
// further in stays.
QString plainFailureText(const QString& failure)
{
    static const QString prefix = QStringLiteral("Exception: ");
    return failure.startsWith(prefix) ? failure.mid(prefix.size()) : failure;
}

// The time of day is dropped: 5 March 2024 at 18:30 gives "2024-03-05". No date gives an empty
// string, which the builders send as the value instead of leaving the key out.
QString dateText(const std::optional<QDateTime>& date) { return date ? date->date().toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

std::optional<QString> nextVoucherNumber(const QString& number)
{
    // Only a digit run that fills a whole part between hyphens counts, so "INV-009" matches at
    // "009" but "INV9" does not match. The lookahead leaves the following hyphen unread. The first
    // such run is the one that is raised.
    static const QRegularExpression run(QStringLiteral("(?:^|-)(\\d+)(?=-|$)"));
    const QRegularExpressionMatch found = run.match(number);
    if (!found.hasMatch())
        return std::nullopt;
    const QString digits = found.captured(1);
    bool ok = false;
    // A run too long for 64 bits fails here and gives no suggestion rather than a wrong number.
    const qint64 n = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Padding to the old width keeps leading zeros: "INV-009" becomes "INV-010", while "99" grows
    // to "100". Replacing by position leaves equal digits elsewhere in the number alone.
    QString next = QString::number(n + 1).rightJustified(digits.size(), QLatin1Char('0'));
    return QString(number).replace(found.capturedStart(1), digits.size(), next);
}

// Judges a typed round-off against the bill before rounding: 1000 + 50 - 0.25 gives 1049.75, so
// the suggestion is +0.25 and the fraction 0.75. A typed 0.25 passes and -0.10 is reported with
// that suggestion. An empty result means there is nothing to report.
RoundOffCheck roundOffCheckOf(double total, double transport, double discount, double roundOff)
{
    const double g = total + transport - discount;
    // std::round takes halves away from zero.
    const double suggested = bx::round2(std::round(g) - g);
    const QString suggestion = suggested > 0 ? QStringLiteral("+") + twoDecimals(suggested) : twoDecimals(suggested);
    const double r = bx::round2(roundOff);
    // Taking the floor keeps the fraction at or above zero for a negative total too: -1.25 gives
    // 0.75, not -0.25.
    const double d = bx::round2(g - std::floor(g));
    // Checked after rounding, so an entry such as 0.004 counts as no round-off.
    if (r == 0)
        return {};
    if (std::abs(r) > 0.99)
        return {QStringLiteral("Round off must be within ±0.99. Suggested: ") + suggestion, QStringLiteral("Round off must be within ±0.99"), true};
    if (d <= 0.50 && r > 0)
        return {QStringLiteral("Round off should be negative when decimal ≤ 0.50. Suggested: ") + suggestion,
                QStringLiteral("Round off should be negative. Suggested: ") + suggestion, true};
    if (d > 0.50 && r < 0)
        return {QStringLiteral("Round off should be positive when decimal > 0.50. Suggested: ") + suggestion,
                QStringLiteral("Round off should be positive. Suggested: ") + suggestion, false};
    return {};
}

std::optional<QString> returnQuantityProblem(const QString& name, double quantity, double max)
{
    const QString quoted = QLatin1Char('"') + (name.isEmpty() ? QStringLiteral("Item") : name) + QLatin1Char('"');
    // Zero and negative quantities are caught first, so a line whose maximum is 0 gets this
    // message for a quantity of 0. A quantity equal to the maximum passes.
    if (quantity <= 0)
        return QStringLiteral("Return quantity for ") + quoted + QStringLiteral(" must be greater than 0");
    if (quantity > max) {
        // A whole limit is shown without decimals, 5 as "5", and a fractional one with two, 2.5 as
        // "2.50".
        const QString limit = max == std::floor(max) ? QString::number(qint64(max)) : twoDecimals(max);
        return QStringLiteral("Return quantity for ") + quoted + QStringLiteral(" cannot exceed original quantity (") + limit + QLatin1Char(')');
    }
    return std::nullopt;
}

// `withStock` matters only for the two note types, which have a key for each stock kind. The match
// is exact and case-sensitive, and an unknown type gives an empty string.
QString voucherSettingTypeOf(const QString& type, bool withStock)
{
    if (type == QLatin1String("Credit Note"))
        return withStock ? QStringLiteral("credit_note_with_stock") : QStringLiteral("credit_note_without_stock");
    if (type == QLatin1String("Debit Note"))
        return withStock ? QStringLiteral("debit_note_with_stock") : QStringLiteral("debit_note_without_stock");
    static const QList<QPair<QString, QString>> keys{{QStringLiteral("Sales"), QStringLiteral("sales_invoice")},
                                                     {QStringLiteral("Estimate/Sales Order"), QStringLiteral("sales_order_performa_eastimate")},
                                                     {QStringLiteral("Purchase"), QStringLiteral("purchase_voucher")},
                                                     {QStringLiteral("Purchase Order"), QStringLiteral("purchase_order")},
                                                     {QStringLiteral("GstExpense"), QStringLiteral("gst_expense_voucher")},
                                                     {QStringLiteral("Expense"), QStringLiteral("expense_voucher")},
                                                     {QStringLiteral("Journal"), QStringLiteral("journal_voucher")},
                                                     {QStringLiteral("Cash"), QStringLiteral("cash_voucher")},
                                                     {QStringLiteral("Bank"), QStringLiteral("bank_voucher")}};
    for (const auto& [name, key] : keys) {
        if (name == type)
            return key;
    }
    return {};
}

// Cash and bank share one key. A type not in the table falls back to its own name in lower case
// with underscores, so "Expense" gives "expense".
QString deleteTypeKeyOf(const QString& type)
{
    static const QList<QPair<QString, QString>> keys{
        {QStringLiteral("Journal"), QStringLiteral("journal")},         {QStringLiteral("Purchase"), QStringLiteral("purchase")},
        {QStringLiteral("Purchase Order"), QStringLiteral("estimate_purchase")}, {QStringLiteral("Sales"), QStringLiteral("sale")},
        {QStringLiteral("Estimate/Sales Order"), QStringLiteral("estimate_sale")}, {QStringLiteral("Debit Note"), QStringLiteral("debit_note")},
        {QStringLiteral("Credit Note"), QStringLiteral("credit_note")}, {QStringLiteral("Cash"), QStringLiteral("cash_bank")},
        {QStringLiteral("Bank"), QStringLiteral("cash_bank")},          {QStringLiteral("GstExpense"), QStringLiteral("gst_expense")}};
    for (const auto& [name, key] : keys) {
        if (name == type)
            return key;
    }
    return type.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// An unlisted type gives no endpoint, so the caller must check before sending; nothing is derived
// from the name, unlike in `deleteTypeKeyOf`.
std::optional<QString> exportEndpointOf(const QString& type)
{
    static const QList<QPair<QString, QString>> endpoints{
        {QStringLiteral("Purchase"), QStringLiteral("purchase_export")},
        {QStringLiteral("Purchase Order"), QStringLiteral("estimate_purchase_export")},
        {QStringLiteral("Sales"), QStringLiteral("sale_export")},
        {QStringLiteral("Estimate/Sales Order"), QStringLiteral("estimate_sale_export")},
        {QStringLiteral("Cash"), QStringLiteral("cash_export")},
        {QStringLiteral("Bank"), QStringLiteral("bank_export")},
        {QStringLiteral("Journal"), QStringLiteral("journal_export")},
        {QStringLiteral("GstExpense"), QStringLiteral("gst_expense_export")},
        {QStringLiteral("Expense"), QStringLiteral("expense_export")},
        {QStringLiteral("Credit Note"), QStringLiteral("credit_note_export")},
        {QStringLiteral("Debit Note"), QStringLiteral("debit_note_export")}};
    for (const auto& [name, endpoint] : endpoints) {
        if (name == type)
            return endpoint;
    }
    return std::nullopt;
}

// Unset and empty filters are both left out, but `format` is appended whatever its value.
// `stock_status` goes only with the two note types.
QList<QPair<QString, QString>> exportParametersOf(const QString& type, const std::optional<QString>& startDate,
                                                  const std::optional<QString>& endDate, const QString& search, bool withStock,
                                                  const QString& format)
{
    QList<QPair<QString, QString>> out;
    if (startDate && !startDate->isEmpty())
        out.append({QStringLiteral("start_date"), *startDate});
    if (endDate && !endDate->isEmpty())
        out.append({QStringLiteral("end_date"), *endDate});
    if (!search.isEmpty())
        out.append({QStringLiteral("search"), search});
    if (type == QLatin1String("Credit Note") || type == QLatin1String("Debit Note"))
        out.append({QStringLiteral("stock_status"), withStock ? QStringLiteral("With Stock") : QStringLiteral("Without Stock")});
    out.append({QStringLiteral("format"), format});
    return out;
}

QString partyPhoneDigits(const QString& phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c.isDigit())
            digits.append(c);
    }
    // The country prefix goes only from numbers longer than ten digits: "+91 90000 00000" becomes
    // "9000000000", while a ten-digit number that itself starts with 91 stays whole.
    if (digits.size() > 10 && digits.startsWith(QLatin1String("91")))
        digits.remove(0, 2);
    return digits;
}

nlohmann::ordered_json partyCreationBodyOf(const CustomerListData& party, const QString& entryType, const QString& countryCode)
{
    const QString lower = entryType.toLower();
    const QString user = party.username.value_or(QString());
    const QString company = party.companyName.value_or(QString());
    const QString phone = partyPhoneDigits(party.phoneno.value_or(QString()));
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // The entry type decides the party's side without regard to case: "Purchase Order" and "Debit
    // Note" make a vendor, "Sales" a customer.
    body["type"] = lower.contains(QLatin1String("purchase")) || lower.contains(QLatin1String("debit")) ? "vendor" : "customer";
    // The name falls back from user to company to the word "Party", so it is not empty.
    // `company_name` falls back to the user name and can still be empty.
    body["name"] = utf8(!user.isEmpty() ? user : !company.isEmpty() ? company : QStringLiteral("Party"));
    body["company_name"] = utf8(!company.isEmpty() ? company : user);
    body["countryCode"] = utf8(countryCode);
    body["country_code"] = utf8(countryCode);
    body["business_countrycode"] = utf8(countryCode);
    body["mobile_number"] = utf8(phone);
    body["business_phoneno"] = utf8(phone);
    body["gst_number"] = utf8(party.gstNumber.value_or(QString()));
    body["email"] = utf8(party.email.value_or(QString()));
    body["address"] = utf8(party.address.text());
    body["city"] = utf8(party.city.text());
    body["state"] = utf8(party.state.text());
    return body;
}

bool forcedLoadKeepsRows(const QString& type)
{
    return type == QLatin1String("Journal") || type == QLatin1String("Cash") || type == QLatin1String("Bank");
}

bool listReadsAnyStatus(const QString& type) { return type == QLatin1String("Cash") || type == QLatin1String("Bank"); }

QString stockStatusText(bool withStock) { return withStock ? QStringLiteral("With Stock") : QStringLiteral("Without Stock"); }

namespace {

// "With Stock" or "Without Stock"; none for any other value.
std::optional<bool> stockOf(const QString& text)
{
    if (text == QLatin1String("With Stock"))
        return true;
    if (text == QLatin1String("Without Stock"))
        return false;
    return std::nullopt;
}

// A missing id becomes an empty string, so its key is still present in the body.
std::string idText(const std::optional<qint64>& id) { return id ? QString::number(*id).toStdString() : std::string(); }

} // namespace

// Starts from `current` and lets each source override it in turn. The parameters are read last and
// so win over the arguments: "With Stock" in the map and "Without Stock" in the parameters gives
// false. Within each source `stock_status` hides `isWithStock`, even when its text is not
// recognised and changes nothing.
bool stockStatusFrom(const QVariant& arguments, const QMap<QString, QString>& parameters, bool current)
{
    bool withStock = current;
    if (arguments.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = arguments.toMap();
        if (map.contains(QStringLiteral("stock_status"))) {
            const QVariant value = map.value(QStringLiteral("stock_status"));
            if (!value.isNull())
                withStock = stockOf(value.toString()).value_or(withStock);
        } else if (map.contains(QStringLiteral("isWithStock"))) {
            const QVariant value = map.value(QStringLiteral("isWithStock"));
            // Only a real boolean true counts here; the text "true" gives false. In the
            // parameters, which hold strings, that text is what means true.
            withStock = value.typeId() == QMetaType::Bool && value.toBool();
        }
    } else if (arguments.typeId() == QMetaType::QString) {
        withStock = stockOf(arguments.toString()).value_or(withStock);
    }
    if (parameters.contains(QStringLiteral("stock_status")))
        withStock = stockOf(parameters.value(QStringLiteral("stock_status"))).value_or(withStock);
    else if (parameters.contains(QStringLiteral("isWithStock")))
        withStock = parameters.value(QStringLiteral("isWithStock")) == QLatin1String("true");
    return withStock;
}

namespace {

// The amounts from `taxable_amount` to `discount_amount`, GST keys only when sent.
void amountsInto(nlohmann::ordered_json& body, const SalesBodyInput& in)
{
    body["taxable_amount"] = utf8(twoDecimals(in.taxable));
    if (in.sendGst) {
        body["sgst_amount"] = utf8(twoDecimals(in.sgst));
        body["cgst_amount"] = utf8(twoDecimals(in.cgst));
        body["igst_amount"] = utf8(twoDecimals(in.igst));
        body["total_tax"] = utf8(twoDecimals(in.totalTax));
    }
    body["total_amount"] = utf8(twoDecimals(in.finalTotal));
    body["is_check_round_off"] = in.roundOffOn ? "1" : "0";
    body["round_off_amount"] = utf8(twoDecimals(in.roundOff));
    // Transport and discount go as typed, only trimmed, with "0" for a blank field: " 50 " becomes
    // "50", not "50.00".
    const QString transport = in.transport.trimmed();
    const QString discount = in.discount.trimmed();
    body["transportation_amount"] = utf8(transport.isEmpty() ? QStringLiteral("0") : transport);
    body["discount_amount"] = utf8(discount.isEmpty() ? QStringLiteral("0") : discount);
}

nlohmann::ordered_json linesOf(const SalesBodyInput& in)
{
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const AccountingEntryItem& line : in.items)
        lines.push_back(line.toJson(in.sendGst));
    return lines;
}

} // namespace

// Builds credit and debit notes alike, with the side choosing the id key, the "cn" or "dn" prefix
// and the source key. An update also sends the number and document fields when their switches are
// off, where a new note leaves them out.
nlohmann::ordered_json noteBodyOf(const SalesBodyInput& in, bool credit, const std::optional<NoteReturn>& returnFlow)
{
    const bool update = in.updateId.has_value();
    const char* prefix = credit ? "cn" : "dn";
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (update)
        body[credit ? "credit_note_id" : "debit_note_id"] = idText(in.updateId);
    body["party_user_id"] = idText(in.partyId);
    // A debit note update is the one case that goes without `entry_type`.
    if (!update || credit)
        body["entry_type"] = credit ? "Credit Note" : "Debit Note";
    body["payment_type"] = utf8(in.paymentType.isEmpty() ? QStringLiteral("Debit") : in.paymentType);
    body["invoice_type"] = utf8(in.invoiceType.value_or(QString()));
    body["effect_on"] = utf8(in.effectOn.value_or(QString()));
    body["stock_status"] = utf8(stockStatusText(in.withStock));
    // The date goes whether or not the number is shown: a typed date is never dropped.
    body[std::string(prefix) + "_date"] = utf8(dateText(in.voucherDate));
    if (update || in.showVoucherNumber)
        body[std::string(prefix) + "_number"] = utf8(in.voucherNumber);
    if (update || in.showDocumentNumberDate) {
        body["doc_date"] = utf8(dateText(in.docDate));
        body["doc_number"] = utf8(in.docNumber);
    }
    body["original_bill_date"] = utf8(dateText(in.originalBillDate));
    body["original_bill_number"] = utf8(in.originalBillNumber);
    // Both branches send the same keys; only their order differs, with the remark and expense
    // account before the amounts on an update and after them on a new note.
    if (update) {
        body["remark"] = utf8(in.remark);
        body["expense_account_id"] = idText(in.expenseAccountId);
        amountsInto(body, in);
    } else {
        amountsInto(body, in);
        body["remark"] = utf8(in.remark);
        body["expense_account_id"] = idText(in.expenseAccountId);
    }
    body["items"] = linesOf(in);
    // A note made from an existing voucher names its source twice: in the general
    // `source_entry_id` and in a key specific to the side.
    if (returnFlow) {
        body["is_return_flow"] = 1;
        body["return_type"] = utf8(returnFlow->returnType);
        body["source_entry_type"] = utf8(returnFlow->sourceEntryType);
        body["source_entry_id"] = idText(returnFlow->sourceEntryId);
        body[credit ? "sales_invoice_id" : "purchase_entry_id"] = idText(returnFlow->sourceEntryId);
    }
    return body;
}

// `payment_type` goes only with a new voucher. Voucher and document fields depend on their
// switches for updates too, so they can be left out there, unlike in `noteBodyOf`.
nlohmann::ordered_json gstExpenseBodyOf(const SalesBodyInput& in)
{
    const bool update = in.updateId.has_value();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (update)
        body["gst_expense_id"] = idText(in.updateId);
    else
        body["payment_type"] = utf8(in.paymentType);
    body["party_user_id"] = idText(in.partyId);
    body["invoice_type"] = utf8(in.invoiceType.value_or(QString()));
    body["inv_number"] = utf8(in.invNumber);
    body["inv_date"] = utf8(dateText(in.invoiceDate));
    if (in.showVoucherNumber) {
        body["voucher_date"] = utf8(dateText(in.voucherDate));
        body["voucher_number"] = utf8(in.voucherNumber);
    }
    if (in.showDocumentNumberDate) {
        body["doc_number"] = utf8(in.docNumber);
        body["doc_date"] = utf8(dateText(in.docDate));
    }
    if (update) {
        body["remark"] = utf8(in.remark);
        amountsInto(body, in);
    } else {
        amountsInto(body, in);
        body["remark"] = utf8(in.remark);
    }
    body["expense_account_id"] = idText(in.expenseAccountId);
    body["items"] = linesOf(in);
    return body;
}

// `idLast` moves the id from the first key to the last when updating. The two conditions exclude
// each other, so it is written once at most.
nlohmann::ordered_json expenseBodyOf(const ExpenseBodyInput& in)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (in.updateId && !in.idLast)
        body["expense_voucher_id"] = idText(in.updateId);
    body["party_user_id"] = idText(in.partyId);
    body["expense_account_id"] = idText(in.expenseAccountId);
    body["entry_type"] = utf8(in.entryType);
    body["inv_number"] = utf8(in.invNumber);
    body["inv_date"] = utf8(dateText(in.invoiceDate));
    if (in.showVoucherNumber) {
        body["voucher_date"] = utf8(dateText(in.voucherDate));
        body["voucher_number"] = utf8(in.voucherNumber);
    }
    if (in.showDocumentNumberDate) {
        body["doc_number"] = utf8(in.docNumber);
        body["doc_date"] = utf8(dateText(in.docDate));
    }
    body["total_amount"] = utf8(in.totalAmount.isEmpty() ? QStringLiteral("0.00") : in.totalAmount);
    if (in.updateId && in.idLast)
        body["expense_voucher_id"] = idText(in.updateId);
    return body;
}

namespace {

// A whole amount as an integer (500, not 500.0), any other as the decimal it is.
nlohmann::ordered_json amountNumber(double value)
{
    // The finite check keeps infinity and NaN out of the integer cast, and the 1e15 bound keeps
    // the value well within what a 64-bit integer and a double hold exactly. 12.5 fails the floor
    // test and goes out as 12.5.
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return qint64(value);
    return value;
}

} // namespace

nlohmann::ordered_json journalLineOf(const AccountingEntryItem& line)
{
    const QString side = line.itemType.value_or(QString()).toLower();
    const double amount = line.rate.value_or(0);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // A journal line keeps its party's id in `quantity` and its amount in `rate`. The id is cut to
    // an integer; with none, or with a non-finite value, the key is sent as null.
    if (line.quantity && std::isfinite(*line.quantity))
        out["party_user_id"] = qint64(*line.quantity);
    else
        out["party_user_id"] = nullptr;
    out["entry_type"] = side == QLatin1String("dr") ? "debit" : "credit";
    // A "Dr" line of 500 gives a debit of 500 and a credit of 0.
    out["debit_amount"] = amountNumber(side == QLatin1String("dr") ? amount : 0.0);
    out["credit_amount"] = amountNumber(side == QLatin1String("cr") ? amount : 0.0);
    return out;
}

// Voucher number and document fields follow their switches, but the cheque or DD keys and the
// remark go out each time, empty when unset. The voucher id comes last and only for an update.
nlohmann::ordered_json cashBankBodyOf(const CashBankBodyInput& in)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["cash_bank_account_id"] = idText(in.accountId);
    body["payment_receipt_type"] = utf8(in.paymentReceiptType);
    body["opposite_account_id"] = idText(in.oppositeAccountId);
    if (in.showVoucherNumber)
        body["voucher_number_manual"] = utf8(in.voucherNumber);
    // The date goes whether or not the number is shown: a typed date is never dropped.
    body["entry_date"] = utf8(dateText(in.entryDate));
    body["amount"] = utf8(in.amount);
    if (in.showDocumentNumberDate) {
        body["doc_number"] = utf8(in.docNumber);
        body["doc_date"] = utf8(dateText(in.docDate));
    }
    body["check_dd_number"] = utf8(in.checkDdNumber);
    body["check_dd_date"] = utf8(dateText(in.checkDdDate));
    body["remark"] = utf8(in.remark);
    if (in.updateId)
        body["cash_bank_voucher_id"] = idText(in.updateId);
    return body;
}

// The caller names the id key through `idKey`, so one builder can serve several kinds of voucher.
// For an estimate neither the vehicle nor the document fields are sent, even when their switches
// are on.
nlohmann::ordered_json salesBodyOf(const SalesBodyInput& in)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (in.updateId)
        body[utf8(in.idKey)] = utf8(QString::number(*in.updateId));
    body["payment_type"] = utf8(in.paymentType);
    body["party_user_id"] = in.partyId ? utf8(QString::number(*in.partyId)) : std::string();
    if (!in.estimate && in.withVehicle)
        body["vehicle_id"] = in.vehicleId ? utf8(QString::number(*in.vehicleId)) : std::string();
    body["invoice_type"] = utf8(in.invoiceType.value_or(QString()));
    body["inv_number"] = utf8(in.invNumber);
    // An update without an invoice date borrows the voucher date; a new voucher sends it empty
    // instead.
    const std::optional<QDateTime> invDate = in.invoiceDate ? in.invoiceDate : in.updateId ? in.voucherDate : std::nullopt;
    body["inv_date"] = utf8(dateText(invDate));
    if (in.showVoucherNumber) {
        body["voucher_date"] = utf8(dateText(in.voucherDate));
        body["voucher_number"] = utf8(in.voucherNumber);
    }
    if (in.showDocumentNumberDate && !in.estimate) {
        body["doc_number"] = utf8(in.docNumber);
        body["doc_date"] = utf8(dateText(in.docDate));
    }
    body["remark"] = utf8(in.remark);
    amountsInto(body, in);
    body["items"] = linesOf(in);
    return body;
}

} // namespace entry_rules
