// The checks before a save and the multipart save of the own profile: the messages, which
// toasts the form kit keeps quiet, the text fields and files per role, the masked log, the
// failures and the page's leaving.

#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/validation/form_validation_ux.h"
#include "tests/own_profile/own_profile_test_support.h"

#include <QWidget>

using namespace bx::test;
using namespace own_profile_test;

namespace {

// Adds the validation wrapper to the fixture, because the quiet and the shown toasts depend on it
// and calling validateProfileFields() directly would not show the difference.
class ProfileSaveTest : public OwnProfileTest {
protected:
    // The check as the page runs it.
    bool check(ProfileDetailController* c)
    {
        bool result = true;
        // The controller and the result come in as parameters because a coroutine copies its
        // parameters into its own frame, while captures stay in the lambda object and are gone if
        // that object is.
        auto wrapped = [](ProfileDetailController* c, bool* result) -> QCoro::Task<void> {
            *result = co_await FormValidationUX::runValidation(nullptr, {}, FormValidationUX::Validator([c] { return c->validateProfileFields(); }));
        };
        EXPECT_TRUE(drive(wrapped(c, &result)));
        return result;
    }
};

// Each row sets a role, spoils or fills one thing and states whether the check passes and which
// toast appears. The same field can count for one role and not for another: an Aadhar number of
// "1" passes for a garage owner, while 11 digits are refused for an employee.
TEST_F(ProfileSaveTest, TheChecksAndTheirToasts)
{
    auto* c = verified();
    // The values sit close to the limit. "ABCD1234F" has 9 characters and fails, while the 10 of
    // "abcde1234f" pass even in small letters. "24ABCDE1234F1Z" has 14 and fails, while the 15 of
    // "24abcde1234f1z5" pass.
    const struct {
        const char* loginType;
        bool employee;
        std::function<void()> fill;
        bool passes;
        const char* toast; // nullptr: none
    } cases[] = {
        // Before the check first waits the toasts stay quiet: the marks tell.
        {"garage", false, [c] { c->username->setText(QString()); }, false, nullptr},
        {"garage_employee", true, [c] { c->location->setText(QString()); }, false, nullptr},
        {"garage_employee", true, [c] { c->aadharNumber->setText(QStringLiteral("12345678901")); }, false, "Please enter Aadhar number"},
        {"garage_employee", true, [c] { c->panNumber->setText(QStringLiteral("abcde1234f")); }, true, nullptr},
        {"garage_employee", true, [c] { c->panNumber->setText(QStringLiteral("ABCD1234F")); }, false, "Please enter PAN number"},
        {"garage", false, [c] { c->aadharNumber->setText(QStringLiteral("1")); }, true, nullptr},
        {"customer", false, [c] { c->customerGstNumber->setText(QStringLiteral("24ABCDE1234F1Z")); }, false, "Please enter a valid GST number"},
        {"customer", false, [c] { c->customerGstNumber->setText(QStringLiteral("24abcde1234f1z5")); }, true, nullptr},
        {"customer", false, [c] { c->customerBusinessPhone->setText(QStringLiteral("98765")); }, false, "Please enter a valid business phone number"},
        // The second phone without a country of its own is checked against the first's.
        {"customer", false,
         [c] {
             c->customerBusinessCountry2.set(std::nullopt);
             c->customerBusinessPhone2->setText(QStringLiteral("12345"));
         },
         false, "Phone 2: Mobile number must be 10 digits for India"},
        {"customer", false,
         [c] {
             // Ten digits would do for India but are one too many for +61, so the message shows
             // that the third phone goes by its own country once it has one.
             c->customerBusinessCountry3.set(CountryCodeHelper::getCountryFromCode(QStringLiteral("+61")));
             c->customerBusinessPhone3->setText(QStringLiteral("9876543210"));
         },
         false, "Phone 3: Mobile number must be 9 digits for Australia"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.loginType) + (k.toast ? std::string(" ") + k.toast : std::string()));
        setLoginType(k.loginType);
        c->isEmployeeMode.set(k.employee);
        // One controller runs through all the rows, so the number fields are emptied and name and
        // location made valid before each. The countries are not put back, which is why the two
        // rows that change them stand last; a row added after them has to set its own.
        for (TextEditingController* t : {c->aadharNumber, c->panNumber, c->customerGstNumber, c->customerBusinessPhone,
                                         c->customerBusinessPhone2, c->customerBusinessPhone3})
            t->clear();
        c->username->setText(QStringLiteral("Asha Rao"));
        c->location->setText(QStringLiteral("Pune"));
        // Runs after the defaults, otherwise a row that empties the name or the location would be
        // overwritten.
        k.fill();
        // Cleared after the filling, so that only toasts raised by the check itself are compared.
        toasts.toasts.clear();
        EXPECT_EQ(check(c), k.passes);
        if (k.toast) {
            EXPECT_EQ(toasts.toasts, std::vector{error(k.toast)});
        } else {
            // The streamed front() is evaluated only when the expectation fails, and then the list
            // has an entry.
            EXPECT_TRUE(toasts.toasts.empty()) << toasts.toasts.front();
        }
        // Holds after a passing check too, not just after a refused one.
        EXPECT_TRUE(c->showValidation.peek());
    }

