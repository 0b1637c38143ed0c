// The employee form page and its layout: the mode its argument decides, the verification card
// before the details, the texts and rows the layout derives, the typed-digit rules, the place
// rule and the files a save hands over.

#include "tests/employee_master/employee_screens_support.h"

#include "app/models/entity/search_location_entity.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QSlider>

using namespace employee_master;

namespace {

// Runs the real page in a test window and compares the controller's values with what the widgets
// show and what a save would hand over. openForm returns once the first replies are in, and verify
// raises the two flags that uncover the detail cards. Changes travel both ways: typing and the
// slider write to the controller, and controller changes reach the widgets after settle(), which
// therefore has to run before a widget is examined. The place rule is tested on a bare controller,
// and the formatter's log entry without a page.
class EmployeeFormTest : public EmployeeScreensTest {
protected:
    // A plain home page is pushed first so that the form has something to go back to. The page is
    // opened detached, which lets the helper return while the form stays open. The first settle()
    // builds the page and lets it send its requests, and the second brings the replies into the
    // widgets. The result can be null, so callers check it before going on.
    EmployeeForm* openForm(EmployeeFormArgs args, int width = 1280, const QVariant& routeArguments = {})
    {
        host = std::make_unique<ScreenHost>(QSize(width, 900));
        host->push([] { return new QWidget; }, QStringLiteral("/home"));
        bx::startDetached(host->navigator->toPage([args] { return new EmployeeForm(args); }, QStringLiteral("/employeeForm"), routeArguments),
                          QStringLiteral("open form"));
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
        return form();
    }
    // Sets the flags directly instead of going through a code exchange, then lets the layout
    // react.
    void verify(GenericEmployeeController* c)
    {
        c->isMobileVerified.set(true);
        c->isEmailVerified.set(true);
        settle();
    }
};

} // namespace

TEST_F(EmployeeFormTest, AnEmptyIdAddsWhateverTheRouteSaysAndShowsOnlyTheVerificationCard)
{
    // The route arguments claim an edit of employee 12 while the form's own arguments are empty.
    // The form's arguments decide the mode, so this has to stay an add.
    EmployeeForm* f = openForm({}, 1280, QVariantMap{{"isEdit", true}, {"employeeId", "12"}});
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->controller()->isEdit.peek());
    EXPECT_EQ(sent("garage_shop_employee_list"), 0u) << "no edit load";
    // isVisibleTo asks whether the widget would show if the page did, so the answer does not
    // depend on the state of the window.
    EXPECT_FALSE(f->form()->detailCards()->isVisibleTo(f));
    EXPECT_FALSE(f->form()->saveButton()->isVisibleTo(f));
    EXPECT_EQ(f->form()->saveButton()->props().text, QStringLiteral("Add Employee"));
    EXPECT_NE(bx::findOrNull<GenericOtpController>(QString::fromLatin1(EmployeeForm::kOtpTag)), nullptr);
    verify(f->controller());
    EXPECT_TRUE(f->form()->detailCards()->isVisibleTo(f));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("employee_master/add_verified_1280")).size() > 0);

    // Both controllers go with the page.
    const QPointer<EmployeeForm> page(f);
    host->navigator->back();
    settle();
    // A closed page may be deleted some time later, so events are pumped until the QPointer turns
    // null. The registry is checked after that, because a controller left there would be found by
    // a later lookup.
    ASSERT_TRUE(bx::test::waitUntil([&] { settle(1); return page.isNull(); })) << "the page goes";
    EXPECT_FALSE(bx::isRegistered<GenericEmployeeController>());
    EXPECT_FALSE(bx::isRegistered<GenericOtpController>(QString::fromLatin1(EmployeeForm::kOtpTag)));
}

