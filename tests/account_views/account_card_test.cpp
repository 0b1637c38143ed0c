// The narrow account card's forms and pairs, the sectioned list layout's states and widths, the
// Cash / Debit choice's items and the account page's state.

#include "tests/account_views/account_views_support.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/utils/account_entry_type_helper.h"
#include "app/widget/screen/account/widgets/account_option_page.h"
#include "app/widget/screen/account/widgets/cash_debit_dropdown.h"
#include "app/widget/screen/account/widgets/generic_account_list_layout.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/models/entity/user_bank_detail.h"

#include <QLabel>

using namespace account_views_test;

namespace {

class AccountCardTest : public AccountViewsTest {};

// Collects labels by object name and includes hidden ones, so a pair label is listed even where
// its value is not shown. The object names are thus part of what these tests rely on.
QStringList labelTexts(QWidget* w, const QString& name)
{
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>(name))
        out << l->text();
    return out;
}

TEST_F(AccountCardTest, PairsReadTheirNumberAndNegativeBalancesTurnRed)
{
    const QColor red(0xFFF04319), lightRed(0xFFFEF2F2);
    // The number is read without its grouping comma, "-1,250.00" giving -1250.0, while the shown
    // text keeps the comma as it came.
    const auto closing = GenericAccountMobileCard::amountLook(QStringLiteral("Closing"), QStringLiteral("-1,250.00"));
    EXPECT_EQ(closing.number, -1250.0);
    EXPECT_EQ(closing.ink, red);
    EXPECT_EQ(closing.ground, lightRed);
    EXPECT_EQ(closing.text, QStringLiteral("-1,250.00"));
    // The label match ignores case and accepts words around it, as in "Opening Balance" or
    // "closing stock". The value "Rs -5" adds that a currency prefix must not hide the minus sign.
    for (const char* label : {"balance", "BALANCE", "Opening Balance", "closing stock"}) {
        const auto look = GenericAccountMobileCard::amountLook(QString::fromLatin1(label), QStringLiteral("Rs -5"));
        EXPECT_EQ(look.ink, red) << label;
    }
    // The expected colours come from the ledger helper, ground first and ink second, so a change
    // of its palette does not break this test.
    const auto [debitGround, debitInk] = AccountEntryTypeHelper::getLedgerCellColors(QStringLiteral("Debit"));
    const auto debit = GenericAccountMobileCard::amountLook(QStringLiteral("Debit"), QStringLiteral("-5"));
    EXPECT_EQ(debit.ink, debitInk) << "a negative debit keeps the ledger colours";
    EXPECT_EQ(debit.ground, debitGround);
    // A balance that is not negative goes back to the ledger ink; red depends on the sign and the
    // label together.
    EXPECT_EQ(GenericAccountMobileCard::amountLook(QStringLiteral("Balance"), QStringLiteral("12")).ink,
              AccountEntryTypeHelper::getLedgerCellColors(QStringLiteral("Balance")).second);
    // A lone "-" stands for no amount and gives an empty text, as blanks do, instead of a dash or
    // a zero on the card.
    EXPECT_EQ(GenericAccountMobileCard::amountLook(QStringLiteral("Balance"), QStringLiteral("-")).text, QString());
    EXPECT_EQ(GenericAccountMobileCard::amountLook(QStringLiteral("Balance"), QStringLiteral("  ")).text, QString());
    // Text without a number reads as 0.0, so it can never count as negative.
    EXPECT_EQ(GenericAccountMobileCard::amountLook(QStringLiteral("Amount"), QStringLiteral("abc")).number, 0.0);
}

