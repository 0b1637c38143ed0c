/*
 * Loads the list of numbering rules and saves single rules, both as coroutines around a server
 * call. The first load, a refresh and an accepted save go through the same fetch, which fills
 * voucherSettings for whoever follows it. A save reports its outcome twice: to the user by a
 * toast, and to the caller by its result.
 */
#include "app/widget/screen/settings/voucher_number_setting/controller/voucher_number_setting_controller.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

VoucherNumberSettingController::VoucherNumberSettingController(QObject* parent) : QObject(parent) {}

void VoucherNumberSettingController::onInit() { bx::startDetached(_fetchVoucherNumberSettings(), QStringLiteral("voucher number settings")); }

QCoro::Task<void> VoucherNumberSettingController::_fetchVoucherNumberSettings()
{
    // Kept as a local so that it lives in the coroutine's frame across the await, until the fetch
    // ends.
    auto fetching = m_fetching.tryStart();
    // A caller turned away here does not wait for the running fetch, so the list may still be the
    // old one when its own await returns.
    if (!fetching)
        co_return;
    const auto reply = co_await serverCall<VoucherNumberSettingListEntity>(this, {.endpoint = QStringLiteral("voucher_number_setting_list")});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching voucher number settings: ") + reply.errorText());
        co_return;
    }
    if (reply.ok() && reply->voucherNumberSettings)
        voucherSettings.set(*reply->voucherNumberSettings);
    else
        voucherSettings.set({});
}

QCoro::Task<void> VoucherNumberSettingController::refreshData() { co_await _fetchVoucherNumberSettings(); }

nlohmann::ordered_json VoucherNumberSettingController::updateBody(const Update& v)
{
    // An ordered object, so the keys go out in this order; setting 12 is sent as the text "12".
    return nlohmann::ordered_json{{"voucher_number_setting_id", QString::number(v.settingId).toStdString()},
                                  {"prefix", v.prefix.toStdString()},
                                  {"start_number", QString::number(v.startNumber).toStdString()},
                                  {"show_prefix", v.showPrefix.toStdString()},
                                  {"show_year", v.showYear.toStdString()},
                                  {"show_voucher_number", v.showVoucherNumber.toStdString()},
                                  {"show_document_number_date", v.showDocumentNumberDate.toStdString()},
                                  {"cheque_number", v.chequeNumber.toStdString()},
                                  {"cheque_date", v.chequeDate.toStdString()}};
}

QCoro::Task<bool> VoucherNumberSettingController::updateVoucherSetting(Update values, QWidget* context)
{
    // The page can be closed during the await, so the raw pointer is wrapped before it; values is
    // a copy for the same reason, held by the coroutine itself.
    const QPointer<QWidget> screen(context);
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("voucher_number_setting_update"), .body = updateBody(values)});
    // The page went while the save ran: nobody to tell.
    const bool shown = !screen.isNull();
    // A status that is no number is no answer we can read.
    const bool unreadable = reply.hasRecord() && !reply->status.isEmpty() && !reply->status.isNumber();
    // Checked before ok(), so that an unreadable status ends as an error. An empty status is not
    // caught here and goes on to the checks below.
    if (reply.threw() || unreadable) {
        if (shown)
            ModernToast::showError(QStringLiteral("An error occurred. Please try again."), screen.data(), {.title = QStringLiteral("Error")});
        AppLogger::e(QStringLiteral("Error updating voucher number setting: ") +
                     (unreadable ? QStringLiteral("status is not a number") : reply.errorText()));
        co_return false;
    }
    if (reply.ok()) {
        if (shown)
            ModernToast::showSuccess(reply->messageOr(QStringLiteral("Setting updated successfully.")), screen.data(),
                                     {.title = QStringLiteral("Success")});
        co_await _fetchVoucherNumberSettings();
        co_return true;
    }
    if (reply.hasRecord() && shown)
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to update setting.")), screen.data(), {.title = QStringLiteral("Error")});
    co_return false;
}
