// The account party form: its labels and sections by group, the group icons and delete, the
// opening balance and credit days, the save with and without a callback, a refused or invalid
// save, the reset when it closes and the country code kept through an edit.

#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/date/custom_days_picker.h"
#include "app/widget/date/number_wheel.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/common_bank_details_form.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/validation/shake_widget.h"
#include "tests/account_setting/account_setting_support.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

using namespace account_setting_test;
using account_views_test::group;
using account_views_test::listReply;

namespace {

// Seven groups in the shape of a group list reply. Only CASH has its last argument true, and it is
// the one the tests edit and delete; the other six stand for system groups. The ids matter too: 2
// comes back as group_name_id in a save and 21 as group_id in a delete.
ordered_json someGroups()
{
    return ordered_json::array({group(21, "CASH", "Cash-in-Hand", "ASSETS", true), group(10, "Cash-in-Hand", "Current Assets", "ASSETS", false),
                                group(13, "Bank Accounts", "Current Assets", "ASSETS", false),
                                group(2, "Sundry Debtors", "Current Assets", "ASSETS", false),
                                group(3, "Sundry Creditors", "Current Liabilities", "LIABILITIES", false),
                                group(6, "DUTIES & TAXES", "Current Liabilities", "LIABILITIES", false),
                                group(4, "Expenses (Indirect)", nullptr, "EXPENSES", false)});
}

// Fixture that keeps one host window per test and drives the real form against canned server
// replies. Time moves only when a test or helper advances the clock, so a step that queues work
// has to be followed by settle() or a waitUntil() before its effect is checked.
class AccountFormTest : public AccountSettingTest {
protected:
    void SetUp() override
    {
        AccountSettingTest::SetUp();
        // The replies have to be in place before openForm(), which waits until both the groups and
        // the registration types are non-empty. An empty list in either would make every open time
        // out.
        server.reply("POST", "group_name_list", FakeReply::json(listReply(someGroups())));
        server.reply("POST", "registration_type_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":2,"name":"UNREGISTERED-CONSUMER"},{"id":3,"name":"REGISTERED-REGULAR"}]})"));
        // Grades, customers and banks are answered with empty lists, so the form's requests
        // succeed without adding suggestions that could disturb a test.
        server.reply("POST", "customer_grade_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "bank_suggestion", FakeReply::json(R"({"status":1,"bank":[]})"));
    }

    // Looked up on each call instead of being kept in the fixture, because a test may close one
    // form and open another.
    GenericCustomerController* party() { return bx::screenController<GenericCustomerController>(); }

    // Closes the form and waits until another page is current. The pending deletes are then
    // flushed, so the old form is gone before the next one opens, and settle() runs whatever its
    // closing queued.
    void leaveForm()
    {
        host->navigator->back();
        EXPECT_TRUE(waitUntil([&] { return qobject_cast<AccountCustomerForm*>(host->navigator->currentPage()) == nullptr; }));
        feature_test::flushDeletes();
        settle();
    }

    // Work queued for after the frame, and what the replies started.
    void settle()
    {
        // Work run in one round can queue more for the next, so a single pass is not enough.
        // Advancing by 0 runs what is already due without moving the time, so delays such as the
        // group search do not expire here.
        for (int i = 0; i < 3; ++i) {
            clock.clock.advance(0);
            QCoreApplication::processEvents();
        }
        waitForReplies();
    }

    // Pushes the form and waits until its lists came; `result` gets what the page closed with.
    AccountCustomerForm* openForm(AccountCustomerForm::Props props, QSize size = QSize(1280, 800),
                                  std::shared_ptr<std::optional<QVariant>> result = nullptr)
    {
        // The host is made on the first call only. A later call in the same test reuses it, and
        // its size argument then has no effect.
        if (!host) {
            openHost(size);
            // A page under the form, so that the form can be left.
            host->push([] { return new QWidget; }, QStringLiteral("/below"));
        }
        // The lambda captures nothing and takes everything by value. The coroutine stays suspended
        // while the form is open, long after openForm() has returned and this local lambda is
        // gone; parameters are kept in the coroutine frame, whereas captures would dangle.
        auto push = [](bx::Navigator* navigator, AccountCustomerForm::Props p, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<void> {
            // Resumes only when the page closes, so an empty `out` means that the form is still
            // open or has not yet handed back its result.
            const QVariant closed = co_await navigator->toPage([p] { return new AccountCustomerForm(p); }, QStringLiteral("/accountEdit"));
            if (out)
                *out = closed;
        };
        // Counted before the push, so that a second form in the same test waits for its own
        // request. With one request already logged, the wait below ends at two and not at once on
        // the old one.
        const size_t asked = server.requestsTo("/api/registration_type_list").size();
        bx::startDetached(push(host->navigator, std::move(props), std::move(result)), "push form");
        // Its opening steps run after its frames (on the test's clock); the second one asks for
        // the registration types.
        EXPECT_TRUE(waitUntil([&] {
            // The clock has to be nudged inside the predicate, since each opening step may queue
            // the next one and nothing else moves the test's clock while waiting.
            clock.clock.advance(0);
            return server.requestsTo("/api/registration_type_list").size() > asked;
        }));
        // Null when the current page is not the form, which is why each test asserts on the
        // returned pointer before using it.
        auto* form = qobject_cast<AccountCustomerForm*>(host->navigator->currentPage());
        // A request being sent does not mean its reply has been decoded, so this waits on the
        // controller's own lists. After it, groupNamed() and chooseRegistrationType() have data to
        // work with.
        EXPECT_TRUE(waitUntil([&] { return !party()->accountGroups().peek().isEmpty() && !party()->registrationTypes.peek().isEmpty(); }));
        EXPECT_TRUE(waitForReplies());
        settle();
        return form;
    }

    std::optional<AccountMasterData> groupNamed(const QString& name)
    {
        // The match is exact and case-sensitive, and the callers dereference the result without a
        // check. A name passed here must therefore be spelled as in someGroups(): "CASH" is found,
        // "Cash" is not.
        for (const AccountMasterData& g : party()->accountGroups().peek())
            if (g.name == name)
                return g;
        return std::nullopt;
    }

    // A choice in the Registration Type drop-down.
    static void chooseRegistrationType(AccountCustomerForm* form, qint64 id)
    {
        // Calls the field's selection callback directly with the id, so no popup has to be opened
        // and clicked.
        auto* field = qobject_cast<BorderTextField*>(form->registrationField());
        // A copy: the choice makes the field take new props, this callback among them.
        const std::function<void(const QVariant&)> choose = field->props().onItemSelected;
        // A failed ASSERT returns from this helper only; the calling test carries on after it.
        ASSERT_TRUE(choose);
        choose(QVariant(qlonglong(id)));
        QCoreApplication::processEvents();
    }
    // A field without a label gives an empty string. The argument has to be a BorderTextField, as
    // the cast is not checked.
    static QString labelOf(QWidget* field) { return qobject_cast<BorderTextField*>(field)->props().label.value_or(QString()); }
    BorderTextField* cardField(AccountCustomerForm* form, const char* name) { return form->card()->textField(QString::fromLatin1(name)); }
    // Replaces the field's content by real key presses, so the change handlers run for each
    // character as they would for a user. With an empty text no key is sent: the old content
    // stays, merely selected, and the caller has to delete it.
    void type(BorderTextField* field, const QString& text)
    {
        auto* input = field->findChild<QLineEdit*>();
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, text);
    }
};

