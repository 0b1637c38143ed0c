#pragma once
// A saved card as the server sends it, and a fixture that answers its load.

#include "tests/job_sheet/job_sheet_test_support.h"

namespace job_sheet_test {

// A card with the least the form needs: its id, customer and status.
inline ordered_json savedCard(qint64 id = 12)
{
    return ordered_json{{"id", id},
                        {"customer_id", 3},
                        {"status", "Created"},
                        {"jobcard_date", "2024-03-05"},
                        {"shopcustomer", {{"username", " Asha "}, {"phoneno", "9876500003"}, {"email", "asha@example.com"}, {"state", "Gujarat"}}}};
}

inline std::string listReply(const ordered_json& card) { return ordered_json{{"status", 1}, {"data", ordered_json::array({card})}}.dump(); }

class LoadTest : public JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        // The lookups the load reads are there already, so it sends no request for them.
        CustomListController& lists = *CustomListController::findOrCreate(true);
        lists.reminderMonthList.set({month(1, "1 Month"), month(4, "4 Months"), month(6, "6 Months")});
        lists.reminderKmList.set({km(1, "1,000 KM"), km(2, "5,000 KM")});
        lists.jobCardTypeList.set({JobCardTypeData{.id = 2, .name = QStringLiteral("Service")}});
        server.reply("POST", "profile_setting_list", FakeReplyJson(R"({"status":1,"data":{}})"));
    }

    static bx::test::FakeReply FakeReplyJson(const char* body) { return bx::test::FakeReply::json(body); }
    static RemindermonthListReminderMonth month(qint64 id, const char* name) { return {.id = id, .name = QString::fromUtf8(name)}; }
    static ReminderKmListReminderKm km(qint64 id, const char* name) { return {.id = id, .name = QString::fromUtf8(name)}; }

    void replyCard(const ordered_json& card) { server.reply("POST", "garage_shop_jobcard_list", bx::test::FakeReply::json(listReply(card))); }
    void load(GenericJobsheetController* c, const char* id = "12", bool silent = false)
    {
        bx::test::run(c->fetchJobListDetail(QString::fromLatin1(id), silent));
    }
    // Lets a release pause pass, so the same card loads again.
    void pastRepeatPause() { clock.clock.advance(1500); }
};

} // namespace job_sheet_test
