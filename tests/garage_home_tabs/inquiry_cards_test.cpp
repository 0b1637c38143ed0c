// The Inquiry tab's customer cards painted by the home's list: their values, their actions by
// home, the remark thread that opens over the list with one remark controller that goes with
// it, a listed card's controller leaving with the card; the employee's used-vehicle tile; and
// the job card row's new employee through the employee form.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/screens/garage/garage_home/garage_home_tabs.h"
#include "app/screens/home/inquiry_cards_tab.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/controller/remark/generic_remark_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/employee/controllers/generic_employee_controller.h"
#include "app/widget/screen/employee/ui/employee_form.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/remark/generic_remark_screen.h"
#include "platform/state/registry.h"

#include <QLabel>
#include <QPushButton>

#include <nlohmann/json.hpp>

using namespace first_screens_test;
using nlohmann::ordered_json;

namespace {

using LeadCard = InquiryCards::LeadCard;

// Lead 7 carries every value a card can show, while lead 8 has only an id and a phone number, so
// its card shows the defaults for name, status and vehicles. openInquiries waits for exactly these
// two rows, so a lead added here also means changing that count.
const char* kLeads = R"({"status":1,"total_page":1,"leads":[
  {"id":7,"name":"Suresh Iyer","status":"New Lead","time_ago":"today","phoneno":"9834567892","countryCode":"+91","email":"suresh@example.com",
   "company_name":"Iyer Logistics","location":"Pune",
   "vehicle_list":[{"vehicle_number":"MH12AB1234","vehicle_name":"City","company_brand":"Honda"},{"vehicle_number":"MH13"},{"vehicle_number":"MH14"}]},
  {"id":8,"phoneno":"9845678903"}]})";

// The tag of a remark controller is the lead's id written as text, so registered("7") asks whether
// the thread controller of the first lead in kLeads is alive.
bool registered(const char* lead) { return bx::isRegistered<GenericRemarkController>(QString::fromLatin1(lead)); }

} // namespace

// Each test here starts from the scripted replies of SetUp. Those that need the list open a home
// with openInquiries and reach its cards through cardAt, while idle and lastBodyTo keep the
// requests of one step apart from those of the step before.
class InquiryCardsTest : public FirstScreensTest {
protected:
    void SetUp() override
    {
        FirstScreensTest::SetUp();
        server.reply("POST", "lead_list", FakeReply::json(kLeads));
        // One remark is enough for the thread to load; the tests look at the request and the
        // controller, not at the remark's text.
        server.reply("POST", "garage_shop_customer_lead_remark_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":1,"remark":"Called back","status":"Interested"}]})"));
        server.reply("POST", "garage_shop_activity_list", FakeReply::json(R"({"status":1,"data":[]})"));
    }

    // Tab 3 is the Inquiry tab in both homes. The cast gives null while the tab has no card list,
    // so callers check it before use.
    CardListView* rows() const { return qobject_cast<CardListView*>(genericHome()->state()->rowView(3)); }
    // The painted card filled with row `row`.
    LeadCard* cardAt(int row) const
    {
        // The list's delegate hands out the entry widget for a model index and the lead card is
        // searched for inside it. Null comes back when the list, the entry or the lead card is
        // absent, which is why each test asserts the result before reading it.
        CardListView* view = rows();
        QWidget* entry = view ? view->cardDelegate()->cardFor(view->model()->index(row, 0)) : nullptr;
        return entry ? entry->findChild<LeadCard*>() : nullptr;
    }
    // Returns true once the tab's model holds both leads of kLeads, and false when that does not
    // happen within the wait. The view and its model are tested at each poll, since either may not
    // exist yet right after changeTab.
    bool openInquiries(const char* route, int width)
    {
        open(route, width);
        genericHome()->state()->changeTab(3, false);
        return waitUntil([&] {
            settle(1);
            return rows() && rows()->model() && rows()->model()->rowCount() == 2;
        });
    }
    // Waits for the running requests to end and then settles, so that what their replies set off
    // is handled too. Calling it before clearRequests keeps a late request of the previous step
    // from being counted in the next check.
    void idle()
    {
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        settle();
    }
    // Gives the newest body when an endpoint was called several times. With no request it gives a
    // null JSON, on which value() throws, so a test first waits for the request to arrive.
    ordered_json lastBodyTo(const char* endpoint) const
    {
        const auto sent = server.requestsTo(std::string("/api/") + endpoint);
        return sent.empty() ? ordered_json() : sent.back().json();
    }
};

