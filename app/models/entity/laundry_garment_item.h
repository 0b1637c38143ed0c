#pragma once
// The editable garment line of a laundry job card: its values as observables that the screens
// show, the text fields and focus of its inputs as headless models that widgets bind to, and
// two callbacks: `onChanged` after every edit of quantity, price or extra price (the job sheet
// recalculates its totals), and `onPriceUpdated` when a field is left with a value that differs
// from the one last saved to the garment catalogue (the job sheet saves the garment).
//
// Defined in this header: the record sources are also built into a decoding benchmark that
// links no state kit, and only the job sheet and its tests use the line.

#include "app/models/json/number_parse.h"
#include "app/models/json/number_text.h"
#include "platform/state/rx.h"
#include "platform/state/text_field_model.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class LaundryGarmentItem;

struct LaundryGarmentItemOptions {
    QString initialGarmentId;
    QString initialServiceTypeId;
    QString initialServiceType;
    QString initialColorId;
    QString initialSelectedColor;
    std::function<void(LaundryGarmentItem&)> onPriceUpdated;
};

class LaundryGarmentItem {
public:
    // No callback runs during construction: the listeners are attached last.
    LaundryGarmentItem(QString id, QString fabricTypeName, QString fabricTypeId, QString garmentName, qint64 quantity,
                       double price, std::function<void()> onChanged, LaundryGarmentItemOptions options = {});
    LaundryGarmentItem(const LaundryGarmentItem&) = delete;
    LaundryGarmentItem& operator=(const LaundryGarmentItem&) = delete;

    // quantity × price + extra price, from the current values, unrounded.
    double total() const;
    // Disposes the text fields and focus models; the line is not used afterwards.
    void dispose();

    const QString id;
    std::function<void()> onChanged;
    std::function<void(LaundryGarmentItem&)> onPriceUpdated;

    bx::Rx<QString> garmentName;
    bx::Rx<qint64> quantity;
    bx::Rx<double> price;
    bx::Rx<double> extraPrice{0.0};
    bx::Rx<QString> specialInstructions;
    bx::Rx<QString> fabricType;
    bx::Rx<QString> fabricTypeId;
    bx::Rx<QString> serviceType;
    bx::Rx<QString> serviceTypeId;
    bx::Rx<QString> selectedColor;
    bx::Rx<QString> colorId;
    bx::Rx<QString> garmentId;
    bx::Rx<bool> isSelected{false};
    bx::Rx<bool> hasPriceError{false};
    bx::Rx<QString> savedName;
    bx::Rx<qint64> savedQuantity;
    bx::Rx<double> savedPrice;
    bx::Rx<QString> savedFabricType;

    bx::TextFieldModel quantityController;
    bx::TextFieldModel priceController;
    bx::TextFieldModel extraPriceController;
    bx::TextFieldModel specialInstructionsController;
    bx::TextFieldModel nameController;
    bx::TextFieldModel fabricTypeController;
    bx::TextFieldModel serviceTypeController;
    bx::TextFieldModel colorController;

    bx::FocusModel nameFocusNode;
    bx::FocusModel quantityFocusNode;
    bx::FocusModel priceFocusNode;
    bx::FocusModel fabricTypeFocusNode;

private:
    void attachListeners();
    // On leaving a field: asks for the garment to be saved when `changed`.
    void onLeft(const bx::FocusModel& node, bool changed);
};

// ---- Definitions ----

namespace laundry_garment_detail {

// A typed whole number; 0 when the text is empty or spells none.
inline qint64 typedInteger(const QString& text) { return bx::json::parseIntegerText(text.toStdString()).value_or(0); }

// A typed decimal number, blanks around it ignored; 0 when the text is empty or spells none.
inline double typedDecimal(const QString& text)
{
    return bx::json::parseDecimalNumber(text.trimmed().toStdString()).value_or(0.0);
}

} // namespace laundry_garment_detail

inline LaundryGarmentItem::LaundryGarmentItem(QString id, QString fabricTypeName, QString fabricTypeId, QString garmentName,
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

inline double LaundryGarmentItem::total() const
{
    return double(quantity.value()) * price.value() + extraPrice.value();
}

inline void LaundryGarmentItem::dispose()
{
    for (bx::TextFieldModel* controller :
         {&quantityController, &priceController, &extraPriceController, &specialInstructionsController,
          &nameController, &fabricTypeController, &serviceTypeController, &colorController})
        controller->dispose();
    for (bx::FocusModel* node : {&nameFocusNode, &quantityFocusNode, &priceFocusNode, &fabricTypeFocusNode})
        node->dispose();
}

inline void LaundryGarmentItem::attachListeners()
{
    const auto changed = [this] {
        if (onChanged)
            onChanged();
    };
    quantityController.addListener([this, changed] {
        quantity.set(laundry_garment_detail::typedInteger(quantityController.text()));
        changed();
    });
    priceController.addListener([this, changed] {
        price.set(laundry_garment_detail::typedDecimal(priceController.text()));
        changed();
    });
    extraPriceController.addListener([this, changed] {
        extraPrice.set(laundry_garment_detail::typedDecimal(extraPriceController.text()));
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

inline void LaundryGarmentItem::onLeft(const bx::FocusModel& node, bool changed)
{
    if (!node.hasFocus() && changed && onPriceUpdated)
        onPriceUpdated(*this);
}
