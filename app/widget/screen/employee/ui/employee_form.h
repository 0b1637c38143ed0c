#pragma once
// The add-employee page: name, mobile number and e-mail, saved with "employee_add_update".
// After a save it closes with true on a narrow window and stays open on a wide one.

#include "app/widget/form/quick_record_form.h"

class EmployeeForm : public QuickRecordForm {
    Q_OBJECT
public:
    explicit EmployeeForm(QWidget* parent = nullptr);
};
