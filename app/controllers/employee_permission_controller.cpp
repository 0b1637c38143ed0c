/*
 * Keeps one observable flag per right and answers whether the user may do something. A fixed table
 * gives each right a row, and that row number is also the index of its flag in m_rights; a name
 * index built once from the table turns canonical names and aliases into rows. onInit reads the
 * login type, then either asks the server for an employee's grants or sets every flag for other
 * users. Checks by name consult the login type first, while the named checks read their flag
 * directly; both end in the same denial toast.
 */
#include "app/controllers/employee_permission_controller.h"

#include "app/api/server_call.h"
#include "app/core/constants.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/helper/employee_helper.h"
#include "app/utils/navigation/route_rights.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QHash>

namespace {

// The route guard finds the registered rights through this finder.
[[maybe_unused]] const bool kRouteRightsInstalled = [] {
    // Runs during static initialization, before any controller exists. The lookup is therefore
    // inside the lambda and repeated per call, so a controller registered or removed later is
    // noticed.
    RouteRights::setFinder([]() -> const RouteRightsAccess* { return bx::findOrNull<EmployeePermissionController>(); });
    return true;
}();

struct RightRow {
    const char* name;
    std::vector<const char*> serverAliases; // other names the server may grant it by
    std::vector<const char*> questionAliases; // names only asked by, never granted by
};

// A row's position is its identity: it indexes m_rights and sets the order of rightNames(). Names
// and aliases must be upper-case without outer spaces, because lookups normalize the incoming name
// but not the table. Each must also be unique, since a later insert into the index replaces an
// earlier one. For example, "ADD CUSTOMER" is row 0, and "ADD VEHICLE" and its alias "ADD
// VEHICLES" both lead to row 4.
const std::vector<RightRow>& rows()
{
    static const std::vector<RightRow> table{
        {"ADD CUSTOMER", {}, {}},
        {"VIEW CUSTOMER", {}, {}},
        {"EDIT CUSTOMER", {}, {}},
        {"DELETE CUSTOMER", {}, {}},
        {"ADD VEHICLE", {"ADD VEHICLES"}, {}},
        {"VIEW VEHICLE", {}, {}},
        {"EDIT VEHICLE", {}, {}},
        {"DELETE VEHICLE", {}, {}},
        {"ADD JOB CARD", {}, {}},
        {"EDIT JOB CARD", {}, {}},
        {"CALL TO CUSTOMER", {}, {}},
        {"WHATSAPP TO CUSTOMER", {}, {}},
        {"SHARE PDF TO CUSTOMER", {}, {}},
        {"CHANGE ASSIGN EMPLOYEE", {}, {}},
        {"VIEW HISTORY", {}, {}},
        {"PDF VIEW", {}, {}},
        {"JOB CARD PDF VIEW", {}, {}},
        {"ACTIVITY", {}, {}},
        {"EMAIL", {"GMAIL"}, {}},
        {"CHANGE STATUS", {}, {}},
        {"COMPLAINT JOBSHEET PDF CUSTOMER VISIBLE", {}, {}},
        {"VIEW DASHBOARD", {}, {}},
        {"VIEW MARKETPLACE", {}, {}},
        {"ADD TO CART", {}, {}},
        {"ADD TO WISHLIST", {}, {}},
        {"SELL ITEM", {}, {}},
        {"BUY ITEM", {}, {}},
        {"VIEW ORDER", {}, {}},
        {"UPDATE ORDER STATUS", {}, {}},
        {"ADD PRODUCT", {"ADD PRODUCT SERVICE"}, {"ADD SERVICE"}},
        {"EDIT PRODUCT", {"EDIT PRODUCT SERVICE"}, {"EDIT SERVICE"}},
        {"VIEW PRODUCT", {}, {}},
        {"DELETE PRODUCT", {}, {}},
        {"VIEW SERVICE", {}, {}},
        {"DELETE SERVICE", {}, {}},
        {"VIEW TRANSACTION", {}, {}},
        {"QUICK ENTRY", {}, {}},
        {"CASH ENTRY", {}, {}},
        {"BANK ENTRY", {}, {}},
        {"JOURNAL ENTRY", {}, {}},
        {"GST EXPENSES", {}, {}},
        {"EXPENSE ENTRY", {}, {}},
        {"SALES INVOICE", {}, {}},
        {"PURCHASE INVOICE", {}, {}},
        {"ESTIMATE / SALES ORDER", {"ESTIMATE SALES ORDER"}, {}},
        {"PURCHASE ORDER", {}, {}},
        {"CREDIT NOTE WITH STOCK", {}, {}},
        {"CREDIT NOTE WITHOUT STOCK", {}, {}},
        {"DEBIT NOTE WITH STOCK", {}, {}},
        {"DEBIT NOTE WITHOUT STOCK", {}, {}},
        {"PAYMENT REPORT", {}, {}},
        {"EMPLOYEE REPORT", {}, {}},
        {"DUE PAYMENT", {}, {}},
        {"WORK REPORT", {}, {}},
        {"LEDGER", {}, {}},
        {"STOCK REPORT", {}, {}},
        {"GST REPORT", {}, {}},
        {"CASH REPORT", {}, {}},
        {"BANK REPORT", {}, {}},
        {"DAY BOOK", {}, {}},
        {"JOURNAL REPORT", {}, {}},
        {"SALES REGISTER", {}, {}},
        {"PURCHASE REGISTER", {}, {}},
        {"PAYABLE REPORT", {}, {}},
        {"RECEIVABLE REPORT", {}, {}},
        {"BALANCE SHEET", {}, {}},
        {"TRADING", {}, {}},
        {"PROFIT & LOSS", {}, {}},
        {"AMC REPORTS", {}, {}},
        {"VIEW EMPLOYEE", {}, {}},
        {"ADD EMPLOYEE", {}, {}},
        {"EDIT EMPLOYEE", {}, {}},
        {"DELETE EMPLOYEE", {}, {}},
        {"ATTENDANCE", {}, {}},
        {"COMMISSION REPORT", {}, {}},
        {"ACCOUNT", {}, {}},
        {"GROUP MANAGE", {}, {}},
        {"PRODUCT MANAGE", {}, {}},
        {"WHATSAPP INTEGRATION", {}, {}},
        {"WHATSAPP CONNECT", {}, {}},
        {"WHATSAPP CHATS", {}, {}},
        {"SEND WHATSAPP MESSAGE", {}, {}},
        {"PROFILE", {}, {}},
        {"BUSINESS PROFILE", {}, {}},
        {"BRANCH LIST", {}, {}},
        {"ACCOUNT SETTING", {}, {}},
        {"INVOICE SETTING", {}, {}},
        {"VOUCHER NUMBER SETTING", {}, {}},
        {"BANK DETAILS", {}, {}},
        {"PRIVACY & SECURITY", {}, {}},
        {"TERMS & CONDITIONS", {}, {}},
        {"CONTACT US", {}, {}},
        {"REFER & EARN REWARDS", {}, {}},
        {"BUY VEHICLE", {}, {}},
        {"SELL VEHICLE", {}, {}},
        {"LIST VEHICLE FOR SALE", {}, {}},
        {"MARK AS SOLD", {}, {}},
    };
    return table;
}

// Two maps, because what may be asked is wider than what may be granted: a question about "ADD
// SERVICE" is answered by the "ADD PRODUCT" flag, but a server entry of that name grants nothing.
struct NameIndex {
    QHash<QString, int> granted; // canonical and server names
    QHash<QString, int> asked;   // those and the question-only names
    QStringList canonical;
};

const NameIndex& names()
{
    static const NameIndex index = [] {
        NameIndex out;
        const auto& table = rows();
        for (int i = 0; i < int(table.size()); ++i) {
            const QString name = QString::fromUtf8(table[std::size_t(i)].name);
            out.canonical << name;
            out.granted.insert(name, i);
            for (const char* alias : table[std::size_t(i)].serverAliases)
                out.granted.insert(QString::fromUtf8(alias), i);
        }
        // Copied only after the first loop has filled in every canonical name and server alias;
        // the question-only names are then added to the copy alone.
        out.asked = out.granted;
        for (int i = 0; i < int(table.size()); ++i) {
            for (const char* alias : table[std::size_t(i)].questionAliases)
                out.asked.insert(QString::fromUtf8(alias), i);
        }
        return out;
    }();
    return index;
}

// Gives -1 for an unknown name. The callers in this file use the result as an index without
// testing it, so the literals they pass must be in the table.
int rowOf(const char* canonical) { return names().granted.value(QString::fromUtf8(canonical), -1); }

// " Add Customer " becomes "ADD CUSTOMER", the form the table uses.
QString normalized(const QString& name) { return name.trimmed().toUpper(); }

// Actions of the entry list's desktop toolbar: the voucher type's own route right gates them.
bool isEntryListAction(const QString& key)
{
    return key == QLatin1String("ADD TRANSACTION") || key == QLatin1String("EDIT TRANSACTION");
}

} // namespace

