/*
 * Turns a commission reply into the texts, charts and panels of a report screen and carries out
 * what is tapped there. Free functions reduce a reply or a row to plain text and chart items; the
 * screen wraps them as callbacks for a generic list, which shares the screen's report controller
 * and scroll controller. The employee panel and the charts follow that controller and rebuild when
 * its reply changes, the panel also when another employee is selected. A tap on an employee card
 * goes back to the controller as a selection. Forms open as a second page of a stack, so the list
 * stays alive behind them. Callbacks that need the screen hold it weakly, because they can outlive
 * it.
 */
#include "app/widget/screen/commission_report/ui/commission_report.h"

#include "app/models/json/number_text.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/commission_report/generic/generic_commission_report_list.h"
#include "app/widget/screen/due_payment/controllers/due_payment_values.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace commission_report {

namespace {

// Opaque ARGB colours, handed out by position. paletteColor wraps with a literal 6, so a change of
// length has to be made there too.
constexpr QRgb kPalette[6] = {0xFF3B82F6, 0xFF10B981, 0xFF8B5CF6, 0xFFF59E0B, 0xFFEC4899, 0xFF06B6D4};

// Blank text counts as missing, so a chain of fallbacks moves on to its next choice instead of
// showing an empty title.
std::optional<QString> trimmedOrNone(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// A missing id becomes "", which panelEntries relies on: it compares ids only when the selected id
// is not empty, so an entry without an id is not taken for the selected one.
QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); }

// The chart's amount text: the symbol and the decimal's own text (".0" for a whole one).
QString chartMoney(double value) { return CurrencyHelper::formatAmountWithCurrency(bx::json::doubleText(value)); }

// Unlike chartMoney this drops a whole amount's decimals: 1500 goes in as "1500.0" and comes out
// as "1500" before the currency is added, while 1500.5 becomes "1500.50". No value reads as 0.
QString tidyMoney(std::optional<double> value)
{
    return CurrencyHelper::formatAmountWithCurrency(CommissionReportListBase::normaliseAmount(bx::json::doubleText(value.value_or(0))));
}

// The fields the due payments' row texts read, from a commission row.
due_payment::Row asDueRow(const Row& row)
{
    // Copies just what the row texts need, so a new rule there that reads another field needs that
    // field added here. The nested parts are created only when the source has them, which keeps
    // "no product" distinct from "a product without a name".
    due_payment::Row due;
    due.vehicleId = row.vehicleId;
    due.serviceName = row.serviceName;
    if (row.shopproduct) {
        due.shopproduct.emplace();
        due.shopproduct->name = row.shopproduct->name;
        due.shopproduct->brandManufacturer = row.shopproduct->brandManufacturer;
    }
    if (row.vehicleInfo) {
        due.vehicleInfo.emplace();
        due.vehicleInfo->vehicleNumber = row.vehicleInfo->vehicleNumber;
        due.vehicleInfo->vehicleName = row.vehicleInfo->vehicleName;
        due.vehicleInfo->vehicleVariant = row.vehicleInfo->vehicleVariant;
        due.vehicleInfo->companyBrand = row.vehicleInfo->companyBrand;
    }
    return due;
}

// The commission to show for one service or product line, which may be split among several
// employees. With entries 4 → 50 and 7 → 80, employee 7 gives "80"; no employee, or one that is
// not listed, gives the first entry's "50". A line without entries gives "0".
template <class Entry>
QString commissionOf(const std::optional<QList<Entry>>& entries, std::optional<qint64> employeeId)
{
    if (!entries || entries->isEmpty())
        return CommissionReportListBase::normaliseAmount(QStringLiteral("0.0"));
    const Entry* chosen = &entries->first();
    if (employeeId) {
        for (const Entry& e : *entries) {
            // Both sides are optionals, but employeeId holds a value here, so an entry without an
            // id cannot match.
            if (e.employeeId == employeeId) {
                chosen = &e;
                break;
            }
        }
    }
    return CommissionReportListBase::normaliseAmount(bx::json::doubleText(chosen->commission.value_or(0)));
}

} // namespace

// In C++ the remainder keeps the sign of the dividend, hence the second step: 7 gives 1, and -1
// gives -1, then 5, which is still a valid index.
QColor paletteColor(int position) { return QColor::fromRgba(kPalette[((position % 6) + 6) % 6]); }

