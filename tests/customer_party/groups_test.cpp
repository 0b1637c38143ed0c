// The party's GST mode, default group, registration type, bank-group rules, what each kind of
// group hides, and the debounced group search.

#include "app/widget/screen/customer/controllers/party_group_rules.h"
#include "tests/customer_party/customer_party_test_support.h"

#include <memory>

using namespace customer_party_test;
using feature_test::error;
using bx::test::ReplyGate;

namespace {

// A party controller with the server's groups and types loaded.
GenericCustomerController* withLists(GenericCustomerController* c)
{
    // The controller picks its default group as the group list arrives, so a test that depends on
    // that choice sets listType, entryType and the cash or bank flag before it calls this. Both
    // lists are put in directly, which leaves the count of sent requests at zero.
    c->customListController->groupNameList.set(groups());
    c->registrationTypes.set(registrationTypes());
    return c;
}

} // namespace

// A group name yields one class and two separate bank answers. They are told apart here because
// the strict one and the wide one disagree on some names, and code that swaps them would let the
// wrong groups through.
TEST_F(CustomerPartyTest, TheNameRulesOfGroupsAndTypes)
{
    using namespace party_rules;
    struct Case {
        const char* name;
        GroupClass kind;
        bool strictBank;
        bool anyBank;
    };
    // "Bank OD A/c" is the row that splits the bank tests: anyBank is true, strictBank false, and
    // its class is Other. The word "Expenses" does not settle a class either: "Misc. Expenses
    // (ASSET)" is Internal while "Expenses (Indirect)" is Other.
    for (const Case& one : std::vector<Case>{{"Bank Accounts", GroupClass::Bank, true, true},
                                             {"BANK", GroupClass::Bank, true, true},
                                             {"Bank OD A/c", GroupClass::Other, false, true},
                                             {"Duties & Taxes", GroupClass::TaxAndTrading, false, false},
                                             {"Sales Account", GroupClass::TaxAndTrading, false, false},
                                             {"Cash-in-Hand", GroupClass::Internal, false, false},
                                             {"Misc. Expenses (ASSET)", GroupClass::Internal, false, false},
                                             {"Secured Loans", GroupClass::CapitalAndLiability, false, false},
                                             {"Sundry Debtors", GroupClass::Other, false, false},
                                             {"Expenses (Indirect)", GroupClass::Other, false, false}}) {
        SCOPED_TRACE(one.name);
        const QString name = QString::fromUtf8(one.name);
        EXPECT_EQ(groupClassOf(name), one.kind);
        EXPECT_EQ(isStrictBankGroup(name), one.strictBank);
        EXPECT_EQ(isAnyBankGroup(name), one.anyBank);
    }
    for (const char* name : {"UNREGISTERED-CONSUMER", "Unregistered Consumer", "unregistered"})
        EXPECT_TRUE(isUnregisteredTypeName(QString::fromUtf8(name))) << name;
    // "UNREGISTERED-" fails although plain "unregistered" passes, so looking for the prefix alone
    // would be too wide. An empty name, as when no type is chosen, does not count as unregistered.
    for (const char* name : {"REGISTERED-REGULAR", "UNREGISTERED-", ""})
        EXPECT_FALSE(isUnregisteredTypeName(QString::fromUtf8(name))) << name;
    // Members left out of the initializer keep their defaults, so the comparison also proves that
    // a capital or liability group hides nothing besides the owner's name.
    EXPECT_EQ(visibilityOf(GroupClass::CapitalAndLiability), GroupVisibility{.hideOwnerName = true});
    EXPECT_EQ(visibilityOf(GroupClass::Other), GroupVisibility{});
}

TEST_F(CustomerPartyTest, ANewPartyWithoutGstGetsTheFirstGroupAndTheUnregisteredType)
{
    auto* c = make(1);
    c->customListController->groupNameList.set(groups());
    c->listType.set(QStringLiteral("account_customer"));
    // Typed before the mode changes, so that the empty field checked at the end shows "Without"
    // clearing it and not a field that was blank all along.
    c->customerSelectionController->gstController->setText(QStringLiteral("24ABCDE1234F1Z5"));
    c->onWithWithoutChanged(QStringLiteral("Without"));
    EXPECT_EQ(c->selectedGroupId.peek(), 1);
    EXPECT_EQ(c->selectedGroupName.peek(), "Customer");
    EXPECT_EQ(c->groupNameController->text(), "Customer");
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 2);
    EXPECT_TRUE(c->groupValid.peek());
    EXPECT_TRUE(c->registrationTypeValid.peek());
    EXPECT_TRUE(c->customerSelectionController->gstController->text().isEmpty());

    // "With" empties the unregistered type and marks it; a registered one stays.
    c->onWithWithoutChanged(QStringLiteral("With"));
    EXPECT_FALSE(c->selectedRegistrationTypeId.peek().has_value());
    EXPECT_TRUE(c->registrationTypeError.peek());
    // Type 3 is a registered one. The same call that just dropped type 2 must leave it alone, so
    // the handler has to look at the type's name and not simply clear the choice.
    c->selectedRegistrationTypeId.set(3);
    c->onWithWithoutChanged(QStringLiteral("With"));
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 3);
}

