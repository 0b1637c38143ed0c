#pragma once
// The customer list screen as the shells show it until the customer pages come.

#include "app/widget/screen/generic/pending_screen.h"

class CustomerList : public PendingScreen {
public:
    explicit CustomerList(QWidget* parent = nullptr) : PendingScreen(QStringLiteral("customerList"), QStringLiteral("Customers"), parent) {}
};
