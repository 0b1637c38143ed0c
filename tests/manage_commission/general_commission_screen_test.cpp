// The General Commission screen: its two layouts, the empty and part-only rule sets, a refill
// on every visit (from the earlier reply when the fetch fails) and the save.

#include "tests/manage_commission/commission_screens_support.h"

#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/web/widgets/web_page_header.h"

#include <QLabel>

using namespace commission_screens;

namespace {

// Drives the commission form inside a screen host with a navigator, against a fake server, and
// reads back what the widgets and the registered controller hold. A test sets a list reply, opens
// the form, checks it and pops it before setting the next reply, so the reply has to be in place
// before open. The host is built by the first open and shared by later visits, which makes the
// width count for that first call only. The test that needs two widths therefore drops the host,
// the registry and the request log between its rounds.
class GeneralCommissionScreenTest : public CommissionScreensTest {
protected:
    // Builds the list reply with status 1 and both rule arrays present. Parts default to an empty
    // array, so a caller that gives services only still sends the product_commission key.
    static std::string rules(ordered_json services, ordered_json parts = ordered_json::array())
    {
        return ordered_json{{"status", 1}, {"service_commission", std::move(services)}, {"product_commission", std::move(parts)}}.dump();
    }
    static ordered_json oilChange(double amount)
    {
        return ordered_json::array({{{"id", 1}, {"profile_id", 1}, {"service_id", 12}, {"product_id", nullptr}, {"commission", amount}, {"service_name", "Oil Change"}}});
    }
    // Pushes a new form on each call but creates the host once, so a second call with another
    // width keeps the first window size. The plain page pushed below leaves something to return to
    // when the form is popped.
    GeneralManageCommissionForm* open(int width)
    {
        if (!host) {
            host = std::make_unique<ScreenHost>(QSize(width, 800));
            host->push([] { return new QWidget; }, QStringLiteral("/below"));
            settle();
        }
        host->push([] { return new GeneralManageCommissionForm; }, QStringLiteral("/generalCommissionList"));
        idle();
        return page();
    }
    // Picks the last visible form in the host and gives null when none is visible, so a form that
    // is still a child but hidden is not mistaken for the current one.
    GeneralManageCommissionForm* page() const
    {
        GeneralManageCommissionForm* shown = nullptr;
        for (auto* p : host->findChildren<GeneralManageCommissionForm*>())
            if (p->isVisible())
                shown = p;
        return shown;
    }
    // Visibility is judged relative to the card, so a label counts when nothing between it and the
    // card hides it, whatever the state of the window above. The card must exist, since its
    // pointer is used unchecked.
    QStringList cardLabels() const
    {
        QStringList out;
        auto* card = page()->findChild<ServicesPartsCard*>(QStringLiteral("generalCommissionItemsCard"));
        for (auto* l : card->findChildren<QLabel*>())
            if (l->isVisibleTo(card))
                out << l->text();
        return out;
    }
    QString fieldText(qint64 id) const
    {
        auto* c = bx::findOrNull<GeneralManageCommissionController>();
        const TextEditingController* field = c ? c->commissionControllers().value(id) : nullptr;
        return field ? field->text() : QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(GeneralCommissionScreenTest, WithoutRulesTheEmptyCardAddsAndWithOnlyPartsItUpdates)
{
    server.reply("POST", "general_commission_list", FakeReply::json(rules(ordered_json::array())));
    GeneralManageCommissionForm* p = open(390);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->showsSpinner());
    EXPECT_EQ(p->submitButton()->text(), QStringLiteral("Add Commission"));
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("generalCommissionTitle"))->text(), QStringLiteral("Add Commission"));
    EXPECT_TRUE(p->submitButton()->isEnabled()) << "on with nothing picked";
    EXPECT_TRUE(cardLabels().contains(QStringLiteral("No services or parts added yet")));
    popPage();

