// The names and titles of a record's PDF, the activity labels and icons, the dial link and the
// import results.

#include "app/utils/helper/activity_action_helper.h"
#include "app/utils/helper/whatsapp_url_helper.h"
#include "tests/card_actions/card_actions_test_support.h"

#include <nlohmann/json.hpp>

using namespace card_actions_test;

namespace {

// Builds a record whose number comes from the invoice field and leaves estimateNumber unset. Pass
// std::nullopt as the invoice to reach the branches for a record without one.
PdfRecord ravi(std::optional<QString> status, std::optional<QString> invoice = QStringLiteral("12"))
{
    return {.invoiceNumber = invoice, .jobCardNumber = QStringLiteral("7"), .status = status, .customerName = QStringLiteral("Ravi"),
            .vehicleNumber = QStringLiteral("AB12CD3456")};
}

nlohmann::ordered_json json(const char* text) { return nlohmann::ordered_json::parse(text); }

using CardTextsTest = CardActionTest;

TEST_F(CardTextsTest, ShareNamesFollowTheDocumentKind)
{
    // The time is passed in as a fixed millisecond value, so the fallback name that contains it
    // can be compared exactly.
    const qint64 now = 1'760'000'000'123;
    // The blanks around the status are trimmed before it is compared, so this record takes the INV
    // form: number first, then vehicle, job card and customer.
    EXPECT_EQ(CardActionHelper::whatsAppShareFileName(ravi(QStringLiteral(" Delivered ")), now), "INV 12 AB12CD3456 Job Card No 7 Ravi.pdf");
    EXPECT_EQ(CardActionHelper::whatsAppShareFileName(ravi(QStringLiteral("In Process")), now), "Est AB12CD3456 Job Card No 7 INV 12 Ravi.pdf");
    // A closed job without an invoice number has no INV name to build, so the whole name falls
    // back to invoice_ plus the given milliseconds.
    EXPECT_EQ(CardActionHelper::whatsAppShareFileName(ravi(QStringLiteral("closed job"), std::nullopt), now), "invoice_1760000000123.pdf");
    // An estimate without an invoice number puts its estimate number in the INV slot, here 45. The
    // same record is used again below for the native share.
    PdfRecord estimate = ravi(QStringLiteral("Pending"), std::nullopt);
    estimate.estimateNumber = QStringLiteral("45");
    EXPECT_EQ(CardActionHelper::whatsAppShareFileName(estimate, now), "Est AB12CD3456 Job Card No 7 INV 45 Ravi.pdf");
    // In the WhatsApp name a missing vehicle, job card or number prints as N_A and keeps its slot.
    // A missing customer prints as nothing, which leaves the blank before .pdf.
    PdfRecord bare{.status = QStringLiteral("Pending")};
    EXPECT_EQ(CardActionHelper::whatsAppShareFileName(bare, now), "Est N_A Job Card No N_A INV N_A .pdf");
    PdfRecord odd = ravi(QStringLiteral("Pending"));
    // Characters that a file name cannot hold are replaced one for one: the slash gives one
    // underscore, the question mark and colon give two, and each quote gives one. Blanks stay.
    odd.customerName = QStringLiteral("Ravi/Kumar?: \"A\"");
    EXPECT_EQ(CardActionHelper::whatsAppShareFileName(odd, now), "Est AB12CD3456 Job Card No 7 INV 12 Ravi_Kumar__ _A_.pdf");

    // The native share leaves out what is empty.
    EXPECT_EQ(CardActionHelper::nativeShareFileName(ravi(QStringLiteral(" Delivered ")), now), "INV 12 AB12CD3456 Job Card No 7 Ravi.pdf");
    EXPECT_EQ(CardActionHelper::nativeShareFileName(estimate, now), "Est AB12CD3456 Job Card No 7 INV 45 Ravi.pdf");
    // An empty status counts as an estimate. With every other part left out, the name shrinks to
    // Est.pdf with no blank before the extension.
    EXPECT_EQ(CardActionHelper::nativeShareFileName(PdfRecord{.status = QStringLiteral("")}, now), "Est.pdf");

    // Download names: control characters too, 200 characters at most with the extension kept.
    EXPECT_EQ(CardActionHelper::cutFileName(CardActionHelper::safeFileName(QStringLiteral("a\tb\nc|d.pdf"), true)), "a_b_c_d.pdf");
    // 246 letters plus .pdf make 250 characters. The cut takes the 50 extra ones from the stem, so
    // 196 letters and the 4 characters of the extension remain.
    const QString cut = CardActionHelper::cutFileName(QString(246, QLatin1Char('x')) + QStringLiteral(".pdf"));
    EXPECT_EQ(cut.size(), 200);
    EXPECT_TRUE(cut.endsWith(QLatin1String("x.pdf")));
}

TEST_F(CardTextsTest, ViewerTitlesKeepTheStatusAsWritten)
{
    // The status matches whatever its case, so DELIVERED gives the INV form even though the flag
    // in second place is false.
    EXPECT_EQ(CardActionHelper::generatePdfTitle(QStringLiteral("12"), false, QStringLiteral("7"), QStringLiteral("Ravi"), QStringLiteral("DELIVERED"),
                                                 QStringLiteral("AB12CD3456")),
              "INV 12 AB12CD3456 Job Card No 7 Ravi");
    // A trailing blank makes it an estimate here (only the share trims).
    EXPECT_EQ(CardActionHelper::generatePdfTitle(QStringLiteral("12"), false, QStringLiteral("7"), QStringLiteral("Ravi"), QStringLiteral("Delivered "),
                                                 QStringLiteral("AB12CD3456")),
              "Est AB12CD3456 Job Card No 7 INV 12 Ravi");
    // The flag is true and the status missing, and the title is an INV one. The absent number and
    // vehicle and the blank customer drop out together with their separators, so no double blanks
    // remain.
    EXPECT_EQ(CardActionHelper::generatePdfTitle(std::nullopt, true, QStringLiteral("7"), QStringLiteral(" "), std::nullopt, std::nullopt), "INV Job Card No 7");
    // The jobsheet title keeps fixed slots in the order job card, vehicle, customer. A missing job
    // card or vehicle prints N/A, while an empty customer leaves its slot blank, hence the
    // trailing blank in the second case.
    EXPECT_EQ(CardActionHelper::generateJobsheetPrintTitle(QStringLiteral("7"), QStringLiteral("Ravi"), std::nullopt), "Job Card No 7 N/A Ravi");
    EXPECT_EQ(CardActionHelper::generateJobsheetPrintTitle(std::nullopt, QStringLiteral(""), QStringLiteral("AB1")), "Job Card No N/A AB1 ");
}

TEST_F(CardTextsTest, ClickToChatLinksCarryTheDigitsAndTheEncodedText)
{
    // The code loses its plus, and the phone loses its leading zeros and inner plus, which gives
    // 91 and 9876543210. The text must be percent-encoded, because a bare ampersand would end the
    // text parameter early.
    EXPECT_EQ(WhatsAppUrlHelper::customMessageLink(QStringLiteral("+91"), QStringLiteral("Hi & bye? 100%"), QStringLiteral("009876+543210")),
              "https://wa.me/919876543210?text=Hi%20%26%20bye%3F%20100%25");
    EXPECT_EQ(WhatsAppUrlHelper::customMessageLink(std::nullopt, QStringLiteral("x"), QStringLiteral("98 76")), "https://wa.me/98 76?text=x");
    // The plus has to go before the leading zeros: +07700 900 becomes 07700 900 and then 7700 900.
    // Stripping zeros first would find none at the start and leave 07700 900 behind the 44.
    EXPECT_EQ(CardActionHelper::_normalizePhoneNumberForWhatsApp(QStringLiteral("(+44)"), QStringLiteral("+07700 900")), "447700 900");
}

TEST_F(CardTextsTest, ActivityLabelsIconsAndColours)
{
    // Known keys have fixed labels, found after trimming, lowering and turning blanks into
    // underscores. Any other text is split at underscores only, and each part gets one capital:
    // Some Thing is a single part and becomes Some thing, while a__b has an empty middle part and
    // so keeps two blanks.
    const struct {
        std::optional<QString> action;
        const char* label;
    } labels[] = {
        {QStringLiteral("  Payment Added "), "Payment Added"}, {QStringLiteral("CALL BACK"), "Call Back"}, {QStringLiteral("call_back"), "Call Back"},
        {QStringLiteral("job_closed"), "Job Closed"},         {QStringLiteral("Some Thing"), "Some thing"}, {QStringLiteral(""), "Activity"},
        {std::nullopt, "Activity"},                           {QStringLiteral("remark_add_update"), "Remark Added/Updated"},
        {QStringLiteral("a__b"), "A  B"},
    };
    for (const auto& c : labels)
        EXPECT_EQ(ActivityActionHelper::formatActionText(c.action).toStdString(), c.label) << c.action.value_or("(none)").toStdString();

    // There are two different fallbacks: an unknown key gets the notification icon, an empty
    // action the info icon. The colours are 0xAARRGGBB and are compared with their alpha, so each
    // one needs the leading FF.
    const struct {
        std::optional<QString> action;
        const char* icon;
        QRgb color;
    } icons[] = {
        {QStringLiteral("Payment Deleted"), "payment", 0xFFFF9800}, {QStringLiteral("payment_added"), "payment", 0xFF4CAF50},
        {QStringLiteral("Remark Delete"), "comment", 0xFFF44336},    {QStringLiteral("no_such_key"), "notifications_outlined", 0xFF3E3C98},
        {QStringLiteral(""), "info_outline", 0xFF757575},            {QStringLiteral("live app demo"), "verified_user_outlined", 0xFF4CAF50},
    };
    for (const auto& c : icons) {
        const auto look = ActivityActionHelper::getActionIconAndColor(c.action);
        EXPECT_EQ(look.icon.toStdString(), c.icon) << c.action.value_or("(none)").toStdString();
        EXPECT_EQ(look.color.rgba(), c.color) << c.action.value_or("(none)").toStdString();
    }
    // Each inner blank becomes its own underscore and runs are not merged. Two blanks therefore
    // give call__back, which is a different key from call_back.
    EXPECT_EQ(ActivityActionHelper::normalizeAction(QStringLiteral(" Call  Back ")), "call__back");
}

TEST_F(CardTextsTest, CallsDialTheNumberAsGivenThroughTheLauncher)
{
    // The code goes in front of the number with its plus, and the number is not cleaned: the dash
    // in the third call is still there in the tel link.
    finish(CardActionHelper::makePhoneCall(QStringLiteral("9876543210"), QStringLiteral("+91")));
    finish(CardActionHelper::makePhoneCall(QStringLiteral("9876543210")));
    finish(CardActionHelper::makePhoneCall(QStringLiteral("98765-43210")));
    ASSERT_EQ(launcher.opened.size(), 3);
    EXPECT_EQ(launcher.opened[0].toString(), "tel:+919876543210");
    EXPECT_EQ(launcher.opened[1].toString(), "tel:9876543210");
    EXPECT_EQ(launcher.opened[2].toString(), "tel:98765-43210");

    // An empty phone does nothing; a launcher that cannot dial reaches the button's toast.
    const Card empty{.phone = ""};
    // The launcher keeps what it opened earlier, so an unchanged count of 3 shows that the empty
    // phone dialled nothing.
    finish(CardActionHelper::handleCall<Card>(empty, cardPhone, cardCode));
    EXPECT_EQ(launcher.opened.size(), 3);
    launcher.answer = false;
    const Card card{.countryCode = "+91", .phone = "9876543210"};
    // handleCall lets the launch error escape and runFromButton turns it into the toast. The text
    // names the code and phone joined, as they would have been dialled.
    finish(CardActionHelper::runFromButton(CardActionHelper::handleCall<Card>(card, cardPhone, cardCode), QStringLiteral("call")));
    EXPECT_EQ(lastToast(), "error: Could not launch +919876543210");
}

TEST_F(CardTextsTest, ImportResultsToastAndOpenOnlySafeErrorFiles)
{
    int reloads = 0;
    const auto reload = [&] { ++reloads; };
    // Success is the number 1. Without a message the list still reloads, but no toast appears.
    CardActionHelper::handleImportResponse(json(R"({"status":1})"), reload);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(lastToast(), "none");
    // The status here is the text "1", not the number, so it counts as a failure: the message is
    // shown as an error and the reload count stays at 1.
    CardActionHelper::handleImportResponse(json(R"({"status":"1","message":"Imported 3"})"), reload);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(lastToast(), "error: Imported 3");
    CardActionHelper::handleImportResponse(json(R"({"status":1,"message":"Imported 4"})"), reload);
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(lastToast(), "success: Imported 4");
    // With neither a message nor an error file there is nothing to show, so the last toast is
    // still the one from the previous import.
    CardActionHelper::handleImportResponse(json(R"({"message":""})"), reload);
    EXPECT_EQ(lastToast(), "success: Imported 4");

    // The error toast's tap opens the file: https only.
    openWindow(1280);
    const struct {
        const char* url;
        bool opens;
    } files[] = {{"https://files.example.test/errors.xlsx", true}, {"http://files.example.test/errors.xlsx", false}, {"file:///etc/passwd", false}};
    for (const auto& f : files) {
        launcher.opened.clear();
        // An empty message together with an error file gets the standard text, unlike the empty
        // message above, which showed nothing.
        CardActionHelper::handleImportResponse(json(("{\"status\":0,\"message\":\"\",\"error_file_url\":\"" + std::string(f.url) + "\"}").c_str()), reload);
        EXPECT_EQ(lastToast(), "error: Import failed due to validation errors. Please download and check the error file.");
        auto* toast = shown("modernToast");
        ASSERT_NE(toast, nullptr);
        QTest::mouseClick(toast, Qt::LeftButton);
        // The wait ends early once something opens. For an address that must not open it runs its
        // full 200 ms, since absence can only be seen by waiting. The count below decides, not the
        // wait's result.
        waitUntil([&] { return !launcher.opened.isEmpty(); }, f.opens ? 2000 : 200);
        EXPECT_EQ(launcher.opened.size(), f.opens ? 1 : 0) << f.url;
        if (!f.opens)
            EXPECT_FALSE(linesWith(QStringLiteral("Could not launch URL: ") + QString::fromLatin1(f.url)).isEmpty()) << f.url;
    }
    // The three failed imports in the loop must not have reloaded the list, so the count is still
    // 2.
    EXPECT_EQ(reloads, 2);
}

TEST_F(CardTextsTest, OpenUrlTriesTheBrowserChannelFirst)
{
    {
        // The fake channel lives only inside this block. Once it is destroyed nothing answers the
        // browser channel, and the next call has to fall back to the launcher.
        FakeChannel browser("com.bx.brontivex/external_browser", [](const QString&, const QVariantMap&) { return QVariant(true); });
        finish(CardActionHelper::openUrlInChrome(QStringLiteral("https://example.test/a")));
        ASSERT_EQ(browser.calls.size(), 1u);
        EXPECT_EQ(browser.calls[0].arguments.value("url").toString(), "https://example.test/a");
        EXPECT_TRUE(launcher.opened.isEmpty());
    }
    finish(CardActionHelper::openUrlInChrome(QStringLiteral("https://example.test/b")));
    ASSERT_EQ(launcher.opened.size(), 1);
    // An address with a script scheme ends in a LaunchError that reaches the caller, so a caller
    // has to catch it or go through runFromButton.
    EXPECT_THROW(finish(CardActionHelper::openUrlInChrome(QStringLiteral("javascript:alert(1)"))), LaunchError);
}

TEST_F(CardTextsTest, EmailGoesThroughTheServerOnceAtATime)
{
    // The reply is scripted before the tap without an address, so a request sent by mistake would
    // succeed and be seen in the check below.
    server.reply("POST", "click_to_mail_send", FakeReply::json(R"({"status":1})"));
    const Card none{};
    finish(CardActionHelper::handleEmail<Card>(none, cardId));
    EXPECT_TRUE(server.requestsTo("/api/click_to_mail_send").empty());
    // handleEmail takes the address from whatever getter it is given. Here that is cardId, so the
    // card's id holds the address.
    const Card card{.id = "ravi@example.test"};
    finish(CardActionHelper::handleEmail<Card>(card, cardId));
    ASSERT_EQ(server.requestsTo("/api/click_to_mail_send").size(), 1u);
    EXPECT_EQ(server.lastRequest().json(), ordered_json::parse(R"({"email":"ravi@example.test"})"));
    EXPECT_EQ(lastToast(), "success: Email sent successfully");
    server.reply("POST", "click_to_mail_send", FakeReply::json(R"({"status":0})"));
    finish(CardActionHelper::handleEmail<Card>(card, cardId));
    EXPECT_EQ(lastToast(), "error: Failed to send email");
    // A reply other than 200 is reported with its HTTP code, while a 200 whose status is 0 gives
    // the general failure text above.
    server.reply("POST", "click_to_mail_send", FakeReply::json("{}", 502));
    finish(CardActionHelper::handleEmail<Card>(card, cardId));
    EXPECT_EQ(lastToast(), "error: Email sending failed: 502");
}

} // namespace