TEST_F(AccountCardTest, TheFormsShowWhatTheirPropsHold)
{
    openHost(QSize(390, 800));
    GenericAccountMobileCard::Props normal{.title = QStringLiteral("Ravi Traders")};
    // Slots 0, 1 and 4 are filled and 2 and 3 stay empty: the test sees both that empty slots are
    // skipped and that the fifth pair belongs to some forms only.
    normal.pairs[0] = {QStringLiteral("Debit"), QStringLiteral("500")};
    normal.pairs[4] = {QStringLiteral("Fifth"), QStringLiteral("1")};
    normal.pairs[1] = {QStringLiteral("Balance"), QStringLiteral("-")};
    // One action is enough for the card to get its menu, and the action must not bring up the top
    // line by itself.
    normal.onEdit = [] {};
    auto* card = new GenericAccountMobileCard(normal, host.get());
    card->resize(390, 120);
    card->show();
    EXPECT_EQ(card->form(), GenericAccountMobileCard::Form::Normal);
    // A missing subtitle and description are shown as "Not Available" in the normal form instead
    // of leaving a gap.
    EXPECT_EQ(labelTexts(card, QStringLiteral("cardSubtitle")) + labelTexts(card, QStringLiteral("cardDescription")),
              (QStringList{"Not Available", "Not Available"}));
    EXPECT_EQ(labelTexts(card, QStringLiteral("cardPairLabel")), (QStringList{"Debit", "Balance"})) << "the normal form shows pairs 1 to 4";
    EXPECT_EQ(card->topSection(), nullptr) << "no top line without date, number, type or badge, also with actions";
    ASSERT_NE(card->actionMenu(), nullptr);
    // isVisibleTo asks whether the label would show if the card did, so the result does not depend
    // on the host window being on screen.
    for (QLabel* value : card->findChildren<QLabel*>(QStringLiteral("cardPairValue")))
        if (value->text().isEmpty())
            EXPECT_FALSE(value->isVisibleTo(card)) << "a \"-\" value shows its label over nothing";

    // Copied from the normal props, so the pairs are the same and the different labels below come
    // from the form alone. The edit action is removed to leave this card without actions.
    GenericAccountMobileCard::Props stacked = normal;
    stacked.onEdit = {};
    stacked.isStacked = true;
    stacked.footnote = QStringLiteral("3 entries");
    stacked.description = QStringLiteral("SUNDRY DEBTORS");
    // The same card gets new props, so it has to change its form and drop the labels of the old
    // one. Leftovers would show up as extra entries in the lists below.
    card->setProps(stacked);
    EXPECT_EQ(card->form(), GenericAccountMobileCard::Form::Stacked);
    EXPECT_EQ(labelTexts(card, QStringLiteral("cardPairLabel")), (QStringList{"Debit", "Balance", "Fifth"}));
    EXPECT_EQ(labelTexts(card, QStringLiteral("cardFootnote")), QStringList{"3 entries"});
    EXPECT_EQ(labelTexts(card, QStringLiteral("cardDescriptionChip")), QStringList{"SUNDRY DEBTORS"});

    // isStacked is still true in this copy, which is what makes the check of the form meaningful.
    GenericAccountMobileCard::Props entry = stacked;
    entry.isEntryLayout = true;
    entry.amountText = QStringLiteral("1,200.00");
    entry.typeLabel = QStringLiteral("Sales");
    entry.typeColor = QColor(0xFF2563EB);
    entry.badgeText = QStringLiteral("Dr");
    // onEdit was cleared for the stacked form, so this action is the reason the entry form has a
    // menu at all.
    entry.onDelete = [] {};
    card->setProps(entry);
    EXPECT_EQ(card->form(), GenericAccountMobileCard::Form::Entry) << "entry wins over stacked";
    EXPECT_EQ(labelTexts(card, QStringLiteral("cardAmount")), QStringList{"1,200.00"});
    ASSERT_NE(card->topSection(), nullptr);
    EXPECT_NE(card->topSection()->findChild<GenericActionMenu*>(), nullptr) << "the entry form's menu ends the top line";
    // Type and badge are both set, yet there is just one pill, and it holds the type.
    EXPECT_EQ(labelTexts(card, QStringLiteral("cardPill")), QStringList{"Sales"});
}

TEST_F(AccountCardTest, ThePillTakesTheTypeElseTheBadgeColour)
{
    // The same props gain one field at a time, and each step has to override the one before. For a
    // badge the colour is grey, then amountColor, then badgeColor; once a type label is there,
    // both text and colour come from the type.
    GenericAccountMobileCard::Props p;
    p.badgeText = QStringLiteral("Cr");
    EXPECT_EQ(GenericAccountMobileCard::pillOf(p).second, QColor(Qt::gray));
    p.amountColor = QColor(0xFF16A34A);
    EXPECT_EQ(GenericAccountMobileCard::pillOf(p), (std::pair{QStringLiteral("Cr"), QColor(0xFF16A34A)}));
    p.badgeColor = QColor(0xFFF04319);
    EXPECT_EQ(GenericAccountMobileCard::pillOf(p).second, QColor(0xFFF04319));
    p.typeLabel = QStringLiteral("Journal");
    p.typeColor = QColor(0xFF7C3AED);
    EXPECT_EQ(GenericAccountMobileCard::pillOf(p), (std::pair{QStringLiteral("Journal"), QColor(0xFF7C3AED)}));
}

