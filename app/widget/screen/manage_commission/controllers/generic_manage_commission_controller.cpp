/*
 * Loads the paged list of employee commission rule sets and fills an item picker's form with one
 * employee's set. List requests go through fetchCommissionList, which runs one load at a time and
 * passes its arguments to the query's body callback through m_inFlight. The search and date range
 * live in the query's own fields and are read from there when a load is asked for, so they must be
 * set first. For editing, the catalogues are loaded before the employee's record is copied into
 * the picker, because item names and fallback prices come from them.
 */
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"

#include "app/models/json/number_text.h"
#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/manage_commission/controllers/commission_rules.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>

#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

using Row = EmployeeCommissionListData;

// Treats an empty text as absent, so "" and no value compare equal in sameLoad and neither puts a
// key in the request body.
std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

// Two loads that would ask the server the same.
bool sameLoad(const CommissionListArgs& a, const CommissionListArgs& b)
{
    // isRefresh and silent are left out on purpose: they change how a load is shown, not what is
    // asked.
    return a.page == b.page && nonEmpty(a.search) == nonEmpty(b.search) && nonEmpty(a.startDate) == nonEmpty(b.startDate) &&
           nonEmpty(a.endDate) == nonEmpty(b.endDate);
}

} // namespace

// listConfig() runs while commissions is being built, before m_inFlight and m_replyTotalPages
// exist. That works because its callbacks capture only this and read those members later, when a
// load runs. The picker is held as a plain pointer, so it must outlive this controller.
GenericManageCommissionController::GenericManageCommissionController(EmployeeLoader fetchEmployees, EmployeeReader getEmployees,
                                                                     ServiceSelectionControllerInterface* serviceSelectionController,
                                                                     QObject* parent)
    : QObject(parent),
      fetchEmployees(std::move(fetchEmployees)),
      getEmployees(std::move(getEmployees)),
      commissions(this, listConfig()),
      m_picker(serviceSelectionController)
{
}

ListQuery<Row>::Config GenericManageCommissionController::listConfig()
{
    return {
        .endpoint = [] { return QStringLiteral("garage_shop_employee_commission_list"); },
        // The load on its way names the search and dates; the query's own fields show them.
        .body =
            [this](const ListQuery<Row>&, int page) {
                Json body = Json::object();
                // The page goes out as text: page 2 is sent as "2".
                body["page"] = QString::number(page).toStdString();
                if (const auto search = nonEmpty(m_inFlight.search))
                    body["search"] = search->toStdString();
                if (const auto start = nonEmpty(m_inFlight.startDate))
                    body["start_date"] = start->toStdString();
                if (const auto end = nonEmpty(m_inFlight.endDate))
                    body["end_date"] = end->toStdString();
                return body;
            },
        .rows =
            [this](const simdjson::dom::element& root) {
                EmployeeCommissionListEntity reply = commission::readEmployeeCommissions(root);
                // A reply without rows changes nothing: not the rows, not the paging.
                if (!reply.data)
                    throw std::runtime_error("the reply holds no data");
                // The total is kept in a member because hasMore below gets the envelope, not this
                // entity, so rows has to run first. A reply without a total counts as 0, which
                // ends the paging.
                m_replyTotalPages = reply.totalPage.value_or(0);
                return *reply.data;
            },
        .hasMore =
            [this](const ListEnvelope&, int page, qsizetype) {
                totalPages.set(int(m_replyTotalPages));
                // With 3 pages in all, page 2 has more (2 < 3) and page 3 has none.
                return page < m_replyTotalPages;
            },
        .errorText = QStringLiteral("Error fetching commission list: "),
    };
}

GenericServiceSelectionController& GenericManageCommissionController::_picker() const { return m_picker->serviceSelectionController(); }

void GenericManageCommissionController::onInit()
{
    // Rows already held are not loaded again. The first load is silent, so it does not raise
    // isLoading.
    if (commissions.rows.peek().isEmpty())
        bx::startDetached(fetchCommissionList({.page = 1, .silent = true}), QStringLiteral("commission list"));
}

// ---- the list ----

