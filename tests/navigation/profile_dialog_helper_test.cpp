// ProfileDialogHelper: which prompt a role gets, when none shows, and where "Add Profile" leads.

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

class ProfilePromptTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        // The employee's rights are loaded and grant the profile forms.
        RoutePermission::setQuery([](const QString&, QWidget*) { return std::optional<bool>(true); });
    }
    void reportLoginType(std::optional<QString> type, bool fail = false)
    {
        LoginTypeSource::setSource([type, fail]() -> QCoro::Task<std::optional<QString>> {
            if (fail)
                throw std::runtime_error("No Internet Connection");
            co_return type;
        });
    }
    CustomActionDialog* prompt() const { return host->findChild<CustomActionDialog*>("profileCompletionDialog"); }
    QString promptTitle() const
    {
        QStringList texts;
        for (QLabel* label : prompt()->findChildren<QLabel*>())
            texts << label->text();
        return texts.filter("Complete").value(0);
    }
    void show(bool profileUpdated = false)
    {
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
    for (const char* role : {"garage", "shop", "customer", "used_vehicle_dealer", ""})
        EXPECT_EQ(ProfileDialogHelper::promptForRole(QString(role)), business) << role;
    EXPECT_EQ(ProfileDialogHelper::promptForRole(std::nullopt), business);
}

TEST_F(ProfilePromptTest, NothingShowsOnTheSignInOrSplashOrAfterTheProfileWasSaved)
{
    reportLoginType(QString("garage"));
    for (const char* route : {"/login", "/"}) {
        showStack(1280, {route});
        show();
        EXPECT_EQ(prompt(), nullptr) << route;
    }
    showStack(1280, {"/garage"});
    show(true);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
}

TEST_F(ProfilePromptTest, AGarageEmployeeIsLedToTheProfileFormAskingForTheRequiredFields)
{
    reportLoginType(QString("Garage_Employee"));
    showStack(420, {"/employee"});
    int cleared = 0;
    ProfileDialogHelper::plugPromptFlag("home", [&] { ++cleared; });
    ProfileDialogHelper::plugPromptFlag("salesmen", [] { throw std::runtime_error("not registered"); });
    show();
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(promptTitle(), "Complete Your Employee Profile");
    EXPECT_EQ(prompt()->actionButton()->props().text, "Add Profile");
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), "navigation/profile_completion_prompt").isEmpty());

    // Neither the back action nor a tap beside it closes the prompt.
    EXPECT_TRUE(AppDialogHelper::maybePop());
    settle();
    ASSERT_NE(prompt(), nullptr);
    EXPECT_TRUE(bx::OverlayTracker::instance().isDialogOpen());

    QTest::mouseClick(prompt()->actionButton(), Qt::LeftButton, {}, prompt()->actionButton()->rect().center());
    settle();
    EXPECT_FALSE(bx::OverlayTracker::instance().isDialogOpen());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(stack(), QStringList{"/employee"}); // the form opens 100 ms later
    clock.clock.advance(ProfileDialogHelper::kOpenFormDelayMs);
    settle();
    EXPECT_EQ(stack(), (QStringList{"/employee", "/profile"}));
    const QVariantMap args = root()->currentSettings().argumentMap();
    EXPECT_EQ(args.value("mode"), "requiredOnly");
    EXPECT_EQ(args.value("showInitialValidation"), true);
    EXPECT_EQ(args.value("from_dashboard"), true);
}

TEST_F(ProfilePromptTest, CustomersDealersAndUnknownRolesGetTheBusinessProfilePrompt)
{
    const struct {
        const char* what;
        std::optional<QString> reported;
        bool fail;
        const char* stored;
        const char* title;
        const char* route;
    } cases[] = {
        {"customer", QString("customer"), false, "", "Complete Your Business Profile", "/businessprofile"},
        {"dealer", QString("used_vehicle_dealer"), false, "", "Complete Your Business Profile", "/businessprofile"},
        {"request fails, nothing stored", std::nullopt, true, "", "Complete Your Business Profile", "/businessprofile"},
        {"request fails, salesman stored", std::nullopt, true, "SALESMAN", "Complete Your Profile", "/profile"},
        {"empty report, employee stored", QString(""), false, "shop_employee", "Complete Your Employee Profile", "/profile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reportLoginType(c.reported, c.fail);
        loginAs(c.stored);
        showStack(1280, {"/garage"});
        show();
        ASSERT_NE(prompt(), nullptr);
        EXPECT_EQ(promptTitle(), c.title);
        QTest::mouseClick(prompt()->actionButton(), Qt::LeftButton, {}, prompt()->actionButton()->rect().center());
        clock.clock.advance(ProfileDialogHelper::kOpenFormDelayMs);
        settle();
        EXPECT_EQ(root()->currentRoute(), c.route);
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
    }
}

TEST_F(ProfilePromptTest, WhileAnotherDialogShowsThePromptDoesNot)
{
    reportLoginType(QString("garage"));
    showStack(1280, {"/garage"});
    bx::startDetached(AppDialogHelper::showDialog([] { return new QWidget; }, root()), "other dialog");
    settle();
    show();
    EXPECT_EQ(prompt(), nullptr);
}
