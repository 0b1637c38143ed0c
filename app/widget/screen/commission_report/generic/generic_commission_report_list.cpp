/*
 * Draws the commission report in one of two bodies, a scrolling narrow page or a wide web frame,
 * over one controller and one row model. build() drops the current body and makes the other
 * whenever the width class changes; the widget pointers of the base class describe the current
 * body. Data flows one way: bindings on the controller refill titles, totals, the picker and the
 * spinner, empty or rows state. User input goes back as controller calls, and asynchronous ones
 * run detached. The first load starts after the first frame, and only when the controller holds no
 * rows yet.
 */
#include "app/widget/screen/commission_report/generic/generic_commission_report_list.h"

#include "app/models/entity/garage_shop_employee_commission_report_entity.h"
#include "app/models/json/number_text.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/web/shortcut/web_shortcut_config.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/cards/report/commission_report_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_employee_avatar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QEvent>
#include <QFrame>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The label has no parent yet; the layout it is added to gives it one. The object name is what
// style sheets and findChild look it up by.
QLabel* makeLabel(const QString& text, const QString& style, const QString& name)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setStyleSheet(style);
    return l;
}

const QString kTitleStyle = QStringLiteral("font-size: 16px; font-weight: 700; color: #111827;");
const QString kPage = QStringLiteral("#F5F7FB");

// The amount's shortest text, for the currency formatter.
QString amountText(std::optional<double> value) { return bx::json::doubleText(value.value_or(0)); }

// A missing amount is shown as zero. The number goes to text, through normaliseAmount and then to
// the currency formatter, so 1250.5 reaches the formatter as "1250.50" and 1250 as "1250".
QString shownMoney(std::optional<double> value) { return CurrencyHelper::formatAmountWithCurrency(CommissionReportListBase::normaliseAmount(amountText(value))); }

// Blank text counts as no text, so callers can fall through to their next choice: " A1 " gives
// "A1", while "   " gives none.
std::optional<QString> trimmedOrNone(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Runs `onWidth` when the watched widget's width changes.
class WidthFollower : public QObject {
public:
    // The watched widget is also the parent, so the follower and its filter go when that widget
    // goes.
    WidthFollower(QWidget* watched, std::function<void()> onWidth) : QObject(watched), m_onWidth(std::move(onWidth)) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int width = static_cast<QWidget*>(watched)->width();
            // The callback used here, fitCardList, sets the list's height, and that sends another
            // resize event. Reacting to height as well would make the two call each other without
            // end.
            if (width != m_width) {
                m_width = width;
                // Queued, so the callback does not change the widget's size in the middle of its
                // own resize event. With the follower as context, a call still waiting is dropped
                // when the follower is destroyed.
                QMetaObject::invokeMethod(this, [this] { m_onWidth(); }, Qt::QueuedConnection);
            }
        }
        // The event is watched, not consumed: the widget still handles its resize itself.
        return false;
    }

private:
    std::function<void()> m_onWidth;
    // No real width is -1, so the first resize always counts as a change.
    int m_width = -1;
};

} // namespace

// ---- the untyped view ----

CommissionReportListBase::CommissionReportListBase(QWidget* parent) : QWidget(parent) {}

QLabel* CommissionReportListBase::summaryTitle() const { return m_summaryTitle; }
QLabel* CommissionReportListBase::listTitleLabel() const { return m_listTitle; }
CustomSearchDropdown* CommissionReportListBase::employeePicker() const { return m_picker; }
QWidget* CommissionReportListBase::employeePanel() const { return m_employeePanel; }
QWidget* CommissionReportListBase::selectedEmployeeLine() const { return m_selectedLine; }
CardListView* CommissionReportListBase::cardList() const { return m_cards; }
WebListLayout* CommissionReportListBase::webFrame() const { return m_frame; }
WebTableView* CommissionReportListBase::tableView() const { return m_table; }
EmptyStateWidget* CommissionReportListBase::emptyState() const { return m_empty; }
GenericSearchFilterRow* CommissionReportListBase::filterRow() const { return m_filterRow; }
QScrollArea* CommissionReportListBase::narrowScroll() const { return m_narrowScroll; }

// Names the state on view as "spinner", "empty" or "rows". The rows area of buildRowsArea is asked
// first and the wide frame after it, because a wide page with the caller's own cards has both. A
// narrow page has no frame, so with neither spinner nor empty state it shows "rows". isVisibleTo
// looks at the flags up to this view, so the answer also holds while the view itself is not on
// screen.
QString CommissionReportListBase::shownState() const
{
    if (m_spinner && m_spinner->isVisibleTo(this))
        return QStringLiteral("spinner");
    if (m_empty && m_empty->isVisibleTo(this))
        return QStringLiteral("empty");
    if (m_frame) {
        switch (m_frame->shown()) {
        case WebListLayout::Shown::Loading:
            return QStringLiteral("spinner");
        case WebListLayout::Shown::Empty:
            return QStringLiteral("empty");
        case WebListLayout::Shown::Content:
            break;
        }
    }
    return QStringLiteral("rows");
}

// Pairs labels and values by position, giving texts such as "Commission: " followed by the
// formatted amount. The bound on both lists and the null checks leave out a pair that is not
// complete.
QStringList CommissionReportListBase::summaryTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_summaryLabels.size() && i < m_summaryValues.size(); ++i) {
        if (m_summaryLabels[i] && m_summaryValues[i])
            texts.append(m_summaryLabels[i]->text() + QStringLiteral(": ") + m_summaryValues[i]->text());
    }
    return texts;
}

// Turns amount text into a plain number with two decimals, or none when they are zero: "1,250.00"
// gives "1250", "1250.5" gives "1250.50". Empty or unreadable text gives "0".
QString CommissionReportListBase::normaliseAmount(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    bool ok = false;
    const double value = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    QString out = QString::number(ok && std::isfinite(value) ? value : 0, 'f', 2);
    if (out.endsWith(QLatin1String(".00")))
        out.chop(3);
    // A tiny negative amount rounds to a signed zero: "-0.001" is written as "-0.00", cut to "-0",
    // and shown as "0".
    return out == QLatin1String("-0") ? QStringLiteral("0") : out;
}

// ---- the typed view ----

