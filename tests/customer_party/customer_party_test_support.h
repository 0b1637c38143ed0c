/*
 * Gives the tests a controller with known settings and builds the JSON the fake server answers
 * with. SetUp empties the registry before it signs in and registers the profile controller, so no
 * controller is carried over from an earlier test. A test then calls make(), acts on the
 * controller, and checks requests with sent() and lastBody() and messages with the toast recorder.
 * TearDown waits for open requests before it empties the registry again.
 */
#pragma once
// The fixture of the customer and party controller tests: a fake server, a clean registry,
// the manual clock, a signed-in session, the toasts shown, and the account groups and
// registration types the server's masters hold.

#include "app/api/api_helper.h"
#include "app/core/country/country_list.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <string>

namespace customer_party_test {

using nlohmann::ordered_json;
using bx::test::FakeReply;

inline AccountMasterData group(qint64 id, const char* name)
{
    AccountMasterData g;
    g.id = id;
    g.name = QString::fromUtf8(name);
    return g;
}

// Bank Accounts is 13 here, the same id the bank save body falls back to, so the two must stay in
// step.
inline QList<AccountMasterData> groups()
{
    return {group(1, "Customer"),       group(2, "Sundry Debtors"), group(3, "Sundry Creditors"), group(4, "Expenses (Indirect)"),
            group(5, "DUTIES & TAXES"), group(6, "Capital Account"), group(13, "Bank Accounts")};
}

// The ids matter to the tests: typing a GSTIN selects type 3, and a bank body without a type sends
// 2.
inline QList<AccountMasterData> registrationTypes()
{
    return {group(2, "UNREGISTERED-CONSUMER"), group(3, "REGISTERED-REGULAR"), group(4, "COMPOSITION")};
}

inline ordered_json groupsJson(const QList<AccountMasterData>& list)
{
    // Starting from an array makes an empty list come out as [] and not as null. Each entry needs
    // both id and name, since both are dereferenced.
    ordered_json rows = ordered_json::array();
    for (const AccountMasterData& g : list)
        rows.push_back({{"id", *g.id}, {"name", g.name->toStdString()}});
    return rows;
}

inline std::string listReply(const ordered_json& rows)
{
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}}.dump();
}

inline Country india() { return CountryList::byCode(QStringLiteral("IN")); }

class CustomerPartyTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        signIn("tok-67");
        bx::put(new ProfileDetailController);
    }
    void TearDown() override
    {
        // The confirm hook is static and would otherwise carry over into the next test.
        GenericCustomerController::setConfirm({});
        // A reply that arrived after the reset could reach a deleted controller. EXPECT, unlike
        // ASSERT, lets the rest of the cleanup run even when the wait times out.
        EXPECT_TRUE(bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }

    // A registered controller with the GST setting `isGst`.
    GenericCustomerController* make(int isGst = 1)
    {
        // The setting comes first, so a new controller already starts in the matching GST mode.
        AccountSettingController::findOrCreate()->isGst.set(isGst);
        return GenericCustomerController::findOrCreate();
    }

    // A customer form that passes every check: an Indian mobile and a name.
    static void fillValid(GenericCustomerController* c)
    {
        CustomerSelectionController* s = c->customerSelectionController;
        s->selectedCountry.set(india());
        s->mobile->setText(QStringLiteral("9876543210"));
        s->ownerName->setText(QStringLiteral("Ravi Patel"));
    }

    // Counts requests that have reached the server, including those whose reply is still held.
    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        // With no request yet this is a null JSON value, so a comparison fails cleanly and back()
        // is not called on an empty list.
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    std::vector<QString> errorTexts() const
    {
        std::vector<QString> out;
        for (const feature_test::Toast& t : toasts.toasts) {
            if (t.kind == feature_test::Toast::Kind::Error)
                out.push_back(t.text);
        }
        return out;
    }

    feature_test::ToastRecorder toasts;
};

} // namespace customer_party_test
