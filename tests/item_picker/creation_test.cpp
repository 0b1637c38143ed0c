// Creating a missing item from the picker, by name or through the catalogue form, editing a
// listed one, and creating an AMC plan.

#include "tests/item_picker/item_picker_test_support.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/widget/screen/amc/controllers/amc_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"

using namespace item_picker_test;

namespace {

// The two wrappers differ in the key that holds the rows, "services" or "vehicle_parts"; rows
// under the wrong key would not be the list the picker reads.
FakeReply services(ordered_json rows) { return listReply("services", std::move(rows)); }
FakeReply parts(ordered_json rows) { return listReply("vehicle_parts", std::move(rows)); }

// Copies of the form's texts, taken while it is open, because the picker drops the form's
// controller once the form has closed.
struct EditFormShown {
    QString price, hsn, rate;
    bool slabChosen = false;
};

// The edit form's detail load, then what the form shows.
QCoro::Task<void> readEditForm(FakeFormPages::Opened* opened, EditFormShown* shown)
{
    // The load has to finish before the fields are read, since it is what fills them. The id is
    // dereferenced unchecked, so this helper fits only a form opened for editing.
    co_await opened->args.onLoadForEdit(*opened->args.productServiceId);
    shown->price = opened->controller->sellingPriceController->text();
    shown->hsn = opened->controller->hsnCodeController->text();
    shown->rate = opened->controller->gstTaxController->text();
    shown->slabChosen = opened->controller->selectedGstTax.peek().has_value();
}

} // namespace

TEST_F(PickerTest, AnExpenseEntryCreatesAnExpenseServiceAndPicksItById)
{
    server.reply("POST", "/api/service_create", FakeReply::json(R"({"status":1,"service":{"id":31,"name":"Courier"}})"));
    // The price of 120 is only in the list, not in the create reply, so a picked line at 120 shows
    // that the item was taken from the reload.
    server.reply("POST", "/api/service_list", services(ordered_json::array({{{"id", 31}, {"name", "Courier"}, {"price", 120}}})));
    auto* c = picker();
    // This entry type is what adds "service_type" to the create request; the second picker below,
    // without it, sends only the name.
    c->entryType.set(QStringLiteral("GstExpense"));
    c->newServiceController->setText(QStringLiteral("Courier"));
    // Leaves a search behind as if the user had looked for the name first. The reload after the
    // creation must drop it, so the request body may not contain "search".
    c->lastServiceSearch = QStringLiteral("Courier");
    bx::test::run(c->serviceAdd(QStringLiteral("Courier")));
    EXPECT_EQ(lastBody("service_create"), (ordered_json{{"name", "Courier"}, {"service_type", "expense"}}));
    EXPECT_EQ(c->newServiceController->text(), QString());
    EXPECT_FALSE(lastBody("service_list").contains("search"));
    ASSERT_EQ(c->selectedServices.peek().size(), 1);
    EXPECT_EQ(c->selectedServices.peek()[0].id, 31);
    EXPECT_EQ(c->selectedServices.peek()[0].price, 120.0);

    // A new picker starts without the expense entry type and without the line picked above.
    auto* sale = freshPicker();
    bx::test::run(sale->serviceAdd(QStringLiteral("Courier")));
    EXPECT_EQ(lastBody("service_create"), (ordered_json{{"name", "Courier"}})) << "a sale sends the name alone";
}

