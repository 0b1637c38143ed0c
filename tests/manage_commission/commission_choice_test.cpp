// Choosing an employee in the form: their stored rule set loaded into the picker for editing,
// add mode for one without rules, and the rule set taken only from the employee's own record.

#include "tests/manage_commission/commission_test_support.h"

namespace commission_test {
namespace {

// Each test fills the employees, makes the controller, queues a one-time list reply, runs a choice
// or an edit load to its end with bx::test::run, and then reads the controller's state with
// peek(). The form's state is spread over two objects, the controller (employee, edit mode,
// servicePrices) and its picker (selected items and the text fields by item id), so the tests
// check both.
class CommissionChoiceTest : public CommissionTest {
protected:
    // Employee 7's rules: service 12 without a stored price (the catalogue's 350), service 40
    // outside the catalogue at "1250.50", part 31 without a quantity, part 77 outside it at 2.5.
    static ordered_json sevensRules()
    {
        return ruleSet(7, "Ravi",
                       {{{"service_id", 12}, {"service_name", "Oil Change"}, {"commission", "50"}},
                        {{"service_id", 40}, {"service_price", "1250.50"}, {"commission", "100"}}},
                       {{{"product_id", 31}, {"name", "Brake Pad Set"}, {"commission", "20"}},
                        {{"product_id", 77}, {"name", "Clamp"}, {"part_price", "80"}, {"commission", "5"}, {"quantity", "2.5"}}});
    }
    // The employees are set before the controller is made. 7 and 9 are the ones the tests can find
    // in the list; 15, used further down, is deliberately not among them.
    GenericManageCommissionController* ready()
    {
        employees = {employee(7, "Ravi Kumar"), employee(9, "Meena Patil")};
        return controller();
    }
    static QString fieldText(const QMap<qint64, TextEditingController*>& fields, qint64 id)
    {
        const TextEditingController* field = fields.value(id);
        return field ? field->text() : QStringLiteral("<none>");
    }
};

TEST_F(CommissionChoiceTest, AnEmployeeWithRulesIsEditedWithEveryStoredItemAtItsPrice)
{
    auto* c = ready();
    // Queued after ready(), because one request to this address goes out before the choice and a
    // reply queued earlier could be used up by it.
    server.replyOnce("POST", "garage_shop_employee_commission_list", listReply(ordered_json::array({sevensRules()})));
    bx::test::run(c->selectEmployee(employee(7, "Ravi Kumar")));

    // Two requests: index 0 comes from before the choice, index 1 is the employee's own load, with
    // the id sent as a string.
    ASSERT_EQ(sent("garage_shop_employee_commission_list"), 2u);
    EXPECT_EQ(bodyOf("garage_shop_employee_commission_list", 1), (ordered_json{{"employee_id", "7"}}));
    EXPECT_TRUE(c->isEditMode.peek());
    EXPECT_FALSE(c->isCheckingExisting.peek());
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("7"));
    // The stored rule set says "Ravi" and the list says "Ravi Kumar", so the longer name shows
    // that loading the rules does not replace the employee.
    EXPECT_EQ(c->selectedEmployee.peek()->username, QStringLiteral("Ravi Kumar")) << "the employee of the list";

    auto& p = c->serviceSelectionController();
    ASSERT_EQ(p.selectedServices.peek().size(), 2);
    EXPECT_EQ(p.selectedServices.peek()[0].name, QStringLiteral("Oil Change"));
    // The rule for service 12 stores no price, so the item itself stays at 0; the catalogue's 350
    // shows up in the price field and in servicePrices instead.
    EXPECT_EQ(p.selectedServices.peek()[0].price, 0.0);
    // Service 40 has neither a stored name nor a catalogue entry to take one from.
    EXPECT_EQ(p.selectedServices.peek()[1].name, QStringLiteral("Unknown Service"));
    // A catalogue price is a number turned into text, hence "350.0", while a stored price keeps
    // its own text, hence "1250.50" with both decimals.
    EXPECT_EQ(fieldText(p.priceControllers, 12), QStringLiteral("350.0"));
    EXPECT_EQ(fieldText(p.priceControllers, 40), QStringLiteral("1250.50"));
    EXPECT_EQ(c->servicePrices.value(12), QStringLiteral("350.0"));
    EXPECT_EQ(fieldText(p.commissionControllers, 12), QStringLiteral("50"));
    EXPECT_EQ(fieldText(p.commissionControllers, 40), QStringLiteral("100"));

