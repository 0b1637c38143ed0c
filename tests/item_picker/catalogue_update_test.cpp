// Writing a price, GST switch or HSN code back to the catalogue: what is sent, what a success
// keeps and what a refusal puts back.

#include "tests/item_picker/item_picker_test_support.h"

using namespace item_picker_test;

// In a purchase entry the edited price is the purchase price. It goes out under its own key,
// without the sale price.
TEST_F(PickerTest, APurchaseEntryWritesThePurchasePriceEverywhereOnSuccess)
{
    server.reply("POST", "/api/service_price_add_update", accepted());
    auto* c = picker();
    c->entryType.set(QStringLiteral("Purchase Invoice"));
    auto listed = pickerService(7, 500);
    listed.purchasePrice = QStringLiteral("400");
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(listed)});
    c->selectedServices.set({listed});
    // Puts the new text in the field as typing would; the update itself is called directly below,
    // not through the loss of focus.
    c->getPriceController(7, QStringLiteral("400"))->setText(QStringLiteral("450"));

    bx::test::run(c->servicePriceAdd(QStringLiteral("7"), QStringLiteral("450")));
    EXPECT_EQ(lastBody("service_price_add_update"), (ordered_json{{"service_id", "7"}, {"purchase_price", "450"}}));
    // The price is held by the listed service, the picked line and the remembered initial price. A
    // success has to bring all three to 450, or they would disagree.
    EXPECT_EQ(c->serviceList.peek()[0]->purchasePrice, QStringLiteral("450"));
    EXPECT_EQ(c->selectedServices.peek()[0].purchasePrice, QStringLiteral("450"));
    EXPECT_EQ(c->initialServicePrices.value(7), QStringLiteral("450"));
    EXPECT_EQ(c->serviceList.peek()[0]->price, 500.0) << "the sale price is not touched";
}

TEST_F(PickerTest, AnUnchangedServicePriceIsNotSentButAPartWithItsQuantityIs)
{
    server.reply("POST", "/api/service_price_add_update", accepted());
    server.reply("POST", "/api/part_price_add_update", accepted());
    auto* c = picker();
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(pickerService(7, 500))});
    // The stored text is "500.0" and the new one "500". They differ as text but not as numbers, so
    // comparing the strings would send a needless update.
    c->getPriceController(7, QStringLiteral("500.0"))->setText(QStringLiteral("500"));
    c->handlePriceFocusLost(7);
    // Gives a request started by the loss of focus the chance to go out before the count is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("service_price_add_update"), 0u) << "the same number";

    c->vehicleproductList.set({std::make_shared<VehicleProductListVehicleProducts>(pickerPart(9, 500))});
    c->getVehicleProductQuantityController(9)->set(2);
    // The same unchanged price as above, but a part is sent all the same, because its quantity of
    // 2 goes with it, written with two decimals as "2.00".
    c->getvehicleproductsPriceController(9, QStringLiteral("500.0"))->setText(QStringLiteral("500"));
    c->handlevehicleproductsPriceFocusLost(9);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("part_price_add_update"), (ordered_json{{"product_id", "9"}, {"selling_price", "500"}, {"quantity", "2.00"}}));
}

