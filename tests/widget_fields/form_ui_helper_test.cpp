/*
 * Exercises the widgets that FormUIHelper builds, from plain rows and section headers to choice
 * pickers, expandable sections and the width-capped form wrapper. Tests that need a window take a
 * page from makePage(), add the built widget, call showActive(), then tap or change an observable.
 * Choices live in shared bx::Rx objects that the builders reach through a reader and a writer, so
 * a tap is checked on the observable and the redraw on the widget. Parts are found by object name,
 * so renaming one in the builders breaks these lookups.
 */
#include "fields_test_support.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "tests/support/run_task.h"

#include <QBoxLayout>
#include <QLabel>

using namespace fields_test;

namespace {

// Options are numbered from 0 in item order. The result is null when the picker has no such child,
// so callers pass an index inside the item list.
QWidget* chip(QWidget* picker, int i) { return picker->findChild<QWidget*>(QStringLiteral("choice_%1").arg(i)); }

// Works for both picker looks by probing the option itself: an icon child means a pill, no icon
// means a segment, judged by its text colour.
bool chipSelected(QWidget* picker, int i)
{
    // The selected pill carries its check icon; a selected segment has white text.
    auto* label = chip(picker, i)->findChild<QLabel*>(QStringLiteral("choiceLabel"));
    auto* check = chip(picker, i)->findChild<FieldIconView*>();
    // isVisibleTo() asks whether the icon would show if the chip did, so a hidden page or ancestor
    // does not change the answer.
    if (check)
        return check->isVisibleTo(chip(picker, i));
    return label->palette().color(QPalette::WindowText) == AppColors::color(AppColors::white);
}

} // namespace

// Three cells get two flexes, so the third falls back to a stretch of 1. With shares of 3:2:1 the
// widths must come out in strictly falling order.
TEST_F(FieldsTest, RowCellsTakeTheirSharesAndOneWhereFlexesRunOut)
{
    auto* a = new QWidget;
    auto* b = new QWidget;
    auto* c = new QWidget;
    // The row has no parent, so the unique_ptr owns it together with the cells its layout has
    // taken in.
    std::unique_ptr<QWidget> row(FormUIHelper::buildRedesignRow({a, b, c}, {3, 2}));
    auto* layout = static_cast<QBoxLayout*>(row->layout());
    EXPECT_EQ(layout->stretch(0), 3);
    EXPECT_EQ(layout->stretch(1), 2);
    EXPECT_EQ(layout->stretch(2), 1);
    EXPECT_EQ(layout->spacing(), 4);
    row->resize(500, 40);
    row->show();
    // Widths are handed out while layout events run, so the comparisons have to wait for them.
    Page::settle();
    EXPECT_GT(a->width(), b->width());
    EXPECT_GT(b->width(), c->width());
}

// An empty title still yields a widget, capped at 0 by 0, so a caller can add the header to a
// layout without testing for null.
TEST_F(FieldsTest, AnEmptySectionTitleAddsNothing)
{
    std::unique_ptr<QWidget> empty(FormUIHelper::buildRedesignSectionHeader(QString()));
    EXPECT_EQ(empty->maximumSize(), QSize(0, 0));
    std::unique_ptr<QWidget> titled(FormUIHelper::buildRedesignSectionHeader("Vehicle Details", 10));
    EXPECT_EQ(titled->findChild<QLabel*>(QStringLiteral("sectionTitle"))->text(), "Vehicle Details");
    // The 10 passed above comes back as the top margin.
    EXPECT_EQ(titled->layout()->contentsMargins(), QMargins(16, 10, 16, 4));
}

// With a RECEIVED key present the flag makes no difference and dark green wins both times. With
// just the received key, the flag decides: true finds green, false falls back to the primary
// colour.
TEST_F(FieldsTest, ChoiceColoursLookUpTheCapitalisedLabelFirst)
{
    const QHash<QString, QColor> lower{{"received", Qt::green}};
    const QHash<QString, QColor> upper{{"RECEIVED", Qt::darkGreen}, {"received", Qt::green}};
    struct Case {
        const QHash<QString, QColor>* colors;
        bool second;
        QColor expected;
    };
    const QColor primary = AppColors::color(AppColors::primaryColor);
    for (const Case& c : std::vector<Case>{{&lower, true, Qt::green}, {&lower, false, primary}, {&upper, true, Qt::darkGreen},
                                           {&upper, false, Qt::darkGreen}}) {
        EXPECT_EQ(FormUIHelper::choiceColor("received", *c.colors, c.second), c.expected);
    }
}

