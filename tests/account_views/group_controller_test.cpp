// The account group controller against the fake server: the form's checks stop a save before
// any request, the body holds exactly what the form shows, a save or delete runs once per
// press, a refusal keeps the form, and exports stay inside the program.

#include "tests/account_views/account_views_support.h"

#include "app/utils/helper/print_service.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"

#include <QDir>
#include <QStandardPaths>

using namespace account_views_test;
using bx::test::FakeReply;
using bx::test::ReplyGate;

namespace {

// Puts itself in place of the current print service for as long as it lives and puts the former
// one back when destroyed, so a test only needs a local variable.
class RecordingPrintService final : public PrintService {
public:
    RecordingPrintService() : m_previous(PrintService::setInstance(this)) {}
    ~RecordingPrintService() override { PrintService::setInstance(m_previous); }
    // Finishes without suspending, so the job is already recorded when the caller's await returns.
    QCoro::Task<> printPdf(QByteArray bytes, QString jobName) override
    {
        jobs.push_back({bytes, jobName});
        co_return;
    }
    std::vector<std::pair<QByteArray, QString>> jobs;

private:
    // Kept only to be put back; not owned.
    PrintService* m_previous;
};

// Every test here starts with a window open, a group list of one row (CASH) and a server that
// accepts saves. A test that needs another answer sets its own reply for the same path, which
// takes over from then on.
class GroupControllerTest : public AccountViewsTest {
protected:
    void SetUp() override
    {
        AccountViewsTest::SetUp();
        openHost();
        server.reply("POST", "group_name_list", FakeReply::json(listReply(ordered_json::array({group(7, "CASH", "CURRENT ASSETS", "ASSETS")}))));
        server.reply("POST", "group_name_add_update", FakeReply::json(R"({"status":1,"message":"Group added successfully"})"));
    }