    // An employee's empty location is marked, without a toast.
    setLoginType("garage_employee");
    c->isEmployeeMode.set(true);
    // The table has a row for this as well, but only looks at the result and the toast; here the
    // mark on the field is checked.
    c->location->setText(QString());
    toasts.toasts.clear();
    EXPECT_FALSE(check(c));
    EXPECT_TRUE(c->locationError.peek());
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(ProfileSaveTest, NothingIsSentBeforeBothContactsAreVerified)
{
    auto* c = verified();
    // The number stays verified, so one missing confirmation is enough to stop the save.
    c->isEmailVerified.set(false);
    ASSERT_TRUE(drive(c->updateUserProfile()));
    // The count starts with the fixture, so this also shows that creating and filling the
    // controller sends nothing.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(toasts.toasts, std::vector{error("Please complete mobile and email verification first")});
}

TEST_F(ProfileSaveTest, ACustomersSaveCarriesThePhotoFirstThenTheGstFile)
{
    setLoginType("customer");
    auto* c = verified();
    c->location->setText(QStringLiteral("Pune"));
    c->city.set(QStringLiteral("Pune"));
    // The blanks around the name are there to be trimmed: "Rao Traders" is what has to arrive.
    c->companyName->setText(QStringLiteral(" Rao Traders "));
    c->customerBusinessPhone->setText(QStringLiteral("9876501234"));
    c->customerBusinessCountry2.set(std::nullopt);
    c->selectedWorkType.set(WorkTypeListData{7, QStringLiteral("Retail")});
    // Filled although the role is customer, to show that a number left in the field is not sent
    // outside employee mode.
    c->aadharNumber->setText(QStringLiteral("123412341234"));
    c->setProfileImage(file("me.jpg"));
    c->setCustomerGstImage(file("gst.png"));
    // Set after the image on purpose. The GST slot holds one file, so gst.pdf replaces gst.png and
    // is the one uploaded.
    c->setCustomerGstPdf(file("gst.pdf"));
    EXPECT_FALSE(c->customerGstImage.peek()) << "a PDF empties the image";
    // This document has a real file and a title, yet it is missing from the upload below, because
    // the save is not made in employee mode.
    c->otherDocuments.set({DocumentImage{.file = file("other.jpg"), .title = QStringLiteral("shop")}});
    server.reply("POST", "update_user_profile", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->updateUserProfile()));

    EXPECT_EQ(uploadedNames(), (std::vector<std::string>{"me.jpg", "gst.pdf"}));
    const auto fields = textFields();
    // The statuses are joined with commas in the order of the files, so the first belongs to
    // me.jpg and the second to gst.pdf. A change in the order of one needs the same change in the
    // other.
    EXPECT_EQ(fields.at("user_image_status"), "profile,gst");
    EXPECT_EQ(fields.at("username"), "Asha Rao");
    EXPECT_EQ(fields.at("city"), "Pune");
    EXPECT_EQ(fields.at("company_name"), "Rao Traders");
    EXPECT_EQ(fields.at("work_type_id"), "7");
    EXPECT_EQ(fields.at("business_countrycode"), "+91");
    EXPECT_EQ(fields.at("business_phoneno"), "9876501234");
    EXPECT_FALSE(fields.contains("business_countrycode2")) << "empty values are left out";
    EXPECT_FALSE(fields.contains("birthday_date"));
    EXPECT_FALSE(fields.contains("aadhar_number")) << "outside employee mode no identity number goes";
    EXPECT_EQ(toasts.toasts.back(), success("Profile updated successfully"));
}

