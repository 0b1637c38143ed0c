// GenericHomeState: the tab selection, loading and reloading through the registered home
// controller, branch resolution, keyboard rows and the class-wide overlay.

#include "app/controllers/used_vehicle_dealer_access.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/widget/screen/generic_home/garage_shell_rules.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/back_button_handler.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "app/core/constants.h"
#include "platform/store/key_value_store.h"
#include "platform/state/bound.h"

#include <QAbstractItemView>
#include <QEasingCurve>
#include <QTimer>

namespace {

QPointer<GenericHomeState>& activeSlot()
{
    static QPointer<GenericHomeState> active;
    return active;
}

// The id is kept as decimal text. _setCurrentBranch both reads and rewrites it, so one key serves
// the restore and the save.
const QString kSelectedBranchKey = QStringLiteral("selected_branch_id");

// A started tab load that fails is the home's to log; it carries on.
QCoro::Task<void> logLoadFailure(QCoro::Task<void> load)
{
    try {
        co_await std::move(load);
    } catch (const bx::OwnerGone&) {
        // OwnerGone passes through unlogged, since it tells that the owner went away and not that
        // the load failed. This handler has to stay ahead of the general one below.
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error loading tab data in GenericHome: ") + QString::fromUtf8(e.what()));
    }
}

// One rule for the main branch, the shells' own.
using GarageShellRules::isMainBranch;

} // namespace

// The newest home takes the active slot at once, and start() claims it again. The focus node is a
// child of the state, so it lives exactly as long as the shortcuts registered by this state may
// use it.
GenericHomeState::GenericHomeState(GenericHome* home) : QObject(home), m_home(home)
{
    setObjectName(QStringLiteral("genericHomeState"));
    activeSlot() = this;
    searchFocusNode = new FocusNode(this);
}

// An absent entry means that no row was ever picked on this tab, which is not the same as row 0.
// Callers get std::nullopt for it.
std::optional<int> GenericHomeState::selectedRowOfCurrentTab() const
{
    const QMap<int, int>& rows = selectedRows();
    const auto it = rows.constFind(currentTab());
    if (it == rows.constEnd())
        return std::nullopt;
    return *it;
}

// The slot is emptied only while it still names this state. If a newer home has claimed it
// already, the older one going away must not take that claim down.
GenericHomeState::~GenericHomeState()
{
    WebShortcutHelper::instance().unregister(this);
    if (activeSlot() == this)
        activeSlot() = nullptr;
}

// One overlay is shared by all homes. The QPointer inside turns null by itself when the view is
// deleted elsewhere, so no dangling view is read back.
bx::Rx<QPointer<QWidget>>& GenericHomeState::globalOverlay()
{
    static bx::Rx<QPointer<QWidget>> overlay;
    return overlay;
}

// The new view is published before the old one is scheduled for deletion, so readers of the
// overlay never find a view that is about to go. Showing the same view twice leaves it alive
// because of the comparison with `old`.
void GenericHomeState::showGlobalOverlay(QWidget* view)
{
    QWidget* old = globalOverlay().peek();
    globalOverlay().set(view);
    if (old && old != view)
        old->deleteLater();
}

void GenericHomeState::clearGlobalOverlay()
{
    QWidget* old = globalOverlay().peek();
    globalOverlay().set(nullptr);
    // The overlay is the homes' once shown: it goes when it is taken down.
    if (old)
        old->deleteLater();
}

GenericHomeState* GenericHomeState::activeInstance() { return activeSlot().data(); }

// The search starts at the widget itself and climbs through its parents, so passing the home also
// works. A widget outside any home gives nullptr.
GenericHomeState* GenericHomeState::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* home = qobject_cast<const GenericHome*>(w))
            return home->state();
    }
    return nullptr;
}

// With the home gone the count is 0. Every index then fails the range check in tab(), which is how
// the other methods get a null tab instead of reading a dead home.
int GenericHomeState::tabCount() const { return m_home ? int(m_home->m_props.tabs.size()) : 0; }

const GarageHomeTabConfigBase* GenericHomeState::tab(int index) const
{
    // The pointer is borrowed from the home's tab list and may be null. Don't keep it across a
    // replacement of the tabs or a co_await.
    return index >= 0 && index < tabCount() ? m_home->m_props.tabs.at(index).get() : nullptr;
}

HomeFormSlot GenericHomeState::currentFormSlot() const
{
    const GarageHomeTabConfigBase* t = tab(currentTab.peek());
    return t ? t->customWebForm : HomeFormSlot();
}

