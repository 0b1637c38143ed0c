#pragma once
// The customer add and edit page: the customer's mobile number, name and e-mail. Its save
// button saves through the customer controller (its checks, body, messages and list refresh)
// and closes the page with true.

#include "app/widget/form/quick_record_form.h"

#include <functional>
#include <optional>

struct CustomerFormArgs {
    std::optional<QString> customerId{};
    std::optional<QString> prefilledQuery{};
    QString title = QStringLiteral("Add Customer");
    bool isFromInquiry = false;
    bool isSalesman = false;
    // Shown in a home's slot: a wide window keeps it after the save, which onSaved follows.
    bool inSlot = false;
    std::function<void()> onSaved{};
};

class CustomerForm : public QuickRecordForm {
    Q_OBJECT
public:
    explicit CustomerForm(CustomerFormArgs args = {}, QWidget* parent = nullptr);

    const CustomerFormArgs& args() const { return m_args; }
    // A query of digits only (blanks, "-", "+", "(" and ")" aside) is a phone number.
    static bool isPhoneQuery(const QString& query, QString* digits = nullptr);
    // Saves the typed customer through the customer controller (its checks, body, messages and
    // list refresh); true only when the server saved it (a refused save keeps the form with
    // what was typed).
    QCoro::Task<bool> customerAddUpdate();
    // The save button's: the controller's save above, not the kit's own request.
    QCoro::Task<bool> save() override { return customerAddUpdate(); }

private:
    CustomerFormArgs m_args;
    // Shows the button busy and refuses a second press until the save has answered.
    bx::BusyFlag m_pressing{&isSaving};
};
