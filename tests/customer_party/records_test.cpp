// One customer on the server: the save's body and outcomes, the detail load, the delete and
// the fill from a prefilled number.

#include "tests/customer_party/customer_party_test_support.h"

#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/state/worker.h"

#include <QWidget>

#include <memory>

using namespace customer_party_test;
using feature_test::error;
using feature_test::success;
using bx::test::ReplyGate;

namespace {

// An ordered_json is walked in the order its keys were inserted, so the result shows the order of
// the body as well as its content.
std::vector<std::string> keysOf(const ordered_json& body)
{
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The values are deliberately uneven: the pin code is a number, the registration type is text, the
// tag lists hold blanks and unusable entries, and the amounts come with a comma, a trailing zero
// and the word "null". The detail tests check what the form makes of each.
ordered_json detailRecord()
{
    return ordered_json{{"id", 41},
                        {"username", "Ravi Patel"},
                        {"phoneno", "9876543210"},
                        {"company_name", "Patel Motors"},
                        {"email", "ravi@patel.in"},
                        {"add_update_check", "true"},
                        {"city", "Surat"},
                        {"state", "Gujarat"},
                        {"country", "India"},
                        {"pin_code", 395009},
                        {"business_phoneno2", "501234567"},
                        {"business_countrycode2", "+971"},
                        {"tag_id", "3, 0,x, 5"},
                        {"tags_name", "Fleet, ,Vip"},
                        {"group_name_id", 4},
                        {"registration_type_id", "3"},
                        {"ac_entry_type", "Cr"},
                        {"opening_balance", "2,500"},
                        {"credit_limit", "12.50"},
                        {"credit_days", "null"},
                        {"birthday_date", "1990-03-05"}};
}

} // namespace

TEST_F(CustomerPartyTest, TheSaveBodyCarriesTheFormInOrderAndLeavesOutWhatIsNotThere)
{
    server.reply("POST", "/api/customer_add_update", FakeReply::json(R"({"status":1})"));
    // setUp changes a form that fillValid has already made fit to save, and check sees only the
    // body that was sent for it.
    struct Case {
        const char* name;
        std::function<void(GenericCustomerController*)> setUp;
        std::function<void(const ordered_json&)> check;
    };
    const std::vector<Case> cases = {
        {"a full form, keys in order",
         [](GenericCustomerController* c) {
             CustomerSelectionController* s = c->customerSelectionController;
             // The groups must be there along with the chosen id, since use_for_bank follows from
             // the group: 13 gives 1 here, and 2 gives 0 in a later case.
             c->customListController->groupNameList.set(groups());
             s->email->setText(QStringLiteral("ravi@patel.in"));
             s->companyNameController->setText(QStringLiteral("Patel Motors"));
             c->inquiries.set({QStringLiteral("AC"), QStringLiteral("Brakes")});
             c->customerStatus.set(QStringLiteral("Hot"));
             c->followUpDate.set(QDateTime(QDate(2025, 7, 9), QTime(9, 5)));
             s->addressController->setText(QStringLiteral("12 Ring Road"));
             s->mobilephone2->setText(QStringLiteral("501234567"));
             // Only the second phone gets a country of its own. The third is left without one to
             // bring out the fallback to the mobile's code.
             s->selectedCountry2.set(CountryList::byCode(QStringLiteral("AE")));
             s->mobilephone3->setText(QStringLiteral("9812345600"));
             s->locationController->setText(QStringLiteral("Adajan"));
             s->cityController->setText(QStringLiteral("Surat"));
             s->stateController->setText(QStringLiteral("Gujarat"));
             s->countryController->setText(QStringLiteral("India"));
             s->birthDate.set(QDate(1990, 3, 5));
             s->pincodeController->setText(QStringLiteral("395009"));
             c->selectedGroupId.set(13);
             c->selectedRegistrationTypeId.set(2);
             c->taxType.set(QStringLiteral("GST"));
             s->customerGradeId.set(2);
             s->selectedTagIds.set({3, 5});
             // The empty name and the repeated "A" are there to be dropped: four entries become
             // "A,B". The ids 3 and 5 are joined the same way, with no space, unlike the
             // inquiries.
             s->selectedTagNames.set({QStringLiteral("A"), QString(), QStringLiteral("B"), QStringLiteral("A")});
         },
         [](const ordered_json& body) {
             // Comparing the whole list catches a missing key, an extra one and a changed order
             // alike. A new form field has to be added here at its place.
             EXPECT_EQ(keysOf(body), (std::vector<std::string>{
                                         "countryCode", "mobile_number", "email", "name", "company_name", "inquiry", "follow_up",
                                         "customer_status", "address", "business_countrycode", "business_phoneno", "business_countrycode2",
                                         "business_phoneno2", "business_countrycode3", "business_phoneno3", "location", "city", "state",
                                         "country", "birthday_date", "pin_code", "group_name_id", "use_for_bank", "registration_type_id",
                                         "TDS", "tax_type", "customer_grade_id", "tag_id", "tags_name"}));
             EXPECT_EQ(body["countryCode"], "+91");
             EXPECT_EQ(body["business_countrycode"], "+91");
             EXPECT_EQ(body["business_countrycode2"], "+971");
             EXPECT_EQ(body["business_countrycode3"], "+91") << "a phone without its own country takes the mobile's";
             EXPECT_EQ(body["inquiry"], "AC, Brakes");
             EXPECT_EQ(body["follow_up"], "2025-07-09T09:05:00.000");
             EXPECT_EQ(body["birthday_date"], "1990-03-05");
             EXPECT_EQ(body["use_for_bank"], 1);
             // No tds text was set, so TDS takes over the tax type. The case with the tds text
             // shows the same the other way round: tax_type then takes "tds".
             EXPECT_EQ(body["TDS"], "GST");
             EXPECT_EQ(body["tag_id"], "3,5");
             EXPECT_EQ(body["tags_name"], "A,B");
         }},
        {"the bare form",
         [](GenericCustomerController* c) {
             // Without a group id the body loses group_name_id and use_for_bank together, and
             // without a registration type it loses registration_type_id.
             c->selectedGroupId.set(std::nullopt);
             c->selectedRegistrationTypeId.set(std::nullopt);
         },
         [](const ordered_json& body) {
             // Optional fields that are empty leave no key at all, neither an empty string nor a
             // null.
             EXPECT_EQ(keysOf(body), (std::vector<std::string>{"countryCode", "mobile_number", "name", "business_countrycode",
                                                               "business_phoneno"}));
         }},
        {"an ordinary group and the tds text",
         [](GenericCustomerController* c) {
             c->customListController->groupNameList.set(groups());
             c->selectedGroupId.set(2);
             c->tds.set(QStringLiteral("tds"));
         },
         [](const ordered_json& body) {
             EXPECT_EQ(body["use_for_bank"], 0);
             // The id is held as a number in the form but goes out as text, whereas use_for_bank
             // stays a number.
             EXPECT_EQ(body["group_name_id"], "2");
             EXPECT_EQ(body["TDS"], "tds");
             EXPECT_EQ(body["tax_type"], "tds");
         }},
        {"a laundry business",
         [](GenericCustomerController* c) {
             CustomerSelectionController* s = c->customerSelectionController;
             c->selectedGroupId.set(std::nullopt);
             s->isLaundryFlow.set(true);
             s->locationController->setText(QStringLiteral("Adajan"));
             s->wingController->setText(QStringLiteral("East"));
             s->cityController->setText(QStringLiteral("Surat"));
         },
         [](const ordered_json& body) {
             const std::vector<std::string> keys = keysOf(body);
             // A key that is not found gets the position after the last one. If wing were absent,
             // the two checks below could not both hold, so no separate test for its presence is
             // needed.
             const auto at = [&](const char* key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
             EXPECT_EQ(at("wing"), at("location") + 1);
             EXPECT_EQ(at("city"), at("wing") + 1);
         }},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        // A reset registry makes make() start from a fresh controller, so fields set by one case
        // cannot slip into the body of the next.
        bx::Registry::instance().reset();
        auto* c = make();
        fillValid(c);
        one.setUp(c);
        // The server keeps counting over all the cases, so each one compares with the count it
        // started from.
        const size_t before = sent("customer_add_update");
        ASSERT_TRUE(bx::test::run(c->customerAddUpdate()));
        ASSERT_EQ(sent("customer_add_update"), before + 1);
        one.check(lastBody("customer_add_update"));
    }
}

TEST_F(CustomerPartyTest, ASavedNewCustomerIsAnnouncedTheFormResetAndTheListReloaded)
{
    server.reply("POST", "/api/customer_add_update", FakeReply::json(R"({"status":1})"));
    // A save that succeeds goes on to reload the list, so this endpoint needs an answer as well.
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({{{"id", 5}, {"username", "Asha"}}}))));
    auto* c = make();
    fillValid(c);
    c->listType.set(QStringLiteral("customer"));
    EXPECT_TRUE(bx::test::run(c->customerAddUpdate()));
    // The whole list of toasts is compared, so a second message, for example from the reload,
    // would fail too.
    EXPECT_EQ(toasts.toasts, std::vector{success("Customer added")});
    EXPECT_TRUE(c->mobile()->text().isEmpty());
    EXPECT_FALSE(c->isLoading.peek());
    ASSERT_EQ(sent("customer_list"), 1u);
    // The reload starts again at page 1 and asks for the kind of list named by listType.
    EXPECT_EQ(lastBody("customer_list")["page"], 1);
    EXPECT_EQ(lastBody("customer_list")["type"], "customer");
    // The reload fills the controller's own list.
    ASSERT_EQ(c->customers.rows.peek().size(), 1);
    EXPECT_EQ(c->customers.rows.peek()[0].id, 5);
}

