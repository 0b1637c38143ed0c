#pragma once
// The business's branches and the one active branch the whole application works on. Every
// load of the list resolves the active branch into selectedBranch, the stored
// `selected_branch_id` and the business home's two branch observables. All unfiltered
// first-page callers share one pending request; filtered and further pages are never shared,
// and a reply that a newer first page (another search, a reset) overtook is dropped.

#include "app/controllers/feature_slots.h"
#include "app/models/entity/get_branch_list_entity.h"
#include "app/widget/controller/paged_generation.h"
#include "platform/state/shared_run.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Named arguments of a branch-list load; dates are "yyyy-MM-dd".
struct BranchListQuery {
    int page = 1;
    std::optional<QString> search{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    bool reset = false;
};

class BranchProfileController : public QObject {
    Q_OBJECT
public:
    explicit BranchProfileController(QObject* parent = nullptr);
    ~BranchProfileController() override;

    // The registered instance, or a new one registered now (`permanent` only decides for a new one).
    static BranchProfileController* findOrCreate(bool permanent = false);

    bx::Rx<QList<GetBranchListBranchs>> branchList;
    BranchRx selectedBranch;
    bx::Rx<int> currentPage{1};
    bx::Rx<bool> hasMore{true};
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isLoadingMore{false};
    bx::Rx<QString> searchQuery;
    bx::Rx<std::optional<QDate>> startDate;
    bx::Rx<std::optional<QDate>> endDate;
    bx::Rx<QString> selectedPreset;
    // The pending unfiltered first page that callers share; null when none is pending.
    bx::SharedRun branchListFuture;

    // Completes when the load it started, or the shared load it joined, has ended. Never throws.
    QCoro::Task<void> fetchBranchList(BranchListQuery query = {});
    // Page 1 again with the current search and date range.
    QCoro::Task<void> refreshBranchList();
    // The next page, while one may follow and none is loading.
    QCoro::Task<void> loadMoreBranches();
    // Stores the search and starts a reload without waiting for it.
    void updateSearch(QString query);

    // Set the range and its label; they do not reload.
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    void setCustomRange(QDate start, QDate end);
    // Clears the range and reloads.
    QCoro::Task<void> clearDateFilter();

    // Forgets the branches and the active branch; a reply still on its way is dropped.
    void clearBranchList();

private:
    // What the core helpers reach the controller through (its field names the interface's
    // branchList(), so the interface is a member rather than a base).
    class Holder final : public BranchHolderAccess {
    public:
        explicit Holder(BranchProfileController* owner) : m_owner(owner) {}
        const bx::Rx<QList<GetBranchListBranchs>>& branchList() override { return m_owner->branchList; }
        BranchRx& activeBranch() override { return m_owner->selectedBranch; }
        void clearBranchList() override { m_owner->clearBranchList(); }

    private:
        BranchProfileController* m_owner;
    };

    QCoro::Task<void> _performFetchBranchList(BranchListQuery query);
    void _syncActiveBranchState();
    BranchListQuery filteredQuery() const;

    PagedGeneration m_pages;
    Holder m_holder{this};
    FeatureSlot<BranchHolderAccess>::Registration m_slot{&m_holder};
};
