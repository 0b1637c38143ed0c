// The save: the rules an item passes, the request of each kind, the replies and the HSN write-back.

#include "tests/catalogue_model/catalogue_test_support.h"

#include <QTemporaryDir>

using namespace catalogue_test;

namespace {

// Shared success body for the create and the update stubs. It holds status 1 and no message, so a
// save answered with it shows the controller's own text, such as "Product Created" or "Service
// Updated".
const char* kCreated = R"({"status":1})";

} // namespace

// Each row starts from a form that fillValidGoods makes pass, breaks one thing and calls
// validateFields() directly, so the toast tells which rule stopped it. With GST off that form
// needs neither an HSN code nor a rate, as the "everything given" row shows; the GST rows fail on
// just those two.
TEST_F(CatalogueTest, ValidationStopsAtTheFirstFailingRuleWithItsText)
{
    // service and edit go to controller(), and gst becomes both arguments of settings(). change
    // runs after the form is filled, so what it sets wins over the valid values.
    struct Case {
        const char* what;
        bool service = false;
        bool edit = false;
        bool gst = false;
        std::function<void(GenericProductServiceController*)> change;
        const char* toast; // nullptr: passes
    };
    // Some rows work as pairs. The same missing unit stops a new item but passes in edit mode, and
    // the name of two spaces is refused like an empty one, so blanks do not count as a name.
    const std::vector<Case> cases{
        {"empty part name", false, false, false, [](auto* c) { c->nameController->setText(QStringLiteral("  ")); }, "Please enter Part Name"},
        {"empty service name", true, false, false, [](auto* c) { c->nameController->clear(); }, "Please enter Service Name"},
        {"selling price 0", false, false, false, [](auto* c) { c->sellingPriceController->setText(QStringLiteral("0")); },
         "Please enter a valid Selling Price"},
        {"selling price letters", false, false, false, [](auto* c) { c->sellingPriceController->setText(QStringLiteral("12a")); },
         "Please enter a valid Selling Price"},
        {"no unit on a new item", false, false, false, [](auto* c) { c->unitOfMeasure.set(QString()); }, "Please select Unit"},
        {"no unit in edit mode", false, true, false, [](auto* c) { c->unitOfMeasure.set(QString()); }, nullptr},
        {"typed HSN not picked", false, false, false, [](auto* c) { c->hsnCodeController->setText(QStringLiteral("8708")); },
         "Please select a valid HSN/SAC Code from suggestions"},
        {"GST on, no HSN", false, false, true, [](auto*) {}, "Please enter HSN/SAC Code"},
        {"GST on, no rate", false, false, true,
         [](auto* c) {
             // The text alone would stop at the rule about picking from the suggestions, as the
             // "typed HSN not picked" row shows. Setting the flag as well lets the check get as
             // far as the missing rate.
             c->hsnCodeController->setText(QStringLiteral("8708"));
             c->isHsnCodeSelected.set(true);
         },
         "Please enter GST Tax"},
        {"GST on, the rate from the slab", false, false, true,
         [](auto* c) {
             // The same start as the row before, so the rate input is still empty here. The slab's
             // 18 is the one source of a rate, and the row passes because validation takes it from
             // there.
             c->hsnCodeController->setText(QStringLiteral("8708"));
             c->isHsnCodeSelected.set(true);
             c->selectedGstTax.set(GstTaxData{.id = 4, .gstPercentage = QStringLiteral("18")});
         },
         nullptr},
        {"min stock letters", false, false, false, [](auto* c) { c->minStockQtyController->setText(QStringLiteral("abc")); },
         "Please enter a valid number for Min Stock Quantity"},
        {"negative new stock", false, false, false,
         [](auto* c) {
             // The input and the quantity kept from it are separate, so the test sets the text and
             // then hands the same text to updateStockQtyFromText. With one of them left out, the
             // two would disagree.
             c->stockQtyController->setText(QStringLiteral("-5"));
             c->updateStockQtyFromText(QStringLiteral("-5"));
         },
         "Please enter Stock Quantity"},
        {"unreadable new stock", false, false, false,
         [](auto* c) {
             // A quantity of 0 passes, as the "everything given" row shows. Text that gives no
             // number therefore has to be refused and must not be read as 0.
             c->stockQtyController->setText(QStringLiteral("five"));
             c->updateStockQtyFromText(QStringLiteral("five"));
         },
         "Please enter Stock Quantity"},
        {"MRP offered on the marketplace", false, false, false, [](auto* c) { c->isSellProduct.set(QStringLiteral("Yes")); }, "Please enter a valid MRP"},
        {"purchase price letters", false, false, false, [](auto* c) { c->purchasePriceController->setText(QStringLiteral("x1")); },
         "Please enter a valid number for Purchase Price"},
        {"everything given", false, false, false, [](auto*) {}, nullptr},
    };
    for (const Case& row : cases) {
        // Removes the registered controller so the next one starts empty. Otherwise a picked HSN
        // flag or a slab from one row would still be set in the next and hide the rule it is
        // after.
        bx::remove<GenericProductServiceController>({}, true);
        settings(row.gst ? 1 : 0, row.gst ? 1 : 0);
        auto* c = controller(row.service, row.edit);
        fillValidGoods(c);
        row.change(c);
        // Cleared after the change and right before the check, so lastToast() can only come from
        // validateFields(). A passing row expects an empty string, which an older toast would
        // spoil.
        toasts.toasts.clear();
        const bool passed = c->validateFields();
        EXPECT_EQ(passed, row.toast == nullptr) << row.what;
        EXPECT_EQ(lastToast(), row.toast ? QString::fromUtf8(row.toast) : QString()) << row.what;
        // row.what is a plain char pointer, and comparing it with a literal would compare
        // addresses. The std::string makes it a comparison of the characters.
        if (std::string(row.what) == "GST on, the rate from the slab")
            EXPECT_EQ(c->gstTaxController->text(), QStringLiteral("18")) << "the chosen slab's rate fills the input";
    }
    // Checked once for all rows: validation by itself sends nothing, not even for the rows that
    // pass.
    EXPECT_EQ(sent("product_create"), 0u);
}