// Slices for the share chart, in the order of the reply. Colour and fallback name come from the
// position in the reply, not among the kept slices: if the second of three employees earned
// nothing, the third still gets colour 2 and, when unnamed, "Employee 3".
QList<ChartItem> shareItems(const Reply& reply)
{
    QList<ChartItem> items;
    const QList<EmployeeTotals> list = reply.employeeWiseCount.value_or(QList<EmployeeTotals>());
    for (int i = 0; i < list.size(); ++i) {
        const double value = list[i].totalCommission.value_or(0);
        // Written as a negated test so that a NaN is dropped along with zero and negative amounts,
        // none of which can be drawn as a slice.
        if (!(value > 0))
            continue;
        items.append({.label = list[i].employeeName.value_or(QStringLiteral("Employee ") + QString::number(i + 1)),
                      .value = value,
                      .color = paletteColor(i),
                      .displayValue = chartMoney(value)});
    }
    return items;
}

// Up to five employees by falling commission. The sort works on a copy and is stable, so equal
// amounts keep the order of the reply. Colours follow the rank here, so one employee can have a
// different colour in shareItems. Zero amounts are kept, which means a reply with employees but no
// commission still yields bars.
QList<ChartItem> topEarners(const Reply& reply)
{
    QList<EmployeeTotals> list = reply.employeeWiseCount.value_or(QList<EmployeeTotals>());
    std::stable_sort(list.begin(), list.end(),
                     [](const EmployeeTotals& a, const EmployeeTotals& b) { return a.totalCommission.value_or(0) > b.totalCommission.value_or(0); });
    QList<ChartItem> items;
    for (int r = 0; r < list.size() && r < 5; ++r) {
        const double value = list[r].totalCommission.value_or(0);
        items.append({.label = list[r].employeeName.value_or(QStringLiteral("Emp ") + QString::number(r + 1)),
                      .value = value,
                      .color = paletteColor(r),
                      .displayValue = chartMoney(value)});
    }
    return items;
}

// The employees to offer as cards: those of the reply without the one already selected. An empty
// selection leaves nobody out, and a missing reply or list gives an empty result.
QList<EmployeeTotals> panelEntries(const std::optional<Reply>& reply, const QString& selectedEmployeeId)
{
    QList<EmployeeTotals> kept;
    if (!reply || !reply->employeeWiseCount)
        return kept;
    for (const EmployeeTotals& e : *reply->employeeWiseCount) {
        if (!selectedEmployeeId.isEmpty() && idText(e.employeeId) == selectedEmployeeId)
            continue;
        kept.append(e);
    }
    return kept;
}

// Finds an employee's totals from the text form of the id, the reverse of what _buildEmployeeList
// does when it makes the cards. Ids are compared as numbers; the first match wins.
std::optional<EmployeeTotals> totalsFor(const std::optional<Reply>& reply, const QString& id)
{
    if (!reply || !reply->employeeWiseCount)
        return std::nullopt;
    bool ok = false;
    const qint64 wanted = id.toLongLong(&ok);
    for (const EmployeeTotals& e : *reply->employeeWiseCount) {
        // Text that is not a number, such as the "" of an employee without an id, looks for the
        // entry that has no id either. "12" looks for 12.
        if (ok ? e.employeeId == wanted : !e.employeeId)
            return e;
    }
    return std::nullopt;
}

// One entry per service of the job, with amounts as bare number texts; the currency is added when
// they are drawn. A missing list gives no lines, a missing price reads as 0, and the commission is
// the given employee's share as commissionOf picks it.
QList<LineText> serviceLines(const Row& row, std::optional<qint64> employeeId)
{
    QList<LineText> lines;
    for (const auto& line : row.jobsheetService.value_or(QList<GarageShopEmployeeCommissionReportDataJobsheetService>())) {
        lines.append({.name = line.serviceName.value_or(QStringLiteral("Unknown Service")),
                      .price = CommissionReportListBase::normaliseAmount(bx::json::doubleText(line.price.value_or(0))),
                      .commission = commissionOf(line.employeeCommission, employeeId)});
    }
    return lines;
}

// The same for the parts of the job. It is a separate function because the two lists have
// different element types and name their text differently (name here, serviceName there).
QList<LineText> productLines(const Row& row, std::optional<qint64> employeeId)
{
    QList<LineText> lines;
    for (const auto& line : row.jobsheetProduct.value_or(QList<GarageShopEmployeeCommissionReportDataJobsheetProduct>())) {
        lines.append({.name = line.name.value_or(QStringLiteral("Unknown Part")),
                      .price = CommissionReportListBase::normaliseAmount(bx::json::doubleText(line.price.value_or(0))),
                      .commission = commissionOf(line.employeeCommission, employeeId)});
    }
    return lines;
}

