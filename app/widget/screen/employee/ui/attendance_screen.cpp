/*
 * Shows a spinner, reads the stored login type in a detached coroutine, then swaps the spinner for
 * one of two attendance views. The choice is made once for each screen, in show().
 */
#include "app/widget/screen/employee/ui/attendance_screen.h"

#include "app/utils/helper/login_type_helper.h"
#include "app/widget/screen/attendance/controllers/attendance_controller.h"
#include "app/widget/screen/attendance/ui/employee_attendance_mark_screen.h"
#include "app/widget/screen/attendance/ui/staff_attendance_list_screen.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QVBoxLayout>

AttendanceScreen::AttendanceScreen(const QString& userType, std::function<QWidget*()> staffView, QWidget* parent)
    : QWidget(parent), m_userType(userType), m_staffView(std::move(staffView))
{
    setObjectName(QStringLiteral("attendanceScreen"));
    // The first attendance screen registers the controller; its first loads start now.
    bx::screenController<AttendanceController>();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new QLabel(QStringLiteral("Loading..."), this);
    spinner->setObjectName(QStringLiteral("attendanceTypeSpinner"));
    spinner->setAlignment(Qt::AlignCenter);
    spinner->setStyleSheet(QStringLiteral("color:#64748B;font-size:14px;"));
    m_spinner = spinner;
    m_layout->addWidget(m_spinner);
    // The lambda captures nothing and takes the pointer as a parameter. Parameters live in the
    // coroutine frame, while captures would die with the temporary lambda at the first suspension.
    // The check after the await covers a screen closed meanwhile.
    bx::startDetached(
        [](QPointer<AttendanceScreen> self) -> QCoro::Task<void> {
            const std::optional<QString> stored = co_await LoginTypeHelper::getLoginType();
            if (self)
                self->show(stored);
        }(QPointer(this)),
        QStringLiteral("attendance login type"));
}

bool AttendanceScreen::opensStaffList(const std::optional<QString>& stored)
{
    // Without a stored type the argument cannot open the owner's view.
    if (!stored)
        return false;
    // Case is ignored: "Garage" becomes "garage" and opens the staff list, "Employee" does not.
    const QString type = stored->toLower();
    return type == QLatin1String("garage") || type == QLatin1String("shop");
}

void AttendanceScreen::show(const std::optional<QString>& stored)
{
    // Deleting the spinner also takes it out of the layout, leaving the space to the content.
    delete m_spinner;
    m_spinner = nullptr;
    if (opensStaffList(stored)) {
        // A supplied builder must return a widget, since the result is used at once.
        m_content = m_staffView ? m_staffView() : new StaffAttendanceListScreen;
        m_content->setParent(this);
    } else
        m_content = new EmployeeAttendanceMarkScreen(this);
    m_layout->addWidget(m_content);
}
