/*
 * Gives tests of account entries a clean start and short ways to make what they feed in. The
 * registry, the custom list settings and the last bank account id outlive a single test, so SetUp
 * and TearDown both reset these three. Tests set the GST flags through gst() and make controllers
 * with entry(), which registers them. Static builders supply parties, services and parts.
 */
#pragma once
// A started entry controller against empty shared controllers: the GST settings, the
// business's state and the customer controller's account lists are set by each test.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "tests/support/api_test_fixture.h"

#include <QCoreApplication>

namespace entry_test {

class EntryControllerTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up first here and goes down last in TearDown, so the resets run
        // while it is in place.
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        GenericEntryController::lastBankAccountId.reset();
    }

    void TearDown() override
    {
        bx::Registry::instance().reset();
        // An object given to deleteLater() stays alive until its event is delivered. Sending those
        // events now destroys such objects before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CustomListController::settings().reset();
        GenericEntryController::lastBankAccountId.reset();
        ApiTest::TearDown();
    }

    AccountSettingController* settings() { return AccountSettingController::findOrCreate(); }
    ProfileDetailController* profile() { return bx::screenController<ProfileDetailController>(); }
    GenericCustomerController* customers() { return GenericCustomerController::findOrCreate(); }

    void gst(int isGst, int isSubGst)
    {
        settings()->isGst.set(isGst);
        settings()->isSubGst.set(isSubGst);
    }

    // Registered, so onInit has run; under `tag` (the type when empty).
    GenericEntryController* entry(const QString& type, QString tag = {})
    {
        return bx::put(new GenericEntryController(type), tag.isEmpty() ? type : tag);
    }

    // The deferred recalculation after an invoice type was chosen.
    void nextFrame() { clock.clock.advance(0); }

public:
    static CustomerListData party(const char* state, qint64 id = 1)
    {
        CustomerListData p{.id = id, .companyName = QStringLiteral("Party %1").arg(id)};
        // The state is wrapped as a JSON string value, the form the field holds, not as a QString.
        p.state = bx::json::AnyValue(nlohmann::ordered_json(std::string(state)));
        return p;
    }

    static ServiceListVehicleService service(qint64 id, const char* name, double price)
    {
        return ServiceListVehicleService{.id = id, .name = QString::fromUtf8(name), .price = price};
    }

    static VehicleProductListVehicleProducts part(qint64 id, const char* name, double price, std::optional<double> purchasePrice = {})
    {
        VehicleProductListVehicleProducts p{.id = id, .name = QString::fromUtf8(name), .price = price};
        // Stays nullopt unless the test passes a purchase price, so a part without one can be told
        // from one bought at 0.
        p.purchasePrice = purchasePrice;
        return p;
    }
};

} // namespace entry_test
