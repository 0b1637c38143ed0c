// The account master page: its first load of the ledger parties, the search that a saved edit
// runs again, the export choices, the account and group forms in place of the list on a wide
// window (and as pages on a narrow one), the form's first field taking the focus, import,
// delete and the group shown on a card.

#include "app/pages/app_pages.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/common/normal_button.h"
#include "app/core/date_preset_helper.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "app/widget/screen/account/ui/group_form.h"
#include "app/widget/screen/account/widgets/account_option_page.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/controllers/import_export_controller.h"
#include "app/widget/screen/customer/generic/generic_customer_list.h"
#include "platform/navigation/navigation.h"
#include "tests/account_setting/account_setting_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoroTask>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace account_setting_test;
using account_views_test::group;
using account_views_test::listReply;

namespace account_option_test {

// Builds one row as the customer_list endpoint answers it. The phone number stays ten digits for
// these ids because 10000 is added to the id's last four digits: id 9005 gives 19005 and so
// "9822019005", id 1 gives "9822010001".
ordered_json partyRow(qint64 id, const char* name, const char* company, const char* groupName, const char* groupId)
{
    return ordered_json{{"id", id},           {"username", name},           {"company_name", company}, {"phoneno", "98220" + std::to_string(10000 + id % 10000)},
                        {"countryCode", "+91"}, {"group_name", groupName}, {"group_name_id", groupId}, {"registration_type_id", "2"}};
}

// The tests lean on the order and the names here. Row 0 is party 9005 and row 1 is party 9006,
// "Suresh" and "Sai" each match a single username, and the last party has empty group fields. A
// further row changes the count of 3 that openPage waits for.
ordered_json someParties()
{
    return ordered_json::array({partyRow(9005, "Suresh Patil", "Patil Traders", "Sundry Debtors", "2"),
                                partyRow(9006, "Sai Spares", "Sai Spares Suppliers", "Sundry Creditors", "3"),
                                partyRow(9008, "Walk In", "", "", "")});
}

// Takes the rows by value so that they can be moved into the reply. The total of one page marks
// every listing as complete after page 1.
std::string pageOf(ordered_json rows) { return ordered_json{{"status", 1}, {"data", std::move(rows)}, {"total_page", 1}}.dump(); }

// Answers the file picker with a fixed path. The parameter is a copy held in the coroutine's own
// frame, so it does not depend on the lifetime of the caller's string.
QCoro::Task<std::optional<QString>> chosenFile(QString path) { co_return path; }

// Fixture for the page tests. It fakes the endpoints before a page opens, drives time by hand
// through the clock, and reads results from the page, the shared party controller and the bodies
// the server received.
class AccountOptionTest : public AccountSettingTest {
protected:
    void SetUp() override
    {
        AccountSettingTest::SetUp();
        // The routes let a page be opened by its path; the tests that push a page with a builder
        // of their own do not need them.
        bx::Navigation::setRoutes(AppPages::routes());
        // Groups 2 and 3 are the ones the party rows name by id. The narrow window test later
        // looks up "Sundry Creditors" in this list by its name.
        server.reply("POST", "group_name_list",
                     FakeReply::json(listReply(ordered_json::array({group(2, "Sundry Debtors", "Current Assets", "ASSETS", false),
                                                                    group(3, "Sundry Creditors", "Current Liabilities", "LIABILITIES", false),
                                                                    group(13, "Bank Accounts", "Current Assets", "ASSETS", false)}))));
        server.reply("POST", "under_group_name_list", FakeReply::json(R"({"status":1,"data":[]})"));
        // Id 2 is the registration type the party rows carry, and the one chosen for the new
        // account in the narrow window test.
        server.reply("POST", "registration_type_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":2,"name":"UNREGISTERED-CONSUMER"},{"id":3,"name":"REGISTERED-REGULAR"}]})"));
        server.reply("POST", "customer_grade_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "bank_suggestion", FakeReply::json(R"({"status":1,"bank":[]})"));
        server.reply("POST", "profile_setting_list", FakeReply::json(R"({"status":1,"data":{"profile_setting":{"is_customer_import":1}}})"));
        // Customers for the customer mode, the parties for the ledger's.
        server.handle("POST", "/api/customer_list", [](const bx::test::ReceivedRequest& r) {
            const ordered_json body = r.json();
            // A request of any other type, or without one, gets a single plain customer. The row
            // count thus tells which mode asked: 1 for customers, 3 for the unfiltered ledger.
            if (body.value("type", std::string()) != "account_customer")
                return FakeReply::json(pageOf(ordered_json::array({partyRow(1, "Plain Customer", "", "", "")})));
            // The filter looks only at the username and minds the case: "Sai" finds "Sai Spares"
            // alone, while a missing or empty search gives all three parties.
            const std::string search = body.value("search", std::string());
            ordered_json rows = ordered_json::array();
            for (const ordered_json& p : someParties())
                if (search.empty() || p["username"].get<std::string>().find(search) != std::string::npos)
                    rows.push_back(p);
            return FakeReply::json(pageOf(rows));
        });
    }

    void TearDown() override
    {
        // The confirm and the file picker are set on the classes, not on one object, so a
        // replacement would otherwise carry over into the next test.
        GenericCustomerController::setConfirm({});
        ImportExportController::setFilePicker({});
        AccountSettingTest::TearDown();
        bx::Navigation::clearRoutes();
    }

    // The page works on this same controller. That is why a test can set its mode before the page
    // opens, or read the form's text from it afterwards.
    GenericCustomerController* party() { return bx::screenController<GenericCustomerController>(); }

    // Work queued for after the frame, and what the replies started.
    void settle()
    {
        // Advancing by 0 fires what is already due without moving the time, so this can be called
        // freely between checks of the 500 ms delay. One round may queue work for the next, hence
        // several of them before the replies are awaited.
        for (int i = 0; i < 3; ++i) {
            clock.clock.advance(0);
            QCoreApplication::processEvents();
        }
        waitForReplies();
    }
    // Moves the fake time by exactly this many milliseconds and then lets the results land. Two
    // calls add up: 499 and then 1 reach a delay of 500.
    void later(int ms)
    {
        clock.clock.advance(ms);
        settle();
    }
    // The bodies sent to customer_list since the last clearRequests, in order. Other lists ask the
    // same endpoint, so a test that counts them has to clear first and know what else may load.
    std::vector<ordered_json> listBodies() const { return bodiesTo("customer_list"); }

    // The page pushed over a page it can go back to; its first load landed.
    AccountOptionPage* openPage(int width)
    {
        // The width picks the layout under test: at 1280 the forms take the list's place, at 390
        // they open as pages of their own.
        openHost(QSize(width, 800));
        host->push([] { return new QWidget; }, QStringLiteral("/below"));
        auto* page = qobject_cast<AccountOptionPage*>(host->push([] { return new AccountOptionPage; }, QStringLiteral("/accountOption")));
        settle();
        // The first load waits out the search delay, so without this step no party would arrive.
        later(500);
        // A fatal assertion needs a function that returns nothing, so this one only records the
        // failure; the callers check the returned page themselves.
        EXPECT_TRUE(waitUntil([&] { return page->list()->model()->rowCount() == 3; }));
        return page;
    }
    // The inline account form, once its groups and registration types came.
    AccountCustomerForm* inlineAccountForm(AccountOptionPage* page)
    {
        // The cast gives null both when no form is open and when the inline form is the group
        // form, so a caller can tell the account form from either.
        auto* form = qobject_cast<AccountCustomerForm*>(page->inlineForm());
        if (!form)
            return nullptr;
        // The form's lists come from separate replies, so both must be filled before a test goes
        // on. Each poll runs the work that is due but leaves the time where it is, so a pending
        // search delay is not used up.
        EXPECT_TRUE(waitUntil([&] {
            clock.clock.advance(0);
            return !party()->accountGroups().peek().isEmpty() && !party()->registrationTypes.peek().isEmpty();
        }));
        settle();
        return form;
    }
    // Passes a null field on as a null input, which type() then reports as a failure.
    static QLineEdit* inputOf(BorderTextField* field) { return field ? field->findChild<QLineEdit*>() : nullptr; }
    // Sends real key events, so the field reacts as it does to a user. Selecting everything first
    // makes the new text replace the old one. A failed assertion ends only this helper, not the
    // test that called it.
    void type(QLineEdit* input, const QString& text)
    {
        ASSERT_NE(input, nullptr);
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, text);
    }
    static void chooseRegistrationType(AccountCustomerForm* form, qint64 id)
    {
        auto* field = qobject_cast<BorderTextField*>(form->registrationField());
        // Calls the field's own choice handler instead of opening its list. The handler is copied
        // first, so it stays alive even if the choice replaces the field's props while it runs.
        const std::function<void(const QVariant&)> choose = field->props().onItemSelected;
        ASSERT_TRUE(choose);
        choose(QVariant(qlonglong(id)));
        QCoreApplication::processEvents();
    }
    QLineEdit* searchBox(AccountOptionPage* page) const
    {
        auto* row = page->list()->findChild<GenericSearchFilterRow*>(QStringLiteral("customerSearchRow"));
        return row ? row->findChild<QLineEdit*>() : nullptr;
    }
};

