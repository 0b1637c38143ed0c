// The voucher numbering page: the cards it shows and for which type, the live preview, the save
// when a field is left or a switch flipped (once, and only for a change), a refused save that
// keeps what was typed, the narrow page and the breakpoint, the route and its right, and the
// entry form's "Voucher Setting" that opens the type's card and numbers again when it closes.

#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/settings/voucher_number_setting/voucher_number_setting_page.h"
#include "platform/navigation/navigation.h"
#include "tests/voucher_setting/voucher_setting_support.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>

using namespace voucher_setting_test;
using bx::test::run;
using Page = VoucherNumberSettingPage;

namespace {

// The page is opened in a real navigator over a scripted server and used as a person would use it:
// keys typed into fields, Tab to leave them, switches clicked. Each card shows one rule, and
// leaving a changed field or flipping a switch posts the whole card, after which an accepted
// answer reloads the list and refills the cards. The tests follow this path through the request
// bodies, the toasts and the texts on screen. The clock is fixed, because the preview contains the
// financial year, and a page has to finish loading before its cards are examined.
class VoucherSettingPageTest : public VoucherSettingTest {
protected:
    void SetUp() override
    {
        VoucherSettingTest::SetUp();
        // 15 March 2026 lies before April, so the financial year is still 2025 to 2026 and the
        // previews end in 25/26. The clock is set before any page exists, so the first preview
        // already uses it.
        clock.clock.setNow(QDateTime(QDate(2026, 3, 15), QTime(10, 0)).toMSecsSinceEpoch());
        // The route tests go through the app's own navigation, which looks at the login; the
        // garage login set next is the one that may open this page.
        run(store().setBool(StoreKeys::kIsLoggedIn, true));
        run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage")));
        bx::Navigation::setRoutes(AppPages::routes());
    }
    void TearDown() override
    {
        VoucherSettingTest::TearDown();
        // The routes are kept statically by the navigation, so they are cleared to keep them out
        // of later tests. The page and host are taken down before that.
        bx::Navigation::clearRoutes();
    }

