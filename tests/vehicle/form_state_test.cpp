// The vehicle form's listeners, resets, owner's group and registration type, dates and the
// vehicle list's date filter.

#include "tests/vehicle/vehicle_fixture.h"

#include "app/widget/controller/custom_list_controller.h"
#include "platform/navigation/navigator.h"

#include <QVariantMap>
#include <QWidget>

namespace vehicle_test {

class VehicleFormStateTest : public VehicleTest {};

// The listeners run on setText, so the flags are checked straight after it. Two characters, "AB",
// are too short for a vehicle number; " ABC " passes because three remain.
TEST_F(VehicleFormStateTest, TheTextListenersMarkTheFieldsOutsideADetailFill)
{
    start();
    c->vehicleNumberController->setText(QStringLiteral("AB"));
    EXPECT_TRUE(c->isTypingVehicleNumber.peek());
    EXPECT_TRUE(c->vehicleNumberError.peek());
    EXPECT_FALSE(c->vehicleNumberValid.peek());
    c->vehicleNumberController->setText(QStringLiteral(" ABC "));
    EXPECT_FALSE(c->vehicleNumberError.peek());
    EXPECT_TRUE(c->vehicleNumberValid.peek());
    // Blanks alone count as an empty name.
    c->vehicleNameController->setText(QStringLiteral("  "));
    EXPECT_TRUE(c->vehicleNameError.peek());
    c->chassisNoController->setText(QStringLiteral("CH1"));
    EXPECT_TRUE(c->chassisNoValid.peek());
    EXPECT_FALSE(c->chassisNoError.peek());

    c->resetForm();
    // Set by hand to stand for a running load. Texts written by a fill are not typing, so "AB", an
    // error above, must leave the flags untouched here.
    c->isFetchingDetail.set(true);
    c->vehicleNumberController->setText(QStringLiteral("AB"));
    c->companyBrandController->setText(QStringLiteral("Maker"));
    EXPECT_FALSE(c->isTypingVehicleNumber.peek());
    EXPECT_FALSE(c->vehicleNumberError.peek());
    EXPECT_FALSE(c->vehicleNumberValid.peek());
    EXPECT_FALSE(c->companyBrandValid.peek());
}

// Changing the mobile normally drops the chosen owner, so the listener compares the trimmed text
// with the last query to tell a real change from a repeat.
TEST_F(VehicleFormStateTest, RetypingTheMobileDoesNothingAndEmptyingItClearsTheOwner)
{
    start();
    s->mobile->setText(QStringLiteral("9876543210"));
    CustomerListData owner;
    owner.id = 4;
    owner.phoneno = QStringLiteral("9876543210");
    owner.username = QStringLiteral("Ravi Patel");
    // Choosing a customer whose phone matches the typed number sets up the state that the retyping
    // below must not disturb.
    c->onCustomerSelected(owner);
    // One blank vehicle is enough to show that emptying the number also clears this list.
    c->ownerVehicles.set({GarageVehicleListData{}});
    ASSERT_TRUE(c->isCustomerSelected.peek());

    s->mobile->setText(QStringLiteral(" 9876543210 "));
    EXPECT_TRUE(c->isCustomerSelected.peek()) << "the same number, retyped";
    EXPECT_EQ(s->ownerName->text(), "Ravi Patel");
    EXPECT_EQ(c->mobileQuery.peek(), "9876543210");

    // Empty text is a real change: the selection, the owner's name and the vehicles go together,
    // so none of them outlives the number they belong to.
    s->mobile->setText(QString());
    EXPECT_FALSE(c->isCustomerSelected.peek());
    EXPECT_FALSE(c->selectedCustomer.peek().has_value());
    EXPECT_TRUE(c->ownerVehicles.peek().isEmpty());
    EXPECT_TRUE(s->ownerName->text().isEmpty());
}

TEST_F(VehicleFormStateTest, TheEffectiveCountryIsTheTypedOneTrimmedElseIndia)
{
    start();
    // With no country object chosen, the typed text decides; empty text gives "India" and " Kenya
    // " gives "Kenya" without its blanks.
    s->selectedCountry.set(std::nullopt);
    EXPECT_EQ(c->effectiveCountry(), "India");
    s->countryController->setText(QStringLiteral(" Kenya "));
    EXPECT_EQ(c->effectiveCountry(), "Kenya");
}

// Passing true spares the errors of the number and the name while their texts are still cleared.
// The brand's error goes in both cases, and a plain reset clears everything checked here.
TEST_F(VehicleFormStateTest, AResetCanKeepTheShownNumberAndNameErrors)
{
    start();
    c->vehicleNumberController->setText(QStringLiteral("AB"));
    c->vehicleNameError.set(true);
    c->companyBrandError.set(true);
    c->resetAllFormFields(true);
    EXPECT_TRUE(c->vehicleNumberError.peek());
    EXPECT_TRUE(c->vehicleNameError.peek());
    EXPECT_FALSE(c->companyBrandError.peek());
    // The kept error now sits beside an empty field, so it reflects the earlier check and not the
    // present text.
    EXPECT_TRUE(c->vehicleNumberController->text().isEmpty());
    c->resetAllFormFields();
    EXPECT_FALSE(c->vehicleNumberError.peek());
    EXPECT_FALSE(c->vehicleNameError.peek());
    EXPECT_EQ(c->customerGradeId()->peek(), "0");

    // After closing, both resets must return without touching the fields, so a late call can't
    // wipe text. The number typed afterwards is the probe.
    c->onClose();
    c->vehicleNumberController->setText(QStringLiteral("MH12"));
    c->resetForm();
    c->resetAllFormFields();
    EXPECT_EQ(c->vehicleNumberController->text(), "MH12") << "a closed controller resets nothing";
}

// Position in the list doesn't matter except as a last resort: an exact "Customer" wins even in
// second place, then "Sundry Debtors", then a name containing debtors. With no match, nothing is
// chosen and the text stays empty.
TEST_F(VehicleFormStateTest, TheDefaultGroupIsCustomerThenSundryDebtorsThenADebtorName)
{
    struct Case {
        std::vector<const char*> groups;
        const char* chosen;
    };
    const Case cases[] = {
        {{"Sundry Debtors", "Customers"}, "Sundry Debtors"},
        {{"Sundry Debtors", "Customer", "Customers"}, "Customer"},
        {{"Trade Debtors"}, "Trade Debtors"},
        {{"Bank Accounts", "Duties & Taxes"}, nullptr},
    };
    start();
    for (const Case& t : cases) {
        SCOPED_TRACE(t.groups.front());
        QList<AccountMasterData> groups;
        qint64 id = 10;
        for (const char* name : t.groups)
            groups.append(master(id++, name));
        // The list is replaced before the reset, because the reset picks its default from whatever
        // the list holds at that moment.
        lists->groupNameList.set(groups);
        c->resetCustomerFields();
        EXPECT_EQ(c->groupNameController->text(), QString::fromUtf8(t.chosen ? t.chosen : ""));
        // Text, id and valid flag have to move together; a name without an id would look chosen
        // but have nothing to send.
        EXPECT_EQ(c->selectedGroupId.peek().has_value(), t.chosen != nullptr);
        EXPECT_EQ(c->groupValid.peek(), t.chosen != nullptr);
    }
}

// Follows one selection through several groups. The types come first, so that the group chosen by
// default when its list is set can take its registration type at once.
TEST_F(VehicleFormStateTest, TheGroupDecidesTheRegistrationType)
{
    start();
    c->registrationTypes.set({master(3, "REGISTERED-REGULAR"), master(2, "Unregistered Consumer")});
    lists->groupNameList.set({master(1, "Customer"), master(5, "Duties & Taxes"), master(6, "Bank Accounts"), master(7, "Customer Advances")});
    ASSERT_EQ(c->selectedGroupId.peek(), 1);
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 2) << "a customer group takes the unregistered type";

