/*
 * Covers the dropdown form of BorderTextField: opening, keyboard and pointer choice, placing,
 * scrolling and the text it shows. Tests build the field with addDropdown, show the page, then
 * send keys and taps through the window. Time is a manual clock: frame() runs work put off until
 * after the frame, such as writing the chosen name, and advance() carries animations to their end.
 * A choice is reported to Picked, and the test plays the caller by putting the id back into
 * selectedValue.
 */
#include "fields_test_support.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/dropdown_option_list.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/floating_layer.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "tests/support/run_task.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace fields_test;

namespace {

// Row 0 holds id1 with the name Option 1, so a row's id is its index plus one. A count of 0 gives
// an empty list.
std::vector<DropdownItem> items(int count)
{
    std::vector<DropdownItem> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({.id = QStringLiteral("id%1").arg(i), .name = QStringLiteral("Option %1").arg(i)});
    return out;
}

// Keeps the reported ids in order, repeats included. The field's callback refers to it, so it must
// live as long as the field can still report.
struct Picked {
    std::vector<QVariant> ids;
};

// Fills in what the test left out. The count matters only when extra brings no items, and
// onItemSelected is replaced whatever extra holds.
BorderTextField* addDropdown(Page& p, Picked& picked, int count, BorderTextField::Props extra = {})
{
    // Only a missing label gets the default. A label given as an empty string stays empty, which
    // the empty label test relies on.
    extra.label = extra.label.value_or(QStringLiteral("Category"));
    if (extra.hint.isEmpty())
        extra.hint = QStringLiteral("Select category");
    if (!extra.items)
        extra.items = items(count);
    extra.onItemSelected = [&picked](const QVariant& id) { picked.ids.push_back(id); };
    auto* field = p.add(new BorderTextField(std::move(extra)));
    field->setObjectName(QStringLiteral("categoryField"));
    return field;
}

// The index counts from 0, and the list must be open, as neither the list nor the row is checked
// for null.
QWidget* rowContent(BorderTextField* field, int index)
{
    return field->dropdownList()->row(index)->findChild<QWidget*>(QStringLiteral("dropdownRowContent"));
}

} // namespace

TEST_F(FieldsTest, ArrowKeysMoveTheHighlightAndWrapAtBothEnds)
{
    struct Case {
        const char* what;
        int count;
        std::vector<int> keys;
        std::vector<int> highlights; // after each key, 0-based
    };
    // A highlight of -1 means none. The Up cases agree with (highlight - 1 + count) % count: from
    // -1, three rows give 1, two rows give 0 and one row gives 0. That is why the first Up on
    // three rows lands on the middle row and not on the last.
    const std::vector<Case> cases{
        {"Down four times through three rows", 3, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, {0, 1, 2, 0}},
        {"Up from no highlight on three rows", 3, {Qt::Key_Up, Qt::Key_Up}, {1, 0}},
        {"Up from no highlight on two rows", 2, {Qt::Key_Up}, {0}},
        {"Up from no highlight on one row", 1, {Qt::Key_Up, Qt::Key_Down}, {0, 0}},
        {"an empty list", 0, {Qt::Key_Down, Qt::Key_Up}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page& p = makePage();
        Picked picked;
        BorderTextField* field = addDropdown(p, picked, c.count);
        p.showActive();
        field->requestFocus();
        press(&p, Qt::Key_Return);
        ASSERT_TRUE(field->isDropdownOpen());
        // Opening marks no row, so the first key starts from -1.
        EXPECT_EQ(field->highlightIndex(), -1);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            press(&p, c.keys[i]);
            frame();
            EXPECT_EQ(field->highlightIndex(), c.highlights[i]) << "after key " << i;
            if (c.highlights[i] >= 0) {
                EXPECT_TRUE(field->dropdownList()->isRowHighlighted(c.highlights[i]));
            }
        }
        // Moving the highlight alone reports nothing.
        EXPECT_TRUE(picked.ids.empty());
        // Destroys the field while the Picked it refers to still exists, and closes this window
        // before the next one is built. Without it, makePage would create the new page first and
        // drop the old one afterwards.
        page.reset();
    }
}

