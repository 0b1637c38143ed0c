// The entry's lines built from the picker, the journal totals and the removal of a journal line
// with its text inputs.

#include "tests/account_entry/entry_controller_test_support.h"

using namespace entry_test;

namespace {

using LinesTest = EntryControllerTest;

TEST_F(LinesTest, PickedItemsBecomeLinesAndUnpickingRemovesOnlyTheirs)
{
    gst(1, 1);
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    GenericServiceSelectionController* picker = sales->serviceSelectionController;
    // Without GST the total is the bare sum of the lines: 1 x 100 + 2 x 50 = 200.
    sales->invoiceType.set(QStringLiteral("Without GST"));
    picker->selectedServices.set({service(1, "A", 100)});
    picker->selectedVehicleProducts.set({part(2, "B", 50)});
    picker->getVehicleProductQuantityController(2, 2)->set(2);
    // The quantity was typed after the picks, so the sync is called by hand here. The unpicking
    // further down has no such call: the lines follow a changed pick by themselves.
    sales->syncAndCalculate();
    ASSERT_EQ(sales->items.peek().size(), 2);
    // Copies, not references, because the list changes below and `b` is then compared with the
    // line that is left.
    const AccountingEntryItem a = sales->items.peek()[0], b = sales->items.peek()[1];
    EXPECT_EQ(a.itemName, QStringLiteral("A"));
    EXPECT_EQ(a.itemType, QStringLiteral("service"));
    // No quantity was given for the service, so its line counts as 1, while the part takes the 2
    // from its input.
    EXPECT_EQ(a.quantity, 1.0);
    EXPECT_EQ(a.rate, 100.0);
    EXPECT_EQ(a.typeId, 1);
    EXPECT_EQ(b.itemName, QStringLiteral("B"));
    EXPECT_EQ(b.itemType, QStringLiteral("goods"));
    EXPECT_EQ(b.quantity, 2.0);
    EXPECT_EQ(b.rate, 50.0);
    EXPECT_TRUE(sales->itemsSuccess.peek());
    EXPECT_FALSE(sales->itemsError.peek());
    EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), 200.0);

    // Emptying the services takes away line A. The part comes from the other pick list, so B
    // stays, with its quantity of 2.
    picker->selectedServices.set({});
    ASSERT_EQ(sales->items.peek().size(), 1);
    EXPECT_EQ(sales->items.peek()[0], b) << "B keeps its fields";
}

TEST_F(LinesTest, LoadedLinesAreReusedAndNamesMatchOnce)
{
    gst(1, 1);
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    GenericServiceSelectionController* picker = sales->serviceSelectionController;
    // Stands for a line of a loaded entry: it shares name and type with the service picked next
    // but has another type id, 99, and a returned quantity that the pick does not supply.
    sales->items.set({AccountingEntryItem{.itemName = QStringLiteral("A"), .rate = 80.0, .itemType = QStringLiteral("service"), .typeId = 99,
                                          .alreadyReturnedQuantity = 1.0}});
    picker->selectedServices.set({service(1, "A", 100)});
    ASSERT_EQ(sales->items.peek().size(), 1) << "reused whatever its type_id";
    // The match goes by name, and then the pick writes its own values over the line: type id 99
    // becomes 1 and rate 80 becomes 100.
    EXPECT_EQ(sales->items.peek()[0].typeId, 1);
    EXPECT_EQ(sales->items.peek()[0].rate, 100.0);
    EXPECT_EQ(sales->items.peek()[0].alreadyReturnedQuantity, 1.0) << "other fields stay";

    // Ids 1 and 3 share the name A, so the second finds the line the first has just filled and
    // writes its 30 over the 100. A second line is not added.
    picker->selectedServices.set({service(1, "A", 100), service(3, "A", 30)});
    ASSERT_EQ(sales->items.peek().size(), 1) << "two items of one name make one line";
    EXPECT_EQ(sales->items.peek()[0].rate, 30.0) << "the later row overwrites";
}

TEST_F(LinesTest, HsnAndRateFallBackToTheFormThenZero)
{
    gst(1, 1);
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    GenericServiceSelectionController* picker = sales->serviceSelectionController;
    // The form's code and rate and the inputs of item 2 are set before the pick, because setting
    // the pick builds the lines at once and no sync follows it here.
    sales->hsnCodeController->setText(QStringLiteral("9987"));
    sales->gstTax.set(QStringLiteral("12"));
    // Item 2 alone gets a code and a rate of its own. Item 1 has neither and must take the form's
    // 9987 and 12.
    picker->getServiceHsnController(2, QStringLiteral("8708"));
    picker->serviceGstTaxs.update([](auto& rates) { rates.insert(2, QStringLiteral("28%")); });
    picker->selectedServices.set({service(1, "Wash", 100), service(2, "Paint", 200)});
    const QList<AccountingEntryItem>& lines = sales->items.peek();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].hsnCode, QStringLiteral("9987"));
    EXPECT_EQ(lines[0].gstTax, QStringLiteral("12"));
    EXPECT_EQ(lines[1].hsnCode, QStringLiteral("8708"));
    // The rate is copied as text, so "28%" keeps its percent sign where the form's "12" has none.
    // Code that turns a line's rate into a number must expect both forms.
    EXPECT_EQ(lines[1].gstTax, QStringLiteral("28%")) << "as found";

    sales->gstTax.set(std::nullopt);
    sales->syncAndCalculate();
    EXPECT_EQ(sales->items.peek()[0].gstTax, QStringLiteral("0"));
}