EmployeePermissionController::EmployeePermissionController(QObject* parent) : QObject(parent)
{
    // One flag per table row, in table order, all false until the rights are known. The vector is
    // not resized afterwards, and each flag has its own allocation, so pointers from permissionRx
    // stay valid as long as the controller lives.
    const int count = int(rows().size());
    m_rights.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        m_rights.push_back(std::make_unique<bx::Rx<bool>>(false));
}

EmployeePermissionController::~EmployeePermissionController() = default;

const QStringList& EmployeePermissionController::rightNames() { return names().canonical; }

bool EmployeePermissionController::permission(const QString& canonicalName) const
{
    const bx::Rx<bool>* rx = permissionRx(canonicalName);
    return rx && rx->value();
}

// The name is matched exactly, without the trimming and upper-casing of hasPermissionName. Server
// aliases work too: "GMAIL" yields the flag of "EMAIL". Question-only names such as "ADD SERVICE"
// yield nullptr.
const bx::Rx<bool>* EmployeePermissionController::permissionRx(const QString& canonicalName) const
{
    const int row = names().granted.value(canonicalName, -1);
    return row < 0 ? nullptr : m_rights[std::size_t(row)].get();
}

void EmployeePermissionController::onInit()
{
    // Detached, so onInit does not wait for the server; checks made before the answer see the
    // initial false flags.
    bx::startDetached(_initializePermissions(), QStringLiteral("initialize employee permissions"));
}