TEST_F(FieldsTest, OpeningTakesTheFocusFromOtherFieldsAndPutsItOnTheBox)
{
    Page& p = makePage();
    Picked picked;
    auto* other = p.add(new QLineEdit);
    BorderTextField* field = addDropdown(p, picked, 3);
    p.showActive();
    other->setFocus();
    Page::settle();
    tap(field->boxWidget());
    EXPECT_TRUE(field->isDropdownOpen());
    EXPECT_TRUE(field->focusNode()->hasFocus());
    EXPECT_FALSE(other->hasFocus());
    EXPECT_EQ(field->highlightIndex(), -1);
    // The list counts as open from the tap on, but the manual clock has not moved, so the arrow
    // still stands at its start.
    EXPECT_EQ(field->dropdownArrow()->turn(), 0) << "the arrow turns over the animation";
    advance(BorderTextField::kExpandDurationMs);
    EXPECT_EQ(field->dropdownArrow()->turn(), 1);
    EXPECT_EQ(field->dropdownLayer()->progress(), 1);
}

TEST_F(FieldsTest, TheListOpensUpwardsOnlyWithLittleRoomBelowAndMoreAbove)
{
    struct Case {
        qreal screen, top, height;
        bool upward;
    };
    // The room below is screen - top - height, and the list goes up when that is under 200 and the
    // room above is larger. Top 700 leaves 144 below and 700 above, so up. On the 250 screen 174
    // is under 200 too, but just 20 lie above, so down. Tops 644 and 645 leave 200 and 199, the
    // two sides of the limit.
    for (const Case& c : std::vector<Case>{{900, 700, 56, true}, {250, 20, 56, false}, {900, 644, 56, false}, {900, 643, 56, false},
                                           {900, 645, 56, true}}) {
        SCOPED_TRACE(QStringLiteral("screen %1, top %2").arg(c.screen).arg(c.top).toStdString());
        EXPECT_EQ(FloatingLayer::shouldOpenUpward(c.screen, c.top, c.height), c.upward);
    }

    // A box near the bottom of the window: the list stands on top of it, 4 above.
    Page& p = makePage(QSize(600, 900));
    Picked picked;
    // Page would otherwise add its stretch under the field and hold it at the top. Here the
    // stretch goes in first, so it pushes the field down to 40 above the bottom margin.
    p.autoStretch = false;
    p.column->addStretch(1);
    BorderTextField* field = addDropdown(p, picked, 3);
    p.column->addSpacing(40);
    p.showActive();
    tap(field->boxWidget());
    advance(BorderTextField::kExpandDurationMs);
    FloatingLayer* layer = field->dropdownLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->opensUpward());
    // Both rectangles are mapped to the page, since positions within different parents can't be
    // compared.
    const QRect box(field->boxWidget()->mapTo(&p, QPoint(0, 0)), field->boxWidget()->size());
    const QRect card(layer->card()->mapTo(&p, QPoint(0, 0)), layer->card()->size());
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge.
    EXPECT_EQ(card.bottom() + 1, box.top() - BorderTextField::kListGap);
    EXPECT_EQ(card.width(), box.width());
    EXPECT_EQ(card.left(), box.left());
    EXPECT_LE(card.height(), DropdownOptionList::kMaxHeight);
}

