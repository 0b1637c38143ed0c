// The picker as each of its creators makes it: no request at construction, the list addresses
// and the change callback of the accounting entry, the AMC plan form's unregistered one.

#include "tests/item_picker/item_picker_test_support.h"

using namespace item_picker_test;

TEST_F(PickerTest, EachCreatorsPickerStartsQuietAndUsesItsOwnAddresses)
{
    const auto body = [](const char* key) {
        return [key](const QString& id) { return ordered_json{{key, id.toStdString()}}; };
    };
    int recalculated = 0;
    server.reply("POST", "/api/voucher_services", listReply("services", ordered_json::array()));
    server.reply("POST", "/api/voucher_parts", listReply("vehicle_parts", ordered_json::array()));

    // The accounting entry engine: its own addresses and its recalculation, tagged by voucher type.
    auto* voucher = bx::put(new GenericServiceSelectionController(body("complaint_id"), body("service_id"), body("product_id"),
                                                                  {.onSelectionChanged = [&] { ++recalculated; },
                                                                   .serviceListUrl = QStringLiteral("voucher_services"),
                                                                   .productListUrl = QStringLiteral("voucher_parts")}),
                            QStringLiteral("Sales Invoice"));
    // The job sheet engine and the commission screens: registered permanently, no options.
    auto* engines = picker();
    // The AMC plan form: kept unregistered, started by hand.
    GenericServiceSelectionController amcForm(body("complaint_id"), body("service_id"), body("product_id"));
    amcForm.onInit();
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(), 0u) << "construction and start-up send nothing";
    EXPECT_EQ(bx::find<GenericServiceSelectionController>(), engines);
    EXPECT_NE(bx::find<GenericServiceSelectionController>(), &amcForm);
    EXPECT_EQ(engines->serviceSelectionController().complaintFavouriteBody(QStringLiteral("12")), (ordered_json{{"complaint_id", "12"}}));
    EXPECT_EQ(engines->serviceListUrl, QStringLiteral("service_list"));

    bx::test::run(voucher->fetchServiceList({.reset = true}));
    bx::test::run(voucher->fetchSpareproductList({.reset = true}));
    EXPECT_EQ(sent("voucher_services"), 1u);
    EXPECT_EQ(sent("voucher_parts"), 1u);
    voucher->getPriceController(3, QStringLiteral("100"))->setText(QStringLiteral("120"));
    EXPECT_EQ(recalculated, 1) << "a price change recalculates the voucher";
    EXPECT_EQ(voucher->refreshUI.peek(), 1);

    ServiceSelectionControllerInterface& asInterface = *engines;
    EXPECT_EQ(&asInterface.serviceSelectionController(), engines);
    asInterface.getCommissionController(5, QStringLiteral("40"));
    EXPECT_EQ(engines->commissionControllers.value(5)->text(), QStringLiteral("40"));

    voucher->selectedVehicleProducts.set({pickerPart(4)});
    EXPECT_TRUE(voucher->vehicleProductQuantityControllers.contains(4)) << "the part-quantity reaction runs from start-up";
    voucher->vehicleProductQuantityControllers.value(4)->set(3);
    EXPECT_EQ(recalculated, 2) << "so does a quantity change";
}