    // A tax group drops the type taken before it and swaps which of the two fields the form shows.
    c->onGroupNameSuggestionTap(master(5, "Duties & Taxes"));
    EXPECT_EQ(c->selectedGroupId.peek(), 5);
    EXPECT_FALSE(c->selectedRegistrationTypeId.peek().has_value());
    EXPECT_TRUE(c->showTaxType.peek());
    EXPECT_TRUE(c->hideRegistrationType.peek());
    c->validateRegistrationDependentFields();
    EXPECT_FALSE(c->registrationTypeError.peek()) << "a tax group needs no type";

    c->onGroupNameSuggestionTap(master(1, "Customer"));
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 2);
    // Removes earlier messages, as the check below compares the whole list of error texts.
    toasts.toasts.clear();
    // A refused group must leave the previous choice intact: id 1 and the text "Customer" both
    // stay.
    c->onGroupNameSuggestionTap(master(6, "Bank Accounts"));
    EXPECT_EQ(c->selectedGroupId.peek(), 1);
    EXPECT_EQ(c->groupNameController->text(), "Customer");
    EXPECT_EQ(errorTexts(), std::vector<QString>{QStringLiteral("Bank group cannot be selected here")});

    // Leaves no unregistered type to fall back on. The new customer group must then clear the type
    // 2 chosen earlier, not keep an id that is no longer listed.
    c->registrationTypes.set({master(3, "REGISTERED-REGULAR")});
    c->onGroupNameSuggestionTap(master(7, "Customer Advances"));
    EXPECT_FALSE(c->selectedRegistrationTypeId.peek().has_value()) << "no type has a default name";
}