// Both pickers work on the same status, so each pass of the loop has to end with it cleared; that
// way the segments start from nullopt just as the pills did.
TEST_F(FieldsTest, PillsAndSegmentsSelectThenClearTheColourPaletteNeverClears)
{
    std::shared_ptr<bx::Rx<std::optional<QString>>> status = std::make_shared<bx::Rx<std::optional<QString>>>();
    auto reader = [status]() { return status->value(); };
    // The parameter is optional because a picker reports clearing as nullopt.
    auto writer = [status](std::optional<QString> s) { status->set(s); };
    const std::vector<QString> items{"Received", "Pending"};
    auto label = [](const QString& s) { return s; };
    Page& p = makePage();
    QWidget* pills = p.add(FormUIHelper::buildRedesignSelectionField<QString>(label, items, "Payment Status", writer, reader));
    QWidget* segments = p.add(FormUIHelper::buildRedesignSelectionPalette<QString>(label, items, "Payment Status", writer, reader,
                                                                                   "Please select payment status"));
    p.showActive();
    for (QWidget* picker : {pills, segments}) {
        SCOPED_TRACE(picker->objectName().toStdString());
        tap(chip(picker, 1));
        EXPECT_EQ(status->peek(), std::optional<QString>("Pending"));
        EXPECT_TRUE(chipSelected(picker, 1));
        EXPECT_FALSE(chipSelected(picker, 0));
        // The chosen option is tapped again, which clears the choice instead of repeating it.
        tap(chip(picker, 1));
        EXPECT_EQ(status->peek(), std::nullopt);
        EXPECT_FALSE(chipSelected(picker, 1));
    }

    // Starts on White so that the first tap lands on the entry already chosen. The palette's
    // writer takes a plain QString, so it has no value with which to report a cleared choice.
    std::shared_ptr<bx::Rx<std::optional<QString>>> colour = std::make_shared<bx::Rx<std::optional<QString>>>(std::optional<QString>("White"));
    const std::vector<QString> colours{"White", "Red"};
    QWidget* palette = p.add(FormUIHelper::buildRedesignColorPalette<QString>(
        colours, [](const QString& c) { return c == "White" ? QColor(Qt::white) : QColor(Qt::red); }, label, "Vehicle Colour",
        [colour](const QString& c) { colour->set(c); }, [colour] { return colour->value(); }));
    // The palette joined a page that was already showing, so it is laid out before the taps.
    Page::settle();
    tap(palette->findChild<QWidget*>(QStringLiteral("colorEntry_0")));
    EXPECT_EQ(colour->peek(), std::optional<QString>("White")) << "tapping the chosen colour chooses it again";
    tap(palette->findChild<QWidget*>(QStringLiteral("colorEntry_1")));
    EXPECT_EQ(colour->peek(), std::optional<QString>("Red"));
}

