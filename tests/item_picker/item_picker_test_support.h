#pragma once
// The fixture of the item picker tests: a fake server, a clean registry, the manual clock, a
// toast recorder, and a picker made as its creators make it. A stand-in job sheet engine
// answers what the picker reads of one.

#include "app/slots/feature_slots.h"
#include "app/controllers/jobsheet_picker_access.h"
#include "app/core/constants.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_form_pages.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <string>

namespace item_picker_test {

using nlohmann::ordered_json;
using bx::test::FakeReply;

// What the picker reads of a job sheet engine, held by the test.
class FakeEngine final : public JobsheetPickerAccess {
public:
    bx::Rx<QList<JobCard>> cards;
    bx::Rx<bool> editing{false};
    bx::Rx<QString> invoiceType{QStringLiteral("GST")};
    QString gstOption = QStringLiteral("With GST");

    const bx::Rx<QList<JobCard>>& jobListDetail() override { return cards; }
    const bx::Rx<bool>& isEditMode() override { return editing; }
    const bx::Rx<QString>& calculatedInvoiceType() override { return invoiceType; }
    QString resolvedGstOption() const override { return gstOption; }
    std::optional<GarageVehicleListData> vehicle;
    std::optional<CustomerListData> customer;
    QString mobile, name, email, address;
    std::optional<Country> country;

    std::optional<GarageVehicleListData> selectedVehicle() override { return vehicle; }
    std::optional<CustomerListData> selectedCustomer() const override { return customer; }
    QString customerMobileText() override { return mobile; }
    QString customerNameText() override { return name; }
    QString customerEmailText() override { return email; }
    QString customerAddressText() override { return address; }
    std::optional<Country> selectedCountry() const override { return country; }

private:
    FeatureSlot<JobsheetPickerAccess>::Registration m_slot{this};
};

// Stands in for the catalogue and AMC plan pages: records how each was opened, lets the test
// act as the user while it is open, and closes it with the chosen result.
class FakeFormPages final : public PickerFormPages {
public:
    struct Opened {
        GenericProductServiceController* controller = nullptr;
        ProductServiceFormArgs args;
        QString nameAtOpen;
    };
    QVariant result{true};
    // Runs while the page is "open" (the user's typing, the detail load).
    std::function<QCoro::Task<void>(Opened*)> whileOpen;
    std::vector<Opened> productForms;
    int amcForms = 0;
    QString amcNameAtOpen;

    QCoro::Task<QVariant> openProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args) override;
    QCoro::Task<QVariant> openAmcForm(AmcController* controller) override;

private:
    FeatureSlot<PickerFormPages>::Registration m_slot{this};
};

inline ServiceListVehicleServiceEmployeeCommission serviceCommission(qint64 employee, const char* value)
{
    ServiceListVehicleServiceEmployeeCommission c;
    c.employeeId = employee;
    c.commission = QString::fromUtf8(value);
    return c;
}

inline VehicleProductListVehicleProductsEmployeeCommission partCommission(qint64 employee, const char* value)
{
    VehicleProductListVehicleProductsEmployeeCommission c;
    c.employeeId = employee;
    c.commission = QString::fromUtf8(value);
    return c;
}

inline ServiceListVehicleService pickerService(qint64 id, std::optional<double> price = 500, const char* name = nullptr)
{
    ServiceListVehicleService s;
    s.id = id;
    s.name = name ? QString::fromUtf8(name) : QStringLiteral("Service %1").arg(id);
    s.price = price;
    s.isGst = 1;
    return s;
}

inline VehicleProductListVehicleProducts pickerPart(qint64 id, std::optional<double> price = 500, const char* name = nullptr)
{
    VehicleProductListVehicleProducts p;
    p.id = id;
    p.name = name ? QString::fromUtf8(name) : QStringLiteral("Part %1").arg(id);
    p.price = price;
    p.isGst = 1;
    return p;
}

// Runs `task` while the test goes on; true once it ended, false when it did not within the wait.
inline bool finishes(QCoro::Task<void> task, int timeoutMs = 5000)
{
    auto done = std::make_shared<bool>(false);
    bx::startDetached(
        [](QCoro::Task<void> running, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
            co_await std::move(running);
            *flag = true;
        }(std::move(task), done),
        QStringLiteral("test task"));
    return bx::test::waitUntil([done] { return *done; }, timeoutMs);
}

// A list reply: `key` holding rows {id, name, ...} built from `rows` (JSON objects).
inline FakeReply listReply(const char* key, ordered_json rows, int status = 200)
{
    return FakeReply::json(ordered_json{{"status", 1}, {key, std::move(rows)}}.dump(), status);
}

// The catalogue's answer to an update it took.
inline FakeReply accepted() { return FakeReply::json(R"({"status":1,"message":"Price updated successfully"})"); }

class PickerTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        signIn("tok-30");
    }
    void TearDown() override
    {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    // Made and registered as the job sheet engine does: the three favourite bodies, no options.
    GenericServiceSelectionController* picker(ServiceSelectionOptions options = {})
    {
        const auto body = [](const char* key) {
            return [key](const QString& id) { return ordered_json{{key, id.toStdString()}}; };
        };
        return bx::put(new GenericServiceSelectionController(body("complaint_id"), body("service_id"), body("product_id"), std::move(options)),
                       {}, true);
    }

    // Another picker in the same test: the registry keeps one per type.
    GenericServiceSelectionController* freshPicker(ServiceSelectionOptions options = {})
    {
        bx::remove<GenericServiceSelectionController>({}, true);
        return picker(std::move(options));
    }

    void settings(int gst, int subGst)
    {
        auto* s = AccountSettingController::findOrCreate();
        s->isGst.set(gst);
        s->isSubGst.set(subGst);
    }

    // Runs what was deferred to after the frame.
    void afterFrame() { clock.clock.advance(0); }

    std::vector<bx::test::ReceivedRequest> sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint); }
    size_t sent(const char* endpoint) const { return sentTo(endpoint).size(); }
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = sentTo(endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& t : toasts.toasts)
            texts << t.text;
        return texts;
    }

    feature_test::ToastRecorder toasts;
};

} // namespace item_picker_test
