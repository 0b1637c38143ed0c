#include "fields_test_support.h"

#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/global_search_focus.h"

#include <QLineEdit>
#include <QPointer>

using namespace fields_test;

namespace {

struct Search {
    std::shared_ptr<bx::Rx<QString>> text = std::make_shared<bx::Rx<QString>>();
    QStringList changes;
    QStringList events;
};

CustomSearchField* addSearch(Page& p, Search& s, CustomSearchField::Props extra = {})
{
    extra.searchText = s.text;
    if (extra.hint.isEmpty())
        extra.hint = QStringLiteral("Search Customer (Mobile, Name)");
    extra.onChanged = [&s](const QString& t) {
        s.changes << t;
        s.events << QStringLiteral("changed:") + t;
    };
    if (!extra.onClear)
        extra.onClear = [&s] { s.events << QStringLiteral("clear"); };
    return p.add(new CustomSearchField(std::move(extra)));
}

} // namespace

TEST_F(FieldsTest, TypedWordsAreCapitalisedAndStrayCharactersDroppedEverywhere)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{"oil  filter", "Oil  Filter"}, {"a#b!c d_e", "Abc De"}, {"m.g. road, 4/5 (east)-b&c@x", "M.g. Road, 4/5 (east)-b&c@x"}}) {
        SCOPED_TRACE(c.typed);
        Page& p = makePage();
        Search s;
        CustomSearchField* box = addSearch(p, s);
        p.showActive();
        box->input()->setFocus();
        typeText(&p, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->input()->text(), c.shown);
        EXPECT_EQ(s.text->peek(), c.shown);
        EXPECT_EQ(s.changes.last(), c.shown);
        page.reset();
    }
}

TEST_F(FieldsTest, OwnFormattersReplaceTheCapitalising)
{
    Page& p = makePage();
    Search s;
    CustomSearchField* box = addSearch(p, s, {.formatters = std::vector<TextInputFormatter>{UpperCaseTextFormatter{}}});
    p.showActive();
    box->input()->setFocus();
    typeText(&p, "gj05 ab#1");
    EXPECT_EQ(s.text->peek(), "GJ05 AB#1");
}

TEST_F(FieldsTest, ClearingReportsTheEmptyTextBeforeOnClearAndTheButtonFollowsTheText)
{
    Page& p = makePage();
    Search s;
    CustomSearchField* box = addSearch(p, s);
    p.showActive();
    EXPECT_FALSE(box->clearButton()->isVisible());
    box->input()->setFocus();
    typeText(&p, "ra");
    EXPECT_TRUE(box->clearButton()->isVisible());
    tap(box->clearButton());
    EXPECT_EQ(s.events, (QStringList{"changed:R", "changed:Ra", "changed:", "clear"}));
    EXPECT_EQ(s.text->peek(), "");
    EXPECT_TRUE(box->input()->text().isEmpty());
    EXPECT_FALSE(box->clearButton()->isVisible());

    // The caller's own changes, both ways.
    s.text->set("Kumar");
    EXPECT_EQ(box->input()->text(), "Kumar");
    EXPECT_TRUE(box->clearButton()->isVisible());
    s.text->set("");
    EXPECT_FALSE(box->clearButton()->isVisible());
}

TEST_F(FieldsTest, TheSameTextFromTheCallerLeavesTheCursorAlone)
{
    Page& p = makePage();
    Search s;
    CustomSearchField* box = addSearch(p, s);
    p.showActive();
    box->input()->setFocus();
    typeText(&p, "abcd");
    box->input()->setCursorPosition(1);
    s.text->refresh();
    EXPECT_EQ(box->input()->cursorPosition(), 1);
    s.text->set("Other");
    EXPECT_EQ(box->input()->cursorPosition(), 5) << "a new text puts the cursor at its end";
}

TEST_F(FieldsTest, DesktopAndNarrowLooks)
{
    struct Case {
        int width;
        bool desktop;
        int height;
        const char* tooltip;
        bool tapsReported;
    };
    for (const Case& c : std::vector<Case>{{1280, true, CustomSearchField::kDesktopHeight, "Shortcut: S", true},
                                           {390, false, CustomSearchField::kNarrowHeight, "", false}}) {
        SCOPED_TRACE(c.width);
        Page& p = makePage(QSize(c.width, 500));
        Search s;
        int taps = 0;
        CustomSearchField* box = addSearch(p, s, {.isError = true, .onTap = [&taps] { ++taps; }});
        p.showActive();
        EXPECT_EQ(box->isDesktopLook(), c.desktop);
        EXPECT_EQ(box->searchIcon()->toolTip(), c.tooltip);
        EXPECT_EQ(hex(box->outlineColor()), hex(FieldColors::color(FieldColors::searchError)));
        EXPECT_EQ(box->outlineWidth(), c.desktop ? 1.0 : 1.5);
        EXPECT_EQ(hex(box->fillColor()), hex(FieldColors::color(FieldColors::searchErrorFill)));
        EXPECT_GE(box->height(), c.height);
        tap(box->input());
        EXPECT_EQ(taps, c.tapsReported ? 1 : 0);
        page.reset();
    }
}

TEST_F(FieldsTest, EverySearchBoxIsInTheGlobalSearchFocusListWhileItExists)
{
    Page& p = makePage();
    Search a;
    Search b;
    auto* lent = new FocusNode(&p);
    QPointer<CustomSearchField> first = addSearch(p, a);
    QPointer<CustomSearchField> second = addSearch(p, b, {.focusNode = lent});
    p.showActive();
    FocusNode* firstNode = first->focusNode();
    EXPECT_TRUE(GlobalSearchFocus::contains(firstNode));
    EXPECT_TRUE(GlobalSearchFocus::contains(lent));
    GlobalSearchFocus::registerNode(lent);
    EXPECT_EQ(std::count(GlobalSearchFocus::nodes().begin(), GlobalSearchFocus::nodes().end(), lent), 1);

    delete second.data();
    EXPECT_FALSE(GlobalSearchFocus::contains(lent));
    EXPECT_TRUE(GlobalSearchFocus::contains(firstNode));
    EXPECT_NE(lent->parent(), nullptr) << "a lent node stays its owner's";
    delete first.data();
    EXPECT_FALSE(GlobalSearchFocus::contains(firstNode));

    // The shell focuses a box through its node.
    Search c;
    CustomSearchField* third = addSearch(p, c);
    Page::settle();
    GlobalSearchFocus::nodes().back()->requestFocus();
    EXPECT_TRUE(third->input()->hasFocus());
}
