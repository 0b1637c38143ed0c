/*
 * Drives the item selection sheet through a real widget tree, checking how it opens, which tabs
 * and title it shows, how it saves and how it closes. A typical test takes a picker controller,
 * creates the host window, opens the sheet over it and lets the first loads settle before it acts.
 * Results are read from three places: the sheet's widgets, the controller's selections and the
 * requests counted by the test server. Delays after a redirect run on a clock the test advances,
 * while replies and closings are awaited with a condition. Tests that loop over cases drop the
 * host and close everything at the end of a pass, so the next one starts with a new window.
 */
#include "tests/item_picker_sheet/sheet_test_support.h"

#include "app/widget/bottomsheets/services/generic/selection_flow.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/speech_text_field.h"

#include <QFileInfo>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace picker_sheet_test {
namespace {

// Stands in for the file dialog by answering at once with a fixed path. The parameter is taken by
// value so that the coroutine frame owns its own copy of the string.
QCoro::Task<std::optional<QString>> chosen(QString path) { co_return path; }

TEST(SelectionFlowTest, TextFormNamesTheValue)
{
    EXPECT_EQ(selectionFlowText(SelectionFlow::simple), "SelectionFlow.simple");
    EXPECT_EQ(selectionFlowText(SelectionFlow::account), "SelectionFlow.account");
    EXPECT_EQ(selectionFlowText(SelectionFlow::commission), "SelectionFlow.commission");
}

// A window of 760 gets the dialog and one of 759 the full page, so the two cases sit on either
// side of the switch.
TEST_F(SheetTest, WindowWidthChoosesDialogOrPageAndTheCallReturnsWhileTheSheetIsOpen)
{
    struct Case {
        int width;
        bool dialog;
    };
    for (const Case k : {Case{760, true}, Case{759, false}}) {
        auto* c = freshPicker();
        window(k.width);
        GenericServiceSelectionScreen* s = open(c, true, true, true);
        ASSERT_NE(s, nullptr) << k.width;
        // Checked before any settling: open() has already returned, so the caller isn't held until
        // the user finishes.
        EXPECT_TRUE(sheetOpen()) << "the opener came back with the sheet still open";
        QWidget* frame = host->findChild<QWidget*>(QStringLiteral("serviceSheetDialog"));
        if (k.dialog) {
            ASSERT_NE(frame, nullptr) << k.width;
            EXPECT_EQ(frame->width(), 600);
            // The dialog is 600 wide whatever the window's width, and 85% of 800 high, which makes
            // 680.
            EXPECT_EQ(frame->height(), int(800 * 0.85));
            EXPECT_EQ(AppDialogHelper::openCount(), 1);
        } else {
            EXPECT_EQ(frame, nullptr) << k.width;
            // With no dialog frame, the sheet itself has to be the navigator's current page.
            EXPECT_EQ(host->navigator->currentPage(), s) << "a full page on the navigator";
        }
        settle();
        host.reset();
        closeAll();
    }
}

// Both openings use the same controller, so text left from earlier would show up in the second
// sheet if opening didn't clear it.
TEST_F(SheetTest, EachOpeningEmptiesTheSearchBoxesAndReloadsTheLists)
{
    auto* c = picker();
    window(1280);
    for (int opening = 1; opening <= 2; ++opening) {
        c->newComplaintController->setText(QStringLiteral("OLD"));
        c->newServiceController->setText(QStringLiteral("old"));
        // Counted before open(), because opening is what sends the request. An exact +1 catches a
        // missing reload as well as a doubled one.
        const size_t before = sent("complaint_list");
        open(c, true, true, true);
        EXPECT_TRUE(c->newComplaintController->text().isEmpty()) << opening;
        EXPECT_TRUE(c->newServiceController->text().isEmpty()) << opening;
        settle();
        EXPECT_EQ(sent("complaint_list"), before + 1) << "one reload per opening";
        // The first sheet has to be gone before the second pass plants its old text, since both
        // write to the same controller.
        sheet()->closeSheet();
        closeAll();
        feature_test::flushDeletes();
    }
}

TEST_F(SheetTest, FlagsGiveTabsAndTitle)
{
    struct Case {
        const char* what;
        bool complaints, parts, services, amc;
        // An unset title and one that is set but empty are different inputs here; both have to
        // fall back to the title derived from the flags.
        std::optional<QString> title;
        QStringList tabs;
        QString expectedTitle;
    };
    const QString both = QStringLiteral("Select Services & Spare Parts");
    // Only parts alone gives "Select Spare Parts" here; complaints alone, no flags and all flags
    // share the combined title. "Pick" replaces the derived title. Tabs keep the order complaints,
    // services, parts, plans, although open() takes parts before services.
    const Case cases[] = {
        {"purchase voucher", false, true, false, false, {}, {"Spare Parts"}, QStringLiteral("Select Spare Parts")},
        {"empty custom title", false, true, false, false, QString(), {"Spare Parts"}, QStringLiteral("Select Spare Parts")},
        {"custom title", false, false, true, false, QStringLiteral("Pick"), {"Services"}, QStringLiteral("Pick")},
        {"nothing", false, false, false, false, {}, {}, both},
        {"complaints alone", true, false, false, false, {}, {"Complaints"}, both},
        {"job card, no engine", true, true, true, true, {}, {"Complaints", "Services", "Spare Parts", "AMC Plans"}, both},
    };
    for (const Case& k : cases) {
        auto* c = freshPicker();
        window(1280);
        GenericServiceSelectionScreen* s = open(c, k.complaints, k.parts, k.services, {.customTitle = k.title, .showAmc = k.amc});
        ASSERT_NE(s, nullptr) << k.what;
        EXPECT_EQ(s->tabLabels(), k.tabs) << k.what;
        EXPECT_EQ(s->_screenTitle(), k.expectedTitle) << k.what;
        auto* bar = s->findChild<CustomAppBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isCollapsed()) << "the title shows on the desktop layout too";
        // A bar to switch tabs exists from two tabs up: the job card row has four and gets one,
        // while "Spare Parts" alone gets none.
        EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("pickerTabBar")) != nullptr, k.tabs.size() >= 2) << k.what;
        settle();
        host.reset();
        closeAll();
    }
}

