// The profile page offscreen against the fake server: the steps the main button leads
// through, the cards per flag, the sections per role, the opening, the customer block, the
// place search, the save's feedback, deletion, and the two frames.

#include "app/utils/helper/location_search_screen.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/images/generic_profile_image_section.h"
#include "app/widget/otp/custom_otp_input.h"
#include "app/widget/screen/profile/ui/profile.h"
#include "app/widget/validation/shake_widget.h"
#include "tests/own_profile/own_profile_test_support.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace bx::test;
using namespace own_profile_test;

namespace {

// The same person as in verifiedProfile(), with both confirmations still open, so that the tests
// differ in the flags and not in the data.
ordered_json unverifiedProfile()
{
    return ordered_json{{"id", 41}, {"username", "Asha Rao"}, {"countryCode", "+91"}, {"phoneno", "9876543210"},
                        {"email", "asha@example.com"}, {"verify_sms", 0}, {"verify_email", 0}};
}

ordered_json verifiedProfile()
{
    ordered_json p = unverifiedProfile();
    p["verify_sms"] = 1;
    p["verify_email"] = 1;
    return p;
}

// Runs the real page in an offscreen host window. A test sets the login type, calls open(), acts
// through press() or key events, waits with waitForRequest() and settle(), and then reads the
// widgets by object name or the controller through holder(). Replies are scripted before the step
// that triggers the request.
class ProfileScreenTest : public OwnProfileTest {
protected:
    void TearDown() override
    {
        // The window goes first and its deferred deletes are run at once, so that no widget is
        // left when the base class takes down what the page uses. The picker and the searcher are
        // static, and a test's replacement would otherwise carry over into the next test.
        host.reset();
        feature_test::flushDeletes();
        FilePickHelper::setPicker({});
        LocationSearchScreen::setSearcher({});
        OwnProfileTest::TearDown();
    }