// The vehicle texts and the item label are worked out by the due payments' rules, so both reports
// word a row alike. The row is converted for each call; nothing is cached, and the result depends
// on coreBusiness as it stands in this object.
QString RowTexts::vehicleNumber(const Row& row) const { return due_payment::RowTexts{coreBusiness}.vehicleNumber(asDueRow(row)); }
std::optional<QString> RowTexts::vehicleName(const Row& row) const { return due_payment::RowTexts{coreBusiness}.vehicleName(asDueRow(row)); }
std::optional<QString> RowTexts::vehicleModel(const Row& row) const { return due_payment::RowTexts{coreBusiness}.vehicleVariant(asDueRow(row)); }
std::optional<QString> RowTexts::companyBrand(const Row& row) const { return due_payment::RowTexts{coreBusiness}.vehicleBrand(asDueRow(row)); }
QString RowTexts::itemLabel(const Row& row) const { return due_payment::RowTexts{coreBusiness}.historyTitle(asDueRow(row)); }

// The first usable text wins: product name, service name, a fixed title for the kind of business,
// vehicle number, then "History". A product named "  " with the service "Wash" gives "Wash". The
// vehicle number is reached only when the business is neither a product nor a service-only one.
QString RowTexts::historyTitle(const Row& row) const
{
    if (const auto name = trimmedOrNone(row.shopproduct ? row.shopproduct->name : std::nullopt))
        return *name;
    // serviceName is not an optional text like its neighbours: it has its own isEmpty and text(),
    // so it is turned into a string here before the blank test.
    const QString service = row.serviceName.isEmpty() ? QString() : row.serviceName.text().trimmed();
    if (!service.isEmpty())
        return service;
    if (CoreBusinessFlowHelper::isProductFlow(coreBusiness))
        return QStringLiteral("Product History");
    if (CoreBusinessFlowHelper::isServiceOnlyFlow(coreBusiness))
        return QStringLiteral("Service History");
    return trimmedOrNone(row.vehicleInfo ? row.vehicleInfo->vehicleNumber : std::nullopt).value_or(QStringLiteral("History"));
}

// The row's amount is its total commission, as the decimal's own text without a currency; a row
// without one gives "0".
QString billAmount(const Row& row) { return row.totalCommission ? bx::json::doubleText(*row.totalCommission) : QStringLiteral("0"); }

// Missing and empty names are skipped before joining, so they leave no stray separators: "Asha",
// "", "Ravi" gives "Asha, Ravi".
QString assignedEmployeeNames(const Row& row)
{
    QStringList names;
    for (const auto& e : row.assigneemployee.value_or(QList<GarageShopEmployeeCommissionReportDataAssigneemployee>())) {
        if (e.employeeName && !e.employeeName->isEmpty())
            names.append(*e.employeeName);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace commission_report

using namespace commission_report;

namespace {

// Reads one customer field through a pointer to member, so the test for a missing customer stands
// in one place. The unary * binds tighter than .*, so the customer is unwrapped first and the
// field is picked from it.
std::optional<QString> customer(const Row& r, std::optional<QString> GarageShopEmployeeCommissionReportDataShopcustomer::*field)
{
    return r.shopcustomer ? *r.shopcustomer.*field : std::nullopt;
}

// For record fields where no value and an empty text must not be mixed up: an empty label is
// passed on as absent.
std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

// The label is made without a parent; the layout it is added to gives it one and with it an owner.
// The object name is how a label can be found or styled later.
QLabel* label(const QString& text, const QString& style, const QString& name)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setStyleSheet(style);
    return l;
}

// The record for viewing. Its vehicleNumber carries the row's item label, which depends on the
// kind of business, so the row texts have to be passed in.
PdfRecord pdfRecord(const Row& r, const RowTexts& texts)
{
    return {.countryCode = customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::countryCode),
            .estimateNumber = r.estimateNumber,
            .invoiceNumber = r.invoiceNumber,
            .pdfUrl = r.invoiceUrl,
            .jobCardNumber = r.jobCardNumber,
            .phoneNumber = customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::phoneno),
            .status = r.status,
            .customerName = customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::username),
            .vehicleNumber = nonEmpty(texts.itemLabel(r)),
            .invoiceDownloadUrl = r.invoiceDownloadUrl,
            .qrUrl = r.qrUrl};
}

