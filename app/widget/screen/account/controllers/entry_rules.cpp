#include "app/widget/screen/account/controllers/entry_rules.h"

#include "app/utils/round2.h"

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

QString plainFailureText(const QString& failure)
{
    static const QString prefix = QStringLiteral("Exception: ");
    return failure.startsWith(prefix) ? failure.mid(prefix.size()) : failure;
}

QString dateText(const std::optional<QDateTime>& date) { return date ? date->date().toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

std::optional<QString> nextVoucherNumber(const QString& number)
{
    static const QRegularExpression run(QStringLiteral("(?:^|-)(\\d+)(?=-|$)"));
    const QRegularExpressionMatch found = run.match(number);
    if (!found.hasMatch())
        return std::nullopt;
    const QString digits = found.captured(1);
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    QString next = QString::number(n + 1).rightJustified(digits.size(), QLatin1Char('0'));
    return QString(number).replace(found.capturedStart(1), digits.size(), next);
}

RoundOffCheck roundOffCheckOf(double total, double transport, double discount, double roundOff)
{
    const double g = total + transport - discount;
    // std::round takes halves away from zero.
    const double suggested = bx::round2(std::round(g) - g);
    const QString suggestion = suggested > 0 ? QStringLiteral("+") + twoDecimals(suggested) : twoDecimals(suggested);
    const double r = bx::round2(roundOff);
    const double d = bx::round2(g - std::floor(g));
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
    if (quantity <= 0)
        return QStringLiteral("Return quantity for ") + quoted + QStringLiteral(" must be greater than 0");
    if (quantity > max) {
        const QString limit = max == std::floor(max) ? QString::number(qint64(max)) : twoDecimals(max);
        return QStringLiteral("Return quantity for ") + quoted + QStringLiteral(" cannot exceed original quantity (") + limit + QLatin1Char(')');
    }
    return std::nullopt;
}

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
    body["type"] = lower.contains(QLatin1String("purchase")) || lower.contains(QLatin1String("debit")) ? "vendor" : "customer";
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

nlohmann::ordered_json salesBodyOf(const SalesBodyInput& in)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (in.updateId)
        body["sale_id"] = utf8(QString::number(*in.updateId));
    body["payment_type"] = utf8(in.paymentType);
    body["party_user_id"] = in.partyId ? utf8(QString::number(*in.partyId)) : std::string();
    if (!in.estimate)
        body["vehicle_id"] = in.vehicleId ? utf8(QString::number(*in.vehicleId)) : std::string();
    body["invoice_type"] = utf8(in.invoiceType.value_or(QString()));
    body["inv_number"] = utf8(in.invNumber);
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
    const QString transport = in.transport.trimmed();
    const QString discount = in.discount.trimmed();
    body["transportation_amount"] = utf8(transport.isEmpty() ? QStringLiteral("0") : transport);
    body["discount_amount"] = utf8(discount.isEmpty() ? QStringLiteral("0") : discount);
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const AccountingEntryItem& line : in.items)
        lines.push_back(line.toJson(in.sendGst));
    body["items"] = std::move(lines);
    return body;
}

} // namespace entry_rules
