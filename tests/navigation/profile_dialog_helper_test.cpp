// ProfileDialogHelper: which prompt a role gets, when none shows, and where "Add Profile" leads.

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/navigation/profile_dialog_helper.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_action_dialog.h"
#include "tests/navigation/navigation_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QTest>

#include <stdexcept>

using namespace nav_test;
using bx::test::run;

namespace {

// Checks which profile prompt a login type gets, when none may appear and how its button leads to
// the form. The role table is tested without a window; the other tests set the server's answer and
// the stored type, build a stack, show the prompt and click it. The fake homes stand in their
// slots while they live and count how often the click clears their "prompt shown" mark. The
// salesmen home throws after counting, which lets a test see that one failing home does not stop
// the rest. The form opens only after a delay on the manual clock.
template <PromptHome H>
class FakeHome : public ProfilePromptAccess<H> {
public:
    int cleared = 0;
    void clearProfilePromptShown() override
    {
        ++cleared;
        if (H == PromptHome::Salesmen)
            throw std::runtime_error("salesmen home going away");
    }

private:
    typename FeatureSlot<ProfilePromptAccess<H>>::Registration m_slot{this};
};
using BusinessHome = FakeHome<PromptHome::Business>;
using SalesmenHome = FakeHome<PromptHome::Salesmen>;

class ProfilePromptTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        // The cache is static and would otherwise carry over from one test to the next.
        LoginTypeHelper::clearStepCache();
    }
    // What user_login_type answers: that type, or HTTP 500 without one.
    void reportLoginType(std::optional<QString> type)
    {
        // The empty case answers with an error instead of an empty type, which sends the code to
        // the stored login type.
        if (type)
            server.reply("POST", "user_login_type",
                         bx::test::FakeReply::json(QStringLiteral(R"({"status":1,"login_type":"%1"})").arg(*type).toStdString()));
        else
            server.reply("POST", "user_login_type", bx::test::FakeReply::json(R"({"status":0,"message":"down"})", 500));
    }
    // An employee whose rights include the profile forms.
    void grantProfileForms()
    {
        // Must be in place before the controller is created, since nothing here asks it to load:
        // it fetches the rights by itself.
        server.reply("POST", "check_permission",
                     bx::test::FakeReply::json(R"({"status":1,"permission":[{"permission_type":[)"
                                               R"({"name":"PROFILE","check_sub_permission":true},)"
                                               R"({"name":"BUSINESS PROFILE","check_sub_permission":true}]}]})"));
        auto* rights = bx::put(new EmployeePermissionController);
        // Waits for both conditions: loading could read as finished before it has begun, and the
        // right itself shows that the answer was taken in.
        ASSERT_TRUE(bx::test::waitUntil([&] { return !rights->isLoadingPermissions.peek() && rights->hasPermissionName("PROFILE"); }));
    }
    CustomActionDialog* prompt() const { return host->findChild<CustomActionDialog*>("profileCompletionDialog"); }
    QString promptTitle() const
    {
        QStringList texts;
        for (QLabel* label : prompt()->findChildren<QLabel*>())
            texts << label->text();
        // Picks the first label that contains "Complete", or an empty string if there is none.
        // Call it only while a prompt is open, as prompt() is used unchecked.
        return texts.filter("Complete").value(0);
    }
    void show(bool profileUpdated = false)
    {
        // Returns while the prompt is still open: the task ends once the dialog is up and does not
        // wait for the button.
        run(ProfileDialogHelper::showProfileCompletionDialog(root(), profileUpdated));
        settle();
    }
};

} // namespace

TEST(ProfilePrompt, EachRoleHasItsTitleAndForm)
{
    using P = ProfileDialogHelper::Prompt;
    const P employee{"Complete Your Employee Profile", "/profile"};
    const P business{"Complete Your Business Profile", "/businessprofile"};
    EXPECT_EQ(ProfileDialogHelper::promptForRole(QString("garage_employee")), employee);
    EXPECT_EQ(ProfileDialogHelper::promptForRole(QString("shop_employee")), employee);
    EXPECT_EQ(ProfileDialogHelper::promptForRole(QString("salesman")), (P{"Complete Your Profile", "/profile"}));
    // An empty role, like a missing one, falls to the business prompt, so no role is left without
    // a form.
    for (const char* role : {"garage", "shop", "customer", "used_vehicle_dealer", ""})
        EXPECT_EQ(ProfileDialogHelper::promptForRole(QString(role)), business) << role;
    EXPECT_EQ(ProfileDialogHelper::promptForRole(std::nullopt), business);
}