TEST_F(CustomerPartyTest, TheSaveTellsEachFailureAndKeepsTheForm)
{
    // An empty id stands for adding a new customer, any other for editing that one.
    struct Case {
        const char* name;
        FakeReply reply;
        const char* id;
        const char* toast;
    };
    // The server's own message comes first. Without one the text depends on whether it was an
    // edit, and an HTTP error fails the save even though its body says status 1, with the HTTP
    // reason added to the text.
    const std::vector<Case> cases = {
        {"edit refused", FakeReply::json(R"({"status":0})"), "41", "Customer update failed"},
        {"refused with a message", FakeReply::json(R"({"status":0,"message":"Mobile already exists"})"), "", "Mobile already exists"},
        {"server error", FakeReply::json(R"({"status":1})", 500), "", "Customer add failed: Internal Server Error"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        bx::Registry::instance().reset();
        toasts.toasts.clear();
        server.reply("POST", "/api/customer_add_update", one.reply);
        auto* c = make();
        fillValid(c);
        // The cached detail is put in for every case, because a save that fails must leave it
        // there.
        c->customerDetailCache.insert(QStringLiteral("41"), CustomerListData{.id = 41});
        const QString id = QString::fromUtf8(one.id);
        // The empty id has to become nullopt, since that is how the save is told that the customer
        // is new.
        EXPECT_FALSE(bx::test::run(c->customerAddUpdate(id.isEmpty() ? std::nullopt : std::optional<QString>(id))));
        EXPECT_EQ(toasts.toasts, std::vector{error(one.toast)});
        EXPECT_EQ(c->mobile()->text(), "9876543210");
        EXPECT_TRUE(c->customerDetailCache.contains(QStringLiteral("41")));
        EXPECT_FALSE(c->isLoading.peek());
    }
    // The count covers all three cases: a failed save never reloads the list.
    EXPECT_EQ(sent("customer_list"), 0u);

    // An edit that is saved forgets its cached detail.
    bx::Registry::instance().reset();
    toasts.toasts.clear();
    server.reply("POST", "/api/customer_add_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
    auto* c = make();
    fillValid(c);
    c->customerDetailCache.insert(QStringLiteral("41"), CustomerListData{.id = 41});
    EXPECT_TRUE(bx::test::run(c->customerAddUpdate(QStringLiteral("41"))));
    EXPECT_EQ(toasts.toasts, std::vector{success("Customer updated")});
    // The cached record no longer matches the server after the edit, and keeping it would let the
    // next unforced detail load select the old values.
    EXPECT_FALSE(c->customerDetailCache.contains(QStringLiteral("41")));
    // This key sets an edit apart; the bodies of new customers compared in full above do not have
    // it.
    EXPECT_EQ(lastBody("customer_add_update")["customer_id"], "41");
}

TEST_F(CustomerPartyTest, OfflineTheSaveSaysSo)
{
    auto* c = make();
    fillValid(c);
    // The connection goes away only after the form is valid, so the failure comes from being
    // offline and not from validation.
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(bx::test::run(c->customerAddUpdate()));
    EXPECT_EQ(toasts.toasts, std::vector{error("An error occurred: No Internet Connection")});
    // The save gives up before anything is sent.
    EXPECT_EQ(sent("customer_add_update"), 0u);
}

TEST_F(CustomerPartyTest, ASecondSaveOrDeleteWhileOneRunsSendsNothing)
{
    // The held reply keeps the first save running for as long as the test needs it to.
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "/api/customer_add_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
    auto* c = make();
    fillValid(c);
    bool firstDone = false;
    bx::startDetached([](GenericCustomerController* c, bool* done) -> QCoro::Task<> {
        *done = co_await c->customerAddUpdate(std::nullopt, true);
    }(c, &firstDone), QStringLiteral("first save"));
    // The first save must have reached the server before the others are tried, otherwise they
    // would not overlap with it.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_add_update") == 1; }));
    EXPECT_FALSE(c->isLoading.peek()) << "a silent save leaves the busy state alone";
    // The running save is silent and isLoading is false, so it cannot be isLoading that turns this
    // call away.
    EXPECT_FALSE(bx::test::run(c->customerAddUpdate()));
    // A delete is turned away by a running save too, not just by another delete.
    EXPECT_FALSE(bx::test::run(c->deleteCustomer(CustomerListData{.id = 3})));
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return firstDone; }));
    // Counted after the first save has ended, so a call that had merely been put off until then
    // would stand a chance of showing.
    EXPECT_EQ(sent("customer_add_update"), 1u);
    EXPECT_EQ(sent("customer_delete"), 0u);
}

