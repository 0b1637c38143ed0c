#pragma once
// The frame of every role's first screen on a wide window: the sidebar with the role's menu,
// the top bar, and under it a nested navigator whose first page shows the first screen's
// current tab. Named routes open above it, so sidebar and bar stay while a page is open.
// The navigator is navigator 1 unless another scaffold holds that id; then this one works
// with a private navigator that pushes by id 1 do not reach.
//
//   auto* scaffold = new WebScaffold({.selectedIndex = 0, .onItemSelected = selectTab,
//                                     .navItems = WebMenuData::getGarageNavItems(), .body = tabs, ...}, this);
//   scaffold->setProps({...});   // on each rebuild of the first screen

#include "app/web/web_menu_data.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "app/web/widgets/web_sidebar.h"
#include "app/web/widgets/web_top_bar.h"

namespace bx {
class Navigator;
}

// Keeps WebMenuData::activeNestedRoute equal to the page on top of a navigator: a push of a
// named page marks it, a pop or replace marks the page now on top ("" for the first page).
class WebNestedNavigatorObserver : public QObject {
    Q_OBJECT
public:
    explicit WebNestedNavigatorObserver(bx::Navigator* navigator);

    void didPush(const QString& route);
    void didPop(const QString& top);
    void didReplace(const QString& route);

private:
    void changed(const QString& current);

    bx::Navigator* m_navigator;
    QList<QWidget*> m_pages; // bottom first, as last seen
};

class WebScaffold : public QWidget {
    Q_OBJECT
public:
    struct Props {
        int selectedIndex = 0;
        std::function<void(int)> onItemSelected;
        QList<WebNavItem> navItems;
        // The first screen's current content; the scaffold takes it over.
        QPointer<QWidget> body;
        std::function<void()> onNotificationTap;
        std::function<void()> onNewJobCard;
        std::optional<QString> userName;
        std::optional<QString> userRole;
        QString businessName;
        QString branchTypeLabel;
        QPointer<QWidget> branchSelector;
    };

    explicit WebScaffold(Props props, QWidget* parent = nullptr);
    ~WebScaffold() override;

    // The first screen's rebuild: a new body replaces the first page's content only.
    void setProps(Props props);

    bx::Navigator* navigator() const { return m_navigator; }
    // Whether this scaffold holds navigator 1.
    bool holdsSharedNavigator() const;
    WebSidebar* sidebar() const { return m_sidebar; }
    WebTopBar* topBar() const { return m_topBar; }
    bool isSidebarCollapsed() const { return _isSidebarCollapsed; }
    // Collapsed by the toggle or by a window below 900 pixels.
    bool sidebarShownCollapsed() const;
    void toggleSidebar();

    // The sidebar's selection: back to the first page of navigator 1, then the tab switch.
    void selectMenuTab(int tab);

    static constexpr int kPrivateNavigatorIds = 1000;

private:
    void refresh();
    WebSidebar::Props sidebarProps();
    WebTopBar::Props topBarProps();

    Props m_props;
    bool _isSidebarCollapsed = false;
    bx::Navigator* m_navigator = nullptr;
    std::shared_ptr<bx::Rx<QPointer<QWidget>>> _bodyNotifier;
    WebSidebar* m_sidebar = nullptr;
    WebTopBar* m_topBar = nullptr;
    WebNestedNavigatorObserver* m_observer = nullptr;
};
