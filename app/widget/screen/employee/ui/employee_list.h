#pragma once
// The employee master ("/employeelist" and a page of the business first screens): the list of
// EmployeeListController shown through GenericEmployeeList, with the search (loaded 500 ms
// after the last keystroke), the date presets, refresh and paging, adding and
// editing through EmployeeForm, status changes, call and WhatsApp, and each card's "Add
// Commission" and "Report". A wide window shows a form or the report in place of the list; a
// narrow one pushes it as a page and reloads the list when it returns.
//
// A garage or shop employee is checked against the named rights first (fail closed, after the
// rights arrived); other login types are not checked here.

#include "app/models/entity/employee_list_entity.h"
#include "app/widget/screen/employee/controllers/employee_list_controller.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class CustomAddUpdateController;
class CustomerRights;
class GenericEmployeeListView;
class QStackedLayout;
class ScrollController;

class EmployeeList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 500;

    explicit EmployeeList(QWidget* parent = nullptr);
    ~EmployeeList() override;

    EmployeeListController* listController() const { return _listController; }
    GenericEmployeeListView* list() const { return m_list; }
    // The page shown in place of the list on a wide window; none while the list shows.
    QWidget* activeWebForm() const { return _activeWebForm; }

    // Shown as a filter, never sent.
    bx::Rx<QString> _statusFilter{QStringLiteral("All")};

    void _onSearchChanged(const QString& text);
    QCoro::Task<void> _refreshEmployeeList();
    QCoro::Task<void> loadMore();
    QCoro::Task<void> _handleDateFilterSelect(QString label);
    void onCustomRangeSelected(QDate start, QDate end);
    void _clearDateFilter();
    QCoro::Task<void> onAdd();
    QCoro::Task<void> onItemTap(EmployeeListData employee);
    QCoro::Task<void> onStatusChanged(QString employeeId, QString status);
    QCoro::Task<void> onCall(EmployeeListData employee);
    QCoro::Task<void> onWhatsApp(EmployeeListData employee);
    QCoro::Task<void> _openAddCommission(EmployeeListData employee);
    QCoro::Task<void> _openCommissionReport();

    // For the shells' tab: nothing of its own to scroll back; a reload of the list.
    void scrollToTop() {}
    QCoro::Task<void> refresh();

private:
    QWidget* buildHeaderContent(const EmployeeListData& employee);
    void showWebForm(QWidget* page);
    void closeWebForm();
    void windowWidthChanged();
    // A save in place: the form goes and the list reloads.
    void webFormSaved();

    QPointer<EmployeeListController> _listController;
    CustomAddUpdateController* _addUpdateController;
    CustomerRights* m_rights;
    ScrollController* _scrollController;
    QStackedLayout* m_stack = nullptr;
    GenericEmployeeListView* m_list = nullptr;
    QPointer<QWidget> _activeWebForm;
    bool _wasDesktop = false;
};
