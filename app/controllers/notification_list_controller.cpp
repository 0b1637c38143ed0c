#include "app/controllers/notification_list_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/api/build_headers.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/record_schema.h"
#include "app/utils/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace {

// The envelope of the mark-read replies: success is `status` equal to the number 1.
struct MarkReadReply {
    bx::json::AnyValue status;
    std::optional<QString> message;

    static MarkReadReply fromJson(const simdjson::dom::element& json);

    bool succeeded() const { return status.isNumber() && status.number() == 1.0; }
    QString messageOr(const QString& fallback) const { return message && !message->isEmpty() ? *message : fallback; }
};

} // namespace

BX_READ_ONLY_RECORD(MarkReadReply,
    field("status", &Self::status, any),
    field("message", &Self::message, text))

namespace {

const QString kNetworkError = QStringLiteral("Network error. Please check your connection.");

RequestOptions jsonWithHeaders(nlohmann::ordered_json body, HeaderMap headers)
{
    return {.body = std::move(body), .headers = std::move(headers)};
}

// POST with the common headers as the request's own headers. Callers pass named values:
// g++ 12 destroys temporaries built inside a co_await expression twice.
QCoro::Task<HttpReply> post(QString endpoint, nlohmann::ordered_json body)
{
    HeaderMap headers = co_await buildHeaders();
    RequestOptions options = jsonWithHeaders(std::move(body), std::move(headers));
    const QString url = ApiConfig::serverUrl(endpoint);
    co_return co_await ApiHelper::request(QStringLiteral("POST"), url, std::move(options));
}

// Bodies are built outside the coroutines: g++ 12 miscompiles braced JSON literals in them.
nlohmann::ordered_json markReadBody(qint64 notificationId, bool isAdmin)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["notification_id"] = QString::number(notificationId).toStdString();
    body["type"] = isAdmin ? "admin" : "user";
    return body;
}

int countUnread(const QList<NotificationListNotification>& rows)
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const auto& row) { return row.isUnread(); }));
}

QList<NotificationItem> itemsOf(const QList<NotificationListNotification>& rows, bool isAdmin)
{
    QList<NotificationItem> items;
    items.reserve(rows.size());
    for (const auto& row : rows)
        items.append({row, isAdmin});
    return items;
}

} // namespace

NotificationController::NotificationController(QObject* parent) : QObject(parent) {}

NotificationController::~NotificationController() = default;

int NotificationController::unreadAdminCount() const { return countUnread(adminNotifications.value()); }

int NotificationController::unreadUserCount() const { return countUnread(userNotifications.value()); }

int NotificationController::unreadAllCount() const { return unreadAdminCount() + unreadUserCount(); }

QList<NotificationItem> NotificationController::allNotificationList() const
{
    QList<NotificationItem> all = itemsOf(adminNotifications.value(), true);
    all.append(itemsOf(userNotifications.value(), false));
    std::stable_sort(all.begin(), all.end(), [](const NotificationItem& a, const NotificationItem& b) {
        return a.notification.id.value_or(0) > b.notification.id.value_or(0);
    });
    return all;
}

