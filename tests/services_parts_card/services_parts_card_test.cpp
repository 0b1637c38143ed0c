// The picked-items card over a job sheet engine: its frame and Add label for every mix of
// flags and rows, the Add action by mouse and keys and under the lock, what each kind of row
// shows, the AMC quantity stepper, the employee's work checks and the owner's assignment.

#include "tests/services_parts_card/services_card_test_support.h"

#include "app/pages/app_pages.h"
#include "app/utils/navigation/app_navigation.h"

#include <gtest/gtest.h>

using namespace services_card_test;

namespace {

// With no visible pick the label is "Add " and the enabled kinds joined by " & ", or "Add Items"
// if no kind is enabled. With picks it names the visible kinds that have some, joined by ", ",
// then " Added": 1 service and 2 parts give "Services, Parts Added". Spare parts have the shorter
// name "Parts" there.
TEST_F(ServicesCardTest, FrameAndAddLabelFollowTheFlagsAndTheRows)
{
    // The cases fill this by position: the three kind flags and viewOnly, the number of picks per
    // kind, then whether the card and its placeholder show and the expected label. A new field has
    // to keep that order in each row.
    struct Case {
        const char* what;
        bool complaints, services, parts, viewOnly;
        int pickedComplaints, pickedServices, pickedParts;
        bool shown, placeholder;
        QString label;
    };
    const Case cases[] = {
        {"nothing, all kinds", true, true, true, false, 0, 0, 0, true, true, "Add Complaints & Services & Spare Parts"},
        {"nothing, no kind", false, false, false, false, 0, 0, 0, true, true, "Add Items"},
        {"one complaint, parts off", true, true, false, false, 1, 0, 0, true, false, "Complaints Added"},
        {"nothing, parts off", true, true, false, false, 0, 0, 0, true, true, "Add Complaints & Services"},
        {"services and parts", true, true, true, false, 0, 1, 2, true, false, "Services, Parts Added"},
        {"parts picked but hidden", true, true, false, false, 0, 0, 2, true, true, "Add Complaints & Services"},
        {"view only without rows", true, true, true, true, 0, 0, 0, false, false, "<none>"},
        {"view only with rows", true, true, true, true, 1, 0, 0, true, false, "<none>"},
    };
    for (const Case& k : cases) {
        auto* c = engine("garage");
        auto* p = pickerOf(c);
        QList<ComplainListComplaints> complaints;
        // Each pick gets an id of its own, counted up from 100 here, from 7 for services and from
        // 30 for parts.
        for (int i = 0; i < k.pickedComplaints; ++i)
            complaints << complaint(100 + i, "Noise");
        QList<ServiceListVehicleService> services;
        for (int i = 0; i < k.pickedServices; ++i)
            services << service(7 + i, 500);
        QList<VehicleProductListVehicleProducts> parts;
        for (int i = 0; i < k.pickedParts; ++i)
            parts << part(30 + i, 150);
        p->selectedComplaints.set(complaints);
        p->selectedServices.set(services);
        p->selectedVehicleProducts.set(parts);
        show({.controller = c, .showComplaints = k.complaints, .showServices = k.services, .showSpareParts = k.parts, .viewOnly = k.viewOnly});
        EXPECT_EQ(card->isVisible(), k.shown) << k.what;
        if (!k.shown)
            EXPECT_EQ(card->sizeHint().height() <= 0 || !card->isVisible(), true) << k.what;
        // Picks of a hidden kind do not replace the placeholder: two parts with showSpareParts off
        // still count as an empty card.
        EXPECT_EQ(shown(QStringLiteral("servicesPlaceholder")) != nullptr, k.placeholder) << k.what;
        EXPECT_EQ(addLabel(), k.label) << k.what;
        if (k.shown && !k.viewOnly)
            EXPECT_EQ(card->getButtonText(), k.label) << k.what;
        host.reset();
        settle();
    }
}

// The add button of an empty card names all three kinds; it wraps that text inside the card at
// both widths instead of cutting it.
TEST_F(ServicesCardTest, TheLongAddTextFitsTheEmptyCardAtBothWidths)
{
    // One engine with nothing picked serves both widths; only the window and the card are made
    // anew.
    auto* c = engine("garage");
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        show({.controller = c, .showComplaints = true, .showServices = true, .showSpareParts = true}, width);
        auto* text = shown<QLabel>(QStringLiteral("addItemsLabel"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QStringLiteral("Add Complaints & Services & Spare Parts"));
        // The label may sit several widgets deep, so its rectangle is moved into the card's
        // coordinates before the two are compared.
        const QRect inCard(text->mapTo(card, QPoint(0, 0)), text->size());
        EXPECT_TRUE(card->rect().contains(inCard)) << "the label runs out of the card";
        // The height a wrapped label needs depends on the width it got, while an unwrapped one
        // needs a single line.
        const int needed = text->wordWrap() ? text->heightForWidth(text->width()) : text->fontMetrics().height();
        EXPECT_LE(needed, text->height()) << "wrapped lines are cut off";
        // Without wrapping the whole text has to fit the width. With wrapping any positive width
        // will do, since the height check above catches lost lines.
        EXPECT_GE(text->width(), text->wordWrap() ? 1 : text->fontMetrics().horizontalAdvance(text->text())) << "the text is cut";
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("services_parts_card/empty_card_%1").arg(width)).isEmpty());
        host.reset();
        settle();
    }
}

