/*
 * Drives the garment selection sheet as a user would, over a real window, with the laundry engine
 * behind it and a fake server answering. Ticking a garment puts a line into the engine's list, and
 * edits to price or fabric are also kept as pending changes for the catalogue. Closing first
 * checks that the lines are priced, then writes the pending changes, and then lets the engine save
 * its lines. The tests call the sheet's state directly where a click would add nothing, and settle
 * after a change so that rows and totals have caught up before they are read.
 */
#include "tests/garments/garment_test_support.h"

#include "app/models/entity/laundry_garment_item.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/screen/garment/garment_form_screen.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <set>

namespace garment_test {
namespace {

using feature_test::ScreenHost;

// Holds the window, the engine and short ways to reach the sheet's parts. Apart from the helpers
// that allow for a missing sheet, they expect open() to have been called.
class GarmentSheetTest : public GarmentTest {
protected:
    void TearDown() override
    {
        // Work still running is allowed to finish while the window exists; the window then goes
        // before the base class takes down what its widgets use.
        settle();
        host.reset();
        feature_test::flushDeletes();
        GarmentTest::TearDown();
    }

    // The laundry engine and the sheet opened over a window of `width`, its catalogue loaded.
    _GarmentSelectionSheet* open(int width = 1280, int height = 800)
    {
        e = engine("shop");
        host = std::make_unique<ScreenHost>(QSize(width, height));
        showGarmentSelectionBottomSheet(host.get(), e);
        // The request count is part of the condition because the loading flag is also false before
        // a load has begun. This is an EXPECT because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(bx::test::waitUntil([&] { return sheet() && sent("garment_list") > 0 && controller() && !controller()->isLoading.peek(); }));
        settle();
        return sheet();
    }
    // Null before the sheet is opened and after it has been deleted. state() does not check this,
    // so it needs an open sheet.
    _GarmentSelectionSheet* sheet() const { return host ? host->findChild<_GarmentSelectionSheet*>() : nullptr; }
    _GarmentSelectionSheetState* state() const { return sheet()->state(); }
    GarmentSelectionController* controller() const { return bx::findOrNull<GarmentSelectionController>(); }

    // Passes on the current state as a tap on the row would, so the first call for a garment adds
    // its line and the next one removes it.
    void tick(const char* name)
    {
        const GarmentListEntity& g = byName(controller(), name);
        state()->_onToggle(g.name.value_or(QString()), g, state()->isSelected(g));
        settle();
    }
    // A copy of the list whose entries are shared with the engine. Changing a line changes the
    // engine's line; adding to the list has no effect until it is set back.
    QList<GarmentLine> lines() const { return e->garmentItems.peek(); }
    QStringList rowNames() const
    {
        QStringList out;
        // Hidden rows are skipped, so what remains is the order the user sees.
        for (QWidget* row : sheet()->listContent()->findChildren<QWidget*>(QStringLiteral("garmentRow"))) {
            if (row->isVisible())
                out << row->property("garmentName").toString();
        }
        return out;
    }
    QWidget* row(const char* name) const
    {
        for (QWidget* r : sheet()->listContent()->findChildren<QWidget*>(QStringLiteral("garmentRow"))) {
            if (r->isVisible() && r->property("garmentName").toString() == QString::fromUtf8(name))
                return r;
        }
        // Null for a garment without a visible row.
        return nullptr;
    }
    // A sheet that is marked closed counts before its widget is deleted, and a deleted one counts
    // too.
    bool closed() const { return !sheet() || sheet()->isClosed(); }
    // The toasts shown in the window, and those the recorder took.
    QStringList shownToasts() const
    {
        // A message can end up in the recorder or as a widget in the window, so both are read and
        // a check need not know which way it went.
        QStringList texts = toastTexts();
        if (host) {
            for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("modernToast"))) {
                if (auto* label = w->findChild<QLabel*>(QStringLiteral("toastMessage")); label && !w->isHidden())
                    texts << label->text();
            }
        }
        return texts;
    }
    // Empties both places that shownToasts() reads, so that the next comparison sees new messages
    // alone.
    void closeToasts()
    {
        toasts.toasts.clear();
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        feature_test::flushDeletes();
    }