bool GenericHomeState::isVisibleShell() const { return m_home && m_home->isVisible(); }

QString GenericHomeState::currentTabTitle() const
{
    const auto* t = tab(currentTabIndex());
    return t ? t->title : QString();
}

// Settles the first tab, starts the branch lookup and hooks up the notifiers. The home is used
// here without a null check, so it has to exist when this runs.
void GenericHomeState::start()
{
    activeSlot() = this;
    const auto& props = m_home->m_props;
    int initial = 0;
    // The current-tab notifier wins over the request notifier, and with neither bound the first
    // tab is taken. With three tabs, a bound value of 5 or -1 falls back to 0.
    if (props.currentTabNotifier.isBound())
        initial = props.currentTabNotifier.peek();
    else if (props.tabChangeRequestNotifier.isBound())
        initial = props.tabChangeRequestNotifier.peek();
    if (initial < 0 || initial >= tabCount())
        initial = 0;
    currentTab.set(initial);

    if (props.showBranchSelector) {
        branchController = bx::screenController<BranchProfileController>();
        // The home controller gets the same branch controller instance, so both work on one branch
        // list.
        if (auto* home = bx::findOrNull<GarageEmpHomeController>())
            home->branchProfileController = branchController.data();
        const QPointer<GenericHomeState> self(this);
        auto* branches = branchController.data();
        QPointer<BranchProfileController> guard(branches);
        // The lambda captures nothing and takes its pointers as parameters. Parameters are copied
        // into the coroutine frame, while captures would die with the temporary lambda at the
        // first suspension.
        bx::startDetached(
            [](QPointer<GenericHomeState> self, QPointer<BranchProfileController> branches) -> QCoro::Task<void> {
                if (!branches)
                    co_return;
                // The list has to be there before _setCurrentBranch runs, because that method
                // chooses from branchList. The state may be destroyed during the wait, hence the
                // check of `self` afterwards.
                co_await branches->fetchBranchList({.reset = true});
                if (self)
                    co_await self->_setCurrentBranch();
            }(self, guard),
            QStringLiteral("home branches"));
    }

    // Both notifiers receive the accepted index, so an out-of-range value that came in through
    // them is replaced by the tab really shown.
    props.currentTabNotifier.set(initial);
    props.tabChangeRequestNotifier.set(initial);
    if (props.tabChangeRequestNotifier.isBound()) {
        // The first run only reads the value the home just wrote.
        props.tabChangeRequestNotifier.follow(this, [this](const int& value) {
            if (!m_requestFollowing) {
                m_requestFollowing = true;
                return;
            }
            // The request is handled on the next turn of the event loop, after the notifier has
            // finished its own update. With `this` as context the timer call is dropped if the
            // state is destroyed first.
            QTimer::singleShot(0, this, [this, value] { onTabRequest(value); });
        });
    }
}

void GenericHomeState::firstShown()
{
    registerShortcuts();
    loadTabDataIfNeeded(currentTabIndex());
}

// Requests outside the tab range are ignored and leave the notifiers untouched.
void GenericHomeState::onTabRequest(int value)
{
    if (value < 0 || value >= tabCount())
        return;
    if (value != currentTabIndex())
        selectTab(value);
    // Also written when the requested tab is already current, a case in which selectTab, and with
    // it onTabChanged, does not run.
    m_home->m_props.currentTabNotifier.set(value);
}

// The index is not range checked here; onTabRequest and changeTab do that first. currentTab has to
// change before onTabChanged, because the shortcuts registered there are built from the current
// tab.
void GenericHomeState::selectTab(int index)
{
    if (index == currentTab.peek())
        return;
    currentTab.set(index);
    onTabChanged(index);
}

void GenericHomeState::onTabChanged(int index)
{
    isFilterPanelOpen.set(false);
    if (ResponsiveHelper::isWebDesktop(m_home)) {
        // On the desktop, inner page 0 is the overview and tab i has page i + 1. Going from tab 2
        // (page 3) to tab 0 gives page 1, while a 0 that changeTab has just set for the overview
        // is kept.
        const int inner = m_innerIndex.peek();
        if (index == 0)
            m_innerIndex.set(inner == 0 || inner == 1 ? inner : 1);
        else
            m_innerIndex.set(index + 1);
    }
    m_home->showSelectedPage();
    // The handlers depend on what the tab offers, so they are rebuilt on each switch.
    registerShortcuts();
    m_home->m_props.currentTabNotifier.set(index);
    loadTabDataIfNeeded(index);
}

