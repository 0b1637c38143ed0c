// Ticking items in and out of the selection, what a ticked item starts with, and the stars.

#include "tests/item_picker/item_picker_test_support.h"

using namespace item_picker_test;

TEST_F(PickerTest, TickingAPickedServiceAgainRemovesItAndStartsItsCommissionAgain)
{
    auto* c = picker();
    auto service = pickerService(7, 500);
    service.employeeCommission = QList{serviceCommission(4, "80")};
    c->toggleServiceSelection(service);
    ASSERT_TRUE(c->isServiceSelected(service));
    ASSERT_NE(c->commissionControllers.value(7), nullptr);
    EXPECT_EQ(c->commissionControllers.value(7)->text(), QStringLiteral("80"));
    c->getPriceController(7, QStringLiteral("500.0"))->setText(QStringLiteral("650"));

    c->toggleServiceSelection(service);
    EXPECT_FALSE(c->isServiceSelected(service));
    EXPECT_EQ(c->commissionControllers.value(7)->text(), QString());
    ASSERT_NE(c->priceControllers.value(7), nullptr) << "the price field stays for a later pick";
    EXPECT_EQ(c->priceControllers.value(7)->text(), QStringLiteral("650"));
}

TEST_F(PickerTest, AnUntickedPartComesBackAtQuantityOne)
{
    auto* c = picker();
    const auto part = pickerPart(9, 250);
    c->toggleVehicleProductsSelection(part);
    c->getVehicleProductQuantityController(9)->set(3);
    c->toggleVehicleProductsSelection(part);
    EXPECT_FALSE(c->isVehicleProductSelected(part));
    EXPECT_FALSE(c->vehicleProductQuantityControllers.contains(9));
    EXPECT_FALSE(c->vehicleProductQuantityTextControllers.contains(9));

    c->toggleVehicleProductsSelection(part);
    ASSERT_TRUE(c->isVehicleProductSelected(part));
    EXPECT_EQ(c->vehicleProductQuantityControllers.value(9)->peek(), 1.0);
    EXPECT_EQ(c->vehicleProductQuantityTextControllers.value(9)->text(), QStringLiteral("1"));
}

TEST_F(PickerTest, ATickedComplaintHoldsOnlyItsIdAndName)
{
    auto* c = picker();
    ComplainListComplaints complaint;
    complaint.id = 3;
    complaint.name = QStringLiteral("Brake noise");
    complaint.sequence = 4;
    complaint.isFavourite = QStringLiteral("1");
    c->toggleComplaintSelection(complaint);
    ASSERT_EQ(c->selectedComplaints.peek().size(), 1);
    const ComplainListComplaints& picked = c->selectedComplaints.peek()[0];
    EXPECT_EQ(picked.id, 3);
    EXPECT_EQ(picked.name, QStringLiteral("Brake noise"));
    EXPECT_FALSE(picked.isFavourite.has_value());
    EXPECT_FALSE(picked.sequence.has_value());
    c->toggleComplaintSelection(complaint);
    EXPECT_TRUE(c->selectedComplaints.peek().isEmpty());
}

TEST_F(PickerTest, APickedServiceTakesItsPriceFromTheCatalogueAndTheKindOfEntry)
{
    auto* c = picker();
    auto listed = pickerService(7, 500);
    listed.purchasePrice = QStringLiteral("350");
    listed.isGst = 0;
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(listed)});
    c->entryType.set(QStringLiteral("purchase"));
    auto given = pickerService(7, 500);
    given.hsnCode = QStringLiteral("9987");
    c->toggleServiceSelection(given);
    ASSERT_EQ(c->selectedServices.peek().size(), 1);
    EXPECT_EQ(c->selectedServices.peek()[0].price, 350.0);
    EXPECT_EQ(c->priceControllers.value(7)->text(), QStringLiteral("350.0"));
    EXPECT_EQ(c->serviceHsnControllers.value(7)->text(), QStringLiteral("9987"));
    EXPECT_FALSE(c->serviceIsGstOn.value(7)) << "the catalogue's switch wins";

    auto* sale = freshPicker();
    sale->toggleServiceSelection(pickerService(8, 0));
    EXPECT_EQ(sale->priceControllers.value(8)->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(sale->serviceIsGstOn.value(8));
}

TEST_F(PickerTest, APickedItemStartsWithTheCommissionOfTheChosenEmployees)
{
    const struct Case {
        const char* what;
        QList<qint64> employees;
        const char* first;
        const char* second;
        QString start; // empty: no commission set
    } cases[] = {
        {"two employees, the higher", {1, 2}, "100", "150", QStringLiteral("150")},
        {"two employees, a fraction is lower", {1, 2}, "100", "12.5", QStringLiteral("100")},
        {"no employee, the first entry is 0", {}, "0", "80", QString()},
        {"no employee, a lone fraction", {}, "12.5", "", QStringLiteral("12.5")},
    };
    for (const Case& k : cases) {
        auto* c = picker();
        c->selectedEmployeeIds.set(k.employees);
        auto service = pickerService(7);
        service.employeeCommission = QList{serviceCommission(1, k.first), serviceCommission(2, k.second)};
        auto part = pickerPart(9);
        part.employeeCommission = QList{partCommission(1, k.first), partCommission(2, k.second)};
        c->toggleServiceSelection(service);
        c->toggleVehicleProductsSelection(part);
        const TextEditingController* serviceField = c->commissionControllers.value(7);
        const TextEditingController* partField = c->vehicleProductCommissionControllers.value(9);
        EXPECT_EQ(serviceField ? serviceField->text() : QString(), k.start) << k.what;
        EXPECT_EQ(partField ? partField->text() : QString(), k.start) << k.what;
        bx::remove<GenericServiceSelectionController>({}, true);
    }
}

