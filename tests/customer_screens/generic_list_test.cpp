// The generic customer list on its own: the row rules (mobile actions, titles, status, the
// admin rule), what the list area shows, the filter panel's Apply and Reset, and the import
// controls by the switch, at both widths.

#include "tests/customer_screens/customer_screens_support.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/widget/cards/customer/customer_card.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "platform/state/async.h"

#include <QLabel>

using namespace customer_screens;

namespace customer_generic_list_test {

// Puts a GenericCustomerList on a host window and feeds it from inputs the test holds itself. A
// test writes rows, flags and filters into Inputs, show() builds the list from Inputs::args(), and
// settle() must run after a change before the widgets are read. What the list reports back lands
// in the recording callbacks of the same Inputs, or in the filters it writes. The width given to
// show() picks the layout: the tests read table() at 1280 and cardList() at 390. The title, status
// and mobile-action rules are static and are checked without a host.
CustomerListData row(qint64 id, std::optional<QString> name = {}, std::optional<QString> company = {}, std::optional<QString> phone = {})
{
    return CustomerListData{.id = id, .phoneno = phone, .username = name, .companyName = company};
}

// The list's inputs as a screen would own them.
struct Inputs : QObject {
    bx::Rx<QList<CustomerListData>> rows;
    // fetched starts true, so a list without rows goes straight to its empty state; a test that
    // wants the spinner has to turn fetched off or loading on.
    bx::Rx<bool> loading{false}, loadingMore{false}, fetched{true}, import{false};
    bx::Rx<QString> search, preset, type{QStringLiteral("customer")};
    bx::Rx<std::optional<QDate>> start, end;
    bx::Rx<QStringList> group, city, state, country;
    // -1 means that no row is highlighted.
    bx::Rx<int> highlighted{-1};
    // Holds each reported type in order. The callback does not write the value back to the type
    // input, so that input stays "customer" after Apply or Reset.
    QStringList typesChanged;
    std::vector<CustomerListData> tapped, deleted;

    // The callbacks capture this, so the Inputs object has to be alive whenever the list calls one
    // of them.
    GenericCustomerListArgs args(bool accountView = false)
    {
        GenericCustomerListArgs a{.addButtonLabel = QStringLiteral("Add Customer"), .isAccountView = accountView, .title = QStringLiteral("Customer List")};
        a.customers = {this, rows};
        a.isLoading = {this, loading};
        a.isLoadingMore = {this, loadingMore};
        a.customersFetched = {this, fetched};
        a.isCustomerImport = {this, import};
        a.searchText = {this, search};
        a.selectedPresetLabel = {this, preset};
        a.selectedType = {this, type};
        a.filterStartDate = {this, start};
        a.filterEndDate = {this, end};
        a.groupFilter = {this, group};
        a.cityFilter = {this, city};
        a.stateFilter = {this, state};
        a.countryFilter = {this, country};
        a.selectedTableRowIndex = {this, highlighted};
        a.onTypeChanged = [this](QString t) { typesChanged << t; };
        a.onCustomerTap = [this](CustomerListData r) {
            tapped.push_back(r);
            return bx::finishedTask();
        };
        // Only records the row. Nothing is taken out of rows, so row indexes stay the same after a
        // delete.
        a.onDelete = [this](CustomerListData r) {
            deleted.push_back(r);
            return bx::finishedTask();
        };
        return a;
    }
};

// Keeps the inputs and a plain pointer to the list on show. The pointer is good only while the
// host lives; after host.reset() a test must call show() again before using it.
class GenericCustomerListTest : public CustomerScreensTest {
protected:
    GenericCustomerList* show(int width, bool accountView = false)
    {
        // The new host is built before the assignment destroys the old one. Tests that show twice
        // therefore reset the host and flush the deletes first, so that two lists never share the
        // inputs.
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        list = new GenericCustomerList(in.args(accountView));
        // The factory hands over the list made above instead of building one, which is how the
        // test gets a typed pointer to the very widget on screen.
        host->push([l = list] { return l; }, QStringLiteral("/list"));
        settle();
        return list;
    }
    QString emptyText() const
    {
        auto* label = list->emptyState() ? list->emptyState()->findChild<QLabel*>() : nullptr;
        QStringList texts;
        // isHidden() looks at the label's own flag and not at whether its parents are on screen.
        // The texts are joined with a bar, so callers look for a part with contains() and not for
        // the whole string.
        for (QLabel* l : list->emptyState()->findChildren<QLabel*>())
            if (!l->isHidden())
                texts << l->text();
        return label ? texts.join(QLatin1Char('|')) : QString();
    }