TEST_F(CustomerPartyTest, ADetailLoadFillsTheFormAndACachedOneOnlySelects)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({detailRecord()}))));
    auto* c = make();
    // Groups and registration types are filled in before the load, because the record carries only
    // ids and the form also shows the group's name: id 4 becomes "Expenses (Indirect)".
    c->customListController->groupNameList.set(groups());
    c->registrationTypes.set(registrationTypes());
    CustomerSelectionController* s = c->customerSelectionController;
    s->selectedCountry.set(india());
    // The phone countries are looked up only while a screen shows the form.
    QWidget screen;
    c->screenContext = &screen;
    bool fillFlagDuringCountries = false;
    // The flag is down again by the time the load returns, so it is sampled at the moment the
    // second country changes. It must still be up then, as the country is filled in by the load
    // and not by the user.
    bx::ever(s->selectedCountry2, [&] { fillFlagDuringCountries = s->isAutoFilling.peek(); }, c);

    // The second argument forces a request even if the record is cached.
    ASSERT_TRUE(bx::test::run(c->fetchcustomerListDetail(QStringLiteral("41"), true)));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"customer_id", "41"}, {"page", 1}}));
    EXPECT_EQ(s->ownerName->text(), "Ravi Patel");
    EXPECT_EQ(s->mobile->text(), "9876543210") << "writing the mobile never clears the form";
    EXPECT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_TRUE(c->addUpdateCheck.peek());
    EXPECT_EQ(s->pincodeController->text(), "395009");
    // "3, 0,x, 5" is split at the commas and trimmed; 0 and the unreadable x are dropped, which
    // leaves 3 and 5. The names lose their blank entry in the same way.
    EXPECT_EQ(s->selectedTagIds.peek(), (QList<int>{3, 5}));
    EXPECT_EQ(s->selectedTagNames.peek(), (QStringList{QStringLiteral("Fleet"), QStringLiteral("Vip")}));
    EXPECT_EQ(c->selectedGroupId.peek(), 4);
    EXPECT_EQ(c->groupNameController->text(), "Expenses (Indirect)");
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 3);
    EXPECT_EQ(c->acEntryType.peek(), "Cr");
    // The amounts pass through the plain form: "2,500" loses its comma, "12.50" its last zero, and
    // the text "null" leaves the field empty.
    EXPECT_EQ(c->openingBalanceController->text(), "2500");
    EXPECT_EQ(c->creditLimitController->text(), "12.5");
    EXPECT_TRUE(c->creditDaysController->text().isEmpty());
    // The field for the second phone is opened because the record has a number for it.
    EXPECT_TRUE(s->showMobilephone2.peek());
    ASSERT_TRUE(s->selectedCountry2.peek().has_value());
    // The record gives only the dialling code +971, and the country is found from that.
    EXPECT_EQ(s->selectedCountry2.peek()->code, "AE");
    EXPECT_TRUE(fillFlagDuringCountries);
    EXPECT_EQ(s->birthDate.peek(), QDate(1990, 3, 5));
    EXPECT_FALSE(s->isAutoFilling.peek());
    EXPECT_FALSE(c->isFetchingDetail.peek());
    EXPECT_FALSE(c->isLoading.peek());

    // From the cache, unforced: nothing is sent and only the selection is set.
    c->resetForm();
    // The form has just been reset, so what it holds after the next call can only come from that
    // call.
    const size_t before = sent("customer_list");
    ASSERT_TRUE(bx::test::run(c->fetchcustomerListDetail(QStringLiteral("41"))));
    EXPECT_EQ(sent("customer_list"), before);
    EXPECT_TRUE(c->selectedCustomer.peek().has_value());
    // The customer is selected but the name field stays empty: the cached path does not fill the
    // form. Code that needs the fields filled has to force the load.
    EXPECT_TRUE(s->ownerName->text().isEmpty());
}

