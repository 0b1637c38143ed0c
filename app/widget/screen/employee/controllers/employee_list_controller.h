#pragma once
// The employee master's list: the business's employees from "garage_shop_employee_list", with
// the search (500 ms after the last keystroke), the date presets and range, and paging. The
// list screen binds to it; the job card's employee pickers keep their own list of the lookup
// controller, which this one never overwrites.
//
// A first page replaces the rows, a further page adds its rows at the end; there is a next page
// while the last one brought rows. The status filter of the screen is never sent.

#include "app/controllers/list_query.h"
#include "app/models/entity/employee_list_entity.h"
#include "platform/state/rx.h"

#include <QObject>

class EmployeeListController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kSearchDelayMs = 500;

    explicit EmployeeListController(QObject* parent = nullptr);
    ~EmployeeListController() override;

    ListQuery<EmployeeListData> employees;
    // Down while a first page is on its way, up once a load has ended: until then an empty
    // list shows the spinner, not the empty state. The view lowers it as it asks its first load.
    bx::Rx<bool> isLoaded{false};

private:
    ListQuery<EmployeeListData>::Config employeeQuery();
};
