// A journal voucher's line rows: the delete icon from three lines, the side menu, typed and
// saved amounts, a deleted line's texts, and an account edited from a row; and the two checks
// that keep a journal from being saved without its accounts or out of balance.

#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "platform/navigation/navigation.h"
#include "tests/account_entry/entry_form_screen_support.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace entry_form_test;
using bx::test::waitUntil;

namespace entry_header_journal_test {

// A field's callback is called on a copy, as the field itself does: the call may rebuild the
// field's parameters, the callback among them.
template <class F, class... Args>
void call(F callback, Args&&... args)
{
    // Taking `callback` by value is what makes the copy. With a reference, the running function
    // would sit inside props that its own call may replace.
    callback(std::forward<Args>(args)...);
}

// Each test starts with an open Journal form and its controller in `c`. The helpers keep no widget
// pointers: they search again by object name and line index at each call, so they stay right after
// lines are added, deleted or rebuilt.
class EntryJournalRowTest : public EntryFormScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the replies, and open() last, so that a request sent
        // while the form opens already has its answer.
        EntryFormScreenTest::SetUp();
        // Only account 57 carries a group_name. ravi() below leaves it out, so a row that shows
        // the group after a pick must have taken it from this list.
        server.reply("POST", "customer_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":57,"username":"Ravi Shinde","company_name":"Ravi Traders","group_name":"Sundry Debtors"},
                                                            {"id":58,"username":"Patil","company_name":"Patil Motors"}]})"));
        server.reply("POST", "journal_add", FakeReply::json(R"({"status":1,"message":"Saved"})"));
        // Empty lists for the account form that one test opens from a row; no test here looks at
        // their content.
        server.reply("POST", "group_name_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "registration_type_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "customer_grade_list", FakeReply::json(R"({"status":1,"data":[]})"));
        c = controllerOf<JournalEntryController>(QStringLiteral("Journal"));
        open({.controller = c});
    }
    QList<QWidget*> rows() const
    {
        // A widget given to deleteLater() stays a child until its deferred delete runs, so without
        // this a removed row could still be found and counted.
        feature_test::flushDeletes();
        return form->findChildren<QWidget*>(QStringLiteral("journalLineRow"));
    }
    QWidget* row(int i) const
    {
        // Rows are matched by their lineIndex property, not by their place in the result, so the
        // order in which findChildren returns them doesn't matter.
        for (QWidget* r : rows())
            if (r->property("lineIndex").toInt() == i)
                return r;
        return nullptr;
    }
    BorderTextField* amount(int i, bool debit) const
    {
        // Line i must have a row. Both amount fields can be found whatever the side of the line;
        // the one of the other side is there but disabled.
        return row(i)->findChild<BorderTextField*>(debit ? QStringLiteral("journalDebitField") : QStringLiteral("journalCreditField"));
    }
    ModernSuggestionField<CustomerListData>* account(int i) const
    {
        return row(i)->findChild<ModernSuggestionField<CustomerListData>*>(QStringLiteral("journalAccountField"));
    }
    // Sends real key events to the inner line edit, so the field's own input handling runs as it
    // does for a user.
    void type(BorderTextField* field, const QString& text)
    {
        auto* line = field->findChild<QLineEdit*>();
        line->setFocus();
        // With everything selected, one Backspace empties the field. Otherwise typing "0" after
        // "12a" would give "12a0".
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        QCoreApplication::processEvents();
    }
    void chooseSide(int i, const char* side)
    {
        auto* chip = row(i)->findChild<QToolButton*>(QStringLiteral("journalTypeChip"));
        // In a helper an ASSERT leaves only the helper; the test itself goes on with its next
        // line.
        ASSERT_NE(chip, nullptr);
        // Any side other than "Dr" chooses Cr.
        QAction* action = chip->menu()->findChild<QAction*>(QString::fromLatin1(side) == "Dr" ? QStringLiteral("journalSideDr") : QStringLiteral("journalSideCr"));
        ASSERT_NE(action, nullptr);
        // Triggering the action runs its handler without opening the menu.
        action->trigger();
        QCoreApplication::processEvents();
    }
    // Designated initializers must follow the order in which CustomerListData declares its fields,
    // so a new one has to go in at its own place.
    static CustomerListData ravi() { return {.id = 57, .username = QStringLiteral("Ravi Shinde"), .companyName = QStringLiteral("Ravi Traders")}; }
    static CustomerListData patil() { return {.id = 58, .username = QStringLiteral("Patil"), .companyName = QStringLiteral("Patil Motors")}; }

    JournalEntryController* c = nullptr;
};