// Covers the switch of a controller already filled in another mode: the page must change the mode,
// drop the old row and ask for its parties just once.
TEST_F(AccountOptionTest, OpeningLoadsTheLedgerPartiesHalfASecondLaterEvenAfterTheControllerListedCustomers)
{
    // The customer master was open before: the controller holds customers of its mode.
    party()->listType.set(QStringLiteral("customer"));
    // Runs to the end, so the controller really holds the one plain customer before the page
    // opens.
    bx::test::run(party()->customers.reload());
    ASSERT_EQ(party()->customers.rows.peek().size(), 1);
    server.clearRequests();

    // The page is pushed here by hand because openPage already lets the 500 ms go by, and this
    // test looks at the time before that.
    openHost(QSize(1280, 800));
    auto* page = qobject_cast<AccountOptionPage*>(host->push([] { return new AccountOptionPage; }, QStringLiteral("/accountOption")));
    ASSERT_NE(page, nullptr);
    settle();
    EXPECT_EQ(party()->listType.peek(), QStringLiteral("account_customer"));
    EXPECT_EQ(page->list()->model()->rowCount(), 0) << "the customers are not shown as accounts";
    EXPECT_EQ(page->list()->shownState(), QStringLiteral("spinner"));
    // One millisecond short of the delay, so nothing may have been asked yet; the next single
    // millisecond completes the 500 and starts the load.
    later(499);
    EXPECT_TRUE(listBodies().empty()) << "the list waits for the search delay and asks nothing of its own";
    later(1);
    ASSERT_TRUE(waitUntil([&] { return page->list()->model()->rowCount() == 3; }));
    // Exactly one request: a load by the list itself on top of the delayed search would make it
    // two.
    ASSERT_EQ(listBodies().size(), 1u);
    // The whole body is compared, so an empty search must be left out and not sent as an empty
    // string.
    EXPECT_EQ(listBodies()[0], (ordered_json{{"page", 1}, {"type", "account_customer"}}));
    EXPECT_EQ(page->list()->args().title, QStringLiteral("Account List"));
    EXPECT_EQ(page->list()->args().addButtonLabel, QStringLiteral("Add Account"));
    EXPECT_TRUE(page->list()->args().isAccountView);
    // The table gives the group the column a customer's vehicle has.
    ASSERT_NE(page->list()->table(), nullptr);
    QStringList heads;
    for (const auto& column : page->list()->table()->props().columns)
        heads << column.title;
    EXPECT_TRUE(heads.contains(QStringLiteral("Group")) && !heads.contains(QStringLiteral("Vehicle"))) << heads.join(", ").toStdString();
    saveScreenshot(host.get(), "account_setting/account_option_1280");

    // "/accountOption" builds the page.
    host->open(QStringLiteral("/accountOption"));
    settle();
    // The earlier push brought its own builder; this open finds the page through the routes
    // registered in SetUp.
    EXPECT_NE(qobject_cast<AccountOptionPage*>(host->navigator->currentPage()), nullptr);
}

