/*
 * Drives the cash and bank account picker and the location line of the app bar through taps and
 * prop changes. FakeAccounts supplies the account lists and notes each reload, while FormOpener
 * stands in for the account form behind a static hook. An edit or add tap runs from the picker
 * into FormOpener::open(), which stays suspended until closePage(), and the reload of the accounts
 * follows. Because the hook is static, a FormOpener has to exist before the tap, and two of them
 * must not overlap.
 */
#include "fields_test_support.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/dropdown_option_list.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"
#include "app/widget/pickers/location_appbar_dropdown.h"
#include "platform/state/async.h"

#include <QAbstractButton>
#include <QLabel>

using namespace fields_test;

namespace {

// The three lists are independent: both is not derived from cash and bank, so a test fills
// whichever ones its account type will read. The getters return references to the observables
// themselves, which ties the picker to this object's lifetime.
class FakeAccounts final : public CashBankAccountSource {
public:
    bx::Rx<std::vector<CashBankAccount>> cash;
    bx::Rx<std::vector<CashBankAccount>> bank;
    bx::Rx<std::vector<CashBankAccount>> both;
    QStringList reloads;

    const bx::Rx<std::vector<CashBankAccount>>& cashAccounts() const override { return cash; }
    const bx::Rx<std::vector<CashBankAccount>>& bankAccounts() const override { return bank; }
    const bx::Rx<std::vector<CashBankAccount>>& cashBankAccounts() const override { return both; }
    QCoro::Task<> reloadAccounts(QString kind) override
    {
        // Notes the kind and finishes without suspending, so a test can read reloads as soon as
        // the call has been made.
        reloads << kind;
        co_return;
    }
};

// Without a username the lower-cased name is used, so "Petty Cash" becomes "petty cash". Tests
// pass one explicitly when the picker's filter on usernames matters.
CashBankAccount account(const QString& name, const QString& username = {}, const QString& creator = {})
{
    return {.displayName = name, .username = username.isEmpty() ? name.toLower() : username, .accountCreatedBy = creator};
}

struct Opened {
    // Holds the display name of the account being edited, or nullopt when the form was asked for a
    // new one.
    std::optional<QString> account;
    QString entryType;
};

// Installs an account form opener for the test's life: it records what it was asked to open
// and completes when the test closes the "page".
class FormOpener {
public:
    explicit FormOpener(bool opens = true) : m_opens(opens)
    {
        // The hook captures this, so the object must stay where it was built until the destructor
        // removes the hook.
        CashBankAccountDropdown::setAccountFormOpener(
            [this](std::optional<CashBankAccount> a, QString type) { return open(std::move(a), std::move(type)); });
    }
    ~FormOpener()
    {
        // Releases an open() still waiting on the future while the members it uses exist. After
        // closePage() this is a second complete() on the same completer.
        m_closed.complete(true);
        CashBankAccountDropdown::setAccountFormOpener({});
    }
    void closePage() { m_closed.complete(true); }

    std::vector<Opened> opened;

private:
    // The form page: noted, then open until closePage() when it opens at all.
    QCoro::Task<bool> open(std::optional<CashBankAccount> a, QString type)
    {
        // Noted before the first suspension, so opened is already filled when the tap returns.
        opened.push_back({a ? std::optional<QString>(a->displayName) : std::nullopt, type});
        // Returning false without waiting plays a form that was refused, which the picker must not
        // follow with a reload.
        if (!m_opens)
            co_return false;
        co_await m_closed.future();
        co_return true;
    }

    bool m_opens;
    // Never replaced, so one closePage() covers later openings by the same object as well.
    bx::Completer<bool> m_closed;
};

} // namespace

