#pragma once
// A dialog that offers one action and no other way out: the picture (120 px high), the bold
// title and one full-width button. Escape and the back action leave it open; open it with
// `barrierDismissible` false so a tap beside it does too. Enter runs the action.
//
//   AppDialogHelper::getDialog(new CustomActionDialog("Complete your profile", "Add Profile",
//                                                     [] { ... }, "assets/images/boy.png"), false);

#include <QString>
#include <functional>

#include "app/widget/dialog/dialog_card.h"

class NormalButton;

class CustomActionDialog : public DialogCard {
    Q_OBJECT
public:
    CustomActionDialog(const QString& title, const QString& actionText, std::function<void()> onAction, const QString& imagePath,
                       QWidget* parent = nullptr);

    NormalButton* actionButton() const { return m_action; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onAction;
    NormalButton* m_action;
};
