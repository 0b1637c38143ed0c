#pragma once
// The field through which payment forms pick the cash or bank account money goes into or
// comes out of: a dropdown of the accounts the party controller holds (never the "discount"
// account), which chooses the first cash account by itself when a cash field is still empty,
// with an edit button for the chosen account and, for bank fields, "Add Bank Account".
//
//   new CashBankAccountDropdown({.controller = customers, .selectedValue = ctrl->cashAccount(),
//                                .onChanged = [this](const QString& name) { ctrl->cashAccount.set(name); },
//                                .accountType = "Cash"});
//
// The account form belongs to the account masters; their owner installs how it opens
// (setAccountFormOpener). Without an opener the edit and add actions open nothing.

#include "app/widget/pickers/cash_bank_account_source.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class BorderTextField;
class FieldIconView;

class CashBankAccountDropdown : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // Must outlive the field.
        CashBankAccountSource* controller = nullptr;
        // Display name of the chosen account; none and an empty text are told apart.
        std::optional<QString> selectedValue{};
        std::function<void(const QString&)> onChanged{};
        // The chosen account itself, after onChanged: two accounts of one name stay apart.
        std::function<void(const CashBankAccount&)> onAccountChanged{};
        bool isError = false;
        bool isValid = false;
        bool isDisabled = false;
        // "Cash", "Bank", or anything else (none included) for both kinds.
        std::optional<QString> accountType{};
    };

    // Opens the account form under "/accountEdit" after the route's permission check, for
    // `account` (none: a new account), as a cash or bank entry of `entryType`, not as an
    // expense account. Completes with true once the opened page has closed, false when the
    // page was not opened (permission denied).
    using AccountFormOpener = std::function<QCoro::Task<bool>(std::optional<CashBankAccount> account, QString entryType)>;
    static void setAccountFormOpener(AccountFormOpener opener);

    static inline const QString kEditRoute = QStringLiteral("/accountEdit");

    explicit CashBankAccountDropdown(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    void setProps(Props props);
    void updateProps(const std::function<void(Props&)>& change);

    BorderTextField* field() const { return m_field; }
    FieldIconView* editButton() const { return m_edit; }
    std::vector<CashBankAccount> offeredAccounts() const;

    static QString labelFor(const std::optional<QString>& accountType);
    static QString hintFor(const std::optional<QString>& accountType);
    static QString addLabelFor(const std::optional<QString>& accountType);
    static QString listKindFor(const std::optional<QString>& accountType);

private:
    const bx::Rx<std::vector<CashBankAccount>>* offeredList() const;
    void render();
    void scheduleDefaultChoice();
    void onEdit();
    void onAdd();
    QCoro::Task<> openForm(std::optional<CashBankAccount> account);

    Props m_props;
    BorderTextField* m_field = nullptr;
    QWidget* m_trailing = nullptr;
    FieldIconView* m_edit = nullptr;
};