// With serial numbers on, the quantities decide how many serial rows there are. New stock 2 and
// opening stock 1.5 give 3 rows, the fraction adding none. Two of them are filled, so the save has
// to stop and name the full count of 3, not the one that is missing.
TEST_F(CatalogueTest, IncompleteSerialRowsStopTheSaveWithTheCount)
{
    settings(0, 0);
    // Create and update go through different methods and word the toast differently, so both are
    // run.
    for (const bool create : {true, false}) {
        bx::remove<GenericProductServiceController>({}, true);
        auto* c = controller(false, !create);
        fillValidGoods(c);
        c->serialNo.set(QStringLiteral("Yes"));
        c->updateStockQtyFromText(QStringLiteral("2"));
        c->updateOpeningQtyFromText(QStringLiteral("1.5"));
        // The rows appear as the quantities are updated while serialNo is "Yes". An assert rather
        // than an expect, because the next two lines index into the list.
        ASSERT_EQ(c->productServiceSerialNoControllers.peek().size(), 3);
        c->productServiceSerialNoControllers.peek()[0]->setText(QStringLiteral("A1"));
        c->productServiceSerialNoControllers.peek()[1]->setText(QStringLiteral("A2"));
        const bool saved = bx::test::run(create ? c->productServiceRegistration(nullptr) : c->productServiceUpdate(nullptr));
        EXPECT_FALSE(saved);
        EXPECT_EQ(lastToast(), create ? QStringLiteral("Please enter all 3 serial numbers") : QStringLiteral("Please enter all serial numbers (3)"));
    }
    EXPECT_EQ(server.requestsTo("/api/product_create").size() + server.requestsTo("/api/product_update").size(), 0u);

    // The opposite case: serial numbers are on but both quantities stay 0, so there is no row to
    // fill and the save has to go through.
    bx::remove<GenericProductServiceController>({}, true);
    auto* c = controller();
    fillValidGoods(c);
    c->serialNo.set(QStringLiteral("Yes"));
    server.reply("POST", "product_create", FakeReply::json(kCreated));
    EXPECT_TRUE(bx::test::run(c->productServiceRegistration(nullptr))) << "both quantities 0: no serial check";
}

