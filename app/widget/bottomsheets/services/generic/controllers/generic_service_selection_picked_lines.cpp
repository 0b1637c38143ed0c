// The picks as typed lines, and a saved card's lines picked again: what the job card reads of the
// picker and gives back to it.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/models/json/number_parse.h"
#include "app/utils/money/typed_amount.h"
#include "app/widget/fields/text_editing_controller.h"

namespace {

using bx::money::readTypedAmount;

// The price field's amount when it is not blank (0 while refused), else the line's own.
void readPrice(PickedLine& line, const TextEditingController* field, std::optional<double> own)
{
    // The line's own price is set first and stays when there is no field or the field is blank.
    // With an own price of 250, an empty field gives 250 and "300" gives 300.
    line.price = own.value_or(0.0);
    if (!field)
        return;
    const bx::money::TypedAmount typed = readTypedAmount(field->text());
    line.priceError = typed.error;
    if (!typed.blank)
        line.price = typed.value;
}

// A rate carries no currency symbol and may end in "%".
void readRate(PickedLine& line, const TextEditingController* field)
{
    if (!field)
        return;
    // The text is kept as typed and just the check runs on the cleaned copy: "18%" is stored with
    // its sign and tested as "18".
    line.typedRate = field->text();
    QString cleaned = line.typedRate;
    cleaned.remove(QLatin1Char('%'));
    line.rateError = readTypedAmount(cleaned, {.symbol = QString()}).error;
}

// An existing field wins even when it is empty, so clearing it clears the code. This differs from
// readPrice, where a blank field falls back to the line's own value.
QString hsnOf(const TextEditingController* field, const std::optional<QString>& own)
{
    return field ? field->text().trimmed() : own.value_or(QString()).trimmed();
}

// Tells a rate that was never kept from one kept as empty text. pickedLines creates a rate field
// just in the first case.
std::optional<QString> keptRate(const QMap<qint64, QString>& kept, qint64 id)
{
    return kept.contains(id) ? std::optional(kept.value(id)) : std::nullopt;
}

void readCommission(PickedLine& line, const TextEditingController* field, const QString& filledWith)
{
    line.commissionText = field ? field->text().trimmed() : QString();
    // Compared as text, so "10.0" over a filled-in "10" counts as edited, while an emptied field
    // does not.
    line.commissionEdited = !line.commissionText.isEmpty() && line.commissionText != filledWith;
}

// Entries with gaps are kept: a missing employee becomes 0 and a missing commission an empty text.
template <class Entry>
QList<PickedCommission> commissionsOf(const std::optional<QList<Entry>>& entries)
{
    QList<PickedCommission> out;
    for (const Entry& entry : entries.value_or(QList<Entry>()))
        out.append({entry.employeeId.value_or(0), entry.commission.value_or(QString())});
    return out;
}

// The pointer is borrowed from the row, so it may be used just while the list still holds that
// row.
const ServiceListVehicleService* catalogueService(const QList<std::shared_ptr<ServiceListVehicleService>>& rows, qint64 id)
{
    for (const auto& row : rows) {
        if (row && row->id == id)
            return row.get();
    }
    return nullptr;
}

// A commission that only raises leaves a field that shows as much or more.
void showCommission(TextEditingController& field, const RestoredLine& line)
{
    if (!line.commission)
        return;
    // Text that cannot be read counts as 0. With a commission of 10 that only raises, a field
    // showing 8 becomes 10 and one showing 12 stays; with a commission of 0, a blank field stays
    // blank.
    const double shown = bx::json::parseDecimalNumber(field.text().trimmed().toStdString()).value_or(0.0);
    if (!line.commissionRaisesOnly || shown < *line.commission)
        field.setText(line.commissionText);
}

} // namespace