QList<NotificationItem> NotificationController::getCurrentTabNotifications() const
{
    switch (selectedTab.value()) {
    case AdminTab: return itemsOf(adminNotifications.value(), true);
    case UserTab: return itemsOf(userNotifications.value(), false);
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
    co_await admin;
    co_await user;
}

QCoro::Task<> NotificationController::fetchAdminNotificationList() { return fetchList(true); }

QCoro::Task<> NotificationController::fetchUserNotificationList() { return fetchList(false); }

QCoro::Task<> NotificationController::refreshNotifications() { return fetchAllNotifications(); }

void NotificationController::changeTab(int tab) { selectedTab.set(tab); }

QCoro::Task<> NotificationController::fetchList(bool admin)
{
    auto alive = bx::guard(this);
    const quint64 generation = ++m_generation[admin ? 1 : 0];
    beginLoad();
    try {
        const QString endpoint = admin ? QStringLiteral("admin_notification_list") : QStringLiteral("user_notification_list");
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        const HttpReply reply = co_await post(endpoint, std::move(body));
        if (!alive)
            co_return;
        if (reply.statusCode == 200 && generation == m_generation[admin ? 1 : 0]) {
            NotificationListEntity entity = bx::json::decodeReply<NotificationListEntity>(reply.bodyBytes);
            // A refusal is no list: what is shown stays.
            if (entity.status == 1) {
                auto& target = admin ? adminNotifications : userNotifications;
                target.set(entity.notification.value_or(QList<NotificationListNotification>()));
            }
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e((admin ? QStringLiteral("Error fetching Admin Notification List: ") : QStringLiteral("Error fetching User Notification List: "))
                     + failureText(e));
    }
    endLoad();
}

QCoro::Task<> NotificationController::markAsRead(qint64 notificationId, bool isAdmin)
{
    co_await markOne(notificationId, isAdmin);
}

QCoro::Task<bool> NotificationController::markOne(qint64 notificationId, bool isAdmin)
{
    auto alive = bx::guard(this);
    beginMark();
    bool done = false;
    try {
        nlohmann::ordered_json body = markReadBody(notificationId, isAdmin);
        const QString endpoint = QStringLiteral("mark_notification_read");
        const HttpReply reply = co_await post(endpoint, std::move(body));
        if (!alive)
            co_return false;
        if (reply.statusCode != 200) {
            ModernToast::showError(QStringLiteral("Failed to mark notification as read. Please try again."), nullptr);
        } else {
            const MarkReadReply result = bx::json::decodeReply<MarkReadReply>(reply.bodyBytes);
            if (result.succeeded()) {
                auto& list = isAdmin ? adminNotifications : userNotifications;
                const auto& rows = list.peek();
                const auto it = std::find_if(rows.cbegin(), rows.cend(), [&](const auto& row) { return row.id == notificationId; });
                if (it != rows.cend()) {
                    const qsizetype index = it - rows.cbegin();
                    list.update([index](QList<NotificationListNotification>& l) { l[index].isRead = 1; });
                }
                AppLogger::d(QStringLiteral("NotificationController: Notification %1 marked as read").arg(notificationId));
                done = true;
            } else {
                ModernToast::showError(result.messageOr(QStringLiteral("Failed to mark notification as read")), nullptr);
            }
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return false;
        AppLogger::e(QStringLiteral("Error marking notification as read: ") + failureText(e));
        ModernToast::showError(kNetworkError, nullptr);
    }
    endMark();
    co_return done;
}

QCoro::Task<> NotificationController::markAllAsRead()
{
    if (m_bulkMarkRunning)
        co_return;
    auto alive = bx::guard(this);
    m_bulkMarkRunning = true;
    co_await markAll();
    if (alive)
        m_bulkMarkRunning = false;
}

QCoro::Task<bool> NotificationController::markAll()
{
    auto alive = bx::guard(this);
    beginMark();
    bool done = false;
    try {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        const QString endpoint = QStringLiteral("mark_all_notifications_read");
        const HttpReply reply = co_await post(endpoint, std::move(body));
        if (!alive)
            co_return false;
        if (reply.statusCode != 200) {
            ModernToast::showError(QStringLiteral("Failed to mark all notifications as read. Please try again."), nullptr);
        } else {
            const MarkReadReply result = bx::json::decodeReply<MarkReadReply>(reply.bodyBytes);
            if (result.succeeded()) {
                const auto markEvery = [](QList<NotificationListNotification>& rows) {
                    for (auto& row : rows)
                        row.isRead = 1;
                };
                adminNotifications.update(markEvery);
                userNotifications.update(markEvery);
                ModernToast::showSuccess(QStringLiteral("All notifications marked as read"), nullptr);
                AppLogger::d(QStringLiteral("NotificationController: All notifications marked as read"));
                done = true;
            } else {
                ModernToast::showError(result.messageOr(QStringLiteral("Failed to mark all notifications as read")), nullptr);
            }
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return false;
        AppLogger::e(QStringLiteral("Error marking all notifications as read: ") + failureText(e));
        ModernToast::showError(kNetworkError, nullptr);
    }
    endMark();
    co_return done;
}

QCoro::Task<> NotificationController::markCurrentTabAsRead()
{
    if (m_bulkMarkRunning)
        co_return;
    auto alive = bx::guard(this);
    m_bulkMarkRunning = true;
    beginMark();
    try {
        const int tab = selectedTab.peek();
        if (tab != UserTab && tab != AdminTab) {
            co_await markAll();
        } else {
            const bool admin = tab == AdminTab;
            QList<qint64> unread;
            for (const auto& row : (admin ? adminNotifications : userNotifications).peek()) {
                if (row.isUnread())
                    unread.append(row.id.value_or(0));
            }
            if (unread.isEmpty()) {
                ModernToast::showSuccess(QStringLiteral("No unread notifications in this tab"), nullptr);
            } else {
                bool everyOne = true;
                for (const qint64 id : unread) {
                    const bool marked = co_await markOne(id, admin);
                    if (!alive)
                        co_return;
                    everyOne = everyOne && marked;
                }
                // Each failure has shown its own toast; success is claimed only for all.
                if (everyOne)
                    ModernToast::showSuccess(QStringLiteral("All notifications in this tab marked as read"), nullptr);
            }
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error marking current tab as read: ") + failureText(e));
        ModernToast::showError(QStringLiteral("Failed to mark notifications as read. Please try again."), nullptr);
    }
    if (!alive)
        co_return;
    endMark();
    m_bulkMarkRunning = false;
}

QCoro::Task<> NotificationController::handleNotificationTap(NotificationItem item)
{
    auto alive = bx::guard(this);
    try {
        const NotificationListNotification& row = item.notification;
        if (row.isUnread()) {
            const QPair<qint64, bool> key(row.id.value_or(0), item.isAdmin);
            if (!m_tapsInFlight.contains(key)) {
                m_tapsInFlight.insert(key);
                co_await markOne(key.first, key.second);
                if (!alive)
                    co_return;
                m_tapsInFlight.remove(key);
            }
        }
        AppLogger::d(QStringLiteral("NotificationController: Notification tapped - ") + row.title.value_or(QString()));
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("NotificationController: Error handling notification tap: ") + failureText(e));
    }
}

void NotificationController::beginLoad()
{
    ++m_loadsRunning;
    isLoading.set(true);
}

void NotificationController::endLoad()
{
    if (--m_loadsRunning <= 0) {
        m_loadsRunning = 0;
        isLoading.set(false);
    }
}

void NotificationController::beginMark()
{
    ++m_marksRunning;
    isMarkingRead.set(true);
}

void NotificationController::endMark()
{
    if (--m_marksRunning <= 0) {
        m_marksRunning = 0;
        isMarkingRead.set(false);
    }
}
