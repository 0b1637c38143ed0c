#pragma once
// The home tab of every business role and of the customer: one GenericHome filled with the
// role's tab descriptions. On narrow windows an app bar, tab chips and one list page per tab;
// from 760 px a desktop list page per tab (header, toolbar, column headers, list, filter
// panel), which a tab's own form or the class-wide overlay can replace. It owns no business
// data: its state (GenericHomeState) decides when a tab loads and reloads (through the home
// controller that is registered), resolves the active branch and lets the shells steer it.
//
//   auto* home = new GenericHome({.title = "Bronti Vex", .tabs = tabs, .onRefresh = [] { return reloadAll(); },
//                                 .currentTabNotifier = {this, m_tab}, .showBranchSelector = true}, this);
//   home->state()->changeTab(1);

#include "app/web/shortcut/web_shortcut_config.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BackButtonHandler;
class BranchProfileController;
class FocusNode;
class GenericHomeState;
class PresetMenuKey;
class QStackedWidget;
class RefreshIndicator;
struct GetBranchListBranchs;

class GenericHome : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        std::optional<QString> subtitle{};
        QList<HomeTabPtr> tabs{};
        std::function<QCoro::Task<void>()> onRefresh{};
        std::function<void()> onNotificationTap{};
        // Used instead of the built-in narrow app bar; taken.
        QWidget* appBar = nullptr;
        bx::BoundField<int> currentTabNotifier{};
        bx::BoundField<int> tabChangeRequestNotifier{};
        // The role home's; must outlive the home.
        BackButtonHandler* backButtonHandler = nullptr;
        bool showBranchSelector = false;
    };

    explicit GenericHome(Props props, QWidget* parent = nullptr);
    ~GenericHome() override;

    GenericHomeState* state() const { return m_state; }
    const Props& props() const { return m_props; }
    // The role home's rebuild with new descriptions; another tab count replaces the selection.
    void setProps(Props props);

    bool isWideLayout() const { return m_wide; }
    // The page of tab `index` in the layout in use, built now if it was still waiting.
    QWidget* tabPage(int index) const;
    // Null with fewer than two tabs or on wide windows.
    QWidget* chipBar() const { return m_chipBar; }
    QWidget* floatingAddButton() const { return m_fab; }
    // The narrow app bar in use (the home's own or the built one).
    QWidget* appBar() const { return m_appBarWidget; }
    // The class-wide overlay as this home shows it (wide only).
    QWidget* overlayHost() const { return m_overlayHost; }

    // The window decides the layout: the home's pages never hold it wider than it is.
    QSize minimumSizeHint() const override { return {320, 240}; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class GenericHomeState;
    void buildLayout();
    void releaseTabViews();
    QWidget* buildNarrow();
    QWidget* buildWide();
    QWidget* buildNarrowAppBar();
    QWidget* buildBranchSelector();
    QWidget* buildChipBar();
    QWidget* buildNarrowPage(int index);
    QWidget* buildWidePage(int index);
    QWidget* buildWideListPage(int index);
    // Moves the home's form into a tab page's form area and shows it.
    static void takeForm(QWidget* formHost, QWidget* form);
    QWidget* buildListBody(int index, bool wide);
    // The tab's reload indicator around its page, kept in the state's refreshKeys.
    QWidget* wrapInRefreshIndicator(int index, QWidget* content);
    QWidget* buildToolbar(int index);
    QWidget* buildFilterPanel(int index);
    void placeFab();
    void showSelectedPage();
    // Pages other than the shown one are built when their tab is shown or a caller asks for
    // them, not before.
    QWidget* ensurePage(int index);
    void addPages();

    Props m_props;
    GenericHomeState* m_state = nullptr;
    bool m_wide = false;
    bool m_layoutBuilt = false;
    bool m_started = false;
    QPointer<QWidget> m_root;
    QPointer<QStackedWidget> m_pages;
    QPointer<QWidget> m_chipBar;
    QPointer<QWidget> m_fab;
    QPointer<QWidget> m_appBarWidget;
    QPointer<QWidget> m_overlayHost;
    // Null while a tab's page waits to be built (a blank stands in the stack).
    QList<QPointer<QWidget>> m_tabPages;
    // Per tab, the row at the top of its list as last scrolled, kept across the layouts.
    QMap<int, int> m_topRows;
};

