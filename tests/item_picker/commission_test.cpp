// Where a picked line's commission comes from for one or several employees.

#include "tests/item_picker/item_picker_test_support.h"

using namespace item_picker_test;

// One refresh for employees 4 and 9 fills both the service field and the part field. Each shows
// the larger of the two commissions, compared as numbers and written without trailing zeros.
TEST_F(PickerTest, SeveralEmployeesGiveTheHighestCommission)
{
    // With "150.00" and "120" the winner is 150 and the field reads "150", not the text that came
    // in. With "abc" and "-3" neither counts, so the field reads "0" and never a negative amount.
    const struct {
        const char* four;
        const char* nine;
        const char* shown;
    } cases[] = {{"150", "200", "200"}, {"0", "", "0"}, {"7.5", "5", "7.5"}, {"150.00", "120", "150"}, {"abc", "-3", "0"}};
    for (const auto& k : cases) {
        auto* c = picker();
        auto line = pickerService(5);
        // Employee 3 is not among those asked for, so the 900 must not win although it is the
        // largest entry on the line.
        line.employeeCommission = QList{serviceCommission(4, k.four), serviceCommission(9, k.nine), serviceCommission(3, "900")};
        auto partLine = pickerPart(6);
        // The part holds the same two entries in the opposite order, so a result that depended on
        // position would differ from the service's.
        partLine.employeeCommission = QList{partCommission(9, k.nine), partCommission(4, k.four)};
        c->selectedServices.set({line});
        c->selectedVehicleProducts.set({partLine});
        bx::test::run(c->refreshListsForEmployees({4, 9}));
        EXPECT_EQ(c->commissionControllers.value(5)->text(), QString::fromLatin1(k.shown)) << k.four << " / " << k.nine;
        EXPECT_EQ(c->vehicleProductCommissionControllers.value(6)->text(), QString::fromLatin1(k.shown)) << k.four << " / " << k.nine;
        // Drops the registered picker, so that the next case does not meet the fields and texts
        // this one created.
        bx::remove<GenericServiceSelectionController>({}, true);
    }
}

TEST_F(PickerTest, OneEmployeeTakesTheCatalogueCommissionOfALineWithoutOne)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array()));
    // The catalogue's 7.5 for employee 4 comes with the reloaded product list. The line itself has
    // no entry, so the text checked below can come from nowhere else.
    server.reply("POST", "/api/product_list",
                 listReply("vehicle_parts", ordered_json::array({ordered_json{
                                                {"id", 6}, {"name", "Air Filter"}, {"price", 380},
                                                {"employee_commission", ordered_json::array({{{"employee_id", 4}, {"commission", "7.5"}}})}}})));
    auto* c = picker();
    auto line = pickerPart(6);
    // The list is present but empty, which must count as having no commission.
    line.employeeCommission = QList<VehicleProductListVehicleProductsEmployeeCommission>();
    c->selectedVehicleProducts.set({line});
    bx::test::run(c->refreshListsForEmployee(4));
    EXPECT_EQ(lastBody("product_list").value("employee_id", ""), "4");
    EXPECT_EQ(c->selectedEmployeeIds.peek(), QList<qint64>{4});
    EXPECT_EQ(c->vehicleProductCommissionControllers.value(6)->text(), QStringLiteral("7.5"));

    // Refreshing for no employee must also empty the set of chosen ids, or employee 4 would stay
    // selected.
    bx::test::run(c->refreshListsForEmployee(std::nullopt));
    EXPECT_TRUE(c->selectedEmployeeIds.peek().isEmpty());
}

TEST_F(PickerTest, TheInitialCommissionOfALine)
{
    auto* c = picker();
    auto catalogue = std::make_shared<ServiceListVehicleService>(pickerService(5));
    // The catalogue says 80 and the line says 50 for the same employee, so the answer tells which
    // of the two was read.
    catalogue->employeeCommission = QList{serviceCommission(4, "80")};
    c->serviceList.set({catalogue});
    auto amc = pickerService(5);
    amc.isAmcService = QStringLiteral("1");
    amc.employeeCommission = QList{serviceCommission(4, "50")};
    c->selectedEmployeeId.set(4);
    EXPECT_EQ(c->getInitialCommissionForService(amc), QStringLiteral("80")) << "an AMC line reads the catalogue";
    amc.isAmcService = QStringLiteral("0");
    EXPECT_EQ(c->getInitialCommissionForService(amc), QStringLiteral("50"));

    c->selectedEmployeeId.set(std::nullopt);
    auto first = pickerService(7);
    // The first entry wins here, not the highest: 60.0 is taken before 90, and is shown as "60".
    first.employeeCommission = QList{serviceCommission(2, "60.0"), serviceCommission(4, "90")};
    EXPECT_EQ(c->getInitialCommissionForService(first), QStringLiteral("60")) << "no employee: the first entry";
    // Without any entry the answer is an empty text rather than "0".
    EXPECT_EQ(c->getInitialCommissionForService(pickerService(8)), QString());

    // The part shares id 5 with the service in the catalogue, whose 80 must not leak into it.
    auto partLine = pickerPart(5);
    EXPECT_EQ(c->getInitialCommissionForPart(partLine), QString()) << "a part never reads the catalogue";
}

TEST_F(PickerTest, TheCatalogueRefreshesThePickedLinesLists)
{
    auto* c = picker();
    auto catalogue = std::make_shared<ServiceListVehicleService>(pickerService(5));
    // The two lists are merged by employee: the line's 50 for employee 4 stands against a
    // catalogue 0, while employee 9 is missing from the line and is added with 20.
    catalogue->employeeCommission = QList{serviceCommission(4, "0"), serviceCommission(9, "20")};
    c->serviceList.set({catalogue});
    auto line = pickerService(5);
    line.employeeCommission = QList{serviceCommission(4, "50")};
    c->selectedServices.set({line});
    bx::test::run(c->refreshListsForEmployees({4, 9}));
    const auto merged = c->selectedServices.peek()[0].employeeCommission.value();
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0].employeeId, 4);
    EXPECT_EQ(merged[0].commission, QStringLiteral("50")) << "a catalogue 0 does not replace it";
    EXPECT_EQ(merged[1].employeeId, 9);
    EXPECT_EQ(merged[1].commission, QStringLiteral("20"));
    // The field is filled from the merged list, where 50 is higher than 20.
    EXPECT_EQ(c->commissionControllers.value(5)->text(), QStringLiteral("50"));
}

TEST_F(PickerTest, ACommissionFieldKeepsWhatWasTypedUntilCleared)
{
    auto* c = picker();
    TextEditingController* field = c->getCommissionController(5, QStringLiteral("80"));
    field->setText(QStringLiteral("60"));
    // Asking again with the same initial text is what a rebuild does. The frame is run as well,
    // because the initial text is written only after it and could still overwrite the typed 60.
    c->getCommissionController(5, QStringLiteral("80"));
    afterFrame();
    EXPECT_EQ(field->text(), QStringLiteral("60"));
    // Clearing empties the text but keeps the controller, so the pointer taken above stays usable
    // and later receives the initial 80 again.
    c->clearCommissionControllers();
    EXPECT_TRUE(field->text().isEmpty());
    c->getCommissionController(5, QStringLiteral("80"));
    EXPECT_TRUE(field->text().isEmpty()) << "after the frame, not during the build";
    afterFrame();
    EXPECT_EQ(field->text(), QStringLiteral("80"));
    EXPECT_EQ(c->initialServiceCommissionTexts.value(5), QStringLiteral("80"));
}