    // The under groups CURRENT ASSETS (3), CASH (7) under it and LOANS (9), loaded.
    AccountGroupController* loaded()
    {
        // The nested reply is flattened in order, so tests can rely on index 0 being CURRENT
        // ASSETS (3), index 1 CASH (7) and index 2 LOANS (9).
        server.reply("POST", "under_group_name_list",
                     FakeReply::json(underReply(ordered_json::array(
                         {{{"main_group", "ASSETS"},
                           {"group", ordered_json::array({group(3, "CURRENT ASSETS", nullptr, nullptr), group(7, "CASH", "CURRENT ASSETS", nullptr, true, 1, 3)})}},
                          {{"main_group", "LIABILITIES"}, {"group", ordered_json::array({group(9, "LOANS", nullptr, nullptr)})}}}))));
        auto* c = groups();
        // Runs the load to its end, so the lists are filled when the controller is returned.
        bx::test::run(c->fetchUnderGroups());
        return c;
    }
    // Takes the last element, so at least one save request must have reached the server before
    // this is called.
    ordered_json lastSave() const { return server.requestsTo("group_name_add_update").back().json(); }
};

TEST_F(GroupControllerTest, UnderGroupsComeFromTheGroupedReplyWithAnEmptyBody)
{
    auto* c = loaded();
    const auto sent = server.requestsTo("under_group_name_list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json(), ordered_json::object());
    ASSERT_EQ(c->underGroups.peek().size(), 3);
    // The CASH row carries no main group of its own; "ASSETS" comes from the element that encloses
    // it.
    EXPECT_EQ(c->underGroups.peek()[1].mainGroupName, QStringLiteral("ASSETS"));
    EXPECT_EQ(c->filteredUnderGroups.peek().size(), 3);
    EXPECT_FALSE(c->isLoading.peek());

    // A status other than the number 1 keeps what was loaded.
    server.reply("POST", "under_group_name_list", FakeReply::json(R"({"status":"1","data":[]})"));
    // The reply has an empty data array, so if the text "1" were accepted the list would drop from
    // 3 to 0.
    bx::test::run(c->fetchUnderGroups());
    EXPECT_EQ(c->underGroups.peek().size(), 3);
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching under groups: ")).size(), 1) << "a reply that does not read is logged";
}

TEST_F(GroupControllerTest, ChecksStopTheSaveBeforeAnyRequest)
{
    auto* c = groups();
    // The name is checked before the sequence: the second row has a good sequence and still
    // reports the name. A name of blanks counts as empty, and a sequence must be a whole number,
    // so both 12a and 3.5 fail.
    const struct {
        const char* name;
        const char* sequence;
        const char* message;
    } cases[] = {
        {"   ", "", "Please enter Group Name"},
        {"", "12", "Please enter Group Name"},
        {"PETTY", "12a", "Please enter a valid number for Sequence"},
        {"PETTY", "3.5", "Please enter a valid number for Sequence"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name + std::string("/") + k.sequence);
        // The log and the form are cleared for each row, so the exact comparison below also proves
        // that one press shows one toast and not one for each field.
        messages->shown.clear();
        c->resetForm();
        c->nameController->setText(QString::fromUtf8(k.name));
        c->sequenceController->setText(QString::fromUtf8(k.sequence));
        EXPECT_FALSE(bx::test::run(c->saveGroup(host.get(), std::nullopt, [] {})));
        EXPECT_EQ(messages->shown, (QList<ShownMessage>{{QStringLiteral("error"), QString::fromUtf8(k.message)}}));
        EXPECT_FALSE(c->validateGroupForm());
    }
    // Checked after the loop, so it covers all four rows at once.
    EXPECT_TRUE(server.requestsTo("group_name_add_update").empty());
    // The last row leaves the name as PETTY, so the second half is false and the name must no
    // longer be marked in error.
    EXPECT_TRUE(c->nameError.peek() == false || c->nameController->text().trimmed().isEmpty());
}

TEST_F(GroupControllerTest, TheBodyHoldsTheTrimmedTextsAndDropsEmptyOnes)
{
    auto* c = loaded();
    c->resetForm();
    EXPECT_TRUE(c->nameError.peek()) << "the add form opens with the name in error";
    c->nameController->setText(QStringLiteral("  PETTY CASH "));
    c->sequenceController->setText(QStringLiteral(" 7 "));
    // Index 0 is CURRENT ASSETS, hence the under_group_id of 3 in the body below.
    c->chooseUnderGroup(c->underGroups.peek()[0]);
    int saved = 0;
    EXPECT_TRUE(bx::test::run(c->saveGroup(host.get(), std::nullopt, [&saved] { ++saved; })));
    // Ids and numbers travel as text: " 7 " becomes "7" and the id 3 becomes "3". The display name
    // was left empty, so its key is absent, and a new group has no group_id. The comparison of
    // ordered_json also takes the order of the keys into account.
    EXPECT_EQ(lastSave(), (ordered_json{{"name", "PETTY CASH"}, {"under_group_id", "3"}, {"sequence", "7"}}));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(messages->shown.back(), (ShownMessage{QStringLiteral("success"), QStringLiteral("Group added successfully")}));

    // Editing group 12 with its under group cleared sends no under_group_id at all.
    AccountMasterData edited;
    edited.id = 12;
    edited.name = QStringLiteral("PETTY CASH");
    edited.underGroupId = 3;
    edited.underGroupName = QStringLiteral("CURRENT ASSETS");
    edited.groupDisplayName = QStringLiteral("PETTY");
    // Loads the record into the form, including the id of its under group, so the clearing that
    // follows has something to remove.
    c->populateForm(edited);
    EXPECT_EQ(c->selectedUnderGroupId.peek(), 3);
    c->clearUnderGroup();
    EXPECT_TRUE(bx::test::run(c->saveGroup(host.get(), 12, [] {})));
    // The id passed to saveGroup is what adds group_id and makes this an edit. The record had no
    // sequence, so that key is missing too.
    EXPECT_EQ(lastSave(), (ordered_json{{"name", "PETTY CASH"}, {"group_display_name", "PETTY"}, {"group_id", "12"}}));
}

TEST_F(GroupControllerTest, TypingOverTheChosenGroupLetsItGoAndAGroupIsNeverOfferedUnderItself)
{
    auto* c = loaded();
    c->resetForm();
    c->nameController->setText(QStringLiteral("PETTY"));
    c->chooseUnderGroup(c->underGroups.peek()[0]);
    EXPECT_EQ(c->selectedUnderGroupId.peek(), 3);
    // CASH is itself the name of a loaded group, yet typing it does not select group 7: only
    // chooseUnderGroup sets the id.
    c->underGroupController->setText(QStringLiteral("CASH"));
    EXPECT_EQ(c->selectedUnderGroupId.peek(), std::nullopt) << "the text no longer names CURRENT ASSETS";
    EXPECT_FALSE(c->underGroupValid.peek());
    // The text that matches no choice does not block the save; the group is sent without a parent.
    EXPECT_TRUE(bx::test::run(c->saveGroup(host.get(), std::nullopt, [] {})));
    EXPECT_FALSE(lastSave().contains("under_group_id"));

    // Group 7 (CASH) in its own form: offered neither at opening nor by a search.
    AccountMasterData cash = c->underGroups.peek()[1];
    // The id of the record put into the form, 7 here, is what the offered list leaves out from now
    // on.
    c->populateForm(cash);
    // A group without an id would show up as -1 instead of being skipped, so the comparisons below
    // would notice it.
    const auto ids = [c] {
        QList<qint64> out;
        for (const AccountMasterData& g : c->filteredUnderGroups.peek())
            out << g.id.value_or(-1);
        return out;
    };
    EXPECT_EQ(ids(), (QList<qint64>{3, 9}));
    c->filterUnderGroups(QStringLiteral("cas"));
    // CASH is the only group that "cas" matches, and it is the one being edited, so nothing
    // remains.
    EXPECT_EQ(ids(), QList<qint64>{});
    c->filterUnderGroups(QStringLiteral("cur"));
    EXPECT_EQ(ids(), QList<qint64>{3});
    // The hierarchy text the form filled keeps the group.
    EXPECT_EQ(c->selectedUnderGroupId.peek(), 3);
    // The reset ends the edit of group 7, so it may be offered again. The same search that gave
    // only 3 now gives 3 and 7.
    c->resetForm();
    c->filterUnderGroups(QStringLiteral("cur"));
    EXPECT_EQ(ids(), (QList<qint64>{3, 7})) << "CASH - CURRENT ASSETS holds it too";
}

// The order of loading and filling matters here. Filled first, the form knows only the id 7 and
// has no name for it; the later load then supplies the plain name. Filled after the load, it can
// build the whole text: name, parent, and main group in brackets.
TEST_F(GroupControllerTest, ARecordWithOnlyAnUnderGroupIdShowsItsHierarchyOnceLoaded)
{
    auto* c = groups();
    AccountMasterData g;
    g.id = 20;
    g.name = QStringLiteral("TILL");
    g.underGroupId = 7;
    c->populateForm(g);
    EXPECT_EQ(c->underGroupController->text(), QString()) << "nothing to show before the under groups load";
    // Returns the same controller that was filled above, so the load meets a form with an id and
    // an empty text field.
    c = loaded();
    EXPECT_EQ(c->underGroupController->text(), QStringLiteral("CASH")) << "the load fills the empty field";
    c->populateForm(g);
    EXPECT_EQ(c->underGroupController->text(), QStringLiteral("CASH - CURRENT ASSETS [ASSETS]"));
    EXPECT_EQ(c->selectedUnderGroupId.peek(), 7);
    // The record has no sequence, which must show as an empty field and not as 0.
    EXPECT_EQ(c->sequenceController->text(), QString());
}

// Goes through three kinds of failure in turn: a refusal with a message, one without, and a body
// that is not JSON. The name typed at the start is kept through the first, so the later saves pass
// the form's checks without refilling.
TEST_F(GroupControllerTest, ARefusalIsShownAndKeepsTheFormAndTransportFailuresSayTryAgain)
{
    auto* c = groups();
    c->resetForm();
    c->nameController->setText(QStringLiteral("PETTY"));
    int saved = 0;
    // The status is the text "1" and not the number, so this is a refusal despite how it looks,
    // and the server's message is shown as an error.
    server.reply("POST", "group_name_add_update", FakeReply::json(R"({"status":"1","message":"Name already taken"})"));
    EXPECT_FALSE(bx::test::run(c->saveGroup(host.get(), std::nullopt, [&saved] { ++saved; })));
    EXPECT_EQ(messages->shown.back(), (ShownMessage{QStringLiteral("error"), QStringLiteral("Name already taken")}));
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(c->nameController->text(), QStringLiteral("PETTY"));

    // There is no message in this body, so the fixed words take its place.
    server.reply("POST", "group_name_add_update", FakeReply::json(R"({"status":0})", 422));
    EXPECT_FALSE(bx::test::run(c->saveGroup(host.get(), std::nullopt, [] {})));
    EXPECT_EQ(messages->shown.back().text, QStringLiteral("Failed to save group")) << "the body is read whatever the HTTP status";

    // HTML cannot be parsed as JSON, so the user gets the general words and the detail goes to the
    // log.
    server.reply("POST", "group_name_add_update", FakeReply::text("<html>", "text/html"));
    EXPECT_FALSE(bx::test::run(c->saveGroup(host.get(), std::nullopt, [] {})));
    EXPECT_EQ(messages->shown.back().text, QStringLiteral("An error occurred. Please try again."));
    // Exactly one line: the two refusals before it were answers that could be read and are not
    // logged as errors.
    EXPECT_EQ(linesWith(QStringLiteral("Error saving account group: ")).size(), 1);
    // The loading flag must be released on the failing paths too, or the form would stay busy.
    EXPECT_FALSE(c->isLoading.peek());
}

// Shows what happens when saveGroup gets no callback: it closes the page on top, and whoever
// opened that page receives true.
TEST_F(GroupControllerTest, WithoutOnSavedTheFormsPageClosesWithTrue)
{
    auto* c = groups();
    std::optional<QVariant> result;
    // A page below the form, so that closing the form leaves something to return to.
    host->push([] { return new QWidget; }, QStringLiteral("/list"));
    auto* navigator = host->navigator;
    bx::startDetached(
        [](bx::Navigator* n, std::optional<QVariant>* out) -> QCoro::Task<> {
            *out = co_await n->toPage([] { return new QWidget; }, QStringLiteral("/groupForm"));
        }(navigator, &result),
        QStringLiteral("form page"));
    // Lets the detached coroutine get its page onto the navigator, since the save closes the page
    // that is on top.
    QCoreApplication::processEvents();
    c->resetForm();
    c->nameController->setText(QStringLiteral("PETTY"));
    EXPECT_TRUE(bx::test::run(c->saveGroup(host.get(), std::nullopt)));
    // The awaiting coroutine may resume only after the save has returned, so its result is waited
    // for.
    ASSERT_TRUE(waitUntil([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, QVariant(true));
}

TEST_F(GroupControllerTest, ASecondPressWhileASaveRunsSendsNothing)
{
    auto* c = groups();
    c->resetForm();
    c->nameController->setText(QStringLiteral("PETTY"));
    // Holds back the server's answer until open() is called, which keeps the first save running
    // for as long as the test needs.
    const auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "group_name_add_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    bx::startDetached(c->saveGroup(host.get(), std::nullopt, [] {}), QStringLiteral("first save"));
    // Once the request has arrived, the first save is certainly under way; without this wait the
    // second press might not overlap it.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(c->isLoading.peek());
    // Returns at once while the first is still held. If it did send, the fixture's standing reply
    // would accept it and this would be true.
    EXPECT_FALSE(bx::test::run(c->saveGroup(host.get(), std::nullopt, [] {})));
    gate->open();
    ASSERT_TRUE(waitForReplies());
    // The reply having arrived does not mean that the coroutine has finished with it, so the end
    // of the save is waited for separately.
    ASSERT_TRUE(waitUntil([c] { return !c->isSaving(); }));
    EXPECT_EQ(server.requestsTo("group_name_add_update").size(), 1u);
    // The held reply has no message, so the controller uses its own words. The refused press put
    // no toast after it.
    EXPECT_EQ(messages->shown.back(), (ShownMessage{QStringLiteral("success"), QStringLiteral("Group saved successfully")}));
}

// Two loads share one loading flag. If each simply cleared it when done, the first to end would
// hide that the other still runs.
TEST_F(GroupControllerTest, LoadingCountsBothStartingLoadsUntilBothEnd)
{
    auto* c = groups();
    const auto groupsGate = std::make_shared<ReplyGate>();
    const auto underGate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "group_name_list", FakeReply::json(listReply(ordered_json::array())).heldBy(groupsGate));
    server.replyOnce("POST", "under_group_name_list", FakeReply::json(underReply(ordered_json::array())).heldBy(underGate));
    bx::startDetached(c->fetchGroups(), QStringLiteral("groups"));
    bx::startDetached(c->fetchUnderGroups(), QStringLiteral("under groups"));
    // Both requests must be waiting at their gates before one is released, so that the loads
    // really overlap.
    ASSERT_TRUE(server.waitForRequests(2));
    underGate->open();
    // One reply held and one request in flight means the under groups have been answered on the
    // client's side as well, so the flag is read at the moment that matters.
    ASSERT_TRUE(waitUntil([this] { return server.heldAtGate() == 1 && ApiHelper::requestsInFlight() == 1; }));
    EXPECT_TRUE(c->isLoading.peek()) << "the group list still loads";
    groupsGate->open();
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading.peek(); }));
}

