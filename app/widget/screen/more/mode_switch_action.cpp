/*
 * Runs a mode switch as one coroutine with a progress box on screen meanwhile. The dialog is
 * started detached, so the switch does not wait for it, and a shared pointer carries the box from
 * the dialog's builder to the closing step. The cached switch flag is loaded before the role's
 * login type, and neither is touched when the switch is refused.
 */
#include "app/widget/screen/more/mode_switch_action.h"

#include "app/core/constants.h"
#include "app/utils/helper/switch_customer_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace more_menu {

namespace {

QWidget* spinnerDialog()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("modeSwitchProgress"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#modeSwitchProgress { background: white; border-radius: 16px; }"));
    box->setFixedSize(120, 120);
    auto* layout = new QVBoxLayout(box);
    auto* spinner = new ScrollToLoadSpinner(box);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    AppDialogHelper::setBackBlocked(box);
    return box;
}

} // namespace

QCoro::Task<void> runModeSwitch(QWidget* context, QString target, std::function<QCoro::Task<void>()> reloadLoginType)
{
    // The box is created inside the dialog code, so builder and closer share this slot. The
    // QPointer turns null once the box is destroyed, which makes a later close do nothing.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    bx::startDetached(AppDialogHelper::showDialog([dialog] {
        QWidget* box = spinnerDialog();
        *dialog = box;
        return box;
    }, context, false), QStringLiteral("mode switch progress"));
    const auto closeDialog = [dialog] {
        if (*dialog)
            AppDialogHelper::close(*dialog);
    };
    try {
        const bool switched = co_await SwitchCustomerHelper::switchToCustomer(target);
        if (!switched) {
            closeDialog();
            co_return;
        }
        co_await Constants::loadSwitchCustomer();
        if (reloadLoginType)
            co_await reloadLoginType();
    } catch (const bx::OwnerGone&) {
        // Passed on to the caller after closing, so a vanished owner is not logged as a failed
        // switch.
        closeDialog();
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error during customer switch toggle: ") + QString::fromUtf8(e.what()));
        closeDialog();
    }
}

} // namespace more_menu
