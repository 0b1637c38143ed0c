// The lines of a loaded card (prices, GST, includes-GST, quantities, names, commissions,
// complaints, garments) and what depends on the business: the job card type, the reminder,
// and a shop's customer and product.

#include "tests/job_sheet/load_test_support.h"

using namespace job_sheet_test;
using bx::test::FakeReply;

namespace {

// Adds card building and a one-call load to the shared load fixture.
class LoadLinesTest : public LoadTest {
protected:
    ordered_json cardWith(const char* key, ordered_json lines)
    {
        ordered_json card = savedCard();
        card[key] = std::move(lines);
        return card;
    }
    // `before` runs after the engine has started and before the card is loaded, the moment to fill
    // the catalogue or preset fields that the load should find.
    GenericJobsheetController* loaded(const ordered_json& card, const char* role = "garage", std::function<void(GenericJobsheetController*)> before = {})
    {
        auto* c = engine(role);
        if (before)
            before(c);
        replyCard(card);
        load(c);
        return c;
    }
    static std::shared_ptr<ServiceListVehicleService> catalogued(qint64 id, const char* gst, std::optional<qint64> isGst = std::nullopt)
    {
        auto s = std::make_shared<ServiceListVehicleService>(service(id, 500, gst));
        // Replaces the 0 from `service`, so a catalogue entry has no switch unless the test gives
        // one.
        s->isGst = isGst;
        return s;
    }
};

TEST_F(LoadLinesTest, ServicePriceGstAndIncludesGst)
{
    struct Case {
        const char* name;
        ordered_json line;
        std::optional<const char*> catalogueGst; // a catalogue entry with this rate
        bool gstEnabled;
        const char* price;
        const char* rate;
        bool includes;
    };
    // A line without `gst_tax` shows rate "0". One that sends 0.0 takes the catalogue's rate, else
    // 18 with GST on, else stays "0.0". Whether the price includes GST follows from the total when
    // `is_gst` is missing: 1000.04 is 0.04 away from 1000 and means included, 1180 does not. In
    // the last row `is_gst` 1 wins over that same 1180.
    const Case cases[] = {
        {"taxable amount when no price", {{"price", 0}, {"taxable_amount", 847.46}}, std::nullopt, false, "847.46", "0", false},
        {"price", {{"price", 1000}}, std::nullopt, false, "1000.0", "0", false},
        {"zero rate from the catalogue, its switch without a total", {{"price", 1000}, {"gst_tax", 0.0}}, "18", false, "1000.0", "18", true},
        {"zero rate, GST on", {{"price", 1000}, {"gst_tax", 0.0}}, std::nullopt, true, "1000.0", "18", false},
        {"zero rate, GST off", {{"price", 1000}, {"gst_tax", 0.0}}, std::nullopt, false, "1000.0", "0.0", false},
        {"total within 0.05 of the price", {{"price", 1000}, {"total_amount", 1000.04}}, std::nullopt, false, "1000.0", "0", true},
        {"total with tax on top", {{"price", 1000}, {"total_amount", 1180}}, std::nullopt, false, "1000.0", "0", false},
        {"is_gst decides", {{"price", 1000}, {"total_amount", 1180}, {"is_gst", 1}}, std::nullopt, false, "1000.0", "0", true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Set in both directions per row, since the setting would otherwise stay on from one row
        // to the next within the test.
        gstOn(t.gstEnabled);
        ordered_json line = t.line;
        line["service_id"] = 4;
        auto* c = loaded(cardWith("jobsheet_service", ordered_json::array({line})), "garage", [&t](GenericJobsheetController* c) {
            // The entry's switch of 1 is what makes the third row include GST, as its line has
            // neither a total nor `is_gst`.
            if (t.catalogueGst)
                c->serviceSelectionController->serviceList.set({catalogued(4, *t.catalogueGst, 1)});
        });
        auto& picker = *c->serviceSelectionController;
        ASSERT_EQ(picker.selectedServices.peek().size(), 1);
        EXPECT_EQ(picker.priceControllers.value(4)->text(), QString::fromLatin1(t.price));
        // The picker holds the rate twice, in the observable map and in the text field, and the
        // load must fill both alike.
        EXPECT_EQ(picker.serviceGstTaxs.peek().value(4), QString::fromLatin1(t.rate));
        EXPECT_EQ(picker.serviceGstTaxControllers.value(4)->text(), QString::fromLatin1(t.rate));
        EXPECT_EQ(picker.serviceIsGstOn.value(4), t.includes);
        EXPECT_EQ(picker.initialServiceIsGst.value(4), t.includes);
        // An unset price becomes -1 and fails, and 847.46 must not come out as 847.
        EXPECT_DOUBLE_EQ(picker.selectedServices.peek().first().price.value_or(-1), QString::fromLatin1(t.price).toDouble()) << "paise kept";
    }
}

TEST_F(LoadLinesTest, PartQuantitiesAndFallbackNames)
{
    // Quantity as readable text, as unreadable text and missing; the last two fall back to 1.
    const ordered_json parts = ordered_json::array({{{"product_id", 7}, {"quantity", "2.5"}, {"price", 100}},
                                                    {{"product_id", 8}, {"quantity", "many"}, {"price", 100}},
                                                    {{"product_id", 9}, {"price", 100}}});
    ordered_json card = cardWith("jobsheet_product", parts);
    // A name of blanks counts as no name and gives "Service #12"; the parts above have no name key
    // at all.
    card["jobsheet_service"] = ordered_json::array({{{"service_id", 12}, {"service_name", " "}, {"price", 300}}});
    auto* c = loaded(card);
    auto& picker = *c->serviceSelectionController;
    EXPECT_DOUBLE_EQ(picker.vehicleProductQuantityControllers.value(7)->peek(), 2.5);
    EXPECT_DOUBLE_EQ(picker.vehicleProductQuantityControllers.value(8)->peek(), 1.0);
    EXPECT_DOUBLE_EQ(picker.vehicleProductQuantityControllers.value(9)->peek(), 1.0);
    ASSERT_EQ(picker.selectedVehicleProducts.peek().size(), 3);
    EXPECT_EQ(picker.selectedVehicleProducts.peek().first().name, QStringLiteral("Part #7"));
    ASSERT_EQ(picker.selectedServices.peek().size(), 1);
    EXPECT_EQ(picker.selectedServices.peek().first().name, QStringLiteral("Service #12"));
}

TEST_F(LoadLinesTest, CommissionsOfTheSelectedEmployees)
{
    // Employees 3 and 5 are assigned below, 8 and 0 are not. The highest figures, 400 and 900, sit
    // on the two that must not count, so a plain maximum over the entries would fail.
    const ordered_json entries = ordered_json::array({{{"employee_id", 3}, {"commission", 100}, {"is_check", 1}},
                                                      {{"employee_id", 5}, {"commission", 150.5}},
                                                      {{"employee_id", 8}, {"commission", 400}},
                                                      {{"employee_id", 0}, {"commission", 900}}});
    ordered_json card = cardWith("jobsheet_service", ordered_json::array({{{"service_id", 4}, {"price", 500}, {"employee_commission", entries}}}));
    card["assigneemployee"] = ordered_json::array({{{"employee_id", 3}, {"employee_name", "Ravi"}}, {{"employee_id", 5}, {"employee_name", "Meena"}}});
    auto* c = loaded(card);
    EXPECT_EQ(c->serviceSelectionController->commissionControllers.value(4)->text(), QStringLiteral("150.5"))
        << "the highest of the assigned employees; 8 is not assigned";
    EXPECT_DOUBLE_EQ(c->getEmployeeServiceCommission(5, 4), 150.5);
    EXPECT_EQ(c->getEmployeeServiceCheckStatus(3, 4), 1);
    EXPECT_FALSE(c->employeeServiceCommissions.contains(0)) << "employee 0 writes no entry";
}

TEST_F(LoadLinesTest, WithNoEmployeeOnlyACatalogueLineReplacesAHigherCommission)
{
    const ordered_json entries = ordered_json::array({{{"employee_id", 3}, {"commission", 100}}, {{"employee_id", 5}, {"commission", 150}}});
    // Both lines get the same entries, with a maximum of 150, and the same preset of 200, so the
    // catalogue entry for 6 is the one difference.
    const ordered_json lines = ordered_json::array({{{"service_id", 4}, {"price", 500}, {"employee_commission", entries}},
                                                    {{"service_id", 6}, {"price", 500}, {"employee_commission", entries}}});
    auto* c = loaded(cardWith("jobsheet_service", lines), "garage", [](GenericJobsheetController* c) {
        auto& picker = *c->serviceSelectionController;
        picker.serviceList.set({catalogued(6, "18")});
        picker.getCommissionController(4, QStringLiteral("200"));
        picker.getCommissionController(6, QStringLiteral("200"));
    });
    EXPECT_EQ(c->serviceSelectionController->commissionControllers.value(4)->text(), QStringLiteral("200")) << "no catalogue entry";
    EXPECT_EQ(c->serviceSelectionController->commissionControllers.value(6)->text(), QStringLiteral("150")) << "with a catalogue entry";
}

TEST_F(LoadLinesTest, ComplaintsOnceWhenCataloguedAndEveryLineOtherwise)
{
    const ordered_json lines = ordered_json::array({{{"complaint_id", 2}, {"complaint_name", "Noise"}, {"is_check", 1}},
                                                    {{"complaint_id", 2}, {"complaint_name", "Noise"}},
                                                    {{"complaint_id", 9}, {"complaint_name", "Leak"}},
                                                    {{"complaint_id", 9}, {"complaint_name", "Leak"}}});
    auto* c = loaded(cardWith("jobsheet_complaint", lines), "garage", [](GenericJobsheetController* c) {
        // Complaint 2 is catalogued and 9 is not: the two lines of 2 make one selection, while 9
        // appears twice, giving 2, 9, 9.
        c->serviceSelectionController->complainServiceList.set({ComplainListComplaints{.id = 2, .name = QStringLiteral("Noise")}});
    });
    QList<qint64> ids;
    for (const auto& complaint : c->serviceSelectionController->selectedComplaints.peek())
        ids.append(complaint.id.value_or(-1));
    EXPECT_EQ(ids, (QList<qint64>{2, 9, 9}));
    // The second line for 2 has no `is_check`, which counts as 0 and overwrites the 1 of the
    // first.
    EXPECT_EQ(c->getComplaintCheckStatus(2), 0) << "the later line's check";
}

TEST_F(LoadLinesTest, GarmentLinesBelongToTheirOwnCard)
{
    auto* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("LAUNDRY"));
    replyCard(cardWith("jobsheet_garment", ordered_json::array({{{"garment_id", 31}, {"name", "Shirt"}, {"quantity", 2}, {"price", 40.5}},
                                                                {{"name", "Saree"}, {"price", 90}}})));
    load(c);
    ASSERT_EQ(c->garmentItems.peek().size(), 2);
    const GarmentLine shirt = c->garmentItems.peek().first();
    EXPECT_EQ(shirt->id, QStringLiteral("31"));
    EXPECT_DOUBLE_EQ(shirt->price.peek(), 40.5);
    EXPECT_TRUE(shirt->isSelected.peek());
    const GarmentLine saree = c->garmentItems.peek().last();
    // The manual clock stands still between steps, so the time used by the load can be read again
    // here.
    EXPECT_EQ(saree->id, QString::number(clock.clock.nowMs())) << "a key of the time";
    // The made-up key stays out of `garmentId`, so the line still shows that the card named no
    // garment for it.
    EXPECT_TRUE(saree->garmentId.peek().isEmpty());
    EXPECT_EQ(saree->quantity.peek(), 1);

    pastRepeatPause();
    replyCard(cardWith("jobsheet_garment", ordered_json::array({{{"garment_id", 44}, {"name", "Coat"}, {"price", 150}}})));
    // Loading card 13 on the same engine must replace the two lines, not add a third.
    load(c, "13");
    ASSERT_EQ(c->garmentItems.peek().size(), 1);
    EXPECT_EQ(c->garmentItems.peek().first()->garmentName.peek(), QStringLiteral("Coat"));

    pastRepeatPause();
    // No garment list is put on this card, so the empty result shows that a missing list clears
    // the old lines too.
    replyCard(savedCard(14));
    load(c, "14");
    EXPECT_TRUE(c->garmentItems.peek().isEmpty()) << "a card without garments shows none of the last card's";
}

TEST_F(LoadLinesTest, JobCardType)
{
    auto* c = engine();
    CustomListController& lists = *c->customListController;
    // Puts type 2 in place before each load, so that a kept selection and a cleared one can be
    // told apart.
    const auto typeAfter = [&](ordered_json fields) {
        lists.selectedJobCardType.set(JobCardTypeData{.id = 2, .name = QStringLiteral("Service")});
        ordered_json card = savedCard();
        card.update(fields);
        replyCard(card);
        load(c);
        pastRepeatPause();
        // `nullopt` stands for no selection and also for a selected type without an id.
        return lists.selectedJobCardType.peek() ? lists.selectedJobCardType.peek()->id : std::nullopt;
    };
    // An id of 0 is treated like a missing one, whereas the unknown 99 clears the selection.
    EXPECT_EQ(typeAfter({{"jobcard_type_id", 0}}), 2) << "kept";
    EXPECT_EQ(typeAfter(ordered_json::object()), 2) << "kept";
    EXPECT_EQ(typeAfter({{"jobcard_type_id", 99}}), std::nullopt) << "unknown selects none";
}

TEST_F(LoadLinesTest, ReminderOfTheGarageFlowAndOfALaundry)
{
    struct Case {
        const char* name;
        const char* role;
        ordered_json fields;
        std::optional<qint64> month;
        // Unlike `month`, an empty value here means the kilometres are not checked.
        std::optional<qint64> km;
    };
    // For a laundry, `days_reminder` "3" and "90" both select month 3, while "45" matches no
    // month. In the garage flow the text "6 months" selects 6, and a `reminder_month_id` of 4
    // beats a `days_reminder` of 6. Kilometres are compared by list entry, not by distance: 5000
    // is entry 2.
    const Case cases[] = {
        {"laundry, 3", "shop", {{"days_reminder", "3"}}, 3, std::nullopt},
        {"laundry, 90", "shop", {{"days_reminder", "90"}}, 3, std::nullopt},
        {"laundry, 45", "shop", {{"days_reminder", "45"}}, std::nullopt, std::nullopt},
        {"month by name", "garage", {{"reminder_month", "6 months"}}, 6, std::nullopt},
        {"month id wins", "garage", {{"reminder_month_id", 4}, {"days_reminder", "6"}}, 4, std::nullopt},
        {"kilometres", "garage", {{"reminder_month_id", 1}, {"reminder_km", 5000}}, 1, 2},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        auto* c = engine(t.role);
        if (std::string(t.role) == "shop")
            c->coreBusiness.set(QStringLiteral("LAUNDRY"));
        ordered_json card = savedCard();
        card.update(t.fields);
        replyCard(card);
        load(c);
        const auto& lists = *c->customListController;
        EXPECT_EQ(lists.selectedReminderMonth.peek() ? lists.selectedReminderMonth.peek()->id : std::nullopt, t.month);
        if (t.km)
            EXPECT_EQ(lists.selectedReminderKm.peek() ? lists.selectedReminderKm.peek()->id : std::nullopt, t.km);
        // The lists are shared by the engines, so a leftover choice could reach the next row:
        // month 3 from "laundry, 90" would still be selected where "laundry, 45" expects none.
        c->customListController->selectedReminderMonth.set(std::nullopt);
        c->customListController->selectedReminderKm.set(std::nullopt);
    }
}

TEST_F(LoadLinesTest, AnOptionalReminderSelectsNothingAndAnotherTakesTheBusinessDefaults)
{
    server.reply("POST", "profile_setting_list", FakeReply::json(R"({"status":1,"data":{"profile_setting":{"reminder_month_id":6,"reminder_km":1000}}})"));
    ordered_json card = savedCard();
    // 0 is no choice of kilometres: in the second load the business default applies in spite of
    // it.
    card["reminder_km"] = 0;
    // 1 makes the reminder optional, and then not even the business defaults are selected.
    card["is_reminder"] = 1;
    auto* c = loaded(card);
    const auto& lists = *c->customListController;
    EXPECT_TRUE(c->isReminderOptional.peek());
    EXPECT_FALSE(lists.selectedReminderMonth.peek().has_value());
    EXPECT_FALSE(lists.selectedReminderKm.peek().has_value());

    pastRepeatPause();
    // With the flag at 0 the same card takes month 6 and 1000 km, the latter being entry 1 of the
    // kilometre list.
    card["is_reminder"] = 0;
    replyCard(card);
    load(c);
    EXPECT_FALSE(c->isReminderOptional.peek());
    ASSERT_TRUE(lists.selectedReminderMonth.peek().has_value());
    EXPECT_EQ(lists.selectedReminderMonth.peek()->id, 6);
    ASSERT_TRUE(lists.selectedReminderKm.peek().has_value());
    EXPECT_EQ(lists.selectedReminderKm.peek()->id, 1);
}

TEST_F(LoadLinesTest, AShopCardFindsItsCustomerByPhoneAndKeepsItsProduct)
{
    ordered_json card = savedCard();
    // With the id gone, the match has to come from the phone number.
    card.erase("customer_id");
    card["product_name"] = "Tyre";
    auto* c = loaded(card, "shop", [](GenericJobsheetController* c) {
        c->coreBusiness.set(QStringLiteral("TYRE SHOP"));
        CustomerListData known;
        known.id = 40;
        known.username = QStringLiteral("Asha P");
        known.phoneno = QStringLiteral("9876500003");
        c->customListController->customerList.set({known});
        // A brand left from earlier editing and marked valid; the load must clear both the text
        // and the mark.
        c->brandNameController->setText(QStringLiteral("Old brand"));
        c->brandNameSuccess.set(true);
    });
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, 40);
    EXPECT_EQ(c->selectedCustomer.peek()->state.text(), QStringLiteral("Gujarat")) << "the card's state for a customer without one";
    EXPECT_EQ(c->productNameController().text(), QStringLiteral("Tyre"));
    EXPECT_TRUE(c->brandNameController->text().isEmpty());
    EXPECT_FALSE(c->brandNameSuccess.peek());
    // An emptied brand is neither valid nor wrong, so no error is raised for it.
    EXPECT_FALSE(c->brandNameError.peek());
    // A product name without a product id fills the text and selects nothing.
    EXPECT_FALSE(c->selectedProduct().peek().has_value());

    pastRepeatPause();
    card["product_id"] = 77;
    // These nested names win over the card's `product_name`: the field changes from "Tyre" to
    // "Radial 185".
    card["shopproduct"] = {{"name", "Radial 185"}, {"brand_name", "Apollo"}, {"brand_manufacturer", ""}};
    replyCard(card);
    load(c);
    pastRepeatPause();
    // The same card once more, to see that product 77 is not appended a second time.
    load(c);
    int copies = 0;
    for (const ProductItem& item : c->productList())
        copies += item && item->id == 77 ? 1 : 0;
    EXPECT_EQ(copies, 1) << "added to the shared list once over two loads";
    ASSERT_TRUE(c->selectedProduct().peek().has_value());
    EXPECT_EQ(c->productNameController().text(), QStringLiteral("Radial 185"));
    EXPECT_EQ(c->brandNameController->text(), QStringLiteral("Apollo")) << "the brand name when the manufacturer is empty";
}

} // namespace