TEST_F(InquiryCardsTest, EachLeadIsACustomerCardWithItsNameStatusAndFirstVehicle)
{
    ASSERT_TRUE(openInquiries("/garage", 1280));
    struct Row {
        int row;
        const char* name;
        const char* status;
        // No vehicle is expected as nullopt, not as an empty text, so the two are told apart by
        // the comparison below.
        std::optional<QString> vehicle;
        qint64 vehicles;
    };
    // Lead 7 has three vehicles: the first is written as brand, name and number, and the other 3 -
    // 1 = 2 become "+2 more". The count stays 3, as it includes the first.
    for (const Row& r : {Row{0, "Suresh Iyer", "New Lead", QStringLiteral("Honda City MH12AB1234 +2 more"), 3},
                         Row{1, "Unknown Customer", "", std::nullopt, 0}}) {
        SCOPED_TRACE(r.row);
        LeadCard* card = cardAt(r.row);
        ASSERT_NE(card, nullptr);
        const LeadCard::Props& p = card->props();
        EXPECT_EQ(card->displayName(), QString::fromLatin1(r.name));
        // For the owner a missing status is present but empty. The employee's home reads the same
        // lead as "Pending", which the activity test checks.
        EXPECT_EQ(p.getStatus(p.item), std::optional(QString::fromLatin1(r.status)));
        EXPECT_EQ(card->currentStatus.peek(), QString::fromLatin1(r.status)) << "the painted card shows the row's own status";
        EXPECT_EQ(p.getVehicleInfo(p.item), r.vehicle);
        EXPECT_EQ(p.getVehicleCount(p.item), std::optional<qint64>(r.vehicles));
        EXPECT_TRUE(p.showRemark);
        EXPECT_TRUE(p.hideStatusBanner);
        // These flags hold for both rows, so they do not depend on whether the lead has vehicles;
        // row 0 hides its vehicle info although getVehicleInfo returns a text.
        EXPECT_TRUE(p.hideVehicleInfo->peek());
        EXPECT_TRUE(p.hideMeterInfo->peek());
        EXPECT_EQ(p.index, std::optional(r.row));
    }
    // Checked only after both cards were filled. A LeadCard built directly from propsFor does
    // register a controller, as the later test with leads 601 and 602 shows, so the list's painted
    // cards must differ from it here.
    EXPECT_FALSE(registered("7"));
    EXPECT_FALSE(registered("8")) << "painting the rows registers no remark thread";
    saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/inquiry_cards_1280"));
}