    // Set by open() and null until then.
    GenericJobsheetController* e = nullptr;
    std::unique_ptr<ScreenHost> host;
};

// Follows the engine's total through the changes: Saree at 120 and two shirts at 40 make 200, a
// shirt price of 50 makes 220, and removing the shirts leaves 120.
TEST_F(GarmentSheetTest, TickingAddsALineFromTheCatalogueAndUntickingRemovesEveryMatch)
{
    open();
    EXPECT_EQ(rowNames(), QStringList({"Shirt", "Saree", "Bedsheet", "Blanket", "Trousers"}));
    tick("Saree");
    EXPECT_EQ(rowNames(), QStringList({"Saree", "Shirt", "Bedsheet", "Blanket", "Trousers"})) << "ticked garments come first";

    tick("Shirt");
    ASSERT_EQ(lines().size(), 2);
    // The line is filled from the catalogue entry, including its quantity of 2 and its fabric. Its
    // editor opens at once.
    const GarmentLine shirt = lines()[1];
    EXPECT_EQ(shirt->id, QStringLiteral("3"));
    EXPECT_EQ(shirt->garmentId.peek(), QStringLiteral("3"));
    EXPECT_EQ(shirt->garmentName.peek(), QStringLiteral("Shirt"));
    EXPECT_EQ(shirt->quantity.peek(), 2);
    EXPECT_DOUBLE_EQ(shirt->price.peek(), 40.0);
    EXPECT_EQ(shirt->fabricType.peek(), QStringLiteral("Cotton"));
    EXPECT_EQ(shirt->fabricTypeId.peek(), QStringLiteral("5"));
    EXPECT_TRUE(shirt->isSelected.peek());
    EXPECT_TRUE(state()->isExpanded(QStringLiteral("Shirt")));
    EXPECT_NE(row("Shirt")->findChild<QWidget*>(QStringLiteral("garmentEditor")), nullptr);
    EXPECT_DOUBLE_EQ(e->totalAmountWithTax().peek(), 200.0) << "120 + 2 × 40";
    shirt->priceController.setText(QStringLiteral("50"));
    settle();
    EXPECT_DOUBLE_EQ(e->totalAmountWithTax().peek(), 220.0) << "a changed price recalculates";

    // A line of a loaded card with the garment's name in another case, and no garment id.
    auto loaded = std::make_shared<LaundryGarmentItem>(QStringLiteral("k1"), QString(), QString(), QStringLiteral(" SHIRT "), 1, 10.0, [] {});
    // The list now has three lines, two of them shirts. This one has another line id and no
    // garment id, so it can be matched by name alone, ignoring case and the blanks around it.
    e->garmentItems.set(lines() << loaded);
    EXPECT_TRUE(_GarmentSelectionSheetState::_isItemMatched(*loaded, byName(controller(), "Shirt")));
    // The garment counts as selected, so this unticks it: both shirts go and Saree stays.
    tick("Shirt");
    ASSERT_EQ(lines().size(), 1) << "unticking removes every matching line";
    EXPECT_EQ(lines()[0]->garmentName.peek(), QStringLiteral("Saree"));
    EXPECT_FALSE(state()->expandedGarments.peek().contains(QStringLiteral("Shirt")));
    EXPECT_DOUBLE_EQ(e->totalAmountWithTax().peek(), 120.0);
}

