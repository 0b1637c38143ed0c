#pragma once
// The purchase bill import's demo: a supplier's bill as a PDF beside the database, and that
// supplier among the demo garage's parties, so an import can be tried end to end.

#include "tools/standin-server/endpoints.h"

#include <string>

namespace standin {

inline constexpr const char* kSampleBillName = "sample-supplier-bill.pdf";

// Writes the sample bill next to `dbPath` (once) and lists its supplier in customer_list.
void addPurchaseBillDemo(EndpointTable& endpoints, const std::string& dbPath);

} // namespace standin
