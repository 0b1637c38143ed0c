// The quick entry screen offscreen against the fake server: the wide table with its entry and
// edit rows, the cells, the filter panel, the narrow cards with the add and edit sheet, the
// employee rights and a long list.

#include "app/core/constants.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/list/pull_to_refresh.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/screen/account/quick_entry/quick_entry_form_widget.h"
#include "app/widget/screen/account/quick_entry/quick_entry_list_screen.h"
#include "app/widget/screen/account/quick_entry/quick_entry_mobile_form.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/validation/shake_widget.h"
#include "tests/quick_entry/quick_entry_test_support.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace quick_entry_screen {

using namespace quick_entry_test;
using feature_test::ScreenHost;
using feature_test::Toast;

// Account 9, "discount", is in the reply so that a test can show the entry row leaves it out.
// Tests pick accounts 3 and 5 by id and compare those ids with request bodies, so changing them
// here breaks those checks.
ordered_json accountList()
{
    return ordered_json::array({account(3, "Cash"), account(5, "HDFC Bank"), account(6, "Admin Bank", "Admin"), account(9, "discount")});
}

// Answers party lookups. The party that tests put into a form comes from ravi(), which reads it
// out of an entry, not from this list.
ordered_json partyList()
{
    return ordered_json::array({party(12, "Ravi Kumar", "Ravi Traders", "9822011223"), party(14, "Sai Spares", "", "9822044556")});
}

// Fixture for the whole suite: the base class sets up the store, the fake server and the manual
// clock, open() puts a screen into a host window of a given width, and the helpers drive it. Time
// moves only when a test or helper advances the clock, so queued jobs need pump() or settleAll()
// before their effects can be checked.
class QuickEntryScreenTest : public QuickEntryTest {
protected:
    void SetUp() override
    {
        QuickEntryTest::SetUp();
        // The login type has to be stored before a screen opens. The rights test overwrites it
        // with "garage_employee" ahead of its first open().
        run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("garage")));
        // One endpoint serves both lookups and tells them apart by the "type" in the body.
        // Anything but "account_customer", a missing type included, gets the accounts.
        server.handle("POST", "customer_list", [](const ReceivedRequest& r) {
            const std::string type = r.json().value("type", std::string());
            return FakeReply::json(page(type == "account_customer" ? partyList() : accountList()));
        });
    }
    void TearDown() override
    {
        // The window goes first, then the deletions Qt has deferred, so that no widget outlives
        // what the base class takes down afterwards.
        host.reset();
        feature_test::flushDeletes();
        QuickEntryTest::TearDown();
    }

    // Opens the screen at the given width and returns it with its first page loaded. 1280 gives
    // the table and 390 the cards. The pointer is null if the pushed widget is of another class,
    // and it is good only until host is reset.
    QuickEntryListScreen* open(int width, ordered_json rows = entries(3), ordered_json extra = ordered_json::object())
    {
        // The reply is registered before the push, because opening the screen already asks for
        // page one.
        server.reply("POST", "quick_entry_list", FakeReply::json(page(std::move(rows), std::move(extra))));
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        auto* screen = qobject_cast<QuickEntryListScreen*>(host->push([] { return new QuickEntryListScreen; }, QStringLiteral("/quickEntry")));
        settleAll(screen);
        return screen;
    }
    // Runs the jobs queued for after the frame (on the manual clock) and waits for the replies.
    void pump()
    {
        // Advancing by zero runs what is already due without moving time on, so a fade or a dialog
        // lock stays where it was.
        clock.clock.advance(0);
        QCoreApplication::processEvents();
    }
    // The window active again (an overlay list that closed may have taken it): the focus a
    // widget asked for shows once its window is active.
    void activate()
    {
        host->activateWindow();
        // A timeout is deliberately no failure here. The focus check that follows in the test
        // decides.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(host.get(), 2000);
    }
    // Lets the dialog helper open the next dialog or sheet.
    void releaseDialogs() { clock.clock.advance(AppDialogHelper::kLockReleaseMs); }
    // Brings the screen to rest. The first pump lets queued jobs send their requests, the second
    // runs what the replies queued, and the loading flags are waited for after that. The result of
    // that wait is dropped, so a load that hangs shows up only in the test's own checks. Tests
    // that hold a reply back open its gate before calling this.
    void settleAll(QuickEntryListScreen* screen)
    {
        pump();
        waitForReplies();
        pump();
        // The null check lets open() call this even when its cast failed, leaving the test's own
        // ASSERT to report it.
        if (screen)
            waitUntil([screen] { return !screen->controller()->isLoading.peek() && !screen->controller()->isLoadingMore.peek(); });
        waitForReplies();
        QCoreApplication::processEvents();
    }
    // Null while no edit row is visible, which tests use as the check that editing has ended.
    // Fetch it again after each reopening instead of keeping the old pointer.
    QuickEntryFormWidget* editRow() const { return host->visible<QuickEntryFormWidget>(QStringLiteral("quickEntryEditRow")); }
    // Returns the inner widget that takes the keys, since key events and focus belong there and
    // not on the surrounding field. Null if the row has no field of that name.
    static QWidget* inputOf(QWidget* row, const char* name)
    {
        auto* field = row->findChild<BorderTextField*>(QString::fromLatin1(name));
        return field ? field->input() : nullptr;
    }
    // Picks the party with that id in a row's or the sheet's suggestion field.
    static void choose(QWidget* holder, const char* name, const CustomerListData& p)
    {
        auto* field = holder->findChild<ModernSuggestionField<CustomerListData>*>(QString::fromLatin1(name));
        // ASSERT in a helper leaves only the helper. The calling test runs on with the party
        // unset, so look for this failure first when later checks fail too.
        ASSERT_TRUE(field);
        // Calls the selection callback directly, so no suggestion list has to open and no lookup
        // has to be answered.
        field->props().onSelected(p);
    }
    // The id must have the type the field's items use: a qint64 for accounts, the type's name as a
    // string for types. As in choose(), a missing field ends only this helper.
    static void chooseItem(QWidget* holder, const char* name, const QVariant& id)
    {
        auto* field = holder->findChild<BorderTextField*>(QString::fromLatin1(name));
        ASSERT_TRUE(field);
        field->props().onItemSelected(id);
    }
    // Takes the party from a parsed entry, so it has the same shape as the parties in the list
    // rows. value() throws if the entry has no party.
    CustomerListData ravi() { return QuickEntryData::fromJson(parsed(entry(1))).partyUserDetail.value(); }
    // The element points into m_parser's document, and the next call replaces that document.
    // Convert the result, as the callers do with fromJson, before parsing again.
    simdjson::dom::element parsed(const ordered_json& json)
    {
        m_json = json.dump();
        return m_parser.parse(m_json).value();
    }
    // Texts of all labels in the open question, or an empty list when no question is open.
    QStringList dialogTexts() const
    {
        QStringList out;
        if (auto* dialog = host->findChild<YesNoDialog*>())
            for (QLabel* l : dialog->findChildren<QLabel*>())
                out << l->text();
        return out;
    }

    // Owns the window and the screen in it. Resetting it ends the life of every pointer that
    // open() and editRow() gave out.
    std::unique_ptr<ScreenHost> host;
    // Keeps the parsed document alive for the element that parsed() returns, so it must be a
    // member and not a local.
    simdjson::dom::parser m_parser;
    std::string m_json;
};

