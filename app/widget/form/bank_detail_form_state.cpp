/*
 * Sets up the observable state behind a bank form and flattens stored UPI values of several shapes
 * into rows. readUpiValue passes the value to readUpi, which branches on its JSON type and sends
 * text to readUpiText. That one may decode a list and hand its elements back to readUpi, so nested
 * shapes unfold by recursion. Rows are appended to one shared list in the order met, and
 * duplicates are kept.
 */
#include "app/widget/form/bank_detail_form_state.h"

#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include <string>

UpiDetailState::UpiDetailState(bool primary, const QString& upiId, QObject* parent)
    : QObject(parent), upiController(new TextEditingController(upiId, this))
{
    isPrimary.set(primary);
    hasValue.set(!upiId.isEmpty());
}

namespace {

bool isOn(const QString& value)
{
    // " TRUE " becomes "true" and counts as on; an empty text is off.
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true");
}

} // namespace

BankDetailFormState::BankDetailFormState(QString id, std::optional<CustomerListData> raw, const QString& useForBankVal, QObject* parent)
    : QObject(parent),
      customerId(std::move(id)),
      customerRawData(std::move(raw)),
      bankNameController(new TextEditingController(this)),
      ifscController(new TextEditingController(this)),
      branchNameController(new TextEditingController(this)),
      accountNumberController(new TextEditingController(this)),
      accountNameController(new TextEditingController(this))
{
    isPrimaryBank.set(isOn(useForBankVal));
    // A new form starts with one empty UPI row, which takes its primary mark from the bank's own
    // flag.
    upiDetails.set({std::make_shared<UpiDetailState>(isPrimaryBank.peek())});
}

namespace {

QString textOfScalar(const nlohmann::ordered_json& v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    // dump gives the JSON text, so the number 12345 becomes "12345". Null, lists and maps give an
    // empty text, which readUpi then drops.
    if (v.is_number() || v.is_boolean())
        return QString::fromStdString(v.dump());
    return {};
}

bool isPrimaryMark(const nlohmann::ordered_json& v)
{
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() == 1;
    return v.is_string() && v.get<std::string>() == "true";
}

void readUpiText(const QString& raw, bool primary, QList<UpiRow>& out);

void readUpi(const nlohmann::ordered_json& value, bool primary, QList<UpiRow>& out)
{
    // Null, numbers and booleans match none of the branches and add no row.
    if (value.is_string()) {
        readUpiText(QString::fromStdString(value.get<std::string>()), primary, out);
    } else if (value.is_array()) {
        // The caller's primary mark is not passed on, since it would otherwise mark every element
        // of the list.
        for (const auto& element : value)
            readUpi(element, false, out);
    } else if (value.is_object()) {
        const QString id = value.contains("upi_id") ? textOfScalar(value["upi_id"]).trimmed() : QString();
        const bool mark = value.contains("is_primary") && isPrimaryMark(value["is_primary"]);
        // An id that is itself bracketed text is unpacked. The map's mark survives only if that
        // text ends up kept as one plain id.
        if (id.startsWith(QLatin1Char('[')) && id.endsWith(QLatin1Char(']')))
            readUpiText(id, mark, out);
        else if (!id.isEmpty())
            out.append({id, mark});
    }
}

void readUpiText(const QString& raw, bool primary, QList<UpiRow>& out)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return;
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
        // The last argument turns exceptions off: text that is no JSON comes back as a discarded
        // value and goes on to the loose pattern.
        const auto decoded = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
        if (!decoded.is_discarded()) {
            // Text in brackets that parses is a list.
            for (const auto& element : decoded)
                readUpi(element, false, out);
            // Returning here also covers "[]", which parses to an empty list and must give no rows
            // rather than an id "[]".
            return;
        }
        // Kept by older versions as "[upi_id: a@b, is_primary: true]", which is no JSON.
        static const QRegularExpression loose(QStringLiteral("upi_id:\\s*([^,}]+)(?:,\\s*is_primary:\\s*(true|false|1|0))?"));
        bool any = false;
        // "[upi_id: a@b, is_primary: true]" gives the id "a@b" with the mark "true". The mark part
        // is optional, and a row without it is not primary.
        for (auto it = loose.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString mark = m.captured(2);
            out.append({m.captured(1).trimmed(), mark == QLatin1String("true") || mark == QLatin1String("1")});
            any = true;
        }
        if (any)
            return;
    }
    // Reached by plain ids and by bracketed text that neither the parser nor the pattern could
    // read; the whole text is kept as the id, so nothing stored is lost.
    out.append({text, primary});
}

} // namespace

QString maskedTail(const QString& secret)
{
    // Four characters also give only stars, since showing the last four would reveal the whole
    // text; "abcdef" becomes "****cdef".
    if (secret.size() <= 4)
        return QString(secret.size(), QLatin1Char('*'));
    return QStringLiteral("****") + secret.right(4);
}

QList<UpiRow> readUpiValue(const nlohmann::ordered_json& value, bool primary, bool log)
{
    QList<UpiRow> rows;
    readUpi(value, primary, rows);
    if (log) {
        // The value itself holds the ids: its kind is logged, never its text.
        AppLogger::d(QStringLiteral("[UPI] reading a ") + QString::fromLatin1(value.type_name()) + QStringLiteral(" value"));
        for (const UpiRow& row : rows)
            AppLogger::d(QStringLiteral("[UPI] id ") + maskedTail(row.id) + (row.primary ? QStringLiteral(" (primary)") : QString()));
    }
    return rows;
}
