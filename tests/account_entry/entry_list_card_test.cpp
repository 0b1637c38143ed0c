// The entry card, its PDF and return rules, the return flow's arguments and the statistic
// cards of the entry list.

#include "tests/account_entry/entry_list_test_support.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/screen/account/entry_list/accounting_entry_card.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"

#include <QLabel>
#include <QTimer>

using namespace entry_list_test;

namespace {

// Keeps the order of the menu, so comparing with a list checks the order of the items as well as
// their presence.
QStringList itemKeys(const GenericAccountMobileCard::Props& p)
{
    QStringList keys;
    for (const GenericActionItem& item : p.menuItems)
        keys << item.value;
    return keys;
}

// Gives an empty string for a null tag too, because qobject_cast passes null through. A card
// without a tag can thus be compared like the others.
QString tagText(QWidget* tag)
{
    auto* label = qobject_cast<QLabel*>(tag);
    return label ? label->text() : QString();
}

// Starts from an entry that can be returned, with a party, a named line and an amount. `fill` runs
// last, so a test may override or clear a default. It must hold a function, if only one that does
// nothing, since calling an empty std::function throws.
AccountingEntryData entryWith(std::function<void(AccountingEntryData&)> fill)
{
    AccountingEntryData e{.id = 5, .partyName = QStringLiteral("Patil Traders"), .totalAmount = QStringLiteral("1500.50")};
    e.items = QList<AccountingEntryItem>{AccountingEntryItem{.itemName = QStringLiteral("BRAKE PAD")}};
    e.partyUserId = 9005;
    fill(e);
    return e;
}

} // namespace

class EntryCardTest : public EntryListTest {};

