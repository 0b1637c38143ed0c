// Product and brand lookups with their pauses, the vehicle search and choice of customer, the
// complaint array, the optional reminder, and the picture delete.

#include "tests/job_sheet/job_sheet_test_support.h"

using namespace job_sheet_test;
using bx::test::FakeReply;
using feature_test::error;
using feature_test::Toast;

namespace {

// Brand name and manufacturer are set separately because the brand rules treat them differently:
// the manufacturer comes first, and the brand name stands in when it is blank.
ProductItem product(qint64 id, const char* name, const char* brandName, const char* manufacturer)
{
    auto p = std::make_shared<DashboardShopProductListItems>();
    p->id = id;
    p->name = QString::fromLatin1(name);
    p->brandName = QString::fromLatin1(brandName);
    p->brandManufacturer = QString::fromLatin1(manufacturer);
    return p;
}

// Rows get ids from 1 in the order of the names, and all share the manufacturer Bajaj.
std::string productsReply(std::initializer_list<const char*> names)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    int id = 1;
    for (const char* name : names)
        rows.push_back({{"id", id++}, {"name", name}, {"brand_manufacturer", "Bajaj"}});
    return nlohmann::ordered_json{{"status", 1}, {"products", rows}}.dump();
}

} // namespace

// Each letter restarts the 500 ms wait, so five letters typed 100 ms apart lead to one search with
// the full text.
TEST_F(JobSheetTest, AProductNameIsSearchedOnceHalfASecondAfterTheLastLetter)
{
    server.reply("POST", "product_list", FakeReply::json(productsReply({"Mixer Grinder"})));
    GenericJobsheetController* c = engine("shop");
    c->selectedCoreService.set(SubCategoryServiceListData{.id = 4, .name = QStringLiteral("Repair")});
    // The core service loads its products and the picker's parts first.
    ASSERT_TRUE(bx::test::waitUntil(
        [&] { return sent("product_list") >= 2 && !c->customListController->isDashboardProductLoading.peek() && !c->brandNames.peek().isEmpty(); }));
    // The requests caused by choosing the core service go to the same endpoint, so they must be
    // finished and cleared before the typing is counted.
    server.clearRequests();

    for (const QChar letter : QStringLiteral("Mixer")) {
        c->productNameController().setText(c->productNameController().text() + letter);
        c->onProductNameChanged(c->productNameController().text());
        clock.clock.advance(100);
    }
    // The loop already let 100 ms pass after the last letter, so this makes 450 ms, and the 50 ms
    // below reach exactly 500.
    clock.clock.advance(350);
    // Gives a timer that is due the chance to fire, so that a search sent too early would be seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("product_list"), 0u) << "not before 500 ms after the last letter";
    clock.clock.advance(50);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->productSuggestions().peek().isEmpty(); }));
    ASSERT_EQ(sent("product_list"), 1u);
    const auto body = lastBody("product_list");
    EXPECT_EQ(body["search"], "Mixer");
    // The chosen core service goes out under both keys, as a string.
    EXPECT_EQ(body["service_id"], "4");
    EXPECT_EQ(body["core_service_id"], "4");
    EXPECT_FALSE(c->isSearchingProductName.peek());
}

// The search for "Mi" is already at the server when "Mixer" is typed, so stopping its timer is not
// enough; its reply has to be recognised as outdated.
TEST_F(JobSheetTest, ASuggestionSearchOvertakenByNewerTypingDropsItsReply)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "product_list", FakeReply::json(productsReply({"Old Result"})).heldBy(gate));
    server.reply("POST", "product_list", FakeReply::json(productsReply({"New Result"})));
    GenericJobsheetController* c = engine("shop");
    c->onProductNameChanged(QStringLiteral("Mi"));
    clock.clock.advance(500);
    ASSERT_TRUE(server.waitForRequests(1));
    c->onProductNameChanged(QStringLiteral("Mixer"));
    gate->open();
    // The old reply still fills the shared product list, which shows that it has been handled.
    // Only then does an empty suggestion list mean that it was dropped.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->customListController->dashboardProductList.peek().size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->productSuggestions().peek().isEmpty()) << "the older text's reply is dropped";
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->productSuggestions().peek().isEmpty(); }));
    EXPECT_EQ(c->productSuggestions().peek().first()->name, QStringLiteral("New Result"));
}