// Follows one search through an edit: the text narrows the list to one party, the tap opens it
// inline, and the save closes the form and sends the same search once more.
TEST_F(AccountOptionTest, ASearchAndThenASavedEditRunTheSameSearchAgain)
{
    server.reply("POST", "account_party_add_update", FakeReply::json(R"({"status":1,"message":"Party updated successfully"})"));
    AccountOptionPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    server.clearRequests();
    type(searchBox(page), QStringLiteral("Suresh"));
    later(500);
    ASSERT_TRUE(waitUntil([&] { return page->list()->model()->rowCount() == 1; }));
    EXPECT_EQ(page->state().searchText->peek(), QStringLiteral("Suresh"));
    EXPECT_EQ(listBodies().back().value("search", std::string()), "Suresh");

    // Row 0 of the filtered list is party 9005, whose id and company the checks below expect.
    page->list()->tapRow(0);
    settle();
    AccountCustomerForm* form = inlineAccountForm(page);
    ASSERT_NE(form, nullptr) << "the party opens in place of the list";
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->props().entryType, QStringLiteral("Account"));
    EXPECT_FALSE(form->props().isCashBankEntry);
    EXPECT_FALSE(page->list()->isVisible());
    EXPECT_EQ(party()->customerSelectionController->companyNameController->text(), QStringLiteral("Patil Traders"));
    // Forgets the typed search's request; otherwise the check for the repeated search would
    // already be met by the first one.
    server.clearRequests();
    form->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/account_party_add_update").size() == 1; })) << shown().join(", ").toStdString();
    settle();
    EXPECT_EQ(server.requestsTo("/api/account_party_add_update")[0].json().value("customer_id", std::string()), "9005");
    ASSERT_TRUE(waitUntil([&] { return page->inlineForm() == nullptr; })) << shown().join(", ").toStdString();
    EXPECT_TRUE(page->list()->isVisible());
    later(500);
    const std::vector<ordered_json> bodies = listBodies();
    // Looks for the body anywhere among the requests, since a save can also reload other party
    // lists through this endpoint.
    EXPECT_TRUE(std::any_of(bodies.begin(), bodies.end(), [](const ordered_json& b) {
        return b == ordered_json{{"search", "Suresh"}, {"page", 1}, {"type", "account_customer"}};
    })) << "the search runs again";
    EXPECT_EQ(page->list()->model()->rowCount(), 1);
}

