// The general rule set: its load, its fill from the catalogue (stored items outside it kept),
// the submit and its replies.

#include "tests/manage_commission/commission_test_support.h"

namespace commission_test {
namespace {

// Tests the controller behind the general rules directly, with no form on screen. The path through
// it is general(), which registers the controller and waits for the list request that this sets
// off, then open(), which loads the catalogue and fills the fields, then a submit whose request
// body and toast are checked. The list reply must be set before general() is called, because
// registering the controller is enough to send the request. State is read with peek() from the
// controller and from the service selection controller it exposes.
class GeneralCommissionTest : public CommissionTest {
protected:
    // Service 12 at 25, service 40 outside the catalogue at 25.5, part 31 at quantity 3, part 31's
    // twin 77 (outside) without a quantity.
    static std::string storedRules(ordered_json commission = 25)
    {
        // The commission of service 12 is passed in as JSON and not as a double, so a test can
        // send it as text and see how the reader takes the wrong type.
        return ordered_json{{"status", 1},
                            {"service_commission",
                             {{{"id", 1}, {"profile_id", 1}, {"service_id", 12}, {"product_id", nullptr}, {"commission", commission}, {"service_name", "Oil Change"}},
                              {{"id", 2}, {"profile_id", 1}, {"service_id", 40}, {"product_id", nullptr}, {"commission", 25.5}, {"service_name", "Denting"}}}},
                            {"product_commission",
                             {{{"id", 3}, {"profile_id", 1}, {"service_id", nullptr}, {"product_id", 31}, {"commission", 10}, {"name", "Brake Pad Set"}, {"quantity", "3"}},
                              {{"id", 4}, {"profile_id", 1}, {"service_id", nullptr}, {"product_id", 77}, {"commission", 4}, {"name", "Clamp"}}}}}
            .dump();
    }
    // Inside this method the parameter hides the fixture's settle(). With false the controller is
    // returned at once, while its first fetch may still be under way.
    GeneralManageCommissionController* general(bool settle = true)
    {
        auto* c = bx::put(new GeneralManageCommissionController, {}, true);
        if (settle) {
            // A request that was sent says nothing yet about stored rules, so the waits go on
            // until the reply has arrived and pendingFetch is cleared.
            EXPECT_TRUE(bx::test::waitUntil([&] { return sent("general_commission_list") >= 1; }));
            EXPECT_TRUE(waitForReplies());
            EXPECT_TRUE(bx::test::waitUntil([c] { return !c->pendingFetch; }));
        }
        return c;
    }
    // As the form opens: the catalogue, the rule set, then the fill.
    void open(GeneralManageCommissionController* c)
    {
        // The catalogue comes first because the fill takes prices from it: service 12 ends with
        // 350.0, while service 40, which is not in it, ends with 0. The selected rule set is
        // assigned before the fill that reads it.
        bx::test::run(c->fetchServiceList({}));
        bx::test::run(c->fetchSpareproductList({}));
        c->selectedCommission.set(c->generalCommission.peek());
        c->populateFormFromSelectedCommission();
    }
    static QString fieldText(const QMap<qint64, TextEditingController*>& fields, qint64 id)
    {
        const TextEditingController* field = fields.value(id);
        return field ? field->text() : QStringLiteral("<none>");
    }
};

TEST_F(GeneralCommissionTest, TheStoredRulesFillTheFormAndAreSentBackWhole)
{
    server.reply("POST", "general_commission_list", FakeReply::json(storedRules()));
    server.reply("POST", "general_commission_add_update", FakeReply::json(R"({"status":1})"));
    auto* c = general();
    EXPECT_EQ(bodyOf("general_commission_list", 0), (ordered_json{{"page", "1"}}));
    ASSERT_TRUE(c->generalCommission.peek().has_value());
    open(c);
    auto& p = c->serviceSelectionController();
    EXPECT_TRUE(c->isEditMode.peek());
    ASSERT_EQ(p.selectedServices.peek().size(), 2);
    EXPECT_EQ(p.selectedServices.peek()[1].name, QStringLiteral("Denting")) << "kept under its stored name";
    EXPECT_EQ(fieldText(p.commissionControllers, 12), QStringLiteral("25"));
    EXPECT_EQ(fieldText(p.commissionControllers, 40), QStringLiteral("25.5"));
    EXPECT_EQ(fieldText(p.priceControllers, 12), QStringLiteral("350.0"));
    EXPECT_EQ(fieldText(p.priceControllers, 40), QStringLiteral("0"));
    EXPECT_EQ(c->getServicePrice(40), QStringLiteral("0"));
    // The stored quantity is the text "3", yet it is held as the number 3.0. On the way out it
    // becomes text again with two decimals, "3.00".
    EXPECT_EQ(p.vehicleProductQuantityControllers.value(31)->peek(), 3.0);

    bx::test::run(c->submitCommission());
    ASSERT_EQ(sent("general_commission_add_update"), 1u);
    const ordered_json body = bodyOf("general_commission_add_update", 0);
    EXPECT_FALSE(body.contains("employee_id"));
    // Both lists travel as JSON text inside the JSON body, with ids as text and commissions as
    // numbers. Part 77 was stored without a quantity and goes out as "1.00".
    EXPECT_EQ(body.value("service_id", ""), R"([{"service_id":"12","commission":25.0},{"service_id":"40","commission":25.5}])");
    EXPECT_EQ(body.value("product_id", ""),
              R"([{"product_id":"31","commission":10.0,"quantity":"3.00"},{"product_id":"77","commission":4.0,"quantity":"1.00"}])");
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Commission added successfully")});
    // A successful save clears the picked services and leaves edit mode. The two list requests are
    // the first load and the reload.
    EXPECT_TRUE(p.selectedServices.peek().isEmpty());
    EXPECT_FALSE(c->isEditMode.peek());
    EXPECT_EQ(sent("general_commission_list"), 2u) << "reloaded after the save";
}

TEST_F(GeneralCommissionTest, ACommissionSentAsTextIsNotTaken)
{
    // Only one of the four stored rules has its commission as text, and that is enough for the
    // whole rule set to be refused.
    server.reply("POST", "general_commission_list", FakeReply::json(storedRules("25")));
    auto* c = general();
    EXPECT_FALSE(c->generalCommission.peek().has_value());
}

TEST_F(GeneralCommissionTest, ARefreshEmptiesTheRuleSetBeforeItsRequest)
{
    server.reply("POST", "general_commission_list", FakeReply::json(storedRules()));
    auto* c = general();
    ASSERT_TRUE(c->generalCommission.peek().has_value());
    // The gate holds the reply back, so the state between request and answer can be looked at. The
    // refresh is started detached because waiting for it here would never end while the gate is
    // closed.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "general_commission_list", FakeReply::json(R"({"status":0})", 500).heldBy(gate));
    bx::startDetached(c->refreshAllData(), QStringLiteral("refresh"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("general_commission_list") == 2; }));
    EXPECT_FALSE(c->generalCommission.peek().has_value());
    EXPECT_TRUE(c->isLoading.peek());
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([c] { return !c->isLoading.peek(); }));
    EXPECT_FALSE(c->generalCommission.peek().has_value()) << "a failed refresh leaves none to fill from";
}

