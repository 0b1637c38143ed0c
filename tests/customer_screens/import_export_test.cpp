// The customer master's bulk import and sample-file export: the file kinds, the upload, the
// replies' toasts, the reload after an accepted import, the loading dialog, and the export
// choices, which fetch the file inside the program and hand the local copy on.

#include "tests/customer_screens/customer_screens_support.h"

#include "app/widget/dialog/app_dialog_helper.h"

#include <QCoroTask>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <stdexcept>

using namespace customer_screens;

namespace customer_import_test {

QCoro::Task<std::optional<QString>> chosen(QString path) { co_return path; }

class CustomerImportTest : public CustomerScreensTest {
protected:
    void SetUp() override
    {
        CustomerScreensTest::SetUp();
        CustomListController::settings().isCustomerImport.set(true);
    }
    // Writes a few bytes that are no real workbook: in these tests the file name's ending decides
    // whether it is sent. The file is closed when the function returns, so its content is on disk
    // before the import reads it.
    QString sheet(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK-sheet");
        return path;
    }
    void pick(const QString& path)
    {
        // The path is captured by value because the picker runs during the import, after pick()
        // has returned.
        ImportExportController::setFilePicker([path](QWidget*) { return chosen(path); });
    }
    // Runs the import and waits for its reply.
    void importNow(CustomerList* s)
    {
        // The import is only started here. The first settle() lets the picker and the upload get
        // going, and the one after the replies lets the toast and the dialog catch up. A failed
        // ASSERT leaves this helper, not the test that called it.
        s->onImport();
        settle();
        ASSERT_TRUE(waitForReplies());
        settle();
    }

    // The directory and the sheets in it are removed with the fixture, so paths from sheet() are
    // good for one test.
    QTemporaryDir dir;
};

TEST_F(CustomerImportTest, OnlyASpreadsheetIsUploadedAsExcelFileToTheCustomerImport)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    // The accepting reply is in place before the csv is tried, so the count of 0 below comes from
    // the file being refused and not from a missing reply.
    server.reply("POST", "customer_import", FakeReply::json(R"({"status":1,"message":"12 customers imported"})"));
    pick(sheet("customers.csv"));
    importNow(s);
    EXPECT_EQ(sent("customer_import"), 0u) << "a comma-separated file is not sent";

    pick(sheet("customers.xls"));
    // Also drops the list requests made when the screen opened; otherwise the reload count further
    // down would not start at 0.
    server.clearRequests();
    importNow(s);
    ASSERT_EQ(sent("customer_import"), 1u);
    const auto request = server.requestsTo("/api/customer_import").at(0);
    ASSERT_NE(request.part("excel_file"), nullptr);
    EXPECT_EQ(request.part("excel_file")->filename, "customers.xls");
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, QStringLiteral("12 customers imported"));

    // Page 1 again half a second after the accepted import, not before.
    EXPECT_EQ(sent("customer_list"), 0u);
    // Stops 25 ms short of the delay; the 30 ms that follow end 5 ms past it. With half a second
    // that is 475 and then 505 ms.
    later(CustomerList::kImportReloadDelayMs - 25);
    EXPECT_EQ(sent("customer_list"), 0u);
    later(30);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("customer_list"), 1u) << bodies("customer_list");
    // A missing page reads as 0, so this fails as well if the reload sends no page.
    EXPECT_EQ(lastBody("customer_list").value("page", 0), 1);
}

TEST_F(CustomerImportTest, RefusalsServerErrorsAndFailuresSayWhatHappenedAndReloadNothing)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    const QString path = sheet("customers.xlsx");
    // A refusal with an error file and no message gets the fixed text, and a refusal with a
    // message shows that message. For status 500 the body's "oops" is ignored and the code is
    // shown instead.
    const struct {
        FakeReply reply;
        QString text;
    } cases[] = {
        {FakeReply::json(R"({"status":0,"error_file_url":"https://files.example.com/errors.xlsx"})"),
         QStringLiteral("Import failed due to validation errors. Please download and check the error file.")},
        {FakeReply::json(R"({"status":0,"message":"Row 4: mobile missing"})"), QStringLiteral("Row 4: mobile missing")},
        {FakeReply::json(R"({"message":"oops"})", 500), QStringLiteral("Server error (500)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        pick(path);
        server.reply("POST", "customer_import", c.reply);
        server.clearRequests();
        importNow(s);
        ASSERT_EQ(sent("customer_import"), 1u);
        ASSERT_TRUE(toast());
        EXPECT_EQ(toast()->kind, feature_test::Toast::Kind::Error);
        EXPECT_EQ(toast()->text, c.text);
        // Waits well past the reload delay, since a reload that was wrongly planned would not show
        // up any earlier.
        later(CustomerList::kImportReloadDelayMs + 100);
        EXPECT_EQ(sent("customer_list"), 0u);
        closeToasts();
    }

    // The co_return is never reached, but it makes the lambda a coroutine. The exception is thus
    // kept in the task and comes out where the import awaits it, and its text ends up after
    // "Import failed: ".
    ImportExportController::setFilePicker([](QWidget*) -> QCoro::Task<std::optional<QString>> {
        throw std::runtime_error("no file dialog here");
        co_return std::nullopt;
    });
    server.clearRequests();
    importNow(s);
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, QStringLiteral("Import failed: no file dialog here"));
    EXPECT_EQ(sent("customer_import"), 0u);
}

TEST_F(CustomerImportTest, TheImportClosesItsOwnLoadingDialogAndLeavesAnotherOpen)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    pick(sheet("customers.xlsx"));
    // The gate holds back the reply, which keeps the upload running while the dialog is looked at.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "customer_import", FakeReply::json(R"({"status":1,"message":"done"})").heldBy(gate));
    s->onImport();
    ASSERT_TRUE(server.waitForRequests(1));
    settle();
    EXPECT_NE(host->visible(QStringLiteral("importLoadingDialog")), nullptr) << "the spinner covers the upload";
    AppDialogHelper::maybePop();
    settle();
    EXPECT_NE(host->visible(QStringLiteral("importLoadingDialog")), nullptr) << "the back action does not close it";
    gate->open();
    // The loading flag is the sign that the import has finished; only then must its dialog be
    // gone.
    ASSERT_TRUE(waitUntil([&] { return !s->importExportController()->isLoading.peek(); }));
    settle();
    EXPECT_EQ(host->visible(QStringLiteral("importLoadingDialog")), nullptr);

    // Another dialog is open: the import shows none of its own and closes nothing.
    later(AppDialogHelper::kLockReleaseMs + 10);
    auto* other = new QLabel(QStringLiteral("Another dialog"));
    other->setObjectName(QStringLiteral("otherDialog"));
    // The dialog's task is not awaited, as the test has to go on while the dialog stays open.
    bx::startDetached(AppDialogHelper::showDialog([other] { return other; }, host.get()), QStringLiteral("other dialog"));
    settle();
    ASSERT_NE(host->visible(QStringLiteral("otherDialog")), nullptr);
    server.clearRequests();
    // A refusal is enough here: the import runs to its end without planning a reload.
    server.reply("POST", "customer_import", FakeReply::json(R"({"status":0,"message":"bad"})"));
    importNow(s);
    ASSERT_EQ(sent("customer_import"), 1u);
    EXPECT_NE(host->visible(QStringLiteral("otherDialog")), nullptr);
}