TEST_F(AccountOptionTest, EachExportChoiceAsksItsFormatAndWhatsAppTheSpreadsheet)
{
    const struct {
        const char* choice;
        const char* format;
        const char* mode;
    } cases[] = {{"print", "pdf", "print"}, {"whatsapp", "excel", "whatsapp"}, {"pdf", "pdf", "download"}, {"excel", "excel", "download"}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.choice);
        // The format is what the server is asked for, the mode what becomes of the file. Both
        // "pdf" and "print" ask for a pdf and differ only in the mode.
        const auto [format, mode] = AccountOptionPage::exportRequest(QString::fromLatin1(one.choice));
        EXPECT_EQ(format, QString::fromLatin1(one.format));
        EXPECT_EQ(mode, QString::fromLatin1(one.mode));
    }

    // Sent as the sample export of the parties; a refusal is told.
    server.reply("POST", "customer_sample_file_export", FakeReply::json(R"({"status":0,"message":"No file"})", 500));
    AccountOptionPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    page->onExport(QStringLiteral("whatsapp"));
    ASSERT_TRUE(waitUntil([&] { return !bodiesTo("customer_sample_file_export").empty(); }));
    settle();
    // Only the format goes to the server; the mode "whatsapp" stays on this side.
    EXPECT_EQ(bodiesTo("customer_sample_file_export")[0], (ordered_json{{"format", "excel"}}));
    ASSERT_TRUE(waitUntil([&] { return !shown().isEmpty(); }));
    EXPECT_TRUE(shown().last().startsWith(QStringLiteral("error Could not open export: "))) << shown().join(", ").toStdString();
}