TEST_F(GeneralCommissionTest, SubmitRepliesAndOnePressOneRequest)
{
    server.reply("POST", "general_commission_list", FakeReply::json(R"({"status":1,"service_commission":[],"product_commission":[]})"));
    auto* c = general();

    // Nothing picked: an empty body.
    server.replyOnce("POST", "general_commission_add_update", FakeReply::json(R"({"status":1,"message":"Saved for all"})"));
    // With nothing picked neither service_id nor product_id is sent, and the server's own message
    // replaces the default toast text.
    bx::test::run(c->submitCommission());
    EXPECT_EQ(bodyOf("general_commission_add_update", 0), ordered_json::object());
    EXPECT_EQ(toastTexts().last(), QStringLiteral("Saved for all"));

    struct Case {
        FakeReply reply;
        QString toast;
    };
    // A refusal without a message shows the fallback text, one with a message shows that message,
    // and an HTTP 500 adds its reason phrase to the fallback.
    const std::vector<Case> cases = {
        {FakeReply::json(R"({"status":0})"), QStringLiteral("Failed to add commission")},
        {FakeReply::json(R"({"status":0,"message":"Service not found."})"), QStringLiteral("Service not found.")},
        {FakeReply::json(R"({"status":0})", 500), QStringLiteral("Failed to add commission: Internal Server Error")},
    };
    for (const Case& k : cases) {
        server.replyOnce("POST", "general_commission_add_update", k.reply);
        bx::test::run(c->submitCommission());
        // The last toast is compared because the texts of earlier submits can still be in the
        // list.
        EXPECT_EQ(toastTexts().last(), k.toast);
    }

    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "general_commission_add_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    // Earlier submits are already in the log, one with an empty body and three from the cases, so
    // the check counts from here and not from zero.
    const size_t before = sent("general_commission_add_update");
    bx::startDetached(c->submitCommission(), QStringLiteral("first press"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("general_commission_add_update") == before + 1; }));
    // This second submit runs while the first is held at the gate and has to return without a
    // request of its own. Otherwise the final count would be before + 2.
    bx::test::run(c->submitCommission());
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([c] { return !c->isSubmitting.peek(); }));
    // Gives a late second request time to show up before the count is compared.
    settle();
    EXPECT_EQ(sent("general_commission_add_update"), before + 1);
}

} // namespace
} // namespace commission_test
