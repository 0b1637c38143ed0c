// The catalogue form's frame: which sections a part and a service show in each flow, their
// order and closed start, the titles and breadcrumbs, the GST action with its business-wide
// setting, and the narrow frame.

#include "tests/product_form/product_form_test_support.h"

#include "app/widget/common/custom_app_bar.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/web/widgets/web_page_header.h"

using namespace product_form_test;

namespace {

// Adds readers for the page frame on top of the shared fixture. They ask isVisibleTo(host), which
// checks the widgets between the target and the host window, so an element inside a hidden parent
// counts as not shown.
class FormSectionsTest : public ProductFormTest {
protected:
    // Yields an empty list when the header is absent and also when it exists but is hidden, so a
    // comparison with the expected crumbs covers the header's visibility as well.
    QStringList crumbs() const
    {
        QStringList out;
        auto* header = host->findChild<WebPageHeader*>();
        if (!header || !header->isVisibleTo(host.get()))
            return out;
        for (QLabel* crumb : header->crumbLabels())
            out << crumb->text();
        return out;
    }
    // Tries the wide page's header first, then the narrow page's bar, and returns the one that is
    // shown. Null means that neither is visible, whether it was never built or is hidden, so
    // callers assert non-null before they look for the switch inside it.
    QWidget* gstAction() const
    {
        for (const char* name : {"gstActionHeader", "gstActionBar"}) {
            QWidget* w = child(name);
            if (w && w->isVisibleTo(host.get()))
                return w;
        }
        return nullptr;
    }
    // The empty string stands for a missing action or a missing label, so a comparison with "GST
    // ON" or "GST OFF" fails without a null access.
    QString gstText() const
    {
        QWidget* action = gstAction();
        auto* label = action ? action->findChild<QLabel*>(QStringLiteral("gstLabel")) : nullptr;
        return label ? label->text() : QString();
    }
};

// Runs four fresh pages in one test. The checks of the closed start come before the sections are
// opened for the picture, and the end of each pass rebuilds what SetUp had put in place.
TEST_F(FormSectionsTest, EachKindAndFlowShowsItsSectionsInOrderAllCollapsiblesClosed)
{
    struct Case {
        bool service;
        bool edit;
        const char* title;
        QStringList sections;
        QStringList crumbs;
        const char* button;
    };
    // The lists are compared whole with shownSections(), so an extra, missing or moved section
    // fails. "Vehicle details" appears in neither list because none of these four cases shows it.
    // "Part Name" and "Service Name" are read from the section's own header, since the title table
    // leaves that entry empty.
    const QStringList partSections{"SKU & Barcode", "Part Name", "Pricing", "GST DETAILS", "Stock & Inventory", "Sell On Marketplace",
                                   "Product Details", "Description & specifications", "Image"};
    const QStringList serviceSections{"Service Name", "Pricing", "GST DETAILS", "Description & specifications", "Image"};
    const std::vector<Case> cases{
        {false, false, "Add Product", partSections, {"Product Manage", "Add Product"}, "Submit"},
        {false, true, "Edit Product", partSections, {"Product Manage", "Edit Product"}, "Update"},
        {true, false, "Add Service", serviceSections, {"Marketplace", "Product Manage", "Add Service"}, "Submit"},
        {true, true, "Edit Service", serviceSections, {"Marketplace", "Product Manage", "Edit Service"}, "Update"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        ProductServiceForm* screen = open(1280, k.service, k.edit);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->title(), QString::fromLatin1(k.title));
        EXPECT_EQ(shownSections(), k.sections);
        EXPECT_EQ(crumbs(), k.crumbs);
        EXPECT_EQ(form()->saveButton()->text(), QString::fromLatin1(k.button));
        // A service page lacks four of these five, so each one is looked up before its state is
        // checked.
        for (const char* collapsible : {"skuSection", "stockSection", "marketplaceSection", "detailsSection", "descriptionSection"}) {
            if (child(collapsible))
                EXPECT_FALSE(isSectionOpen(collapsible)) << collapsible;
        }
        EXPECT_EQ(hasCollapsible("imageSection"), k.service) << "a service's images collapse, a part's are always open";
        if (k.service) {
            EXPECT_FALSE(isSectionOpen("imageSection"));
            EXPECT_NE(child("reverseChargeChoice"), nullptr);
            for (const char* none : {"skuSection", "stockSection", "marketplaceSection", "detailsSection", "vehicleSection"})
                EXPECT_EQ(child(none), nullptr) << none;
        } else {
            EXPECT_EQ(child("reverseChargeChoice"), nullptr);
        }
        // Opening goes through the form's own state instead of clicks, which lets the picture show
        // the content of every section. A part has no collapsible image section, yet setting its
        // flag is harmless to the checks, as they have already run.
        for (bx::Rx<bool>* open : {&form()->isSkuOpen, &form()->isStockOpen, &form()->isMarketplaceOpen, &form()->isDetailsOpen,
                                   &form()->isDescriptionOpen, &form()->isImageOpen})
            open->set(true);
        host->resize(1280, 2200); // the whole page in one picture
        later(400);
        EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("product_form/") + QString::fromLatin1(k.title).toLower().replace(' ', '_')).size() > 0);
        // The order matters: the window and its page go first, pending deletions run next, and
        // only then is the registry emptied, because the page still uses its controller. Dropping
        // the host also makes the next open() create a new window. The login type and core
        // business are then set again, while the fake server keeps its replies.
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        storeLoginType("shop");
        coreBusiness(QStringLiteral("Mobile Repair Shop"));
    }
}

