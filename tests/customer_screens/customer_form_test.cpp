// The customer add and edit page: an edit shows and sends back every field of the record it
// loaded; a new customer starts from the search text; the title, breadcrumbs and inquiry
// section; the save button's label and the right it asks; which records may be changed.

#include "tests/customer_screens/customer_screens_support.h"

#include "app/web/widgets/web_form_layout.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/generic/generic_customer_form.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/screen/customer/ui/customer_rights.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace customer_screens;

namespace customer_form_test {

// Every key of the record the form shows, as the server sends it.
ordered_json fullCustomer(const char* addBy = "business", const char* addUpdateCheck = "true")
{
    // The values are picked to show conversions: the birthday is day first while the anniversary
    // is year first, registration_type_id is a number while the other ids are strings, tags_name
    // has a blank after its comma, and the third phone is empty. The two parameters carry what
    // decides whether the record may be changed.
    return {{"id", 1},
            {"username", "Anil Sharma"},
            {"phoneno", "9812345670"},
            {"countryCode", "+91"},
            {"email", "anil.sharma@example.com"},
            {"company_name", "Sharma Motors"},
            {"address", "4 Lake View"},
            {"location", "Shivaji Nagar, Pune"},
            {"pin_code", "411001"},
            {"city", "Pune"},
            {"state", "Maharashtra"},
            {"country", "India"},
            {"business_countrycode2", "+91"},
            {"business_phoneno2", "9812345600"},
            {"business_countrycode3", ""},
            {"business_phoneno3", ""},
            {"birthday_date", "05-03-1990"},
            {"anniversary_date", "2015-11-20"},
            {"customer_grade_id", "1"},
            {"customer_grade_name", "A"},
            {"tag_id", "1,2"},
            {"tags_name", "Fleet, Regular"},
            {"pan_number", "ABCDE1234F"},
            {"aadhar_number", "123456789012"},
            {"group_name_id", "4"},
            {"registration_type_id", 2},
            {"add_by", addBy},
            {"add_update_check", addUpdateCheck}};
}

std::string listOf(const ordered_json& row)
{
    // The reply carries the row as a list of one, the same shape as the longer customer_list
    // replies.
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", ordered_json::array({row})}, {"total_page", 1}}.dump();
}

// Opens the form over a controller that the tests read and write directly. That controller comes
// from findOrCreate and can outlive the page, so a test that opens several pages drops the host,
// flushes the deletions and resets the form between them. Otherwise the values of one page would
// show up in the next.
class CustomerFormTest : public CustomerScreensTest {
protected:
    void SetUp() override
    {
        // The base goes first because it installs its own customer_list and group_name_list
        // replies. The ones set below have to come later to take their place.
        CustomerScreensTest::SetUp();
        // The ids in these lists tie in with fullCustomer: group 4, registration type 2 and grade
        // 1 are the ones its record names. Change them together, or the form has no name to show
        // for the record's id.
        server.reply("POST", "group_name_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":4,"name":"Sundry Debtors","super_group_name":"CURRENT ASSETS","main_group_name":"ASSETS"},
                                                            {"id":9,"name":"Bank Accounts","super_group_name":"CURRENT ASSETS","main_group_name":"ASSETS"}]})"));
        server.reply("POST", "registration_type_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":2,"name":"UNREGISTERED-CONSUMER"},{"id":3,"name":"REGISTERED-REGULAR"}]})"));
        server.reply("POST", "customer_grade_list", FakeReply::json(R"({"status":1,"data":[{"id":1,"name":"A","color":"#22C55E"}]})"));
        server.reply("POST", "customer_list", FakeReply::json(listOf(fullCustomer())));
    }

    // The page as a caller opens it, in a window `width` wide, once its first frames ran.
    CustomerForm* open(CustomerFormArgs args, int width = 1280)
    {
        // An existing window is kept, so `width` counts only for the call that creates it. A test
        // that wants another width has to reset the host first.
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 900));
        host->push([] { return new QWidget; }, QStringLiteral("/home"));
        // The page must work on the very controller the test inspects through selection(), so a
        // controller given in `args` is replaced. This has to come before the push, because the
        // lambda copies `args`.
        args.controller = customers();
        host->push([args] { return new CustomerForm(args); }, QStringLiteral("/customerForm"));
        // The first settle lets the page send its requests, the wait sees them answered, and the
        // second settle lets the answers reach the widgets. The wait uses EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
        return host->findChild<CustomerForm*>();
    }
    CustomerSelectionController* selection() const { return customers()->customerSelectionController; }
    // Requests to customer_list that searched `text`.
    size_t searchesFor(const char* text) const
    {
        // The comparison is exact, so a search for part of the text is not counted. A body without
        // a search key counts as a search for the empty string.
        size_t n = 0;
        for (const auto& r : server.requestsTo("/api/customer_list"))
            n += r.json().value("search", std::string()) == text ? 1 : 0;
        return n;
    }
    void press(NormalButton* button)
    {
        // A failed ASSERT here leaves only this helper; the calling test runs on. The click aims
        // at the middle of faceRect, not at the middle of the widget.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->faceRect().center());
        settle();
    }
};

