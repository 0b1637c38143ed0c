// The employee form model: the permission choice, the rules, the edit load and the save.

#include "tests/employee_master/employee_master_support.h"

#include "app/models/json/decode_reply.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/validation/form_validation_ux.h"

#include <QCoroTask>

using namespace employee_master;
using bx::test::run;
using bx::test::waitUntil;

namespace {

// Drives a registered form controller against a scripted server, then reads the outcome from three
// places: the controller's observable values through peek(), the requests the server received, and
// the toasts and log lines the fixture collects. A reply has to be scripted before the request it
// answers, so list replies come before registered() and save replies before submitEmployeeData.
// fillValid brings the form to a state that may be saved, and tests then spoil or add single
// values. run() finishes a coroutine before the next line, while startDetached leaves one in
// flight so that a test can look at the state in between.
class EmployeeControllerTest : public EmployeeMasterTest {};

} // namespace

TEST_F(EmployeeControllerTest, PermissionChoiceFollowsTheToggles)
{
    auto* c = registered();
    ASSERT_EQ(c->permissionList.peek().size(), 3);
    // The selection is a grid of flags indexed by group, then type. The three groups have two, two
    // and no types, so the rows differ in length and a type index must be checked against its own
    // group.
    EXPECT_EQ(c->permissionTypeSelections.peek(), (QList<QList<bool>>{{false, false}, {false, false}, {}}));

    // A group without types stays empty and never counts.
    c->toggleSelectAllInCategory(2);
    EXPECT_EQ(c->permissionTypeSelections.peek()[2], QList<bool>{});
    EXPECT_EQ(c->getSelectedPermissionCount(), 0);
    // An empty group counts as fully selected because it has no unselected type, while index 3 is
    // past the last group and reports false.
    EXPECT_TRUE(c->isCategoryFullySelected(2));
    EXPECT_FALSE(c->isCategoryFullySelected(3));

    // Choosing a type replaces "None" with a "group - type" label. Taking that type off again
    // leaves an empty list; it does not bring "None" back.
    c->selectNonePermissions();
    EXPECT_EQ(c->selectedPermissionNames.peek(), QStringList{"None"});
    c->togglePermissionTypeSelected(1, 0);
    EXPECT_EQ(c->selectedPermissionNames.peek(), QStringList{"Engine - Service"});
    c->togglePermissionTypeSelected(1, 0);
    EXPECT_TRUE(c->selectedPermissionNames.peek().isEmpty());
    // The two flags are independent: emptying the choice raises the error while permissionValid is
    // still true. Code that needs one of them cannot work it out from the other.
    EXPECT_TRUE(c->permissionError.peek());
    EXPECT_TRUE(c->permissionValid.peek());

    // Out of range: nothing changes and nothing is told.
    c->togglePermissionTypeSelected(0, 0);
    // This is a copy, so the later comparison is with the grid as it stood before the calls. The
    // revision is compared too, since an equal grid alone would not show that listeners were left
    // in peace.
    const auto before = c->permissionTypeSelections.peek();
    const int revision = c->revision.peek();
    // In order: a negative group, a type past a two-type group, a group past the third, a negative
    // type, and a type in the group that has none.
    for (auto [g, t] : {std::pair{-1, 0}, {0, 2}, {3, 0}, {0, -1}, {2, 0}})
        c->togglePermissionTypeSelected(g, t);
    c->toggleSelectAllInCategory(-1);
    c->toggleSelectAllInCategory(3);
    EXPECT_EQ(c->permissionTypeSelections.peek(), before);
    EXPECT_EQ(c->revision.peek(), revision);

    // A reset keeps a standing "None"; clearing keeps it too.
    c->selectNonePermissions();
    c->resetAllFields();
    EXPECT_EQ(c->selectedPermissionNames.peek(), QStringList{"None"});
    c->clearAllPermissions();
    EXPECT_EQ(c->selectedPermissionNames.peek(), QStringList{"None"});
    // With "None" standing, clearing raises no error, unlike taking off the last chosen type
    // above.
    EXPECT_FALSE(c->permissionError.peek());
}

