// The received-payment views of the report page: below 760 px tiles, charts and one card per
// job card with its payments; from 760 px tiles, charts and a table with the payments inset.

#include "app/widget/screen/report/ui/garage_employee_report.h"

#include "app/core/date_preset_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/core/logger_helper.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/commission/commission_card.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/common/custom_employee_avatar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "app/widget/screen/report/controllers/payment_report_controller.h"
#include "app/widget/screen/report/generic/work_report_rules.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <map>

namespace {

using Pay = ReceivePayementReportData;
using PayGet = CardActionHelper::Get<Pay>;

const QString kPage = QStringLiteral("#F5F7FB");

// The label is returned without a parent, so the caller has to put it in a layout or hand it on,
// or it leaks. The object name is set just when one is given, so plain labels stay out of lookups
// by name.
QLabel* label(const QString& text, const QString& style, const QString& name = {})
{
    auto* l = new QLabel(text);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setStyleSheet(style);
    return l;
}

// Like the labels, the line comes back unparented and belongs to whichever layout it is added to.
QFrame* divider()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E8ECF0; border: none;"));
    return line;
}

// An absent amount takes the same path as a present one: amountText decides its text before the
// currency formatting is applied.
QString money(std::optional<double> value) { return CurrencyHelper::formatAmountWithCurrency(work_report::amountText(value)); }

// The test is for presence, not content: a vehicle number that is present but empty still wins
// over the name. The name is the fallback, and with neither the result is nullopt, so callers pick
// their own default.
std::optional<QString> vehicleTextOf(const Pay& r)
{
    if (r.vehicleNumber)
        return r.vehicleNumber;
    return r.name.isEmpty() ? std::nullopt : std::optional<QString>(r.name.text());
}

// Adapts a payment row to the record the PDF helpers take, for both viewing and sharing. The
// invoice number fills the job card number as well, the status is the fixed "Received", and absent
// texts become empty strings.
PdfRecord paymentRecord(const Pay& r)
{
    return {.countryCode = r.countryCode.value_or(QString()),
            .estimateNumber = QString(),
            .invoiceNumber = r.invoiceNumber.value_or(QString()),
            .pdfUrl = r.invoiceUrl.value_or(QString()),
            .jobCardNumber = r.invoiceNumber.value_or(QString()),
            .phoneNumber = r.phoneNo.value_or(QString()),
            .status = QStringLiteral("Received"),
            .customerName = r.userName.value_or(QString()),
            .vehicleNumber = vehicleTextOf(r).value_or(QString()),
            .invoiceDownloadUrl = r.invoiceDownloadUrl};
}

// Both parameters are taken by value because the coroutine can suspend while the PDF is fetched:
// the copies live in its frame, so neither the list row nor the page has to outlive the wait.
QCoro::Task<> viewPaymentPdf(QPointer<GarageEmployeeReport> self, Pay r)
{
    // A link of nothing but spaces counts as missing, and the action then ends silently.
    if (!self || r.invoiceUrl.value_or(QString()).trimmed().isEmpty())
        co_return;
    co_await CardActionHelper::handlePdfView(
        paymentRecord(r), false,
        [self](QWidget* viewer) {
            // The page may have been closed while the viewer was being prepared. It then has no
            // one to take it over, so it is deleted here instead of leaking.
            if (self)
                self->showInlineForm(viewer);
            else
                delete viewer;
        },
        [self] {
            if (self)
                self->_closeForm();
        });
}

// Works like viewPaymentPdf but needs no page, as nothing is shown inline. The row is copied into
// the coroutine frame for the same reason.
QCoro::Task<> printJobCard(Pay r)
{
    if (r.jobsheetPrintUrl.value_or(QString()).trimmed().isEmpty())
        co_return;
    // The record type is shared with invoices, so the jobsheet links travel in its general fields:
    // the print link as pdfUrl and the jobsheet download link as invoiceDownloadUrl.
    co_await CardActionHelper::handleJobsheetPrint({.countryCode = r.countryCode.value_or(QString()),
                                                    .pdfUrl = r.jobsheetPrintUrl,
                                                    .jobCardNumber = r.invoiceNumber,
                                                    .phoneNumber = r.phoneNo.value_or(QString()),
                                                    .customerName = r.userName,
                                                    .vehicleNumber = vehicleTextOf(r),
                                                    .invoiceDownloadUrl = r.jobsheetPrintDownloadUrl.value_or(QString())});
}