TEST_F(LinesTest, JournalTotalsSumTheTwoSides)
{
    GenericEntryController* journal = entry(QStringLiteral("Journal"));
    // Debit is 500 and credit is 300 + 200 = 500. The belt's type is neither Dr nor Cr, so its 70
    // must stay out of both sums.
    journal->items.set({AccountingEntryItem{.itemName = QStringLiteral("Cash"), .rate = 500.0, .itemType = QStringLiteral("Dr")},
                        AccountingEntryItem{.itemName = QStringLiteral("Sales"), .rate = 300.0, .itemType = QStringLiteral("Cr")},
                        AccountingEntryItem{.itemName = QStringLiteral("Tax"), .rate = 200.0, .itemType = QStringLiteral("Cr")},
                        AccountingEntryItem{.itemName = QStringLiteral("Belt"), .rate = 70.0, .itemType = QStringLiteral("goods")}});
    EXPECT_DOUBLE_EQ(journal->journalTotalDebit.peek(), 500.0) << "by the items watcher";
    EXPECT_DOUBLE_EQ(journal->journalTotalCredit.peek(), 500.0);
}

TEST_F(LinesTest, DeletingAJournalLineShiftsItsInputs)
{
    GenericEntryController* journal = entry(QStringLiteral("Journal"));
    journal->items.set({AccountingEntryItem{.itemName = QStringLiteral("L0"), .rate = 1.0, .itemType = QStringLiteral("Dr")},
                        AccountingEntryItem{.itemName = QStringLiteral("L1"), .rate = 2.0, .itemType = QStringLiteral("Cr")},
                        AccountingEntryItem{.itemName = QStringLiteral("L2"), .rate = 3.0, .itemType = QStringLiteral("Cr")}});
    // QPointer turns null when its object is deleted, so the last checks can ask whether an input
    // still lives without touching freed memory.
    QList<QPointer<TextEditingController>> party, debit, credit;
    for (int i = 0; i < 3; ++i) {
        // The inputs are kept in three maps keyed by the line's index, which is why a deletion has
        // to renumber them together with the lines.
        party << journal->getJournalPartyController(i, QStringLiteral("p%1").arg(i));
        debit << journal->getJournalDebitController(i, QStringLiteral("d%1").arg(i));
        credit << journal->getJournalCreditController(i, QStringLiteral("c%1").arg(i));
    }
    EXPECT_EQ(journal->getJournalPartyController(1, QStringLiteral("ignored")), party[1].data()) << "text only at creation";
    EXPECT_EQ(party[1]->text(), QStringLiteral("p1"));

    // Valid indexes are 0 to 2, so -1 and 3 lie just outside on either end and must change
    // nothing.
    for (int outOfRange : {-1, 3}) {
        journal->deleteJournalItem(outOfRange);
        EXPECT_EQ(journal->items.peek().size(), 3) << outOfRange;
    }

    journal->deleteJournalItem(0);
    ASSERT_EQ(journal->items.peek().size(), 2);
    EXPECT_EQ(journal->items.peek()[0].itemName, QStringLiteral("L1"));
    // value() gives null for an absent key and does not insert one, so these reads cannot disturb
    // the contains(2) checks below.
    EXPECT_EQ(journal->journalPartyControllers.value(0), party[1].data());
    EXPECT_EQ(journal->journalPartyControllers.value(1), party[2].data());
    EXPECT_EQ(journal->journalDebitControllers.value(0), debit[1].data());
    EXPECT_EQ(journal->journalCreditControllers.value(1), credit[2].data());
    for (auto* map : {&journal->journalPartyControllers, &journal->journalDebitControllers, &journal->journalCreditControllers})
        EXPECT_FALSE(map->contains(2));
    // L1 and L2 are credits, 2 + 3 = 5. The one debit was the deleted L0, so that side falls to 0.
    EXPECT_DOUBLE_EQ(journal->journalTotalCredit.peek(), 5.0);
    EXPECT_DOUBLE_EQ(journal->journalTotalDebit.peek(), 0.0);
    // A deferred delete waits for its event, and no event loop runs here. Without this line the
    // dropped input would still be alive at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(party[0].isNull()) << "the maps own their inputs: the dropped one goes";
    EXPECT_FALSE(party[1].isNull());
}

TEST_F(LinesTest, DeletingAJournalLineUnpicksItsItem)
{
    GenericEntryController* journal = entry(QStringLiteral("Journal"));
    GenericServiceSelectionController* picker = journal->serviceSelectionController;
    picker->selectedServices.set({service(1, "Wash", 100), service(2, "Oil", 50)});
    picker->selectedVehicleProducts.set({part(3, "Wash", 10)});
    // Set after the picks, so that the deletion finds exactly this line, whatever the picks made
    // of the list.
    journal->items.set({AccountingEntryItem{.itemName = QStringLiteral("Wash"), .rate = 100.0, .itemType = QStringLiteral("Dr")}});
    // The line is matched to the picks by name, not by type: it is a Dr line, yet it unpicks both
    // the service and the part called Wash. Oil has another name and stays.
    journal->deleteJournalItem(0);
    ASSERT_EQ(picker->selectedServices.peek().size(), 1);
    EXPECT_EQ(picker->selectedServices.peek()[0].name, QStringLiteral("Oil"));
    EXPECT_TRUE(picker->selectedVehicleProducts.peek().isEmpty());
}

} // namespace