// In edit mode a different name keeps the product chosen, while on a new card it drops the choice.
// An empty name drops it in both modes.
TEST_F(JobSheetTest, ASavedProductStaysSelectedWhileItsNameIsRetypedInEditMode)
{
    GenericJobsheetController* c = engine("shop");
    const auto saved = *product(9, "Mixer Grinder", "", "Bajaj");
    for (bool editMode : {true, false}) {
        SCOPED_TRACE(editMode ? "edit mode" : "new card");
        c->isEditMode.set(editMode);
        // Selects the product anew in each round, since the emptied name at the end of a round
        // clears it.
        c->selectProduct(saved);
        EXPECT_EQ(c->productNameController().text(), QStringLiteral("Mixer Grinder"));
        EXPECT_EQ(c->selectedBrandName.peek(), QStringLiteral("Bajaj"));
        c->onProductNameChanged(QStringLiteral("mixer grinder "));
        EXPECT_TRUE(c->selectedProduct().peek().has_value()) << "letter case and blanks do not count";
        c->onProductNameChanged(QStringLiteral("Mixer"));
        // "Mixer" is a real change of name, so the product stays exactly when `editMode` is true.
        EXPECT_EQ(c->selectedProduct().peek().has_value(), editMode);
        c->onProductNameChanged(QString());
        EXPECT_FALSE(c->selectedProduct().peek().has_value());
    }
}

TEST_F(JobSheetTest, BrandsComeFromTheLoadedProductsSortedByCharacterCode)
{
    GenericJobsheetController* c = engine("shop");
    // Product 2 has a blank manufacturer and gives its brand name, product 3 gives Amaron and not
    // "x", product 4 gives nothing, and product 5 repeats Bosch. Three names remain, with "Bosch"
    // before "bosch" because capitals have lower character codes.
    c->customListController->dashboardProductList.set(
        {product(1, "A", "", "bosch"), product(2, "B", "Bosch", " "), product(3, "C", "x", "Amaron"), product(4, "D", "", ""),
         product(5, "E", "", "Bosch")});
    c->selectProduct(*product(2, "B", "Bosch", " "));
    EXPECT_EQ(c->brandNames.peek(), (QStringList{QStringLiteral("Amaron"), QStringLiteral("Bosch"), QStringLiteral("bosch")}));
    EXPECT_EQ(c->selectedBrandName.peek(), QStringLiteral("Bosch")) << "a blank manufacturer gives the brand name";
    EXPECT_EQ(c->brandNameController->text(), QStringLiteral("Bosch"));
    EXPECT_TRUE(c->brandNameSuccess.peek());

    c->onProductBrandSuggestionTap(ProductBrand{.brandManufacturer = QStringLiteral(" Exide ")});
    // The blanks around the tapped name are trimmed before it goes into the field.
    EXPECT_EQ(c->brandNameController->text(), QStringLiteral("Exide"));
    EXPECT_EQ(c->selectedBrandName.peek(), QStringLiteral("Bosch")) << "a tapped suggestion is not a chosen brand";
}

TEST_F(JobSheetTest, AVehicleNumberIsSearchedFromThreeCharacters)
{
    server.reply("POST", "garage_shop_vehicle_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":4,"vehicle_number":"GJ01AB1234","user_id":8,"username":"Ravi"}]})"));
    GenericJobsheetController* c = engine("garage");
    // Leftovers of an earlier search; a text that is too short must clear the list, the chosen
    // vehicle and the loaded cards, not merely skip the request.
    c->selectedVehicle().set(vehicle(2));
    c->vehicleList.set({vehicle(2)});
    c->jobListDetail().set({JobCardRecord()});
    bx::test::run(c->searchVehicleByNumber(QStringLiteral("GJ")));
    EXPECT_TRUE(c->vehicleList.peek().isEmpty());
    EXPECT_FALSE(c->selectedVehicle().peek().has_value());
    EXPECT_TRUE(c->jobListDetail().peek().isEmpty());
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 0u);

    bx::test::run(c->searchVehicleByNumber(QStringLiteral("GJ0")));
    ASSERT_EQ(sent("garage_shop_vehicle_list"), 1u);
    EXPECT_EQ(lastBody("garage_shop_vehicle_list")["search"], "GJ0");
    ASSERT_EQ(c->vehicleList.peek().size(), 1);
    EXPECT_EQ(c->vehicleSearchStatus().peek(), 1);
    EXPECT_FALSE(c->isLoading.peek());

    // An empty text sets the status back to 0 and empties the list without asking the server, so
    // the count stays at one.
    bx::test::run(c->searchVehicleList(QString()));
    EXPECT_EQ(c->vehicleSearchStatus().peek(), 0);
    EXPECT_TRUE(c->vehicleList.peek().isEmpty());
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 1u);
}

