#pragma once
// One bank-detail form of a party and its UPI rows. The party form keeps a list of them, one
// per party it has shown; a form made with no customer is the one a new party starts with.

#include "app/models/entity/customer_list_entity.h"
#include "platform/state/rx.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class TextEditingController;

class UpiDetailState : public QObject {
    Q_OBJECT
public:
    explicit UpiDetailState(bool primary = false, const QString& upiId = {}, QObject* parent = nullptr);

    TextEditingController* const upiController;
    bx::Rx<bool> isPrimary{false};
    bx::Rx<bool> hasError{false};
    // The id is not empty.
    bx::Rx<bool> hasValue{false};
};

class BankDetailFormState : public QObject {
    Q_OBJECT
public:
    explicit BankDetailFormState(QString customerId = {}, std::optional<CustomerListData> customerRawData = std::nullopt,
                                 const QString& useForBankVal = {}, QObject* parent = nullptr);

    QString customerId;
    std::optional<CustomerListData> customerRawData;

    TextEditingController* const bankNameController;
    TextEditingController* const ifscController;
    TextEditingController* const branchNameController;
    TextEditingController* const accountNumberController;
    TextEditingController* const accountNameController;

    bx::Rx<QList<std::shared_ptr<UpiDetailState>>> upiDetails;

    bx::Rx<bool> bankNameError{false}, bankNameValid{false};
    bx::Rx<bool> ifscError{false}, ifscValid{false};
    bx::Rx<bool> branchNameError{false}, branchNameValid{false};
    bx::Rx<bool> accountNumberError{false}, accountNumberValid{false};
    // `useForBankVal` was 1, "1" or "true".
    const bool isPrimaryBank;
};
