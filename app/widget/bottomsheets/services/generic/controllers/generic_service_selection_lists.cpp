// The three catalogue lists: pages, search, the order they are shown in, and the loads for the
// signed-in employee or the chosen employees.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/api/server_call.h"
#include "app/utils/helper/employee_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <numeric>
#include <tuple>

using Json = nlohmann::ordered_json;

namespace {

// Gives the position of the first row with that id, or -1. Null rows are skipped. Two empty
// optionals compare equal, so an empty id finds the first row that has no id; callers that must
// not match such rows test the id first.
template <class Row>
int indexOfId(const QList<std::shared_ptr<Row>>& rows, std::optional<qint64> id)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i] && rows[i]->id == id)
            return i;
    }
    return -1;
}

// The catalogue's switch of each row: a row's own flag replaces the line's; a row without one
// counts as off only for a line that has none yet.
template <class Row>
void recordGstSwitches(QMap<qint64, bool>& switches, const QList<std::shared_ptr<Row>>& rows)
{
    // Rows without an id have no key in the map and are passed over. For example, with 7 switched
    // on, a row 7 whose isGst is 0 turns it off, while a row 7 with no flag leaves it on.
    for (const auto& row : rows) {
        if (!row || !row->id)
            continue;
        if (row->isGst)
            switches.insert(*row->id, *row->isGst == 1);
        else if (!switches.contains(*row->id))
            switches.insert(*row->id, false);
    }
}

// Picks the GST flag of a merged line in order of precedence: the switch held for the id, then the
// fresh row's flag, then the picked line's, then 0. The page loads record the switches of their
// rows before merging, so for a row with an id the first test decides.
template <class Switches>
std::optional<qint64> mergedGst(const Switches& switches, std::optional<qint64> id, std::optional<qint64> fresh, std::optional<qint64> picked)
{
    if (id && switches.contains(*id))
        return switches.value(*id) ? 1 : 0;
    if (fresh)
        return fresh;
    if (picked)
        return picked;
    return 0;
}

// Builds a line from the fresh catalogue row while keeping what belongs to the pick: its price and
// purchase price when they are set, and its isAmcService, amcRemainingQuantity and
// amcSubscriptionId. A new field on the record has to be copied here as well, otherwise it falls
// back to its default whenever a first page is merged.
ServiceListVehicleService mergeService(const ServiceListVehicleService& fresh, const ServiceListVehicleService& picked,
                                       const QMap<qint64, bool>& switches)
{
    ServiceListVehicleService m;
    m.id = fresh.id;
    m.name = fresh.name;
    m.profileId = fresh.profileId;
    m.categoryId = fresh.categoryId;
    m.subCategoryId = fresh.subCategoryId;
    m.sequence = fresh.sequence;
    m.isFavourite = fresh.isFavourite;
    m.hsnCode = fresh.hsnCode;
    m.gstTax = fresh.gstTax;
    m.unitOfMeasure = fresh.unitOfMeasure;
    m.mrp = fresh.mrp;
    m.description = fresh.description;
    m.status = fresh.status;
    m.ownerTag = fresh.ownerTag;
    m.sellingPrice = fresh.sellingPrice;
    m.sellingPriceGst = fresh.sellingPriceGst;
    m.purchasePriceGst = fresh.purchasePriceGst;
    m.quantity = fresh.quantity;
    m.reverseCharge = fresh.reverseCharge;
    m.timeAgo = fresh.timeAgo;
    m.updateCheck = fresh.updateCheck;
    m.serviceImage = fresh.serviceImage;
    m.serviceSpecification = fresh.serviceSpecification;
    const bool amc = picked.isAmcService == QStringLiteral("1");
    // A picked price above 0 survives the merge. A picked 0 against a fresh 250 becomes 250, but
    // when isAmcService is "1" the 0 is kept, because there a zero price is meant and must not be
    // refilled from the catalogue.
    m.price = picked.price.value_or(0.0) > 0 || amc ? picked.price : std::optional(fresh.price.value_or(0.0));
    const QString pickedPurchase = picked.purchasePrice.value_or(QString()).trimmed();
    // The purchase price is text here, so being unset is judged by the text: blank or exactly "0"
    // takes the fresh value, and anything else stays as picked.
    m.purchasePrice = !pickedPurchase.isEmpty() && pickedPurchase != QLatin1String("0") ? picked.purchasePrice : fresh.purchasePrice;
    m.isGst = mergedGst(switches, fresh.id, fresh.isGst, picked.isGst);
    m.isAmcService = picked.isAmcService;
    m.amcRemainingQuantity = picked.amcRemainingQuantity;
    m.amcSubscriptionId = picked.amcSubscriptionId;
    // The test is for presence and not for content, so a fresh list that is present but empty
    // still replaces the picked one.
    m.employeeCommission = fresh.employeeCommission ? fresh.employeeCommission : picked.employeeCommission;
    return m;
}