TEST_F(EntryJournalRowTest, SidesTypedAmountsAndTheDeleteIcon)
{
    ASSERT_EQ(rows().size(), 2);
    // At two lines no row offers a delete icon, so the icon can't take a journal below two lines.
    EXPECT_TRUE(form->findChildren<QToolButton*>(QStringLiteral("journalLineDelete")).isEmpty());
    auto* chip = row(0)->findChild<QToolButton*>(QStringLiteral("journalTypeChip"));
    EXPECT_TRUE(chip->text().startsWith(QStringLiteral("Dr — Debit")));
    EXPECT_TRUE(chip->styleSheet().contains(QStringLiteral("#c5221f"))) << chip->styleSheet().toStdString();
    EXPECT_TRUE(amount(0, true)->props().label->startsWith(QStringLiteral("Debit Amount (")));
    EXPECT_EQ(amount(0, true)->props().hint, QStringLiteral("0.00"));
    EXPECT_TRUE(amount(0, false)->props().isDisabled);

    // Letters count 0 and show the field's error; 0 is no amount either.
    struct Case {
        const char* typed;
        double rate;
        bool valid;
        bool error;
    };
    // An amount ends in one of three states: "1,250.50" loses its comma and is valid as 1250.5,
    // "12a" counts 0 with an error, and "0" counts 0 with neither mark.
    for (const Case k : {Case{"12a", 0, false, true}, Case{"0", 0, false, false}, Case{"0.00", 0, false, false}, Case{"1,250.50", 1250.5, true, false},
                         Case{"500", 500, true, false}}) {
        type(amount(0, true), QString::fromUtf8(k.typed));
        const AccountingEntryItem line = c->items.peek().at(0);
        // The fallback of -1 tells a missing rate from a rate of 0, so the cases that expect 0
        // fail if no rate was set.
        EXPECT_EQ(line.rate.value_or(-1), k.rate) << k.typed;
        EXPECT_EQ(line.lineAmountSuccess, k.valid) << k.typed;
        EXPECT_EQ(line.lineAmountError, k.error) << k.typed;
        EXPECT_EQ(amount(0, true)->props().errorText.isEmpty(), !k.error) << k.typed;
        EXPECT_EQ(c->journalTotalDebit.peek(), k.rate) << k.typed;
    }
    // Dr to Cr empties both amounts and the total drops; the same side again empties too.
    chooseSide(0, "Cr");
    EXPECT_EQ(c->items.peek().at(0).itemType, QStringLiteral("Cr"));
    // The rate becomes 0, not an empty optional.
    EXPECT_EQ(c->items.peek().at(0).rate, std::optional<double>(0));
    EXPECT_EQ(c->journalTotalDebit.peek(), 0.0);
    EXPECT_TRUE(c->getJournalDebitController(0)->text().isEmpty());
    EXPECT_TRUE(c->getJournalCreditController(0)->text().isEmpty());
    // The mark comes from the last typed case, "500". Changing the side sets the rate to 0 but
    // doesn't judge the amount again.
    EXPECT_TRUE(c->items.peek().at(0).lineAmountSuccess) << "the marks stay";
    type(amount(0, false), QStringLiteral("75"));
    EXPECT_EQ(c->journalTotalCredit.peek(), 75.0);
    chooseSide(0, "Cr");
    EXPECT_EQ(c->journalTotalCredit.peek(), 0.0);
    EXPECT_TRUE(c->getJournalCreditController(0)->text().isEmpty());
    // The chip is looked up anew, as the row may have been rebuilt since `chip` was read.
    EXPECT_TRUE(row(0)->findChild<QToolButton*>(QStringLiteral("journalTypeChip"))->text().startsWith(QStringLiteral("Cr — Credit")));

    // Three lines: each has its delete icon.
    QTest::mouseClick(child<QWidget>("addJournalLine"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(form->findChildren<QToolButton*>(QStringLiteral("journalLineDelete")).size(), 3);
}

// The lines go straight into `items`, with nothing typed or picked, so each text checked here must
// have been derived from the items.
TEST_F(EntryJournalRowTest, SavedAmountsShowTheirShortestTextAndADeletedLineMovesTheRestUp)
{
    c->resetForm(false);
    const auto line = [](const char* side, const char* name, double rate) {
        return AccountingEntryItem{.itemName = QString::fromUtf8(name), .rate = rate, .itemType = QString::fromUtf8(side)};
    };
    // Debit 1500 against credit 99.5 doesn't balance, which is no matter because this test never
    // submits.
    c->items.set({line("Dr", "RAVI TRADERS", 1500), line("Cr", "PATIL MOTORS", 0), line("Cr", "CASH", 99.5)});
    settle();
    ASSERT_EQ(rows().size(), 3);
    // A whole amount keeps one decimal, so 1500 reads "1500.0", while 99.5 stays "99.5".
    EXPECT_EQ(c->getJournalDebitController(0)->text(), QStringLiteral("1500.0"));
    EXPECT_TRUE(c->getJournalCreditController(1)->text().isEmpty()) << "0 shows empty";
    EXPECT_EQ(c->getJournalCreditController(2)->text(), QStringLiteral("99.5"));
    QTest::mouseClick(row(0)->findChild<QToolButton*>(QStringLiteral("journalLineDelete")), Qt::LeftButton);
    settle();
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(form->findChildren<QToolButton*>(QStringLiteral("journalLineDelete")).isEmpty());
    EXPECT_EQ(c->items.peek().at(1).itemName, QStringLiteral("CASH"));
    // CASH moves from index 2 to 1. The item, both text controllers and the visible field must
    // move together; a text left behind would show PATIL MOTORS or an empty amount here.
    EXPECT_EQ(c->getJournalPartyController(1)->text(), QStringLiteral("CASH"));
    EXPECT_EQ(c->getJournalCreditController(1)->text(), QStringLiteral("99.5"));
    EXPECT_EQ(account(1)->controller()->text(), QStringLiteral("CASH"));
}

TEST_F(EntryJournalRowTest, AnAccountEditedFromARowKeepsTheLinesAccountThroughARefocus)
{
    call(account(0)->props().onSelected, ravi());
    settle();
    // A journal line keeps the id of its account in `quantity`, so 57 is Ravi's id and not a
    // count.
    EXPECT_EQ(c->items.peek().at(0).quantity, std::optional<double>(57));
    EXPECT_EQ(c->getJournalPartyController(0)->text(), QStringLiteral("Ravi Traders"));
    auto* group = row(0)->findChild<QLabel*>(QStringLiteral("journalAccountGroup"));
    EXPECT_EQ(group->text(), QStringLiteral("Group: Sundry Debtors"));
    auto* edit = row(0)->findChild<QToolButton*>(QStringLiteral("journalAccountEdit"));
    // isVisibleTo() asks whether the button would show if the host did, so the check doesn't
    // depend on the window being on screen.
    ASSERT_TRUE(edit->isVisibleTo(host.get()));
    EXPECT_FALSE(row(1)->findChild<QToolButton*>(QStringLiteral("journalAccountEdit"))->isVisibleTo(host.get()));

    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<AccountCustomerForm*>(host->navigator->currentPage()) != nullptr; }, 3000));
    // Together with the `true` given to back(), this plays the part of a saved account form: the
    // cached lists are dropped and the row is told of a change.
    c->genericCustomerController->clearAccountMasterCache();
    bx::Navigation::back(true);
    feature_test::flushDeletes();
    settle();
    // The row shows the name its next report compares with, so the account stays.
    EXPECT_EQ(c->getJournalPartyController(0)->text(), QStringLiteral("Ravi Traders"));
    // A refocused field reports its text again through onSearch. The same text must leave the
    // account alone.
    call(account(0)->props().onSearch, c->getJournalPartyController(0)->text());
    EXPECT_EQ(c->items.peek().at(0).quantity, std::optional<double>(57));
    // Another text drops it.
    call(account(0)->props().onSearch, QStringLiteral("Ravi"));
    // "Ravi" is only the start of "Ravi Traders". The whole text has to match, so the id is
    // dropped.
    EXPECT_FALSE(c->items.peek().at(0).quantity.has_value());
}