TEST_F(AccountOptionTest, OnAWideWindowAddAccountReplacesTheListWithItsFirstFieldFocusedAndCancelBringsItBackCleared)
{
    AccountOptionPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    // Qt reports a focus widget only for an active window, so the focus check below needs this.
    host->activateWindow();
    auto* add = page->list()->findChild<QWidget*>(QStringLiteral("addCustomerButton"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    AccountCustomerForm* form = inlineAccountForm(page);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    EXPECT_EQ(form->title(), QStringLiteral("Add Account"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(page->list()->isVisible()) << "only the form shows";
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
    // The first field that takes typing has the keyboard.
    QLineEdit* first = nullptr;
    // Takes the first match in the order of the child objects. Visibility is judged relative to
    // the form, and read-only inputs are passed over since they take no typing.
    for (QLineEdit* input : form->card()->findChildren<QLineEdit*>())
        if (!first && input->isVisibleTo(form) && !input->isReadOnly())
            first = input;
    ASSERT_NE(first, nullptr);
    // The focus may arrive through queued work, so it is polled with the time held still.
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(0);
        return QApplication::focusWidget() == first;
    })) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("nothing focused"));
    saveScreenshot(host.get(), "account_setting/account_option_add_1280");

    type(inputOf(form->card()->textField(QStringLiteral("nameField"))), QStringLiteral("Half Typed"));
    // Typing fills the selection controller and this line fills the party controller itself, so
    // the checks after the cancel cover both holders of form state.
    party()->openingBalanceController->setText(QStringLiteral("500"));
    // Shows that the typed text reached the shared controller; without this the later check for an
    // empty name could pass for the wrong reason.
    ASSERT_EQ(party()->customerSelectionController->ownerName->text(), QStringLiteral("Half Typed"));
    // The key goes to whichever field has the focus, so the form has to act on an Escape pressed
    // inside one of its inputs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(page->inlineForm(), nullptr);
    EXPECT_TRUE(page->list()->isVisible());
    EXPECT_EQ(page->list()->model()->rowCount(), 3);
    EXPECT_TRUE(party()->customerSelectionController->ownerName->text().isEmpty()) << "the form state is cleared";
    EXPECT_TRUE(party()->openingBalanceController->text().isEmpty());
    EXPECT_EQ(party()->listType.peek(), QStringLiteral("account_customer"));
}

TEST_F(AccountOptionTest, AGroupSavedFromTheInlineAccountFormReloadsTheGroupNamesAndReturnsToTheList)
{
    server.reply("POST", "group_name_add_update", FakeReply::json(R"({"status":1,"message":"Group added successfully"})"));
    AccountOptionPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    // Started detached, so the test goes on at once and can work the form that this opens.
    bx::startDetached(page->_openAccountForm(), "add account");
    settle();
    AccountCustomerForm* form = inlineAccountForm(page);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->addGroupButton()->isVisible());
    form->addGroupButton()->click();
    settle();
    auto* groupForm = qobject_cast<GroupForm*>(page->inlineForm());
    ASSERT_NE(groupForm, nullptr) << "the group form takes the account form's place";
    EXPECT_TRUE(groupForm->props().isInline);
    EXPECT_TRUE(groupForm->isVisible());
    // Replaced widgets may still wait for their deferred deletion, and the search below would find
    // the old form until that has run.
    feature_test::flushDeletes();
    EXPECT_EQ(host->findChild<AccountCustomerForm*>(), nullptr) << "the account form went";

    // The account form has already loaded the names, so the reload is shown by a higher count and
    // not by the mere presence of a request.
    const size_t loadsBefore = server.requestsTo("/api/group_name_list").size();
    type(inputOf(groupForm->nameField()), QStringLiteral("ROAD GROUP"));
    groupForm->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/group_name_add_update").size() == 1; }));
    settle();
    EXPECT_EQ(bodiesTo("group_name_add_update")[0].value("name", std::string()), "ROAD GROUP");
    ASSERT_TRUE(waitUntil([&] { return page->inlineForm() == nullptr; })) << shown().join(", ").toStdString();
    EXPECT_TRUE(page->list()->isVisible()) << "back to the list, not to the account form";
    EXPECT_GT(server.requestsTo("/api/group_name_list").size(), loadsBefore) << "the group names were reloaded";
}

TEST_F(AccountOptionTest, NarrowingShowsTheListWhileTheFormStaysAndWideningShowsTheFormAgain)
{
    AccountOptionPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    bx::startDetached(page->_openAccountForm(), "add account");
    settle();
    // Becomes null by itself if the page deletes the form, so a form that was destroyed on
    // narrowing would be noticed and not read through a dangling pointer.
    QPointer<QWidget> form = page->inlineForm();
    ASSERT_NE(form, nullptr);
    // 700 lies on the narrow side and 1280 on the wide side of the layout change, so the two
    // resizes cross it in both directions.
    host->resize(700, 800);
    settle();
    EXPECT_TRUE(page->list()->isVisible());
    // Compares the object itself: a form closed and built anew would lose what was typed, and
    // would fail here.
    EXPECT_EQ(page->inlineForm(), form.data()) << "kept while the window is narrow";
    EXPECT_FALSE(form->isVisible());
    host->resize(1280, 800);
    settle();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(page->list()->isVisible());
}