// Loads a record, checks what the page shows, then saves without touching anything. Whatever is
// missing or altered in the request was therefore lost by the form itself, not by an edit.
TEST_F(CustomerFormTest, AnEditShowsTheWholeRecordAndSendsBackEveryFieldItLoaded)
{
    storeLoginType("garage");
    CustomerForm* form = open({.customerId = QStringLiteral("1")});
    ASSERT_NE(form, nullptr);
    GenericCustomerForm* body = form->body();
    CustomerSelectionCard* card = body->card();
    ASSERT_NE(card, nullptr);
    // The test passes no title, only an id, and the page still calls itself an edit.
    EXPECT_EQ(body->args().title, QStringLiteral("Edit Customer"));
    EXPECT_EQ(lastBody("customer_list").value("customer_id", std::string()), "1") << "the edit loads its record again";

    // What a user sees of the record: the second phone, tags, birthday, grade and group.
    EXPECT_EQ(card->textField(QStringLiteral("nameField"))->text(), QStringLiteral("Anil Sharma"));
    EXPECT_EQ(card->textField(QStringLiteral("companyField"))->text(), QStringLiteral("Sharma Motors"));
    auto* phone2 = card->findChild<BorderMobileTextField*>(QStringLiteral("phone2Field"));
    ASSERT_NE(phone2, nullptr);
    EXPECT_TRUE(phone2->isVisibleTo(card));
    EXPECT_EQ(selection()->mobilephone2->text(), QStringLiteral("9812345600"));
    EXPECT_FALSE(selection()->showMobilephone3.peek()) << "an empty third phone opens no row";
    // The check is isHidden() and not isVisible(): a chip in a closed section is not visible, yet
    // it is not hidden itself. With isVisible() the list would stay empty until the section is
    // opened.
    QStringList tags;
    // In the "Grade, Dates & Tags" section (closed until opened); chips of an earlier draw are hidden.
    for (auto* chip : card->findChildren<QPushButton*>(QStringLiteral("tagChip")))
        if (!chip->isHidden())
            tags << chip->property("tag").toString();
    EXPECT_EQ(tags, (QStringList{QStringLiteral("Fleet"), QStringLiteral("Regular")}));
    auto* birthday = card->findChild<CustomDateTimePicker*>(QStringLiteral("birthDateField"));
    ASSERT_NE(birthday, nullptr);
    EXPECT_EQ(birthday->text(), QStringLiteral("05-03-1990"));
    auto* group = card->findChild<ModernSuggestionField<AccountMasterData>*>(QStringLiteral("groupNameField"));
    ASSERT_NE(group, nullptr);
    // The record holds only the group id 4. The name comes from the matching entry of the
    // group_name_list reply, and so do the two parts of the label: CURRENT ASSETS is its
    // super_group_name and ASSETS its main_group_name.
    EXPECT_EQ(group->controller()->text(), QStringLiteral("Sundry Debtors"));
    EXPECT_EQ(group->props().label, QStringLiteral("Group Name (CURRENT ASSETS [ASSETS])"));
    auto* registration = card->findChild<BorderTextField*>(QStringLiteral("registrationTypeField"));
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->props().label, std::optional<QString>(QStringLiteral("Registration Type")));
    EXPECT_EQ(registration->props().selectedValue, QVariant(qlonglong(2)));
    EXPECT_EQ(form->saveButton()->text(), QStringLiteral("Edit Customer"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_screens/edit_form_1280")).isEmpty());

    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"message":"Customer updated"})"));
    // Forgets the requests made while loading, so the counts below cover the save alone.
    server.clearRequests();
    press(form->saveButton());
    ASSERT_TRUE(waitForReplies());
    settle();
    // If the save was refused before any request went out, the toast's text in the failure message
    // tells why.
    ASSERT_EQ(sent("customer_add_update"), 1u) << (toast() ? toast()->text.toStdString() : std::string("no toast"));
    const ordered_json sentBody = lastBody("customer_add_update");
    // Some keys change name or form on the way back: username returns as name, phoneno as both
    // mobile_number and business_phoneno. The birthday 05-03-1990 leaves as 1990-03-05, the number
    // 2 of the registration type as the string "2", and "Fleet, Regular" without its blank. The
    // anniversary is already year first and stays as it is.
    const std::vector<std::pair<const char*, const char*>> expected{
        {"customer_id", "1"},          {"countryCode", "+91"},          {"mobile_number", "9812345670"},
        {"email", "anil.sharma@example.com"}, {"name", "Anil Sharma"}, {"company_name", "Sharma Motors"},
        {"address", "4 Lake View"},    {"business_phoneno", "9812345670"}, {"business_countrycode2", "+91"},
        {"business_phoneno2", "9812345600"}, {"location", "Shivaji Nagar, Pune"}, {"city", "Pune"},
        {"state", "Maharashtra"},      {"country", "India"},            {"birthday_date", "1990-03-05"},
        {"anniversary_date", "2015-11-20"}, {"pin_code", "411001"},     {"pan_number", "ABCDE1234F"},
        {"aadhar_number", "123456789012"}, {"group_name_id", "4"},     {"registration_type_id", "2"},
        {"customer_grade_id", "1"},    {"tag_id", "1,2"},               {"tags_name", "Fleet,Regular"}};
    // A missing key yields the empty string and fails the comparison with its name in the message.
    // A value sent as a number instead of a string makes value() throw, which fails the test as
    // well.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(sentBody.value(key, std::string()), value) << key << " in " << sentBody.dump();
    EXPECT_EQ(toast(), feature_test::success("Customer updated"));
}

