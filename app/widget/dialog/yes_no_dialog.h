#pragma once
// A yes-or-no question: closes with true (yes) or false (no).
//
//   if ((co_await AppDialogHelper::getDialog(new YesNoDialog("Delete Vehicle",
//           "Are you sure you want to delete this vehicle?", "Delete", "Cancel"))).toBool()) ...

#include "app/widget/dialog/custom_logout_dialog.h"

class YesNoDialog : public CustomLogoutDialog {
    Q_OBJECT
public:
    YesNoDialog(const QString& title, const QString& message, const QString& yesText = QStringLiteral("Yes"),
                const QString& noText = QStringLiteral("No"), QWidget* parent = nullptr);
};
