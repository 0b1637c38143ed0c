// Where the card lacks a value the catalogue entry and the accounting settings fill it. Prices
// and commissions stay decimals.

#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_restore.h"

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_load_support.h"

#include <algorithm>
#include <cmath>

using namespace jobsheet_load;
using LineCommission = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission;

namespace jobsheet_restore {
namespace {

// Whole amounts lose their fraction, so 150.0 shows as "150", while other values go to doubleText.
// Converted commissions and the commission field both take this form.
QString amountText(double value)
{
    // NaN and infinity must fail here, because casting them to qint64 is undefined. The bound of
    // 9.0e15 stays below 2^53, so a whole double under it converts exactly.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e15)
        return QString::number(qint64(value));
    return bx::json::doubleText(value);
}

// `price` when it is at least 1, else the taxable amount.
double effectivePrice(const std::optional<double>& price, const std::optional<double>& taxable)
{
    return price && *price >= 1 ? *price : taxable.value_or(0.0);
}

// Compares spellings and does not parse: an empty text, "0" and "0.0" are the forms that let the
// next source of a rate step in.
bool zeroRate(const QString& text) { return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("0.0"); }

// Tries the line's rate, then the catalogue's, then 18 when GST is enabled, moving on while the
// text is still a zero rate. A line at 0 with a catalogue rate of "12" gives "12"; with a
// catalogue rate of "0" and GST enabled it gives "18".
QString gstText(const std::optional<double>& lineRate, const std::optional<QString>& catalogueRate, bool gstEnabled)
{
    QString text = lineRate ? decimalText(*lineRate) : QStringLiteral("0");
    if (zeroRate(text) && catalogueRate)
        text = *catalogueRate;
    if (zeroRate(text) && gstEnabled)
        text = QStringLiteral("18");
    return text;
}

// Three sources in falling order of weight: the line's own flag, a comparison of its amounts, then
// the catalogue's flag.
bool includesGst(const std::optional<qint64>& isGst, const std::optional<double>& total, double price, const std::optional<qint64>& catalogueIsGst)
{
    if (isGst)
        return *isGst == 1;
    // Without a flag, a total equal to the price means no tax was added on top: price 118 and
    // total 118 read as inclusive, price 100 and total 118 as exclusive. The 0.05 margin absorbs
    // rounding.
    const double lineTotal = total.value_or(0.0);
    if (lineTotal > 0 && price > 0)
        return std::abs(lineTotal - price) <= 0.05;
    // An empty optional compares unequal to 1, so no catalogue flag means exclusive.
    return catalogueIsGst == 1;
}

// A commission that counts: a number of at least 1.
std::optional<double> counted(const std::optional<double>& value) { return value && *value >= 1 ? value : std::nullopt; }
// Catalogue and converted entries hold the commission as text; this overload lets the two
// templates below serve them and the card's numeric entries alike. Text that does not parse counts
// as no commission.
std::optional<double> counted(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return counted(bx::json::parseDecimalNumber(text->trimmed().toStdString()));
}

// The highest commission among the selected employees' first entries.
template <class Entry>
std::optional<double> highestOfSelected(const QList<Entry>& entries, const QList<EmployeeListData>& employees)
{
    std::optional<double> best;
    for (const EmployeeListData& employee : employees) {
        // Besides dropping unusable ids, this keeps an employee without an id from matching an
        // entry without one, since two empty optionals compare equal.
        if (!employee.id || *employee.id < 1)
            continue;
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.employeeId == employee.id; });
        if (it == entries.end())
            continue;
        if (const auto value = counted(it->commission); value && (!best || *value > *best))
            best = value;
    }
    return best;
}

// Used when the card has no employees to narrow the entries by. The result is null when no entry
// reaches 1, and show() then changes nothing.
template <class Entry>
std::optional<double> highestOfAll(const QList<Entry>& entries)
{
    std::optional<double> best;
    for (const Entry& e : entries) {
        if (const auto value = counted(e.commission); value && (!best || *value > *best))
            best = value;
    }
    return best;
}

// Turns the card's numeric commissions into the picker's text form, keeping order and employee. A
// missing commission becomes "0", which counted() later ignores.
template <class Converted>
QList<Converted> converted(const QList<LineCommission>& entries)
{
    QList<Converted> out;
    for (const LineCommission& e : entries)
        out.append(Converted{.id = 0, .employeeId = e.employeeId, .employeeName = e.employeeName, .commission = amountText(e.commission.value_or(0.0))});
    return out;
}

// The commission field is written in turn by the steps below; the last write stands. Only the
// first may be one that shows its value over a smaller number alone.
void show(RestoredLine& line, const std::optional<double>& value, bool raisesOnly = false)
{
    // A step that finds no commission leaves the earlier write standing instead of clearing the
    // field.
    if (!value)
        return;
    line.commission = value;
    line.commissionText = amountText(*value);
    line.commissionRaisesOnly = raisesOnly;
}

