#include "app/widget/cards/customer/controller/customer_selection_controller.h"

#include "app/widget/fields/text_editing_controller.h"

CustomerSelectionController::CustomerSelectionController(QObject* parent)
    : QObject(parent),
      mobile(new TextEditingController(this)),
      mobilephone2(new TextEditingController(this)),
      mobilephone3(new TextEditingController(this)),
      ownerName(new TextEditingController(this)),
      email(new TextEditingController(this)),
      locationController(new TextEditingController(this)),
      addressController(new TextEditingController(this)),
      flatHouseNumberController(new TextEditingController(this)),
      buildingSocietyNameController(new TextEditingController(this)),
      wingController(new TextEditingController(this)),
      areaController(new TextEditingController(this))
{
}

void CustomerSelectionController::resetFormState(bool isMobileOptional)
{
    // The mobile's marks are the same either way: an optional mobile only changes what the
    // next validation asks.
    Q_UNUSED(isMobileOptional);
    for (TextEditingController* field : {mobile, mobilephone2, mobilephone3, ownerName, email, locationController, addressController,
                                         flatHouseNumberController, buildingSocietyNameController, wingController, areaController})
        field->clear();
    for (bx::Rx<QString>* text : {&city, &state, &country, &latitude, &longitude, &customerGradeId, &customerGradeName})
        text->set(QString());
    birthDate.set(std::nullopt);
    anniversaryDate.set(std::nullopt);
    selectedCustomer.set(std::nullopt);
    for (bx::Rx<bool>* flag : {&mobileError, &mobileSuccess, &ownerNameError, &ownerNameSuccess, &emailError, &emailSuccess, &locationError,
                               &locationSuccess, &addressError, &addressSuccess, &birthDateError, &birthDateSuccess, &anniversaryDateError,
                               &anniversaryDateSuccess, &flatHouseNumberError, &flatHouseNumberSuccess, &buildingSocietyNameError,
                               &buildingSocietyNameSuccess, &wingError, &wingSuccess, &areaError, &areaSuccess, &isTypingName,
                               &isTypingEmail})
        flag->set(false);
}
