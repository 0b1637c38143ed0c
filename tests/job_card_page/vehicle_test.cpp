// The customer and the vehicle on the job card page: which parts show, the customer pick's
// vehicle search, the owner's dates, adding a vehicle or a customer and the rights they need.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_vehicle_list_widget.h"
#include "app/widget/screen/jobsheet/cards/vehicle_selection_card.h"
#include "app/widget/screen/vehicle/ui/vehicle_form.h"

#include <QPushButton>

using namespace job_card_page_test;

namespace {

// Follows a customer or a vehicle from a pick, a click or a form through the fake server and back
// into the card. The forms open as pages on the host's navigator, so a test finds one as the top
// page, but types into the shared vehicles controller that holds the form's fields. Replies are
// set before the action that asks for them. After an action settle() lets the page catch up, and
// then the request, the toast and the state left on the card are checked.
class VehicleTest : public JobCardPageTest {
protected:
    // Gives null when the current page is of another type, so a null check on the result tells
    // whether the expected form is open.
    template <class T>
    T* top() const
    {
        return qobject_cast<T*>(host->navigator->currentPage());
    }
    std::string vehicleListReply(std::initializer_list<std::pair<int, const char*>> rows)
    {
        // Starts as an array and not as a null value, so a call without rows still gives
        // "vehicle":[]. With {5, "MH12AB1234"} the list holds one object with that id and
        // vehicle_number.
        ordered_json list = ordered_json::array();
        for (const auto& [id, number] : rows)
            list.push_back({{"id", id}, {"vehicle_number", number}});
        return ordered_json{{"status", 1}, {"vehicle", list}}.dump();
    }
};

TEST_F(VehicleTest, AGarageLoginGetsNoCustomerCardButTheVehicleSearch)
{
    auto* c = engine("garage");
    open(c);
    EXPECT_EQ(page->findChild<JobsheetCustomerSelectionCard*>(), nullptr);
    EXPECT_NE(page->findChild<VehicleSelectionCard*>(), nullptr);
    // The first page is taken down before the other login opens its own, so the search below looks
    // at the new page.
    host.reset();
    settle();
    auto* shop = engine("shop");
    shop->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    open(shop);
    // The same lookup that found nothing for the garage finds the card here, so the null above
    // comes from the login and not from the way of looking.
    EXPECT_NE(page->findChild<JobsheetCustomerSelectionCard*>(), nullptr);
}

TEST_F(VehicleTest, ACustomerPickSearchesTheirVehiclesOnlyInAGarageFlowShop)
{
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleListReply({{5, "MH12AB1234"}, {6, "MH12CD1111"}})));
    auto* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    open(c);
    bx::test::run(Access::customerPicked(*page, customer(3, "Gujarat", "9812345670")));
    ASSERT_EQ(sent("garage_shop_vehicle_list"), 1u);
    // The vehicles are searched by the customer's phone, not by the id or the name.
    EXPECT_EQ(lastBody("garage_shop_vehicle_list")["search"], "9812345670");
    EXPECT_EQ(c->vehicleList.peek().size(), 2);

    // A vehicle is selected first, otherwise the check that the pick clears the selection would
    // pass without anything being cleared.
    c->selectedVehicle().set(c->vehicleList.peek().first());
    bx::test::run(Access::customerPicked(*page, customer(4, "Gujarat", "")));
    EXPECT_TRUE(c->vehicleList.peek().isEmpty()) << "an empty phone empties the list";
    EXPECT_FALSE(c->selectedVehicle().peek().has_value());

    // The business is changed on the open page, so the pick has to read it at that moment. The
    // count staying at 1 also shows that the pick with the empty phone before it sent no search.
    c->coreBusiness.set(QStringLiteral("LAUNDRY"));
    bx::test::run(Access::customerPicked(*page, customer(3, "Gujarat", "9812345670")));
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 1u) << "a laundry searches no vehicles";
}