    Inputs in;
    GenericCustomerList* list = nullptr;
};

TEST_F(GenericCustomerListTest, SystemGroupsHaveNoMobileActionsWhateverTheirCaseButNotWithALeadingSpace)
{
    // No group at all counts as an ordinary customer. Both spellings of the bank group give false,
    // so case is ignored, while " bank" gives true because the name is not trimmed before it is
    // compared.
    const struct {
        std::optional<QString> group;
        bool shown;
    } cases[] = {{std::nullopt, true},
                 {QStringLiteral("CASH-IN-HAND"), false},
                 {QStringLiteral("bank accounts"), false},
                 {QStringLiteral("Bank Accounts"), false},
                 {QStringLiteral("Misc. Expenses (Asset)"), false},
                 {QStringLiteral(" bank"), true},
                 {QStringLiteral("Sundry Debtors"), true}};
    for (const auto& c : cases)
        EXPECT_EQ(GenericCustomerList::_shouldShowMobileActions(c.group), c.shown) << c.group.value_or(QStringLiteral("<none>")).toStdString();
}

TEST_F(GenericCustomerListTest, TitlesSkipUnnamedCustomerAndPutTheCompanyFirstOnTheDesktop)
{
    // In the second row the name and the company are both the placeholder, in different cases, so
    // both widths fall through to the phone, trimmed to "9810000012". The third has only a blank
    // name and ends at "--". The fourth is the one where the widths differ: the username when
    // narrow, the company on the desktop.
    const struct {
        CustomerListData r;
        const char* narrow;
        const char* desktop;
    } cases[] = {
        {row(1, QStringLiteral("Unnamed Customer"), QStringLiteral("Acme Motors"), QStringLiteral("9810000011")), "Acme Motors", "Acme Motors"},
        {row(2, QStringLiteral("unnamed customer"), QStringLiteral("UNNAMED CUSTOMER"), QStringLiteral(" 9810000012 ")), "9810000012", "9810000012"},
        {row(3, QStringLiteral(" "), std::nullopt, std::nullopt), "--", "--"},
        {row(4, QStringLiteral(" Asha Mehta "), QStringLiteral("Mehta Traders")), "Asha Mehta", "Mehta Traders"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GenericCustomerList::titleOf(c.r, false), QString::fromUtf8(c.narrow));
        EXPECT_EQ(GenericCustomerList::titleOf(c.r, true), QString::fromUtf8(c.desktop));
    }
    CustomerListData lead = row(5);
    EXPECT_EQ(GenericCustomerList::getStatus(lead), QStringLiteral("New"));
    lead.inquery = QStringLiteral("Brake noise");
    EXPECT_EQ(GenericCustomerList::getStatus(lead), QStringLiteral("Inquiry"));
    // The inquiry text is still set here, so this also fixes the order: a follow-up outranks an
    // inquiry.
    lead.followUp = bx::json::AnyValue(ordered_json("2026-12-20 10:00"));
    EXPECT_EQ(GenericCustomerList::getStatus(lead), QStringLiteral("Follow-up"));
}

TEST_F(GenericCustomerListTest, TheNarrowCardShowsTheUsernameAndTheDesktopRowTheCompany)
{
    in.rows.set({row(1, QStringLiteral("Asha Mehta"), QStringLiteral("Mehta Traders"), QStringLiteral("9810000011"))});
    show(390);
    ASSERT_NE(list->cardList(), nullptr);
    // The cast gives null if the delegate builds another kind of card, and the assertion below
    // then stops the test before displayName() is called.
    auto* card = dynamic_cast<CustomerCard<CustomerListData>*>(list->cardList()->cardDelegate()->cardFor(list->model()->index(0, 0)));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->displayName(), QStringLiteral("Asha Mehta"));
    EXPECT_GT(list->cardList()->cardRect(0).height(), 40) << "the card is drawn with its height";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_screens/narrow_card_390")).isEmpty());