// The counterpart of mergeService for parts. Both prices are numbers here, so one rule serves
// them: above 0 the picked value stays, otherwise the fresh one is used, and 0 when the row has
// none.
VehicleProductListVehicleProducts mergePart(const VehicleProductListVehicleProducts& fresh, const VehicleProductListVehicleProducts& picked,
                                            const QMap<qint64, bool>& switches)
{
    VehicleProductListVehicleProducts m;
    m.id = fresh.id;
    m.name = fresh.name;
    m.isFavourite = fresh.isFavourite;
    m.hsnCode = fresh.hsnCode;
    m.gstTax = fresh.gstTax;
    m.quantity = fresh.quantity;
    m.stockMaintain = fresh.stockMaintain;
    m.price = picked.price.value_or(0.0) > 0 ? picked.price : fresh.price.value_or(0.0);
    m.purchasePrice = picked.purchasePrice.value_or(0.0) > 0 ? picked.purchasePrice : fresh.purchasePrice.value_or(0.0);
    m.isGst = mergedGst(switches, fresh.id, fresh.isGst, picked.isGst);
    m.employeeCommission = fresh.employeeCommission ? fresh.employeeCommission : picked.employeeCommission;
    return m;
}

// "employee_id": the list's ids above 0 joined by ",", else the single id when above 0.
void addEmployees(Json& body, const std::optional<QList<qint64>>& ids, std::optional<qint64> single)
{
    // A list that is not empty settles the matter even when none of its ids can be sent. The ids
    // 0, 7 and 12 go out as "7,12"; a list holding just 0 leaves the key out, and a single id of 5
    // is then not used either.
    if (ids && !ids->isEmpty()) {
        QStringList kept;
        for (qint64 id : *ids) {
            if (id > 0)
                kept << QString::number(id);
        }
        if (!kept.isEmpty())
            body["employee_id"] = kept.join(QLatin1Char(',')).toStdString();
        return;
    }
    if (single && *single > 0)
        body["employee_id"] = std::to_string(*single);
}

// The id is sent as text, and the key is left out entirely when the id is missing, 0 or negative.
void addCoreService(Json& body, std::optional<qint64> id)
{
    if (id && *id > 0)
        body["core_service_id"] = std::to_string(*id);
}

// Positions of `count` items in display order; `key(i)` gives the ranks, smaller first.
template <class Key>
QList<int> displayOrder(int count, Key key)
{
    // Sorts positions instead of rows, so the caller's list stays untouched and no row is copied
    // during the sort. The key is computed twice for each comparison, so it should stay cheap.
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

// Lowercases just the value, so the needle must already be lower case or it can miss. A missing
// value never matches.
bool containsText(const std::optional<QString>& value, const QString& needle)
{
    return value && value->toLower().contains(needle);
}

} // namespace

// ---- loading a page ----