TEST_F(AccountFormTest, ACashOrBankEntryTakesOnlyBankGroupsAndItsClearIconOnlyWarns)
{
    AccountCustomerForm* form = openForm({.isCashBankEntry = true});
    ASSERT_NE(form, nullptr);
    GenericCustomerController* c = party();
    EXPECT_EQ(c->groupNameController->text(), "Bank Accounts") << "the first bank group";
    EXPECT_EQ(labelOf(cardField(form, "companyField")), "Name");
    EXPECT_EQ(cardField(form, "companyField")->props().hint, "Enter Name");
    // An empty search would list every group if there were no filter, so it shows best what a cash
    // or bank entry is allowed to offer.
    c->onGroupNameChanged(QString());
    // The search waits for a pause in typing. Going 10 ms past that delay makes it run; without
    // this the list would not have been searched yet.
    clock.clock.advance(GenericCustomerController::kGroupSearchDelayMs + 10);
    ASSERT_TRUE(waitForReplies());
    QStringList offered;
    for (const AccountMasterData& g : c->filteredGroups.peek())
        offered << g.name.value_or(QString());
    // One of the seven groups is left. Even CASH and Cash-in-Hand are filtered out, although this
    // is a cash or bank entry.
    EXPECT_EQ(offered, QStringList{"Bank Accounts"}) << "only bank groups are suggested";
    ASSERT_TRUE(form->clearGroupButton()->isVisible());
    form->clearGroupButton()->click();
    EXPECT_TRUE(shown().contains("error Only Bank Accounts group is allowed for Bank"));
    EXPECT_EQ(c->groupNameController->text(), "Bank Accounts") << "clear changes nothing";
    EXPECT_EQ(form->title(), "Add Account");
    EXPECT_EQ(form->saveButton()->text(), "Save Account");
    // There is one save button that moves between two containers, so its place is checked by
    // ancestry and not by looking for a second button.
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("saveInBody"))->isAncestorOf(form->saveButton())) << "wide: it ends the body";
    EXPECT_TRUE(host->onScreen(cardField(form, "companyField")));
    saveScreenshot(host.get(), "account_setting/form_bank_1280");
    // Narrow, it is the bottom bar; wide again, back in the body, with what was typed.
    type(cardField(form, "companyField"), QStringLiteral("HDFC Current"));
    // The move to the other container follows the resize with some delay, hence the waits. The
    // text typed just before has to survive both moves, which shows that the fields are not
    // rebuilt empty.
    host->resize(390, 800);
    ASSERT_TRUE(waitUntil([&] { return form->findChild<QWidget*>(QStringLiteral("saveInBar"))->isAncestorOf(form->saveButton()); }));
    EXPECT_TRUE(host->onScreen(form->saveButton()));
    host->resize(1280, 800);
    ASSERT_TRUE(waitUntil([&] { return form->findChild<QWidget*>(QStringLiteral("saveInBody"))->isAncestorOf(form->saveButton()); }));
    EXPECT_EQ(c->customerSelectionController->companyNameController->text(), "HDFC Current");
}