TEST_F(EntryJournalRowTest, ATypedNameWithoutAnAccountAndAnUnbalancedJournalAreNotSaved)
{
    call(account(0)->props().onSelected, ravi());
    type(amount(0, true), QStringLiteral("500"));
    // onSearch without onSelected leaves a name in the row but no account id.
    call(account(1)->props().onSearch, QStringLiteral("SOMEONE NEW"));
    // Both sides are 500, so only the missing account can stop this save.
    type(amount(1, false), QStringLiteral("500"));
    settle();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(server.requestsTo("/api/journal_add").empty());
    EXPECT_TRUE(c->items.peek().at(1).lineAccountError);
    EXPECT_TRUE(account(1)->props().isError);
    EXPECT_FALSE(c->validateForm());
    ASSERT_TRUE(host->toast().has_value());
    // The message counts rows from 1, so index 1 is "row 2".
    EXPECT_EQ(host->toast()->text, QStringLiteral("Please select Account at row 2"));

    // Both accounts picked, 500 against 300: refused and kept.
    call(account(1)->props().onSelected, patil());
    type(amount(1, false), QStringLiteral("300"));
    settle();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(server.requestsTo("/api/journal_add").empty());
    // No result means that the form hasn't closed as saved.
    EXPECT_FALSE(result->has_value());
    EXPECT_FALSE(c->validateForm());
    EXPECT_EQ(host->toast()->text, QStringLiteral("Total Debit and Total Credit must be equal"));
    EXPECT_EQ(c->getJournalCreditController(1)->text(), QStringLiteral("300"));

    // Balanced, it goes.
    type(amount(1, false), QStringLiteral("500"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    settle();
    // The requests were not cleared during the test, so a count of 1 also shows that the two
    // refused attempts sent nothing.
    EXPECT_EQ(server.requestsTo("/api/journal_add").size(), 1u);
}

} // namespace