QCoro::Task<void> GenericManageCommissionController::fetchCommissionList(CommissionListArgs args)
{
    if (pendingFetch) {
        AppLogger::d(QStringLiteral("Commission list fetch already in progress, awaiting existing request."));
        // A further page only waits; a new search, range or refresh runs after the load on its way.
        if (args.page == 1)
            m_latestAsked = std::move(args);
        // A caller that asked for a further page returns from here without that page having been
        // loaded by its own request. A page-one caller relies on the loop below, in the run it
        // joined, to pick up m_latestAsked.
        co_await pendingFetch.join(this);
        co_return;
    }
    // Lives until the coroutine ends, so the follow-up loads of the loop belong to the same run.
    const auto run = pendingFetch.start();
    CommissionListArgs current = std::move(args);
    for (;;) {
        co_await _doFetchCommissionList(current);
        if (!m_latestAsked)
            break;
        // Taken out and reset before the next load starts, so a request arriving during that load
        // is seen as a new one. Only the newest survives: if "a", "ab" and "abc" are searched
        // during one load, only "abc" is loaded afterwards.
        CommissionListArgs next = std::move(*m_latestAsked);
        m_latestAsked.reset();
        // Compared with the load that has just finished. If the user searches B and then A again
        // while A is loading, the stored request equals the current one and the loop ends without
        // asking twice.
        if (sameLoad(next, current))
            break;
        current = std::move(next);
    }
}

QCoro::Task<void> GenericManageCommissionController::_doFetchCommissionList(CommissionListArgs args)
{
    if (args.isRefresh)
        commissions.reset();
    const bool firstPage = args.page == 1;
    // Optional so that a silent load, or a further page, holds nothing. When filled, it is
    // released as the coroutine ends, whichever way it ends.
    std::optional<bx::LoadingCount::Hold> loading;
    if (firstPage) {
        hasLoaded.set(false);
        if (!args.silent)
            loading.emplace(m_loads.start());
    }
    // The guard below runs when the coroutine frame is torn down, which can be after the
    // controller is gone, hence the tracked pointer instead of this. It also sets hasLoaded after
    // a failed load, so a first-page load does not stay marked as unfinished.
    const QPointer<GenericManageCommissionController> self(this);
    const auto done = qScopeGuard([self, firstPage] {
        if (self && firstPage)
            self->hasLoaded.set(true);
    });
    // Must be set before the query starts, since its body callback reads the search and dates from
    // here. Running one load at a time keeps a later request from overwriting them midway.
    m_inFlight = args;
    // args.page only chooses between the two calls; the number sent is the one the query hands to
    // its body callback.
    if (firstPage)
        co_await commissions.reload();
    else
        co_await commissions.loadMore();
}

CommissionListArgs GenericManageCommissionController::_pageOneArgs(bool isRefresh, bool silent, bool withDates) const
{
    // Copies the search as it stands now; later changes to the query's fields do not reach a
    // request already made.
    CommissionListArgs args{.page = 1, .search = commissions.searchOrNone(), .isRefresh = isRefresh, .silent = silent};
    if (withDates) {
        args.startDate = commissions.startDateText();
        args.endDate = commissions.endDateText();
    }
    return args;
}

void GenericManageCommissionController::searchCommissions(const QString& query)
{
    commissions.searchText.set(query);
    CommissionListArgs args = _pageOneArgs(true, true, true);
    // Sends exactly the text passed in rather than what searchOrNone gives. An empty query drops
    // the search key, which asks for the unfiltered list within the current dates.
    args.search = query;
    bx::startDetached(fetchCommissionList(std::move(args)), QStringLiteral("commission search"));
}

QCoro::Task<void> GenericManageCommissionController::loadMoreCommissions()
{
    // On page 2 of 3 this goes on to ask for page 3; on page 3 it stops. totalPages starts at 0,
    // so nothing further is asked before a reply has set it.
    if (commissions.page.peek() >= totalPages.peek() || commissions.isLoadingMore.peek())
        co_return;
    CommissionListArgs args = _pageOneArgs(false, true, true);
    // The other arguments repeat the current search and dates, so the new page continues the same
    // filtered list. isRefresh is false, so the query is not reset.
    args.page = commissions.page.peek() + 1;
    co_await fetchCommissionList(std::move(args));
}

QCoro::Task<void> GenericManageCommissionController::applyDateFilter() { co_await fetchCommissionList(_pageOneArgs(true, false, true)); }