TEST_F(AccountFormTest, DutiesAndTaxesHidesTheTaxBankAndCreditPartsAndSundryDebtorsShowsThemAgain)
{
    AccountCustomerForm* form = openForm({.entryType = QStringLiteral("Account")});
    ASSERT_NE(form, nullptr);
    GenericCustomerController* c = party();
    // Hands the controller the group as if its suggestion had been tapped. The same form then goes
    // through three groups in turn, so each check also proves that the state of the previous group
    // was undone.
    c->onGroupNameSuggestionTap(*groupNamed("DUTIES & TAXES"));
    // The sections and icons follow the chosen group only after queued work has run, so visibility
    // must not be read before this.
    settle();
    EXPECT_EQ(labelOf(form->registrationField()), "Tax Type");
    EXPECT_TRUE(form->registrationField()->isVisible());
    EXPECT_FALSE(form->taxSettingsSection()->isVisible());
    EXPECT_FALSE(form->bankDetailsSection()->isVisible());
    EXPECT_FALSE(form->creditTermsRow()->isVisible());
    EXPECT_TRUE(form->addGroupButton()->isVisible());
    EXPECT_TRUE(form->clearGroupButton()->isVisible());
    EXPECT_FALSE(form->editGroupButton()->isVisible()) << "a system group shows only add and clear";
    EXPECT_FALSE(form->deleteGroupButton()->isVisible());

    c->onGroupNameSuggestionTap(*groupNamed("Sundry Debtors"));
    settle();
    EXPECT_EQ(labelOf(form->registrationField()), "Registration Type");
    EXPECT_TRUE(form->taxSettingsSection()->isVisible());
    EXPECT_TRUE(form->bankDetailsSection()->isVisible());
    EXPECT_TRUE(form->creditTermsRow()->isVisible());
    EXPECT_TRUE(form->openingBalanceSection()->isVisible());
    // The label is built from the group's parent and nature: Sundry Debtors has "Current Assets"
    // and "ASSETS" in someGroups(), which gives "Current Assets [ASSETS]" in the brackets.
    EXPECT_EQ(form->groupField()->props().label, "Group Name (Current Assets [ASSETS])");

    c->onGroupNameSuggestionTap(*groupNamed("CASH"));
    settle();
    EXPECT_TRUE(form->editGroupButton()->isVisible()) << "an editable group can be edited and deleted";
    EXPECT_TRUE(form->deleteGroupButton()->isVisible());
    saveScreenshot(host.get(), "account_setting/form_account_1280");
}

