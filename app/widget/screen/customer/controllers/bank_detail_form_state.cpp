/*
 * Sets the starting state of a bank form: text controllers owned by their parent object, a primary
 * flag read from text, and one blank UPI row, so a new form has a row to type in.
 */
#include "app/widget/screen/customer/controllers/bank_detail_form_state.h"

#include "app/widget/fields/text_editing_controller.h"

UpiDetailState::UpiDetailState(bool primary, const QString& upiId, QObject* parent)
    : QObject(parent), upiController(new TextEditingController(upiId, this))
{
    isPrimary.set(primary);
    hasValue.set(!upiId.isEmpty());
}

namespace {

bool isOn(const QString& value)
{
    // Trimmed and lowercased first, so " TRUE " counts as on; "yes" or an empty text counts as
    // off.
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true");
}

} // namespace

BankDetailFormState::BankDetailFormState(QString id, std::optional<CustomerListData> raw, const QString& useForBankVal, QObject* parent)
    : QObject(parent),
      customerId(std::move(id)),
      customerRawData(std::move(raw)),
      bankNameController(new TextEditingController(this)),
      ifscController(new TextEditingController(this)),
      branchNameController(new TextEditingController(this)),
      accountNumberController(new TextEditingController(this)),
      accountNameController(new TextEditingController(this)),
      isPrimaryBank(isOn(useForBankVal))
{
    upiDetails.set({std::make_shared<UpiDetailState>(isPrimaryBank)});
}