// Three pages in turn: a search text made of digits, one with letters, and an edit that is given a
// search text too. Each starts from an emptied form, so a filled field can only come from its own
// opening.
TEST_F(CustomerFormTest, ANewCustomerStartsFromTheSearchTextAndAnEditNeverDoes)
{
    storeLoginType("garage");
    // Nobody may match the number here. A hit would select that customer and turn the page into an
    // edit, and the button would no longer read "Register Customer".
    server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[],"total_page":1})"));

    // A number written with brackets and blanks: its digits, leading zero kept; both phone
    // searches start, the form's own at once and the card's after its pause.
    CustomerForm* form = open({.prefilledQuery = QStringLiteral(" (022) 555 1234 ")}, 390);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(selection()->mobile->text(), QStringLiteral("0225551234"));
    EXPECT_TRUE(selection()->ownerName->text().isEmpty());
    // The prefill marks the number valid; the first check that follows applies the country's
    // rule (an Indian mobile starts with 6 to 9).
    selection()->mobileSuccess.set(false);
    // Both flags are set to the opposite of what is expected, so the checks below pass only if
    // applying the search text again really changes them.
    selection()->mobileError.set(true);
    form->_applyPrefilledQuery();
    EXPECT_TRUE(selection()->mobileSuccess.peek());
    EXPECT_FALSE(selection()->mobileError.peek());
    // Counted before the clock moves. It may include searches from the opening and from the
    // repeated call, so the test asks for at least one now and for growth later, not for exact
    // numbers.
    const size_t atOnce = searchesFor("0225551234");
    EXPECT_GE(atOnce, 1u) << "the form's own search";
    // Moves the manual clock past the card's pause; the delayed search would not start by just
    // waiting in real time.
    later(600);
    ASSERT_TRUE(waitForReplies());
    EXPECT_GT(searchesFor("0225551234"), atOnce) << "the card's search after its pause";
    EXPECT_EQ(form->saveButton()->text(), QStringLiteral("Register Customer"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_screens/add_form_390")).isEmpty());
    // The old page and its deferred deletions go first, so that resetForm below acts on the
    // controller with none of that page's widgets still attached.
    host.reset();
    feature_test::flushDeletes();

    // Any text with a letter is a name, unchanged apart from the outer blanks.
    customers()->resetForm();
    server.clearRequests();
    form = open({.prefilledQuery = QStringLiteral("  Acme-2 Motors ")}, 390);
    ASSERT_NE(form, nullptr);
    later(100);
    // The 2 and the hyphen do not make this a number: the letters decide. The text goes to the
    // name as a whole, and the phone stays empty.
    EXPECT_EQ(selection()->ownerName->text(), QStringLiteral("Acme-2 Motors"));
    EXPECT_TRUE(selection()->ownerNameSuccess.peek());
    EXPECT_TRUE(selection()->mobile->text().isEmpty());
    EXPECT_EQ(searchesFor("Acme-2 Motors"), 0u);
    host.reset();
    feature_test::flushDeletes();

    // An edit shows its record, never the search text.
    server.reply("POST", "customer_list", FakeReply::json(listOf(fullCustomer())));
    customers()->resetForm();
    server.clearRequests();
    // The search text is a full ten-digit number, which a new customer's page would have taken as
    // the phone. Only the id keeps it out.
    form = open({.customerId = QStringLiteral("1"), .prefilledQuery = QStringLiteral("9999999999")}, 390);
    ASSERT_NE(form, nullptr);
    // The wait outlasts the card's pause, so a delayed search for 9999999999 would have been sent
    // by the time the count is taken.
    later(600);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(selection()->mobile->text(), QStringLiteral("9812345670"));
    EXPECT_EQ(searchesFor("9999999999"), 0u);
}

// Walks through the kinds of page one after the other: an inquiry edit, a plain new customer and
// an embedded one. The breadcrumbs are also checked straight from their function, without a page.
TEST_F(CustomerFormTest, TheTitleDecidesTheBreadcrumbsTheInquirySectionAndTheAppBar)
{
    storeLoginType("garage");
    // An inquiry title with an id: "Edit" for "Add", the inquiry breadcrumbs and section.
    CustomerForm* form = open({.customerId = QStringLiteral("1"), .title = QStringLiteral("Add Customer & Inquiry")});
    ASSERT_NE(form, nullptr);
    GenericCustomerForm* body = form->body();
    // The id turns "Add Customer & Inquiry" into "Edit Customer & Inquiry", and the last
    // breadcrumb uses the changed title, not the one passed in.
    EXPECT_EQ(body->frame()->props().title, QStringLiteral("Edit Customer & Inquiry"));
    EXPECT_EQ(body->frame()->props().breadcrumbs, (QStringList{QStringLiteral("Inquiry"), QStringLiteral("Edit Customer & Inquiry")}));
    ASSERT_NE(body->inquirySection(), nullptr);
    EXPECT_TRUE(body->inquirySection()->isVisibleTo(body));
    bool header = false;
    for (auto* label : body->inquirySection()->findChildren<QLabel*>())
        header = header || label->text() == QLatin1String("Inquiry Details");
    EXPECT_TRUE(header);
    EXPECT_EQ(body->refreshButton(), nullptr) << "no refresh for an edit";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_screens/inquiry_form_1280")).isEmpty());

    // The inquiry field's rule works on what is typed.
    auto* inquiry = body->findChild<SpeechTextField*>(QStringLiteral("inquiryField"));
    ASSERT_NE(inquiry, nullptr);
    inquiry->input()->setFocus();
    // The keys go in one by one as a user types them. Letters become upper case, the # is dropped
    // and the two blanks shrink to one, so "ac#  service" ends as "AC SERVICE".
    QTest::keyClicks(inquiry->input(), QStringLiteral("ac#  service"));
    EXPECT_EQ(customers()->inquiryController->text(), QStringLiteral("AC SERVICE"));
    host.reset();
    feature_test::flushDeletes();

    // The titles and frames of the table: breadcrumbs, refresh button and app bar.
    const struct {
        const char* title;
        bool isInquiry;
        QStringList crumbs;
    } titles[] = {
        {"Add Customer", false, {"Account Master", "Customer", "Add Customer"}},
        {"Customer Inquiry", false, {"Inquiry", "Customer Inquiry"}},
        {"Add Customer", true, {"Inquiry", "Add Customer"}},
    };
    // Either the word in the title or the flag is enough for the inquiry path: "Customer Inquiry"
    // gets it with the flag off, and "Add Customer" gets it with the flag on.
    for (const auto& t : titles)
        EXPECT_EQ(GenericCustomerForm::breadcrumbsFor(QString::fromLatin1(t.title), t.isInquiry), t.crumbs) << t.title;
    // The page before loaded customer 1 and took inquiry text into the shared controller; neither
    // may carry over into a new customer's page.
    customers()->resetForm();
    form = open({.title = QStringLiteral("Add Customer")});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->body()->inquirySection(), nullptr);
    ASSERT_NE(form->body()->refreshButton(), nullptr) << "a new customer's page can be cleared";
    ASSERT_NE(form->body()->appBar(), nullptr);
    selection()->ownerName->setText(QStringLiteral("Someone"));
    qobject_cast<QPushButton*>(form->body()->refreshButton())->click();
    EXPECT_TRUE(selection()->ownerName->text().isEmpty()) << "refresh clears the form";
    host.reset();
    feature_test::flushDeletes();
    customers()->resetForm();
    form = open({.title = QStringLiteral("Add Customer"), .isEmbedded = true});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->body()->appBar(), nullptr) << "embedded: no app bar";
    EXPECT_EQ(form->body()->refreshButton(), nullptr);
}

