#pragma once
// The bottom-sheet form of the narrow quick-entry screen: "Add Quick Entry" from the add
// button, "Edit Quick Entry" from a card. It has no values of its own: every field is the
// controller's form, which the screen reset or filled before opening the sheet.

#include "app/models/entity/customer_list_entity.h"
#include "app/widget/validation/shake_widget.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class GenericCustomerController;
class NormalButton;
class QuickEntryController;

class QuickEntryMobileForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSaveHeight = 54;

    explicit QuickEntryMobileForm(bool editMode, QWidget* parent = nullptr);
    ~QuickEntryMobileForm() override;

    // Opens the form in its sheet; completes when the sheet closes.
    static QCoro::Task<void> show(QWidget* context, bool editMode);

    bool editMode() const { return m_editMode; }
    QString title() const;
    // The parties a typed text offers: its company or user name holds the text in any case, or
    // its phone number holds it as typed.
    static QList<CustomerListData> matchingParties(const QList<CustomerListData>& parties, const QString& text);
    // Whether the account may be edited here: not one the administrator made.
    static bool isEditableAccount(const CustomerListData& account);
    // The save button: the form's check (shake and the first marked field on a failure), then
    // the save; closes the sheet when it worked.
    void _handleSave();
    NormalButton* saveButton() const { return m_save; }
    ShakeWidget* shaker() const { return m_shake.data(); }

private:
    QWidget* buildAccountField();
    QWidget* buildPartyField();
    void closeSheet();
    static QCoro::Task<void> save(QPointer<QuickEntryMobileForm> self);
    static QCoro::Task<void> openAccountForm(QPointer<QuickEntryMobileForm> self, std::optional<CustomerListData> account);
    static QCoro::Task<void> openPartyForm(QPointer<QuickEntryMobileForm> self, std::optional<CustomerListData> party);

    bool m_editMode;
    QPointer<QuickEntryController> m_c;
    QPointer<GenericCustomerController> m_customers;
    NormalButton* m_save = nullptr;
    ShakeKey m_shake;
};