TEST_F(AccountFormTest, AnExpenseAccountRenamesItsFieldsAndAnEditSetsTheGstSwitchByTypeAndGstin)
{
    AccountCustomerForm* form = openForm({.entryType = QStringLiteral("Expense"), .isExpenseAccount = true});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(labelOf(cardField(form, "companyField")), "Expense Account Name");
    EXPECT_EQ(cardField(form, "companyField")->props().hint, "Enter Expense Account Name");
    EXPECT_EQ(labelOf(cardField(form, "nameField")), "Account Name");
    // The expense form has to be closed first, or the edits below would be pushed on top of it.
    leaveForm();

    struct Case {
        const char* gstin;
        qint64 type;
        const char* mode;
    };
    // Either condition alone turns GST on. Type 2 without a GSTIN gives "Without", type 2 with one
    // gives "With", and type 3 gives "With" even when the GSTIN is absent.
    for (const Case& k : {Case{"", 2, "Without"}, Case{"27ABCDE1234F1Z5", 2, "With"}, Case{"", 3, "With"}}) {
        AccountCustomerData account;
        account.id = 9005;
        account.companyName = QStringLiteral("Patil Traders");
        account.registrationTypeId = k.type;
        // With an empty GSTIN the field is left unset and not set to an empty string, so the case
        // covers an account that has no number at all.
        if (*k.gstin)
            account.gstNumber = QString::fromLatin1(k.gstin);
        AccountCustomerForm* edit = openForm({.customer = account});
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(party()->gstMode.peek(), QString::fromLatin1(k.mode)) << k.type << " " << k.gstin;
        EXPECT_EQ(edit->title(), "Edit Account");
        EXPECT_EQ(edit->saveButton()->text(), "Update Account");
        leaveForm();
    }
}

