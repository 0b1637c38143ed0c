// Call, e-mail, links and import results; the activity and history openers.

#include "app/controllers/send_email_controller.h"
#include "app/models/json/any_value.h"
#include "app/models/json/success_flag.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/utils/helper/whatsapp_url_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/activity/activity_widget.h"
#include "app/widget/screen/history/generic_history_widget.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/channel/method_channel.h"
#include "platform/launcher/launcher.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {


// Absent and empty count the same; the text is not trimmed, so a single space is given.
bool given(const std::optional<QString>& v) { return v && !v->isEmpty(); }

} // namespace

// A record with two or more customers asks whom to call and ignores `phone`. With one customer,
// none, or no root widget to show the sheet on, it dials `phone`, and without a number it ends
// silently.
QCoro::Task<> CardActionHelper::handleCallOf(std::optional<QString> phone, std::optional<std::optional<QString>> countryCode,
                                             std::optional<QList<VehicleCustomerInfo>> vehicleCustomers)
{
    QWidget* context = bx::Navigation::root();
    if (vehicleCustomers && vehicleCustomers->size() >= 2 && context) {
        const std::optional<VehicleCustomerInfo> chosen = co_await _showCustomerSelectionSheet(context, *vehicleCustomers, QStringLiteral("Select Customer to Call"));
        // Closing the sheet without a choice ends here; it does not fall back to the record's own
        // number.
        if (chosen)
            co_await makePhoneCall(chosen->phoneno.value_or(QString()), chosen->countryCode);
        co_return;
    }
    if (!given(phone))
        co_return;
    // The outer optional says whether the caller supplied a country code reader, the inner one
    // whether it found a code. Both empty cases dial the number without a prefix.
    co_await makePhoneCall(*phone, countryCode ? *countryCode : std::nullopt);
}

QCoro::Task<> CardActionHelper::makePhoneCall(QString phone, std::optional<QString> countryCode)
{
    // The two texts are joined as they are: "+1" and "5550100" give "+15550100", with no separator
    // added and no check for a code already in the number.
    const QString number = countryCode ? *countryCode + phone : phone;
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(number);
    // This is a coroutine, so the error is kept in the task and reaches the caller when it awaits
    // the call.
    if (bx::Launcher::launch(link) != bx::LaunchResult::Opened)
        throw LaunchError(QStringLiteral("Could not launch ") + number);
    co_return;
}

QCoro::Task<> CardActionHelper::handleEmailTo(std::optional<QString> email)
{
    if (!given(email))
        co_return;
    auto* controller = bx::screenController<SendEmailController>();
    co_await controller->sendEmail(*email);
}

// Tries the platform's own browser channel first and the general launcher second. The caller sees
// an error only when both have failed to open the address.
QCoro::Task<> CardActionHelper::openUrlInChrome(QString url)
{
    try {
        const QVariant answer = co_await bx::MethodChannel::named(QStringLiteral("com.bx.brontivex/external_browser"))
                                    .invokeMethod(QStringLiteral("openUrl"), {{QStringLiteral("url"), url}});
        // Only a boolean true ends the attempt. A false, an empty answer or another type goes on
        // to the launcher without a log entry.
        if (answer.typeId() == QMetaType::Bool && answer.toBool())
            co_return;
    } catch (const bx::OwnerGone&) {
        // Passed on unchanged, so that the launcher does not open a page after this error; the
        // handler below goes on to the fallback.
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("openUrlInChrome (native) error: ") + QString::fromUtf8(e.what()));
    }
    const QUrl address(url);
    const bx::LaunchResult result = bx::Launcher::launch(address);
    if (result == bx::LaunchResult::Opened)
        co_return;
    // A refusal gets this extra warning, then ends in the same LaunchError as other launch
    // failures.
    if (result == bx::LaunchResult::Refused)
        AppLogger::w(QStringLiteral("Refused to open an address the launcher does not allow: ") + address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    const QString text = QStringLiteral("Could not launch URL: ") + url;
    AppLogger::e(QStringLiteral("Error opening URL in Chrome (fallback): ") + text);
    throw LaunchError(text);
}