// The page scrolls first, then the list (see the work list).
class PageFirstWheel : public QObject {
public:
    // The list owns the filter, so m_inner can be a plain pointer. The page is not tied to that
    // lifetime and is held by a QPointer, which eventFilter checks first. Wheel events arrive at
    // the viewport of a scroll area, so the filter sits there and not on the area itself.
    PageFirstWheel(QAbstractScrollArea* inner, QScrollArea* outer) : QObject(inner), m_inner(inner), m_outer(outer) { inner->viewport()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !m_outer)
            return false;
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QScrollBar* page = m_outer->verticalScrollBar();
        QScrollBar* list = m_inner->verticalScrollBar();
        // A negative dy is a turn downwards: the page takes it until it reaches its end. Upwards,
        // the list must first be back at its top, and then the page takes over until it is at 0.
        // In the other cases, a purely horizontal turn (dy 0) included, the event goes on to the
        // list.
        if (!((dy < 0 && page->value() < page->maximum()) || (dy > 0 && list->value() <= list->minimum() && page->value() > 0)))
            return false;
        // The scroll bar clamps the value. With the page at 100 of 300, dy -120 moves it to 220; a
        // further -120 gives 340, which becomes 300, and the next turn reaches the list.
        page->setValue(page->value() - dy);
        return true;
    }

private:
    QAbstractScrollArea* m_inner;
    QPointer<QScrollArea> m_outer;
};

// Keeps the rows area as tall as the visible part of the page, so that it fills the screen once
// the page is scrolled down and the list inside it scrolls on its own. PageFirstWheel depends on
// these two separate scroll ranges.
class FillViewport : public QObject {
public:
    FillViewport(QScrollArea* page, QWidget* list) : QObject(list), m_list(list)
    {
        page->viewport()->installEventFilter(this);
        // The height is set at once as well as on resize, so that the area has a usable height
        // before the first resize event. A viewport of 800 gives 800, one of 180 gives the minimum
        // of 240.
        m_list->setFixedHeight(std::max(page->viewport()->height(), 240));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The watched object is the page's viewport, the one object this filter is installed on,
        // which makes the cast valid.
        if (event->type() == QEvent::Resize && m_list)
            m_list->setFixedHeight(std::max(static_cast<QWidget*>(watched)->height(), 240));
        // The event is passed on in every case, because the scroll area needs its own resize
        // handling to lay out the content.
        return false;
    }

private:
    QPointer<QWidget> m_list;
};

} // namespace

QWidget* GarageEmployeeReport::_buildPaymentReportTab()
{
    // The width is read once, when the tab is built. Both builders set the same members (list,
    // spinner, empty state, scroll area), so the rest of the page need not know which layout is in
    // use.
    QWidget* tab = ResponsiveHelper::isWebDesktop(this) ? _buildWebPaymentTab() : _buildMobilePaymentTab();
    m_paymentTab = tab;
    return tab;
}

CardListView* GarageEmployeeReport::paymentList() const
{
    return m_paymentList;
}

QString GarageEmployeeReport::paymentShownState() const
{
    // isVisibleTo asks whether the widget would show if this page were shown, so the answer holds
    // even while the page itself is hidden. With neither widget showing, or before they are built,
    // the result is "rows".
    if (m_paymentSpinner && m_paymentSpinner->isVisibleTo(this))
        return QStringLiteral("spinner");
    if (m_paymentEmpty && m_paymentEmpty->isVisibleTo(this))
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

QCoro::Task<void> GarageEmployeeReport::_handlePaymentPreset(QString presetLabel)
{
    // The controller is held by a QPointer local to the coroutine and checked before use, so this
    // function does not go through the page again after it has started.
    const QPointer<PaymentReportController> c(_paymentController);
    if (!c)
        co_return;
    try {
        // Each label is mapped to the controller method that sets its dates. A label that is not
        // in the map leaves the dates alone and starts no reload.
        const std::map<QString, void (PaymentReportController::*)()> presets{
            {DatePresets::today, &PaymentReportController::setPresetToday},         {DatePresets::yesterday, &PaymentReportController::setPresetYesterday},
            {DatePresets::last7Days, &PaymentReportController::setPresetLast7Days}, {DatePresets::last30Days, &PaymentReportController::setPresetLast30Days},
            {DatePresets::thisMonth, &PaymentReportController::setPresetThisMonth}, {DatePresets::lastMonth, &PaymentReportController::setPresetLastMonth}};
        if (const auto it = presets.find(presetLabel); it != presets.end()) {
            (c->*(it->second))();
            // The preset has to be set first, since applyDateFilter takes no dates and works from
            // what the controller holds. Awaiting it inside the try lets an exception from the
            // load reach the log below.
            co_await c->applyDateFilter();
        }
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("Error applying preset: ") + QString::fromUtf8(e.what()));
    }
}