TEST_F(AccountFormTest, AnOpeningBalanceTypedWithNoSideSelectsDrAndCreditDaysComeFromThePicker)
{
    AccountCustomerForm* form = openForm({.entryType = QStringLiteral("Account")});
    ASSERT_NE(form, nullptr);
    GenericCustomerController* c = party();
    // The side is emptied by hand so that the "Dr" seen after typing can only come from the typing
    // itself.
    c->acEntryType.set(QString());
    auto* opening = form->findChild<BorderTextField*>(QStringLiteral("openingBalanceField"));
    EXPECT_EQ(labelOf(opening), QStringLiteral("Opening Balance (₹)"));
    EXPECT_EQ(opening->props().hint, "Enter Opening Balance");
    // The thousands comma and the decimals are deliberate: an amount written as 1,250.50 has to
    // count as valid.
    type(opening, QStringLiteral("1,250.50"));
    EXPECT_EQ(c->acEntryType.peek(), "Dr");
    EXPECT_TRUE(c->openingBalanceValid.peek());
    // Set to the side that typing would not choose by default. If clearing the amount ran the
    // default again, this would turn back to "Dr" and the check below would fail.
    c->acEntryType.set(QStringLiteral("Cr"));
    type(opening, QString());
    // type() with an empty text only selects the old amount, so this key press is what removes it.
    QTest::keyClick(opening->findChild<QLineEdit*>(), Qt::Key_Backspace);
    EXPECT_EQ(c->openingBalanceController->text(), "");
    EXPECT_EQ(c->acEntryType.peek(), "Cr") << "clearing keeps the side";
    type(opening, QStringLiteral("12abc"));
    EXPECT_TRUE(c->openingBalanceError.peek()) << "letters are a field error";

    auto* limit = form->findChild<BorderTextField*>(QStringLiteral("creditLimitField"));
    EXPECT_EQ(labelOf(limit), QStringLiteral("Credit Limit (₹)"));
    auto* days = form->findChild<BorderTextField*>(QStringLiteral("creditDaysField"));
    EXPECT_EQ(labelOf(days), "Credit Days");
    EXPECT_EQ(days->props().hint, "Select Credit Days");
    auto* daysInput = days->findChild<QLineEdit*>();
    EXPECT_TRUE(daysInput->isReadOnly());
    // The keys go straight to the read-only input. The controller has to stay empty, since the
    // number may come only from the picker.
    QTest::keyClicks(daysInput, "45");
    EXPECT_EQ(c->creditDaysController->text(), "") << "no typing into Credit Days";
    c->creditDaysController->setText(QStringLiteral("30"));
    // pickCreditDays() finishes only after its dialog closes, so it is started detached and the
    // test goes on to operate the dialog itself.
    bx::startDetached(form->pickCreditDays(), "days");
    ASSERT_TRUE(waitUntil([&] { return host->visible<DaysPickerDialog>(QString()) || host->findChild<DaysPickerDialog*>(); }));
    auto* dialog = host->findChild<DaysPickerDialog*>();
    EXPECT_EQ(dialog->selectedDays(), 30) << "the picker starts on the current number";
    dialog->wheel()->setFocus();
    // One press of Down moves the wheel a single day on, from 30 to 31, which tells a confirmed
    // choice apart from the starting value.
    QTest::keyClick(dialog->wheel(), Qt::Key_Down);
    dialog->findChild<QAbstractButton*>(QStringLiteral("pickerConfirm"))->click();
    // The field is written when the detached coroutine resumes after the confirm click, so the new
    // text has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return c->creditDaysController->text() == "31"; }));
}

TEST_F(AccountFormTest, DeletingTheChosenGroupAsksThenDeletesReloadsAndEmptiesTheField)
{
    server.reply("POST", "group_name_delete", FakeReply::json(R"({"status":1,"message":"Group deleted"})"));
    AccountCustomerForm* form = openForm({.entryType = QStringLiteral("Account")});
    ASSERT_NE(form, nullptr);
    GenericCustomerController* c = party();
    c->onGroupNameSuggestionTap(*groupNamed("CASH"));
    settle();
    // Opening the form has already loaded the groups, so a reload can be proved only by comparing
    // with the count taken here.
    const size_t loadsBefore = server.requestsTo("/api/group_name_list").size();
    // The click only opens the question. The delete request is expected after the confirm button
    // is pressed further down.
    form->deleteGroupButton()->click();
    ASSERT_TRUE(waitUntil([&] { return host->findChild<CustomLogoutDialog*>(QStringLiteral("deleteGroupDialog")) != nullptr; }));
    auto* dialog = host->findChild<CustomLogoutDialog*>(QStringLiteral("deleteGroupDialog"));
    QStringList texts;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Delete Group"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to delete \"CASH\" group?"))) << texts.join(" | ").toStdString();
    EXPECT_EQ(dialog->confirmButton()->text(), "Yes, Delete");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    dialog->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/group_name_delete").size() == 1; }));
    ASSERT_TRUE(waitForReplies());
    // The field is emptied after the delete reply has been handled, which may be later than the
    // arrival of the reply itself.
    ASSERT_TRUE(waitUntil([&] { return c->groupNameController->text().isEmpty(); }));
    // The id is sent as a string, so the numeric 21 of CASH has to appear as "21", and the body
    // may hold no other key.
    EXPECT_EQ(server.requestsTo("/api/group_name_delete")[0].json(), (ordered_json{{"group_id", "21"}}));
    EXPECT_GT(server.requestsTo("/api/group_name_list").size(), loadsBefore) << "the groups were reloaded";
    // An empty text alone would not show this: the selected id is held apart from the text and has
    // to be dropped with it.
    EXPECT_FALSE(c->selectedGroupId.peek().has_value());
}