// The steps a service and a spare-part line share.
template <class Row, class Converted, class Line>
Row restored(RestoredLine& out, const Line& line, qint64 id, const Row* catalogue, const Context& context, const QString& fallbackName,
             const std::optional<QString>& lineName)
{
    // Fills `out` with what the fields show and returns the record for the list; the two may
    // differ, as the GST rate does below. `catalogue` may be null, so each use of it is guarded.
    const double price = effectivePrice(line.price, line.taxableAmount);
    out.id = id;
    out.priceText = decimalText(price);
    out.rateText = gstText(line.gstTax, catalogue ? catalogue->gstTax : std::nullopt, context.gstEnabled);
    out.priceIncludesGst = includesGst(line.isGst, line.totalAmount, price, catalogue ? catalogue->isGst : std::nullopt);

    // The line's own commissions: the selected employees' highest, or with no employee the
    // line's highest when the field shows less.
    const auto entries = line.employeeCommission.value_or(QList<LineCommission>());
    const QList<EmployeeListData>& employees = context.employees;
    if (!entries.isEmpty()) {
        if (!employees.isEmpty())
            show(out, highestOfSelected(entries, employees));
        else
            show(out, highestOfAll(entries), true);
    }

    Row row;
    row.id = id;
    // Parsed back from the shown text, so the record's price follows the field; text that does not
    // parse gives 0.
    row.price = bx::json::parseDecimalNumber(out.priceText.trimmed().toStdString()).value_or(0.0);
    row.isGst = line.isGst;
    // With no catalogue entry the record is built from the line alone. A blank name becomes the
    // fallback plus the id, such as "Service #12".
    if (!catalogue) {
        const QString name = trimmed(lineName);
        row.name = name.isEmpty() ? fallbackName + QString::number(id) : name;
        row.isFavourite = QString();
        // The record takes a rate from the line or stays null, even where the field shows a
        // default 18.
        row.gstTax = line.gstTax ? std::optional<QString>(decimalText(*line.gstTax)) : std::nullopt;
        if (!entries.isEmpty()) {
            row.employeeCommission = converted<Converted>(entries);
            if (!employees.isEmpty())
                show(out, highestOfSelected(*row.employeeCommission, employees));
        }
        return row;
    }
    row.name = catalogue->name;
    row.isFavourite = catalogue->isFavourite;
    // A saved rate of 0 is kept here, although rateText may have replaced it with the catalogue's.
    row.gstTax = line.gstTax ? std::optional<QString>(decimalText(*line.gstTax)) : catalogue->gstTax;
    // The card's own commissions win as a whole list; the catalogue's list is used when the card
    // has none, and the two are not merged.
    if (!entries.isEmpty())
        row.employeeCommission = converted<Converted>(entries);
    else if (catalogue->employeeCommission && !catalogue->employeeCommission->isEmpty())
        row.employeeCommission = catalogue->employeeCommission;
    // This last write also clears commissionRaisesOnly when it finds a commission, so with a
    // catalogue entry the value replaces what the field shows.
    if (row.employeeCommission && !row.employeeCommission->isEmpty())
        show(out, employees.isEmpty() ? highestOfAll(*row.employeeCommission) : highestOfSelected(*row.employeeCommission, employees));
    return row;
}

} // namespace

// A line without a service id gets id 0, which then also appears in its fallback name.
Service serviceOf(const SavedService& line, const ServiceListVehicleService* catalogue, const Context& context)
{
    Service out;
    out.record = restored<ServiceListVehicleService, ServiceListVehicleServiceEmployeeCommission>(
        out.line, line, line.serviceId.value_or(0), catalogue, context, QStringLiteral("Service #"), line.serviceName);
    return out;
}

// Differs from serviceOf in restoring a quantity, which the card may hold as a number or as text.
Part partOf(const SavedPart& line, const VehicleProductListVehicleProducts* catalogue, const Context& context)
{
    Part out;
    // The quantity stays 1 when it is empty, is text that does not parse, or is neither number nor
    // text. "2.5" gives 2.5, and a numeric 0 is kept as 0.
    out.line.quantity = 1.0;
    if (!line.quantity.isEmpty()) {
        const auto& raw = line.quantity.json();
        if (raw.is_number())
            out.line.quantity = raw.get<double>();
        else if (raw.is_string())
            out.line.quantity = bx::json::parseDecimalNumber(raw.get<std::string>()).value_or(1.0);
    }
    out.record = restored<VehicleProductListVehicleProducts, VehicleProductListVehicleProductsEmployeeCommission>(
        out.line, line, line.productId.value_or(0), catalogue, context, QStringLiteral("Part #"), line.name);
    return out;
}

} // namespace jobsheet_restore
