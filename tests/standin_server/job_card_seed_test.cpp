// The many-cards seed of the stand-in: the demo garage's job card list topped up to the count
// asked, newest first, the demo's own cards last; a restart with the same count adds nothing.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class JobCardSeedTest : public StandinFixture {};

TEST_F(JobCardSeedTest, TopsTheDemoGaragesListUpToTheCountAskedOnce)
{
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        stopServer();
        startServer([](standin::Options& o) { o.jobCards = 1000; });
        const std::string token = signIn(kOwnerPhone);
        const Answer first = post("garage_shop_jobcard_list", Json{{"page", 1}}, token);
        ASSERT_EQ(first.status(), 1) << first.body.dump();
        EXPECT_EQ(first.body["total_page"], 100);
        ASSERT_EQ(first.body["data"].size(), 10u);
        EXPECT_EQ(first.body["data"][0]["job_card_number"], "JC-S01000");
        const Answer last = post("garage_shop_jobcard_list", Json{{"page", 100}}, token);
        ASSERT_EQ(last.body["data"].size(), 10u);
        EXPECT_EQ(last.body["data"][9]["job_card_number"], "JC-1001") << "the demo's first card is the thousandth";
        EXPECT_EQ(post("garage_shop_jobcard_list", Json{{"page", 101}}, token).body["data"].size(), 0u);
    }
    // Fewer than the demo has: the demo stays as it is.
    stopServer();
    startServer([](standin::Options& o) { o.jobCards = 5; });
    EXPECT_EQ(post("garage_shop_jobcard_list", Json{{"page", 1}}, signIn(kOwnerPhone)).body["total_page"], 100);
}

} // namespace
} // namespace bx::test