// The same controller opens twice while only the engine's vehicle changes in between, so the plans
// tab in the second sheet can come only from the vehicle found at that opening.
TEST_F(SheetTest, AmcTabFollowsTheEnginesVehicleAtOpening)
{
    FakeEngine engine;
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, true, true);
    EXPECT_FALSE(s->tabLabels().contains("AMC Plans")) << "no vehicle yet";
    settle();
    s->closeSheet();
    closeAll();
    feature_test::flushDeletes();

    // Set after the first sheet is closed; the second opening has to pick it up.
    GarageVehicleListData vehicle;
    vehicle.id = 9;
    engine.vehicle = vehicle;
    s = open(c, true, true, true);
    EXPECT_EQ(s->tabLabels().last(), "AMC Plans");
    settle();
}

// Goes through the helper function rather than open(), to pin the arguments it fills in by itself:
// the services title, commission fields on, and no complaints or parts tab.
TEST_F(SheetTest, GenericSheetIsServicesWithCommissionFields)
{
    auto* c = picker();
    QWidget* from = window(1280);
    showGenericServiceBottomSheet(from, c);
    // The helper's call yields no sheet pointer to the test, so pending events are run and the
    // sheet is then looked up.
    QCoreApplication::processEvents();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->_screenTitle(), "Select Services");
    EXPECT_TRUE(sheet()->args().showCommissionFields);
    EXPECT_EQ(sheet()->tabLabels(), (QStringList{"Services", "AMC Plans"}));
    settle();
}

// Walks the button through its three texts without reopening, so each change has to reach the
// button from the controller.
TEST_F(SheetTest, SaveBarTextFollowsTheSelection)
{
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, true, true);
    settle();
    EXPECT_EQ(s->saveButton()->text(), "Continue Without Selection");
    ComplainListComplaints complaint;
    complaint.id = 3;
    complaint.name = QStringLiteral("NOISE");
    c->toggleComplaintSelection(complaint);
    EXPECT_EQ(s->saveButton()->text(), "Save");
    AmcListPlans plan;
    plan.id = 4;
    plan.name = QStringLiteral("Gold");
    c->selectedAmcPlan.set(plan);
    // The complaint is still selected at this point, which shows that a chosen plan takes
    // precedence over the plain "Save".
    EXPECT_EQ(s->saveButton()->text(), "Purchase Plan & Save");
}

