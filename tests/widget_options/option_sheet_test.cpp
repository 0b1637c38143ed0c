/*
 * One test here checks on its own how a flag list is fitted to a number of items. The others open
 * the sheet over a window, drive it with taps and keys, then read back the observables and the
 * text controller handed to it. The choice lives in the shared flags, not in the sheet: a row tap
 * reaches the caller's callback, the callback changes the flags, and the sheet's count and button
 * texts follow. The text, isError and hasSelection change only when Continue goes through with
 * something chosen.
 */
#include "tests/widget_feedback/feedback_test_support.h"
#include "tests/widget_dates/overlay_test_support.h"

#include "app/widget/common/normal_button.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/option_sheet/option_sheet.h"

#include <QAbstractButton>
#include <QLabel>

using namespace feedback_test;
using namespace overlay_test;

namespace {

// A form field's state as its controller keeps it.
struct Field {
    // Starts as true, and hasSelection as false, so a Continue that succeeds has to flip both and
    // one that is refused shows by leaving them as they are.
    std::shared_ptr<bx::Rx<bool>> isError = std::make_shared<bx::Rx<bool>>(true);
    std::shared_ptr<bx::Rx<bool>> hasSelection = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<QList<bool>>> flags = std::make_shared<bx::Rx<QList<bool>>>();
    TextEditingController text;
    QList<int> taps;
};

// The mixed case matters: the search test types WHEEL and has to find the lower-case entry at
// index 2.
const QStringList services{"Car Wash", "Oil Change", "wheel alignment", "Denting"};

// The callback keeps a reference to the field, so the Field must outlive the open sheet. It flips
// l[i] without a range check, which holds because opening the sheet has already fitted the flags
// to the four items, even when the list was empty before. The result is null if no sheet was
// found, so callers assert on it first.
OptionSheet* openChecklist(SampleWindow& w, Field& f, const QString& title = "Service Name")
{
    showBottomSheetFunc(w.navigator, f.isError, f.hasSelection, f.flags, services,
                        [&f](int i, QWidget*) {
                            f.taps << i;
                            f.flags->update([i](QList<bool>& l) { l[i] = !l[i]; });
                        },
                        SelectionType::checkbox, &f.text, title);
    settle();
    return w.findChild<OptionSheet*>();
}

// Reads the rows the sheet shows at the moment, so during a search it holds just the matches.
QStringList rowTexts(OptionSheet* s)
{
    QStringList out;
    for (QAbstractButton* r : s->rows())
        out << r->text();
    return out;
}

} // namespace

TEST(OptionSheetFlags, FlagsAreFittedToTheItems)
{
    EXPECT_EQ(OptionSheet::fittedFlags({true, false, true}, 2), (QList<bool>{true, false}));
    EXPECT_EQ(OptionSheet::fittedFlags({true}, 3), (QList<bool>{true, false, false}));
    EXPECT_EQ(OptionSheet::fittedFlags({}, 0), QList<bool>{});
}

TEST_F(FeedbackTest, ContinueWithNothingChosenWarnsAndKeepsTheSheet)
{
    SampleWindow& w = showWindow(QSize(1280, 800));
    Field f;
    // Six flags for four items: the cut leaves {false, true, false, false}, so the count is 1 of 4
    // although three flags were set.
    f.flags->set({false, true, false, false, true, true});
    OptionSheet* sheet = openChecklist(w, f);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(f.flags->peek().size(), 4) << "longer flags are cut to the items";
    EXPECT_EQ(sheet->width(), OptionSheet::kDesktopWidth);
    EXPECT_EQ(sheet->height(), int(800 * 0.9));
    EXPECT_EQ(sheet->findChild<QLabel*>("optionSheetTitle")->text(), "Service Name");
    EXPECT_EQ(sheet->countText(), "1 of 4 selected");
    EXPECT_EQ(sheet->continueButton()->text(), "Continue with Selection (1)");

    // Row 1 holds the only set flag, so this tap toggles it off and leaves nothing chosen for
    // Continue.
    tap(sheet->rows()[1]);
    EXPECT_EQ(f.taps, QList<int>{1});
    EXPECT_EQ(sheet->continueButton()->text(), "Continue with Selection");
    tap(sheet->continueButton());
    EXPECT_EQ(AppDialogHelper::openCount(), 1) << "the sheet stays open";
    auto* toast = w.findChild<QWidget*>("modernToast");
    ASSERT_NE(toast, nullptr);
    bool found = false;
    for (QLabel* l : toast->findChildren<QLabel*>())
        found = found || l->text().contains("Please select at least one field.");
    EXPECT_TRUE(found);
    EXPECT_TRUE(f.isError->peek());
    EXPECT_FALSE(f.hasSelection->peek());
    EXPECT_EQ(f.text.text(), "");
}