TEST_F(CustomerPartyTest, TheDetailReadsGroupIdsAndBirthdaysInEachWrittenForm)
{
    struct Case {
        ordered_json groupId;
        std::optional<qint64> group;
        const char* birthday;
    };
    // The group id comes as a number, as text and as unreadable text. The birthdays are year
    // first, day first with dashes and day first with slashes, so 05-03-1990 is 5 March and not 3
    // May.
    for (const Case& one : std::vector<Case>{{4, 4, "1990-03-05"}, {"4", 4, "05-03-1990"}, {"x", 1, "05/03/1990"}}) {
        SCOPED_TRACE(one.groupId.dump());
        bx::Registry::instance().reset();
        ordered_json record = detailRecord();
        record["group_name_id"] = one.groupId;
        record["birthday_date"] = one.birthday;
        server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({record}))));
        auto* c = make();
        c->customListController->groupNameList.set(groups());
        // A form whose default group is not in yet.
        c->selectedGroupId.set(std::nullopt);
        // With the mark taken back, the default group can be applied once more. That is where the
        // 1 in the "x" case comes from.
        c->defaultGroupApplied = false;
        ASSERT_TRUE(bx::test::run(c->fetchcustomerListDetail(QStringLiteral("41"), true)));
        // A group that does not read as a number leaves none, and the default group applies.
        EXPECT_EQ(c->selectedGroupId.peek(), one.group);
        // All three spellings must end in the same date.
        EXPECT_EQ(c->customerSelectionController->birthDate.peek(), QDate(1990, 3, 5));
    }
}

