#pragma once
// The page that adds or edits one employee: it makes the employee form controller and the
// verification controller of the person's name, mobile number and e-mail (registered under
// "employee_otp"), presets the country, loads the employee when editing, and turns the
// layout's callbacks into controller operations. Both controllers go when the page goes.
//
// The argument decides the mode: an empty `employeeId` adds, whatever the route says. After a
// save it calls `onSuccess` when given (the desktop list that shows it in place), else it
// closes with true on a narrow window and stays on a wide one.

#include "app/core/country/country_code_helper.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class GenericEmployeeController;
class GenericEmployeeForm;
class GenericOtpController;

struct EmployeeFormArgs {
    std::optional<QString> employeeId{};
    bool isEmbedded = false;
    std::function<void()> onSuccess{};
    std::function<void()> onClose{};
};

class EmployeeForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kOtpTag = "employee_otp";

    explicit EmployeeForm(EmployeeFormArgs args = {}, QWidget* parent = nullptr);
    ~EmployeeForm() override;

    GenericEmployeeController* controller() const;
    GenericOtpController* otpController() const;
    GenericEmployeeForm* form() const;
    bool isEditing() const { return m_editing; }

    void _loadImagesFromApi();
    void _clearImages();

private:
    void close();
    void wireKeys();

    EmployeeFormArgs m_args;
    bool m_editing = false;
    // Its country preset may still run when the constructor ends.
    CountryInitializer m_countries;
    QPointer<GenericEmployeeController> m_controller;
    QPointer<GenericOtpController> m_otp;
    QPointer<GenericEmployeeForm> m_form;
};
