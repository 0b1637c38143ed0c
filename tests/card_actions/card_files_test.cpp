// The file actions: the WhatsApp PDF share with its loading dialog and temporary file, the QR
// card, the viewer's placement, printing, the export menu and the activity and history openers,
// with screenshots of what they show.

#include "app/utils/helper/print_service.h"
#include "app/utils/helper/share_file_cache.h"
#include "app/utils/helper/whatsapp_url_helper.h"
#include "app/widget/screen/activity/activity_widget.h"
#include "app/widget/screen/history/generic_history_widget.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/clock.h"
#include "tests/card_actions/card_actions_test_support.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QStandardPaths>

using namespace card_actions_test;

namespace {

// A channel's empty answer after `ms` of the clock.
QCoro::Task<QVariant> nothingAfter(int ms)
{
    co_await bx::delay(ms);
    co_return QVariant();
}

// Takes the place of the application's print service for as long as it lives and records the jobs.
// setInstance() hands back the service it replaced, which the destructor installs again, so nested
// instances must be destroyed in reverse order.
class RecordingPrintService final : public PrintService {
public:
    RecordingPrintService() : m_previous(PrintService::setInstance(this)) {}
    ~RecordingPrintService() override { PrintService::setInstance(m_previous); }
    QCoro::Task<> printPdf(QByteArray bytes, QString jobName) override
    {
        jobs.push_back({bytes, jobName});
        co_return;
    }
    std::vector<std::pair<QByteArray, QString>> jobs;

private:
    PrintService* m_previous;
};

class CardFilesTest : public CardActionTest {
protected:
    void SetUp() override
    {
        CardActionTest::SetUp();
        // The fake answers whatever method is called with the same temporary folder, so the
        // application's cached PDFs land where cachedFiles() can list them and where they are
        // removed with the fixture.
        cache = std::make_unique<FakeChannel>("com.bx.brontivex/path_provider", [this](const QString&, const QVariantMap&) { return QVariant(cacheDir.path()); });
    }
    void TearDown() override
    {
        // The handler reads cacheDir through this fixture, so it is unregistered before the rest
        // is torn down.
        cache.reset();
        CardActionTest::TearDown();
    }
    // A download channel that writes the file into the cache folder (or `elsewhere`).
    std::unique_ptr<FakeChannel> downloads(const QString& folder = {})
    {
        // The folder is captured by value because the handler runs after downloads() has returned.
        // The caller must keep the returned object: destroying it removes the channel's handler.
        // The file is closed when the handler returns, so its content is on disk before the path
        // is used.
        return std::make_unique<FakeChannel>("com.bx.brontivex/pdf_download", [this, folder](const QString&, const QVariantMap& args) {
            const QString path = QDir(folder.isEmpty() ? cacheDir.path() : folder).filePath(args.value("fileName").toString());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("%PDF-1.4\n");
            return QVariant(path);
        });
    }
    QStringList cachedFiles() const { return QDir(cacheDir.path()).entryList(QDir::Files); }
    // Counts visible dialogs only, so one that is closed but not yet deleted does not count.
    // Without a window the result is 0.
    int loadingDialogs() const
    {
        int n = 0;
        if (host)
            for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("pdfLoadingDialog")))
                n += w->isVisible() ? 1 : 0;
        return n;
    }

    // Declared before the channel whose handler uses it, so it is also destroyed after it.
    QTemporaryDir cacheDir;
    std::unique_ptr<FakeChannel> cache;
};

PdfRecord job()
{
    // The values are untidy on purpose of the checks: blanks around the address, a leading zero
    // and an inner space in the phone. Tests that need another case change the status of their
    // copy.
    return {.countryCode = QStringLiteral("+91"), .invoiceNumber = QStringLiteral("12"), .pdfUrl = QStringLiteral(" https://example.test/inv/12.pdf "),
            .jobCardNumber = QStringLiteral("7"), .phoneNumber = QStringLiteral("098765 43210"), .status = QStringLiteral("Delivered"),
            .customerName = QStringLiteral("Ravi"), .vehicleNumber = QStringLiteral("AB12CD3456")};
}