TEST_F(CustomerPartyTest, AFailedDetailLoadReturnsFalseWithTheFormUnchanged)
{
    struct Case {
        const char* name;
        FakeReply reply;
    };
    // The first reply holds the right record under HTTP 500, so only the HTTP status speaks
    // against it. The second is a good reply about customer 42 where 41 was asked for, and must
    // not be taken for the answer.
    for (const Case& one : std::vector<Case>{{"server error", FakeReply::json(listReply(ordered_json::array({detailRecord()})), 500)},
                                             {"another id", FakeReply::json(listReply(ordered_json::array({{{"id", 42}}})))}}) {
        SCOPED_TRACE(one.name);
        bx::Registry::instance().reset();
        server.reply("POST", "/api/customer_list", one.reply);
        auto* c = make();
        // The typed name serves as a marker: a load that wrote to the form before checking the
        // reply would overwrite it with "Ravi Patel".
        c->ownerName()->setText(QStringLiteral("Typed"));
        EXPECT_FALSE(bx::test::run(c->fetchcustomerListDetail(QStringLiteral("41"), true)));
        EXPECT_EQ(c->ownerName()->text(), "Typed");
        EXPECT_FALSE(c->selectedCustomer.peek().has_value());
        // The three flags are raised for the load and have to come down on the failing paths as
        // well as on the good one.
        EXPECT_FALSE(c->isLoading.peek());
        EXPECT_FALSE(c->isFetchingDetail.peek());
        EXPECT_FALSE(c->customerSelectionController->isAutoFilling.peek());
    }
}

