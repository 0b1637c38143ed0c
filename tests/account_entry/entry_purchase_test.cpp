// The purchase and purchase-order variants against the fake server: the supplier created
// before a bill that names an unsaved one, the GST type a taxed bill is sent with, the order's
// body, the update's id; and the copy of an imported bill into the form.

#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_mapping_service.h"
#include "tests/account_entry/entry_screen_test_support.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>

namespace purchase_test {

using namespace entry_test;
using bx::test::FakeReply;
using nlohmann::ordered_json;

// Follows a purchase or a purchase order from the filled form to the requests it causes.
// PurchaseTest tests start from filled() or from the sample bill(), save, and read the bodies with
// sent(); BillMappingTest tests stop before the save and look at the form that
// applyPdfExtractedPurchaseData leaves. Controllers are registered under their type's name, so a
// test that needs a second form of one type removes the first with bx::remove. Replies to saves
// are set in each test, as some of them need a refusal.
std::string emptyPage() { return R"({"status":1,"data":[]})"; }

// A supplier's bill of two lines, as the bill import reads it.
PurchasePdfExtractedEntity bill()
{
    PurchasePdfExtractedEntity b;
    b.supplierName = QStringLiteral("Shree Ganesh Traders");
    b.supplierGstNumber = QStringLiteral("24AAACS1234F1Z5");
    b.supplierMobile = QStringLiteral("98250-11111");
    b.supplierEmail = QStringLiteral("accounts@ganesh.example");
    b.invoiceNumber = QStringLiteral("SGT/118");
    b.invoiceDate = QDate(2025, 4, 2);
    b.gstType = QStringLiteral("GST");
    // The totals agree with each other and with the lines: 1000 + 90 + 90 = 1180, taxable 600 +
    // 400 = 1000, and line totals 708 + 472 = 1180. Keep them in step when changing one.
    b.taxableAmount = 1000;
    b.cgstAmount = 90;
    b.sgstAmount = 90;
    b.totalTaxAmount = 180;
    b.grandTotal = 1180;
    // The first line is complete: 2 x 300 = 600, and 54 + 54 on top gives 708. The second has no
    // HSN code and no tax split, though its total of 472 includes 72 of tax; the mapping test
    // relies on those gaps.
    b.items = {PurchasePdfExtractedItem{.itemName = QStringLiteral("BRAKE PAD"), .hsnSac = QStringLiteral("8708"), .quantity = 2, .rate = 300,
                                        .taxableAmount = 600, .cgstAmount = 54, .sgstAmount = 54, .totalAmount = 708},
               PurchasePdfExtractedItem{.itemName = QStringLiteral("OIL FILTER"), .quantity = 4, .rate = 100, .taxableAmount = 400, .totalAmount = 472}};
    return b;
}

class PurchaseTest : public EntryScreenTest {
protected:
    // Only the registers get a reply here. A test that saves must set the reply for its own add or
    // update endpoint.
    void SetUp() override
    {
        EntryScreenTest::SetUp();
        server.reply("POST", "purchase_list", FakeReply::json(emptyPage()));
        server.reply("POST", "estimate_purchase_list", FakeReply::json(emptyPage()));
    }

