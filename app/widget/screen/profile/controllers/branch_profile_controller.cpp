/*
 * Loads the branch list page by page and settles which branch is active after each successful
 * load. Refresh, search and load-more build a query from the stored filters and pass it to
 * fetchBranchList, which either joins the pending unfiltered request or starts one of its own. A
 * reply is applied only while its ticket is current; it then replaces or extends branchList, moves
 * the paging state on and ends in _syncActiveBranchState. The preset setters only change the
 * filter, so a refresh must follow before the list reflects it.
 */
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"

#include "app/api/server_call.h"
#include "app/core/constants.h"
#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QPointer>
#include <QScopeGuard>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

bool hasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

std::optional<QString> formatted(const std::optional<QDate>& date)
{
    if (!date)
        return std::nullopt;
    return DatePresetHelper::formatDate(*date);
}

// The stored id of the last active branch, written as text (or, by older builds, a number).
QString storedBranchId(const bx::KeyValueStore& store)
{
    // A missing key is read as a Flag so that it falls to the default branch and gives an empty
    // id, like a value of an unexpected kind.
    const QString key = QString::fromLatin1(StoreKeys::kSelectedBranchId);
    switch (store.kindOf(key).value_or(bx::ValueKind::Flag)) {
    case bx::ValueKind::Text:
        return store.getString(key).value_or(QString());
    case bx::ValueKind::Integer:
        return QString::number(*store.getInt(key));
    default:
        return {};
    }
}

QString describe(const GetBranchListBranchs& b)
{
    return QLatin1Char('"') + b.businessName.value_or(QString()) + QLatin1Char('"');
}

// Text for log lines only; an absent id is printed as "null".
QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QStringLiteral("null"); }

} // namespace

// The text controllers are const pointers, so they can only be set in this initialiser list.
// makeText therefore runs while members declared later are not yet constructed, and must not use
// them.
BranchProfileController::BranchProfileController(QObject* parent)
    : QObject(parent), parentBranchController(makeText()), businessNameController(makeText()), gstNumberController(makeText()),
      panNumberController(makeText()), lightBillNumberController(makeText()), addressController(makeText()), locationController(makeText()),
      phoneController(makeText()), phone2Controller(makeText()), phone3Controller(makeText()), emailController(makeText()),
      websiteController(makeText()), aboutBusinessController(makeText()), natureOfBusinessController(makeText()),
      coreBusinessController(makeText()), serviceNameController(makeText())
{
}

BranchProfileController::~BranchProfileController() = default;

BranchProfileController* BranchProfileController::findOrCreate(bool) { return bx::screenController<BranchProfileController>(); }

QCoro::Task<void> BranchProfileController::fetchBranchList(BranchListQuery query)
{
    // `reset` plays no part here: an unfiltered refresh also joins a pending first page instead of
    // sending a second request. An empty search text counts as no search.
    const bool shareable = query.page == 1 && !hasText(query.search) && !query.startDate && !query.endDate;
    if (!shareable) {
        co_await _performFetchBranchList(std::move(query));
        co_return;
    }
    if (branchListFuture) {
        AppLogger::d(QStringLiteral("🔵 [BranchList] fetch already in progress, sharing in-flight request"));
        co_await branchListFuture.join(this);
        co_return;
    }
    // Every caller waiting on this load resumes however it ends.
    const auto run = branchListFuture.start();
    co_await _performFetchBranchList(std::move(query));
}