// The complaint is selected before the sheet opens, and no tab could show it. Saving must still
// close the sheet and leave that complaint in the selection.
TEST_F(SheetTest, NoTabSheetStillHandsBackThroughTheSaveBar)
{
    auto* c = picker();
    ComplainListComplaints held;
    held.id = 8;
    held.name = QStringLiteral("HELD");
    c->toggleComplaintSelection(held);
    window(1280);
    GenericServiceSelectionScreen* s = open(c, false, false, false, {.showAmc = false});
    settle();
    EXPECT_TRUE(s->tabLabels().isEmpty());
    EXPECT_EQ(s->findChild<QStackedWidget*>(QStringLiteral("pickerTabView"))->count(), 0) << "no tab body";
    // Taken before the click, since the hand-back shows only as a rise of this counter; how far it
    // rises is left open.
    const int refresh = c->refreshUI.peek();
    QTest::mouseClick(s->saveButton(), Qt::LeftButton, {}, s->saveButton()->faceRect().center());
    ASSERT_TRUE(bx::test::waitUntil([&] { return !sheetOpen(); }));
    EXPECT_GT(c->refreshUI.peek(), refresh) << "save handed the selection back";
    ASSERT_EQ(c->selectedComplaints.peek().size(), 1);
    EXPECT_EQ(c->selectedComplaints.peek().first().id, 8);
}

// The server's reply is held behind a gate, which keeps the first save running for as long as the
// test needs to press again and to try going back.
TEST_F(SheetTest, TwoQuickPressesRunOneSaveAndBackWaitsForIt)
{
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, false, false, true, {.showAmc = false});
    settle();
    c->isWithGst.set(false);
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // Has to be in place before the first press, otherwise the save could finish before the second
    // press is tried.
    server.reply("POST", "/api/service_price_add_update", accepted().heldBy(gate));
    c->toggleServiceSelection(pickerService(5, 200));
    // The typed 250 differs from the service's 200, and the price update sent by the save is the
    // request counted below.
    c->getPriceController(5, QStringLiteral("200"))->setText(QStringLiteral("250"));
    s->pressSave();
    s->pressSave();
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("service_price_add_update") == 1; }));
    EXPECT_TRUE(s->isSaving());
    s->requestClose();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheetOpen()) << "back while the save runs keeps the sheet";
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !sheetOpen(); }));
    // Counted only after the sheet has closed, so a second update sent late in the save would be
    // seen too.
    EXPECT_EQ(sent("service_price_add_update"), 1u) << "one save, one update";
}

// A service without a price sends the user to the line that needs it: the sheet changes to its
// tab, expands it, and only then runs the save, which refuses.
TEST_F(SheetTest, ServiceWithoutPriceRedirectsOpensItAndSaves300msLater)
{
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, false, true, true, {.showAmc = false});
    settle();
    // Starts on another tab, so that ending up on "Services" proves the redirect.
    s->_redirectToTab(QStringLiteral("Spare Parts"));
    EXPECT_EQ(s->currentTabLabel(), "Spare Parts");
    c->toggleServiceSelection(pickerService(7, std::nullopt));
    s->pressSave();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->currentTabLabel(), "Services");
    EXPECT_TRUE(s->expandedItems().peek().value(QStringLiteral("service_7")));
    EXPECT_TRUE(s->isSaving());
    // Stops 10 ms short of the delay: of 300 ms, 290 pass here and the last 10 below.
    clock.clock.advance(GenericServiceSelectionScreen::kSaveDelayAfterRedirectMs - 10);
    QCoreApplication::processEvents();
    // The two flags differ during the wait: the sheet already counts as saving, while the
    // controller hasn't begun.
    EXPECT_TRUE(c->isSavingSelection == false && s->isSaving()) << "save has not run before 300 ms";
    clock.clock.advance(10);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !s->isSaving(); }));
    EXPECT_TRUE(sheetOpen()) << "save refused the line without price";
    afterFrame();
    // The refused save has to leave this mark, which tells a save that ran and failed from one
    // that never ran.
    EXPECT_TRUE(FormValidationUX::submitAttempted().peek()) << "the save ran and failed";
}

