#pragma once
// The add and edit page of one business customer: prepares the customer controller, starts a
// new customer from the caller's search text (a phone number or a name), titles the page,
// checks an employee's rights before the save and decides which fields may be changed; the
// fields, the inquiry section and the save button are GenericCustomerForm's.
//
// A page of its own on a narrow window (a saved customer goes back with true), or shown
// inside a desktop page (`isEmbedded`), where the caller's `onSubmit` and `onClose` decide.

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CustomerRights;
class GenericCustomerController;
class GenericCustomerForm;
class NormalButton;

struct CustomerFormArgs {
    std::optional<QString> customerId{};
    std::optional<QString> prefilledQuery{};
    // None: the registered one (there must be one, or one is made and registered now).
    GenericCustomerController* controller = nullptr;
    // The adding title ("Add Customer", "Add Customer & Inquiry"); an edit turns its first
    // "Add" into "Edit".
    QString title = QStringLiteral("Add Customer");
    // The caller's save in place of the controller's own; awaited, true once the customer is saved.
    std::function<QCoro::Task<bool>(QWidget* context, std::optional<QString> customerId)> onSubmit{};
    bool isEmbedded = false;
    // The close and back action; none pops the page.
    std::function<void()> onClose{};
};

class CustomerForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPrefillAgainMs = 50;

    explicit CustomerForm(CustomerFormArgs args = {}, QWidget* parent = nullptr);
    ~CustomerForm() override;

    const CustomerFormArgs& args() const { return m_args; }
    GenericCustomerController* controller() const;
    GenericCustomerForm* body() const { return m_body; }
    CustomerRights* rights() const { return m_rights; }
    NormalButton* saveButton() const;
    bool isEmployee() const;
    // The body's title: the adding title, or for an id that title with its first "Add" made "Edit".
    QString shownTitle() const;

    // A query of digits only (blanks, "-", "+", "(" and ")" aside) is a phone number.
    static bool isPhoneQuery(const QString& query, QString* digits = nullptr);
    // A new customer's search text: digits into the mobile (both phone searches started), any
    // other text into the name. Nothing for an edit or an empty query.
    void _applyPrefilledQuery();
    // Whether the fields still hold what the search text put there (true without one).
    bool _prefillStillShown() const;
    // Whether the customer's details may be changed now (tracked: a change of the record or of
    // the rights asks again).
    bool canEdit() const;
    // The body's save: the rights first (once they are known), then the caller's save or the
    // controller's; true once the customer is saved.
    QCoro::Task<bool> save(std::optional<QString> customerId);

private:
    void firstFrame();
    // The body's submit: the form's save, when the form is still there.
    static QCoro::Task<void> submitted(QPointer<CustomerForm> self, std::optional<QString> customerId);

    CustomerFormArgs m_args;
    QPointer<GenericCustomerController> m_controller;
    CustomerRights* m_rights = nullptr;
    GenericCustomerForm* m_body = nullptr;
};