QCoro::Task<void> GenericServiceSelectionController::fetchServiceList(CatalogueQuery query)
{
    // A reset counts as a first page whatever page number comes with it. First pages replace the
    // list and the remembered filters; further pages add to the list and reuse those filters.
    const bool first = query.reset || query.page == 1;
    // The two flags tell a further page from a whole load. A first page for a search text raises
    // neither of them.
    if (!first)
        isLoadingMoreServices.set(true);
    else if (!query.search || query.search->isEmpty())
        servicesLoading.set(true);
    // What is remembered here is what loadMoreServices sends again, so that page 2 continues the
    // same search for the same employees as page 1.
    if (first) {
        lastServiceSearch = query.search;
        lastServiceEmployeeId = query.employeeId ? query.employeeId : selectedEmployeeId.peek();
        // With no list in the query the chosen employees are taken, and addEmployees prefers a
        // list to a single id. With 3 and 5 chosen, a query that names just employee 5 therefore
        // still sends "3,5".
        lastServiceEmployeeIds = query.employeeIds                        ? query.employeeIds
                                 : !selectedEmployeeIds.peek().isEmpty() ? std::optional(selectedEmployeeIds.peek())
                                                                          : std::nullopt;
        // A query without a core service keeps the earlier one, so the choice carries over to
        // later loads until another id replaces it.
        if (query.coreServiceId)
            coreServiceId = query.coreServiceId;
    }
    // Each first page starts a new generation, and a further page joins the current one. If page 2
    // leaves under generation 4 and a search then starts generation 5, the late page 2 no longer
    // matches and its rows are dropped instead of landing in the new list.
    const quint64 generation = first ? ++m_serviceGeneration : m_serviceGeneration;

    Json body = Json::object();
    // A first page has just stored its own search, so the fallback to the remembered text matters
    // for further pages that come without one.
    if (const std::optional<QString> search = query.search ? query.search : lastServiceSearch)
        body["search"] = search->toStdString();
    body["page"] = query.page;
    body["status"] = serviceFilterType.peek().toStdString();
    if (entryType.peek() == QLatin1String("GstExpense"))
        body["service_type"] = "expense";
    addEmployees(body, query.employeeIds ? query.employeeIds : lastServiceEmployeeIds,
                 query.employeeId ? query.employeeId : lastServiceEmployeeId ? lastServiceEmployeeId : selectedEmployeeId.peek());
    addCoreService(body, query.coreServiceId ? query.coreServiceId : coreServiceId);

    const auto reply = co_await serverCall<ServiceListEntity>(this, {.endpoint = serviceListUrl, .body = std::move(body)});
    // The generation is compared after the wait, since another first page may have started
    // meanwhile. The list and the picks are likewise read after this point, so a pick made while
    // the request was running is part of the merge.
    if (reply.hasRecord() && generation == m_serviceGeneration) {
        const QList<ServiceRow> rows = reply->vehicleService.value_or(QList<ServiceRow>());
        QList<ServiceRow> list = first ? rows : serviceList.peek();
        if (first) {
            // Has to run before the merge loop, because mergeService reads the flag of each line
            // from these switches.
            recordGstSwitches(serviceIsGstOn, rows);
            QList<ServiceListVehicleService> picked = selectedServices.peek();
            bool merged = false;
            // Brings the picks and the new page together in both directions: a pick found in the
            // page is refreshed from its row, and a pick the page lacks is added to the list so
            // that it stays visible under a search that does not return it.
            for (ServiceListVehicleService& line : picked) {
                if (!line.id)
                    continue;
                const int inPage = indexOfId(rows, line.id);
                if (inPage < 0) {
                    // The page was searched above, while this searches the growing list, so a pick
                    // that occurs twice is added once.
                    if (indexOfId(list, line.id) < 0)
                        list.append(std::make_shared<ServiceListVehicleService>(line));
                    continue;
                }
                // From here the line is the merged one. It keeps the id of the row it was found
                // by, so the lookup in the list on the next line cannot fail.
                line = mergeService(*rows[inPage], line, serviceIsGstOn);
                // The list gets its own copy of the merged line, so a later change to the picked
                // line does not reach the catalogue row by itself.
                list[indexOfId(list, line.id)] = std::make_shared<ServiceListVehicleService>(line);
                merged = true;
            }
            serviceList.set(list);
            // The picks are written back just when a line was merged; otherwise they are unchanged
            // and need no new value.
            if (merged)
                selectedServices.set(picked);
        } else {
            QList<ServiceRow> appended;
            // Leaves out rows that the list already holds, including picks that were added on page
            // 1 and turn up again now, and rows repeated within this page. Such a pick keeps the
            // entry it got on page 1 and is not merged again.
            for (const ServiceRow& row : rows) {
                if (row && indexOfId(list, row->id) < 0 && indexOfId(appended, row->id) < 0)
                    appended.append(row);
            }
            // Just the appended rows are recorded, so a repeated row cannot overturn the switch of
            // a line that is already shown.
            recordGstSwitches(serviceIsGstOn, appended);
            list.append(appended);
            serviceList.set(list);
        }
        // Judged by what the server sent and not by what was added: a page made up of known rows
        // still lets paging go on, and an empty page ends it.
        hasMoreServices.set(!rows.isEmpty());
        // The page number moves on after an accepted reply and not before, so a page that failed
        // is the one asked for next time.
        servicePage.set(query.page);
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching services: ") + reply.errorText());
    }
    // Reached for failed and outdated replies as well. A flag left on would make loadMoreServices
    // return without loading.
    servicesLoading.set(false);
    isLoadingMoreServices.set(false);
}