    // The page over a first one, once its list is in.
    Page* openPage(Page::Props props = {}, QSize size = QSize(1280, 800))
    {
        // A test may call this several times. The host and the page below are made once, and that
        // lower page gives back() somewhere to land.
        if (!host) {
            openHost(size);
            host->push([] { return new QWidget; }, QStringLiteral("/below"));
        }
        host->push([props] { return new Page(props); }, QStringLiteral("/voucherNumberSetting"));
        auto* page = qobject_cast<Page*>(host->navigator->currentPage());
        EXPECT_NE(page, nullptr);
        // Both conditions are needed: the loading flag tells that the list was handled, the
        // request count that nothing else is still on its way. The event round after it lets the
        // cards be built.
        if (page)
            EXPECT_TRUE(waitUntil([&] { return !controller()->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
        QCoreApplication::processEvents();
        return page;
    }
    static QStringList titles(Page* page)
    {
        QStringList out;
        for (QWidget* card : page->cards())
            out << card->findChild<QLabel*>(QStringLiteral("voucherTypeLabel"))->text();
        return out;
    }
    // Types into a field as the user does, from its end.
    static void type(BorderTextField* field, const QString& text)
    {
        auto* input = qobject_cast<QLineEdit*>(field->input());
        ASSERT_NE(input, nullptr);
        input->setFocus();
        // The cursor goes to the end without selecting, so typed keys are added to the present
        // text: 5 typed after "1" gives "15".
        input->end(false);
        QTest::keyClicks(input, text);
    }
    static void clear(BorderTextField* field)
    {
        // Done with a selection and a key press rather than by setting the text, so the field sees
        // an edit by the user.
        auto* input = qobject_cast<QLineEdit*>(field->input());
        input->setFocus();
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
    }
    // Tab moves the focus on, and losing the focus is what makes the page consider a save.
    void leaveField(BorderTextField* field) { QTest::keyClick(field->input(), Qt::Key_Tab); }
    // Counts the update requests that reached the server, including those still waiting for their
    // answer.
    std::size_t saves() const { return server.requestsTo("/api/voucher_number_setting_update").size(); }
};

TEST_F(VoucherSettingPageTest, EveryTypeButTheTwoInternalOnesGetsACardAndATypeShowsItsOwnOrAll)
{
    ordered_json bank = rule(5, "bank_voucher", "BNK", 1, 7);
    ordered_json noId = rule(0, "journal_voucher");
    // The key is removed altogether, because an id of 0 would still be an id.
    noId.erase("id");
    // Seven rules are sent and five cards expected: gst_expenses and inquiry_reference_no are the
    // two that get none. The others keep the server's order.
    server.reply("POST", "voucher_number_setting_list",
                 FakeReply::json(rulesReply({rule(1, "sales_invoice"), rule(2, "gst_expenses"), rule(3, "purchase_voucher"),
                                             rule(4, "inquiry_reference_no"), bank, rule(6, "sales_order_performa_eastimate"), noId})));
    Page* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(titles(page), (QStringList{"Sales Invoice", "Purchase Voucher", "Bank Voucher", "Sales Order / Performa / Eastimate", "Journal Voucher"}));
    EXPECT_EQ(page->frame()->props().title, "Voucher Number Setting");
    EXPECT_EQ(page->frame()->props().breadcrumbs.value_or(QStringList()), (QStringList{"Settings", "Voucher Number Setting"}));
    EXPECT_EQ(page->frame()->props().maxWidth, 800);
    EXPECT_EQ(page->cardOf(5)->findChild<QLabel*>(QStringLiteral("lastNumberBadge"))->text(), "Last No: 7");
    EXPECT_NE(page->switchOf(5, Page::ChequeNumber), nullptr) << "a bank rule without cheque keys still has its cheque switches";
    EXPECT_FALSE(page->switchOf(5, Page::ChequeNumber)->value());
    EXPECT_EQ(page->switchOf(1, Page::ChequeNumber), nullptr);
    EXPECT_NE(page->switchOf(1, Page::ShowDocumentNumberDate), nullptr);
    EXPECT_TRUE(page->cards().last()->findChildren<BorderTextField*>().isEmpty()) << "a rule without id cannot be edited";
    EXPECT_TRUE(page->prefixField(1)->focusNode()->hasFocus()) << "the first field has the focus";
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: INV-001-25/26");
    EXPECT_FALSE(saveScreenshot(host.get(), "voucher_setting/page_1280").isEmpty());
    // The page is closed and really deleted before the loop, so that a later lookup cannot find
    // cards of the earlier page.
    host->navigator->back();
    feature_test::flushDeletes();

    struct Case {
        const char* type;
        const char* title;
        QStringList cards;
        const char* shownTitle;
    };
    const QStringList all{"Sales Invoice", "Purchase Voucher", "Bank Voucher", "Sales Order / Performa / Eastimate", "Journal Voucher"};
    // purchase_invoice finds the purchase_voucher rule through its alias, and bank finds
    // bank_voucher. There is no rule for debit_note_with_stock, so all cards appear.
    // gst_expense_voucher has a matching rule, but one that gets no card, so it also falls back to
    // all. An empty title gives the page's standard one.
    const Case cases[] = {
        {"purchase_invoice", "Purchase Invoice Voucher Setting", {"Purchase Voucher"}, "Purchase Invoice Voucher Setting"},
        {"bank", "", {"Bank Voucher"}, "Voucher Number Setting"},
        {"debit_note_with_stock", "Debit Note With Stock Voucher Setting", all, "Debit Note With Stock Voucher Setting"},
        {"gst_expense_voucher", "", all, "Voucher Number Setting"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        // Once through the page's own fields, once through the route's arguments.
        Page* own = openPage({.voucherType = QString::fromUtf8(k.type), .title = QString::fromUtf8(k.title)});
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(titles(own), k.cards);
        EXPECT_EQ(own->frame()->props().title, QString::fromUtf8(k.shownTitle));
        host->navigator->back();
        feature_test::flushDeletes();
        bx::startDetached(AppNavigation::toNamed(QStringLiteral("/voucherNumberSetting"),
                                                 QVariantMap{{"voucher_type", k.type}, {"title", k.title}, {"entry_type", "Sales"}, {"source", "entry_form"}}),
                          QStringLiteral("open by route"));
        // The navigation runs detached and may need several event rounds, so the test waits until
        // the page on top is of the right kind before it uses it.
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<Page*>(host->navigator->currentPage()) != nullptr; }));
        auto* routed = qobject_cast<Page*>(host->navigator->currentPage());
        ASSERT_TRUE(waitUntil([&] { return !controller()->isLoading.peek(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(titles(routed), k.cards);
        EXPECT_EQ(routed->frame()->props().title, QString::fromUtf8(k.shownTitle));
        host->navigator->back();
        feature_test::flushDeletes();
    }
    // The pages were opened and left many times above, each time with the focus moving in and out
    // of a field, so a save without a change would be counted here.
    EXPECT_EQ(saves(), 0u) << "opening and leaving changes nothing";
}

TEST_F(VoucherSettingPageTest, ThePreviewFollowsThePrefixTheStartNumberAndThePrefixAndYearSwitches)
{
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rulesReply({rule(1, "sales_invoice", "", 1)})));
    Page* page = openPage();
    ASSERT_NE(page, nullptr);
    // An empty prefix also drops its separator: the preview starts with 001, not with a dash.
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: 001-25/26");
    // Seven keys are typed. The blank is thrown away and the letters become capitals, which leaves
    // INV/1X, exactly the six characters allowed.
    type(page->prefixField(1), QStringLiteral("inv/1 x"));
    EXPECT_EQ(page->prefixField(1)->text(), "INV/1X") << "capitals, digits, - and / only, at most 6";
    clear(page->startNumberField(1));
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: INV/1X-001-25/26") << "an empty start number previews as 1";
    type(page->startNumberField(1), QStringLiteral("7"));
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: INV/1X-007-25/26");
    // Moving the clock alone does not redraw the preview. The year changes with the next edit,
    // which is why a 0 is typed before the check; it also turns 7 into 70, padded to 070.
    clock.clock.setNow(QDateTime(QDate(2026, 4, 1), QTime(9, 0)).toMSecsSinceEpoch());
    type(page->startNumberField(1), QStringLiteral("0"));
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: INV/1X-070-26/27") << "from April the next financial year";
    clear(page->startNumberField(1));
    // Padding fills up to three digits and never cuts, so the four characters 0012 stay as they
    // are.
    type(page->startNumberField(1), QStringLiteral("0012"));
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: INV/1X-0012-26/27") << "a longer number as typed";
    clear(page->startNumberField(1));
    // Letters are accepted while typing, and a text that is no number is previewed unpadded.
    type(page->startNumberField(1), QStringLiteral("12a"));
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: INV/1X-12a-26/27");

    // Switching a part off removes its dash as well, first the one before the year and then the
    // one after the prefix.
    page->switchOf(1, Page::ShowYear)->click();
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: INV/1X-12a");
    page->switchOf(1, Page::ShowPrefix)->click();
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: 12a");
    EXPECT_TRUE(page->prefixField(1)->props().isDisabled) << "the prefix cannot be typed while it is not shown";
    page->switchOf(1, Page::ShowDocumentNumberDate)->click();
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: 12a") << "the document row is no part of the number";
    // The flipped switches have sent saves of their own, and these must be answered before the
    // fixture is taken down.
    ASSERT_TRUE(waitForReplies());
}

TEST_F(VoucherSettingPageTest, LeavingAFieldSavesItsCardOnceAndOnlyWhenItChanged)
{
    ordered_json lockedYear = rule(2, "cash_voucher", "CV", 5);
    // "disable" is a third value beside "on" and "off": it locks the part, so the year of this
    // rule can be neither shown nor switched.
    lockedYear["show_year"] = "disable";
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rulesReply({rule(1, "sales_invoice", "INV", 1), lockedYear})));
    Page* page = openPage();
    ASSERT_NE(page, nullptr);

    // In and out of both fields without a change: nothing.
    page->prefixField(1)->requestFocus();
    leaveField(page->prefixField(1));
    leaveField(page->startNumberField(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(saves(), 0u);

    // One change, one request, with the whole card.
    auto gate = std::make_shared<ReplyGate>();
    // Holding the answer leaves time to see that one request went out and to prepare the list for
    // the reload that follows it.
    server.reply("POST", "voucher_number_setting_update", FakeReply::json(R"({"status":1,"message":"Saved"})").heldBy(gate));
    type(page->prefixField(1), QStringLiteral("S"));
    leaveField(page->prefixField(1));
    ASSERT_TRUE(waitUntil([&] { return saves() == 1u; }));
    EXPECT_EQ(bodiesTo("voucher_number_setting_update")[0].dump(),
              R"({"voucher_number_setting_id":"1","prefix":"INVS","start_number":"1","show_prefix":"on","show_year":"on",)"
              R"("show_voucher_number":"on","show_document_number_date":"off","cheque_number":"off","cheque_date":"off"})");
    // Must be stored before the gate opens. The accepted save reloads at once, and with the old
    // list the card would go back to INV.
    server.reply("POST", "voucher_number_setting_list",
                 FakeReply::json(rulesReply({[] { auto r = rule(1, "sales_invoice", "INVS", 1); return r; }(), lockedYear})));
    gate->open();
    ASSERT_TRUE(waitForReplies());
    // The reload is a request of its own that starts after the save is answered, so both the
    // second list request and the end of loading are awaited.
    ASSERT_TRUE(waitUntil([&] { return bodiesTo("voucher_number_setting_list").size() == 2u && !controller()->isLoading.peek(); }));
    EXPECT_TRUE(shown().contains("success Success: Saved"));
    EXPECT_EQ(saves(), 1u);
    // Leaving again after the reload: the server has it now.
    page->prefixField(1)->requestFocus();
    leaveField(page->prefixField(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(saves(), 1u);

    // An emptied start number is saved as 1; one that is no whole number too.
    clear(page->startNumberField(2));
    leaveField(page->startNumberField(2));
    ASSERT_TRUE(waitUntil([&] { return saves() == 2u; }));
    EXPECT_EQ(bodiesTo("voucher_number_setting_update")[1]["start_number"], "1");
    // The locked value goes back to the server as "disable". Sent as "off" it would unlock the
    // part.
    EXPECT_EQ(bodiesTo("voucher_number_setting_update")[1]["show_year"], "disable");
    ASSERT_TRUE(waitForReplies());

    // The number's switch takes the prefix along but not the locked year: one press, one request.
    CustomSwitch* number = page->switchOf(2, Page::ShowVoucherNumber);
    EXPECT_FALSE(page->switchOf(2, Page::ShowYear)->isInteractive()) << "a locked part cannot be switched";
    // The key press goes to the focused switch and stands for one press by the user, so a single
    // request has to carry both changed parts.
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return saves() == 3u; }));
    // Index 2 is the third save of this test; the list of bodies is never cleared here.
    const ordered_json flipped = bodiesTo("voucher_number_setting_update")[2];
    EXPECT_EQ(flipped["show_voucher_number"], "off");
    EXPECT_EQ(flipped["show_prefix"], "off");
    EXPECT_EQ(flipped["show_year"], "disable");
    EXPECT_EQ(flipped["prefix"], "CV") << "a hidden prefix is still sent";
    ASSERT_TRUE(waitForReplies());
    QCoreApplication::processEvents();
    // Checked once more after the answer and the reload: refilling the switches with the server's
    // values must not count as flipping them.
    EXPECT_EQ(saves(), 3u);
}

TEST_F(VoucherSettingPageTest, ARefusedSaveKeepsWhatWasTypedAndTheNextLeaveSendsItAgain)
{
    ordered_json second = rule(2, "purchase_voucher", "PUR", 1);
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rulesReply({rule(1, "sales_invoice", "INV", 1), second})));
    server.reply("POST", "voucher_number_setting_update", FakeReply::json(R"({"status":0,"message":"Prefix already used"})"));
    Page* page = openPage();
    ASSERT_NE(page, nullptr);
    // The field already holds 1, and typing adds at the end, so the card now asks for 15.
    type(page->startNumberField(1), QStringLiteral("5"));
    leaveField(page->startNumberField(1));
    ASSERT_TRUE(waitUntil([&] { return saves() == 1u; }));
    ASSERT_TRUE(waitForReplies());
    // The toast comes after the answer has been handled, so from here on the card shows what the
    // refusal left behind.
    ASSERT_TRUE(waitUntil([&] { return shown().contains("error Error: Prefix already used"); }));
    EXPECT_EQ(page->startNumberField(1)->text(), "15");
    EXPECT_EQ(page->previewOf(1)->text(), "Preview: INV-015-25/26");
    EXPECT_EQ(bodiesTo("voucher_number_setting_list").size(), 1u) << "a refusal reloads nothing";
    // Nothing is typed this time. The leave sends again because the card still differs from the
    // server's last known values, and not because of a new edit.
    page->startNumberField(1)->requestFocus();
    leaveField(page->startNumberField(1));
    ASSERT_TRUE(waitUntil([&] { return saves() == 2u; }));
    // The whole bodies are equal, so the refusal altered none of the card's values.
    EXPECT_EQ(bodiesTo("voucher_number_setting_update")[1], bodiesTo("voucher_number_setting_update")[0]);
    ASSERT_TRUE(waitForReplies());