TEST_F(CustomerPartyTest, TheEntryThatOpensTheFormChoosesTheDefaultGroup)
{
    struct Case {
        std::optional<QString> entryType;
        std::optional<qint64> group;
    };
    // No entry gives the first group, a sale the debtors (2), and both a purchase and a GST
    // expense the creditors (3). A journal has no default, so nothing is chosen for the user.
    for (const Case& one : std::vector<Case>{{std::nullopt, 1},
                                             {QStringLiteral("Sales"), 2},
                                             {QStringLiteral("Purchase"), 3},
                                             {QStringLiteral("GstExpense"), 3},
                                             {QStringLiteral("Journal"), std::nullopt}}) {
        SCOPED_TRACE(one.entryType.value_or(QStringLiteral("none")).toStdString());
        // Controllers live in the registry. Without this reset a case could start with the group
        // and the defaultGroupApplied flag left by the case before it.
        bx::Registry::instance().reset();
        auto* c = make(1);
        c->listType.set(QStringLiteral("account_customer"));
        c->entryType = one.entryType;
        // Comes last on purpose: setting the list is what triggers the default, and by then
        // listType and entryType must already say which one is wanted.
        c->customListController->groupNameList.set(groups());
        EXPECT_EQ(c->selectedGroupId.peek(), one.group);
        // The flag stays false when the entry has no default, as with "Journal", so it records a
        // group really applied and not merely an attempt.
        EXPECT_EQ(c->defaultGroupApplied, one.group.has_value());
    }
}

TEST_F(CustomerPartyTest, ACashOrBankEntryKeepsToBankGroupsAndOtherFormsRefuseThem)
{
    auto* c = make(1);
    c->listType.set(QStringLiteral("account_customer"));
    c->entryType = QStringLiteral("Account");
    // The flag decides here, not the entry type. It is raised before the lists arrive, and the
    // arriving lists then lead to group 13, the unregistered type and the "Without" mode, even
    // though the controller was made with 1.
    c->isCashBankEntry.set(true);
    withLists(c);
    EXPECT_EQ(c->selectedGroupId.peek(), 13);
    EXPECT_EQ(c->groupNameController->text(), "Bank Accounts");
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 2);
    EXPECT_EQ(c->gstMode.peek(), "Without");
    EXPECT_TRUE(c->isCashBankAccount());

    // A refused tap has to put back the field's text as well as keep the id, or the form would
    // show one group and save another. The field stays valid because group 13 is still a good
    // choice.
    c->onGroupNameSuggestionTap(group(2, "Sundry Debtors"));
    EXPECT_EQ(c->selectedGroupId.peek(), 13);
    EXPECT_EQ(c->groupNameController->text(), "Bank Accounts");
    EXPECT_TRUE(c->groupValid.peek());
    EXPECT_EQ(toasts.toasts, std::vector{error("Only Bank Accounts group is allowed for Bank")});

    // An ordinary party: a bank group is refused; the group chosen before stays.
    toasts.toasts.clear();
    // The toast recorder belongs to the fixture and outlives the controller, so both are cleared
    // before the ordinary party starts.
    bx::Registry::instance().reset();
    c = withLists(make(1));
    c->listType.set(QStringLiteral("account_customer"));
    c->onGroupNameSuggestionTap(group(2, "Sundry Debtors"));
    EXPECT_EQ(c->selectedGroupId.peek(), 2);
    c->onGroupNameSuggestionTap(group(13, "Bank Accounts"));
    EXPECT_EQ(c->selectedGroupId.peek(), 2);
    EXPECT_EQ(c->groupNameController->text(), "Sundry Debtors");
    // With none chosen, the field empties and is marked.
    c->selectedGroupId.set(std::nullopt);
    c->onGroupNameSuggestionTap(group(13, "Bank Accounts"));
    EXPECT_TRUE(c->groupNameController->text().isEmpty());
    EXPECT_TRUE(c->groupError.peek());
    // Two refusals give two equal toasts, and the accepted debtors group between them gives none.
    // The outer parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(toasts.toasts, (std::vector{error("Bank group cannot be selected here"), error("Bank group cannot be selected here")}));
}