// The two lists treat the reply's status differently: the groups need a status of the right type,
// while a job title reply with status 0 still delivers its row. Both replies are scripted first
// because the lists are already loaded when registered() returns.
TEST_F(EmployeeControllerTest, APermissionReplyWhoseStatusIsTextLoadsNoGroups)
{
    server.reply("POST", "employee_permission_list", FakeReply::json(permissionCatalogue("1")));
    server.reply("POST", "employee_job_title_list", FakeReply::json(R"({"status":0,"employee_job_title":[{"id":4,"name":"Washer"}]})"));
    auto* c = registered();
    EXPECT_TRUE(c->permissionList.peek().isEmpty());
    // The job titles are taken whatever their status says.
    ASSERT_EQ(c->jobTitleList.peek().size(), 1);
    EXPECT_EQ(c->jobTitleList.peek()[0].name, QStringLiteral("Washer"));
}

// The encoding is an array with one object per group that has a chosen type, keyed by the group's
// id and holding type ids as strings. Grid positions (0,0), (0,1) and (1,0) become ids 7 and 9
// under group 3 and id 11 under group 5. Nothing chosen and "None" both encode as an empty string,
// so the string alone cannot tell them apart.
TEST_F(EmployeeControllerTest, PermissionEncodingNamesEachGroupWithItsSelectedTypes)
{
    auto* c = registered();
    EXPECT_EQ(c->getSelectedPermissionIds(), QString());
    c->togglePermissionTypeSelected(0, 0);
    c->togglePermissionTypeSelected(0, 1);
    c->togglePermissionTypeSelected(1, 0);
    EXPECT_EQ(c->getSelectedPermissionIds(), QStringLiteral(R"([{"3":["7","9"]},{"5":["11"]}])"));
    c->selectNonePermissions();
    EXPECT_EQ(c->getSelectedPermissionIds(), QString());
}

TEST_F(EmployeeControllerTest, RulesTable)
{
    auto* c = registered();
    // `set` changes a form that is otherwise valid, so the verdict belongs to the field named in
    // `what`. An empty message means that no toast is expected, which also applies to rows that
    // fail.
    struct Case {
        const char* what;
        std::function<void(GenericEmployeeController*)> set;
        bool passes;
        QString message; // empty: no message of its own
    };
    // Limits are tried from both sides: 11 and 12 Aadhaar digits, 7 and 8 licence characters, 5
    // and 6 pin digits. "+12345" has six characters but five digits, so a check of the length
    // alone would let it through. A bad salary or incentive fails without a toast, and the
    // commission text matters once the choice is "yes".
    const std::vector<Case> cases{
        {"11 Aadhaar digits", [](auto* c) { c->aadharController->setText("23456789012"); }, false, "Please enter a valid 12-digit Aadhar number"},
        {"12 Aadhaar digits", [](auto* c) { c->aadharController->setText("234567890123"); }, true, {}},
        {"PAN in lower case", [](auto* c) { c->panController->setText("abcde1234f"); }, true, {}},
        {"PAN of 9", [](auto* c) { c->panController->setText("ABCDE1234"); }, false, "Please enter a valid PAN number (e.g., ABCDE1234F)"},
        {"licence of 7", [](auto* c) { c->drivingLicenceController->setText("MH12345"); }, false, "Please enter a valid driving licence number"},
        {"licence of 8", [](auto* c) { c->drivingLicenceController->setText("MH123456"); }, true, {}},
        {"pin of 5", [](auto* c) { c->pinCodeController->setText("41100"); }, false, "Please enter a valid 6-digit Pincode"},
        {"pin with a sign", [](auto* c) { c->pinCodeController->setText("+12345"); }, false, "Please enter a valid 6-digit Pincode"},
        {"pin of 6", [](auto* c) { c->pinCodeController->setText("411001"); }, true, {}},
        {"salary abc", [](auto* c) { c->salaryController->setText("abc"); }, false, {}},
        {"incentive abc", [](auto* c) { c->incentiveController->setText("abc"); }, false, {}},
        {"commission x without yes", [](auto* c) { c->commissionController->setText("x"); c->setCommissionYesNo("no"); }, true, {}},
        {"commission x with yes", [](auto* c) { c->commissionController->setText("x"); c->setCommissionYesNo("yes"); }, false,
         "Please enter a valid commission amount"},
        {"no photo", [](auto* c) { c->profileImageUrl.set(QString()); }, false, "Please upload profile image"},
        {"a picked photo", [](auto* c) { c->profileImageUrl.set(QString()); c->setProfileImage(QStringLiteral("/tmp/p.jpg")); }, true, {}},
        {"no job title", [](auto* c) { c->selectedJobTitle.set(std::nullopt); }, false, "Please select a job title"},
        {"no permissions", [](auto* c) { c->selectedPermissionNames.set({}); }, false, "Please select permissions or select None"},
    };
    for (const Case& k : cases) {
        // The order matters. A reset keeps a standing "None", so the names are emptied by hand,
        // then the form is filled, and the case's change comes last so that fillValid cannot
        // overwrite it.
        c->resetAllFields();
        c->selectedPermissionNames.set({});
        fillValid(c);
        k.set(c);
        // Cleared after the setup, so that the toasts compared below come from the validation
        // alone.
        toasts.toasts.clear();
        EXPECT_EQ(c->validateFormFields(), k.passes) << k.what;
        if (k.message.isEmpty())
            EXPECT_TRUE(toastTexts().isEmpty()) << k.what << ": " << toastTexts().join(" | ").toStdString();
        else
            EXPECT_EQ(toastTexts(), QStringList{k.message}) << k.what;
    }
    // A salary that is no number sets its error flag.
    c->salaryController->setText("abc");
    // The table shows that a bad salary raises no toast, which leaves this flag as the sign on the
    // field.
    EXPECT_FALSE(c->validateSalary());
    EXPECT_TRUE(c->salaryError.peek());
}

