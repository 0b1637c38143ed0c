/*
 * Starts every test from an emptied registry, reset list settings, a signed-in session and a
 * profile whose business is in Gujarat, and undoes it afterwards. Tests ask for engines by login
 * role: the role goes into the store first, the engine is registered under its own key, and the
 * call returns once the engine has read the role. Small builder functions make service, part,
 * customer and vehicle records with predictable names for the lists and selections. What an engine
 * sent is read back from the fake server by endpoint. A separate access class forwards to the
 * engine's private members and needs friendship there.
 */
#pragma once
// The fixture of the job sheet engine tests: a fake server, a clean registry, the manual
// clock, a toast recorder, the business in Gujarat, and engines made for a given login.

#include "app/models/json/decode_reply.h"
#include "app/core/constants.h"
#include "app/utils/money/typed_amount.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/settings/invoice_setting/controller/invoice_setting_controller.h"
#include "app/core/country/currency_helper.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// Reaches the engine's private steps the way its own operations do.
class GenericJobsheetTestAccess {
public:
    explicit GenericJobsheetTestAccess(GenericJobsheetController& c) : c(c) {}
    JobsheetItemGst itemGst(const QString& rate, bool includes, double amount) const { return c._calculateItemGst(rate, includes, amount); }
    void recalculateTotals() { c._recalculateTotals(); }
    // A payment amount as the due reads it: a minus allowed, 0 when unreadable.
    static double parseAmount(const QString& text) { return bx::money::readTypedAmount(text, {.allowNegative = true}).value; }
    QString paymentMethodType(std::optional<qint64> id, std::optional<QString> name) const { return c._getPaymentMethodType(id, name); }
    static QString withoutTrailingZero(double n) { return GenericJobsheetController::_formatNumberWithoutTrailingZero(n); }
    QCoro::Task<void> handlePriceUpdate(GarmentLine g) { return c._handlePriceUpdate(std::move(g)); }
    // Changes the cached copy alone and leaves the observable `loginType` as it is, so a test can
    // set the two apart.
    void setCachedLoginType(std::optional<QString> type) { c._cachedLoginType = std::move(type); }
    QCoro::Task<bool> ensureAmcPlanPurchased(bool draft) { return c._ensureAmcPlanPurchased(draft); }

private:
    // A plain reference, so the engine must outlive this object.
    GenericJobsheetController& c;
};

namespace job_sheet_test {

using nlohmann::ordered_json;

// A text part of a multipart request; empty when absent.
inline std::string field(const bx::test::ReceivedRequest& r, const char* name)
{
    const auto* part = r.part(name);
    return part ? part->content : std::string();
}
// Tells a part that was sent empty from one that was not sent; `field` reports both as an empty
// string.
inline bool hasField(const bx::test::ReceivedRequest& r, const char* name) { return r.part(name) != nullptr; }

inline ServiceListVehicleService service(qint64 id, double price, const char* gst = "18", const char* quantity = "1")
{
    ServiceListVehicleService s;
    s.id = id;
    s.name = QStringLiteral("Service %1").arg(id);
    s.price = price;
    s.gstTax = QString::fromLatin1(gst);
    s.quantity = QString::fromLatin1(quantity);
    // An explicit 0, not an unset switch; a test that needs it unset or on overwrites it in its
    // copy.
    s.isGst = 0;
    return s;
}

inline VehicleProductListVehicleProducts part(qint64 id, double price, const char* gst = "18")
{
    VehicleProductListVehicleProducts p;
    p.id = id;
    p.name = QStringLiteral("Part %1").arg(id);
    p.price = price;
    p.gstTax = QString::fromLatin1(gst);
    p.isGst = 0;
    return p;
}

// The default state is the one `SetUp` gives the business, so a customer is from the same state
// unless a test says otherwise.
inline CustomerListData customer(qint64 id, const char* state = "Gujarat", const char* phone = "")
{
    CustomerListData c;
    c.id = id;
    c.username = QStringLiteral("Customer %1").arg(id);
    c.phoneno = QString::fromUtf8(phone);
    c.state = bx::json::AnyValue(nlohmann::ordered_json(state));
    return c;
}

inline VehicleCustomerInfo vehicleCustomer(qint64 id, const char* name)
{
    VehicleCustomerInfo c;
    c.id = id;
    c.username = QString::fromUtf8(name);
    // Pads the id with zeros to five digits: id 7 gives 9876500007, a ten-digit number as long as
    // the id stays below 100000.
    c.phoneno = QStringLiteral("98765%1").arg(id, 5, 10, QLatin1Char('0'));
    return c;
}

inline GarageVehicleListData vehicle(qint64 id, QList<VehicleCustomerInfo> customers = {})
{
    GarageVehicleListData v;
    v.id = id;
    v.vehicleNumber = QStringLiteral("GJ01AB%1").arg(id);
    v.customerInfo = customers;
    return v;
}

class JobSheetTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        signIn("tok-27");
        // Goes in after the registry reset, which would otherwise drop it.
        profile = bx::put(new ProfileDetailController);
        profile->businessState.set(QStringLiteral("Gujarat"));
    }
    void TearDown() override
    {
        // The reset comes before the pending deletions are run, and both come before the base
        // fixture is taken down.
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }

    void setRole(const char* role) { bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QString::fromLatin1(role))); }

    // A started engine (in the registry) for `role` ("" for none stored), the login type read.
    GenericJobsheetController* engine(const char* role = "garage", GenericJobsheetOptions options = {})
    {
        // An empty role skips both this write and the wait below, as there is then no login type
        // to wait for.
        if (*role)
            setRole(role);
        auto* c = new GenericJobsheetController(std::move(options));
        bx::put(c, QStringLiteral("engine%1").arg(++m_engines));
        // `EXPECT_TRUE`, because `ASSERT_TRUE` cannot be used in a function that returns a value.
        if (*role)
            EXPECT_TRUE(bx::test::waitUntil([&] { return !c->loginType.peek().isEmpty(); }));
        return c;
    }

    void gstOn(bool on = true)
    {
        auto* settings = AccountSettingController::findOrCreate();
        settings->isGst.set(on ? 1 : 0);
        settings->isSubGst.set(on ? 1 : 0);
    }

    // Lets the queued publication of the totals run.
    static void turnEventLoop()
    {
        // A handler may queue another event, so several passes are made.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    ordered_json lastBody(const char* endpoint) const
    {
        // With no request the result is a null JSON value, on which `value()` throws.
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    feature_test::ToastRecorder toasts;
    ProfileDetailController* profile = nullptr;

private:
    int m_engines = 0;
};

} // namespace job_sheet_test
