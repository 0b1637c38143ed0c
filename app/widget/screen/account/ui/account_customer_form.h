#pragma once
// The one add and edit form of parties and accounts: customers, suppliers, cash, bank and
// expense accounts and every other ledger account. It lays out the party's fields, its group
// and registration type, the opening balance with its side, the credit terms, the TDS choice
// and the bank details; defaults, visibility, checks, the body and the save are the party
// controller's (GenericCustomerController), which holds every value the form shows.
//
// Opened by "/accountEdit", pushed as a page by the entry forms, quick entry and the account
// pickers, or inline in the account list on a wide window. A save is reported through
// `onSaved`, else the page closes with true; any other way out returns nothing.
//
//   auto* form = new AccountCustomerForm({.customer = account, .entryType = QStringLiteral("Sales")});

#include "app/models/entity/account_master_entity.h"
#include "app/widget/screen/account/models/account_customer_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AccountGroupController;
class CustomerSelectionCard;
class GenericCustomerController;
class NormalButton;
class QToolButton;
class ShakeWidget;
class WebFormLayout;
template <typename T>
class ModernSuggestionField;

class AccountCustomerForm : public QWidget {
    Q_OBJECT
public:
    struct Props {
        std::optional<AccountCustomerData> customer{};
        bool isInline = false;
        std::function<void()> onSaved{};
        std::function<void()> onClose{};
        std::function<void(std::optional<AccountMasterData> group)> onOpenGroupForm{};
        bool isCashBankEntry = false;
        std::optional<QString> entryType{};
        bool isExpenseAccount = false;
    };
    static constexpr int kMaxWidth = 850;
    // The accounting forms' wait after the last keystroke of a suggestion field.
    static constexpr int kSuggestionDelayMs = 500;

    explicit AccountCustomerForm(Props props, QWidget* parent = nullptr);
    ~AccountCustomerForm() override;

    const Props& props() const { return m_props; }
    bool isEditing() const { return m_props.customer.has_value(); }
    // "Edit Account" or "Add Account".
    QString title() const;

    // The save button's press: the form's check (shake and the first error on a failure), then
    // the body and the save. Nothing while a save runs.
    QCoro::Task<void> _handleSubmit();
    // Add (none) or edit (the selected group) through the caller's group form, else GroupForm.
    QCoro::Task<void> openGroupForm(std::optional<AccountMasterData> group);
    // The delete icon: asks, then deletes the selected group, reloads the groups and clears it.
    QCoro::Task<void> confirmDeleteGroup();
    // The clear icon.
    void clearGroup();
    // Credit Days: the days picker, whose number replaces the text.
    QCoro::Task<void> pickCreditDays();
    void close();

    // The parts, for the pages that hold it and for tests.
    WebFormLayout* frame() const { return m_frame; }
    CustomerSelectionCard* card() const { return m_card; }
    ModernSuggestionField<AccountMasterData>* groupField() const { return m_groupField; }
    QWidget* registrationField() const { return m_registration; }
    QToolButton* editGroupButton() const { return m_editGroup; }
    QToolButton* deleteGroupButton() const { return m_deleteGroup; }
    QToolButton* addGroupButton() const { return m_addGroup; }
    QToolButton* clearGroupButton() const { return m_clearGroup; }
    QWidget* openingBalanceSection() const { return m_openingSection; }
    QWidget* creditTermsRow() const { return m_creditTerms; }
    QWidget* taxSettingsSection() const { return m_taxSection; }
    QWidget* bankDetailsSection() const { return m_bankSection; }
    NormalButton* saveButton() const { return m_save; }
    ShakeWidget* shakeKey() const { return m_shake; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildGroupField();
    QWidget* buildRegistrationField();
    QWidget* buildOpeningBalanceSection();
    QWidget* buildTaxSettingsSection();
    QWidget* buildBankDetailsSection();
    void firstFrame();
    void secondFrame();
    void focusFirstField();
    void hookEnterKeys();
    void submitSoon();
    void registerShortcuts();
    void placeSaveButton();
    std::optional<AccountMasterData> selectedGroup() const;

    Props m_props;
    QPointer<GenericCustomerController> m_c;
    QPointer<AccountGroupController> m_groups;
    WebFormLayout* m_frame = nullptr;
    CustomerSelectionCard* m_card = nullptr;
    ModernSuggestionField<AccountMasterData>* m_groupField = nullptr;
    QWidget* m_registration = nullptr;
    QToolButton* m_editGroup = nullptr;
    QToolButton* m_deleteGroup = nullptr;
    QToolButton* m_addGroup = nullptr;
    QToolButton* m_clearGroup = nullptr;
    QWidget* m_openingSection = nullptr;
    QWidget* m_creditTerms = nullptr;
    QWidget* m_taxSection = nullptr;
    QWidget* m_bankSection = nullptr;
    NormalButton* m_save = nullptr;
    ShakeWidget* m_shake = nullptr;
    QWidget* m_bodySlot = nullptr;
    QWidget* m_barSlot = nullptr;
    bool m_focused = false;
    bool m_submitQueued = false;
};