QCoro::Task<void> GenericManageCommissionController::clearDateFilter()
{
    // The range is cleared before applyDateFilter, which reads it back from these fields. The
    // search text is kept.
    commissions.startDate.set(std::nullopt);
    commissions.endDate.set(std::nullopt);
    commissions.preset.set(QString());
    co_await applyDateFilter();
}

void GenericManageCommissionController::_storeRange(QDate start, QDate end, const QString& label)
{
    // Both dates are stored before the load is started, because the request takes its range from
    // these fields and not from the parameters.
    commissions.startDate.set(start);
    commissions.endDate.set(end);
    commissions.preset.set(label);
    bx::startDetached(applyDateFilter(), QStringLiteral("commission date filter"));
}

// Defines one preset method per use. The second argument is pasted after DatePresetHelper::, so
// (setPresetToday, setToday) gives a setPresetToday() that calls DatePresetHelper::setToday, and
// the range it reports goes to _storeRange.
#define BX_COMMISSION_PRESET(method, helper)                                                                                        \
    void GenericManageCommissionController::method()                                                                                \
    {                                                                                                                               \
        DatePresetHelper::helper([this](QDate start, QDate end, const QString& label) { _storeRange(start, end, label); });        \
    }
BX_COMMISSION_PRESET(setPresetToday, setToday)
BX_COMMISSION_PRESET(setPresetYesterday, setYesterday)
BX_COMMISSION_PRESET(setPresetLast7Days, setLast7Days)
BX_COMMISSION_PRESET(setPresetLast30Days, setLast30Days)
BX_COMMISSION_PRESET(setPresetThisMonth, setThisMonth)
BX_COMMISSION_PRESET(setPresetLastMonth, setLastMonth)
#undef BX_COMMISSION_PRESET

void GenericManageCommissionController::setCustomRange(QDate start, QDate end)
{
    DatePresetHelper::setCustomRange(start, end, [this](QDate s, QDate e, const QString& label) { _storeRange(s, e, label); });
}

QCoro::Task<void> GenericManageCommissionController::refreshAllData(bool silent)
{
    // The two refreshes run in order: employees are asked for only once the list load, or the run
    // it joined, has ended.
    co_await fetchCommissionList(_pageOneArgs(true, silent, true));
    co_await refreshEmployeeList();
}

QCoro::Task<void> GenericManageCommissionController::refreshEmployeeList()
{
    // The loader may be an empty function, and calling that would throw; without one there is
    // nothing to refresh.
    if (fetchEmployees)
        co_await bx::ownedBy(this, fetchEmployees());
}

std::function<QCoro::Task<void>()> GenericManageCommissionController::employeeListRefresher()
{
    // The returned function may be called after this controller is destroyed; it then hands back a
    // finished task. The lambda returns the task instead of awaiting it, so it is not a coroutine
    // itself and its capture need not outlive the call.
    const QPointer<GenericManageCommissionController> self(this);
    return [self]() -> QCoro::Task<void> { return self ? self->refreshEmployeeList() : bx::finishedTask(); };
}

// ---- one employee's rule set ----

QCoro::Task<void> GenericManageCommissionController::fetchCommissionDetails(QString employeeId)
{
    // Uses the same endpoint as the list, but names an employee instead of a page.
    Json body = Json::object();
    body["employee_id"] = employeeId.toStdString();
    const auto reply = co_await serverCall<commission::EmployeeCommissionReply>(
        this, {.endpoint = QStringLiteral("garage_shop_employee_commission_list"), .body = std::move(body)});
    if (!reply.hasRecord())
        co_return;
    // Only the asked employee's own record: another employee's rules never fill this one's form.
    std::optional<Row> found;
    for (const Row& row : reply->entity.data.value_or(QList<Row>())) {
        if (row.id && QString::number(*row.id) == employeeId) {
            found = row;
            break;
        }
    }
    // If no row has the asked id, found is empty and this clears the previous selection.
    selectedCommission.set(std::move(found));
}

void GenericManageCommissionController::selectCommission(EmployeeCommissionListData record) { selectedCommission.set(std::move(record)); }

QCoro::Task<void> GenericManageCommissionController::_loadCataloguesWhenEmpty()
{
    GenericServiceSelectionController& picker = _picker();
    // Each catalogue is checked separately, so a filled service list does not keep the parts from
    // being loaded.
    if (picker.serviceList.peek().isEmpty())
        co_await bx::ownedBy(this, m_picker->fetchServiceList({}));
    if (picker.vehicleproductList.peek().isEmpty())
        co_await bx::ownedBy(this, m_picker->fetchSpareproductList({}));
}

