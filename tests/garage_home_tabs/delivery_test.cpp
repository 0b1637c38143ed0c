// "Delivered" and "Rework" on the job card rows of the garage owner's home, at both widths:
// neither is picked as a status; a ready card opens in its form, whose "Delivered Job Card"
// press hands it over, and a card still in work says it must be ready first.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/screens/garage/garage_home/garage_job_rows.h"
#include "app/widget/chips/status_drop_down_chip.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"

using namespace first_screens_test;

namespace delivery_test {

// The ready card first: the form's detail load reads the first row of the same reply.
const char* kRows = R"({"status":1,"total_page":1,"data":[
  {"id":11,"job_card_number":"JC-1011","status":"Ready","bill_amount":3200,"vehicle_id":1,
   "vehicle_info":{"vehicle_number":"MH12AB1234","vehicle_name":"Swift"},"shopcustomer":{"username":"Anil Sharma","phoneno":"9812345670"}},
  {"id":7,"job_card_number":"JC-1007","status":"In Process","bill_amount":2500,"vehicle_id":1,
   "vehicle_info":{"vehicle_number":"MH12AB1234","vehicle_name":"Swift"},"shopcustomer":{"username":"Anil Sharma","phoneno":"9812345670"}}]})";

class DeliveryTest : public FirstScreensTest {
protected:
    void SetUp() override
    {
        FirstScreensTest::SetUp();
        // A business login: its rows carry the status chip.
        storeLoginType("garage");
        server.reply("POST", "garage_shop_jobcard_list", FakeReply::json(kRows));
        server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1,"total_jobsheet":2})"));
        // The opened card restores its vehicle.
        server.reply("POST", "garage_shop_vehicle_list",
                     FakeReply::json(R"({"status":1,"total_page":1,"data":[{"id":1,"vehicle_number":"MH12AB1234","vehicle_name":"Swift"}]})"));
    }

    CardListView* jobRows() const { return qobject_cast<CardListView*>(genericHome()->state()->rowView(0)); }
    bool rowsShown()
    {
        return waitUntil([&] {
            settle(1);
            CardListView* view = jobRows();
            return view && view->model() && view->model()->rowCount() == 2;
        });
    }
    StatusPickerDialog* picker() const { return host->visible<StatusPickerDialog>(QStringLiteral("statusPicker")); }
    // Opens row `row`'s status chip and taps the tile `value` in its picker.
    void tapStatus(int row, const QString& value)
    {
        ASSERT_TRUE(generic_home_detail::tapCardChild(jobRows(), row, QStringLiteral("jobCardStatusChip")));
        later(StatusDropDownChip::kOpenDelayMs);
        StatusPickerDialog* p = picker();
        ASSERT_NE(p, nullptr);
        StatusTile* tile = nullptr;
        for (StatusTile* t : p->tiles())
            tile = t->value() == value ? t : tile;
        ASSERT_NE(tile, nullptr) << value.toStdString();
        EXPECT_TRUE(tile->isDisabledTile());
        tile->activate();
        settle();
    }
    void checkDelivery(int width);
    size_t statusChanges() const { return server.requestsTo("/api/garage_shop_jobcard_status_update").size(); }
    // The job card form that opened, in the tab's slot or as a page.
    GenericJobsheetForm* openedForm() const
    {
        for (JobSheetForm* form : host->findChildren<JobSheetForm*>())
            if (form->isVisible())
                return form->findChild<GenericJobsheetForm*>();
        return nullptr;
    }
};

// Each width on a home of its own: the engine of one home keeps the card it loaded.
void DeliveryTest::checkDelivery(int width)
{
    open("/garage", width);
    ASSERT_TRUE(rowsShown());

    // In Process: no change is sent, the card is not opened, and the user is told why.
    tapStatus(1, QStringLiteral("Delivered"));
    EXPECT_EQ(picker(), nullptr);
    const auto said = host->toast();
    ASSERT_TRUE(said.has_value()) << "a tap on Delivered never passes in silence";
    EXPECT_EQ(said->kind, feature_test::Toast::Kind::Error);
    EXPECT_TRUE(said->text.contains(QStringLiteral("Ready"))) << said->text.toStdString();
    EXPECT_TRUE(said->text.contains(QStringLiteral("Delivered Job Card"))) << said->text.toStdString();
    EXPECT_EQ(openedForm(), nullptr);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/delivered_in_process_%1").arg(width)).isEmpty());
    closeToasts();
    later(AppDialogHelper::kLockReleaseMs);
    // "Rework" is not picked either; it is said where it is done.
    tapStatus(1, QStringLiteral("Rework"));
    ASSERT_TRUE(host->toast().has_value());
    EXPECT_TRUE(host->toast()->text.contains(QStringLiteral("\"Rework\""))) << host->toast()->text.toStdString();
    EXPECT_EQ(statusChanges(), 0u);
    closeToasts();
    later(AppDialogHelper::kLockReleaseMs);

    // Ready: the card opens in its form, whose press delivers it.
    tapStatus(0, QStringLiteral("Delivered"));
    GenericJobsheetForm* form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        later(25);
        form = openedForm();
        return form && form->submitText() == QLatin1String("Delivered Job Card");
    })) << "the ready card's form offers its hand-over: " << (form ? form->submitText().toStdString() : std::string("no form"))
        << " forms=" << host->findChildren<JobSheetForm*>().size();
    EXPECT_EQ(statusChanges(), 0u) << "nothing is delivered before the form's checks";
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    settle();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/delivered_ready_%1").arg(width)).isEmpty());
}

TEST_F(DeliveryTest, OnTheDesktopDeliveredOpensAReadyCardsFormAndACardInWorkSaysItMustBeReadyFirst) { checkDelivery(1280); }

TEST_F(DeliveryTest, OnThePhoneDeliveredOpensAReadyCardsFormAndACardInWorkSaysItMustBeReadyFirst) { checkDelivery(390); }

} // namespace delivery_test
