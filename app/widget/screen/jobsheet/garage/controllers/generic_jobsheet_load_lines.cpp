// The lines of a loaded card put back into the item picker and the engine: services and spare
// parts with their price, GST rate, includes-GST switch, quantity and commissions, complaints
// with their checks, and the garment lines of a laundry card. Where the card lacks a value the
// picker's catalogue and the accounting settings fill it. Prices and commissions stay decimals.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/models/json/number_parse.h"
#include "app/utils/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_load_support.h"
#include "platform/state/registry.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace jobsheet_load;
using LineCommission = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission;

namespace {

QString amountText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e15)
        return QString::number(qint64(value));
    return bx::json::doubleText(value);
}

// `price` when it is at least 1, else the taxable amount.
double effectivePrice(const std::optional<double>& price, const std::optional<double>& taxable)
{
    return price && *price >= 1 ? *price : taxable.value_or(0.0);
}

bool zeroRate(const QString& text) { return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("0.0"); }

QString gstText(const std::optional<double>& lineRate, const std::optional<QString>& catalogueRate)
{
    QString text = lineRate ? decimalText(*lineRate) : QStringLiteral("0");
    if (zeroRate(text) && catalogueRate)
        text = *catalogueRate;
    if (zeroRate(text)) {
        const auto* settings = bx::findOrNull<AccountSettingController>();
        if (settings && settings->isGstEnabled())
            text = QStringLiteral("18");
    }
    return text;
}

bool includesGst(const std::optional<qint64>& isGst, const std::optional<double>& total, double price, const std::optional<qint64>& catalogueIsGst)
{
    if (isGst)
        return *isGst == 1;
    const double lineTotal = total.value_or(0.0);
    if (lineTotal > 0 && price > 0)
        return std::abs(lineTotal - price) <= 0.05;
    return catalogueIsGst == 1;
}

// A commission that counts: a number of at least 1.
std::optional<double> counted(const std::optional<double>& value) { return value && *value >= 1 ? value : std::nullopt; }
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

template <class Converted>
QList<Converted> converted(const QList<LineCommission>& entries)
{
    QList<Converted> out;
    for (const LineCommission& e : entries)
        out.append(Converted{.id = 0, .employeeId = e.employeeId, .employeeName = e.employeeName, .commission = amountText(e.commission.value_or(0.0))});
    return out;
}

template <class Row>
const Row* catalogueEntry(const QList<std::shared_ptr<Row>>& list, qint64 id)
{
    for (const auto& row : list) {
        if (row && row->id == id)
            return row.get();
    }
    return nullptr;
}

double fieldNumber(const TextEditingController& field) { return bx::json::parseDecimalNumber(field.text().trimmed().toStdString()).value_or(0.0); }

// Commission maps of one kind.
struct CommissionMaps {
    QMap<qint64, QMap<qint64, double>>& amounts;
    QMap<qint64, QMap<qint64, int>>& checks;
    QMap<qint64, QMap<qint64, bool>>& disabled;

    void write(const QList<LineCommission>& entries, qint64 itemId) const
    {
        for (const LineCommission& e : entries) {
            const qint64 employee = e.employeeId.value_or(0);
            if (employee < 1)
                continue;
            amounts[employee][itemId] = e.commission.value_or(0.0);
            checks[employee][itemId] = e.isCheck == 1 ? 1 : 0;
            disabled[employee][itemId] = e.isCheckDisabled.value_or(false);
        }
    }
};

// The rule of a line's commission field before its record is built: the selected employees'
// highest, or with no employee the line's highest when the field shows less.
void setLineCommission(TextEditingController& field, const QList<LineCommission>& entries, const QList<EmployeeListData>& employees)
{
    if (!employees.isEmpty()) {
        if (const auto best = highestOfSelected(entries, employees))
            field.setText(amountText(*best));
        return;
    }
    const auto best = highestOfAll(entries);
    const double shown = bx::json::parseDecimalNumber(field.text().trimmed().toStdString()).value_or(0.0);
    if (best && shown < *best)
        field.setText(amountText(*best));
}

