// AMC plans and subscriptions: the pending subscription of a chosen plan, which services are
// covered or used up, the marks on picked lines, and the two loads.

#include "tests/item_picker/item_picker_test_support.h"

#include <QDateTime>

using namespace item_picker_test;

namespace {

// By default the plan has two units of service 7. The id may be left out to test a plan without
// one, and a null active leaves customerActivePlan unset rather than empty.
AmcListPlans plan(std::optional<qint64> id, std::initializer_list<std::pair<qint64, qint64>> services = {{7, 2}}, const char* active = nullptr)
{
    AmcListPlans p;
    p.id = id;
    p.name = QStringLiteral("Gold");
    QList<AmcListPlansServices> lines;
    for (const auto& [serviceId, quantity] : services) {
        AmcListPlansServices line;
        line.serviceId = serviceId;
        line.serviceName = QStringLiteral("Service %1").arg(serviceId);
        line.quantity = quantity;
        lines.append(line);
    }
    // Assigned even when no services were given, so such a plan has an empty list and not an unset
    // one.
    p.services = lines;
    if (active)
        p.customerActivePlan = QString::fromLatin1(active);
    return p;
}

// The total is fixed at 2 and the used count follows from it: 1 remaining means 1 used, 0
// remaining means 2 used. Remaining should therefore stay between 0 and 2.
VehicleAmcSubscription subscription(qint64 id, qint64 serviceId, qint64 remaining, std::optional<QString> shop = std::nullopt)
{
    VehicleAmcSubscription s;
    s.id = id;
    s.planName = QStringLiteral("Silver");
    s.shopName = shop;
    VehicleAmcSubscriptionService allowance;
    allowance.serviceId = serviceId;
    allowance.totalQuantity = 2;
    allowance.usedQuantity = 2 - remaining;
    allowance.remainingQuantity = remaining;
    s.services = QList{allowance};
    return s;
}

// The same kind of subscription as the server sends it. A null shop leaves the key out altogether,
// which the shop filter treats differently from another shop's name.
ordered_json subscriptionJson(qint64 id, const char* shop, qint64 remaining = 1)
{
    ordered_json s{{"id", id}, {"plan_name", "Silver"}, {"invoice_number", "INV-" + std::to_string(id)}};
    if (shop)
        s["shop_name"] = shop;
    // array() is named because nlohmann decides from the shape of nested braces whether they mean
    // an array or an object.
    s["services"] = ordered_json::array(
        {{{"service_id", 7}, {"service_name", "Wash"}, {"total_quantity", 2}, {"used_quantity", 2 - remaining}, {"remaining_quantity", remaining}}});
    return s;
}

} // namespace