// The selected customer is both input and result here: before the call it stands for the card's
// customer, afterwards it is the one applied.
TEST_F(JobSheetTest, ChoosingAVehicleAppliesTheTargetElseTheCardsElseTheFirstCustomer)
{
    GenericJobsheetController* c = engine("garage");
    const auto twoOwners = vehicle(3, {vehicleCustomer(5, "Asha"), vehicleCustomer(7, "Bina")});
    const struct {
        std::optional<qint64> target;
        std::optional<qint64> cardCustomer;
        // The owners are 5 and 7. A target of 7 wins, a card customer of 7 goes before the first
        // owner, and a target of 9, who is not an owner, falls back to the first, 5.
        qint64 applied;
    } cases[] = {{7, std::nullopt, 7}, {std::nullopt, 5, 5}, {std::nullopt, std::nullopt, 5}, {std::nullopt, 7, 7}, {9, std::nullopt, 5}};
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.target.value_or(0)) + " / " + std::to_string(t.cardCustomer.value_or(0)));
        c->selectedVehicle().set(std::nullopt);
        // Set in each round, because the customer applied in the round before would otherwise pass
        // for the card's own.
        c->selectedCustomer.set(t.cardCustomer ? std::optional(customer(*t.cardCustomer)) : std::nullopt);
        bx::test::run(c->handleVehicleSelection(twoOwners, t.target));
        ASSERT_TRUE(c->selectedCustomer.peek().has_value());
        EXPECT_EQ(c->selectedCustomer.peek()->id, t.applied);
        // The chosen vehicle's `userId` follows the applied customer, so vehicle, picker and owner
        // name all agree.
        EXPECT_EQ(c->selectedVehicle().peek()->userId, t.applied);
        EXPECT_EQ(c->serviceSelectionController->customerId, t.applied);
        EXPECT_EQ(c->ownerName().text(), t.applied == 5 ? QStringLiteral("Asha") : QStringLiteral("Bina"));
    }
}

TEST_F(JobSheetTest, TheComplaintArrayCarriesEachChecksAndTheCoreService)
{
    GenericJobsheetController* c = engine("shop");
    EXPECT_TRUE(c->complaintTypeJson().empty());
    c->serviceSelectionController->selectedComplaints.set(
        {ComplainListComplaints{.id = 11, .name = QStringLiteral("Noise")}, ComplainListComplaints{.id = 12, .name = QStringLiteral("Leak")}});
    // Only complaint 11 gets a status; complaint 12 has none and is written as "0".
    c->setComplaintCheckStatus(11, 1);
    // Ids and checks are strings, the order is that of the selection, and there is no
    // `core_service_id` key until a core service is chosen.
    EXPECT_EQ(c->complaintTypeJson(), nlohmann::ordered_json::parse(R"([{"complaint_id":"11","is_check":"1"},{"complaint_id":"12","is_check":"0"}])"));
    c->selectedCoreService.set(SubCategoryServiceListData{.id = 3, .name = QStringLiteral("Repair")});
    for (const auto& element : c->complaintTypeJson())
        EXPECT_EQ(element["core_service_id"], "3");
}

