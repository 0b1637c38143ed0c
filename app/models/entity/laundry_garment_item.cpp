#include "app/models/entity/laundry_garment_item.h"

#include "app/models/json/number_parse.h"
#include "app/models/json/number_text.h"

namespace {

// A typed whole number; 0 when the text is empty or spells none.
qint64 typedInteger(const QString& text) { return bx::json::parseIntegerText(text.toStdString()).value_or(0); }

// A typed decimal number, blanks around it ignored; 0 when the text is empty or spells none.
double typedDecimal(const QString& text)
{
    return bx::json::parseDecimalNumber(text.trimmed().toStdString()).value_or(0.0);
}

} // namespace

LaundryGarmentItem::LaundryGarmentItem(QString id, QString fabricTypeName, QString fabricTypeId, QString garmentName,
                                       qint64 quantity, double price, std::function<void()> onChanged,
                                       LaundryGarmentItemOptions options)
    : id(std::move(id)),
      onChanged(std::move(onChanged)),
      onPriceUpdated(std::move(options.onPriceUpdated)),
      garmentName(garmentName),
      quantity(quantity),
      price(price),
      fabricType(fabricTypeName),
      fabricTypeId(std::move(fabricTypeId)),
      serviceType(options.initialServiceType),
      serviceTypeId(std::move(options.initialServiceTypeId)),
      selectedColor(options.initialSelectedColor),
      colorId(std::move(options.initialColorId)),
      garmentId(std::move(options.initialGarmentId)),
      savedName(garmentName),
      savedQuantity(quantity),
      savedPrice(price),
      savedFabricType(fabricTypeName),
      quantityController(QString::number(quantity)),
      priceController(price > 0 ? bx::json::doubleText(price) : QString()),
      nameController(garmentName),
      fabricTypeController(fabricTypeName),
      serviceTypeController(std::move(options.initialServiceType)),
      colorController(std::move(options.initialSelectedColor))
{
    attachListeners();
}

double LaundryGarmentItem::total() const
{
    return double(quantity.value()) * price.value() + extraPrice.value();
}

void LaundryGarmentItem::dispose()
{
    for (bx::TextFieldModel* controller :
         {&quantityController, &priceController, &extraPriceController, &specialInstructionsController,
          &nameController, &fabricTypeController, &serviceTypeController, &colorController})
        controller->dispose();
    for (bx::FocusModel* node : {&nameFocusNode, &quantityFocusNode, &priceFocusNode, &fabricTypeFocusNode})
        node->dispose();
}

void LaundryGarmentItem::attachListeners()
{
    const auto changed = [this] {
        if (onChanged)
            onChanged();
    };
    quantityController.addListener([this, changed] {
        quantity.set(typedInteger(quantityController.text()));
        changed();
    });
    priceController.addListener([this, changed] {
        price.set(typedDecimal(priceController.text()));
        changed();
    });
    extraPriceController.addListener([this, changed] {
        extraPrice.set(typedDecimal(extraPriceController.text()));
        changed();
    });
    specialInstructionsController.addListener([this] { specialInstructions.set(specialInstructionsController.text()); });
    nameController.addListener([this] { garmentName.set(nameController.text()); });
    fabricTypeController.addListener([this] { fabricType.set(fabricTypeController.text()); });

    nameFocusNode.addListener([this] { onLeft(nameFocusNode, nameController.text().trimmed() != savedName.peek()); });
    quantityFocusNode.addListener([this] { onLeft(quantityFocusNode, quantity.peek() != savedQuantity.peek()); });
    priceFocusNode.addListener([this] { onLeft(priceFocusNode, price.peek() != savedPrice.peek()); });
    fabricTypeFocusNode.addListener(
        [this] { onLeft(fabricTypeFocusNode, fabricTypeController.text().trimmed() != savedFabricType.peek()); });
}

void LaundryGarmentItem::onLeft(const bx::FocusModel& node, bool changed)
{
    if (!node.hasFocus() && changed && onPriceUpdated)
        onPriceUpdated(*this);
}
