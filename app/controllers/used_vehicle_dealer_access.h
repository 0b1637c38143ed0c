#pragma once
// What the tabbed home needs of the used-vehicle dealer's controller, which the dealer's own
// feature implements: its sell-and-buy listing and the load of it. The controller fills the
// slot while it is registered (see feature_slots.h).
//
//   if (auto* dealer = FeatureSlot<UsedVehicleDealerAccess>::get()) if (dealer->sellBuyListingCount() == 0) ...

#include "app/slots/feature_slots.h"

#include <QCoro/QCoroFwd>
#include <QString>

class UsedVehicleDealerAccess {
public:
    // Rows of the sell-and-buy listing now held.
    virtual int sellBuyListingCount() const = 0;
    // A first-page request for all statuses is skipped while the listing holds rows (unless
    // `reset` or `force`); any request is skipped while one of the same kind runs.
    virtual QCoro::Task<void> fetchSellBuyVehiclesList(int page = 1, QString status = QStringLiteral("all"), bool reset = false,
                                                       bool force = false) = 0;

protected:
    ~UsedVehicleDealerAccess() = default;
};
