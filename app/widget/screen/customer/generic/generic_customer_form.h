#pragma once
// The body of the customer add and edit page: the customer card (contact, identity, location,
// grade, dates and tags) with the account group and registration type under the e-mail, the
// inquiry section of a lead, and the save button in its shake wrapper. It shows the fields of
// the controller it is given and saves nothing itself: the save button checks the form and
// hands the customer id to `onSubmit`, which the creating screen decides.
//
// On its first frame it prepares the shared controller for a new show and, for an edit,
// loads the customer again from the server (the form is filled from that record).

#include "app/models/entity/account_master_entity.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class CustomerSelectionCard;
class GenericCustomerController;
class NormalButton;
class QVBoxLayout;
class ShakeWidget;
class WebFormLayout;

struct GenericCustomerFormArgs {
    QString title{};
    // Empty or none for a new customer.
    std::optional<QString> customerId{};
    GenericCustomerController* controller = nullptr;
    bool isInquiry = false;
    std::function<void()> onRefresh{};
    // Awaited with the id to save under: the edited one, else the one a phone search found,
    // else none.
    std::function<QCoro::Task<void>(std::optional<QString> customerId)> onSubmit{};
    QString addButtonText = QStringLiteral("Register Customer");
    QString editButtonText = QStringLiteral("Edit Customer");
    // Asked on every build of the fields; reads observables so a change rebuilds them.
    std::function<bool()> canEdit{};
    bool isEmbedded = false;
    std::function<void()> onClose{};
};

class GenericCustomerForm : public QWidget {
    Q_OBJECT
public:
    explicit GenericCustomerForm(GenericCustomerFormArgs args, QWidget* parent = nullptr);
    ~GenericCustomerForm() override;

    const GenericCustomerFormArgs& args() const { return m_args; }
    bool isEditing() const;
    // "Inquiry", title for an inquiry form; "Account Master", "Customer", title otherwise.
    static QStringList breadcrumbsFor(const QString& title, bool isInquiry);

    // The save button's: the form's checks (shake and first error on a failure), then
    // `onSubmit` with the id to save under.
    QCoro::Task<void> submit();
    // The id `submit` hands on as things stand.
    std::optional<QString> submitId() const;

    // The parts, for the page and its tests.
    WebFormLayout* frame() const { return m_frame; }
    CustomerSelectionCard* card() const;
    NormalButton* saveButton() const { return m_save; }
    ShakeWidget* shakeKey() const { return m_shake; }
    QWidget* inquirySection() const { return m_inquiry; }
    QWidget* appBar() const { return m_appBar; }
    QWidget* refreshButton() const { return m_refresh; }
    // Whether inquiries may be added now (edit right or the record's own permission).
    bool canAddInquiry() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void firstFrame();
    void close();
    void rebuildCard(bool readOnly);
    QWidget* buildGroupField(bool readOnly);
    QWidget* buildRegistrationField(bool readOnly);
    QWidget* buildInquirySection();
    bool editable() const;

    GenericCustomerFormArgs m_args;
    QPointer<GenericCustomerController> m_c;
    WebFormLayout* m_frame = nullptr;
    QWidget* m_appBar = nullptr;
    QWidget* m_refresh = nullptr;
    QWidget* m_cardHolder = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    QPointer<CustomerSelectionCard> m_card;
    std::optional<bool> m_builtReadOnly;
    QWidget* m_inquiry = nullptr;
    NormalButton* m_save = nullptr;
    ShakeWidget* m_shake = nullptr;
};