class GenericHomeState : public QObject {
    Q_OBJECT
public:
    // Made by its home; a state without one (a list row's test) only holds the selections.
    explicit GenericHomeState(GenericHome* home = nullptr);
    ~GenericHomeState() override;

    // ---- the class-wide overlay over the tab area of every home ----
    static bx::Rx<QPointer<QWidget>>& globalOverlay();
    static void showGlobalOverlay(QWidget* view);
    static void clearGlobalOverlay();
    // The most recently started live home; null when none.
    static GenericHomeState* activeInstance();
    // The state of the home that holds `widget` (its nearest tabbed home); null outside one.
    static GenericHomeState* of(const QWidget* widget);

    // ---- what the role shells and other features steer ----
    void changeTab(int index, bool showOverview = false);
    void scrollToTop();
    // Shows the current tab's refresh indicator (which runs the reload), or runs the reload.
    QCoro::Task<void> refreshCurrentTab();
    int currentTabIndex() const { return currentTab.peek(); }
    // The selected row of the current tab; read inside obx, it is followed.
    std::optional<int> selectedRowOfCurrentTab() const;
    bool isWebOverview() const;
    int innerIndex() const { return m_innerIndex.peek(); }
    // Read inside obx (header views showing statistics only on the overview), it is followed.
    bool isWebOverviewTracked() const;
    QString currentTabTitle() const;
    // The desktop form slot of the selected tab (a form set there shows in place of its list).
    HomeFormSlot currentFormSlot() const;
    // The home is on screen.
    bool isVisibleShell() const;

    // ---- state ----
    // The selected tab.
    bx::Rx<int> currentTab{0};
    QPointer<BranchProfileController> branchController;
    QMap<int, QPointer<RefreshIndicator>> refreshKeys;
    bx::Rx<QMap<int, int>> selectedRows;
    QMap<int, QMap<int, QPersistentModelIndex>> rowKeys;
    bx::Rx<bool> isFilterPanelOpen{false};
    FocusNode* searchFocusNode = nullptr;
    QMap<int, QPointer<PresetMenuKey>> dateMenuKeys;
    QMap<int, bool> dateMenuOpen;

    // ---- the steps behind them, public for the layouts and tests ----
    // Starts the tab's first load through the registered home controller; not awaited.
    void loadTabDataIfNeeded(int index);
    // The tab reload; falls back to onRefresh.
    QCoro::Task<void> _actualRefresh(int index);
    // Chooses and stores the active branch once the branch list has arrived.
    QCoro::Task<void> _setCurrentBranch();
    // The home's shortcut configuration for the selected tab.
    void registerShortcuts();
    void selectNextRow();
    void selectPreviousRow();
    void openSelectedRow();
    void toggleFilterPanel();
    void toggleDateMenu();
    // The narrow branch drop-down's choice: nothing for the branch shown.
    void onBranchPicked(const GetBranchListBranchs& branch);
    // The branch the narrow drop-down shows.
    std::optional<GetBranchListBranchs> shownBranch() const;
    // The back gesture of the narrow layout.
    QCoro::Task<void> handleBackGesture();
    // The row view of a tab's list (the layout in use); null before it is built.
    QAbstractItemView* rowView(int index) const { return m_rowViews.value(index); }
    int selectedTabTracked() const { return currentTab.value(); }

private:
    friend class GenericHome;
    int tabCount() const;
    const GarageHomeTabConfigBase* tab(int index) const;
    void start();
    void firstShown();
    void onTabChanged(int index);
    void onTabRequest(int value);
    void selectTab(int index);
    void tabsReplaced(int oldCount);
    void moveSelection(bool down);
    void scrollRowIntoView(int tab, int row);

    GenericHome* m_home;
    bx::Rx<int> m_innerIndex{0};
    bool m_requestFollowing = false;
    // The stored branch id as the last branch resolution read it.
    QString m_savedBranchId;
    QMap<int, QPointer<QAbstractItemView>> m_rowViews;
};