// Only selectedAmcPlan is set in most steps; the list and the chosen subscription follow from it.
// The steps build on each other, so each starts from the state the one before it left.
TEST_F(PickerTest, AChosenPlanStandsInAsAPendingSubscription)
{
    auto* c = picker();
    c->availableAmcSubscriptions.set({subscription(40, 7, 1)});
    c->selectedAmcSubscription.set(subscription(40, 7, 1));

    c->selectedAmcPlan.set(plan(12));
    ASSERT_EQ(c->availableAmcSubscriptions.peek().size(), 2);
    const VehicleAmcSubscription pending = c->availableAmcSubscriptions.peek()[1];
    // The plan's id is negated, 12 to -12, which keeps a pending entry apart from real
    // subscriptions with positive ids such as 40.
    EXPECT_EQ(pending.id, -12);
    EXPECT_EQ(pending.invoiceNumber, QStringLiteral("Pending Selection"));
    const QDateTime start = QDateTime::fromString(*pending.startDate, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QDateTime end = QDateTime::fromString(*pending.endDate, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    ASSERT_TRUE(start.isValid() && end.isValid()) << pending.startDate->toStdString();
    // 365 times 86,400 seconds: the pending year has a fixed length, also when a 29 February falls
    // in it.
    EXPECT_EQ(start.secsTo(end), 31'536'000);
    ASSERT_TRUE(pending.services && pending.services->size() == 1);
    // Nothing has been used yet, so the plan's whole quantity of 2 remains.
    EXPECT_EQ((*pending.services)[0].remainingQuantity, 2);
    EXPECT_EQ(c->selectedAmcSubscription.peek(), pending);

    c->selectedAmcPlan.set(plan(13));
    ASSERT_EQ(c->availableAmcSubscriptions.peek().size(), 2) << "replaced, not added";
    EXPECT_EQ(c->availableAmcSubscriptions.peek()[1].id, -13);

    // Takes out the pending entry and leaves 40 in the list, but 40 does not become the choice
    // again although it was chosen before plan 12.
    c->selectedAmcPlan.set(std::nullopt);
    EXPECT_EQ(c->availableAmcSubscriptions.peek().size(), 1);
    EXPECT_FALSE(c->selectedAmcSubscription.peek().has_value()) << "the pending one was chosen";

    c->selectedAmcSubscription.set(subscription(40, 7, 1));
    c->selectedAmcPlan.set(plan(14, {}, "Active"));
    EXPECT_EQ(c->availableAmcSubscriptions.peek().size(), 1) << "a plan the customer holds adds none";
    c->selectedAmcPlan.set(std::nullopt);
    EXPECT_EQ(c->selectedAmcSubscription.peek()->id, 40) << "a real choice stays";

    c->selectedAmcPlan.set(plan(std::nullopt));
    // Without an id there is nothing to negate, and -1 stands in.
    EXPECT_EQ(c->selectedAmcSubscription.peek()->id, -1);
}

// Coverage can come from a subscription with quantity left, from a marked line or from a plan.
// Each part sets up one of them where the others give no cover.
TEST_F(PickerTest, CoverageFollowsTheSubscriptionThePlanAndTheMarkedLine)
{
    auto* c = picker();
    // Nothing of service 7 is left, so it counts as used up rather than covered. Service 8 has no
    // allowance at all, which is neither.
    c->selectedAmcSubscription.set(subscription(40, 7, 0));
    EXPECT_FALSE(c->isServiceInAMC(7));
    EXPECT_TRUE(c->isServiceAmcExhausted(7));
    EXPECT_FALSE(c->isServiceAmcExhausted(8)) << "not in the subscription";

    auto marked = pickerService(7);
    marked.isAmcService = QStringLiteral("1");
    // The subscription still has 0 left, so the mark on the line decides: a line that already took
    // its share must not lose it when the count reaches 0.
    c->selectedServices.set({marked});
    EXPECT_TRUE(c->isServiceInAMC(7));
    EXPECT_FALSE(c->isServiceAmcExhausted(7));

    c->selectedServices.set({});
    c->selectedAmcSubscription.set(std::nullopt);
    // The quantity is 0, the amount that made service 7 uncovered under the subscription above.
    // Under a plan, being listed is enough.
    c->selectedAmcPlan.set(plan(12, {{7, 0}}));
    EXPECT_TRUE(c->isServiceInAMC(7)) << "a plan covers whatever the quantities";
    EXPECT_FALSE(c->isServiceInAMC(8));
}

TEST_F(PickerTest, ChoosingASubscriptionMarksThePickedLinesAndAlwaysRefreshes)
{
    auto* c = picker();
    c->selectedServices.set({pickerService(7), pickerService(8)});
    int changes = 0;
    // Registered after the lines are filled, so only changes made by the choices below are
    // counted.
    bx::ever(c->selectedServices, [&] { ++changes; }, c);
    // Kept as a starting value, because filling the lines may already have raised the counter.
    const int before = c->refreshUI.peek();

    c->selectedAmcSubscription.set(subscription(40, 7, 1));
    EXPECT_EQ(c->selectedServices.peek()[0].isAmcService, QStringLiteral("1"));
    EXPECT_EQ(c->selectedServices.peek()[0].amcSubscriptionId, QStringLiteral("40"));
    // Service 8 is not in the subscription, and its mark stays unset rather than becoming "0".
    EXPECT_FALSE(c->selectedServices.peek()[1].isAmcService.has_value());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c->refreshUI.peek(), before + 1);

    c->selectedAmcSubscription.set(std::nullopt);
    EXPECT_EQ(c->selectedServices.peek()[0].isAmcService, QStringLiteral("1")) << "a marked line stays covered";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c->refreshUI.peek(), before + 2) << "raised also when nothing changed";

    // A plan: the pending subscription's marks run first, with its id, then the plan's own.
    c->selectedAmcPlan.set(plan(12, {{8, 1}}));
    EXPECT_EQ(c->selectedServices.peek()[1].isAmcService, QStringLiteral("1"));
    // The id of the pending subscription made from plan 12. The plan's own pass comes second and
    // leaves it in place.
    EXPECT_EQ(c->selectedServices.peek()[1].amcSubscriptionId, QStringLiteral("-12"));
    // One plan raises the counter twice, once for the pending subscription and once for the plan
    // itself: from before + 2 to before + 4.
    EXPECT_EQ(c->refreshUI.peek(), before + 4);
}