QCoro::Task<void> GenericManageCommissionController::getCommissionForEdit(QString employeeId)
{
    showValidation.set(false);
    co_await _loadCataloguesWhenEmpty();
    const auto& held = selectedCommission.peek();
    // A record already chosen through selectCommission is reused when its id matches, which saves
    // the request.
    if (held && held->id && QString::number(*held->id) == employeeId)
        AppLogger::d(QStringLiteral("Commission details for employee ") + employeeId + QStringLiteral(" already loaded, skipping API call."));
    else
        co_await fetchCommissionDetails(employeeId);
    // Takes a copy, so the record handed on does not depend on the observable state. Without a
    // record the form is not filled.
    if (const auto record = selectedCommission.peek())
        _populateFormForEdit(*record);
}

QCoro::Task<void> GenericManageCommissionController::selectEmployee(std::optional<EmployeeListData> employee)
{
    // Read before the employee is moved from on the next line.
    const std::optional<qint64> id = employee ? employee->id : std::nullopt;
    selectedEmployee.set(std::move(employee));
    selectedEmployeeId.set(id ? QString::number(*id) : QString());
    if (showValidation.peek())
        showValidation.set(false);
    // No employee, or one without an id, has no rules to look up, so the form is emptied.
    if (!id) {
        clearAllSelections();
        co_return;
    }
    co_await _checkAndLoadExistingCommission(QString::number(*id));
}

QCoro::Task<void> GenericManageCommissionController::_checkAndLoadExistingCommission(QString employeeId)
{
    isCheckingExisting.set(true);
    const QPointer<GenericManageCommissionController> self(this);
    // Lowers the flag on every way out, including an exception, and skips it if the controller has
    // gone meanwhile.
    const auto done = qScopeGuard([self] {
        if (self)
            self->isCheckingExisting.set(false);
    });
    try {
        co_await _loadCataloguesWhenEmpty();
        co_await fetchCommissionDetails(employeeId);
        const auto record = selectedCommission.peek();
        // A list that is present but empty counts as no rules. One service rule with no product
        // list is enough for edit mode.
        const bool hasRules = record && ((record->serviceCommission && !record->serviceCommission->isEmpty()) ||
                                         (record->productCommission && !record->productCommission->isEmpty()));
        if (!hasRules) {
            // No rules yet: the form adds them. Picked complaints stay.
            isEditMode.set(false);
            // Cleared piece by piece rather than with clearAllSelections, which would also drop
            // the employee just chosen.
            GenericServiceSelectionController& picker = _picker();
            picker.selectedServices.set({});
            picker.selectedVehicleProducts.set({});
            servicePrices.clear();
            productPrices.clear();
            picker.clearCommissionControllers();
            showValidation.set(false);
        } else {
            _populateFormForEdit(*record);
            isEditMode.set(true);
        }
    } catch (const std::exception& e) {
        // The error ends here: the form, including the chosen employee, is cleared and the
        // awaiting caller sees a normal finish.
        AppLogger::e(QStringLiteral("Error loading the employee's commission: ") + QString::fromUtf8(e.what()));
        isEditMode.set(false);
        clearAllSelections();
    }
}

