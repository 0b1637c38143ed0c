/*
 * Builds canned JSON replies and runs ledger tests against a fake server and a clock the test sets
 * by hand. A test wraps rows from accounts() or lines() in reply(), hands the text to the server,
 * starts a controller or a window, and waits in settled() before it looks at rows, requests or
 * toasts. The registry is emptied before and after each test, so controllers registered by one
 * test do not reach the next.
 */
#pragma once
// What the ledger tests share: replies of the two ledgers, the fixture with its window, and
// the clock set to a local date and time.

#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ledger_support {

using nlohmann::ordered_json;

// Keys in extra are written after status and message, so they can replace either. Null data leaves
// the data key out altogether instead of sending null.
inline std::string reply(ordered_json data, ordered_json extra = ordered_json::object(), int status = 1)
{
    ordered_json out = {{"status", status}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    if (!data.is_null())
        out["data"] = std::move(data);
    return out.dump();
}

// Accounts `ids` with a closing each; id 0 leaves the id out.
inline ordered_json accounts(std::initializer_list<int> ids, const char* prefix = "Account ")
{
    // Closing is ten times the id: id 3 gives "Account 3" with 30, while id 0 gives "Account 0"
    // with 0 and no id key.
    ordered_json out = ordered_json::array();
    for (int id : ids) {
        ordered_json row = {{"account_name", prefix + std::to_string(id)}, {"closing", 10 * id}, {"city", "Pune"}, {"group", "Sundry Debtors"}};
        if (id > 0)
            row["id"] = id;
        out.push_back(row);
    }
    return out;
}

// Each line debits 100 and the balance runs with it. It starts afresh on every call: lines(2, 11)
// gives ids 11 and 12 with balances 100 and 200.
inline ordered_json lines(int count, int firstId = 1)
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", firstId + i},
                       {"voucher_id", firstId + i},
                       {"date", "01-04-2024"},
                       {"name", "Line " + std::to_string(firstId + i)},
                       {"voucher_type", "Sales"},
                       {"voucher_no", "SI-" + std::to_string(firstId + i)},
                       {"debit", 100},
                       {"credit", 0},
                       {"balance", 100 * (i + 1)}});
    return out;
}

class LedgerTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
    }
    void TearDown() override
    {
        // The window goes before the registry is emptied, and pending deletes run before the base
        // fixture is torn down.
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    std::vector<bx::test::ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // Throws when fewer than i + 1 requests have arrived; lastBody instead needs at least one, as
    // back() on an empty vector is undefined.
    ordered_json body(const std::string& endpoint, size_t i) const { return sent(endpoint).at(i).json(); }
    ordered_json lastBody(const std::string& endpoint) const { return sent(endpoint).back().json(); }
    template <class C>
    bool settled(C* c)
    {
        return waitForReplies() && bx::test::waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    // The clock at a local date and time.
    void setLocalNow(QDate date, QTime time = QTime(12, 0))
    {
        clock.clock.setNow(QDateTime(date, time).toMSecsSinceEpoch());
    }
    template <class Row>
    static QList<qint64> ids(const QList<Row>& list)
    {
        QList<qint64> out;
        // A row without an id appears as -1, so its place in the list still shows.
        for (const Row& r : list)
            out << r.id.value_or(-1);
        return out;
    }
    QStringList toastTexts() const
    {
        QStringList out;
        for (const auto& t : toasts.toasts)
            out << t.text;
        return out;
    }
    // Closes the toasts and dialogs and lets their closing run out, as time passing does.
    void clearOverlays()
    {
        auto& overlays = bx::OverlayTracker::instance();
        for (auto kind : {bx::OverlayKind::Dialog, bx::OverlayKind::BottomSheet, bx::OverlayKind::Toast})
            overlays.closeAll(kind);
        // Ten steps of 100 ms make one second on the test clock; events run after each step, so
        // work started by one timer can go on in the next.
        for (int i = 0; i < 10; ++i) {
            clock.clock.advance(100);
            QCoreApplication::processEvents();
        }
        feature_test::flushDeletes();
    }
    // A toast shown natively or in the window.
    bool toasted(const QString& text)
    {
        if (host) {
            if (const auto shown = host->toast(); shown && shown->text.contains(text))
                return true;
        }
        for (const QString& t : toastTexts()) {
            if (t.contains(text))
                return true;
        }
        return false;
    }

    std::unique_ptr<feature_test::ScreenHost> host;
    feature_test::ToastRecorder toasts;
};

} // namespace ledger_support
