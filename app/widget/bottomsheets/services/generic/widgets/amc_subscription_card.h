#pragma once
// One AMC subscription of the job card's vehicle: its plan, whether it is active or bought
// with this job card, its invoice or validity, and the services it covers with the uses left.
// Ticking a usable service puts it on the job card as an AMC line at price 0 and makes this
// subscription the one the job card draws on. The card keeps no state: it redraws from the
// picker's chosen subscription and selected services.

#include "app/models/entity/garage_vehicle_list_entity.h"

#include <QPointer>
#include <QWidget>

class GenericServiceSelectionController;

class AmcSubscriptionCard : public QWidget {
    Q_OBJECT
public:
    AmcSubscriptionCard(VehicleAmcSubscription subscription, GenericServiceSelectionController* controller, QWidget* parent = nullptr);

    const VehicleAmcSubscription& subscription() const { return m_subscription; }

    bool isChosen() const;
    bool isPending() const;
    bool isPicked(const VehicleAmcSubscriptionService& service) const;
    static bool isUsable(const VehicleAmcSubscriptionService& service);

    // A tap on a service row: the "No usage left" toast, or _toggleService.
    void tapService(const VehicleAmcSubscriptionService& service);
    void _toggleService(const VehicleAmcSubscriptionService& service);

private:
    void build();

    VehicleAmcSubscription m_subscription;
    QPointer<GenericServiceSelectionController> m_controller;
    QWidget* m_body = nullptr;
};