QWidget* GarageEmployeeReport::buildPaymentFilterRow()
{
    PaymentReportController* c = _paymentController;
    const QPointer<GarageEmployeeReport> self(this);
    // The search text, preset label and dates are bound to the controller's query rather than
    // copied, so that the row can follow changes made elsewhere, such as a cleared range. The
    // callbacks hold the page by QPointer because the row can call them at a later time.
    auto* row = new GenericSearchFilterRow({.searchText = bx::BoundField<QString>(c, c->query.searchText),
                                            .onSearchChanged = [self](const QString& t) { if (self) self->_paymentController->updateSearch(t); },
                                            .showSearch = true,
                                            .showDatePreset = true,
                                            .selectedPresetLabel = {c, c->query.preset},
                                            .filterStartDate = {c, c->query.startDate},
                                            .filterEndDate = {c, c->query.endDate},
                                            .onPresetSelected = [self](const QString& l) {
                                                if (self)
                                                    bx::startDetached(self->_handlePaymentPreset(l), QStringLiteral("payment preset"));
                                            },
                                            .onCustomRangeSelected = [self](QDate s, QDate e) {
                                                if (!self)
                                                    return;
                                                try {
                                                    // The range is stored before the filter is applied,
                                                    // in the same order as for the presets.
                                                    self->_paymentController->setCustomRange(s, e);
                                                    bx::startDetached(self->_paymentController->applyDateFilter(), QStringLiteral("payment range"));
                                                } catch (const std::exception& error) {
                                                    AppLogger::d(QStringLiteral("Error applying custom range: ") + QString::fromUtf8(error.what()));
                                                }
                                            },
                                            .onClearDateFilter = [self] {
                                                if (self)
                                                    bx::startDetached(self->_paymentController->clearDateFilter(), QStringLiteral("payment clear range"));
                                            },
                                            .hintText = QStringLiteral("Search...")});
    row->setObjectName(QStringLiteral("paymentFilterRow"));
    return row;
}

QWidget* GarageEmployeeReport::buildPaymentPicker(bool wide)
{
    PaymentReportController* c = _paymentController;
    // A factory of factories: the outer call fixes the name by value, and the inner one builds a
    // new avatar at each call. The dropdown can therefore ask for as many avatar widgets as it
    // needs.
    const auto avatar = [](const QString& name) { return [name]() -> QWidget* { return new CustomEmployeeAvatar({.name = name, .size = 24, .fontSize = 9}); }; };
    std::vector<DropdownItem> items{{.id = QStringLiteral("all"), .name = QStringLiteral("All Employees"), .leading = avatar(QStringLiteral("All Employees"))}};
    for (const QVariantMap& e : c->employeeList()) {
        const QVariant id = e.value(QStringLiteral("id"));
        // The id is what a choice sends to the controller, and an empty id means "clear the
        // filter" in onChanged. An employee without one could not be selected, so the entry is
        // left out.
        if (!id.isValid() || id.isNull() || id.toString().isEmpty())
            continue;
        const QVariant n = e.value(QStringLiteral("name"));
        const QString name = n.isValid() && !n.isNull() ? n.toString() : QStringLiteral("Unknown Employee");
        items.push_back({.id = id.toString(), .name = name, .leading = avatar(name)});
    }
    const QPointer<PaymentReportController> ctrl(c);
    CustomSearchDropdown::Props props;
    props.hint = QStringLiteral("Select Employee");
    props.items = std::move(items);
    // No selection is an empty id in the controller and an invalid QVariant in the dropdown. This
    // line and the follower below convert one way, onChanged converts back.
    props.value = c->selectedEmployeeId.peek().isEmpty() ? QVariant() : QVariant(c->selectedEmployeeId.peek());
    props.onChanged = [ctrl](const QVariant& value) {
        if (!ctrl)
            return;
        const QString id = value.isValid() && !value.isNull() ? value.toString() : QString();
        // An empty choice removes the employee filter. That differs from the "all" entry, which
        // goes through selectEmployee with its own id and name.
        if (id.isEmpty()) {
            bx::startDetached(ctrl->clearEmployeeFilter(), QStringLiteral("clear payment employee"));
            return;
        }
        // The name is looked up again from the current employee list because the dropdown reports
        // just the id. For "all" the name is fixed and the loop matches nothing. A listed id
        // without a name gives "Unknown Employee"; an id no longer in the list leaves the name
        // empty.
        QString name = id == QLatin1String("all") ? QStringLiteral("All Employees") : QString();
        for (const QVariantMap& e : ctrl->employeeList()) {
            if (id != QLatin1String("all") && e.value(QStringLiteral("id")).toString() == id) {
                const QVariant n = e.value(QStringLiteral("name"));
                name = n.isValid() && !n.isNull() ? n.toString() : QStringLiteral("Unknown Employee");
                break;
            }
        }
        bx::startDetached(ctrl->selectEmployee(id, name), QStringLiteral("select payment employee"));
    };
    props.onClear = [ctrl] {
        if (ctrl)
            bx::startDetached(ctrl->clearEmployeeFilter(), QStringLiteral("clear payment employee"));
    };
    props.height = wide ? GenericReportBase::kWidePickerHeight : 48;
    props.showLabel = !wide;
    auto* picker = new CustomSearchDropdown(std::move(props));
    picker->setObjectName(QStringLiteral("paymentEmployeePicker"));
    if (wide)
        picker->setFixedWidth(GenericReportBase::kWidePickerWidth);
    const QPointer<CustomSearchDropdown> p(picker);
    // Pushes the controller's selection into the dropdown, so that a change not made here, or a
    // cleared filter, shows too. Just the value is replaced; the items and callbacks stay as
    // built.
    bx::Bound<QString>(c, c->selectedEmployeeId).follow(picker, [p](const QString& id) {
        if (p)
            p->updateProps([&](CustomSearchDropdown::Props& props) { props.value = id.isEmpty() ? QVariant() : QVariant(id); });
    });
    return picker;
}

