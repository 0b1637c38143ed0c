// ContactUsController through the fake server: the contact fetch, the field checks, sending
// the form and the contact links.

#include "app/core/country/country_list.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/contactus/controller/contact_us_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

namespace {

// Each test starts signed in, with an empty registry and a profile answer ready; other endpoints
// are set up by the tests. Controllers are made either with bx::put, which hands them to the
// registry and starts the fetch, or on the stack, where the test makes each call itself.
class ContactUsControllerTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        signIn("tok-1");
        // Opening the form asks for the profile when no business name has been typed, so an answer
        // has to be ready in every test.
        server.reply("POST", "getprofile", FakeReply::json(fixtureText("get_profile.json")));
    }
    void TearDown() override
    {
        // The order matters: the registry lets go of its controllers, flushDeletes() then carries
        // out their pending deletes, and only afterwards does the base class take down what they
        // were using.
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    // A controller with a complete, valid form.
    ContactUsController* filledController()
    {
        auto* c = bx::put(new ContactUsController);
        // The fetch that starts on opening has to be over first, or its late answer could
        // overwrite the fields filled in below.
        EXPECT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
        // The mobile is judged by the selected country: ten digits for India.
        c->selectedCountry.set(CountryList::byCode(QStringLiteral("IN")));
        c->nameController->setText(QStringLiteral("Ravi Kumar"));
        c->mobileController->setText(QStringLiteral("9876543210"));
        c->emailController->setText(QStringLiteral("ravi@example.com"));
        c->messageController->setText(QStringLiteral("The invoice PDF is blank."));
        c->businessNameController->setText(QStringLiteral("Ravi Motors"));
        // Forgets the requests made while opening, so the tests count only what they cause
        // themselves.
        server.clearRequests();
        return c;
    }

    ToastRecorder toasts;
};

} // namespace

TEST_F(ContactUsControllerTest, TheFetchIsOnePostWithoutBodyAndFillsTheForm)
{
    server.reply("POST", "contact_us", FakeReply::json(fixtureText("contact_us.json")));
    auto* c = bx::put(new ContactUsController);
    // Waits for both the data and the end of loading, so the fields are compared when the fetch is
    // complete and not halfway through.
    ASSERT_TRUE(waitUntil([&] { return c->contactUsData.peek().has_value() && !c->isLoading.peek(); }));
    const auto calls = server.requestsTo("contact_us");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "POST");
    // The request carries JSON null as its four characters, not an empty body.
    EXPECT_EQ(calls[0].body, "null");
    EXPECT_EQ(c->nameController->text(), "Ravi");
    EXPECT_EQ(c->mobileController->text(), "9000000001");
    EXPECT_EQ(c->emailController->text(), "ravi@example.com");
    // The holder's input is blank, so the profile's business name is used.
    EXPECT_EQ(c->businessNameController->text(), "Ravi Motors");
    // The fallback costs one profile request, not one per field.
    EXPECT_EQ(server.requestsTo("getprofile").size(), 1u);
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(ContactUsControllerTest, TheHoldersTypedBusinessNameWinsOverTheProfile)
{
    server.reply("POST", "contact_us", FakeReply::json(fixtureText("contact_us.json")));
    // Put into the registry before the contact controller, which looks there for the name typed on
    // the profile screen.
    auto* holder = bx::put(new ProfileDetailController);
    // The profile is loaded to the end before typing, so that its answer cannot replace the typed
    // name.
    run(holder->fetchUserProfile(true, true));
    holder->businessName->setText(QStringLiteral("  Ravi Motors Baner  "));
    auto* c = bx::put(new ContactUsController);
    ASSERT_TRUE(waitUntil([&] { return c->contactUsData.peek().has_value() && !c->isLoading.peek(); }));
    // The blanks around the typed name are cut off before it is taken over.
    EXPECT_EQ(c->businessNameController->text(), "Ravi Motors Baner");
}

