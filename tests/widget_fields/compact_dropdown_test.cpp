/*
 * Checks a compact dropdown on a page that is really shown, so that visibility and hit testing
 * count. A test hands its options and callbacks to the dropdown through addFilter, shows the page,
 * then taps through the window or rewrites the props with updateProps. What the callbacks report
 * collects in a Filter on the test's stack. The dropdown doesn't write back to that Filter's
 * value, so a choice or a clear leaves the shown value as it was until the test changes the props.
 */
#include "fields_test_support.h"

#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/floating_layer.h"

#include <QLabel>

using namespace fields_test;

namespace {

// The callbacks keep a reference to this, so it must outlive the taps of the test. The value is
// read once, in addFilter; setting it afterwards doesn't reach the dropdown.
struct Filter {
    QVariant value;
    std::vector<QVariant> changes;
    int clears = 0;
};

// Makes a new label without a parent on each call. The object name, such as avatar_Asha, is how a
// test recognises the picture.
QWidget* avatar(const QString& name)
{
    auto* label = new QLabel(name.left(1));
    label->setObjectName(QStringLiteral("avatar_") + name);
    label->setFixedSize(24, 24);
    return label;
}

// Ids count from 1 and rows from 0, so id 3 stands in row 2. Asha alone has a picture, which gives
// both cases to the leading widget test.
std::vector<DropdownItem> employees()
{
    return {{.id = 1, .name = "Asha", .leading = [] { return avatar("Asha"); }}, {.id = 2, .name = "Ravi"}, {.id = 3, .name = "Meena"}};
}

// Hint and items are filled in when left empty, but value and onChanged are replaced regardless,
// so setting them in extra has no effect.
CustomSearchDropdown* addFilter(Page& p, Filter& f, CustomSearchDropdown::Props extra = {})
{
    if (extra.hint.isEmpty())
        extra.hint = QStringLiteral("Select Employee");
    if (extra.items.empty())
        extra.items = employees();
    extra.value = f.value;
    extra.onChanged = [&f](const QVariant& id) { f.changes.push_back(id); };
    return p.add(new CustomSearchDropdown(std::move(extra)));
}

// The list is searched without a null check, so the dropdown has to be open.
QWidget* option(CustomSearchDropdown* d, int i) { return d->list()->findChild<QWidget*>(QStringLiteral("compactOption_%1").arg(i)); }

} // namespace

TEST_F(FieldsTest, WithoutAValueTheHintShowsAndNoClearButton)
{
    Page& p = makePage();
    Filter f;
    CustomSearchDropdown* d = addFilter(p, f, {.onClear = [&f] { ++f.clears; }});
    p.showActive();
    // The hint stands in the text label but doesn't count as the dropdown's own text.
    EXPECT_EQ(d->text(), "");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("compactDropdownText"))->text(), "Select Employee");
    EXPECT_FALSE(d->clearButton()->isVisible());
    EXPECT_FALSE(d->label()->isVisible());

    // An unknown value reads as none.
    d->updateProps([](CustomSearchDropdown::Props& props) { props.value = 42; });
    // The ids run from 1 to 3, so 42 matches no option.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("compactDropdownText"))->text(), "Select Employee");
}

TEST_F(FieldsTest, TheClearButtonClearsWithoutOpeningAndAnOpenListOnlyCloses)
{
    Page& p = makePage();
    Filter f;
    f.value = 2;
    CustomSearchDropdown* d = addFilter(p, f, {.onClear = [&f] { ++f.clears; }});
    p.showActive();
    ASSERT_TRUE(d->clearButton()->isVisible());
    tap(d->clearButton());
    EXPECT_EQ(f.clears, 1);
    EXPECT_FALSE(d->isOpen());

    // Aims 20 pixels in from the left edge, because the clear button sits at the right and a tap
    // on it wouldn't open the list.
    tap(d->box(), QPoint(20, d->box()->height() / 2));
    ASSERT_TRUE(d->isOpen());
    // The button is still there: onClear merely counts, and the value remains 2.
    tap(d->clearButton());
    EXPECT_FALSE(d->isOpen()) << "the tap landed on the layer behind the list";
    EXPECT_EQ(f.clears, 1);
}

