// The customer and the vehicle on the job card page: which parts show, the customer pick's
// vehicle search, the owner's dates, adding a vehicle or a customer and the rights they need.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_vehicle_list_widget.h"
#include "app/widget/screen/jobsheet/cards/vehicle_selection_card.h"
#include "app/widget/screen/vehicle/ui/vehicle_form.h"

#include <QPushButton>

using namespace job_card_page_test;

namespace {

class VehicleTest : public JobCardPageTest {
protected:
    template <class T>
    T* top() const
    {
        return qobject_cast<T*>(host->navigator->currentPage());
    }
    std::string vehicleListReply(std::initializer_list<std::pair<int, const char*>> rows)
    {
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
    host.reset();
    settle();
    auto* shop = engine("shop");
    shop->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    open(shop);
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
    EXPECT_EQ(lastBody("garage_shop_vehicle_list")["search"], "9812345670");
    EXPECT_EQ(c->vehicleList.peek().size(), 2);

    c->selectedVehicle().set(c->vehicleList.peek().first());
    bx::test::run(Access::customerPicked(*page, customer(4, "Gujarat", "")));
    EXPECT_TRUE(c->vehicleList.peek().isEmpty()) << "an empty phone empties the list";
    EXPECT_FALSE(c->selectedVehicle().peek().has_value());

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
    QWidget* holder = list->parentWidget();
    EXPECT_FALSE(holder->isVisible());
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
    const Case cases[] = {{"1990-05-21", QDate(1990, 5, 21)}, {"1990-05-21T10:00:00", QDate(1990, 5, 21)}, {"21-05-1990", QDate(1990, 5, 21)},
                          {"21/05/1990", std::nullopt}};
    auto* c = engine("garage");
    open(c);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        const QDate before(2000, 1, 1);
        c->birthDate().set(before);
        GarageVehicleListData v = vehicle(5);
        v.username = QStringLiteral(" Asha ");
        v.birthdayDate = bx::json::AnyValue(ordered_json(t.text));
        bx::test::run(Access::searchPicked(*page, v));
        EXPECT_EQ(c->birthDate().peek(), t.read.value_or(before));
        EXPECT_EQ(c->ownerName().text(), QStringLiteral("Asha"));
    }
}

TEST_F(VehicleTest, AddNewVehicleOpensTheFormWithTheNumberAndSearchesItAfterTheSave)
{
    server.reply("POST", "vehicle_registration", FakeReply::json(R"({"status":1,"message":"Vehicle Registered"})"));
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleListReply({{8, "MH12AB1234"}})));
    auto* c = engine("garage");
    open(c, {}, true, {390, 844});
    auto* card = page->findChild<VehicleSelectionCard*>();
    ASSERT_NE(card, nullptr);
    c->vehicleNumberController->setText(QStringLiteral("mh12ab1234"));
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
    EXPECT_EQ(vehicleForm->args().preFilledVehicleNumber, QStringLiteral("MH12AB1234"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), "job_card_page/vehicle_form_390").size() > 0);
    bx::test::run(vehicleForm->submit());
    settle();
    ASSERT_EQ(sent("garage_shop_vehicle_list"), 1u);
    EXPECT_EQ(lastBody("garage_shop_vehicle_list")["search"], "MH12AB1234");
    EXPECT_EQ(c->vehicleList.peek().size(), 1);
}

TEST_F(VehicleTest, DigitsGiveNoNumberAndTheShortcutWithNothingTypedOpensAnEmptyForm)
{
    auto* c = engine("garage");
    open(c, {}, true, {390, 844});
    c->vehicleNumberController->setText(QStringLiteral("9812345670"));
    auto* card = page->findChild<VehicleSelectionCard*>();
    card->searchDone.set(true);
    c->vehicleSearchStatus().set(1);
    card->searchText.set(QStringLiteral("9812345670"));
    page->findChild<QPushButton*>("addNewVehicle")->click();
    settle();
    ASSERT_NE(top<VehicleForm>(), nullptr);
    EXPECT_FALSE(top<VehicleForm>()->args().preFilledVehicleNumber.has_value());
    host->navigator->back(false);
    settle();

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
    ASSERT_TRUE(bx::test::waitUntil([&] { return rightsHolder->permission(QStringLiteral("ADD JOB CARD")); }));
    fillGarageCard(c);
    const int depth = host->navigator->depth();

    bx::test::run(Access::openAddCustomer(*page, std::nullopt, QStringLiteral("Ravi")));
    settle();
    EXPECT_EQ(host->navigator->depth(), depth) << "no customer form";
    ASSERT_TRUE(host->toast().has_value());
    EXPECT_EQ(host->toast()->text, QStringLiteral("Permission Denied: You do not have permission to add customers. Please contact your administrator."));

    bx::test::run(Access::addNewVehicle(*page, QStringLiteral("MH12AB1234")));
    Access::addVehicleShortcut(*page);
    settle();
    EXPECT_EQ(host->navigator->depth(), depth) << "no vehicle form";
    EXPECT_TRUE(c->selectedVehicle().peek().has_value()) << "the card is kept";
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("brakes"));
}

TEST_F(VehicleTest, TheCustomerFormTakesAPhoneOrANameAndTheNewCustomerIsPicked)
{
    server.reply("POST", "customer_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":21,"username":"Ravi","phoneno":"9811111111","email":"ravi@example.com"}]})"));
    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"message":"Customer added"})"));
    EXPECT_TRUE(CustomerForm::isPhoneQuery(QStringLiteral("+91 (981) 111-1111")));
    EXPECT_FALSE(CustomerForm::isPhoneQuery(QStringLiteral("Ravi 1")));
    auto* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("MOBILE REPAIR SHOP"));
    open(c, {}, false, {390, 844});
    bx::startDetached(Access::openAddCustomer(*page, std::nullopt, QStringLiteral("9811111111")), QStringLiteral("add customer"));
    settle();
    auto* form = top<CustomerForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->fieldText(QStringLiteral("phoneno")), QStringLiteral("9811111111"));
    form->field(QStringLiteral("username"))->controller()->setText(QStringLiteral("Ravi"));
    bx::test::run(form->save());
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->selectedCustomer.peek().has_value(); }));
    EXPECT_EQ(c->selectedCustomer.peek()->id, 21);
    EXPECT_EQ(c->mobile().text(), QStringLiteral("9811111111"));
    EXPECT_TRUE(c->mobileSuccess().peek());
    EXPECT_EQ(lastBody("customer_list")["search"], "9811111111");
}

} // namespace