// Follows the same course as fetchServiceList, with its own remembered filters, generation and
// switches, so a reload of the parts does not outdate a service request. The core service id is
// the one value the three loads share.
QCoro::Task<void> GenericServiceSelectionController::fetchSpareproductList(CatalogueQuery query)
{
    const bool first = query.reset || query.page == 1;
    if (!first)
        isLoadingMoreVehicleProducts.set(true);
    else if (!query.search || query.search->isEmpty())
        productsLoading.set(true);
    if (first) {
        lastVehicleProductSearch = query.search;
        lastVehicleProductEmployeeId = query.employeeId ? query.employeeId : selectedEmployeeId.peek();
        lastVehicleProductEmployeeIds = query.employeeIds                        ? query.employeeIds
                                        : !selectedEmployeeIds.peek().isEmpty() ? std::optional(selectedEmployeeIds.peek())
                                                                                 : std::nullopt;
        if (query.coreServiceId)
            coreServiceId = query.coreServiceId;
    }
    // Counted apart from the services and complaints: a new part search makes just the earlier
    // part requests outdated.
    const quint64 generation = first ? ++m_partGeneration : m_partGeneration;

    Json body = Json::object();
    if (const std::optional<QString> search = query.search ? query.search : lastVehicleProductSearch)
        body["search"] = search->toStdString();
    body["page"] = query.page;
    body["status"] = productFilterType.peek().toStdString();
    addEmployees(body, query.employeeIds ? query.employeeIds : lastVehicleProductEmployeeIds,
                 query.employeeId                 ? query.employeeId
                 : lastVehicleProductEmployeeId ? lastVehicleProductEmployeeId
                                                : selectedEmployeeId.peek());
    addCoreService(body, query.coreServiceId ? query.coreServiceId : coreServiceId);

    const auto reply = co_await serverCall<VehicleProductListEntity>(this, {.endpoint = productListUrl, .body = std::move(body)});
    if (reply.hasRecord() && generation == m_partGeneration) {
        const QList<PartRow> rows = reply->vehicleProducts.value_or(QList<PartRow>());
        QList<PartRow> list = first ? rows : vehicleproductList.peek();
        if (first) {
            recordGstSwitches(productIsGstOn, rows);
            QList<VehicleProductListVehicleProducts> picked = selectedVehicleProducts.peek();
            bool merged = false;
            for (VehicleProductListVehicleProducts& line : picked) {
                if (!line.id)
                    continue;
                const int inPage = indexOfId(rows, line.id);
                if (inPage < 0) {
                    if (indexOfId(list, line.id) < 0)
                        list.append(std::make_shared<VehicleProductListVehicleProducts>(line));
                    continue;
                }
                // Works on the switches recorded a few lines above, in the same order as for
                // services.
                line = mergePart(*rows[inPage], line, productIsGstOn);
                list[indexOfId(list, line.id)] = std::make_shared<VehicleProductListVehicleProducts>(line);
                merged = true;
            }
            vehicleproductList.set(list);
            if (merged)
                selectedVehicleProducts.set(picked);
            // Runs once the merged picks are stored. Further pages do not touch the picks and skip
            // this step.
            _ensurePartQuantities();
        } else {
            QList<PartRow> appended;
            for (const PartRow& row : rows) {
                if (row && indexOfId(list, row->id) < 0 && indexOfId(appended, row->id) < 0)
                    appended.append(row);
            }
            recordGstSwitches(productIsGstOn, appended);
            list.append(appended);
            vehicleproductList.set(list);
        }
        hasMoreVehicleProducts.set(!rows.isEmpty());
        vehicleProductPage.set(query.page);
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching vehicle parts: ") + reply.errorText());
    }
    productsLoading.set(false);
    isLoadingMoreVehicleProducts.set(false);
}