TEST_F(FormSectionsTest, ATapOnAClosedSectionOpensItAndItsFieldsWereBuiltWhileHidden)
{
    open(1280, false);
    ASSERT_NE(field("minStockField"), nullptr) << "built while closed";
    EXPECT_FALSE(field("minStockField")->isVisibleTo(host.get()));
    // The click is aimed at the header row, because click() hits the centre of the widget it is
    // given and the whole section's centre need not lie on the header.
    QWidget* header = child("stockSection")->findChild<QWidget*>(QStringLiteral("sectionHeaderRow"));
    click(header);
    later(400);
    EXPECT_TRUE(form()->isStockOpen.peek());
    EXPECT_TRUE(field("minStockField")->isVisibleTo(host.get()));
}

// Walks through three states: GST off, GST on with sub-ledgers off, and sub-ledgers switched on by
// the user. The settings reply must be in place before open(), since the tax types are taken from
// what is known at the first frame.
TEST_F(FormSectionsTest, TheGstActionFollowsTheBusinessSettings)
{
    // No GST at all: neither the action nor the section.
    accountSettings(0, 0);
    open(1280, false);
    EXPECT_EQ(gstAction(), nullptr);
    EXPECT_FALSE(shownSections().contains("GST DETAILS"));
    EXPECT_EQ(controller->sellingPriceTaxType.peek(), "Without GST");
    EXPECT_EQ(controller->purchasePriceTaxType.peek(), "Without GST");

    // GST kept but the sub-ledgers off: "GST OFF" without the section.
    host.reset();
    // A full rebuild is needed here so that neither the earlier page nor its registered
    // controllers carry the first settings into the second state.
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    storeLoginType("shop");
    coreBusiness(QStringLiteral("Mobile Repair Shop"));
    accountSettings(1, 0);
    open(1280, false);
    ASSERT_NE(gstAction(), nullptr);
    EXPECT_EQ(gstText(), "GST OFF");
    EXPECT_FALSE(shownSections().contains("GST DETAILS"));
    EXPECT_EQ(controller->sellingPriceTaxType.peek(), "Without GST") << "the add flow writes the settings of the first frame";

    // Switching on sends only the one key and shows the section on the same page.
    server.clearRequests();
    // The request log has just been emptied, so the single update counted next can only come from
    // this click.
    click(gstAction()->findChild<CustomSwitch*>(QStringLiteral("gstSwitch")));
    ASSERT_TRUE(settleUntil([&] { return server.requestsTo("/api/account_setting_update").size() == 1u; }));
    settleReplies();
    // The whole body is compared, so sending is_gst or any other key along with is_sub_gst would
    // fail.
    EXPECT_EQ(server.requestsTo("/api/account_setting_update").back().json(), (ordered_json{{"is_sub_gst", 1}}));
    EXPECT_EQ(gstText(), "GST ON");
    EXPECT_TRUE(shownSections().contains("GST DETAILS"));
    // Unlike settings that merely arrive from the server, a tap on the switch does rewrite both
    // tax types on the open page.
    EXPECT_EQ(controller->sellingPriceTaxType.peek(), "With GST");
    EXPECT_EQ(controller->purchasePriceTaxType.peek(), "With GST");
}

