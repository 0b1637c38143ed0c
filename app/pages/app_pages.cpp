/*
 * Holds the route table: which page each name opens, with which arguments, guard, binding and
 * transition. When a route opens, its builder reads the arguments with the read...Args functions,
 * which throw RouteArgumentError for values of the wrong type, and passes the result to a screen
 * constructor, sets it as properties on the page, or both. Routes with a screen class build it
 * directly; the others go through screen(), which asks the registered builders and falls back to a
 * placeholder. The table is built once on first use, and routes() and transition() both read from
 * it.
 */
#include "app/pages/app_pages.h"
#include "platform/navigation/navigator.h"
#include "app/widget/screen/productservice/ui/shop_product_service_list.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"

#include "app/controllers/multiple_logout_controller.h"
#include "app/middleware/auth_middleware.h"
#include "app/screens/garage/more/review/garage_review.h"
#include "app/screens/home/customer_home_tab.h"
#include "app/screens/home/role_home_page.h"
#include "app/screens/shop/first_screen_shop.h"
#include "app/screens/user/first_screen_user.h"
#include "app/screens/multiple_logout/multiple_logout_screen.h"
#include "app/screens/notification/notification_page.h"
#include "app/screens/register/login/email.h"
#include "app/screens/register/login/login.h"
#include "app/screens/register/selection/selection.h"
#include "app/screens/splash/splash_screen.h"
#include "app/screens/under_maintenance/under_maintenance_screen.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/web/widgets/web_page_header.h"
#include "platform/state/async.h"
#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/contactus/contact_us_page.h"
#include "app/widget/screen/commission/due_payments.h"
#include "app/widget/screen/commission_report/ui/commission_report.h"
#include "app/widget/screen/customer/ui/customer_list.h"
#include "app/widget/screen/employee/ui/attendance_screen.h"
#include "app/widget/screen/employee/ui/employee_list.h"
#include "app/widget/screen/manage_commission/ui/general_manage_commission_form.h"
#include "app/widget/screen/manage_commission/ui/manage_commision_list.h"
#include "app/widget/screen/vehicle/ui/vehicle_list.h"
#include "app/widget/screen/privacy/content_page.h"
#include "app/widget/screen/referearn/refer_earn_screen.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/debit_note_controller.h"
#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/estimate_sale_entry_controller.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/profile/ui/branch_profile.h"
#include "app/widget/screen/profile/ui/business_profile.h"
#include "app/widget/screen/profile/ui/partner_profile.h"
#include "app/widget/screen/profile/ui/profile.h"
#include "app/widget/screen/report/controllers/employee_report_controller.h"
#include "app/screens/garage/first_screen_garage/first_screen_garage.h"
#include "app/screens/garage_employee/first_screen_employee/first_screen_employee.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMetaType>
#include <QHash>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace AppPages {

// ---------------------------------------------------------------------------------------------
// Reading route arguments.

namespace {

// A key missing from a map reads as an invalid variant and a JSON null as a null pointer; both
// count as not given, so callers use their default instead of refusing the route.
bool isNone(const QVariant& value) { return !value.isValid() || value.isNull(); }

QString typeNameOf(const QVariant& value)
{
    // An invalid metatype has no name and gives a null pointer here, hence the fallback. The
    // result is used only in error texts.
    const char* name = value.metaType().name();
    return name ? QString::fromLatin1(name) : QStringLiteral("unknown");
}

// Being noreturn, it lets a reader end a branch with this call and no return value, as the default
// case in decimalValue does. A text passed as isEmployee to "/profile" gives: route "/profile":
// isEmployee is QString, not a flag.
[[noreturn]] void refuse(const bx::RouteSettings& settings, const QString& what)
{
    throw RouteArgumentError(QStringLiteral("route \"%1\": %2").arg(settings.name, what).toStdString());
}

// The arguments of a builder that takes a string-keyed map or nothing at all.
QVariantMap mapOrNothing(const bx::RouteSettings& settings)
{
    // Opening a route without arguments is allowed: the empty map makes each reader fall back to
    // its default.
    if (isNone(settings.arguments))
        return {};
    // Only an exact QVariantMap passes. Other containers are refused even where Qt could convert
    // them, so a wrong call fails here and not later as a page full of defaults.
    if (settings.arguments.typeId() != QMetaType::QVariantMap)
        refuse(settings, QStringLiteral("arguments are %1, not a map").arg(typeNameOf(settings.arguments)));
    return settings.arguments.toMap();
}

// Gives nothing when the key is absent or null, so the caller picks the default. The type must be
// exactly bool: a number 1 or a text "true" is refused, not converted.
std::optional<bool> flagValue(const bx::RouteSettings& settings, const QVariantMap& args, const QString& key)
{
    const QVariant value = args.value(key);
    if (isNone(value))
        return std::nullopt;
    if (value.typeId() != QMetaType::Bool)
        refuse(settings, QStringLiteral("%1 is %2, not a flag").arg(key, typeNameOf(value)));
    return value.toBool();
}

// Gives nothing for an absent or null key, but an empty text for an empty text, so callers can
// tell the two apart. A number is refused, not turned into text.
std::optional<QString> textValue(const bx::RouteSettings& settings, const QVariantMap& args, const QString& key)
{
    const QVariant value = args.value(key);
    if (isNone(value))
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        refuse(settings, QStringLiteral("%1 is %2, not a text").arg(key, typeNameOf(value)));
    return value.toString();
}

// Any number: a whole amount is a decimal amount too.
std::optional<double> decimalValue(const bx::RouteSettings& settings, const QVariantMap& args, const QString& key)
{
    const QVariant value = args.value(key);
    if (isNone(value))
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        refuse(settings, QStringLiteral("%1 is %2, not a number").arg(key, typeNameOf(value)));
    }
}