TEST_F(CustomerPartyTest, AmountsAreWrittenPlainly)
{
    struct Case {
        std::optional<QString> in;
        const char* out;
    };
    // Zeros at the end go only behind the decimal point, and the point goes with them if nothing
    // is left: "150.00" gives 150 but "2,500" keeps its zeros. Text that is no number merely loses
    // its commas, and "null", an empty string and no value at all give an empty field.
    for (const Case& one : std::vector<Case>{{QStringLiteral("150.00"), "150"},
                                             {QStringLiteral("12.50"), "12.5"},
                                             {QStringLiteral("7.25"), "7.25"},
                                             {QStringLiteral("2,500"), "2500"},
                                             {QStringLiteral("null"), ""},
                                             {QString(), ""},
                                             {std::nullopt, ""},
                                             {QStringLiteral("ab,c"), "abc"}})
        EXPECT_EQ(GenericCustomerController::_formatAmount(one.in), QString::fromUtf8(one.out)) << one.in.value_or("none").toStdString();
}

TEST_F(CustomerPartyTest, ADeleteAsksFirstAndCountsOnlyATrueStatusOfAnOkReply)
{
    QStringList asked;
    bool answer = false;
    // The answer is captured by reference, so setting it to true further down changes what later
    // questions get without installing a new callback. The task it returns is already finished, so
    // no dialog has to be clicked.
    GenericCustomerController::setConfirm([&](QString title, QString message) {
        asked << title + QStringLiteral(" | ") + message;
        return bx::finishedTask(answer);
    });
    auto* c = make();
    // A refused question ends the delete with false before any request. Without a username the
    // question speaks of "this customer".
    EXPECT_FALSE(bx::test::run(c->deleteCustomer(CustomerListData{.id = 7})));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Delete Customer | Are you sure you want to delete this customer?")});
    EXPECT_EQ(sent("customer_delete"), 0u);

    answer = true;
    struct Case {
        const char* name;
        FakeReply reply;
        std::optional<feature_test::Toast> toast;
        bool ok;
    };
    // Status counts as true both as a flag and as the text "true", but only under an OK reply:
    // HTTP 500 with status 1 is a failure that still shows the server's message. A body that is
    // not JSON gets the general text.
    const std::vector<Case> cases = {
        {"status text true", FakeReply::json(R"({"status":"true"})"), success("Deleted successfully"), true},
        {"status flag true with a message", FakeReply::json(R"({"status":true,"message":"Party removed"})"), success("Party removed"), true},
        {"status 0", FakeReply::json(R"({"status":0})"), error("Failed to delete"), false},
        {"HTTP 500 saying status 1", FakeReply::json(R"({"status":1,"message":"Party is in use"})", 500), error("Party is in use"), false},
        {"not JSON", FakeReply::text("<html>oops</html>"), error("Something went wrong. Please try again."), false},
    };
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        toasts.toasts.clear();
        server.reply("POST", "/api/account_party_delete", one.reply);
        // The kind of list also decides where the delete goes: for account customers it is the
        // account_party_delete endpoint, with the id sent as text under party_id.
        c->listType.set(QStringLiteral("account_customer"));
        // Taken anew for each case, because only the deletes that succeed add one list request.
        const size_t lists = sent("customer_list");
        EXPECT_EQ(bx::test::run(c->deleteCustomer(CustomerListData{.id = 7, .username = QStringLiteral("Acme")})), one.ok);
        EXPECT_EQ(lastBody("account_party_delete"), (ordered_json{{"party_id", "7"}}));
        EXPECT_EQ(toasts.toasts, std::vector{*one.toast});
        EXPECT_EQ(sent("customer_list"), lists + (one.ok ? 1 : 0));
        if (one.ok)
            EXPECT_EQ(lastBody("customer_list")["type"], "account_customer");
    }
    // With a username known, the question names the customer instead.
    EXPECT_EQ(asked.back(), "Delete Customer | Are you sure you want to delete Acme?");
    EXPECT_EQ(sent("customer_delete"), 0u);
}