TEST_F(EntryCardTest, AnEntryOffersItsPdfOnlyByTheRuleOfItsListAndItsReturnOnlyOnRealSalesAndPurchases)
{
    // Has a download link but no invoice link, the case in which the lists differ: the notes offer
    // no view for it, while the other types below do.
    const auto onlyDownload = entryWith([](AccountingEntryData& e) { e.invoiceDownloadUrl = QStringLiteral("https://example.test/bill.pdf"); });
    struct Case {
        const char* typeLabel;
        bool view;
        QStringList items;
    };
    const Case cases[] = {
        {"Credit Note", false, {}},
        {"Debit Note", false, {}},
        {"Sale", true, {"sale_return", "whatsapp"}},
        {"Sales", true, {"sale_return", "whatsapp"}},
        // An estimate or an order booked no stock to return.
        {"Estimate/Sales Order", true, {"whatsapp"}},
        {"Purchase", true, {"purchase_return", "whatsapp"}},
        {"Purchase Order", true, {"whatsapp"}},
        {"Cash", true, {"whatsapp"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typeLabel);
        const auto p = AccountingEntryCard::cardProps({.entry = onlyDownload, .typeLabel = QString::fromLatin1(k.typeLabel)}, nullptr);
        // onView is a callback, and its being empty is how the props say that the card has no PDF
        // to view.
        EXPECT_EQ(bool(p.onView), k.view);
        EXPECT_EQ(itemKeys(p), k.items);
    }
    // With no invoice link the download link becomes the record's pdfUrl, for viewing and sharing
    // alike. The amount "1500.50" is read into the number 1500.5.
    const PdfRecord view = entry_list::viewRecord(onlyDownload, QStringLiteral("Sale"));
    EXPECT_EQ(view.pdfUrl, std::optional<QString>(QStringLiteral("https://example.test/bill.pdf")));
    EXPECT_EQ(view.dueAmount, std::optional<double>(1500.5));
    EXPECT_EQ(entry_list::shareRecord(onlyDownload, QStringLiteral("Sale")).pdfUrl, view.pdfUrl);
    // With an invoice link a note can be viewed, but its record drops the download link, and its
    // menu stays empty.
    const auto noteWithUrl = entryWith([](AccountingEntryData& e) {
        e.invoiceUrl = QStringLiteral("https://example.test/cn.pdf");
        e.invoiceDownloadUrl = QStringLiteral("https://example.test/cn-d.pdf");
    });
    const auto note = AccountingEntryCard::cardProps({.entry = noteWithUrl, .typeLabel = QStringLiteral("Credit Note")}, nullptr);
    EXPECT_TRUE(bool(note.onView));
    EXPECT_EQ(note.viewLabel, QStringLiteral("View Invoice"));
    EXPECT_TRUE(itemKeys(note).isEmpty()) << "a note is never shared";
    EXPECT_EQ(entry_list::viewRecord(noteWithUrl, QStringLiteral("Credit Note")).invoiceDownloadUrl, std::nullopt);
    // An entry without an amount owes 0 in its record, not nullopt.
    const auto absent = entryWith([](AccountingEntryData& e) { e.totalAmount.reset(); });
    EXPECT_EQ(entry_list::viewRecord(absent, QStringLiteral("Sale")).dueAmount, std::optional<double>(0));
}

TEST_F(EntryCardTest, TheCardShowsItsSidesTagsAndAmount)
{
    // Formats a zero and cuts off the last character, the 0, to get the currency sign as the
    // helper writes it. The expected texts then hold for whatever currency is set.
    const QString sym = CurrencyHelper::formatAmountWithCurrency(QStringLiteral("0")).chopped(1);
    // A cash entry has two sides, the party and the cash account. The account's username and
    // company name differ so that the checks show which one the card prints: the company name.
    const auto cash = [](const char* kind) {
        return entryWith([kind](AccountingEntryData& e) {
            e.paymentReceiptType = QString::fromLatin1(kind);
            e.totalAmount = QStringLiteral("250.00");
            e.cashBankAccountDetail = CustomerListData{.id = 9001, .username = QStringLiteral("Cash"), .companyName = QStringLiteral("Cash in Hand")};
        });
    };
    // On a receipt the party is the title, tagged Credit, and the cash account comes second,
    // tagged Debit. The payment below swaps the two names.
    const auto receipt = AccountingEntryCard::cardProps({.entry = cash("Receipt"), .typeLabel = QStringLiteral("Cash")}, nullptr);
    EXPECT_EQ(receipt.title, QStringLiteral("Patil Traders"));
    EXPECT_EQ(receipt.subtitle, std::optional<QString>(QStringLiteral("Cash in Hand")));
    EXPECT_EQ(tagText(receipt.titleTag), QStringLiteral("Credit"));
    EXPECT_EQ(tagText(receipt.subtitleTag), QStringLiteral("Debit"));
    // "250.00" is shown as 250: a whole amount loses its decimals.
    EXPECT_EQ(receipt.amountText, std::optional<QString>(sym + QStringLiteral("250")));
    const auto payment = AccountingEntryCard::cardProps({.entry = cash("Payment"), .typeLabel = QStringLiteral("Cash")}, nullptr);
    EXPECT_EQ(payment.title, QStringLiteral("Cash in Hand"));
    EXPECT_EQ(payment.subtitle, std::optional<QString>(QStringLiteral("Patil Traders")));
    // The tags were made without a parent and no card is built to take them over, so the test has
    // to delete them. Deleting a null one does nothing.
    for (QWidget* w : {receipt.titleTag, receipt.subtitleTag, payment.titleTag, payment.subtitleTag})
        delete w;

    struct Case {
        const char* typeLabel;
        const char* tag;
    };
    // The empty text for Sale stands for a card without a tag, which tagText reads as "".
    for (const Case& k : {Case{"Estimate/Sales Order", "Debit"}, Case{"Sale", ""}, Case{"Purchase", "Credit"}, Case{"Credit Note", "Credit"},
                          Case{"Debit Note", "Debit"}}) {
        SCOPED_TRACE(k.typeLabel);
        const auto p = AccountingEntryCard::cardProps({.entry = entryWith([](AccountingEntryData&) {}), .typeLabel = QString::fromLatin1(k.typeLabel)}, nullptr);
        EXPECT_EQ(tagText(p.titleTag), QString::fromLatin1(k.tag));
        delete p.titleTag;
    }
}

TEST_F(EntryCardTest, AReturnChecksTheEntryAndCarriesItsArgumentsInOrder)
{
    struct Refusal {
        const char* what;
        const char* type;
        std::function<void(AccountingEntryData&)> change;
        const char* text;
    };
    // Each row spoils a valid entry in a single way, so the refusal can come from nothing else.
    // The same absent party is called a customer on a sale and a supplier on a purchase.
    const Refusal refusals[] = {
        {"sale without a party", "Sales", [](AccountingEntryData& e) { e.partyUserId.reset(); }, "Customer/Account ID is missing"},
        {"purchase without a party", "Purchase", [](AccountingEntryData& e) { e.partyUserId.reset(); }, "Supplier/Account ID is missing"},
        {"no lines", "Sales", [](AccountingEntryData& e) { e.items = QList<AccountingEntryItem>{}; }, "Product/Item details are missing"},
        {"unnamed lines", "Purchase", [](AccountingEntryData& e) { e.items = QList<AccountingEntryItem>{AccountingEntryItem{}, AccountingEntryItem{.itemName = QStringLiteral(" ")}}; },
         "Product/Item ID or name missing"},
    };
    for (const Refusal& k : refusals) {
        SCOPED_TRACE(k.what);
        // returnFlowOf opens nothing: it returns either a refusal text or the route with its
        // arguments. An empty refusal means the return may go on.
        EXPECT_EQ(AccountingEntryCard::returnFlowOf(entryWith(k.change), QString::fromLatin1(k.type)).refusal, QString::fromLatin1(k.text));
    }

    // The party's id is taken from its detail, 12, when the entry has no partyUserId. The refusals
    // above have neither, which is what makes the party absent.
    const auto sale = entryWith([](AccountingEntryData& e) {
        e.partyUserId.reset();
        e.partyDetail = CustomerListData{.id = 12, .companyName = QStringLiteral("Desai Motors")};
        e.entryNumber = QStringLiteral("SAL-012");
        e.invDate = QStringLiteral("2025-03-02");
        e.notes = QStringLiteral("damaged");
    });
    const auto flow = AccountingEntryCard::returnFlowOf(sale, QStringLiteral("Sales"));
    ASSERT_TRUE(flow.refusal.isEmpty());
    EXPECT_EQ(flow.route, QStringLiteral("/creditNoteWithStock"));
    // The keys are collected in the order they are stored, so these comparisons fix their order as
    // well as their names.
    QStringList keys;
    for (const auto& [key, value] : flow.arguments.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{"is_return_flow", "return_type", "source_entry_type", "source_entry_id", "source_data", "prefill"}));
    const auto& prefill = flow.arguments["prefill"];
    keys.clear();
    for (const auto& [key, value] : prefill.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{"party_id", "party_name", "inv_number", "inv_date", "doc_number", "doc_date", "items", "taxable_amount",
                                 "total_amount", "remark", "vehicle_id"}));
    EXPECT_EQ(prefill["party_id"], 12);
    EXPECT_EQ(prefill["inv_number"], "SAL-012") << "no invoice or document number: the entry number";
    EXPECT_EQ(prefill["inv_date"], "2025-03-02");
    EXPECT_EQ(prefill["remark"], "damaged");
    // A value the entry lacks is sent as null under its key, so the key list above stays the same
    // for an entry with few fields.
    EXPECT_TRUE(prefill["doc_number"].is_null());
    EXPECT_EQ(flow.arguments["return_type"], "sale_return");
    EXPECT_EQ(flow.arguments["source_entry_type"], "sales_invoice");
    EXPECT_EQ(flow.arguments["source_entry_id"], 5);
    // The route follows the type: a sale's return becomes a credit note and a purchase's a debit
    // note.
    EXPECT_EQ(AccountingEntryCard::returnFlowOf(entryWith([](AccountingEntryData&) {}), QStringLiteral("Purchase")).route,
              QStringLiteral("/debitNoteWithStock"));

    // The refusal is a toast and nothing opens.
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 800));
    // Noted before the call, so the last check shows that the refusal left the navigator where it
    // was.
    const QString before = host->navigator->currentRoute();
    AccountingEntryCard::triggerReturnFlow(entryWith([](AccountingEntryData& e) { e.partyUserId.reset(); }), QStringLiteral("Sales"), host.get());
    // Lets queued work run first, so that a page opened with a delay would be caught by the route
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(host->toast(), feature_test::error("Customer/Account ID is missing"));
    EXPECT_EQ(host->navigator->currentRoute(), before);
}

