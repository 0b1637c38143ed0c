/*
 * Builds quick entry JSON and drives a QuickEntryController against the fake server. The party and
 * account builders nest inside entry, entries repeats it, and page wraps the rows in the reply
 * envelope and dumps them to a string. The fixture's loaded queues such a page and runs a
 * refreshing fetch, after which a test acts on the controller and reads back what the server
 * received. The registry is emptied before and after each test, and the clock is set in between,
 * so controller state and dates do not depend on the test run before.
 */
#pragma once
// The quick entry tests against the fake server: entries as quick_entry_list sends them, a
// controller registered as the list screen registers it, and the bodies the server received.

#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/quick_entry/quick_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <string>
#include <vector>

namespace quick_entry_test {

using nlohmann::ordered_json;
using namespace bx::test;

// Company and phone are sent as empty strings when left out, not dropped from the object.
inline ordered_json party(int id, const char* name, const char* company = "", const char* phone = "")
{
    return {{"id", id}, {"username", name}, {"company_name", company}, {"phoneno", phone}, {"countryCode", "+91"}, {"city", "Pune"}};
}

inline ordered_json account(int id, const char* name, const char* createdBy = "user")
{
    return {{"id", id}, {"username", name}, {"company_name", name}, {"account_created_by", createdBy}};
}

// One entry in the newer form: header at the top, its line in items_list.
inline ordered_json entry(int id, const char* type = "Receipt", const char* amount = "100.00", const char* date = "2026-03-08", int accountId = 3)
{
    // Account 3 is the cash account and another id takes the bank's name, so the account detail
    // follows accountId. The voucher number comes from the entry id: entry(7) carries "QE-7".
    return {{"quick_entry_id", id},
            {"cash_bank_account_id", accountId},
            {"cash_bank_account_detail", account(accountId, accountId == 3 ? "Cash" : "HDFC Bank")},
            {"payment_receipt_type", type},
            {"items_list",
             ordered_json::array({{{"party_user_id", 12},
                                   {"party_user_detail", party(12, "Ravi Kumar", "Ravi Traders", "9822011223")},
                                   {"voucher_number", "QE-" + std::to_string(id)},
                                   {"voucher_date", date},
                                   {"voucher_day", ""},
                                   {"amount", amount},
                                   {"remark", "Rent"}}})}};
}

inline ordered_json entries(int count, int first = 1)
{
    // Starting from an explicit array makes entries(0) dump as [] where a default value would dump
    // as null.
    ordered_json out = ordered_json::array();
    // The type alternates by position, not by id: entries(3, 10) gives ids 10, 11 and 12 as
    // Receipt, Payment and Receipt.
    for (int i = 0; i < count; ++i)
        out.push_back(entry(first + i, i % 2 ? "Payment" : "Receipt"));
    return out;
}

// Status is a JSON value, so a test can send it as a number, a string or null.
inline std::string page(ordered_json data, ordered_json extra = ordered_json::object(), ordered_json status = 1)
{
    ordered_json out = {{"status", status}, {"message", "Quick entry list"}};
    // Extra keys overwrite the default status and message, but data is assigned afterwards, so the
    // rows win over a "data" key in extra.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

class QuickEntryTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // Sunday 8 March 2026, 10:00.
        clock.clock.setNow(QDateTime(QDate(2026, 3, 8), QTime(10, 0)).toMSecsSinceEpoch());
    }
    void TearDown() override
    {
        // The reset comes first so that deletions it queues are flushed while the base fixture is
        // still up.
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    QuickEntryController* controller() { return bx::screenController<QuickEntryController>(); }
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // With fewer than i + 1 requests, at() throws and the test fails there instead of reading past
    // the end.
    ordered_json body(const std::string& endpoint, size_t i) const { return sent(endpoint).at(i).json(); }
    bool settled(QuickEntryController* c)
    {
        // If the replies do not arrive, the flags are not looked at and the result is false.
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek() && !c->isSaving.peek(); });
    }
    static QList<qint64> ids(const QList<QuickEntryData>& list)
    {
        QList<qint64> out;
        // An entry without an id shows as -1, which keeps the list's length and order comparable.
        for (const QuickEntryData& r : list)
            out << r.quickEntryId.value_or(-1);
        return out;
    }
    // The first page loaded, as the list screen loads it.
    QuickEntryController* loaded(ordered_json rows, ordered_json extra = ordered_json::object())
    {
        // The reply has to be queued before the fetch runs, since the fetch sends its request at
        // once.
        server.replyOnce("POST", "quick_entry_list", FakeReply::json(page(std::move(rows), std::move(extra))));
        auto* c = controller();
        run(c->fetchEntryList(true));
        return c;
    }
};

} // namespace quick_entry_test