TEST_F(GarmentSheetTest, ALineTakesTheClockWithoutAnIdAndReadsNumbersLeniently)
{
    open();
    // A garment without an id has nothing to name its line by, so the line takes the time in
    // milliseconds. A fixed clock makes that id predictable.
    clock.clock.setNow(1'765'000'000'123);
    const struct {
        const char* name;
        GarmentListEntity garment;
        qint64 quantity;
        double price;
    } cases[] = {
        {"no id", garment(0, "Kurta", "35"), 1, 35.0},
        {"words", [] { auto g = garment(21, "Cap", "abc"); g.quantity = QStringLiteral("x"); return g; }(), 1, 0.0},
        {"decimal count", [] { auto g = garment(22, "Sock", "12.5"); g.quantity = QStringLiteral("2.0"); return g; }(), 2, 12.5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The garments are handed over directly and need not be in the catalogue. False says that
        // they are not selected yet, so a line is added.
        state()->_onToggle(k.garment.name.value_or(QString()), k.garment, false);
        const GarmentLine line = lines().back();
        // A quantity that is not a number becomes 1 and "2.0" becomes 2. An unreadable price
        // becomes 0, which the editor shows as an empty field.
        EXPECT_EQ(line->quantity.peek(), k.quantity);
        EXPECT_DOUBLE_EQ(line->price.peek(), k.price);
        EXPECT_TRUE(state()->isSelected(k.garment));
    }
    EXPECT_EQ(lines()[0]->id, QStringLiteral("1765000000123"));
    EXPECT_EQ(lines()[0]->garmentId.peek(), QString());
    EXPECT_EQ(lines()[1]->priceController.text(), QString()) << "no price shows an empty field";
}

TEST_F(GarmentSheetTest, TheEditorStepsQuantityTracksPendingPricesAndFabrics)
{
    open();
    e->garmentItems.set({});
    tick("Shirt");
    GarmentLine shirt = lines()[0];
    const GarmentListEntity& catalogueShirt = byName(controller(), "Shirt");

    // The quantity does not go below 1. Text that is no number is read as 1, so one step up from
    // "abc" gives 2.
    shirt->quantityController.setText(QStringLiteral("1"));
    _GarmentSelectionSheetState::decreaseQuantity(*shirt);
    EXPECT_EQ(shirt->quantityController.text(), QStringLiteral("1"));
    shirt->quantityController.setText(QStringLiteral("abc"));
    _GarmentSelectionSheetState::increaseQuantity(*shirt);
    EXPECT_EQ(shirt->quantityController.text(), QStringLiteral("2"));
    _GarmentSelectionSheetState::decreaseQuantity(*shirt);
    EXPECT_EQ(shirt->quantityController.text(), QStringLiteral("1"));

    // Typing into the editor's fields.
    auto* priceField = row("Shirt")->findChild<BorderTextField*>(QStringLiteral("garmentPriceField"));
    ASSERT_NE(priceField, nullptr);
    // The catalogue has "40"; the line holds the price as a number and shows it with a decimal.
    EXPECT_EQ(priceField->text(), QStringLiteral("40.0"));
    // Set by hand so that the typing below can be seen to clear it, both on the line and in the
    // field.
    shirt->hasPriceError.set(true);
    settle();
    EXPECT_TRUE(priceField->props().isError);
    auto* input = qobject_cast<QLineEdit*>(priceField->input());
    ASSERT_NE(input, nullptr);
    input->setFocus();
    // With the old text selected, the first key replaces it instead of adding to "40.0".
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("45"));
    settle();
    EXPECT_EQ(shirt->priceController.text(), QStringLiteral("45"));
    EXPECT_FALSE(shirt->hasPriceError.peek());
    EXPECT_FALSE(priceField->props().isError);
    // Pending changes are kept under the garment's id, with the field names that are later sent to
    // the server.
    ASSERT_NE(state()->pendingEditsFor(QStringLiteral("3")), nullptr);
    EXPECT_EQ(state()->pendingEditsFor(QStringLiteral("3"))->value(QStringLiteral("price")), QStringLiteral("45"));
    // Typed after "45": the "x" is refused, ".12" is taken and the third decimal is refused.
    QTest::keyClicks(input, QStringLiteral("x.123"));
    EXPECT_EQ(input->text(), QStringLiteral("45.12")) << "a price takes at most two decimals and no letters";
    input->selectAll();
    // Back at the catalogue's price there is nothing left to write, so the pending price is taken
    // out again.
    QTest::keyClicks(input, QStringLiteral("40"));
    EXPECT_FALSE(state()->pendingEditsFor(QStringLiteral("3"))->contains(QStringLiteral("price"))) << "the catalogue price again";

    // Fabric: the shown entry by id, else by name; a choice for a garment with id is pending.
    const QList<CommonDropdownEntity> fabricList = state()->_customListController->fabricTypeList.peek();
    ASSERT_EQ(fabricList.size(), 3);
    EXPECT_EQ(state()->shownFabricType(*shirt)->name, QStringLiteral("Cotton"));
    // With the id emptied, the name decides. " silk " is trimmed and compared without regard to
    // case, which leads to the entry with id 2.
    shirt->fabricTypeId.set(QString());
    shirt->fabricType.set(QStringLiteral(" silk "));
    EXPECT_EQ(state()->shownFabricType(*shirt)->id, 2) << "matched by name when the id is empty";
    // A choice updates the line's name, text field and id together, and records the id for the
    // catalogue.
    state()->onFabricTypeChosen(*shirt, catalogueShirt, fabricList[2]);
    EXPECT_EQ(shirt->fabricType.peek(), QStringLiteral("Wool"));
    EXPECT_EQ(shirt->fabricTypeController.text(), QStringLiteral("Wool"));
    EXPECT_EQ(shirt->fabricTypeId.peek(), QStringLiteral("9"));
    EXPECT_EQ(state()->pendingEditsFor(QStringLiteral("3"))->value(QStringLiteral("fabric_type_id")), QStringLiteral("9"));

    const GarmentListEntity kurta = garment(0, "Kurta", "30");
    // Kurta has no id, so there is no catalogue entry to update. The one pending entry counted
    // below is still the Shirt's.
    state()->_onToggle(QStringLiteral("Kurta"), kurta, false);
    GarmentLine line = lines().back();
    state()->onFabricTypeChosen(*line, kurta, fabricList[1]);
    EXPECT_EQ(line->fabricTypeId.peek(), QStringLiteral("2"));
    EXPECT_EQ(state()->pendingGarmentEdits.size(), 1u) << "a garment without id changes its line only";

    // The arrow closes and opens the editor.
    state()->_toggleExpanded(QStringLiteral("Shirt"));
    settle();
    EXPECT_EQ(row("Shirt")->findChild<QWidget*>(QStringLiteral("garmentEditor")), nullptr);
    state()->_toggleExpanded(QStringLiteral("Shirt"));
    settle();
    EXPECT_NE(row("Shirt")->findChild<QWidget*>(QStringLiteral("garmentEditor")), nullptr);
}

