#pragma once
// The "Notifications" screen: the lists of NotificationController in three views (All, User,
// Admin) with unread counts; a tap marks one notification read, "Mark all as read" marks the
// view after a confirmation. Narrow windows show a segmented view selector; windows of at
// least 760 pixels a side panel of views beside the list. The refresh button and F5 reload.
//
// The page keeps no state: it finds the registered controller, or registers a new one, which
// then loads both lists.

#include <QPointer>
#include <QStringList>
#include <QWidget>

class NotificationController;
struct NotificationItem;
struct NotificationListNotification;

class NotificationPage : public QWidget {
    Q_OBJECT
public:
    // `embedded`: shown inside another screen's content area (no app bar of its own).
    explicit NotificationPage(bool embedded = false, QWidget* parent = nullptr);
    ~NotificationPage() override;

    bool embedded() const { return m_embedded; }
    NotificationController* controller() const;
    bool isDesktopLayout() const { return m_desktop; }

    // "User" for 0, "User (3)" for 3, "Admin (99+)" from 100.
    static QString tabLabel(const QString& word, int count);
    // The count part alone: empty for 0 or less, the number up to 99, else "99+".
    static QString countText(int count);
    // "All", "User" or "Admin" for the view; anything but 1 and 2 is All.
    static QString viewName(int tab);
    static QString viewTitle(int tab);
    static QStringList getNotificationBreadcrumbs(const QString& viewName);
    static QString markConfirmationMessage(int tab);

    // Reloads both lists.
    void refresh();
    // Opens the confirmation that marks the current view read.
    void confirmMarkCurrentTab();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* buildNarrow();
    QWidget* buildDesktop();
    QWidget* buildMarkAllButton(QWidget* parent);
    QWidget* buildRefreshButton(QWidget* parent);
    QWidget* buildTabBar(QWidget* parent);
    QWidget* buildSidePanel(QWidget* parent);
    QWidget* buildList(QWidget* parent);
    void tap(const NotificationItem& item);
    static void _handleNotificationNavigation(const NotificationListNotification& row);

    QPointer<NotificationController> m_controller;
    bool m_embedded;
    bool m_desktop = false;
    bool m_built = false;
    QWidget* m_body = nullptr;
};
