/*
 * Asks the user to complete a profile, with the title and the target form chosen by role. The role
 * comes from the server if it can be learnt, else from the store, and with neither the business
 * wording is used. The prompt runs detached; its button closes it, clears the prompt marks of
 * three homes, waits briefly and then opens the form through AppNavigation, which checks the
 * route's right.
 */
#include "app/utils/navigation/profile_dialog_helper.h"

#include "app/core/constants.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_action_dialog.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>

namespace {

// An empty slot means there is no mark to clear. Exceptions stop here, so a failure in one home
// does not keep addProfile from clearing the others or opening the form.
template <PromptHome H>
void clearPromptShown(const char* home)
{
    try {
        if (ProfilePromptAccess<H>* access = FeatureSlot<ProfilePromptAccess<H>>::get())
            access->clearProfilePromptShown();
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("ProfileDialogHelper: clearing the prompt mark of the %1 home failed: %2")
                         .arg(QString::fromLatin1(home), QString::fromUtf8(e.what())));
    }
}

// A reported type of " Salesman " becomes "salesman"; a blank one counts as not reported and the
// stored value is used. Failures of either source are swallowed, so the caller gets a role or
// nullopt. The store is taken by value to stay alive across the wait.
QCoro::Task<std::optional<QString>> currentRole(std::shared_ptr<bx::KeyValueStore> store)
{
    try {
        const std::optional<LoginTypeEntity> fetched = co_await LoginTypeHelper::fetchLoginType();
        if (fetched && fetched->loginType && !fetched->loginType->trimmed().isEmpty())
            co_return fetched->loginType->trimmed().toLower();
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("ProfileDialogHelper: login type request failed, using the stored one: ") + QString::fromUtf8(e.what()));
    }
    if (!store)
        co_return std::nullopt;
    try {
        if (std::optional<QString> stored = store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)))
            co_return stored->toLower();
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

// Both parameters are copies because the coroutine outlives the click that starts it, and
// references could dangle after the first suspension. The QPointer is null if the prompt is
// already gone.
QCoro::Task<void> addProfile(QPointer<QWidget> prompt, QString route)
{
    if (prompt)
        AppDialogHelper::close(prompt);
    clearPromptShown<PromptHome::Business>("business");
    clearPromptShown<PromptHome::Salesmen>("salesman");
    clearPromptShown<PromptHome::Customer>("customer");
    co_await bx::delay(ProfileDialogHelper::kOpenFormDelayMs);
    // Checked after the delay, since the root navigator may have gone away in the meantime.
    if (bx::Navigation::root())
        co_await AppNavigation::toNamedFromDashboard(route, ProfileDialogHelper::targetArguments());
}

// The root navigator's window wins even when a context is given; the result is null when neither
// exists.
QWidget* hostWindow(QWidget* context)
{
    if (bx::Navigator* root = bx::Navigation::root())
        return root->window();
    return context ? context->window() : nullptr;
}

} // namespace

// Expects the lower-case form that currentRole produces. A missing role equals none of the
// constants and so takes the last case, like any role not named here.
ProfileDialogHelper::Prompt ProfileDialogHelper::promptForRole(const std::optional<QString>& role)
{
    if (role == Role::kGarageEmployee || role == Role::kShopEmployee)
        return {QStringLiteral("Complete Your Employee Profile"), QStringLiteral("/profile")};
    if (role == Role::kSalesman)
        return {QStringLiteral("Complete Your Profile"), QStringLiteral("/profile")};
    return {QStringLiteral("Complete Your Business Profile"), QStringLiteral("/businessprofile")};
}

QVariantMap ProfileDialogHelper::targetArguments()
{
    return {{QStringLiteral("showInitialValidation"), true}, {QStringLiteral("mode"), QStringLiteral("requiredOnly")}};
}

QCoro::Task<void> ProfileDialogHelper::showProfileCompletionDialog(QWidget* context, bool profileUpdated)
{
    try {
        const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
        if (profileUpdated)
            co_return;
        const QString current = bx::Navigation::currentRoute();
        // On these two routes no prompt is shown, and the role is not even requested.
        if (current == QLatin1String("/login") || current == QLatin1String("/"))
            co_return;
        // The role request below suspends, and the widget may be destroyed before it resumes; the
        // guard then yields null instead of a dangling pointer.
        QPointer<QWidget> guardContext(context);
        const Prompt prompt = promptForRole(co_await currentRole(store));
        QWidget* host = hostWindow(guardContext.data());
        const QString route = prompt.route;
        const QString title = prompt.title;
        // Not awaited, so this function finishes once the prompt is started, not when the user
        // closes it. The builder captures title and route by value because it can outlive this
        // frame.
        bx::startDetached(AppDialogHelper::showDialog(
                              [title, route] {
                                  // The button callback is made before the dialog has an address,
                                  // so it reads the shared holder only when clicked, after the
                                  // holder has been filled below.
                                  auto self = std::make_shared<QPointer<QWidget>>();
                                  auto* dialog = new CustomActionDialog(
                                      title, QStringLiteral("Add Profile"),
                                      [self, route] { bx::startDetached(addProfile(*self, route), QStringLiteral("open the profile form")); },
                                      QString::fromLatin1(kPicture));
                                  dialog->setObjectName(QStringLiteral("profileCompletionDialog"));
                                  *self = dialog;
                                  return static_cast<QWidget*>(dialog);
                              },
                              host, false),
                          QStringLiteral("profile completion prompt"));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("ProfileDialogHelper: could not show the profile prompt: ") + QString::fromUtf8(e.what()));
    }
}
