/*
 * Wraps the customer form body in a page: it takes the caller's or the registered controller,
 * readies the phone countries and form data, builds the body and, after the first frame, puts the
 * caller's search text into a new customer's mobile or name field. A submit from the body passes
 * the rights check and then goes to the caller's save or the controller's. The field values live
 * in the controller, which can outlast the page, so the page enters itself there as screen context
 * and withdraws on destruction. Code that resumes after a wait looks at guarded pointers again
 * before it touches page or controller.
 */
#include "app/widget/screen/customer/ui/customer_form.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/generic/generic_customer_form.h"
#include "app/widget/screen/customer/ui/customer_rights.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QVBoxLayout>

// Blanks, "-", "+" and brackets are stripped first, then at least one character must be left and
// all must be digits: "+91 98-76" gives "919876", "A 12" fails on the letter and "+-" fails
// because nothing is left. `digits` is written on success alone, so a false result leaves the
// caller's value as it was.
bool CustomerForm::isPhoneQuery(const QString& query, QString* digits)
{
    static const QRegularExpression signs(QStringLiteral("[\\s\\-\\+\\(\\)]"));
    static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]+$"));
    QString kept = query;
    kept.remove(signs);
    if (kept.isEmpty() || !onlyDigits.match(kept).hasMatch())
        return false;
    if (digits)
        *digits = kept;
    return true;
}

