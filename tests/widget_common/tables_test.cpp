/*
 * Compares fixed lookup tables with copies written out here: the bottom bar icons and texts of six
 * roles, and the title of each account entry type. Icons and texts are separate lists matched by
 * position, so a reordering has to be made in both and in the expected rows.
 */
#include "app/widget/common/account_strings.h"
#include "app/widget/common/bottom_bar_items.h"

#include <gtest/gtest.h>

TEST(BottomBarItems, FiveEntriesPerRoleInBarOrder)
{
    using G = IconGlyph;
    // The tables under test are held by reference, the expected ones by value, so that the lists
    // written in braces in the rows below live as long as the row.
    struct Role {
        const char* name;
        const BottomBarIcons& icons;
        const QStringList& texts;
        BottomBarIcons wantIcons;
        QStringList wantTexts;
    };
    // Garage and shop expect the same row, and their employees differ from it in the second entry
    // only.
    const BottomBarIcons owner{G::HomeOutlined, G::StorefrontOutlined, G::Add, G::ShareOutlined, G::Menu};
    const BottomBarIcons employee{G::HomeOutlined, G::Clock, G::Add, G::ShareOutlined, G::Menu};
    const QStringList ownerTexts{"Home", "Marketplace", "Job Card", "App Share", "Dashboard"};
    const QStringList employeeTexts{"Home", "Attendence", "Job Card", "App Share", "Dashboard"};
    const Role roles[] = {
        {"garage", bottomBarIconsGarage, bottomBarTextsGarage, owner, ownerTexts},
        {"shop", bottomBarIconsShop, bottomBarTextsShop, owner, ownerTexts},
        {"garage employee", bottomBarIconsGarageEmployee, bottomBarTextsGarageEmployee, employee, employeeTexts},
        {"shop employee", bottomBarIconsShopEmployee, bottomBarTextsShopEmployee, employee, employeeTexts},
        {"salesman", bottomBarIconsSales, bottomBarTextsSales,
         {G::HomeOutlined, G::FollowTheSigns, G::Add, G::BarChartOutlined, G::Menu}, {"Home", "Follow Up", "Add", "Report", "Dashboard"}},
        {"customer", bottomBarIconsUser, bottomBarTextsUser,
         {G::HomeOutlined, G::StorefrontOutlined, G::Add, G::ShoppingCartOutlined, G::Menu}, {"Home", "Marketplace", "Job Card", "Order", "Dashboard"}},
    };
    for (const Role& role : roles) {
        SCOPED_TRACE(role.name);
        EXPECT_EQ(role.icons, role.wantIcons);
        EXPECT_EQ(role.texts, role.wantTexts);
        // This also guards the expected rows: a wrong icon copied into both tables would pass the
        // comparison above but not this one.
        EXPECT_EQ(role.icons[2], G::Add) << "the raised middle button";
    }
}

TEST(AccountStrings, TitleOfEachEntryTypeOrTheKeyItself)
{
    // The lookup is exact. "cash" in lower case and "Cash " with a trailing blank both miss the
    // entry for "Cash" and come back unchanged, as does "Receipt", which has no title of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"Cash", "Cash Entry"},          {"Bank", "Bank Entry"},       {"GstExpense", "GST Expenses"},
        {"Purchase", "Purchase Entry"},  {"Sales", "Sales Invoice"},   {"Credit Note", "Credit Note"},
        {"Debit Note", "Debit Note"},    {"Journal", "Journal Entry"}, {"cash", "cash"},
        {"Receipt", "Receipt"},          {"", ""},                     {"Cash ", "Cash "},
    };
    for (const auto& [key, title] : cases)
        EXPECT_EQ(AccountStrings::getTitle(key), title) << key;
}