TEST_F(GroupControllerTest, DeleteSendsTheIdAsTextAndReloadsOnlyWhenAccepted)
{
    auto* c = groups();
    server.reply("POST", "group_name_delete", FakeReply::json(R"({"status":0,"message":"Group in use"})"));
    EXPECT_FALSE(bx::test::run(c->deleteGroup(12, host.get())));
    EXPECT_EQ(server.requestsTo("group_name_delete").back().json(), (ordered_json{{"group_id", "12"}}));
    EXPECT_EQ(messages->shown.back(), (ShownMessage{QStringLiteral("error"), QStringLiteral("Group in use")}));
    // Gives a reload started by mistake the time to reach the server before the next line says
    // there was none.
    ASSERT_TRUE(waitForReplies());
    EXPECT_TRUE(server.requestsTo("group_name_list").empty());

    server.reply("POST", "group_name_delete", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(bx::test::run(c->deleteGroup(12, host.get())));
    EXPECT_EQ(messages->shown.back(), (ShownMessage{QStringLiteral("success"), QStringLiteral("Group deleted successfully")}));
    // The third request is the reload, after the two deletes. deleteGroup does not wait for it, so
    // the test does.
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(server.requestsTo("group_name_list").size(), 1u);
    // The reload fills the list controller, not the group controller; the one row is CASH from the
    // fixture's reply.
    EXPECT_EQ(lists()->groupNameList.peek().size(), 1);

    // Success needs HTTP 200 as well.
    server.reply("POST", "group_name_delete", FakeReply::json(R"({"status":1})", 500));
    EXPECT_FALSE(bx::test::run(c->deleteGroup(12, host.get())));
    EXPECT_EQ(messages->shown.back().text, QStringLiteral("Failed to delete group"));
    server.reply("POST", "group_name_add_update", FakeReply::json(R"({"status":1,"message":"Saved"})", 500));
    c->resetForm();
    c->nameController->setText(QStringLiteral("PETTY"));
    int saved = 0;
    // The same rule holds for saving: the body says 1, but HTTP 500 makes it a failure, so the
    // callback does not run and the server's "Saved" appears as an error.
    EXPECT_FALSE(bx::test::run(c->saveGroup(host.get(), std::nullopt, [&saved] { ++saved; })));
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(messages->shown.back(), (ShownMessage{QStringLiteral("error"), QStringLiteral("Saved")}));
}

TEST_F(GroupControllerTest, ExportsStayInsideTheProgramWithTheTokenInAHeader)
{
    QStandardPaths::setTestModeEnabled(true);
    // In place for the whole test, though only the export with the print action should reach it.
    RecordingPrintService printer;
    server.reply("GET", "group_name_list_export", FakeReply::text("a,b\r\n", "text/csv"));
    auto* c = groups();
    bx::test::run(c->exportTo(QStringLiteral("excel")));
    const auto sent = server.requestsTo("group_name_list_export");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].queryParam("format"), "excel");
    bool deviceHeaders = false;
    // Allows no parameter besides format and those starting with x-, and the flag makes sure that
    // at least one of the latter was there.
    for (const auto& [name, value] : sent[0].query) {
        EXPECT_TRUE(name == "format" || name.starts_with("x-")) << name;
        deviceHeaders = deviceHeaders || name.starts_with("x-");
    }
    EXPECT_TRUE(deviceHeaders) << "the x- headers travel as parameters";
    // The token is looked for in the whole request target, so it may not hide in the path or in
    // any parameter, while the Authorization header must have it.
    EXPECT_EQ(sent[0].target.find("tok-89"), std::string::npos);
    EXPECT_NE(sent[0].header("Authorization").find("tok-89"), std::string::npos);
    EXPECT_TRUE(launcher.opened.empty()) << "nothing goes to the launcher";
    EXPECT_TRUE(log.texts().filter(QStringLiteral("tok-89")).isEmpty()) << "the token is never logged";
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // The pattern leaves the end of the file name open, so it does not depend on the extension or
    // on a suffix.
    EXPECT_FALSE(QDir(folder).entryList({QStringLiteral("group_name_list_export*")}, QDir::Files).isEmpty()) << folder.toStdString();

    server.reply("GET", "group_name_list_export", FakeReply::text("%PDF-1.4 groups", "application/pdf"));
    // The second argument picks what happens to the download: with "print" the bytes go to the
    // print service.
    bx::test::run(c->exportTo(QStringLiteral("pdf"), QStringLiteral("print")));
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_TRUE(printer.jobs[0].first.startsWith("%PDF"));
    EXPECT_EQ(server.requestsTo("group_name_list_export").back().queryParam("format"), "pdf");

    // A download that fails: the reason follows the words.
    messages->shown.clear();
    // The status of 500 has to appear in the toast, so the user sees why it failed and not only
    // that it did.
    server.reply("GET", "group_name_list_export", FakeReply::text("no", "text/plain", 500));
    bx::test::run(c->exportTo(QStringLiteral("pdf"), QStringLiteral("print")));
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_TRUE(messages->shown[0].text.startsWith(QStringLiteral("Could not export group: "))) << messages->shown[0].text.toStdString();
    EXPECT_TRUE(messages->shown[0].text.contains(QStringLiteral("500"))) << messages->shown[0].text.toStdString();
    // One line for the failed export; the two that worked before it wrote none.
    EXPECT_EQ(linesWith(QStringLiteral("Error exporting group: ")).size(), 1);
}