// The simpler variant for complaints: no employees, status or switches are involved, and the rows
// are plain values. Picks are kept in view but not merged with fresh rows.
QCoro::Task<void> GenericServiceSelectionController::complaintServiceList(CatalogueQuery query)
{
    const bool first = query.reset || query.page == 1;
    if (!first)
        isLoadingMoreComplaints.set(true);
    else if (!query.search || query.search->isEmpty())
        complainServicesLoading.set(true);
    if (first) {
        lastComplaintSearch = query.search;
        if (query.coreServiceId)
            coreServiceId = query.coreServiceId;
    }
    const quint64 generation = first ? ++m_complaintGeneration : m_complaintGeneration;

    Json body = Json::object();
    if (const std::optional<QString> search = query.search ? query.search : lastComplaintSearch)
        body["search"] = search->toStdString();
    body["page"] = query.page;
    addCoreService(body, query.coreServiceId ? query.coreServiceId : coreServiceId);

    const auto reply = co_await serverCall<ComplainListEntity>(this, {.endpoint = QStringLiteral("complaint_list"), .body = std::move(body)});
    if (reply.hasRecord() && generation == m_complaintGeneration) {
        const QList<ComplainListComplaints> rows = reply->complaints.value_or(QList<ComplainListComplaints>());
        QList<ComplainListComplaints> list = first ? QList<ComplainListComplaints>() : complainServiceList.peek();
        // Captures the list by reference, so it also sees the rows appended during the loops
        // below. That is how an id repeated within a further page, or among the picks, is caught.
        const auto known = [&list](std::optional<qint64> id) {
            return std::any_of(list.begin(), list.end(), [id](const ComplainListComplaints& c) { return c.id == id; });
        };
        // The first page is taken as it comes. From the second page on, rows whose id is already
        // listed are left out.
        for (const ComplainListComplaints& row : rows) {
            if (first || !known(row.id))
                list.append(row);
        }
        if (first) {
            // Picks missing from the page go to the end of the list; a pick without an id is
            // skipped because it could not be told apart from others.
            for (const ComplainListComplaints& picked : selectedComplaints.peek()) {
                if (picked.id && !known(picked.id))
                    list.append(picked);
            }
        }
        complainServiceList.set(list);
        hasMoreComplaints.set(!rows.isEmpty());
        complaintPage.set(query.page);
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching complaint services: ") + reply.errorText());
    }
    complainServicesLoading.set(false);
    isLoadingMoreComplaints.set(false);
}

// ---- further pages ----

