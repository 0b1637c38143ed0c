#include "app/widget/screen/employee/ui/employee_form.h"

EmployeeForm::EmployeeForm(QWidget* parent)
    : QuickRecordForm({.title = QStringLiteral("Add Employee"),
                       .endpoint = QStringLiteral("employee_add_update"),
                       .saveText = QStringLiteral("Save Employee"),
                       .successText = QStringLiteral("Employee registered"),
                       .failureText = QStringLiteral("Employee registration failed"),
                       .fields = {{.key = QStringLiteral("username"), .label = QStringLiteral("Employee Name"), .hint = QStringLiteral("Enter name"), .required = true},
                                  {.key = QStringLiteral("phoneno"), .label = QStringLiteral("Mobile Number"), .hint = QStringLiteral("Enter mobile number"),
                                   .type = TextInputType::Phone, .required = true},
                                  {.key = QStringLiteral("email"), .label = QStringLiteral("Email"), .hint = QStringLiteral("Enter e-mail"), .type = TextInputType::Email}},
                       .staysOpenOnWide = true},
                      parent)
{
    setObjectName(QStringLiteral("employeeForm"));
}
