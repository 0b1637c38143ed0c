// The database file across restarts, and the site settings with their maintenance switch.

#include "standin_fixture.h"

#include "tools/standin-server/database.h"

namespace bx::test {
namespace {

// Restarts the server on one database file and checks what comes back: accounts, sessions, rows
// and settings. After each start m_seeded tells whether that start filled the file. Tests that
// open the file themselves stop the server first, and start it again when it has to see their
// edit. The options test stands outside the fixture, as it only constructs servers on an in-memory
// database.
class PersistenceTest : public StandinFixture {};

TEST_F(PersistenceTest, RestartKeepsAccountsSessionsAndRowsWithoutSeedingAgain)
{
    EXPECT_TRUE(m_seeded);
    const std::string owner = signIn(kOwnerPhone);
    const std::string newcomer = signUpGarage("9000000030", "newcomer@example.com");
    const Answer created = post("customer_add_update", {{"name", "Kept Customer"}}, owner);
    ASSERT_EQ(created.status(), 1);
    // Counted before the restart and compared after it, so a second seeding that added categories
    // would show as a larger number.
    const std::size_t categories = post("categorylist", nullptr).body["data"].size();

    startServer();
    EXPECT_FALSE(m_seeded);
    EXPECT_EQ(post("categorylist", nullptr).body["data"].size(), categories);
    const Answer list = post("customer_list", {{"search", "Kept"}}, owner);
    ASSERT_EQ(list.status(), 1) << "the session outlives the restart";
    ASSERT_EQ(list.body["data"].size(), 1u);
    EXPECT_EQ(list.body["data"][0]["id"], created.body["customer"]["user_id"]);
    EXPECT_EQ(post("user_registration_step", nullptr, newcomer).body["registration_step"], "3");
    EXPECT_EQ(post("user_login_type", nullptr, newcomer).body["login_type"], "garage");
}

TEST_F(PersistenceTest, TokensAreNotStoredInTheClear)
{
    const std::string token = signIn(kOwnerPhone);
    stopServer();
    standin::Database db(dbPath());
    const std::vector<Json> sessions = db.query("SELECT token_hash FROM sessions");
    // One sign-in gives exactly one row, so the seed brings no sessions of its own. The lookup
    // below then shows that the token itself matches no stored value.
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_NE(sessions[0]["token_hash"], token);
    EXPECT_EQ(db.query("SELECT * FROM sessions WHERE token_hash = ?", {token}).size(), 0u);
}

TEST_F(PersistenceTest, MaintenanceComesFromTheTableUnlessTheRunOverridesIt)
{
    // Each call asks the running server afresh, so the same lambda serves before and after every
    // restart.
    const auto settings = [this] { return post("site_settings", nullptr).body["site_settings"]; };
    EXPECT_EQ(settings()["web_maintenance"], "off");
    EXPECT_TRUE(settings()["max_employee_job_sheet_create"].is_number());

    startServer([](standin::Options& o) { o.webMaintenance = "on"; });
    EXPECT_EQ(settings()["web_maintenance"], "on");

    stopServer();
    // The temporary Database closes at the end of this statement, before the server opens the file
    // again. The next start carries no override, so the table's 1 shows, exactly as stored, and
    // the earlier on has left no trace.
    standin::Database(dbPath()).execute("UPDATE site_settings SET value = ? WHERE key = ?", {"1", "web_maintenance"});
    startServer();
    EXPECT_EQ(settings()["web_maintenance"], "1");
    const Answer whole = post("site_settings", nullptr);
    EXPECT_EQ(whole.status(), 1);
    // In alphabetical order site_settings would come before status, so this holds only while the
    // answer's own key order is kept.
    EXPECT_EQ(whole.body.begin().key(), "status");
}

TEST(StandinServerOptions, RefusesToListenBeyondLoopbackUnlessAllowed)
{
    standin::Options options;
    options.dbPath = ":memory:";
    options.host = "0.0.0.0";
    EXPECT_THROW(standin::StandinServer{options}, std::runtime_error);
    options.allowNonLoopback = true;
    EXPECT_NO_THROW(standin::StandinServer{options});
}

} // namespace
} // namespace bx::test