// ---- favourites ----

TEST_F(PickerTest, AServiceStarShowsAtOnceAndASuccessReloadsTheFirstPageWithoutTheSearch)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "/api/service_add_remove_favourite", FakeReply::json(R"({"status":1,"message":"Added"})").heldBy(gate));
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({{{"id", 7}, {"name", "Wash"}, {"is_favourite", "1"}}})));
    auto* c = picker();
    auto listed = pickerService(7);
    listed.isFavourite = QStringLiteral("0");
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(listed)});
    c->lastServiceSearch = QStringLiteral("wash");
    int told = 0;
    bx::ever(c->serviceList, [&] { ++told; }, c);

    QCoro::Task<void> star = c->serviceFaviourite(QStringLiteral("7"));
    EXPECT_EQ(c->serviceList.peek()[0]->isFavourite, QStringLiteral("1")) << "shown before the reply";
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("service_add_remove_favourite"), (ordered_json{{"service_id", "7"}}));
    gate->open();
    bx::test::run(std::move(star));
    const ordered_json reload = lastBody("service_list");
    EXPECT_EQ(reload.value("page", 0), 1);
    EXPECT_FALSE(reload.contains("search"));
}

TEST_F(PickerTest, ARefusedStarComesBackWithEveryFieldOfTheRecord)
{
    const struct Case {
        const char* what;
        FakeReply reply;
        QString toast;
    } cases[] = {
        {"HTTP 500", FakeReply::json(R"({"status":0})", 500), QStringLiteral("Failed to update favorite: Internal Server Error")},
        {"status 0 with a message", FakeReply::json(R"({"status":0,"message":"Not allowed"})"), QStringLiteral("Not allowed")},
        {"status 0 alone", FakeReply::json(R"({"status":0})"), QStringLiteral("Failed to update favorite: OK")},
    };
    for (const Case& k : cases) {
        server.reply("POST", "/api/service_add_remove_favourite", k.reply);
        toasts.toasts.clear();
        auto* c = picker();
        auto listed = pickerService(7, 500);
        listed.isFavourite = QStringLiteral("1");
        listed.isGst = 0;
        listed.purchasePrice = QStringLiteral("350");
        listed.description = QStringLiteral("Full wash");
        listed.employeeCommission = QList{serviceCommission(4, "80")};
        c->serviceList.set({std::make_shared<ServiceListVehicleService>(listed)});
        bx::test::run(c->serviceFaviourite(QStringLiteral("7")));
        const ServiceListVehicleService& after = *c->serviceList.peek()[0];
        EXPECT_EQ(after.isFavourite, QStringLiteral("1")) << k.what;
        EXPECT_EQ(after.isGst, 0) << k.what;
        EXPECT_EQ(after.purchasePrice, QStringLiteral("350")) << k.what;
        EXPECT_EQ(after.description, QStringLiteral("Full wash")) << k.what;
        ASSERT_TRUE(after.employeeCommission.has_value()) << k.what;
        EXPECT_EQ(after.employeeCommission->size(), 1) << k.what;
        EXPECT_EQ(toastTexts(), QStringList{k.toast}) << k.what;
        EXPECT_EQ(sent("service_list"), 0u) << k.what;
        bx::remove<GenericServiceSelectionController>({}, true);
    }

    server.reply("POST", "/api/service_add_remove_favourite", FakeReply::dropped());
    toasts.toasts.clear();
    auto* c = freshPicker();
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(pickerService(7))});
    bx::test::run(c->serviceFaviourite(QStringLiteral("7")));
    EXPECT_FALSE(c->serviceList.peek()[0]->isFavourite.has_value()) << "back to no flag";
    ASSERT_EQ(toastTexts().size(), 1);
    EXPECT_TRUE(toastTexts()[0].startsWith(QStringLiteral("Something went wrong. Please try again.: "))) << toastTexts()[0].toStdString();
}

TEST_F(PickerTest, PartAndComplaintStarsGoToTheirOwnEndpoints)
{
    server.reply("POST", "/api/part_add_remove_favourite", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "/api/complaint_add_remove_favourite", FakeReply::json(R"({"status":0})", 500));
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array({{{"id", 9}, {"name", "Filter"}, {"is_favourite", "1"}}})));
    auto* c = picker();
    c->vehicleproductList.set({std::make_shared<VehicleProductListVehicleProducts>(pickerPart(9))});
    ComplainListComplaints complaint;
    complaint.id = 3;
    complaint.isFavourite = QStringLiteral("0");
    c->complainServiceList.set({complaint});

    bx::test::run(c->vehicleproductFaviourite(QStringLiteral("9")));
    EXPECT_EQ(lastBody("part_add_remove_favourite"), (ordered_json{{"product_id", "9"}}));
    EXPECT_EQ(sent("product_list"), 1u);
    EXPECT_EQ(c->vehicleproductList.peek()[0]->isFavourite, QStringLiteral("1"));

    bx::test::run(c->complainFaviourite(QStringLiteral("3")));
    EXPECT_EQ(lastBody("complaint_add_remove_favourite"), (ordered_json{{"complaint_id", "3"}}));
    EXPECT_EQ(c->complainServiceList.peek()[0].isFavourite, QStringLiteral("0")) << "put back";
}