// m_args is declared before m_controller, so the controller is picked from the stored arguments
// and not from the moved-from parameter. The rights object is made before the body, whose canEdit
// callback reads it.
CustomerForm::CustomerForm(CustomerFormArgs args, QWidget* parent)
    : QWidget(parent),
      m_args(std::move(args)),
      m_controller(m_args.controller ? m_args.controller : bx::screenController<GenericCustomerController>()),
      m_rights(new CustomerRights(this))
{
    setObjectName(QStringLiteral("customerForm"));
    // An empty id counts as none. Otherwise the title would say "Edit" and the search text would
    // be ignored for what is really a new customer.
    if (m_args.customerId && m_args.customerId->isEmpty())
        m_args.customerId.reset();
    GenericCustomerController* c = m_controller.data();
    CustomerSelectionController* s = c->customerSelectionController;
    const QPointer<CustomerForm> self(this);
    // The countries of the three phones, unless a record or an earlier form set them.
    bx::startDetached(
        [](QPointer<CustomerSelectionController> s) -> QCoro::Task<void> {
            // The guarded pointer comes in as a coroutine parameter, which is kept in the
            // coroutine's own frame; a capture would be lost with the temporary lambda at the
            // first wait. It is tested again for each country because the controller may go during
            // initCountry().
            for (SelectedCountry* country : {&s->selectedCountry, &s->selectedCountry2, &s->selectedCountry3}) {
                if (!s)
                    co_return;
                if (!country->peek())
                    co_await s->countryInitializer.initCountry(s, *country);
            }
        }(s),
        QStringLiteral("customer form countries"));
    c->loadFormData();
    c->screenContext = this;

    const QPointer<GenericCustomerController> held(c);
    // The inquiry mode follows from the title text, so rewording a title to add or lose "Inquiry"
    // also changes what the body is told to be. The callbacks hold guarded pointers, and canEdit
    // answers false once the form is gone.
    m_body = new GenericCustomerForm({.title = shownTitle(),
                                      .customerId = m_args.customerId,
                                      .controller = c,
                                      .isInquiry = m_args.title.contains(QLatin1String("Inquiry")),
                                      .onRefresh = [held] {
                                          if (held)
                                              held->resetForm();
                                      },
                                      .onSubmit = [self](std::optional<QString> id) { return submitted(self, std::move(id)); },
                                      .addButtonText = QStringLiteral("Register Customer"),
                                      .editButtonText = QStringLiteral("Edit Customer"),
                                      .canEdit = [self] { return self ? self->canEdit() : false; },
                                      .isEmbedded = m_args.isEmbedded,
                                      .onClose = m_args.onClose},
                                     this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
    // After the body's own first frame, which prepares the controller.
    bx::afterFrame(this, [self] {
        if (self)
            self->firstFrame();
    });
}

CustomerForm::~CustomerForm()
{
    // The guarded pointer is null when the controller was destroyed before the form.
    if (!m_controller)
        return;
    // Another screen may have entered itself since; clearing without this test would take the
    // context away from it.
    if (m_controller->screenContext == this)
        m_controller->screenContext = nullptr;
    // A lookup of the search text not yet sent has nobody left to show its answer.
    m_controller->customerSelectionController->searchDebounce.cancel();
}

GenericCustomerController* CustomerForm::controller() const { return m_controller.data(); }

NormalButton* CustomerForm::saveButton() const { return m_body ? m_body->saveButton() : nullptr; }

bool CustomerForm::isEmployee() const { return m_rights->isEmployee(); }

QString CustomerForm::shownTitle() const
{
    // With an id, "Add Customer & Inquiry" becomes "Edit Customer & Inquiry". The match is
    // case-sensitive, and a title without "Add" is returned as it is.
    QString title = m_args.title;
    if (m_args.customerId) {
        if (const qsizetype at = title.indexOf(QLatin1String("Add")); at >= 0)
            title.replace(at, 3, QStringLiteral("Edit"));
    }
    return title;
}

void CustomerForm::firstFrame()
{
    GenericCustomerController* c = m_controller.data();
    // An edit loads its record through the body; a new customer starts from the search text.
    if (m_args.customerId || !c)
        return;
    _applyPrefilledQuery();
    c->triggerInitialValidation();
    const QPointer<CustomerForm> self(this);
    // Validation runs a second time after 50 ms even when the text survived, because a reset in
    // between may have cleared its result too.
    bx::Clock::instance().singleShot(
        kPrefillAgainMs,
        [self] {
            if (!self || self->m_args.customerId || !self->m_controller)
                return;
            // Again only where a reset of the form emptied it meanwhile: the searches already run.
            if (!self->_prefillStillShown())
                self->_applyPrefilledQuery();
            self->m_controller->triggerInitialValidation();
        },
        this);
}

void CustomerForm::_applyPrefilledQuery()
{
    if (m_args.customerId || !m_controller)
        return;
    const QString query = m_args.prefilledQuery.value_or(QString()).trimmed();
    if (query.isEmpty())
        return;
    GenericCustomerController* c = m_controller.data();
    CustomerSelectionController* s = c->customerSelectionController;
    QString digits;
    // The phone field gets the stripped digits, not the typed text: "98765-43210" is entered as
    // "9876543210", and both searches ask for that same value.
    if (isPhoneQuery(query, &digits)) {
        s->mobile->setText(digits);
        // The two flags are set as an opposite pair, here and for the name below, so that the
        // field never shows success and error together.
        s->mobileSuccess.set(true);
        s->mobileError.set(false);
        bx::startDetached(bx::ownedBy(c, c->searchCustomerByPhone(digits)), QStringLiteral("prefilled phone"));
        bx::startDetached(bx::ownedBy(s, s->searchCustomerByPhone(digits, {.autoSelect = false, .forceSearch = true, .skipStaleCheck = true})),
                          QStringLiteral("prefilled phone lookup"));
        return;
    }
    s->ownerName->setText(query);
    s->ownerNameSuccess.set(true);
    s->ownerNameError.set(false);
}

bool CustomerForm::_prefillStillShown() const
{
    const QString query = m_args.prefilledQuery.value_or(QString()).trimmed();
    // With no query or no controller there is nothing to put back, so the answer is true and the
    // caller does not prefill again.
    if (query.isEmpty() || !m_controller)
        return true;
    const CustomerSelectionController* s = m_controller->customerSelectionController;
    QString digits;
    // Compared with what the prefill wrote, not with the raw query: for "98-76" the field holds
    // "9876", and a test against "98-76" would look like a lost text and start both searches
    // again.
    return isPhoneQuery(query, &digits) ? s->mobile->text() == digits : s->ownerName->text() == query;
}

bool CustomerForm::canEdit() const
{
    if (!m_controller)
        return false;
    const std::optional<CustomerListData>& selected = m_controller->selectedCustomer();
    bool value = true;
    // A record added by "user" may be changed. Any other is locked when addUpdateCheck is exactly
    // "false"; a missing flag leaves it open.
    if (selected) {
        if (selected->addBy.value_or(QString()) == QLatin1String("user"))
            value = true;
        else
            value = selected->addUpdateCheck.value_or(QString()) != QLatin1String("false");
    }
    // Without an id no stored customer is at stake, so the rights are not asked here; save() asks
    // for the add right instead.
    if (!selected || !selected->id)
        return value;
    // An existing customer stays read-only until the login type is known (fail closed).
    if (!m_rights->ready())
        return false;
    if (m_rights->isEmployee()) {
        // An employee needs both the record's consent and the named right, and a missing
        // permission controller refuses. Other logins depend on the record alone.
        EmployeePermissionController* rights = m_rights->permissionController();
        return value && rights && rights->hasPermissionName(QStringLiteral("EDIT CUSTOMER"));
    }
    return value;
}

QCoro::Task<void> CustomerForm::submitted(QPointer<CustomerForm> self, std::optional<QString> customerId)
{
    // The method is static and takes a guarded pointer, so a submit that comes after the form was
    // destroyed ends here without touching it.
    if (self)
        co_await self->save(std::move(customerId));
}

QCoro::Task<bool> CustomerForm::save(std::optional<QString> customerId)
{
    const QPointer<CustomerForm> self(this);
    // Has to come before `editing` is worked out: an empty id would otherwise ask for the edit
    // right when a customer is being added.
    if (customerId && customerId->isEmpty())
        customerId.reset();
    const bool editing = customerId.has_value();
    if (!co_await m_rights->allows(this, editing ? QStringLiteral("EDIT CUSTOMER") : QStringLiteral("ADD CUSTOMER"),
                                   editing ? QStringLiteral("edit customers") : QStringLiteral("add customers")))
        co_return false;
    // `self` is tested first because m_controller is a member and cannot be read once the form is
    // gone.
    if (!self || !m_controller)
        co_return false;
    if (m_args.onSubmit) {
        // Copied into the coroutine, since the form and the callback stored in m_args may be
        // destroyed while the caller's save is awaited.
        const auto onSubmit = m_args.onSubmit;
        co_return co_await onSubmit(this, std::move(customerId));
    }
    const QPointer<GenericCustomerController> c = m_controller;
    c->screenContext = this;
    // Read before the await: a narrow window's save leaves the page, which may go with it.
    const bool embedded = m_args.isEmbedded;
    const bool saved = co_await bx::ownedBy(c.data(), c->customerAddUpdate(customerId));
    // A narrow window was left by the controller; a desktop page of its own closes here.
    if (saved && self && !embedded && ResponsiveHelper::isWebDesktop(self))
        closeFormPage(self, true);
    co_return saved;
}
