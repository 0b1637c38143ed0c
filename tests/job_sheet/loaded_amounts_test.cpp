// A saved card whose amounts the server holds beyond what can be saved again: it loads, shows
// why, and sends nothing until the amount is mended.

#include "tests/job_sheet/load_test_support.h"

#include <cmath>

using namespace job_sheet_test;
using bx::test::FakeReply;

// The bad amount comes from the server, so it never passed the checks on typed input. The card
// must still open, keep its totals finite and refuse to save.
TEST_F(LoadTest, ALoadedCardWithAnAmountBeyondBoundsShowsTheErrorAndSendsNothing)
{
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
    ordered_json card = savedCard();
    // Each price fits a double, but their sum of 2e308 is above its maximum of about 1.8e308 and
    // would become infinity.
    card["jobsheet_service"] = ordered_json::array({{{"service_id", 4}, {"price", 1e308}}, {{"service_id", 5}, {"price", 1e308}}});
    auto* c = engine();
    replyCard(card);
    load(c);
    auto& picker = *c->serviceSelectionController;
    ASSERT_EQ(picker.selectedServices.peek().size(), 2);
    c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
    c->meterReadingController->setText(QStringLiteral("12000"));
    turnEventLoop();
    EXPECT_TRUE(std::isfinite(c->totalAmountWithTax().peek()));
    EXPECT_TRUE(std::isfinite(c->finalTotalAmount().peek()));
    EXPECT_TRUE(std::isfinite(c->roundOffAmount.peek()));

    // Drops messages from the load, so the single toast counted below belongs to the save.
    toasts.toasts.clear();
    EXPECT_FALSE(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral("12"), std::nullopt, {}, {})));
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 0u);
    ASSERT_EQ(toasts.toasts.size(), 1u);
    const QString shown = toasts.toasts[0].text;
    // The text before "price:" is left open, and either reason is accepted.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("price: Enter a valid amount")) || shown.endsWith(QStringLiteral("price: Amount is too large")))
        << shown.toStdString();

    // Mended, the card saves with the amounts the bill shows.
    picker.priceControllers.value(4)->setText(QStringLiteral("1,000"));
    // The price fields are keyed by service id, here 4 and 5.
    picker.priceControllers.value(5)->setText(QStringLiteral("250"));
    picker.bumpRefresh();
    turnEventLoop();
    EXPECT_TRUE(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral("12"), std::nullopt, {}, {})));
    const auto updates = server.requestsTo("/api/garage_shop_jobcard_update");
    ASSERT_EQ(updates.size(), 1u);
    const auto part = updates[0].part("final_total_amount");
    ASSERT_NE(part, nullptr);
    // The comma in "1,000" is read as a thousands separator: 1000 + 250 = 1250, sent with two
    // decimals.
    EXPECT_EQ(part->content, "1250.00");
}