// The page is opened to add, but the number it starts from belongs to customer 1, so it becomes an
// edit. The right that counts is then the one for editing, which this employee lacks.
TEST_F(CustomerFormTest, APhoneHitTurnsTheButtonToEditAndItsSaveAsksTheEditRight)
{
    // The employee may add customers but not edit them.
    employeeRights({"ADD CUSTOMER"});
    server.reply("POST", "customer_list", FakeReply::json(listOf(fullCustomer())));
    CustomerForm* form = open({.prefilledQuery = QStringLiteral("9812345670")});
    ASSERT_NE(form, nullptr);
    later(600);
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_TRUE(selection()->selectedCustomer.peek().has_value()) << "the number belongs to a customer";
    EXPECT_EQ(form->saveButton()->text(), QStringLiteral("Edit Customer"));
    // No id was passed to the page, so the 1 comes from the customer found by the phone search. A
    // save would update that customer instead of adding a second one.
    EXPECT_EQ(form->body()->submitId(), std::optional<QString>(QStringLiteral("1")));
    EXPECT_FALSE(form->canEdit()) << "an existing customer is read-only without the edit right";

    // Clears earlier toasts, so that the one read at the end belongs to this save.
    closeToasts();
    server.clearRequests();
    // The save is called directly and not through the button, so the refusal has to come from the
    // save's own check, whatever state the button is in.
    bx::startDetached(form->body()->submit(), QStringLiteral("save"));
    settle();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent("customer_add_update"), 0u);
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, denial("edit customers"));
}