TEST_F(ProfileSaveTest, AnEmployeesSaveCarriesTheIdentityNumbersAndDocumentsMaskedInTheLog)
{
    setLoginType("garage_employee");
    auto* c = verified();
    c->isEmployeeMode.set(true);
    c->birthDate.set(QDate(1990, 4, 5));
    c->aadharNumber->setText(QStringLiteral("123412341234"));
    c->panNumber->setText(QStringLiteral("ABCDE1234F"));
    c->drivingLicenceNumber->setText(QStringLiteral("MH12 2020"));
    // Belongs to the customer block, so it has to stay out of an employee's request even when
    // filled.
    c->customerGstNumber->setText(QStringLiteral("24ABCDE1234F1Z5"));
    // Three kinds of entry: an empty slot, a document that has only a URL and one with a local
    // file. Only the last is uploaded, and since its title is empty it goes under the status
    // "other document".
    c->otherDocuments.set({std::nullopt, DocumentImage{.url = QStringLiteral("https://x/y.jpg")},
                           DocumentImage{.file = file("cert.jpg"), .title = QString()}});
    // The picture is set after the PDF and is the one that goes out. The driving licence has only
    // a PDF, so there the PDF is sent.
    c->setAadharPdf(file("aadhar.pdf"));
    c->setAadharImage(file("aadhar.jpg"));
    c->setDrivingLicencePdf(file("dl.pdf"));
    server.reply("POST", "update_user_profile", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->updateUserProfile()));

    EXPECT_EQ(uploadedNames(), (std::vector<std::string>{"cert.jpg", "aadhar.jpg", "dl.pdf"}));
    const auto fields = textFields();
    EXPECT_EQ(fields.at("user_image_status"), "other document,aadhar,driving_licence");
    EXPECT_EQ(fields.at("birthday_date"), "1990-04-05");
    EXPECT_EQ(fields.at("aadhar_number"), "123412341234");
    EXPECT_EQ(fields.at("pan_number"), "ABCDE1234F");
    EXPECT_EQ(fields.at("driving_licence_number"), "MH12 2020");
    EXPECT_FALSE(fields.contains("gst_number")) << "customer fields go for customers only";
    // Without this flag the loop would also pass if the request were not logged at all. It proves
    // that the field's name reached the log while its value did not.
    bool bodyLogged = false;
    for (const QString& line : log.texts()) {
        EXPECT_FALSE(line.contains(QLatin1String("123412341234"))) << line.toStdString();
        // The GST number set above contains this PAN (24 ABCDE1234F 1Z5), so the line would catch
        // either of them in the log.
        EXPECT_FALSE(line.contains(QLatin1String("ABCDE1234F"))) << line.toStdString();
        bodyLogged = bodyLogged || line.contains(QLatin1String("aadhar_number"));
    }
    EXPECT_TRUE(bodyLogged);
}

TEST_F(ProfileSaveTest, ExtraFilesGoAsTheirOwnPartsAndTheirStatusesFollow)
{
    auto* c = verified();
    c->setProfileImage(file("me.jpg"));
    server.reply("POST", "update_user_profile", FakeReply::json(ok()));
    std::vector<MultipartFile> extra{MultipartFile{"visiting_card", "abc", "image/png", "card.png"}};
    // The caller's statuses are split at the commas, trimmed and put after those of the
    // controller's own files: "profile" and " card , back " give "profile,card,back". Their number
    // need not match the extra files; here two statuses come with one file.
    ASSERT_TRUE(drive(c->updateUserProfile(QStringLiteral(" card , back "), std::move(extra))));
    EXPECT_EQ(textFields().at("user_image_status"), "profile,card,back");
    // The extra file keeps its own field name and does not slip in among the user_image[] parts,
    // whose order has to match the statuses.
    EXPECT_EQ(uploadedNames(), std::vector<std::string>{"me.jpg"});
    EXPECT_EQ(uploadedNames("visiting_card"), std::vector<std::string>{"card.png"});
}

TEST_F(ProfileSaveTest, AFailedSaveKeepsEverythingAndSaysWhy)
{
    auto* c = verified();
    // Four ways to fail: a refusal without a message gives the general text, one with a message
    // shows the server's words, a 500 falls back to the general text, and a dropped connection
    // shows the error itself.
    const struct {
        FakeReply reply;
        const char* toast;
        const char* log;
    } cases[] = {
        {FakeReply::json(refused()), "Failed to update profile", "User profile update: "},
        {FakeReply::json(refused("Name taken")), "Name taken", "User profile update: "},
        {FakeReply::json(R"({"oops":true})", 500), "Failed to update profile", "Failed response: "},
        {FakeReply::dropped(), "Error updating profile: ", "Error updating profile: "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.toast);
        toasts.toasts.clear();
        // Several rows expect the same beginning of a log line, so lines left from the row before
        // would spoil the count of one.
        log.clear();
        server.reply("POST", "update_user_profile", k.reply);
        ASSERT_TRUE(drive(c->updateUserProfile()));
        ASSERT_EQ(toasts.toasts.size(), 1u);
        EXPECT_EQ(toasts.toasts[0].kind, feature_test::Toast::Kind::Error);
        // Only the beginning is compared, because the text after "Error updating profile: " comes
        // from the network error.
        EXPECT_TRUE(toasts.toasts[0].text.startsWith(QString::fromUtf8(k.toast))) << toasts.toasts[0];
        EXPECT_EQ(linesWith(k.log).size(), 1);
        EXPECT_FALSE(c->isLoading.peek());
        EXPECT_EQ(c->username->text(), "Asha Rao");
    }
}