TEST_F(FieldsTest, AnEmptyListShowsNoDataFoundAndEnterClosesWithoutAChoice)
{
    Page& p = makePage();
    Picked picked;
    BorderTextField* field = addDropdown(p, picked, 0);
    p.showActive();
    field->requestFocus();
    press(&p, Qt::Key_Space);
    ASSERT_TRUE(field->isDropdownOpen());
    auto* text = field->dropdownList()->findChild<QLabel*>(QStringLiteral("noDataFoundText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "No Data Found");
    EXPECT_EQ(field->dropdownList()->findChild<QLabel*>(QStringLiteral("dropdownCount"))->text(), "0");
    // With no rows the highlight stays at -1, which leaves the Return below nothing to choose.
    press(&p, Qt::Key_Down);
    press(&p, Qt::Key_Return);
    EXPECT_FALSE(field->isDropdownOpen());
    EXPECT_TRUE(picked.ids.empty());
}

TEST_F(FieldsTest, EnterRightAfterOpeningClosesWithoutAChoiceAndEnterOnTheHighlightChooses)
{
    Page& p = makePage();
    Picked picked;
    BorderTextField* field = addDropdown(p, picked, 3, {.inputAction = TextInputAction::Next});
    // Added after the dropdown, so it is the field that the Next action should reach.
    auto* next = p.add(new QLineEdit);
    p.showActive();
    field->requestFocus();
    press(&p, Qt::Key_Return);
    // No row is highlighted yet, so this Return closes the list and reports nothing.
    press(&p, Qt::Key_Return);
    EXPECT_FALSE(field->isDropdownOpen());
    EXPECT_TRUE(picked.ids.empty());

    // Puts the focus back on the box for the second round, wherever closing has left it.
    field->requestFocus();
    press(&p, Qt::Key_Return);
    press(&p, Qt::Key_Down);
    press(&p, Qt::Key_Down);
    // The keypad's Enter has to choose just as Return does. Two Downs went from -1 to 0 to 1, and
    // row 1 is id2.
    press(&p, Qt::Key_Enter);
    ASSERT_EQ(picked.ids.size(), 1u);
    EXPECT_EQ(picked.ids[0], QVariant(QStringLiteral("id2")));
    EXPECT_FALSE(field->isDropdownOpen());
    EXPECT_TRUE(next->hasFocus()) << "the next action moves on after a keyboard choice";
}

TEST_F(FieldsTest, ChoosingTheCurrentItemAgainStillReportsIt)
{
    Page& p = makePage();
    Picked picked;
    BorderTextField* field = addDropdown(p, picked, 3, {.selectedValue = QStringLiteral("id1")});
    p.showActive();
    // The name of the selected item is written after the frame, so the text can't be read before
    // this.
    frame();
    EXPECT_EQ(field->text(), "Option 1");
    tap(field->boxWidget());
    // Lets the list expand fully, so that the row lies at its final place when the tap is aimed.
    advance(BorderTextField::kExpandDurationMs);
    tap(rowContent(field, 0));
    ASSERT_EQ(picked.ids.size(), 1u);
    EXPECT_EQ(picked.ids[0], QVariant(QStringLiteral("id1")));
    EXPECT_FALSE(field->isDropdownOpen());
    EXPECT_FALSE(field->focusNode()->hasFocus()) << "done: the focus is removed";
}

TEST_F(FieldsTest, AnEmptyLabelShowsTheHintInTheBoxAndNothingAfterSelect)
{
    Page& p = makePage();
    Picked picked;
    BorderTextField* field = addDropdown(p, picked, 2, {.label = QString(), .hint = "Choose kind"});
    p.showActive();
    EXPECT_EQ(field->labelText(), "Choose kind");
    tap(field->boxWidget());
    // The title is built from the label and not from the hint that stands in for it in the box, so
    // the word and its trailing space are all that remain.
    EXPECT_EQ(field->dropdownList()->findChild<QLabel*>(QStringLiteral("dropdownHeaderTitle"))->text(), "Select ");
}

TEST_F(FieldsTest, APointerChoiceTurnsTheFieldGreenAKeyboardChoiceDoesNot)
{
    // Both rounds set isValid, so the way of choosing is the only thing that can change the look.
    // The pointer takes row 1, Option 2; one Down from no highlight takes row 0, Option 1.
    for (bool byPointer : {true, false}) {
        SCOPED_TRACE(byPointer ? "pointer" : "keyboard");
        Page& p = makePage();
        Picked picked;
        BorderTextField* field = addDropdown(p, picked, 3, {.isValid = true});
        p.showActive();
        if (byPointer) {
            tap(field->boxWidget());
            advance(BorderTextField::kExpandDurationMs);
            tap(rowContent(field, 1));
        } else {
            field->requestFocus();
            press(&p, Qt::Key_Return);
            press(&p, Qt::Key_Down);
            press(&p, Qt::Key_Return);
        }
        ASSERT_EQ(picked.ids.size(), 1u);
        // The field shows a choice once its caller has stored it, so the test hands the reported
        // id back.
        field->updateProps([&picked](BorderTextField::Props& props) { props.selectedValue = picked.ids.back(); });
        frame();
        EXPECT_EQ(field->text(), byPointer ? "Option 2" : "Option 1");
        EXPECT_EQ(field->look(), byPointer ? BorderTextField::Look::Valid : BorderTextField::Look::Plain);
        page.reset();
    }
}

TEST_F(FieldsTest, TheAddNewStripClosesTheListBeforeOnAddNewRuns)
{
    Page& p = makePage();
    Picked picked;
    // Declared before the call because the callback refers to it. The callback reads the pointer
    // when it runs, by which time addDropdown has returned it.
    BorderTextField* field = nullptr;
    // Stays empty if the callback never runs, which a plain bool couldn't tell from a call with
    // the list closed.
    std::optional<bool> openWhenCalled;
    field = addDropdown(p, picked, 2, {.addNewLabel = "Add Bank Account", .onAddNew = [&] { openWhenCalled = field->isDropdownOpen(); }});
    p.showActive();
    tap(field->boxWidget());
    advance(BorderTextField::kExpandDurationMs);
    auto* add = field->dropdownList()->findChild<QAbstractButton*>(QStringLiteral("addNewButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), "Add Bank Account");
    tap(add);
    ASSERT_TRUE(openWhenCalled.has_value());
    EXPECT_FALSE(*openWhenCalled);
}

TEST_F(FieldsTest, ACallerSuffixReplacesTheArrow)
{
    Page& p = makePage();
    Picked picked;
    auto* mine = new QLabel(QStringLiteral("%"));
    mine->setObjectName(QStringLiteral("mySuffix"));
    BorderTextField* field = addDropdown(p, picked, 2, {.suffix = mine});
    // The same field without a suffix, to show that the arrow is missing because of the suffix
    // alone.
    BorderTextField* plain = addDropdown(p, picked, 2);
    p.showActive();
    EXPECT_EQ(field->dropdownArrow(), nullptr);
    EXPECT_TRUE(mine->isVisible());
    EXPECT_EQ(mine->parentWidget(), field);
    ASSERT_NE(plain->dropdownArrow(), nullptr);
    EXPECT_EQ(hex(plain->dropdownArrow()->color()), hex(FieldColors::color(FieldColors::arrowMuted)));
}

TEST_F(FieldsTest, ASelectionChangedByTheCallerShowsAfterTheFrameAndClearsTheLatch)
{
    Page& p = makePage();
    Picked picked;
    BorderTextField* field = addDropdown(p, picked, 3, {.isError = true});
    p.showActive();
    // The validator refuses while isError is set, which latches the submit error. Setting isError
    // to false below doesn't release it by itself; the latch still holds until the frame that
    // writes the new selection.
    bx::test::run(FormValidationUX::runValidation(&p, ShakeKey(), FormValidationUX::SyncValidator([] { return false; })));
    field->updateProps([](BorderTextField::Props& props) {
        props.isError = false;
        props.selectedValue = QStringLiteral("id3");
    });
    EXPECT_EQ(field->text(), "") << "written after the frame";
    EXPECT_TRUE(field->hasSubmitError());
    frame();
    EXPECT_EQ(field->text(), "Option 3");
    EXPECT_FALSE(field->hasSubmitError());

    // An id that matches no item leaves what the caller's controller holds.
    auto* controller = new TextEditingController(QStringLiteral("Typed before"), &p);
    // The selection does change here, from id3 to an unknown one, but there is no name to write,
    // so the text of the new controller must survive the frame.
    field->updateProps([controller](BorderTextField::Props& props) {
        props.controller = controller;
        props.selectedValue = QStringLiteral("unknown");
    });
    frame();
    EXPECT_EQ(field->text(), "Typed before");
}

TEST_F(FieldsTest, EscapeClosesAndKeepsTheFocusATapOutsideClosesAndNeverReachesThePage)
{
    Page& p = makePage();
    Picked picked;
    int clicks = 0;
    // Added before the dropdown, so it stands above the field, away from a list that opens
    // downwards.
    auto* button = p.add(new QPushButton(QStringLiteral("Beneath")));
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    BorderTextField* field = addDropdown(p, picked, 3);
    p.showActive();
    tap(field->boxWidget());
    press(&p, Qt::Key_Escape);
    EXPECT_FALSE(field->isDropdownOpen());
    EXPECT_TRUE(field->focusNode()->hasFocus());

    tap(field->boxWidget());
    ASSERT_TRUE(field->isDropdownOpen());
    // The list opens downwards; the button above the field lies outside it.
    tap(button, QPoint(button->width() - 4, button->height() / 2));
    EXPECT_FALSE(field->isDropdownOpen());
    EXPECT_FALSE(field->focusNode()->hasFocus());
    // The layer behind the list takes the tap: it closes the list, and the button beneath gets no
    // click.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(picked.ids.empty());

    // Losing the focus alone leaves an open list open.
    tap(field->boxWidget());
    field->focusNode()->unfocus();
    EXPECT_TRUE(field->isDropdownOpen());
}

TEST_F(FieldsTest, TheHighlightedRowIsScrolledIntoView)
{
    struct Case {
        int index, offset, visible;
        std::optional<int> target;
    };
    // A row spans from 44 + index * 48 to 48 further down. Row 3 ends at 236, so a view of 200
    // must scroll to 36 to show its end. Row 2 begins at 140, above an offset of 200, so the view
    // goes back to 140. Rows 0 and 1 end at 92 and 140, already in sight, and need no scrolling.
    for (const Case& c : std::vector<Case>{{0, 0, 200, std::nullopt}, {3, 0, 200, 44 + 4 * 48 - 200}, {2, 200, 200, 44 + 96},
                                           {1, 0, 200, std::nullopt}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(scrollTargetForRow(c.index, DropdownOptionList::kRowHeight, DropdownOptionList::kHeaderHeight, c.offset, c.visible), c.target);
    }

    Page& p = makePage();
    Picked picked;
    BorderTextField* field = addDropdown(p, picked, 12);
    p.showActive();
    field->requestFocus();
    press(&p, Qt::Key_Return);
    // The list must have its full height before the viewport is measured below, as the expected
    // offset depends on it.
    advance(BorderTextField::kExpandDurationMs);
    QScrollBar* bar = field->dropdownList()->scrollArea()->verticalScrollBar();
    const int visible = field->dropdownList()->scrollArea()->viewport()->height();
    for (int i = 0; i < 6; ++i)
        press(&p, Qt::Key_Down);
    // The frame comes first, to run the put-off work that starts the scrolling; the advance after
    // it then takes the scrolling to its end.
    frame();
    advance(DropdownOptionList::kScrollDurationMs);
    EXPECT_EQ(field->highlightIndex(), 5);
    // Six Downs from -1 reach row 5, which ends at 44 + 6 * 48 = 332. The bar can't go past its
    // maximum, hence the smaller of the two.
    EXPECT_EQ(bar->value(), qMin(bar->maximum(), 44 + 6 * 48 - visible));
}

// A chosen name too long for a narrow box steps down to the kit's smaller text sizes until it
// fits, the start of the name in sight; one too long even then keeps the whole name as tooltip.
TEST_F(FieldsTest, AChosenNameTooWideForTheBoxTakesASmallerSizeOrItsTooltip)
{
    Page& p = makePage(QSize(195, 400));
    Picked picked;
    const std::vector<DropdownItem> types{{.id = 1, .name = QStringLiteral("Repair")},
                                          {.id = 2, .name = QStringLiteral("General Service")},
                                          {.id = 3, .name = QStringLiteral("General Service with Wheel Alignment")}};
    // The items are given here, so the count of 0 goes unused.
    BorderTextField* field = addDropdown(p, picked, 0, {.label = QStringLiteral("Job Card Type"), .items = types, .selectedValue = 1});
    p.showActive();
    frame();
    auto* line = qobject_cast<QLineEdit*>(field->input());
    ASSERT_NE(line, nullptr);
    struct Case {
        int id;
        bool smaller;
        bool tooltip;
    };
    // Ends on the short name again, to prove that the normal size returns and the tooltip is taken
    // away after the longest one.
    for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}, Case{1, false, false}}) {
        SCOPED_TRACE(c.id);
        field->updateProps([&](BorderTextField::Props& props) { props.selectedValue = c.id; });
        frame();
        const QString name = types[std::size_t(c.id - 1)].name;
        ASSERT_EQ(line->text(), name);
        // Logical pixels, as the kit's styles give them.
        const qreal size = line->font().pointSizeF() * 96.0 / 72.0;
        // At 96 pixels and 72 points to the inch, 11.25 points make 15 pixels and 9 points make
        // 12. The limits lie 0.01 below 15 and 12, so rounding in the conversion can't tip the
        // result.
        EXPECT_EQ(size < 14.99, c.smaller) << "size " << size;
        EXPECT_GE(size, 11.99) << "below the kit's smallest size";
        if (c.tooltip) {
            EXPECT_EQ(line->toolTip(), name);
        } else {
            EXPECT_TRUE(line->toolTip().isEmpty());
            // Checked just for names without a tooltip, as the longest is too wide even at the
            // smallest size.
            EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(name), line->width() - 4) << "the name is cut";
        }
    }
}