// Making the reminder optional clears the choice but remembers it. Making it required again
// restores it, or takes the business defaults when there was nothing to remember.
TEST_F(JobSheetTest, MakingTheReminderRequiredAgainRestoresWhatWasChosen)
{
    // The defaults are given in two forms: the month by its id 1, the distance by its value, where
    // 1000 matches the entry named "1000 KM" and not an id.
    server.reply("POST", "profile_setting_list",
                 FakeReply::json(R"({"status":1,"data":{"profile_setting":{"reminder_month_id":1,"reminder_km":1000}}})"));
    server.reply("POST", "reminder_month_list",
                 FakeReply::json(R"({"status":1,"reminder_month":[{"id":1,"name":"1 Month"},{"id":3,"name":"3 Months"}]})"));
    server.reply("POST", "reminder_km_list", FakeReply::json(R"({"status":1,"reminder_km":[{"id":1,"name":"1000 KM"},{"id":2,"name":"5000 KM"}]})"));
    GenericJobsheetController* c = engine("garage");
    CustomListController& lists = *c->customListController;
    RemindermonthListReminderMonth threeMonths;
    threeMonths.id = 3;
    threeMonths.name = QStringLiteral("3 Months");
    ReminderKmListReminderKm fiveThousand;
    fiveThousand.id = 2;
    fiveThousand.name = QStringLiteral("5000 KM");
    lists.selectedReminderMonth.set(threeMonths);
    lists.selectedReminderKm.set(fiveThousand);

    c->setReminderOptional(true);
    EXPECT_FALSE(lists.selectedReminderMonth.peek().has_value());
    EXPECT_FALSE(lists.selectedReminderKm.peek().has_value());
    c->setReminderOptional(false);
    ASSERT_TRUE(lists.selectedReminderMonth.peek().has_value());
    EXPECT_EQ(lists.selectedReminderMonth.peek()->name, QStringLiteral("3 Months"));
    EXPECT_EQ(lists.selectedReminderKm.peek()->name, QStringLiteral("5000 KM"));
    EXPECT_TRUE(lists.reminderMonthValid.peek());
    // The remembered choice is enough, so the business settings are not asked for.
    EXPECT_EQ(sent("profile_setting_list"), 0u);

    // A second engine remembers nothing of the first, though both work on the same lists; these
    // are emptied next so that it has no choice to remember.
    GenericJobsheetController* fresh = engine("garage");
    lists.selectedReminderMonth.set(std::nullopt);
    lists.selectedReminderKm.set(std::nullopt);
    fresh->setReminderOptional(true);
    fresh->setReminderOptional(false);
    // The defaults arrive from the server after the call returns, so they are waited for.
    ASSERT_TRUE(bx::test::waitUntil([&] { return lists.selectedReminderKm.peek().has_value() && lists.selectedReminderMonth.peek().has_value(); }));
    EXPECT_EQ(lists.selectedReminderMonth.peek()->name, QStringLiteral("1 Month")) << "the business defaults";
    EXPECT_EQ(lists.selectedReminderKm.peek()->name, QStringLiteral("1000 KM"));
}

// The replies are used in order: a refusal without a message, a success given as `success` instead
// of `status`, and an HTTP 500. The last shows the HTTP reason after the fallback text, not the
// "x" from the body.
TEST_F(JobSheetTest, APictureDeleteRefusedWithoutAMessageShowsTheFallbackText)
{
    server.replyOnce("POST", "garage_shop_jobcard_image_delete", FakeReply::json(R"({"status":0})"));
    server.replyOnce("POST", "garage_shop_jobcard_image_delete", FakeReply::json(R"({"success":1})"));
    server.replyOnce("POST", "garage_shop_jobcard_image_delete", FakeReply::json(R"({"message":"x"})", 500));
    GenericJobsheetController* c = engine("garage");
    EXPECT_FALSE(bx::test::run(c->deleteJobcardImage(QStringLiteral("31"))));
    EXPECT_EQ(lastBody("garage_shop_jobcard_image_delete")["image_id"], "31");
    EXPECT_TRUE(bx::test::run(c->deleteJobcardImage(QStringLiteral("31"))));
    EXPECT_FALSE(bx::test::run(c->deleteJobcardImage(QStringLiteral("31"))));
    EXPECT_EQ(toasts.toasts, (std::vector<Toast>{error("Failed to delete image"), feature_test::success("Image deleted successfully"),
                                                 error("Failed to delete image: Internal Server Error")}));
}

// The second change restarts the wait: 499 ms after it, 799 ms have passed since the first, and
// still nothing was sent. One more millisecond sends the single request.
TEST_F(JobSheetTest, ABrandIsSuggestedHalfASecondAfterTheLastChange)
{
    server.reply("POST", "product_brand_suggestion", FakeReply::json(R"({"status":1,"brand":[{"brand_manufacturer":"Bosch"}]})"));
    GenericJobsheetController* c = engine("shop");
    c->onProductBrandChanged(QStringLiteral("Bo"));
    clock.clock.advance(300);
    c->onProductBrandChanged(QStringLiteral(" Bos "));
    // The flag is up as soon as text is entered, before any search has run.
    EXPECT_TRUE(c->brandNameSuccess.peek());
    clock.clock.advance(499);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("product_brand_suggestion"), 0u);
    clock.clock.advance(1);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->brandSuggestions.peek().isEmpty(); }));
    EXPECT_EQ(sent("product_brand_suggestion"), 1u);
    // The search text is trimmed, so " Bos " goes out as "Bos".
    EXPECT_EQ(lastBody("product_brand_suggestion")["search"], "Bos");
    EXPECT_FALSE(c->selectedBrandName.peek().has_value()) << "typing chooses no brand";

    c->onProductBrandTap();
    // A full wait passes after the tap, so a search that was merely delayed would show in the
    // count.
    clock.clock.advance(500);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("product_brand_suggestion"), 1u) << "a tap while suggestions show searches nothing";
}
