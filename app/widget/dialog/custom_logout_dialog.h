#pragma once
// The application's confirmation dialog (sign-out, exit, deletes, one-button notices): the icon
// in a tinted disc, the bold title, the message, optional extra content, then the cancel and
// confirm buttons side by side. Open it through AppDialogHelper; `onConfirm` and `onCancel`
// decide the result (they usually call AppDialogHelper::close(dialog, true / false)).
//
//   auto* dialog = new CustomLogoutDialog({.title = "Logout", .message = "Are you sure ...?",
//       .icon = logoutIcon, .accentColor = AppColors::color(AppColors::red700),
//       .onConfirm = [this] { ... }, .confirmText = "Logout", .cancelText = "Cancel",
//       .confirmBusy = {ctrl, ctrl->isLoggingOut}});

#include <QColor>
#include <QIcon>
#include <QString>
#include <functional>

#include <QCoro/QCoroTask>

#include "app/widget/dialog/dialog_card.h"
#include "platform/state/bound.h"
class DialogButton;

class CustomLogoutDialog : public DialogCard {
    Q_OBJECT
public:
    struct Fields {
        QString title{};
        QString message{};
        QIcon icon{}; // drawn white
        QColor accentColor{};
        std::function<void()> onConfirm{};
        // When empty, the cancel button closes the dialog with no value.
        std::function<void()> onCancel{};
        QString confirmText{};
        QString cancelText{};
        QWidget* extraContent = nullptr; // taken over by the dialog
        bool showCancel = true;
        // While true the button is disabled and shows a spinner.
        bx::Bound<bool> confirmBusy{};
        bx::Bound<bool> cancelBusy{};
    };

    explicit CustomLogoutDialog(Fields fields, QWidget* parent = nullptr);

    // The red delete question (bin icon, confirm and cancel): true only for the confirm.
    struct DeleteQuestion {
        QString title{};
        QString message{};
        QString confirmText{};
        QString cancelText{};
        QString objectName{};
    };
    static QCoro::Task<bool> askDelete(DeleteQuestion question);

    DialogButton* confirmButton() const { return m_confirm; }
    DialogButton* cancelButton() const { return m_cancel; }

private:
    Fields m_fields;
    DialogButton* m_confirm = nullptr;
    DialogButton* m_cancel = nullptr;
};