QCoro::Task<void> EmployeePermissionController::_initializePermissions()
{
    const bool employee = co_await bx::ownedBy(this, EmployeeHelper::isEmployeeUser());
    // Must be set before m_loginTypeKnown. In the opposite order, an observer reacting to the
    // second flag would see a known login type with no restriction, and hasPermissionName would
    // briefly allow an employee everything.
    isRestrictedEmployee.set(employee);
    m_loginTypeKnown.set(true);
    // Other users need their flags set as well, although hasPermissionName allows them without
    // looking: permission(), permissionRx() and the named checks read the flags directly.
    if (employee)
        co_await fetchPermissionList();
    else
        _setAllPermissions(true);
}

QCoro::Task<void> EmployeePermissionController::fetchPermissionList()
{
    // Held in a local, so it lasts across the request and the flag updates until the coroutine
    // ends.
    const auto loading = m_loads.start();
    const auto reply = co_await serverCall<CehckPermissionEntity>(this, {.endpoint = QStringLiteral("check_permission")});
    // Rights fail closed: anything but the server's granted list denies them all.
    if (reply.ok())
        _updatePermissionFlags(reply->permission.value_or(QList<CehckPermissionPermission>()));
    else
        _setAllPermissions(false);
}

void EmployeePermissionController::_setAllPermissions(bool value)
{
    for (auto& right : m_rights)
        right->set(value);
}

// Collects the whole result before touching a flag. A right missing from the new list becomes
// false, and one that stays granted does not pass through false on the way, which observers would
// see. An entry named "Gmail" normalizes to "GMAIL" and sets the row of "EMAIL".
void EmployeePermissionController::_updatePermissionFlags(const QList<CehckPermissionPermission>& groups)
{
    std::vector<bool> granted(m_rights.size(), false);
    for (const CehckPermissionPermission& group : groups) {
        for (const auto& entry : group.permissionType.value_or(QList<CehckPermissionPermissionPermissionType>())) {
            // Entries can only add rights: one that is not true is skipped and does not cancel a
            // grant of the same right elsewhere in the list.
            if (entry.checkSubPermission != true)
                continue;
            // A missing or unknown name gives -1 and is ignored.
            const int row = names().granted.value(normalized(entry.name.value_or(QString())), -1);
            if (row >= 0)
                granted[std::size_t(row)] = true;
        }
    }
    for (std::size_t i = 0; i < m_rights.size(); ++i)
        m_rights[i]->set(granted[i]);
}

bool EmployeePermissionController::hasPermissionName(const QString& name) const
{
    // An employee is denied until the login type and then the rights are known.
    if (!m_loginTypeKnown.value())
        return false;
    // Unrestricted users get true for any name, even one that is not in the table.
    if (!isRestrictedEmployee.value())
        return true;
    const QString key = normalized(name);
    // Handled before the general lookup because the flag alone is not enough: the main branch must
    // be active too. permission("BRANCH LIST") reports just the flag.
    if (key == QLatin1String("BRANCH LIST"))
        return m_rights[std::size_t(rowOf("BRANCH LIST"))]->value() && BranchChangeHelper::isMainBranchActive();
    const int row = names().asked.value(key, -1);
    if (row >= 0)
        return m_rights[std::size_t(row)]->value();
    // Reached only by names without a row. The two entry list actions pass; any other name, a
    // misspelt one included, is denied to an employee.
    return isEntryListAction(key);
}

