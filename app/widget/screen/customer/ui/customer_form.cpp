#include "app/widget/screen/customer/ui/customer_form.h"

#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

#include <QCoroTask>
#include <QPointer>

namespace {

QuickRecordFormArgs formArgs(const CustomerFormArgs& a)
{
    QString phone, name;
    if (a.prefilledQuery && !CustomerForm::isPhoneQuery(*a.prefilledQuery, &phone))
        name = a.prefilledQuery->trimmed();
    QuickRecordFormArgs f{.title = a.title,
                          .endpoint = QStringLiteral("customer_add_update"),
                          .saveText = QStringLiteral("Save Customer"),
                          .successText = a.customerId ? QStringLiteral("Customer Updated") : QStringLiteral("Customer Added"),
                          .failureText = QStringLiteral("Customer save failed"),
                          .fields = {{.key = QStringLiteral("phoneno"), .label = QStringLiteral("Mobile Number"), .hint = QStringLiteral("Enter mobile number"),
                                      .initial = phone, .type = TextInputType::Phone, .required = true},
                                     {.key = QStringLiteral("username"), .label = QStringLiteral("Customer Name"), .hint = QStringLiteral("Enter customer name"),
                                      .initial = name, .required = true},
                                     {.key = QStringLiteral("email"), .label = QStringLiteral("Email"), .hint = QStringLiteral("Enter e-mail"),
                                      .type = TextInputType::Email}}};
    if (a.customerId)
        f.extra["customer_id"] = a.customerId->toStdString();
    f.staysOpenOnWide = a.inSlot;
    f.onSaved = a.onSaved;
    return f;
}

} // namespace

bool CustomerForm::isPhoneQuery(const QString& query, QString* digits)
{
    QString kept = query;
    for (const char* c : {" ", "-", "+", "(", ")"})
        kept.remove(QString::fromLatin1(c));
    if (kept.isEmpty())
        return false;
    for (const QChar c : kept) {
        if (!c.isDigit())
            return false;
    }
    if (digits)
        *digits = kept;
    return true;
}

CustomerForm::CustomerForm(CustomerFormArgs args, QWidget* parent) : QuickRecordForm(formArgs(args), parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("customerForm"));
}

QCoro::Task<bool> CustomerForm::customerAddUpdate()
{
    auto press = m_pressing.tryStart();
    if (!press)
        co_return false;
    auto* c = GenericCustomerController::findOrCreate();
    // The controller is shared with other customer screens: this page's three fields are the
    // whole customer it saves.
    c->resetForm();
    CustomerSelectionController* s = c->customerSelectionController;
    s->mobile->setText(fieldText(QStringLiteral("phoneno")).trimmed());
    s->ownerName->setText(fieldText(QStringLiteral("username")).trimmed());
    s->email->setText(fieldText(QStringLiteral("email")).trimmed());
    c->screenContext = this;
    // Read before the awaits: a narrow window's save leaves the page, which may go with it.
    const auto onSaved = m_args.onSaved;
    const bool inSlot = m_args.inSlot;
    const QPointer<CustomerForm> self(this);
    // The page has no country picker: the number is the user's own country's.
    if (!s->selectedCountry.peek())
        co_await s->countryInitializer.initCountry(s, s->selectedCountry);
    const bool saved = co_await c->customerAddUpdate(m_args.customerId, false);
    if (!saved)
        co_return false;
    // A narrow window was left by the controller; a wide one closes here unless it stays.
    if (self && ResponsiveHelper::isWebDesktop(self) && !inSlot)
        closeFormPage(self, true);
    if (onSaved)
        onSaved();
    co_return true;
}