// Pins the body of a goods create: which keys it has, their order, and the values that differ from
// what the form holds. A new field in the request needs its place in the expected list below.
TEST_F(CatalogueTest, AGoodsCreateSendsTheTableInOrderWithoutEmptyKeys)
{
    settings(1, 1);
    auto* c = controller();
    c->coreBusiness.set(QStringLiteral("Tyre Shop"));
    fillValidGoods(c);
    c->nameController->setText(QStringLiteral(" Radial Tyre "));
    // With GST on, the valid form is not enough: the code, its picked flag and the rate are all
    // needed, or validation would end the save before any request.
    c->hsnCodeController->setText(QStringLiteral("4011"));
    c->isHsnCodeSelected.set(true);
    c->gstTaxController->setText(QStringLiteral("28"));
    c->stockQtyController->setText(QStringLiteral("5"));
    c->updateStockQtyFromText(QStringLiteral("5"));
    c->vehicleNameController->setText(QStringLiteral("Swift - VXI"));
    c->listingType.set(QStringLiteral("Sell"));
    c->sellingPriceTaxType.set(QStringLiteral("with gst"));
    c->specificationControllers.peek()[0].key->setText(QStringLiteral("Size"));
    c->specificationControllers.peek()[0].value->setText(QStringLiteral("M"));
    c->addSpecificationRow(); // an empty row is left out
    // The category is chosen in the shared lists controller, not in the form, and its id 3 reaches
    // the body as the string "3" under the last key.
    lists()->selectedVehicleCategory.set(VehicleCategoryVehicleCategory{.id = 3, .name = QStringLiteral("CAR")});
    server.reply("POST", "product_create", FakeReply::json(kCreated));
    ASSERT_TRUE(bx::test::run(c->productServiceRegistration(nullptr)));

    const auto requests = sentTo("product_create");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].parts.empty()) << "no picked image: JSON";
    // ordered_json keeps the keys as they were sent. The library's default json type sorts them by
    // name, and the order check below would then say nothing.
    const ordered_json body = requests[0].json();
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) {
        keys.push_back(it.key());
        // Looks at each string value, whatever its key, so a field that starts to go out empty
        // fails here under its own name.
        EXPECT_FALSE(it.value().is_string() && it.value().get<std::string>().empty()) << it.key();
    }
    const std::vector<std::string> expected{"name", "stock_quantity", "unit_of_measure", "specifications", "hsn_code", "stock_maintain",
                                            "is_sell_product", "gst_tax", "reverse_charge", "serial_no", "selling_price", "selling_price_gst",
                                            "purchase_price_gst", "is_gst", "listing_type", "vehicle_name", "category_id"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(body["name"], " Radial Tyre ") << "inputs go as typed";
    // The quantity is written from the parsed number, so the typed "5" arrives as "5.0", unlike
    // the name, which goes as typed.
    EXPECT_EQ(body["stock_quantity"], "5.0");
    // Just the part before " - " is sent; the variant after it is cut off.
    EXPECT_EQ(body["vehicle_name"], "Swift");
    EXPECT_EQ(body["is_sell_product"], "yes");
    EXPECT_EQ(body["selling_price_gst"], "With GST");
    // The specifications travel as JSON text inside a string, not as a nested array, so the
    // comparison is with a string, spacing included.
    EXPECT_EQ(body["specifications"], R"([{"key":"Size","value":"M"}])");
    EXPECT_EQ(body["category_id"], "3");
    EXPECT_EQ(body["is_gst"], "1");
}

