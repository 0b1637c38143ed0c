/*
 * Scripts the fake server, opens a first screen through its route and gives tests short ways to
 * tap, wait and look inside. A test calls open(), which creates the window if there is none,
 * starts the navigation and turns the event loop; nav() and later() then drive the shell, and
 * builtHome() goes from that shell to the state of its home. The window and the recorded drafts
 * belong to the fixture, so TearDown has to undo them in order, before the routes and the base
 * fixture go.
 */
#pragma once
// The garage first screens opened through their routes against the fake server, in a window
// of a chosen width, with the job card drafts they start counted.

#include "tests/web_shell/web_shell_support.h"

#include "app/pages/app_pages.h"
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/screens/garage/first_screen_garage/first_screen_garage.h"
#include "app/screens/garage/first_screen_garage/job_card_draft.h"
#include "app/screens/garage/garage_home/garage_home.h"
#include "app/screens/garage_employee/employee_home/employee_home.h"
#include "app/screens/garage_employee/first_screen_employee/first_screen_employee.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QStackedWidget>

namespace first_screens_test {

using namespace web_shell;
using feature_test::ScreenHost;

class FirstScreensTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        bx::Navigation::setRoutes(AppPages::routes());
        server.reply("POST", "getprofile", FakeReply::json(feature_test::fixtureText("get_profile.json")));
        server.reply("POST", "branch_list", FakeReply::json(feature_test::fixtureText("branch_list.json")));
        // Step 4 passes the registration gate, so a test starts with every tab reachable; one that
        // wants the gate lowers the step itself.
        server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"4"})"));
        server.reply("POST", "checkversion", FakeReply::json(R"({"status":1,"update_required":false})"));
        server.reply("POST", "garage_shop_jobcard_list", FakeReply::json(R"({"status":1,"data":[],"total_page":1})"));
        JobCardDraft::setObserver([this](const DraftSaveOptions& o) { drafts.push_back(o.imageStatuses.has_value()); });
    }
    void TearDown() override
    {
        // The observer holds a pointer to this fixture, so it goes first; a draft saved while the
        // window is torn down is not counted.
        JobCardDraft::setObserver({});
        closeToasts();
        host.reset();
        // Deferred deletions run here, while the routes and the base fixture are still in place.
        feature_test::flushDeletes();
        settle();
        bx::Navigation::clearRoutes();
        ShellTest::TearDown();
    }

    // The width counts only when the window is created: a second call reuses it unless the test
    // resets host first. Returns null if the page on top is not a garage first screen.
    GarageFirstScreen* open(const char* route, int width, QVariant arguments = {})
    {
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        bx::startDetached(host->navigator->toNamed(QString::fromLatin1(route), arguments), QStringLiteral("open"));
        settle();
        return shell();
    }
    GarageFirstScreen* shell() const { return host ? qobject_cast<GarageFirstScreen*>(host->navigator->currentPage()) : nullptr; }
    void settle(int turns = 10)
    {
        // Handling events can queue deletions and the other way round, so both are repeated for a
        // fixed number of turns; no clock time is added.
        for (int i = 0; i < turns; ++i) {
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    void nav(int index)
    {
        // There must be a shell on top, as the pointer is used unchecked.
        run(shell()->onNavTap(index));
        settle();
    }
    void later(qint64 ms)
    {
        // Moves the manual clock, so a 50 ms delay comes due without a real wait.
        clock.clock.advance(ms);
        settle();
    }
    int toasts() const
    {
        int n = 0;
        for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("modernToast")))
            n += w->isHidden() ? 0 : 1;
        return n;
    }
    void closeToasts()
    {
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
    }
    GenericHome* genericHome() const { return host->findChild<GenericHome*>(); }
    // The state of the home the shown shell built, as the shell reaches it.
    template <class Home>
    auto* builtHome() const
    {
        GarageFirstScreen* s = shell();
        // With another page on top shell() is null, so the last shell found in the window is taken
        // instead.
        if (!s && host) {
            const auto shells = host->findChildren<GarageFirstScreen*>();
            s = shells.isEmpty() ? nullptr : shells.last();
        }
        auto* home = s ? qobject_cast<Home*>(s->screenAt(0)) : nullptr;
        return home ? home->state() : nullptr;
    }
    GarageHomeState* garageHome() const { return builtHome<GarageHome>(); }
    EmployeeHomeState* employeeHome() const { return builtHome<EmployeeHome>(); }
    // The page in the stack, not the protocol index: 103 on the shell is page 0 here.
    int shownScreen() const { return host->findChild<QStackedWidget*>(QStringLiteral("shellScreens"))->currentIndex(); }

    std::unique_ptr<ScreenHost> host;
    // One entry per draft save started, true when it carried the form's images.
    std::vector<bool> drafts;
};

} // namespace first_screens_test