TEST_F(PickerTest, AQuickAddFindsTheNewItemByIdByNameOrFromTheReply)
{
    // Only "part"."id": found by that id after the reload, picked at quantity 1.
    server.replyOnce("POST", "/api/product_create", FakeReply::json(R"({"status":1,"part":{"id":44}})"));
    // The name and price exist only here, since the create reply carries nothing but the id 44.
    server.reply("POST", "/api/product_list", parts(ordered_json::array({{{"id", 44}, {"name", "Wiper Blade"}, {"price", 300}}})));
    auto* c = picker();
    bx::test::run(c->vehicleProductsAdd(QStringLiteral("Wiper Blade")));
    ASSERT_EQ(c->selectedVehicleProducts.peek().size(), 1);
    EXPECT_EQ(c->selectedVehicleProducts.peek()[0].id, 44);
    EXPECT_EQ(c->vehicleProductQuantityControllers.value(44)->peek(), 1.0);

    // No id at all: the item named so, case and blanks ignored.
    server.replyOnce("POST", "/api/product_create", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "/api/product_list", parts(ordered_json::array({{{"id", 45}, {"name", "Brake Pad"}}})));
    auto* byName = freshPicker();
    // The typed "  brake PAD " and the listed "Brake Pad" are equal once outer blanks and case are
    // ignored, which leads to id 45.
    bx::test::run(byName->vehicleProductsAdd(QStringLiteral("  brake PAD ")));
    ASSERT_EQ(byName->selectedVehicleProducts.peek().size(), 1);
    EXPECT_EQ(byName->selectedVehicleProducts.peek()[0].id, 45);

    // The id is in neither reload: the reply's record at price 0.
    server.replyOnce("POST", "/api/product_create", FakeReply::json(R"({"status":1,"product_id":"46","part":{"name":"Horn","stock_quantity":5}})"));
    // Forgets the reloads of the two adds above, so that the count below covers this one alone.
    server.clearRequests();
    auto* built = freshPicker();
    // The server still lists only id 45, so id 46 is not found the first time nor after the second
    // reload. Only then is the line built from the create reply, with the reply's "Horn" as its
    // name instead of the typed "horn".
    bx::test::run(built->vehicleProductsAdd(QStringLiteral("horn")));
    EXPECT_EQ(sent("product_list"), 2u);
    ASSERT_EQ(built->selectedVehicleProducts.peek().size(), 1);
    const VehicleProductListVehicleProducts& horn = built->selectedVehicleProducts.peek()[0];
    EXPECT_EQ(horn.id, 46);
    EXPECT_EQ(horn.name, QStringLiteral("Horn"));
    EXPECT_EQ(horn.price, 0.0);
    // The quantity is a text field, so the reply's number 5 arrives as "5".
    EXPECT_EQ(horn.quantity, QStringLiteral("5"));
    // The built record is also appended to the product list, so the list and the picked line both
    // know id 46.
    EXPECT_EQ(built->vehicleproductList.peek().last()->id, 46);
}

// Whatever way the creation fails, nothing is picked and the list is not reloaded; the cases
// differ only in what the user is told.
TEST_F(PickerTest, ARefusedOrFailedQuickAddChangesNothing)
{
    // A refusal shows the server's message, or a fixed text when there is none. With HTTP 500 the
    // same status 0 body produces no toast here, so the HTTP code is looked at before the body.
    const struct Case {
        const char* what;
        FakeReply reply;
        QStringList toasts;
    } cases[] = {
        {"status 0 alone", FakeReply::json(R"({"status":0})"), {QStringLiteral("Failed to add part")}},
        {"status 0 with a message", FakeReply::json(R"({"status":0,"message":"Name taken"})"), {QStringLiteral("Name taken")}},
        {"HTTP 500", FakeReply::json(R"({"status":0})", 500), {}},
    };
    for (const Case& k : cases) {
        server.replyOnce("POST", "/api/product_create", k.reply);
        // Toasts pile up in the shared recorder, so they are emptied before each case to compare
        // only its own.
        toasts.toasts.clear();
        auto* c = picker();
        bx::test::run(c->vehicleProductsAdd(QStringLiteral("Horn")));
        EXPECT_EQ(toastTexts(), k.toasts) << k.what;
        EXPECT_TRUE(c->selectedVehicleProducts.peek().isEmpty()) << k.what;
        EXPECT_EQ(sent("product_list"), 0u) << k.what;
        // The picker is removed so that the next case starts with nothing picked.
        bx::remove<GenericServiceSelectionController>({}, true);
    }
    // A dropped connection gives no reply at all, yet the user still gets one toast. Only its
    // beginning is compared, as the rest is the error's own text.
    server.reply("POST", "/api/complaint_add", FakeReply::dropped());
    toasts.toasts.clear();
    auto* c = freshPicker();
    bx::test::run(c->complainServiceadd(QStringLiteral("Rattle")));
    ASSERT_EQ(toastTexts().size(), 1);
    EXPECT_TRUE(toastTexts()[0].startsWith(QStringLiteral("Failed to add complaint: "))) << toastTexts()[0].toStdString();
}