// A record of the application's own types; texts, numbers, flags, lists and maps are not.
QVariant recordValue(const bx::RouteSettings& settings, const QVariantMap& args, const QString& key)
{
    const QVariant value = args.value(key);
    if (isNone(value))
        return {};
    // Qt gives its built-in types ids below QMetaType::User and registered types ids from there
    // up. This proves only that the value is of some registered type; a caller that needs a
    // particular one has to compare the metatype itself, as "/branchprofile" does.
    if (value.typeId() < QMetaType::User)
        refuse(settings, QStringLiteral("%1 is %2, not a record").arg(key, typeNameOf(value)));
    return value;
}

// The text as a whole decimal number; 0 when it is not one.
qint64 wholeNumber(const QString& text)
{
    // The parse fails on fractions, other characters and values outside qint64, and all of these
    // end as 0. So " 42 " gives 42, while "12.5" and "abc" give 0.
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    return ok ? number : 0;
}

} // namespace

// No arguments, an absent flag and a null flag all mean the page is opened for a non-employee.
// Arguments that are not a map, or a flag of another type, throw before a page is created.
ProfileArgs readProfileArgs(const bx::RouteSettings& settings)
{
    const QVariantMap args = mapOrNothing(settings);
    return {flagValue(settings, args, QStringLiteral("isEmployee")).value_or(false)};
}

// An absent branch stays an invalid variant, which the page builder turns into an empty optional
// and leaves off the properties.
BranchProfileArgs readBranchProfileArgs(const bx::RouteSettings& settings)
{
    const QVariantMap args = mapOrNothing(settings);
    return {recordValue(settings, args, QStringLiteral("branchData"))};
}

// An absent login type becomes an empty text, so the page gets a valid property in either case.
NotificationSettingArgs readNotificationSettingArgs(const bx::RouteSettings& settings)
{
    const QVariantMap args = mapOrNothing(settings);
    return {textValue(settings, args, QStringLiteral("loginType")).value_or(QString())};
}

// Falls back to "employee" only when the key is absent or null; an empty text that was passed on
// purpose is kept.
AttendanceArgs readAttendanceArgs(const bx::RouteSettings& settings)
{
    const QVariantMap args = mapOrNothing(settings);
    return {textValue(settings, args, QStringLiteral("userType")).value_or(QStringLiteral("employee"))};
}

// The two addresses and the title have defaults and so are set in the result whatever was passed.
// The remaining four stay optional, so that "not given" reaches the viewer as such and is not
// mistaken for an empty text or an amount of 0.
PdfViewerArgs readPdfViewerArgs(const bx::RouteSettings& settings)
{
    const QVariantMap args = mapOrNothing(settings);
    PdfViewerArgs out;
    out.pdfUrl = textValue(settings, args, QStringLiteral("pdfUrl")).value_or(QString());
    out.title = textValue(settings, args, QStringLiteral("title")).value_or(QStringLiteral("PDF Viewer"));
    out.pdfDownloadUrl = textValue(settings, args, QStringLiteral("pdfDownloadUrl")).value_or(QString());
    out.countryCode = textValue(settings, args, QStringLiteral("countryCode"));
    out.phoneNumber = textValue(settings, args, QStringLiteral("phoneNumber"));
    out.qrUrl = textValue(settings, args, QStringLiteral("qrUrl"));
    out.dueAmount = decimalValue(settings, args, QStringLiteral("dueAmount"));
    return out;
}

AccountEditArgs readAccountEditArgs(const bx::RouteSettings& settings)
{
    // Arguments that are no map read as an empty one here.
    const QVariantMap args = settings.argumentMap();
    // The values inside a map are still checked: a text given as customer or a number given as
    // entryType throws, although arguments of another shape as a whole do not.
    AccountEditArgs out;
    out.customer = recordValue(settings, args, QStringLiteral("customer"));
    out.isCashBankEntry = flagValue(settings, args, QStringLiteral("isCashBankEntry")).value_or(false);
    out.entryType = textValue(settings, args, QStringLiteral("entryType"));
    return out;
}