TEST_F(CardFilesTest, OnThisHostTheWhatsAppShareEndsWithoutADownload)
{
    openWindow(1280);
    // This test registers no download channel, so the share gets no file and ends with the general
    // failure.
    finish(CardActionHelper::handlePdfShareWhatsApp(job(), true));
    EXPECT_EQ(lastToast(), "error: Failed to prepare PDF for sharing");
    EXPECT_EQ(loadingDialogs(), 0);
    // The helper keeps its own note of an open loading dialog, apart from the widget. Both are
    // checked, because a stale note could outlive a dialog that is gone.
    EXPECT_FALSE(CardActionHelper::isPdfLoadingDialogOpen());
    // An address made of blanks counts as no address, and the message differs from that of a
    // failed download.
    finish(CardActionHelper::handlePdfShareWhatsApp(PdfRecord{.pdfUrl = QStringLiteral("  ")}, true));
    EXPECT_EQ(lastToast(), "error: No PDF available to share");
}

TEST_F(CardFilesTest, ShareFailuresDeleteTheFileAndCloseTheLoadingDialog)
{
    const auto download = downloads();
    // The handler refers to both variables, so changing them alters the channel's next answers
    // without registering it again. An empty failWith lets the share succeed.
    QString failWith;
    QStringList apps{QStringLiteral("whatsapp")};
    FakeChannel share("com.bx.brontivex/whatsapp_share", [&](const QString& method, const QVariantMap&) -> QVariant {
        // With one app installed the share goes straight to it; the choice dialog appears further
        // down, once a second app is in the list.
        if (method == QLatin1String("getInstalledWhatsAppApps"))
            return QVariant(apps);
        // The failure is thrown as the channel's own error with a code and a message. SHARE_FAILED
        // is the one code given a message here, and that message is what the toast shows.
        if (method == QLatin1String("shareFileToWhatsApp") && !failWith.isEmpty())
            throw ChannelCallError(failWith, failWith == QLatin1String("SHARE_FAILED") ? QStringLiteral("The chat is gone") : QString());
        return {};
    });
    openWindow(1280);

    // INVALID_ARGUMENTS has a fixed text, SHARE_FAILED passes on the channel's message, and the
    // unknown code OTHER ends in the general text.
    const struct {
        const char* code;
        const char* toast;
    } failures[] = {{"INVALID_ARGUMENTS", "error: Invalid file path or arguments"},
                    {"SHARE_FAILED", "error: The chat is gone"},
                    {"OTHER", "error: Failed to share PDF to WhatsApp"}};
    for (const auto& f : failures) {
        failWith = QString::fromLatin1(f.code);
        finish(CardActionHelper::handlePdfShareWhatsApp(job(), true));
        EXPECT_EQ(lastToast(), f.toast);
        EXPECT_TRUE(cachedFiles().isEmpty()) << f.code;
        EXPECT_EQ(loadingDialogs(), 0) << f.code;
    }
    // A share that went through leaves the file for the receiving app.
    failWith.clear();
    finish(CardActionHelper::handlePdfShareWhatsApp(job(), true));
    // The last recorded call is the share, after the query for installed apps. The reference
    // points into the vector and is used before another share can add to it. The number is built
    // from "+91" and "098765 43210": the plus and the leading zero go, leaving "91" and "98765
    // 43210".
    const auto& call = share.calls.back();
    EXPECT_EQ(call.method, "shareFileToWhatsApp");
    // Leading zeros and "+" go; other characters of the phone stay.
    EXPECT_EQ(call.arguments.value("phoneNumber").toString(), "9198765 43210");
    EXPECT_EQ(call.arguments.value("packageName").toString(), "com.whatsapp");
    EXPECT_EQ(cachedFiles(), QStringList{"INV 12 AB12CD3456 Job Card No 7 Ravi.pdf"});

    // Two apps: the loading dialog gives way to the choice; Cancel deletes the file.
    QFile::remove(QDir(cacheDir.path()).filePath(cachedFiles().first()));
    apps << QStringLiteral("w4b");
    // Started detached because this share waits for the user's choice; finish() would not return
    // before the dialog is answered.
    bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(job(), true), QStringLiteral("share"));
    ASSERT_TRUE(waitShown("whatsAppSelectionDialog"));
    EXPECT_EQ(loadingDialogs(), 0);
    EXPECT_EQ(cachedFiles().size(), 1);
    click("whatsAppSelectionCancel");
    ASSERT_TRUE(waitUntil([&] { return cachedFiles().isEmpty(); }));
    EXPECT_FALSE(CardActionHelper::isPdfLoadingDialogOpen());
}

