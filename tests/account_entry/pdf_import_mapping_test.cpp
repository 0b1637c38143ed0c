// The copy of a reviewed bill into the purchase form: the supplier among the known parties
// (GSTIN, then phone digits, then name) or an unsaved one, the invoice type, round-off and
// discount, and the bill's lines with their ids, kind and GST slab, kept through the end of
// the bulk fill while the item picker is still empty.

#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_mapping_service.h"
#include "tests/account_entry/entry_screen_test_support.h"

namespace pdf_mapping_test {

using namespace entry_test;

// Works on the controller without the import button or the sheet: a record is built by hand,
// copied into a fresh purchase, and the resulting fields are read back.
class PdfMappingTest : public EntryScreenTest {
protected:
    // Gives each bill its own controller. The one from an earlier call is removed first, so a
    // pointer returned before must not be used after the next call; tests copy what they still
    // need.
    PurchaseEntryController* mapped(const PurchasePdfExtractedEntity& b, QList<CustomerListData> parties = {})
    {
        bx::remove<PurchaseEntryController>(QStringLiteral("Purchase"));
        // The known parties are set before the bill is applied, because the supplier is looked up
        // among them during that call.
        customers()->accountCustomers.set(std::move(parties));
        auto* c = onScreen<PurchaseEntryController>(QStringLiteral("Purchase"));
        // The reset comes before the copy, as it would otherwise wipe the fields the bill has just
        // filled.
        c->resetForm(true);
        c->applyPdfExtractedPurchaseData(b);
        return c;
    }
    static CustomerListData party(qint64 id, const char* company, const char* gstin = "", const char* phone = "")
    {
        // The owner's name is made different from the company name on purpose, so a match by name
        // in these tests can come only from the company name.
        CustomerListData p{.id = id, .phoneno = QString::fromLatin1(phone), .username = QStringLiteral("Owner %1").arg(id), .companyName = QString::fromLatin1(company)};
        p.gstNumber = QString::fromLatin1(gstin);
        return p;
    }
    static PurchasePdfExtractedEntity bill(const char* name, const char* gstin = "", const char* mobile = "")
    {
        // An empty argument leaves the field unset instead of storing an empty string, so the
        // record looks like one in which the parser found nothing. The pointers must not be null.
        PurchasePdfExtractedEntity b;
        if (*name)
            b.supplierName = QString::fromLatin1(name);
        if (*gstin)
            b.supplierGstNumber = QString::fromLatin1(gstin);
        if (*mobile)
            b.supplierMobile = QString::fromLatin1(mobile);
        return b;
    }
};

TEST_F(PdfMappingTest, TheSupplierIsFoundByGstinThenPhoneDigitsThenName)
{
    // Each party can be reached by one key: 3 by its GSTIN, 2 by its phone number, 1 by its name.
    // The id that comes back therefore tells which step found it.
    const QList<CustomerListData> parties{party(1, "Metro Auto Spares"), party(2, "Phone Party", "", "98765 43210"),
                                          party(3, "Shree Ganesh Auto Parts", "27ABCDE1234F1Z5")};
    struct Case {
        const char* name;
        const char* gstin;
        const char* mobile;
        std::optional<qint64> chosen;
    };
    const Case cases[] = {
        {"Some Other Name", " 27abcde1234f1z5 ", "", 3},   // the GSTIN wins whatever the name
        {"Unknown Traders", "", "9876543210", 2},           // ten digits against "98765 43210"
        {"Metro auto spares", "", "+919876543210", 1},      // the country code matches no party: then the name
        {"  METRO AUTO SPARES ", "", "", 1},
    };
    for (const Case& k : cases) {
        auto* c = mapped(bill(k.name, k.gstin, k.mobile), parties);
        // An assertion and not an expectation, since the next line reads through the optional.
        ASSERT_TRUE(c->selectedParty.peek().has_value()) << k.name;
        EXPECT_EQ(c->selectedParty.peek()->id, k.chosen) << k.name;
        EXPECT_TRUE(c->partySuccess.peek());
        EXPECT_FALSE(c->partyError.peek());
    }
}

TEST_F(PdfMappingTest, AnUnknownSupplierIsAnUnsavedPartyAndNoNameLeavesNone)
{
    auto* c = mapped(bill("Kumar Spares", "29PQRST5678K1Z2", "+919812345678"), {party(1, "Metro Auto Spares")});
    ASSERT_TRUE(c->selectedParty.peek().has_value());
    // Copied out because the second call to mapped() below removes this controller.
    const CustomerListData made = *c->selectedParty.peek();
    EXPECT_FALSE(made.id.has_value());
    EXPECT_EQ(made.companyName, QStringLiteral("Kumar Spares"));
    EXPECT_EQ(made.username, QStringLiteral("Kumar Spares"));
    EXPECT_EQ(made.gstNumber, QStringLiteral("29PQRST5678K1Z2"));
    EXPECT_EQ(made.phoneno, QStringLiteral("+919812345678"));

    // A phone number alone is not enough to make a party: without a name on the bill, and with no
    // known party matching, the selection stays empty.
    EXPECT_FALSE(mapped(bill("", "", "9000000000"), {party(1, "Metro Auto Spares")})->selectedParty.peek().has_value());
}

TEST_F(PdfMappingTest, InvoiceTypeRoundOffAndDiscount)
{
    PurchasePdfExtractedEntity b = bill("Kumar Spares");
    b.gstType = QStringLiteral("GST");
    // The record says GST but carries an IGST amount, and the amount decides: the invoice type
    // becomes IGST.
    b.igstAmount = 1800;
    b.roundOff = -0.40;
    b.discountAmount = 250;
    auto* c = mapped(b);
    EXPECT_EQ(c->invoiceType.peek(), QStringLiteral("IGST"));
    EXPECT_TRUE(c->isCheckRoundOff.peek());
    EXPECT_EQ(c->receivedDiscountController->text(), QStringLiteral("250.00"));
    // The signed round-off stays available in the record the controller keeps, so -0.40 is not
    // turned into a positive amount.
    EXPECT_EQ(c->pdfExtractedData->roundOff, -0.40);

    PurchasePdfExtractedEntity plain = bill("Kumar Spares");
    // Zero is a value that was read, not a missing one, yet it must act like none: the switch
    // stays off and the discount field stays empty instead of showing 0.00.
    plain.roundOff = 0;
    plain.discountAmount = 0;
    auto* other = mapped(plain);
    EXPECT_EQ(other->invoiceType.peek(), QStringLiteral("GST"));
    EXPECT_FALSE(other->isCheckRoundOff.peek()) << "a round off of 0 leaves the switch as the reset left it";
    EXPECT_EQ(other->roundOffAmount.peek(), 0.0);
    EXPECT_EQ(other->receivedDiscountController->text(), QString());
}

TEST_F(PdfMappingTest, TheBillsLinesWithIdsKindAndSlabSurviveTheEmptyPicker)
{
    PurchasePdfExtractedEntity b = bill("Kumar Spares");
    b.taxableAmount = 2000;
    b.totalTaxAmount = 100;  // 5 % of the bill
    // The taxable amounts add up to the bill's 2,000. The first line has 25 + 25 = 50 on 1,000,
    // which is 5 %. The second has no tax and borrows the bill's rate. The third has 20 + 20 = 40
    // on 500, which is 8 %, and falls back to 18 rather than to the bill's 5.
    b.items = {PurchasePdfExtractedItem{.itemName = QStringLiteral("Brake Pad"), .quantity = 1, .rate = 1000, .taxableAmount = 1000,
                                        .cgstAmount = 25, .sgstAmount = 25, .totalAmount = 1050},
               PurchasePdfExtractedItem{.itemName = QStringLiteral("Oil Seal"), .quantity = 2, .rate = 250, .taxableAmount = 500, .totalAmount = 500},
               PurchasePdfExtractedItem{.itemName = QStringLiteral("Odd Tax Item"), .quantity = 1, .rate = 500, .taxableAmount = 500,
                                        .cgstAmount = 20, .sgstAmount = 20, .totalAmount = 540}};
    auto* c = mapped(b);
    EXPECT_TRUE(c->serviceSelectionController->selectedVehicleProducts.peek().isEmpty());
    EXPECT_FALSE(c->isPopulating) << "the bulk fill ended";
    const QList<AccountingEntryItem> lines = c->items.peek();
    ASSERT_EQ(lines.size(), 3) << "lines without a catalogue id stay through the picker's synchronisation";
    for (int i = 0; i < 3; ++i) {
        // Lines without a catalogue id get -1, -2 and -3 by position, which keeps them distinct
        // and apart from positive ids.
        EXPECT_EQ(lines[i].typeId, -(i + 1));
        EXPECT_EQ(lines[i].itemType, QStringLiteral("goods"));
        EXPECT_EQ(lines[i].igstAmount, 0.0);
    }
    EXPECT_EQ(lines[0].gstTax, QStringLiteral("5")) << "its own taxes: 50 on 1000";
    EXPECT_EQ(lines[1].gstTax, QStringLiteral("5")) << "no taxes of its own: the bill's 100 on 2000";
    EXPECT_EQ(lines[2].gstTax, QStringLiteral("18")) << "8 % is no slab";
    // Borrowing the bill's slab sets the rate alone; no tax amount is made up for a line that had
    // none.
    EXPECT_EQ(lines[1].cgstAmount, 0.0);

    PurchasePdfExtractedEntity untaxed = bill("Kumar Spares");
    // Neither the line nor the bill has a tax to derive a rate from, so 18 is used here as well.
    untaxed.items = {PurchasePdfExtractedItem{.itemName = QStringLiteral("Washer"), .quantity = 1, .rate = 10, .taxableAmount = 10, .totalAmount = 10}};
    EXPECT_EQ(mapped(untaxed)->items.peek().value(0).gstTax, QStringLiteral("18")) << "a bill without tax";

    PurchasePdfExtractedEntity lineless = bill("Kumar Spares");
    EXPECT_TRUE(mapped(lineless)->items.peek().isEmpty()) << "no items: the lines as the reset left them";
}

} // namespace pdf_mapping_test
