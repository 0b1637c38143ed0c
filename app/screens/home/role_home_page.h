#pragma once
// The first screen of the shop owner, shop employee and used-vehicle dealer until each role's
// own first screen is built (the garage roles have theirs): on a window at least 760
// pixels wide the desktop shell with the role's menu and one placeholder page per tab; on a
// narrower one a plain page naming the tab. Its tab controller answers the navigation's
// "back to the first tab" while it lives.

#include "app/slots/feature_slots.h"
#include "app/slots/role_shells.h"
#include "app/web/web_menu_data.h"
#include "platform/state/rx.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
#include "app/web/widgets/web_scaffold.h"

class RoleHomePage : public QWidget {
    Q_OBJECT
public:
    struct Config {
        RoleShell role = RoleShell::Garage;
        std::function<QList<WebNavItem>()> menu;
        // "Admin", "Employee"; the dealer shows none.
        std::optional<QString> userRole;
        // Tab number → the tab's title; 0 also shows the first home sub-tab where there is one.
        QList<std::pair<int, QString>> tabs;
        bool offersNewJobCard = true;
        bool showsUser = true;
        std::optional<QString> businessName; // the dealer's fixed product name
        std::optional<QString> branchTypeLabel;
    };

    explicit RoleHomePage(Config config, int initialTab = 0, QWidget* parent = nullptr);
    ~RoleHomePage() override;

    static Config garage();
    static Config garageEmployee();
    static Config shop();
    static Config shopEmployee();
    static Config usedVehicleDealer();
    // The "initialTab" argument of the page being opened; 0 without one.
    static int initialTabFromRoute();

    int selectedIndex() const { return m_selected.peek(); }
    void changeIndex(int index);
    WebScaffold* scaffold() const { return m_scaffold; }
    // The title of the tab now shown.
    QString shownTabTitle() const;

private:
    void layoutForWidth();
    // Asks the home controller for the shown tab's rows the first time it is shown.
    void loadShownTab(int selected);
    void rebuildScaffold();
    QString titleOf(int index) const;
    QWidget* makeBranchSelector(const std::optional<GetBranchListBranchs>& active);

    Config m_config;
    bx::Rx<int> m_selected{0};
    std::unique_ptr<QObject> m_tabSlot;
    QStackedWidget* m_body = nullptr;
    QPointer<WebScaffold> m_scaffold;
    QPointer<QWidget> m_compact;
    QPointer<QWidget> m_branchSelector;
    std::optional<qint64> m_selectorBranchId;
    QLabel* m_compactTitle = nullptr;
};