TEST_F(CardFilesTest, ADownloadOutsideTheCacheFolderIsRefusedAndOldFilesGo)
{
    QTemporaryDir elsewhere;
    // The channel reports a file that does exist, but outside the cache folder. The download
    // helper then returns no path, so the share has nothing to send.
    const auto download = downloads(elsewhere.path());
    EXPECT_EQ(run(CardActionHelper::_downloadPdfToLocal(QStringLiteral("https://example.test/a.pdf"), QStringLiteral("a.pdf"))), std::nullopt);
    QFile old(QDir(cacheDir.path()).filePath(QStringLiteral("old.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    QFile fresh(QDir(cacheDir.path()).filePath(QStringLiteral("fresh.pdf")));
    ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));
    fresh.close();
    // The same `now` is used to date the file and to run the clean-up, so time passing in between
    // can't change the outcome.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // setFileTime() works on an open file only. ReadWrite opens it without emptying it, and the
    // new time lies one minute beyond the age limit.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    old.setFileTime(QDateTime::fromMSecsSinceEpoch(now - ShareFileCache::kMaxAgeMs - 60'000), QFileDevice::FileModificationTime);
    old.close();
    EXPECT_EQ(ShareFileCache::removeOlderThan(cacheDir.path(), now), 1);
    EXPECT_EQ(cachedFiles(), QStringList{"fresh.pdf"});
}

TEST_F(CardFilesTest, ASecondShareShowsNoSecondDialogAndTheFirstToFinishClosesIt)
{
    // Its instant answer is replaced by the next statement. What remains of it is the destructor,
    // which clears the handler at the end of the test.
    FakeChannel slow("com.bx.brontivex/pdf_download", [](const QString&, const QVariantMap&) { return QVariant(); });
    // FakeChannel can only answer at once, so a handler that waits is set on the channel directly.
    // The file name decides the delay: 100 ms when it contains "INV", otherwise 300 ms.
    bx::MethodChannel::named(QStringLiteral("com.bx.brontivex/pdf_download"))
        .setMethodCallHandler([](const QString&, const QVariantMap& args) {
            return nothingAfter(args.value("fileName").toString().contains(QLatin1String("INV")) ? 100 : 300);
        });
    openWindow(1280);
    PdfRecord estimate = job();
    estimate.status = QStringLiteral("Pending");
    bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(job(), true), QStringLiteral("first"));
    bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(estimate, true), QStringLiteral("second"));
    ASSERT_TRUE(waitUntil([&] { return loadingDialogs() == 1; }));
    // Gives a second dialog the chance to appear before the count is taken again.
    QCoreApplication::processEvents();
    EXPECT_EQ(loadingDialogs(), 1);
    // Time moves only when the test advances it. After 100 ms the quicker answer is due; the
    // further 200 ms below reach the 300 ms of the slower one.
    clock.clock.advance(100);
    ASSERT_TRUE(waitUntil([&] { return loadingDialogs() == 0; }));
    EXPECT_FALSE(CardActionHelper::isPdfLoadingDialogOpen());
    clock.clock.advance(200);
    // The condition can't become true, so this just runs the event loop for 50 ms, time enough for
    // a late dialog or a second close to show itself.
    waitUntil([&] { return false; }, 50);
    EXPECT_EQ(loadingDialogs(), 0);
}