TEST_F(EntryCardTest, TheVoucherSettingOpensTheTypesRuleAndReloadsWhenItCloses)
{
    rightsReady();
    GenericEntryListScreen* s = showSales(390);
    // The screen may have loaded its list already, so the reload is measured against this count
    // and not against a fixed number.
    const size_t lists = bodiesTo("sale_list").size();
    s->openVoucherSetting();
    settle();
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/voucherNumberSetting"));
    // The setting is opened by the voucher type's key, sales_invoice, not by the label shown on
    // the list.
    EXPECT_EQ(host->navigator->currentSettings().argument(QStringLiteral("voucher_type")).toString(), QStringLiteral("sales_invoice"));
    ASSERT_TRUE(host->navigator->back()) << host->navigator->routeStack().join(QLatin1Char(',')).toStdString();
    settle();
    EXPECT_EQ(host->navigator->currentPage(), s);
    // Polled because the reload's request goes out some time after the page has closed. It must
    // add one request to the count taken before.
    EXPECT_TRUE(waitUntil([&] { return bodiesTo("sale_list").size() == lists + 1; })) << "the list reloads when the setting closes";
    // The first host and its pages are destroyed, deferred deletes included, before a second host
    // is built for the other controller.
    host.reset();
    feature_test::flushDeletes();

    // A type without a rule opens nothing.
    auto* other = bx::put(new GenericEntryController(QStringLiteral("Other")), QStringLiteral("Other"));
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 800));
    auto* page = host->push([other] { return new GenericEntryListScreen({.title = QStringLiteral("Others"), .typeLabel = QStringLiteral("Other"), .controller = other}); });
    settle();
    // push() gives back a general page pointer, so it is cast to the list screen to reach
    // openVoucherSetting.
    qobject_cast<GenericEntryListScreen*>(page)->openVoucherSetting();
    settle();
    EXPECT_EQ(host->navigator->currentPage(), page);
}

