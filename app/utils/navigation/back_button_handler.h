#pragma once
// What the back action does on a role's home: step back to the first tab, and at the first tab
// ask whether to leave the application ("Exit App"). Each role shell and each shared tabbed home
// owns one handler; back inside pages over the home is AppNavigation's business.
//
//   BackButtonHandler handler({this, m_tab}, {}, [this](int tab) { switchTab(tab); });
//   if (co_await handler.handleBackButton(this)) ... the application is closing

#include "platform/state/bound.h"

#include <QCoro/QCoroFwd>
#include <functional>

class QWidget;

class BackButtonHandler {
public:
    // A shared home is given this long to switch back to its first tab.
    static constexpr qint64 kSettleMs = 50;

    // `currentTabIndex` is kept equal to the owner's tab by the owner; `tabRequest` is written to
    // ask the owner for a tab (unbound: `onTabChange` is called instead).
    BackButtonHandler(bx::BoundField<int> currentTabIndex, bx::BoundField<int> tabRequest, std::function<void(int)> onTabChange,
                      int homeTabIndex = 0);

    void updateCurrentTabIndex(int index);

    // True when the user confirmed leaving the application; false in every other case.
    QCoro::Task<bool> handleBackButton(QWidget* context);
    // The "Exit App" confirmation; true when confirmed, and then the application is asked to close.
    static QCoro::Task<bool> showExitConfirmationDialog(QWidget* context);

    // True only while the exit confirmation shows; owners drop back requests meanwhile.
    static bool isShowingExitDialog() { return _isShowingExitDialog; }

    // How the application is asked to close: by default the root navigator's window closes
    // (which ends the host's loop), or the event loop quits without one. Returns the previous.
    using CloseRequest = std::function<void()>;
    static CloseRequest setCloseApplication(CloseRequest request);

private:
    bx::BoundField<int> m_currentTabIndex;
    bx::BoundField<int> m_tabRequest;
    std::function<void(int)> m_onTabChange;
    int m_homeTabIndex;

    static inline bool _isShowingExitDialog = false;
};