    // Opens the page with `profile` as the server's, after the first frame and the load.
    Profile* open(ordered_json profile, QVariant arguments = {}, QSize size = QSize(1200, 900), bool isEmployee = false)
    {
        // Scripted before the page exists, because opening it already asks for the profile.
        server.reply("POST", "getprofile", FakeReply::json(profile_test::reply(std::move(profile))));
        host = std::make_unique<feature_test::ScreenHost>(size);
        // Detached, since the test has to go on while the page is open and cannot wait for the
        // navigation to finish.
        bx::startDetached(host->navigator->toPage([isEmployee] { return new Profile(isEmployee); }, QStringLiteral("/profile"), arguments),
                          QStringLiteral("open profile"));
        settle();
        // The controller is registered by the page, so its presence is tested before find() is
        // called; the && keeps that order.
        EXPECT_TRUE(waitUntil([] { return bx::isRegistered<ProfileDetailController>() && bx::find<ProfileDetailController>()->profile.peek(); }));
        // The load goes on after the profile shows (the settings it keeps land on disk first).
        EXPECT_TRUE(waitUntil([] { return !bx::find<ProfileDetailController>()->isLoading.peek(); }));
        settle();
        expectNoWindowOfItsOwn();
        return page();
    }
    // Everything the page shows lives in the host window.
    void expectNoWindowOfItsOwn() const
    {
        // Only visible top-level widgets other than the host count. ADD_FAILURE does not stop the
        // loop, so every stray window is named.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != host.get() && w->isVisible())
                ADD_FAILURE() << "a window of its own: " << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
    Profile* page() const { return qobject_cast<Profile*>(host->navigator->currentPage()); }
    ProfileDetailController* holder() const { return bx::find<ProfileDetailController>(); }

    // Lets the frame's actions, the replies and their follow-ups run.
    void settle()
    {
        // Each round runs the events, moves the clock 1 ms and waits for replies, because one
        // reply may start the next request. All twenty rounds together take 20 ms of manual time,
        // so short timers fire while a countdown in seconds hardly moves.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            clock.clock.advance(1);
            waitForReplies();
        }
        // Handles what the last round left in the queue.
        QCoreApplication::processEvents();
    }
    bool visible(const char* name) const { return host->visible(QString::fromLatin1(name)) != nullptr; }
    QString buttonText() const { return page()->mainButton()->text(); }
    void press(const char* name)
    {
        // Looks for a visible button, so a hidden one counts as missing. The ASSERT below leaves
        // press() only; the calling test goes on with the failure recorded.
        auto* button = host->visible<QAbstractButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
        settle();
    }
    bool waitForRequest(const std::string& path, size_t count = 1)
    {
        return waitUntil([&] {
            QCoreApplication::processEvents();
            clock.clock.advance(1);
            // The arrival of a request is not enough: loading must be over too, so that the answer
            // has been dealt with. The count covers the whole test, hence a second request to the
            // same path needs count 2.
            return server.requestsTo(path).size() >= count && !holder()->isLoading.peek();
        });
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

// Walks the whole path with one button: send the mobile code, verify it, send the email code,
// verify it, then update the profile. The button's text names the next step, and each card appears
// only when the step before it is done.
TEST_F(ProfileScreenTest, TheButtonLeadsFromTheMobileToTheEmailToTheSave)
{
    open(unverifiedProfile());
    EXPECT_TRUE(visible("mobileField"));
    EXPECT_FALSE(visible("emailCard"));
    EXPECT_FALSE(visible("identitySection"));
    EXPECT_FALSE(visible("mobileOtpInput"));
    EXPECT_EQ(buttonText(), "Send Mobile OTP");
    EXPECT_EQ(host->visible<BorderMobileTextField>("mobileField")->props().hint, "Enter 10 digit mobile number");

    server.reply("POST", "change_mobile", FakeReply::json(ok("OTP sent")));
    press("profileMainButton");
    ASSERT_TRUE(waitForRequest("/api/change_mobile"));
    settle();
    EXPECT_EQ(buttonText(), "Verify Mobile OTP");
    ASSERT_TRUE(visible("mobileOtpInput"));
    EXPECT_EQ(host->visible<QWidget>("resendCountdown") != nullptr, true);

    // The fourth digit verifies without a press.
    server.reply("POST", "verify_mobile_otp", FakeReply::json(ok()));
    // One line edit takes the keys for all the code boxes, so the digits can be typed in a row.
    QLineEdit* boxes = host->visible<CustomOtpInput>("mobileOtpInput")->input();
    boxes->setFocus();
    QTest::keyClicks(boxes, "135");
    settle();
    // Three of four digits must not send anything, otherwise the server would get an incomplete
    // code.
    EXPECT_EQ(server.requestsTo("/api/verify_mobile_otp").size(), 0u);
    QTest::keyClicks(boxes, "7");
    ASSERT_TRUE(waitForRequest("/api/verify_mobile_otp"));
    settle();
    EXPECT_EQ(server.lastRequest().json()["otp"], "1357");
    EXPECT_TRUE(visible("mobileVerifiedLine"));
    // The line joins the country code and the number, which the profile delivers as two fields.
    EXPECT_EQ(host->visible<QLabel>("mobileVerifiedLineValue")->text(), "+91 9876543210");
    EXPECT_TRUE(visible("emailField"));
    EXPECT_TRUE(visible("identitySection"));
    EXPECT_EQ(buttonText(), "Send Email OTP");

    auto* email = host->visible<BorderTextField>("emailField");
    email->requestFocus();
    QTest::keyClicks(email->input(), "asha@example.com");
    EXPECT_TRUE(email->props().isValid);
    server.reply("POST", "change_email", FakeReply::json(ok()));
    press("profileMainButton");
    ASSERT_TRUE(waitForRequest("/api/change_email"));
    settle();
    EXPECT_EQ(buttonText(), "Verify Email OTP");
    server.reply("POST", "verify_email_otp", FakeReply::json(ok()));
    // No key and no button this time: changing the text of the code's controller to four digits is
    // enough to send the verification.
    holder()->emailOtp->setText(QStringLiteral("2468"));
    ASSERT_TRUE(waitForRequest("/api/verify_email_otp"));
    settle();
    EXPECT_EQ(buttonText(), "Update Profile");
    EXPECT_TRUE(visible("emailVerifiedLine"));
    // The picture is there to be looked at; the test itself only asks that the result is not
    // empty.
    EXPECT_TRUE(saveScreenshot(host.get(), "own_profile/steps_done").size() > 0);
}

TEST_F(ProfileScreenTest, AVerifiedAddressShowsUnderAnUnverifiedNumberAndThePencilReopensTheNumber)
{
    ordered_json p = unverifiedProfile();
    // The reverse of the usual order: the address is confirmed before the number. The page then
    // shows the address as a finished line without an input, while the button still asks for the
    // number.
    p["verify_email"] = 1;
    open(p);
    EXPECT_TRUE(visible("mobileField"));
    EXPECT_TRUE(visible("emailVerifiedLine"));
    EXPECT_FALSE(visible("emailField"));
    EXPECT_EQ(buttonText(), "Send Mobile OTP");

    // Starts over within one test. Window, deferred deletes and registry go in this order; with
    // the registry left as it was, the new page would find the old controller, and open() would
    // take its already loaded profile for the new one.
    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    open(verifiedProfile());
    EXPECT_TRUE(visible("identitySection"));
    EXPECT_EQ(buttonText(), "Update Profile");
    press("mobileVerifiedLineEdit");
    auto* field = host->visible<BorderMobileTextField>("mobileField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->props().label, "New Mobile Number");
    EXPECT_EQ(field->text(), "9876543210");
    EXPECT_TRUE(visible("mobileCancelButton"));
    EXPECT_TRUE(visible("mobileUpdateButton"));
    EXPECT_EQ(buttonText(), "Send Mobile OTP");
    // While the number is being changed the later sections disappear, and the main button goes
    // back to the first step although the profile was complete.
    EXPECT_FALSE(visible("identitySection"));
    EXPECT_FALSE(visible("customerSection"));
    EXPECT_FALSE(visible("kycSection"));

    // Cancelling after a code was sent brings the verified line back.
    server.reply("POST", "change_mobile", FakeReply::json(ok()));
    // A different number, so that cancelling has something to undo: the verified line must show
    // 9876543210 again and not the one typed here.
    holder()->mobile->setText(QStringLiteral("9876500000"));
    press("mobileUpdateButton");
    ASSERT_TRUE(waitForRequest("/api/change_mobile"));
    settle();
    EXPECT_TRUE(visible("mobileOtpInput"));
    press("mobileCancelButton");
    EXPECT_TRUE(visible("mobileVerifiedLine"));
    EXPECT_EQ(host->visible<QLabel>("mobileVerifiedLineValue")->text(), "+91 9876543210");
    EXPECT_FALSE(visible("mobileOtpInput"));
    EXPECT_TRUE(visible("identitySection"));
    EXPECT_EQ(buttonText(), "Update Profile");
}

TEST_F(ProfileScreenTest, TheResendLineCountsDownAndOffersTheLinkAgain)
{
    open(unverifiedProfile());
    server.reply("POST", "change_mobile", FakeReply::json(ok()));
    press("profileMainButton");
    ASSERT_TRUE(waitForRequest("/api/change_mobile"));
    settle();
    auto* wait = host->visible<QLabel>("resendCountdown");
    ASSERT_NE(wait, nullptr);
    // The settling so far took only some milliseconds of manual time, so the countdown still
    // stands at its start.
    EXPECT_EQ(wait->text(), "Resend OTP in 30s");
    EXPECT_TRUE(host->visible<CustomOtpInput>("mobileOtpInput")->input()->hasFocus()) << "the keyboard goes to the code boxes";
    EXPECT_TRUE(saveScreenshot(host.get(), "own_profile/mobile_code_wide").size() > 0);
    // Thirty ticks lead from 30s to 0s, but the line is still shown at 0s. The link replaces it
    // only with the tick after that, the thirty-first.
    tick(30);
    EXPECT_EQ(host->visible<QLabel>("resendCountdown")->text(), "Resend OTP in 0s");
    tick();
    auto* link = host->visible<QLabel>("resendOtpLink");
    ASSERT_NE(link, nullptr);
    link->setFocus();
    // The link is a label, so this shows that it can be reached and used with the keyboard alone.
    QTest::keyClick(link, Qt::Key_Return);
    // The request from the main button is the first, so the resend has to be the second.
    ASSERT_TRUE(waitForRequest("/api/change_mobile", 2));
    settle();
    EXPECT_EQ(host->visible<QLabel>("resendCountdown")->text(), "Resend OTP in 30s");
    EXPECT_EQ(buttonText(), "Verify Mobile OTP");
}

TEST_F(ProfileScreenTest, TheSectionsFollowTheRole)
{
    // `kyc` is also the expected employee mode. Customers get their own block, the employee and
    // salesman logins the identity documents, and a garage owner neither. The last row has a plain
    // "shop" login and gets the documents through the page argument alone.
    const struct {
        const char* loginType;
        QVariant arguments;
        bool customer;
        bool kyc;
    } cases[] = {
        {"customer", {}, true, false},
        {"garage_employee", {}, false, true},
        {"shop_employee", {}, false, true},
        {"salesman", {}, false, true},
        {"garage", {}, false, false},
        {"shop", QVariantMap{{"isEmployee", true}}, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.loginType);
        // Every row needs a new window and a new controller, since the role is settled when the
        // page opens and would stick to an old one.
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        // Stored before open(), because the opening page reads it.
        setLoginType(k.loginType);
        open(verifiedProfile(), k.arguments);
        EXPECT_EQ(visible("customerSection"), k.customer);
        EXPECT_EQ(visible("kycSection"), k.kyc);
        EXPECT_EQ(holder()->isEmployeeMode.peek(), k.kyc);
        if (k.customer) {
            EXPECT_TRUE(saveScreenshot(host.get(), "own_profile/customer_wide").size() > 0);
        }
        if (std::string(k.loginType) == "garage_employee") {
            EXPECT_TRUE(saveScreenshot(host.get(), "own_profile/employee_wide").size() > 0);
        }
    }
}

TEST_F(ProfileScreenTest, InitialValidationShowsBeforeTheLoadAndTypingHidesItUnlessASaveWasTried)
{
    setLoginType("customer");
    // Holds back the profile until the gate opens, which makes the moment between opening and
    // loading visible. open() cannot be used here, as it waits for the loaded profile.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "getprofile", FakeReply::json(profile_test::reply(verifiedProfile())).heldBy(gate));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1200, 900));
    bx::startDetached(host->navigator->toPage([] { return new Profile; }, QStringLiteral("/profile"), QVariantMap{{"showInitialValidation", true}}),
                      QStringLiteral("open profile"));
    settle();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(holder()->showValidation.peek()) << "before the profile has loaded";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return holder()->profile.peek().has_value() && !holder()->isLoading.peek(); }));
    settle();
    // Set by hand so that the typing below starts from shown errors, whatever the load did with
    // the flag.
    holder()->showValidation.set(true);
    auto* company = host->visible<BorderTextField>("companyNameField");
    ASSERT_NE(company, nullptr);
    company->requestFocus();
    // Two things come from the keys: the marks go away, as no save was tried yet, and the field
    // turns "rao" into "Rao".
    QTest::keyClicks(company->input(), "rao");
    EXPECT_FALSE(holder()->showValidation.peek());
    EXPECT_EQ(holder()->companyName->text(), "Rao");

