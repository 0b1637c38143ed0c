#pragma once
// The dialog that edits a payment recorded on a job card: its amount (a discount amount when
// the title speaks of a discount), its payment mode out of the business's cash and bank
// accounts, and its date and time. Update checks the amount and hands the result to the save
// callback; the dialog closes, giving the result, only when that callback gives true.
//
//   auto result = co_await showPaymentEditDialog(this, accounts, "500.00", "Cash", save, "Edit Advance Payment");

#include "app/models/entity/customer_list_entity.h"
#include "app/widget/dialog/dialog_card.h"
#include "platform/state/async.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BorderTextField;
class CustomDateTimePicker;
class DialogButton;
class QComboBox;
class QLabel;
class TextEditingController;

struct PaymentEditResult {
    QString amount;
    QString paymentModeName;
    // "dd-MM-yyyy hh:mm AP"
    QString paymentDateTime;
    // The chosen mode's id as text; empty when the mode is no listed account.
    QString accountId;
};

using PaymentEditSave = std::function<QCoro::Task<bool>(PaymentEditResult result)>;

class PaymentEditDialog : public DialogCard {
    Q_OBJECT
public:
    PaymentEditDialog(QList<CustomerListData> paymentModes, QString amount, QString paymentModeName, PaymentEditSave onSave, QString title,
                      QWidget* parent = nullptr, std::optional<QDateTime> startAt = std::nullopt);

    BorderTextField* amountField() const { return m_amountField; }
    QComboBox* modeChoice() const { return m_mode; }
    DialogButton* updateButton() const { return m_update; }
    QString errorText() const;
    // What Update would hand on now.
    PaymentEditResult currentResult() const;
    // Update: checks, saves, closes on success.
    QCoro::Task<void> update();

private:
    QList<CustomerListData> m_modes;
    PaymentEditSave m_onSave;
    TextEditingController* m_amount = nullptr;
    BorderTextField* m_amountField = nullptr;
    QComboBox* m_mode = nullptr;
    CustomDateTimePicker* m_date = nullptr;
    QDateTime m_at;
    QLabel* m_error = nullptr;
    DialogButton* m_update = nullptr;
    bx::BusyFlag m_saving;
};

// Gives the saved result, or none when the user cancelled. The date starts at `startAt` when it
// is a valid time, else now.
QCoro::Task<std::optional<PaymentEditResult>> showPaymentEditDialog(QWidget* context, QList<CustomerListData> paymentModes, QString amount,
                                                                    QString paymentModeName, PaymentEditSave onSave, QString title,
                                                                    std::optional<QDateTime> startAt = std::nullopt);