// At 390 wide the card has separate labels for the vehicle number and the vehicle details. The "+2
// more" belongs to the first alone, or the reader would see the count twice.
TEST_F(InquiryCardsTest, TheNarrowCardCountsTheOtherVehiclesOnce)
{
    ASSERT_TRUE(openInquiries("/garage", 390));
    LeadCard* card = cardAt(0);
    ASSERT_NE(card, nullptr);
    // Several labels may share an object name, so the first one that is not hidden within the card
    // is read. With none shown the result is a null text, which also passes the check that the
    // details do not contain "more".
    const auto shown = [card](const char* name) -> QString {
        for (QLabel* l : card->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (!generic_home_detail::isPartHidden(l, card))
                return l->text();
        return QString();
    };
    EXPECT_EQ(shown("vehicleNumber"), "Honda City MH12AB1234 +2 more");
    EXPECT_FALSE(shown("vehicleDetails").contains(QStringLiteral("more"))) << shown("vehicleDetails").toStdString();
    saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/inquiry_cards_390"));
}

// The same tap must ask for a different action_modal in each home: "customer_lead" for the owner
// and "lead" for the employee. Both homes run in one test, so each pass has to take its home down
// completely before the next one opens.
TEST_F(InquiryCardsTest, TheActivityOfALeadIsTheOwnersCustomerLeadAndTheEmployeesLead)
{
    struct Home {
        const char* route;
        const char* kind;
        const char* blankStatus;
    };
    for (const Home& h : {Home{"/garage", "customer_lead", ""}, Home{"/employee", "lead", "Pending"}}) {
        SCOPED_TRACE(h.route);
        // The employee's permission is set before the route opens, so the home is built with it in
        // place.
        if (QLatin1String(h.route) == QLatin1String("/employee"))
            employeeWith({"ACTIVITY"});
        ASSERT_TRUE(openInquiries(h.route, 1280));
        LeadCard* blank = cardAt(1);
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->props().getStatus(blank->props().item), std::optional(QString::fromLatin1(h.blankStatus)));
        LeadCard* card = cardAt(0);
        ASSERT_NE(card, nullptr);
        // A copy of the props, so the item and its action stay usable even if the painted card is
        // filled again during the waits that follow.
        const LeadCard::Props props = card->props();
        idle();
        server.clearRequests();
        run(props.onActivity(props.item));
        ASSERT_TRUE(waitUntil([&] {
            settle(1);
            return !server.requestsTo("/api/garage_shop_activity_list").empty();
        }));
        const ordered_json body = lastBodyTo("garage_shop_activity_list");
        EXPECT_EQ(body.value("action_modal", ""), h.kind);
        // The id is searched for in the dumped JSON, so both the number 7 and the text "7" are
        // accepted. A missing lead_id dumps as "null" and fails.
        EXPECT_EQ(body.value("lead_id", ordered_json()).dump().find('7') != std::string::npos, true) << body.dump();
        idle();
        // The home goes first, then the deletions it left pending, and last the clock moves 5 ms
        // beyond kLockReleaseMs, so that a dialog lock left by this pass cannot hold back the next
        // one.
        host.reset();
        feature_test::flushDeletes();
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
        settle();
    }
}

// Follows one thread from the tap on row 0 to its closing, at a wide and a narrow width. The
// controller must appear for the tapped lead alone and be gone once the thread is closed,
// otherwise the second width would start with the first one's controller.
TEST_F(InquiryCardsTest, TheStatusButtonOpensTheThreadOverTheListWithOneControllerThatLeavesWithIt)
{
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(openInquiries("/garage", width));
        idle();
        server.clearRequests();
        ASSERT_TRUE(generic_home_detail::tapCardChild(rows(), 0, QStringLiteral("customerStatusButton")));
        ASSERT_TRUE(waitUntil([&] {
            settle(1);
            return host->visible<GenericRemarkScreen>(QString()) != nullptr;
        }));
        auto* screen = host->visible<GenericRemarkScreen>(QString());
        EXPECT_EQ(screen->props().leadId, std::optional(QStringLiteral("7")));
        // The thread starts from the status of the tapped row, so it has this value before any
        // remark has been read.
        EXPECT_EQ(screen->props().initialStatus, std::optional(QStringLiteral("New Lead")));
        EXPECT_TRUE(registered("7"));
        EXPECT_FALSE(registered("8"));
        // Opening the thread is what sends this request; the log was cleared just before the tap,
        // so an earlier one cannot satisfy the wait.
        ASSERT_TRUE(waitUntil([&] { return !server.requestsTo("/api/garage_shop_customer_lead_remark_list").empty(); }));
        idle();
        saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/inquiry_remarks_%1").arg(width));

        auto* close = host->visible<QPushButton>(QStringLiteral("leadRemarkClose"));
        ASSERT_NE(close, nullptr);
        close->click();
        ASSERT_TRUE(waitUntil([&] {
            settle(1);
            return AppDialogHelper::openCount() == 0;
        }));
        // The dialog count reaches zero before widgets with a deferred deletion are gone, so they
        // are flushed before the registry is asked about the controller.
        feature_test::flushDeletes();
        settle();
        EXPECT_FALSE(registered("7")) << "the thread's controller leaves with the thread";
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
        settle();
        host.reset();
        feature_test::flushDeletes();
        settle();
    }
}