// More lenient than the other readers, because the values may come from a query string and are
// then texts. Arguments are turned into text and parsed, so a qlonglong 57 and a text "57" both
// give 57, and nothing here refuses the route.
PersonalLedgerArgs readPersonalLedgerArgs(const bx::RouteSettings& settings)
{
    const QVariantMap args = settings.argumentMap();
    const QString accountId = QStringLiteral("accountId");
    const QString accountName = QStringLiteral("accountName");
    // For the id, an empty query value with 57 in the arguments gives 57. A query value "abc"
    // gives 0 even then, because the choice of source is made before the text is parsed.
    PersonalLedgerArgs out;
    // The query string wins over the arguments; an empty id in it does not count, an empty
    // name does.
    if (const QString id = settings.parameter(accountId); !id.isEmpty())
        out.accountId = wholeNumber(id);
    else if (args.contains(accountId))
        out.accountId = wholeNumber(args.value(accountId).toString());
    // Tests for the key and not for a non-empty value, unlike the id above: an accountName given
    // empty in the query replaces a name in the arguments.
    if (settings.parameters.contains(accountName))
        out.accountName = settings.parameters.value(accountName);
    else if (args.contains(accountName))
        out.accountName = args.value(accountName).toString();
    return out;
}

// ---------------------------------------------------------------------------------------------
// The table.

namespace {

// Turns an empty optional into an invalid variant, the mark by which the property loops skip a
// value. A set optional holding an empty text or 0 stays valid and is passed on.
template<typename T>
QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The page of a route with the values its screen is built with (none: not set): the screen a
// feature registered, else the pending page.
QWidget* screen(const QString& name, const QVariantMap& values = {})
{
    // Looked up each time a page is built, not when the table is made, so a feature may register
    // its builder after the table exists, as long as that happens before the route is opened. An
    // unknown name must yield an empty builder, which the next line tests for.
    const ScreenBuilder& build = screenBuilders().value(name);
    QWidget* page = build ? build(values) : placeholderPage(name);
    if (build)
        page->setObjectName(name);
    // The builder gets the values as a map and the finished page gets them again as properties,
    // which also covers the placeholder. The properties are set after the builder returns, so a
    // screen that needs a value during construction has to take it from the map. Invalid values
    // are skipped and leave the property unset.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().isValid())
            page->setProperty(it.key().toUtf8().constData(), it.value());
    }
    return page;
}

using Values = std::function<QVariantMap(const bx::RouteSettings&)>;

// Wraps fixed values in the same signature as the readers of route arguments, so that guardedPage
// handles both alike. The closure owns its map and ignores what the route was opened with.
Values constant(QVariantMap values)
{
    return [values = std::move(values)](const bx::RouteSettings&) { return values; };
}

const Transition kSlideIn{Transition::Kind::SlideFromRight, 300};

// Keeps the transition beside the route because routes() hands out the bare routes, while
// transition() looks the animation up by name. An entry written with empty braces here has the
// default transition.
struct Entry {
    bx::Route route;
    Transition transition;
};

// A public route whose screen is built; the page keeps the route's name.
Entry publicScreen(const QString& name, std::function<QWidget*()> build)
{
    // The builder outlives this call, so it holds the name and the function by value. It runs on
    // each opening and must return a new page each time. No guard is listed, which is what makes
    // the route reachable before sign-in.
    return {bx::Route{name,
                      [name, build = std::move(build)](const bx::RouteSettings&) {
                          QWidget* page = build();
                          page->setObjectName(name);
                          return page;
                      }},
            {}};
}

// A page behind the sign-in guard; every entry gets a guard of its own.
Entry guardedPage(const QString& name, Values values = {}, Transition transition = {}, bx::Route::Binding binding = {})
{
    // The values function runs when the route is opened, with that opening's settings, so a
    // RouteArgumentError from a reader leaves through this builder before any page exists. An
    // empty function means a page without values. The guard is made once with the entry and serves
    // each opening of this route.
    bx::Route route{name,
                    [name, values = std::move(values)](const bx::RouteSettings& settings) {
                        return screen(name, values ? values(settings) : QVariantMap());
                    },
                    {std::make_shared<AuthMiddleware>()},
                    std::move(binding)};
    // The binding has already been moved into the route, so callers that need one but no
    // transition pass empty braces for both values and transition, as "/employeeReport" does.
    return {std::move(route), transition};
}