TEST_F(PickerTest, AComplaintIsCreatedAndPicked)
{
    server.replyOnce("POST", "/api/complaint_add", FakeReply::json(R"({"status":1,"complaint":{"id":8,"name":"Rattle"}})"));
    // The complaint is picked from the reloaded list, so the list has to contain the id 8 given by
    // the create reply.
    server.reply("POST", "/api/complaint_list", listReply("complaints", ordered_json::array({{{"id", 8}, {"name", "Rattle"}}})));
    auto* c = picker();
    bx::test::run(c->complainServiceadd(QStringLiteral("Rattle")));
    EXPECT_EQ(lastBody("complaint_add"), (ordered_json{{"name", "Rattle"}}));
    ASSERT_EQ(c->selectedComplaints.peek().size(), 1);
    EXPECT_EQ(c->selectedComplaints.peek()[0].id, 8);
}

TEST_F(PickerTest, AnEmployeeWithoutTheRightCreatesNothing)
{
    // Stored before the picker is used, because the permission is asked of the server for this
    // login type. The status 0 reply then denies it.
    bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage_employee")));
    server.reply("POST", "/api/check_permission", FakeReply::json(R"({"status":0})"));
    FakeFormPages pages;
    const QString denied = QStringLiteral("You do not have permission to add items. Please contact your administrator.");
    auto* c = picker();

    // All five ways to add an item are tried in turn. Each must stop before its create request or
    // its form and leave exactly one toast, which makes five.
    bx::test::run(c->vehicleProductsAdd(QStringLiteral("Horn")));
    bx::test::run(c->serviceAdd(QStringLiteral("Wash")));
    bx::test::run(c->complainServiceadd(QStringLiteral("Rattle")));
    bx::test::run(c->openAddProduct(nullptr, QStringLiteral("Horn")));
    bx::test::run(c->openAddService(nullptr, QStringLiteral("Wash")));
    EXPECT_EQ(sent("product_create") + sent("service_create") + sent("complaint_add"), 0u);
    EXPECT_TRUE(pages.productForms.empty()) << "no form opens";
    // A refused opening must not leave a form controller registered, since the next opening uses
    // the same tag.
    EXPECT_FALSE(bx::isRegistered<GenericProductServiceController>(QStringLiteral("selection_add_product")));
    EXPECT_FALSE(bx::isRegistered<GenericProductServiceController>(QStringLiteral("selection_add_service")));
    ASSERT_EQ(toasts.toasts.size(), 5u);
    EXPECT_TRUE(toasts.toasts[0].text.contains(denied)) << toasts.toasts[0].text.toStdString();
    // Lets the requests still running end before the test is torn down.
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
}