TEST_F(InquiryCardsTest, AListedCardKeepsOneControllerAndItLeavesWhenTheCardChangesLeadOrGoes)
{
    // The host is made without opening a route, so there is no home and no list, and the
    // controllers seen below come from the card built here.
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    LeadListLeads first;
    first.id = 601;
    first.status = QStringLiteral("New Lead");
    // Copied from the first lead with only the id changed, so the id alone must be enough to make
    // the card change its controller.
    LeadListLeads second = first;
    second.id = 602;
    // The card is created without a parent, so the test owns it and deletes it itself further
    // down.
    auto* card = new LeadCard(InquiryCards::propsFor(first, 0, {}, false));
    EXPECT_TRUE(registered("601"));
    EXPECT_EQ(card->remarkTag(), QStringLiteral("601"));
    idle();
    card->setItem(second);
    EXPECT_FALSE(registered("601")) << "the old lead's controller left";
    EXPECT_TRUE(registered("602"));
    // Setting the same lead again must not drop the controller: 602 stays registered, whereas the
    // step from 601 to 602 replaced it.
    card->setItem(second);
    EXPECT_TRUE(registered("602")) << "the same lead keeps its controller";
    idle();
    delete card;
    feature_test::flushDeletes();
    EXPECT_FALSE(registered("602"));
}

TEST_F(InquiryCardsTest, TheEmployeesNarrowVehicleTileOfAUsedVehicleDealerOpensTheDealersVehicles)
{
    // Takes the registered profile controller or registers a new one, so the profile set below
    // reaches the same object that the home looks up.
    auto* profile = bx::findOrPut<ProfileDetailController>([] { return new ProfileDetailController; });
    struct Case {
        const char* category;
        const char* title;
        bool dealerMode;
    };
    for (const Case& c : {Case{"Automobile", "Vehicle", false}, Case{"USED VEHICLE DEALERS", "Used Vehicle", true}}) {
        SCOPED_TRACE(c.category);
        employeeWith({"VIEW VEHICLE"});
        open("/employee", 390);
        GetAllProfileProfileBussinessProfileData business;
        business.categoryName = QString::fromLatin1(c.category);
        // The profile is set after the home has opened, so the tile has to follow a category that
        // arrives late instead of reading it once while being built.
        profile->businessProfiles.set({business});
        settle();
        EXPECT_EQ(GarageHomeTabs::isUsedVehicleDealer(), c.dealerMode);
        StatCardTile* tile = nullptr;
        // "Vehicle" is part of both expected titles, so this search finds the tile in either case
        // and the exact title is compared afterwards. Hidden tiles and tiles without a value are
        // passed over.
        for (StatCardTile* t : host->findChildren<StatCardTile*>())
            if (t->isVisible() && t->card().value && t->titleText().contains(QStringLiteral("Vehicle")))
                tile = t;
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->titleText(), QString::fromLatin1(c.title));
        idle();
        tile->card().onTap();
        settle();
        EXPECT_EQ(bx::Navigation::currentRoute(), QStringLiteral("/vehiclelist"));
        const QVariantMap args = bx::Navigation::arguments().toMap();
        // An ordinary business passes no mode: a key missing from the map reads as an empty text,
        // which equals the expected QString().
        EXPECT_EQ(args.value(QStringLiteral("vehicle_mode")).toString(), c.dealerMode ? QStringLiteral("used_vehicle_dealer") : QString());
        idle();
        host.reset();
        feature_test::flushDeletes();
        settle();
    }
}