TEST_F(FieldsTest, ASelectionPaletteInErrorShowsItsText)
{
    std::shared_ptr<bx::Rx<bool>> error = std::make_shared<bx::Rx<bool>>(true);
    Page& p = makePage();
    // The writer is left empty because nothing is tapped here, and the reader reports no choice
    // throughout.
    QWidget* segments = p.add(FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& s) { return s; }, {"Payment", "Receipt"}, "Kind", {}, [] { return std::optional<QString>(); },
        "Please select payment status", "Choose one", [error] { return error->value(); }));
    p.showActive();
    auto* text = segments->findChild<QLabel*>(QStringLiteral("choiceErrorText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), "Please select payment status");
    error->set(false);
    // No frame runs after set(), so the label has to hide within that call.
    EXPECT_FALSE(text->isVisible());
}

TEST_F(FieldsTest, DebitOrCreditFromTheCurrentText)
{
    struct Case {
        const char* current;
        bool credit;
    };
    // The text is trimmed and compared without regard to case, but as a whole word: " CR " is
    // credit while "crd" is not. Empty text counts as debit.
    for (const Case& c : std::vector<Case>{{"Dr", false}, {"", false}, {"debit", false}, {" CR ", true}, {"Credit", true}, {"crd", false}})
        EXPECT_EQ(FormUIHelper::isCreditSide(QString::fromLatin1(c.current)), c.credit) << c.current;

    std::shared_ptr<bx::Rx<QString>> side = std::make_shared<bx::Rx<QString>>(QStringLiteral("Dr"));
    QStringList reported;
    Page& p = makePage();
    QWidget* sw = p.add(FormUIHelper::buildDebitCreditSelection(
        [&](const QString& s) {
            reported << s;
            side->set(s);
        },
        [side] { return side->value(); }));
    p.showActive();
    tap(sw->findChild<QWidget*>(QStringLiteral("creditSegment")));
    // A second tap on the chosen side reports Cr again, so the switch neither toggles nor clears.
    tap(sw->findChild<QWidget*>(QStringLiteral("creditSegment")));
    tap(sw->findChild<QWidget*>(QStringLiteral("debitSegment")));
    EXPECT_EQ(reported, (QStringList{"Cr", "Cr", "Dr"}));
}

// The steps build on each other: the loop leaves the section open, the header tap closes it, and
// the validation must then open it again.
TEST_F(FieldsTest, ExpandableSectionsToggleShowTheirErrorAndOpenForTheValidation)
{
    std::shared_ptr<bx::Rx<bool>> open = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> error = std::make_shared<bx::Rx<bool>>(true);
    Page& p = makePage();
    auto* inside = new BorderTextField({.hint = "GST Number", .isError = true});
    ExpandableSectionMeta* section = p.add(FormUIHelper::buildRedesignExpandableSection({inside}, open, "Identity & Tax", error));
    p.showActive();
    auto* title = section->findChild<QLabel*>(QStringLiteral("sectionTitle"));
    auto* arrow = section->findChild<FieldIconView*>(QStringLiteral("sectionArrow"));
    // The error colour has to hold in both states, so a collapsed section still shows that
    // something inside needs attention.
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded);
        open->set(expanded);
        EXPECT_EQ(hex(title->palette().color(QPalette::WindowText)), hex(FieldColors::color(FieldColors::choiceError)));
        EXPECT_EQ(hex(arrow->color()), hex(FieldColors::color(FieldColors::choiceError)));
        EXPECT_EQ(arrow->turn(), expanded ? 1 : 0);
        EXPECT_EQ(inside->isVisible(), expanded);
    }
    tap(section->findChild<QWidget*>(QStringLiteral("sectionHeaderRow")));
    EXPECT_FALSE(open->peek());
    EXPECT_NE(inside->parent(), nullptr) << "collapsed content stays built";
    // Clears the section's own flag while the field inside keeps isError, so the opening below
    // cannot depend on that flag.
    error->set(false);
    EXPECT_EQ(hex(title->palette().color(QPalette::WindowText)), hex(FieldColors::color(FieldColors::sectionTitle)));

    // A failed submit opens the section that holds the field in error, then focuses the field.
    bx::test::run(FormValidationUX::runValidation(&p, ShakeKey(), FormValidationUX::SyncValidator([] { return false; })));
    frame();
    EXPECT_TRUE(open->peek());
    // Focus comes last, after the wait for sections to open and the scroll, so both durations must
    // pass before it is checked.
    advance(FormValidationUX::kOpenSectionsDelayMs + FormValidationUX::kScrollDurationMs);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_TRUE(inside->focusNode()->hasFocus());
}

TEST_F(FieldsTest, AResponsiveRowIsAColumnOnDesktopAndARowWhenNarrow)
{
    for (int width : {1280, 390}) {
        SCOPED_TRACE(width);
        Page& p = makePage(QSize(width, 400));
        QWidget* row = p.add(FormUIHelper::buildResponsiveRow(&p, {new QLabel("Invoice"), new QLabel("Date")}));
        p.showActive();
        auto* box = static_cast<QBoxLayout*>(row->layout());
        // The widths fall on either side of 760: 1280 gives a column with spacing 4, 390 a row
        // with spacing 8.
        EXPECT_EQ(box->direction(), width >= 760 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        EXPECT_EQ(box->spacing(), width >= 760 ? 4 : 8);
        // Destroys the page and the widgets on it, so p, row and box must not be used past this
        // point.
        page.reset();
    }
}

TEST_F(FieldsTest, TheFormWrapperCapsItsWidthOnWideWindows)
{
    for (auto [width, fullWidth] : std::vector<std::pair<int, bool>>{{1600, false}, {1600, true}, {390, false}}) {
        SCOPED_TRACE(width);
        Page& p = makePage(QSize(width, 600));
        // Without the column's margins the wrapper can span the whole page, which the exact width
        // check needs.
        p.column->setContentsMargins(0, 0, 0, 0);
        auto* card = FormUIHelper::buildRedesignCard({new QLabel("Name")});
        QWidget* wrapper = p.add(FormUIHelper::buildRedesignFormWrapper(card, &p, fullWidth));
        p.showActive();
        EXPECT_EQ(wrapper->width(), width);
        EXPECT_EQ(card->layout()->contentsMargins(), QMargins(16, 0, 16, 0));
        if (width > 1000 && !fullWidth) {
            EXPECT_LT(card->width(), width);
        } else {
            // Allows 20 pixels of slack: at 390 the card must be at least 370 wide, at full width
            // 1580 of 1600.
            EXPECT_GE(card->width(), width - 20);
        }
        page.reset();
    }
}