// A picked local file turns the request from JSON into multipart. The other fields then go as
// parts of their own beside the image, and a file that cannot be found ends the save before
// anything is sent.
TEST_F(CatalogueTest, APickedImageSendsMultipartUnderImageBrackets)
{
    settings(0, 0);
    // The directory and its files are deleted when dir goes out of scope, so it has to live until
    // the save has read the image.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("front.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The hex escape ends at P, which is no hex digit, so the file starts with the single byte
    // 0x89.
    file.write("\x89PNG-bytes");
    // Closing writes out the buffered bytes; the save opens the file by its path and might
    // otherwise find it empty.
    file.close();
    auto* c = controller();
    fillValidGoods(c);
    // One slot of each kind: a picked file, an image already stored under a URL, and an empty
    // slot. One part is expected from the three.
    c->productServiceImages.set({ProductServiceImage{.file = path}, ProductServiceImage{.imageUrl = QStringLiteral("http://x/old.png")}, std::nullopt});
    server.reply("POST", "product_create", FakeReply::json(kCreated));
    ASSERT_TRUE(bx::test::run(c->productServiceRegistration(nullptr)));
    const auto requests = sentTo("product_create");
    ASSERT_EQ(requests.size(), 1u);
    const auto images = requests[0].partsNamed("image[]");
    ASSERT_EQ(images.size(), 1u) << "a stored image is not sent again";
    EXPECT_EQ(images[0].filename, "front.png");
    ASSERT_NE(requests[0].part("name"), nullptr);
    EXPECT_EQ(requests[0].part("name")->content, "Brake Pad");

    // A picked file gone before the save: told as a failure, the form kept.
    const QString gone = dir.filePath(QStringLiteral("gone.png"));
    c->productServiceImages.set({ProductServiceImage{.file = gone}});
    EXPECT_FALSE(bx::test::run(c->productServiceRegistration(nullptr)));
    EXPECT_EQ(lastToast().toStdString(), (QStringLiteral("Product Creation failed: Multipart Error: File does not exist: ") + gone).toStdString());
    // Still the one request of the first save: the missing file is noticed before a second one
    // goes out.
    EXPECT_EQ(sent("product_create"), 1u);
    EXPECT_EQ(c->productServiceImages.peek().size(), 1);
}

// The reply's own status decides, not the HTTP code: a 200 with status 0 is a failure. A message
// in a 200 reply replaces the default text for success and failure alike, while with HTTP 500 the
// toast shows the HTTP reason and "boom" is not used.
TEST_F(CatalogueTest, RepliesOfACreateAreToldAndOnlyStatusOneCounts)
{
    settings(0, 0);
    struct Case {
        FakeReply reply;
        const char* toast;
        bool saved;
    };
    const std::vector<Case> cases{
        {FakeReply::json(R"({"status":1})"), "Product Created", true},
        {FakeReply::json(R"({"status":1,"message":"Saved it"})"), "Saved it", true},
        {FakeReply::json(R"({"status":0})"), "Product Creation failed", false},
        {FakeReply::json(R"({"status":0,"message":"Name taken"})"), "Name taken", false},
        {FakeReply::json(R"({"message":"boom"})", 500), "Product Creation failed: Internal Server Error", false},
    };
    for (const Case& row : cases) {
        bx::remove<GenericProductServiceController>({}, true);
        auto* c = controller();
        fillValidGoods(c);
        // Answers one request and is then used up, so each row's save meets its own reply.
        server.replyOnce("POST", "product_create", row.reply);
        toasts.toasts.clear();
        EXPECT_EQ(bx::test::run(c->productServiceRegistration(nullptr)), row.saved) << row.toast;
        EXPECT_EQ(lastToast(), QString::fromUtf8(row.toast));
        EXPECT_EQ(c->nameController->text(), QStringLiteral("Brake Pad")) << "the form keeps what was typed";
        // The flag has to drop after a failure too. A flag left up would leave the form looking as
        // if a save were still running.
        EXPECT_FALSE(c->isLoading().peek());
    }
}

TEST_F(CatalogueTest, NoNetworkIsAFailureWithItsCause)
{
    settings(0, 0);
    auto* c = controller();
    fillValidGoods(c);
    // The network goes away once the controller and the form are ready, so the failure belongs to
    // the save and not to the setup.
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(bx::test::run(c->productServiceRegistration(nullptr)));
    ASSERT_FALSE(toasts.toasts.empty());
    EXPECT_EQ(toasts.toasts.back().kind, feature_test::Toast::Kind::Error);
    EXPECT_EQ(lastToast(), QStringLiteral("Product Creation failed: No Internet Connection"));
    EXPECT_FALSE(linesWith(QStringLiteral("Error: ")).isEmpty());
    EXPECT_EQ(c->nameController->text(), QStringLiteral("Brake Pad"));
}

