// Quick entries on the stand-in server: the demo garage's seeded two pages, the newer rows
// with their line and the older ones flat.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class QuickEntryStandinTest : public StandinFixture {};

TEST_F(QuickEntryStandinTest, TheDemoBusinessHasTwoPagesNewestFirst)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer first = post("quick_entry_list", {{"page", "1"}}, owner);
    ASSERT_EQ(first.status(), 1) << first.body.dump();
    EXPECT_EQ(first.body["total_page"], 2);
    ASSERT_EQ(first.body["data"].size(), 10u);
    EXPECT_FALSE(first.body["data"][0]["items_list"].empty()) << "the newer rows carry their line";
    const Answer second = post("quick_entry_list", {{"page", "2"}}, owner);
    ASSERT_EQ(second.body["data"].size(), 8u) << "18 in all";
    EXPECT_TRUE(!second.body["data"][0].contains("items_list") || second.body["data"][0]["items_list"].empty()) << "the older rows are flat";
    EXPECT_EQ(post("quick_entry_list", {{"page", "3"}}, owner).body["data"].size(), 0u);
}

} // namespace
} // namespace bx::test