// The picker finds the saved service by the name the form's controller holds at closing, not by
// the name it was opened with.
TEST_F(PickerTest, TheSavedServiceIsFoundByNameAndPicked)
{
    server.reply("POST", "/api/account_setting_list", FakeReply::json(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1}})"));
    server.reply("POST", "/api/gst_tax_list", FakeReply::json(R"({"status":1,"data":[{"id":1,"gst_percentage":"18"}]})"));
    server.reply("POST", "/api/service_list", services(ordered_json::array({{{"id", 50}, {"name", "Ceramic Coating"}, {"price", 4000}}})));
    FakeFormPages pages;
    // Runs while the form is open, the only time its controller is registered under the tag. A
    // prefilled name must already count as valid, or the user would have to retype it.
    pages.whileOpen = [](FakeFormPages::Opened* opened) -> QCoro::Task<void> {
        EXPECT_TRUE(bx::isRegistered<GenericProductServiceController>(QStringLiteral("selection_add_service")));
        EXPECT_TRUE(opened->controller->isService.peek());
        EXPECT_FALSE(opened->controller->isEdit.peek());
        EXPECT_TRUE(opened->controller->isNameValid.peek());
        // Stands for the user editing the name. It differs from the listed "Ceramic Coating" in
        // case and by a leading blank, and must still lead to id 50.
        opened->controller->nameController->setText(QStringLiteral(" CERAMIC coating"));
        co_return;
    };
    auto* c = picker();
    bx::test::run(c->openAddService(nullptr, QStringLiteral("ceramic Coating")));
    ASSERT_EQ(pages.productForms.size(), 1u);
    // This name was recorded before the edit above ran, so it is the prefilled text with its case
    // untouched.
    EXPECT_EQ(pages.productForms[0].nameAtOpen, QStringLiteral("ceramic Coating")) << "prefilled unchanged";
    EXPECT_FALSE(bx::isRegistered<GenericProductServiceController>(QStringLiteral("selection_add_service")));
    ASSERT_EQ(c->selectedServices.peek().size(), 1);
    EXPECT_EQ(c->selectedServices.peek()[0].id, 50);

    // A result of false means the form was closed without saving, so nothing is looked up or
    // picked.
    pages.result = false;
    // The hook expects a service form and would fail for the product form opened next.
    pages.whileOpen = {};
    auto* closed = freshPicker();
    bx::test::run(closed->openAddProduct(nullptr));
    EXPECT_TRUE(closed->selectedVehicleProducts.peek().isEmpty());
    EXPECT_FALSE(bx::isRegistered<GenericProductServiceController>(QStringLiteral("selection_add_product")));
}

// After an edit the picker reloads the list and copies the new values into the picked line, then
// into the fields that already exist for it.
TEST_F(PickerTest, EditingAPickedServiceRefreshesItsLineAndFields)
{
    server.reply("POST", "/api/account_setting_list", FakeReply::json(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1}})"));
    server.reply("POST", "/api/gst_tax_list", FakeReply::json(R"({"status":1,"data":[{"id":1,"gst_percentage":"18"}]})"));
    server.reply("POST", "/api/service_list",
                 services(ordered_json::array({{{"id", 7}, {"name", "Wash"}, {"price", 600}, {"hsn_code", "9987"}, {"gst_tax", "18"}},
                                               {{"id", 8}, {"name", "Polish"}, {"price", 900}}})));
    FakeFormPages pages;
    pages.whileOpen = [](FakeFormPages::Opened* opened) -> QCoro::Task<void> {
        EXPECT_EQ(opened->args.productServiceId, QStringLiteral("7"));
        EXPECT_TRUE(opened->args.isEdit);
        co_await opened->args.onLoadForEdit(*opened->args.productServiceId);
    };
    int changed = 0;
    auto* withCallback = picker({.onSelectionChanged = [&changed] { ++changed; }});
    // Both lines start at price 0. Only the plain one may take the catalogue price, as 0 on an AMC
    // line is a real price.
    auto plain = pickerService(7, 0);
    auto amc = pickerService(8, 0);
    amc.isAmcService = QStringLiteral("1");
    withCallback->selectedServices.set({plain, amc});
    // The fields must exist before the edit to show that it rewrites them: the price goes from an
    // empty text to "600.0" and the tax rate from "12" to "18".
    withCallback->getPriceController(7, QString());
    withCallback->getServiceGstTaxController(7, QStringLiteral("12"));
    bx::test::run(withCallback->openEditService(nullptr, pickerService(7, 0)));
    ASSERT_EQ(pages.productForms.size(), 1u);
    EXPECT_EQ(withCallback->selectedServices.peek()[0].price, 600.0) << "a line at 0 takes the catalogue price";
    EXPECT_EQ(withCallback->selectedServices.peek()[0].hsnCode, QStringLiteral("9987"));
    EXPECT_EQ(withCallback->priceControllers.value(7)->text(), QStringLiteral("600.0"));
    EXPECT_EQ(withCallback->serviceGstTaxControllers.value(7)->text(), QStringLiteral("18"));
    // At least one call is required; how many a refresh makes is left open.
    EXPECT_GE(changed, 1) << "the owner hears of the refreshed line";
    EXPECT_FALSE(bx::isRegistered<GenericProductServiceController>(QStringLiteral("selection_edit_service")));

    // The hook expects id 7 and would fail for the edit of id 8.
    pages.whileOpen = {};
    bx::test::run(withCallback->openEditService(nullptr, pickerService(8, 0)));
    // The catalogue lists this service at 900, so a line treated like the plain one would no
    // longer be at 0.
    EXPECT_EQ(withCallback->selectedServices.peek()[1].price, 0.0) << "an AMC line keeps 0";
    EXPECT_EQ(withCallback->selectedServices.peek()[1].isAmcService, QStringLiteral("1"));
}