// The pointer and the row are taken by value because a coroutine keeps its own copies of such
// parameters, while references could dangle once it is suspended. The screen may be closed during
// the wait, so both callbacks test it again.
QCoro::Task<> viewPdf(QPointer<CommissionReport> self, Row r)
{
    if (!self)
        co_return;
    co_await CardActionHelper::handlePdfView(
        pdfRecord(r, self->rowTexts()), false,
        [self](QWidget* viewer) {
            // showDesktopForm takes the viewer over. With the screen gone nobody else would own
            // it, so it is deleted here.
            if (self)
                self->showDesktopForm(viewer);
            else
                delete viewer;
        },
        [self] {
            if (self)
                self->_closeForm();
        });
}

QCoro::Task<> sharePdf(Row r)
{
    // Sharing works without the screen, so there are no row texts at hand: vehicleNumber is the
    // plain number from the vehicle, not the item label of pdfRecord. The download and QR
    // addresses are left unset.
    PdfRecord record{.countryCode = customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::countryCode),
                     .estimateNumber = r.estimateNumber,
                     .invoiceNumber = r.invoiceNumber,
                     .pdfUrl = r.invoiceUrl,
                     .jobCardNumber = r.jobCardNumber,
                     .phoneNumber = customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::phoneno),
                     .status = r.status,
                     .customerName = customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::username),
                     .vehicleNumber = r.vehicleInfo ? r.vehicleInfo->vehicleNumber : std::nullopt};
    co_await CardActionHelper::handlePdfShareWhatsApp(record);
}

// Tests the screen before calling its member, so a tap handled after the screen has closed does
// nothing.
QCoro::Task<> history(QPointer<CommissionReport> self, Row r)
{
    if (self)
        co_await self->_handleHistory(std::move(r));
}

} // namespace

// ---- the screen ----

CommissionReport::CommissionReport(bool hideScaffold, QWidget* parent) : QWidget(parent), m_hideScaffold(hideScaffold), m_scroll(new ScrollController(this))
{
    setObjectName(QStringLiteral("commissionReport"));
    // The employees are passed as a function, not as a list, so the controller can ask for them
    // when it needs them instead of keeping what was loaded when the screen opened.
    m_controller = bx::screenController<CommissionReportController>([] { return new CommissionReportController(&CommissionReport::employeeListValue); });
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    CommissionReportController* c = m_controller;
    // The callbacks below are stored in the list and in connections. A plain this would dangle
    // there if one of them ran after the screen was destroyed.
    const QPointer<CommissionReport> self(this);
    using Get = CardActionHelper::Get<Row>;
    const Get phone = [](const Row& r) { return customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::phoneno); };
    const Get code = [](const Row& r) { return customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::countryCode); };
    const Get email = [](const Row& r) { return customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::email); };
    // A missing id is passed on as an empty text, not as no value.
    const Get rowId = [](const Row& r) { return r.id ? std::optional<QString>(QString::number(*r.id)) : std::optional<QString>(QString()); };

    typename List::Args a;
    a.title = QStringLiteral("Commission Report");
    a.controller = c;
    a.scrollController = m_scroll;
    a.hideScaffold = hideScaffold;
    a.billAmountLabel = billAmountLabel();
    // The job count is widened to double because the three totals share one getter type. No reply,
    // or a reply without the count, gives no value rather than 0.
    a.getTotalJobsheet = [](const std::optional<Reply>& r) { return r && r->totalJobsheet ? std::optional<double>(double(*r->totalJobsheet)) : std::nullopt; };
    a.getTotalAmount = [](const std::optional<Reply>& r) { return r ? r->totalAmount : std::nullopt; };
    a.getTotalCommission = [](const std::optional<Reply>& r) { return r ? r->totalCommission : std::nullopt; };
    a.getBillAmount = &commission_report::billAmount;
    a.buildCommissionDetails = [self](const Row& r) -> QWidget* { return self ? self->_buildCommissionDetails(r) : nullptr; };
    // The two panel builders return an empty widget when the screen is gone, so their caller gets
    // something to place. The details builder above may return null, which it also does for a row
    // without lines.
    a.buildCharts = [self]() -> QWidget* { return self ? self->_buildCharts() : new QWidget; };
    a.buildEmployeeList = [self]() -> QWidget* { return self ? self->_buildEmployeeList() : new QWidget; };
    a.getId = [](const Row& r) { return r.id ? QString::number(*r.id) : QString(); };
    // rowTexts() is asked again on each call instead of being captured, so a change in the kind of
    // business shows the next time a row is drawn.
    a.getVehicleNumber = [self](const Row& r) { return std::optional<QString>(self ? self->rowTexts().vehicleNumber(r) : QString()); };
    a.getVehicleName = [self](const Row& r) { return self ? self->rowTexts().vehicleName(r) : std::nullopt; };
    a.getVehicleModel = [self](const Row& r) { return self ? self->rowTexts().vehicleModel(r) : std::nullopt; };
    a.getCompanyBrand = [self](const Row& r) { return self ? self->rowTexts().companyBrand(r) : std::nullopt; };
    a.getOwnerName = [](const Row& r) {
        return std::optional<QString>(customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::username).value_or(QStringLiteral("Unknown Customer")));
    };
    a.getStatus = [](const Row& r) { return r.status.value_or(QStringLiteral("Unknown")); };
    a.getCountryCode = [](const Row& r) { return std::optional<QString>(customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::countryCode).value_or(QString())); };
    a.getOwnerMobileNumber = [](const Row& r) { return std::optional<QString>(customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::phoneno).value_or(QString())); };
    a.getAssignedEmployeeName = [](const Row& r) { return std::optional<QString>(assignedEmployeeNames(r)); };
    a.getBillingDate = [](const Row& r) { return r.createdDate; };
    a.getTimeAgo = [](const Row& r) { return r.createdDate; };
    a.onCall = [phone, code](Row r) { return CardActionHelper::handleCall(std::move(r), phone, code); };
    a.onWhatsApp = [phone, code, rowId](Row r) { return CardActionHelper::handleWhatsApp(std::move(r), code, rowId, phone, QStringLiteral("inquiry")); };
    a.onEmail = [email](Row r) { return CardActionHelper::handleEmail(std::move(r), email); };
    a.onPdfView = [self](Row r) { return viewPdf(self, std::move(r)); };
    a.onPdfShare = [](Row r) { return sharePdf(std::move(r)); };
    a.onHistory = [self](Row r) { return history(self, std::move(r)); };
    // The arguments hold the controller and the scroll controller as bare pointers, so both have
    // to exist by now. The list has no parent yet; adding it to the stack supplies one.
    m_list = new List(std::move(a));
    m_stack->addWidget(m_list);
    // The row texts follow the business's kind, which may arrive after the rows.
    if (auto* profile = bx::findOrNull<ProfileDetailController>()) {
        // The screen is the context object, so Qt drops the connection with it. m_list is tested
        // separately because the destructor removes the list while the rest of the screen still
        // exists.
        connect(profile->coreBusinessController, &TextEditingController::textChanged, this, [self] {
            if (self && self->m_list)
                self->m_list->rowsChanged();
        });
    }
}