TEST_F(ProfilePromptTest, NothingShowsOnTheSignInOrSplashOrAfterTheProfileWasSaved)
{
    // A role that does get a prompt, so its absence below comes from the route or from the saved
    // profile.
    reportLoginType(QString("garage"));
    for (const char* route : {"/login", "/"}) {
        showStack(1280, {route});
        show();
        EXPECT_EQ(prompt(), nullptr) << route;
    }
    showStack(1280, {"/garage"});
    // The same home where a prompt would show; only the flag for the saved profile holds it back.
    show(true);
    EXPECT_EQ(prompt(), nullptr);
    // The helper's own count must be back at zero too, since an open dialog keeps later prompts
    // away.
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
}

TEST_F(ProfilePromptTest, AGarageEmployeeIsLedToTheProfileFormAskingForTheRequiredFields)
{
    loginAs("garage_employee");
    grantProfileForms();
    // Mixed case on purpose: the reported type must still be matched to the employee role.
    reportLoginType(QString("Garage_Employee"));
    showStack(420, {"/employee"});
    // Local objects, so both homes are in their slots for the click and leave them at the end of
    // the test.
    BusinessHome business;
    SalesmenHome salesmen;
    show();
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(promptTitle(), "Complete Your Employee Profile");
    EXPECT_EQ(prompt()->actionButton()->props().text, "Add Profile");
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), "navigation/profile_completion_prompt").isEmpty());

    // Neither the back action nor a tap beside it closes the prompt.
    EXPECT_TRUE(AppDialogHelper::maybePop());
    settle();
    // The back was answered with true, yet the prompt is still there: it takes the back without
    // closing.
    ASSERT_NE(prompt(), nullptr);
    EXPECT_TRUE(bx::OverlayTracker::instance().isDialogOpen());

    QTest::mouseClick(prompt()->actionButton(), Qt::LeftButton, {}, prompt()->actionButton()->rect().center());
    settle();
    // The prompt closes at once on the click, before the form's delay has run.
    EXPECT_FALSE(bx::OverlayTracker::instance().isDialogOpen());
    EXPECT_EQ(business.cleared, 1);
    EXPECT_EQ(salesmen.cleared, 1); // its failure changed nothing for the others
    EXPECT_EQ(stack(), QStringList{"/employee"}); // the form opens 100 ms later
    clock.clock.advance(ProfileDialogHelper::kOpenFormDelayMs);
    settle();
    // The form is put on top of the home and does not replace it, so going back from it returns
    // there.
    EXPECT_EQ(stack(), (QStringList{"/employee", "/profile"}));
    const QVariantMap args = root()->currentSettings().argumentMap();
    // These arguments make the form ask for the required fields only, show its checks from the
    // start and know where it was opened from.
    EXPECT_EQ(args.value("mode"), "requiredOnly");
    EXPECT_EQ(args.value("showInitialValidation"), true);
    EXPECT_EQ(args.value("from_dashboard"), true);
}

TEST_F(ProfilePromptTest, CustomersDealersAndUnknownRolesGetTheBusinessProfilePrompt)
{
    const struct {
        const char* what;
        // When the server gives a type, it decides; the stored one counts only when the request
        // fails. So "SALESMAN" in the last case leads to /profile, again whatever its case.
        std::optional<QString> reported; // none: the request fails
        const char* stored;
        const char* title;
        const char* route;
    } cases[] = {
        {"customer", QString("customer"), "", "Complete Your Business Profile", "/businessprofile"},
        {"dealer", QString("used_vehicle_dealer"), "", "Complete Your Business Profile", "/businessprofile"},
        {"request fails, nothing stored", std::nullopt, "", "Complete Your Business Profile", "/businessprofile"},
        {"request fails, salesman stored", std::nullopt, "SALESMAN", "Complete Your Profile", "/profile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reportLoginType(c.reported);
        loginAs(c.stored);
        showStack(1280, {"/garage"});
        show();
        // Stops the whole test, as promptTitle() and the click below both need the prompt.
        ASSERT_NE(prompt(), nullptr);
        EXPECT_EQ(promptTitle(), c.title);
        QTest::mouseClick(prompt()->actionButton(), Qt::LeftButton, {}, prompt()->actionButton()->rect().center());
        clock.clock.advance(ProfileDialogHelper::kOpenFormDelayMs);
        settle();
        EXPECT_EQ(root()->currentRoute(), c.route);
        // The next case opens a dialog of its own; the lock of this one must run out first, and
        // the clock does not move by itself.
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
    }
}

TEST_F(ProfilePromptTest, WhileAnotherDialogShowsThePromptDoesNot)
{
    reportLoginType(QString("garage"));
    showStack(1280, {"/garage"});
    // Detached because this dialog stays open; waiting for its end would hold up the test.
    bx::startDetached(AppDialogHelper::showDialog([] { return new QWidget; }, root()), "other dialog");
    settle();
    show();
    // The role and the route would both allow a prompt, so the open dialog is the only reason for
    // its absence.
    EXPECT_EQ(prompt(), nullptr);
}