    // The same list is resized instead of being shown anew, so this also covers the switch from
    // cards to table on a living widget.
    host->resize(1280, 800);
    settle();
    ASSERT_NE(list->table(), nullptr) << "the desktop layout has its table";
    list->table()->refreshRows();
    settle();
    QWidget* built = list->table()->builtRow(0);
    ASSERT_NE(built, nullptr);
    auto* title = built->findChild<QLabel*>(QStringLiteral("customerTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Mehta Traders"));
}

TEST_F(GenericCustomerListTest, ARowOfACashOrBankGroupHasNoCallOrWhatsAppAtEitherWidth)
{
    // The two rows differ in what matters only by group: "CASH-IN-HAND" is a system group, " bank"
    // with its leading space is not. Hence i == 1 is the row expected to have the buttons.
    CustomerListData cash = row(1, QStringLiteral("Cash"), {}, QStringLiteral("9810000011"));
    cash.groupName = QStringLiteral("CASH-IN-HAND");
    CustomerListData spaced = row(2, QStringLiteral("Spaced"), {}, QStringLiteral("9810000012"));
    spaced.groupName = QStringLiteral(" bank");
    in.rows.set({cash, spaced});
    show(1280);
    ASSERT_NE(list->table(), nullptr);
    for (int i = 0; i < 2; ++i) {
        QWidget* built = list->table()->builtRow(i);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->findChild<QWidget*>(QStringLiteral("callButton")) != nullptr, i == 1);
        EXPECT_EQ(built->findChild<QWidget*>(QStringLiteral("whatsAppButton")) != nullptr, i == 1);
        // Deleting is not part of the group rule, so both rows keep this button.
        EXPECT_NE(built->findChild<QWidget*>(QStringLiteral("deleteButton")), nullptr);
    }
    host->resize(390, 800);
    settle();
    ASSERT_NE(list->cardList(), nullptr);
    for (int i = 0; i < 2; ++i) {
        QWidget* card = list->cardList()->cardDelegate()->cardFor(list->model()->index(i, 0));
        // On a card, finding the button is not enough, since it may be in the widget tree but
        // hidden. It counts only if it is not hidden within the card; in the table the button must
        // be absent altogether.
        bool call = false;
        for (QWidget* w : card->findChildren<QWidget*>(QStringLiteral("callButton")))
            call = call || !generic_home_detail::isPartHidden(w, card);
        EXPECT_EQ(call, i == 1);
    }
}

TEST_F(GenericCustomerListTest, AnAccountTheAdminCreatedIsNeitherOpenedNorDeleted)
{
    CustomerListData admin = row(1, QStringLiteral("Ledger"));
    admin.accountCreatedBy = QStringLiteral("Admin");
    in.rows.set({admin, row(2, QStringLiteral("Own"))});
    show(1280);
    list->tapRow(0);
    settle();
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, QStringLiteral("You cannot edit an account created by admin"));
    // Without this the next check could read the toast left by the refused tap.
    closeToasts();
    list->deleteRow(0);
    settle();
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, QStringLiteral("You cannot delete an account created by admin"));
    EXPECT_TRUE(in.tapped.empty());
    EXPECT_TRUE(in.deleted.empty());

    // The second row has no creator set, so both actions pass through to the callbacks. Id 2 below
    // confirms that index 1 reached the right customer.
    list->tapRow(1);
    list->deleteRow(1);
    settle();
    ASSERT_EQ(in.tapped.size(), 1u);
    EXPECT_EQ(in.tapped[0].id, 2);
    EXPECT_EQ(in.deleted.size(), 1u);
}