template <class Row, class Reply>
GenericCommissionReportList<Row, Reply>::GenericCommissionReportList(Args args, QWidget* parent)
    : CommissionReportListBase(parent), m_args(std::move(args)), m_c(m_args.controller)
{
    setObjectName(QStringLiteral("commissionReportList"));
    const QPointer<Controller> c = m_c;
    // The model reads its rows through a guarded pointer, so it gives an empty list once the
    // controller is gone. It belongs to the view and not to a body, and so survives each rebuild
    // by build().
    m_model = new bx::RxListModel<Row>([c] { return c ? c->query.rows() : QList<Row>(); }, {}, this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // Must come before the watcher below, whose callback compares the width class with the
    // m_desktop that build() sets.
    build();
    // A body is rebuilt only when the width crosses between narrow and desktop; other width
    // changes are left to the layouts.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    // The salesman's labels, asked each time the card is built.
    const std::shared_ptr<bx::Rx<bool>> salesman = m_salesman;
    // The flag is passed as a parameter and not captured: a coroutine copies its parameters into
    // its frame, whereas the captures die with the temporary lambda at the first suspension.
    // Sharing the flag lets the check finish after the view has gone. Until the answer comes the
    // labels are those for the flag's starting value, and buildSummary's binding changes them
    // later.
    bx::startDetached(
        [](std::shared_ptr<bx::Rx<bool>> flag) -> QCoro::Task<void> { flag->set(co_await LoginTypeHelper::isSalesman()); }(salesman),
        QStringLiteral("report salesman check"));
    // Waits for the first frame, so the page is built before loading begins. The guarded pointer
    // covers a view closed before that frame.
    bx::afterFrame(this, [self = QPointer(this)] {
        if (self)
            self->firstFrame();
    });
}

template <class Row, class Reply>
GenericCommissionReportList<Row, Reply>::~GenericCommissionReportList() = default;

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The width class can differ from the one the constructor saw, when the view had not been
    // placed yet. build() asks for the search focus itself when the view is visible, so the other
    // branch covers the case without a rebuild.
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
    else if (m_desktop)
        focusSearchSoon();
}