TEST_F(FeedbackTest, CheckboxChoicesAreWrittenInItemOrderAndTheSearchIgnoresCase)
{
    SampleWindow& w = showWindow(QSize(1280, 800));
    Field f;
    OptionSheet* sheet = openChecklist(w, f);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(f.flags->peek(), (QList<bool>{false, false, false, false})) << "missing flags are padded with false";
    EXPECT_EQ(sheet->pill()->text(), "Select All");

    sheet->searchField()->input()->setFocus();
    QTest::keyClicks(sheet->searchField()->input(), "WHEEL");
    settle();
    EXPECT_EQ(rowTexts(sheet), QStringList{"wheel alignment"});
    tap(sheet->rows()[0]);
    EXPECT_EQ(f.taps, QList<int>{2}) << "the index counts in the items, not in the view";
    // The keys are added to the text already there, making WHEELzz, which matches no item.
    QTest::keyClicks(sheet->searchField()->input(), "zz");
    settle();
    EXPECT_TRUE(sheet->rows().isEmpty());
    EXPECT_TRUE(sheet->emptyState()->isVisible());
    tap(sheet->searchField()->clearButton());
    EXPECT_EQ(rowTexts(sheet), services);
    EXPECT_FALSE(sheet->emptyState()->isVisible());

    // Select All and Deselect All cover every item, whatever the search shows.
    QTest::keyClicks(sheet->searchField()->input(), "car");
    settle();
    tap(sheet->pill());
    EXPECT_EQ(f.flags->peek(), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(sheet->pill()->text(), "Deselect All");
    tap(sheet->pill());
    EXPECT_EQ(f.flags->peek(), (QList<bool>{false, false, false, false}));

    // The flags are set here from outside the sheet, and Continue reads them as they stand:
    // indexes 0, 2 and 3 become the text, joined with a comma and a blank.
    f.flags->set({true, false, true, true});
    tap(sheet->continueButton());
    EXPECT_EQ(f.text.text(), "Car Wash, wheel alignment, Denting");
    EXPECT_FALSE(f.isError->peek());
    EXPECT_TRUE(f.hasSelection->peek());
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
}

TEST_F(FeedbackTest, ARadioContinueClosedByTheCallerLeavesTheFormPageInPlace)
{
    SampleWindow& w = showWindow(QSize(1280, 800));
    // A form page over the sample page: the one a mistaken back would pop.
    bx::startDetached(w.navigator->toPage([] { return SampleWindow::samplePage(); }, QStringLiteral("/branchForm")), QStringLiteral("form"));
    settle();
    ASSERT_EQ(bx::Navigation::currentRoute(), "/branchForm");
    Field f;
    f.flags->set({false, false, true});
    const QStringList kinds{"Retail", "Wholesale", "Service"};
    // Unlike the checkbox callback, this one closes the sheet itself. Continue reports the chosen
    // index 2 through it, so the sheet is already closed when the callback returns, and a second
    // step back at that point would take the form page away.
    showBottomSheetFunc(w.navigator, f.isError, f.hasSelection, f.flags, kinds,
                        [&f](int i, QWidget* sheet) {
                            f.taps << i;
                            // A fresh list with a single true replaces the old flags, which keeps
                            // a radio choice to one item.
                            QList<bool> one(3, false);
                            one[i] = true;
                            f.flags->set(one);
                            AppDialogHelper::close(sheet);
                        },
                        SelectionType::radio, &f.text, "Nature of Business");
    settle();
    OptionSheet* sheet = w.findChild<OptionSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->pill(), nullptr) << "no Select All for one choice";
    tap(sheet->continueButton());
    EXPECT_EQ(f.taps, QList<int>{2}) << "the first chosen item is reported once more";
    EXPECT_EQ(f.text.text(), "Service");
    EXPECT_TRUE(f.hasSelection->peek());
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    // The route is read after the pending deletes have run, so a page removed late by the close
    // would still be noticed.
    flushDeletes();
    EXPECT_EQ(bx::Navigation::currentRoute(), "/branchForm") << "the form page stays";
}

TEST_F(FeedbackTest, TheCloseIconClosesOnlyTheSheetAndKeepsTheFlags)
{
    // At 420 wide the sheet is counted as a bottom sheet, while the 1280 wide window above gets
    // the fixed desktop width.
    SampleWindow& w = showWindow(QSize(420, 800));
    Field f;
    OptionSheet* sheet = openChecklist(w, f, "Call Status");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(bx::OverlayTracker::instance().openCount(bx::OverlayKind::BottomSheet), 1) << "a bottom sheet on narrow windows";
    // The tap writes the flag at once through the callback, so closing without Continue does not
    // take it back.
    tap(sheet->rows()[0]);
    tap(sheet->closeButton());
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(f.flags->peek(), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(f.text.text(), "") << "closing leaves the controller and the flags of the field alone";
    EXPECT_TRUE(f.isError->peek());
}