// The inner page is set and shown here as well as in onTabChanged, because selectTab returns early
// when the tab is already current. Without this, moving between the overview and the list of the
// same tab would have no effect.
void GenericHomeState::changeTab(int index, bool showOverview)
{
    if (index < 0 || index >= tabCount())
        return;
    if (ResponsiveHelper::isWebDesktop(m_home)) {
        m_innerIndex.set(showOverview ? 0 : index + 1);
        m_home->showSelectedPage();
    }
    selectTab(index);
}

// Only a changed count matters here. With tab 4 selected and three tabs left, the selection falls
// back to 0, while tab 2 would stay selected. currentTab is set directly, so nothing is loaded
// from here.
void GenericHomeState::tabsReplaced(int oldCount)
{
    if (oldCount == tabCount())
        return;
    const int current = currentTab.peek();
    currentTab.set(current >= 0 && current < tabCount() ? current : 0);
}

bool GenericHomeState::isWebOverview() const { return m_home && ResponsiveHelper::isWebDesktop(m_home) && m_innerIndex.peek() == 0; }

bool GenericHomeState::isWebOverviewTracked() const { return m_home && ResponsiveHelper::isWebDesktop(m_home) && m_innerIndex.value() == 0; }

void GenericHomeState::scrollToTop()
{
    const auto* t = tab(currentTabIndex());
    // A controller with no view attached has nothing to scroll, so the call ends quietly.
    if (!t || !t->scrollController || t->scrollController->clientCount() == 0)
        return;
    t->scrollController->animateTo(0, 500, QEasingCurve::InOutCubic);
}

// The index is read once, before any suspension, so a tab switch during the wait does not redirect
// the reload. A visible indicator is shown and awaited, and otherwise _actualRefresh runs
// directly; this method never does both.
QCoro::Task<void> GenericHomeState::refreshCurrentTab()
{
    const int index = currentTabIndex();
    QPointer<RefreshIndicator> indicator = refreshKeys.value(index);
    if (indicator && indicator->isVisible()) {
        co_await indicator->show();
        co_return;
    }
    co_await _actualRefresh(index);
}

// The first source found serves the load: the user controller, then the garage controller, then
// the dealer access. Loads are started detached, so the method returns without waiting for data.
void GenericHomeState::loadTabDataIfNeeded(int index)
{
    try {
        if (auto* user = bx::findOrNull<GenericUserHomeController>()) {
            bx::startDetached(logLoadFailure(user->loadTabDataIfNeeded(index)), QStringLiteral("home tab load"));
            return;
        }
        if (auto* home = bx::findOrNull<GarageEmpHomeController>()) {
            bx::startDetached(logLoadFailure(home->loadTabDataIfNeeded(index)), QStringLiteral("home tab load"));
            return;
        }
        if (auto* dealer = FeatureSlot<UsedVehicleDealerAccess>::get()) {
            // The dealer lists are fetched only while they are empty: tab 0 the listings, tab 1
            // the vehicles, tab 2 the customers. Returning to a filled tab costs no request,
            // whereas a list that came back empty is asked for again.
            if (index == 0) {
                if (dealer->sellBuyListingCount() == 0)
                    bx::startDetached(logLoadFailure(dealer->fetchSellBuyVehiclesList()), QStringLiteral("home tab load"));
            } else if (index == 1 || index == 2) {
                auto* lists = bx::screenController<CustomListController>();
                if (index == 1 && lists->vehicleList.peek().isEmpty())
                    bx::startDetached(logLoadFailure(lists->fetchVehicleList({.page = 1, .reset = true})), QStringLiteral("home tab load"));
                else if (index == 2 && lists->customerList.peek().isEmpty())
                    bx::startDetached(logLoadFailure(lists->fetchCustomers(1, QStringLiteral("customer"), {.reset = true})),
                                      QStringLiteral("home tab load"));
            }
        }
    } catch (const std::exception& e) {
        // Reached only by what is thrown while looking up or starting a load. Failures inside a
        // running task are logged by logLoadFailure.
        AppLogger::e(QStringLiteral("Error loading tab data in GenericHome: ") + QString::fromUtf8(e.what()));
    }
}