QWidget* GarageEmployeeReport::buildPaymentTiles(bool wide)
{
    const QPointer<PaymentReportController> c(_paymentController);
    // The tiles are given functions instead of finished texts, so the values can be read again
    // when the data changes. This one counts the rows held at the moment, whereas the total below
    // is the reply's own figure and not a sum over those rows.
    const auto count = [c] { return QString::number(c ? c->query.rows().size() : 0); };
    const auto total = [c] {
        // One branch of the conditional is a temporary, so the whole expression yields a
        // temporary. Binding it to a const reference keeps it alive to the end of the lambda.
        const auto& reply = c ? c->reportData() : std::optional<ReceivePayementReportEntity>();
        return money(reply ? reply->totalAmount : std::nullopt);
    };
    if (!wide) {
        auto* row = new StatCardsRowWidget({.cards = {{.title = QStringLiteral("Payment"), .value = count}, {.title = QStringLiteral("Total Amount"), .value = total, .fill = true}}});
        row->setObjectName(QStringLiteral("paymentTiles"));
        return row;
    }
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("paymentTiles"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 16, 0, 8);
    row->setSpacing(16);
    auto* payments = new WebStatCard({.title = QStringLiteral("Payment"), .valueBuilder = count, .icon = IconGlyph::DocumentOutline, .color = QColor(0x3B, 0x82, 0xF6)});
    auto* amount = new WebStatCard({.title = QStringLiteral("Total Amount"), .valueBuilder = total, .icon = IconGlyph::BarChartOutlined, .color = QColor(0x10, 0xB9, 0x81)});
    for (WebStatCard* card : {payments, amount}) {
        // The cards share the width equally up to 260 px. The stretch after them takes up the
        // rest, which keeps them at the left on a wide page.
        card->setMaximumWidth(260);
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(card, 1);
    }
    row->addStretch(1);
    return box;
}

QWidget* GarageEmployeeReport::_buildPaymentChartsSection(bool)
{
    // The layout follows the width measured here; the argument is not used.
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("paymentCharts"));
    // The two layout classes have no common type for the conditional operator, so one side is cast
    // to their shared base and the other converts to it.
    QBoxLayout* layout = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(section)) : new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, wide ? 16 : 8);
    layout->setSpacing(wide ? 16 : 12);
    auto* donut = new ReportDonutChart({.centerTitle = QStringLiteral("Total Collected"), .strokeWidth = 20});
    auto* bars = new ReportBarChart({.maxBarWidth = wide ? 36.0 : 28.0,
                                     .valueFormatter = [](double v) { return formatChartCompactNumber(QStringLiteral("₹"), v); },
                                     .valuePrefix = QStringLiteral("₹")});
    donut->setObjectName(QStringLiteral("paymentDonut"));
    bars->setObjectName(QStringLiteral("paymentBars"));
    layout->addWidget(new ReportChartCard({.title = QStringLiteral("Payment Mode Share"), .subtitle = QStringLiteral("Distribution across payment channels"),
                                           .child = donut, .height = wide ? 270 : 280}),
                      1);
    layout->addWidget(new ReportChartCard({.title = QStringLiteral("Collection by Channel"), .subtitle = QStringLiteral("Cash vs Online vs Bank"), .child = bars,
                                           .height = wide ? 270 : 250}),
                      1);
    m_paymentCharts = section;
    const QPointer<QWidget> box(section);
    const QPointer<ReportDonutChart> d(donut);
    const QPointer<ReportBarChart> b(bars);
    // The two reads tie the binding to both the reply and the rows. The returned bool carries no
    // information; the follower fetches the values itself.
    bx::Bound<bool>::of(_paymentController, [](PaymentReportController* c) {
        (void)c->reportData();
        (void)c->query.rows();
        return true;
    }).follow(section, [this, box, d, b](bool) {
        if (!box || !d || !b)
            return;
        const std::optional<ReceivePayementReportEntity>& reply = _paymentController->reportData.peek();
        // The section stays hidden until there is a reply or at least one row, so empty charts do
        // not show before the first load. With rows but no reply, the charts are filled from a
        // default entity whose missing total counts as 0.
        box->setVisible(reply.has_value() || !_paymentController->query.rows.peek().isEmpty());
        const ReceivePayementReportEntity shown = reply.value_or(ReceivePayementReportEntity());
        // The donut gets a complete new set of props, so the centre title and stroke width from
        // its construction have to be repeated.
        d->setProps({.items = work_report::paymentDonutItems(shown), .centerTitle = QStringLiteral("Total Collected"),
                     .centerValue = CurrencyHelper::formatAmountWithCurrency(work_report::decimalText(shown.totalAmount.value_or(0))), .strokeWidth = 20});
        // The bars start from their current props instead, which keeps the bar width and the rupee
        // formatter chosen above while the items are replaced.
        auto props = b->props();
        props.items = work_report::paymentBarItems(shown);
        b->setProps(std::move(props));
    });
    return section;
}