// ---- the wide table ----

TEST_F(QuickEntryScreenTest, TheTableShowsItsEntryRowBeforeTheFirstPageAndTheRowTakesTheNewestType)
{
    // The gate holds page one back, so the entry row can be checked before the reply and again
    // after it. open() would not do here, as it returns only once loading is over.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "quick_entry_list", FakeReply::json(page(ordered_json::array({entry(7, "Payment"), entry(6)}))).heldBy(gate));
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    auto* screen = qobject_cast<QuickEntryListScreen*>(host->push([] { return new QuickEntryListScreen; }, QStringLiteral("/quickEntry")));
    ASSERT_TRUE(screen);
    // The first request is a job on the manual clock. The wait has to pump on every try, or
    // nothing would ever be sent.
    ASSERT_TRUE(waitUntil([&] {
        pump();
        return sent("quick_entry_list").size() == 1u;
    }));
    // Compared as raw text: the page is a string, and no account or date range goes along on a
    // first load.
    EXPECT_EQ(sent("quick_entry_list").at(0).body, std::string(R"({"page":"1"})"));
    QuickEntryFormWidget* row = screen->entryRow();
    ASSERT_TRUE(row && row->isVisible()) << "the entry row shows while the first page loads";
    // The marks come from a queued job too, so the test pumps until the account's mark is there
    // and then checks the other three.
    ASSERT_TRUE(waitUntil([&] {
        pump();
        return row->state()->rowAccountError.peek();
    }));
    // Taken by reference, so the checks after the gate opens read the same row's live state.
    const auto& s = *row->state();
    EXPECT_TRUE(s.rowTypeError.peek() && s.rowPartyError.peek() && s.rowAmountError.peek()) << "on an empty list all four are marked";
    EXPECT_TRUE(s.rowType.peek().isEmpty());
    gate->open();
    settleAll(screen);
    // Entry 7 stands first in the reply and is a Payment, while entry 6 behind it keeps the
    // helper's default type. The first row is therefore the one that counts as newest.
    EXPECT_EQ(s.rowType.peek(), QStringLiteral("Payment")) << "the first page fills the newest type";
    EXPECT_TRUE(s.rowTypeError.peek()) << "and keeps its mark";
    EXPECT_EQ(s.rowDate.peek()->date(), QDate(2026, 3, 8));
    EXPECT_EQ(screen->webLayout()->pageHeader() != nullptr, true);
    saveScreenshot(host.get(), "quick_entry/entry_row_1280");
}