    // The newest body sent to the endpoint, or a null json when there was none. Checks that a key
    // is absent pass on a null json too, so pair them with a check that the save went through.
    ordered_json sent(const char* endpoint)
    {
        const auto requests = server.requestsTo(endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    // A purchase of one typed service against a saved supplier.
    template <class C>
    C* filled(const QString& type)
    {
        gst(0, 0);
        auto* c = onScreen<C>(type);
        // Reset first, then fill, so that the values below are what a save finds.
        c->resetForm(true);
        c->selectedPaymentType.set(QStringLiteral("Debit"));
        c->selectedParty.set(party("Gujarat", 31));
        c->invNumberController->setText(QStringLiteral("PB-7"));
        c->serviceSelectionController->selectedServices.set({service(1, "Freight", 100)});
        return c;
    }

    // Taxes the form shows but no longer computes (an entry's stored amounts): the totals are
    // held as set.
    static void taxed(GenericEntryController* c, double igst)
    {
        // Must come before the amounts, and stays true on return: the save that follows has to
        // find the amounts as set here, not ones worked out from the service of 100.
        c->isCalculating = true;
        // The type contradicts the tax on purpose; what each variant does with that is the point
        // of the test.
        c->invoiceType.set(QStringLiteral("Without GST"));
        c->totalTaxAmount.set(18);
        c->igstAmount.set(igst);
        // The split adds up to the total of 18 for the two values in use: igst 0 gives 9 + 9, and
        // igst 18 gives 18 + 0 + 0.
        c->sgstAmount.set(igst > 0 ? 0 : 9);
        c->cgstAmount.set(igst > 0 ? 0 : 9);
    }
};

// The purchase needs the party's id, which exists only once the supplier has been created. The 501
// of the first reply must therefore turn up as party_user_id in the second request.
TEST_F(PurchaseTest, ABillsUnsavedSupplierIsCreatedBeforeThePurchase)
{
    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"message":"Saved","data":{"id":501}})"));
    server.reply("POST", "purchase_add", FakeReply::json(R"({"status":1})"));
    gst(1, 1);
    auto* c = onScreen<PurchaseEntryController>(QStringLiteral("Purchase"));
    c->resetForm(true);
    c->applyPdfExtractedPurchaseData(bill());
    ASSERT_TRUE(c->selectedParty.peek().has_value());
    EXPECT_FALSE(c->selectedParty.peek()->id.has_value()) << "not on the server yet";
    EXPECT_TRUE(c->isFromPdfImport.peek());

    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    const auto all = server.requests();
    // Other requests may lie in between, so only these two paths are kept. The comparison then
    // proves the order and also that each was sent once.
    std::vector<std::string> order;
    for (const auto& r : all) {
        if (r.path == "/api/customer_add_update" || r.path == "/api/purchase_add")
            order.push_back(r.path);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/api/customer_add_update", "/api/purchase_add"}));
    EXPECT_EQ(sent("customer_add_update")["type"], "vendor");
    EXPECT_EQ(sent("customer_add_update")["company_name"], "Shree Ganesh Traders");
    const ordered_json body = sent("purchase_add");
    EXPECT_EQ(body["party_user_id"], "501");
    EXPECT_EQ(body["inv_number"], "SGT/118");
    EXPECT_EQ(body["inv_date"], "2025-04-02");
    EXPECT_EQ(body["payment_type"], "Debit");
    EXPECT_FALSE(body.contains("vehicle_id"));
    // No service or part was picked in the form; the lines come from the bill alone.
    ASSERT_EQ(body["items"].size(), 2u) << "the bill's lines are sent";
    EXPECT_EQ(body["items"][0]["item_name"], "BRAKE PAD");

    const auto& listed = customers()->accountCustomers.peek();
    EXPECT_TRUE(std::any_of(listed.cbegin(), listed.cend(), [](const CustomerListData& p) { return p.id == 501; })) << "joins the party list";
    // A successful save ends the import: the kept bill, its flag and the mark for user edits are
    // all cleared. The test below checks that a failed save keeps the import flag.
    EXPECT_FALSE(c->pdfExtractedData.has_value());
    EXPECT_FALSE(c->isFromPdfImport.peek());
    EXPECT_FALSE(c->hasUserEdits.peek());
}

// Two ways to end up without an id: an open refusal with status 0, and a status of 1 whose data
// holds no id. The second shows that the status alone is not enough to go on.
TEST_F(PurchaseTest, ASupplierThatCannotBeCreatedStopsTheSave)
{
    // The purchase itself would be accepted, so its missing request below shows that the save
    // stopped before it.
    server.reply("POST", "purchase_add", FakeReply::json(R"({"status":1})"));
    for (const char* refusal : {R"({"status":0,"message":"Mobile number already exists"})", R"({"status":1,"data":{}})"}) {
        server.reply("POST", "customer_add_update", FakeReply::json(refusal));
        auto* c = onScreen<PurchaseEntryController>(QStringLiteral("Purchase"));
        c->resetForm(true);
        c->applyPdfExtractedPurchaseData(bill());
        // Cleared after the bill is applied, so the comparison sees the messages of this save
        // alone.
        messages->shown.clear();
        EXPECT_FALSE(bx::test::run(c->saveEntry())) << refusal;
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please select a valid party / customer.")}) << refusal;
        EXPECT_TRUE(server.requestsTo("purchase_add").empty()) << refusal;
        EXPECT_FALSE(c->isLoading.peek());
        EXPECT_TRUE(c->isFromPdfImport.peek()) << "the form stays filled";
        EXPECT_EQ(c->invNumberController->text(), QStringLiteral("SGT/118"));
        // The failed form stays filled, so the next refusal starts with a new controller.
        bx::remove<PurchaseEntryController>(QStringLiteral("Purchase"));
    }
}

// A purchase with tax can't go out as "Without GST": the split picks the type, 9 + 9 giving "GST"
// and an IGST of 18 giving "IGST". An order sends the type as it stands and leaves the tax keys
// out.
TEST_F(PurchaseTest, TaxUnderNoGstTypeGoesAsGstButAnOrderKeepsIt)
{
    server.reply("POST", "purchase_add", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "estimate_purchase_add", FakeReply::json(R"({"status":1})"));
    for (const auto& [igst, expected] : {std::pair{0.0, "GST"}, std::pair{18.0, "IGST"}}) {
        auto* c = filled<PurchaseEntryController>(QStringLiteral("Purchase"));
        taxed(c, igst);
        EXPECT_TRUE(bx::test::run(c->saveEntry()));
        const ordered_json body = sent("purchase_add");
        EXPECT_EQ(body["invoice_type"], expected);
        EXPECT_EQ(body["total_tax"], "18.00");
        EXPECT_EQ(body["igst_amount"], igst > 0 ? "18.00" : "0.00");
        // The correction is written back to the form as well as to the body, so screen and server
        // agree.
        EXPECT_EQ(c->invoiceType.peek(), QString::fromLatin1(expected)) << "the form shows the type sent";
        bx::remove<PurchaseEntryController>(QStringLiteral("Purchase"));
    }

    auto* order = filled<EstimatePurchaseEntryController>(QStringLiteral("Purchase Order"));
    taxed(order, 0);
    // Document number and vehicle are filled in so that their absence from the body is the order's
    // doing and not the result of empty fields.
    order->showDocumentNumberDate.set(true);
    order->docNumberController->setText(QStringLiteral("D-1"));
    order->selectedVehicleId.set(9);
    EXPECT_TRUE(bx::test::run(order->saveEntry()));
    const ordered_json body = sent("estimate_purchase_add");
    EXPECT_EQ(body["invoice_type"], "Without GST");
    for (const char* key : {"sgst_amount", "cgst_amount", "igst_amount", "total_tax", "vehicle_id", "doc_number", "doc_date"})
        EXPECT_FALSE(body.contains(key)) << key;
    EXPECT_EQ(order->invoiceType.peek(), QStringLiteral("Without GST"));
}

// Both variants name the entry purchase_id, the order too, although its endpoint is a different
// one. With the connection gone, saves return false, and each failure is logged once under the
// variant's own name.
TEST_F(PurchaseTest, UpdatesNameThePurchaseAndFailuresAreLogged)
{
    server.reply("POST", "purchase_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "estimate_purchase_update", FakeReply::json(R"({"status":1})"));
    auto* c = filled<PurchaseEntryController>(QStringLiteral("Purchase"));
    // Set so that the missing vehicle_id below means a purchase leaves it out even when one is
    // selected.
    c->selectedVehicleId.set(9);
    c->showDocumentNumberDate.set(true);
    c->docNumberController->setText(QStringLiteral("D-9"));
    EXPECT_TRUE(bx::test::run(c->saveEntry(AccountingEntryData{.id = 44})));
    ordered_json body = sent("purchase_update");
    EXPECT_EQ(body.begin().key(), "purchase_id");
    EXPECT_EQ(body["purchase_id"], "44");
    EXPECT_FALSE(body.contains("sale_id"));
    EXPECT_FALSE(body.contains("vehicle_id"));
    EXPECT_EQ(body["doc_number"], "D-9") << "a purchase keeps its documents";

    auto* order = filled<EstimatePurchaseEntryController>(QStringLiteral("Purchase Order"));
    EXPECT_TRUE(bx::test::run(order->saveEntry(AccountingEntryData{.id = 45})));
    EXPECT_EQ(sent("estimate_purchase_update")["purchase_id"], "45");

    // From here on nothing reaches the server. The replies set above no longer matter, and each
    // call has to fail on its own.
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(bx::test::run(c->saveEntry()));
    EXPECT_EQ(linesWith(QStringLiteral("Error saving Purchase entry: Exception: No Internet Connection")).size(), 1);
    EXPECT_FALSE(bx::test::run(order->saveEntry()));
    EXPECT_EQ(linesWith(QStringLiteral("Error saving Purchase Order entry: Exception: No Internet Connection")).size(), 1);
    bx::test::run(c->fetchEntryList(true));
    bx::test::run(order->fetchEntryList(true));
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Purchase entries: Exception: No Internet Connection")).size(), 1);
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Purchase Order entries: Exception: No Internet Connection")).size(), 1);
    EXPECT_TRUE(c->entries.rows.peek().isEmpty()) << "no made-up rows";
}

// ---- the bill's copy into the form ----

class BillMappingTest : public PurchaseTest {
protected:
    PurchaseEntryController* mapped(const PurchasePdfExtractedEntity& b, QList<CustomerListData> parties = {})
    {
        // The party list must be in place before the bill is applied, as the supplier is looked up
        // during that call. Each call replaces the whole list; without an argument there is no
        // party to match.
        customers()->accountCustomers.set(std::move(parties));
        auto* c = onScreen<PurchaseEntryController>(QStringLiteral("Purchase"));
        c->resetForm(true);
        c->applyPdfExtractedPurchaseData(b);
        return c;
    }
    // The username is made unlike any company name in these tests, so a match by name can only
    // come from the company name.
    static CustomerListData known(qint64 id, const char* company, const char* gstin = "", const char* phone = "")
    {
        CustomerListData p{.id = id, .phoneno = QString::fromLatin1(phone), .username = QStringLiteral("Owner %1").arg(id), .companyName = QString::fromLatin1(company)};
        p.gstNumber = QString::fromLatin1(gstin);
        return p;
    }
};

// Each party can be found by one trait alone. The first bill fits all three and must give 3, by
// GSTIN; without a GSTIN the phone beats the name and gives 2; a GSTIN that no party has doesn't
// end the search, and the name gives 1.
TEST_F(BillMappingTest, TheSupplierIsMatchedByGstinThenPhoneThenName)
{
    const QList<CustomerListData> parties{known(1, "Shree Ganesh Traders"), known(2, "Other", "", "9876543210"), known(3, "Third", "27AAPFU0939F1ZV")};
    struct Case {
        const char* gstin;
        const char* mobile;
        const char* name;
        qint64 expected;
    };
    // The spellings differ from the stored ones on purpose: spaces and lower case in the GSTIN and
    // the name, a dash in the phone, so "98765-43210" has to match 9876543210.
    for (const Case& k : {Case{" 27aapfu0939f1zv ", "98765-43210", "Shree Ganesh Traders", 3}, Case{"", "98765-43210", "Shree Ganesh Traders", 2},
                          Case{"29XXXXX0000X1Z0", "", "  shree ganesh traders ", 1}}) {
        PurchasePdfExtractedEntity b = bill();
        b.supplierGstNumber = QString::fromLatin1(k.gstin);
        b.supplierMobile = QString::fromLatin1(k.mobile);
        b.supplierName = QString::fromLatin1(k.name);
        auto* c = mapped(b, parties);
        ASSERT_TRUE(c->selectedParty.peek().has_value()) << k.gstin;
        EXPECT_EQ(c->selectedParty.peek()->id, k.expected) << k.gstin << " " << k.mobile;
        EXPECT_TRUE(c->partySuccess.peek());
        EXPECT_FALSE(c->partyError.peek());
        // Removed so that the next row can't pass on a party left over from this one.
        bx::remove<PurchaseEntryController>(QStringLiteral("Purchase"));
    }
}

// The listed party differs in GSTIN, phone and name, so nothing matches. The new party takes the
// bill's details, with the company name also serving as username, and has no id, which is what
// makes the save create it first.
TEST_F(BillMappingTest, NoMatchMakesANewPartyAndNoNameLeavesItEmpty)
{
    auto* c = mapped(bill(), {known(1, "Someone Else", "27AAPFU0939F1ZV", "9000000000")});
    ASSERT_TRUE(c->selectedParty.peek().has_value());
    const CustomerListData made = *c->selectedParty.peek();
    EXPECT_FALSE(made.id.has_value());
    EXPECT_EQ(made.companyName, QStringLiteral("Shree Ganesh Traders"));
    EXPECT_EQ(made.username, QStringLiteral("Shree Ganesh Traders"));
    EXPECT_EQ(made.gstNumber, QStringLiteral("24AAACS1234F1Z5"));
    // The phone keeps its dash: it is ignored for matching but not removed from the stored value.
    EXPECT_EQ(made.phoneno, QStringLiteral("98250-11111"));
    EXPECT_EQ(made.email, QStringLiteral("accounts@ganesh.example"));
    bx::remove<PurchaseEntryController>(QStringLiteral("Purchase"));

    PurchasePdfExtractedEntity nameless = bill();
    // Name, GSTIN and phone all go; the email that remains is not enough to make a party.
    nameless.supplierName.reset();
    nameless.supplierGstNumber.reset();
    nameless.supplierMobile.reset();
    EXPECT_FALSE(mapped(nameless)->selectedParty.peek().has_value());
}

TEST_F(BillMappingTest, NumbersDatesTypeAmountsAndLines)
{
    PurchasePdfExtractedEntity b = bill();
    // An IGST amount beside gst_type "GST": the amount decides, and the form's type becomes IGST.
    b.igstAmount = 90;
    b.discountAmount = 12.5;
    b.roundOff = -0.2;
    auto* c = mapped(b);
    EXPECT_EQ(c->invNumberController->text(), QStringLiteral("SGT/118"));
    // The bill has one number and one date. The number fills both the invoice and the document
    // field, the date all three date fields.
    EXPECT_EQ(c->docNumberController->text(), QStringLiteral("SGT/118"));
    for (const auto* date : {&c->invoiceDate, &c->voucherDate, &c->docDate})
        EXPECT_EQ(date->peek()->date(), QDate(2025, 4, 2));
    EXPECT_EQ(c->invoiceType.peek(), QStringLiteral("IGST")) << "an IGST amount above 0 under gst_type GST";
    EXPECT_EQ(c->selectedPaymentType.peek(), QStringLiteral("Debit"));
    EXPECT_EQ(c->receivedDiscountController->text(), QStringLiteral("12.50"));
    // Any round-off other than 0 should tick the box, so a negative one, -0.2, is used.
    EXPECT_TRUE(c->isCheckRoundOff.peek());
    EXPECT_TRUE(c->isFromPdfImport.peek());
    EXPECT_FALSE(c->hasUserEdits.peek());
    EXPECT_FALSE(c->isPopulating);
    ASSERT_TRUE(c->pdfExtractedData.has_value());
    EXPECT_EQ(*c->pdfExtractedData, b);

    const QList<AccountingEntryItem> lines = c->items.peek();
    ASSERT_EQ(lines.size(), 2) << "the picker holds nothing, and the bill's lines stay";
    // Lines from a bill have no catalogue entry behind them, so they get negative ids by position,
    // -1 and -2, which keeps them distinct.
    EXPECT_EQ(lines[0].typeId, -1);
    EXPECT_EQ(lines[1].typeId, -2);
    for (const AccountingEntryItem& line : lines) {
        // Both lines come to 18: 108 of tax on 600 for the first, and 472 - 400 = 72 on 400 for
        // the second, which has no split of its own.
        EXPECT_EQ(line.gstTax, QStringLiteral("18"));
        EXPECT_EQ(line.itemType, QStringLiteral("goods"));
        // The bill's IGST of 90 is not spread over the lines; each keeps what the bill states for
        // it.
        EXPECT_EQ(line.igstAmount, 0.0);
    }
    EXPECT_EQ(lines[0].hsnCode, QStringLiteral("8708"));
    EXPECT_EQ(lines[1].hsnCode, QString()) << "no HSN on the bill";
    EXPECT_EQ(lines[1].quantity, 4.0);
    // The missing split stays 0 and is not worked out from the line's total.
    EXPECT_EQ(lines[1].sgstAmount, 0.0);
    EXPECT_FALSE(c->itemsError.peek());
    bx::remove<PurchaseEntryController>(QStringLiteral("Purchase"));

    // The opposite case: the type IGST is taken from gst_type with no IGST amount set. A discount
    // of 0 leaves its field empty instead of showing "0.00", and a round-off of 0 leaves the box
    // unticked.
    PurchasePdfExtractedEntity plain = bill();
    plain.gstType = QStringLiteral("IGST");
    plain.discountAmount = 0;
    plain.roundOff = 0;
    auto* other = mapped(plain);
    EXPECT_EQ(other->invoiceType.peek(), QStringLiteral("IGST"));
    EXPECT_EQ(other->receivedDiscountController->text(), QString());
    EXPECT_FALSE(other->isCheckRoundOff.peek());
}

} // namespace purchase_test