// The limit lies between four and five rows counted over all kinds: 2 complaints and 2 services
// show in full, and one part more brings the scroll area.
TEST_F(ServicesCardTest, TheCardChecksErrorDrawsTheErrorFrameAndFiveRowsScroll)
{
    auto* c = engine("garage");
    auto* p = pickerOf(c);
    show({.controller = c});
    EXPECT_FALSE(shown(QStringLiteral("servicesPlaceholder"))->property("errorLook").toBool());
    c->serviceSelectionError.set(true);
    settle();
    EXPECT_TRUE(shown(QStringLiteral("servicesPlaceholder"))->property("errorLook").toBool());

    // The error is still set when the rows arrive, so the look has to pass from the placeholder to
    // the frame without being raised again.
    p->selectedComplaints.set({complaint(1, "Noise"), complaint(2, "Leak")});
    p->selectedServices.set({service(7, 500), service(8, 300)});
    settle();
    EXPECT_TRUE(shown(QStringLiteral("servicesCardFrame"))->property("errorLook").toBool());
    EXPECT_EQ(shown(QStringLiteral("servicesRowScroll")), nullptr) << "4 rows show at full height";

    p->selectedVehicleProducts.set({part(30, 150)});
    settle();
    auto* scroll = shown<QScrollArea>(QStringLiteral("servicesRowScroll"));
    ASSERT_NE(scroll, nullptr) << "5 rows scroll";
    EXPECT_LE(scroll->maximumHeight(), 280);
    EXPECT_LE(scroll->height(), 280);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // 2 complaints, 2 services and 4 parts make eight rows, enough to be taller than the 280
    // pixels the scroll area may take.
    p->selectedVehicleProducts.set({part(30, 150), part(31, 150), part(32, 150), part(33, 150)});
    settle();
    // Looked up again because the change of rows may have replaced the scroll area.
    scroll = shown<QScrollArea>(QStringLiteral("servicesRowScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_LE(scroll->height(), 280);
    EXPECT_GT(scroll->widget()->height(), scroll->viewport()->height()) << "eight rows do not fit: the list scrolls";
}

// One counter runs through the whole test: 1 after the click, 3 after Enter and Space, 4 after the
// Tab focus, still 4 under the lock, and 5 once the lock is lifted.
TEST_F(ServicesCardTest, AddRunsOnClickEnterSpaceAndFocusButNotUnderTheLock)
{
    auto* c = engine("garage");
    pickerOf(c)->selectedServices.set({service(7, 500)});
    int added = 0;
    // The card is bound to this shared value, so the lock can be switched while the card is on
    // screen, without a new show().
    auto locked = std::make_shared<bx::Rx<bool>>(false);
    show({.controller = c, .onAddItems = [&] { ++added; }, .isDelivered = bx::Bound<bool>(locked)});

    click(shown(QStringLiteral("addItemsStrip")));
    EXPECT_EQ(added, 1);
    KeyboardFocusHelper* strip = wrapperOf(QStringLiteral("addItemsStrip"));
    ASSERT_NE(strip, nullptr);
    // The keys go to the wrapper around the strip, as that is the widget that takes the focus and
    // handles them.
    QTest::keyClick(strip, Qt::Key_Return);
    QTest::keyClick(strip, Qt::Key_Space);
    EXPECT_EQ(added, 3);

    // Tabbing onto Add opens it once.
    strip->clearFocus();
    // The focus was dropped first because Qt sends no focus-in event to a widget that already has
    // the focus.
    settle();
    strip->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(added, 4);

    locked->set(true);
    settle();
    click(shown(QStringLiteral("addItemsStrip")));
    // The strip may have been rebuilt when the lock changed, so the old wrapper pointer is not
    // used again.
    strip = wrapperOf(QStringLiteral("addItemsStrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isFocusStop());
    QTest::keyClick(strip, Qt::Key_Return);
    EXPECT_EQ(added, 4) << "the delivered card's strip reacts to neither taps nor keys";

    // Emptying the selection swaps the strip for the placeholder, which has its own button; the
    // lock is still on, so that second way in is checked too.
    pickerOf(c)->selectedServices.set({});
    settle();
    click(shown(QStringLiteral("addItemsButton")));
    EXPECT_EQ(added, 4) << "the placeholder's button does nothing under the lock";
    locked->set(false);
    settle();
    click(shown(QStringLiteral("addItemsButton")));
    EXPECT_EQ(added, 5);
}

// No onAddItems is given, so the card falls back to opening the selection sheet itself. The
// sheet's tabs must follow the card's flags: with spare parts off, that tab is missing.
TEST_F(ServicesCardTest, WithoutItsOwnActionAddOpensTheSheetWithTheCardsKinds)
{
    auto* c = engine("garage");
    show({.controller = c, .showComplaints = true, .showServices = true, .showSpareParts = false});
    click(shown(QStringLiteral("addItemsButton")));
    // Searched from the window, not through shown(), because the sheet is not a child of the card.
    auto* sheet = host->findChild<GenericServiceSelectionScreen*>(QStringLiteral("genericServiceSelectionScreen"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->tabLabels().contains(QStringLiteral("Complaints")));
    EXPECT_TRUE(sheet->tabLabels().contains(QStringLiteral("Services")));
    EXPECT_FALSE(sheet->tabLabels().contains(QStringLiteral("Spare Parts")));
}

// Each service stands for one price rule: 7 has a plain price, 8 is covered by an AMC, 9 has its
// price typed over with 0, and 10 costs nothing from the start. The part has both a typed price
// and a typed quantity.
TEST_F(ServicesCardTest, RowsShowKindQuantityPricesAndCommissions)
{
    auto* c = engine("garage");
    auto* p = pickerOf(c);
    // The record keeps its price of 900, yet the row shows "₹0 (AMC)": the AMC flag, a text "1",
    // outranks the price.
    auto amc = service(8, 900);
    amc.isAmcService = QStringLiteral("1");
    auto typedZero = service(9, 400);
    auto free = service(10, 0);
    p->selectedComplaints.set({complaint(1, "Brake noise")});
    p->selectedServices.set({service(7, 500), amc, typedZero, free});
    p->selectedVehicleProducts.set({part(30, 99)});
    // A typed 0 counts as a price and does not fall back to the record's 400, so row 9 shows "₹0".
    // In the same way the part's typed 150 replaces its 99, and 2 × 150 gives the row's ₹300.
    p->getPriceController(9, QStringLiteral("400"))->setText(QStringLiteral("0"));
    p->getvehicleproductsPriceController(30, QStringLiteral("99"))->setText(QStringLiteral("150"));
    p->getVehicleProductQuantityController(30, 1.0)->set(2.0);
    // Serves services and parts alike, by id. A plain number gets the currency symbol in front and
    // "10%" stays as it is; blank text and no value both leave the commission line out.
    const auto commissions = [](qint64 id) -> std::optional<QString> {
        if (id == 7)
            return QStringLiteral("50");
        if (id == 8)
            return QStringLiteral("10%");
        if (id == 30)
            return QStringLiteral("  ");
        return std::nullopt;
    };
    // QString::number() writes 150.0 as "150", so the "2.0" in the part's subtitle shows that the
    // quantity does not pass through this formatter.
    show({.controller = c, .formatAmount = [](double v) { return QString::number(v); }, .serviceCommissionLabel = commissions,
          .partCommissionLabel = commissions});

    EXPECT_EQ(rowText(QStringLiteral("complaintRow_1"), "rowTitle"), QStringLiteral("Brake noise"));
    EXPECT_EQ(rowText(QStringLiteral("complaintRow_1"), "rowSubtitle"), QStringLiteral("Complaint"));
    EXPECT_EQ(rowText(QStringLiteral("serviceRow_7"), "rowSubtitle"), QStringLiteral("Service · Qty: 1"));
    EXPECT_EQ(rowText(QStringLiteral("partRow_30"), "rowSubtitle"), QStringLiteral("Part · Qty: 2.0 × ₹150"));
    EXPECT_EQ(rowText(QStringLiteral("partRow_30"), "rowPrice"), QStringLiteral("₹300"));

    // The "amc" property tells a zero that comes from a plan from a typed or free zero, which show
    // the same amount.
    struct Price {
        const char* row;
        QString text;
        bool amcColour;
    };
    for (const Price& k : {Price{"serviceRow_7", "₹500", false}, Price{"serviceRow_8", "₹0 (AMC)", true}, Price{"serviceRow_9", "₹0", false},
                           Price{"serviceRow_10", "₹0", false}}) {
        auto* row = shown(QString::fromLatin1(k.row));
        ASSERT_NE(row, nullptr) << k.row;
        auto* price = row->findChild<QLabel*>(QStringLiteral("rowPrice"));
        ASSERT_NE(price, nullptr) << k.row;
        EXPECT_EQ(price->text(), k.text) << k.row;
        EXPECT_EQ(price->property("amc").toBool(), k.amcColour) << k.row;
    }

    EXPECT_EQ(rowText(QStringLiteral("serviceRow_7"), "rowCommission"), QStringLiteral("Commission: ₹50"));
    EXPECT_EQ(rowText(QStringLiteral("serviceRow_8"), "rowCommission"), QStringLiteral("Commission: 10%"));
    EXPECT_EQ(rowText(QStringLiteral("serviceRow_9"), "rowCommission"), QStringLiteral("<none>"));
    EXPECT_EQ(rowText(QStringLiteral("partRow_30"), "rowCommission"), QStringLiteral("<none>")) << "a blank text gives no line";

    // Dots alternate over complaints, services and parts in one count.
    QList<bool> accents;
    // The rows hold positions 0 to 5 and the even ones are accented. If the count began again for
    // each kind, serviceRow_7 and partRow_30 would be accented, each being the first of its kind.
    for (const char* row : {"complaintRow_1", "serviceRow_7", "serviceRow_8", "serviceRow_9", "serviceRow_10", "partRow_30"})
        accents << shown(QString::fromLatin1(row))->findChild<QWidget*>(QStringLiteral("rowDot"))->property("accent").toBool();
    EXPECT_EQ(accents, (QList<bool>{true, false, true, false, true, false}));
}

// The hidden complaint keeps position 0, so the service stands at 1 and has no accent. Counting
// visible rows alone would put it at 0 and accent it.
TEST_F(ServicesCardTest, HiddenKindsStillCountForTheDots)
{
    auto* c = engine("garage");
    auto* p = pickerOf(c);
    p->selectedComplaints.set({complaint(1, "Noise")});
    p->selectedServices.set({service(7, 500)});
    show({.controller = c, .showComplaints = false});
    EXPECT_EQ(shown(QStringLiteral("complaintRow_1")), nullptr);
    EXPECT_FALSE(shown(QStringLiteral("serviceRow_7"))->findChild<QWidget*>(QStringLiteral("rowDot"))->property("accent").toBool());
}

TEST_F(ServicesCardTest, TheAmcStepperStepsTheRegisteredPlanQuantityAndRechecksTheForm)
{
    auto* c = engine("garage");
    pickerOf(c)->selectedServices.set({service(7, 500)});
    // Registered before show(), so the card finds the plan form's controller and takes the row's
    // quantity from its text, here 3, instead of showing 1.
    auto* amc = bx::put(new AmcController);
    amc->getServiceQtyController(7)->setText(QStringLiteral("3"));
    show({.controller = c});
    EXPECT_EQ(rowText(QStringLiteral("serviceRow_7"), "rowSubtitle"), QStringLiteral("Service · Qty: 3"));

    struct Step {
        const char* from;
        const char* control;
        const char* to;
    };
    // Minus stops at 1. Text that is no number steps as if it were 1: plus turns "abc" into "2",
    // while minus has nothing to take off and leaves "abc" as typed.
    for (const Step& k : {Step{"1", "amcQtyMinus", "1"}, Step{"1", "amcQtyPlus", "2"}, Step{"abc", "amcQtyMinus", "abc"},
                          Step{"abc", "amcQtyPlus", "2"}, Step{"5", "amcQtyMinus", "4"}}) {
        amc->getServiceQtyController(7)->setText(QString::fromLatin1(k.from));
        // Cleared before each click, so that a true value afterwards can only come from a new run
        // of the checks. They run even when minus leaves the quantity as it was.
        amc->planNameError.set(false);
        card->redraw();
        settle();
        click(shown(QString::fromLatin1(k.control)));
        EXPECT_EQ(amc->getServiceQtyController(7)->text(), QString::fromLatin1(k.to)) << k.from << " " << k.control;
        EXPECT_TRUE(amc->planNameError.peek()) << "the plan form's checks ran again";
        EXPECT_EQ(rowText(QStringLiteral("serviceRow_7"), "rowSubtitle"), QStringLiteral("Service · Qty: ") + QString::fromLatin1(k.to));
    }
}

// ---- work checks ----

class WorkCheckTest : public ServicesCardTest {
protected:
    // Gives a card with one service and one part on job sheet "9"; having that id is what makes it
    // count as saved. The user is stored before the engine and the card are made, and nullopt
    // stands for a login without a user id.
    GenericJobsheetController* savedCard(const char* role, std::optional<qint64> user = 4)
    {
        storeUser(role, user);
        auto* c = engine(role);
        pickerOf(c)->selectedServices.set({service(7, 500)});
        pickerOf(c)->selectedVehicleProducts.set({part(30, 150)});
        c->selectedJobsheetId().set(QStringLiteral("9"));
        return c;
    }
};

TEST_F(WorkCheckTest, AnEmployeeOnASavedCardTicksTheWorkOff)
{
    auto* c = savedCard("garage_employee");
    // Locks part 30 for employee 4, the stored user. The service stays open and starts at status
    // 0, so its box is there and unticked.
    c->employeeProductCheckDisabled[4][30] = true;
    c->updateEmployeeServiceCheckStatus(4, 7, 0);
    server.reply("POST", "/api/garage_shop_jobsheet_check_work", FakeReply::json(R"({"status":1,"message":"Work status updated"})"));
    show({.controller = c});
    EXPECT_TRUE(card->isEmployee());
    EXPECT_EQ(card->currentEmployeeId(), std::optional<qint64>(4));
    auto* box = shown<QCheckBox>(QStringLiteral("workCheck_service_7"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(shown(QStringLiteral("workCheck_part_30")), nullptr) << "a line the engine locks has no box";
    EXPECT_EQ(shown(QStringLiteral("assignLink_service_7")), nullptr) << "employees do not assign";

    click(box);
    ASSERT_EQ(sent("garage_shop_jobsheet_check_work"), 1u);
    // The ids and the tick travel as text, so the body holds "7" and "1" rather than numbers.
    const ordered_json body = lastBody("garage_shop_jobsheet_check_work");
    EXPECT_EQ(body["is_check"], "1");
    EXPECT_EQ(body["service_id"], "7");
    EXPECT_EQ(body["employee_id"], "4");
    EXPECT_EQ(body["jobsheet_id"], "9");
    EXPECT_TRUE(shown<QCheckBox>(QStringLiteral("workCheck_service_7"))->isChecked());
}

// A reply with status 0 is a refusal. No status was set before, so the line has to return to 0 and
// the box to unticked; the toast has the card's own wording, not the server's "Not allowed".
TEST_F(WorkCheckTest, ARefusedCheckToastsAndShowsTheRestoredState)
{
    auto* c = savedCard("garage_employee");
    server.reply("POST", "/api/garage_shop_jobsheet_check_work", FakeReply::json(R"({"status":0,"message":"Not allowed"})"));
    show({.controller = c});
    click(shown<QCheckBox>(QStringLiteral("workCheck_service_7")));
    EXPECT_EQ(c->getEmployeeServiceCheckStatus(4, 7), 0);
    EXPECT_FALSE(shown<QCheckBox>(QStringLiteral("workCheck_service_7"))->isChecked());
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Failed to update work status"))) << toastTexts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(WorkCheckTest, NoBoxesOnAnUnsavedCardOrWithoutAUserIdAndInertOnADeliveredOne)
{
    struct Case {
        const char* what;
        const char* role;
        std::optional<qint64> user;
        bool saved;
        bool box;
    };
    // The first three cases each lack one condition for the box: a saved sheet, a user id, or a
    // role in the exact lower-case spelling. The last meets all three and shows that shop
    // employees get boxes as well.
    for (const Case& k : {Case{"unsaved", "garage_employee", 4, false, false}, Case{"no user id", "shop_employee", std::nullopt, true, false},
                          Case{"mixed case is no employee", "Garage_Employee", 4, true, false}, Case{"shop employee", "shop_employee", 4, true, true}}) {
        auto* c = savedCard(k.role, k.user);
        // savedCard() has already set an id, so the unsaved case has to take it away again.
        if (!k.saved)
            c->selectedJobsheetId().set(std::nullopt);
        show({.controller = c});
        EXPECT_EQ(shown(QStringLiteral("workCheck_service_7")) != nullptr, k.box) << k.what;
        host.reset();
        settle();
    }

    // Delivery differs from the cases above: the box stays visible, so the state of the work can
    // still be read, but it is disabled and a click sends no request.
    auto* c = savedCard("garage_employee");
    c->jobStatus.set(QStringLiteral("delivered"));
    show({.controller = c});
    auto* box = shown<QCheckBox>(QStringLiteral("workCheck_service_7"));
    ASSERT_NE(box, nullptr) << "the boxes show on a delivered card";
    EXPECT_FALSE(box->isEnabled());
    click(box);
    EXPECT_EQ(sent("garage_shop_jobsheet_check_work"), 0u);
}

// ---- assignment ----

class AssignTest : public WorkCheckTest {
protected:
    // Both employees are chosen for the job sheet and have status 1 on service 7, so the chip
    // starts with two people. Tests that take one off or restore both rely on this start.
    GenericJobsheetController* ownersCard()
    {
        storeUser("garage", 1);
        // The engine gets its staff from this callback, so the list needs no server reply here.
        auto* c = engine("garage", {.getEmployeeList = [] { return QList<EmployeeListData>{employee(4, "Ravi"), employee(9, "Kiran")}; }});
        pickerOf(c)->selectedServices.set({service(7, 500)});
        c->selectedJobsheetId().set(QStringLiteral("9"));
        c->selectedEmployees.set({employee(4, "Ravi"), employee(9, "Kiran")});
        c->updateEmployeeServiceCheckStatus(4, 7, 1);
        c->updateEmployeeServiceCheckStatus(9, 7, 1);
        return c;
    }
    // The chip exists only after the line's assign link was clicked, so click that first.
    EmployeeSheet* openSheet()
    {
        auto* chip = shown<EmployeeAssignChipState>(QStringLiteral("assignChip_service_7"));
        EXPECT_NE(chip, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing chip is
        // reported above and null is returned for the caller to check.
        if (!chip)
            return nullptr;
        chip->tap();
        settle();
        return host->visible<EmployeeSheet>(QStringLiteral("employeeSheet"));
    }
    // Confirms the sheet with Kiran alone.
    void chooseKiranAlone()
    {
        EmployeeSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        // Both employees start out chosen, so a tap on Ravi takes him off and leaves Kiran.
        // Nothing is sent until Done confirms the choice.
        sheet->handleItemTap(EmployeeAssignChipState::Record(employee(4, "Ravi")));
        sheet->handleDoneTap();
        settle();
    }
};

// Follows one change from end to end: the link opens the chip and turns into "Cancel", the sheet
// confirms Kiran, one request goes out, and both the engine's ticks and the chip's label show the
// new state.
TEST_F(AssignTest, TheOwnerOpensTheChipAndConfirmsANewChoice)
{
    auto* c = ownersCard();
    server.reply("POST", "/api/garage_shop_jobsheet_service_part_assign_employee_change", FakeReply::json(R"({"status":1,"message":"Updated"})"));
    // The server's view after the change: Kiran alone works on the line.
    server.reply("POST", "/api/garage_shop_jobcard_list", FakeReply::json(R"({"status":1,"data":[{"id":9,"status":"In Process",
        "jobsheet_service":[{"service_id":7,"name":"Service 7","price":500,"employee_commission":[{"employee_id":9,"is_check":1}]}],
        "assigneemployee":[{"employee_id":4,"employee_name":"Ravi"},{"employee_id":9,"employee_name":"Kiran"}]}]})"));
    show({.controller = c});
    EXPECT_EQ(rowText(QStringLiteral("assignLink_service_7"), "assignLinkText"), QStringLiteral("Assign Employee"));
    EXPECT_EQ(shown(QStringLiteral("workCheck_service_7")), nullptr);

    click(shown(QStringLiteral("assignLink_service_7")));
    EXPECT_EQ(rowText(QStringLiteral("assignLink_service_7"), "assignLinkText"), QStringLiteral("Cancel"));
    auto* chip = shown<EmployeeAssignChipState>(QStringLiteral("assignChip_service_7"));
    ASSERT_NE(chip, nullptr);
    // With several people the chip shows their number; with one it shows the name, as the "Kiran"
    // further down proves.
    EXPECT_EQ(chip->label(), QStringLiteral("2 Employees Selected"));

    chooseKiranAlone();
    EXPECT_EQ(c->getEmployeeServiceCheckStatus(4, 7), 0);
    EXPECT_EQ(c->getEmployeeServiceCheckStatus(9, 7), 1);
    ASSERT_EQ(sent("garage_shop_jobsheet_service_part_assign_employee_change"), 1u);
    const ordered_json body = lastBody("garage_shop_jobsheet_service_part_assign_employee_change");
    // The request carries the ids of those who remain chosen, so Ravi's 4 is absent instead of
    // being sent as removed.
    EXPECT_EQ(body["employee_id"], "9");
    EXPECT_EQ(body["jobsheet_id"], "9");
    EXPECT_EQ(body["service_id"], "7");
    EXPECT_EQ(shown<EmployeeAssignChipState>(QStringLiteral("assignChip_service_7"))->label(), QStringLiteral("Kiran"));

    // Enter on the link closes the chip again.
    QTest::keyClick(wrapperOf(QStringLiteral("assignLink_service_7")), Qt::Key_Return);
    // The link is a toggle for keys as well as for the mouse, so Enter on "Cancel" takes the chip
    // away.
    settle();
    EXPECT_EQ(shown(QStringLiteral("assignChip_service_7")), nullptr);
}

// After a refusal both statuses must be back at 1, Ravi's included. The chip stays open and counts
// two people again, so the screen agrees with the engine.
TEST_F(AssignTest, ARefusedChangeShowsTheTicksFromBefore)
{
    auto* c = ownersCard();
    server.reply("POST", "/api/garage_shop_jobsheet_service_part_assign_employee_change", FakeReply::json(R"({"status":0,"message":"Refused"})"));
    show({.controller = c});
    click(shown(QStringLiteral("assignLink_service_7")));
    chooseKiranAlone();
    EXPECT_EQ(sent("garage_shop_jobsheet_service_part_assign_employee_change"), 1u);
    EXPECT_EQ(c->getEmployeeServiceCheckStatus(4, 7), 1);
    EXPECT_EQ(c->getEmployeeServiceCheckStatus(9, 7), 1);
    EXPECT_EQ(shown<EmployeeAssignChipState>(QStringLiteral("assignChip_service_7"))->label(), QStringLiteral("2 Employees Selected"));
}

TEST_F(AssignTest, NoLinkWithoutAChosenEmployeeAndTheLinkStillOpensOnADeliveredCard)
{
    auto* c = ownersCard();
    // An employee with id 0 does not count as chosen, so the list is not empty and still no link
    // appears.
    c->selectedEmployees.set({employee(0, "Nobody")});
    show({.controller = c});
    EXPECT_EQ(shown(QStringLiteral("assignLink_service_7")), nullptr);
    // Changed while the card is on screen: the link has to appear without a new show(). Delivery
    // does not block it, unlike the employee's check boxes, which are disabled then.
    c->selectedEmployees.set({employee(4, "Ravi")});
    c->jobStatus.set(QStringLiteral("Delivered"));
    settle();
    click(shown(QStringLiteral("assignLink_service_7")));
    EXPECT_NE(shown(QStringLiteral("assignChip_service_7")), nullptr);
}

TEST_F(AssignTest, AddNewOpensTheEmployeeListAndATrueResultReloadsTheEmployees)
{
    auto* c = ownersCard();
    // Add New moves to another page by its route name, so the app's routes must be known first.
    // TearDown() clears them again.
    bx::Navigation::setRoutes(AppPages::routes());
    show({.controller = c});
    click(shown(QStringLiteral("assignLink_service_7")));
    EmployeeSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The list may have been requested before this point, so the test looks for a rise in the
    // count and not for a fixed number.
    const size_t before = sent("garage_shop_employee_list");
    sheet->handleAddNew();
    settle();
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/employeelist"));
    // The true is the result handed back to whoever opened the employee list; it is what makes the
    // employees load again.
    AppNavigation::back(true);
    settle();
    EXPECT_GT(sent("garage_shop_employee_list"), before);
}

} // namespace
