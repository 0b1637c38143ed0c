#pragma once
// The bank form of one party: bank name (with suggestions while they load), account number, IFSC
// code, branch name, and the UPI ids with add, remove and a primary mark. The texts and marks
// live in the BankDetailFormState it is given; what a change means (suggestions, checks, the one
// primary UPI id) is the caller's through the callbacks.
//
//   auto* bank = new CommonBankDetailsForm({.form = state, .formIndex = i, .onBankNameChanged = ...});

#include "app/models/entity/vehicle_master_entity.h"
#include "platform/state/bound.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class BankDetailFormState;
class BorderTextField;
class QVBoxLayout;
template <typename T>
class ModernSuggestionField;

class CommonBankDetailsForm : public QWidget {
    Q_OBJECT
public:
    struct Props {
        std::shared_ptr<BankDetailFormState> form{};
        int formIndex = 0;
        bx::Bound<QList<FetchBranchNameBank>> bankSuggestions{};
        bx::Bound<bool> isLoadingBankNames{};
        std::function<void(const QString&)> onBankNameChanged{};
        std::function<void(int formIndex, const FetchBranchNameBank& bank)> onBankNameSuggestionTap{};
        std::function<void(int formIndex)> onAddUpi{};
        std::function<void(int formIndex, int upiIndex)> onRemoveUpi{};
        std::function<void(int formIndex, int upiIndex)> onSetPrimaryUpi{};
        // Every field's check: sets the error and valid marks of the form.
        std::function<void()> onValidate{};
    };

    explicit CommonBankDetailsForm(Props props, QWidget* parent = nullptr);
    ~CommonBankDetailsForm() override;

    ModernSuggestionField<FetchBranchNameBank>* bankNameField() const { return m_bankName; }
    BorderTextField* accountNumberField() const { return m_accountNumber; }
    BorderTextField* ifscField() const { return m_ifsc; }
    BorderTextField* branchNameField() const { return m_branch; }
    // The UPI rows as shown: their id fields.
    QList<BorderTextField*> upiFields() const;
    QWidget* addUpiButton() const { return m_addUpi; }

private:
    void rebuildUpiRows();

    Props m_props;
    ModernSuggestionField<FetchBranchNameBank>* m_bankName = nullptr;
    BorderTextField* m_accountNumber = nullptr;
    BorderTextField* m_ifsc = nullptr;
    BorderTextField* m_branch = nullptr;
    QWidget* m_upiHolder = nullptr;
    QVBoxLayout* m_upiColumn = nullptr;
    QWidget* m_addUpi = nullptr;
};