TEST_F(VehicleTest, ListedVehiclesOfANewCardStayHiddenUntilOneIsPicked)
{
    auto* c = engine("garage");
    open(c);
    auto* list = page->findChild<JobsheetVehicleListWidget*>();
    ASSERT_NE(list, nullptr);
    c->vehicleList.set({vehicle(5), vehicle(6)});
    settle();
    // The visibility is asked of the list's parent. Qt reports a widget as visible only when its
    // ancestors are too, so this also needs the page itself to be shown.
    QWidget* holder = list->parentWidget();
    EXPECT_FALSE(holder->isVisible());
    // Picks the second of the two vehicles, so taking the first one by default would not pass.
    bx::test::run(Access::searchPicked(*page, vehicle(6)));
    settle();
    EXPECT_TRUE(holder->isVisible());
    ASSERT_TRUE(page->chosenVehicle.peek().has_value());
    EXPECT_EQ(page->chosenVehicle.peek()->id, 6);
}

TEST_F(VehicleTest, OwnerDatesAreReadAsIsoThenDayMonthYearElseLeft)
{
    struct Case {
        const char* text;
        std::optional<QDate> read;
    };
    // The first three texts all give 21 May 1990, with the time of day dropped. "21/05/1990" has
    // the right order but slashes, fits neither form and leaves the date alone.
    const Case cases[] = {{"1990-05-21", QDate(1990, 5, 21)}, {"1990-05-21T10:00:00", QDate(1990, 5, 21)}, {"21-05-1990", QDate(1990, 5, 21)},
                          {"21/05/1990", std::nullopt}};
    auto* c = engine("garage");
    open(c);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        // A known date is put in before each row. Without it the last row would still hold
        // 1990-05-21 from the row before, and an unread text would look like a read one.
        const QDate before(2000, 1, 1);
        c->birthDate().set(before);
        GarageVehicleListData v = vehicle(5);
        // The blanks around the name are there to show that it is trimmed on its way into the
        // card.
        v.username = QStringLiteral(" Asha ");
        v.birthdayDate = bx::json::AnyValue(ordered_json(t.text));
        bx::test::run(Access::searchPicked(*page, v));
        EXPECT_EQ(c->birthDate().peek(), t.read.value_or(before));
        EXPECT_EQ(c->ownerName().text(), QStringLiteral("Asha"));
    }
}