CommissionReport::~CommissionReport()
{
    // The list lets go of the scroll controller, which goes with this page after it.
    delete m_list;
    m_list = nullptr;
}

// A snapshot of the known employees as untyped maps, so the report controller need not know the
// employee type. It is passed to the controller as a plain function, so it can use nothing of a
// particular screen.
QList<QVariantMap> CommissionReport::employeeListValue()
{
    QList<QVariantMap> list;
    try {
        auto* lists = bx::screenController<CustomListController>();
        for (const EmployeeListData& e : lists->employeeList.peek()) {
            QVariantMap map;
            // The keys are inserted even when the value is missing, with an invalid QVariant, so a
            // reader finds the same three keys in each map.
            map.insert(QStringLiteral("id"), e.id ? QVariant(*e.id) : QVariant());
            map.insert(QStringLiteral("name"), e.username ? QVariant(*e.username) : QVariant());
            map.insert(QStringLiteral("mobileNumber"), e.phoneno ? QVariant(*e.phoneno) : QVariant());
            list.append(map);
        }
    } catch (const std::exception& e) {
        // A failure is logged and gives an empty list, even if some employees had been added
        // already, so the report still opens without its employee choices.
        AppLogger::e(QStringLiteral("Error getting employee list: ") + QString::fromUtf8(e.what()));
        return {};
    }
    return list;
}

