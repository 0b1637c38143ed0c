/*
 * Keeps admin and user notifications in two separate lists and derives the counts and the merged
 * view from them on each read. Marking goes to the server first, and local rows change only after
 * a confirmed reply, so a failed mark leaves them unread. Single marks, taps and the per-tab run
 * go through markOne, and whole-account marking through markAll. The two bulk entry points share
 * one busy flag, so they exclude each other but not single marks.
 */
#include "app/controllers/notification_list_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <exception>

namespace {

const QString kNetworkError = QStringLiteral("Network error. Please check your connection.");

int countUnread(const QList<NotificationListNotification>& rows)
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const auto& row) { return row.isUnread(); }));
}

// Tags each row with the list it came from, which markOne later needs to choose both the
// server-side type and the local list.
QList<NotificationItem> itemsOf(const QList<NotificationListNotification>& rows, bool isAdmin)
{
    QList<NotificationItem> items;
    items.reserve(rows.size());
    for (const auto& row : rows)
        items.append({row, isAdmin});
    return items;
}

} // namespace

// Both lists are declared before m_loads and so are constructed first. The address that listQuery
// puts in the config therefore points to a counter that does not exist yet, and it must not be
// used until construction has finished.
NotificationController::NotificationController(QObject* parent)
    : QObject(parent), adminNotifications(this, listQuery("admin_notification_list", QStringLiteral("Error fetching Admin Notification List: "))),
      userNotifications(this, listQuery("user_notification_list", QStringLiteral("Error fetching User Notification List: ")))
{
}

ListQuery<NotificationListNotification>::Config NotificationController::listQuery(const char* endpoint, QString errorText)
{
    // The lambda keeps the raw endpoint pointer, so callers must pass text that outlives the list,
    // such as the string literals used by the constructor. The body is an empty object and hasMore
    // is constantly false because one reply carries the whole list.
    return {.endpoint = [endpoint] { return QString::fromLatin1(endpoint); },
            .body = [](const auto&, int) { return nlohmann::ordered_json::object(); },
            .rows = [](const simdjson::dom::element& reply) { return NotificationListEntity::fromJson(reply).notification.value_or(QList<NotificationListNotification>()); },
            .hasMore = [](const ListEnvelope&, int, qsizetype) { return false; },
            .sharedLoading = &m_loads,
            .errorText = std::move(errorText)};
}

NotificationController::~NotificationController() = default;

int NotificationController::unreadAdminCount() const { return countUnread(adminNotifications.rows.value()); }

int NotificationController::unreadUserCount() const { return countUnread(userNotifications.rows.value()); }

int NotificationController::unreadAllCount() const { return unreadAdminCount() + unreadUserCount(); }

QList<NotificationItem> NotificationController::allNotificationList() const
{
    QList<NotificationItem> all = itemsOf(adminNotifications.rows.value(), true);
    all.append(itemsOf(userNotifications.rows.value(), false));
    // The sort is stable, so rows with equal ids stay in append order, admin first. Admin ids 5
    // and 2 with user ids 5 and 3 give admin 5, user 5, user 3, admin 2.
    std::stable_sort(all.begin(), all.end(), [](const NotificationItem& a, const NotificationItem& b) {
        return a.notification.id.value_or(0) > b.notification.id.value_or(0);
    });
    return all;
}

QList<NotificationItem> NotificationController::getCurrentTabNotifications() const
{
    // value() is a tracked read, so a view built from this follows both the tab and the lists; the
    // marking methods use peek() because they only need the current state.
    switch (selectedTab.value()) {
    case AdminTab: return itemsOf(adminNotifications.rows.value(), true);
    case UserTab: return itemsOf(userNotifications.rows.value(), false);
    default: return allNotificationList();
    }
}

int NotificationController::getCurrentTabUnreadCount() const
{
    switch (selectedTab.value()) {
    case AdminTab: return unreadAdminCount();
    case UserTab: return unreadUserCount();
    default: return unreadAllCount();
    }
}

void NotificationController::onInit() { bx::startDetached(fetchAllNotifications(), QStringLiteral("fetch notifications")); }

QCoro::Task<> NotificationController::fetchAllNotifications()
{
    // Both start at once; each writes only its own list.
    QCoro::Task<> admin = fetchAdminNotificationList();
    QCoro::Task<> user = fetchUserNotificationList();
    // Awaiting one after the other does not serialise the requests, since both tasks are already
    // running. The total wait is that of the slower one.
    co_await admin;
    co_await user;
}

QCoro::Task<> NotificationController::fetchAdminNotificationList() { return adminNotifications.reload(); }

QCoro::Task<> NotificationController::fetchUserNotificationList() { return userNotifications.reload(); }

QCoro::Task<> NotificationController::refreshNotifications() { return fetchAllNotifications(); }

void NotificationController::changeTab(int tab) { selectedTab.set(tab); }

QCoro::Task<> NotificationController::markAsRead(qint64 notificationId, bool isAdmin)
{
    // The result can be dropped because markOne has already updated the row or shown its failure
    // toast.
    co_await markOne(notificationId, isAdmin);
}