TEST_F(ContactUsControllerTest, AServerErrorShowsNothingAndChangesNoInput)
{
    server.reply("POST", "contact_us", FakeReply::json("{}", 500));
    // On the stack and outside the registry, so the only fetch is the one run explicitly below.
    ContactUsController c;
    c.nameController->setText(QStringLiteral("Typed"));
    // The failure shows only in the return value: no data, no toast, and the typed name stays.
    EXPECT_FALSE(run(c.fetchContactUsData()));
    EXPECT_FALSE(c.contactUsData.peek().has_value());
    EXPECT_EQ(c.nameController->text(), "Typed");
    EXPECT_FALSE(c.isLoading.peek());
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(ContactUsControllerTest, AControllerClosedDuringTheWaitWritesNothing)
{
    auto gate = std::make_shared<ReplyGate>();
    // The gate holds the answer back, which keeps the fetch suspended until the test opens it.
    server.reply("POST", "contact_us", FakeReply::json(fixtureText("contact_us.json")).heldBy(gate));
    auto* c = bx::put(new ContactUsController);
    const QPointer<ContactUsController> watched(c);
    // The request must have left before the controller is removed; otherwise the removal would
    // come before the wait that is being tested.
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(bx::remove<ContactUsController>());
    // The controller is disposed but not yet freed, since its deletion is deferred to
    // flushDeletes(), so the raw pointer can still be read here.
    EXPECT_TRUE(c->isDisposed);
    gate->open();
    // Every reply still on its way lands, and what it would start is sent too.
    for (int i = 0; i < 3; ++i) {
        // The first round lets the held answer reach the suspended fetch; further rounds catch any
        // request that a fetch which wrongly went on would send.
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitForReplies());
    }
    // A fetch that went on would have filled the form and asked the profile for the business name.
    EXPECT_TRUE(server.requestsTo("getprofile").empty());
    // Only now is the object freed, after the fetch has come to its end.
    flushDeletes();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ContactUsControllerTest, AMobileReceivedWithTheCallingCodeIsShownWithoutIt)
{
    struct Case {
        const char* received;
        const char* shown;
        // True when the user may change the number, which is the case only when the received one
        // is not valid.
        bool editable;
    };
    // "+91 98765 43210" loses its blanks and the +91 and leaves ten digits. Without a plus sign,
    // 919876543210 has twelve digits, so the leading 91 is cut as well. 12345 is too short for
    // India and is shown unchanged.
    const Case cases[] = {
        {"+919876543210", "9876543210", false},
        {"919876543210", "9876543210", false},
        {"+91 98765 43210", "9876543210", false},
        {"9876543210", "9876543210", false},
        {"12345", "12345", true}, // no valid number: the user types one
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.received);
        ordered_json reply{{"user", {{"name", "Ravi"}, {"phoneno", k.received}, {"email", "ravi@example.com"}}}};
        server.reply("POST", "contact_us", FakeReply::json(reply.dump()));
        ContactUsController c;
        c.setupTextFieldListeners();
        // Set before the fetch, because the calling code to remove and the expected length both
        // come from the country.
        c.selectedCountry.set(CountryList::byCode(QStringLiteral("IN")));
        ASSERT_TRUE(run(c.fetchContactUsData()));
        EXPECT_EQ(c.mobileController->text(), QString::fromUtf8(k.shown));
        EXPECT_EQ(c.mobileEditable.peek(), k.editable);
        // The two flags are opposites here: a valid number is locked, an invalid one stays open
        // for typing.
        EXPECT_EQ(c.mobileValid.peek(), !k.editable);
    }
}

TEST_F(ContactUsControllerTest, FieldChecks)
{
    struct Case {
        const char* name;
        const char* email;
        const char* message;
        bool nameOk, emailOk, messageOk;
    };
    // A name needs two characters: "A" fails, "Al" passes. Among the addresses, a bracketed IP
    // address and a quoted part with a blank are accepted, while two dots in a row, a one-letter
    // ending and a leading blank are refused.
    const Case cases[] = {
        {"A", "ravi@example.com", "Hello", false, true, true},
        {"Al", "ravi@example.com", "Hello", true, true, true},
        {"  ", "ravi@example.com", "Hello", false, true, true},  // blanks are no name
        {"Al", "ravi@example.com", "   ", true, true, false},    // blanks are no message
        {"Al", "ravi@", "Hello", true, false, true},
        {"Al", "ravi@[192.168.1.10]", "Hello", true, true, true},
        {"Al", "\"ravi kumar\"@example.co.in", "Hello", true, true, true},
        {"Al", "ravi..k@example.com", "Hello", true, false, true},
        {"Al", "ravi@example.c", "Hello", true, false, true},
        {"Al", " ravi@example.com", "Hello", true, false, true}, // untrimmed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " / " + k.email + " / " + k.message);
        ContactUsController c;
        // The checks run when a text changes, so the listeners have to be in place before the
        // first setText().
        c.setupTextFieldListeners();
        c.nameController->setText(QString::fromUtf8(k.name));
        c.emailController->setText(QString::fromUtf8(k.email));
        c.messageController->setText(QString::fromUtf8(k.message));
        EXPECT_EQ(c.nameValid.peek(), k.nameOk);
        // The error flag has to be the exact opposite of the valid flag once the field has been
        // touched.
        EXPECT_EQ(c.nameError.peek(), !k.nameOk);
        EXPECT_EQ(c.emailValid.peek(), k.emailOk);
        EXPECT_EQ(c.messageValid.peek(), k.messageOk);
    }
}