// A desktop page starts in its search box.
template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::focusSearchSoon()
{
    // The conditions are checked when the frame has passed, not when the focus was asked for: by
    // then the page may be hidden or rebuilt as the narrow one, which has no frame.
    bx::afterFrame(this, [self = QPointer(this)] {
        if (self && self->m_frame && self->m_frame->searchFocus() && self->isVisible())
            self->m_frame->searchFocus()->requestFocus();
    });
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::firstFrame()
{
    // Runs its work once. Without a controller it returns before the flag is set.
    if (m_firstFrameDone || !m_c)
        return;
    m_firstFrameDone = true;
    // With no rows and this flag down, the page shows the spinner. Left up, it would show the
    // empty message before the first reply had a chance to arrive.
    m_c->firstPageLoaded.set(false);
    // A controller that already holds rows is shown as it is, without a request; the flag is just
    // raised again.
    if (m_c->query.rows.peek().isEmpty())
        bx::startDetached(m_c->initializeData(), QStringLiteral("commission report first load"));
    else
        m_c->firstPageLoaded.set(true);
}

template <class Row, class Reply>
std::optional<QString> GenericCommissionReportList<Row, Reply>::coreBusiness() const
{
    // Looked up on each call, so a profile registered after this view was built is still found. No
    // profile and a blank text both give none, which the flow checks then receive.
    auto* profile = bx::findOrNull<ProfileDetailController>();
    if (!profile)
        return std::nullopt;
    return trimmedOrNone(profile->coreBusinessText());
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::build()
{
    // Set before the body is built, because employeeItems reads it while the picker is made, and
    // updateTitles reads it after.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_root->removeWidget(m_body);
        m_body->hide();
        // Deleted later because a rebuild can start from an event that a widget of the old body is
        // still handling. It is hidden and out of the layout until then, so the two bodies are not
        // seen together.
        m_body->deleteLater();
    }
    // The old widgets live on until the event loop runs, so their pointers must be dropped by
    // hand. Each builder then sets those it uses, and a null means that this body has no such
    // part: fitCardList does nothing without m_cards, and shownState skips a null m_frame. The
    // summary and list titles are not cleared here because both builders assign them.
    m_summaryLabels.clear();
    m_summaryValues.clear();
    m_picker = nullptr;
    m_employeePanel = nullptr;
    m_selectedLine = nullptr;
    m_cards = nullptr;
    m_frame = nullptr;
    m_table = nullptr;
    m_empty = nullptr;
    m_spinner = nullptr;
    m_filterRow = nullptr;
    m_narrowScroll = nullptr;
    m_body = m_desktop ? buildWide() : buildNarrow();
    m_root->addWidget(m_body);
    if (m_desktop && isVisible())
        focusSearchSoon();
    // The labels were made empty or with a default text. These calls fill them from the present
    // controller state at once, so the new body does not depend on a later change.
    updateTitles();
    updateSummary();
    present();
}

template <class Row, class Reply>
std::vector<DropdownItem> GenericCommissionReportList<Row, Reply>::employeeItems() const
{
    // The caller's own items come first. Without them a wide page gets an empty list, which
    // buildPicker takes as no picker at all, and a narrow page gets the list made below.
    if (m_args.buildEmployeeDropdownItems)
        return m_args.buildEmployeeDropdownItems();
    if (m_desktop || !m_c)
        return {};
    const auto avatar = [](const QString& name) { return [name]() -> QWidget* { return new CustomEmployeeAvatar({.name = name}); }; };
    // The entry for all employees has an empty id. onEmployeePicked reads an empty id as clearing
    // the filter, so the two must stay in step.
    std::vector<DropdownItem> items{{.id = QString(), .name = m_args.allEmployeesLabel, .leading = avatar(m_args.allEmployeesLabel)}};
    for (const QVariantMap& e : m_c->employeeList()) {
        const QVariant id = e.value(QStringLiteral("id"));
        // An employee without an id is left out: choosing it would look the same as choosing all
        // employees.
        if (!id.isValid() || id.isNull() || id.toString().isEmpty())
            continue;
        const QString name = e.contains(QStringLiteral("name")) && !e.value(QStringLiteral("name")).isNull() ? e.value(QStringLiteral("name")).toString()
                                                                                                           : QStringLiteral("Unknown Employee");
        items.push_back({.id = id.toString(), .name = name, .leading = avatar(name)});
    }
    return items;
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::onEmployeePicked(const QVariant& id)
{
    if (!m_c)
        return;
    // An invalid, null or empty id all end as an empty string, and that clears the filter instead
    // of selecting.
    const QString chosen = id.isValid() && !id.isNull() ? id.toString() : QString();
    if (chosen.isEmpty()) {
        bx::startDetached(m_c->clearEmployeeFilter(), QStringLiteral("clear report employee"));
        return;
    }
    // The picker reports just an id, so the name for the titles is looked up in the controller's
    // list. An id that is not listed is still selected, with an empty name; a listed one without a
    // name becomes "Unknown Employee", as in employeeItems.
    QString name;
    bool found = false;
    for (const QVariantMap& e : m_c->employeeList()) {
        if (e.value(QStringLiteral("id")).toString() == chosen) {
            found = true;
            name = e.contains(QStringLiteral("name")) && !e.value(QStringLiteral("name")).isNull() ? e.value(QStringLiteral("name")).toString()
                                                                                                 : QStringLiteral("Unknown Employee");
            break;
        }
    }
    bx::startDetached(m_c->selectEmployee(chosen, found ? name : QString()), QStringLiteral("select report employee"));
}

template <class Row, class Reply>
std::pair<QDateTime, QDateTime> GenericCommissionReportList<Row, Reply>::customRangeStart() const
{
    // The picker opens on the current range when both ends are set. One end alone counts as no
    // range and gives the default span, which ends now.
    if (m_c && m_c->query.startDate.peek() && m_c->query.endDate.peek())
        return {QDateTime(*m_c->query.startDate.peek(), QTime(0, 0)), QDateTime(*m_c->query.endDate.peek(), QTime(0, 0))};
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
    return {now.addSecs(-kCustomRangeDefaultSeconds), now};
}

template <class Row, class Reply>
QCoro::Task<void> GenericCommissionReportList<Row, Reply>::_handleDateFilterSelect(QString label)
{
    const QPointer<Controller> c = m_c;
    if (!c)
        co_return;
    try {
        // Maps the label of a preset to the controller method that sets its dates, so a new preset
        // needs one more entry here. The method changes the range only, and the reload comes from
        // applyDateFilter.
        const std::map<QString, void (Controller::*)()> presets{
            {DatePresets::today, &Controller::setPresetToday},         {DatePresets::yesterday, &Controller::setPresetYesterday},
            {DatePresets::last7Days, &Controller::setPresetLast7Days}, {DatePresets::last30Days, &Controller::setPresetLast30Days},
            {DatePresets::thisMonth, &Controller::setPresetThisMonth}, {DatePresets::lastMonth, &Controller::setPresetLastMonth}};
        if (const auto it = presets.find(label); it != presets.end()) {
            (c->*(it->second))();
            co_await c->applyDateFilter();
            co_return;
        }
        // Any label that is neither in the table nor this one falls through and changes nothing.
        if (label == DatePresets::customRange) {
            const auto [from, to] = customRangeStart();
            const QPointer<GenericCommissionReportList> self(this);
            // The coroutine is suspended while the dialog is open, and the page may close in that
            // time. After it, the code uses only its own locals, and the controller pointer is
            // checked again.
            const auto range = co_await DateRangePicker::show(this, {.firstDate = DatePresets::firstSelectable, .lastDate = DatePresets::lastSelectable,
                                                                     .initial = DateRangeValue{from.date(), to.date()}});
            if (!range || !c)
                co_return;
            // The dates must be in place before applyDateFilter runs, since that call takes no
            // range of its own.
            c->setCustomRange(range->start, range->end);
            co_await c->applyDateFilter();
        }
    } catch (const std::exception&) {
        // The filter bar stays as it was.
    }
}

template <class Row, class Reply>
QCoro::Task<void> GenericCommissionReportList<Row, Reply>::_handleDateFilterCancel()
{
    if (!m_c)
        co_return;
    // A failed reload ends here, as in _handleDateFilterSelect, and does not travel on to the
    // detached task that started it.
    try {
        co_await m_c->clearDateFilter();
    } catch (const std::exception&) {
    }
}

// ---- the row rules of the card ----

template <class Row, class Reply>
bool GenericCommissionReportList<Row, Reply>::hidesVehicleInfo(const Row& row) const
{
    const auto core = coreBusiness();
    // Garage shops show the vehicle on every row; other shops show it where the row names one.
    // With vehicleId 5 it is shown, with 0 or none it is hidden. The field is read under if
    // constexpr, so that other row types without it still compile.
    bool showsVehicle = CoreBusinessFlowHelper::isGarageFlow(core);
    if constexpr (std::is_same_v<Row, GarageShopEmployeeCommissionReportData>)
        showsVehicle = showsVehicle || row.vehicleId.value_or(0) >= 1;
    // The laundry flow is decided first and hides the vehicle even when the row has a vehicle id.
    return CoreBusinessFlowHelper::isLaundryFlow(core) || !showsVehicle;
}

template <class Row, class Reply>
std::optional<QString> GenericCommissionReportList<Row, Reply>::getVehicleNumberWrapper(const Row& row) const
{
    // The starting value is the caller's text. What follows replaces it for rows that carry a
    // product, and blanks it when it only says that there is no vehicle.
    const std::optional<QString> value = m_args.getVehicleNumber ? m_args.getVehicleNumber(row) : std::nullopt;
    if constexpr (std::is_same_v<Row, GarageShopEmployeeCommissionReportData>) {
        const auto core = coreBusiness();
        const QString service = row.serviceName.isEmpty() ? QString() : row.serviceName.text().trimmed();
        if (row.shopproduct) {
            // For a product row the vehicle line carries the product's name, or the service name
            // when that is blank.
            if (const auto name = trimmedOrNone(row.shopproduct->name))
                return name;
            if (!service.isEmpty())
                return service;
            // Reached when product name and service are both blank. The product and service-only
            // flows then return an empty text, so the caller's vehicle text does not appear; other
            // flows go on to it.
            if (CoreBusinessFlowHelper::isProductFlow(core))
                return trimmedOrNone(row.shopproduct->name).value_or(QString());
            if (CoreBusinessFlowHelper::isServiceOnlyFlow(core))
                return service;
        }
        // The two placeholder texts are dropped when the row has no vehicle id. With an id of 1 or
        // more the text stays, since a vehicle exists whose number is not known.
        if (value && (*value == QLatin1String("No Vehicle Number") || *value == QLatin1String("No Vehicle")) && row.vehicleId.value_or(0) < 1)
            return QString();
    }
    return value;
}

template <class Row, class Reply>
std::optional<QString> GenericCommissionReportList<Row, Reply>::getVehicleNameWrapper(const Row& row) const
{
    if constexpr (std::is_same_v<Row, GarageShopEmployeeCommissionReportData>) {
        if (row.shopproduct) {
            // The product's brand takes the place of the vehicle name. getVehicleModelWrapper and
            // getCompanyBrandWrapper test for the same brand, so a change here must be made there
            // too.
            if (const auto brand = trimmedOrNone(row.shopproduct->brandManufacturer))
                return brand;
            // In the product flow the vehicle name is not used as a fallback: a brand of blanks
            // gives an empty text and a missing one gives none.
            if (CoreBusinessFlowHelper::isProductFlow(coreBusiness()))
                return row.shopproduct->brandManufacturer ? std::optional<QString>(row.shopproduct->brandManufacturer->trimmed()) : std::nullopt;
        }
    }
    return m_args.getVehicleName ? m_args.getVehicleName(row) : std::nullopt;
}

template <class Row, class Reply>
std::optional<QString> GenericCommissionReportList<Row, Reply>::getVehicleModelWrapper(const Row& row) const
{
    if constexpr (std::is_same_v<Row, GarageShopEmployeeCommissionReportData>) {
        // Once the name line holds a product's brand, a vehicle model beside it would describe
        // something else, so none is given. The product flow drops it even without a brand.
        if (row.shopproduct && (CoreBusinessFlowHelper::isProductFlow(coreBusiness()) || trimmedOrNone(row.shopproduct->brandManufacturer)))
            return std::nullopt;
    }
    return m_args.getVehicleModel ? m_args.getVehicleModel(row) : std::nullopt;
}

template <class Row, class Reply>
std::optional<QString> GenericCommissionReportList<Row, Reply>::getCompanyBrandWrapper(const Row& row) const
{
    if constexpr (std::is_same_v<Row, GarageShopEmployeeCommissionReportData>) {
        // The same condition as for the model: the brand already stands in the name line, or the
        // row belongs to the product flow.
        if (row.shopproduct && (CoreBusinessFlowHelper::isProductFlow(coreBusiness()) || trimmedOrNone(row.shopproduct->brandManufacturer)))
            return std::nullopt;
    }
    return m_args.getCompanyBrand ? m_args.getCompanyBrand(row) : std::nullopt;
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::fillCard(QWidget* card, const Row& row)
{
    // The cast holds because buildRowsArea creates the cards it passes here as
    // CommissionReportCard<Row>.
    auto* report = static_cast<CommissionReportCard<Row>*>(card);
    typename CommissionReportCard<Row>::Props p;
    p.item = row;
    p.getId = m_args.getId;
    // The getters are kept in the card's props, which can outlast this view, so each checks the
    // view before using it. The four that go through a wrapper need it for the shop's flow; the
    // others are plain copies of the caller's functions.
    const QPointer<GenericCommissionReportList> self(this);
    p.getVehicleNumber = [self](const Row& r) { return self ? self->getVehicleNumberWrapper(r) : std::nullopt; };
    p.getVehicleName = [self](const Row& r) { return self ? self->getVehicleNameWrapper(r) : std::nullopt; };
    p.getVehicleModel = [self](const Row& r) { return self ? self->getVehicleModelWrapper(r) : std::nullopt; };
    p.getCompanyBrand = [self](const Row& r) { return self ? self->getCompanyBrandWrapper(r) : std::nullopt; };
    p.getOwnerName = m_args.getOwnerName;
    p.getStatus = m_args.getStatus;
    p.getTimeAgo = m_args.getTimeAgo;
    p.getCountryCode = m_args.getCountryCode;
    p.getOwnerMobileNumber = m_args.getOwnerMobileNumber;
    // Wrapped only when the caller gave one, so that an absent getter stays absent in the props.
    // The wrapper turns its plain text into the optional text the card expects.
    if (m_args.getBillAmount) {
        const auto amount = m_args.getBillAmount;
        p.getBillAmount = [amount](const Row& r) { return std::optional<QString>(amount(r)); };
    }
    p.getAssignedEmployeeName = m_args.getAssignedEmployeeName;
    p.getBillingDate = m_args.getBillingDate;
    p.onCall = m_args.onCall;
    p.onWhatsApp = m_args.onWhatsApp;
    p.onEmail = m_args.onEmail;
    p.onPdfView = m_args.onPdfView;
    p.onPdfShare = m_args.onPdfShare;
    p.onHistory = m_args.onHistory;
    // Worked out once per filling and given to both flags, so vehicle and meter details are shown
    // or hidden together. A later change of the shop's flow reaches the card when it is filled
    // again.
    const bool hide = hidesVehicleInfo(row);
    p.hideVehicleInfo = std::make_shared<bx::Rx<bool>>(hide);
    p.hideMeterInfo = std::make_shared<bx::Rx<bool>>(hide);
    p.billAmountLabel = m_args.billAmountLabel;
    p.buildCustomSection = m_args.buildCommissionDetails;
    report->setRow(std::move(p));
}

// ---- the pieces ----

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::hideForEmployees(QWidget* widget)
{
    // The binding is tied to the widget it hides, so the captured pointer is not used after that
    // widget is gone. Needs a live controller, whose isEmployee it reads.
    bx::Bound<bool>(m_c.data(), m_c->isEmployee).follow(widget, [widget](bool employee) { widget->setVisible(!employee); });
}

template <class Row, class Reply>
QWidget* GenericCommissionReportList<Row, Reply>::buildPicker(bool wide)
{
    // With nothing to offer there is no picker: the null result tells both builders to leave its
    // place out, and m_picker stays null.
    const std::vector<DropdownItem> items = employeeItems();
    if (items.empty())
        return nullptr;
    const QPointer<GenericCommissionReportList> self(this);
    const QString selected = m_c ? m_c->selectedEmployeeId.peek() : QString();
    CustomSearchDropdown::Props props;
    props.hint = wide ? QStringLiteral("Search Employee") : m_args.selectEmployeeHint;
    props.items = items;
    // With nobody chosen, the wide picker has no value at all, while the narrow one holds the
    // empty id that employeeItems gives its entry for all employees.
    props.value = wide && selected.isEmpty() ? QVariant() : QVariant(selected);
    props.onChanged = [self](const QVariant& id) {
        if (self)
            self->onEmployeePicked(id);
    };
    // Clearing goes straight to the controller. The picker's own value then changes through the
    // binding below, as it does when the selection changes elsewhere.
    props.onClear = [self] {
        if (self && self->m_c)
            bx::startDetached(self->m_c->clearEmployeeFilter(), QStringLiteral("clear report employee"));
    };
    props.height = wide ? kWidePickerHeight : kNarrowPickerHeight;
    props.showArrow = true;
    if (!wide) {
        auto* people = new QLabel(QStringLiteral("👥"));
        people->setObjectName(QStringLiteral("peopleIcon"));
        props.leadingIcon = people;
    }
    m_picker = new CustomSearchDropdown(std::move(props));
    m_picker->setObjectName(QStringLiteral("employeePicker"));
    if (wide)
        m_picker->setFixedWidth(kWidePickerWidth);
    // The chosen employee follows the controller.
    const QPointer<CustomSearchDropdown> picker = m_picker;
    // Must turn an id into a value by the same rule as the props above, or the picker would change
    // its look after the first update.
    bx::Bound<QString>(m_c.data(), m_c->selectedEmployeeId).follow(m_picker, [picker, wide](const QString& id) {
        if (picker)
            picker->updateProps([&](CustomSearchDropdown::Props& p) { p.value = wide && id.isEmpty() ? QVariant() : QVariant(id); });
    });
    // The wide picker is hidden by itself. The narrow one sits in a box with its caption, and the
    // box is hidden, so the caption does not stay behind for an employee login.
    if (wide) {
        hideForEmployees(m_picker);
        return m_picker;
    }
    auto* box = new QWidget;
    hideForEmployees(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(makeLabel(m_args.selectEmployeeHint.toUpper(), QStringLiteral("font-size: 11px; font-weight: 600; color: #6B7280;"),
                                QStringLiteral("employeePickerCaption")));
    column->addWidget(m_picker);
    return box;
}

template <class Row, class Reply>
QWidget* GenericCommissionReportList<Row, Reply>::_buildStatCard()
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("commissionStatCard"));
    card->setStyleSheet(QStringLiteral("#commissionStatCard { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    // Makes three empty pairs. Their order is fixed by updateSummary, which writes the count to 0,
    // the amount to 1 and the commission to 2.
    for (int i = 0; i < 3; ++i) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(4);
        auto* label = makeLabel(QString(), QStringLiteral("font-size: 12px; color: #6B7280; border: none;"), QStringLiteral("statLabel%1").arg(i));
        auto* value = makeLabel(QString(), QStringLiteral("font-size: 16px; font-weight: 700; color: #111827; border: none;"), QStringLiteral("statValue%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        value->setAlignment(Qt::AlignCenter);
        pair->addWidget(label);
        pair->addWidget(value);
        row->addLayout(pair, 1);
        m_summaryLabels.append(label);
        m_summaryValues.append(value);
    }
    return card;
}

template <class Row, class Reply>
QWidget* GenericCommissionReportList<Row, Reply>::buildSummary()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Each body has its own summary, so this replaces the title pointer left from the body before
    // it.
    m_summaryTitle = makeLabel(QString(), kTitleStyle, QStringLiteral("summaryTitle"));
    column->addWidget(m_summaryTitle);
    column->addWidget(_buildStatCard());
    const QPointer<GenericCommissionReportList> self(this);
    // The three values are read so that the binding follows them; the result itself is a constant.
    // The callback then takes what it needs with peek, through updateTitles and updateSummary.
    bx::Bound<bool>::of(m_c.data(), [](Controller* c) {
        (void)c->reportData();
        (void)c->query.rows();
        (void)c->selectedEmployeeName();
        return true;
    }).follow(box, [self](bool) {
        if (self) {
            self->updateTitles();
            self->updateSummary();
        }
    });
    // The salesman check can finish long after the card is built, and its answer changes two of
    // the labels.
    bx::Bound<bool>(m_salesman).follow(box, [self](bool) {
        if (self)
            self->updateSummary();
    });
    return box;
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::updateTitles()
{
    if (!m_c)
        return;
    const QString name = m_c->selectedEmployeeName.peek();
    // The picked employee's name is appended after " - "; with none picked the plain title stays.
    if (m_summaryTitle)
        m_summaryTitle->setText(name.isEmpty() ? QStringLiteral("Commission Summary") : QStringLiteral("Commission Summary - ") + name);
    // Only a narrow page has this label, because buildWide sets the pointer to null and gives the
    // title to its frame.
    if (m_listTitle)
        m_listTitle->setText(name.isEmpty() || m_desktop ? m_args.listTitle : m_args.listTitle + QStringLiteral(" - ") + name);
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::updateSummary()
{
    // Covers calls made before the stat card exists, when there is nothing to write to.
    if (!m_c || m_summaryValues.size() < 3)
        return;
    const std::optional<Reply>& reply = m_c->reportData.peek();
    const bool salesman = m_salesman->peek();
    const QStringList labels{salesman ? QStringLiteral("Sales") : QStringLiteral("Vehicle"), salesman ? QStringLiteral("Revenue") : QStringLiteral("Billing"),
                             QStringLiteral("Commission")};
    // Each total is empty when no reply has come or the caller gave no getter for it, and the two
    // cases are then treated alike.
    const std::optional<double> count = reply && m_args.getTotalJobsheet ? m_args.getTotalJobsheet(reply) : std::nullopt;
    const std::optional<double> amount = reply && m_args.getTotalAmount ? m_args.getTotalAmount(reply) : std::nullopt;
    const std::optional<double> commission = reply && m_args.getTotalCommission ? m_args.getTotalCommission(reply) : std::nullopt;
    // Without a total the count falls back to the rows loaded so far, so 10 loaded rows show "10".
    // A total of 25.0 is cut to a whole number and shows "25". Missing amounts have no such
    // fallback and show as zero.
    const QStringList values{QString::number(count ? qint64(*count) : qint64(m_c->query.rows.peek().size())), shownMoney(amount), shownMoney(commission)};
    for (int i = 0; i < 3; ++i) {
        if (m_summaryLabels[i])
            m_summaryLabels[i]->setText(labels[i]);
        if (m_summaryValues[i])
            m_summaryValues[i]->setText(values[i]);
    }
}

template <class Row, class Reply>
QWidget* GenericCommissionReportList<Row, Reply>::buildRowsArea()
{
    // Builds the spinner, the empty message and the rows as three pages of one stack. The order in
    // which they are added below is the meaning of the state number: 0, 1 and 2.
    auto* area = new QWidget;
    auto* stack = new QStackedLayout(area);
    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->addStretch();
    spinnerColumn->addWidget(new ScrollToLoadSpinner({.showText = false}), 0, Qt::AlignCenter);
    spinnerColumn->addStretch();
    spinnerBox->setMinimumHeight(200);
    m_spinner = spinnerBox;
    m_empty = new EmptyStateWidget({.emptyMessage = m_args.emptyMessage});
    m_empty->setObjectName(QStringLiteral("reportEmptyState"));
    m_empty->setMinimumHeight(240);
    auto* rowsBox = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsBox);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    const QPointer<GenericCommissionReportList> self(this);
    if (m_args.buildReportCard) {
        // The caller's own row views: few rows a page, laid out in a column.
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        column->setObjectName(QStringLiteral("reportCardColumn"));
        // The column is emptied and filled again on every change of the rows, so the caller's
        // cards keep no state from one list to the next.
        bx::Bound<QList<Row>>(m_c.data(), m_c->query.rows).follow(column, [self, layout](const QList<Row>& rows) {
            if (!self)
                return;
            // takeAt hands over the layout item but not its widget, so both need to be released.
            // The widget goes later, in case the change came from one of its own events; the item
            // can go at once.
            while (QLayoutItem* item = layout->takeAt(0)) {
                if (item->widget())
                    item->widget()->deleteLater();
                delete item;
            }
            for (const Row& r : rows)
                layout->addWidget(self->m_args.buildReportCard(r));
        });
        rowsColumn->addWidget(column);
    } else {
        // The list is used for its drawing and not for scrolling: it has no scroll bars and a
        // fixed height, which fitCardList sets.
        m_cards = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 8, .spacing = 12});
        m_cards->setObjectName(QStringLiteral("commissionReportCards"));
        m_cards->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_cards->setFrameShape(QFrame::NoFrame);
        m_cards->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // One card is handed over with a function that fills it for a given row, so rows are not
        // widgets of their own. This is why a click inside a card needs the handler below.
        auto* card = new CommissionReportCard<Row>({});
        m_cards->showRows(m_model, card, [self](CommissionReportCard<Row>* w, const Row& row, bool) {
            if (self)
                self->fillCard(w, row);
        });
        connect(m_cards, &CardListView::cardChildClicked, this, [self](int row, const QString& name) {
            if (!self || !self->m_cards)
                return;
            // A child drawn in the card: the live card of that row takes the click.
            QWidget* card = self->m_cards->cardDelegate()->cardFor(self->m_model->index(row, 0));
            // The name is that of the clicked child. Nothing is clicked when the row has no live
            // card or the name does not belong to a button.
            if (auto* button = card ? card->findChild<QAbstractButton*>(name) : nullptr)
                button->click();
            // The click may have opened or closed a part of the card, so the heights are measured
            // again.
            self->rowsChanged();
        });
        // The list's height is fixed, so every way in which the model can change must measure it
        // again: rows added, a reset, rows removed and rows whose data changed. A missed one would
        // cut cards off or leave a gap.
        connect(m_model, &QAbstractItemModel::rowsInserted, this, [self] { if (self) self->fitCardList(); });
        connect(m_model, &QAbstractItemModel::modelReset, this, [self] { if (self) self->fitCardList(); });
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, [self] { if (self) self->fitCardList(); });
        connect(m_model, &QAbstractItemModel::dataChanged, this, [self] { if (self) self->fitCardList(); });
        // The rows are measured at the list's width, known once it is laid out.
        new WidthFollower(m_cards, [self] {
            if (self)
                self->fitCardList();
        });
        rowsColumn->addWidget(m_cards);
        auto* more = new ScrollToLoadSpinner({.showText = true});
        more->setObjectName(QStringLiteral("loadingMoreRow"));
        // Shown beneath the cards while a further page is on its way, leaving the present rows in
        // view.
        bx::Bound<bool>(m_c.data(), m_c->query.isLoadingMore).follow(more, [more](bool on) { more->setVisible(on); });
        rowsColumn->addWidget(more);
    }
    stack->addWidget(spinnerBox);
    stack->addWidget(m_empty);
    stack->addWidget(rowsBox);
    bx::Bound<int>::of(m_c.data(), [](Controller* c) {
        // Rows win over everything: while any are held, a reload does not bring the spinner back.
        // With none, the spinner (0) stays until loading has ended and the first page has landed,
        // and only then comes the empty message (1).
        if (c->query.rows().isEmpty())
            return c->query.isLoading() || !c->firstPageLoaded() ? 0 : 1;
        return 2;
    }).follow(area, [stack, self](int state) {
        stack->setCurrentIndex(state);
        // The flags are set on each page by hand, and shownState reads them to tell which one is
        // on view.
        for (int i = 0; i < stack->count(); ++i)
            stack->widget(i)->setVisible(i == state);
        // The cards may have been measured while their page was hidden, so they are measured again
        // now that the state has changed.
        if (self)
            self->fitCardList();
    });
    return area;
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::fitCardList()
{
    // No card list exists in a wide table or with the caller's own cards, so the callers need not
    // check for it.
    if (!m_cards || !m_cards->cardDelegate())
        return;
    // The page scrolls, not the list: the list is as high as its rows.
    m_cards->doItemsLayout();
    // Sums the paddings and the rows: with 8 above, 8 below and three rows of 132, the height is
    // 16 + 396 = 412. All rows are measured, since the list does not scroll and must show each of
    // them.
    int height = m_cards->props().topPadding + m_cards->props().bottomPadding;
    for (int i = 0; i < m_model->rowCount(); ++i)
        height += m_cards->cardDelegate()->itemHeight(i, true);
    m_cards->setFixedHeight(std::max(height, 1));
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::rowsChanged()
{
    // The rows are the same but their sizes may not be. This pair of signals makes the view lay
    // its items out anew without a reset, which would also drop selection and current item. The
    // two must stay together and in this order.
    emit m_model->layoutAboutToBeChanged();
    emit m_model->layoutChanged();
    fitCardList();
    if (m_cards)
        m_cards->viewport()->update();
}

template <class Row, class Reply>
QWidget* GenericCommissionReportList<Row, Reply>::buildNarrow()
{
    // Stacks an optional app bar over one scrolling column. From top to bottom it holds the
    // filters, the picker, the chosen employee, the employee panel, the summary, the charts and
    // the rows.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("commissionReportNarrow"));
    page->setAutoFillBackground(true);
    page->setStyleSheet(QStringLiteral("#commissionReportNarrow { background: %1; }").arg(kPage));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (!m_args.hideScaffold)
        outer->addWidget(customAppBar(this, m_args.title, {}));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("commissionReportContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    const QPointer<GenericCommissionReportList> self(this);
    Controller* c = m_c.data();
    // The row shows the controller's own search text, preset and dates through bindings, so a
    // change made elsewhere appears here too. Its callbacks check both the view and the
    // controller, as they can arrive late.
    m_filterRow = new GenericSearchFilterRow({.searchText = bx::BoundField<QString>(c, c->query.searchText),
                                              .onSearchChanged = [self](const QString& t) { if (self && self->m_c) self->m_c->updateSearch(t); },
                                              .showSearch = true,
                                              .showDatePreset = true,
                                              .selectedPresetLabel = {c, c->query.preset},
                                              .filterStartDate = {c, c->query.startDate},
                                              .filterEndDate = {c, c->query.endDate},
                                              .onPresetSelected = [self](const QString& l) {
                                                  if (self)
                                                      bx::startDetached(self->_handleDateFilterSelect(l), QStringLiteral("report preset"));
                                              },
                                              .onCustomRangeSelected = [self](QDate s, QDate e) {
                                                  // The dates come with the callback, so no dialog is
                                                  // needed here. A preset label goes through
                                                  // _handleDateFilterSelect instead, which can open
                                                  // one.
                                                  if (self && self->m_c) {
                                                      self->m_c->setCustomRange(s, e);
                                                      bx::startDetached(self->m_c->applyDateFilter(), QStringLiteral("report range"));
                                                  }
                                              },
                                              .onClearDateFilter = [self] {
                                                  if (self)
                                                      bx::startDetached(self->_handleDateFilterCancel(), QStringLiteral("report clear range"));
                                              },
                                              .hintText = QStringLiteral("Search...")});
    m_filterRow->setToolTip(QStringLiteral("Shortcut: F2"));
    column->addWidget(m_filterRow);
    if (QWidget* picker = buildPicker(false))
        column->addWidget(picker);

    auto* selected = new QWidget;
    selected->setObjectName(QStringLiteral("selectedEmployeeLine"));
    auto* selectedRow = new QHBoxLayout(selected);
    selectedRow->setContentsMargins(0, 0, 0, 0);
    auto* selectedName = makeLabel(QString(), QStringLiteral("font-size: 14px; font-weight: 600; color: #1D4ED8;"), QStringLiteral("selectedEmployeeName"));
    selectedRow->addWidget(makeLabel(QStringLiteral("👤"), QString(), QStringLiteral("personIcon")));
    selectedRow->addWidget(selectedName, 1);
    m_selectedLine = selected;
    // Both labels are captured as plain pointers: the binding is tied to the line, and the name
    // label is its child. With nobody chosen the whole line is hidden, not just its text.
    bx::Bound<QString>(c, c->selectedEmployeeName).follow(selected, [selected, selectedName](const QString& name) {
        selectedName->setText(name);
        selected->setVisible(!name.isEmpty());
    });
    column->addWidget(selected);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("employeePanel"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(8);
    panelColumn->addWidget(makeLabel(m_args.employeeSectionTitle, kTitleStyle, QStringLiteral("employeeSectionTitle")));
    // The caller's list of employees is optional; without it the panel still shows its heading.
    if (m_args.buildEmployeeList)
        panelColumn->addWidget(m_args.buildEmployeeList());
    m_employeePanel = panel;
    // An employee's report is their own: no other employee is offered.
    bx::Bound<bool>::of(c, [](Controller* c) { return c->selectedEmployeeId().isEmpty() && !c->isEmployee(); }).follow(panel, [panel](bool shown) {
        panel->setVisible(shown);
    });
    column->addWidget(panel);

    column->addWidget(buildSummary());
    if (m_args.buildCharts)
        column->addWidget(m_args.buildCharts());
    // Set again by updateTitles at the end of build(), which adds the chosen employee's name.
    m_listTitle = makeLabel(m_args.listTitle, kTitleStyle, QStringLiteral("listTitle"));
    column->addWidget(m_listTitle);
    auto* rows = buildRowsArea();
    column->addWidget(rows);
    column->addSpacing(100);
    column->addStretch();

    m_narrowScroll = new QScrollArea;
    m_narrowScroll->setObjectName(QStringLiteral("commissionReportScroll"));
    m_narrowScroll->setWidgetResizable(true);
    m_narrowScroll->setFrameShape(QFrame::NoFrame);
    // The content is resized to the width of the scroll area, so there is nothing to scroll
    // sideways.
    m_narrowScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_narrowScroll->setWidget(content);
    // The whole page is the scroll area, and this wrapper asks for the next page of rows. The two
    // loading flags are bound and not copied, so it sees the present state each time.
    auto* wrapper = new SmoothScrollWrapper({.child = m_narrowScroll,
                                             .scrollController = m_args.scrollController,
                                             .onLoadMore = [self] {
                                                 if (self && self->m_c)
                                                     bx::startDetached(self->m_c->loadMoreData(), QStringLiteral("next commission page"));
                                             },
                                             .isLoading = {c, c->query.isLoading},
                                             .isLoadingMore = {c, c->query.isLoadingMore}});
    // The page's scroll fills the height below the app bar.
    wrapper->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Its refresh reloads while the rows stay shown.
    const QPointer<Controller> ctrl = m_c;
    // The callback must return a task in either case, so a controller that has gone is answered
    // with a finished one.
    auto* refresh = new RefreshIndicator({.child = wrapper, .onRefresh = [ctrl]() { return ctrl ? ctrl->refreshAllData(true) : bx::finishedTask(); }});
    refresh->setObjectName(QStringLiteral("commissionReportRefresh"));
    refresh->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch of 1 gives this part the height that the app bar leaves.
    outer->addWidget(ResponsiveHelper::wrapWithResponsiveContainer(refresh, this, QColor(kPage)), 1);
    return page;
}

template <class Row, class Reply>
QWidget* GenericCommissionReportList<Row, Reply>::buildWide()
{
    // Puts the summary and charts above the filters and rows of a WebListLayout. The rows are a
    // table, or the caller's own cards when it supplies them.
    Controller* c = m_c.data();
    const QPointer<GenericCommissionReportList> self(this);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("reportHeaderBlock"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(12);
    headerColumn->addWidget(buildSummary());
    if (m_args.buildCharts)
        headerColumn->addWidget(m_args.buildCharts());

    auto* filters = new QWidget;
    auto* filterRow = new QHBoxLayout(filters);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(8);
    // No search field is set up here, because the frame built below has its own, bound to the same
    // search text.
    m_filterRow = new GenericSearchFilterRow({.showDatePreset = true,
                                              .selectedPresetLabel = {c, c->query.preset},
                                              .filterStartDate = {c, c->query.startDate},
                                              .filterEndDate = {c, c->query.endDate},
                                              .onPresetSelected = [self](const QString& l) {
                                                  if (self)
                                                      bx::startDetached(self->_handleDateFilterSelect(l), QStringLiteral("report preset"));
                                              },
                                              .onCustomRangeSelected = [self](QDate s, QDate e) {
                                                  if (self && self->m_c) {
                                                      self->m_c->setCustomRange(s, e);
                                                      bx::startDetached(self->m_c->applyDateFilter(), QStringLiteral("report range"));
                                                  }
                                              },
                                              .onClearDateFilter = [self] {
                                                  if (self)
                                                      bx::startDetached(self->_handleDateFilterCancel(), QStringLiteral("report clear range"));
                                              }});
    filterRow->addWidget(m_filterRow);
    if (QWidget* picker = buildPicker(true))
        filterRow->addWidget(picker);

    QWidget* child = nullptr;
    // The caller's cards use the same stack as the narrow page, with its own spinner and empty
    // message. The table has neither and relies on the frame for them.
    if (m_args.buildReportCard) {
        child = buildRowsArea();
    } else {
        // Turns an optional getter into one that always gives text: an unset getter and a missing
        // value both become an empty cell.
        const auto text = [](const typename Args::Text& get) {
            return [get](const Row& r) { return get ? get(r).value_or(QString()) : QString(); };
        };
        // One line cut with an ellipsis; the whole text in its tooltip.
        const auto line = [](QString title, int flex, std::function<QString(const Row&)> get, Qt::Alignment align = Qt::AlignLeft) {
            // The getter and the alignment are captured by value, as the cells are built long
            // after this function has returned. Each call makes a new label, which takes the
            // cell's centre line whatever its side.
            return WebTableColumn<Row>{.title = std::move(title), .flex = flex, .textAlign = align, .cellBuilder = [get, align](const Row& r) -> QWidget* {
                auto* l = new ElidedLabel(get(r));
                styleWebTableText(l);
                l->setAlignment(align | Qt::AlignVCenter);
                l->setToolTip(l->text());
                return l;
            }};
        };
        const auto semiBold = [](std::function<QString(const Row&)> get) {
            return [get](const Row& r) -> QWidget* {
                auto* l = new ElidedLabel(get(r));
                styleWebTableText(l);
                l->setToolTip(l->text());
                // The weight is changed on a copy of the label's font, taken after the table style
                // was applied, so the rest of that font is kept.
                QFont f = l->font();
                f.setWeight(QFont::DemiBold);
                l->setFont(f);
                return l;
            };
        };
        const auto amount = m_args.getBillAmount;
        QList<WebTableColumn<Row>> columns{
            {.title = QStringLiteral("Customer"), .flex = 6, .cellBuilder = semiBold(text(m_args.getOwnerName))},
            line(QStringLiteral("Vehicle"), 3, text(m_args.getVehicleNumber)),
            {.title = QStringLiteral("Amount"), .flex = 2, .cellBuilder = semiBold([amount](const Row& r) {
                 // Without a getter the empty text becomes "0" in normaliseAmount, so the cell
                 // shows a zero amount and is not blank.
                 return CurrencyHelper::formatAmountWithCurrency(normaliseAmount(amount ? amount(r) : QString()));
             })},
            line(QStringLiteral("Employee"), 3, text(m_args.getAssignedEmployeeName)),
            line(QStringLiteral("Status"), 3, [get = m_args.getStatus](const Row& r) { return get ? get(r) : QString(); }),
            line(QStringLiteral("Date"), 2, text(m_args.getBillingDate), Qt::AlignRight)};
        // The table is given the model itself and not a copy of the rows, so later pages reach it
        // through the model.
        auto* table = new GenericWebTable<Row>({.items = m_model, .columns = columns, .minWidth = kTableMinWidth});
        table->setObjectName(QStringLiteral("commissionReportTable"));
        m_table = table;
        child = table;
    }

    WebShortcutConfig shortcuts;
    shortcuts.onLoadMore = [self] {
        if (self && self->m_c)
            bx::startDetached(self->m_c->loadMoreData(), QStringLiteral("next commission page"));
    };
    // These two flags are copies of the state at this moment. The binding further down replaces
    // them, without which the shortcut would go on acting on old values.
    shortcuts.hasMore = c->query.hasMore.peek();
    shortcuts.isLoadingMore = c->query.isLoadingMore.peek();
    // The frame's loading state follows the rule of buildRowsArea: the spinner needs an empty
    // list, so a reload with rows on view leaves them there.
    m_frame = new WebListLayout({.title = m_args.title,
                                 .listTitle = m_args.listTitle,
                                 .breadcrumbs = QStringList{m_args.title},
                                 .searchQuery = {c, c->query.searchText},
                                 .onSearchChanged = [self](const QString& q) { if (self && self->m_c) self->m_c->updateSearch(q); },
                                 .onClearSearch = [self] { if (self && self->m_c) self->m_c->updateSearch(QString()); },
                                 .filterWidget = filters,
                                 .topWidget = header,
                                 .isLoading = bx::Bound<bool>::of(c, [](Controller* c) { return c->query.rows().isEmpty() && (c->query.isLoading() || !c->firstPageLoaded()); }),
                                 .isEmpty = bx::Bound<bool>::of(c, [](Controller* c) { return c->query.rows().isEmpty(); }),
                                 .isLoadingMore = {c, c->query.isLoadingMore},
                                 .emptyTitle = m_args.emptyMessage,
                                 .emptySearchMessage = m_args.emptyMessage,
                                 // A reload that keeps the rows shown, as the narrow pull does.
                                 .onRefresh = [self] {
                                     // The argument is the same as for the narrow page's pull, so
                                     // both ways of refreshing keep the rows.
                                     if (self && self->m_c)
                                         bx::startDetached(self->m_c->refreshAllData(true), QStringLiteral("refresh commission report"));
                                 },
                                 .scrollController = m_args.scrollController,
                                 .child = child,
                                 .isTransparent = m_args.hideScaffold,
                                 .isFullPage = true,
                                 .shortcutConfig = shortcuts});
    m_frame->setObjectName(QStringLiteral("commissionReportFrame"));
    // The frame draws the list title itself. Null keeps updateTitles away from the label of a
    // narrow body that may be waiting for deletion.
    m_listTitle = nullptr;
    bx::Bound<bool>::of(c, [](Controller* c) {
        (void)c->query.hasMore();
        (void)c->query.isLoadingMore();
        return true;
    }).follow(m_frame, [self](bool) {
        if (!self || !self->m_frame || !self->m_c)
            return;
        // Starts from the frame's present configuration, so its load callback is kept and just the
        // two flags change.
        WebShortcutConfig next = self->m_frame->props().shortcutConfig.value_or(WebShortcutConfig());
        // Leaves the frame alone when neither flag differs, for example on a call that brings the
        // values it already has.
        if (next.hasMore == self->m_c->query.hasMore.peek() && next.isLoadingMore == self->m_c->query.isLoadingMore.peek())
            return;
        next.hasMore = self->m_c->query.hasMore.peek();
        next.isLoadingMore = self->m_c->query.isLoadingMore.peek();
        self->m_frame->setShortcutConfig(next);
    });
    // The frame may have no scroll view, in which case scrolling loads no further pages and the
    // shortcut remains.
    if (QScrollArea* scroll = m_frame->scrollView())
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [self](int value) {
            if (self)
                self->onWideScroll(value);
        });
    // Without the scaffold the frame is the whole body; otherwise it is set on a page with its own
    // background.
    if (m_args.hideScaffold)
        return m_frame;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("commissionReportPage"));
    page->setStyleSheet(QStringLiteral("#commissionReportPage { background: %1; }").arg(kPage));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    return page;
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::onWideScroll(int value)
{
    if (!m_frame || !m_c || !m_frame->scrollView())
        return;
    const int extent = m_frame->scrollView()->verticalScrollBar()->maximum();
    // Loads when the bottom is within 200 pixels: with an extent of 2000, from 1800 on. In a short
    // list of extent 240 that mark would be 40, so the value must also pass 50, which keeps the
    // first small movement from loading. The loading flags hold back the many scroll events that
    // follow while a page is under way.
    if (extent > 50 && value > 50 && value >= extent - 200 && m_c->query.hasMore.peek() && !m_c->query.isLoadingMore.peek() && !m_c->query.isLoading.peek())
        bx::startDetached(m_c->loadMoreData(), QStringLiteral("next commission page"));
}

template <class Row, class Reply>
void GenericCommissionReportList<Row, Reply>::present()
{
    // Sizes the cards of a new body for rows that the model already holds, as no model signal
    // comes for those.
    fitCardList();
}

// The member bodies are in this .cpp, so the compiler must be told here which pair to produce.
// Another Row and Reply pair would need its own line in order to link.
template class GenericCommissionReportList<GarageShopEmployeeCommissionReportData, GarageShopEmployeeCommissionReportEntity>;
