#include "app/widget/screen/customer/ui/customer_form.h"

#include <QCoroTask>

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

QCoro::Task<bool> CustomerForm::customerAddUpdate() { co_return co_await save(); }
