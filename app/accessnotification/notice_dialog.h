#pragma once
// A push message shown as a dialog: its title (bold, centred), its body and one "OK" button.

#include "app/widget/dialog/dialog_card.h"

#include <functional>

class NoticeDialog : public DialogCard {
    Q_OBJECT
public:
    NoticeDialog(const QString& title, const QString& body, std::function<void()> onOk, QWidget* parent = nullptr);
};