TEST_F(GenericCustomerListTest, TheListAreaShowsTheSpinnerTheRowsOrTheRightEmptyText)
{
    show(1280);
    // Empty and not fetched yet: the spinner, even without a load running.
    in.fetched.set(false);
    settle();
    EXPECT_EQ(list->shownState(), QStringLiteral("spinner"));
    in.fetched.set(true);
    in.loading.set(true);
    settle();
    EXPECT_EQ(list->shownState(), QStringLiteral("spinner"));
    in.loading.set(false);
    in.preset.set(QStringLiteral("Today"));
    settle();
    EXPECT_EQ(list->shownState(), QStringLiteral("empty"));
    EXPECT_TRUE(emptyText().contains(QStringLiteral("No Data found"))) << emptyText().toStdString();
    // The preset has to be cleared first: it alone would keep the text at "No Data found" and hide
    // what the city filter does.
    in.preset.set(QString());
    in.city.set({QStringLiteral("Pune")});
    settle();
    EXPECT_TRUE(emptyText().contains(QStringLiteral("No customers found"))) << "a city filter does not count as filtered";

    // The city filter is still "Pune" and neither row has a city, yet the rows show: the list
    // displays what it is given and does not filter by city itself.
    in.rows.set({row(1, QStringLiteral("A")), row(2, QStringLiteral("B"))});
    settle();
    EXPECT_EQ(list->shownState(), QStringLiteral("rows"));
    EXPECT_FALSE(list->showsLoadingMoreRow());
    in.loadingMore.set(true);
    settle();
    EXPECT_TRUE(list->showsLoadingMoreRow());
}

TEST_F(GenericCustomerListTest, ApplyTakesTheFirstTypeAndResetInPartyModeEmptiesTheFilters)
{
    show(1280);
    list->_onFilterTap();
    settle();
    ASSERT_NE(list->filterPanel(), nullptr);
    EXPECT_EQ(list->filterPanel()->width(), 320);
    EXPECT_LE(list->filterPanel()->height(), 650);
    // Two types are ticked but Apply reports just the first, "customer". The city text "  Pune "
    // is trimmed and becomes a list of one.
    list->_tempSelectedType->set({QStringLiteral("customer"), QStringLiteral("customer_lead")});
    list->filterCityField()->setText(QStringLiteral("  Pune "));
    list->_applyFilters();
    EXPECT_EQ(in.typesChanged, QStringList{QStringLiteral("customer")});
    EXPECT_EQ(in.city.peek(), QStringList{QStringLiteral("Pune")});
    // With no type ticked, Apply still reports, and what it reports is an empty string.
    list->_tempSelectedType->set({});
    list->_applyFilters();
    EXPECT_EQ(in.typesChanged.last(), QString());

    host.reset();
    feature_test::flushDeletes();
    in.typesChanged.clear();
    // The city needs no line here, as Apply above already put "Pune" into it.
    in.group.set({QStringLiteral("Sundry Debtors")});
    in.state.set({QStringLiteral("Maharashtra")});
    in.country.set({QStringLiteral("India")});
    show(1280, true);
    list->_resetFilters();
    // The account view makes Reset go back to "account_customer" and not to an empty type.
    EXPECT_EQ(in.typesChanged, QStringList{QStringLiteral("account_customer")});
    for (const auto* f : {&in.group, &in.city, &in.state, &in.country})
        EXPECT_TRUE(f->peek().isEmpty());
    EXPECT_TRUE(list->filterCityField()->text().isEmpty());
}

TEST_F(GenericCustomerListTest, TheImportControlsFollowTheSwitchAtBothWidths)
{
    // One width on each side of 760: 1280 shows the export button, 390 the export menu button.
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        // The previous pass left the switch on, so each pass has to turn it off before the list is
        // built.
        in.import.set(false);
        show(width);
        EXPECT_EQ(host->visible(QStringLiteral("addBulkButton")), nullptr);
        EXPECT_EQ(host->visible(QStringLiteral("exportButton")), nullptr);
        EXPECT_EQ(host->visible(QStringLiteral("exportMenuButton")), nullptr);
        // The switch changes while the list is on screen, so the controls have to appear without a
        // rebuild by the test.
        in.import.set(true);
        settle();
        EXPECT_NE(host->visible(QStringLiteral("addBulkButton")), nullptr);
        EXPECT_NE(host->visible(width >= 760 ? QStringLiteral("exportButton") : QStringLiteral("exportMenuButton")), nullptr);
        host.reset();
        feature_test::flushDeletes();
    }
}

TEST_F(GenericCustomerListTest, GoingAwaySetsTheHighlightedRowToNone)
{
    in.highlighted.set(2);
    show(1280);
    host.reset();
    // Deferred deletes have to run before the check, because the list resets the highlight as it
    // goes away.
    feature_test::flushDeletes();
    EXPECT_EQ(in.highlighted.peek(), -1);
}

} // namespace customer_generic_list_test