TEST_F(GarmentSheetTest, AnUnpricedLineBlocksClosingAndEscapeRunsTheSameCheck)
{
    open();
    e->garmentItems.set({});
    tick("Blanket");
    // Blanket has no price in the catalogue. Its editor is closed first, so that finding it open
    // later shows that the check opened it.
    state()->_toggleExpanded(QStringLiteral("Blanket"));
    settle();
    const size_t before = server.requests().size();
    auto* save = sheet()->saveButton();
    QTest::mouseClick(save, Qt::LeftButton, {}, save->faceRect().center());
    settle();
    EXPECT_TRUE(lines()[0]->hasPriceError.peek());
    EXPECT_TRUE(state()->isExpanded(QStringLiteral("Blanket"))) << "its editor opens";
    EXPECT_TRUE(sheet()->shakeKey()->isShaking());
    EXPECT_FALSE(closed());

    // Blanks count as no price, just like an empty field.
    lines()[0]->priceController.setText(QStringLiteral("   "));
    QTest::keyClick(sheet(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(closed()) << "Escape runs the check instead of closing";
    EXPECT_TRUE(bx::OverlayTracker::instance().isDialogOpen());
    EXPECT_EQ(server.requests().size(), before) << "nothing is sent";

    // Emptied, the list passes and the sheet closes at once.
    tick("Blanket");
    // The line was unticked above, so there is nothing left to check or to send.
    QTest::keyClick(sheet(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(closed());
    EXPECT_EQ(server.requests().size(), before);
    // The controller may leave the registry a little after the sheet has closed, hence the wait.
    EXPECT_TRUE(bx::test::waitUntil([] { return !bx::isRegistered<GarmentSelectionController>(); }));
}

// Closing sends two kinds of update to the same address: first the pending catalogue changes one
// after another, then the engine's own save of the changed lines. With one pending change for each
// of two garments and two changed lines that makes four.
TEST_F(GarmentSheetTest, ClosingWritesPendingEditsInOrderThenAutoSavesAndLeavesTheRegistry)
{
    server.reply("POST", "garment_update", FakeReply::json(R"({"status":1,"message":"Garment updated successfully"})"));
    open();
    e->garmentItems.set({});
    tick("Shirt");
    GarmentLine shirt = lines()[0];
    shirt->priceController.setText(QStringLiteral("45"));
    // Called by hand because the text was set on the controller and not typed into the field, and
    // this handler is what records the pending price.
    state()->onPriceChanged(*shirt, byName(controller(), "Shirt"));
    // Blanket's line comes from the loaded card, priced there.
    auto blanket = std::make_shared<LaundryGarmentItem>(QStringLiteral("7"), QString(), QString(), QStringLiteral("Blanket"), 1, 30.0, [] {},
                                                        LaundryGarmentItemOptions{.initialGarmentId = QStringLiteral("7")});
    e->garmentItems.set(lines() << blanket);
    CommonDropdownEntity silk;
    silk.id = 2;
    silk.name = QStringLiteral("Silk");
    state()->onFabricTypeChosen(*blanket, byName(controller(), "Blanket"), silk);
    // Turns null when the controller is deleted, so it can still be asked about after the sheet
    // has gone.
    QPointer<GarmentSelectionController> c = controller();

    QTest::mouseClick(sheet()->saveButton(), Qt::LeftButton, {}, sheet()->saveButton()->faceRect().center());
    // The flag is set within the click itself, which is what lets the next two attempts to close
    // be recognised as repeats.
    EXPECT_TRUE(c->isSaving.peek());
    const size_t during = sent("garment_update");
    // Neither attempt may start a second save. If one did, more than four updates would be counted
    // below.
    QTest::keyClick(sheet(), Qt::Key_Escape);
    sheet()->state()->requestClose();
    ASSERT_TRUE(bx::test::waitUntil([&] { return closed(); }));
    settle();
    // The updates wait for each other, so at most one can have arrived by the time the click
    // returned.
    EXPECT_LE(during, 1u);

    const auto updates = sentTo("garment_update");
    ASSERT_EQ(updates.size(), 4u) << "two catalogue updates, then the two lines' auto-save";
    EXPECT_EQ(field(updates[0], "garment_id"), "3");
    EXPECT_EQ(field(updates[0], "name"), "Shirt");
    EXPECT_EQ(field(updates[0], "price"), "45");
    EXPECT_FALSE(hasField(updates[0], "fabric_type_id"));
    EXPECT_EQ(field(updates[1], "garment_id"), "7");
    EXPECT_EQ(field(updates[1], "name"), "Blanket");
    EXPECT_EQ(field(updates[1], "fabric_type_id"), "2");
    EXPECT_FALSE(hasField(updates[1], "price")) << "an unpriced garment gets no price";
    // The engine's auto-save of the changed lines, started together.
    std::set<std::string> autoSaved;
    for (size_t i = 2; i < 4; ++i)
        autoSaved.insert(field(updates[i], "garment_id") + ":" + field(updates[i], "price") + ":" + field(updates[i], "fabric_type"));
    // Each entry reads garment id, price, fabric name. A set is compared because the two saves may
    // arrive in either order. A line sends just what was changed on it, so the Shirt has no fabric
    // here and the Blanket no price.
    EXPECT_EQ(autoSaved, (std::set<std::string>{"3:45:", "7::Silk"}));
    EXPECT_TRUE(shownToasts().filter(QStringLiteral("Failed")).isEmpty());
    EXPECT_TRUE(bx::test::waitUntil([] { return !bx::isRegistered<GarmentSelectionController>(); }));
    EXPECT_TRUE(c.isNull() || bx::isGone(c.data()));
}

TEST_F(GarmentSheetTest, ARefusedUpdateIsReportedOnceAndTheSheetStillCloses)
{
    // The same refusal answers both pending updates, so two failures with one message are
    // produced.
    server.reply("POST", "garment_update", FakeReply::json(R"({"status":0,"message":"Garment not found."})"));
    open();
    e->garmentItems.set({});
    tick("Shirt");
    tick("Saree");
    for (const char* name : {"Shirt", "Saree"}) {
        GarmentLine line = state()->firstMatchingLine(byName(controller(), name));
        line->priceController.setText(QStringLiteral("99"));
        // Both prices now differ from the catalogue's, 40 and 120, which leaves two changes
        // pending.
        state()->onPriceChanged(*line, byName(controller(), name));
    }
    // Started without a click, as the result of interest is how the sheet ends and not how it was
    // asked to close.
    bx::startDetached(state()->_saveAndClose(), QStringLiteral("save"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return closed(); }));
    settle();
    EXPECT_EQ(shownToasts().filter(QStringLiteral("Garment not found.")).size(), 1) << "one toast for both";
    EXPECT_EQ(lines().size(), 2) << "the lines keep their values";
    EXPECT_EQ(lines()[0]->priceController.text(), QStringLiteral("99"));
}

TEST_F(GarmentSheetTest, AFailureWhileClosingKeepsTheSheetOpen)
{
    open();
    e->garmentItems.set({});
    tick("Saree");
    // Stands in for a window that fails at the last step, after the check and the saving are
    // through. Saree has a price, so the check does not stop the close before that.
    state()->closeSheet = [] { throw std::runtime_error("window gone"); };
    bx::test::run(state()->_saveAndClose());
    EXPECT_EQ(linesWith(QStringLiteral("Error during _saveAndClose: window gone")).size(), 1);
    EXPECT_FALSE(closed());
    // The failure is caught and logged, and both flags are put back. With the saving flag still
    // set, a later attempt to close would be ignored.
    EXPECT_FALSE(state()->canClose);
    EXPECT_FALSE(controller()->isSaving.peek());
}

TEST_F(GarmentSheetTest, QuickCreateAddsTheSearchTextAsAGarmentAndTicksIt)
{
    open();
    e->garmentItems.set({});
    auto* add = qobject_cast<QAbstractButton*>(sheet()->addButton());
    // Nothing has been typed into the search yet, so there is no name to create a garment with.
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    EXPECT_EQ(sent("garment_create"), 0u) << "a blank search sends nothing";

    // Refused, and a server error: the message, nothing ticked.
    const struct {
        FakeReply reply;
        const char* toast;
    } refusals[] = {
        {FakeReply::json(R"({"status":0,"message":"Name already exists"})"), "Name already exists"},
        {FakeReply::json(R"({"status":1})", 500), "Server Error"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.toast);
        // The messages are compared as a whole list, so toasts of the round before have to go
        // first.
        closeToasts();
        server.reply("POST", "garment_create", r.reply);
        controller()->filterGarments(QStringLiteral("kurta"));
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        EXPECT_EQ(shownToasts(), QStringList({QString::fromUtf8(r.toast)}));
        EXPECT_TRUE(lines().isEmpty());
    }

    closeToasts();
    // Holds the create reply so that the spinner and a second tap can be checked while the save is
    // running.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "garment_create", FakeReply::json(R"({"status":1,"message":"Garment created successfully"})").heldBy(gate));
    // The create reply names no id. The new garment is found in the catalogue that is loaded
    // afterwards, where it is "Kurta" with id 30, although "kurta" was typed.
    ordered_json reloaded = catalogue();
    reloaded.push_back({{"id", 30}, {"name", "Kurta"}, {"price", "70"}});
    server.reply("POST", "garment_list", garments(reloaded));
    const size_t creates = sent("garment_create");
    auto* searchInput = sheet()->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(searchInput, nullptr);
    searchInput->setText(QString());
    // Typed into the real field this time, with blanks around it: the query keeps them and the
    // name that is sent does not.
    QTest::keyClicks(searchInput, QStringLiteral(" kurta "));
    EXPECT_EQ(controller()->searchQuery.peek(), QStringLiteral(" kurta "));
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garment_create") == creates + 1; }));
    // Lets the change of the flag reach the button before the spinner is looked for.
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller()->isSaving.peek());
    EXPECT_TRUE(sheet()->findChild<QWidget*>(QStringLiteral("garmentQuickAddSpinner"))->isVisible()) << "the button spins";
    QTest::mouseClick(add, Qt::LeftButton);
    gate->open();
    // Waits for the line as well as the flag, because the garment is ticked after the save and the
    // reload.
    ASSERT_TRUE(bx::test::waitUntil([&] { return !controller()->isSaving.peek() && lines().size() == 1; }));
    settle();
    EXPECT_EQ(sent("garment_create"), creates + 1) << "a tap while saving is ignored";
    const auto create = sentTo("garment_create").back();
    EXPECT_EQ(field(create, "name"), "kurta");
    EXPECT_FALSE(hasField(create, "price"));
    EXPECT_FALSE(hasField(create, "quantity"));
    EXPECT_EQ(shownToasts(), QStringList({"Garment created successfully"}));
    EXPECT_EQ(lines()[0]->garmentName.peek(), QStringLiteral("Kurta"));
    EXPECT_EQ(lines()[0]->garmentId.peek(), QStringLiteral("30"));
    EXPECT_EQ(controller()->searchQuery.peek(), QString());
    EXPECT_EQ(searchInput->text(), QString()) << "the search is cleared";
    // A ticked garment moves to the top, so Kurta comes first though it is last in the catalogue.
    EXPECT_EQ(rowNames().first(), QStringLiteral("Kurta"));
}

TEST_F(GarmentSheetTest, ThePencilOpensTheFormAndItsCloseReloadsTheCatalogue)
{
    open();
    e->garmentItems.set({});
    tick("Blanket");
    // Opening the form must leave this count alone; closing it must add one.
    const size_t lists = sent("garment_list");
    auto* pencil = row("Blanket")->findChild<QAbstractButton*>(QStringLiteral("garmentEdit"));
    ASSERT_NE(pencil, nullptr);
    QTest::mouseClick(pencil, Qt::LeftButton);
    settle();
    auto* form = qobject_cast<GarmentFormScreen*>(sheet()->garmentFormPage());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    auto* formController = bx::findOrNull<GarmentFormController>();
    ASSERT_NE(formController, nullptr);
    EXPECT_EQ(formController->nameController->text(), QStringLiteral("Blanket"));
    EXPECT_EQ(formController->priceController->text(), QString());
    EXPECT_EQ(sent("garment_list"), lists);
    // Sent to the form, so the form closes and the sheet below it stays open.
    QTest::keyClick(form, Qt::Key_Escape);
    settle();
    EXPECT_EQ(sheet()->garmentFormPage(), nullptr);
    EXPECT_EQ(sent("garment_list"), lists + 1) << "the catalogue reloads once the form closes";
    // The form's controller goes with the form, so the next edit starts with a new one.
    EXPECT_FALSE(bx::isRegistered<GarmentFormController>());
}

TEST_F(GarmentSheetTest, ASavedEditClosesTheFormAndThenTheSheetBelowIt)
{
    server.reply("POST", "garment_update", FakeReply::json(R"({"status":1})"));
    open(390, 844);
    // Starting from an empty list leaves the Shirt as the one line. It has a price, so the sheet's
    // own check lets it close after the form.
    e->garmentItems.set({});
    tick("Shirt");
    auto* pencil = row("Shirt")->findChild<QAbstractButton*>(QStringLiteral("garmentEdit"));
    ASSERT_NE(pencil, nullptr);
    QTest::mouseClick(pencil, Qt::LeftButton);
    settle();
    auto* form = qobject_cast<GarmentFormScreen*>(sheet()->garmentFormPage());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->saveButton()->props().text, QStringLiteral("Update Garment"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("garments/garment_form_in_sheet_390")).size() > 0);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton, {}, form->saveButton()->faceRect().center());
    // Saving closes two layers in turn, and the controller leaves last, so the wait covers both
    // conditions.
    ASSERT_TRUE(bx::test::waitUntil([&] { return closed() && !bx::isRegistered<GarmentSelectionController>(); }));
    EXPECT_EQ(field(sentTo("garment_update").back(), "garment_id"), "3");
    EXPECT_FALSE(bx::isRegistered<GarmentFormController>());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isVisible()) << "nothing below the sheet is closed";
}