// Covers the static text helpers with hand-made rows first, and opens a screen only at the end for
// the one case where table and card differ.
TEST_F(QuickEntryScreenTest, CellsReadTheDayTypeAndAmountAsTheTableAndCardsShowThem)
{
    const auto row = [this](ordered_json json) { return QuickEntryData::fromJson(parsed(json)); };
    // With an empty voucher_day the day has to come from the date. 7 March 2026 is a Saturday, and
    // both spellings of that date must give "Sat".
    ordered_json flat = {{"id", 1}, {"voucher_date", "07 Mar 2026"}, {"voucher_day", ""}};
    EXPECT_EQ(QuickEntryListScreen::dayText(row(flat)), QStringLiteral("Sat"));
    flat["voucher_date"] = "2026-03-07";
    EXPECT_EQ(QuickEntryListScreen::dayText(row(flat)), QStringLiteral("Sat"));
    // With neither a day nor a readable date the cell stays empty.
    flat["voucher_date"] = "someday";
    EXPECT_EQ(QuickEntryListScreen::dayText(row(flat)), QString());
    // voucher_date is still "someday" here, so "Mon" can come only from voucher_day.
    flat["voucher_day"] = "Monday";
    EXPECT_EQ(QuickEntryListScreen::dayText(row(flat)), QStringLiteral("Mon")) << "the voucher day, short as the column shows days";
    // Not a weekday name, so it is shown whole and not cut to three letters.
    flat["voucher_day"] = "Holiday";
    EXPECT_EQ(QuickEntryListScreen::dayText(row(flat)), QStringLiteral("Holiday"));
    // The code "1" is shown as "Cash", while an unknown type and a missing one both fall back to a
    // dash.
    EXPECT_EQ(QuickEntryListScreen::typeText(row({{"payment_receipt_type", "1"}})), QStringLiteral("Cash"));
    EXPECT_EQ(QuickEntryListScreen::typeText(row({{"payment_receipt_type", "Contra"}})), QStringLiteral("-"));
    EXPECT_EQ(QuickEntryListScreen::typeText(row({{"id", 2}})), QStringLiteral("-"));
    EXPECT_EQ(QuickEntryListScreen::amountColor(row({{"payment_receipt_type", "Payment"}})), QColor::fromRgba(0xFFF04319));
    // Only the end of the text is compared, which leaves the currency prefix open. "150.00" loses
    // its decimals, while "150.50" below keeps both digits.
    const QString symbol150 = QuickEntryListScreen::cardAmount(row({{"amount", "150.00"}}));
    EXPECT_TRUE(symbol150.endsWith(QStringLiteral("150")) && !symbol150.contains(QLatin1Char('.'))) << symbol150.toStdString();
    EXPECT_TRUE(QuickEntryListScreen::cardAmount(row({{"amount", "150.50"}})).endsWith(QStringLiteral("150.50")));

    // A type "1": "Cash" in the table, no pill on the card.
    ordered_json cash = entry(4);
    cash["payment_receipt_type"] = "1";
    auto* screen = open(390, ordered_json::array({cash}));
    ASSERT_TRUE(screen && screen->cards());
    auto* model = screen->cards()->model();
    auto* card = qobject_cast<GenericAccountMobileCard*>(screen->cards()->cardDelegate()->cardFor(model->index(0, 0)));
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->props().typeLabel.has_value());
    EXPECT_EQ(card->props().title, QStringLiteral("Ravi Kumar"));
}

TEST_F(QuickEntryScreenTest, TheAmountKeepsItsLeadingNumberAndDiscountIsNeverOffered)
{
    // The text is cut at the first character that does not fit, and nothing is rounded: "12.345"
    // stops after two decimals, "12a" stops at the letter, and "a12" has no number at its start
    // and leaves nothing. Leading zeros stay, as in "007.5".
    for (const auto& [typed, kept] : std::vector<std::pair<const char*, const char*>>{{"12.345", "12.34"}, {"12a", "12"}, {"a12", ""}, {"007.5", "007.5"}})
        EXPECT_EQ(QuickEntryFormWidget::amountPrefix(QString::fromLatin1(typed)), QString::fromLatin1(kept)) << typed;
    auto* screen = open(1280);
    ASSERT_TRUE(screen);
    QWidget* amount = inputOf(screen->entryRow(), "quickEntryAmount");
    ASSERT_TRUE(amount);
    amount->setFocus();
    // Typed key by key, so the limit is checked as it works during input and not only in the
    // static function above.
    QTest::keyClicks(amount, QStringLiteral("12.345"));
    EXPECT_EQ(screen->entryRow()->amountText()->text(), QStringLiteral("12.34"));
    auto* accounts = screen->entryRow()->findChild<BorderTextField*>(QStringLiteral("quickEntryAccount"));
    ASSERT_TRUE(accounts && accounts->props().items);
    QStringList names;
    for (const DropdownItem& item : *accounts->props().items)
        names << item.name;
    // The server sent four accounts. "discount" is missing and the others keep the server's order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Cash"), QStringLiteral("HDFC Bank"), QStringLiteral("Admin Bank")}));
}