    // One part rule is enough to make this an existing rule set, so the button changes to "Update
    // Commission" although the card still shows its empty text.
    server.reply("POST", "general_commission_list",
                 FakeReply::json(rules(ordered_json::array(), ordered_json::array({{{"id", 3}, {"product_id", 31}, {"commission", 10}, {"name", "Brake Pad Set"}, {"quantity", "1"}}}))));
    p = open(390);
    EXPECT_EQ(p->submitButton()->text(), QStringLiteral("Update Commission"));
    EXPECT_TRUE(cardLabels().contains(QStringLiteral("No services or parts added yet"))) << "parts are not listed";
    EXPECT_FALSE(cardLabels().contains(QStringLiteral("Brake Pad Set")));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("manage_commission/general_390")).size() > 0);
}

TEST_F(GeneralCommissionScreenTest, EveryVisitRefillsFromTheFreshReplyOrTheEarlierOneWhenTheFetchFails)
{
    server.reply("POST", "general_commission_list", FakeReply::json(rules(oilChange(25))));
    open(1280);
    EXPECT_EQ(fieldText(12), QStringLiteral("25"));
    // Changed on screen and left unsaved.
    bx::findOrNull<GeneralManageCommissionController>()->commissionControllers().value(12)->setText(QStringLiteral("99"));
    popPage();

    server.reply("POST", "general_commission_list", FakeReply::json(rules(oilChange(30))));
    open(1280);
    EXPECT_EQ(fieldText(12), QStringLiteral("30")) << "the fresh reply";
    popPage();

    // The third visit gets a 500 reply, so the only source for 30 is what the second visit loaded.
    // Had the unsaved edit survived, 99 would show instead.
    server.reply("POST", "general_commission_list", FakeReply::json(R"({"status":0})", 500));
    GeneralManageCommissionForm* p = open(1280);
    EXPECT_FALSE(p->showsSpinner());
    EXPECT_EQ(fieldText(12), QStringLiteral("30")) << "the earlier reply";
    EXPECT_EQ(p->submitButton()->text(), QStringLiteral("Update Commission"));
    EXPECT_GE(sent("general_commission_list"), 3u);
}

TEST_F(GeneralCommissionScreenTest, TheWideFormHasItsHeaderAndStaysAfterASaveWhileANarrowOneLeaves)
{
    server.reply("POST", "general_commission_list", FakeReply::json(rules(oilChange(25))));
    struct Case {
        int width;
        const char* reply;
        const char* toast;
        bool leaves;
    };
    for (const Case& c : {Case{1280, R"({"status":1,"message":"Saved for all"})", "Saved for all", false},
                          Case{390, R"({"status":1})", "Commission added successfully", true}}) {
        SCOPED_TRACE(c.width);
        server.reply("POST", "general_commission_add_update", FakeReply::json(c.reply));
        GeneralManageCommissionForm* p = open(c.width);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->isDesktopLayout(), c.width == 1280);
        if (c.width == 1280) {
            auto* header = p->findChild<WebPageHeader*>(QStringLiteral("generalCommissionHeader"));
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->props().title, QStringLiteral("General Commission"));
            EXPECT_EQ(header->props().breadcrumbs, (QStringList{"Home", "Employee", "General Commission"}));
            EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("manage_commission/general_1280")).size() > 0);
        }
        // Both counts are taken after the page has opened, so a later rise in list requests can
        // only come from the save.
        const int depth = host->navigator->depth();
        const size_t lists = sent("general_commission_list");
        QTest::keyClick(p, Qt::Key_Return);
        idle();
        ASSERT_EQ(sent("general_commission_add_update"), 1u);
        ASSERT_TRUE(toast().has_value());
        EXPECT_EQ(toast()->text, QString::fromUtf8(c.toast));
        // The narrow case pops its own page, one level down, while the wide case must leave the
        // depth as it was.
        EXPECT_EQ(host->navigator->depth(), c.leaves ? depth - 1 : depth);
        EXPECT_GT(sent("general_commission_list"), lists) << "the rules reload";
        // The toast is closed and the host and controller are dropped so that the next width
        // starts with a new window and no leftover toast. Clearing the request log is what lets
        // the next round again expect exactly one save request.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        host.reset();
        settle();
        bx::Registry::instance().reset();
        server.clearRequests();
        settle();
    }
}