TEST_F(VehicleTest, AddNewVehicleSendsTheOwnerWithTheVehicleAndPutsTheNewVehicleIntoTheCard)
{
    // This reply names no vehicle id, so the id 8 expected on the card has to come from the search
    // that follows the save.
    server.reply("POST", "vehicle_registration", FakeReply::json(R"({"status":1,"message":"Vehicle Registered"})"));
    // The search after the save finds the vehicle with its new owner.
    server.reply("POST", "garage_shop_vehicle_list",
                 FakeReply::json(R"({"status":1,"vehicle":[{"id":8,"user_id":31,"vehicle_number":"MH12AB1234","vehicle_name":"Baleno",)"
                                 R"("username":"Kiran Rao","phoneno":"9000011111","countryCode":"+91"}]})"));
    auto* c = engine("garage");
    open(c, {}, true, {390, 844});
    auto* card = page->findChild<VehicleSelectionCard*>();
    ASSERT_NE(card, nullptr);
    c->vehicleNumberController->setText(QStringLiteral("mh12ab1234"));
    // Puts the card by hand into the state of a finished search instead of running one. The add
    // button must then be visible, and no search request is counted before the save.
    card->searchDone.set(true);
    c->vehicleSearchStatus().set(1);
    card->searchText.set(QStringLiteral("mh12ab1234"));
    auto* add = page->findChild<QPushButton*>("addNewVehicle");
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isVisible());
    add->click();
    settle();
    auto* vehicleForm = top<VehicleForm>();
    ASSERT_NE(vehicleForm, nullptr);
    // The number typed in small letters reaches the form in capitals.
    EXPECT_EQ(vehicleForm->args().preFilledVehicleNumber, QStringLiteral("MH12AB1234"));
    // The leading blank is on purpose: the request carries the mobile twice, once as typed and
    // once trimmed.
    vehicles->mobile()->setText(QStringLiteral(" 9000011111"));
    vehicles->ownerName()->setText(QStringLiteral("Kiran Rao"));
    vehicles->email()->setText(QStringLiteral("kiran@example.com"));
    vehicles->vehicleNameController->setText(QStringLiteral("Baleno - Zeta"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), "job_card_page/vehicle_form_390").size() > 0);
    // Runs the save to its end. The searches that follow it are checked below, after settle().
    bx::test::run(vehicleForm->submit());
    settle();
    ASSERT_EQ(sent("vehicle_registration"), 1u);
    const ordered_json body = lastBody("vehicle_registration");
    EXPECT_EQ(body["mobile_number"], " 9000011111") << "as typed";
    EXPECT_EQ(body["business_phoneno"], "9000011111");
    EXPECT_EQ(body["countryCode"], "+91");
    EXPECT_EQ(body["business_countrycode"], "+91");
    EXPECT_EQ(body["name"], "Kiran Rao");
    EXPECT_EQ(body["email"], "kiran@example.com");
    EXPECT_EQ(body["vehicle_number"], "MH12AB1234");
    EXPECT_EQ(body["vehicle_name"], "Baleno") << "the name before the first dash";
    EXPECT_FALSE(body.contains("customer_id")) << "no owner record yet: empty values are not sent";
    ASSERT_EQ(sent("garage_shop_vehicle_list"), 2u) << "the number, then the owner's vehicles";
    // The first of the two searches asks for the number of the vehicle just saved.
    EXPECT_EQ(server.requestsTo("/api/garage_shop_vehicle_list").front().json()["search"], "MH12AB1234");
    // The new vehicle is the card's, its owner the card's customer.
    ASSERT_TRUE(c->selectedVehicle().peek().has_value());
    EXPECT_EQ(c->selectedVehicle().peek()->id, 8);
    ASSERT_TRUE(page->chosenVehicle.peek().has_value());
    EXPECT_EQ(page->chosenVehicle.peek()->id, 8);
    EXPECT_EQ(c->ownerName().text(), QStringLiteral("Kiran Rao"));
    EXPECT_EQ(c->mobile().text(), QStringLiteral("9000011111"));
    // The card and the vehicle form have a number field each, in different controllers. The card's
    // keeps the number while the form's is emptied by the reset.
    EXPECT_EQ(c->vehicleNumberController->text(), QStringLiteral("MH12AB1234"));
    EXPECT_TRUE(vehicles->vehicleNumberController->text().isEmpty()) << "the vehicle form is reset after the save";
}