// The payments of one job card: narrow "Payment Type", "Date", "Amt" with its total; the
// desktop's inset "Payment Type", "Date", "Amount".
QWidget* GarageEmployeeReport::buildPaymentTable(const ReceivePayementReportData& row, bool inset)
{
    auto* table = new QFrame;
    table->setObjectName(inset ? QStringLiteral("paymentInsetTable") : QStringLiteral("paymentTable"));
    table->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #E5E7EB; padding: 4px 6px; font-size: 12px; color: #111827; }"
                                        "QLabel[head=\"true\"] { background: #F3F4F6; font-weight: 600; }"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(inset ? 16 : 0, 4, inset ? 16 : 0, 4);
    grid->setSpacing(0);
    // Type and date get two parts of the width each and the amount one: of 500 px about 200, 200
    // and 100, as far as the texts allow.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    const auto cell = [grid](int r, int col, const QString& text, bool head) {
        auto* l = new QLabel(text);
        // The property is set before the label joins the table, so the [head="true"] rule already
        // matches when the style sheet is first applied. Changing it later would need the label to
        // be polished again.
        l->setProperty("head", head);
        grid->addWidget(l, r, col);
        return l;
    };
    const QStringList heads{QStringLiteral("Payment Type"), QStringLiteral("Date"), inset ? QStringLiteral("Amount") : QStringLiteral("Amt")};
    for (int i = 0; i < heads.size(); ++i)
        cell(0, i, heads[i], true);
    // An absent list and an empty one are treated alike from here on.
    const auto payments = row.payments.value_or(QList<ReceivePayementReportDataPayments>());
    int r = 1;
    for (const auto& p : payments) {
        // The inset table marks a missing type or date with a dash and shows the date as received.
        // The narrow table leaves a missing type blank and cuts the date with dateOnly to save
        // width.
        const QString type = p.paymentType.value_or(inset ? QStringLiteral("—") : QString());
        const QString date = inset ? p.paymentDate.value_or(QStringLiteral("—")) : work_report::dateOnly(p.paymentDate);
        cell(r, 0, type, false);
        cell(r, 1, date, false);
        cell(r, 2, money(p.paymentAmount), false);
        ++r;
    }
    if (!inset) {
        // Row 0 is the header, so two payments fill rows 1 and 2 and the total goes to row 3.
        // Without payments the note takes row 1 and the total row 2.
        if (payments.isEmpty()) {
            auto* none = cell(r, 0, QStringLiteral("No payment entries"), false);
            // The label is already in the grid at this cell. Adding it again moves it, this time
            // across all three columns, since a widget has one place in a layout.
            grid->addWidget(none, r, 0, 1, 3);
            ++r;
        }
        auto* foot = cell(r, 0, QStringLiteral("Total Received"), true);
        grid->addWidget(foot, r, 0, 1, 2);
        // The total comes from the record and is not added up from the listed payments. The inset
        // table has no such line, because the card above it shows the same amount as "Bill
        // Amount".
        auto* sum = cell(r, 2, money(row.totalRecevedAmount), true);
        sum->setStyleSheet(QStringLiteral("font-weight: 700;"));
    }
    return table;
}

namespace {

// The actions of a payment row, the same at both widths.
template <class Props>
void setPaymentActions(Props& p, QPointer<GarageEmployeeReport> self)
{
    // The function is a template because the two card types have separate Props types; all it
    // needs is that they share these callback names. The getters tell the generic helper where a
    // payment row keeps its phone and country code.
    const PayGet phone = [](const Pay& r) { return r.phoneNo; };
    const PayGet code = [](const Pay& r) { return r.countryCode; };
    // A payment row has no record id: the template cannot be chosen without one.
    const PayGet none = [](const Pay&) { return std::optional<QString>(); };
    // The actions take the row by value and move it into the task, so an action still running does
    // not depend on the list keeping that row.
    p.onCall = [phone, code](Pay r) { return CardActionHelper::handleCall(std::move(r), phone, code); };
    p.onWhatsApp = [phone, code, none](Pay r) { return CardActionHelper::handleWhatsApp(std::move(r), code, none, phone, QStringLiteral("inquiry")); };
    p.onEmail = [self](Pay) {
        // A payment row carries no address to write to, so the action just reports that. It still
        // returns a finished task, as the callback's type asks for one.
        if (self)
            ModernToast::showError(QStringLiteral("No email available for this report"), self);
        return bx::finishedTask();
    };
    p.onPdfView = [self](Pay r) { return viewPaymentPdf(self, std::move(r)); };
    p.onPdfShare = [](Pay r) { return CardActionHelper::handlePdfShareWhatsApp(paymentRecord(r)); };
    p.onJobsheetPrint = [](Pay r) { return printJobCard(std::move(r)); };
}

} // namespace

