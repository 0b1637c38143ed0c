#pragma once
// The checklist of an employee's permissions, grouped by category: a running total, "Select
// None", "Select All" / "Unselect All" per category and "Done". It keeps nothing itself: it
// draws the caller's observable lists and reports every tick at once, so closing it in any
// way keeps what was ticked.

#include "app/models/entity/employee_permission_list_entity.h"
#include "platform/state/bound.h"

#include <QWidget>
#include <functional>

class QLabel;

class GenericEmployeePermissionsBottomSheet : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        bx::Bound<QList<EmployeePermissionListPermissionList>> permissionCategories{};
        bx::Bound<QList<QList<bool>>> selectedFlags{};
        std::function<int()> getSelectedCount{};
        std::function<bool(int category)> isAllSelectedInCategory{};
        std::function<void(int category)> onToggleAllInCategory{};
        std::function<void(int category, int type)> onTogglePermission{};
        std::function<void()> onSelectNone{};
        int height = 640;
    };
    static constexpr int kDesktopWidth = 600;

    // Opens the sheet (a 600-wide dialog on the desktop layout, else a bottom sheet) without
    // waiting for it.
    static void show(QWidget* context, std::function<int()> getSelectedCount, std::function<bool(int)> isAllSelectedInCategory,
                     std::function<void()> onSelectNone, bx::Bound<QList<EmployeePermissionListPermissionList>> permissionCategories,
                     bx::Bound<QList<QList<bool>>> selectedFlags, std::function<void(int, int)> onTogglePermission,
                     std::function<void(int)> onToggleAllInCategory);

    GenericEmployeePermissionsBottomSheet(Props props, bool desktop, QWidget* parent = nullptr);

    QString totalText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
    bool m_desktop;
    QLabel* m_total = nullptr;
};