void GenericManageCommissionController::_populateFormForEdit(const EmployeeCommissionListData& record)
{
    showValidation.set(false);
    isEditMode.set(true);

    std::optional<EmployeeListData> employee;
    if (getEmployees) {
        for (const EmployeeListData& e : getEmployees()) {
            if (e.id && record.id && *e.id == *record.id) {
                employee = e;
                break;
            }
        }
    }
    if (!employee) {
        EmployeeListData built;
        built.id = record.id;
        built.username = record.username;
        built.email = record.email.isEmpty() ? std::nullopt : std::optional<QString>(record.email.text());
        built.phoneno = record.phoneno;
        built.countryCode = record.countryCode;
        employee = std::move(built);
    }
    selectedEmployee.set(std::move(employee));
    selectedEmployeeId.set(record.id ? QString::number(*record.id) : QString());

    GenericServiceSelectionController& picker = _picker();
    // Emptied before filling, so items and prices of the employee shown before do not mix with
    // this one's.
    commission::clearPicked(picker, servicePrices, productPrices);

    QList<ServiceListVehicleService> services;
    for (const EmployeeCommissionListDataServiceCommission& entry : record.serviceCommission.value_or(QList<EmployeeCommissionListDataServiceCommission>())) {
        std::shared_ptr<ServiceListVehicleService> known;
        for (const auto& row : picker.serviceList.peek()) {
            // The check on entry.serviceId matters: without it, a catalogue row with no id would
            // equal an entry with no id and be taken as its match.
            if (row && entry.serviceId && row->id == entry.serviceId) {
                known = row;
                break;
            }
        }
        QString price;
        // The price saved with the rule wins, then the catalogue price, then "0". A rule saved at
        // "450" keeps 450 even if the catalogue now says 500; with an empty saved price it becomes
        // 500.
        if (entry.servicePrice && !entry.servicePrice->isEmpty())
            price = *entry.servicePrice;
        else if (known)
            price = commission::decimalText(known->price);
        else
            price = QStringLiteral("0");
        if (entry.serviceId)
            servicePrices.insert(*entry.serviceId, price);
        ServiceListVehicleService item;
        item.id = known ? known->id : entry.serviceId;
        item.name = known ? known->name : entry.serviceName.value_or(QStringLiteral("Unknown Service"));
        // The reference price is not carried by the picked item; it is in servicePrices and in the
        // price field set below.
        item.price = 0.0;
        services.append(item);
        // Fields are keyed by id, so an item without one is still listed as picked but gets no
        // price or commission field.
        if (!item.id)
            continue;
        // The text is also set explicitly, so the field shows this price whether or not the getter
        // applies its initial text to an existing field.
        picker.getPriceController(*item.id, price)->setText(price);
        TextEditingController* amount = picker.getCommissionController(*item.id, QString());
        amount->setText(entry.commission.value_or(QString()));
    }

    QList<VehicleProductListVehicleProducts> parts;
    for (const EmployeeCommissionListDataProductCommission& entry : record.productCommission.value_or(QList<EmployeeCommissionListDataProductCommission>())) {
        std::shared_ptr<VehicleProductListVehicleProducts> known;
        for (const auto& row : picker.vehicleproductList.peek()) {
            // Parts follow the same matching and price order as the services above.
            if (row && entry.productId && row->id == entry.productId) {
                known = row;
                break;
            }
        }
        QString price;
        if (entry.partPrice && !entry.partPrice->isEmpty())
            price = *entry.partPrice;
        else if (known)
            price = commission::decimalText(known->price);
        else
            price = QStringLiteral("0");
        if (entry.productId)
            productPrices.insert(*entry.productId, price);
        VehicleProductListVehicleProducts item;
        item.id = known ? known->id : entry.productId;
        item.name = known ? known->name : entry.name.value_or(QStringLiteral("Unknown Part"));
        item.price = 0.0;
        parts.append(item);
        if (!item.id)
            continue;
        picker.getvehicleproductsPriceController(*item.id, price)->setText(price);
        picker.getVehicleProductCommissionController(*item.id, QString())->setText(entry.commission.value_or(QString()));
        bool parsed = false;
        const double quantity = entry.quantity.value_or(QStringLiteral("1.0")).trimmed().toDouble(&parsed);
        // Asked before the part is picked: picking gives a part without a quantity the default 1.
        picker.getVehicleProductQuantityController(*item.id, parsed ? quantity : 1.0);
    }
    // The selections are set last, once prices, amounts and quantities are in place, so whatever
    // reacts to them finds the fields filled.
    picker.selectedServices.set(services);
    picker.selectedVehicleProducts.set(parts);
}

void GenericManageCommissionController::clearAllSelections()
{
    // selectedCommission is not touched here, so a record already fetched stays available to
    // getCommissionForEdit.
    isEditMode.set(false);
    selectedEmployee.set(std::nullopt);
    selectedEmployeeId.set(QString());
    commission::clearPicked(_picker(), servicePrices, productPrices);
    showValidation.set(false);
}

// Gives an empty list when no reader was supplied, so callers need no check of their own.
QList<EmployeeListData> GenericManageCommissionController::_getEmployeeList() const { return getEmployees ? getEmployees() : QList<EmployeeListData>(); }
