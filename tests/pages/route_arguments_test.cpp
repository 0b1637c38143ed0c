/*
 * Checks how the arguments and query parameters of a navigation end up as properties of the page
 * it opens. Most tests sign in, open a route from a table of cases and compare the page's
 * properties with the expected ones. They cover values given, defaults for values left out, and
 * values of a wrong type, which for some routes stop the page from opening. The last test calls
 * one argument reader directly, without a navigator.
 */
#include "pages_test_support.h"

using namespace bx::test;

namespace {

// A custom type to carry inside a QVariant. Reading it back from a variant of another type yields
// a default Record with id 0, so finding 5 shows that the object itself arrived.
struct Record {
    int id = 0;
};

} // namespace

// For accountId an empty parameter falls back to the arguments (7), but an unreadable one does
// not: "abc" gives 0 even with 7 in the arguments. For accountName an empty parameter still wins,
// so "X" is dropped.
TEST_F(RouteTableTest, PersonalLedgerTakesItsAccountFromTheQueryStringBeforeTheArguments)
{
    signIn();
    // The twenty-digit id is beyond the qint64 maximum of 9223372036854775807 and reads as 0, like
    // other ids that cannot be read.
    const struct {
        const char* location;
        QVariant arguments;
        qint64 accountId;
        const char* accountName;
    } cases[] = {
        {"/personalLedger?accountId=12", QVariantMap{{"accountId", 7}}, 12, ""},
        {"/personalLedger?accountId=", QVariantMap{{"accountId", 7}}, 7, ""},
        {"/personalLedger", QVariantMap{{"accountId", "abc"}}, 0, ""},
        {"/personalLedger?accountId=abc", QVariantMap{{"accountId", 7}}, 0, ""},
        {"/personalLedger?accountId=1.5", {}, 0, ""},
        {"/personalLedger?accountId=99999999999999999999", {}, 0, ""},
        {"/personalLedger", QVariantMap{{"accountId", "42"}}, 42, ""},
        // A whole-valued number is an id; a fraction is not.
        {"/personalLedger", QVariantMap{{"accountId", 12.0}}, 12, ""},
        {"/personalLedger", QVariantMap{{"accountId", 7.5}}, 0, ""},
        {"/personalLedger", QVariantMap{{"accountId", true}}, 0, ""},
        {"/personalLedger", {}, 0, ""},
        // Arguments that are no map count as none.
        {"/personalLedger", QVariant(QStringLiteral("accountId")), 0, ""},
        {"/personalLedger?accountId=3&accountName=A%20B", QVariantMap{{"accountName", "X"}}, 3, "A B"},
        {"/personalLedger?accountName=", QVariantMap{{"accountName", "X"}, {"accountId", 4}}, 4, ""},
        {"/personalLedger", QVariantMap{{"accountName", "Ravi Traders"}}, 0, "Ravi Traders"},
        {"/personalLedger", QVariantMap{{"accountName", 42}}, 0, "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        // The whole stack is replaced, so the same route can be opened case after case; open()
        // would ask the navigator to prevent duplicates.
        QWidget* page = openAlone(c.location, c.arguments);
        // Stops the test here if another page opened, since the property checks below would then
        // describe the wrong screen.
        ASSERT_EQ(navigator->currentRoute(), "/personalLedger");
        EXPECT_EQ(page->property("accountId"), QVariant::fromValue<qint64>(c.accountId));
        EXPECT_EQ(page->property("accountName"), QVariant(QString::fromUtf8(c.accountName)));
    }
}

TEST_F(RouteTableTest, RoutesWithoutArgumentsGiveTheirScreensTheDefaults)
{
    signIn();
    const struct {
        const char* route;
        QVariantMap given;   // properties the page has
        QStringList absent;  // none values: no property
    } cases[] = {
        {"/profile", {{"isEmployee", false}}, {}},
        {"/branchprofile", {}, {"branchData"}},
        {"/notificationSetting", {{"loginType", ""}}, {}},
        {"/attendance", {{"userType", "employee"}}, {}},
        {"/pdf-viewer", {{"pdfUrl", ""}, {"title", "PDF Viewer"}, {"pdfDownloadUrl", ""}},
         {"countryCode", "phoneNumber", "qrUrl", "dueAmount"}},
        {"/accountEdit", {{"isCashBankEntry", false}}, {"customer", "entryType"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // No arguments at all and an empty map must lead to the same defaults.
        for (const QVariant& none : {QVariant(), QVariant(QVariantMap())}) {
            QWidget* page = openAlone(c.route, none);
            ASSERT_EQ(navigator->currentRoute(), c.route);
            // The temporary byte array lives until the end of the full expression, so the pointer
            // stays valid while property() runs.
            for (auto it = c.given.cbegin(); it != c.given.cend(); ++it)
                EXPECT_EQ(page->property(it.key().toUtf8().constData()), it.value()) << it.key().toStdString();
            // property() returns an invalid QVariant for a name that was never set, which tells
            // "no value" apart from an empty text or false.
            for (const QString& key : c.absent)
                EXPECT_FALSE(page->property(key.toUtf8().constData()).isValid()) << key.toStdString();
        }
    }
}

TEST_F(RouteTableTest, RoutesHandTheirScreensTheArgumentsTheyAreGiven)
{
    signIn();
    const QVariant branch = QVariant::fromValue(Record{5});
    // Only the listed keys are compared. The second "/pdf-viewer" row also passes an invalid
    // phoneNumber, which counts as not given and does not stop the page, and the integer 250 is
    // accepted for dueAmount.
    const struct {
        const char* route;
        QVariant arguments;
        QVariantMap expected;
    } cases[] = {
        {"/profile", QVariantMap{{"isEmployee", true}}, {{"isEmployee", true}}},
        {"/notificationSetting", QVariantMap{{"loginType", "shop"}}, {{"loginType", "shop"}}},
        {"/attendance", QVariantMap{{"userType", "admin"}}, {{"userType", "admin"}}},
        {"/pdf-viewer",
         QVariantMap{{"pdfUrl", "https://x/a.pdf"}, {"title", "Invoice"}, {"phoneNumber", "98765"}, {"countryCode", "+91"},
                     {"qrUrl", "upi://pay"}, {"dueAmount", 250}},
         {{"pdfUrl", "https://x/a.pdf"}, {"title", "Invoice"}, {"pdfDownloadUrl", ""}, {"phoneNumber", "98765"},
          {"countryCode", "+91"}, {"qrUrl", "upi://pay"}, {"dueAmount", 250.0}}},
        {"/pdf-viewer", QVariantMap{{"dueAmount", 1499.75}, {"phoneNumber", QVariant()}}, {{"dueAmount", 1499.75}}},
        {"/accountEdit", QVariantMap{{"isCashBankEntry", true}, {"entryType", "Cash"}}, {{"isCashBankEntry", true}, {"entryType", "Cash"}}},
        // Arguments that are no map read as an empty map here.
        {"/accountEdit", QVariant(QStringLiteral("customer")), {{"isCashBankEntry", false}}},
        {"/accountEdit", QVariant(7), {{"isCashBankEntry", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        QWidget* page = openAlone(c.route, c.arguments);
        ASSERT_EQ(navigator->currentRoute(), c.route);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(page->property(it.key().toUtf8().constData()), it.value()) << it.key().toStdString();
    }

    // Record has no operator==, so these cases stay out of the table and compare the id instead of
    // whole variants.
    QWidget* page = openAlone("/branchprofile", QVariantMap{{"branchData", branch}});
    EXPECT_EQ(page->property("branchData").value<Record>().id, 5);
    page = openAlone("/accountEdit", QVariantMap{{"customer", branch}});
    EXPECT_EQ(page->property("customer").value<Record>().id, 5);
    // With arguments that are no map, the optional values stay unset and the page still opens.
    page = openAlone("/accountEdit", QVariant(QStringLiteral("x")));
    EXPECT_FALSE(page->property("customer").isValid());
    EXPECT_FALSE(page->property("entryType").isValid());
}

// Values are not converted here: 1 and "true" are refused for a boolean, and "12.50" for
// dueAmount. Arguments that are no map also fail for "/profile", "/notificationSetting" and
// "/pdf-viewer", unlike "/accountEdit", which reads them as empty.
TEST_F(RouteTableTest, AnArgumentOfTheWrongTypeFailsTheBuildAndOpensNothing)
{
    signIn();
    const struct {
        const char* route;
        QVariant arguments;
    } cases[] = {
        {"/profile", QVariantMap{{"isEmployee", 1}}},
        {"/profile", QVariantMap{{"isEmployee", "true"}}},
        {"/profile", QVariant(QStringLiteral("isEmployee"))},
        {"/branchprofile", QVariantMap{{"branchData", "Main branch"}}},
        {"/branchprofile", QVariantMap{{"branchData", QVariantMap{{"id", 1}}}}},
        {"/notificationSetting", QVariantMap{{"loginType", true}}},
        {"/notificationSetting", QVariant(3)},
        {"/attendance", QVariantMap{{"userType", 5}}},
        {"/pdf-viewer", QVariantMap{{"title", 3}}},
        {"/pdf-viewer", QVariantMap{{"dueAmount", "12.50"}}},
        {"/pdf-viewer", QVariantMap{{"phoneNumber", 98765}}},
        {"/pdf-viewer", QVariant(QVariantList{1, 2})},
        {"/accountEdit", QVariantMap{{"isCashBankEntry", "yes"}}},
        {"/accountEdit", QVariantMap{{"customer", "Ravi"}}},
        {"/accountEdit", QVariantMap{{"entryType", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // Gives the refused push a known page to stay on. A stack of exactly "/" afterwards also
        // rules out a redirect, which would have put "/login" on top.
        openAlone("/");
        open(c.route, c.arguments);
        EXPECT_EQ(navigator->routeStack(), QStringList{"/"});
    }
}

// The reader needs only a RouteSettings, so no fixture, store or sign-in is involved.
TEST(RouteArguments, ReadersThrowForAWrongTypeSoTheNavigationRefusesThePage)
{
    bx::RouteSettings settings{"/attendance", QVariantMap{{"userType", 5}}, {}};
    EXPECT_THROW(AppPages::readAttendanceArgs(settings), AppPages::RouteArgumentError);
    // The same settings with a text instead of the number 5 are read normally, so the throw above
    // comes from the type of userType alone.
    settings.arguments = QVariantMap{{"userType", "employee"}};
    EXPECT_EQ(AppPages::readAttendanceArgs(settings).userType, "employee");
}