TEST_F(GarmentSheetTest, AReplyAfterTheSheetClosedChangesNothing)
{
    open();
    e->garmentItems.set({});
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // An empty catalogue is used as the late answer: had it been applied, the five loaded garments
    // would be gone.
    server.reply("POST", "garment_list", garments(ordered_json::array()).heldBy(gate));
    QPointer<GarmentSelectionController> c = controller();
    bx::startDetached(c->fetchGarments(), QStringLiteral("late load"));
    // The first list request came from opening the sheet, so the second is the held one.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garment_list") == 2; }));
    // There are no lines to check or to save, so the sheet closes straight away while the load is
    // still waiting.
    QTest::keyClick(sheet(), Qt::Key_Escape);
    ASSERT_TRUE(bx::test::waitUntil([] { return !bx::isRegistered<GarmentSelectionController>(); }));
    gate->open();
    settle();
    // Either the controller has been deleted by now or it still has its five garments. Both are
    // fine.
    EXPECT_TRUE(c.isNull() || c->allGarments.peek().size() == 5);
}

TEST_F(GarmentSheetTest, ShowsAsADialogOnWideWindowsAndASheetOnNarrowOnes)
{
    // The two widths lie on either side of the 760 used below, and the height is 844 for both.
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        open(width, 844);
        e->garmentItems.set({});
        tick("Saree");
        tick("Shirt");
        settle();
        QWidget* frame = sheet()->parentWidget();
        if (width >= 760) {
            EXPECT_EQ(frame->objectName(), QStringLiteral("garmentSheetDialog"));
            EXPECT_EQ(frame->width(), 600);
            // The conversion to int cuts off the fraction: 717.4 becomes 717 here, and 759.6
            // becomes 759 for the narrow sheet.
            EXPECT_EQ(frame->height(), int(844 * 0.85));
        } else {
            EXPECT_EQ(frame->objectName(), QStringLiteral("garmentSheetBottom"));
            EXPECT_EQ(frame->height(), int(844 * 0.9));
            EXPECT_EQ(frame->width(), 390);
        }
        EXPECT_TRUE(host->onScreen(sheet()->saveButton()));
        EXPECT_NE(row("Shirt")->findChild<QWidget*>(QStringLiteral("garmentEditor")), nullptr);
        // The fields' label animations run on the clock.
        clock.clock.advance(BorderTextField::kExpandDurationMs + 100);
        settle();
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("garments/sheet_%1").arg(width)).isEmpty());
        QTest::keyClick(sheet(), Qt::Key_Escape);
        ASSERT_TRUE(bx::test::waitUntil([] { return !bx::isRegistered<GarmentSelectionController>(); }));
        settle();
        // The window of the first round has to be gone before open() builds the next, or the
        // lookups could find a sheet that has already closed.
        host.reset();
        feature_test::flushDeletes();
        // The launcher takes no new dialog for a moment after one closed.
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 10);
    }
}

} // namespace
} // namespace garment_test