// ---- statistic cards ----

TEST(EntryStatCards, TheValueTextReadsTheNumberAndWritesCurrencyByItsLabelOrSign)
{
    const QString sym = CurrencyHelper::formatAmountWithCurrency(QStringLiteral("0")).chopped(1);
    struct Case {
        const char* label;
        const char* value;
        QString shown;
    };
    // The sign is written when the label names an amount or when the value brings a sign itself.
    // Numbers lose their separators; 1250.00 becomes 1250 while 12.5 is filled up to 12.50. A text
    // that is no number, such as "-", passes unchanged.
    const Case cases[] = {
        {"Total Amount", "₹ 1,250.00", sym + "1250"},
        {"Count", "₹ 1,250.00", sym + "1250"},
        {"Total Amount", "12.5", sym + "12.50"},
        {"Count", "12.5", "12.50"},
        {"Count", "-", "-"},
        {"Count", "1500", "1500"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(AccountingStatCards::statCardValueText(QString::fromUtf8(k.label), QString::fromUtf8(k.value)), k.shown) << k.label << " " << k.value;
}

TEST_F(EntryCardTest, EachTypeShowsItsTotalsAndTheRowWrapsOrScrollsByWidth)
{
    const auto labels = [](const AccountingStatCards& strip) {
        QStringList out;
        // The static_cast is unchecked, so it relies on shownCards() holding nothing but
        // AccountingStatCard objects.
        for (QWidget* card : strip.shownCards())
            out << static_cast<AccountingStatCard*>(card)->labelText();
        return out;
    };
    auto* journal = entry("Journal");
    AccountingStatCards journalStrip({.controller = journal});
    EXPECT_TRUE(labels(journalStrip).isEmpty()) << "both totals 0";
    // One total other than 0 is enough to bring back both cards, the zero debit included. The
    // strip already exists here, so this also shows that it follows later changes.
    journal->listTotalCredit.set(QStringLiteral("400.00"));
    EXPECT_EQ(labels(journalStrip), (QStringList{"Total Credit", "Total Debit"}));
    auto* cash = entry("Cash");
    // Set before the strip is built, unlike the journal's total, so this strip must pick up a
    // value that is already there.
    cash->listTotalAmount.set(QStringLiteral("250.00"));
    AccountingStatCards cashStrip({.controller = cash});
    EXPECT_EQ(labels(cashStrip), QStringList{"Total Amount"});
    auto* sale = entry("Sales");
    sale->listTotalTax.set(QStringLiteral("18.00"));
    AccountingStatCards saleStrip({.controller = sale});
    // The tax alone was set, yet the cards for taxable and total amount come with it.
    EXPECT_EQ(labels(saleStrip), (QStringList{"Total Taxable", "Total Tax", "Total Amount"}));
    // The strip's height depends on its width, so the height is asked for again at each new width.
    saleStrip.resize(1280, saleStrip.heightForWidth(1280));
    saleStrip.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(saleStrip.layoutMode(), AccountingStatCards::Layout::Wrap);
    EXPECT_EQ(saleStrip.shownCards().front()->width(), 260);
    saleStrip.resize(390, saleStrip.heightForWidth(390));
    // Two rounds, so that layout work posted during the first is done by the second before the
    // mode and the width are read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(saleStrip.layoutMode(), AccountingStatCards::Layout::Scroll);
    // The narrow layout also has narrower cards, 155 instead of 260, and scrolls them in a row
    // rather than wrapping them.
    EXPECT_EQ(saleStrip.shownCards().front()->width(), 155);

    // The card is built without a parent, so the unique_ptr owns it. The last argument here marks
    // it as selected, which is what shows the badge.
    std::unique_ptr<AccountingStatCard> selected(AccountingStatCards::buildStatCard(Qt::red, QStringLiteral("description"), QStringLiteral("Total"), QStringLiteral("5"), true));
    std::unique_ptr<AccountingStatCard> plain(AccountingStatCards::buildStatCard(Qt::red, QStringLiteral("description"), QStringLiteral("Total"), QStringLiteral("5"), false,
                                                                                 {}, QString()));
    EXPECT_TRUE(selected->showsFilteredBadge());
    EXPECT_FALSE(plain->showsFilteredBadge());
    // A tooltip works through a QTimer child of the card, so finding no timer is the proof that an
    // empty text sets up no tooltip.
    EXPECT_EQ(plain->findChild<QTimer*>(), nullptr) << "an empty tooltip shows none";
    std::unique_ptr<AccountingStatCard> tipped(AccountingStatCards::buildStatCard(Qt::red, QStringLiteral("description"), QStringLiteral("Total"), QStringLiteral("5"), false,
                                                                                  {}, QStringLiteral("All sales")));
    // Stops the test when there is no timer, because the next line reads through the pointer.
    ASSERT_NE(tipped->findChild<QTimer*>(), nullptr);
    // QTimer counts in milliseconds, so the tooltip waits 0.3 seconds.
    EXPECT_EQ(tipped->findChild<QTimer*>()->interval(), 300);
}