TEST_F(VehicleTest, TheVehicleFormChecksTheOwnerAndTheVehicleBeforeAnythingIsSent)
{
    struct Case {
        const char* what;
        const char* phone;
        const char* name;
        const char* number;
        const char* model;
        const char* email;
        bool requireOwner;
        const char* message; // nullptr: it is sent
    };
    // Each failing row breaks one rule and leaves the other fields good enough to pass. "Ki" has
    // two of the three letters needed; "MH" is refused as a number while "MH1" gets no complaint
    // about it; a single blank counts as no vehicle name. An empty e-mail is fine, but one that is
    // given must be complete. Phone and name may both be missing unless the owner is required.
    const Case cases[] = {
        {"an owner is required by the form", "", "", "MH12AB1234", "Baleno", "", true, "Please enter a valid mobile number (at least 10 digits)"},
        {"a short mobile", "90000", "Kiran Rao", "MH12AB1234", "Baleno", "", false, "Please enter a valid mobile number (at least 10 digits)"},
        {"a name alone asks for the mobile", "", "Kiran Rao", "MH12AB1234", "Baleno", "", false,
         "Please enter a valid mobile number (at least 10 digits)"},
        {"a two-letter name", "9000011111", "Ki", "MH12AB1234", "Baleno", "", false, "Please enter owner name (at least 3 characters)"},
        {"a two-character number", "9000011111", "Kiran Rao", "MH", "Baleno", "", false, "Please enter a valid Vehicle Number"},
        {"no vehicle name", "9000011111", "Kiran Rao", "MH1", " ", "", false, "Please enter Vehicle Name"},
        {"a bad e-mail", "9000011111", "Kiran Rao", "MH12AB1234", "Baleno", "kiran@example", false, "Please enter a valid email address"},
        {"no owner at all, none required", "", "", "MH12AB1234", "Baleno", "", false, nullptr},
        {"all there", "9000011111", "Kiran Rao", "MH12AB1234", "Baleno", "kiran@example.com", true, nullptr},
    };
    auto* c = engine("garage");
    open(c, {}, true, {390, 844});
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // The controller is shared by all rows, so it is reset before the fields are typed and no
        // row builds on the one before.
        vehicles->resetForm();
        vehicles->mobile()->setText(QString::fromUtf8(t.phone));
        vehicles->ownerName()->setText(QString::fromUtf8(t.name));
        vehicles->vehicleNumberController->setText(QString::fromUtf8(t.number));
        vehicles->vehicleNameController->setText(QString::fromUtf8(t.model));
        vehicles->email()->setText(QString::fromUtf8(t.email));
        // Only the checks are run here, without a save: the result is true exactly for the rows
        // without a message.
        EXPECT_EQ(vehicles->validateFields(t.requireOwner, page), t.message == nullptr);
        settle();
        if (t.message) {
            ASSERT_TRUE(host->toast().has_value());
            EXPECT_EQ(host->toast()->text, QString::fromUtf8(t.message));
        }
    }
    // The fields of the last row, which were all good, are still in place, so this passes. After
    // the reset the same controller fails as soon as an owner is required.
    EXPECT_TRUE(vehicles->validateFields(false, page));
    vehicles->resetForm();
    EXPECT_FALSE(vehicles->validateFields(true, page));
    EXPECT_TRUE(vehicles->customerSelectionController->mobileError.peek()) << "the failing field is marked";
}

TEST_F(VehicleTest, SaveVehicleWithoutAnOwnerSendsNothingAndKeepsTheFormOpen)
{
    // The server would accept the vehicle, so a count of zero can only come from the form's own
    // check.
    server.reply("POST", "vehicle_registration", FakeReply::json(R"({"status":1,"message":"Vehicle saved successfully"})"));
    auto* c = engine("garage");
    open(c, {}, true, {390, 844});
    // Started without waiting for its end, so the test can go on and work in the form it opens.
    bx::startDetached(Access::addNewVehicle(*page, QStringLiteral("MH12AB1234")), QStringLiteral("add new vehicle"));
    settle();
    auto* form = top<VehicleForm>();
    ASSERT_NE(form, nullptr);
    // The number was handed over when the form was opened and the name is typed here, which leaves
    // the owner as the one thing missing. The form's submit insists on it, although the
    // controller's check can also be asked to let it pass.
    vehicles->vehicleNameController->setText(QStringLiteral("Baleno"));
    bx::test::run(form->submit());
    settle();
    EXPECT_EQ(sent("vehicle_registration"), 0u);
    // Compares the pointers: it must be the same form, not a new one opened in its place.
    EXPECT_EQ(top<VehicleForm>(), form) << "the form stays open";
    EXPECT_TRUE(vehicles->customerSelectionController->mobileError.peek());
    // Looks at the field on the screen as well, because the controller's flag alone does not show
    // that the error reaches the user.
    auto* phone = host->visible<BorderMobileTextField>(QStringLiteral("mobileField"));
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->props().isError) << "the owner's mobile shows its error";
}

