// The payments of a saved job card on the stand-in server: the demo garage's cards carry
// theirs when loaded, a deletion takes one away, and the payment pickers get the cash and bank
// accounts.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class JobCardPaymentsRoadTest : public StandinFixture {
protected:
    // The saved card as the job card form loads it.
    Json loaded(const std::string& id, const std::string& token)
    {
        const auto answer = post("garage_shop_jobcard_list", {{"jobsheet_id", id}}, token);
        EXPECT_EQ(answer.status(), 1) << answer.body.dump();
        return answer.body.contains("data") && !answer.body["data"].empty() ? answer.body["data"][0] : Json();
    }
};

TEST_F(JobCardPaymentsRoadTest, TheDemoCardsCarryTheirPaymentsAndADeletedOneIsGone)
{
    const std::string token = signIn(kOwnerPhone);
    Json inWork = loaded("7", token);
    ASSERT_EQ(inWork["jobsheet_advance_payments"].size(), 1u) << inWork.dump();
    EXPECT_EQ(inWork["jobsheet_advance_payments"][0]["payment_amount"], 500.0);
    EXPECT_EQ(inWork["jobsheet_advance_payments"][0]["payment_by"], "Cash");
    EXPECT_TRUE(inWork["jobsheet_received_payments"].empty());

    const Json ready = loaded("11", token);
    EXPECT_EQ(ready["status"], "Ready");
    ASSERT_EQ(ready["jobsheet_discount_payments"].size(), 1u);
    EXPECT_EQ(ready["jobsheet_discount_payments"][0]["payment_amount"], 200.0);
    EXPECT_EQ(loaded("4", token)["status"], "Delivered");

    const std::string payment = std::to_string(inWork["jobsheet_advance_payments"][0]["id"].get<std::int64_t>());
    // An unknown payment is refused and changes nothing.
    const auto refused = post("garage_shop_jobcard_payment_delete", {{"jobsheet_id", "7"}, {"payment_id", "999"}}, token);
    EXPECT_EQ(refused.status(), 0);
    EXPECT_FALSE(refused.message().empty());
    EXPECT_EQ(post("garage_shop_jobcard_payment_delete", {{"jobsheet_id", "7"}, {"payment_id", payment}}, token).status(), 1);
    EXPECT_TRUE(loaded("7", token)["jobsheet_advance_payments"].empty());
    EXPECT_EQ(loaded("11", token)["jobsheet_advance_payments"].size(), 1u) << "another card keeps its payments";
}

TEST_F(JobCardPaymentsRoadTest, TheCashAndBankListHoldsACashAndABankAccount)
{
    const std::string token = signIn(kOwnerPhone);
    const auto answer = post("customer_list", {{"type", "cash_bank"}, {"page", "1"}}, token);
    ASSERT_EQ(answer.status(), 1);
    // The ledger's cash account, its two bank accounts and the discount account.
    ASSERT_EQ(answer.body["data"].size(), 4u);
    EXPECT_EQ(answer.body["data"][0]["username"], "Cash");
    EXPECT_EQ(answer.body["data"][1]["username"], "Bank");
    for (const int i : {1, 2})
        EXPECT_NE(answer.body["data"][i]["group_name"].get<std::string>().find("Bank"), std::string::npos) << i;
}

} // namespace
} // namespace bx::test