QString outputPath(const QString& name) { return QDir(bx::test::testOutputDir()).absoluteFilePath(name + QStringLiteral(".png")); }

// The bounds are inclusive because QRect's bottom() and right() are the last row and column inside
// it: QRect(70, 70, 260, 260) covers 70 to 329. The area must lie within the image. The limit of
// 60 counts near-black pixels and passes over lighter colours.
int darkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
    return n;
}

TEST_F(CardFilesTest, TheQrCardIsA400By600CardAndTheFallbackStillHoldsTheCode)
{
    const auto png = run(CardActionHelper::generateQrCodeImage(QStringLiteral("upi://pay?pa=kumar@bank&am=1499.75"), QStringLiteral("Kumar Auto"), 1499.75,
                                                               QStringLiteral("Pune, Maharashtra, India"), std::nullopt, QStringLiteral("Garage - Car Service")));
    ASSERT_TRUE(png);
    const QImage card = QImage::fromData(*png);
    // The card is laid out as 400 by 600 and rendered at twice that size, which gives 800 by 1200
    // pixels.
    EXPECT_EQ(card.size(), QSize(800, 1200));
    // The area has 520 × 520 = 270,400 pixels, so about 7% must be dark. A card whose code was not
    // drawn would stay below that.
    EXPECT_GT(darkPixels(card, QRect(140, 300, 520, 520)), 20'000);
    const QString path = outputPath(QStringLiteral("card_actions/qr_card"));
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*png);

    const auto fallback = CardActionHelper::_generateQrCodeImageFallback(QStringLiteral("upi://pay?pa=kumar@bank"), 0);
    ASSERT_TRUE(fallback);
    const QImage image = QImage::fromData(*fallback);
    EXPECT_EQ(image.size(), QSize(400, 400));
    // 5,000 of 260 × 260 = 67,600 pixels is the same share of about 7% as asked of the full card.
    EXPECT_GT(darkPixels(image, QRect(70, 70, 260, 260)), 5'000);
}

TEST_F(CardFilesTest, TheQrCardShowsOnlyTheLinesItHasDataFor)
{
    EXPECT_EQ(CardActionHelper::qrCardTexts(std::nullopt, std::nullopt, std::nullopt, std::nullopt), QStringList{"Scan to Make Payment"});
    // An amount of 0 is treated like a missing one and gets no "Amount" line.
    EXPECT_EQ(CardActionHelper::qrCardTexts(std::nullopt, 0.0, std::nullopt, std::nullopt), QStringList{"Scan to Make Payment"});
    const QStringList full = CardActionHelper::qrCardTexts(QStringLiteral("Kumar Auto"), 250.0, QStringLiteral("Pune"), QStringLiteral("Garage"));
    // Four pieces of data and the fixed payment line make five. The name comes first and the
    // amount third.
    ASSERT_EQ(full.size(), 5);
    EXPECT_EQ(full[0], "Kumar Auto");
    EXPECT_TRUE(full[2].startsWith(QLatin1String("Amount: ")));
    // Without a profile holder the business identity is empty: no made-up name or address.
    const auto identity = CardActionHelper::businessIdentity();
    EXPECT_FALSE(identity.name || identity.subtitle || identity.address || identity.logoUrl);
}

TEST_F(CardFilesTest, ALogoThatNeverAnswersDelaysTheCardAtMostFiveSeconds)
{
    auto gate = std::make_shared<ReplyGate>();
    // The held reply stands for a logo server that accepts the request and then stays silent.
    server.reply("GET", "logo.png", FakeReply::text("x", "image/png").heldBy(gate));
    std::optional<QByteArray> png;
    bool done = false;
    // The coroutine writes through pointers to locals of this test, which works because the test
    // waits for `done` before they go out of scope.
    bx::startDetached(
        [](std::optional<QByteArray>* out, bool* done, QString logo) -> QCoro::Task<> {
            *out = co_await CardActionHelper::generateQrCodeImage(QStringLiteral("upi://pay"), std::nullopt, std::nullopt, std::nullopt, logo, std::nullopt);
            *done = true;
        }(&png, &done, server.url(QStringLiteral("logo.png"))),
        QStringLiteral("card"));
    ASSERT_TRUE(server.waitForRequests(1));
    // One millisecond before the limit the card must still be waiting, and the last millisecond
    // must release it, which pins the limit exactly.
    clock.clock.advance(CardActionHelper::kLogoWaitMs - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    clock.clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // The card is made without the logo; a missing picture is no reason to fail.
    EXPECT_TRUE(png);
    // Lets the held request finish, since TearDown waits for requests in flight to reach zero.
    gate->open();
}

TEST_F(CardFilesTest, ViewingOpensTheRouteWhenNarrowAndTheHomeOverlayWhenWide)
{
    QVariant opened;
    bx::Navigation::addRoute(bx::Route{QStringLiteral("/pdf-viewer"), [&opened](const bx::RouteSettings& s) {
                                           opened = s.arguments;
                                           return new QWidget;
                                       }});
    int handed = 0;
    // A form receives the viewer and owns it from then on, so this one deletes it after counting.
    const WebDesktopForm form = [&handed](QWidget* viewer) {
        ++handed;
        delete viewer;
    };
    openWindow(390);
    PdfRecord r = job();
    // With the trailing space the title comes out in its "Est" form, with the vehicle first,
    // whereas the share test's plain "Delivered" gives a name that starts with "INV 12".
    r.status = QStringLiteral("Delivered ");
    bx::startDetached(CardActionHelper::handlePdfView(r, false, form), QStringLiteral("view"));
    ASSERT_TRUE(waitUntil([&] { return opened.isValid(); }));
    const QVariantMap args = opened.toMap();
    EXPECT_EQ(args.value("pdfUrl").toString(), "https://example.test/inv/12.pdf");
    EXPECT_EQ(args.value("pdfDownloadUrl").toString(), "");
    EXPECT_EQ(args.value("title").toString(), "Est AB12CD3456 Job Card No 7 INV 12 Ravi");
    // In a narrow window the route is used even though the caller supplied a form.
    EXPECT_EQ(handed, 0);

    // Wide: the home's overlay takes the viewer and its close clears it.
    host.reset();
    openWindow(1280);
    QPointer<QWidget> inOverlay;
    int cleared = 0;
    // homeOverlay() returns a reference to shared state. The old value is copied here and put back
    // at the end, because the callbacks set below refer to locals of this test.
    const HomeOverlay home = CardActionHelper::homeOverlay();
    CardActionHelper::homeOverlay() = {.show = [&](QWidget* viewer) {
                                           // The viewer becomes a child of the window because
                                           // click() searches there for its close button.
                                           viewer->setParent(host.get());
                                           viewer->setGeometry(host->rect());
                                           viewer->show();
                                           // The QPointer turns null when the viewer is deleted,
                                           // which lets the test see the removal and makes a
                                           // repeated clear delete nothing.
                                           inOverlay = viewer;
                                           return true;
                                       },
                                       .clear = [&] {
                                           ++cleared;
                                           delete inOverlay.data();
                                       },
                                       .selectedTabLabel = [] { return std::optional<QString>(QStringLiteral("Job Card")); }};
    server.reply("GET", "inv/12.pdf", FakeReply::text("%PDF-1.4\n", "application/pdf"));
    r.pdfUrl = server.url(QStringLiteral("inv/12.pdf"));
    finish(CardActionHelper::handlePdfView(r));
    ASSERT_TRUE(inOverlay);
    auto* viewer = qobject_cast<PDFViewerScreen*>(inOverlay.data());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->props().embedded);
    EXPECT_EQ(viewer->trailText(), "Job Card  ›  PDF View");
    // The viewer loads the document on its own after opening, so that request is left to finish
    // before the viewer is closed.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    click("pdfViewerClose");
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(inOverlay);
    // With a form of its own the caller gets the viewer.
    finish(CardActionHelper::handlePdfView(r, false, form));
    // The window is still wide and the overlay still set, so the count shows that a caller's form
    // is preferred to the overlay.
    EXPECT_EQ(handed, 1);
    CardActionHelper::homeOverlay() = home;
}

TEST_F(CardFilesTest, PrintingDownloadsThroughTheRequestHelperWithoutJsonHeaders)
{
    RecordingPrintService printer;
    server.reply("GET", "missing.pdf", FakeReply::json("{}", 404));
    // finish() passes on the exception thrown in the coroutine. Reaching ADD_FAILURE means a 404
    // was taken for a document.
    try {
        finish(CardActionHelper::printPdfFromUrl(server.url(QStringLiteral("missing.pdf"))));
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Failed to download PDF: 404");
    }
    server.reply("GET", "doc.pdf", FakeReply::text("%PDF-1.4 bytes", "application/pdf"));
    finish(CardActionHelper::printPdfFromUrl(server.url(QStringLiteral("doc.pdf"))));
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].first, "%PDF-1.4 bytes");
    // "Document" is the job name used when the caller gives none, unlike the named invoice at the
    // end.
    EXPECT_EQ(printer.jobs[0].second, "Document");
    const ReceivedRequest get = server.lastRequest();
    EXPECT_FALSE(get.hasHeader("Accept"));
    EXPECT_FALSE(get.hasHeader("Content-Type"));
    EXPECT_EQ(get.header("Authorization"), "Bearer token-1");
    // Another host gets neither the token nor the device identity.
    FakeServer foreign;
    foreign.reply("GET", "doc.pdf", FakeReply::text("%PDF-1.4", "application/pdf"));
    finish(CardActionHelper::printPdfFromUrl(foreign.url(QStringLiteral("doc.pdf")), QStringLiteral("Invoice 12")));
    EXPECT_FALSE(foreign.lastRequest().hasHeader("Authorization"));
    EXPECT_FALSE(foreign.lastRequest().hasHeader("x-device-id"));
    EXPECT_EQ(printer.jobs.back().second, "Invoice 12");
}

