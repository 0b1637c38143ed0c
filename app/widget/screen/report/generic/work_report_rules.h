#pragma once
// What the work and payment report shows of its records, apart from any widget: the amounts'
// texts, the job-card and payment chart values, the vehicle and assignee texts of a job card
// and the distinct collectors of a payment row.

#include "app/models/entity/garage_shop_employee_report_entity.h"
#include "app/models/entity/receive_payement_report_entity.h"
#include "app/widget/screen/report/charts/report_charts.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace work_report {

// A whole amount without decimals, any other its shortest text; none gives "0".
QString amountText(std::optional<double> value);
// The amount written as a decimal number: 2400 gives "2400.0".
QString decimalText(std::optional<double> value);
// A channel total sent as text, read as a decimal: absent gives 0, unreadable 0.
double channelAmount(const std::optional<QString>& text);

// "deliver", "pend", "process"/"progress", "cancel", "body"/"paint", else the palette by position.
QColor statusColor(const QString& status, int position);
// One item per status in first-seen order; an empty status counts as "Delivered". No rows but
// a count above 0 gives one "Delivered" entry of that count.
QList<ChartItem> statusItems(const QStringList& statuses, qint64 count);
// `amount` over `count`, half away from zero; 0 below one job.
double averagePerJob(double amount, qint64 count);
// "Total Billing" and "Avg per Job".
QList<ChartItem> billingItems(std::optional<double> amount, qint64 count);

// The payment channels: the donut's "Cash", "UPI / Online", "Bank Transfer" and the bars'
// "Cash", "UPI", "Bank".
QList<ChartItem> paymentDonutItems(const ReceivePayementReportEntity& reply);
QList<ChartItem> paymentBarItems(const ReceivePayementReportEntity& reply);

// The job card's vehicle line as the page gives it: product name, service, "No Vehicle Number"
// for a vehicle id without its vehicle, the vehicle's number, else empty.
QString vehicleNumberOf(const GarageShopEmployeeReportData& row);
// One name per employee id above 0 with a name, the first entry of an id winning, in order,
// joined by ", "; none when no entry qualifies.
std::optional<QString> assignedEmployeeNames(const GarageShopEmployeeReportData& row);
// The service name trimmed; empty when none.
QString serviceNameOf(const GarageShopEmployeeReportData& row);

// The payment row's collectors: distinct trimmed `payment_by`, empty ones left out, in order.
QStringList collectorsOf(const ReceivePayementReportData& row);
// The date of a "date time" text.
QString dateOnly(const std::optional<QString>& text);
// The vehicle line of a payment row: `vehicle_number` when not empty, else `name`.
QString paymentVehicleLine(const ReceivePayementReportData& row);
// `user_name`, else `name`, else "Unknown".
QString paymentCustomerName(const ReceivePayementReportData& row);

} // namespace work_report