TEST_F(AccountOptionTest, OnANarrowWindowTheFormIsAPageWithItsFirstFieldFocusedAndItsSaveReRunsTheSearch)
{
    server.reply("POST", "account_party_add_update", FakeReply::json(R"({"status":1,"message":"Party added successfully"})"));
    AccountOptionPage* page = openPage(390);
    ASSERT_NE(page, nullptr);
    host->activateWindow();
    saveScreenshot(host.get(), "account_setting/account_option_390");
    // Hands the text straight to the page's search handler; the typed way through the search box
    // is covered by the wide window test.
    page->_onSearchChanged(QStringLiteral("Sai"));
    later(500);
    ASSERT_TRUE(waitUntil([&] { return page->list()->model()->rowCount() == 1; }));

    auto* add = page->list()->findChild<NormalButton*>(QStringLiteral("addCustomerButton"));
    ASSERT_NE(add, nullptr);
    add->click();
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(0);
        return qobject_cast<AccountCustomerForm*>(host->navigator->currentPage()) != nullptr;
    }));
    auto* form = qobject_cast<AccountCustomerForm*>(host->navigator->currentPage());
    EXPECT_EQ(page->inlineForm(), nullptr);
    EXPECT_FALSE(form->props().isInline);
    EXPECT_EQ(form->props().entryType, QStringLiteral("Account"));
    // Waits for two things: the registration types, since one of them is chosen below, and the
    // focus on a widget inside the form's card.
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(0);
        return !party()->registrationTypes.peek().isEmpty() && QApplication::focusWidget() &&
               form->card()->isAncestorOf(QApplication::focusWidget());
    })) << "the first field has the keyboard";
    settle();
    EXPECT_TRUE(party()->groupError.peek()) << "a new account starts without a group";
    // The new account needs a group, so the fetched entry is looked up by name and tapped as a
    // suggestion, which gives the controller the full group data.
    for (const AccountMasterData& g : party()->accountGroups().peek())
        if (g.name == QStringLiteral("Sundry Creditors"))
            party()->onGroupNameSuggestionTap(g);
    chooseRegistrationType(form, 2);
    type(inputOf(form->card()->textField(QStringLiteral("nameField"))), QStringLiteral("Sai Traders"));
    type(inputOf(form->card()->textField(QStringLiteral("companyField"))), QStringLiteral("Sai Traders"));
    server.clearRequests();
    // The company field was typed into last and still has the focus, so this also checks that
    // Return in a field saves the form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return host->navigator->currentPage() == page; })) << shown().join(", ").toStdString();
    // The page's result comes once its leaving slide ended; the search then waits its 500 ms.
    // The save reloads the party lists of the pickers too; the page's own list asks its search.
    EXPECT_TRUE(waitUntil([&] {
        // Each poll moves the time by 50 ms, so once the slide has ended the 500 ms delay takes
        // ten polls.
        clock.clock.advance(50);
        const std::vector<ordered_json> bodies = listBodies();
        return std::any_of(bodies.begin(), bodies.end(), [](const ordered_json& b) {
            return b == ordered_json{{"search", "Sai"}, {"page", 1}, {"type", "account_customer"}};
        });
    })) << "the page closed with true: the search runs again";
}

