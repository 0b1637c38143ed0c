#pragma once
// One bank-detail form of a party and its UPI rows. The party form keeps a list of them, one
// per party it has shown; a form made with no customer is the one a new party starts with.

#include "app/models/entity/customer_list_entity.h"
#include "platform/state/rx.h"

#include <nlohmann/json_fwd.hpp>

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
    // The party's account used for bank; starts true when `useForBankVal` is 1, "1" or "true".
    bx::Rx<bool> isPrimaryBank{false};
};

// One UPI id read from a party's bank detail, with its primary mark.
struct UpiRow {
    QString id;
    bool primary = false;
    friend bool operator==(const UpiRow&, const UpiRow&) = default;
};

// The rows a stored `upi_id` stands for, however it was kept: absent or null (none), a plain
// id, the JSON text of a list, the loose "[upi_id: x, is_primary: true]" text, a list, or a map
// with `upi_id` and `is_primary`. `primary` marks a row whose value says nothing of it.
// `log` writes each value read and each id found as a debug line, ids masked.
QList<UpiRow> readUpiValue(const nlohmann::ordered_json& value, bool primary = false, bool log = false);

// A secret shown in a log line: its last four characters after "****" (all stars when shorter).
QString maskedTail(const QString& secret);