TEST_F(EmployeeControllerTest, AddingBeforeVerificationSendsNothing)
{
    auto* c = registered();
    fillValid(c);
    // fillValid leaves a form that can be saved, so lowering this one flag makes the missing email
    // verification the sole reason for the refusal, even with the mobile number verified.
    c->isEmailVerified.set(false);
    run(c->submitEmployeeData("+91", "a@b.in", "9876500001", "Asha", {}, {}));
    EXPECT_EQ(toastTexts(), QStringList{"Please complete mobile and email verification first"});
    EXPECT_EQ(sent("employee_add_update"), 0u);
}

// Follows an add from the filled form to the multipart request, the success callback and the blank
// form, then searches the log for the identity numbers that were sent.
TEST_F(EmployeeControllerTest, AVerifiedAddSendsOneMultipartRequestAndLeavesTheFormBlank)
{
    server.reply("POST", "employee_add_update", FakeReply::json(R"({"status":1})"));
    auto* c = registered();
    fillValid(c);
    c->aadharController->setText("234567890123");
    c->drivingLicenceController->setText("MH1220110012345");
    const QString photo = file("photo.jpg");
    const QString aadhar = file("aadhar.png");
    const QString other = file("other.pdf");
    c->setProfileImage(photo);
    bool succeeded = false;
    // The files and the comma-separated names correspond by position: photo.jpg is "profile",
    // aadhar.png is "aadhar" and other.pdf is "Other Document". The last argument runs when the
    // save succeeds.
    run(c->submitEmployeeData("+91", "asha@example.com", "9876500001", "Asha", {photo, aadhar, other}, "profile,aadhar,Other Document",
                              [&] { succeeded = true; }));
    ASSERT_EQ(sent("employee_add_update"), 1u);
    const auto& r = request("employee_add_update");
    const auto fields = fieldsOf(r);
    EXPECT_FALSE(fields.count("employee_id")) << "an add sends no employee_id";
    // The same choice is sent as "[]" on an edit, where there may be rights to take away.
    EXPECT_FALSE(fields.count("permission_id")) << "\"None\" on add sends no permission_id";
    EXPECT_EQ(fields.at("username"), "Asha");
    EXPECT_EQ(fields.at("countryCode"), "+91");
    EXPECT_EQ(fields.at("job_title_id"), "1");
    EXPECT_EQ(fields.at("status"), "profile,aadhar,Other Document");
    // The file parts share the field name image[], so their order is what ties them to the entries
    // of `status`. Reordering one list without the other would label the documents wrongly.
    EXPECT_EQ(fileNamesOf(r), (std::vector<std::string>{"image[]:photo.jpg", "image[]:aadhar.png", "image[]:other.pdf"}));
    EXPECT_EQ(toastTexts(), QStringList{"Employee registered"});
    EXPECT_TRUE(succeeded);
    // Blank again, still adding.
    EXPECT_FALSE(c->isEdit.peek());
    EXPECT_TRUE(c->addressController->text().isEmpty());
    // The verification goes with the fields, so the next employee has to be verified before
    // another add is sent.
    EXPECT_FALSE(c->isMobileVerified.peek());

    // The log names the keys and the file count, never the identity numbers.
    const QStringList submitted = linesWith(QStringLiteral("Employee submit fields: "));
    ASSERT_EQ(submitted.size(), 1);
    EXPECT_TRUE(submitted[0].contains(QStringLiteral("aadhar_number"))) << submitted[0].toStdString();
    EXPECT_TRUE(submitted[0].contains(QStringLiteral("files: 3"))) << submitted[0].toStdString();
    // The whole log is searched, not just the submit line, so that an identity number written by
    // another step of the save fails the test as well.
    for (const QString& line : log.texts()) {
        EXPECT_FALSE(line.contains(QStringLiteral("234567890123"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("MH1220110012345"))) << line.toStdString();
    }
}

TEST_F(EmployeeControllerTest, FailedSavesSayWhyAndKeepTheForm)
{
    auto* c = registered();
    struct Case {
        FakeReply reply;
        QString toast;
    };
    // The HTTP code is judged before the body: a 500 fails even though its body says status 1, and
    // shows a fixed text. With a good HTTP code and status 0, the server's own message is shown,
    // or a general text when it sends none.
    const std::vector<Case> cases{{FakeReply::json(R"({"status":1})", 500), "Failed to register employee"},
                                  {FakeReply::json(R"({"status":0,"message":"Mobile already used"})"), "Mobile already used"},
                                  {FakeReply::json(R"({"status":0})"), "Something went wrong"}};
    for (const Case& k : cases) {
        server.reply("POST", "employee_add_update", k.reply);
        fillValid(c);
        toasts.toasts.clear();
        run(c->submitEmployeeData("+91", "a@b.in", "9876500001", "Asha", {}, {}));
        EXPECT_EQ(toastTexts(), QStringList{k.toast});
        EXPECT_EQ(c->addressController->text(), QStringLiteral("12 MG Road")) << "the form keeps what was typed";
    }
    // A reply that is not JSON.
    server.reply("POST", "employee_add_update", FakeReply::text("<html>oops</html>"));
    // The form is not filled again here. It still holds the values of the last round, so this save
    // also shows that a failed one leaves the form fit to be sent again.
    toasts.toasts.clear();
    run(c->submitEmployeeData("+91", "a@b.in", "9876500001", "Asha", {}, {}));
    ASSERT_EQ(toastTexts().size(), 1);
    // Just the start is compared, because the rest of the text describes the particular error.
    EXPECT_TRUE(toastTexts()[0].startsWith(QStringLiteral("Error registering employee: "))) << toastTexts()[0].toStdString();
}

TEST_F(EmployeeControllerTest, ASecondSaveWhileOneRunsSendsNothing)
{
    // The gate keeps the first save's reply back until open(), which makes the overlap of the two
    // saves certain instead of a matter of timing.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "employee_add_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    auto* c = registered();
    fillValid(c);
    // Detached because run() would wait for a reply that is still held. The wait below makes sure
    // that the first save has reached the server before the second begins.
    bx::startDetached(c->submitEmployeeData("+91", "a@b.in", "9876500001", "Asha", {}, {}), QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([&] { return sent("employee_add_update") == 1; }));
    run(c->submitEmployeeData("+91", "a@b.in", "9876500001", "Asha", {}, {}));
    // The refused call returns at once and must leave the flag up, since the first save is still
    // running.
    EXPECT_TRUE(c->isLoading.peek());
    gate->open();
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
    // Counted after the first save has ended, so a second save that was merely postponed would
    // show up here too.
    EXPECT_EQ(sent("employee_add_update"), 1u);
}

TEST_F(EmployeeControllerTest, EditLoadWaitsForTheListsAndFillsTheForm)
{
    // The catalogue answers after the employee: the match still finds the granted types.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "employee_permission_list", FakeReply::json(permissionCatalogue()).heldBy(gate));
    // Group 5 is granted with type 11 checked and type 12 unchecked, so a single label, "Engine -
    // Service", is expected from the match.
    const ordered_json granted = {{{"id", 5}, {"check_main_permission", true},
                                   {"permission_type", {{{"id", 11}, {"check_sub_permission", true}}, {{"id", 12}, {"check_sub_permission", false}}}}}};
    // The image statuses differ in letter case and carry spaces on purpose: " Aadhar " and
    // "PROFILE" must still find their documents, and the padded URL must come out trimmed. Two
    // images claim to be the profile photo, to settle which one is kept.
    server.reply("POST", "garage_shop_employee_list",
                 FakeReply::json(employeeReply({{"commission_yes_no", 1},
                                                {"user_images",
                                                 {{{"image_url", "https://cdn.example/old.jpg"}, {"status", "profile"}},
                                                  {{"image_url", " https://cdn.example/a/aadhar-1.png "}, {"status", " Aadhar "}},
                                                  {{"image_url", "https://cdn.example/new.jpg"}, {"status", "PROFILE"}}}}},
                                               granted)));
    // The catalogue is still held when registered() returns, so the edit load starts while the
    // lists are incomplete.
    auto* c = registered(QStringLiteral("12"), false);
    EXPECT_TRUE(c->isEdit.peek());
    bool loaded = false;
    // Without an id of its own, the load uses the one the controller was registered with, as the
    // request body shows.
    bx::startDetached(c->loadForEdit(std::nullopt, [&](const EmployeeListData&) { loaded = true; }), QStringLiteral("edit"));
    ASSERT_TRUE(waitUntil([&] { return sent("garage_shop_employee_list") == 1; }));
    EXPECT_EQ(request("garage_shop_employee_list").json(), (ordered_json{{"employee_id", "12"}}));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1 && sent("employee_job_title_list") == 1; }));
    // Gives a fill that did not wait the chance to run, so that the check on `loaded` means
    // something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(loaded) << "the fill waits for the permission catalogue";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return loaded; }));

    EXPECT_EQ(c->selectedPermissionNames.peek(), QStringList{"Engine - Service"});
    ASSERT_TRUE(c->selectedJobTitle.peek().has_value());
    EXPECT_EQ(c->selectedJobTitle.peek()->name, QStringLiteral("Manager"));
    EXPECT_EQ(c->commissionYesNo.peek(), QStringLiteral("yes"));
    EXPECT_EQ(c->profileImageUrl.peek(), QStringLiteral("https://cdn.example/new.jpg")) << "the later profile image wins";
    EXPECT_EQ(c->aadharImageUrl.peek(), QStringLiteral("https://cdn.example/a/aadhar-1.png"));
    // The shown file name is the last part of the URL's path.
    EXPECT_EQ(c->aadharFileName.peek(), QStringLiteral("aadhar-1.png"));
    EXPECT_EQ(c->pinCodeController->text(), QStringLiteral("411001"));
    EXPECT_TRUE(c->pinCodeValid.peek());
    EXPECT_EQ(c->panController->text(), QStringLiteral("abcde1234f"));
    EXPECT_EQ(c->joiningDate.peek(), QDate(2024, 1, 15));
    // A stored employee counts as verified, so an edit needs no new verification before saving.
    EXPECT_TRUE(c->isMobileVerified.peek() && c->isEmailVerified.peek());
}