TEST_F(GroupControllerTest, APdfOpensInTheViewerAsTheAccountGroupReport)
{
    server.reply("GET", "group_name_list_export", FakeReply::text("%PDF-1.4\n", "application/pdf"));
    // Becomes null by itself when the viewer is destroyed, so deleting through it from both the
    // clear callback and the end of the test cannot free it twice.
    QPointer<QWidget> shown;
    // The overlay hooks are static and the ones set below refer to locals of this test, so the
    // former hooks are kept and put back at the end.
    const HomeOverlay home = CardActionHelper::homeOverlay();
    CardActionHelper::homeOverlay() = {.show =
                                           [&shown, this](QWidget* viewer) {
                                               // Gives the viewer a place in the test window, where
                                               // the log and the teardown expect widgets to be.
                                               viewer->setParent(host.get());
                                               viewer->show();
                                               shown = viewer;
                                               return true;
                                           },
                                       .clear = [&shown] { delete shown.data(); }};
    // With no second argument a PDF goes to the viewer, unlike the print action in the test
    // before.
    bx::test::run(groups()->exportTo(QStringLiteral("pdf")));
    auto* viewer = qobject_cast<PDFViewerScreen*>(shown.data());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->props().title, QStringLiteral("Account Group Report"));
    EXPECT_TRUE(viewer->props().pdfUrl.contains(QStringLiteral("group_name_list_export?format=pdf")));
    // The address is kept in the viewer's properties, so it must be as free of the token as the
    // request itself.
    EXPECT_FALSE(viewer->props().pdfUrl.contains(QStringLiteral("tok-89")));
    ASSERT_TRUE(waitForReplies());
    // The viewer goes while the hooks and the window it was shown in still exist.
    delete shown.data();
    CardActionHelper::homeOverlay() = home;
}

} // namespace