TEST_F(PickerTest, SubscriptionsOfAnotherShopAreDroppedAndTheFirstIsChosen)
{
    // Shop names are compared without case or outer blanks, so "  city GARAGE " matches "City
    // Garage". Subscription 2 names another shop and goes; 3 names none and stays.
    server.replyOnce("POST", "/api/amc_subscription_list",
                     FakeReply::json(ordered_json{{"status", 1},
                                                  {"amc_list", ordered_json::array({subscriptionJson(1, "  city GARAGE "), subscriptionJson(2, "Other Works"),
                                                                                    subscriptionJson(3, nullptr)})}}
                                         .dump()));
    auto* c = picker();
    c->currentShopName = QStringLiteral("City Garage");
    bx::test::run(c->fetchAmcSubscriptions(5, 9));
    // The call takes the customer first and the vehicle second, while the body names the vehicle
    // first. Both ids are sent as text.
    EXPECT_EQ(lastBody("amc_subscription_list"), (ordered_json{{"vehicle_id", "9"}, {"customer_id", "5"}}));
    ASSERT_EQ(c->availableAmcSubscriptions.peek().size(), 2);
    EXPECT_EQ(c->availableAmcSubscriptions.peek()[1].id, 3);
    // Nothing was chosen before the load, so the first entry left after the filter is taken.
    EXPECT_EQ(c->selectedAmcSubscription.peek()->id, 1);
    EXPECT_EQ(c->availableAmcSubscriptions.peek()[0].invoiceNumber, QStringLiteral("INV-1"));

    // Another vehicle's list without the chosen one, or an empty list: the choice goes.
    for (const std::string& reply : {ordered_json{{"status", 1}, {"amc_list", ordered_json::array()}}.dump(), std::string(R"({"status":0})")}) {
        // Set again in each round, because the round before has cleared it.
        c->selectedAmcSubscription.set(subscription(1, 7, 1));
        server.replyOnce("POST", "/api/amc_subscription_list", FakeReply::json(reply));
        bx::test::run(c->fetchAmcSubscriptions(5, 10));
        EXPECT_TRUE(c->availableAmcSubscriptions.peek().isEmpty()) << reply;
        EXPECT_FALSE(c->selectedAmcSubscription.peek().has_value()) << reply;
    }

    auto* bare = freshPicker();
    server.replyOnce("POST", "/api/amc_subscription_list", FakeReply::json(R"({"status":1})"));
    // Ids that were not given are left out of the body, not sent as 0 or as empty text.
    bx::test::run(bare->fetchAmcSubscriptions());
    EXPECT_EQ(lastBody("amc_subscription_list"), ordered_json::object());
}

// The exception to the rule that an empty list clears the choice: a pending subscription exists
// only in the app, so its absence from the server's list says nothing. It also stays in the
// available list.
TEST_F(PickerTest, TheChoiceOfAPendingSubscriptionSurvivesAnEmptyList)
{
    server.reply("POST", "/api/amc_subscription_list", FakeReply::json(R"({"status":1,"amc_list":[]})"));
    auto* c = picker();
    c->selectedAmcPlan.set(plan(12));
    bx::test::run(c->fetchAmcSubscriptions(5));
    ASSERT_TRUE(c->selectedAmcSubscription.peek().has_value());
    EXPECT_EQ(c->selectedAmcSubscription.peek()->id, -12);
    EXPECT_EQ(c->availableAmcSubscriptions.peek().size(), 1);
}

TEST_F(PickerTest, APlanListRefusedWithStatusZeroOrHttp500KeepsThePlansShown)
{
    auto* c = picker();
    server.replyOnce("POST", "/api/amc_plan_list",
                     FakeReply::json(R"({"status":1,"plans":[{"id":12,"name":"Gold","services":[{"service_id":7,"quantity":2}]}]})"));
    bx::test::run(c->fetchAmcPlanList(QStringLiteral("5")));
    EXPECT_EQ(lastBody("amc_plan_list"), (ordered_json{{"customer_id", "5"}}));
    ASSERT_EQ(c->availableAmcPlans.peek().size(), 1);

    // The body is the same as in the next step, so the two show that neither the HTTP status nor
    // the status field may empty the plans.
    server.replyOnce("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":0})", 500));
    bx::test::run(c->fetchAmcPlanList());
    EXPECT_EQ(c->availableAmcPlans.peek().size(), 1);

    server.replyOnce("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":0})"));
    bx::test::run(c->fetchAmcPlanList());
    EXPECT_EQ(c->availableAmcPlans.peek().size(), 1) << "a refusal is no empty list";

    server.replyOnce("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":1,"plans":[]})"));
    bx::test::run(c->fetchAmcPlanList());
    EXPECT_TRUE(c->availableAmcPlans.peek().isEmpty()) << "an accepted empty list empties it";
}