// Covers a whole add from the entry row: an edit left open beside it, a double Enter, the request,
// the reload and the state of the row afterwards.
TEST_F(QuickEntryScreenTest, AnAddEmptiesTheRowButItsAccountAndFocusesTheParty)
{
    auto* screen = open(1280, ordered_json::array({entry(2), entry(1)}));
    ASSERT_TRUE(screen);
    QuickEntryFormWidget* row = screen->entryRow();
    auto* c = screen->controller();
    // An edit row is open with unsaved changes.
    c->setFormData(c->entryList.peek().at(1));
    settleAll(screen);
    ASSERT_TRUE(editRow());
    // Makes the open edit differ from the saved entry, so an update sent by mistake would show in
    // the check for quick_entry_update further down.
    c->remarkController->setText(QStringLiteral("changed"));

    // Account, type, party and amount are filled and the remark is left empty, to show that the
    // remark is the one field an add can do without.
    chooseItem(row, "quickEntryAccount", QVariant(qint64(5)));
    chooseItem(row, "quickEntryType", QStringLiteral("Payment"));
    choose(row, "quickEntryParty", ravi());
    row->amountText()->setText(QStringLiteral("450"));
    auto gate = std::make_shared<ReplyGate>();
    // Held back so that the second Enter arrives while the first add is still running.
    server.reply("POST", "quick_entry_add", FakeReply::json(R"({"status":1,"message":"Added"})").heldBy(gate));
    activate();
    row->saveButton()->setFocus();
    QTest::keyClick(row->saveButton(), Qt::Key_Return);
    QTest::keyClick(row->saveButton(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sent("quick_entry_add").size() == 1u; }));
    EXPECT_FALSE(editRow()) << "adding closes the open edit row unsaved";
    gate->open();
    settleAll(screen);
    // Counted again after everything has settled, since a second add could have gone out later
    // than the first wait looked.
    ASSERT_EQ(sent("quick_entry_add").size(), 1u) << "two quick Enters send one add";
    EXPECT_TRUE(sent("quick_entry_update").empty());
    // The fallback "?" tells a missing key from an empty remark: the key has to be sent, with an
    // empty value.
    EXPECT_EQ(body("quick_entry_add", 0)["entries"][0].value("remark", std::string("?")), "") << "only the remark missing still adds";
    EXPECT_EQ(body("quick_entry_add", 0)["entries"][0].value("cash_bank_account_id", std::string()), "5");
    // List request 0 is the first page from open(). Request 1 is the reload after the add, now
    // narrowed to account 5 from the row.
    EXPECT_EQ(body("quick_entry_list", 1).value("cash_bank_account_id", std::string()), "5") << "the list shows that account's entries";
    activate();
    EXPECT_TRUE(waitUntil([&] { return row->partyFocus()->hasFocus(); }, 2000))
        << "the focus is back in the party field, not in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + "/" + QApplication::focusWidget()->metaObject()->className() : std::string("none"))
        << " attached " << (row->partyFocus()->widget() ? row->partyFocus()->widget()->metaObject()->className() : "nothing");
    // The account stays for the next entry, while type, party and amount are emptied. This is what
    // lets a user enter several vouchers for one account in a row.
    EXPECT_EQ(row->state()->rowAccountId.peek(), 5);
    EXPECT_TRUE(row->state()->rowType.peek().isEmpty());
    EXPECT_FALSE(row->state()->rowParty.peek());
    EXPECT_TRUE(row->amountText()->text().isEmpty());
    EXPECT_FALSE(host->toast().has_value() && host->toast()->kind == Toast::Kind::Success) << "no success toast for the row";
}

TEST_F(QuickEntryScreenTest, MissingOrZeroAmountsInTheEntryRowAreMarkedAndNotSent)
{
    auto* screen = open(1280);
    QuickEntryFormWidget* row = screen->entryRow();
    // Everything but the amount is valid, so a refusal can have no other cause.
    chooseItem(row, "quickEntryAccount", QVariant(qint64(3)));
    chooseItem(row, "quickEntryType", QStringLiteral("Receipt"));
    choose(row, "quickEntryParty", ravi());
    // An empty amount and two spellings of zero: the value counts, not whether something was
    // typed.
    for (const char* amount : {"", "0", "0.00"}) {
        row->amountText()->setText(QString::fromLatin1(amount));
        row->_handleSaveAndFocus();
        EXPECT_TRUE(row->state()->rowAmountError.peek()) << amount;
        EXPECT_FALSE(row->state()->rowPartyError.peek());
    }
    // Settles before counting, so that an add that was only queued would be seen as well.
    settleAll(screen);
    EXPECT_TRUE(sent("quick_entry_add").empty());
}

// Opens the same entry three times, for the cancel, the update and the delete. Each part has to
// leave the form reset, or the next tap would not start from a clean edit.
TEST_F(QuickEntryScreenTest, TheEditRowUpdatesOncePerPressCancelsOnEscapeAndDeletesAfterTheQuestion)
{
    auto* screen = open(1280, ordered_json::array({entry(9, "Receipt", "100.00"), entry(8)}));
    auto* c = screen->controller();
    auto* table = screen->table();
    // Goes through the table's own tap callback, so the wiring from table to controller is covered
    // too.
    table->props().onRowTap(c->entryList.peek().at(0));
    settleAll(screen);
    QuickEntryFormWidget* row = editRow();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isEditingLook());
    EXPECT_EQ(row->saveButton()->toolTip(), QStringLiteral("Update Entry"));
    saveScreenshot(host.get(), "quick_entry/edit_row_1280");

    // Escape leaves the edit unsaved.
    activate();
    QWidget* remark = row->findChild<BorderTextField*>(QStringLiteral("quickEntryRemark"))->input();
    remark->setFocus();
    ASSERT_TRUE(waitUntil([&] { return remark->hasFocus(); }));
    QTest::keyClick(remark, Qt::Key_Escape);
    settleAll(screen);
    EXPECT_FALSE(c->isEditing.peek());
    EXPECT_FALSE(editRow());

    table->props().onRowTap(c->entryList.peek().at(0));
    settleAll(screen);
    row = editRow();
    ASSERT_TRUE(row);
    // The edit row works on the controller's texts, whereas the entry row keeps its own in
    // amountText(). Setting the wrong one would leave the edit unchanged.
    c->amountController->setText(QStringLiteral("120"));
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "quick_entry_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    row->_handleSaveAndFocus();
    // The second call comes while the first update is still held at the gate.
    row->_handleSaveAndFocus();
    ASSERT_TRUE(waitUntil([&] { return sent("quick_entry_update").size() == 1u; }));
    gate->open();
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_update").size(), 1u) << "one press, one request";
    EXPECT_FALSE(c->isEditing.peek()) << "a saved update resets the form";

    table->props().onRowTap(c->entryList.peek().at(0));
    settleAll(screen);
    server.reply("POST", "quick_entry_delete", FakeReply::json(R"({"status":1})"));
    editRow()->_handleDelete();
    ASSERT_TRUE(waitUntil([&] { return host->findChild<YesNoDialog*>() != nullptr; }));
    EXPECT_TRUE(dialogTexts().contains(QStringLiteral("Delete Entry")));
    // Closing the question with true stands for the answer yes. Only then is the delete sent.
    AppDialogHelper::close(host->findChild<YesNoDialog*>(), true);
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_delete").at(0).body, std::string(R"({"quick_entry_id":"9"})"));
    // Entry 8 alone is left, and the form that was editing entry 9 is reset together with it.
    EXPECT_EQ(ids(c->entryList.peek()), (QList<qint64>{8}));
    EXPECT_FALSE(c->isEditing.peek());
}