TEST_F(EmployeeControllerTest, CommissionChoiceAndDatesOfTheRecordTable)
{
    struct Case {
        ordered_json value;
        QString choice;
    };
    // Text is compared without regard to letter case or surrounding spaces. An unknown word and
    // null both give an empty choice, not "no".
    const std::vector<Case> cases{{1, "yes"}, {"TRUE", "yes"}, {" Yes ", "yes"}, {0, "no"}, {"false", "no"}, {"maybe", ""}, {nullptr, ""}};
    auto* c = registered();
    for (const Case& k : cases) {
        EmployeeListData e;
        // The two dates come in different shapes: day first, so "05-03-1990" is 5 March, and an
        // ISO timestamp, of which the date part counts.
        const std::string body = employeeReply({{"commission_yes_no", k.value}, {"birthday_date", "05-03-1990"}, {"anniversary_date", "2015-11-20T00:00:00Z"}});
        const auto entity = bx::json::decodeReply<EmployeeListEntity>(QByteArray::fromStdString(body));
        // One controller takes the records in turn, so "maybe", coming after "false", also shows
        // that an earlier choice is cleared when the new value is not understood.
        c->_populateFieldsFromEmployee(entity.data->first());
        EXPECT_EQ(c->commissionYesNo.peek(), k.choice) << k.value.dump();
        EXPECT_EQ(c->birthdayDate.peek(), QDate(1990, 3, 5));
        EXPECT_EQ(c->anniversaryDate.peek(), QDate(2015, 11, 20));
    }
}