TEST_F(AccountFormTest, ANewAccountSavedWithoutACallbackClosesWithTrueAndWithOneStays)
{
    server.reply("POST", "account_party_add_update", FakeReply::json(R"({"status":1,"message":"Party added successfully"})"));
    // Shared with the detached coroutine in openForm(), which writes to it when the page closes.
    // Shared ownership keeps the target alive even if the test ends first.
    auto result = std::make_shared<std::optional<QVariant>>();
    AccountCustomerForm* form = openForm({.entryType = QStringLiteral("Sales")}, QSize(1280, 800), result);
    ASSERT_NE(form, nullptr);
    // A Sales entry starts on Sundry Debtors without a choice by the user, and that is where the
    // group_name_id of "2" in the saved body comes from.
    EXPECT_EQ(party()->groupNameController->text(), "Sundry Debtors");
    // Type 2 can be saved without a city, so the two names are all that has to be filled in.
    chooseRegistrationType(form, 2);
    type(cardField(form, "nameField"), QStringLiteral("Ravi Kumar"));
    type(cardField(form, "companyField"), QStringLiteral("Ravi Motors"));
    // Return in the company field submits the form; the save button is not clicked in this half of
    // the test.
    QTest::keyClick(cardField(form, "companyField")->findChild<QLineEdit*>(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); })) << shown().join(", ").toStdString();
    // The first star reaches the optional, the second the value the page closed with.
    EXPECT_EQ(**result, QVariant(true));
    ASSERT_EQ(server.requestsTo("/api/account_party_add_update").size(), 1u);
    const ordered_json body = server.requestsTo("/api/account_party_add_update")[0].json();
    EXPECT_EQ(body["name"], "Ravi Kumar");
    EXPECT_EQ(body["company_name"], "Ravi Motors");
    EXPECT_EQ(body["group_name_id"], "2");
    ASSERT_TRUE(waitUntil([&] { return shown().contains("success Party added successfully"); }));

    // With a callback: the page stays and the callback runs once.
    int saved = 0;
    // This reply carries no message, so the success text expected at the end is the form's own and
    // not one from the server as in the first save.
    server.reply("POST", "account_party_add_update", FakeReply::json(R"({"status":1})"));
    AccountCustomerForm* again = openForm({.onSaved = [&saved] { ++saved; }, .entryType = QStringLiteral("Sales")});
    ASSERT_NE(again, nullptr);
    chooseRegistrationType(again, 2);
    // The second form has to start empty. Values left in the controller from Ravi's entry would
    // otherwise be saved under the next party.
    EXPECT_TRUE(party()->openingBalanceController->text().isEmpty()) << "the closed form left nothing behind";
    EXPECT_TRUE(party()->customerSelectionController->ownerName->text().isEmpty());
    type(cardField(again, "nameField"), QStringLiteral("Asha"));
    type(cardField(again, "companyField"), QStringLiteral("Asha Stores"));
    // Two clicks in a row, the second before the first save has been answered. It has to be
    // ignored while that save is running.
    again->saveButton()->click();
    again->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return saved == 1; }));
    // Lets any second request finish before the counts are read, so that a double save could not
    // slip by unnoticed. The total of 2 is one request from each form.
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(server.requestsTo("/api/account_party_add_update").size(), 2u) << "one press, one save";
    EXPECT_EQ(host->navigator->currentPage(), again);
    ASSERT_TRUE(waitUntil([&] { return shown().contains("success Account saved successfully"); }));
}