TEST_F(QuickEntryScreenTest, TheMenuDeleteAsksItsQuestionAndAnEntryWithoutIdAsksNothing)
{
    // The second row is written by hand because it must have no id at all.
    auto* screen = open(1280, ordered_json::array({entry(9), {{"payment_receipt_type", "Receipt"}}}));
    auto* c = screen->controller();
    screen->confirmDelete(c->entryList.peek().at(1));
    // Settles first, so that a question opening late would still be found.
    settleAll(screen);
    EXPECT_EQ(host->findChild<YesNoDialog*>(), nullptr) << "an entry without id opens no question";
    // A status of 0 is a refusal inside an otherwise normal reply, and its message is what the
    // error toast has to show.
    server.reply("POST", "quick_entry_delete", FakeReply::json(R"({"status":0,"message":"Entry is locked"})"));
    screen->confirmDelete(c->entryList.peek().at(0));
    ASSERT_TRUE(waitUntil([&] { return host->findChild<YesNoDialog*>() != nullptr; }));
    const QStringList texts = dialogTexts();
    // This question has another title than the one from the edit row, which reads "Delete Entry".
    EXPECT_TRUE(texts.contains(QStringLiteral("Delete Quick Entry")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to delete this entry?")));
    AppDialogHelper::close(host->findChild<YesNoDialog*>(), true);
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_delete").at(0).body, std::string(R"({"quick_entry_id":"9"})"));
    ASSERT_TRUE(host->toast());
    EXPECT_EQ(*host->toast(), feature_test::error("Entry is locked"));
    EXPECT_EQ(c->entryList.peek().size(), 2) << "a refused delete keeps the row";
}

// ---- the filter ----

TEST_F(QuickEntryScreenTest, TheFilterFollowsTheFormsAccountAndApplyKeepsItWhileResetDropsIt)
{
    auto* screen = open(1280);
    auto* c = screen->controller();
    auto* filter = host->visible<GenericSearchFilterRow>(QStringLiteral("quickEntryFilterRow"));
    ASSERT_TRUE(filter && filter->webFilterButton());
    EXPECT_FALSE(filter->webFilterButton()->isActive());
    // Filling the form sets the controller's selected account to 3, and the filter reads that same
    // value. That is why the button becomes active without anyone touching the filter.
    c->setFormData(c->entryList.peek().at(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(filter->webFilterButton()->isActive()) << "a form set the account";

    screen->_onFilterTap();
    QCoreApplication::processEvents();
    auto* panel = host->visible<GenericFilterSheet>(QStringLiteral("quickEntryFilterPanel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width(), 320);
    saveScreenshot(host.get(), "quick_entry/filter_panel_1280");
    // The panel edits a temporary choice. Emptying it and pressing Apply must not clear the
    // controller's account, so the next request still carries "3".
    screen->tempCashBank()->set(std::nullopt);
    ASSERT_TRUE(panel->applyButton());
    panel->applyButton()->click();
    settleAll(screen);
    EXPECT_FALSE(screen->showFilterPanel()->peek()) << "Apply closes the panel";
    EXPECT_EQ(body("quick_entry_list", 1).value("cash_bank_account_id", std::string()), "3") << "Apply without an account keeps the filter";

    // Requests are numbered from 0, so this count is also the index of the next list request. The
    // bodies below are read at before and before + 1.
    const size_t before = sent("quick_entry_list").size();
    screen->_onFilterTap();
    QCoreApplication::processEvents();
    // Fetched again, because Apply closed the panel the old pointer belonged to.
    panel = host->visible<GenericFilterSheet>(QStringLiteral("quickEntryFilterPanel"));
    ASSERT_TRUE(panel);
    panel->props().onPresetSelected(QStringLiteral("Custom Range"));
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_list").size(), before) << "picking Custom Range does not reload";
    panel->props().onCustomRangeSelected(QDate(2026, 3, 1), QDate(2026, 3, 7));
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_list").size(), before + 1) << "choosing the range does";
    EXPECT_EQ(body("quick_entry_list", before).value("start_date", std::string()), "2026-03-01");

    panel->props().onReset();
    settleAll(screen);
    EXPECT_EQ(c->selectedAccountId.peek(), 0);
    // The whole body is compared, so an account or date key left behind would fail here.
    EXPECT_EQ(body("quick_entry_list", before + 1), (ordered_json{{"page", "1"}})) << "Reset removes account and range";
    EXPECT_FALSE(filter->webFilterButton()->isActive());
}

// ---- the narrow cards and the sheet ----

TEST_F(QuickEntryScreenTest, TheAddSheetStartsFromTheNewestEntryAndABlankAmountShakes)
{
    // The newest entry differs in type, account and date from what the sheet could show by
    // default, so it is clear what is taken over from it.
    auto* screen = open(390, ordered_json::array({entry(2, "Payment", "80", "2026-03-01", 5), entry(1)}));
    ASSERT_TRUE(screen && screen->cards());
    EXPECT_FALSE(host->visible<WebListLayout>(QStringLiteral("quickEntryLayout")));
    pump();
    EXPECT_GT(screen->cards()->cardRect(0).height(), 60) << "a card is drawn at its full height";
    saveScreenshot(host.get(), "quick_entry/cards_390");
    screen->openAdd();
    ASSERT_TRUE(waitUntil([&] { return host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm")) != nullptr; }));
    auto* form = host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm"));
    auto* c = screen->controller();
    EXPECT_EQ(form->title(), QStringLiteral("Add Quick Entry"));
    EXPECT_EQ(c->selectedType.peek(), QStringLiteral("Payment"));
    EXPECT_EQ(c->selectedAccountId.peek(), 5);
    // Type and account come from the newest entry, but its date of 1 March does not: the sheet
    // opens on 8 March.
    EXPECT_EQ(c->entryDate.peek()->date(), QDate(2026, 3, 8));
    EXPECT_FALSE(c->accountError.peek() || c->typeError.peek() || c->partyError.peek() || c->amountError.peek()) << "nothing marked";
    QCoreApplication::processEvents();
    saveScreenshot(host.get(), "quick_entry/add_sheet_390");

    // Account and type are already filled in, so with the party chosen only the amount can stop
    // the save.
    choose(form, "quickEntrySheetParty", ravi());
    // Three spaces rather than nothing, to show that white space counts as a blank amount.
    c->amountController->setText(QStringLiteral("   "));
    form->_handleSave();
    ASSERT_TRUE(waitUntil([&] { return c->amountError.peek(); }));
    ASSERT_TRUE(form->shaker());
    // The shake starts from a job on the manual clock, so each try runs what is due. Advancing by
    // zero also keeps the shake from running to its end before it is seen.
    EXPECT_TRUE(waitUntil([&] {
        clock.clock.advance(0);
        return form->shaker()->isShaking();
    })) << "the save button shakes";
    settleAll(screen);
    EXPECT_TRUE(sent("quick_entry_add").empty());

    // The refused save left the sheet open with its other fields, so correcting the amount is
    // enough.
    c->amountController->setText(QStringLiteral("75"));
    server.reply("POST", "quick_entry_add", FakeReply::json(R"({"status":1})"));
    form->_handleSave();
    ASSERT_TRUE(waitUntil([&] { return host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm")) == nullptr; }))
        << "a save closes the sheet";
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_add").size(), 1u);
}

TEST_F(QuickEntryScreenTest, AnUnchangedCardEditClosesWithoutARequestAndAdminAccountsHaveNoPencil)
{
    ordered_json adminEntry = entry(4, "Receipt", "100.00", "2026-03-02", 6);
    // Replaces the account detail with one that names Admin, which is what takes the pencil away
    // in the second half.
    adminEntry["cash_bank_account_detail"] = account(6, "Admin Bank", "Admin");
    auto* screen = open(390, ordered_json::array({entry(9), adminEntry}));
    auto* c = screen->controller();
    screen->openEdit(c->entryList.peek().at(0));
    ASSERT_TRUE(waitUntil([&] { return host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm")) != nullptr; }));
    auto* form = host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm"));
    EXPECT_EQ(form->title(), QStringLiteral("Edit Quick Entry"));
    // isVisibleTo asks about the pencil relative to the form, so the answer does not depend on the
    // window's own state.
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("quickEntrySheetEditAccount"))->isVisibleTo(form)) << "a user's account has its pencil";
    form->_handleSave();
    ASSERT_TRUE(waitUntil([&] { return host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm")) == nullptr; }));
    settleAll(screen);
    EXPECT_TRUE(sent("quick_entry_update").empty());
    EXPECT_FALSE(host->toast().has_value());

    // The first sheet's dialog lock runs on the manual clock and does not end by itself. Without
    // this step the second sheet could not open.
    releaseDialogs();
    screen->openEdit(c->entryList.peek().at(1));
    ASSERT_TRUE(waitUntil([&] { return host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm")) != nullptr; }));
    form = host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("quickEntrySheetEditAccount"))->isVisibleTo(form)) << "no pencil for an account by Admin";

    // Falls back to an empty list when the entry has no party, so the size checks below fail
    // plainly and no empty optional is read.
    const QList<CustomerListData> parties = c->entryList.peek().at(0).partyUserDetail ? QList<CustomerListData>{*c->entryList.peek().at(0).partyUserDetail}
                                                                                     : QList<CustomerListData>{};
    EXPECT_EQ(QuickEntryMobileForm::matchingParties(parties, QStringLiteral("98220")).size(), 1) << "phone digits offer the party";
    // Mixed case on purpose: the match must ignore it.
    EXPECT_EQ(QuickEntryMobileForm::matchingParties(parties, QStringLiteral("ravi TRA")).size(), 1);
    EXPECT_TRUE(QuickEntryMobileForm::matchingParties(parties, QStringLiteral("zzz")).isEmpty());
}

TEST_F(QuickEntryScreenTest, TheNarrowListSaysWhenThereAreNoEntries)
{
    auto* screen = open(390, ordered_json::array());
    ASSERT_TRUE(screen && screen->emptyState());
    EXPECT_TRUE(screen->emptyState()->isVisible());
    const QList<QLabel*> labels = screen->emptyState()->findChildren<QLabel*>();
    bool says = false;
    for (QLabel* l : labels)
        says = says || l->text() == QLatin1String("No Quick Entries found");
    EXPECT_TRUE(says);
}

// ---- rights ----

TEST_F(QuickEntryScreenTest, AnEmployeeWithoutRightsIsDeniedOnBothWidths)
{
    // An employee whose rights have not come: adding and editing are denied.
    run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("garage_employee")));
    // Each width has its own way into an add, the entry row or the sheet, and both have to meet
    // the same refusal.
    for (int width : {1280, 390}) {
        SCOPED_TRACE(width);
        auto* screen = open(width);
        ASSERT_TRUE(screen);
        auto* c = screen->controller();
        if (width == 1280) {
            QuickEntryFormWidget* row = screen->entryRow();
            // The row is filled in completely, so nothing but the missing right can stop the add.
            chooseItem(row, "quickEntryAccount", QVariant(qint64(3)));
            chooseItem(row, "quickEntryType", QStringLiteral("Receipt"));
            choose(row, "quickEntryParty", ravi());
            row->amountText()->setText(QStringLiteral("10"));
            row->_handleSaveAndFocus();
        } else {
            screen->openAdd();
        }
        ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
        EXPECT_EQ(host->toast()->kind, Toast::Kind::Error);
        EXPECT_TRUE(host->toast()->text.contains(QStringLiteral("add transaction"), Qt::CaseInsensitive)) << host->toast()->text.toStdString();
        screen->openEdit(c->entryList.peek().at(0));
        EXPECT_FALSE(c->isEditing.peek()) << "nor is an entry opened for editing";
        settleAll(screen);
        EXPECT_FALSE(host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm")));
        EXPECT_TRUE(sent("quick_entry_add").empty());
        // The window goes before the next width starts. Its toast would otherwise satisfy the next
        // round's wait before anything had been refused there.
        host.reset();
        feature_test::flushDeletes();
    }
}

// ---- scale ----

TEST_F(QuickEntryScreenTest, TenThousandEntriesBuildOnlyTheRowsInView)
{
    // Opens empty and fills the list directly afterwards, which leaves a reply of ten thousand
    // entries out of the test.
    auto* screen = open(1280, ordered_json::array());
    auto* c = screen->controller();
    QList<QuickEntryData> many;
    many.reserve(10000);
    QuickEntryData base = QuickEntryData::fromJson(parsed(entry(1)));
    for (int i = 0; i < 10000; ++i) {
        // One parsed entry is copied with ids from 1 to 10000, so the rows stay distinct.
        base.quickEntryId = i + 1;
        many << base;
    }
    c->entryList.set(many);
    QCoreApplication::processEvents();
    auto* table = screen->table();
    ASSERT_TRUE(table);
    // The model knows every entry. builtRowCount() tells how many of them have widgets, and it
    // must follow the 800 pixel window rather than the list.
    EXPECT_EQ(table->items()->rowCount(), 10000);
    EXPECT_GT(table->builtRowCount(), 0);
    EXPECT_LT(table->builtRowCount(), 60) << "rows are built only in view";
    QScrollArea* scroll = screen->webLayout()->scrollView();
    // Jumps to the middle, where other rows come into view. The count has to stay under the same
    // limit, so the rows left behind must not pile up.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_LT(table->builtRowCount(), 60);
}

} // namespace quick_entry_screen

namespace quick_entry_screen {

TEST_F(QuickEntryScreenTest, RefreshReloadsThePageItShows)
{
    auto* screen = open(1280, entries(4));
    auto* c = screen->controller();
    // Removes a row on the client side only. The fourth row can then come back through a real
    // reload and in no other way.
    c->entryList.update([](QList<QuickEntryData>& rows) { rows.removeLast(); });
    const size_t before = sent("quick_entry_list").size();
    screen->webLayout()->props().onRefresh();
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_list").size(), before + 1);
    EXPECT_EQ(c->entryList.peek().size(), 4);
}

} // namespace quick_entry_screen

namespace quick_entry_screen {

TEST_F(QuickEntryScreenTest, CrossingTheBreakpointSwitchesBetweenTableAndCardsAndKeepsTheForm)
{
    auto* screen = open(1280, entries(3));
    auto* c = screen->controller();
    c->amountController->setText(QStringLiteral("42"));
    ASSERT_TRUE(host->visible<WebListLayout>(QStringLiteral("quickEntryLayout")));
    // Starting from 1280, each of the three steps crosses the breakpoint at 760: narrow, wide, and
    // narrow again.
    for (int width : {700, 1280, 390}) {
        SCOPED_TRACE(width);
        host->resize(width, 800);
        settleAll(screen);
        const bool wide = width >= 760;
        // Exactly one of the two layouts may be visible at each width.
        EXPECT_EQ(host->visible<WebListLayout>(QStringLiteral("quickEntryLayout")) != nullptr, wide);
        EXPECT_EQ(host->visible<CardListView>(QStringLiteral("quickEntryCards")) != nullptr, !wide);
        EXPECT_EQ(c->entryList.peek().size(), 3);
    }
    EXPECT_EQ(c->amountController->text(), QStringLiteral("42")) << "what was typed in the form stays";
}

} // namespace quick_entry_screen

namespace quick_entry_screen {

// ---- the row's fade and the narrow list's pull ----

TEST_F(QuickEntryScreenTest, AnEditRowFadesIntoItsEditingLookOver200Ms)
{
    auto* screen = open(1280, entries(2));
    auto* c = screen->controller();
    screen->openEdit(c->entryList.peek().at(0));
    QuickEntryFormWidget* row = nullptr;
    // Waits for the row alone instead of settling the screen, and moves no time, so the fade is
    // caught at its very start.
    ASSERT_TRUE(waitUntil([&] { return (row = editRow()) != nullptr; }));
    ASSERT_TRUE(row->isEditingLook());
    EXPECT_TRUE(row->isFading());
    EXPECT_DOUBLE_EQ(row->editingShare(), 0.0) << "it comes in with the plain look";
    // Half of the 200 ms. The wide bounds from 0.3 to 0.7 leave the exact curve of the fade open.
    clock.clock.advance(100);
    EXPECT_GT(row->editingShare(), 0.3);
    EXPECT_LT(row->editingShare(), 0.7);
    // 100 ms have passed and 200 - 101 = 99 more make 199, one short of the end. The single
    // millisecond after that completes the fade.
    clock.clock.advance(QuickEntryFormWidget::kFadeMs - 101);
    EXPECT_TRUE(row->isFading()) << "still fading at 199 ms";
    EXPECT_LT(row->editingShare(), 1.0);
    clock.clock.advance(1);
    EXPECT_FALSE(row->isFading());
    EXPECT_DOUBLE_EQ(row->editingShare(), 1.0);
    EXPECT_EQ(row->shownFill(), QColor::fromRgba(QuickEntryFormWidget::kEditingFill));
    auto* remark = qobject_cast<QLineEdit*>(row->findChild<BorderTextField*>(QStringLiteral("quickEntryRemark"))->input());
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->text(), QStringLiteral("Rent"));
    EXPECT_EQ(remark->cursorPosition(), 0) << "the edited texts show from their start";
    // The entry row is never in the editing look.
    EXPECT_FALSE(screen->entryRow()->isFading());
    EXPECT_EQ(screen->entryRow()->shownFill(), QColor::fromRgba(QuickEntryFormWidget::kPlainFill));
}

TEST_F(QuickEntryScreenTest, APullPastTheThresholdReloadsPageOneOnceAndAShorterOneNothing)
{
    auto* screen = open(390, entries(3));
    PullToRefresh* pull = screen->pull();
    ASSERT_TRUE(pull && pull->isVisible());
    QWidget* viewport = screen->cards()->viewport();
    const QPoint start(viewport->width() / 2, 40);
    // Sends the mouse events straight to the viewport, with the button state given by hand. A move
    // has to report the left button as held to count as a drag.
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    };
    // Down in steps of 10 to `travel`, then let go there.
    const auto drag = [&](int travel, bool letGo = true) {
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int y = 10; y < travel; y += 10)
            send(QEvent::MouseMove, start + QPoint(0, y), Qt::LeftButton);
        // The loop stops short of travel, so this last move puts the pointer at exactly the
        // distance being tested.
        send(QEvent::MouseMove, start + QPoint(0, travel), Qt::LeftButton);
        // With letGo false the button stays down, which keeps the pull open for inspection. The
        // caller must then send the release itself.
        if (letGo)
            send(QEvent::MouseButtonRelease, start + QPoint(0, travel), Qt::NoButton);
        QCoreApplication::processEvents();
    };
    const size_t before = sent("quick_entry_list").size();

    drag(PullToRefresh::kThreshold / 2);
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_list").size(), before) << "a pull short of the threshold reloads nothing";
    EXPECT_FALSE(pull->mark()->isVisible());
    EXPECT_EQ(host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm")), nullptr) << "a pull is no tap on a card";

    auto gate = std::make_shared<ReplyGate>();
    // Held back so that the refreshing state, and a second pull during it, can be observed.
    server.reply("POST", "quick_entry_list", FakeReply::json(page(entries(3))).heldBy(gate));
    drag(PullToRefresh::kThreshold + 20, false);
    EXPECT_TRUE(pull->isPulling());
    // The pull is 20 pixels past the threshold, yet the progress stops at 1.
    EXPECT_DOUBLE_EQ(pull->progress(), 1.0);
    EXPECT_TRUE(pull->mark()->isVisible());
    saveScreenshot(host.get(), "quick_entry/pull_390");
    send(QEvent::MouseButtonRelease, start + QPoint(0, PullToRefresh::kThreshold + 20), Qt::NoButton);
    ASSERT_TRUE(waitUntil([&] { return sent("quick_entry_list").size() == before + 1; }));
    EXPECT_EQ(sent("quick_entry_list").back().body, std::string(R"({"page":"1"})"));
    EXPECT_TRUE(pull->indicator()->isRefreshing());
    // A second pull while the reload runs joins it.
    drag(PullToRefresh::kThreshold + 20);
    // Gives a second reload the chance to be sent while the first is still held, so the count
    // below would catch it.
    pump();
    gate->open();
    settleAll(screen);
    EXPECT_EQ(sent("quick_entry_list").size(), before + 1) << "one reload for the pulls";
    EXPECT_FALSE(pull->indicator()->isRefreshing());
    EXPECT_EQ(screen->controller()->entryList.peek().size(), 3);
    EXPECT_EQ(host->visible<QuickEntryMobileForm>(QStringLiteral("quickEntryMobileForm")), nullptr);
}

} // namespace quick_entry_screen