QCoro::Task<void> GenericServiceSelectionController::loadMoreServices()
{
    // Repeated scroll events are absorbed here. The load raises the flag before it first waits, so
    // a second call in the meantime returns at once.
    if (isLoadingMoreServices.peek() || !hasMoreServices.peek())
        co_return;
    // Passes the filters of the last first page explicitly, so a change of the chosen employees in
    // between does not mix two selections in one list.
    co_await fetchServiceList({.coreServiceId = coreServiceId,
                               .page = servicePage.peek() + 1,
                               .search = lastServiceSearch,
                               .employeeId = lastServiceEmployeeId,
                               .employeeIds = lastServiceEmployeeIds});
}

QCoro::Task<void> GenericServiceSelectionController::loadMoreVehicleProducts()
{
    if (isLoadingMoreVehicleProducts.peek() || !hasMoreVehicleProducts.peek())
        co_return;
    co_await fetchSpareproductList({.coreServiceId = coreServiceId,
                                    .page = vehicleProductPage.peek() + 1,
                                    .search = lastVehicleProductSearch,
                                    .employeeId = lastVehicleProductEmployeeId,
                                    .employeeIds = lastVehicleProductEmployeeIds});
}

// Complaints are not loaded by employee, so just the search and the core service are carried to
// the next page.
QCoro::Task<void> GenericServiceSelectionController::loadMoreComplaints()
{
    if (isLoadingMoreComplaints.peek() || !hasMoreComplaints.peek())
        co_return;
    co_await complaintServiceList({.coreServiceId = coreServiceId, .page = complaintPage.peek() + 1, .search = lastComplaintSearch});
}

// ---- search ----

