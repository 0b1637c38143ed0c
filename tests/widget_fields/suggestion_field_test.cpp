#include "fields_test_support.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/floating_layer.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/latest_suggestions.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "platform/state/async.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace fields_test;

namespace {

using Field = ModernSuggestionField<QString>;

struct Calls {
    QStringList searches;
    QStringList selected;
};

struct Built {
    TextEditingController* controller;
    Field* field;
};

Built addField(Page& p, Calls& calls, Field::Props extra = {})
{
    auto* controller = extra.controller ? extra.controller : new TextEditingController(&p);
    extra.controller = controller;
    if (extra.label.isEmpty())
        extra.label = QStringLiteral("HSN / SAC Code");
    if (extra.hint.isEmpty())
        extra.hint = QStringLiteral("Search HSN / SAC Code");
    extra.itemText = [](const QString& s) { return s; };
    extra.onSearch = [&calls](const QString& q) { calls.searches << q; };
    extra.onSelected = [&calls](const QString& s) { calls.selected << s; };
    auto* field = p.add(new Field(std::move(extra)));
    field->setObjectName(QStringLiteral("hsnField"));
    return {controller, field};
}

void giveList(Field* field, std::vector<QString> list, bool loading = false)
{
    field->updateProps([&](Field::Props& props) {
        props.suggestions = std::move(list);
        props.isLoading = loading;
    });
}

QWidget* rowContent(Field* field, int i)
{
    return field->panel()->row(i)->findChild<QWidget*>(QStringLiteral("suggestionRowContent"));
}

} // namespace

TEST_F(FieldsTest, SearchWaitsForAPauseInTyping)
{
    for (int debounce : {500, 0}) {
        SCOPED_TRACE(debounce);
        Page& p = makePage();
        Calls calls;
        Built s = addField(p, calls, {.debounce = debounce});
        p.showActive();
        s.field->focusNode()->requestFocus();
        EXPECT_EQ(calls.searches, QStringList{""}) << "focus asks at once with the current text";
        calls.searches.clear();
        typeText(&p, "a");
        if (debounce == 0) {
            EXPECT_TRUE(calls.searches.isEmpty()) << "not within the key itself";
            frame();
            EXPECT_EQ(calls.searches, QStringList{"a"});
            typeText(&p, "b");
            frame();
            EXPECT_EQ(calls.searches, (QStringList{"a", "ab"}));
        } else {
            advance(debounce / 2);
            typeText(&p, "b");
            advance(debounce * 95 / 100);
            EXPECT_TRUE(calls.searches.isEmpty());
            advance(debounce * 5 / 100);
            EXPECT_EQ(calls.searches, QStringList{"ab"});
        }
        page.reset();
    }
}