TEST_F(AccountFormTest, ARefusedSaveKeepsThePageAndAnInvalidOneSendsNothing)
{
    // Status 0 without a message, so the error shown has to be the form's own text.
    server.reply("POST", "account_party_add_update", FakeReply::json(R"({"status":0})"));
    AccountCustomerForm* form = openForm({.entryType = QStringLiteral("Sales")});
    ASSERT_NE(form, nullptr);
    chooseRegistrationType(form, 2);
    type(cardField(form, "nameField"), QStringLiteral("Ravi Kumar"));
    type(cardField(form, "companyField"), QStringLiteral("Ravi Motors"));
    form->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return shown().contains("error Failed to save account"); }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(host->navigator->currentPage(), form);
    EXPECT_EQ(party()->customerSelectionController->ownerName->text(), "Ravi Kumar");
    EXPECT_EQ(party()->customerSelectionController->companyNameController->text(), "Ravi Motors");

    // Registered-regular without a city: nothing sent, the button shakes, Location Info opens.
    server.clearRequests();
    chooseRegistrationType(form, 3);
    // Closed by hand first, so that finding it open afterwards proves that the failed check opened
    // it.
    party()->customerSelectionController->isLocationExpanded.set(false);
    form->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] {
        // The shake starts from queued work on the test's clock, so the clock is advanced by 0 on
        // each poll; otherwise the wait could run out.
        clock.clock.advance(0);
        return form->shakeKey()->isShaking();
    }));
    EXPECT_TRUE(party()->customerSelectionController->isLocationExpanded.peek());
    EXPECT_TRUE(server.requestsTo("/api/account_party_add_update").empty());

    // Escape leaves the form without a result.
    cardField(form, "nameField")->findChild<QLineEdit*>()->setFocus();
    QTest::keyClick(cardField(form, "nameField")->findChild<QLineEdit*>(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return qobject_cast<AccountCustomerForm*>(host->navigator->currentPage()) == nullptr; }));
}

TEST_F(AccountFormTest, AnEditedPartySavedUnchangedKeepsItsCountryCode)
{
    server.reply("POST", "account_party_add_update", FakeReply::json(R"({"status":1})"));
    // The party starts as a customer list row, with the phone and country code under the list's
    // own keys, phoneno and countryCode.
    const CustomerListData listed = bx::json::decodeReply<CustomerListData>(std::string_view(
        R"({"id":9010,"username":"Omar","company_name":"Gulf Traders","phoneno":"5012345678","countryCode":"+971",)"
        R"("group_name_id":"2","registration_type_id":"2"})"));
    // The row is written to JSON and read back as account data. A country code lost in either
    // conversion would show up in the saved body.
    const AccountCustomerData account = bx::json::decodeReply<AccountCustomerData>(QByteArray::fromStdString(listed.toJson().dump()));
    auto result = std::make_shared<std::optional<QVariant>>();
    // At 390 wide the form has its narrow layout, so this save goes through the button in the
    // bottom bar.
    AccountCustomerForm* form = openForm({.customer = account}, QSize(390, 800), result);
    ASSERT_NE(form, nullptr);
    saveScreenshot(host.get(), "account_setting/form_edit_390");
    form->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); })) << shown().join(", ").toStdString();
    const ordered_json body = server.requestsTo("/api/account_party_add_update").at(0).json();
    // No field was touched, so +971 has to come from the loaded party; a form that fell back on a
    // default code would fail here.
    EXPECT_EQ(body["country_code"], "+971");
    EXPECT_EQ(body["mobile_number"], "5012345678");
    // The numeric id 9010 goes out as the string "9010", which ties the save to the existing
    // party.
    EXPECT_EQ(body["customer_id"], "9010");
}

} // namespace
