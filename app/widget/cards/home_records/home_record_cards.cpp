#include "app/widget/cards/home_records/home_record_cards.h"

namespace HomeRecordValues {

namespace {
std::optional<QString> notBlank(const std::optional<QString>& v) { return v && !v->trimmed().isEmpty() ? v : std::nullopt; }
} // namespace

QString pendingWhenBlank(const std::optional<QString>& status) { return notBlank(status).value_or(QStringLiteral("Pending")); }

QString reminderStatus(const ReminderRow& row) { return row.reminderStatus.value_or(QStringLiteral("Unknown")); }

std::optional<QString> reminderHistoryTitle(const ReminderRow& row)
{
    if (row.vehicleId)
        return row.vehicleInfo ? row.vehicleInfo->vehicleNumber : std::nullopt;
    if (row.shopcustomer && row.shopcustomer->username)
        return row.shopcustomer->username;
    const QString service = row.serviceName.text();
    return service.isEmpty() ? std::nullopt : std::optional(service);
}

QString leadName(const LeadListLeads& lead) { return lead.name.value_or(QStringLiteral("Unknown Customer")); }

std::optional<QString> leadVehicleInfo(const LeadListLeads& lead)
{
    const QList<LeadVehicle> vehicles = lead.vehicleList.value_or(QList<LeadVehicle>());
    if (vehicles.isEmpty())
        return std::nullopt;
    const LeadVehicle& first = vehicles.first();
    QStringList parts{first.companyBrand.value_or(QString()), first.vehicleName.value_or(QString()), first.vehicleNumber.value_or(QString())};
    parts.removeAll(QString());
    QString text = parts.join(QLatin1Char(' ')).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (vehicles.size() > 1)
        text += QStringLiteral(" +%1 more").arg(vehicles.size() - 1);
    return text;
}

QString salesmenTitle(const SalesmenRow& row)
{
    if (auto name = notBlank(row.salesmenDetail ? row.salesmenDetail->employeeName : std::nullopt))
        return *name;
    if (auto business = notBlank(row.businessDetail ? row.businessDetail->businessName : std::nullopt))
        return *business;
    if (auto name = notBlank(row.username))
        return *name;
    return QStringLiteral("Unknown");
}

std::optional<QString> salesmenPhone(const SalesmenRow& row)
{
    if (row.salesmenDetail && row.salesmenDetail->employeePhone && !row.salesmenDetail->employeePhone->isEmpty())
        return row.salesmenDetail->employeePhone;
    if (row.userDetail && row.userDetail->phoneno)
        return row.userDetail->phoneno;
    return row.phoneno;
}

std::optional<QString> salesmenCountryCode(const SalesmenRow& row)
{
    if (row.salesmenDetail && row.salesmenDetail->employeeCountryCode && !row.salesmenDetail->employeeCountryCode->isEmpty())
        return row.salesmenDetail->employeeCountryCode;
    if (row.userDetail && row.userDetail->countryCode)
        return row.userDetail->countryCode;
    return row.countryCode;
}

QString orderName(const OrderRow& row) { return row.name.value_or(QStringLiteral("Product")); }

QString orderAmount(const OrderRow& row)
{
    if (const QString own = row.sellingPrice.text(); !own.isEmpty())
        return own;
    if (row.uproduct && row.uproduct->sellingPrice)
        return *row.uproduct->sellingPrice;
    return {};
}

} // namespace HomeRecordValues
