// The garage owner's and employee's homes: the shells' home calls once the home is gone, the back key over a
// form in the slot, and the new job card form in the owner's and the employee's slot.

#include "tests/first_screens/first_screens_test_support.h"

#include <QLabel>

using namespace first_screens_test;

class HomesTest : public FirstScreensTest {};

namespace {
// A shell with its home calls in reach of the test.
template <class Shell>
struct HomeCalls : Shell {
    using Shell::homeChangeSubTab;
    using Shell::homeFamily;
    using Shell::homeHandleBack;
    using Shell::homeOpenNewJobCardForm;
    using Shell::homeRefresh;
    using Shell::homeScrollToTop;
};

template <class Shell>
void callTheGoneHome(feature_test::ScreenHost* host, const QString& route, const std::function<void()>& settle)
{
    host->push([] { return new HomeCalls<Shell>; }, route);
    settle();
    auto* s = dynamic_cast<HomeCalls<Shell>*>(host->navigator->currentPage());
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->homeFamily(), nullptr) << "the shell reaches the home it built";
    delete s->screenAt(0);
    settle();
    ASSERT_EQ(s->homeFamily(), nullptr);
    s->homeChangeSubTab(1, false);
    s->homeScrollToTop();
    s->homeOpenNewJobCardForm();
    run(s->homeRefresh());
    EXPECT_FALSE(run(s->homeHandleBack()));
}
} // namespace

// The shells steer the home they built; once it is gone their home calls do nothing.
TEST_F(HomesTest, TheShellsHomeCallsDoNothingWithoutTheirHome)
{
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    const auto turn = [this] { settle(); };
    {
        SCOPED_TRACE("owner");
        callTheGoneHome<FirstScreenGarage>(host.get(), QStringLiteral("/ownerShell"), turn);
    }
    employeeWith({"ADD JOB CARD"});
    {
        SCOPED_TRACE("employee");
        callTheGoneHome<FirstScreenEmployee>(host.get(), QStringLiteral("/employeeShell"), turn);
    }
}

TEST_F(HomesTest, TheOwnersSecondNewJobCardKeepsTheFormAndAnEditFormIsReplaced)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    GarageHomeState* home = garageHome();
    ASSERT_NE(home, nullptr);
    // As the Job Card tab's "New Job Card" does it.
    genericHome()->state()->changeTab(0, false);
    settle();
    home->openNewJobCardForm();
    settle();
    QPointer<QWidget> first = home->jobsheetSlot()->peek();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->parentWidget(), nullptr);
    EXPECT_EQ(first->parentWidget()->objectName(), QStringLiteral("homeFormHost")) << "the form shows in the tab area";
    EXPECT_TRUE(drafts.empty());

    home->openNewJobCardForm();
    settle();
    EXPECT_EQ(drafts.size(), 1u) << "the shown card goes to the drafts first";
    EXPECT_EQ(home->jobsheetSlot()->peek(), first) << "the same form shows the empty card";
    EXPECT_FALSE(home->jobsheetController()->isEditMode.peek());

    home->jobsheetController()->isEditMode.set(true);
    home->openNewJobCardForm();
    settle();
    EXPECT_NE(home->jobsheetSlot()->peek(), first) << "an edit form is replaced by a new one";
    EXPECT_TRUE(first.isNull()) << "the replaced form is gone";
    EXPECT_EQ(drafts.size(), 1u);

    // The back key over the form closes it and stays on the home.
    drafts.clear();
    EXPECT_FALSE(run(home->handleBack()));
    settle();
    EXPECT_FALSE(home->isWebFormOpen());
    EXPECT_EQ(drafts.size(), 1u) << "closing the form keeps the card as a draft";
    EXPECT_EQ(s->currentIndex(), 100);
}

TEST_F(HomesTest, TheEmployeeAlwaysGetsANewForm)
{
    employeeWith({"ADD JOB CARD"});
    GarageFirstScreen* s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    EmployeeHomeState* home = employeeHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(genericHome()->props().title, QStringLiteral("Employee Dashboard"));
    EXPECT_FALSE(genericHome()->props().showBranchSelector);
    home->openNewJobCardForm();
    settle();
    QPointer<QWidget> first = home->jobsheetSlot()->peek();
    ASSERT_NE(first, nullptr);
    home->openNewJobCardForm();
    settle();
    EXPECT_NE(home->jobsheetSlot()->peek(), first);
    EXPECT_TRUE(drafts.empty());
    EXPECT_TRUE(home->_getCoreBusinessValue().has_value()) << "the profile holder is registered";
}

TEST_F(HomesTest, TheHomesHaveTheirSixTabsInOrder)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    QStringList titles;
    for (const HomeTabPtr& t : genericHome()->props().tabs)
        titles << t->title;
    EXPECT_EQ(titles, (QStringList{"Job Card", "Reminder", "Appointment", "Inquiry", "Salesmen Access", "Order"}));
    const auto& tabs = genericHome()->props().tabs;
    EXPECT_EQ(tabs[0]->addButtonLabel, std::optional<QString>(QStringLiteral("New Job Card")));
    EXPECT_EQ(tabs[0]->customWebForm, tabs[1]->customWebForm) << "Job Card and Reminder share one slot";
    EXPECT_NE(tabs[3]->customWebForm, tabs[0]->customWebForm);
    EXPECT_EQ(genericHome()->props().title, QStringLiteral("Bronti Vex"));
    EXPECT_TRUE(genericHome()->props().showBranchSelector);
}

// A page not built yet carries a title a user can read: the desktop menu's, else the customer
// page's own top bar, else the route's words; never the route itself.
TEST_F(HomesTest, APageNotBuiltYetTakesTheMenusOrItsTopBarsTitle)
{
    const struct {
        const char* route;
        const char* title;
    } cases[] = {
        {"/customerjoblist", "Draft Job Card List"},
        {"/customervechiclelist", "Vehicle List"},
        {"/voucherNumberSetting", "Voucher Number Setting"},
        {"/someNewPage", "Some New Page"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.route);
        EXPECT_EQ(AppPages::placeholderTitle(QString::fromLatin1(k.route)), QString::fromUtf8(k.title));
        std::unique_ptr<QWidget> page(AppPages::placeholderPage(QString::fromLatin1(k.route)));
        EXPECT_EQ(page->property("pageTitle").toString(), QString::fromUtf8(k.title));
        for (const QLabel* label : page->findChildren<QLabel*>())
            EXPECT_FALSE(label->text().startsWith(QLatin1Char('/'))) << "a label shows " << label->text().toStdString();
    }
}