TEST_F(FieldsTest, ArrowKeysWalkTheSuggestionsAndWrap)
{
    Page& p = makePage();
    Calls calls;
    Built s = addField(p, calls, {.suggestions = {"8471", "8517"}});
    p.showActive();
    s.field->focusNode()->requestFocus();
    ASSERT_TRUE(s.field->isPanelShown());
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        press(&p, Qt::Key_Down);
        seen.push_back(s.field->focusedIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(s.field->panel()->isRowHighlighted(0));
    press(&p, Qt::Key_Escape);
    EXPECT_FALSE(s.field->isPanelShown());
    EXPECT_EQ(s.field->focusedIndex(), -1);
    advance(ModernSuggestionFieldBase::kSelectionPauseMs);

    typeText(&p, "8");
    ASSERT_TRUE(s.field->isPanelShown());
    press(&p, Qt::Key_Up);
    EXPECT_EQ(s.field->focusedIndex(), 1) << "Up from nothing: the last row";
}

TEST_F(FieldsTest, EnterWithoutARowSubmitsAndSpaceOnARowChoosesIt)
{
    Page& p = makePage();
    Calls calls;
    Built s = addField(p, calls, {.suggestions = {"Honda City", "Honda Jazz"}});
    p.showActive();
    s.field->focusNode()->requestFocus();
    typeText(&p, "Honda");
    press(&p, Qt::Key_Return);
    EXPECT_TRUE(calls.selected.isEmpty());
    EXPECT_FALSE(s.field->focusNode()->hasFocus()) << "the done action releases the focus";
    advance(ModernSuggestionFieldBase::kAnimationMs); // the panel is gone before it can show again

    s.field->focusNode()->requestFocus();
    ASSERT_TRUE(s.field->isPanelShown());
    press(&p, Qt::Key_Down);
    press(&p, Qt::Key_Down);
    press(&p, Qt::Key_Space);
    EXPECT_EQ(calls.selected, QStringList{"Honda Jazz"});
    EXPECT_EQ(s.controller->text(), "Honda Jazz") << "no space typed";
    EXPECT_FALSE(s.field->focusNode()->hasFocus());
}

TEST_F(FieldsTest, FocusComingBackWithinASecondOfAChoiceStaysQuiet)
{
    Page& p = makePage();
    Calls calls;
    Built s = addField(p, calls, {.suggestions = {"Alpha", "Beta"}});
    p.showActive();
    s.field->focusNode()->requestFocus();
    tap(rowContent(s.field, 1));
    EXPECT_EQ(calls.selected, QStringList{"Beta"});
    EXPECT_EQ(s.controller->text(), "Beta");
    advance(ModernSuggestionFieldBase::kAnimationMs);
    EXPECT_FALSE(s.field->isPanelShown());
    calls.searches.clear();

    advance(ModernSuggestionFieldBase::kSelectionPauseMs * 95 / 100 - ModernSuggestionFieldBase::kAnimationMs);
    s.field->focusNode()->requestFocus();
    giveList(s.field, {"Alpha", "Beta"});
    frame();
    EXPECT_TRUE(calls.searches.isEmpty());
    EXPECT_FALSE(s.field->isPanelShown());

    s.field->focusNode()->unfocus();
    advance(ModernSuggestionFieldBase::kSelectionPauseMs);
    s.field->focusNode()->requestFocus();
    EXPECT_EQ(calls.searches, QStringList{"Beta"});
    EXPECT_TRUE(s.field->isPanelShown());
}

TEST_F(FieldsTest, AnEmptyResultShowsNoDataFoundThenClosesAndTypingPutsTheCloseOff)
{
    Page& p = makePage();
    Calls calls;
    Built s = addField(p, calls);
    p.showActive();
    s.field->focusNode()->requestFocus();
    typeText(&p, "zz");
    giveList(s.field, {}, true);
    frame();
    ASSERT_TRUE(s.field->isPanelShown());
    EXPECT_TRUE(s.field->panel()->showsSpinner());

    giveList(s.field, {}, false);
    frame();
    EXPECT_TRUE(s.field->panel()->showsNoData());
    EXPECT_EQ(s.field->panel()->findChild<QLabel*>(QStringLiteral("noDataFoundText"))->text(), "No Data Found");
    advance(1000);
    typeText(&p, "z"); // cancels the close
    advance(1000);
    EXPECT_TRUE(s.field->isPanelShown());
    giveList(s.field, {}, false); // a new empty result starts the 1.5 s again
    frame();
    advance(ModernSuggestionFieldBase::kNoDataCloseMs * 95 / 100);
    EXPECT_TRUE(s.field->isPanelShown());
    advance(ModernSuggestionFieldBase::kNoDataCloseMs * 5 / 100);
    EXPECT_FALSE(s.field->isPanelShown());
    EXPECT_TRUE(s.field->focusNode()->hasFocus());
}

TEST_F(FieldsTest, ACustomerNameFieldOpensNoPanelWhileBlank)
{
    Page& p = makePage();
    Calls calls;
    Built s = addField(p, calls, {.label = "Customer Name", .suggestions = {"Asha", "Ravi"}});
    p.showActive();
    s.field->focusNode()->requestFocus();
    EXPECT_FALSE(s.field->isPanelShown());
    typeText(&p, " ");
    EXPECT_FALSE(s.field->isPanelShown());
    typeText(&p, "a");
    EXPECT_TRUE(s.field->isPanelShown());
}

TEST_F(FieldsTest, RequireMatchClearsATextThatIsNoItemsText)
{
    struct Case {
        const char* typed;
        bool pick;
        const char* left;
    };
    for (const Case& c : std::vector<Case>{{"99", false, ""}, {"abc", false, ""}, {"ABC", false, "ABC"}, {"AB", true, "ABC"}}) {
        SCOPED_TRACE(c.typed);
        Page& p = makePage();
        Calls calls;
        Built s = addField(p, calls, {.suggestions = {"ABC", "998"}, .requireMatch = true});
        p.showActive();
        s.field->focusNode()->requestFocus();
        typeText(&p, QString::fromLatin1(c.typed));
        calls.searches.clear();
        if (c.pick)
            tap(rowContent(s.field, 0));
        else
            s.field->focusNode()->unfocus();
        frame();
        EXPECT_EQ(s.controller->text(), c.left);
        EXPECT_EQ(calls.searches, QString::fromLatin1(c.left).isEmpty() ? QStringList{""} : QStringList{});
        page.reset();
    }
}

TEST_F(FieldsTest, AReadOnlySuggestionFieldShowsNoPanelNoClearButtonAndTakesNoTyping)
{
    Page& p = makePage();
    Calls calls;
    auto* controller = new TextEditingController(QStringLiteral("8471"), &p);
    Built s = addField(p, calls, {.controller = controller, .suggestions = {"8471"}, .readOnly = true});
    p.showActive();
    tap(s.field->input());
    typeText(&p, "x");
    EXPECT_FALSE(s.field->isPanelShown());
    EXPECT_FALSE(s.field->clearButton()->isVisible());
    EXPECT_EQ(controller->text(), "8471");
    EXPECT_EQ(hex(s.field->box()->fillColor()), hex(FieldColors::color(FieldColors::disabledFill)));
}

TEST_F(FieldsTest, TheClearButtonEmptiesTheFieldAndAsksAtOnce)
{
    Page& p = makePage();
    Calls calls;
    Built s = addField(p, calls);
    p.showActive();
    s.field->focusNode()->requestFocus();
    typeText(&p, "84");
    ASSERT_TRUE(s.field->clearButton()->isVisible());
    calls.searches.clear();
    tap(s.field->clearButton());
    EXPECT_EQ(s.controller->text(), "");
    EXPECT_EQ(calls.searches, QStringList{""});
    EXPECT_FALSE(s.field->clearButton()->isVisible());
}

TEST_F(FieldsTest, RowsAreHighlightedTintedAndKeptInView)
{
    struct Case {
        int index, offset;
        std::optional<int> target;
    };
    for (const Case& c : std::vector<Case>{{3, 0, 60}, {0, 60, 0}, {2, 0, std::nullopt}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(scrollTargetForRow(c.index, SuggestionPanel::kRowHeight, 0, c.offset, 180), c.target);
    }

    // 35 % of 520 is 182: a frame of 2 around a list 180 high.
    Page& p = makePage(QSize(600, 520));
    Calls calls;
    std::vector<QString> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(QStringLiteral("Item %1").arg(i));
    Built s = addField(p, calls, {.suggestions = ten});
    p.showActive();
    s.controller->setText("Item 2");
    s.field->focusNode()->requestFocus();
    advance(ModernSuggestionFieldBase::kAnimationMs);
    ASSERT_TRUE(s.field->isPanelShown());
    EXPECT_TRUE(s.field->panel()->isRowTinted(2)) << "the row of the field's text, with no row focused";
    QScrollBar* bar = s.field->panel()->scrollArea()->verticalScrollBar();
    ASSERT_EQ(s.field->panel()->scrollArea()->viewport()->height(), 180);
    for (int i = 0; i < 4; ++i)
        press(&p, Qt::Key_Down);
    frame();
    advance(SuggestionPanel::kScrollDurationMs);
    EXPECT_EQ(s.field->focusedIndex(), 3);
    EXPECT_EQ(bar->value(), 60);
    for (int i = 0; i < 3; ++i)
        press(&p, Qt::Key_Up);
    frame();
    advance(SuggestionPanel::kScrollDurationMs);
    EXPECT_EQ(bar->value(), 0);

    // Scrolling keeps the panel open when the focus goes; once it settles, a focus loss closes it.
    bar->setValue(40);
    s.field->focusNode()->unfocus();
    EXPECT_TRUE(s.field->isPanelShown());
    advance(ModernSuggestionFieldBase::kScrollEndMs);
    s.field->focusNode()->requestFocus();
    s.field->focusNode()->unfocus();
    EXPECT_FALSE(s.field->isPanelShown());
}

TEST_F(FieldsTest, BuiltInRowsForVehiclesAndAccountGroups)
{
    struct VehicleCase {
        VehicleSuggestion vehicle;
        const char* title;
        QRgb gearText;
    };
    for (const VehicleCase& c : std::vector<VehicleCase>{
             {{.gearType = "Manual"}, "VEHICLE", FieldColors::gearTag.text},
             {{.name = "City", .maker = "Honda", .variant = "ZX", .fuelType = "Petrol", .gearType = "AUTOMATIC"}, "CITY · HONDA · ZX",
              FieldColors::automaticTag.text},
             {{.name = "Nexon", .variant = "XZ+"}, "NEXON · XZ+", FieldColors::gearTag.text}}) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(suggestion_rows::vehicleTitle(c.vehicle), c.title);
        EXPECT_EQ(suggestion_rows::gearTag(c.vehicle.gearType).text, c.gearText);
    }
    std::unique_ptr<QWidget> manual(suggestion_rows::vehicleRow({.gearType = "manual"}));
    EXPECT_EQ(manual->findChildren<QLabel*>(QStringLiteral("suggestionTag")).size(), 1);

    struct AccountCase {
        const char* mainGroup;
        FieldColors::Tag tag;
    };
    for (const AccountCase& c : std::vector<AccountCase>{{"Trading Account", FieldColors::tradingTag},
                                                         {"Current Liabilities", FieldColors::balanceSheetTag},
                                                         {"Indirect Expenses", FieldColors::profitLossTag},
                                                         {"Fixed Assets", FieldColors::balanceSheetTag},
                                                         {"Capital", FieldColors::otherTag}}) {
        SCOPED_TRACE(c.mainGroup);
        const FieldColors::Tag tag = suggestion_rows::accountTag(QString::fromLatin1(c.mainGroup));
        EXPECT_EQ(tag.border, c.tag.border);
        EXPECT_EQ(tag.fill, c.tag.fill);
        EXPECT_EQ(tag.text, c.tag.text);
    }
    EXPECT_EQ(suggestion_rows::accountTitle({.name = "Rent", .superGroupName = "Expenses"}), QStringLiteral("Rent – Expenses"));
    EXPECT_EQ(suggestion_rows::accountTitle({.name = "Rent"}), "Rent");
    std::unique_ptr<QWidget> noTag(suggestion_rows::accountRow({.name = "Rent"}));
    EXPECT_TRUE(noTag->findChildren<QLabel*>(QStringLiteral("suggestionTag")).isEmpty());

    // A field of account groups uses the built-in row.
    Page& p = makePage();
    auto* controller = new TextEditingController(&p);
    auto* field = p.add(new ModernSuggestionField<AccountGroupSuggestion>(
        {.controller = controller,
         .label = "Group",
         .hint = "Search Group",
         .suggestions = {{.name = "Sales", .mainGroupName = "Trading Account"}},
         .itemText = [](const AccountGroupSuggestion& a) { return a.name; }}));
    p.showActive();
    field->focusNode()->requestFocus();
    ASSERT_TRUE(field->isPanelShown());
    EXPECT_NE(field->panel()->row(0)->findChild<QWidget*>(QStringLiteral("accountSuggestion")), nullptr);
}

TEST_F(FieldsTest, OnlyTheReplyOfTheLatestQueryReachesTheField)
{
    Page& p = makePage();
    auto* controller = new TextEditingController(&p);
    std::map<QString, bx::Completer<std::vector<QString>>> replies;
    Field* field = nullptr;
    std::unique_ptr<LatestSuggestions<QString>> search;
    field = p.add(new Field({.controller = controller,
                             .label = "Bank",
                             .hint = "Search bank",
                             .itemText = [](const QString& s) { return s; },
                             .onSearch = [&search](const QString& q) { search->search(q); }}));
    search = std::make_unique<LatestSuggestions<QString>>(field, [&replies](QString q) { return replies[q].future(); });
    p.showActive();
    field->focusNode()->requestFocus();
    typeText(&p, "s");
    advance(500);
    typeText(&p, "b");
    advance(500);
    EXPECT_TRUE(field->props().isLoading);
    replies[QStringLiteral("sb")].complete({QStringLiteral("SBI"), QStringLiteral("SBM")});
    EXPECT_EQ(field->props().suggestions.size(), 2u);
    EXPECT_FALSE(field->props().isLoading);
    replies[QStringLiteral("s")].complete({QStringLiteral("Saraswat"), QStringLiteral("SBI"), QStringLiteral("South Indian")});
    EXPECT_EQ(field->props().suggestions, (std::vector<QString>{"SBI", "SBM"})) << "the older reply is dropped";
    replies[QString()].complete({});
    EXPECT_EQ(field->props().suggestions.size(), 2u);
}