// The gate holds back the reply to the first save, so that save is certain to be running when the
// second one starts.
TEST_F(CatalogueTest, ASecondSaveWhileOneRunsSendsNothing)
{
    settings(0, 0);
    auto* c = controller();
    fillValidGoods(c);
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "product_create", FakeReply::json(kCreated).heldBy(gate));
    // The controller is passed as a parameter and not captured. A coroutine copies its parameters
    // into its frame, but captures stay in the lambda object, which is gone after this statement
    // while the save is still waiting.
    bx::startDetached([](GenericProductServiceController* c) -> QCoro::Task<void> { co_await c->productServiceRegistration(nullptr); }(c),
                      QStringLiteral("first save"));
    ASSERT_TRUE(server.waitForRequests(2)); // the unit list and the save
    EXPECT_TRUE(c->isLoading().peek()) << "the catalogue shows the save";
    // Has to come back with false at once. If it waited for the first save, this line would hang,
    // because the gate opens on the next one.
    EXPECT_FALSE(bx::test::run(c->productServiceRegistration(nullptr)));
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->isLoading().peek(); }));
    // Gives a request sent too late the time to arrive, so that the count of 1 means something.
    settle();
    EXPECT_EQ(sent("product_create"), 1u);
    EXPECT_EQ(lastToast(), QStringLiteral("Product Created"));
}

