#pragma once
// The signed-in user's notifications: the user and the admin list as the server keeps them,
// their unread counts, the merged "All" view, and marking rows read on the server one by one,
// per view or all at once. No screen logic: the notification page reads this state.
//
// A row is unread when its `is_read` is exactly 0; a row without a readable `is_read` is
// neither counted nor marked, except by mark-all.

#include "app/controllers/list_query.h"
#include "app/models/entity/notification_list_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>

// A row of a view, with the list it came from: marking goes to that list, even when a row of
// the other list has the same id.
struct NotificationItem {
    NotificationListNotification notification;
    bool isAdmin = false;
};

class NotificationController : public QObject {
    Q_OBJECT
public:
    // The signed-in user's: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    enum Tab { AllTab = 0, UserTab = 1, AdminTab = 2 };

    explicit NotificationController(QObject* parent = nullptr);
    ~NotificationController() override;

    // Each list is all of it in one reply, whatever its `status` says.
    ListQuery<NotificationListNotification> adminNotifications;
    ListQuery<NotificationListNotification> userNotifications;
    // 0 All, 1 User, 2 Admin; any other value behaves as All.
    bx::Rx<int> selectedTab{AllTab};
    // Raised while any list fetch runs.
    bx::Rx<bool> isLoading{false};
    // Raised while any mark-read operation runs.
    bx::Rx<bool> isMarkingRead{false};

    // Derived on every read (reads are tracked).
    int unreadAdminCount() const;
    int unreadUserCount() const;
    int unreadAllCount() const;
    // Admin and user rows sorted by id, highest first; an absent id counts as 0.
    QList<NotificationItem> allNotificationList() const;
    QList<NotificationItem> getCurrentTabNotifications() const;
    int getCurrentTabUnreadCount() const;

    // Registry hook: starts loading both lists.
    void onInit();

    // Each never fails: failures are logged or toasted, state is kept.
    QCoro::Task<void> fetchAllNotifications();
    QCoro::Task<void> fetchAdminNotificationList();
    QCoro::Task<void> fetchUserNotificationList();
    QCoro::Task<void> refreshNotifications();
    void changeTab(int tab);
    // Marks one row on the server, then the first row of that id in the list of `isAdmin`.
    QCoro::Task<void> markAsRead(qint64 notificationId, bool isAdmin);
    // Marks every row of both lists. Refused while another mark-all or view marking runs.
    QCoro::Task<void> markAllAsRead();
    // All view: markAllAsRead; User or Admin view: each unread row in turn. Refused while
    // another one runs.
    QCoro::Task<void> markCurrentTabAsRead();
    // Marks the row read in its own list when it is unread; a second tap on a row whose
    // mark is still on its way sends nothing.
    QCoro::Task<void> handleNotificationTap(NotificationItem item);

private:
    ListQuery<NotificationListNotification>::Config listQuery(const char* endpoint, QString errorText);
    // True when the server confirmed.
    QCoro::Task<bool> markOne(qint64 notificationId, bool isAdmin);
    QCoro::Task<bool> markAll();

    bx::LoadingCount m_loads{isLoading};
    bx::LoadingCount m_marks{isMarkingRead};
    // Mark-all and view marking: one at a time.
    bx::BusyFlag m_bulkMark;
    QSet<QPair<qint64, bool>> m_tapsInFlight;
};
