/*
 * Builds the ground the job card page tests stand on: prepared server replies, a window holding
 * the page, and ways to move time and fill a card. A test makes an engine for a login, sets what
 * the page reads at its start, calls open() and then changes the engine or the widgets. Time
 * stands still until settle() or pass() is called, so effects that wait on timers or replies are
 * looked at after one of them. The window is owned by host, while page is a plain pointer that
 * open() renews.
 */
#pragma once
// The fixture of the job card page tests: the engine fixture, a window with the page pushed
// on the root navigator, and the page's private steps as its own operations reach them.

#include "app/api/api_helper.h"
#include "app/controllers/employee_permission_controller.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/navigation/navigation.h"
#include "tests/job_sheet/job_sheet_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <utility>

class JobSheetFormTestAccess {
public:
    // The task itself is handed back, so the caller chooses whether to wait for it or to look at
    // the form while it runs.
    static QCoro::Task<void> submit(JobSheetForm& f) { return f._handleJobCardSubmit(); }
    static void autoSave(JobSheetForm& f, bool ask, bool force) { f._triggerSilentAutoSave(ask, force); }
    static bool isSubmitBlocked(JobSheetForm& f) { return f.isSubmitBlocked(); }
    static void addVehicleShortcut(JobSheetForm& f) { f._handleAddVehicleShortcut(); }
    static QCoro::Task<void> addNewVehicle(JobSheetForm& f, std::optional<QString> number) { return f._onAddNewVehicle(std::move(number)); }
    static QCoro::Task<void> openAddCustomer(JobSheetForm& f, std::optional<QString> id, std::optional<QString> query)
    {
        return f._openAddCustomerForm(std::move(id), std::move(query));
    }
    static QCoro::Task<void> customerPicked(JobSheetForm& f, CustomerListData c) { return f._onCustomerSelected(std::move(c)); }
    static QCoro::Task<void> searchPicked(JobSheetForm& f, GarageVehicleListData v) { return f._onSearchVehicleSelected(std::move(v)); }
    static bool isEmployee(const JobSheetForm& f) { return f.isEmployee; }
};

