#pragma once
// The due-payment list as the shells show it until the commission pages come.

#include "app/widget/screen/generic/pending_screen.h"

class DuePayments : public PendingScreen {
public:
    explicit DuePayments(QWidget* parent = nullptr) : PendingScreen(QStringLiteral("duePayments"), QStringLiteral("Due Payments"), parent) {}
};