// No profile controller, a blank text and an exception all come out as no value, so callers have
// one case to handle for an unknown kind of business.
std::optional<QString> CommissionReport::coreBusiness() const
{
    try {
        auto* profile = bx::findOrNull<ProfileDetailController>();
        if (!profile)
            return std::nullopt;
        const QString text = profile->coreBusinessText().trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Shows a form in place of the list, under a header whose back button closes it. The form becomes
// a child of the new page and is destroyed with it, so the caller must not delete it.
void CommissionReport::showDesktopForm(QWidget* form)
{
    // Closing first keeps to one form page: the members below remember a single page, and an
    // earlier one would stay in the stack with nothing pointing to it.
    _closeForm();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("commissionReportFormPage"));
    page->setStyleSheet(QStringLiteral("#commissionReportFormPage { background: white; }"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    const QPointer<CommissionReport> self(this);
    column->addWidget(new WebPageHeader({.title = QStringLiteral("Commission Report"),
                                         .breadcrumbs = {QStringLiteral("Home"), QStringLiteral("Commission Report")},
                                         .onBack = [self] {
                                             if (self)
                                                 self->_closeForm();
                                         }}));
    // The stretch gives the form the height the header leaves over.
    column->addWidget(form, 1);
    m_desktopForm = form;
    m_formPage = page;
    m_stack->addWidget(page);
    // Adding a page to a stack that already has one does not bring it to the front, so it is
    // selected explicitly.
    m_stack->setCurrentWidget(page);
}

// Returns to the list; with no form open it just selects the list again, so it can be called at
// any time once the list exists.
void CommissionReport::_closeForm()
{
    if (m_formPage) {
        m_stack->removeWidget(m_formPage);
        m_formPage->hide();
        // Deleted later, not at once: the call can come from the back button inside this very
        // page, whose handler is still running. Hiding it takes it off the screen until then.
        m_formPage->deleteLater();
    }
    m_formPage = nullptr;
    m_desktopForm = nullptr;
    m_stack->setCurrentWidget(m_list);
}

QCoro::Task<void> CommissionReport::_handleHistory(Row row)
{
    // Worked out before the row is moved into the calls below, after which its fields can no
    // longer be relied on.
    const QString title = rowTexts().historyTitle(row);
    using Get = CardActionHelper::Get<Row>;
    // Without a vehicle the history is looked up by customer, under the customer's name, or under
    // the row's title when there is no name. A missing customer id is passed as an empty text.
    if (!row.vehicleId) {
        const Get id = [](const Row& r) { return std::optional<QString>(r.customerId ? QString::number(*r.customerId) : QString()); };
        const Get named = [title](const Row& r) {
            return std::optional<QString>(customer(r, &GarageShopEmployeeCommissionReportDataShopcustomer::username).value_or(title));
        };
        co_await CardActionHelper::handleHistoryForCustomer<Row>(this, std::move(row), id, named);
        co_return;
    }
    // The vehicle id can be read without a test because rows lacking one have returned above.
    const Get id = [](const Row& r) { return std::optional<QString>(QString::number(*r.vehicleId)); };
    const Get named = [title](const Row&) { return std::optional<QString>(title); };
    co_await CardActionHelper::handleHistory<Row>(this, std::move(row), id, named);
}

// An id that is not in the map counts as closed, so the first call opens it: missing reads as
// false and true is stored.
void CommissionReport::toggleDetails(const QString& id)
{
    m_expanded->update([&id](QMap<QString, bool>& open) { open[id] = !open.value(id, false); });
}

// ---- the panels ----

QWidget* CommissionReport::_buildEmployeeCard(const QString& name, const QString& id, std::function<void()> onTap)
{
    // The figures are read once, as the card is built, and stay as they are; _buildEmployeeList
    // makes new cards when the reply changes. Without a reply or a matching entry the card shows
    // zeros.
    const std::optional<EmployeeTotals> totals = totalsFor(m_controller ? m_controller->reportData.peek() : std::nullopt, id);
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("employeeCard_") + id);
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #E5E7EB; border-radius: 12px; text-align: left; }"
                                       "QPushButton:hover { border-color: #93C5FD; } QPushButton:focus { border: 2px solid #3B82F6; }"));
    card->setMinimumHeight(64);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    auto* nameLabel = label(name, QStringLiteral("font-size: 14px; font-weight: 600; color: #111827; border: none;"), QStringLiteral("employeeCardName"));
    nameLabel->setMinimumWidth(60);
    // With its width hint ignored, a long name cannot widen the card or push the amounts out. It
    // gets its share of the row, 2 parts against 1 for each figure, but no less than 60 px.
    nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(nameLabel, 2);
    const auto pair = [](const QString& caption, const QString& value) {
        auto* box = new QWidget;
        // The card is a button with widgets laid over it. Letting mouse events through makes a
        // click on a caption or a figure reach the button; the name label gets the same treatment
        // below.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(label(caption, QStringLiteral("font-size: 11px; color: #6B7280; border: none;"), QStringLiteral("caption")));
        column->addWidget(label(value, QStringLiteral("font-size: 13px; font-weight: 600; color: #111827; border: none;"), QStringLiteral("value_") + caption));
        return box;
    };
    row->addWidget(pair(QStringLiteral("Vehicle"), QString::number(totals ? totals->jobsheetCount.value_or(0) : 0)), 1);
    row->addWidget(pair(QStringLiteral("Billing"), tidyMoney(totals ? totals->billAmount : std::nullopt)), 1);
    row->addWidget(pair(QStringLiteral("Commission"), tidyMoney(totals ? totals->totalCommission : std::nullopt)), 1);
    nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(card, &QPushButton::clicked, card, [onTap] {
        if (onTap)
            onTap();
    });
    return card;
}