// A guarded route whose screen is built; the page keeps the route's name.
Entry guardedScreen(const QString& name, std::function<QWidget*()> build, bx::Route::Binding binding = {})
{
    // For screens that take nothing from the route: the settings are dropped here. A screen that
    // needs arguments has its route written out instead, as "/profile" and "/pdf-viewer" do.
    // Leaving out the guard in such a route would open it without sign-in.
    bx::Route route{name,
                    [name, build = std::move(build)](const bx::RouteSettings&) {
                        QWidget* page = build();
                        page->setObjectName(name);
                        return page;
                    },
                    {std::make_shared<AuthMiddleware>()},
                    std::move(binding)};
    return {std::move(route), {}};
}

// The attendance screen keeps its argument as a property, as the generic pages do.
Entry attendanceRoute(const QString& name)
{
    bx::Route route{name,
                    [name](const bx::RouteSettings& settings) {
                        // Read once, so the constructor and the property cannot differ. A value of
                        // the wrong type throws before the screen is allocated.
                        const QString userType = readAttendanceArgs(settings).userType;
                        QWidget* page = new AttendanceScreen(userType);
                        page->setObjectName(name);
                        page->setProperty("userType", userType);
                        return page;
                    },
                    {std::make_shared<AuthMiddleware>()}};
    // Opened without arguments, the route slides in a screen for "employee", the default of the
    // reader.
    return {std::move(route), kSlideIn};
}

// Profile, business and settings.

QVariantMap branchProfileValues(const bx::RouteSettings& s)
{
    // The key is present even when no branch was given; its value is then invalid and the property
    // loop passes over it.
    return {{QStringLiteral("branchData"), readBranchProfileArgs(s).branchData}};
}

// The value is valid even when nothing was passed, so the page has a loginType property in each
// case, possibly an empty one. A loginType that is not a text refuses the route.
QVariantMap notificationSettingValues(const bx::RouteSettings& s)
{
    return {{QStringLiteral("loginType"), readNotificationSettingArgs(s).loginType}};
}