// The automatic choice needs both the Cash type and no selection at all; empty text counts as a
// selection and stops it. In the first case "Discount" heads the list but is skipped for its
// username, so "Cash In Hand" is reported, and just once.
TEST_F(FieldsTest, ACashFieldStillEmptyTakesTheFirstCashAccountOnceDrawn)
{
    struct Case {
        const char* what;
        std::optional<QString> type;
        std::optional<QString> selected;
        std::vector<QString> reported;
    };
    const std::vector<Case> cases{
        {"cash, none chosen", QString("Cash"), std::nullopt, {"Cash In Hand"}},
        {"cash, empty text chosen", QString("Cash"), QString(""), {}},
        {"bank, none chosen", QString("Bank"), std::nullopt, {}},
        {"both kinds, none chosen", std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeAccounts accounts;
        accounts.cash.set({account("Discount", "DisCount"), account("Cash In Hand"), account("Petty Cash")});
        accounts.bank.set({account("HDFC Current")});
        accounts.both.set({account("Cash In Hand"), account("HDFC Current")});
        std::vector<QString> reported;
        Page& p = makePage();
        p.add(new CashBankAccountDropdown({.controller = &accounts,
                                                          .selectedValue = c.selected,
                                                          .onChanged = [&reported](const QString& name) { reported.push_back(name); },
                                                          .accountType = c.type}));
        p.showActive();
        // The picker must not call back while it is being built and shown; the report belongs to
        // the first frame.
        EXPECT_TRUE(reported.empty()) << "not before the field is drawn";
        frame();
        EXPECT_EQ(reported, c.reported);
        // The page goes first, while the accounts and the reported list its picker points to are
        // still in scope.
        page.reset();
    }
}

// The filter goes by username without regard to case, so "Discounts" and "Discount A/c" drop out
// although their display names differ. A type that is neither Cash nor Bank behaves like no type:
// combined list, combined texts.
TEST_F(FieldsTest, TheDiscountAccountIsNeverOfferedAndTextsFollowTheKind)
{
    struct Case {
        std::optional<QString> type;
        const char* label;
        const char* hint;
        const char* add;
        std::vector<QString> offered;
    };
    const std::vector<Case> cases{
        {QString("Bank"), "Bank Account", "Select Bank Account", "Add Bank Account", {"HDFC Current"}},
        {QString("Cash"), "Cash Account", "Select Cash Account", "", {"Cash In Hand"}},
        {QString("Other"), "Cash / Bank Account", "Select account", "Add Bank Account", {"Cash In Hand", "HDFC Current"}},
        {std::nullopt, "Cash / Bank Account", "Select account", "Add Bank Account", {"Cash In Hand", "HDFC Current"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeAccounts accounts;
        accounts.cash.set({account("Discount", "DISCOUNT"), account("Cash In Hand")});
        accounts.bank.set({account("HDFC Current"), account("Discounts", "discount")});
        accounts.both.set({account("Cash In Hand"), account("Discount A/c", "Discount"), account("HDFC Current")});
        Page& p = makePage();
        // The empty selection keeps the Cash case from choosing an account by itself.
        auto* picker = p.add(new CashBankAccountDropdown({.controller = &accounts, .selectedValue = QString(""), .accountType = c.type}));
        p.showActive();
        std::vector<QString> offered;
        for (const CashBankAccount& a : picker->offeredAccounts())
            offered.push_back(a.displayName);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(picker->field()->labelText(), c.label);
        EXPECT_EQ(picker->field()->props().hint, c.hint);
        tap(picker->field()->boxWidget());
        ASSERT_NE(picker->field()->dropdownList(), nullptr);
        // The add button is not counted as a row.
        EXPECT_EQ(picker->field()->dropdownList()->rowCount(), int(c.offered.size()));
        auto* add = picker->field()->dropdownList()->findChild<QAbstractButton*>(QStringLiteral("addNewButton"));
        // A missing button reads as empty text, which is what the Cash case expects.
        EXPECT_EQ(add ? add->text() : QString(), c.add);
        page.reset();
    }
}

TEST_F(FieldsTest, TheEditButtonShowsForAccountsTheUserMadeAndReloadsAfterTheForm)
{
    FakeAccounts accounts;
    accounts.bank.set({account("HDFC Current", "hdfc", "user"), account("Bank Suspense", "suspense", "Admin")});
    Page& p = makePage();
    auto* picker = p.add(new CashBankAccountDropdown({.controller = &accounts, .selectedValue = QString("Bank Suspense"), .accountType = QString("Bank")}));
    p.showActive();
    // "Bank Suspense" was created by "Admin", which hides the button; the switch to an account
    // created by "user" brings it back.
    EXPECT_FALSE(picker->editButton()->isVisible()) << "accounts the system made are not edited here";

    picker->updateProps([](CashBankAccountDropdown::Props& props) { props.selectedValue = QString("HDFC Current"); });
    Page::settle();
    ASSERT_TRUE(picker->editButton()->isVisible());
    // Installed before the tap, since the picker reaches the form through the static hook.
    FormOpener form;
    tap(picker->editButton());
    ASSERT_EQ(form.opened.size(), 1u);
    EXPECT_EQ(form.opened[0].account, std::optional<QString>("HDFC Current"));
    EXPECT_EQ(form.opened[0].entryType, "Bank");
    EXPECT_FALSE(picker->field()->isDropdownOpen()) << "the edit button does not open the list";
    EXPECT_TRUE(accounts.reloads.isEmpty()) << "not before the page closes";
    form.closePage();
    // The form was opened with "Bank" but the reload is asked for in lower case. No frame runs in
    // between, so closing the page has to resume the waiting picker directly.
    EXPECT_EQ(accounts.reloads, QStringList{"bank"});

    // Add: a new account of the combined kind.
    picker->updateProps([](CashBankAccountDropdown::Props& props) { props.accountType = std::nullopt; });
    tap(picker->field()->boxWidget());
    // Lets the list finish expanding before its button is tapped.
    advance(BorderTextField::kExpandDurationMs);
    tap(picker->field()->dropdownList()->findChild<QAbstractButton*>(QStringLiteral("addNewButton")));
    ASSERT_EQ(form.opened.size(), 2u);
    EXPECT_EQ(form.opened[1].account, std::nullopt);
    // With no account type the form receives empty text as its entry type.
    EXPECT_EQ(form.opened[1].entryType, "");
}

TEST_F(FieldsTest, NoReloadWhenTheFormWasNotOpenedAndNothingWhenDisabled)
{
    FakeAccounts accounts;
    accounts.cash.set({account("Cash In Hand")});
    Page& p = makePage();
    auto* picker = p.add(new CashBankAccountDropdown({.controller = &accounts, .selectedValue = QString("Cash In Hand"), .accountType = QString("Cash")}));
    p.showActive();
    {
        // The inner scope ends this opener before the next one is installed; its destructor clears
        // the hook and would otherwise remove the newer one. The account has no creator, yet its
        // edit button works, so an empty creator counts as the user's own.
        FormOpener denied(false);
        tap(picker->editButton());
        EXPECT_EQ(denied.opened.size(), 1u);
        EXPECT_TRUE(accounts.reloads.isEmpty());
    }
    FormOpener form;
    picker->updateProps([](CashBankAccountDropdown::Props& props) { props.isDisabled = true; });
    tap(picker->editButton());
    EXPECT_TRUE(form.opened.empty());
    // An account that is not in the list: nothing to edit.
    picker->updateProps([](CashBankAccountDropdown::Props& props) {
        // Enabled again so that the unknown name alone is what stops the edit.
        props.isDisabled = false;
        props.selectedValue = QString("Gone");
    });
    Page::settle();
    tap(picker->editButton());
    EXPECT_TRUE(form.opened.empty());
}

// Null and empty locations show the same two lines but differ in the key property: "no-location"
// against empty text.
TEST_F(FieldsTest, TheLocationLineAndTheBell)
{
    struct Case {
        std::optional<QString> location;
        const char* first;
        const char* second;
        const char* key;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, "Tap to choose location", "Select location", "no-location"},
                                           {QString(""), "Tap to choose location", "Select location", ""},
                                           {QString("Navrangpura, Ahmedabad"), "Navrangpura, Ahmedabad", "Current location",
                                            "Navrangpura, Ahmedabad"}}) {
        SCOPED_TRACE(c.first);
        int locationTaps = 0;
        int bellTaps = 0;
        Page& p = makePage(QSize(390, 300));
        QWidget* row = p.add(LocationDropdownHelper::buildLocationDropdown([&] { ++locationTaps; }, [&] { ++bellTaps; }, c.location));
        p.showActive();
        auto* line = row->findChild<LocationAppbarDropdown*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->firstLine(), c.first);
        EXPECT_EQ(line->secondLine(), c.second);
        EXPECT_EQ(line->property("key").toString(), c.key);
        EXPECT_EQ(line->height(), LocationAppbarDropdown::kHeight);
        tap(line);
        tap(row->findChild<QWidget*>(QStringLiteral("notificationBell")));
        // Checked after both taps, so a bell tap that also reached the location line would show as
        // 2.
        EXPECT_EQ(locationTaps, 1);
        EXPECT_EQ(bellTaps, 1);
        page.reset();
    }
    // A long location is cut with an ellipsis.
    Page& p = makePage(QSize(300, 200));
    QWidget* row = p.add(LocationDropdownHelper::buildLocationDropdown({}, {}, QString("Plot 14, Shantinagar Industrial Estate, Vatva GIDC Phase 4")));
    p.showActive();
    // Looks at the text as drawn, whose last character is the ellipsis U+2026 once the address no
    // longer fits in the 300 pixel window.
    EXPECT_TRUE(row->findChild<LocationAppbarDropdown*>()->titleLabel()->shownText().endsWith(QChar(0x2026)));
}