TEST_F(CustomerPartyTest, EachKindOfGroupHidesItsPartsOfTheForm)
{
    auto* c = withLists(make(1));
    CustomerSelectionController* s = c->customerSelectionController;
    // Setting the id is enough, with no tap: the flags are worked out from the chosen group's
    // name, which is why the lists must be loaded first. The groups run from the one that hides
    // most to the one that hides least, so the later false values prove that flags are lowered
    // again.
    c->selectedGroupId.set(5); // DUTIES & TAXES
    EXPECT_TRUE(s->hideOwnerName.peek());
    EXPECT_TRUE(s->hideMobile.peek());
    EXPECT_TRUE(s->hideEmail.peek());
    EXPECT_TRUE(s->hideLocationInfo.peek());
    EXPECT_TRUE(s->hideIdentityTax.peek());
    EXPECT_TRUE(c->hideRegistrationType.peek());
    EXPECT_TRUE(c->hideBankDetails.peek());
    EXPECT_TRUE(c->showTaxType.peek());

    c->selectedGroupId.set(6); // Capital Account
    EXPECT_TRUE(s->hideOwnerName.peek());
    EXPECT_FALSE(s->hideMobile.peek());
    EXPECT_FALSE(c->showTaxType.peek());

    c->selectedGroupId.set(2); // Sundry Debtors
    EXPECT_FALSE(s->hideOwnerName.peek());
    EXPECT_FALSE(c->hideBankDetails.peek());
}

TEST_F(CustomerPartyTest, TheRegisteredTypeMakesTheLocationAndGstinCompulsory)
{
    auto* c = withLists(make(1));
    CustomerSelectionController* s = c->customerSelectionController;
    c->selectedRegistrationTypeId.set(3);
    // On an empty form type 3 marks all six fields in one call and also opens the location part,
    // where the city, state, country and pincode marks would otherwise be out of sight.
    c->validateRegistrationDependentFields();
    for (bx::Rx<bool>* mark : {&s->cityError, &s->stateError, &s->countryError, &s->pincodeError, &s->gstError, &s->companyNameError})
        EXPECT_TRUE(mark->peek());
    EXPECT_TRUE(s->isLocationExpanded.peek());

    c->selectedRegistrationTypeId.set(4);
    c->validateRegistrationDependentFields();
    // The company name is missing from this list because type 4 still asks for one, as
    // validateCompanyName shows below. The other five marks, set under type 3, must be taken back
    // by the same call.
    for (bx::Rx<bool>* mark : {&s->cityError, &s->stateError, &s->countryError, &s->pincodeError, &s->gstError})
        EXPECT_FALSE(mark->peek());

    // An unregistered party needs no company name; before the types load none is asked.
    c->selectedRegistrationTypeId.set(2);
    EXPECT_TRUE(c->validateCompanyName());
    c->selectedRegistrationTypeId.set(4);
    EXPECT_FALSE(c->validateCompanyName());
    // With no types loaded, id 4 cannot be matched to a name, and the check passes instead of
    // blocking the form.
    c->registrationTypes.set({});
    EXPECT_TRUE(c->validateCompanyName());
}

TEST_F(CustomerPartyTest, GroupTypingSendsOneSearchAfterThePauseAndALateReplyForOlderTextIsDropped)
{
    auto* c = withLists(make(1));
    const auto gate = std::make_shared<ReplyGate>();
    // The first search gets the held reply and later ones the plain reply, so the replies can
    // arrive in the opposite order to their requests.
    server.replyOnce("POST", "/api/group_name_list", FakeReply::json(listReply(groupsJson({group(2, "Sundry Debtors")}))).heldBy(gate));
    server.reply("POST", "/api/group_name_list", FakeReply::json(listReply(groupsJson({group(3, "Sundry Creditors")}))));

    c->onGroupNameChanged(QStringLiteral("Su"));
    clock.clock.advance(300);
    c->onGroupNameChanged(QStringLiteral("Sun"));
    // "Su" was typed at 0 ms and "Sun" at 300, which moves the send to 800. At 799 nothing may
    // have gone, although the 500 ms of "Su" are long over; one more millisecond sends "Sun"
    // alone.
    clock.clock.advance(499);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("group_name_list"), 0u);
    clock.clock.advance(1);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("group_name_list") == 1; }));
    EXPECT_EQ(lastBody("group_name_list")["search"], "Sun");

    // The next text's search overtakes the held one.
    c->onGroupNameChanged(QStringLiteral("Sundry C"));
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("group_name_list") == 2 && c->accountGroups().peek().size() == 1; }));
    gate->open();
    // The late reply must have been handled before the list is read, or the test would pass simply
    // because it had not arrived yet. Both replies hold one group, so the name is what tells them
    // apart.
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(c->accountGroups().peek().size(), 1);
    EXPECT_EQ(c->accountGroups().peek()[0].name, "Sundry Creditors");
    EXPECT_EQ(c->filteredGroups.peek().size(), 1);

    // An emptied field asks for every group.
    c->onGroupNameChanged(QString());
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("group_name_list") == 3; }));
    // The key is left out altogether, not sent as an empty string. The typing has also dropped any
    // chosen group, since the text no longer stands for one.
    EXPECT_FALSE(lastBody("group_name_list").contains("search"));
    EXPECT_FALSE(c->selectedGroupId.peek().has_value());
}
