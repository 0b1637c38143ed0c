#pragma once
// The machinery the garage owner's and employee's first screens share: nine tab screens in a
// stack that builds each on its first visit and keeps it, a five-item bottom bar with the
// raised Job Card button below 760 px and the desktop shell from 760 px, and the one tab
// switch (onNavTap) that the bar, the desktop menu, the top bar and the back key go through.
//
// Indexes 0 to 8 select a screen (0 Home, 1 Marketplace or attendance, 2 the job card form,
// 3 the work report, 4 Dashboard, 5 customers, 6 vehicles, 7 employees, 8 due payments);
// 100 + n selects Home with home sub-tab n, 199 like 100. FirstScreenGarage and
// FirstScreenEmployee give what differs.

#include "app/widget/screen/generic_home/garage_shell_rules.h"
#include "app/core/country/country_code_helper.h"
#include "app/slots/role_shells.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class BackButtonHandler;
class GarageEmpHomeController;
class GarageHomeFamilyState;
class GarageShellIndex;
class GenericJobsheetController;
class GenericVehicleController;
class JobSheetForm;
class QStackedWidget;
class QToolButton;
class WebScaffold;

class GarageFirstScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 9;
    static constexpr int kBarHeight = 70;

    ~GarageFirstScreen() override;

    // The tab switch; see the header comment.
    QCoro::Task<void> onNavTap(int index);
    // The back key of the narrow layout (Esc, Alt+Left).
    QCoro::Task<void> handleBackKey();

    int currentIndex() const;
    GarageShellIndex* shellController() const;
    GenericJobsheetController* engine() const;
    // The screen of tab `tab` when it was built.
    QWidget* screenAt(int tab) const;
    bool isVisited(int tab) const { return _visitedTabs.contains(tab); }
    WebScaffold* scaffold() const;
    QWidget* bottomBar() const { return m_bar; }
    JobSheetForm* jobSheetForm() const;

    // The desktop top bar's texts.
    QString _getUserName() const;
    QString _getBusinessName() const;
    static QString _getBranchTypeLabel(const std::optional<GetBranchListBranchs>& branch) { return GarageShellRules::branchTypeLabel(branch); }
    // The branch the desktop top bar shows: the home controller's selected one, else the
    // branch list's active one.
    std::optional<GetBranchListBranchs> shownBranch() const;
    QCoro::Task<void> initializeDefaultBranch();

protected:
    struct Role {
        bool employee = false;
        QStringList barTexts;
        QStringList barIcons;
        QString userRole;
        int raisedButton = 60;
        int barArea = 70;
        // Whose shell it is: the sidebar's menu and the job card tab follow it.
        RoleShell shell = RoleShell::Garage;
    };
    GarageFirstScreen(Role role, GarageShellIndex* controller, QWidget* parent);
    // The constructor's last steps, once the derived screen has set up what they use.
    void startUp();

    virtual QWidget* buildScreen(int tab) = 0;
    // The home's statics: the owner's GarageHome or the employee's EmployeeHome.
    virtual void homeChangeSubTab(int index, bool showOverview) = 0;
    virtual void homeScrollToTop() = 0;
    virtual QCoro::Task<void> homeRefresh() = 0;
    virtual QCoro::Task<bool> homeHandleBack() = 0;
    virtual void homeOpenNewJobCardForm() = 0;
    // Whether the switch to `tab` may go on; the employee's rights.
    virtual QCoro::Task<bool> checkTabPermission(int tab);
    // Asked before a switch from `current` to `tab`: false keeps the shown tab (the owner's
    // card asked about and the question closed without an answer).
    virtual QCoro::Task<bool> mayLeaveTab(int current, int tab);
    // The owner's draft and slot rules on a switch from `current` to `tab`.
    virtual void onLeavingTab(int current, int tab);
    virtual int storedIndexFor(int index, bool wide) const;
    virtual QCoro::Task<void> _handleTabNavigation(int tab);
    virtual void backFromTab() = 0;
    virtual void loadHomeData() = 0;
    virtual void applyInitialTab(std::optional<int> tab) = 0;
    // The shown home's state, whose desktop form slot a narrowed window carries over.
    virtual GarageHomeFamilyState* homeFamily() const { return nullptr; }

    // Shared steps the two shells call.
    void _checkAndSetInitialTab();
    void resetEngineForNewCard(bool clearLists);
    QWidget* makeJobCardTab(std::optional<QString> vehicleId);
    void scheduleSubTab(int index, bool wide, qint64 delayMs);
    GarageEmpHomeController* homeController() const;
    QCoro::Task<void> _scrollOrRefresh(int tab, bool refresh);

    Role m_role;
    QPointer<GarageShellIndex> m_controller;
    QPointer<GenericJobsheetController> m_engine;
    QPointer<GenericVehicleController> m_vehicles;
    CountryInitializer m_country;
    bool _initialTabHandled = false;
    // The arguments of the route that built the screen.
    QVariant m_routeArguments;
    std::unique_ptr<BackButtonHandler> _backButtonHandler;
    bx::Rx<int> m_backIndex{0};
    QSet<int> _visitedTabs{0};
    QPointer<JobSheetForm> _jobSheetFormKey;
    GarageShellRules::DoubleTap m_taps;
    // The back key saved the job card already: the switch it causes saves no second draft.
    bool m_draftSavedByBack = false;
    // mayLeaveTab asked about the card of this switch already: onLeavingTab saves no second one.
    bool m_draftAskedOnLeave = false;

private:
    void layoutForWidth();
    // Across the breakpoint the home's open job card form goes with the layout: a page of its
    // own on a narrow window, back in the home's slot on a wide one, with what was typed and
    // the focus.
    void carryOpenForm(bool wide);
    void showIndex();
    // The first tab's screen, two event-loop turns after the shell: see startUp.
    void buildFirstScreenLater();
    void rebuildScaffold();
    void buildBottomBar(QWidget* host);
    QWidget* makeBranchSelector();

    std::array<QWidget*, kTabCount> m_slots{};
    std::array<QPointer<QWidget>, kTabCount> m_screens{};
    QStackedWidget* m_stack = nullptr;
    QPointer<WebScaffold> m_scaffold;
    QPointer<QWidget> m_narrow;
    QPointer<QWidget> m_bar;
    QPointer<QToolButton> m_raised;
    QPointer<QWidget> m_branchSelector;
    std::optional<qint64> m_selectorBranchId;
    int m_selectorCount = -1;
    bool m_wide = false;
    // While true, showIndex leaves the first tab's screen to buildFirstScreenLater.
    bool m_firstScreenLater = false;
    // The page that shows the home's slot form on a narrow window, while it is open.
    QPointer<QWidget> m_formCarrier;
    // The last control focused in the home's slot form: the home hides the form before this
    // screen hears of a new width.
    QPointer<QWidget> m_lastFormFocus;
    // Cut first when the shell goes: its children lose focus while they are destroyed, after
    // this class's part of the object is gone.
    QMetaObject::Connection m_focusWatch;
};
