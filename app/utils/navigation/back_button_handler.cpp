/*
 * Turns a back request on a home into one of three outcomes: nothing when the page is not the
 * current one, a request for tab 0 when another tab is open, or the exit question when tab 0 is
 * open already. The question is asked through a coroutine that waits for the dialog's answer, and
 * only a confirmed answer runs the close request. The close request and the flag for a showing
 * dialog are shared by all handlers in the process, so there is one exit question at a time
 * whichever home asks.
 */
#include "app/utils/navigation/back_button_handler.h"

#include "app/widget/common/screen_glyphs.h"
#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/clock.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>

namespace {

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Closing the window gives its own close handling a say; quitting the event loop directly is left
// for when there is no root navigator or it has no window.
void closeWindowOrQuit()
{
    bx::Navigator* root = bx::Navigation::root();
    if (QWidget* window = root ? root->window() : nullptr) {
        window->close();
        return;
    }
    QCoreApplication::quit();
}

BackButtonHandler::CloseRequest& closeRequest()
{
    static BackButtonHandler::CloseRequest request = closeWindowOrQuit;
    return request;
}

// The two callbacks need the dialog's address before the dialog exists, so they share a holder
// that is filled in after construction. The holder is a QPointer and reads as null once the dialog
// is destroyed. The value passed to close, true or false, is what showExitConfirmationDialog
// receives.
QWidget* exitDialog()
{
    auto self = std::make_shared<QPointer<QWidget>>();
    auto* dialog = new CustomLogoutDialog({
        .title = QStringLiteral("Exit App"),
        .message = QStringLiteral("Are you sure you want to exit the app?"),
        .icon = screenGlyphIcon(ScreenGlyph::Logout, AppColors::color(AppColors::white)),
        .accentColor = AppColors::color(AppColors::red700),
        .onConfirm = [self] { AppDialogHelper::close(self->data(), true); },
        .onCancel = [self] { AppDialogHelper::close(self->data(), false); },
        .confirmText = QStringLiteral("Exit"),
        .cancelText = QStringLiteral("Cancel"),
    });
    dialog->setObjectName(QStringLiteral("exitAppDialog"));
    *self = dialog;
    return dialog;
}

// Other overlay kinds, such as toasts, are not asked about and so do not hold back the exit
// question.
bool overlayOpen()
{
    const bx::OverlayTracker& overlays = bx::OverlayTracker::instance();
    return overlays.isDialogOpen() || overlays.isBottomSheetOpen();
}

} // namespace

BackButtonHandler::BackButtonHandler(bx::BoundField<int> currentTabIndex, bx::BoundField<int> tabRequest, std::function<void(int)> onTabChange,
                                     int homeTabIndex)
    : m_currentTabIndex(std::move(currentTabIndex)), m_tabRequest(std::move(tabRequest)), m_onTabChange(std::move(onTabChange)), m_homeTabIndex(homeTabIndex)
{
}

void BackButtonHandler::updateCurrentTabIndex(int index) { m_currentTabIndex.set(index); }

// An empty request puts the default back, so the stored function can be called without a check.
BackButtonHandler::CloseRequest BackButtonHandler::setCloseApplication(CloseRequest request)
{
    CloseRequest previous = std::move(closeRequest());
    closeRequest() = request ? std::move(request) : CloseRequest(closeWindowOrQuit);
    return previous;
}

QCoro::Task<bool> BackButtonHandler::handleBackButton(QWidget* context)
{
    const int tab = m_currentTabIndex.peek();
    AppLogger::d(QStringLiteral("[BackButtonHandler.handleBackButton] mounted=%1, tab=%2, subTab=%3")
                     .arg(boolText(context != nullptr))
                     .arg(tab)
                     .arg(m_tabRequest.isBound() ? tab : 0));

    // Without a context the current-page check is skipped and the tab alone decides.
    const bx::Navigator* navigator = context ? bx::Navigator::of(context) : nullptr;
    if (navigator && !navigator->isCurrent(context)) {
        AppLogger::d(QStringLiteral("🔙 [BackButtonHandler] Not current route. Returning false."));
        co_return false;
    }
    // With no bound request the owner is told through the callback: on tab 2 it gets 0 and the
    // answer is false, so no exit question follows until the next back.
    if (!m_tabRequest.isBound()) {
        if (tab != 0) {
            AppLogger::d(QStringLiteral("🔙 [BackButtonHandler] Switching main tab %1 -> %2").arg(tab).arg(m_homeTabIndex));
            if (m_onTabChange)
                m_onTabChange(0);
            co_return false;
        }
    } else if (tab != 0) {
        AppLogger::d(QStringLiteral("🔙 [BackButtonHandler] Switching sub-tab %1 -> 0").arg(tab));
        // On tab 2 with the request at 2, one write of 0 is a change. If the request still holds 0
        // from an earlier back, it goes 0, -1, 0.
        if (m_tabRequest.peek() != 0) {
            m_tabRequest.set(0);
        } else {
            // The owner listens for changes: go through -1 so that asking for 0 again is heard.
            m_tabRequest.set(-1);
            m_tabRequest.set(0);
        }
        co_await bx::delay(kSettleMs);
        co_return false;
    }
    AppLogger::d(QStringLiteral("🔙 [BackButtonHandler] At root home screen (tab 0, subtab 0). Triggering exit confirmation dialog..."));
    co_return co_await showExitConfirmationDialog(context);
}

QCoro::Task<bool> BackButtonHandler::showExitConfirmationDialog(QWidget* context)
{
    const bool open = overlayOpen();
    AppLogger::d(QStringLiteral("🚪 [BackButtonHandler.showExitConfirmationDialog] isShowingExitDialog=%1, overlayOpen=%2")
                     .arg(boolText(_isShowingExitDialog), boolText(open)));
    if (_isShowingExitDialog || open) {
        AppLogger::d(QStringLiteral("🚪 [BackButtonHandler.showExitConfirmationDialog] Dialog already open or popping. Skipping."));
        co_return false;
    }
    // Set before the first suspension, so a second back that arrives while the dialog is awaited
    // is turned away by the check above.
    _isShowingExitDialog = true;
    QWidget* host = context;
    if (!host) {
        bx::Navigator* root = bx::Navigation::root();
        host = root ? root->window() : nullptr;
    }
    QVariant result;
    try {
        result = co_await AppDialogHelper::showDialog(exitDialog, host);
    } catch (...) {
        // Each way out has to clear the flag; left set, it would make every later exit question be
        // skipped.
        _isShowingExitDialog = false;
        throw;
    }
    AppLogger::d(QStringLiteral("🚪 [BackButtonHandler.showExitConfirmationDialog] result=") + result.toString());
    // A dialog closed without an answer gives an empty value, which counts as no. The type is
    // checked too because toBool alone would also accept a non-zero number or text.
    if (result.typeId() != QMetaType::Bool || !result.toBool()) {
        _isShowingExitDialog = false;
        co_return false;
    }
    AppLogger::d(QStringLiteral("🚪 [BackButtonHandler.showExitConfirmationDialog] Exit confirmed. Closing the application..."));
    try {
        // A failure here is logged and the result stays true, since it reports the user's
        // confirmation and not that the application has closed.
        closeRequest()();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("🚪 [BackButtonHandler.showExitConfirmationDialog] Could not close the application: ") + QString::fromUtf8(e.what()));
    }
    _isShowingExitDialog = false;
    co_return true;
}