// The edit form first loads the item from the server, then takes over what the picker's own fields
// hold; a value without a field stays as loaded.
TEST_F(PickerTest, TheEditFormShowsWhatThePickerHolds)
{
    server.reply("POST", "/api/account_setting_list", FakeReply::json(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1}})"));
    server.reply("POST", "/api/gst_tax_list", FakeReply::json(R"({"status":1,"data":[{"id":1,"gst_percentage":"12"}]})"));
    server.reply("POST", "/api/product_list", parts(ordered_json::array({{{"id", 9}, {"name", "Filter"}, {"price", 380}, {"hsn_code", "8421"}}})));
    FakeFormPages pages;
    EditFormShown shown;
    pages.whileOpen = [&shown](FakeFormPages::Opened* opened) { return readEditForm(opened, &shown); };
    auto* c = picker();
    // Only price and tax rate get a field. The typed 420 must replace the loaded 380, while the
    // HSN code has no field and stays 8421.
    c->getvehicleproductsPriceController(9, QStringLiteral("420"));
    c->getProductGstTaxController(9, QStringLiteral("12"));
    bx::test::run(c->openEditProduct(nullptr, pickerPart(9)));
    EXPECT_EQ(shown.price, QStringLiteral("420"));
    EXPECT_EQ(shown.hsn, QStringLiteral("8421")) << "no HSN typed in the picker: the loaded one";
    EXPECT_EQ(shown.rate, QStringLiteral("12"));
    // The rate alone is not enough: the form must also select the slab, which it can because the
    // tax list contains 12.
    EXPECT_TRUE(shown.slabChosen);
    EXPECT_TRUE(c->selectedVehicleProducts.peek().isEmpty()) << "not picked: only the list reloads";
    EXPECT_EQ(sent("product_list"), 2u) << "the detail load and the reload";
}

// Creating a plan only refreshes the choice of plans; the user still has to pick one, even when
// the list has a single entry.
TEST_F(PickerTest, ANewAmcPlanReloadsThePlansWithoutChoosingOne)
{
    server.reply("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":1,"plans":[{"id":3,"name":"Gold"}]})"));
    FakeFormPages pages;
    auto* c = picker();
    bx::test::run(c->openAddAmcPlan(nullptr, QStringLiteral("Gold")));
    EXPECT_EQ(pages.amcForms, 1);
    EXPECT_EQ(pages.amcNameAtOpen, QStringLiteral("Gold"));
    EXPECT_EQ(c->availableAmcPlans.peek().size(), 1);
    EXPECT_FALSE(c->selectedAmcPlan.peek().has_value());
    EXPECT_FALSE(bx::isRegistered<AmcController>());

    // An empty result means the form was left without saving, so the plans are not requested
    // again. The requests are cleared first, or the reload above would be counted.
    pages.result = QVariant();
    server.clearRequests();
    bx::test::run(c->openAddAmcPlan(nullptr));
    EXPECT_EQ(sent("amc_plan_list"), 0u);
    EXPECT_FALSE(bx::isRegistered<AmcController>());
}
