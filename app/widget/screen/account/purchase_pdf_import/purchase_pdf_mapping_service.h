#pragma once
// Copies a supplier's bill, read from its PDF, into a purchase entry's form: the numbers and
// dates, the invoice type, the supplier (an existing party or an unsaved one built from the
// bill), the amounts and the lines. The import flow hands the bill over after resetting the
// form for a new entry; the purchase save creates an unsaved supplier first.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/purchase_pdf_extracted_entity.h"

class GenericEntryController;

class PurchasePdfMappingService {
public:
    // Never fails its caller: an error ends the copy with what was copied so far.
    static void applyExtractedDataToController(GenericEntryController* controller, const PurchasePdfExtractedEntity& bill);
    // The party the bill names: by GSTIN, then phone digits, then name among the known parties;
    // else an unsaved one named after the supplier; unchanged without a supplier name.
    static void _mapSupplierDetails(GenericEntryController* controller, const PurchasePdfExtractedEntity& bill);
    // A bill line's GST rate text: its own taxes over its taxable amount, else the bill's total
    // tax over its taxable amount, when that lies within half a percent of a slab (0, 5, 12,
    // 18, 28); else "18".
    static QString gstSlabOf(const PurchasePdfExtractedItem& item, const PurchasePdfExtractedEntity& bill);
    // The first of `parties` the bill names, in the order of the rules above.
    static std::optional<CustomerListData> matchingParty(const QList<CustomerListData>& parties, const PurchasePdfExtractedEntity& bill);
};