// Sets up a list card for one row. The flag must match the card's real type, since the
// static_casts below do not check it: AllCustomCard when wide, CommissionCard otherwise.
// buildPaymentRows keeps the two together.
void GarageEmployeeReport::fillPaymentCard(QWidget* card, const ReceivePayementReportData& row, bool wide)
{
    const QPointer<GarageEmployeeReport> self(this);
    if (wide) {
        // The shared list card in its payment-row form, the payments inset under it.
        auto* c = static_cast<AllCustomCard<Pay>*>(card);
        AllCustomCard<Pay>::Props p;
        p.item = row;
        p.getId = [](const Pay& r) { return r.invoiceNumber.value_or(QString()); };
        p.getJobCardNumber = [](const Pay& r) { return std::optional<QString>(QStringLiteral("#") + r.invoiceNumber.value_or(QString())); };
        p.getOwnerName = [](const Pay& r) { return std::optional<QString>(work_report::paymentCustomerName(r)); };
        // The wide card falls back to +91 when the row has no country code, while the narrow card
        // passes the absence on.
        p.getCountryCode = [](const Pay& r) { return std::optional<QString>(r.countryCode.value_or(QStringLiteral("+91"))); };
        p.getOwnerMobileNumber = [](const Pay& r) { return r.phoneNo; };
        p.getVehicleNumber = [](const Pay& r) {
            const QString line = work_report::paymentVehicleLine(r);
            return std::optional<QString>(line.isEmpty() ? QStringLiteral("—") : line);
        };
        // Passes the plain amount text without the currency formatting that money would add.
        p.getBillAmount = [](const Pay& r) { return std::optional<QString>(work_report::amountText(r.totalRecevedAmount)); };
        p.getStatus = [](const Pay&) { return QStringLiteral("Received"); };
        p.getBillingDate = [](const Pay& r) {
            // The date is that of the first payment in the list, in the order received. No
            // payments, or a date that dateOnly turns into nothing, gives a dash.
            const auto payments = r.payments.value_or(QList<ReceivePayementReportDataPayments>());
            const QString date = payments.isEmpty() ? QString() : work_report::dateOnly(payments.first().paymentDate);
            return std::optional<QString>(date.isEmpty() ? QStringLiteral("—") : date);
        };
        p.buildCustomSection = [self](const Pay& r) -> QWidget* {
            // Without payments no section is built, so the wide card never gets a table with just
            // a header. The narrow card does build one, with its "No payment entries" note.
            if (!self || r.payments.value_or(QList<ReceivePayementReportDataPayments>()).isEmpty())
                return nullptr;
            return self->buildPaymentTable(r, true);
        };
        setPaymentActions(p, self);
        p.options.isPaymentRow = true;
        p.options.billAmountLabel = QStringLiteral("Bill Amount");
        c->setProps(std::move(p));
        return;
    }
    auto* c = static_cast<CommissionCard<Pay>*>(card);
    typename CommissionCard<Pay>::Props p;
    p.item = row;
    p.getId = [](const Pay& r) { return r.invoiceNumber.value_or(QString()); };
    p.getStatus = [](const Pay&) { return QStringLiteral("Received"); };
    p.getOwnerName = [](const Pay& r) { return std::optional<QString>(work_report::paymentCustomerName(r)); };
    p.getCountryCode = [](const Pay& r) { return r.countryCode; };
    p.getOwnerMobileNumber = [](const Pay& r) { return r.phoneNo; };
    // The commission card has no slot of its own for this line in use here, so the vehicle goes
    // into the role slot. In the same way, the subtitle carries the invoice number, or the
    // customer's name if there is none.
    p.getRole = [](const Pay& r) { return std::optional<QString>(work_report::paymentVehicleLine(r)); };
    p.getSubtitle = [](const Pay& r) { return std::optional<QString>(r.invoiceNumber ? *r.invoiceNumber : r.userName.value_or(QString())); };
    p.buildCustomSection = [self](const Pay& r) -> QWidget* { return self ? self->buildPaymentTable(r, false) : nullptr; };
    p.buildRightSideContent = [](const Pay& r) -> QWidget* {
        const QStringList by = work_report::collectorsOf(r);
        // With no collectors the slot gets a blank widget instead of an empty chip, whose padding
        // and background would still show.
        if (by.isEmpty())
            return new QWidget;
        return label(by.join(QStringLiteral(", ")),
                     QStringLiteral("background: #EEF2FF; color: #3730A3; border-radius: 10px; padding: 2px 10px; font-size: 11px; font-weight: 600;"),
                     QStringLiteral("collectorChip"));
    };
    setPaymentActions(p, self);
    // The card takes these flags as shared reactive values, so a new pair is made at each fill and
    // rows do not share state. Vehicle details are shown, meter details hidden.
    p.hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
    p.hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
    p.isCommissionRow = false;
    c->setRow(std::move(p));
}