QCoro::Task<bool> NotificationController::markOne(qint64 notificationId, bool isAdmin)
{
    const auto marking = m_marks.start();
    const auto reply = co_await serverCall<StatusReply>(this,
        {.endpoint = QStringLiteral("mark_notification_read"),
         .body = {{"notification_id", QString::number(notificationId).toStdString()}, {"type", isAdmin ? "admin" : "user"}}});
    if (reply.ok()) {
        auto& list = (isAdmin ? adminNotifications : userNotifications).rows;
        const auto& rows = list.peek();
        // The lookup happens after the reply because the list may have been reloaded meanwhile. A
        // row without an id never equals the requested one, and if no row matches, the mark still
        // counts as a success.
        const auto it = std::find_if(rows.cbegin(), rows.cend(), [&](const auto& row) { return row.id == notificationId; });
        if (it != rows.cend()) {
            const qsizetype index = it - rows.cbegin();
            // Passes a position rather than the iterator, because writing through the mutable list
            // may detach its storage and leave the const iterator pointing at the old copy.
            list.update([index](QList<NotificationListNotification>& l) { l[index].isRead = 1; });
        }
        AppLogger::d(QStringLiteral("NotificationController: Notification %1 marked as read").arg(notificationId));
        co_return true;
    }
    // A rejection shows the server's own message when there is one, an HTTP error shows a fixed
    // text, and whatever remains is logged and reported as a connection problem.
    if (reply.isRejected()) {
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to mark notification as read")), nullptr);
    } else if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to mark notification as read. Please try again."), nullptr);
    } else {
        AppLogger::e(QStringLiteral("Error marking notification as read: ") + reply.errorText());
        ModernToast::showError(kNetworkError, nullptr);
    }
    co_return false;
}

QCoro::Task<> NotificationController::markAllAsRead()
{
    const auto bulk = m_bulkMark.tryStart();
    if (!bulk)
        co_return;
    co_await markAll();
}

QCoro::Task<bool> NotificationController::markAll()
{
    // Only the running count is taken here, not m_bulkMark: both callers already hold that flag,
    // and a second tryStart would be refused.
    const auto marking = m_marks.start();
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("mark_all_notifications_read")});
    if (reply.ok()) {
        const auto markEvery = [](QList<NotificationListNotification>& rows) {
            for (auto& row : rows)
                row.isRead = 1;
        };
        adminNotifications.rows.update(markEvery);
        userNotifications.rows.update(markEvery);
        ModernToast::showSuccess(QStringLiteral("All notifications marked as read"), nullptr);
        AppLogger::d(QStringLiteral("NotificationController: All notifications marked as read"));
        co_return true;
    }
    if (reply.isRejected()) {
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to mark all notifications as read")), nullptr);
    } else if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to mark all notifications as read. Please try again."), nullptr);
    } else {
        AppLogger::e(QStringLiteral("Error marking all notifications as read: ") + reply.errorText());
        ModernToast::showError(kNetworkError, nullptr);
    }
    co_return false;
}

QCoro::Task<> NotificationController::markCurrentTabAsRead()
{
    const auto bulk = m_bulkMark.tryStart();
    if (!bulk)
        co_return;
    // Held over the whole run so that isMarkingRead does not flicker between rows. Each markOne
    // adds its own count on top, so for two rows the count goes 1, 2, 1, 2, 1 and reaches 0 only
    // at the end.
    const auto marking = m_marks.start();
    try {
        // Read once, so switching tabs during the run does not change which list is being marked.
        const int tab = selectedTab.peek();
        if (tab != UserTab && tab != AdminTab) {
            co_await markAll();
        } else {
            const bool admin = tab == AdminTab;
            // The ids are collected before the first await because markOne updates the list and a
            // reload may replace it, either of which would break a loop running over the rows
            // themselves.
            QList<qint64> unread;
            for (const auto& row : (admin ? adminNotifications : userNotifications).rows.peek()) {
                if (row.isUnread())
                    unread.append(row.id.value_or(0));
            }
            if (unread.isEmpty()) {
                ModernToast::showSuccess(QStringLiteral("No unread notifications in this tab"), nullptr);
            } else {
                bool everyOne = true;
                // The await stands to the left of && so that one failure does not skip the
                // remaining rows. For ids 4, 7 and 9 with 7 failing, all three requests go out and
                // everyOne ends false.
                for (const qint64 id : unread)
                    everyOne = co_await markOne(id, admin) && everyOne;
                // Each failure has shown its own toast; success is claimed only for all.
                if (everyOne)
                    ModernToast::showSuccess(QStringLiteral("All notifications in this tab marked as read"), nullptr);
            }
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error marking current tab as read: ") + failureText(e));
        ModernToast::showError(QStringLiteral("Failed to mark notifications as read. Please try again."), nullptr);
    }
}

QCoro::Task<> NotificationController::handleNotificationTap(NotificationItem item)
{
    try {
        // The reference stays valid across the await because item was taken by value and lives in
        // the coroutine.
        const NotificationListNotification& row = item.notification;
        if (row.isUnread()) {
            // The key includes the list, since an admin and a user row may share an id and a tap
            // on one must not block the other.
            const QPair<qint64, bool> key(row.id.value_or(0), item.isAdmin);
            if (!m_tapsInFlight.contains(key)) {
                // Inserted before the await, so a tap that arrives while the request is running
                // finds the key.
                m_tapsInFlight.insert(key);
                co_await markOne(key.first, key.second);
                m_tapsInFlight.remove(key);
            }
        }
        AppLogger::d(QStringLiteral("NotificationController: Notification tapped - ") + row.title.value_or(QString()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("NotificationController: Error handling notification tap: ") + failureText(e));
    }
}