QCoro::Task<void> BranchProfileController::_performFetchBranchList(BranchListQuery query)
{
    // A first page replaces the list and uses isLoading; a further page appends and uses
    // isLoadingMore.
    const bool first = query.page == 1 || query.reset;
    if (first) {
        // Without `reset` a first page asked for during another load is skipped, not queued; with
        // `reset` it goes ahead and overtakes the running one.
        if (isLoading.peek() && !query.reset)
            co_return;
        isLoading.set(true);
    } else {
        if (isLoadingMore.peek())
            co_return;
        isLoadingMore.set(true);
    }
    // A first page takes a new ticket, which makes every earlier load stale; a further page
    // borrows the current one, as it belongs to the list now shown. If page 2 is on its way under
    // ticket 5 and a new search takes ticket 6, the rows of page 2 are dropped rather than
    // appended to the search result.
    const quint64 ticket = first ? m_pages.next() : m_pages.current();
    // However the request ends, both flags come down (the first of two overlapping loads to
    // end already clears them).
    const auto flagsDown = qScopeGuard([self = QPointer(this)] {
        // The request may outlast the controller, so the flags are touched only if it still
        // exists.
        if (self) {
            self->isLoading.set(false);
            self->isLoadingMore.set(false);
        }
    });

    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = query.page;
    if (hasText(query.search))
        body["search"] = query.search->toStdString();
    if (hasText(query.startDate))
        body["start_date"] = query.startDate->toStdString();
    if (hasText(query.endDate))
        body["end_date"] = query.endDate->toStdString();

    const auto reply = co_await serverCall<GetBranchListEntity>(this, {.endpoint = QStringLiteral("branch_list"), .body = std::move(body)});
    // Both failure exits leave the list, hasMore and currentPage alone. After a failed page 3
    // currentPage is still 2, so the next load-more asks for page 3 again.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching branch list: ") + reply.errorText());
        co_return;
    }
    if (!reply.ok())
        co_return;
    if (!m_pages.isCurrent(ticket)) {
        AppLogger::d(QStringLiteral("🔵 [BranchList] Dropped the reply of an overtaken load (page %1)").arg(query.page));
        co_return;
    }
    // A reply without a branch list counts as an empty page: as a first page it empties the list.
    const QList<GetBranchListBranchs> rows = reply->branchs.value_or(QList<GetBranchListBranchs>());
    if (first)
        branchList.set(rows);
    else
        branchList.update([&](QList<GetBranchListBranchs>& list) { list.append(rows); });
    // The end is recognised only by an empty page. If three pages hold rows, a fourth request is
    // still made, and its empty reply stops further loading.
    hasMore.set(!rows.isEmpty());
    currentPage.set(query.page);

    QStringList names;
    for (const GetBranchListBranchs& b : branchList.peek())
        names << describe(b) + QStringLiteral(" (id:") + idText(b.id) + QStringLiteral(", mainBranchId:") + b.mainBranchId.text() +
                     QStringLiteral(")");
    AppLogger::d(QStringLiteral("🔵 [BranchList] Total branches loaded: ") + QString::number(branchList.peek().size()) +
                 QStringLiteral(" | Names: ") + names.join(QStringLiteral(", ")));
    _syncActiveBranchState();
}