// Commission is compared with the typed price: 150 on a price of 100 is too high and an empty one
// is missing, so both redirect; 100 on a price of 150 passes.
TEST_F(SheetTest, CommissionCheckFindsTooHighAndMissingCommissions)
{
    struct Case {
        const char* price;
        const char* commission;
        bool flagged;
    };
    for (const Case k : {Case{"100", "150", true}, Case{"100", "", true}, Case{"150", "100", false}}) {
        auto* c = freshPicker();
        window(1280);
        GenericServiceSelectionScreen* s = open(c, false, true, true, {.showAmc = false, .showCommissionFields = true});
        settle();
        // GST is switched off in the settings and in the controller, so each case runs under the
        // same tax state.
        settings(0, 0);
        c->isWithGst.set(false);
        // Leaves the services tab first; otherwise the current tab couldn't tell a flagged line
        // from an accepted one.
        s->_redirectToTab(QStringLiteral("Spare Parts"));
        c->toggleServiceSelection(pickerService(3, 100));
        c->getPriceController(3, QStringLiteral("100"))->setText(QString::fromUtf8(k.price));
        c->getCommissionController(3, QString())->setText(QString::fromUtf8(k.commission));
        s->pressSave();
        QCoreApplication::processEvents();
        // One comparison covers both directions: flagged cases must move to "Services" and the
        // accepted one must stay where it was.
        EXPECT_EQ(s->currentTabLabel() == "Services", k.flagged) << k.price << " " << k.commission;
        EXPECT_EQ(s->expandedItems().peek().value(QStringLiteral("service_3")), k.flagged) << k.price << " " << k.commission;
        clock.clock.advance(GenericServiceSelectionScreen::kSaveDelayAfterRedirectMs);
        // The sheet may already be gone here, because an accepted save closes it; a missing sheet
        // therefore counts as finished.
        bx::test::waitUntil([&] { return !sheet() || !sheet()->isSaving(); });
        settle();
        host.reset();
        closeAll();
        // The account settings outlast the host window, so they are put back before the next pass
        // opens its sheet.
        settings(1, 1);
    }
}

TEST_F(SheetTest, SaveFalseKeepsTheSheetAndShakesTheBar)
{
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, false, true, false, {.showAmc = false});
    settle();
    c->toggleVehicleProductsSelection(pickerPart(4, std::nullopt));
    s->pressSave();
    QCoreApplication::processEvents();
    // Passes the redirect delay, so that a save postponed by it runs now instead of leaving the
    // sheet waiting.
    clock.clock.advance(GenericServiceSelectionScreen::kSaveDelayAfterRedirectMs);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !s->isSaving(); }));
    afterFrame();
    EXPECT_TRUE(sheetOpen());
    // The shake belongs to a wrapper around the button, which is why it is reached through the
    // button's parent.
    auto* shake = qobject_cast<ShakeWidget*>(s->saveButton()->parentWidget());
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->isShaking());
}

// All three ways out must behave alike: the sheet closes, the search text goes and the selected
// part stays, even with a quantity of 0.
TEST_F(SheetTest, EveryWayBackHandsBackWithoutQuantityCheckAndClearsTheSearch)
{
    enum class Way { Escape, Arrow, Barrier };
    for (const Way way : {Way::Escape, Way::Arrow, Way::Barrier}) {
        auto* c = freshPicker();
        window(1280);
        GenericServiceSelectionScreen* s = open(c, true, true, false, {.showAmc = false});
        settle();
        c->toggleVehicleProductsSelection(pickerPart(4, 90));
        // A quantity of 0 is the value a check on leaving would stop at; the sheet closing anyway
        // shows that going back doesn't make one.
        c->getVehicleProductQuantityController(4, 1.0)->set(0);
        c->newComplaintController->setText(QStringLiteral("BRAKE"));
        if (way == Way::Escape) {
            auto* field = s->findChild<SpeechTextField*>(QStringLiteral("complaintSearch"));
            // Escape is sent to the focused search field, so the key has to close the sheet from
            // inside a text input.
            field->input()->setFocus();
            QTest::keyClick(field->input(), Qt::Key_Escape);
        } else if (way == Way::Arrow) {
            s->findChild<CustomAppBar*>()->pressBack();
        } else {
            QWidget* barrier = host->findChild<QWidget*>(QStringLiteral("dialogBarrier"));
            ASSERT_NE(barrier, nullptr);
            // A point in the barrier's corner, so the press lands beside the dialog and not on it.
            QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
        }
        ASSERT_TRUE(bx::test::waitUntil([&] { return !sheetOpen(); })) << int(way);
        EXPECT_TRUE(c->newComplaintController->text().isEmpty()) << int(way);
        EXPECT_EQ(c->selectedVehicleProducts.peek().size(), 1) << int(way);
        host.reset();
        closeAll();
    }
}