TEST_F(FieldsTest, NothingAtTheRightWithoutArrowAndClearButton)
{
    Page& p = makePage();
    Filter f;
    // With a value set, the missing onClear is the one reason left for hiding the clear button.
    f.value = 1;
    CustomSearchDropdown* d = addFilter(p, f, {.showArrow = false});
    p.showActive();
    EXPECT_FALSE(d->arrow()->isVisible());
    EXPECT_FALSE(d->clearButton()->isVisible()) << "no onClear, no clear button";
}

TEST_F(FieldsTest, TheLabelAboveIsTheHintInCapitals)
{
    Page& p = makePage();
    Filter f;
    CustomSearchDropdown* d = addFilter(p, f, {.showLabel = true});
    p.showActive();
    EXPECT_TRUE(d->label()->isVisible());
    EXPECT_EQ(d->label()->text(), "SELECT EMPLOYEE");
}

TEST_F(FieldsTest, AChosenOptionsPictureStandsInFrontInsteadOfTheLeadingIcon)
{
    Page& p = makePage();
    Filter f;
    // The pointer is used again after a picture has taken the icon's place, so the dropdown has to
    // hide the icon and not delete it.
    auto* icon = new FieldIconView(FieldGlyph::Search, Qt::gray, 18);
    icon->setObjectName(QStringLiteral("leadingIcon"));
    CustomSearchDropdown* d = addFilter(p, f, {.leadingIcon = icon});
    p.showActive();
    EXPECT_EQ(d->leadingWidget(), icon);

    d->updateProps([](CustomSearchDropdown::Props& props) { props.value = 1; });
    // The swap of widgets may post layout work, which has to run before visibility is asked for.
    Page::settle();
    ASSERT_NE(d->leadingWidget(), nullptr);
    EXPECT_EQ(d->leadingWidget()->objectName(), "avatar_Asha");
    EXPECT_TRUE(d->leadingWidget()->isVisible());
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(d->text(), "Asha");

    d->updateProps([](CustomSearchDropdown::Props& props) { props.value = 2; });
    Page::settle();
    EXPECT_EQ(d->leadingWidget(), icon) << "an option without a picture shows the leading icon";
}

TEST_F(FieldsTest, TappingAnOptionReportsItClosesAndTheChosenOneIsMarked)
{
    Page& p = makePage();
    Filter f;
    f.value = 3;
    CustomSearchDropdown* d = addFilter(p, f);
    p.showActive();
    tap(d->box());
    ASSERT_TRUE(d->isOpen());
    advance(CustomSearchDropdown::kExpandDurationMs);
    EXPECT_NE(option(d, 2)->findChild<QWidget*>(QStringLiteral("compactOptionCheck")), nullptr);
    EXPECT_EQ(option(d, 0)->findChild<QWidget*>(QStringLiteral("compactOptionCheck")), nullptr);
    tap(option(d, 2));
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_EQ(f.changes[0], QVariant(3)) << "the chosen option again";
    EXPECT_FALSE(d->isOpen());
    // The clock hasn't moved since the tap, so the layer goes at once and not after a closing
    // animation.
    EXPECT_EQ(d->layer(), nullptr);
}

TEST_F(FieldsTest, NoOptionsForAnEmptyList)
{
    Page& p = makePage();
    Filter f;
    // Built without addFilter, which would replace the empty item list with the employees.
    CustomSearchDropdown* d = p.add(new CustomSearchDropdown({.hint = "Customer Type", .onChanged = [&f](const QVariant& v) {
                                                                  f.changes.push_back(v);
                                                              }}));
    p.showActive();
    tap(d->box());
    auto* none = d->list()->findChild<QLabel*>(QStringLiteral("noOptions"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), "No Options");
}