TEST_F(AccountCardTest, TheListLayoutShowsSpinnerRowsOrEmptyAndSplitsItsWidth)
{
    openHost(QSize(390, 800));
    // Sections and loading are shared observables, so the test can change them after the list is
    // built and see the list follow without being rebuilt.
    auto sections = std::make_shared<bx::Rx<QList<SectionData<QString>>>>();
    auto loading = std::make_shared<bx::Rx<bool>>(true);
    int refreshed = 0;
    auto* list = new GenericAccountListLayout<QString>({.columns = {{.title = "Name", .flex = 3}, {.title = "Seq", .width = 40}},
                                                        .sections = bx::Bound<QList<SectionData<QString>>>(sections),
                                                        .itemBuilder = [](const QString& s) { return QStringList{s, "1"}; },
                                                        .isLoading = bx::Bound<bool>(loading),
                                                        .onRefresh = [&refreshed] {
                                                            ++refreshed;
                                                            return bx::finishedTask();
                                                        }},
                                                       host.get());
    list->resize(390, 600);
    list->show();
    // The spinner needs both conditions: loading is true and there are no sections yet.
    EXPECT_EQ(list->shownState(), QStringLiteral("spinner"));
    sections->set({{QStringLiteral("[ASSETS]"), {QStringLiteral("CASH"), QStringLiteral("BANK")}}});
    EXPECT_EQ(list->shownState(), QStringLiteral("rows")) << "loading with sections shows the sections";
    // One section with two items takes four rows: 0 the title, 1 CASH, 2 BANK, 3 the gap. Row
    // numbers are therefore not item numbers.
    EXPECT_EQ(list->model()->rowCount(), 4) << "title, two rows, the closing gap";
    EXPECT_EQ(list->itemAt(2), QStringLiteral("BANK"));
    // A title row holds no item, so code that handles a tap by row has to cope with an empty
    // result.
    EXPECT_EQ(list->itemAt(0), std::nullopt);
    // Loading has to end before the sections are emptied; with loading still true, an empty list
    // would show the spinner again and not the empty text.
    loading->set(false);
    sections->set({});
    EXPECT_EQ(list->shownState(), QStringLiteral("empty"));
    EXPECT_EQ(labelTexts(list, QStringLiteral("accountListEmpty")), QStringList{"No data found"});
    // Fixed widths come off first: 440 less 40 leaves 400. That is shared by flex 3 and the
    // default flex 1, which gives 300 and 100.
    EXPECT_EQ(AccountListLayoutView::columnWidths({{.title = "A", .flex = 3}, {.title = "B"}, {.title = "C", .width = 40}}, 440), (QList<int>{300, 100, 40}));
    // refresh returns a task that has to be run to its end; the counter then shows that it called
    // onRefresh exactly once.
    bx::test::run(list->refresh());
    EXPECT_EQ(refreshed, 1);
}

// Builds a party with just the fields that the Cash / Debit items look at. Arguments left out stay
// empty optionals, which is not the same as the empty strings passed for account 4.
CustomerListData account(qint64 id, std::optional<QString> user, std::optional<QString> company = {}, std::optional<QString> group = {},
                         std::optional<QString> phone = {})
{
    CustomerListData a;
    a.id = id;
    a.username = user;
    a.companyName = company;
    a.groupName = group;
    a.phoneno = phone;
    return a;
}

// Writes each item as "id=name", so one list comparison covers ids, names and order.
QStringList namesOf(const std::vector<DropdownItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i.id.toString() + QStringLiteral("=") + i.name;
    return out;
}