// The voucher type and title an entry form opens the numbering with, as texts; arguments of
// any other shape open every type.
QVariantMap voucherNumberSettingValues(const bx::RouteSettings& s)
{
    // Does not use mapOrNothing, which would throw on arguments of another shape; this page is
    // meant to open regardless.
    if (s.arguments.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap args = s.arguments.toMap();
    QVariantMap values;
    for (const QString& key : {QStringLiteral("voucher_type"), QStringLiteral("title")}) {
        // Converts where the strict readers would refuse: a voucher_type of 3 becomes "3". A null
        // title, or a record with no conversion to text, is left out, so such a key is missing
        // from the result instead of empty.
        if (const QVariant value = args.value(key); value.isValid() && !value.isNull() && value.canConvert<QString>())
            values.insert(key, value.toString());
    }
    return values;
}

// The screen finds the controller when it first asks for it.
void bindMultipleLogout(const bx::RouteSettings&)
{
    // Only the factory is registered here; the controller is created on its first lookup.
    bx::lazyPut<MultipleLogoutController>([] { return new MultipleLogoutController; });
}

// Masters and business operations.

QVariantMap pdfViewerValues(const bx::RouteSettings& s)
{
    // The strict reader runs first, so a wrong type throws and no partial map is returned. Of the
    // seven keys, the last four may hold invalid values; for example, a viewer opened without
    // dueAmount has no such property, while one opened with 0 has it set to 0.
    const PdfViewerArgs a = readPdfViewerArgs(s);
    return {
        {QStringLiteral("pdfUrl"), a.pdfUrl},
        {QStringLiteral("title"), a.title},
        {QStringLiteral("pdfDownloadUrl"), a.pdfDownloadUrl},
        {QStringLiteral("countryCode"), optionalValue(a.countryCode)},
        {QStringLiteral("phoneNumber"), optionalValue(a.phoneNumber)},
        {QStringLiteral("qrUrl"), optionalValue(a.qrUrl)},
        {QStringLiteral("dueAmount"), optionalValue(a.dueAmount)},
    };
}

// Accounting entries: one list route per voucher type, each around a new entry controller.

struct EntryListRow {
    // Serves both as the route's name and as the key under which screen() looks for the registered
    // list page.
    QString route;
    // Handed to the controller's constructor; the tag, not this text, separates controllers of one
    // class in the registry.
    QString type;
    // Needed where several routes share a controller class: "cash" and "bank" keep the two
    // CashBankController instances apart. Without different tags, the second route would get the
    // first one's controller. Empty where one route uses the class without a tag.
    QString tag;
    bool presetDebit = false;       // the expense routes: payment side "Debit" on a new controller
    // Three states: empty leaves the controller's flag untouched, while true and false both set
    // it. A plain bool could not express the routes that have no such choice.
    std::optional<bool> withStock;  // the with-stock and without-stock note routes
    // Reaches the list page as a property, as do the type label and the form title below.
    QString listTitle;
    QString typeLabel;
    // Empty for most vouchers, and the page then has no formTitle property at all. Set for the
    // with-stock and without-stock notes, whose type label alone is the same for both.
    std::optional<QString> formTitle;
};

template<typename Controller>
QWidget* openEntryList(const EntryListRow& row)
{
    // Runs on each opening of the route, before it is known whether the registry already has a
    // controller for this class and tag.
    auto* created = new Controller(row.type);
    // Applied to the new object before it is registered, so a live controller that put() returns
    // instead keeps the payment side chosen in it.
    if (row.presetDebit)
        created->selectedPaymentType.set(QStringLiteral("Debit"));
    // A live controller of this type and tag stays registered and is the one the list gets.
    Controller* controller = bx::put<Controller>(created, row.tag);
    // Set on the controller that put() returned, unlike the preset above, so a reused one also
    // gets the flag of the route being opened. For "/creditNoteWithoutStock" this stores false,
    // since the test is whether the optional is set and not its value.
    if (row.withStock)
        controller->isWithStock.set(*row.withStock);
    // The controller travels as a plain QObject pointer, so one list page can accept any of the
    // entry classes and cast back as needed. This requires each Controller to derive from QObject.
    // From here on, use the registered controller and not the created one, since they may differ.
    return screen(row.route,
                  {
                      {QStringLiteral("listTitle"), row.listTitle},
                      {QStringLiteral("typeLabel"), row.typeLabel},
                      {QStringLiteral("formTitle"), optionalValue(row.formTitle)},
                      {QStringLiteral("controller"), QVariant::fromValue(static_cast<QObject*>(controller))},
                      {QStringLiteral("embedded"), false},
                  });
}

template<typename Controller>
Entry entryList(EntryListRow row)
{
    // Copied before the row is moved into the builder, which leaves the original row's texts
    // unspecified. The builder keeps its own row for as long as the route exists and reads it on
    // each opening.
    const QString name = row.route;
    return {bx::Route{name, [row = std::move(row)](const bx::RouteSettings&) { return openEntryList<Controller>(row); },
                      {std::make_shared<AuthMiddleware>()}},
            {}};
}

QVariantMap accountEditValues(const bx::RouteSettings& s)
{
    // An absent customer or entryType comes out invalid and is not set as a property, whereas
    // isCashBankEntry is present as false. The page can thus tell a new account from one given for
    // editing.
    const AccountEditArgs a = readAccountEditArgs(s);
    return {
        {QStringLiteral("customer"), a.customer},
        {QStringLiteral("isCashBankEntry"), a.isCashBankEntry},
        {QStringLiteral("entryType"), optionalValue(a.entryType)},
    };
}

// Accounting reports.

QVariantMap personalLedgerValues(const bx::RouteSettings& s)
{
    // The id has already been parsed, so the page gets a number even when the route carried a
    // text. "/personalLedger" opened with accountId "57" in its query and 12 in its arguments
    // shows 57.
    const PersonalLedgerArgs a = readPersonalLedgerArgs(s);
    return {{QStringLiteral("accountId"), a.accountId}, {QStringLiteral("accountName"), a.accountName}};
}

// Business reports.

void bindEmployeeReport(const bx::RouteSettings&)
{
    // Built again on the next lookup after a removal.
    bx::lazyPut<EmployeeReportController>([] { return new EmployeeReportController; }, QStringLiteral("employee_report"), true);
}

// Builds each entry once, in the order listed, which routes() keeps. Names must be unique, because
// transition() stops at the first match. Only the factories are stored: no screen or controller is
// created until a route is opened. To add a route, use publicScreen only for pages meant to work
// before sign-in, and one of the guarded helpers otherwise.
QList<Entry> buildTable()
{
    // Builds a key and value pair from a literal, which keeps the rows below short. The key must
    // be Latin-1.
    const auto v = [](const char* key, const QVariant& value) { return std::pair<QString, QVariant>(QString::fromLatin1(key), value); };
    // Collects the pairs into the fixed map of a route. A key given twice keeps its last value.
    // "/workReport", for example, gets initialTab 1 and embedded true whatever arguments it is
    // opened with.
    const auto values = [](std::initializer_list<std::pair<QString, QVariant>> list) {
        QVariantMap map;
        for (const auto& [key, value] : list)
            map.insert(key, value);
        return constant(map);
    };
    // Turns the literals of the rows into QString; the texts must stay within Latin-1, or they
    // would come out garbled.
    const auto named = [](const char* name) { return QString::fromLatin1(name); };

    // Rows without a transition use the default one. Where guardedPage is given a name only, the
    // page gets no values and the route's arguments are not passed on to it.
    return {
        // Start, sign-in and public pages.
        publicScreen(named("/"), [] { return new SplashScreen; }),
        publicScreen(named("/under_maintenance"), [] { return new UnderMaintenanceScreen; }),
        publicScreen(named("/login"), [] { return new Login; }),
        publicScreen(named("/garageemail"), [] { return new Email; }),
        publicScreen(named("/selection"), [] { return new Selection; }),
        publicScreen(named("/privacy"), [] { return new PrivacyPolicy(false); }),
        publicScreen(named("/terms"), [] { return new TermsCondition(false); }),

        // Role homes.
        guardedScreen(named("/garage"), [] { return new FirstScreenGarage; }),
        guardedScreen(named("/employee"), [] { return new FirstScreenEmployee; }),
        guardedScreen(named("/shop"), [] { return new FirstScreenShop; }),
        guardedScreen(named("/shopEmployee"), [] { return new RoleHomePage(RoleHomePage::shopEmployee(), RoleHomePage::initialTabFromRoute()); }),
        guardedScreen(named("/customer"), [] { return new FirstScreenUser; }),
        guardedScreen(named("/usedVehicleDealer"), [] { return new RoleHomePage(RoleHomePage::usedVehicleDealer(), RoleHomePage::initialTabFromRoute()); }),
        guardedPage(named("/salesmen")),

        // Profile, business, sessions and settings.
        {bx::Route{named("/profile"), [](const bx::RouteSettings& s) -> QWidget* { return new Profile(readProfileArgs(s).isEmployee); },
                   {std::make_shared<AuthMiddleware>()}},
         {}},
        guardedScreen(named("/businessprofile"), [] { return new BusinessProfile; }),
        guardedPage(named("/branchlist")),
        {bx::Route{named("/branchprofile"),
                   [](const bx::RouteSettings& s) -> QWidget* {
                       // Known so far only to be some registered type, or invalid when no branch
                       // was passed.
                       const QVariant given = readBranchProfileArgs(s).branchData;
                       // The exact metatype is compared because value() would return a
                       // default-constructed branch for any other record, and the page would then
                       // show an empty branch as if it had been given. Another type or no record
                       // gives an empty optional instead.
                       auto* page = new BranchProfile(given.metaType() == QMetaType::fromType<GetBranchListBranchs>()
                                                          ? std::optional<GetBranchListBranchs>(given.value<GetBranchListBranchs>())
                                                          : std::nullopt);
                       // Reads the same settings again to get the property form. A record of
                       // another type is withheld from the constructor above but is still set as
                       // the branchData property.
                       const QVariantMap values = branchProfileValues(s);
                       for (auto it = values.cbegin(); it != values.cend(); ++it) {
                           // Without a branch the value is invalid, and the property stays unset.
                           if (it.value().isValid())
                               page->setProperty(it.key().toUtf8().constData(), it.value());
                       }
                       return page;
                   },
                   {std::make_shared<AuthMiddleware>()}},
         {}},
        guardedPage(named("/partnerlist")),
        guardedScreen(named("/partnerprofile"), [] { return new PartnerProfile; }),
        guardedPage(named("/storebankdetails")),
        guardedScreen(named("/multipleLogout"), [] { return new MultipleLogoutScreen; }, bindMultipleLogout),
        guardedScreen(named("/notification"), [] { return new NotificationPage(false); }),
        guardedPage(named("/notificationSetting"), notificationSettingValues),
        guardedPage(named("/invoiceSetting"), {}, kSlideIn),
        guardedPage(named("/voucherNumberSetting"), voucherNumberSettingValues, kSlideIn),
        guardedScreen(named("/contactus"), [] { return new ContactUsPage(false); }),
        guardedScreen(named("/referEarn"), [] { return new ReferEarnScreen; }),
        guardedScreen(named("/garagereviews"), [] { return new GarageReview(false); }),

        // Masters and business operations.
        guardedScreen(named("/customerlist"), [] { return new CustomerList; }),
        guardedScreen(named("/vehiclelist"), [] { return new VehicleList; }),
        guardedScreen(named("/employeelist"), [] { return new EmployeeList; }),
        attendanceRoute(named("/attendance")),
        guardedScreen(named("/productManage"), [] { return new ShopProductServiceList({.title = QStringLiteral("Product Manage"), .isManageOpenFlow = true, .showServicesTab = true}); }),
        guardedScreen(named("/duepaymentlist"), [] { return new DuePayments; }),
        guardedScreen(named("/manageCommissionList"), [] { return new ManageCommisionList; }),
        guardedScreen(named("/generalCommissionList"), [] { return new GeneralManageCommissionForm; }),
        guardedScreen(named("/commissionReport"), [] { return new CommissionReport(false); }),
        guardedPage(named("/amcPlanList")),
        guardedPage(named("/amcRevenueReport")),
        guardedPage(named("/order")),
        {bx::Route{named("/pdf-viewer"),
                   [](const bx::RouteSettings& s) -> QWidget* {
                       // Reading comes before the allocation, so wrong arguments throw without
                       // leaving a page behind.
                       const PdfViewerArgs a = readPdfViewerArgs(s);
                       // The optionals are passed on as they are; the viewer itself decides what a
                       // missing phone number or amount means.
                       auto* page = new PDFViewerScreen({.pdfUrl = a.pdfUrl, .title = a.title, .pdfDownloadUrl = a.pdfDownloadUrl, .countryCode = a.countryCode,
                                                         .phoneNumber = a.phoneNumber, .qrUrl = a.qrUrl, .dueAmount = a.dueAmount});
                       // Has to match the route name above, since this builder does not go through
                       // a helper that copies it.
                       page->setObjectName(QStringLiteral("/pdf-viewer"));
                       // The same arguments in property form, as the generic pages have them. The
                       // settings have not changed since the first read, so this cannot refuse
                       // what was accepted above.
                       const QVariantMap values = pdfViewerValues(s);
                       for (auto it = values.cbegin(); it != values.cend(); ++it) {
                           // Skips the optionals that were not given: a viewer opened with only
                           // pdfUrl gets that, the default title and an empty pdfDownloadUrl as
                           // properties.
                           if (it.value().isValid())
                               page->setProperty(it.key().toUtf8().constData(), it.value());
                       }
                       return page;
                   },
                   {std::make_shared<AuthMiddleware>()}},
         kSlideIn},

        // Customer pages and marketplace.
        guardedPage(named("/customerjoblist")),
        guardedPage(named("/customervechiclelist")),
        guardedPage(named("/userFavourites"), {}, kSlideIn),
        guardedPage(named("/cart"), values({v("title", QStringLiteral("My Cart")), v("showBackButton", true),
                                            v("shopScreenType", QStringLiteral("cart")), v("initialTab", 0)})),
        guardedPage(named("/wishlist"), values({v("title", QStringLiteral("My Wishlist")), v("showBackButton", true),
                                                v("shopScreenType", QStringLiteral("wishlist")), v("initialTab", 0)})),
        guardedPage(named("/garageShopProfile")),

        // Salesmen.
        guardedPage(named("/salesgaragelist")),
        guardedPage(named("/salesgarageeditlist")),

        // Accounting entries: route, type, tag, Debit preset, with-stock flag, list title, type label, form title.
        entryList<SalesEntryController>({named("/salesEntry"), named("Sales"), {}, false, {}, named("Sales Invoices"), named("Sale"), {}}),
        entryList<PurchaseEntryController>(
            {named("/purchaseEntry"), named("Purchase"), {}, false, {}, named("Purchase Entries"), named("Purchase"), {}}),
        entryList<EstimateSaleEntryController>({named("/estimateSaleEntry"), named("Estimate/Sales Order"), {}, false, {},
                                                named("Estimate/Sales Orders"), named("Estimate/Sales Order"), {}}),
        entryList<EstimatePurchaseEntryController>({named("/estimatePurchaseEntry"), named("Purchase Order"), {}, false, {},
                                                    named("Purchase Orders"), named("Purchase Order"), {}}),
        entryList<CreditNoteController>(
            {named("/creditNote"), named("Credit Note"), {}, false, {}, named("Credit Notes"), named("Credit Note"), {}}),
        entryList<DebitNoteController>(
            {named("/debitNote"), named("Debit Note"), {}, false, {}, named("Debit Notes"), named("Debit Note"), {}}),
        entryList<CreditNoteController>({named("/creditNoteWithStock"), named("Credit Note"), named("credit_with_stock"), false, true,
                                         named("Credit Note With Stock"), named("Credit Note"), named("Credit Note With Stock")}),
        entryList<CreditNoteController>({named("/creditNoteWithoutStock"), named("Credit Note"), named("credit_without_stock"), false,
                                         false, named("Credit Note Without Stock"), named("Credit Note"),
                                         named("Credit Note Without Stock")}),
        entryList<DebitNoteController>({named("/debitNoteWithStock"), named("Debit Note"), named("debit_with_stock"), false, true,
                                        named("Debit Note With Stock"), named("Debit Note"), named("Debit Note With Stock")}),
        entryList<DebitNoteController>({named("/debitNoteWithoutStock"), named("Debit Note"), named("debit_without_stock"), false, false,
                                        named("Debit Note Without Stock"), named("Debit Note"), named("Debit Note Without Stock")}),
        entryList<ExpenseController>(
            {named("/expenseEntry"), named("Expense"), {}, true, {}, named("Expenses Entry"), named("Expense"), {}}),
        entryList<GstExpenseController>(
            {named("/gstExpenseEntry"), named("GstExpense"), {}, true, {}, named("GST Expenses"), named("GstExpense"), {}}),
        entryList<JournalEntryController>(
            {named("/journalEntry"), named("Journal"), {}, false, {}, named("Journal Entries"), named("Journal"), {}}),
        entryList<CashBankController>({named("/cashEntry"), named("Cash"), named("cash"), false, {}, named("Cash Entry"), named("Cash"), {}}),
        entryList<CashBankController>({named("/bankEntry"), named("Bank"), named("bank"), false, {}, named("Bank Entry"), named("Bank"), {}}),
        guardedPage(named("/quickEntry")),
        guardedPage(named("/accountOption"), values({v("mode", QStringLiteral("account_customer"))}), kSlideIn),
        guardedPage(named("/accountEdit"), accountEditValues),

        // Accounting reports.
        guardedPage(named("/cashReport"), values({v("title", QStringLiteral("Cash Report")), v("book", QStringLiteral("cash"))})),
        guardedPage(named("/bankReport"), values({v("title", QStringLiteral("Bank Report")), v("book", QStringLiteral("bank"))})),
        guardedPage(named("/dayBookReport")),
        guardedPage(named("/journalReport")),
        guardedPage(named("/gstReport")),
        guardedPage(named("/stockReport")),
        guardedPage(named("/payableReport"), values({v("reportBalanceType", QStringLiteral("payable"))})),
        guardedPage(named("/receivableReport"), values({v("reportBalanceType", QStringLiteral("receivable"))})),
        guardedPage(named("/balanceSheetReport"), values({v("finalAccountReportType", QStringLiteral("balanceSheet"))})),
        guardedPage(named("/tradingReport"), values({v("finalAccountReportType", QStringLiteral("trading"))})),
        guardedPage(named("/profitLossReport"), values({v("finalAccountReportType", QStringLiteral("profitLoss"))})),
        guardedPage(named("/salesRegisterReport"), values({v("registerType", QStringLiteral("sales"))})),
        guardedPage(named("/purchaseRegisterReport"), values({v("registerType", QStringLiteral("purchase"))})),
        guardedPage(named("/creditNoteWithStockRegisterReport"), values({v("registerType", QStringLiteral("creditNoteWithStock"))})),
        guardedPage(named("/creditNoteWithoutStockRegisterReport"), values({v("registerType", QStringLiteral("creditNoteWithoutStock"))})),
        guardedPage(named("/debitNoteWithStockRegisterReport"), values({v("registerType", QStringLiteral("debitNoteWithStock"))})),
        guardedPage(named("/debitNoteWithoutStockRegisterReport"), values({v("registerType", QStringLiteral("debitNoteWithoutStock"))})),
        guardedPage(named("/accountLedger")),
        guardedPage(named("/personalLedger"), personalLedgerValues),

        // Business reports.
        guardedPage(named("/workReport"), values({v("initialTab", 1), v("embedded", true)})),
        guardedPage(named("/paymentReport"), values({v("initialTab", 2), v("embedded", true)})),
        guardedPage(named("/employeeReport"), {}, {}, bindEmployeeReport),
        guardedPage(named("/reportsDashboard")),

        // WhatsApp.
        guardedPage(named("/whatsappIntegration")),
        guardedPage(named("/whatsappChat")),
        guardedPage(named("/whatsappChatDetail")),
        guardedPage(named("/whatsappWebConnect")),
        guardedPage(named("/whatsappChats")),
        guardedPage(named("/whatsappMessages")),
    };
}

} // namespace

