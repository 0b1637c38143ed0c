#pragma once
// The PDFs of the demo business's vouchers as the entry lists show them. Registered after the
// voucher lists it wraps.

#include "tools/standin-server/endpoints.h"

namespace standin {

// sale_list and credit_note_list rows gain their invoice addresses.
void addEntryListEndpoints(EndpointTable& endpoints);

} // namespace standin
