// Per-item price and quantity fields and what leaving them sends to the catalogue.

#include "tests/item_picker/item_picker_test_support.h"

using namespace item_picker_test;

// The baseline in initialServicePrices and the visible text move separately. A text that still
// equals the old baseline gives way after the frame, so 500 turns into 500.0. After 650 is typed
// the baseline still goes on to 700, and the cleared field then takes that 700.
TEST_F(PickerTest, APriceFieldFollowsANewInitialValueOnlyWhileUntouched)
{
    auto* c = picker();
    int announced = 0;
    bx::ever(c->refreshUI, [&] { ++announced; }, c);
    TextEditingController* field = c->getPriceController(7, QStringLiteral("500"));
    EXPECT_EQ(field->text(), QStringLiteral("500"));
    // The second call hands back the same controller, so a widget that already holds the pointer
    // keeps working.
    EXPECT_EQ(c->getPriceController(7, QStringLiteral("500.0")), field);
    EXPECT_EQ(field->text(), QStringLiteral("500")) << "never during the build";
    afterFrame();
    EXPECT_EQ(field->text(), QStringLiteral("500.0"));
    EXPECT_EQ(c->initialServicePrices.value(7), QStringLiteral("500.0"));
    EXPECT_EQ(announced, 1) << "the change raises the refresh counter";

    field->setText(QStringLiteral("650"));
    c->getPriceController(7, QStringLiteral("700"));
    afterFrame();
    EXPECT_EQ(field->text(), QStringLiteral("650")) << "what the user typed stays";
    EXPECT_EQ(c->initialServicePrices.value(7), QStringLiteral("700"));

    field->clear();
    c->getPriceController(7, QStringLiteral("700"));
    afterFrame();
    EXPECT_EQ(field->text(), QStringLiteral("700")) << "an emptied field fills again";
}

TEST_F(PickerTest, LeavingAPriceFieldSendsOnlyAChangedPositivePrice)
{
    server.reply("POST", "/api/service_price_add_update", accepted());
    auto* c = picker();
    TextEditingController* field = c->getPriceController(7, QStringLiteral("700"));

    // Three different reasons to stay silent: 0 is not positive, the empty text is no number, and
    // 700 with spaces around it is still the baseline of 700.
    for (const char* text : {"0", "", " 700 "}) {
        field->setText(QString::fromLatin1(text));
        c->handlePriceFocusLost(7);
    }
    field->setText(QStringLiteral("650"));
    // Raising the flag by hand plays a running save, which would otherwise send the same 650 a
    // second time.
    c->isSavingSelection = true;
    c->handlePriceFocusLost(7);
    c->isSavingSelection = false;
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("service_price_add_update"), 0u) << "zero, empty, the baseline and a running save send nothing";

    c->handlePriceFocusLost(7);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("service_price_add_update"), (ordered_json{{"service_id", "7"}, {"selling_price", "650"}}));
    // The new baseline arrives with the answer, not with the request, so it has to be waited for.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->initialServicePrices.value(7) == QStringLiteral("650"); }));
}

TEST_F(PickerTest, QuantitiesShowWithoutTrailingZerosAndPricesMustBePositive)
{
    const struct {
        double quantity;
        // Two decimals are kept and then the zeros at the end go: 1.333 gives 1.33 and 0.001 gives
        // 0. The double nearest to 1.005 lies just below it, so it becomes 1.00 and shows as 1.
        const char* shown;
    } quantities[] = {{2.0, "2"}, {2.5, "2.5"}, {1.333, "1.33"}, {10, "10"}, {0.001, "0"}, {1.005, "1"}};
    for (const auto& q : quantities)
        EXPECT_EQ(GenericServiceSelectionController::formatQuantity(q.quantity), QString::fromLatin1(q.shown)) << q.quantity;

    const struct {
        const char* text;
        // A grouping comma and outer spaces are accepted, while zero, a minus sign and plain
        // letters are refused.
        bool valid;
    } prices[] = {{"1,200", true}, {" 0.5 ", true}, {"0", false}, {"-5", false}, {"abc", false}, {"  ", false}};
    for (const auto& p : prices)
        EXPECT_EQ(GenericServiceSelectionController::hasValidPrice(QString::fromLatin1(p.text)), p.valid) << p.text;

    auto* c = picker();
    auto quantity = c->getVehicleProductQuantityController(8, 2.5);
    EXPECT_EQ(c->vehicleProductQuantityTextControllers.value(8)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(c->getVehicleProductQuantityController(8, 3)->peek(), 2.5) << "an existing quantity stays";
    quantity->set(4);
    c->updateQuantityTextController(8);
    EXPECT_EQ(c->vehicleProductQuantityTextControllers.value(8)->text(), QStringLiteral("4"));
}

TEST_F(PickerTest, ItemsWithoutAPriceOrQuantityAreListed)
{
    auto* c = picker();
    // Service 1 costs 300 but its field says abc, so it is listed. Service 3 costs 0 but its field
    // says 250, so it is not. Service 2 has no field, and its own price of 0 decides.
    c->selectedServices.set({pickerService(1, 300), pickerService(2, 0), pickerService(3, 0)});
    c->getPriceController(3, QStringLiteral("250"));
    c->getPriceController(1, QStringLiteral("abc"));
    QList<qint64> ids;
    for (const auto& s : c->getServicesWithoutPrice())
        ids << *s.id;
    EXPECT_EQ(ids, (QList<qint64>{1, 2})) << "the field's text wins over the line's price";

    c->selectedVehicleProducts.set({pickerPart(7, 100), pickerPart(8, 0)});
    c->getVehicleProductQuantityController(8)->set(0);
    ASSERT_EQ(c->getVehicleProductsWithoutQuantity().size(), 1);
    EXPECT_EQ(c->getVehicleProductsWithoutQuantity()[0].id, 8);
    ASSERT_EQ(c->getVehicleProductsWithoutPrice().size(), 1);
    EXPECT_EQ(c->getVehicleProductsWithoutPrice()[0].id, 8);

    c->clearPriceControllers();
    EXPECT_TRUE(c->priceControllers.isEmpty());
    EXPECT_TRUE(c->vehicleProductQuantityControllers.isEmpty());
    // Field 3 held 250 before. Reading 90 without waiting for a frame shows that a new field was
    // made, since an old one would not change during the call.
    EXPECT_EQ(c->getPriceController(3, QStringLiteral("90"))->text(), QStringLiteral("90")) << "a new field after clearing";
    EXPECT_EQ(c->initialServicePrices.value(3), QStringLiteral("90"));
}
