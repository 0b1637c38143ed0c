#pragma once
// The accounting entry form's numbering rules, and the demo party with vehicles it offers on a
// sale. Registered after the lists it wraps.

#include "tools/standin-server/endpoints.h"

namespace standin {

// voucher_number_setting_list; customer_list and the vehicle register also know the party.
void addEntryFormEndpoints(EndpointTable& endpoints);

} // namespace standin