QWidget* GarageEmployeeReport::buildPaymentRows(bool wide)
{
    PaymentReportController* c = _paymentController;
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("paymentRowsArea"));
    auto* stack = new QStackedLayout(area);
    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->setContentsMargins(0, 48, 0, 48);
    spinnerColumn->addWidget(new ScrollToLoadSpinner({.showText = false}), 0, Qt::AlignCenter);
    m_paymentSpinner = spinnerBox;
    auto* empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No payment reports found"), .noMatchMessage = QStringLiteral("No Data found")});
    empty->setObjectName(QStringLiteral("paymentEmptyState"));
    m_paymentEmpty = empty;
    // The empty state is told whether a search text or either date is set, which separates
    // "nothing matches" from "nothing there". A chosen employee does not count as a filter here.
    bx::Bound<bool>::of(c, [](PaymentReportController* c) { return !c->query.searchText().isEmpty() || c->query.startDate().has_value() || c->query.endDate().has_value(); })
        .follow(empty, [empty](bool filtered) { empty->setHasFilters(filtered); });
    auto* rowsBox = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsBox);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    const QPointer<PaymentReportController> ctrl(c);
    // The model reads the rows through the controller when asked and gives an empty list once the
    // controller is gone. It belongs to rowsBox, next to the list that shows it.
    auto* model = new bx::RxListModel<Pay>([ctrl] { return ctrl ? ctrl->query.rows() : QList<Pay>(); }, {}, rowsBox);
    m_paymentList = new CardListView({.sidePadding = 0, .topPadding = 4, .bottomPadding = 100, .spacing = wide ? 0 : 12});
    m_paymentList->setObjectName(QStringLiteral("paymentCards"));
    m_paymentList->setFrameShape(QFrame::NoFrame);
    m_paymentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding the bar does not remove its range: the list still scrolls, and PageFirstWheel reads
    // the position from the same bar.
    m_paymentList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QPointer<GarageEmployeeReport> self(this);
    // The card handed over here fixes the type that the fill callback receives, so each branch
    // passes the flag that fits the cast in fillPaymentCard.
    if (wide)
        m_paymentList->showRows(model, new AllCustomCard<Pay>({}), [self](AllCustomCard<Pay>* card, const Pay& row, bool) {
            if (self)
                self->fillPaymentCard(card, row, true);
        });
    else
        m_paymentList->showRows(model, new CommissionCard<Pay>({}), [self](CommissionCard<Pay>* card, const Pay& row, bool) {
            if (self)
                self->fillPaymentCard(card, row, false);
        });
    const QPointer<CardListView> list(m_paymentList);
    // The list reports a click as a row and the name of the child that was hit. The delegate
    // supplies the card for that row, and the button with this name is clicked in code, so the
    // card's own handling runs. A child that is not a button, or has no match, is ignored.
    connect(m_paymentList, &CardListView::cardChildClicked, this, [list, model](int row, const QString& name) {
        if (!list)
            return;
        QWidget* card = list->cardDelegate()->cardFor(model->index(row, 0));
        if (auto* button = card ? card->findChild<QAbstractButton*>(name) : nullptr)
            button->click();
    });
    auto* wrapper = new SmoothScrollWrapper({.child = m_paymentList,
                                             .scrollController = _paymentScrollController,
                                             .onLoadMore = [ctrl] {
                                                 if (ctrl)
                                                     bx::startDetached(ctrl->loadMoreData(), QStringLiteral("next payment page"));
                                             },
                                             .isLoading = {c, c->query.isLoading},
                                             .isLoadingMore = {c, c->query.isLoadingMore}});
    rowsColumn->addWidget(wrapper, 1);
    auto* more = new ScrollToLoadSpinner({.showText = true});
    more->setObjectName(QStringLiteral("paymentLoadingMore"));
    bx::Bound<bool>(c, c->query.isLoadingMore).follow(more, [more](bool on) { more->setVisible(on); });
    rowsColumn->addWidget(more);
    // The order of these three calls fixes the indexes used below: 0 spinner, 1 empty state, 2
    // rows.
    stack->addWidget(spinnerBox);
    stack->addWidget(empty);
    stack->addWidget(rowsBox);
    bx::Bound<int>::of(c, [wide](PaymentReportController* c) {
        // Rows win over loading, so a refresh does not replace a filled list with the spinner.
        // With no rows while loading, the wide page gives 0 and the narrow one 1; the narrow page
        // does not use the spinner here.
        if (c->query.rows().isEmpty())
            return wide && c->query.isLoading() ? 0 : 1;
        return 2;
    }).follow(area, [stack](int state) {
        stack->setCurrentIndex(state);
        // Visibility is set explicitly along with the index, because paymentShownState reads it
        // from the spinner and the empty state.
        for (int i = 0; i < stack->count(); ++i)
            stack->widget(i)->setVisible(i == state);
    });
    return area;
}