// The new price is shown before the server answers, so a refusal has to undo it in the list, the
// field and the picked line.
TEST_F(PickerTest, ARefusedPriceComesBackWithTheErrorToast)
{
    struct Case {
        const char* what;
        FakeReply reply;
        // The server's own message wins. Without one, a fixed text is followed by the HTTP reason,
        // which is why a refusal sent with status 200 ends in "OK".
        QString toast;
    } cases[] = {
        {"HTTP 500", FakeReply::json(R"({"status":0})", 500), QStringLiteral("Failed to update vehicle part price: Internal Server Error")},
        {"status 0 with a message", FakeReply::json(R"({"status":0,"message":"Price locked"})"), QStringLiteral("Price locked")},
        {"status 0 alone", FakeReply::json(R"({"status":0})"), QStringLiteral("Failed to update vehicle part price: OK")},
    };
    for (const Case& k : cases) {
        server.reply("POST", "/api/part_price_add_update", k.reply);
        toasts.toasts.clear();
        auto* c = picker();
        c->vehicleproductList.set({std::make_shared<VehicleProductListVehicleProducts>(pickerPart(9, 500))});
        c->selectedVehicleProducts.set({pickerPart(9, 500)});
        TextEditingController* field = c->getvehicleproductsPriceController(9, QStringLiteral("500"));
        field->setText(QStringLiteral("650"));
        bx::test::run(c->vehiclePriceAdd(QStringLiteral("9"), QStringLiteral("650"), {.quantity = 1}));
        EXPECT_EQ(c->vehicleproductList.peek()[0]->price, 500.0) << k.what;
        // The field comes back as "500.0", while the remembered initial price below keeps the
        // "500" it was created with.
        EXPECT_EQ(field->text(), QStringLiteral("500.0")) << k.what;
        EXPECT_EQ(c->selectedVehicleProducts.peek()[0].price, 500.0) << k.what;
        EXPECT_EQ(c->initialProductPrices.value(9), QStringLiteral("500")) << k.what;
        // Joining the texts also catches a second toast, which would add a "|" and make the
        // comparison fail.
        EXPECT_EQ(toastTexts().join(QLatin1Char('|')).toStdString(), k.toast.toStdString()) << k.what;
        // Drops this picker from the registry, so the next round begins with a new one. The
        // pointer c must not be used after this.
        bx::remove<GenericServiceSelectionController>({}, true);
    }

    // The connection breaks without any answer, which ends in an exception instead of a refusal.
    server.reply("POST", "/api/service_price_add_update", FakeReply::dropped());
    auto* c = picker();
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(pickerService(7, 500))});
    toasts.toasts.clear();
    bx::test::run(c->servicePriceAdd(QStringLiteral("7"), QStringLiteral("650")));
    ASSERT_EQ(toastTexts().size(), 1);
    // Only the beginning is compared, since the error's own text follows it.
    EXPECT_TRUE(toastTexts()[0].startsWith(QStringLiteral("Something went wrong. Please try again.: "))) << toastTexts()[0].toStdString();
    // Seeing 650 here also shows that the new price enters the list before any answer has arrived.
    EXPECT_EQ(c->serviceList.peek()[0]->price, 650.0) << "nothing is put back after an exception";
}

TEST_F(PickerTest, APartWithoutAPriceSendsItsQuantityAndKeepsItsPrices)
{
    server.reply("POST", "/api/part_price_add_update", accepted());
    auto* c = picker();
    c->vehicleproductList.set({std::make_shared<VehicleProductListVehicleProducts>(pickerPart(9, 500))});
    c->selectedVehicleProducts.set({pickerPart(9, 500)});
    c->getvehicleproductsPriceController(9, QStringLiteral("500"))->clear();
    c->getVehicleProductQuantityController(9)->set(3);
    // The emptied price does not hold the quantity back: the body carries quantity alone, with no
    // selling_price key.
    c->handleVehicleProductQuantityFocusLost(9);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("part_price_add_update"), (ordered_json{{"product_id", "9"}, {"quantity", "3.00"}}));
    // The call above was only awaited until its request arrived. This one runs to its end, so the
    // checks below see the state after the reply was handled.
    bx::test::run(c->vehiclePriceAdd(QStringLiteral("9"), QString(), {.quantity = 3}));
    EXPECT_EQ(sent("part_price_add_update"), 2u);
    // An empty price means no change rather than 0: the list and the line keep 500, and the field
    // is left empty instead of being refilled.
    EXPECT_EQ(c->vehicleproductList.peek()[0]->price, 500.0);
    EXPECT_EQ(c->selectedVehicleProducts.peek()[0].price, 500.0);
    EXPECT_TRUE(c->vehicleProductPriceControllers.value(9)->text().isEmpty());

    // The price and quantity are valid, so the id alone stops these three calls and the count
    // stays at 2.
    for (const char* id : {"0", "abc", "-3"})
        bx::test::run(c->vehiclePriceAdd(QString::fromLatin1(id), QStringLiteral("100"), {.quantity = 1}));
    EXPECT_EQ(sent("part_price_add_update"), 2u) << "an id that is no whole number above 0 sends nothing";
}

