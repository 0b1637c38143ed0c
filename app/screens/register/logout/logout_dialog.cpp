// The "Log Out" confirmation of LogoutController, kept apart from the controller's own file
// so that the controller stays free of widgets.

#include "app/screens/register/logout/logout_controller.h"
#include "app/widget/common/screen_glyphs.h"
#include "app/widget/app_colors.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>

namespace {

// Closes the dialog first and logs out after a short pause. The arguments are taken by value
// because the coroutine outlives the dialog whose callback started it; copies in its own frame
// stay valid across both awaits.
QCoro::Task<void> confirmLogout(QPointer<LogoutController> controller, std::shared_ptr<bx::Rx<bool>> busy,
                                std::shared_ptr<QPointer<QWidget>> dialog)
{
    // Set before the first suspension, so a second tap on the confirm button finds the flag up and
    // starts no second logout.
    busy->set(true);
    if (*dialog)
        AppDialogHelper::close(*dialog);
    else
        bx::Navigation::back();
    co_await bx::delay(100);
    // The controller may be destroyed during the pause. The flag still has to come down, since
    // both buttons take their busy state from it.
    if (!controller) {
        busy->set(false);
        co_return;
    }
    try {
        co_await controller->logoutUser();
    } catch (...) {
        // Cleared before the exception is passed on, so a failed logout does not leave the buttons
        // busy.
        busy->set(false);
        throw;
    }
    busy->set(false);
}

} // namespace

void LogoutController::showLogoutDialog()
{
    auto busy = std::make_shared<bx::Rx<bool>>(false);
    // Starts empty because the confirm callback is built before the dialog exists; the pointer is
    // filled in after construction and the callback sees it through the shared holder. It turns
    // null once the dialog is destroyed, and confirmLogout then navigates back instead.
    auto dialogRef = std::make_shared<QPointer<QWidget>>();
    QPointer<LogoutController> self(this);
    {
        auto* dialog = new CustomLogoutDialog({.title = QStringLiteral("Log Out"),
                                               .message = QStringLiteral("Are you sure you want to log out of your account? You'll need to log in again."),
                                               .icon = screenGlyphIcon(ScreenGlyph::Logout, AppColors::color(AppColors::white)),
                                               .accentColor = AppColors::color(AppColors::red700),
                                               .onConfirm =
                                                   [busy, dialogRef, self] {
                                                       if (busy->peek())
                                                           return;
                                                       bx::startDetached(confirmLogout(self, busy, dialogRef), QStringLiteral("log out"));
                                                   },
                                               .confirmText = QStringLiteral("Log Out"),
                                               .cancelText = QStringLiteral("Cancel"),
                                               .showCancel = true,
                                               .confirmBusy = busy,
                                               .cancelBusy = busy});
        *dialogRef = dialog;
        // Over the root navigator's window; a tap outside does not close it.
        bx::startDetached(AppDialogHelper::getDialog(dialog, false), QStringLiteral("log out confirmation"));
    }
}