TEST_F(AccountCardTest, CashDebitListsTheAccountsThenDebitAndKeepsAnUnknownValue)
{
    // One account for each naming rule: 1 has its blanks trimmed, 2 is left out because of its
    // name, 3 has a placeholder name and shows its company, and 4 has two empty names and shows
    // its phone number.
    const QList<CustomerListData> cash{account(1, QStringLiteral(" Cash in Hand ")), account(2, QStringLiteral("DISCOUNT")),
                                       account(3, QStringLiteral("Unnamed Customer"), QStringLiteral("Shop Till")),
                                       account(4, QString(), QString(), {}, QStringLiteral("9800000000"))};
    EXPECT_EQ(namesOf(CashDebitDropdown::itemsOf(cash, {}, std::nullopt)),
              (QStringList{"1=Cash in Hand", "3=Shop Till", "4=9800000000", "Debit=Debit"}));
    // The stored value may be in lower case while the item's id is "Debit". Without this mapping
    // the field would find no item to select.
    EXPECT_EQ(CashDebitDropdown::selectedIdOf(QStringLiteral("debit")), QStringLiteral("Debit"));
    // Three accounts and Debit make 4; a fifth item would mean that "debit" had been taken for an
    // unknown account.
    EXPECT_EQ(namesOf(CashDebitDropdown::itemsOf(cash, {}, QStringLiteral("debit"))).size(), 4) << "debit is the Debit item";
    // A value that matches no item is put first under its own text, so an entry saved with an
    // account no longer listed still shows something. The value 3 in the next check is listed, so
    // nothing is added.
    EXPECT_EQ(namesOf(CashDebitDropdown::itemsOf(cash, {}, QStringLiteral("57"))).first(), QStringLiteral("57=57"));
    EXPECT_EQ(namesOf(CashDebitDropdown::itemsOf(cash, {}, QStringLiteral("3"))).first(), QStringLiteral("1=Cash in Hand"));

    CustomerListData forBank = account(8, QStringLiteral("Wallet"), {}, QStringLiteral("Sundry Debtors"));
    forBank.userBankDetail = UserBankDetail{};
    // The bank flag alone has to admit this account, since its group is the same as that of
    // account 6, which is left out.
    forBank.userBankDetail->useForBank = 1;
    // From this second list an account is taken by its group or by its bank flag: HDFC passes by
    // group and Wallet by flag, while Ravi has neither. The discount account is left out by name,
    // in lower case too, although its group is Cash-in-Hand.
    const QList<CustomerListData> cashBank{account(5, QStringLiteral("HDFC"), {}, QStringLiteral("Bank Accounts")),
                                           account(6, QStringLiteral("Ravi"), {}, QStringLiteral("Sundry Debtors")),
                                           account(7, QStringLiteral("discount"), {}, QStringLiteral("Cash-in-Hand")), forBank};
    EXPECT_EQ(namesOf(CashDebitDropdown::itemsOf({}, cashBank, std::nullopt)), (QStringList{"5=HDFC", "8=Wallet", "Debit=Debit"}));

    openHost(QSize(390, 800));
    auto* customers = GenericCustomerController::findOrCreate();
    // Filled before the dropdown is built, so the change further down is a real change of a list
    // that was already shown.
    customers->cashAccounts.set(cash);
    QStringList chosen;
    auto* dropdown = new CashDebitDropdown({.customerController = customers, .neutralArrow = true, .value = QStringLiteral("debit"),
                                            .onChanged = [&chosen](const QString& id) { chosen << id; }},
                                           host.get());
    dropdown->show();
    EXPECT_EQ(dropdown->field()->props().selectedValue.toString(), QStringLiteral("Debit"));
    EXPECT_TRUE(dropdown->field()->props().mutedArrow) << "the grey arrow";
    // The dropdown has to watch the controller's list and not keep a copy from when it was built;
    // otherwise the four old items would stay. The chosen value is still "debit", so just Petty
    // and Debit are expected.
    customers->cashAccounts.set({account(9, QStringLiteral("Petty"))});
    ASSERT_TRUE(dropdown->field()->props().items.has_value());
    EXPECT_EQ(namesOf(*dropdown->field()->props().items), (QStringList{"9=Petty", "Debit=Debit"})) << "redrawn when the list changes";
}

TEST_F(AccountCardTest, TheAccountPageStateKeepsARegisteredPartyController)
{
    // Registered before the state is made, so createState has something to find. Replacing it
    // would separate the page from other users of the same controller.
    auto* existing = GenericCustomerController::findOrCreate();
    const auto state = AccountOptionPage::createState();
    EXPECT_EQ(state->customerController.data(), existing);
    EXPECT_NE(state->_scrollController, nullptr);
    EXPECT_EQ(state->searchText->peek(), QString());
    // Empties the registry, so the second createState finds no controller and has to register one
    // itself. The pointers taken earlier are not used after this point.
    bx::Registry::instance().reset();
    const auto fresh = AccountOptionPage::createState();
    EXPECT_NE(fresh->customerController.data(), nullptr) << "a new one is registered when none is";
}

} // namespace