TEST_F(EmployeeFormTest, AnEditedEmployeeFillsTheVerificationAndTheTitle)
{
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(employeeReply()));
    EmployeeForm* f = openForm({.employeeId = QStringLiteral("12")}, 390);
    ASSERT_NE(f, nullptr);
    // The employee's own load is waited for separately, because the details checked below come
    // from its reply.
    ASSERT_TRUE(bx::test::waitUntil([&] { return f->controller()->employeeData.peek().has_value(); }));
    settle();
    EXPECT_EQ(body("garage_shop_employee_list", 0), (ordered_json{{"employee_id", "12"}}));
    // The fill reaches the verification card's controller as well as the form's. That is why the
    // details show here without a call to verify().
    EXPECT_EQ(f->otpController()->nameController->text(), QStringLiteral("Ravi Kumar"));
    EXPECT_TRUE(f->otpController()->isMobileVerified.peek());
    EXPECT_TRUE(f->form()->detailCards()->isVisibleTo(f));
    EXPECT_EQ(f->form()->saveButton()->props().text, QStringLiteral("Update Employee"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("employee_master/edit_390")).size() > 0);
}

TEST_F(EmployeeFormTest, LayoutTextsFollowTheChoice)
{
    EXPECT_EQ(GenericEmployeeForm::permissionsText({}), QString());
    EXPECT_EQ(GenericEmployeeForm::permissionsText({"None"}), QStringLiteral("None"));
    // The count is put in front of a fixed word, so a single permission also reads "permissions".
    EXPECT_EQ(GenericEmployeeForm::permissionsText({"Engine - Service"}), QStringLiteral("1 permissions selected"));
    EXPECT_EQ(GenericEmployeeForm::permissionsText({"a", "b", "c"}), QStringLiteral("3 permissions selected"));
    EXPECT_EQ(GenericEmployeeForm::experienceValue(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(GenericEmployeeForm::experienceValue(QStringLiteral("12.5")), 12.5);
    EXPECT_EQ(employeeDocumentTypeText(EmployeeDocumentType::drivingLicense), QStringLiteral("EmployeeDocumentType.drivingLicense"));

    const QRectF track = _FullWidthSliderTrackShape::getPreferredRect(QRectF(0, 0, 300, 24), QPointF(10, 5));
    // The offset moves the track to x 10, and y is 5 + (24 - 4) / 2 = 15.
    EXPECT_EQ(track, QRectF(10, 15, 300, 4)) << "the whole width, 4 high, centred";

    EmployeeForm* f = openForm({});
    GenericEmployeeController* c = f->controller();
    verify(c);
    // The slider at 12.5 reports "12.5"; "abc" puts it at 0 and shows the text.
    QStringList reported;
    QSlider* slider = f->form()->experienceSlider();
    // QSlider holds whole numbers, so one step stands for half a year and 25 gives 12.5.
    slider->setValue(25);
    EXPECT_EQ(c->workExperience.peek(), QStringLiteral("12.5"));
    c->setWorkExperience(QStringLiteral("abc"));
    settle();
    EXPECT_EQ(slider->value(), 0);
    auto* value = f->findChild<QLabel*>(QStringLiteral("experienceValue"));
    ASSERT_NE(value, nullptr);
    // The label shows the stored text as it is, even where the slider cannot represent it and
    // falls back to 0.
    EXPECT_EQ(value->text(), QStringLiteral("abc Years"));

    // Commission "no": the incentive alone, in the first half.
    c->setCommissionYesNo(QStringLiteral("no"));
    settle();
    auto* commission = f->findChild<BorderTextField*>(QStringLiteral("commissionField"));
    auto* incentive = f->findChild<BorderTextField*>(QStringLiteral("incentiveField"));
    ASSERT_TRUE(commission && incentive);
    EXPECT_FALSE(commission->isVisibleTo(f));
    EXPECT_TRUE(incentive->isVisibleTo(f));
    auto* row = f->findChild<QWidget*>(QStringLiteral("commissionRow"));
    // Hiding the commission must not let the incentive stretch over the whole row. The 2 pixels
    // leave room for rounding.
    EXPECT_LE(incentive->width(), row->width() / 2 + 2);
    c->setCommissionYesNo(QStringLiteral("yes"));
    settle();
    EXPECT_TRUE(commission->isVisibleTo(f));

    // The permissions field shows the count.
    c->togglePermissionTypeSelected(0, 0);
    settle();
    auto* permissions = f->findChild<BorderTextField*>(QStringLiteral("permissionsField"));
    ASSERT_NE(permissions, nullptr);
    EXPECT_EQ(permissions->controller()->text(), QStringLiteral("1 permissions selected"));
}

TEST_F(EmployeeFormTest, TypedLettersLeaveTheDigitsAndTheLimitsHold)
{
    struct Case {
        const char* field;
        QString typed;
        QString kept;
    };
    EmployeeForm* f = openForm({});
    verify(f->controller());
    // The Aadhaar input has 14 digits among its letters and is cut to the first 12. In the salary
    // the point goes like the comma, so "25,000.50" becomes 2500050. The PAN is put in capitals
    // and cut to 10 characters. This belongs to typing: a PAN loaded from the server keeps its
    // lower case.
    const std::vector<Case> cases{{"aadharField", "12a34b5678901234", "123456789012"},
                                  {"salaryField", "25,000.50", "2500050"},
                                  {"panField", "abcde1234fxyz", "ABCDE1234F"}};
    for (const Case& k : cases) {
        auto* field = f->findChild<BorderTextField*>(QString::fromLatin1(k.field));
        ASSERT_NE(field, nullptr) << k.field;
        auto* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << k.field;
        edit->setFocus();
        edit->clear();
        // Keys are sent one at a time, so the formatter meets each intermediate text as it would
        // with a real user. Setting the final text at once would not exercise that.
        QTest::keyClicks(edit, k.typed);
        settle();
        EXPECT_EQ(field->controller()->text(), k.kept) << k.field;
    }
    // The caret stays after the same digit.
    const TextEditingValue out = DigitsOnlyPreservingComposingFormatter{}({"12", 2}, {"12a3", 3});
    // The values are text and caret. In "12a3" the caret at 3 stands behind the letter with two
    // digits before it, so it lands at 2 once the letter is gone.
    EXPECT_EQ(out.text, QStringLiteral("123"));
    EXPECT_EQ(out.cursor, 2);
}

TEST_F(EmployeeFormTest, ThePlaceRule)
{
    GenericEmployeeController c;
    c.pinCodeController->setText(QStringLiteral("411001"));
    // Clearing the place marks location and address as missing, but returns the pin code to a
    // neutral state that is neither valid nor wrong.
    c.applyPlace({{"cleared", true}});
    EXPECT_TRUE(c.locationError.peek() && c.addressError.peek());
    EXPECT_FALSE(c.pinCodeValid.peek() || c.pinCodeError.peek());
    EXPECT_TRUE(c.pinCodeController->text().isEmpty());

    SearchLocationPlaces place;
    place.formattedAddress = QStringLiteral("5 Karve Road, Pune");
    // Two components carry the postal type, and the one without text comes first. The rule stops
    // at the first match and does not search on to 411038.
    SearchLocationPlacesAddressComponents blank;
    blank.types = QStringList{"postal_code"};
    SearchLocationPlacesAddressComponents later;
    later.types = QStringList{"postal_code"};
    later.longText = QStringLiteral("411038");
    place.addressComponents = QList<SearchLocationPlacesAddressComponents>{blank, later};
    // The pin code was emptied by the clearing above, so it is put back to make its removal
    // visible.
    c.pinCodeController->setText(QStringLiteral("411001"));
    c.applyPlace({{"place", QVariant::fromValue(place)}, {"city", "Pune"}, {"lat", 18.5}, {"lng", 73.8}});
    EXPECT_EQ(c.addressController->text(), QStringLiteral("5 Karve Road, Pune"));
    EXPECT_EQ(c.locationController->text(), QStringLiteral("5 Karve Road, Pune"));
    EXPECT_EQ(c.cityController->text(), QStringLiteral("Pune"));
    // Coordinates arrive as numbers and are kept as text.
    EXPECT_EQ(c.latitude.peek(), QStringLiteral("18.5"));
    EXPECT_TRUE(c.pinCodeController->text().isEmpty()) << "the first postal component has no text: no pin code, the old one goes";
    EXPECT_FALSE(c.pinCodeValid.peek());
    EXPECT_TRUE(c.locationValid.peek() && c.addressValid.peek());

    // Without a "place" entry the address and pin code are taken from the flat keys. The length
    // check of the rules table applies to validation, not to this fill.
    c.applyPlace({{"formattedAddress", "Somewhere"}, {"pincode", "4110"}});
    EXPECT_EQ(c.pinCodeController->text(), QStringLiteral("4110"));
    EXPECT_TRUE(c.pinCodeValid.peek()) << "a picked pin code is marked valid whatever its length";
}

TEST_F(EmployeeFormTest, TheSaveHandsOverNewFilesInTheServersOrder)
{
    EmployeeForm* f = openForm({});
    GenericEmployeeController* c = f->controller();
    verify(c);
    c->setProfileImage(QStringLiteral("/tmp/photo.jpg"));
    c->setAadharImage(QStringLiteral("/tmp/aadhar.png"));
    // Written past setAadharPdf, which would have dropped the image, because both forms must be
    // set to see which one collectFiles prefers.
    c->aadharPdf.set(QStringLiteral("/tmp/aadhar.pdf")); // both set: the image goes
    c->aadharImageUrl.set(QStringLiteral("https://cdn.example/stored-pan.png"));
    c->panImageUrl.set(QStringLiteral("https://cdn.example/stored-pan.png")); // stored only: not sent
    c->setLightBillPdf(QStringLiteral("/tmp/bill.pdf"));
    // The two lists run in parallel: kinds[i] names the document in files[i], so they must keep
    // equal length and order.
    const auto [files, kinds] = f->form()->collectFiles();
    EXPECT_EQ(files, (QStringList{"/tmp/photo.jpg", "/tmp/aadhar.png", "/tmp/bill.pdf"}));
    EXPECT_EQ(kinds, (QStringList{"profile", "aadhar", "light_bill"}));

    // The form's own rules: a 7-character licence fails, an empty one passes.
    c->drivingLicenceController->setText(QStringLiteral("MH12345"));
    EXPECT_FALSE(f->form()->_validateForm());
    EXPECT_TRUE(c->drivingLicenceError.peek());
}

namespace {
// Held outside the test because a Qt message handler is a plain function and cannot capture a
// local list.
QStringList g_developerLines;
// Keeps the lines of one category, so that unrelated Qt messages do not disturb the count of one
// entry.
void keepDeveloperLine(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QString::fromLatin1(context.category) == QLatin1String("MobileSuggestions"))
        g_developerLines << message;
}
} // namespace

TEST(DigitsOnlyFormatterLog, TheDeveloperEntryCarriesTheFlagsAndLengthsButNoTypedText)
{
    // Debug output of a category can be switched off by default, and then there would be no entry
    // to examine.
    QLoggingCategory::setFilterRules(QStringLiteral("MobileSuggestions.debug=true"));
    g_developerLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDeveloperLine);
    const TextEditingValue out = DigitsOnlyPreservingComposingFormatter{}({"9876", 4}, {"9876x54", 5});
    // The previous handler comes back before the first assertion, since an ASSERT that fails
    // leaves the test at once and would otherwise leave this handler installed.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(out.text, QStringLiteral("987654"));
    ASSERT_EQ(g_developerLines.size(), 1);
    const QString line = g_developerLines.first();
    EXPECT_TRUE(line.startsWith(QStringLiteral("DigitsOnlyPreservingComposingFormatter: textChanged=true, hasValidComposing=false"))) << line.toStdString();
    // The new length is that of the formatted text: "9876x54" has 7 characters, and 6 remain
    // without the letter.
    EXPECT_TRUE(line.contains(QStringLiteral("oldLength=4, newLength=6"))) << line.toStdString();
    // Both the old and the new text begin with these digits, so one search covers the two.
    EXPECT_FALSE(line.contains(QStringLiteral("9876"))) << "no typed digits in the developer log";
}