// Runs each combination of login, id and permission fields through a fresh page, and checks both
// the form's answer and the name field that follows it.
TEST_F(CustomerFormTest, WhoAddedTheRecordAndTheEditRightDecideWhatMayBeChanged)
{
    // With an id, the garage login may edit if the customer added the record or its check is
    // "true"; the employee may not, for want of the edit right. Without an id the check still
    // counts: "false" closes the form for the garage login, while "true" leaves it open for the
    // employee, who holds the right to add.
    const struct {
        const char* login;
        std::optional<qint64> id;
        const char* addBy;
        const char* addUpdateCheck;
        bool editable;
    } cases[] = {
        {"garage", 5, "user", "false", true},           // the customer's own record
        {"garage", 5, "business", "false", false},      // another's, closed to changes
        {"garage", 5, "business", "true", true},
        {"garage", std::nullopt, "business", "false", false}, // a new record keeps the value
        {"garage_employee", 5, "business", "true", false},    // no edit right
        {"garage_employee", std::nullopt, "business", "true", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.login) + " " + k.addBy + " " + k.addUpdateCheck + (k.id ? " with id" : " new"));
        if (QLatin1String(k.login) == QLatin1String("garage_employee"))
            employeeRights({"ADD CUSTOMER"});
        else
            storeLoginType(k.login);
        CustomerForm* form = open({});
        ASSERT_NE(form, nullptr);
        // The answer of canEdit() depends on the rights, so the test waits until they are ready.
        // Checking earlier could judge the page before the employee's rights are known.
        ASSERT_TRUE(waitUntil([&] { return form->rights()->ready.peek(); }));
        settle();
        EXPECT_TRUE(form->canEdit()) << "no customer chosen";
        // The customer is put in directly, without a server record, so only the id and the two
        // permission fields differ between cases.
        customers()->selectedCustomer.set(CustomerListData{.id = k.id, .addBy = QString::fromLatin1(k.addBy), .addUpdateCheck = QString::fromLatin1(k.addUpdateCheck)});
        settle();
        EXPECT_EQ(form->canEdit(), k.editable);
        CustomerSelectionCard* card = form->body()->card();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->textField(QStringLiteral("nameField"))->props().readOnly, !k.editable) << "the card follows the test";
        host.reset();
        feature_test::flushDeletes();
        customers()->resetForm();
        // Drops the registered controllers as well, so the next case builds its rights for its own
        // login. It comes after the page is gone and the form is reset.
        bx::Registry::instance().reset();
        server.clearRequests();
    }
}