    ASSERT_EQ(p.selectedVehicleProducts.peek().size(), 2);
    EXPECT_EQ(p.selectedVehicleProducts.peek()[1].name, QStringLiteral("Clamp"));
    // The same rule for parts: 31 has no stored price and takes the catalogue's 1250.5, while 77
    // keeps its stored "80" without a decimal.
    EXPECT_EQ(fieldText(p.vehicleProductPriceControllers, 31), QStringLiteral("1250.5"));
    EXPECT_EQ(fieldText(p.vehicleProductPriceControllers, 77), QStringLiteral("80"));
    EXPECT_EQ(fieldText(p.vehicleProductCommissionControllers, 31), QStringLiteral("20"));
    EXPECT_EQ(p.vehicleProductQuantityControllers.value(31)->peek(), 1.0) << "no stored quantity";
    EXPECT_EQ(p.vehicleProductQuantityControllers.value(77)->peek(), 2.5);
}

TEST_F(CommissionChoiceTest, AQuantityThePickerHoldsStays)
{
    auto* c = ready();
    // Creates part 77's quantity at 4 before the load. The stored 2.5 must not overwrite it, so a
    // load sets a quantity only where the picker has none yet.
    c->serviceSelectionController().getVehicleProductQuantityController(77, 4.0);
    server.replyOnce("POST", "garage_shop_employee_commission_list", listReply(ordered_json::array({sevensRules()})));
    bx::test::run(c->selectEmployee(employee(7, "Ravi Kumar")));
    EXPECT_EQ(c->serviceSelectionController().vehicleProductQuantityControllers.value(77)->peek(), 4.0);
}

TEST_F(CommissionChoiceTest, WithoutRulesTheFormAddsAndKeepsPickedComplaints)
{
    auto* c = ready();
    auto& p = c->serviceSelectionController();
    ComplainListComplaints noise;
    noise.id = 3;
    noise.name = QStringLiteral("Engine noise");
    // Leftovers from an earlier choice: a complaint, a service, its copied price and edit mode.
    // Each differs from the empty state, so the checks below prove a reset and not just a default.
    p.selectedComplaints.set({noise});
    ServiceListVehicleService picked;
    picked.id = 12;
    p.selectedServices.set({picked});
    c->servicePrices.insert(12, QStringLiteral("350.0"));
    c->isEditMode.set(true);

    // The record is employee 9's own but lists no services or parts. Such an empty rule set counts
    // as having no rules, so the form goes to add mode.
    server.replyOnce("POST", "garage_shop_employee_commission_list", listReply(ordered_json::array({ruleSet(9, "Meena")})));
    bx::test::run(c->selectEmployee(employee(9, "Meena Patil")));
    EXPECT_FALSE(c->isEditMode.peek());
    EXPECT_TRUE(p.selectedServices.peek().isEmpty());
    EXPECT_TRUE(p.selectedVehicleProducts.peek().isEmpty());
    EXPECT_EQ(p.selectedComplaints.peek().size(), 1);
    EXPECT_TRUE(c->servicePrices.isEmpty());
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("9"));

    // Without an id everything goes, complaints too, and nothing is asked.
    const size_t asked = sent("garage_shop_employee_commission_list");
    // A default EmployeeListData carries no id; the username alone does not make it a valid
    // choice.
    EmployeeListData unnamed;
    unnamed.username = QStringLiteral("No id");
    bx::test::run(c->selectEmployee(unnamed));
    EXPECT_EQ(sent("garage_shop_employee_commission_list"), asked);
    EXPECT_TRUE(p.selectedComplaints.peek().isEmpty());
    EXPECT_FALSE(c->selectedEmployee.peek().has_value());
    EXPECT_EQ(c->selectedEmployeeId.peek(), QString());
}