TEST_F(EmployeeControllerTest, AnEditSaveSendsItsIdAndRevokingEveryRight)
{
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(employeeReply()));
    server.reply("POST", "employee_add_update", FakeReply::json(R"({"status":1})"));
    auto* c = registered(QStringLiteral("12"));
    run(c->loadForEdit(QStringLiteral("12")));
    // Saving requires a photo, and a stored URL satisfies the rule without a new file being
    // picked.
    c->profileImageUrl.set(QStringLiteral("https://cdn.example/p.jpg"));
    c->selectNonePermissions();
    bool succeeded = false;
    run(c->submitEmployeeData("+91", "ravi@example.com", "9876500012", "Ravi Kumar", {}, {}, [&] { succeeded = true; }));
    ASSERT_EQ(sent("employee_add_update"), 1u);
    const auto fields = fieldsOf(request("employee_add_update"));
    EXPECT_EQ(fields.at("employee_id"), "12");
    // getSelectedPermissionIds gives an empty string for "None", so the save has to send the empty
    // array itself when editing.
    EXPECT_EQ(fields.at("permission_id"), "[]") << "an edit to \"None\" revokes every right";
    EXPECT_EQ(fields.at("pan_number"), "abcde1234f") << "sent as typed";
    EXPECT_FALSE(fields.count("status")) << "a stored document is not named again";
    EXPECT_EQ(toastTexts(), QStringList{"Employee updated"});
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(c->isEdit.peek());
    EXPECT_EQ(c->addressController->text(), QStringLiteral("12 MG Road")) << "an edit keeps the fields";
}

