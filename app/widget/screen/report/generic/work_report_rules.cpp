/*
 * Turns raw work-report and payment-report values into what the screens draw: display text, chart
 * items with colours, and the lines that name a row's vehicle, customer and staff. The functions
 * keep no state between calls and replace absent values with a fallback, so callers need no null
 * checks first. Job-card statuses are grouped and coloured for a chart, billing totals become two
 * bars, and the three payment channels are parsed from text once per chart. The row helpers try
 * several fields in a fixed order and take the first usable one.
 */
#include "app/widget/screen/report/generic/work_report_rules.h"

#include "app/models/json/number_text.h"
#include "app/core/country/currency_helper.h"

#include <QSet>

#include <cmath>

namespace work_report {

namespace {

// statusColor wraps positions by a literal 10, the length of this list, so change both together.
const QList<QColor> kStatusPalette{QColor(0x30, 0x32, 0x8F), QColor(0x10, 0xB9, 0x81), QColor(0x3B, 0x82, 0xF6), QColor(0xF5, 0x9E, 0x0B),
                                   QColor(0x8B, 0x5C, 0xF6), QColor(0x0D, 0x94, 0x88), QColor(0xF4, 0x3F, 0x5E), QColor(0x0E, 0xA5, 0xE9),
                                   QColor(0x6C, 0x6A, 0xC4), QColor(0x64, 0x74, 0x8B)};
const QColor kCash(0x10, 0xB9, 0x81);
const QColor kUpi(0x8B, 0x5C, 0xF6);
const QColor kBank(0x3B, 0x82, 0xF6);

// Text of nothing but blanks counts as absent, which lets a caller fall through to its next
// source.
std::optional<QString> trimmed(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QString money(double value) { return CurrencyHelper::formatAmountWithCurrency(decimalText(value)); }

} // namespace

QString amountText(std::optional<double> value)
{
    // An absent amount reads as zero.
    const double v = value.value_or(0);
    if (!std::isfinite(v))
        return QStringLiteral("0");
    // Whole amounts print without a decimal part, so 1250.0 gives "1250" while 1250.5 goes to
    // doubleText. The 1e15 bound keeps the cast to qint64 in range and the integer exact.
    if (std::trunc(v) == v && std::abs(v) < 1e15)
        return QString::number(qint64(v));
    return bx::json::doubleText(v);
}

QString decimalText(std::optional<double> value)
{
    const double v = value.value_or(0);
    return std::isfinite(v) ? bx::json::doubleText(v) : QStringLiteral("0.0");
}

double channelAmount(const std::optional<QString>& text)
{
    bool ok = false;
    const double value = text.value_or(QStringLiteral("0")).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Keywords are tested in order, ignoring case, and the first hit wins: "Delivery pending" gets the
// deliver colour. Only a status with no keyword depends on its position.
QColor statusColor(const QString& status, int position)
{
    const QString s = status.toLower();
    if (s.contains(QLatin1String("deliver")))
        return QColor(0x10, 0xB9, 0x81);
    if (s.contains(QLatin1String("pend")))
        return QColor(0xF5, 0x9E, 0x0B);
    if (s.contains(QLatin1String("process")) || s.contains(QLatin1String("progress")))
        return QColor(0x30, 0x32, 0x8F);
    if (s.contains(QLatin1String("cancel")))
        return QColor(0xF4, 0x3F, 0x5E);
    if (s.contains(QLatin1String("body")) || s.contains(QLatin1String("paint")))
        return QColor(0x8B, 0x5C, 0xF6);
    // The double modulo keeps the index within 0 to 9 even for a negative position: 12 gives 2 and
    // -1 gives 9.
    return kStatusPalette.at(((position % 10) + 10) % 10);
}

// Counts each distinct trimmed status in order of first appearance, with blanks counted as
// Delivered. "Pending", "" and "Pending " give Pending 2, then Delivered 1. Matching is
// case-sensitive, so "pending" would be a separate item.
QList<ChartItem> statusItems(const QStringList& statuses, qint64 count)
{
    QStringList order;
    QHash<QString, int> counts;
    for (const QString& raw : statuses) {
        const QString t = raw.trimmed();
        const QString status = t.isEmpty() ? QStringLiteral("Delivered") : t;
        // The separate list holds first-seen order, because QHash iterates in no dependable order
        // and the position can decide the colour.
        if (!counts.contains(status))
            order.append(status);
        ++counts[status];
    }
    // With no statuses to group but a positive count, the whole count is shown as one Delivered
    // item.
    if (order.isEmpty() && count > 0) {
        order.append(QStringLiteral("Delivered"));
        counts.insert(QStringLiteral("Delivered"), int(count));
    }
    QList<ChartItem> items;
    for (int i = 0; i < order.size(); ++i) {
        const int n = counts.value(order[i]);
        items.append(ChartItem{.label = order[i], .value = double(n), .color = statusColor(order[i], i), .displayValue = QString::number(n)});
    }
    return items;
}

double averagePerJob(double amount, qint64 count)
{
    // Guards the division; a zero or negative count gives an average of 0.
    if (count < 1)
        return 0;
    // Rounds to a whole unit: 1000 over 3 jobs gives 333.
    return std::round(amount / double(count));
}

QList<ChartItem> billingItems(std::optional<double> amount, qint64 count)
{
    const double total = amount.value_or(0);
    const double average = averagePerJob(total, count);
    return {ChartItem{.label = QStringLiteral("Total Billing"), .value = total, .color = QColor(0x30, 0x32, 0x8F),
                      .displayValue = CurrencyHelper::formatAmountWithCurrency(amountText(total))},
            ChartItem{.label = QStringLiteral("Avg per Job"), .value = average, .color = QColor(0x10, 0xB9, 0x81),
                      .displayValue = CurrencyHelper::formatAmountWithCurrency(amountText(average))}};
}

// All three channels are returned even at zero, in the same order and colours as paymentBarItems,
// so the two charts can be read side by side.
QList<ChartItem> paymentDonutItems(const ReceivePayementReportEntity& reply)
{
    const double cash = channelAmount(reply.totalCashAmount);
    const double upi = channelAmount(reply.totalUpiAmount);
    const double bank = channelAmount(reply.totalBankAmount);
    return {ChartItem{.label = QStringLiteral("Cash"), .value = cash, .color = kCash, .displayValue = money(cash)},
            ChartItem{.label = QStringLiteral("UPI / Online"), .value = upi, .color = kUpi, .displayValue = money(upi)},
            ChartItem{.label = QStringLiteral("Bank Transfer"), .value = bank, .color = kBank, .displayValue = money(bank)}};
}

QList<ChartItem> paymentBarItems(const ReceivePayementReportEntity& reply)
{
    const double cash = channelAmount(reply.totalCashAmount);
    const double upi = channelAmount(reply.totalUpiAmount);
    const double bank = channelAmount(reply.totalBankAmount);
    return {ChartItem{.label = QStringLiteral("Cash"), .value = cash, .color = kCash, .displayValue = money(cash)},
            ChartItem{.label = QStringLiteral("UPI"), .value = upi, .color = kUpi, .displayValue = money(upi)},
            ChartItem{.label = QStringLiteral("Bank"), .value = bank, .color = kBank, .displayValue = money(bank)}};
}

QString serviceNameOf(const GarageShopEmployeeReportData& row)
{
    return row.serviceName.isEmpty() ? QString() : row.serviceName.text().trimmed();
}

// The first source that yields text wins: product name, then service name, then the vehicle
// itself. A row with none of them gives an empty string.
QString vehicleNumberOf(const GarageShopEmployeeReportData& row)
{
    if (row.shopproduct) {
        if (const auto name = trimmed(row.shopproduct->name))
            return *name;
    }
    if (const QString service = serviceNameOf(row); !service.isEmpty())
        return service;
    // The placeholder is for a row that refers to a vehicle by a positive id but carries no
    // details of it.
    if (row.vehicleId.value_or(0) > 0 && !row.vehicleInfo)
        return QStringLiteral("No Vehicle Number");
    if (row.vehicleInfo && row.vehicleInfo->vehicleNumber)
        return *row.vehicleInfo->vehicleNumber;
    return QString();
}

// Lists each employee id once, in row order, and returns nullopt rather than an empty string when
// no entry qualifies. Two people who share a name both appear, since only ids are compared.
std::optional<QString> assignedEmployeeNames(const GarageShopEmployeeReportData& row)
{
    QStringList names;
    QSet<qint64> seen;
    for (const auto& entry : row.assigneemployee.value_or(QList<GarageShopEmployeeReportDataAssigneemployee>())) {
        const qint64 id = entry.employeeId.value_or(0);
        if (id <= 0 || seen.contains(id))
            continue;
        const QString name = entry.employeeName.value_or(QString());
        if (name.isEmpty())
            continue;
        // The id is marked only after its name proved non-empty, so a nameless entry does not
        // block a later one with the same id.
        seen.insert(id);
        names.append(name);
    }
    return names.isEmpty() ? std::nullopt : std::optional<QString>(names.join(QStringLiteral(", ")));
}

// Names are compared after trimming, so "A", " A" and "B" give A, B in order of first payment.
QStringList collectorsOf(const ReceivePayementReportData& row)
{
    QStringList out;
    for (const auto& p : row.payments.value_or(QList<ReceivePayementReportDataPayments>())) {
        const QString by = p.paymentBy.value_or(QString()).trimmed();
        if (!by.isEmpty() && !out.contains(by))
            out.append(by);
    }
    return out;
}

QString dateOnly(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString());
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    // Text without a blank comes back whole, and absent text comes back empty.
    return blank < 0 ? t : t.left(blank);
}

QString paymentVehicleLine(const ReceivePayementReportData& row)
{
    // An empty number is passed over in favour of the name.
    if (row.vehicleNumber && !row.vehicleNumber->isEmpty())
        return *row.vehicleNumber;
    return row.name.isEmpty() ? QString() : row.name.text();
}

QString paymentCustomerName(const ReceivePayementReportData& row)
{
    // Presence alone decides here, so an empty userName is returned as it is; "Unknown" needs
    // userName absent and name empty.
    if (row.userName)
        return *row.userName;
    if (!row.name.isEmpty())
        return row.name.text();
    return QStringLiteral("Unknown");
}

} // namespace work_report