QWidget* GarageEmployeeReport::_buildMobilePaymentTab()
{
    PaymentReportController* c = _paymentController;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("paymentContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(8);
    column->addWidget(buildPaymentFilterRow());
    // An employee has no choice of whose payments to see, so the picker is left out. The flag is
    // read once, while the tab is built.
    if (!c->isEmployee.peek())
        column->addWidget(buildPaymentPicker(false));
    column->addWidget(buildPaymentTiles(false));
    column->addWidget(_buildPaymentChartsSection(false));
    // This call also sets m_paymentList, so it has to come before PageFirstWheel is created with
    // that pointer.
    QWidget* rows = buildPaymentRows(false);
    column->addWidget(rows);
    // The lambda runs on the spot, so capturing the locals by reference is fine.
    return [&] {
        m_paymentScroll = new QScrollArea;
        m_paymentScroll->setObjectName(QStringLiteral("paymentScroll"));
        m_paymentScroll->setWidgetResizable(true);
        m_paymentScroll->setFrameShape(QFrame::NoFrame);
        m_paymentScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area takes ownership of the content, and with it the rows and their list. The
        // two helpers below are not stored because they are children of the rows area and the list
        // and go with them.
        m_paymentScroll->setWidget(content);
        new FillViewport(m_paymentScroll, rows);
        new PageFirstWheel(m_paymentList, m_paymentScroll);
        const QPointer<PaymentReportController> ctrl(c);
        // A pull to refresh after the controller is gone gets a finished task, so the indicator
        // still has something to wait for.
        auto* refresh = new RefreshIndicator({.child = m_paymentScroll, .onRefresh = [ctrl]() { return ctrl ? ctrl->refreshAllData() : bx::finishedTask(); }});
        refresh->setObjectName(QStringLiteral("paymentRefresh"));
        refresh->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        *_paymentRefreshKey = refresh;
        return static_cast<QWidget*>(refresh);
    }();
}

QWidget* GarageEmployeeReport::_buildWebPaymentTab()
{
    PaymentReportController* c = _paymentController;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("paymentContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildPaymentTiles(true));
    column->addWidget(_buildPaymentChartsSection(true));
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("allPaymentsCard"));
    // The rule is bound to the card's object name. Without that, the border and background would
    // also reach the widgets inside it.
    card->setStyleSheet(QStringLiteral("#allPaymentsCard { background: white; border: 1px solid #E8ECF0; border-radius: 8px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    auto* head = new QWidget;
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 12, 16, 12);
    headRow->setSpacing(8);
    headRow->addWidget(label(QStringLiteral("All Payments"), QStringLiteral("font-size: 16px; font-weight: 600; color: #111827; border: none;"), QStringLiteral("allPaymentsTitle")));
    headRow->addStretch(1);
    QWidget* filters = buildPaymentFilterRow();
    filters->setFixedWidth(GenericReportBase::kFilterRowWidth);
    headRow->addWidget(filters);
    // As on the narrow page, the picker is for users who are not employees; here it sits in the
    // title row beside the filters.
    if (!c->isEmployee.peek())
        headRow->addWidget(buildPaymentPicker(true));
    cardColumn->addWidget(head);
    cardColumn->addWidget(divider());
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("paymentHeaderCells"));
    // Makes the plain widget paint the background given in its style sheet.
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(QStringLiteral("#paymentHeaderCells { background: #F9FAFB; }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 10, 16, 10);
    bandRow->setSpacing(8);
    // The numbers are stretch factors that add up to 19. In a band of 1022 px, margins and gaps
    // take 72, leaving 950, or 50 per part: "Ref No." gets about 100 and "Customer" about 250.
    // They have to agree with the columns of the list card, which is laid out separately.
    const QList<std::pair<QString, int>> cells{{QStringLiteral("Ref No."), 2}, {QStringLiteral("Customer"), 5}, {QStringLiteral("Vehicle"), 4},
                                               {QStringLiteral("Received"), 3}, {QStringLiteral("Status"), 3},  {QStringLiteral("Date"), 2}};
    for (const auto& [title, flex] : cells)
        bandRow->addWidget(label(title, QStringLiteral("font-size: 12px; font-weight: 600; color: #6B7280;"), QStringLiteral("headerCell")), flex);
    cardColumn->addWidget(band);
    cardColumn->addWidget(divider());
    // As in the narrow layout, this must run before the wheel filter below, which needs the list
    // it creates.
    QWidget* rows = buildPaymentRows(true);
    cardColumn->addWidget(rows);
    column->addSpacing(8);
    column->addWidget(card);
    column->addSpacing(24);
    m_paymentScroll = new QScrollArea;
    m_paymentScroll->setObjectName(QStringLiteral("paymentScroll"));
    m_paymentScroll->setWidgetResizable(true);
    m_paymentScroll->setFrameShape(QFrame::NoFrame);
    m_paymentScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_paymentScroll->setWidget(content);
    // The area is sized to the whole page viewport, not to what the header band leaves free, so
    // scrolling the page to its end brings the rows to full height.
    new FillViewport(m_paymentScroll, rows);
    new PageFirstWheel(m_paymentList, m_paymentScroll);
    const QPointer<PaymentReportController> ctrl(c);
    auto* refresh = new RefreshIndicator({.child = m_paymentScroll, .onRefresh = [ctrl]() { return ctrl ? ctrl->refreshAllData() : bx::finishedTask(); }});
    refresh->setObjectName(QStringLiteral("paymentRefresh"));
    refresh->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    *_paymentRefreshKey = refresh;
    return refresh;
}
