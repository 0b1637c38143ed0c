/*
 * Sets up the base dialog as a question with a blue accent and two buttons, whose callbacks close
 * it through AppDialogHelper with true for confirm and false for cancel.
 */
#include "app/widget/dialog/yes_no_dialog.h"

#include "app/widget/app_colors.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/toast/status_icon.h"

// The callbacks capture this while the base is still being constructed, so they are meant for
// button presses after that.
YesNoDialog::YesNoDialog(const QString& title, const QString& message, const QString& yesText, const QString& noText, QWidget* parent)
    : CustomLogoutDialog({.title = title,
                          .message = message,
                          .icon = statusIcon(StatusIcon::HelpOutlined, Qt::white),
                          .accentColor = AppColors::color(AppColors::blue500),
                          .onConfirm = [this] { AppDialogHelper::close(this, true); },
                          .onCancel = [this] { AppDialogHelper::close(this, false); },
                          .confirmText = yesText,
                          .cancelText = noText,
                          .showCancel = true},
                         parent)
{
    setObjectName(QStringLiteral("yesNoDialog"));
}