    // An accepted save reloads: another card's edit that was never left goes back.
    server.reply("POST", "voucher_number_setting_update", FakeReply::json(R"({"status":1})"));
    // Set through the controller without giving the field the focus, so there is no leaving and no
    // save of card 2. The edit exists just on screen when card 1 causes the reload.
    page->prefixField(2)->controller()->setText(QStringLiteral("XYZ"));
    page->switchOf(1, Page::ShowYear)->click();
    ASSERT_TRUE(waitUntil([&] { return bodiesTo("voucher_number_setting_list").size() == 2u && !controller()->isLoading.peek(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->prefixField(2)->text(), "PUR");
    // The scripted list was not changed, so it still holds 1 although 15 was sent. The page trusts
    // the reloaded list, not its own last request.
    EXPECT_EQ(page->startNumberField(1)->text(), "1") << "the server's value after the reload";
}

TEST_F(VoucherSettingPageTest, TheNarrowPageHasItsBarAndATypedValueCrossesTheBreakpoint)
{
    server.reply("POST", "voucher_number_setting_list",
                 FakeReply::json(rulesReply({rule(1, "sales_invoice"), rule(2, "bank_voucher", "BNK"), rule(4, "sales_order_performa_eastimate", "EST"),
                                             rule(3, "journal_voucher", "JV")})));
    // 390 pixels is a phone's width, well on the narrow side of the breakpoint; the host keeps
    // this size until the resize further down.
    Page* page = openPage({}, QSize(390, 844));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->frame()->isWideArrangement());
    // A title that wraps takes its room from no field.
    for (const qint64 id : {1, 2, 4, 3}) {
        SCOPED_TRACE(id);
        // A field squeezed below its size hint would mean that the wrapped title took height from
        // it.
        for (BorderTextField* field : {page->prefixField(id), page->startNumberField(id)})
            EXPECT_GE(field->height(), field->sizeHint().height());
        // The 32 pixels are room left beside the card, so it may be at most 358 wide.
        EXPECT_LE(page->cardOf(id)->width(), 390 - 32);
    }
    EXPECT_TRUE(host->onScreen(page->prefixField(1)));
    EXPECT_TRUE(host->onScreen(page->startNumberField(1)));
    EXPECT_FALSE(saveScreenshot(host.get(), "voucher_setting/page_390").isEmpty());
    type(page->prefixField(1), QStringLiteral("Q"));
    // At 1000 pixels the page changes its arrangement. Text, focus and unsaved state have to
    // survive that, so the fields must not behave as if the user had left them.
    host->resize(1000, 800);
    ASSERT_TRUE(waitUntil([&] { return page->frame()->isWideArrangement(); }));
    EXPECT_EQ(page->prefixField(1)->text(), "INVQ");
    EXPECT_TRUE(page->prefixField(1)->focusNode()->hasFocus());
    // Back across the breakpoint as well, since the way from wide to narrow is a change of its
    // own.
    host->resize(700, 800);
    ASSERT_TRUE(waitUntil([&] { return !page->frame()->isWideArrangement(); }));
    EXPECT_EQ(page->prefixField(1)->text(), "INVQ");
    // The typed Q is still unsaved here. A loss of focus during the rearrangement would have shown
    // up as a save.
    EXPECT_EQ(saves(), 0u) << "crossing the breakpoint is no leaving";
}

TEST_F(VoucherSettingPageTest, EscapeLeavesThePageAfterTheFieldItLeftIsSaved)
{
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rulesReply({rule(1, "sales_invoice")})));
    auto gate = std::make_shared<ReplyGate>();
    // The held answer stretches the moment between the save and the closing of the page, so that
    // the order of the two can be observed.
    server.reply("POST", "voucher_number_setting_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    Page* page = openPage();
    ASSERT_NE(page, nullptr);
    const QPointer<Page> watched(page);
    type(page->prefixField(1), QStringLiteral("Z"));
    // The key goes to the field that has the focus. Escape must first count as leaving it, or the
    // typed Z would be lost with the page.
    QTest::keyClick(page->prefixField(1)->input(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return saves() == 1u; }));
    EXPECT_EQ(bodiesTo("voucher_number_setting_update")[0]["prefix"], "INVZ");
    // Gives a page that closes too early the chance to do so before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(host->navigator->currentPage(), page) << "still open while its save runs";
    gate->open();
    // The route below comes to the top after the answer, which shows that the page had been
    // waiting for its save and was not stuck.
    ASSERT_TRUE(waitUntil([&] { return host->navigator->currentRoute() == QStringLiteral("/below"); }));
    ASSERT_TRUE(waitForReplies());
}

TEST_F(VoucherSettingPageTest, AnEmployeeWithoutTheRightIsRefusedTheRoute)
{
    // Set after the fixture's garage login and replacing it. This login type depends on granted
    // rights, and none are granted here.
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage_employee")));
    openHost();
    host->push([] { return new QWidget; }, QStringLiteral("/below"));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/voucherNumberSetting")), QStringLiteral("open"));
    QCoreApplication::processEvents();
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/below"));
    EXPECT_TRUE(waitUntil([&] { return shown().contains("error Permission Denied: You do not have permission to voucher number setting. Please contact your administrator."); }))
        << shown().join(u'|').toStdString();
    // The refusal comes before the page is built, so not even the controller's first load reaches
    // the server.
    EXPECT_TRUE(server.requestsTo("/api/voucher_number_setting_list").empty());
}

TEST(CustomSwitchLook, AnInertSwitchDimsItsTrackAndIgnoresTapsAndAPressShowsOnlyWhatTheOwnerGives)
{
    // Without onChanged the switch is inert; its value alone decides the colour and the side of
    // the knob.
    CustomSwitch inert({.value = true});
    inert.show();
    EXPECT_EQ(inert.trackColor(), QColor::fromRgba(0xFF3E3C98));
    EXPECT_EQ(inert.cursor().shape(), Qt::ArrowCursor);
    QImage image(inert.size(), QImage::Format_ARGB32);
    // A transparent ground makes the alpha of each pixel come from the switch's own painting.
    image.fill(Qt::transparent);
    // DrawChildren without the window background flag, since a painted background would make every
    // pixel opaque and hide the dimming.
    inert.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The switch is on, so its knob sits at the right: x = 6 hits bare track and x = 33 the knob.
    // Half of 255 is about 128, and the tolerance of 6 allows for rounding and smooth edges.
    const QColor left = image.pixelColor(6, 12);
    EXPECT_NEAR(left.alpha(), 128, 6) << "the track at half opacity";
    EXPECT_NEAR(image.pixelColor(33, 12).alpha(), 255, 1) << "the knob is not dimmed";
    QTest::mouseClick(&inert, Qt::LeftButton);
    EXPECT_TRUE(inert.value());

    // Declared before the switch, as the callback holds a reference to this list and must not
    // outlive it.
    QList<bool> asked;
    CustomSwitch active({.value = false, .onChanged = [&asked](bool v) { asked << v; }});
    active.show();
    EXPECT_EQ(active.trackColor(), QColor::fromRgba(0xFFE2E8F0));
    EXPECT_EQ(active.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&active, Qt::LeftButton);
    // The callback gets the wanted value, true, exactly once. The switch itself stays as it was
    // until its owner passes the new value in.
    EXPECT_EQ(asked, QList<bool>{true});
    EXPECT_FALSE(active.value()) << "the owner did not pass it back";
    // The knob has not even begun to move, so nothing on screen suggests a change that the owner
    // has not confirmed.
    EXPECT_EQ(active.thumbPosition(), 0.0);
    EXPECT_EQ(active.trackColor(), QColor::fromRgba(0xFFE2E8F0));
}

} // namespace
