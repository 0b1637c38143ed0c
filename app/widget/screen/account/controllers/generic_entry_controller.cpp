#include "app/widget/screen/account/controllers/generic_entry_controller.h"

#include "app/utils/money/typed_amount.h"
#include "app/utils/round2.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "platform/state/bound.h"

#include <cmath>

namespace {

// As the bill card reads the same fields: a refused text counts as 0, and its row says why.
double numberOr0(const QString& text) { return bx::money::readTypedAmount(text, {.allowNegative = true}).value; }

} // namespace

GenericEntryController::GenericEntryController(QString type, QObject* parent)
    : QObject(parent),
      type(std::move(type)),
      receivedDiscountController(new TextEditingController(this)),
      transportationAmountController(new TextEditingController(this))
{
}

AccountSettingController* GenericEntryController::accountSettingController() const { return bx::screenController<AccountSettingController>(); }

void GenericEntryController::calculateTotals()
{
    if (m_calculating)
        return;
    m_calculating = true;
    if (!isEditMode.peek() || isTotalsEdited.peek()) {
        const double net = totalAmount.peek() + numberOr0(transportationAmountController->text()) - numberOr0(receivedDiscountController->text());
        if (isRoundOff.peek()) {
            const double whole = std::round(net);
            roundOffAmount.set(bx::round2(whole - net));
            finalTotalAmount.set(whole);
        } else {
            roundOffAmount.set(0.0);
            finalTotalAmount.set(net);
        }
    }
    m_calculating = false;
}