// Returns a panel that keeps itself up to date: when the reply or the selection changes, its cards
// are thrown away and built anew.
QWidget* CommissionReport::_buildEmployeeList()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("employeeList"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QPointer<CommissionReport> self(this);
    CommissionReportController* c = m_controller;
    // The values read here are discarded on purpose: reading them is what ties the panel to both.
    // The constant result carries nothing, and the handler fetches the current values itself.
    bx::Bound<bool>::of(c, [](CommissionReportController* c) {
        (void)c->reportData();
        (void)c->selectedEmployeeId();
        return true;
    }).follow(panel, [self, column](bool) {
        if (!self || !self->m_controller)
            return;
        // takeAt hands the layout item to the caller, so it is deleted here. The widget goes
        // separately and later, because a click on one of these cards can be what sets off the
        // rebuild.
        while (QLayoutItem* item = column->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        const QList<EmployeeTotals> entries = panelEntries(self->m_controller->reportData.peek(), self->m_controller->selectedEmployeeId.peek());
        if (entries.isEmpty()) {
            auto* empty = label(QStringLiteral("No employee data available"), QStringLiteral("font-size: 13px; color: #9CA3AF;"), QStringLiteral("noEmployeeData"));
            empty->setAlignment(Qt::AlignCenter);
            empty->setMinimumHeight(48);
            column->addWidget(empty);
            return;
        }
        for (const EmployeeTotals& e : entries) {
            const QString name = e.employeeName.value_or(QStringLiteral("Unknown Employee"));
            const QString id = e.employeeId ? QString::number(*e.employeeId) : QString();
            const QPointer<CommissionReportController> ctrl = self->m_controller;
            // The card holds the controller weakly and copies the id and the name, since the loop
            // variables are gone by the time of the click. The selection runs detached because a
            // click handler cannot wait for it.
            column->addWidget(self->_buildEmployeeCard(name, id, [ctrl, id, name] {
                if (ctrl)
                    bx::startDetached(ctrl->selectEmployee(id, name), QStringLiteral("report employee card"));
            }));
        }
    });
    return panel;
}

QWidget* CommissionReport::_buildCharts()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("chartsPanel"));
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Read once for the life of the panel. Column or row, bar width, heights and margins below all
    // follow from it, so another width class needs a new panel.
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    const QPointer<CommissionReport> self(this);
    bx::Bound<std::optional<Reply>>(m_controller, m_controller->reportData).follow(panel, [self, panel, outer, wide](const std::optional<Reply>& reply) {
        while (QLayoutItem* item = outer->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        // The panel hides only when both totals are 0 and no employee is listed. One employee with
        // zero amounts keeps it visible, with bars but no share chart.
        const bool nothing = !reply || (reply->totalCommission.value_or(0) == 0 && reply->totalAmount.value_or(0) == 0 &&
                                        reply->employeeWiseCount.value_or(QList<EmployeeTotals>()).isEmpty());
        panel->setVisible(!nothing);
        if (nothing || !self)
            return;
        const QList<ChartItem> share = shareItems(*reply);
        const QList<ChartItem> top = topEarners(*reply);
        QList<QWidget*> cards;
        // Can be empty although there are employees, as shareItems leaves out those without a
        // positive commission. The centre shows the reply's own total, not the sum of the slices.
        if (!share.isEmpty()) {
            auto* donut = new ReportDonutChart({.items = share, .centerTitle = QStringLiteral("Commission"), .centerValue = chartMoney(reply->totalCommission.value_or(0))});
            cards.append(new ReportChartCard({.title = QStringLiteral("Commission Share"), .subtitle = QStringLiteral("Payout distribution among employees"),
                                              .child = donut, .height = 270}));
        }
        if (!top.isEmpty()) {
            const QString rupee = QStringLiteral("₹");
            auto* bars = new ReportBarChart({.items = top, .maxBarWidth = wide ? 36.0 : 28.0,
                                             .valueFormatter = [rupee](double v) { return formatChartCompactNumber(rupee, v); }, .valuePrefix = rupee});
            cards.append(new ReportChartCard({.title = QStringLiteral("Top Earners"), .subtitle = QStringLiteral("Highest earning employees"), .child = bars,
                                              .height = wide ? 270 : 250}));
        }
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("chartCards"));
        // The casts are needed because the two layout types have no common type the conditional
        // could pick by itself. Cards stand side by side when wide, below each other when narrow.
        QBoxLayout* layout = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : static_cast<QBoxLayout*>(new QVBoxLayout(box));
        layout->setContentsMargins(0, wide ? 0 : 8, 0, wide ? 16 : 8);
        layout->setSpacing(wide ? 16 : 12);
        for (QWidget* card : cards)
            layout->addWidget(card, 1);
        // Without cards the panel keeps its spacing.
        if (cards.isEmpty())
            box->setMinimumHeight(wide ? 16 : 16);
        outer->addWidget(box);
    });
    return panel;
}

