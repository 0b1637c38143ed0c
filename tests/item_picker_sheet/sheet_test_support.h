#pragma once
// The fixture of the picker sheet tests: the picker fixture with a window, the sheet opened
// through the opener, the catalogue replies scripted, and the AMC plan page faked.

#include "app/widget/bottomsheets/services/generic/show_service_bottom_sheet.h"
#include "app/widget/bottomsheets/services/generic/ui/generic_service_selection_screen.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/amc/controllers/amc_controller.h"
#include "app/widget/screen/customer/controllers/import_export_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "tests/item_picker/item_picker_test_support.h"
#include "tests/support/screenshot.h"

#include <QTest>

namespace picker_sheet_test {

using namespace item_picker_test;

// Stands in for the AMC plan page: notes the name it opened with; closes when the test says.
class SheetFormPages final : public PickerFormPages {
public:
    int amcForms = 0;
    QString amcNameAtOpen;
    std::shared_ptr<bx::Completer<QVariant>> closing;

    // Catalogue forms: counted with the name they opened with; they stay open until the test
    // completes `productClosing` (a new form replaces it).
    int productForms = 0;
    QString productNameAtOpen;
    std::shared_ptr<bx::Completer<QVariant>> productClosing;

    QCoro::Task<QVariant> openProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs) override
    {
        ++productForms;
        productNameAtOpen = controller->nameController->text();
        productClosing = std::make_shared<bx::Completer<QVariant>>();
        auto wait = productClosing;
        co_return co_await wait->future();
    }
    QCoro::Task<QVariant> openAmcForm(AmcController* controller) override
    {
        ++amcForms;
        amcNameAtOpen = controller->planNameController->text();
        closing = std::make_shared<bx::Completer<QVariant>>();
        auto wait = closing;
        co_return co_await wait->future();
    }

private:
    FeatureSlot<PickerFormPages>::Registration m_slot{this};
};

inline ordered_json complaintRow(qint64 id, const char* name, const char* favourite = "0")
{
    return ordered_json{{"id", id}, {"name", name}, {"is_favourite", favourite}};
}

class SheetTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        server.reply("POST", "/api/service_list", listReply("services", ordered_json::array()));
        server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array()));
        server.reply("POST", "/api/complaint_list", listReply("complaints", ordered_json::array()));
        server.reply("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":1,"plans":[]})"));
        server.reply("POST", "/api/gst_tax_list", listReply("data", ordered_json::array()));
        server.reply("POST", "/api/account_setting_list",
                     FakeReply::json(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1}})"));
        settings(1, 1);
        AccountSettingController::findOrCreate()->hasFetched = true;
        bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage")));
    }
    void TearDown() override
    {
        closeAll();
        host.reset();
        bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        // The import switches outlive the lookup controller.
        LookupProfileSettings& flags = CustomListController::settings();
        for (bx::Rx<bool>* flag : {&flags.isCustomerImport, &flags.isVehicleImport, &flags.isComplaintImport, &flags.isServiceImport, &flags.isProductImport})
            flag->set(false);
        PickerTest::TearDown();
    }

    void closeAll()
    {
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
        QCoreApplication::processEvents();
    }

    // A window of `width` with a page to open the sheet from.
    QWidget* window(int width, int height = 800)
    {
        host = std::make_unique<feature_test::ScreenHost>(QSize(width, height));
        return host->push([] { return new QWidget; }, QStringLiteral("/form"));
    }

    GenericServiceSelectionScreen* open(GenericServiceSelectionController* c, bool complaints, bool parts, bool services,
                                        ServiceSheetOptions options = {})
    {
        QWidget* from = host ? host->navigator->currentPage() : window(1280);
        showServiceBottomSheet(from, c, complaints, parts, services, std::move(options));
        QCoreApplication::processEvents();
        return sheet();
    }

    GenericServiceSelectionScreen* sheet() const
    {
        return host ? host->findChild<GenericServiceSelectionScreen*>(QStringLiteral("genericServiceSelectionScreen")) : nullptr;
    }
    bool sheetOpen() const
    {
        GenericServiceSelectionScreen* s = sheet();
        return s && s->isVisible() && !s->isClosing();
    }
    // Lets the replies land and the first frame pass.
    void settle()
    {
        afterFrame();
        bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        QCoreApplication::processEvents();
    }

    // The toast on screen, or an empty text.
    QString shownToast() const
    {
        const auto toast = host ? host->toast() : std::nullopt;
        return toast ? toast->text : QString();
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace picker_sheet_test