// The same steps for a service and a spare-part line.
template <class Row, class Converted, class Line>
Row restoredRecord(const Line& line, qint64 id, const Row* catalogue, TextEditingController& priceField, TextEditingController& commissionField,
                   const QList<EmployeeListData>& employees, const QString& fallbackName, const std::optional<QString>& lineName)
{
    const auto entries = line.employeeCommission.value_or(QList<LineCommission>());
    Row row;
    row.id = id;
    row.price = fieldNumber(priceField);
    row.isGst = line.isGst;
    if (!catalogue) {
        const QString name = trimmed(lineName);
        row.name = name.isEmpty() ? fallbackName + QString::number(id) : name;
        row.isFavourite = QString();
        row.gstTax = line.gstTax ? std::optional<QString>(decimalText(*line.gstTax)) : std::nullopt;
        if (!entries.isEmpty()) {
            row.employeeCommission = converted<Converted>(entries);
            if (!employees.isEmpty()) {
                if (const auto best = highestOfSelected(*row.employeeCommission, employees))
                    commissionField.setText(amountText(*best));
            }
        }
        return row;
    }
    row.name = catalogue->name;
    row.isFavourite = catalogue->isFavourite;
    row.gstTax = line.gstTax ? std::optional<QString>(decimalText(*line.gstTax)) : catalogue->gstTax;
    if (!entries.isEmpty())
        row.employeeCommission = converted<Converted>(entries);
    else if (catalogue->employeeCommission && !catalogue->employeeCommission->isEmpty())
        row.employeeCommission = catalogue->employeeCommission;
    if (row.employeeCommission && !row.employeeCommission->isEmpty()) {
        const auto best = employees.isEmpty() ? highestOfAll(*row.employeeCommission) : highestOfSelected(*row.employeeCommission, employees);
        if (best)
            commissionField.setText(amountText(*best));
    }
    return row;
}

} // namespace

void GenericJobsheetController::_restoreServiceLines(const JobCardRecord& card)
{
    const auto lines = card.jobsheetService.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService>());
    if (lines.isEmpty())
        return;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    picker.selectedServices.set({});
    const CommissionMaps maps{employeeServiceCommissions, employeeServiceCheckStatuses, employeeServiceCheckDisabled};
    const QList<EmployeeListData> employees = selectedEmployees.peek();
    QList<ServiceListVehicleService> selected;
    for (const auto& line : lines) {
        const qint64 id = line.serviceId.value_or(0);
        const QString priceText = decimalText(effectivePrice(line.price, line.taxableAmount));
        TextEditingController* priceField = picker.getPriceController(id, priceText);
        priceField->setText(priceText);
        const ServiceListVehicleService* catalogue = catalogueEntry(picker.serviceList.peek(), id);

        const QString rate = gstText(line.gstTax, catalogue ? catalogue->gstTax : std::nullopt);
        picker.getServiceGstTaxController(id, rate)->setText(rate);
        auto rates = picker.serviceGstTaxs.peek();
        rates.insert(id, rate);
        picker.serviceGstTaxs.set(rates);
        const bool includes = includesGst(line.isGst, line.totalAmount, effectivePrice(line.price, line.taxableAmount),
                                          catalogue ? catalogue->isGst : std::nullopt);
        picker.serviceIsGstOn.insert(id, includes);
        picker.initialServiceIsGst.insert(id, includes);

        TextEditingController* commission = picker.getCommissionController(id, QString());
        const auto entries = line.employeeCommission.value_or(QList<LineCommission>());
        if (!entries.isEmpty()) {
            maps.write(entries, id);
            setLineCommission(*commission, entries, employees);
        }
        selected.append(restoredRecord<ServiceListVehicleService, ServiceListVehicleServiceEmployeeCommission>(
            line, id, catalogue, *priceField, *commission, employees, QStringLiteral("Service #"), line.serviceName));
        picker.selectedServices.set(selected);
    }
}