QString EmployeePermissionController::deniedMessage(const QString& action) { return EmployeeHelper::permissionDeniedMessage(action); }

// The toast appears only on denial, so a caller can use the result directly as its condition to go
// on.
bool EmployeePermissionController::checkPermission(QWidget* context, bool allowed, const QString& action) const
{
    if (allowed)
        return true;
    ModernToast::showError(deniedMessage(action), context, {.title = QString::fromLatin1(kDeniedTitle)});
    return false;
}

bool EmployeePermissionController::checkPermissionByName(QWidget* context, const QString& name) const
{
    // The lower-cased name doubles as the action in the toast: "ADD CUSTOMER" is shown as "add
    // customer".
    return checkPermission(context, hasPermissionName(name), name.toLower());
}

// Reads the flag without looking at the login type. That works for unrestricted users because
// _initializePermissions sets all their flags; until then this denies them as well.
bool EmployeePermissionController::checkRight(QWidget* context, int row, const char* action) const
{
    return checkPermission(context, m_rights[std::size_t(row)]->value(), QString::fromUtf8(action));
}

// Defines one public check per right. The row is looked up on the first call and kept in a static,
// which is sound because the table does not change while the program runs. Right has to match a
// table name exactly; Action is only the wording for the toast.
#define BX_NAMED_CHECK(Method, Right, Action)                                                      \
    bool EmployeePermissionController::Method(QWidget* context) const                              \
    {                                                                                              \
        static const int row = rowOf(Right);                                                       \
        return checkRight(context, row, Action);                                                   \
    }

BX_NAMED_CHECK(checkAddCustomerPermission, "ADD CUSTOMER", "add customers")
BX_NAMED_CHECK(checkEditCustomerPermission, "EDIT CUSTOMER", "edit customers")
BX_NAMED_CHECK(checkAddVehiclePermission, "ADD VEHICLE", "add vehicles")
BX_NAMED_CHECK(checkEditVehiclePermission, "EDIT VEHICLE", "edit vehicles")
BX_NAMED_CHECK(checkAddJobCardPermission, "ADD JOB CARD", "add job cards")
BX_NAMED_CHECK(checkEditJobCardPermission, "EDIT JOB CARD", "edit job cards")
BX_NAMED_CHECK(checkCallToCustomerPermission, "CALL TO CUSTOMER", "call customers")
BX_NAMED_CHECK(checkWhatsAppToCustomerPermission, "WHATSAPP TO CUSTOMER", "send WhatsApp messages")
BX_NAMED_CHECK(checkSharePdfToCustomerPermission, "SHARE PDF TO CUSTOMER", "share PDF to customers")
BX_NAMED_CHECK(checkChangeAssignEmployeePermission, "CHANGE ASSIGN EMPLOYEE", "change assigned employee")
BX_NAMED_CHECK(checkViewHistoryPermission, "VIEW HISTORY", "view history")
BX_NAMED_CHECK(checkPdfViewPermission, "PDF VIEW", "view PDF")
BX_NAMED_CHECK(checkJobCardPdfViewPermission, "JOB CARD PDF VIEW", "view job card PDF")
BX_NAMED_CHECK(checkActivityPermission, "ACTIVITY", "view activity")
BX_NAMED_CHECK(checkEmailPermission, "EMAIL", "send email")
BX_NAMED_CHECK(checkChangeStatusPermission, "CHANGE STATUS", "change status")
BX_NAMED_CHECK(checkAddProductServicePermission, "ADD PRODUCT", "add items")
BX_NAMED_CHECK(checkEditProductServicePermission, "EDIT PRODUCT", "edit items")

#undef BX_NAMED_CHECK

EmployeePermissionController* EmployeePermissionController::to() { return bx::find<EmployeePermissionController>(); }

// Uses findOrNull because to() throws when no controller is registered, and callers here must get
// an answer either way.
bool EmployeePermissionController::registeredAllows(const QString& name)
{
    if (const auto* rights = bx::findOrNull<EmployeePermissionController>())
        return rights->hasPermissionName(name);
    // No instance to ask: an employee is still denied, everyone else is not restricted.
    return EmployeeHelper::storedLoginAllowsWithoutRights();
}
