// What the job card reads of its item picker: the GST switch of a line, the parts without a
// quantity, the employees' commission on the picked lines, and the subscriptions on offer.

#include "tests/job_sheet/job_sheet_test_support.h"

using namespace job_sheet_test;
using bx::test::FakeReply;

namespace {

// One employee's entry as a line or the catalogue carries it; the commission is kept as text, as
// the server sends it.
ServiceListVehicleServiceEmployeeCommission commission(qint64 employee, const char* value)
{
    ServiceListVehicleServiceEmployeeCommission c;
    c.employeeId = employee;
    c.commission = QString::fromLatin1(value);
    return c;
}

} // namespace

TEST_F(JobSheetTest, ThePickerTellsAPricesGstSwitchAndThePartsWithoutQuantity)
{
    // The picker belongs to the job card's controller and is used through it, so these checks see
    // what the job card sees.
    GenericJobsheetController* c = engine();
    GenericServiceSelectionController& picker = *c->serviceSelectionController;
    auto included = service(1, 100);
    included.isGst = 1;
    auto unflagged = service(2, 100);
    // Removes the flag altogether, which is different from a flag that is off: the missing one
    // counts as on.
    unflagged.isGst.reset();
    picker.selectedServices.set({included, unflagged, service(3, 100)});
    EXPECT_TRUE(picker.getServiceIsGstOn(1));
    EXPECT_TRUE(picker.getServiceIsGstOn(2)) << "a missing flag counts as on";
    EXPECT_FALSE(picker.getServiceIsGstOn(3));
    EXPECT_FALSE(picker.getServiceIsGstOn(99)) << "an unknown item";
    // The switch is kept per item id and is looked at before the line's own flag, so id 3 turns on
    // without the line being changed.
    picker.serviceIsGstOn.insert(3, true);
    EXPECT_TRUE(picker.getServiceIsGstOn(3)) << "the line's own switch wins";

    picker.selectedVehicleProducts.set({part(7, 10), part(8, 10), part(9, 10)});
    picker.getVehicleProductQuantityController(7)->set(2);
    picker.getVehicleProductQuantityController(8)->set(0);
    // A started picker gives every picked part a quantity of 1; a negative one counts as none.
    picker.getVehicleProductQuantityController(9)->set(-1);
    // Quantities of 2, 0 and -1 leave ids 8 and 9, in the order they were picked. Anything not
    // above zero counts as missing.
    const auto missing = picker.getVehicleProductsWithoutQuantity();
    ASSERT_EQ(missing.size(), 2);
    EXPECT_EQ(missing[0].id, 8);
    EXPECT_EQ(missing[1].id, 9);
}

// Line and catalogue entries are merged per employee before the highest is taken, and only
// employees 4 and 9 take part.
TEST_F(JobSheetTest, AssignedEmployeesGiveEachPickedLineTheirHighestCommission)
{
    GenericJobsheetController* c = engine();
    GenericServiceSelectionController& picker = *c->serviceSelectionController;
    auto inCatalogue = std::make_shared<ServiceListVehicleService>(service(5, 1000));
    // Employee 4 adds 120 to the line, the 0 for employee 9 leaves the line's 150.5 alone, and the
    // 500 belongs to an employee who was not asked for. The highest of 120 and 150.5 is shown.
    inCatalogue->employeeCommission = QList{commission(4, "120"), commission(9, "0"), commission(3, "500")};
    picker.serviceList.set({inCatalogue});
    auto line = service(5, 1000);
    line.employeeCommission = QList{commission(9, "150.5")};
    // Service 6 has no entry in either place, so its field shows "0".
    picker.selectedServices.set({line, service(6, 50)});

    bx::test::run(picker.refreshListsForEmployees({4, 9}));
    // The first id of the list becomes the single selected employee.
    EXPECT_EQ(picker.selectedEmployeeId.peek(), 4);
    EXPECT_EQ(picker.commissionControllers.value(5)->text(), QStringLiteral("150.5")) << "a catalogue 0 does not replace the line's 150.5";
    EXPECT_EQ(picker.commissionControllers.value(6)->text(), QStringLiteral("0"));
    EXPECT_EQ(picker.initialServiceCommissionTexts.value(5), QStringLiteral("150.5")) << "the text the field was created with";

    // An empty list clears the selected employee but must leave the commissions already shown.
    bx::test::run(picker.refreshListsForEmployees({}));
    EXPECT_FALSE(picker.selectedEmployeeId.peek().has_value());
    EXPECT_EQ(picker.commissionControllers.value(5)->text(), QStringLiteral("150.5")) << "no employee changes no line";
}

TEST_F(JobSheetTest, SubscriptionsOfAnotherShopAreNotOffered)
{
    // The list is read although the status is 0. Id 1 names another shop and is dropped, id 2
    // matches once blanks and case are ignored, and id 3 stays because it names no shop.
    server.reply("POST", "amc_subscription_list",
                 FakeReply::json(R"({"status":0,"amc_list":[{"id":1,"shop_name":"Other Garage"},{"id":2,"shop_name":" city motors "},{"id":3}]})"));
    GenericJobsheetController* c = engine();
    GenericServiceSelectionController& picker = *c->serviceSelectionController;
    picker.customerId = 12;
    picker.currentShopName = QStringLiteral("City Motors");
    bx::test::run(picker.fetchAmcSubscriptions(std::nullopt, 44));
    // Both ids are sent as text, the vehicle from the call and the customer from the picker's
    // field.
    EXPECT_EQ(lastBody("amc_subscription_list"), (nlohmann::ordered_json{{"vehicle_id", "44"}, {"customer_id", "12"}}));
    ASSERT_EQ(picker.availableAmcSubscriptions.peek().size(), 2);
    EXPECT_EQ(picker.availableAmcSubscriptions.peek()[0].id, 2);
    // The first subscription left after the filter is selected by itself, which is id 2 and not
    // the dropped id 1.
    EXPECT_EQ(picker.selectedAmcSubscription.peek()->id, 2);
}