// Filtering looks for the text anywhere in the name and ignores case, whereas choosing needs the
// whole name. So "cust" offers two groups and picks neither.
TEST_F(VehicleFormStateTest, TypingAGroupFiltersTheCachedListAndChoosesOnlyAnExactName)
{
    start();
    lists->groupNameList.set({master(1, "Sundry Debtors"), master(2, "Customers"), master(3, "Old Customer Dues"), master(4, "Bank Accounts")});
    c->groupNameController->setText(QStringLiteral("cust"));
    // Clears any default taken when the list was set, so an id seen later can only come from the
    // typing.
    c->selectedGroupId.set(std::nullopt);
    const size_t before = server.requestCount();
    c->onGroupNameChanged(QStringLiteral("cust"));
    QStringList offered;
    for (const AccountMasterData& g : c->filteredGroups.peek())
        offered.append(g.name.value_or(QString()));
    EXPECT_EQ(offered, (QStringList{"Customers", "Old Customer Dues"}));
    EXPECT_FALSE(c->selectedGroupId.peek().has_value());
    c->onGroupNameChanged(QStringLiteral(" customers "));
    // Blanks and case are ignored in the comparison, so " customers " is group 2.
    EXPECT_EQ(c->selectedGroupId.peek(), 2);
    c->onGroupNameChanged(QStringLiteral("customer"));
    EXPECT_FALSE(c->selectedGroupId.peek().has_value()) << "no longer the chosen group's name";
    c->onGroupNameChanged(QString());
    // Empty text lifts the filter, and the offer then includes the bank group, which is refused
    // when tapped and not hidden.
    EXPECT_EQ(c->filteredGroups.peek().size(), 4);
    EXPECT_EQ(server.requestCount(), before) << "typing filters the cached list";
}

// Company and state are filled and the city is not, so exactly one place field should fail under
// type 3.
TEST_F(VehicleFormStateTest, RegisteredRegularMarksTheEmptyPlaceAndAnotherTypeClearsIt)
{
    start();
    c->selectedRegistrationTypeId.set(3);
    s->companyNameController->setText(QStringLiteral("Patel Motors"));
    s->stateController->setText(QStringLiteral("Maharashtra"));
    c->validateRegistrationDependentFields();
    EXPECT_TRUE(s->cityError.peek());
    EXPECT_FALSE(s->stateError.peek());
    EXPECT_TRUE(s->companyNameSuccess.peek());
    EXPECT_TRUE(s->isLocationExpanded.peek()) << "the section holding the error opens";
    // Another type makes the place optional, and checking again must remove the old error, not
    // merely add no new one.
    c->selectedRegistrationTypeId.set(2);
    c->validateRegistrationDependentFields();
    EXPECT_FALSE(s->cityError.peek());
    EXPECT_TRUE(c->registrationTypeValid.peek());
}

TEST_F(VehicleFormStateTest, TheServersTypesAndGroupsApplyTheirDefaultsAtStart)
{
    // Both replies are registered before start(), because the lists are requested as part of
    // starting.
    server.reply("POST", "/api/registration_type_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":3,"name":"REGISTERED-REGULAR"},{"id":2,"name":"UNREGISTERED-CONSUMER"}]})"));
    server.reply("POST", "/api/group_name_list", FakeReply::json(R"({"status":1,"data":[{"id":8,"name":"Sundry Debtors"}]})"));
    start();
    // Waits for both lists, since either reply may come first. The default type needs the two
    // together: "Sundry Debtors" counts as a customer group and so takes type 2.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->registrationTypes.peek().size() == 2 && c->selectedGroupId.peek().has_value(); }));
    EXPECT_EQ(c->selectedGroupId.peek(), 8);
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 2);
    EXPECT_EQ(sent("registration_type_list"), 1u);
}