// The purchase belongs to the save button. Going back must send neither the purchase nor a
// customer update, yet the plan stays chosen in the controller.
TEST_F(SheetTest, BackWithAChosenPlanBuysNothingAndKeepsThePlan)
{
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, false, false);
    settle();
    AmcListPlans plan;
    plan.id = 4;
    plan.name = QStringLiteral("Gold");
    c->selectedAmcPlan.set(plan);
    s->requestClose();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !sheetOpen(); }));
    // Gives requests sent during closing time to arrive; without it the zero counts could be read
    // too early.
    settle();
    EXPECT_EQ(sent("purchase_amc"), 0u);
    EXPECT_EQ(sent("customer_add_update"), 0u);
    ASSERT_TRUE(c->selectedAmcPlan.peek().has_value());
    EXPECT_EQ(c->selectedAmcPlan.peek()->id, 4);
}

// The cursor starts on no item, so the first Down lands on 0; with three complaints, four presses
// give 0, 1, 2 and wrap to 0.
TEST_F(SheetTest, SearchKeysMoveTheCursorAndEnterTogglesTheItemUnderIt)
{
    // Set before the sheet opens, because opening loads the list from this reply.
    server.reply("POST", "/api/complaint_list",
                 listReply("complaints", ordered_json::array({complaintRow(1, "A"), complaintRow(2, "B"), complaintRow(3, "C")})));
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, true, false, {.showAmc = false});
    settle();
    ASSERT_EQ(c->sortedComplaintList().size(), 3);
    auto* field = s->findChild<SpeechTextField*>(QStringLiteral("complaintSearch"));
    field->input()->setFocus();
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(field->input(), Qt::Key_Down);
        seen << s->highlightedIndex();
    }
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 0}));
    // Built by hand because the last argument marks the event as an auto-repeat, which a simulated
    // key click doesn't do.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(field->input(), &repeat);
    EXPECT_EQ(s->highlightedIndex(), 0) << "a held arrow's repeats do not move";
    QTest::keyClick(field->input(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(c->selectedComplaints.peek().isEmpty()) << "keypad Enter is not the handler's";
    // The cursor is still at 0, so one step up wraps to the last of the three items, index 2.
    QTest::keyClick(field->input(), Qt::Key_Up);
    EXPECT_EQ(s->highlightedIndex(), 2);
    // Remembered before Return is pressed, so the comparison holds even if selecting changes the
    // list's order.
    const auto third = c->sortedComplaintList().at(2);
    QTest::keyClick(field->input(), Qt::Key_Return);
    ASSERT_EQ(c->selectedComplaints.peek().size(), 1);
    EXPECT_EQ(c->selectedComplaints.peek().first().id, third.id);

    s->_redirectToTab(QStringLiteral("Spare Parts"));
    EXPECT_EQ(s->highlightedIndex(), -1) << "a tab change returns the cursor";
    s->_redirectToTab(QStringLiteral("Complaints"));
    field->input()->setFocus();
    // The cursor is at -1 after the tab change, so Return has no item to toggle: the one selected
    // complaint stays and no other joins it.
    QTest::keyClick(field->input(), Qt::Key_Return);
    EXPECT_EQ(c->selectedComplaints.peek().size(), 1) << "Enter without cursor goes to the field";
    EXPECT_TRUE(sheetOpen());
}

// The switch changes the value at once and the server confirms afterwards. The first change is
// accepted, the second refused, and the refused one has to return the controller, the label and
// the switch to off.
TEST_F(SheetTest, GstSwitchChangesTheSettingAndComesBackOnFailure)
{
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, true, true, {.showAmc = false});
    settle();
    ASSERT_TRUE(s->gstGroup()->isVisible());
    // The switch may not accept input right after opening, and a click before that would be lost.
    ASSERT_TRUE(bx::test::waitUntil([&] { return s->gstSwitch()->isInteractive(); }));
    auto* label = s->gstGroup()->findChild<QLabel*>(QStringLiteral("gstLabel"));
    EXPECT_EQ(label->text(), "GST ON");

    server.replyOnce("POST", "/api/account_setting_update", FakeReply::json(R"({"status":1,"message":"ok"})"));
    const int refresh = c->refreshUI.peek();
    QTest::mouseClick(s->gstSwitch(), Qt::LeftButton);
    EXPECT_FALSE(c->isWithGst.peek()) << "at once";
    // Pressed while the first change is still running; it must neither send a second request nor
    // flip the value back.
    QTest::mouseClick(s->gstSwitch(), Qt::LeftButton);
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->refreshUI.peek() > refresh; }));
    EXPECT_EQ(sent("account_setting_update"), 1u) << "one change while it runs";
    EXPECT_EQ(lastBody("account_setting_update"), (ordered_json{{"is_sub_gst", 0}}));
    EXPECT_EQ(label->text(), "GST OFF");

    server.replyOnce("POST", "/api/account_setting_update", FakeReply::json(R"({"status":0,"message":"no"})", 500));
    QTest::mouseClick(s->gstSwitch(), Qt::LeftButton);
    // A counted request shows only that the server received it. Waiting for nothing in flight as
    // well makes sure the refusal has come back before the values are read.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("account_setting_update") == 2 && ApiHelper::requestsInFlight() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(AccountSettingController::findOrCreate()->isSubGst.peek(), 0) << "the server kept it off";
    EXPECT_FALSE(c->isWithGst.peek());
    EXPECT_EQ(label->text(), "GST OFF");
    EXPECT_FALSE(s->gstSwitch()->value());
    // A refusal with words shows the server's words.
    EXPECT_TRUE(shownToast().contains("Error: no")) << shownToast().toStdString();

    settings(0, 0);
    // Asks about visibility relative to the sheet, so the answer depends on the group's own hidden
    // state and not on whether the window is showing.
    EXPECT_FALSE(s->gstGroup()->isVisibleTo(s)) << "shown only while is_gst is 1";
}

