#pragma once
// The customer form embedded in a job card: the typed contact and address fields with their
// marks, the customer's dates and grade, and the customer picked from the search. The job card
// engine owns one per form and exposes most of it under its own names.

#include "app/models/entity/customer_list_entity.h"
#include "platform/state/rx.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

class TextEditingController;

class CustomerSelectionController : public QObject {
    Q_OBJECT
public:
    explicit CustomerSelectionController(QObject* parent = nullptr);

    TextEditingController* const mobile;
    TextEditingController* const mobilephone2;
    TextEditingController* const mobilephone3;
    TextEditingController* const ownerName;
    TextEditingController* const email;
    TextEditingController* const locationController;
    TextEditingController* const addressController;
    TextEditingController* const flatHouseNumberController;
    TextEditingController* const buildingSocietyNameController;
    TextEditingController* const wingController;
    TextEditingController* const areaController;

    bx::Rx<QString> city, state, country, latitude, longitude;
    bx::Rx<std::optional<QDate>> birthDate, anniversaryDate;
    bx::Rx<QString> customerGradeId, customerGradeName;

    bx::Rx<bool> mobileError{false}, mobileSuccess{false};
    bx::Rx<bool> ownerNameError{false}, ownerNameSuccess{false};
    bx::Rx<bool> emailError{false}, emailSuccess{false};
    bx::Rx<bool> locationError{false}, locationSuccess{false};
    bx::Rx<bool> addressError{false}, addressSuccess{false};
    bx::Rx<bool> birthDateError{false}, birthDateSuccess{false};
    bx::Rx<bool> anniversaryDateError{false}, anniversaryDateSuccess{false};
    bx::Rx<bool> flatHouseNumberError{false}, flatHouseNumberSuccess{false};
    bx::Rx<bool> buildingSocietyNameError{false}, buildingSocietyNameSuccess{false};
    bx::Rx<bool> wingError{false}, wingSuccess{false};
    bx::Rx<bool> areaError{false}, areaSuccess{false};
    bx::Rx<bool> isTypingName{false}, isTypingEmail{false};

    bx::Rx<std::optional<CustomerListData>> selectedCustomer;

    // Empties the texts, forgets the picked customer and lowers every flag.
    void resetFormState(bool isMobileOptional = false);
};