TEST_F(VehicleTest, TheServersAnswerToAVehicleSaveIsToldAsItIs)
{
    struct Case {
        const char* what;
        FakeReply reply;
        bool update;
        bool saved;
        const char* toast;
    };
    // The server's own message wins whenever there is one. Without it the text is built from the
    // action: "Vehicle Registered", with " Updated" for an update and " failed" after a refusal.
    // An HTTP 500 also gets the reason of the status, so a registration ends in "Vehicle
    // Registered failed: Internal Server Error".
    const Case cases[] = {
        {"saved, no message", FakeReply::json(R"({"status":1})"), false, true, "Vehicle Registered"},
        {"updated, no message", FakeReply::json(R"({"status":1})"), true, true, "Vehicle Registered Updated"},
        {"saved with the server's message", FakeReply::json(R"({"status":1,"message":"Vehicle saved successfully"})"), false, true,
         "Vehicle saved successfully"},
        {"refused with a message", FakeReply::json(R"({"status":0,"message":"Vehicle number already exists."})"), false, false,
         "Vehicle number already exists."},
        {"refused without one", FakeReply::json(R"({"status":0})"), false, false, "Vehicle Registered failed"},
        {"update refused without one", FakeReply::json(R"({"status":0})"), true, false, "Vehicle Registered Updated failed"},
        {"an HTTP failure", FakeReply::json(R"({})", 500), false, false, "Vehicle Registered failed: Internal Server Error"},
    };
    auto* c = engine("garage");
    open(c, {}, true, {390, 844});
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // The two actions use different endpoints, so the row's reply has to be set on the one its
        // call will ask.
        server.reply("POST", t.update ? "vehicle_reg_update" : "vehicle_registration", t.reply);
        vehicles->resetForm();
        vehicles->vehicleNumberController->setText(QStringLiteral("MH12AB1234"));
        vehicles->vehicleNameController->setText(QStringLiteral("Baleno"));
        // Calls the controller directly, without a form and its required owner, so the server's
        // answer alone decides the result.
        const bool saved = t.update ? bx::test::run(vehicles->editVehicleRegistration(QStringLiteral("8"), QString(), page))
                                    : bx::test::run(vehicles->vehicleRegistration(QString(), QString(), page));
        settle();
        EXPECT_EQ(saved, t.saved);
        ASSERT_TRUE(host->toast().has_value());
        EXPECT_EQ(host->toast()->text, QString::fromUtf8(t.toast));
        EXPECT_EQ(vehicles->vehicleNumberController->text().isEmpty(), t.saved) << "reset only after a save";
    }
    EXPECT_EQ(lastBody("vehicle_reg_update")["vehicle_id"], "8");
}

TEST_F(VehicleTest, DigitsGiveNoNumberAndTheShortcutWithNothingTypedOpensAnEmptyForm)
{
    auto* c = engine("garage");
    open(c, {}, true, {390, 844});
    // Ten digits in the number field are taken for a phone, so the form must open without a
    // prefilled vehicle number.
    c->vehicleNumberController->setText(QStringLiteral("9812345670"));
    auto* card = page->findChild<VehicleSelectionCard*>();
    card->searchDone.set(true);
    c->vehicleSearchStatus().set(1);
    card->searchText.set(QStringLiteral("9812345670"));
    page->findChild<QPushButton*>("addNewVehicle")->click();
    settle();
    ASSERT_NE(top<VehicleForm>(), nullptr);
    EXPECT_FALSE(top<VehicleForm>()->args().preFilledVehicleNumber.has_value());
    // Closes the first form; otherwise the lookup of the top page below could find it and take it
    // for the one the shortcut opens.
    host->navigator->back(false);
    settle();

    // Empties what the card could hand over: the number, the mobile, the listed vehicles and the
    // chosen one. The form must then get no value at all for number and phone, not an empty text.
    // The country stays set, and its calling code is still passed on.
    c->vehicleNumberController->clear();
    c->mobile().clear();
    c->vehicleList.set({});
    page->chosenVehicle.set(std::nullopt);
    c->mobileCountry.set(Country{.name = QStringLiteral("India"), .code = QStringLiteral("IN"), .callingCode = QStringLiteral("+91")});
    Access::addVehicleShortcut(*page);
    settle();
    auto* form = top<VehicleForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->args().preFilledVehicleNumber.has_value());
    EXPECT_FALSE(form->args().preFilledCustomerPhone.has_value());
    EXPECT_EQ(form->args().preFilledCountryCode, QStringLiteral("+91"));
}