// The order differs from loadTabDataIfNeeded: dealer access comes first here and reloads through
// the onRefresh callback alone. The garage and user controllers reload just the given tab.
QCoro::Task<void> GenericHomeState::_actualRefresh(int index)
{
    // The home may go while a reload runs; the callback is copied first.
    const std::function<QCoro::Task<void>()> onRefresh = m_home ? m_home->m_props.onRefresh : std::function<QCoro::Task<void>()>();
    bool failed = false;
    try {
        if (FeatureSlot<UsedVehicleDealerAccess>::get()) {
            if (onRefresh)
                co_await onRefresh();
        } else if (auto* home = bx::findOrNull<GarageEmpHomeController>()) {
            co_await home->refreshTabData(index);
        } else if (auto* user = bx::findOrNull<GenericUserHomeController>()) {
            co_await user->refreshTabData(index);
        } else if (onRefresh) {
            co_await onRefresh();
        }
    } catch (const bx::OwnerGone&) {
        // Must stand before the broader handlers; otherwise a vanished owner would be taken for a
        // failed reload and set off the fallback.
        throw;
    } catch (const std::exception& e) {
        // Said, not swallowed: the whole-home reload below is the fallback, not a success.
        AppLogger::e(QStringLiteral("Error refreshing home tab %1: ").arg(index) + QString::fromUtf8(e.what()));
        failed = true;
    } catch (...) {
        AppLogger::e(QStringLiteral("Error refreshing home tab %1").arg(index));
        failed = true;
    }
    // The flag carries the failure out of the handlers because co_await is not allowed inside a
    // catch block. An exception from this second call is not caught here and reaches whoever
    // awaits the refresh.
    if (failed && onRefresh)
        co_await onRefresh();
}