TEST_F(CustomerImportTest, ExportChoicesFetchTheFileInsideAndHandTheLocalCopyOn)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    // The address points back at the test server and carries the session token, so the test can
    // follow the download and look for the token wherever it must not appear.
    const std::string fileUrl = server.url(QStringLiteral("samples/customer_sample?userToken=token-1")).toStdString();
    server.reply("POST", "customer_sample_file_export",
                 FakeReply::json(ordered_json{{"status", 1}, {"message", "ready"}, {"file_url", fileUrl}}.dump()));
    // The same PDF body answers every choice, the excel ones too; the checks look at the format
    // asked for and at the local copy, not at the content.
    server.reply("GET", "/api/samples/customer_sample", FakeReply::text("%PDF-1.4 sample", "application/pdf"));
    struct Handled {
        QString path, action, title;
    };
    std::vector<Handled> handled;
    // Records into the vector by reference, so the vector has to outlive every export that may
    // call the handler.
    ImportExportController::setLocalFileHandler(
        [&handled](const QString& path, const QString& action, const QString& title) { handled.push_back({path, action, title}); });

    // Format and action are separate: "print" and "pdf" both ask for a pdf but end in "print" and
    // "view", while "whatsapp" and "excel" both ask for excel and end in "whatsapp" and
    // "download".
    const struct {
        const char* choice;
        const char* format;
        const char* action;
    } cases[] = {{"print", "pdf", "print"}, {"whatsapp", "excel", "whatsapp"}, {"pdf", "pdf", "view"}, {"excel", "excel", "download"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        server.clearRequests();
        handled.clear();
        s->onExport(QString::fromLatin1(c.choice));
        // Two requests make one export: the POST that returns the address and the GET that fetches
        // the file.
        ASSERT_TRUE(server.waitForRequests(2));
        ASSERT_TRUE(waitForReplies());
        settle();
        EXPECT_EQ(lastBody("customer_sample_file_export").value("format", ""), c.format);
        ASSERT_EQ(handled.size(), 1u);
        EXPECT_EQ(handled[0].action, QString::fromLatin1(c.action));
        EXPECT_EQ(handled[0].title, QStringLiteral("Customer Sample"));
        EXPECT_FALSE(handled[0].path.contains(QStringLiteral("token-1"))) << "a local file, not the session address";
        EXPECT_TRUE(QFile::exists(handled[0].path));
    }
    EXPECT_TRUE(launcher.opened.empty()) << "nothing reaches the launcher";
    EXPECT_TRUE(linesWith(QStringLiteral("token-1")).isEmpty()) << "the session never reaches the log in clear";

    // Parties take the same road under their own title.
    handled.clear();
    // Goes to the controller directly with a format and an action, so no choice name is translated
    // on the way.
    bx::startDetached(s->importExportController()->exportAccountsParty(QStringLiteral("pdf"), QStringLiteral("download"), s), QStringLiteral("party"));
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].title, QStringLiteral("Account Party Sample"));
    // The requests were last cleared at the start of the "excel" pass, so that pass's POST is
    // still counted next to this one.
    EXPECT_EQ(server.requestsTo("/api/customer_sample_file_export").size(), 2u) << "the last customer export and the party's";

    // The pair says "download" although the handler gets "view" for the same choice in the table
    // above, so the requested action and the one handed on must not be taken for the same value.
    EXPECT_EQ(CustomerList::exportRequest(QStringLiteral("pdf")), std::make_pair(QStringLiteral("pdf"), QStringLiteral("download")));
}

} // namespace customer_import_test