// The switch changes the setting before the server has answered, so a refusal has to undo three
// things: the setting itself, both tax types and the visible section.
TEST_F(FormSectionsTest, ARefusedGstUpdatePutsTheSettingTheTaxTypesAndTheSectionBack)
{
    accountSettings(1, 0);
    // The refusal waits at the gate, so "set at once" is seen before it can arrive.
    auto gate = std::make_shared<ReplyGate>();
    // Replaces the successful update reply from SetUp with a 422 that stays held until
    // gate->open().
    server.reply("POST", "account_setting_update", FakeReply::json(R"({"status":0,"message":"Not allowed"})", 422).heldBy(gate));
    open(1280, false);
    click(gstAction()->findChild<CustomSwitch*>(QStringLiteral("gstSwitch")));
    EXPECT_EQ(AccountSettingController::findOrCreate()->isSubGst.peek(), 1) << "set at once";
    ASSERT_TRUE(settleUntil([&] { return server.requestsTo("/api/account_setting_update").size() == 1u; }));
    gate->open();
    // Waits for the value to return from 1 to 0; the settle() after it lets the label, section and
    // tax types follow before they are read.
    ASSERT_TRUE(settleUntil([&] { return AccountSettingController::findOrCreate()->isSubGst.peek() == 0; }));
    settle();
    EXPECT_EQ(gstText(), "GST OFF");
    EXPECT_FALSE(shownSections().contains("GST DETAILS"));
    EXPECT_EQ(controller->sellingPriceTaxType.peek(), "Without GST");
    EXPECT_EQ(controller->purchasePriceTaxType.peek(), "Without GST");
}

// Separates two consumers of the same settings: the tax types are fixed at the first frame, while
// the section's visibility keeps following later changes.
TEST_F(FormSectionsTest, SettingsArrivingAfterTheFirstFrameDoNotChangeTheTaxTypes)
{
    accountSettings(1, 1);
    auto gate = std::make_shared<ReplyGate>();
    // Takes the place of the immediate reply set just above. It carries the same values, on and 1,
    // but is held, so the page is built while the settings are still unknown.
    server.reply("POST", "account_setting_list",
                 FakeReply::json(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1}})").heldBy(gate));
    open(1280, false);
    EXPECT_EQ(controller->sellingPriceTaxType.peek(), "Without GST") << "nothing known at the first frame";
    gate->open();
    ASSERT_TRUE(settleUntil([&] { return AccountSettingController::findOrCreate()->isSubGst.peek() == 1; }));
    settle();
    EXPECT_EQ(controller->sellingPriceTaxType.peek(), "Without GST");
    EXPECT_EQ(controller->purchasePriceTaxType.peek(), "Without GST");
    EXPECT_TRUE(shownSections().contains("GST DETAILS")) << "the section still follows the settings";
}

// The sub-ledgers are on from SetUp, so the section shows in both halves. The second half differs
// by the one added right, which ties the missing switch to that right and not to the settings.
TEST_F(FormSectionsTest, AnEmployeeWithoutTheAccountSettingRightSeesNoSwitch)
{
    employeeWith({QStringLiteral("ADD PRODUCT")});
    open(1280, false);
    EXPECT_EQ(gstAction(), nullptr);
    EXPECT_TRUE(shownSections().contains("GST DETAILS"));

    // The page is rebuilt from an empty registry so that the second set of rights is read afresh.
    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    coreBusiness(QStringLiteral("Mobile Repair Shop"));
    employeeWith({QStringLiteral("ADD PRODUCT"), QStringLiteral("ACCOUNT SETTING")});
    open(1280, false);
    EXPECT_NE(gstAction(), nullptr);
}

// Checks the narrow layout first, then resizes the same window to 1280 and to 700, so the form has
// to switch frames without being rebuilt.
TEST_F(FormSectionsTest, ANarrowWindowCarriesTheGstActionInTheBarAndTheButtonAtTheBottom)
{
    open(390, false);
    QWidget* bar = child("productFormAppBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(host.get()));
    auto* appBar = qobject_cast<CustomAppBar*>(bar);
    ASSERT_NE(appBar, nullptr);
    EXPECT_EQ(appBar->title(), "Add Product");
    ASSERT_NE(appBar->backButton(), nullptr);
    EXPECT_TRUE(appBar->backButton()->isVisibleTo(host.get())) << "the narrow page has a way out";
    QWidget* action = child("gstActionBar");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisibleTo(host.get()));
    EXPECT_TRUE(bar->isAncestorOf(action));
    // A header that was never built and one that is hidden both count as false here.
    EXPECT_EQ(host->findChild<WebPageHeader*>() ? host->findChild<WebPageHeader*>()->isVisibleTo(host.get()) : false, false);
    // geometry() is relative to the button's parent, so it is shifted into host coordinates. With
    // the button at (16, 8) in its parent and (16, 740) in the host, the shift is (0, 732) and top
    // becomes 740. The host is 800 high, so the limit below is 680 and 740 passes.
    const QRect button = form()->saveButton()->geometry().translated(form()->saveButton()->mapTo(host.get(), QPoint(0, 0)) -
                                                                     form()->saveButton()->geometry().topLeft());
    EXPECT_GT(button.top(), host->height() - 120) << "the save button is the bottom bar";
    EXPECT_TRUE(saveScreenshot(host.get(), "product_form/narrow_part_add").size() > 0);

    // Across the breakpoint the same fields stay, with what was typed.
    controller->nameController->setText(QStringLiteral("Brake Pad"));
    host->resize(1280, 800);
    settle();
    EXPECT_TRUE(child("gstActionHeader")->isVisibleTo(host.get()));
    EXPECT_EQ(controller->nameController->text(), "Brake Pad");
    // 700 still counts as narrow, so the action must move back from the header to the bar.
    host->resize(700, 800);
    settle();
    EXPECT_TRUE(child("gstActionBar")->isVisibleTo(host.get()));
}