TEST_F(VehicleTest, WithoutTheAddRightsAnEmployeeIsDeniedAndKeepsTheCard)
{
    server.reply("POST", "check_permission", FakeReply::json(rights({"ADD JOB CARD"})));
    auto* c = engine("garage_employee");
    open(c, {}, true, {390, 844});
    auto* rightsHolder = bx::find<EmployeePermissionController>();
    // Waits for the rights to arrive, so the denials below come from a missing right and not from
    // rights that are not there yet.
    ASSERT_TRUE(bx::test::waitUntil([&] { return rightsHolder->permission(QStringLiteral("ADD JOB CARD")); }));
    fillGarageCard(c);
    // The depth before the first action is the measure for all of them: a form that opened would
    // add a page.
    const int depth = host->navigator->depth();

    bx::test::run(Access::openAddCustomer(*page, std::nullopt, QStringLiteral("Ravi")));
    settle();
    EXPECT_EQ(host->navigator->depth(), depth) << "no customer form";
    ASSERT_TRUE(host->toast().has_value());
    EXPECT_EQ(host->toast()->text, QStringLiteral("Permission Denied: You do not have permission to add customers. Please contact your administrator."));

    // Tries both ways to the vehicle form, the search's button action and the shortcut, since each
    // has to ask for the right.
    bx::test::run(Access::addNewVehicle(*page, QStringLiteral("MH12AB1234")));
    Access::addVehicleShortcut(*page);
    settle();
    EXPECT_EQ(host->navigator->depth(), depth) << "no vehicle form";
    // The vehicle and the remark "brakes" were put in by fillGarageCard; a denial must not clear
    // them.
    EXPECT_TRUE(c->selectedVehicle().peek().has_value()) << "the card is kept";
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("brakes"));
}

TEST_F(VehicleTest, TheCustomerFormTakesAPhoneOrANameAndTheNewCustomerIsPicked)
{
    // The reply to the add below has no id, so the new customer's id 21 can only come from this
    // list.
    server.reply("POST", "customer_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":21,"username":"Ravi","phoneno":"9811111111","email":"ravi@example.com"}]})"));
    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"message":"Customer added"})"));
    // Plus sign, blanks, brackets and dashes still make a phone, but a letter makes the text a
    // name, even with a digit in it.
    EXPECT_TRUE(CustomerForm::isPhoneQuery(QStringLiteral("+91 (981) 111-1111")));
    EXPECT_FALSE(CustomerForm::isPhoneQuery(QStringLiteral("Ravi 1")));
    auto* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("MOBILE REPAIR SHOP"));
    open(c, {}, false, {390, 844});
    bx::startDetached(Access::openAddCustomer(*page, std::nullopt, QStringLiteral("9811111111")), QStringLiteral("add customer"));
    settle();
    auto* form = top<CustomerForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->controller()->mobile()->text(), QStringLiteral("9811111111"));
    form->controller()->ownerName()->setText(QStringLiteral("Ravi"));
    bx::test::run(form->save(std::nullopt));
    // The pick belongs to the detached call that opened the form and may finish after save() has
    // returned, so the test waits for it.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->selectedCustomer.peek().has_value(); }));
    EXPECT_EQ(c->selectedCustomer.peek()->id, 21);
    EXPECT_EQ(c->mobile().text(), QStringLiteral("9811111111"));
    EXPECT_TRUE(c->mobileSuccess().peek());
    // The same endpoint also lists the cash and bank accounts, which can come last on a loaded
    // machine: look for the lookup among the list requests, not only the last.
    bool searchedByPhone = false;
    std::string bodies;
    for (const auto& request : server.requestsTo("/api/customer_list")) {
        // Requests without a "search" key give "" here and simply do not match. The bodies are
        // gathered to show in the failure message what was asked instead.
        searchedByPhone = searchedByPhone || request.json().value("search", "") == "9811111111";
        bodies += request.json().dump() + "\n";
    }
    EXPECT_TRUE(searchedByPhone) << "the new customer is looked up by the typed phone; asked:\n" << bodies;
}

} // namespace