// Draws prepared lines and adds the currency to their bare amounts. No lines gives an empty box,
// which is why _buildCommissionDetails tests the lists first.
QWidget* CommissionReport::_buildCommissionSection(const QList<LineText>& lines)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const LineText& line : lines) {
        auto* name = label(line.name, QStringLiteral("font-size: 13px; font-weight: 700; color: #111827;"), QStringLiteral("lineName"));
        column->addWidget(name);
        // Made without a parent; addLayout attaches it to the box, which then owns its labels. The
        // stretch between the two labels pushes the commission to the right edge.
        auto* amounts = new QHBoxLayout;
        amounts->addWidget(label(QStringLiteral("Price: ") + CurrencyHelper::formatAmountWithCurrency(line.price), QStringLiteral("font-size: 12px; color: #4B5563;"),
                                 QStringLiteral("linePrice")));
        amounts->addStretch();
        amounts->addWidget(label(QStringLiteral("Commission: ") + CurrencyHelper::formatAmountWithCurrency(line.commission),
                                 QStringLiteral("font-size: 12px; font-weight: 600; color: #059669;"), QStringLiteral("lineCommission")));
        column->addLayout(amounts);
    }
    return box;
}

// The folding block under a row, or null when the row has neither services nor parts. Whether it
// is open is read as it is built, so a toggle shows once the row is built again.
QWidget* CommissionReport::_buildCommissionDetails(const Row& row)
{
    const bool services = row.jobsheetService && !row.jobsheetService->isEmpty();
    const bool products = row.jobsheetProduct && !row.jobsheetProduct->isEmpty();
    if (!services && !products)
        return nullptr;
    const QString id = row.id ? QString::number(*row.id) : QString();
    const bool open = isDetailsOpen(id);
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("commissionDetails"));
    box->setStyleSheet(QStringLiteral("#commissionDetails { background: #F9FAFB; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 6, 10, 8);
    column->setSpacing(6);
    auto* header = new QPushButton(QStringLiteral("Commission Details  ") + (open ? QStringLiteral("▲") : QStringLiteral("▼")));
    header->setObjectName(QStringLiteral("commissionDetailsToggle"));
    header->setFlat(true);
    header->setCursor(Qt::PointingHandCursor);
    header->setStyleSheet(QStringLiteral("QPushButton { text-align: left; font-size: 13px; font-weight: 600; color: #1D4ED8; border: none; padding: 4px 0; }"));
    const QPointer<CommissionReport> self(this);
    // Captures the id, not the row, which is a reference that need not outlive this call.
    connect(header, &QPushButton::clicked, header, [self, id] {
        if (self)
            self->toggleDetails(id);
    });
    column->addWidget(header);
    if (open) {
        // With nobody selected the id is "" and does not parse, so no employee is passed on and
        // commissionOf takes the first entry of each line. "7" parses, and the lines show the
        // share of employee 7 where there is one.
        bool ok = false;
        const qint64 chosen = m_controller ? m_controller->selectedEmployeeId.peek().toLongLong(&ok) : 0;
        const std::optional<qint64> employee = ok ? std::optional<qint64>(chosen) : std::nullopt;
        if (services)
            column->addWidget(_buildCommissionSection(serviceLines(row, employee)));
        // The gap separates the two sections, so it is left out when just one of them is there.
        if (services && products)
            column->addSpacing(4);
        if (products)
            column->addWidget(_buildCommissionSection(productLines(row, employee)));
    }
    return box;
}