// Uses a record that is closed to changes, added by the business with the check "false". Adding an
// inquiry must be blocked while removing one still works.
TEST_F(CustomerFormTest, AReadOnlyLeadTakesNoInquiryButItsInquiriesCanStillBeRemoved)
{
    storeLoginType("garage");
    server.reply("POST", "customer_list", FakeReply::json(listOf(fullCustomer("business", "false"))));
    CustomerForm* form = open({.customerId = QStringLiteral("1"), .title = QStringLiteral("Add Customer & Inquiry")});
    ASSERT_NE(form, nullptr);
    GenericCustomerController* c = customers();
    // With no customer selected the form counts as editable, so the checks below would mean
    // nothing without this one.
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_FALSE(form->canEdit());
    EXPECT_FALSE(form->body()->canAddInquiry());
    // Set on the controller, because the read-only page offers no way to add them.
    c->inquiries.set({QStringLiteral("AC SERVICE"), QStringLiteral("WHEEL ALIGNMENT")});
    settle();

    // Gives the add button something to add; with an empty text a click that does nothing would
    // prove little. The text is still there for the last click of the test.
    c->inquiryController->setText(QStringLiteral("BRAKES"));
    auto* add = form->body()->findChild<QPushButton*>(QStringLiteral("addInquiryButton"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    EXPECT_EQ(c->inquiries.peek().size(), 2) << "the add button does nothing";
    auto* inquiry = form->body()->findChild<SpeechTextField*>(QStringLiteral("inquiryField"));
    ASSERT_NE(inquiry, nullptr);
    EXPECT_TRUE(inquiry->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the field ignores touches";
    EXPECT_TRUE(inquiry->input()->isReadOnly());

    // The chip is looked up by its inquiry and not by its position, and the pointer is not used
    // again after the click that removes its entry.
    QPushButton* chip = nullptr;
    for (auto* b : form->body()->findChildren<QPushButton*>(QStringLiteral("inquiryChip")))
        if (b->property("inquiry").toString() == QLatin1String("AC SERVICE"))
            chip = b;
    ASSERT_NE(chip, nullptr);
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
    EXPECT_EQ(c->inquiries.peek(), QStringList{QStringLiteral("WHEEL ALIGNMENT")}) << "a chip is still removable";

    // The record's own permission opens the inquiry again.
    c->addUpdateCheck.set(true);
    settle();
    EXPECT_TRUE(form->body()->canAddInquiry());
    // The same button that did nothing before now takes the waiting BRAKES, and the entry is
    // appended after the one that was left.
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    EXPECT_EQ(c->inquiries.peek(), (QStringList{QStringLiteral("WHEEL ALIGNMENT"), QStringLiteral("BRAKES")}));
}

} // namespace customer_form_test
