#pragma once
// The controller behind one accounting voucher type. For now it holds what the route table
// sets on it: the voucher type, the with-stock flag of credit and debit notes and the payment
// side that the expense routes preset.

#include "platform/state/rx.h"

#include <QObject>
#include <QString>
#include <optional>

class GenericEntryController : public QObject {
    Q_OBJECT
public:
    // `type`: "Sales", "Purchase", "Estimate/Sales Order", "Purchase Order", "Credit Note",
    // "Debit Note", "Expense", "GstExpense", "Journal", "Cash" or "Bank".
    explicit GenericEntryController(QString type, QObject* parent = nullptr);

    QString type;
    // A credit or debit note moves stock.
    bx::Rx<bool> isWithStock{true};
    // Saved as `payment_type`, by the expense saves as `entry_type`.
    bx::Rx<std::optional<QString>> selectedPaymentType;
};