namespace job_card_page_test {

using namespace job_sheet_test;
using bx::test::FakeReply;
using feature_test::ScreenHost;
using Access = JobSheetFormTestAccess;

// An employee's rights reply: every right named is granted.
inline std::string rights(std::initializer_list<const char*> names)
{
    ordered_json types = ordered_json::array();
    // All rights share the id 1, so a test can tell them apart by name alone.
    for (const char* n : names)
        types.push_back({{"id", 1}, {"name", n}, {"check_sub_permission", true}});
    // The rights sit in one Job Card entry whose main permission is granted even when no names are
    // given, which leaves permission_type an empty array.
    return ordered_json{{"status", 1}, {"permission", ordered_json::array({{{"id", 1}, {"name", "Job Card"}, {"check_main_permission", true}, {"permission_type", types}}})}}
        .dump();
}

class JobCardPageTest : public JobSheetTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first and the replies are added on top of it. A test can prepare
        // another reply for the same path later, as the refused draft does.
        JobSheetTest::SetUp();
        server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1})"));
        server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1,"message":"Created","garage_jobsheet":{"id":55}})"));
        server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1,"message":"Updated"})"));
        server.reply("POST", "garage_shop_jobcard_payment_add", FakeReply::json(R"({"status":1,"message":"Added","payment_id":91})"));
        server.reply("POST", "garage_shop_jobcard_status_update", FakeReply::json(R"({"status":1,"message":"Status updated"})"));
    }
    void TearDown() override
    {
        // The window goes first, then its deferred deletes, then the work that closing it set off;
        // the routes and the base fixture are taken down once nothing of the page still runs.
        host.reset();
        feature_test::flushDeletes();
        settle();
        bx::Navigation::clearRoutes();
        JobSheetTest::TearDown();
    }

    // Lets the after-frame steps, the queued events and the replies in flight run.
    void settle(int rounds = 6)
    {
        for (int i = 0; i < rounds; ++i) {
            // Moving the clock by nothing lets steps that are due now run without making time
            // pass.
            clock.clock.advance(0);
            QCoreApplication::processEvents();
            // Requests the server holds back on purpose will not finish, so they are allowed for:
            // with two in flight and two held the wait ends at once. The comparison is by value
            // across signed and unsigned counts. A wait that runs out after 3000 ms does not fail
            // the test by itself.
            bx::test::waitUntil([this] { return std::cmp_less_equal(ApiHelper::requestsInFlight(), server.heldAtGate()); }, 3000);
        }
    }
    // Moves the clock on in small steps, with the event loop turning in between.
    void pass(qint64 ms)
    {
        for (qint64 done = 0; done < ms; done += 10) {
            // The last step is cut to what is left: pass(25) moves 10, 10 and 5, and pass(0) only
            // settles.
            clock.clock.advance(std::min<qint64>(10, ms - done));
            QCoreApplication::processEvents();
        }
        settle();
    }

    // The page pushed on the root navigator of a new window.
    JobSheetForm* open(GenericJobsheetController* c, JobSheetFormArgs args = {}, bool showVehicleSection = true, QSize size = {1280, 800})
    {
        // The vehicle controller is made once and shared by the later windows of the same test.
        if (!vehicles)
            vehicles = bx::put(new GenericVehicleController);
        // The new window is built before the old one is dropped, so tests that need the first page
        // gone beforehand reset host themselves.
        host = std::make_unique<ScreenHost>(size);
        // The builder captures copies, so the arguments do not depend on the life of this call's
        // parameters.
        QWidget* top = host->push([=, this] { return new JobSheetForm(c, CountryInitializer(), showVehicleSection, vehicles, args); },
                                  QStringLiteral("/jobSheetForm"));
        page = qobject_cast<JobSheetForm*>(top);
        settle();
        return page;
    }

    // Null before the first open() or when the laundry body shows. Resetting host does not clear
    // page, so this is not to be called between a reset and the next open().
    GenericJobsheetForm* form() const { return page ? page->genericForm() : nullptr; }
    CustomLogoutDialog* dialog() const { return host ? host->visible<CustomLogoutDialog>("saveDraftDialog") : nullptr; }
    // Counts requests sent, not saves that succeeded, and includes drafts, which go out through
    // the same create path.
    size_t saves() const { return sent("garage_shop_jobcard_create") + sent("garage_shop_jobcard_update"); }

    // A garage card that passes the engine's checks.
    void fillGarageCard(GenericJobsheetController* c)
    {
        c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
        c->meterReadingController->setText(QStringLiteral("12000"));
        c->serviceSelectionController->selectedServices.set({service(1, 1000, "0")});
        c->remarkController->setText(QStringLiteral("brakes"));
        c->setReminderOptional(true);
        // Run after the service is in, so the totals include its 1000.
        GenericJobsheetTestAccess(*c).recalculateTotals();
        turnEventLoop();
    }
    // An edited garage card of total 1,000 with 600 already paid.
    void loadEditedCard(GenericJobsheetController* c, const char* status = "In Process")
    {
        c->isEditMode.set(true);
        JobCardRecord card;
        card.id = 9;
        c->jobListDetail().set({card});
        JobCardAdvancePayment paid;
        paid.paymentAmount = 600;
        c->advancePayments().set({paid});
        // Must match the record's id above, since the page takes a loaded card by comparing the
        // two.
        c->selectedJobsheetId().set(QStringLiteral("9"));
        c->jobStatus.set(QString::fromLatin1(status));
        // With 600 of 1000 paid, 400 is still open, which agrees with this state.
        c->paymentReceiveOrPending().set(QStringLiteral("pending"));
        fillGarageCard(c);
    }

    std::unique_ptr<ScreenHost> host;
    GenericVehicleController* vehicles = nullptr;
    JobSheetForm* page = nullptr;
};

} // namespace job_card_page_test
