// The picks as typed lines: what the job card reads of the picker.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/utils/money/typed_amount.h"
#include "app/widget/fields/text_editing_controller.h"

namespace {

using bx::money::readTypedAmount;

// The price field's amount when it is not blank (0 while refused), else the line's own.
void readPrice(PickedLine& line, const TextEditingController* field, std::optional<double> own)
{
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
    line.typedRate = field->text();
    QString cleaned = line.typedRate;
    cleaned.remove(QLatin1Char('%'));
    line.rateError = readTypedAmount(cleaned, {.symbol = QString()}).error;
}

QString hsnOf(const TextEditingController* field, const std::optional<QString>& own)
{
    return field ? field->text().trimmed() : own.value_or(QString()).trimmed();
}

std::optional<QString> keptRate(const QMap<qint64, QString>& kept, qint64 id)
{
    return kept.contains(id) ? std::optional(kept.value(id)) : std::nullopt;
}

} // namespace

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
        line.quantity = quantity && *quantity > 0 ? *quantity : 1.0;
        readPrice(line, priceControllers.value(line.id), service.price);
        line.hsn = hsnOf(serviceHsnControllers.value(line.id), service.hsnCode);
        line.keptRate = keptRate(serviceGstTaxs.peek(), line.id);
        // A billed line without a kept rate gets its rate field, as its editor would give it.
        if (!line.keptRate && !line.amcCovered)
            getServiceGstTaxController(line.id, QString());
        readRate(line, serviceGstTaxControllers.value(line.id));
        line.ownRate = service.gstTax.value_or(QStringLiteral("0"));
        line.priceIncludesGst = getServiceIsGstOn(line.id);
        lines.append(std::move(line));
    }
    for (const VehicleProductListVehicleProducts& part : selectedVehicleProducts.peek()) {
        PickedLine line;
        line.isService = false;
        line.id = part.id.value_or(0);
        line.name = part.name;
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
        lines.append(std::move(line));
    }
    return lines;
}