// Picking a date settles its own field and also switches off the form-wide display of errors,
// until the next check turns it on again.
TEST_F(VehicleFormStateTest, ADatePickedClearsItsErrorAndTheShownChecks)
{
    start();
    c->purchaseDateError.set(true);
    c->showValidationErrors.set(true);
    c->onPurchaseDateSelected(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(c->purchaseDateError.peek());
    EXPECT_TRUE(c->purchaseDateValid.peek());
    EXPECT_FALSE(c->showValidationErrors.peek());
    // A cleared date is not valid, so the picker's empty result can be passed straight on.
    c->onPucExpiryDateSelected(std::nullopt);
    EXPECT_FALSE(c->pucExpiryValid.peek());
}

TEST_F(VehicleFormStateTest, PresetsStoreTheirRangeAndTheFilterReloadsTheFirstPage)
{
    server.reply("POST", "/api/garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[{"id":1,"vehicle_number":"MH12"}],"total_page":1})"));
    start();
    // A fixed day in January makes the preset cross the year: last month runs from 2024-12-01 to
    // 2024-12-31.
    clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
    // Starting may already have loaded the list, so the count is compared with this value and not
    // with zero.
    const size_t before = sent("garage_shop_vehicle_list");
    // A preset just stores its range; the request waits for applyDateFilter, so choosing one and
    // then changing it costs no extra load.
    c->setPresetLastMonth();
    EXPECT_EQ(c->vehicles.startDate.peek(), QDate(2024, 12, 1));
    EXPECT_EQ(c->vehicles.endDate.peek(), QDate(2024, 12, 31));
    EXPECT_EQ(c->vehicles.preset.peek(), "Last Month");
    EXPECT_EQ(sent("garage_shop_vehicle_list"), before) << "a preset reloads nothing itself";

    bx::test::run(c->applyDateFilter());
    EXPECT_EQ(lastBody("garage_shop_vehicle_list"), (ordered_json{{"start_date", "2024-12-01"}, {"end_date", "2024-12-31"}, {"page", 1}}));
    EXPECT_EQ(c->vehicles.rows.peek().size(), 1);

    c->vehicles.searchText.set(QStringLiteral("MH"));
    // Clearing removes the date keys from the body instead of sending them empty. The search text
    // is a separate filter and stays, and loading starts again at page 1.
    bx::test::run(c->clearDateFilter());
    EXPECT_EQ(lastBody("garage_shop_vehicle_list"), (ordered_json{{"search", "MH"}, {"page", 1}}));
    EXPECT_TRUE(c->vehicles.preset.peek().isEmpty());
}

// Three sources are tried in turn here: the login "garage" is no dealer, the route's vehicle_mode
// makes it one whatever its letter case, and the form's own override beats both.
TEST_F(VehicleFormStateTest, ARoutesVehicleModeMakesADealerForAnyLoginUnlessTheFormSaysNo)
{
    start();
    loginAs("garage");
    EXPECT_FALSE(c->isUsedCarDealer());
    feature_test::ScreenHost host(QSize(800, 600));
    // The page is pushed without waiting for its result, and the events are processed next so that
    // the route and its arguments are in place before the check.
    bx::startDetached(host.navigator->toPage([] { return new QWidget; }, QStringLiteral("/vehicleForm"),
                                             QVariantMap{{QStringLiteral("vehicle_mode"), QStringLiteral("Used_Car_Dealer")}}),
                      QStringLiteral("push"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->isUsedCarDealer());
    c->usedCarDealerOverride.set(false);
    EXPECT_FALSE(c->isUsedCarDealer());
}

// A narrower reset than the others: what describes the vehicle goes, while the mobile, the owner's
// name and the group stay for the next entry.
TEST_F(VehicleFormStateTest, AnotherVehicleForTheSameOwnerKeepsTheOwnerAndGroup)
{
    start();
    lists->groupNameList.set({master(1, "Customer")});
    s->mobile->setText(QStringLiteral("9876543210"));
    s->ownerName->setText(QStringLiteral("Ravi Patel"));
    c->vehicleNumberController->setText(QStringLiteral("MH12AB1234"));
    c->ownership.set(QStringLiteral("1st Owner"));
    // Set by hand so the reset has a flag to clear; a valid mark left on an empty number would
    // mislead.
    c->vehicleNumberValid.set(true);
    c->resetFormAddNewVehicle();
    EXPECT_EQ(s->mobile->text(), "9876543210");
    EXPECT_EQ(s->ownerName->text(), "Ravi Patel");
    EXPECT_EQ(c->selectedGroupId.peek(), 1);
    EXPECT_TRUE(c->vehicleNumberController->text().isEmpty());
    EXPECT_FALSE(c->ownership.peek().has_value());
    EXPECT_FALSE(c->vehicleNumberValid.peek());
}

} // namespace vehicle_test