TEST_F(ContactUsControllerTest, AnInvalidFormSendsNothing)
{
    auto* c = filledController();
    // One letter is below the minimum for a name and is enough to stop the whole form.
    c->nameController->setText(QStringLiteral("A"));
    EXPECT_FALSE(run(c->submitContactForm()));
    EXPECT_TRUE(server.requestsTo("contact_us_store").empty());
    ASSERT_FALSE(toasts.toasts.empty());
    // Only the last toast is compared, since a single field's check may have shown one before it.
    EXPECT_EQ(toasts.toasts.back(), error("Please fill all fields correctly"));
}

TEST_F(ContactUsControllerTest, AMobileOfTheWrongLengthIsToastedByTheCheck)
{
    auto* c = filledController();
    // Five digits instead of ten. The check itself shows the toast, so the message appears without
    // anything being sent.
    c->mobileController->setText(QStringLiteral("98765"));
    EXPECT_FALSE(c->validateAllFields());
    ASSERT_FALSE(toasts.toasts.empty());
    EXPECT_EQ(toasts.toasts.back(), error("Mobile number must be 10 digits for India"));
}

TEST_F(ContactUsControllerTest, SendingPostsTheFormInOrderAndEmptiesAllButTheMobile)
{
    server.reply("POST", "contact_us_store", FakeReply::json(R"({"status":1,"message":"Message sent successfully"})"));
    auto* c = filledController();
    // Differs from the default "General", so the test sees both that the choice is sent and that
    // it is reset afterwards.
    c->setFeedbackType(QStringLiteral("Complaint"));
    c->nameController->setText(QStringLiteral(" Ravi Kumar "));
    EXPECT_TRUE(run(c->submitContactForm()));
    const auto calls = server.requestsTo("contact_us_store");
    ASSERT_EQ(calls.size(), 1u);
    // ordered_json keeps the keys as written, so comparing the dumped texts checks their order
    // too. A plain json object would sort them and hide a difference.
    const ordered_json expected{{"feedback_type", "Complaint"}, {"name", "Ravi Kumar"},     {"countryCode", "+91"},
                                {"phone", "9876543210"},        {"email", "ravi@example.com"}, {"message", "The invoice PDF is blank."},
                                {"business_name", "Ravi Motors"}};
    EXPECT_EQ(calls[0].json().dump(), expected.dump());
    EXPECT_EQ(toasts.toasts.back(), success("Message sent successfully"));
    EXPECT_TRUE(c->nameController->text().isEmpty());
    EXPECT_TRUE(c->emailController->text().isEmpty());
    EXPECT_TRUE(c->messageController->text().isEmpty());
    EXPECT_TRUE(c->businessNameController->text().isEmpty());
    // The mobile is the one field that survives sending.
    EXPECT_EQ(c->mobileController->text(), "9876543210");
    EXPECT_EQ(c->selectedFeedbackType.peek(), QStringLiteral("General"));
    // Emptying the name after sending must not count as an input error, although an empty name is
    // not valid.
    EXPECT_FALSE(c->nameError.peek());
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(ContactUsControllerTest, SendFailures)
{
    struct Case {
        const char* name;
        FakeReply reply;
        Toast toast;
    };
    // The status must be the number 1: the text "1" counts as refused, and its message is then
    // shown as an error. When the server gives no message, a fixed text is shown, extended by the
    // HTTP reason for a 500. An answer that is not JSON has its own general text.
    const Case cases[] = {
        {"status as text", FakeReply::json(R"({"status":"1","message":"Stored?"})"), error("Stored?")},
        {"refused without message", FakeReply::json(R"({"status":0})"), error("Failed to send message")},
        {"HTTP 500", FakeReply::json("{}", 500), error("Failed to send message: Internal Server Error")},
        {"not JSON", FakeReply::text("<html>oops</html>"), error("Something went wrong. Please try again.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every case needs a new controller, so the one from the previous round is dropped and its
        // deferred delete carried out first.
        bx::Registry::instance().reset();
        flushDeletes();
        server.reply("POST", "contact_us_store", k.reply);
        auto* c = filledController();
        // Opening the controller may already have shown toasts; clearing them makes the count of
        // one below belong to the sending.
        toasts.toasts.clear();
        EXPECT_FALSE(run(c->submitContactForm()));
        ASSERT_EQ(toasts.toasts.size(), 1u);
        EXPECT_EQ(toasts.toasts[0], k.toast);
        EXPECT_EQ(c->messageController->text(), "The invoice PDF is blank."); // kept as typed
        EXPECT_FALSE(c->isLoading.peek());
    }
}

TEST_F(ContactUsControllerTest, ASecondPressWhileSendingSendsNothing)
{
    auto gate = std::make_shared<ReplyGate>();
    // The first send stays in flight until the gate opens, which gives the second press something
    // to run into.
    server.reply("POST", "contact_us_store", FakeReply::json(R"({"status":1})").heldBy(gate));
    auto* c = filledController();
    bool firstDone = false;
    // run() would wait for an answer that is still being held, so the first send is started
    // detached. The controller and the flag are parameters, not captures: the coroutine keeps
    // copies of its parameters, while captures would die with the temporary lambda.
    bx::startDetached(
        [](ContactUsController* c, bool* done) -> QCoro::Task<> {
            co_await c->submitContactForm();
            *done = true;
        }(c, &firstDone),
        QStringLiteral("first send"));
    // The second press has to come after the first request has really left.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(c->isLoading.peek());
    // Returns although the gate is still closed, so the refusal comes at once and does not wait
    // for the first send.
    EXPECT_FALSE(run(c->submitContactForm()));
    gate->open();
    // The detached send writes to a local variable, so it has to finish before the test returns.
    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    EXPECT_EQ(server.requestsTo("contact_us_store").size(), 1u);
}

TEST_F(ContactUsControllerTest, ContactLinks)
{
    struct Case {
        const char* kind;
        // Optional because the manager's link accepts a missing number; the other two kinds take
        // the plain value.
        std::optional<QString> value;
        const char* link;
    };
    // Ten digits count as local and get 91 in front: 98765 43210 becomes 919876543210. A number
    // with a plus sign keeps its own code, so +44 20 7946 0958 becomes 442079460958. Dialling only
    // drops the blanks and keeps the leading zero.
    const Case cases[] = {
        {"helpline", QStringLiteral("98765 43210"), "https://wa.me/919876543210"},
        {"helpline", QStringLiteral("+44 20 7946 0958"), "https://wa.me/442079460958"},
        {"helpline", QStringLiteral("+91 98765 43210"), "https://wa.me/919876543210"},
        {"manager", QStringLiteral("+91 91234 56789"), "https://wa.me/919123456789"},
        {"manager", QStringLiteral("9123456789"), "https://wa.me/919123456789"}, // ten digits are local, also with 91 in front
        {"manager", QStringLiteral("98765-43210"), "https://wa.me/919876543210"},
        {"dial", QStringLiteral("020 4000 1000"), "tel:02040001000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + " " + k.value.value_or(QString()).toStdString());
        const QUrl link = QString::fromLatin1(k.kind) == "helpline" ? ContactUsController::helplineWhatsAppLink(*k.value)
                          : QString::fromLatin1(k.kind) == "manager" ? ContactUsController::managerWhatsAppLink(k.value)
                                                                     : ContactUsController::dialLink(*k.value);
        EXPECT_EQ(link.toString(), QString::fromLatin1(k.link));
    }
    // The text is split at the comma and the blank after it goes; blanks inside a number stay.
    EXPECT_EQ(ContactUsController::phoneLines(QStringLiteral("020 4000 1000, 020 4000 2000")),
              (QStringList{QStringLiteral("020 4000 1000"), QStringLiteral("020 4000 2000")}));
    // The blank after the comma is optional.
    EXPECT_EQ(ContactUsController::phoneLines(QStringLiteral("111,222")), (QStringList{QStringLiteral("111"), QStringLiteral("222")}));
}