TEST_F(ProfileSaveTest, ASuccessfulSaveReloadsTheRegistrationStepWithOneRetryAndLeavesThePage)
{
    auto* c = verified();
    server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(ok()));
    server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"5"})"));
    auto* home = bx::put(new GarageEmpHomeController);
    // Waits until the home controller's own requests are answered, so that clearRequests() below
    // leaves just those of the save to be counted.
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !home->isLoading.peek(); }));
    clock.clock.advance(10'000); // past the reuse of the last step reply
    server.clearRequests();

    auto window = std::make_unique<feature_test::ScreenHost>(QSize(500, 700));
    // A page below the profile is needed, since leaving the profile means coming back to /home.
    window->push([] { return new QWidget; }, QStringLiteral("/home"));
    QWidget* page = window->push([] { return new QWidget; }, QStringLiteral("/profile"));
    server.reply("POST", "update_user_profile", FakeReply::json(ok("Saved")));
    // Answers one request and then gives way to the lasting reply set above. The first reload of
    // the step gets the 500, the second gets step "5".
    server.replyOnce("POST", "user_registration_step", FakeReply::json("{}", 500));
    // The page given as the third argument is the one the save leaves when it succeeds; the
    // earlier tests pass none and read only the toasts.
    ASSERT_TRUE(drive(c->updateUserProfile({}, {}, page)));
    // The success toast is a fixed text. The server's "Saved" is not shown, unlike the message of
    // a refusal.
    EXPECT_EQ(window->toast(), success("Profile updated successfully"));
    EXPECT_EQ(server.requestsTo("/api/user_registration_step").size(), 2u) << "the step, and once more after it failed";
    EXPECT_EQ(home->stepCounter.peek().value_or(StepCounterEntity{}).registrationStep, QStringLiteral("5"));
    EXPECT_EQ(server.requestsTo("/api/garage_shop_dashboard_overview").size(), 0u) << "the step, not the whole home";
    EXPECT_EQ(window->navigator->currentRoute(), "/home");
    EXPECT_FALSE(c->isLoading.peek());

    // A home removed (and not yet deleted), then none at all: the page is left all the same.
    bx::remove<GarageEmpHomeController>({}, true);
    // The reply for update_user_profile is a lasting one, so it also serves this second save; only
    // the list of received requests starts anew.
    server.clearRequests();
    QWidget* again = window->push([] { return new QWidget; }, QStringLiteral("/profile"));
    ASSERT_TRUE(drive(c->updateUserProfile({}, {}, again)));
    EXPECT_EQ(server.requestsTo("/api/user_registration_step").size(), 0u);
    EXPECT_EQ(window->navigator->currentRoute(), "/home");
}

TEST_F(ProfileSaveTest, TheCustomerBlockHelpers)
{
    auto* c = make();
    EXPECT_EQ(c->getExpectedCustomerBusinessPhoneLength(), 10);
    // The length follows the country: 10 for India, 11 for +86, and 10 again as the fallback when
    // no country is set.
    c->customerBusinessCountry.set(CountryCodeHelper::getCountryFromCode(QStringLiteral("+86")));
    EXPECT_EQ(c->getExpectedCustomerBusinessPhoneLength(), 11);
    c->customerBusinessCountry.set(std::nullopt);
    EXPECT_EQ(c->getExpectedCustomerBusinessPhoneLength(), 10);
    c->customerBusinessCountry.set(india());

    // Blanks count as empty. An empty number passes the check but is neither wrong nor valid, so
    // error and valid are two flags and not each other's opposite.
    c->customerBusinessPhone->setText(QStringLiteral("  "));
    EXPECT_TRUE(c->validateCustomerBusinessPhone());
    EXPECT_FALSE(c->customerBusinessPhoneError.peek());
    EXPECT_FALSE(c->customerBusinessPhoneValid.peek());
    c->customerBusinessPhone->setText(QStringLiteral("98765"));
    EXPECT_FALSE(c->validateCustomerBusinessPhone());
    EXPECT_TRUE(c->customerBusinessPhoneError.peek());
    c->customerBusinessPhone->setText(QStringLiteral("9876543210"));
    EXPECT_TRUE(c->validateCustomerBusinessPhone());
    EXPECT_TRUE(c->customerBusinessPhoneValid.peek());

    c->setCustomerGstPdf(QStringLiteral("/tmp/a.pdf"));
    c->setCustomerGstImage(QStringLiteral("/tmp/a.png"));
    EXPECT_FALSE(c->customerGstPdf.peek());
    // Only setting a real file empties the other slot. Setting none is a removal and must not
    // touch the image.
    c->setCustomerGstPdf(std::nullopt);
    EXPECT_EQ(c->customerGstImage.peek(), QStringLiteral("/tmp/a.png")) << "removing one leaves the other";
}

} // namespace