TEST_F(AccountOptionTest, AnAcceptedImportReloadsPageOneHalfASecondLaterAndADeleteAsksThePartyEndpoint)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("accounts.xlsx"));
    {
        // The inner scope destroys the file object, which flushes and closes it before the import
        // reads the path. The content is not a real workbook; the test only checks that a part
        // named "excel_file" is sent.
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK-sheet");
    }
    // The lambda captures the path but is no coroutine itself; it passes a copy to chosenFile, so
    // a suspended pick does not depend on the lambda's captures.
    ImportExportController::setFilePicker([sheet](QWidget*) { return chosenFile(sheet); });
    server.reply("POST", "customer_import", FakeReply::json(R"({"status":1,"message":"3 accounts imported"})"));
    AccountOptionPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    server.clearRequests();
    page->onImport();
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/customer_import").size() == 1; }));
    settle();
    ASSERT_NE(server.requestsTo("/api/customer_import")[0].part("excel_file"), nullptr);
    // The accepted import goes through the same delay as a search: nothing at 499 ms, page 1 at
    // 500.
    later(499);
    EXPECT_TRUE(listBodies().empty());
    later(1);
    ASSERT_TRUE(waitUntil([&] { return !listBodies().empty(); }));
    EXPECT_EQ(listBodies()[0], (ordered_json{{"page", 1}, {"type", "account_customer"}}));

    // A delete asks, then deletes the party as a ledger party.
    GenericCustomerController::setConfirm([](QString, QString) -> QCoro::Task<bool> { co_return true; });
    server.reply("POST", "account_party_delete", FakeReply::json(R"({"status":1,"message":"Party deleted"})"));
    // The unfiltered list puts party 9006 in row 1, and the request carries that id as a string.
    page->list()->deleteRow(1);
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/account_party_delete").size() == 1; }));
    settle();
    EXPECT_EQ(bodiesTo("account_party_delete")[0], (ordered_json{{"party_id", "9006"}}));
}

TEST_F(AccountOptionTest, APresetFiltersTheLedgerPartiesByItsRangeAndACancelledCustomRangeStillAppliesTheFilter)
{
    AccountOptionPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    // Today comes from the preset helper and not from the system clock directly, so the test and
    // the preset work from the same date. For any day of the month the expected start is its day
    // 1.
    const QDate today = DatePresetHelper::currentDate();
    const QDate first(today.year(), today.month(), 1);
    server.clearRequests();
    // Runs to the end without moving the time: a preset asks for its list at once and does not
    // wait for the search delay.
    bx::test::run(page->onPresetSelected(QStringLiteral("This Month")));
    settle();
    ASSERT_EQ(listBodies().size(), 1u);
    EXPECT_EQ(listBodies()[0].value("start_date", std::string()), first.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    EXPECT_EQ(listBodies()[0].value("type", std::string()), "account_customer");
    EXPECT_EQ(party()->customers.preset.peek(), QStringLiteral("This Month"));

    // A custom range cancelled: the range in force is applied again.
    server.clearRequests();
    // Detached because the custom range waits for the picker, which this test has to find and
    // cancel itself.
    bx::startDetached(page->onPresetSelected(QStringLiteral("Custom Range")), "custom range");
    DateRangePicker* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return (picker = host->findChild<DateRangePicker*>()) != nullptr;
    }));
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("rangeCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return listBodies().size() == 1;
    }));
    // The start date is still that of "This Month": cancelling neither drops the range nor sets a
    // new one, yet one request is sent.
    EXPECT_EQ(listBodies()[0].value("start_date", std::string()), first.toString(QStringLiteral("yyyy-MM-dd")).toStdString());

    // Clearing the dates reloads without them.
    server.clearRequests();
    page->list()->args().onClearDateFilter();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return listBodies().size() == 1;
    }));
    EXPECT_FALSE(listBodies()[0].contains("start_date"));
}

TEST_F(AccountOptionTest, ACardShowsItsGroupNameOverGroupAndNothingWithoutOne)
{
    CustomerListData withGroup;
    withGroup.groupName = QStringLiteral("Sundry Debtors");
    // The static builder returns a widget without a parent, so the test owns it and frees it
    // through the smart pointer.
    std::unique_ptr<QWidget> badge(AccountOptionPage::buildHeaderCustomContent(withGroup));
    ASSERT_NE(badge, nullptr);
    QStringList texts;
    for (QLabel* label : badge->findChildren<QLabel*>())
        texts << label->text();
    // The labels are compared in child order, so the group name must have been added before its
    // caption.
    EXPECT_EQ(texts, (QStringList{"Sundry Debtors", "Group"}));
    EXPECT_TRUE(badge->findChild<QLabel*>(QStringLiteral("accountGroupName"))->alignment() & Qt::AlignRight);

    // Three ways of having no group: no value at all, a value holding a null string, and one of
    // blanks only. Each must give no widget, so checking only whether the optional holds a value
    // would not be enough.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("  "))}) {
        CustomerListData without;
        without.groupName = none;
        EXPECT_EQ(AccountOptionPage::buildHeaderCustomContent(without), nullptr);
    }
}

} // namespace account_option_test