// A successful create is followed by two more requests, in this order: the HSN write-back with the
// picked code, then the reload of the list.
TEST_F(CatalogueTest, ASuccessSyncsTheHsnCodeThenReloadsTheList)
{
    settings(0, 0);
    auto* c = controller();
    fillValidGoods(c);
    c->onHsnCodeSuggestionTap(HsnCodeData{.id = 7, .hsnCode = QStringLiteral("8708"), .type = QStringLiteral("Goods"), .gst = QStringLiteral("28"),
                                          .description = QStringLiteral("Parts")});
    server.reply("POST", "product_create", FakeReply::json(kCreated));
    server.reply("POST", "hsn_code_add_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "product_list", goodsReply(ordered_json::array({goodsRow(1)})));
    ASSERT_TRUE(bx::test::run(c->productServiceRegistration(nullptr)));
    // Paths in the order of arrival. The unit list is left out because it belongs to the setup of
    // the controller, not to the save.
    std::vector<std::string> order;
    for (const auto& r : server.requests())
        if (r.path != "/api/measurement_unit_list")
            order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/api/product_create", "/api/hsn_code_add_update", "/api/product_list"}));
    // The write-back is built from the tapped suggestion: the id 7 becomes a string, and the
    // description "Parts" gets its type in front, giving "[Goods] Parts".
    EXPECT_EQ(lastBody("hsn_code_add_update"),
              (ordered_json{{"hsn_code_id", "7"}, {"hsn_code", "8708"}, {"type", "Goods"}, {"description", "[Goods] Parts"}, {"gst", "28"}}));
    EXPECT_EQ(c->productServiceList().peek().size(), 1) << "the goods list reloaded";
}

// In edit mode the write-back depends on a difference between the inputs and the original code and
// rate. Its failure leaves the save a success: it goes to the log and the toast stays "Product
// Updated".
TEST_F(CatalogueTest, AnUnchangedEditSendsNoHsnAndAFailedSyncIsOnlyLogged)
{
    settings(0, 0);
    auto* c = controller(false, true);
    fillValidGoods(c);
    c->editId.set(QStringLiteral("5"));
    c->hsnCodeController->setText(QStringLiteral("8708"));
    c->gstTaxController->setText(QStringLiteral("28"));
    c->isHsnCodeSelected.set(true);
    c->hsnCodeId.set(7);
    // With both originals equal to the inputs, 8708 and 28, the first update has nothing to write
    // back.
    c->originalHsnCode = QStringLiteral("8708");
    c->originalGstTax = QStringLiteral("28");
    server.reply("POST", "product_update", FakeReply::json(kCreated));
    server.reply("POST", "hsn_code_add_update", FakeReply::json(R"({"status":0})", 500));
    ASSERT_TRUE(bx::test::run(c->productServiceUpdate(nullptr)));
    EXPECT_EQ(sent("hsn_code_add_update"), 0u);

    // The code stays 8708 and the rate goes from 28 to 18; a change in one of the two is enough
    // for the write-back, which now meets the 500 reply.
    c->gstTaxController->setText(QStringLiteral("18"));
    ASSERT_TRUE(bx::test::run(c->productServiceUpdate(nullptr)));
    EXPECT_EQ(sent("hsn_code_add_update"), 1u);
    EXPECT_FALSE(linesWith(QStringLiteral("Error syncing HSN/GST update: ")).isEmpty());
    EXPECT_EQ(lastToast(), QStringLiteral("Product Updated"));
    EXPECT_EQ(lastBody("product_update")["product_id"], "5");
}

// Covers the update of a service, whose keys differ from those of goods, and then what happens to
// a field that was filled and emptied again.
TEST_F(CatalogueTest, AServiceUpdateKeepsItsKeysAndAnEmptiedWarrantyIsNotSent)
{
    settings(0, 0);
    auto* s = controller(true, true);
    s->editId.set(QStringLiteral("12"));
    fillValidGoods(s);
    s->updateStockQtyFromText(QStringLiteral("2"));
    server.reply("POST", "service_update", FakeReply::json(kCreated));
    ASSERT_TRUE(bx::test::run(s->productServiceUpdate(nullptr)));
    EXPECT_EQ(lastToast(), QStringLiteral("Service Updated"));
    const ordered_json body = lastBody("service_update");
    // Key order matters here as well: the id leads the body. The quantity goes under "qty", where
    // goods use "stock_quantity".
    EXPECT_EQ(body.begin().key(), "service_id");
    EXPECT_EQ(body["service_id"], "12");
    EXPECT_EQ(body["qty"], "2.0");
    EXPECT_FALSE(body.contains("description")) << "the request helper drops what is empty";

    bx::remove<GenericProductServiceController>({}, true);
    auto* g = controller(false, true);
    g->editId.set(QStringLiteral("5"));
    fillValidGoods(g);
    g->warrantyController->setText(QStringLiteral("1 year"));
    g->warrantyController->clear();
    // Two steps are told apart: requestBody(false) still holds the emptied key, and the request
    // helper drops it on the way out, so the body that arrives lacks it.
    EXPECT_TRUE(g->requestBody(false).contains("warranty")) << "the update keeps the emptied key";
    server.reply("POST", "product_update", FakeReply::json(kCreated));
    ASSERT_TRUE(bx::test::run(g->productServiceUpdate(nullptr)));
    EXPECT_FALSE(lastBody("product_update").contains("warranty"));
}

// After a save the width of the window decides: at 420 the form's page is closed, at 1280 it stays
// open.
TEST_F(CatalogueTest, ANarrowFormClosesWithTrueAndAWideOneStays)
{
    settings(0, 0);
    // A lasting reply, since the loop saves three times: once narrow and twice wide.
    server.reply("POST", "product_create", FakeReply::json(kCreated));
    for (const bool wide : {false, true}) {
        bx::remove<GenericProductServiceController>({}, true);
        auto* c = controller();
        fillValidGoods(c);
        feature_test::ScreenHost host(wide ? QSize(1280, 800) : QSize(420, 800));
        // A page below the form, so that closing the form leaves one to return to.
        host.push([] { return new QWidget; }, QStringLiteral("/catalogue"));
        QWidget* page = host.push([] { return new QWidget; }, QStringLiteral("/productServiceForm"));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(bx::test::run(c->productServiceRegistration(page)));
        // After a narrow save the page may already be deleted, so the pointer is compared but not
        // used.
        EXPECT_EQ(host.navigator->currentPage() == page, wide) << (wide ? "wide" : "narrow");
        int called = 0;
        if (wide) {
            // Saves again on the page that stayed open, now with a callback, which has to run
            // once.
            ASSERT_TRUE(bx::test::run(c->productServiceRegistration(page, [&called] { ++called; })));
            EXPECT_EQ(called, 1) << "onSaved runs instead";
        }
    }
}
