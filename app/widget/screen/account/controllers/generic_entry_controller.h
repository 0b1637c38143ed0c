#pragma once
// The controller behind one accounting voucher type. For now it holds what the route table
// sets on it: the voucher type, the with-stock flag of credit and debit notes and the payment
// side that the expense routes preset.

#include "platform/state/registry.h"
#include "platform/state/rx.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AccountSettingController;
class TextEditingController;
class QWidget;

class GenericEntryController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSessionEndStep = 120;
    void onSessionEnd(bx::SessionEndReason) { bx::remove<GenericEntryController>({}, true); }

    // `type`: "Sales", "Purchase", "Estimate/Sales Order", "Purchase Order", "Credit Note",
    // "Debit Note", "Expense", "GstExpense", "Journal", "Cash" or "Bank".
    explicit GenericEntryController(QString type, QObject* parent = nullptr);

    QString type;
    // A credit or debit note moves stock.
    bx::Rx<bool> isWithStock{true};
    // Saved as `payment_type`, by the expense saves as `entry_type`.
    bx::Rx<std::optional<QString>> selectedPaymentType;

    // ---- totals, as the bill summary card reads and edits them ----
    bx::Rx<bool> isEditMode{false};
    bx::Rx<bool> shouldDisableFields{false};
    std::function<void(const QString& message, QWidget* context)> onErrorMessage{};
    TextEditingController* const receivedDiscountController;
    TextEditingController* const transportationAmountController;
    // Items total with GST.
    bx::Rx<double> totalAmount{0.0};
    // Total + transport - discount, with the round-off applied.
    bx::Rx<double> finalTotalAmount{0.0};
    bool isGstRelated = false;
    // "GST", "IGST", "Without GST" or empty.
    bx::Rx<QString> gstType;
    bx::Rx<double> taxableAmount{0.0}, sgstAmount{0.0}, cgstAmount{0.0}, igstAmount{0.0}, totalTaxAmount{0.0};
    bx::Rx<double> roundOffAmount{0.0};
    bx::Rx<bool> isRoundOff{false};
    bx::Rx<QString> roundOffErrorText;
    // Set once the user changed the totals by hand: a loaded entry is recomputed from then on.
    bx::Rx<bool> isTotalsEdited{false};
    // Journal only.
    bx::Rx<double> totalDebit{0.0}, totalCredit{0.0};

    AccountSettingController* accountSettingController() const;
    double computedTotal() const { return totalAmount.peek(); }
    double computedDue() const { return finalTotalAmount.peek(); }
    double computedDynamicDueFromDetails() const { return finalTotalAmount.peek(); }
    bool isDeliveredStatus() const { return false; }

    // The final total from the total, transport and discount; with the round-off flag the
    // round-off becomes the rounding to a whole amount. A loaded entry whose totals were not
    // edited keeps its stored totals. Does nothing while already running.
    void calculateTotals();

private:
    bool m_calculating = false;
};