TEST_F(CardFilesTest, TheExportMenuExportsWithItsFormatAndNeverPutsTheTokenInTheAddress)
{
    // Qt's test mode moves the standard folders to test locations, so exported files do not end up
    // among the user's own.
    QStandardPaths::setTestModeEnabled(true);
    RecordingPrintService printer;
    server.reply("GET", "customer_export", FakeReply::text("xlsx-bytes", "application/octet-stream"));
    server.reply("GET", "customer_print", FakeReply::json("{}", 404));
    openWindow(1280);
    // Without extra parameters the Excel entry asks for format "excel"; a format among the extra
    // parameters wins, so the same entry then asks for "pdf".
    for (const auto& [extra, expected] : std::vector<std::pair<std::optional<QVariantMap>, std::string>>{
             {std::nullopt, "excel"}, {QVariantMap{{QStringLiteral("format"), QStringLiteral("pdf")}}, "pdf"}}) {
        QPushButton* menuButton = CardActionHelper::buildExportMenu({.endpoint = QStringLiteral("customer_export"), .extraParams = extra}, host.get());
        const QList<QAction*> actions = menuButton->menu()->actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->text(), "Excel File");
        EXPECT_EQ(actions[3]->text(), "Whatsapp");
        // Clears the previous round's request, so that waiting for one request means the one this
        // round sends.
        server.clearRequests();
        actions[0]->trigger();
        ASSERT_TRUE(server.waitForRequests(1));
        // The export must be over before the button that started it is deleted at the end of the
        // round.
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        const ReceivedRequest get = server.lastRequest();
        EXPECT_EQ(get.queryParam("format"), expected);
        EXPECT_FALSE(get.hasQueryParam("userToken"));
        EXPECT_TRUE(get.hasQueryParam("x-device-id"));
        EXPECT_EQ(get.header("Authorization"), "Bearer token-1");
        delete menuButton;
    }
    // The token must not appear in the log either, where a logged address or header would show it.
    EXPECT_TRUE(linesWith(QStringLiteral("token-1")).isEmpty());
    // Compares the beginning alone, because the rest of the toast is the path of the saved file.
    ASSERT_TRUE(waitUntil([&] { return lastToast().rfind("success: Saved to ", 0) == 0; }));

    // Print answered 404 shows the failure where the menu started it.
    QPushButton* menuButton = CardActionHelper::buildExportMenu({.endpoint = QStringLiteral("customer_print")}, host.get());
    menuButton->menu()->actions()[2]->trigger();
    ASSERT_TRUE(waitUntil([&] { return lastToast() == "error: Failed to download PDF: 404"; }));
    EXPECT_TRUE(printer.jobs.empty());
    // Callbacks replace the defaults; no options and no voucher setting: an empty menu.
    int excel = 0;
    // The voucher entry is put in front of the four usual ones, so Excel moves from position 0 to
    // 1.
    QPushButton* own = CardActionHelper::buildExportMenu({.onExcel = [&] { ++excel; }, .onVoucherSetting = [] {}}, host.get());
    ASSERT_EQ(own->menu()->actions().size(), 5);
    EXPECT_EQ(own->menu()->actions()[0]->text(), "Voucher Setting");
    own->menu()->actions()[1]->trigger();
    EXPECT_EQ(excel, 1);
    EXPECT_TRUE(CardActionHelper::buildExportMenu({.showExportOptions = false}, host.get())->menu()->actions().isEmpty());
    EXPECT_EQ(CardActionHelper::exportParams(QVariantMap{{QStringLiteral("format"), QStringLiteral("pdf")}}, QStringLiteral("excel")).value("format"), "pdf");
    // Test mode applies to the whole process, so it is switched off again for the tests that
    // follow.
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(CardFilesTest, ActivityAndHistoryOpenAsASheetBelow760AndADialogFrom760)
{
    server.reply("POST", "garage_shop_activity_list", FakeReply::json(R"({"status":1,"data":[]})"));
    server.reply("POST", "repair_history_list", FakeReply::json(R"({"status":1,"repair_history":[]})"));
    const Card order{};
    // The two widths lie on either side of the limit: 759 still gives a sheet, 760 is the first to
    // give a dialog.
    for (const int width : {759, 760}) {
        // The old window is destroyed before the new one is built. Assigning in openWindow() alone
        // would create the new one first and have both alive for a moment.
        host.reset();
        openWindow(width);
        finish(CardActionHelper::handleActivity<Card>(QStringLiteral("order"), host.get(), order, cardId, {.getOrderId = cardId},
                                                      QStringLiteral("No data available for activity")));
        EXPECT_EQ(lastToast(), "error: No data available for activity");
        const Card card{.id = "7"};
        finish(CardActionHelper::handleActivity<Card>(QStringLiteral("job_sheet"), host.get(), card, cardStatus, {.getJobsheetId = cardId}));
        // The empty name matches children by type alone, so the widget is found without an object
        // name.
        ASSERT_TRUE(waitUntil([&] { return shown<ActivityWidget>({}) != nullptr; })) << width;
        auto& overlays = bx::OverlayTracker::instance();
        EXPECT_EQ(overlays.isDialogOpen(), width >= 760) << width;
        EXPECT_EQ(overlays.isBottomSheetOpen(), width < 760) << width;
        EXPECT_EQ(shown<ActivityWidget>({})->params().jobsheetId, std::optional<QString>("7"));
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        saveScreenshot(host.get(), QStringLiteral("card_actions/activity_%1").arg(width));
        AppDialogHelper::maybePop();
        // The dialog launcher holds a short pause after a close. Letting it run out here keeps it
        // from affecting the history opened next.
        releaseDialogLock();
        finish(CardActionHelper::handleHistory<Card>(host.get(), card, cardId, cardStatus));
        ASSERT_TRUE(waitUntil([&] { return shown<HistoryWidget>({}) != nullptr; }));
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        AppDialogHelper::maybePop();
        releaseDialogLock();
    }
    // The salesman openers need a profile id.
    finish(CardActionHelper::handleSalesmanUserHistory<Card>(host.get(), order, cardStatus, cardId));
    // The card passed to the opener has no id, so nothing may open. The dialogs of the loop are
    // closed by then, which makes this check meaningful.
    EXPECT_FALSE(bx::OverlayTracker::instance().isDialogOpen());
}