TEST_F(CustomerPartyTest, APrefilledNumberFillsTheFormOnlyWhenComplete)
{
    ordered_json hit = detailRecord();
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({hit}))));
    auto* c = make();
    CustomerSelectionController* s = c->customerSelectionController;
    // The country tells how long a full number is; for India that is ten digits.
    s->selectedCountry.set(india());
    // These three values stand for a customer chosen earlier. They must be gone after the next
    // search, even though that search finds nobody.
    c->selectedCustomer.set(CustomerListData{.id = 2});
    c->pincodeController()->setText(QStringLiteral("395009"));
    c->customerStatus.set(QStringLiteral("Hot"));
    // Nine digits are one short of a full number, so nothing is sent, yet the fields of the former
    // customer are cleared all the same.
    bx::test::run(c->searchCustomerByPhone(QStringLiteral("987654321")));
    EXPECT_EQ(sent("customer_list"), 0u);
    EXPECT_FALSE(c->selectedCustomer.peek().has_value());
    EXPECT_TRUE(c->pincodeController()->text().isEmpty());
    EXPECT_TRUE(c->customerStatus.peek().isEmpty());

    // The tenth digit completes the number. The record found for it is selected and also written
    // to the form, unlike a detail taken from the cache.
    bx::test::run(c->searchCustomerByPhone(QStringLiteral("9876543210")));
    ASSERT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(lastBody("customer_list")["search"], "9876543210");
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, 41);
    EXPECT_EQ(c->ownerName()->text(), "Ravi Patel");
    EXPECT_EQ(c->pincodeController()->text(), "395009");
    EXPECT_TRUE(s->validationTriggered.peek());
}

TEST_F(CustomerPartyTest, ASaveInANarrowWindowLeavesTheFormAndReloadsThroughTheHome)
{
    server.reply("POST", "/api/customer_add_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
    server.reply("POST", "/api/garage_shop_dashboard_overview", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "/api/user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"5"})"));
    auto* home = bx::put(new GarageEmpHomeController);
    // The home controller sends requests of its own when it is created. They have to be finished
    // before the counts below can be put down to the save.
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !home->isLoading.peek(); }));
    clock.clock.advance(10'000);
    // The counts start from zero here, so the figures at the end need no earlier value to compare
    // with.
    server.clearRequests();

    // At 700 pixels the window counts as narrow, where the form is a page of its own and a save
    // has to leave it.
    auto window = std::make_unique<feature_test::ScreenHost>(QSize(700, 800));
    // The home page lies under the form, so there is a route to go back to.
    window->push([] { return new QWidget; }, QStringLiteral("/home"));
    QWidget* page = window->push([] { return new QWidget; }, QStringLiteral("/customer_form"));
    auto* c = make();
    // The controller leaves the page and shows its message through this widget, so it must be the
    // form's page inside the window.
    c->screenContext = page;
    fillValid(c);
    EXPECT_TRUE(bx::test::run(c->customerAddUpdate()));
    // The message is read from the window itself and not from the recorder the other tests use.
    EXPECT_EQ(window->toast(), success("Customer added"));
    EXPECT_EQ(window->navigator->currentRoute(), "/home");
    // Exactly one list request: the home's reload takes the place of the controller's own and does
    // not come on top of it.
    EXPECT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(lastBody("customer_list")["type"], "customer");
    EXPECT_EQ(sent("garage_shop_dashboard_overview"), 1u) << "the home reloads its own figures";
}