TEST_F(SheetTest, EmployeesSwitchShowsTheStateButTakesNoInput)
{
    // The login type is stored before the sheet opens and the write is run to its end, so the
    // sheet is built for an employee.
    bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage_employee")));
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, true, true, {.showAmc = false});
    settle();
    EXPECT_EQ(s->gstGroup()->findChild<QLabel*>(QStringLiteral("gstLabel"))->text(), "GST ON");
    // The click is made anyway: the zero requests and the setting still at 1 show that it has no
    // effect, beyond the switch reporting itself as not interactive.
    QTest::mouseClick(s->gstSwitch(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->gstSwitch()->isInteractive());
    EXPECT_EQ(sent("account_setting_update"), 0u);
    EXPECT_EQ(AccountSettingController::findOrCreate()->isSubGst.peek(), 1);
}

// Turning a flag on must show the group in a sheet that is already open. The plans tab hides it
// again, and returning to services brings it back.
TEST_F(SheetTest, BulkActionsFollowTheImportFlagsAndTheTab)
{
    auto* c = picker();
    auto& lists = CustomListController::settings();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, true, true);
    settle();
    EXPECT_FALSE(s->bulkGroup()->isVisibleTo(s)) << "no import flag on";
    lists.isServiceImport.set(true);
    EXPECT_TRUE(s->bulkGroup()->isVisibleTo(s));
    s->_redirectToTab(QStringLiteral("AMC Plans"));
    EXPECT_FALSE(s->bulkGroup()->isVisibleTo(s));
    s->_redirectToTab(QStringLiteral("Services"));
    EXPECT_TRUE(s->bulkGroup()->isVisibleTo(s));

    QStringList handled;
    // The replacement handler records what would have been opened. It captures a local list by
    // reference and is installed process-wide, so the previous one has to be put back before this
    // test returns.
    const auto previous = ImportExportController::setLocalFileHandler(
        [&](const QString& path, const QString& action, const QString& title) { handled << QFileInfo(path).fileName() + "|" + action + "|" + title; });
    server.reply("GET", "/api/samples/service_sample.pdf", FakeReply::text("%PDF-1.4", "application/pdf"));
    // The export answers with a link to the test server itself, so the download that follows gets
    // the PDF reply set up just above.
    server.replyOnce("POST", "/api/service_sample_file_export",
                     FakeReply::json(ordered_json{{"status", 1}, {"file_url", server.url("samples/service_sample.pdf").toStdString()}}.dump()));
    auto* menu = s->bulkGroup()->findChild<QMenu*>(QStringLiteral("exportMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList labels;
    for (const QAction* a : menu->actions())
        labels << a->text();
    EXPECT_EQ(labels, (QStringList{"Excel File", "PDF File", "Print", "Whatsapp"}));
    // Index 1 is "PDF File" in the order checked above; it has to become the format "pdf" in the
    // request and the action "view" for the handler.
    menu->actions().at(1)->trigger();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !handled.isEmpty(); }));
    EXPECT_EQ(lastBody("service_sample_file_export"), (ordered_json{{"format", "pdf"}}));
    EXPECT_EQ(handled, (QStringList{"service_sample.pdf|view|Service Sample"}));
    ImportExportController::setLocalFileHandler(previous);
}