    // After a failed save the errors stay while the user types.
    holder()->username->setText(QString());
    // The empty name makes this save fail. From then on typing no longer hides the marks, in
    // contrast to the same step above.
    bx::startDetached(page()->save(), QStringLiteral("save"));
    settle();
    EXPECT_TRUE(holder()->showValidation.peek());
    company->requestFocus();
    QTest::keyClicks(company->input(), "x");
    EXPECT_TRUE(holder()->showValidation.peek());
}

TEST_F(ProfileScreenTest, TheSaveShakesAndScrollsForAnEmptyNameAndToastsABadGstNumber)
{
    setLoginType("customer");
    // A low window, so that the form is longer than the view and the scrolling can be seen.
    open(verifiedProfile(), {}, QSize(1200, 600));
    holder()->username->setText(QString());
    QScrollBar* bar = page()->scrollArea()->verticalScrollBar();
    // Starts from the very bottom; any way up towards the name then gives a value below the
    // maximum.
    bar->setValue(bar->maximum());
    // The load has already sent requests, so the test compares with this count instead of zero.
    const size_t before = server.requestCount();
    press("profileMainButton");
    settle();
    // Read before tick() moves the clock on by a second, while the shake is still under way.
    EXPECT_TRUE(page()->findChild<ShakeWidget*>()->isShaking());
    auto* name = host->visible<BorderTextField>("fullNameField");
    EXPECT_TRUE(name->props().isError);
    EXPECT_FALSE(host->toast().has_value()) << "the marks tell, no toast";
    // Gives the scroll movement a second of manual time to get away from the bottom.
    tick();
    settle();
    EXPECT_LT(bar->value(), bar->maximum()) << "scrolled up to the name";
    EXPECT_EQ(server.requestCount(), before);

    // The name is filled again so that the GST number, one character short, is the only thing
    // wrong. It gets a toast, where the empty name got marks alone.
    holder()->username->setText(QStringLiteral("Asha Rao"));
    holder()->customerGstNumber->setText(QStringLiteral("24ABCDE1234F1Z"));
    press("profileMainButton");
    settle();
    EXPECT_EQ(host->toast(), error("Please enter a valid GST number"));
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(ProfileScreenTest, TheCustomerBlock)
{
    setLoginType("customer");
    open(verifiedProfile());
    ProfileDetailController* c = holder();
    auto* phone = host->visible<BorderMobileTextField>("businessPhoneField");
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->props().maxLength, 10);
    c->customerBusinessCountry.set(std::nullopt);
    EXPECT_EQ(phone->props().maxLength, 10) << "without a rule at most 10 digits";
    // The same field widget is asked again after each change of country, so the limit has to
    // follow at once and without building the page anew.
    c->customerBusinessCountry.set(CountryCodeHelper::getCountryFromCode(QStringLiteral("+86")));
    EXPECT_EQ(phone->props().maxLength, 11);
    c->customerBusinessCountry.set(india());

    // A short number is marked only while the form shows its errors; an empty one never.
    c->showValidation.set(false);
    phone->requestFocus();
    QTest::keyClicks(phone->input(), "98765");
    // The controller notes the error while the user types, but the field shows it only when
    // showValidation is on as well. The lines below switch that flag alone, and the mark appears.
    EXPECT_TRUE(c->customerBusinessPhoneError.peek());
    EXPECT_FALSE(phone->props().isError);
    c->showValidation.set(true);
    EXPECT_TRUE(phone->props().isError);
    c->customerBusinessPhone->clear();
    // Called directly so that the flags are settled for the empty text: neither wrong nor valid.
    c->validateCustomerBusinessPhone();
    EXPECT_FALSE(phone->props().isError);
    EXPECT_FALSE(phone->props().isValid);

    // "Add another phone" twice, then a remove brings the link back.
    EXPECT_FALSE(visible("businessPhone2Field"));
    press("addAnotherPhoneLink");
    EXPECT_TRUE(visible("businessPhone2Field"));
    // The second press fills the last place, so the link disappears: three numbers are the most
    // the block takes.
    press("addAnotherPhoneLink");
    EXPECT_TRUE(visible("businessPhone3Field"));
    EXPECT_FALSE(visible("addAnotherPhoneLink"));
    // Removes the second field while the third is open. The link returns because a place is free
    // again, not because the last field was closed.
    press("businessPhone2FieldRemove");
    EXPECT_FALSE(visible("businessPhone2Field"));
    EXPECT_TRUE(visible("addAnotherPhoneLink"));

    // The GST slot holds one file.
    static QString next;
    // The picker reads this variable on every call, so each assignment decides what the next press
    // picks.
    next = file("gst.png");
    // Answers without a dialog and ignores which kind was asked for, so the file set in `next` has
    // to fit the button pressed.
    FilePickHelper::setPicker([](QWidget*, PickKind) -> QCoro::Task<std::optional<QString>> { co_return QString(next); });
    press("pickImage_gst");
    EXPECT_EQ(c->customerGstImage.peek(), next);
    next = file("gst.pdf");
    press("pickPdf_gst");
    EXPECT_EQ(c->customerGstPdf.peek(), next);
    EXPECT_FALSE(c->customerGstImage.peek());
    // The slot shows the file's name with the kind behind it, taken from the local path.
    EXPECT_EQ(page()->customerDocuments()->slotStatus(DocumentType::gst), "gst.pdf (PDF)");
    next = file("gst2.png");
    press("pickImage_gst");
    // The exchange works in both directions: the new image empties the PDF slot just as the PDF
    // emptied the image.
    EXPECT_FALSE(c->customerGstPdf.peek());
}

TEST_F(ProfileScreenTest, ThePhotoAndDocumentsFollowTheLoadedProfile)
{
    setLoginType("garage_employee");
    ordered_json p = verifiedProfile();
    // The status decides where a picture goes: "profile" to the photo, "aadhar" to its document
    // slot, and "shop board", which matches no slot, to the list of other documents.
    p["other_profile_data"] = ordered_json{{"user_images", ordered_json::array({
        ordered_json{{"id", 1}, {"image_url", "https://files.example/me.jpg"}, {"status", "profile"}},
        ordered_json{{"id", 2}, {"image_url", "https://files.example/a.jpg"}, {"status", "aadhar"}},
        ordered_json{{"id", 3}, {"image_url", "https://files.example/x.jpg"}, {"status", "shop board"}}})}};
    open(p);
    EXPECT_EQ(page()->photoSection()->storedPhotoUrl(), "https://files.example/me.jpg");
    EXPECT_EQ(page()->kycDocuments()->storedUrl(DocumentType::aadhar), "https://files.example/a.jpg");
    EXPECT_EQ(page()->kycDocuments()->slotStatus(DocumentType::aadhar), "Uploaded");
    EXPECT_EQ(page()->kycDocuments()->getOtherDocumentsList().size(), 1);

    // A profile without other_profile_data empties both.
    server.reply("POST", "getprofile", FakeReply::json(profile_test::reply(verifiedProfile())));
    // Loads again while the page is open, so its widgets have to follow the new data. Pictures
    // left from the first reply would fail the three checks below.
    ASSERT_TRUE(drive(holder()->fetchUserProfile(true)));
    settle();
    EXPECT_TRUE(page()->photoSection()->storedPhotoUrl().isEmpty());
    EXPECT_TRUE(page()->kycDocuments()->storedUrl(DocumentType::aadhar).isEmpty());
    EXPECT_TRUE(page()->kycDocuments()->getOtherDocumentsList().isEmpty());
}

TEST_F(ProfileScreenTest, AnEmployeeSalesmanLoginTurnsEmployeeModeOnOnceTheStoreAnswers)
{
    setLoginType("salesman");
    open(verifiedProfile());
    EXPECT_TRUE(holder()->isEmployeeMode.peek());
    // The failed attempt goes to the log and does not keep the page from opening or employee mode
    // from being set.
    EXPECT_FALSE(linesWith("User Consent failed: ").isEmpty()) << "the desktop has no SMS reader";
}

TEST_F(ProfileScreenTest, ThePlaceSearchFillsTheLocationAndItsClearEmptiesIt)
{
    open(verifiedProfile());
    SearchLocationPlaces pune;
    pune.formattedAddress = QStringLiteral("MG Road, Pune, Maharashtra, India");
    pune.location = SearchLocationPlacesLocation{18.52, 73.85};
    // The parts are told apart by their type and not by their position: "locality" becomes the
    // city, "administrative_area_level_1" the state and "country" the country.
    pune.addressComponents = QList<SearchLocationPlacesAddressComponents>{
        {QStringLiteral("Pune"), {}, QStringList{QStringLiteral("locality")}, {}},
        {QStringLiteral("Maharashtra"), {}, QStringList{QStringLiteral("administrative_area_level_1")}, {}},
        {QStringLiteral("India"), {}, QStringList{QStringLiteral("country")}, {}}};
    static QList<SearchLocationPlaces> found;
    // Assigned apart from the declaration, since a static is initialised once per process and a
    // repeated run would keep the old list.
    found = {pune};
    LocationSearchScreen::setSearcher([](QString) -> QCoro::Task<QList<SearchLocationPlaces>> { co_return found; });

    auto* field = host->visible<BorderTextField>("locationField");
    field->requestFocus();
    // Return on the location field opens the search, so the field serves as a button and is not
    // typed into.
    QTest::keyClick(field->input(), Qt::Key_Return);
    settle();
    auto* search = host->visible<BorderTextField>("placeSearchField");
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search->input(), "pune");
    // Moves the clock on a second, so that a delay between typing and searching is over before the
    // results are read.
    tick();
    settle();
    auto* list = host->visible<QListWidget>("placeResults");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(saveScreenshot(host.get(), "own_profile/place_search").size() > 0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    ProfileDetailController* c = holder();
    EXPECT_EQ(c->location->text(), "MG Road, Pune, Maharashtra, India");
    EXPECT_EQ(c->city.peek(), "Pune");
    EXPECT_EQ(c->state.peek(), "Maharashtra");
    EXPECT_EQ(c->country.peek(), "India");
    // Coordinates are kept as text, so the number 18.52 has to come out without added digits.
    EXPECT_EQ(c->latitude.peek(), "18.52");
    EXPECT_TRUE(c->locationValid.peek());

    // After a search has closed, the field does not open it again until this time has passed.
    // Without the step the next Return would be ignored and the clear button would not be there.
    clock.clock.advance(LocationSearchScreen::kReopenGuardMs);
    field->requestFocus();
    QTest::keyClick(field->input(), Qt::Key_Return);
    settle();
    press("clearLocationButton");
    // Clearing empties not just the shown text but also the parts taken from the place, so that no
    // old city could go out with an empty location.
    EXPECT_TRUE(c->location->text().isEmpty());
    EXPECT_TRUE(c->city.peek().isEmpty());
    EXPECT_FALSE(c->locationValid.peek());
}

TEST_F(ProfileScreenTest, DeleteAccountAsksAndClosesAtOnce)
{
    open(verifiedProfile());
    // Holds the answer so that the dialog can be checked while the deletion is still running.
    auto gate = std::make_shared<ReplyGate>();
    // The refusal carries no message, which is why the toast falls back to "Unknown error".
    server.reply("POST", "deletemyaccount", FakeReply::json(R"({"success":false})").heldBy(gate));
    press("deleteAccountLink");
    auto* dialog = host->visible<CustomLogoutDialog>("deleteAccountDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), "own_profile/delete_dialog").size() > 0);
    const QStringList texts = [&] {
        QStringList out;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            out << label->text();
        return out;
    }();
    EXPECT_TRUE(texts.contains("Delete Account"));
    EXPECT_TRUE(texts.contains("Once you delete your account, all your data and activity will be permanently removed. Are you sure you want to "
                               "continue?"));
    EXPECT_EQ(dialog->confirmButton()->text(), "Delete");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    dialog->confirmButton()->click();
    settle();
    // The profile load was the first request, so the second is the deletion.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(host->visible<CustomLogoutDialog>("deleteAccountDialog"), nullptr) << "closed while the request runs";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast(), error("Unknown error"));
}

TEST_F(ProfileScreenTest, NarrowKeepsTheActionsInTheBottomBarWideAfterTheFields)
{
    setLoginType("garage_employee");
    open(verifiedProfile(), {}, QSize(420, 760));
    EXPECT_TRUE(page()->actionsInBottomBar());
    EXPECT_TRUE(visible("profileBottomBar"));
    // Checked before any scrolling, and again at half the way below: the bar stands outside the
    // scroll area, so the button and the delete link stay in view.
    EXPECT_TRUE(host->onScreen(page()->mainButton()));
    QScrollBar* bar = page()->scrollArea()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0) << "the fields scroll";
    bar->setValue(bar->maximum() / 2);
    EXPECT_TRUE(host->onScreen(page()->mainButton()));
    EXPECT_TRUE(host->onScreen(host->visible("deleteAccountLink")));
    EXPECT_TRUE(saveScreenshot(host.get(), "own_profile/employee_narrow").size() > 0);

    // The first steps on a narrow window: the number, then its code boxes.
    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    open(unverifiedProfile(), {}, QSize(420, 760));
    // Here the number is still open, so the page gives it the focus by itself; the test has not
    // clicked or focused anything.
    EXPECT_TRUE(host->visible<BorderMobileTextField>("mobileField")->input()->hasFocus()) << "the first input has the keyboard";
    server.reply("POST", "change_mobile", FakeReply::json(ok()));
    press("profileMainButton");
    ASSERT_TRUE(waitForRequest("/api/change_mobile"));
    settle();
    EXPECT_TRUE(host->onScreen(host->visible("mobileOtpInput")));
    EXPECT_TRUE(saveScreenshot(host.get(), "own_profile/mobile_code_narrow").size() > 0);

    // A second visit finds the holder as it was and opens nothing beside the window.
    bx::startDetached(host->navigator->toPage([] { return new Profile; }, QStringLiteral("/profile2")), QStringLiteral("again"));
    settle();
    expectNoWindowOfItsOwn();
    EXPECT_TRUE(visible("mobileOtpInput"));
    // Returns to the first page, because page() means the current one and the resizing below is
    // about the page that was narrow before.
    host->navigator->back();
    settle();

    // Crosses from the narrow to the wide frame with the page open, in the middle of the code
    // step.
    host->resize(1200, 900);
    settle();
    EXPECT_FALSE(page()->actionsInBottomBar());
    EXPECT_FALSE(visible("profileBottomBar"));
    // In the wide frame the button is part of the scrolled content, where the narrow one kept it
    // in the bar. The number and the code step come through the change.
    EXPECT_TRUE(page()->scrollArea()->widget()->isAncestorOf(page()->mainButton()));
    EXPECT_EQ(holder()->mobile->text(), "9876543210") << "what was typed stays";
    EXPECT_TRUE(visible("mobileOtpInput"));
}

} // namespace