TEST_F(FormSectionsTest, EscapeAndTheNarrowBackArrowCloseThePageWithFalse)
{
    struct Case {
        int width;
        bool arrow;
    };
    // The arrow is tried only at 390 px, because it belongs to the narrow page's app bar.
    for (const Case& k : {Case{1280, false}, Case{390, false}, Case{390, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 px, %2").arg(k.width).arg(k.arrow ? "back arrow" : "Escape").toStdString());
        // The fixture starts without a host, so the first pass skips this and uses the state that
        // SetUp left.
        if (host) {
            host.reset();
            feature_test::flushDeletes();
            bx::Registry::instance().reset();
            storeLoginType("shop");
            coreBusiness(QStringLiteral("Mobile Repair Shop"));
        }
        // open() is not used here, because it pushes the page without handing back what the page
        // closes with.
        controller = makeController(false);
        host = std::make_unique<ScreenHost>(QSize(k.width, 800));
        // A page underneath gives the form something to return to, and its route proves at the end
        // that the form has left.
        host->push([] { return new QWidget; }, QStringLiteral("/opener"));
        // An empty optional means the page has not closed yet, which differs from closing with
        // some value. Shared ownership keeps the slot alive for the coroutine as well as for the
        // test.
        auto result = std::make_shared<std::optional<QVariant>>();
        // The values are passed as parameters because a coroutine copies those into its frame.
        // Captures would live in the temporary lambda, which is gone before the awaited page
        // closes.
        bx::startDetached([](ScreenHost* h, GenericProductServiceController* c, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<void> {
            *out = co_await h->navigator->toPage([c] { return new ProductServiceForm(c, {}); }, QStringLiteral("/productServiceForm/product"));
        }(host.get(), controller, result), QStringLiteral("open"));
        settleReplies();
        ASSERT_NE(page(), nullptr);
        later(ModernSuggestionFieldBase::kNoDataCloseMs + 100);
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // window has to be active before the key can be sent.
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get(), 2000));
        settle();
        if (k.arrow) {
            auto* appBar = host->findChild<CustomAppBar*>(QStringLiteral("productFormAppBar"));
            ASSERT_NE(appBar, nullptr);
            ASSERT_NE(appBar->backButton(), nullptr);
            ASSERT_TRUE(appBar->backButton()->isVisibleTo(host.get()));
            QTest::mouseClick(appBar->backButton(), Qt::LeftButton);
        } else {
            // Escape is sent while a text field has the focus, so it must take effect from inside
            // an input as well.
            field("sellingPriceField")->requestFocus();
            settle();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        settle();
        // This has to be an ASSERT, since reading an empty optional on the next line would be
        // undefined. There the first star goes through the shared pointer and the second through
        // the optional.
        ASSERT_TRUE(result->has_value());
        EXPECT_EQ(**result, QVariant(false));
        EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/opener"));
    }
}

// Covers the wide Escape path on its own, from the state SetUp leaves and with no rebuild before
// it.
TEST_F(FormSectionsTest, EscapeOnAWideWindowClosesWithFalse)
{
    controller = makeController(false);
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    host->push([] { return new QWidget; }, QStringLiteral("/opener"));
    GenericProductServiceController* c = controller;
    auto result = std::make_shared<std::optional<QVariant>>();
    bx::startDetached([](ScreenHost* h, GenericProductServiceController* c, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<void> {
        *out = co_await h->navigator->toPage([c] { return new ProductServiceForm(c, {}); }, QStringLiteral("/productServiceForm/product"));
    }(host.get(), c, result), QStringLiteral("open"));
    settleReplies();
    ASSERT_NE(page(), nullptr);
    // Moves the test clock 100 ms past the suggestion fields' closing delay, so that timer has run
    // out before the focus changes and the key is sent.
    later(ModernSuggestionFieldBase::kNoDataCloseMs + 100);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get(), 2000));
    field("sellingPriceField")->requestFocus();
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, QVariant(false));
}

} // namespace