// Runs the import from button to reload with a stubbed file picker. Although only complaints are
// imported, the service and part lists must be fetched again too.
TEST_F(SheetTest, AddBulkOnComplaintsSendsTheFileAndReloadsEveryList)
{
    auto* c = picker();
    CustomListController::settings().isComplaintImport.set(true);
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, true, true);
    settle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("complaints.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK-sheet");
    // Closed before the import reads it, so the written bytes are on disk and not in the buffer.
    file.close();
    const auto previous = ImportExportController::setFilePicker([path](QWidget*) { return chosen(path); });
    server.replyOnce("POST", "/api/complaint_import", FakeReply::json(R"({"status":1,"message":"Imported 3 complaints"})"));
    server.reply("POST", "/api/profile_setting_list", FakeReply::json(R"({"status":1})"));
    // Opening the sheet has already loaded these lists, so the reload is recognised only by counts
    // above these.
    const size_t services = sent("service_list"), parts = sent("product_list"), complaints = sent("complaint_list");
    auto* add = s->bulkGroup()->findChild<QPushButton*>(QStringLiteral("addBulkButton"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("complaint_list") > complaints && sent("service_list") > services && sent("product_list") > parts; }));
    const auto request = sentTo("complaint_import").at(0);
    ASSERT_NE(request.part("excel_file"), nullptr);
    EXPECT_TRUE(shownToast().contains("Imported 3 complaints")) << shownToast().toStdString();
    settle();
    // The picker is installed process-wide, so the previous one is restored for the tests that
    // follow.
    ImportExportController::setFilePicker(previous);
}

// Produces pictures of both layouts, 1280 as a dialog and 390 as a full page. They aren't compared
// with anything; the test fails if a picture can't be saved or the two plans don't load.
TEST_F(SheetTest, ScreenshotsOfThePlanTabAtDesktopAndPhoneWidths)
{
    // The two plans cover different looks: the first is on offer, with a price, a lower effective
    // price and one service; the second is the customer's active plan, without services.
    server.reply("POST", "/api/amc_plan_list",
                 FakeReply::json(R"({"status":1,"plans":[{"id":1,"name":"Silver Care","price_inr":"4,999","effective_price":"3999","is_on_offer":1,
                     "services":[{"service_id":7,"service_name":"Oil Change","quantity":2}]},
                     {"id":2,"name":"Gold Care","price_inr":"7999","customer_active_plan":"Active","services":[]}]})"));
    for (const int width : {1280, 390}) {
        auto* c = freshPicker();
        window(width, 800);
        GenericServiceSelectionScreen* s = open(c, true, true, true);
        settle();
        ASSERT_EQ(c->availableAmcPlans.peek().size(), 2);
        s->_redirectToTab(QStringLiteral("AMC Plans"));
        // Selects the first plan so that the picture shows a chosen card beside an unchosen one.
        c->selectedAmcPlan.set(c->availableAmcPlans.peek().first());
        // The segments' highlight slides on a wall-clock animation: a bounded wait for the picture.
        QTest::qWait(CustomSegmentedTabBar::kAnimationMs + 60);
        const QString name = QStringLiteral("item_picker_sheet/amc_plans_%1").arg(width);
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), name).isEmpty());
        s->_redirectToTab(QStringLiteral("Complaints"));
        // The segments' highlight slides on a wall-clock animation: a bounded wait for the picture.
        QTest::qWait(CustomSegmentedTabBar::kAnimationMs + 60);
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), name + "_complaints").isEmpty());
        host.reset();
        closeAll();
    }
}

} // namespace
} // namespace picker_sheet_test