// Picks one branch in a fixed order: the first active one, the one with the saved id, the main
// branch, then the first in the list. The choice is handed to both controllers and saved. It needs
// a loaded branch list and a garage home controller, and otherwise changes nothing.
QCoro::Task<void> GenericHomeState::_setCurrentBranch()
{
    const QPointer<GenericHomeState> self(this);
    const QPointer<BranchProfileController> branches = branchController;
    if (!branches)
        co_return;
    std::shared_ptr<bx::KeyValueStore> store;
    try {
        store = co_await Constants::store();
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (...) {
        co_return;
    }
    // The state or the branch controller may have been destroyed while the store was opening, so
    // both are checked again before use.
    if (!store || !branches || !self)
        co_return;
    try {
        auto* home = bx::findOrNull<GarageEmpHomeController>();
        if (!home)
            co_return;
        if (!home->branchProfileController)
            home->branchProfileController = branches.data();
        const QString saved = store->getString(kSelectedBranchKey).value_or(QString());
        // Remembered so that shownBranch can match the saved branch without waiting for the store.
        m_savedBranchId = saved;
        AppLogger::d(QStringLiteral("[GenericHome] Saved branch id: \"%1\"").arg(saved));
        const QList<GetBranchListBranchs> list = branches->branchList.peek();
        std::optional<GetBranchListBranchs> chosen;
        for (const auto& b : list) {
            if (b.isActive()) {
                chosen = b;
                break;
            }
        }
        if (!chosen && !saved.isEmpty() && saved != QLatin1String("null") && saved != QLatin1String("undefined")) {
            bool ok = false;
            // Surrounding blanks are tolerated: " 12 " becomes 12. Text that is no number leaves
            // `ok` false, and the choice moves on to the main branch.
            const qint64 id = saved.trimmed().toLongLong(&ok);
            if (ok) {
                for (const auto& b : list) {
                    if (b.id && *b.id == id) {
                        chosen = b;
                        break;
                    }
                }
            }
        }
        if (!chosen) {
            for (const auto& b : list) {
                if (isMainBranch(b)) {
                    chosen = b;
                    break;
                }
            }
        }
        if (!chosen && !list.isEmpty())
            chosen = list.first();
        // A branch without an id could not be saved or found again, so the selection is left as it
        // was.
        if (!chosen || !chosen->id)
            co_return;
        AppLogger::d(QStringLiteral("✅ [GenericHome] Active branch resolved: \"%1\" (ID: %2, isActive: %3)")
                         .arg(chosen->businessName.value_or(QString()))
                         .arg(*chosen->id)
                         .arg(chosen->isActive() ? QStringLiteral("true") : QStringLiteral("false")));
        // All three values get the same branch, so the home and the branch controller agree. No
        // co_await lies between the pointer checks and these lines; one added here would call for
        // new checks.
        home->currentBranch.set(chosen);
        home->selectedBranch.set(chosen);
        branches->selectedBranch.set(chosen);
        co_await store->setString(kSelectedBranchKey, QString::number(*chosen->id));
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (...) {
        // The branch selection stays as the controllers had it.
    }
}

// Settles which branch to display without changing anything. The garage controller's current
// branch comes first, then the branch controller's selection. While neither is set it falls back
// to the saved id, the main branch and the first entry. std::nullopt means that there is no branch
// controller or that its list is empty.
std::optional<GetBranchListBranchs> GenericHomeState::shownBranch() const
{
    if (auto* home = bx::findOrNull<GarageEmpHomeController>()) {
        if (auto active = home->currentBranch.value())
            return active;
    }
    if (!branchController)
        return std::nullopt;
    if (auto active = branchController->selectedBranch.value())
        return active;
    const QList<GetBranchListBranchs> list = branchController->branchList.value();
    if (list.isEmpty())
        return std::nullopt;
    const QString saved = m_savedBranchId;
    if (!saved.isEmpty()) {
        for (const auto& b : list) {
            // Ids are compared as decimal text here, so id 7 matches a saved "7".
            if (b.id && QString::number(*b.id) == saved)
                return b;
        }
    }
    for (const auto& b : list) {
        if (isMainBranch(b))
            return b;
    }
    return list.first();
}

void GenericHomeState::onBranchPicked(const GetBranchListBranchs& branch)
{
    // Picking the branch already on display does nothing, which spares a needless change.
    const auto shown = shownBranch();
    if (shown && shown->id == branch.id)
        return;
    auto* home = bx::findOrNull<GarageEmpHomeController>();
    BranchRx* active = home ? &home->currentBranch : (branchController ? &branchController->selectedBranch : nullptr);
    // The owner is the object that holds the values passed by pointer, so these two choices have
    // to follow the same condition. Both are null when neither controller exists.
    QObject* owner = home ? static_cast<QObject*>(home) : branchController.data();
    bx::startDetached(BranchChangeHelper::changeBranch(branch, active, home ? &home->selectedBranch : nullptr,
                                                       home ? &home->isChangingBranch : nullptr, owner),
                      QStringLiteral("change branch"));
}

// Rebuilds the whole shortcut set for the current tab. It starts from the active or default
// configuration, so settings not assigned below carry over.
void GenericHomeState::registerShortcuts()
{
    auto& registry = WebShortcutHelper::instance();
    const auto* t = tab(currentTabIndex());
    const WebShortcutConfig base = registry.activeConfig().value_or(WebShortcutHelper::defaultConfig());
    WebShortcutConfig config = base.copyWith({.isListPage = true, .isSelectableTable = true});
    const QPointer<GenericHomeState> self(this);
    // Every entry the tab does not offer is emptied, so no handler of another tab stays.
    config.onAdd = t ? t->onAdd : WebShortcutConfig::Action{};
    config.addLabel = t ? t->addButtonLabel.value_or(QString()) : QString();
    // The handlers are stored in a registry shared by the application, so they hold a guarded
    // pointer and turn into no-ops once the state is gone.
    config.onRefresh = [self] {
        if (self)
            bx::startDetached(self->refreshCurrentTab(), QStringLiteral("home refresh"));
    };
    config.onNextRow = [self] {
        if (self)
            self->selectNextRow();
    };
    config.onPreviousRow = [self] {
        if (self)
            self->selectPreviousRow();
    };
    // An empty action, not a handler that does nothing, stands for a tab whose rows cannot be
    // opened. The filter and date entries follow the same pattern.
    config.onOpenSelectedRow = t && t->hasRowTap() ? WebShortcutConfig::Action([self] {
        if (self)
            self->openSelectedRow();
    })
                                                   : WebShortcutConfig::Action{};
    config.onOpenFilterPanel = t && t->hasFilters() ? WebShortcutConfig::Action([self] {
        if (self)
            self->toggleFilterPanel();
    })
                                                    : WebShortcutConfig::Action{};
    config.onOpenDateFilter = t && t->showDatePicker ? WebShortcutConfig::Action([self] {
        if (self)
            self->toggleDateMenu();
    })
                                                     : WebShortcutConfig::Action{};
    config.activeScrollController = t ? t->scrollController.data() : nullptr;
    config.onLoadMore = t ? t->onLoadMore : WebShortcutConfig::Action{};
    config.searchFocusNode = searchFocusNode;
    // Registered under `this`, the same key the destructor uses to unregister.
    registry.registerConfig(this, config);
}

void GenericHomeState::selectNextRow() { moveSelection(true); }
void GenericHomeState::selectPreviousRow() { moveSelection(false); }

void GenericHomeState::moveSelection(bool down)
{
    const int tabIndex = currentTabIndex();
    const auto* t = tab(tabIndex);
    if (!t)
        return;
    const int n = t->rowCount();
    if (n == 0)
        return;
    const QMap<int, int> rows = selectedRows.peek();
    // -1 stands for no selection yet, and both ends wrap. With 3 rows, down goes from none to 0,
    // from 1 to 2 and from 2 to 0. Up goes from none to 2, from 2 to 1 and from 0 to 2.
    const int s = rows.value(tabIndex, -1);
    int next = 0;
    if (down)
        next = s < n - 1 ? s + 1 : 0;
    else
        next = s > 0 ? s - 1 : n - 1;
    selectedRows.update([&](QMap<int, int>& m) { m[tabIndex] = next; });
    scrollRowIntoView(tabIndex, next);
}

// Only a visible view with a model that has the row is scrolled. In other cases the selection made
// by moveSelection stands without any scrolling.
void GenericHomeState::scrollRowIntoView(int tabIndex, int row)
{
    QAbstractItemView* view = m_rowViews.value(tabIndex);
    if (!view || !view->isVisible() || !view->model() || row >= view->model()->rowCount())
        return;
    QPersistentModelIndex& key = rowKeys[tabIndex][row];
    // Made on first use and again once it is invalid, as happens when the row is removed or the
    // model is reset.
    if (!key.isValid())
        key = QPersistentModelIndex(view->model()->index(row, 0));
    const auto* t = tab(tabIndex);
    ScrollController* scroll = t ? t->scrollController.data() : nullptr;
    // Without a scroll controller attached to this very view there is no offset to animate, so the
    // view goes to the row directly.
    if (!scroll || !scroll->isAttachedTo(view)) {
        view->scrollTo(key, QAbstractItemView::PositionAtCenter);
        return;
    }
    // Where the view would put the row centred, reached in 100 ms.
    const int from = scroll->offset();
    view->scrollTo(key, QAbstractItemView::PositionAtCenter);
    const int to = scroll->offset();
    // The centred offset is measured by really scrolling there, then the old one is restored so
    // the animation starts where the user was. From 0 with a target of 240, the view goes to 240,
    // back to 0 and then glides to 240.
    scroll->jumpTo(from);
    if (to != from)
        scroll->animateTo(to, 100, QEasingCurve::InOutCubic);
}

// Needs both a tab whose rows can be opened and a row picked earlier, so the shortcut does nothing
// before the first selection.
void GenericHomeState::openSelectedRow()
{
    const int tabIndex = currentTabIndex();
    const auto* t = tab(tabIndex);
    if (!t || !t->hasRowTap())
        return;
    const auto rows = selectedRows.peek();
    if (!rows.contains(tabIndex))
        return;
    t->tapRow(rows.value(tabIndex));
}

void GenericHomeState::toggleFilterPanel() { isFilterPanelOpen.set(!isFilterPanelOpen.peek()); }

void GenericHomeState::toggleDateMenu()
{
    const int tabIndex = currentTabIndex();
    PresetMenuKey* key = dateMenuKeys.value(tabIndex);
    if (dateMenuOpen.value(tabIndex, false)) {
        if (key && key->currentState())
            key->currentState()->closeMenu();
        // The flag is cleared even when the menu's state no longer exists, so the next call tries
        // to open instead of closing again.
        dateMenuOpen[tabIndex] = false;
        return;
    }
    // The menu opens only when its widget exists and is visible, as there is nothing to attach it
    // to otherwise.
    if (key && key->currentState() && key->currentState()->isVisible())
        key->currentState()->openMenu();
}

// The handler is asked only away from the first tab. An unbound tab notifier counts as tab 0, so
// the gesture then ends here without doing anything.
QCoro::Task<void> GenericHomeState::handleBackGesture()
{
    BackButtonHandler* handler = m_home ? m_home->m_props.backButtonHandler : nullptr;
    if (!handler)
        co_return;
    const auto& current = m_home->m_props.currentTabNotifier;
    const int index = current.isBound() ? current.peek() : 0;
    if (index == 0)
        co_return;
    // The handler itself closes the application when the user confirms.
    co_await handler->handleBackButton(m_home);
}