namespace {

const QList<Entry>& table()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // Later calls do not run buildTable again, which also means the guards are not made anew.
    static const QList<Entry> entries = buildTable();
    return entries;
}

} // namespace

const QList<bx::Route>& routes()
{
    // Copied once from the table, in the same order. The guards are held by shared pointers, so a
    // copied route refers to the same guard as its entry. Callers may keep the returned reference.
    static const QList<bx::Route> list = [] {
        QList<bx::Route> out;
        for (const Entry& entry : table())
            out.append(entry.route);
        return out;
    }();
    return list;
}

Transition transition(const QString& routeName)
{
    // Drops one trailing slash, so "/cart/" finds "/cart". The length test keeps the root "/" from
    // becoming an empty name. Only one slash is removed: "/cart//" becomes "/cart/" and matches no
    // entry.
    const QString name = routeName.size() > 1 && routeName.endsWith(QLatin1Char('/')) ? routeName.chopped(1) : routeName;
    for (const Entry& entry : table()) {
        // Compares the whole name, including case. A name with a query string still attached
        // matches nothing, so pass the bare route name.
        if (entry.route.name == name)
            return entry.transition;
    }
    // An unknown name gets the same default transition as an entry that names none, so callers
    // cannot tell the two apart and need no error handling.
    return {};
}

} // namespace AppPages