TEST_F(EmployeeControllerTest, AFailedEditLoadSaysSoAndKeepsTheFields)
{
    // The status is good but the id is not a number, so the failure comes from decoding the record
    // and not from the server's verdict.
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(R"({"status":1,"data":[{"id":"twelve"}]})"));
    auto* c = registered(QStringLiteral("12"));
    c->addressController->setText(QStringLiteral("kept"));
    run(c->loadForEdit(QStringLiteral("12")));
    EXPECT_EQ(toastTexts(), QStringList{"Failed to load employee data"});
    EXPECT_EQ(c->addressController->text(), QStringLiteral("kept"));
    // The flag has to fall on the failure path too, because a save is refused while it is up.
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(EmployeeControllerTest, DocumentSettersKeepOneFormOfEachDocument)
{
    // The setters work on the controller's own values, so a plain instance does without the
    // registry and the server.
    GenericEmployeeController c;
    c.setAadharImage(QStringLiteral("/a.png"));
    c.setAadharPdf(QStringLiteral("/a.pdf"));
    EXPECT_FALSE(c.aadharImage.peek().has_value());
    // Setting a file drops the other form of the same document, while setting nothing just clears
    // its own slot. The PAN lines check this: the PDF survives an empty image.
    c.setAadharPdf(std::nullopt);
    c.setPanPdf(QStringLiteral("/p.pdf"));
    c.setPanImage(std::nullopt);
    EXPECT_EQ(c.panPdf.peek(), QStringLiteral("/p.pdf")) << "an empty value clears nothing else";
    // The opposite direction from the Aadhaar case: here the image comes second and replaces the
    // PDF.
    c.setLightBillPdf(QStringLiteral("/l.pdf"));
    c.setLightBillImage(QStringLiteral("/l.png"));
    EXPECT_FALSE(c.lightBillPdf.peek().has_value());
}