TEST_F(CardFilesTest, ScreensAtBothWidths)
{
    storeProfile("12");
    // The path ends in the profile id stored above. A session that is not ready leads to the
    // option dialog photographed below.
    gateway.reply("GET", "status/brontivex_profile_12", FakeReply::json(R"({"ready":false})"));
    GarageVehicleListData vehicle;
    vehicle.id = 31;
    // Two customers make the call ask which one is meant. The second has no name, so the sheet is
    // also pictured with an incomplete row.
    vehicle.customerInfo = QList<VehicleCustomerInfo>{{.id = 1, .username = "Ravi Kumar", .countryCode = "+91", .phoneno = "9000000001"},
                                                      {.id = 2, .countryCode = "+44", .phoneno = "7700900123"}};
    const auto none = [](const GarageVehicleListData&) { return std::optional<QString>(); };
    for (const int width : {1280, 390}) {
        host.reset();
        openWindow(width);
        const QString suffix = QString::number(width);
        finish(CardActionHelper::handleWhatsApp<Card>(Card{.id = "7", .phone = "9876543210"}, cardCode, cardId, cardPhone, QStringLiteral("jobcard")));
        ASSERT_TRUE(waitShown("whatsAppOptionDialog"));
        // This wait runs on real time, not on the test's clock, and lets the dialog settle before
        // the picture is taken.
        QTest::qWait(350);
        saveScreenshot(host.get(), QStringLiteral("card_actions/option_dialog_") + suffix);
        click("whatsAppDialogClose");
        releaseDialogLock();

        // The call stays pending until a customer is chosen, so it runs detached and the sheet is
        // closed from here instead.
        bx::startDetached(CardActionHelper::handleCall<GarageVehicleListData>(vehicle, none), QStringLiteral("call"));
        ASSERT_TRUE(waitShown("customerSelectionSheet"));
        QTest::qWait(350);
        saveScreenshot(host.get(), QStringLiteral("card_actions/customer_sheet_") + suffix);
        AppDialogHelper::maybePop();
        releaseDialogLock();

        CardActionHelper::_showPdfLoadingDialog(QStringLiteral("Preparing WhatsApp PDF..."), QStringLiteral("Downloading document, please wait..."));
        EXPECT_EQ(loadingDialogs(), 1);
        saveScreenshot(host.get(), QStringLiteral("card_actions/loading_dialog_") + suffix);
        // The helper remembers an open loading dialog beyond this window, so it is dismissed
        // before the next width opens its own.
        CardActionHelper::_dismissPdfLoadingDialog();

        QPushButton* menu = CardActionHelper::buildExportMenu({.endpoint = QStringLiteral("customer_export"), .onVoucherSetting = [] {}}, host->navigator->currentPage());
        menu->move(width - 60, 20);
        menu->show();
        // popup() returns at once, whereas exec() would block until an entry is chosen.
        menu->menu()->popup(menu->mapToGlobal(QPoint(0, menu->height())));
        QTest::qWait(100);
        const QString path = outputPath(QStringLiteral("card_actions/export_menu_") + suffix);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // An open menu is a window of its own and would be missing from a picture of the host, so
        // it is grabbed separately.
        EXPECT_TRUE(menu->menu()->grab().save(path));
        menu->menu()->hide();
        delete menu;
    }
}

} // namespace
