#pragma once
// The editable garment line of a laundry job card: its values as observables that the screens
// show, the text fields and focus of its inputs as headless models that widgets bind to, and
// two callbacks: `onChanged` after every edit of quantity, price or extra price (the job sheet
// recalculates its totals), and `onPriceUpdated` when a field is left with a value that differs
// from the one last saved to the garment catalogue (the job sheet saves the garment).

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