// Reads services first and then parts, joining each pick with the fields, kept rates and switches
// stored under its id. It is not const, because a line without a kept rate may get its rate field
// here.
QList<PickedLine> GenericServiceSelectionController::pickedLines()
{
    QList<PickedLine> lines;
    for (const ServiceListVehicleService& service : selectedServices.peek()) {
        PickedLine line;
        line.isService = true;
        line.id = service.id.value_or(0);
        line.name = service.name;
        line.amcCovered = service.isAmcService == QStringLiteral("1");
        line.amcSubscriptionId = service.amcSubscriptionId;
        const std::optional<double> quantity = readTypedAmount(service.quantity.value_or(QString())).number();
        // A quantity that is not a number, or is 0 or less, counts as 1.
        line.quantity = quantity && *quantity > 0 ? *quantity : 1.0;
        // QMap::value returns a null pointer for a line without a field and adds no entry; the
        // helpers accept that null.
        readPrice(line, priceControllers.value(line.id), service.price);
        line.hsn = hsnOf(serviceHsnControllers.value(line.id), service.hsnCode);
        line.keptRate = keptRate(serviceGstTaxs.peek(), line.id);
        // A billed line without a kept rate gets its rate field, as its editor would give it.
        if (!line.keptRate && !line.amcCovered)
            getServiceGstTaxController(line.id, QString());
        // Looked up after the step above, so a field created there is already read in this pass.
        readRate(line, serviceGstTaxControllers.value(line.id));
        line.ownRate = service.gstTax.value_or(QStringLiteral("0"));
        line.priceIncludesGst = getServiceIsGstOn(line.id);
        readCommission(line, commissionControllers.value(line.id), initialServiceCommissionTexts.value(line.id));
        line.commissions = commissionsOf(service.employeeCommission);
        // Stays empty when the service is not among the loaded rows. Parts do not get this second
        // set of commissions.
        if (const ServiceListVehicleService* catalogue = catalogueService(serviceList.peek(), line.id))
            line.catalogueCommissions = commissionsOf(catalogue->employeeCommission);
        lines.append(std::move(line));
    }
    for (const VehicleProductListVehicleProducts& part : selectedVehicleProducts.peek()) {
        PickedLine line;
        line.isService = false;
        line.id = part.id.value_or(0);
        line.name = part.name;
        // The quantity of a part comes from its own control and not from the record; without a
        // control it is 1.
        const QuantityRx quantity = vehicleProductQuantityControllers.value(line.id);
        line.quantity = quantity ? quantity->peek() : 1.0;
        readPrice(line, vehicleProductPriceControllers.value(line.id), part.price);
        line.hsn = hsnOf(productHsnControllers.value(line.id), part.hsnCode);
        line.keptRate = keptRate(productGstTaxs.peek(), line.id);
        if (!line.keptRate)
            getProductGstTaxController(line.id, QString());
        readRate(line, productGstTaxControllers.value(line.id));
        line.ownRate = part.gstTax.value_or(QStringLiteral("0"));
        line.priceIncludesGst = getProductIsGstOn(line.id);
        readCommission(line, vehicleProductCommissionControllers.value(line.id), initialPartCommissionTexts.value(line.id));
        line.commissions = commissionsOf(part.employeeCommission);
        lines.append(std::move(line));
    }
    return lines;
}

// Puts a saved line back as a pick. The fields are stored under line.id and pickedLines looks them
// up by the record's id, so the two must be equal.
void GenericServiceSelectionController::restoreService(const RestoredLine& line, ServiceListVehicleService record)
{
    // setText is called as well, so the saved price is shown whether the field is new or was there
    // before.
    getPriceController(line.id, line.priceText)->setText(line.priceText);
    getServiceGstTaxController(line.id, line.rateText)->setText(line.rateText);
    // Keeping the rate means pickedLines finds one for this line and does not ask for a new rate
    // field.
    auto rates = serviceGstTaxs.peek();
    rates.insert(line.id, line.rateText);
    serviceGstTaxs.set(rates);
    // Both maps get the same value, so the restored line starts with its switch equal to its
    // initial state.
    serviceIsGstOn.insert(line.id, line.priceIncludesGst);
    initialServiceIsGst.insert(line.id, line.priceIncludesGst);
    showCommission(*getCommissionController(line.id, QString()), line);
    // The pick is added last, when its fields, rate and switch are already in place.
    auto selected = selectedServices.peek();
    selected.append(std::move(record));
    selectedServices.set(selected);
}

// Takes the same steps as restoreService on the part's own maps, and the pick again comes last.
void GenericServiceSelectionController::restorePart(const RestoredLine& line, VehicleProductListVehicleProducts record)
{
    getvehicleproductsPriceController(line.id, line.priceText)->setText(line.priceText);
    getProductGstTaxController(line.id, line.rateText)->setText(line.rateText);
    auto rates = productGstTaxs.peek();
    rates.insert(line.id, line.rateText);
    productGstTaxs.set(rates);
    productIsGstOn.insert(line.id, line.priceIncludesGst);
    initialProductIsGst.insert(line.id, line.priceIncludesGst);
    showCommission(*getVehicleProductCommissionController(line.id, QString()), line);
    // The saved quantity goes into the control, because pickedLines reads it there.
    getVehicleProductQuantityController(line.id, line.quantity)->set(line.quantity);
    auto selected = selectedVehicleProducts.peek();
    selected.append(std::move(record));
    selectedVehicleProducts.set(selected);
}
