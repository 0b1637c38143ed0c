#pragma once
// The vehicle list screen as the shells show it until the vehicle pages come.

#include "app/widget/screen/generic/pending_screen.h"

class VehicleList : public PendingScreen {
public:
    explicit VehicleList(QWidget* parent = nullptr) : PendingScreen(QStringLiteral("vehicleList"), QStringLiteral("Vehicles"), parent) {}
};