TEST_F(PickerTest, TheGstSwitchOfTheEditorWritesTheFlagBack)
{
    server.reply("POST", "/api/service_price_add_update", accepted());
    auto* c = picker();
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(pickerService(7, 500))});
    c->selectedServices.set({pickerService(7, 500)});
    TextEditingController* field = c->getPriceController(7, QStringLiteral("500"));
    c->setServiceIsGstOn(7, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("service_price_add_update"), 0u) << "filling from stored data sends nothing";

    // The switch is already off from the call above, so it is the third argument, not a change of
    // value, that makes this one send.
    c->setServiceIsGstOn(7, false, true);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("service_price_add_update"), (ordered_json{{"service_id", "7"}, {"is_gst", "0"}}));
    // The request is recorded before its reply is handled, so the stored flag has to be waited
    // for.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->serviceList.peek()[0]->isGst == 0; }));
    EXPECT_FALSE(c->serviceIsGstOn.value(7));
    EXPECT_EQ(c->selectedServices.peek()[0].isGst, 0);
    // Switching GST off leaves the price in the field as it was.
    EXPECT_EQ(field->text(), QStringLiteral("500"));
}

TEST_F(PickerTest, AnOlderPriceReplyNeverOverwritesANewerPrice)
{
    // The older update is answered last, with a success and then with a refusal.
    for (const bool olderAccepted : {true, false}) {
        SCOPED_TRACE(olderAccepted ? "older accepted" : "older refused");
        auto olderGate = std::make_shared<bx::test::ReplyGate>();
        // The held reply is used once, for the first request; the plain one set next answers the
        // second.
        server.replyOnce("POST", "/api/service_price_add_update",
                         (olderAccepted ? accepted() : FakeReply::json(R"({"status":0,"message":"Price locked"})")).heldBy(olderGate));
        server.reply("POST", "/api/service_price_add_update", accepted());
        auto* c = picker();
        const auto listed = pickerService(7, 500);
        c->serviceList.set({std::make_shared<ServiceListVehicleService>(listed)});
        c->selectedServices.set({listed});
        TextEditingController* field = c->getPriceController(7, QStringLiteral("500"));

        bool olderDone = false;
        // The controller and the flag are passed as parameters, which a coroutine copies into its
        // frame. Captures would live in the temporary lambda, which is gone once this statement
        // ends.
        bx::startDetached([](GenericServiceSelectionController* c, bool* done) -> QCoro::Task<> {
            co_await c->servicePriceAdd(QStringLiteral("7"), QStringLiteral("600"));
            *done = true;
        }(c, &olderDone), QStringLiteral("older price"));
        // The 600 must reach the server before the 700 is sent, or the held reply could go to the
        // wrong request.
        ASSERT_TRUE(server.waitForRequests(1));
        // Runs to its end while the 600 is still unanswered.
        bx::test::run(c->servicePriceAdd(QStringLiteral("7"), QStringLiteral("700")));
        EXPECT_EQ(field->text(), QStringLiteral("700"));
        olderGate->open();
        ASSERT_TRUE(bx::test::waitUntil([&] { return olderDone; }));

        // Applying the late success would bring back 600, and undoing after the late refusal would
        // bring back 500. With 700 in all four places, neither happened.
        EXPECT_EQ(field->text(), QStringLiteral("700"));
        EXPECT_EQ(c->serviceList.peek()[0]->price, 700.0);
        EXPECT_EQ(c->selectedServices.peek()[0].price, 700.0);
        EXPECT_EQ(c->initialServicePrices.value(7), QStringLiteral("700"));
        // Otherwise the two requests of this round would satisfy waitForRequests(1) in the next
        // one before anything was sent.
        server.clearRequests();
    }
}