void GenericJobsheetController::_restorePartLines(const JobCardRecord& card)
{
    const auto lines = card.jobsheetProduct.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct>());
    if (lines.isEmpty())
        return;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    const CommissionMaps maps{employeeProductCommissions, employeeProductCheckStatuses, employeeProductCheckDisabled};
    const QList<EmployeeListData> employees = selectedEmployees.peek();
    for (const auto& line : lines) {
        const qint64 id = line.productId.value_or(0);
        double quantity = 1.0;
        if (!line.quantity.isEmpty()) {
            const auto& raw = line.quantity.json();
            if (raw.is_number())
                quantity = raw.get<double>();
            else if (raw.is_string())
                quantity = bx::json::parseDecimalNumber(raw.get<std::string>()).value_or(1.0);
        }
        const double price = effectivePrice(line.price, line.taxableAmount);
        const QString priceText = decimalText(price);
        TextEditingController* priceField = picker.getvehicleproductsPriceController(id, priceText);
        priceField->setText(priceText);
        const VehicleProductListVehicleProducts* catalogue = catalogueEntry(picker.vehicleproductList.peek(), id);

        const QString rate = gstText(line.gstTax, catalogue ? catalogue->gstTax : std::nullopt);
        picker.getProductGstTaxController(id, rate)->setText(rate);
        auto rates = picker.productGstTaxs.peek();
        rates.insert(id, rate);
        picker.productGstTaxs.set(rates);
        const bool includes = includesGst(line.isGst, line.totalAmount, price, catalogue ? catalogue->isGst : std::nullopt);
        picker.productIsGstOn.insert(id, includes);
        picker.initialProductIsGst.insert(id, includes);

        TextEditingController* commission = picker.getVehicleProductCommissionController(id, QString());
        const auto entries = line.employeeCommission.value_or(QList<LineCommission>());
        if (!entries.isEmpty()) {
            maps.write(entries, id);
            setLineCommission(*commission, entries, employees);
        }
        picker.getVehicleProductQuantityController(id, quantity)->set(quantity);

        const VehicleProductListVehicleProducts row = restoredRecord<VehicleProductListVehicleProducts, VehicleProductListVehicleProductsEmployeeCommission>(
            line, id, catalogue, *priceField, *commission, employees, QStringLiteral("Part #"), line.name);
        auto selected = picker.selectedVehicleProducts.peek();
        selected.append(row);
        picker.selectedVehicleProducts.set(selected);
        if (catalogue)
            AppLogger::d(QStringLiteral("Added part: %1 (ID: %2)").arg(row.name.value_or(QString())).arg(id));
    }
}

void GenericJobsheetController::_restoreComplaintLines(const JobCardRecord& card)
{
    const auto lines = card.jobsheetComplaint.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetComplaints>());
    if (lines.isEmpty())
        return;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    for (const auto& line : lines) {
        const qint64 id = line.complaintId.value_or(0);
        const QList<ComplainListComplaints> catalogue = picker.complainServiceList.peek();
        const auto entry = std::find_if(catalogue.begin(), catalogue.end(), [id](const ComplainListComplaints& c) { return c.id == id; });
        auto selected = picker.selectedComplaints.peek();
        if (entry == catalogue.end()) {
            selected.append(ComplainListComplaints{.id = id, .name = trimmed(line.complaintName)});
        } else {
            const bool already = std::any_of(selected.begin(), selected.end(), [id](const ComplainListComplaints& c) { return c.id.value_or(0) == id; });
            if (!already)
                selected.append(*entry);
        }
        picker.selectedComplaints.set(selected);
        if (id >= 1)
            setComplaintCheckStatus(id, int(line.isCheck.value_or(0)));
    }
}

void GenericJobsheetController::_restoreGarmentLines(const JobCardRecord& card)
{
    const auto lines = card.jobsheetGarment.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetGarment>());
    if (lines.isEmpty())
        return;
    _disposeGarments();
    const QPointer<GenericJobsheetController> self(this);
    QList<GarmentLine> restored;
    const auto idText = [](const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); };
    for (const auto& line : lines) {
        const QString key = line.garmentId ? QString::number(*line.garmentId) : QString::number(_now().toMSecsSinceEpoch());
        auto garment = std::make_shared<LaundryGarmentItem>(
            key, line.fabricTypeName.value_or(QString()), idText(line.fabricTypeId), line.name.value_or(QString()), line.quantity.value_or(1),
            line.price.value_or(0.0),
            [self] {
                if (self)
                    self->_recalculateTotals();
            },
            LaundryGarmentItemOptions{.initialGarmentId = idText(line.garmentId),
                                      .initialServiceTypeId = idText(line.serviceTypeId),
                                      .initialServiceType = line.serviceTypeName.value_or(QString()),
                                      .initialColorId = idText(line.colorId),
                                      .initialSelectedColor = line.colorName.value_or(QString())});
        const std::weak_ptr<LaundryGarmentItem> weak = garment;
        garment->onPriceUpdated = [self, weak](LaundryGarmentItem&) {
            if (auto held = weak.lock(); held && self)
                bx::startDetached(self->_handlePriceUpdate(held), QStringLiteral("garment auto-save"));
        };
        garment->isSelected.set(true);
        restored.append(garment);
    }
    garmentItems.set(restored);
}
