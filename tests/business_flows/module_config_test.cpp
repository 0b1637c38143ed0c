// The reminder and history decisions by login type, and the core-business flows.

#include "app/utils/helper/core_business_flow_helper.h"
#include "app/utils/helper/module_config_helper.h"
#include "tests/login_type/role_test_support.h"

using namespace bx::test;
using namespace role_test;

namespace {
using ModuleConfigTest = RoleTest;
}

// Each row carries all four expected answers, so a name that belongs to one flow is also checked
// against the other three. The match is on the whole name after trimming and ignoring case, not on
// a part of it: "  laundry " is a laundry, while "Laundry and dry clean" belongs to no flow at
// all.
TEST(CoreBusinessFlow, NamesAreSortedTrimmedInAnyCase)
{
    const struct {
        std::optional<QString> name;
        bool laundry, product, garage, serviceOnly;
    } cases[] = {
        {QStringLiteral("  laundry "), true, false, false, false},
        {QStringLiteral("Laundry and dry clean"), false, false, false, false},
        {QStringLiteral("Mobile Repair Shop"), false, true, false, false},
        {QStringLiteral("computer cctv shop & service"), false, true, false, false},
        {QStringLiteral(" tyre shop"), false, false, true, false},
        {QStringLiteral("PUNCTURE REPAIR SERVICE"), false, false, true, false},
        {QStringLiteral("Deep Cleaning Service"), false, false, false, true},
        {QStringLiteral(""), false, false, false, false},
        {QStringLiteral("   "), false, false, false, false},
        {std::nullopt, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("<none>").toStdString());
        EXPECT_EQ(CoreBusinessFlowHelper::isLaundryFlow(c.name), c.laundry);
        EXPECT_EQ(CoreBusinessFlowHelper::isProductFlow(c.name), c.product);
        EXPECT_EQ(CoreBusinessFlowHelper::isGarageFlow(c.name), c.garage);
        EXPECT_EQ(CoreBusinessFlowHelper::isServiceOnlyFlow(c.name), c.serviceOnly);
    }
}

// The any column is true exactly where km, month or daysShown is, so a new row has to keep the
// four in step. An employee gets the answers of the owner's type, and " Shop " shows that the
// stored text is trimmed and lower-cased before it is compared.
TEST_F(ModuleConfigTest, RemindersAndHistoryFollowTheStoredLoginType)
{
    // A salesman and a missing type share the last pattern: the days reminder is shown but not
    // required, and the history falls back to the garage wording. Only the shop and laundry rows
    // make the days required.
    const struct {
        std::optional<QString> stored;
        bool km, month, daysShown, daysRequired, any;
        const char* module;
        const char* title;
        const char* emptyTitle;
    } cases[] = {
        {QStringLiteral("garage"), true, true, false, false, true, "garage", "Repair History", "No Repair History"},
        {QStringLiteral("garage_employee"), true, true, false, false, true, "garage", "Repair History", "No Repair History"},
        {QStringLiteral(" Shop "), false, false, true, true, true, "shop", "Service History", "No Service History"},
        {QStringLiteral("shop_employee"), false, false, true, true, true, "shop", "Service History", "No Service History"},
        {QStringLiteral("laundry"), false, false, true, true, true, "laundry", "Laundry History", "No Laundry History"},
        {QStringLiteral("used_vehicle_dealer"), false, false, false, false, false, "used_vehicle_dealer", "Vehicle History", "No Vehicle History"},
        {QStringLiteral("customer"), false, false, false, false, false, "customer", "My Service History", "No Service History"},
        {QStringLiteral("salesman"), false, false, true, false, true, "garage", "Repair History", "No Repair History"},
        {std::nullopt, false, false, true, false, true, "garage", "Repair History", "No Repair History"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>").toStdString());
        // The store keeps its value from one turn to the next, so the row without a type has to
        // remove the key. Otherwise it would read the "salesman" of the row before it and pass for
        // the wrong reason.
        if (c.stored)
            storeLoginType(*c.stored);
        else
            run(store().remove(StoreKeys::kSelectedLoginType));
        EXPECT_EQ(ReminderModuleConfigHelper::shouldShowReminderKm(), c.km);
        EXPECT_EQ(ReminderModuleConfigHelper::shouldShowReminderMonth(), c.month);
        EXPECT_EQ(ReminderModuleConfigHelper::shouldShowDaysReminder(), c.daysShown);
        EXPECT_EQ(ReminderModuleConfigHelper::isDaysReminderRequired(), c.daysRequired);
        EXPECT_EQ(ReminderModuleConfigHelper::shouldShowAnyReminder(), c.any);
        EXPECT_EQ(HistoryModuleConfigHelper::getModuleType(), QString::fromLatin1(c.module));
        EXPECT_EQ(HistoryModuleConfigHelper::getHistoryTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(HistoryModuleConfigHelper::getEmptyHistoryTitle(), QString::fromLatin1(c.emptyTitle));
    }
}

TEST_F(ModuleConfigTest, AJobCardOfAGarageFlowGetsTheMonthReminderInAShop)
{
    // With a shop stored, the month reminder is off by itself. The flow name passed in can turn it
    // on: " tyre SHOP " is a garage flow once trimmed and compared without case, while "Laundry"
    // is not and leaves the answer at false.
    storeLoginType("shop");
    EXPECT_FALSE(ReminderModuleConfigHelper::shouldShowReminderMonth());
    EXPECT_TRUE(ReminderModuleConfigHelper::shouldShowReminderMonth(QStringLiteral(" tyre SHOP ")));
    EXPECT_FALSE(ReminderModuleConfigHelper::shouldShowReminderMonth(QStringLiteral("Laundry")));

    // An unreadable stored type counts as none.
    run(store().setInt(StoreKeys::kSelectedLoginType, 1));
    EXPECT_EQ(ReminderModuleConfigHelper::getEffectiveLoginType(), QString(""));
    // With no preferences object at all the login type is still an empty text, and the history
    // title takes the same garage fallback as a missing type.
    Constants::prefs.reset();
    EXPECT_EQ(ReminderModuleConfigHelper::getEffectiveLoginType(), QString(""));
    EXPECT_EQ(HistoryModuleConfigHelper::getHistoryTitle(), QStringLiteral("Repair History"));
}