namespace {

// Empty: the list without search; one character: nothing; more: that search.
template <class Load>
void runSearch(const QString& query, std::optional<QString>& remembered, bx::Rx<bool>& hasMore, bx::Rx<int>& page, Load load)
{
    // The length is taken after trimming, so " a " counts as one character. Deleting back to a
    // single character leaves the previous results and the remembered search in place.
    const QString text = query.trimmed();
    if (text.size() == 1)
        return;
    if (text.isEmpty())
        remembered.reset();
    // An earlier search may have ended the paging. Without this, loadMore would refuse to go on
    // until a new first page had been accepted.
    hasMore.set(true);
    page.set(1);
    load(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

} // namespace

void GenericServiceSelectionController::onServiceSearchChanged(const QString& query)
{
    // The text is captured by value because the callback runs after the debounce, when the
    // caller's string may be gone. No employee is passed, so fetchServiceList takes the chosen
    // ones.
    serviceSearchDebounce.run([this, query] {
        runSearch(query, lastServiceSearch, hasMoreServices, servicePage, [this](std::optional<QString> search) {
            bx::startDetached(fetchServiceList({.reset = true, .coreServiceId = coreServiceId, .search = std::move(search)}),
                              QStringLiteral("service search"));
        });
    });
}

void GenericServiceSelectionController::onVehicleProductSearchChanged(const QString& query)
{
    vehicleProductSearchDebounce.run([this, query] {
        runSearch(query, lastVehicleProductSearch, hasMoreVehicleProducts, vehicleProductPage, [this](std::optional<QString> search) {
            // The load takes its query by value, so the detached coroutine keeps its own search
            // text after this callback has returned.
            bx::startDetached(fetchSpareproductList({.reset = true, .coreServiceId = coreServiceId, .search = std::move(search)}),
                              QStringLiteral("spare part search"));
        });
    });
}

void GenericServiceSelectionController::onComplaintSearchChanged(const QString& query)
{
    complaintSearchDebounce.run([this, query] {
        runSearch(query, lastComplaintSearch, hasMoreComplaints, complaintPage, [this](std::optional<QString> search) {
            bx::startDetached(complaintServiceList({.reset = true, .coreServiceId = coreServiceId, .search = std::move(search)}),
                              QStringLiteral("complaint search"));
        });
    });
}

// Forgets the filters and empties the three search fields without starting a load itself. Until
// the next one, the sorted lists treat each row as a match, since they read the same remembered
// searches.
void GenericServiceSelectionController::resetSearchState()
{
    lastServiceSearch.reset();
    lastVehicleProductSearch.reset();
    lastComplaintSearch.reset();
    lastServiceEmployeeId.reset();
    lastServiceEmployeeIds.reset();
    lastVehicleProductEmployeeId.reset();
    lastVehicleProductEmployeeIds.reset();
    newServiceController->clear();
    newComplaintController->clear();
    newVehicleProductController->clear();
}

// ---- display order ----

QList<GenericServiceSelectionController::ServiceRow> GenericServiceSelectionController::sortedServiceList() const
{
    const QList<ServiceRow>& rows = serviceList.peek();
    const QString search = lastServiceSearch.value_or(QString()).trimmed().toLower();
    QSet<qint64> picked;
    for (const ServiceListVehicleService& line : selectedServices.peek())
        picked.insert(line.id.value_or(0));
    // false sorts before true, so the negated tests put matches first, then picks, then
    // favourites, then list order. For "oil", row 0 without a match gets (1,1,1,0), a matching
    // favourite at 2 gets (0,1,0,2) and a matching pick at 4 gets (0,0,1,4), which shows 4, 2, 0.
    // Rows that do not match move to the end and are not removed.
    const auto key = [&](int i) {
        const ServiceListVehicleService& s = *rows[i];
        const bool match = search.isEmpty() || containsText(s.name, search) || containsText(s.hsnCode, search);
        return std::tuple(!match, !picked.contains(s.id.value_or(0)), s.isFavourite != QStringLiteral("1"), i);
    };
    QList<ServiceRow> sorted;
    for (int i : displayOrder(int(rows.size()), key))
        sorted.append(rows[i]);
    return sorted;
}

// Ranks by the same four keys as sortedServiceList, against the part search and the picked parts.
// A missing id counts as 0 both in the set and in the row.
QList<GenericServiceSelectionController::PartRow> GenericServiceSelectionController::sortedVehicleProductList() const
{
    const QList<PartRow>& rows = vehicleproductList.peek();
    const QString search = lastVehicleProductSearch.value_or(QString()).trimmed().toLower();
    QSet<qint64> picked;
    for (const VehicleProductListVehicleProducts& line : selectedVehicleProducts.peek())
        picked.insert(line.id.value_or(0));
    const auto key = [&](int i) {
        const VehicleProductListVehicleProducts& p = *rows[i];
        const bool match = search.isEmpty() || containsText(p.name, search) || containsText(p.hsnCode, search);
        return std::tuple(!match, !picked.contains(p.id.value_or(0)), p.isFavourite != QStringLiteral("1"), i);
    };
    QList<PartRow> sorted;
    for (int i : displayOrder(int(rows.size()), key))
        sorted.append(rows[i]);
    return sorted;
}

QList<ComplainListComplaints> GenericServiceSelectionController::sortedComplaintList() const
{
    const QList<ComplainListComplaints>& rows = complainServiceList.peek();
    const QString search = lastComplaintSearch.value_or(QString()).trimmed().toLower();
    QSet<qint64> picked;
    for (const ComplainListComplaints& line : selectedComplaints.peek())
        picked.insert(line.id.value_or(0));
    const auto key = [&](int i) {
        const ComplainListComplaints& c = rows[i];
        // Complaints are matched by name alone, unlike services and parts, which are also found by
        // their HSN code.
        const bool match = search.isEmpty() || containsText(c.name, search);
        return std::tuple(!match, !picked.contains(c.id.value_or(0)), c.isFavourite != QStringLiteral("1"), i);
    };
    QList<ComplainListComplaints> sorted;
    for (int i : displayOrder(int(rows.size()), key))
        sorted.append(rows[i]);
    return sorted;
}

// ---- whole reloads ----

QCoro::Task<void> GenericServiceSelectionController::refreshAllData(bool)
{
    updateGstStatus();
    std::optional<qint64> employee;
    // Text that is not a number converts to 0, and addEmployees does not send a 0.
    if (const std::optional<QString> id = co_await bx::ownedBy(this, EmployeeHelper::getEmployeeProfileId()))
        employee = id->toLongLong();
    // The chosen employees are passed on just when no signed-in employee was found.
    const std::optional<QList<qint64>> employees =
        !employee && !selectedEmployeeIds.peek().isEmpty() ? std::optional(selectedEmployeeIds.peek()) : std::nullopt;

    hasMoreComplaints.set(true);
    complaintPage.set(1);
    // A QCoro task starts running when it is called, so the four loads are under way side by side
    // before the first of them is awaited. The paging state of each list is put back to page 1
    // before its load starts.
    QCoro::Task<void> complaints = complaintServiceList({.reset = true, .coreServiceId = coreServiceId});
    hasMoreServices.set(true);
    servicePage.set(1);
    QCoro::Task<void> services = fetchServiceList({.reset = true, .coreServiceId = coreServiceId, .employeeId = employee, .employeeIds = employees});
    hasMoreVehicleProducts.set(true);
    vehicleProductPage.set(1);
    QCoro::Task<void> parts = fetchSpareproductList({.reset = true, .coreServiceId = coreServiceId, .employeeId = employee, .employeeIds = employees});
    // The plans of the customer the picker serves, when it knows one.
    QCoro::Task<void> plans =
        fetchAmcPlanList(customerId && *customerId > 0 ? std::optional<QString>(QString::number(*customerId)) : std::nullopt);
    // Tasks can be moved but not copied, hence the pointers. Each has its own try, so an exception
    // from one load is logged and the remaining ones are still awaited.
    for (QCoro::Task<void>* load : {&complaints, &services, &parts, &plans}) {
        try {
            co_await std::move(*load);
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error refreshing the picker's lists: ") + QString::fromUtf8(e.what()));
        }
    }
}

QCoro::Task<void> GenericServiceSelectionController::refreshListsForEmployee(std::optional<qint64> employeeId)
{
    selectedEmployeeId.set(employeeId);
    // Without a valid id the choice is cleared and nothing is loaded, so the lists stay as they
    // are.
    if (!employeeId || *employeeId < 1) {
        selectedEmployeeIds.set({});
        co_return;
    }
    // Done before the loads start, because they read the chosen employees when the query brings no
    // list. The employee is added to those already chosen and does not replace them.
    if (!selectedEmployeeIds.peek().contains(*employeeId))
        selectedEmployeeIds.update([&](QList<qint64>& ids) { ids.append(*employeeId); });
    QCoro::Task<void> services = fetchServiceList({.reset = true, .coreServiceId = coreServiceId, .employeeId = employeeId});
    QCoro::Task<void> parts = fetchSpareproductList({.reset = true, .coreServiceId = coreServiceId, .employeeId = employeeId});
    co_await std::move(services);
    co_await std::move(parts);
    // Waits for both loads, since their merges can give the picked lines new commissions from the
    // fresh rows.
    _populateCommissionControllersForSelectedItems(*employeeId);
}

// Unlike refreshListsForEmployee this requests no page; it updates the commissions of the current
// picks. The first id of the list becomes the single employee that later loads can fall back on.
QCoro::Task<void> GenericServiceSelectionController::refreshListsForEmployees(QList<qint64> employeeIds)
{
    selectedEmployeeIds.set(employeeIds);
    if (employeeIds.isEmpty()) {
        selectedEmployeeId.set(std::nullopt);
        co_return;
    }
    selectedEmployeeId.set(employeeIds.first());
    _updateEmployeeCommissionDataForSelectedItems();
    _populateCommissionControllersForSelectedItemsWithMax(employeeIds);
    co_return;
}