TEST_F(InquiryCardsTest, TheJobCardRowsNewEmployeeIsTheEmployeeFormAndASaveReloadsTheOwnersEmployees)
{
    server.reply("POST", "garage_shop_jobcard_list",
                 FakeReply::json(R"({"status":1,"total_page":1,"data":[{"id":41,"job_card_number":"JC-41","status":"Pending",
                    "vehicle_info":{"vehicle_number":"MH12AB1234"},"shopcustomer":{"username":"Anil Sharma","phoneno":"9812345670"}}]})"));
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(R"({"status":1,"total_page":1,"data":[{"id":5,"username":"Meena"}]})"));
    server.reply("POST", "employee_add_update", FakeReply::json(R"({"status":1,"message":"Employee registered","employee":{"id":9}})"));
    open("/garage", 390);
    // Tab 0 holds the job cards; its single scripted row must be in the model before a card can be
    // asked for.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        auto* view = qobject_cast<CardListView*>(genericHome()->state()->rowView(0));
        return view && view->model() && view->model()->rowCount() == 1;
    }));
    auto* view = qobject_cast<CardListView*>(genericHome()->state()->rowView(0));
    QWidget* card = view->cardDelegate()->cardFor(view->model()->index(0, 0));
    auto* chip = card ? card->findChild<EmployeeAssignChipState*>() : nullptr;
    ASSERT_NE(chip, nullptr);
    // The painted card is filled again while the page opens: the action is the test's own copy.
    const std::function<void()> addNew = chip->inputs().onAddNew;
    // Calling an empty std::function throws, so the test stops here when the chip offers no action
    // for a new employee.
    ASSERT_TRUE(addNew);
    idle();
    addNew();
    settle();
    EXPECT_EQ(bx::Navigation::currentRoute(), QStringLiteral("/employeelist"));
    auto* form = host->visible<EmployeeForm>(QStringLiteral("employeeForm"));
    ASSERT_NE(form, nullptr);
    // A verified person with what every rule asks for.
    GenericEmployeeController* c = form->controller();
    ASSERT_NE(c, nullptr);
    // The verified flags are set directly, so the test needs no one-time password exchange to get
    // through the form's checks.
    c->isMobileVerified.set(true);
    c->isEmailVerified.set(true);
    c->profileImageUrl.set(QStringLiteral("https://cdn.example/p.jpg"));
    c->locationController->setText(QStringLiteral("MG Road, Pune"));
    c->addressController->setText(QStringLiteral("12 MG Road"));
    c->selectedJobTitle.set(EmployeeJobTitleListEmployeeJobTitle{.id = 1, .name = QStringLiteral("Mechanic")});
    c->selectNonePermissions();
    form->otpController()->nameController->setText(QStringLiteral("Ravi Kumar"));
    form->otpController()->mobileController->setText(QStringLiteral("9867890125"));
    // Cleared after the form has opened, so an employee list loaded on the way here cannot be
    // taken for the reload that the save must cause.
    server.clearRequests();
    run(c->submitEmployeeData(QStringLiteral("+91"), QString(), QStringLiteral("9867890125"), QStringLiteral("Ravi Kumar"), {}, {}));
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return !server.requestsTo("/api/garage_shop_employee_list").empty();
    })) << "the owner's saved employee reloads the employees";
    const auto saved = server.requestsTo("/api/employee_add_update");
    // One submit must send one save. The part is then checked for null before its content is read.
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_NE(saved[0].part("username"), nullptr);
    EXPECT_EQ(saved[0].part("username")->content, "Ravi Kumar");
    idle();
}