// Picks the active branch in four steps: the first one marked active, the one with the stored id,
// the first main branch, then simply the first row. With rows 4 (sub) and 7 (main), neither
// active, a stored "4" picks 4, while a stored "9" matches nothing and picks 7. An empty list
// leaves the previous selection in place.
void BranchProfileController::_syncActiveBranchState()
{
    const QList<GetBranchListBranchs> branches = branchList.peek();
    if (branches.isEmpty())
        return;
    try {
        // A store that is not open ends in the catch below before anything is changed, so
        // selectedBranch keeps its value and the load still completes normally.
        const std::shared_ptr<bx::KeyValueStore> store = Constants::prefs;
        if (!store)
            throw std::runtime_error("the settings store is not open");
        std::optional<GetBranchListBranchs> chosen;
        for (const GetBranchListBranchs& b : branches) {
            if (b.isActive()) {
                chosen = b;
                break;
            }
        }
        if (!chosen) {
            const QString stored = storedBranchId(*store);
            // The words "null" and "undefined" can stand in the store as text; they are treated as
            // no stored id.
            if (!stored.isEmpty() && stored != QLatin1String("null") && stored != QLatin1String("undefined")) {
                for (const GetBranchListBranchs& b : branches) {
                    if (b.id && QString::number(*b.id) == stored) {
                        chosen = b;
                        break;
                    }
                }
            }
        }
        if (!chosen) {
            for (const GetBranchListBranchs& b : branches) {
                if (!b.isSubBranch()) {
                    chosen = b;
                    break;
                }
            }
        }
        if (!chosen)
            chosen = branches.first();

        selectedBranch.set(chosen);
        // A branch without an id leaves the stored id as it was. The write is not waited for, so
        // the observables change without delay.
        if (chosen->id)
            bx::startDetached(store->setString(QString::fromLatin1(StoreKeys::kSelectedBranchId), QString::number(*chosen->id)),
                              QStringLiteral("store selected_branch_id"));
        // The home screen's copies are updated only while something is registered in the slot.
        if (BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get()) {
            home->selectedBranch().set(chosen);
            home->activeBranch().set(chosen);
        }
        AppLogger::d(QStringLiteral("🟢 [BranchProfileController] Active branch resolved and synced: ") + describe(*chosen) +
                     QStringLiteral(" (ID: ") + idText(chosen->id) + QStringLiteral(", isActive: ") +
                     (chosen->isActive() ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(")"));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error syncing active branch state: ") + QString::fromUtf8(e.what()));
    }
}

// Unset filters stay nullopt, so they are left out of the request and the query can still be
// shared. The page is 1 and `reset` is false until the caller changes them.
BranchListQuery BranchProfileController::filteredQuery() const
{
    BranchListQuery query;
    if (!searchQuery.peek().isEmpty())
        query.search = searchQuery.peek();
    query.startDate = formatted(startDate.peek());
    query.endDate = formatted(endDate.peek());
    return query;
}

QCoro::Task<void> BranchProfileController::refreshBranchList()
{
    currentPage.set(1);
    hasMore.set(true);
    BranchListQuery query = filteredQuery();
    // Lets a filtered refresh start even while another first page is loading.
    query.reset = true;
    co_await fetchBranchList(std::move(query));
}

QCoro::Task<void> BranchProfileController::loadMoreBranches()
{
    // Checked before the page number is worked out, so that two quick scroll events do not both
    // ask for currentPage + 1.
    if (isLoadingMore.peek() || !hasMore.peek())
        co_return;
    BranchListQuery query = filteredQuery();
    query.page = currentPage.peek() + 1;
    co_await fetchBranchList(std::move(query));
}

void BranchProfileController::updateSearch(QString query)
{
    searchQuery.set(query);
    currentPage.set(1);
    hasMore.set(true);
    BranchListQuery load = filteredQuery();
    load.search = query;
    load.reset = true;
    bx::startDetached(fetchBranchList(std::move(load)), QStringLiteral("branch search"));
}

namespace {
// Gives every preset the same way to store its result, so range and label change together. The
// callback holds a plain pointer and must not be called after the controller is gone.
PresetRangeCallback into(BranchProfileController* c)
{
    return [c](QDate start, QDate end, const QString& label) {
        c->startDate.set(start);
        c->endDate.set(end);
        c->selectedPreset.set(label);
    };
}
} // namespace

void BranchProfileController::setPresetToday() { DatePresetHelper::setToday(into(this)); }
void BranchProfileController::setPresetYesterday() { DatePresetHelper::setYesterday(into(this)); }
void BranchProfileController::setPresetLast7Days() { DatePresetHelper::setLast7Days(into(this)); }
void BranchProfileController::setPresetLast30Days() { DatePresetHelper::setLast30Days(into(this)); }
void BranchProfileController::setPresetThisMonth() { DatePresetHelper::setThisMonth(into(this)); }
void BranchProfileController::setPresetLastMonth() { DatePresetHelper::setLastMonth(into(this)); }
void BranchProfileController::setCustomRange(QDate start, QDate end) { DatePresetHelper::setCustomRange(start, end, into(this)); }

// The range is cleared before the refresh because filteredQuery reads it there; the search text
// stays in force.
QCoro::Task<void> BranchProfileController::clearDateFilter()
{
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    selectedPreset.set(QString());
    co_await refreshBranchList();
}

void BranchProfileController::clearBranchList()
{
    // Taking a new ticket makes the loads still under way stale, so their rows cannot refill the
    // cleared list. Forgetting the shared run keeps later callers from joining a request whose
    // reply will be dropped.
    m_pages.next();
    branchListFuture.forget();
    branchList.set({});
    selectedBranch.set(std::nullopt);
}