// Splits the answer three ways: success runs `onSuccess`, a numeric 0 shows an error that may link
// to a file, and anything else shows the message as an error if there is one. `onSuccess` runs
// only in the first case, with or without a message.
void CardActionHelper::handleImportResponse(const nlohmann::ordered_json& reply, std::function<void()> onSuccess)
{
    QWidget* context = bx::Navigation::root();
    // Static because valueOf returns a reference, which must stay valid after the lambda ends. It
    // stands in for an absent key and for a reply that is not an object.
    static const nlohmann::ordered_json none;
    const auto valueOf = [&reply](const char* key) -> const nlohmann::ordered_json& {
        const auto found = reply.is_object() ? reply.find(key) : reply.end();
        return reply.is_object() && found != reply.end() ? *found : none;
    };
    const nlohmann::ordered_json& status = valueOf("status");
    const QString message = bx::json::AnyValue(valueOf("message")).text();
    if (bx::json::isSuccess(status, bx::json::SuccessRule::NumberOne)) {
        if (!message.isEmpty())
            ModernToast::showSuccess(message, context);
        if (onSuccess)
            onSuccess();
        return;
    }
    // The number must be numeric: 0 and 0.0 match, while the text "0" or an absent status falls
    // through to the last case.
    if (status.is_number() && status.get<double>() == 0) {
        const QString file = bx::json::AnyValue(valueOf("error_file_url")).text();
        ErrorToastOptions options;
        // Without a file address the toast gets no tap action. The address is captured by value
        // because the tap comes after this function has returned.
        if (!file.isEmpty())
            options.onTap = [file] {
                // The address goes in as a parameter because a coroutine keeps its parameters in
                // its frame, whereas the captures of this temporary lambda would be gone after the
                // first suspension.
                bx::startDetached(
                    [](QString file) -> QCoro::Task<> {
                        try {
                            co_await openUrlInChrome(file);
                        } catch (const LaunchError&) {
                            // Logged by openUrlInChrome; the tap does not wait for it.
                        }
                    }(file),
                    QStringLiteral("open the import error file"));
            };
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Import failed due to validation errors. Please download and check the error file.") : message,
                               context, options);
        return;
    }
    if (!message.isEmpty())
        ModernToast::showError(message, context);
}

void CardActionHelper::openPanel(QWidget* context, std::function<QWidget*(bool desktop, std::function<void()> close)> build)
{
    QWidget* shown = context ? context : bx::Navigation::root();
    // Decided once at opening, so the container and the layout passed to `build` agree.
    const bool desktop = ResponsiveHelper::isWebDesktop(shown);
    // `close` has to exist before the panel it closes, so both lambdas share this slot and the
    // builder fills it. The QPointer turns null when the panel is destroyed, which makes a late or
    // repeated close do nothing.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto close = [holder] {
        if (*holder)
            AppDialogHelper::close(*holder);
    };
    auto builder = [build, close, holder, desktop] {
        QWidget* panel = build(desktop, close);
        *holder = panel;
        return panel;
    };
    // Detached, so openPanel returns at once instead of waiting for the panel to close. Builder
    // and widget are parameters to keep them in the coroutine's frame.
    if (desktop)
        bx::startDetached([](auto builder, QWidget* shown) -> QCoro::Task<> { co_await AppDialogHelper::showDialog(builder, shown); }(builder, shown),
                          QStringLiteral("activity dialog"));
    else
        bx::startDetached(
            [](auto builder, QWidget* shown) -> QCoro::Task<> {
                // The transparent background leaves the visible surface to the panel itself.
                co_await AppDialogHelper::showModalBottomSheet(builder, shown, {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true});
            }(builder, shown),
            QStringLiteral("activity sheet"));
}

void CardActionHelper::openActivity(QString actionModal, QWidget* context, std::optional<QString> title, std::optional<QString> activityId,
                                    std::optional<QString> jobsheetId, std::optional<QString> leadId, std::optional<QString> orderId,
                                    std::optional<QString> errorMessage)
{
    // One id is enough, and an empty text counts as present here. With none, no panel opens, and
    // the user sees a toast only if the caller supplied a message.
    if (!activityId && !jobsheetId && !leadId && !orderId) {
        if (errorMessage)
            ModernToast::showError(*errorMessage, context ? context : bx::Navigation::root());
        return;
    }
    const QString shown = given(title) ? *title : QStringLiteral("Activity");
    const ActivityParams params{.activityId = activityId, .actionModal = actionModal, .jobsheetId = jobsheetId, .leadId = leadId, .orderId = orderId};
    openPanel(context, [shown, params](bool desktop, std::function<void()> close) -> QWidget* {
        return new ActivityWidget({.subtitle = shown, .onClose = std::move(close), .params = params}, desktop);
    });
}

// An absent id does not stop the panel: it opens with an empty key. `forCustomer` selects both the
// widget and the title used when none is given.
void CardActionHelper::openHistory(QWidget* context, std::optional<QString> id, std::optional<QString> title, bool forCustomer)
{
    const QString shown = given(title) ? *title : (forCustomer ? QStringLiteral("Customer History") : QStringLiteral("History"));
    const QString key = id.value_or(QString());
    openPanel(context, [shown, key, forCustomer](bool desktop, std::function<void()> close) -> QWidget* {
        if (forCustomer)
            return new CustomerHistoryWidget(key, shown, std::move(close), desktop);
        return new HistoryWidget(key, shown, std::move(close), desktop);
    });
}

void CardActionHelper::openSalesman(QWidget* context, std::optional<QString> title, std::optional<QString> profileId, QString endpoint)
{
    // Here an empty profile id is treated like an absent one, and the tap ends without a panel or
    // a toast.
    if (!given(profileId))
        return;
    const QString shown = given(title) ? *title : QStringLiteral("Unknown");
    const ActivityParams params{.profileId = profileId};
    // The lambda copies what it needs because the builder may run after this function has
    // returned. `endpoint` is what distinguishes the activity view from the history view; the
    // widget is the same.
    openPanel(context, [shown, params, endpoint](bool desktop, std::function<void()> close) -> QWidget* {
        return new ActivityWidget({.subtitle = shown, .onClose = std::move(close), .params = params, .endpoint = endpoint}, desktop);
    });
}