TEST_F(CommissionChoiceTest, ARecordOfAnotherEmployeeIsNotTheChosenOnesRuleSet)
{
    auto* c = ready();
    // The reply to employee 7's request holds employee 9's record, with service 12 at 70. The id
    // inside the record decides, so nothing of it may reach the form, while 7 stays chosen in add
    // mode.
    server.replyOnce("POST", "garage_shop_employee_commission_list",
                     listReply(ordered_json::array({ruleSet(9, "Meena", {{{"service_id", 12}, {"commission", "70"}}})})));
    bx::test::run(c->selectEmployee(employee(7, "Ravi Kumar")));
    EXPECT_FALSE(c->isEditMode.peek());
    EXPECT_FALSE(c->selectedCommission.peek().has_value());
    EXPECT_TRUE(c->serviceSelectionController().selectedServices.peek().isEmpty());
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("7"));
}

TEST_F(CommissionChoiceTest, ARuleSetOfAnEmployeeMissingFromTheListBuildsTheEmployee)
{
    auto* c = ready();
    // An empty rule set is selected first. It must not pass for employee 15's, or the load below
    // would be skipped and no employee built.
    c->selectCommission(EmployeeCommissionListData{});
    server.replyOnce("POST", "garage_shop_employee_commission_list",
                     listReply(ordered_json::array({ruleSet(15, "Farhan", {{{"service_id", 13}, {"commission", "30"}}})})));
    bx::test::run(c->getCommissionForEdit(QStringLiteral("15")));
    ASSERT_TRUE(c->selectedEmployee.peek().has_value());
    EXPECT_EQ(c->selectedEmployee.peek()->id, 15);
    // With 15 absent from the list, the name, email and phone can come only from the rule set's
    // record.
    EXPECT_EQ(c->selectedEmployee.peek()->username, QStringLiteral("Farhan"));
    EXPECT_EQ(c->selectedEmployee.peek()->email, QStringLiteral("Farhan@example.com"));
    EXPECT_EQ(c->selectedEmployee.peek()->phoneno, QStringLiteral("9876500015"));
    EXPECT_TRUE(c->isEditMode.peek());
    // The rule for service 13 stores no name, so "Car Wash" is the catalogue's. value(0) gives a
    // default item on an empty list, which fails the check without reading out of range.
    EXPECT_EQ(c->serviceSelectionController().selectedServices.peek().value(0).name, QStringLiteral("Car Wash"));
}

TEST_F(CommissionChoiceTest, OpeningTheEditFormForTheSelectedEmployeeAsksNothingAgain)
{
    auto* c = ready();
    server.replyOnce("POST", "garage_shop_employee_commission_list", listReply(ordered_json::array({sevensRules()})));
    bx::test::run(c->selectEmployee(employee(7, "Ravi Kumar")));
    const size_t asked = sent("garage_shop_employee_commission_list");
    // Empties the picker but leaves the rule set held by the controller, so the two services seen
    // at the end can only have been rebuilt from it.
    c->serviceSelectionController().selectedServices.set({});
    bx::test::run(c->getCommissionForEdit(QStringLiteral("7")));
    EXPECT_EQ(sent("garage_shop_employee_commission_list"), asked);
    // The log line proves that the call took the skipping path, which the unchanged request count
    // alone would not tell from a call that did nothing.
    EXPECT_EQ(linesWith(QStringLiteral("Commission details for employee 7 already loaded, skipping API call.")).size(), 1);
    EXPECT_EQ(c->serviceSelectionController().selectedServices.peek().size(), 2) << "filled again from the held rule set";
}

} // namespace
} // namespace commission_test
