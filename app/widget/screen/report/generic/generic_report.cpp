/*
 * Builds the work report page: a narrow or desktop body around one controller, showing job cards,
 * payments or a voucher section. An untyped base keeps the widget pointers, section names and
 * voucher forms; a template on top adds what depends on the row and reply types. build() discards
 * the old body and makes a new one when the section, the layout or the open form changes, so
 * pointers to child widgets hold only until the next build. Between builds, bindings on the
 * controller's values update the rows, charts and picker.
 */
#include "app/widget/screen/report/generic/generic_report.h"

#include "app/web/route_screens.h"
#include "app/core/date_preset_helper.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/core/logger_helper.h"
#include "app/web/utils/web_screen_titles.h"
#include "app/web/widgets/web_split_layout.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/cards/report/report_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_employee_avatar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "app/widget/screen/report/generic/work_report_rules.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/controllers/employee_permission_controller.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <map>

namespace {

const QString kPage = QStringLiteral("#F5F7FB");

// The label has no parent yet; the layout it is added to takes it over, so a caller has to place
// it.
QLabel* makeLabel(const QString& text, const QString& style, const QString& name)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setStyleSheet(style);
    return l;
}

// Blank text counts as missing, so callers can chain fallbacks with a single test: "  " gives
// nullopt and " Oil " gives "Oil".
std::optional<QString> trimmedOrNone(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E8ECF0; border: none;"));
    return line;
}

// The page scrolls first: a wheel over the list moves the page until the list fills it,
// and back up once the list is at its top.
class NestedWheel : public QObject {
public:
    // The filter is a child of the list and goes away with it. The page can be destroyed
    // separately, so it is held by a QPointer and tested on each event.
    NestedWheel(QAbstractScrollArea* inner, QScrollArea* outer) : QObject(inner), m_inner(inner), m_outer(outer)
    {
        // A scroll area receives its wheel events on the viewport, so a filter on the area itself
        // would miss them.
        inner->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !m_outer)
            return false;
        // The delta is positive when the wheel turns up and negative when it turns down; one notch
        // of an ordinary mouse is 120.
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QScrollBar* page = m_outer->verticalScrollBar();
        QScrollBar* list = m_inner->verticalScrollBar();
        // Going down, the page moves while it is short of its end. Going up, it moves only when
        // the list is already at its top and the page is not. In the remaining cases, a purely
        // horizontal wheel included, the list gets the event.
        const bool pageMoves = (dy < 0 && page->value() < page->maximum()) || (dy > 0 && list->value() <= list->minimum() && page->value() > 0);
        if (!pageMoves)
            return false;
        // Subtracting turns a downward wheel into a larger scroll value, and the bar clamps it to
        // its range. With a maximum of 300, notches of -120 take the page to 120, 240 and 300; the
        // fourth notch goes to the list.
        page->setValue(page->value() - dy);
        // The event ends here; passing it on would scroll the list by the same notch.
        return true;
    }

private:
    QAbstractScrollArea* m_inner;
    QPointer<QScrollArea> m_outer;
};

// Keeps `list` as high as the page's viewport, so the rows scroll once the page has.
class ViewportHeight : public QObject {
public:
    // Being a child of the list, this object needs no owner of its own: it is deleted with the
    // list, and Qt then drops the event filter.
    ViewportHeight(QScrollArea* page, QWidget* list, int minimum) : QObject(list), m_list(list), m_minimum(minimum)
    {
        page->viewport()->installEventFilter(this);
        // The height is set at once because the filter reacts only to later resizes. The minimum
        // wins on low windows: a viewport of 180 with a minimum of 240 gives a list of 240.
        m_list->setFixedHeight(std::max(page->viewport()->height(), m_minimum));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is installed on the page's viewport alone, so `watched` is that viewport and
        // its height is already the new one.
        if (event->type() == QEvent::Resize && m_list)
            m_list->setFixedHeight(std::max(static_cast<QWidget*>(watched)->height(), m_minimum));
        // The event is passed on, since the scroll area still has to lay out its own content after
        // the resize.
        return false;
    }

private:
    QPointer<QWidget> m_list;
    int m_minimum;
};

} // namespace

// One shared set of builders, created on first use. buildEntrySection() reads `list` and
// openEntryForm() reads `form` when they run, so the builders have to be set before a voucher
// section is built; without `list` the section is a placeholder page.
ReportEntryScreens& ReportEntryScreens::instance()
{
    static ReportEntryScreens screens;
    return screens;
}

// ---- the untyped view ----

GenericReportBase::GenericReportBase(QWidget* parent) : QWidget(parent)
{
    // The voucher lists check the employee's rights through it.
    bx::screenController<EmployeePermissionController>();
}

// These accessors return what the last build made. They are null when the shown section has no
// such widget, so a caller should ask again after a build and not keep the pointer.
CustomSearchDropdown* GenericReportBase::employeePicker() const { return m_picker; }
CardListView* GenericReportBase::cardList() const { return m_cards; }
GenericSearchFilterRow* GenericReportBase::filterRow() const { return m_filterRow; }
ReportDonutChart* GenericReportBase::statusDonut() const { return m_donut; }
ReportBarChart* GenericReportBase::billingBars() const { return m_bars; }
QScrollArea* GenericReportBase::pageScroll() const { return m_pageScroll; }

// Sections are numbered from 1, in the same order as the cases of entryControllerFor() and the
// table in buildEntrySection(); a new section has to be added to all three.
QString GenericReportBase::sectionLabel(int index)
{
    static const QStringList labels{QStringLiteral("Job Card"),      QStringLiteral("Payment"),   QStringLiteral("Sales Invoice"),
                                    QStringLiteral("Purchase Entry"), QStringLiteral("Cash Entry"), QStringLiteral("Bank Entry"),
                                    QStringLiteral("GST Expenses"),  QStringLiteral("Journal Entry")};
    // The list itself starts at 0, so index 3 reads labels[2], "Sales Invoice". Index 0 or 9 falls
    // outside and gives "Reports".
    return index >= 1 && index <= labels.size() ? labels[index - 1] : QStringLiteral("Reports");
}

// isVisibleTo() asks whether the section would show if this page did, so the answer is right even
// before the page is on screen. A section that was not built is null and is passed over.
QString GenericReportBase::shownSection() const
{
    if (m_jobCards && m_jobCards->isVisibleTo(this))
        return QStringLiteral("jobCards");
    if (m_payments && m_payments->isVisibleTo(this))
        return QStringLiteral("payments");
    if (m_entrySection && m_entrySection->isVisibleTo(this))
        return QStringLiteral("entries");
    return QStringLiteral("none");
}

// Reads the visibility that the state binding in buildRowsArea() sets. "rows" is also the answer
// when the section has no rows area, because spinner and empty state are null then.
QString GenericReportBase::shownState() const
{
    if (m_spinner && m_spinner->isVisibleTo(this))
        return QStringLiteral("spinner");
    if (m_empty && m_empty->isVisibleTo(this))
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

// Runs before the first build(), because buildEntrySection() hands these controllers to the
// voucher lists.
void GenericReportBase::initEntryControllers()
{
    // Cash and bank share one controller class; the text passed to the constructor, and again as
    // the second argument, tells the two apart.
    _cashEntryController = bx::screenController<CashBankController>([] { return new CashBankController(QStringLiteral("Cash")); }, QStringLiteral("Cash"));
    _bankEntryController = bx::screenController<CashBankController>([] { return new CashBankController(QStringLiteral("Bank")); }, QStringLiteral("Bank"));
    _journalEntryController = bx::screenController<JournalEntryController>([] { return new JournalEntryController(QStringLiteral("Journal")); });
    // The payment type is set inside the factory, so a new controller already has "Debit" when it
    // is handed over.
    _gstExpenseController = bx::screenController<GstExpenseController>([] {
        auto* c = new GstExpenseController(QStringLiteral("GstExpense"));
        c->selectedPaymentType.set(QStringLiteral("Debit"));
        return c;
    });
    _salesEntryController = bx::screenController<SalesEntryController>([] { return new SalesEntryController(QStringLiteral("Sales")); });
    _purchaseEntryController = bx::screenController<PurchaseEntryController>([] { return new PurchaseEntryController(QStringLiteral("Purchase")); });
}

// Job cards (1) and payments (2) have no voucher controller and give null, which openEntryForm()
// takes as a reason to do nothing.
GenericEntryController* GenericReportBase::entryControllerFor(int index) const
{
    switch (index) {
    case 3:
        return _salesEntryController;
    case 4:
        return _purchaseEntryController;
    case 5:
        return _cashEntryController;
    case 6:
        return _bankEntryController;
    case 7:
        return _gstExpenseController;
    case 8:
        return _journalEntryController;
    default:
        return nullptr;
    }
}

// The index has to be from 3 to 8, since sections.at() throws std::out_of_range for others.
// _buildActiveSectionContent() calls this for exactly those cases.
QWidget* GenericReportBase::buildEntrySection(int index)
{
    struct Section {
        const char* title;
        const char* typeLabel;
        const char* route;
    };
    // The titles belong to the list and can differ from the breadcrumb text of sectionLabel():
    // section 8 is "Journal Entries" here and "Journal Entry" there. The route is used for the
    // placeholder page alone.
    static const std::map<int, Section> sections{{3, {"Sales Invoice", "Sales", "/salesEntry"}},   {4, {"Purchase Entry", "Purchase", "/purchaseEntry"}},
                                                 {5, {"Cash Entry", "Cash", "/cashEntry"}},        {6, {"Bank Entry", "Bank", "/bankEntry"}},
                                                 {7, {"GST Expenses", "Expense", "/gstExpenseEntry"}}, {8, {"Journal Entries", "Journal", "/journalEntry"}}};
    const Section& s = sections.at(index);
    // The callback is stored by the list and may be called after the page is gone, so it holds a
    // QPointer and not `this`.
    const QPointer<GenericReportBase> self(this);
    QWidget* section = nullptr;
    if (const auto& build = ReportEntryScreens::instance().list)
        section = build(QString::fromUtf8(s.title), QString::fromUtf8(s.typeLabel), entryControllerFor(index), [self](const QVariant& entry) {
            if (self)
                self->openEntryForm(entry);
        });
    else
        section = AppPages::placeholderPage(QString::fromUtf8(s.route));
    // The texts are also set as properties, so they can be read from the section whichever branch
    // made it.
    section->setProperty("listTitle", QString::fromUtf8(s.title));
    section->setProperty("typeLabel", QString::fromUtf8(s.typeLabel));
    // shownSection() recognises a voucher section by this pointer; build() clears it before the
    // next section is made.
    m_entrySection = section;
    return section;
}

// The form is made for the section that is active at the time of the call. Without a voucher
// controller or a registered form builder nothing changes on the page.
void GenericReportBase::openEntryForm(const QVariant& entry)
{
    GenericEntryController* controller = entryControllerFor(_activeTabIndex);
    const auto& makeForm = ReportEntryScreens::instance().form;
    if (!controller || !makeForm)
        return;
    const QPointer<GenericReportBase> self(this);
    // The controller has its own guard because its lifetime is separate from the page's: after a
    // save the list is fetched again even if the page has closed meanwhile.
    const QPointer<GenericEntryController> saved(controller);
    QWidget* form = makeForm(
        entry, controller,
        [self, saved] {
            // A save closes the form first, which brings the section back, and then fetches the
            // list so that it can show the saved voucher.
            if (self)
                self->closeEntryForm();
            if (saved)
                bx::startDetached(saved->fetchEntryList(true), QStringLiteral("report voucher list"));
        },
        [self] {
            // The second callback closes the form without fetching, as there is nothing new to
            // show.
            if (self)
                self->closeEntryForm();
        });
    // A builder may decline by returning null; the section then stays as it is.
    if (!form)
        return;
    form->setObjectName(QStringLiteral("reportInlineEntryForm"));
    _inlineEntryForm = form;
    // The form is not placed here. build() reaches _buildContentCard(), which finds
    // _inlineEntryForm set and shows the form in place of the section.
    build();
}

// Reached from the form's callbacks, the back button and the narrowing of the window. The null
// test makes a second call harmless.
void GenericReportBase::closeEntryForm()
{
    if (!_inlineEntryForm)
        return;
    QWidget* form = _inlineEntryForm;
    // The pointer is cleared before build(), otherwise _buildContentCard() would put the same form
    // back.
    _inlineEntryForm = nullptr;
    form->hide();
    // The call can come from a callback of the form itself, so the form is deleted once control is
    // back in the event loop; hiding it first takes it off the screen at once.
    form->deleteLater();
    build();
}

// ---- the typed view ----

template <class Row, class Reply>
GenericReport<Row, Reply>::GenericReport(Args args, QWidget* parent) : GenericReportBase(parent), m_args(std::move(args)), m_c(m_args.controller)
{
    setObjectName(QStringLiteral("genericReport"));
    const QPointer<Controller> c = m_c;
    // The model fetches its rows through this function and holds no controller of its own. Once
    // the controller is gone it sees an empty list.
    m_model = new bx::RxListModel<Row>([c] { return c ? c->query.rows() : QList<Row>(); }, {}, this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // Index 0 and index 1 are both the job cards on a wide window, so 0 is stored as 1;
    // followTab() does the same.
    _activeTabIndex = m_args.initialTabIndex == 0 ? 1 : m_args.initialTabIndex;
    initEntryControllers();
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    // Two flags with different meanings: m_desktop is the layout of the last build, _wasDesktop
    // the one at the last width change. A build from showEvent() can move the first without the
    // second.
    _wasDesktop = m_desktop;
    build();
    new WindowWidthWatcher(this, [this] {
        const bool desktop = ResponsiveHelper::isWebDesktop(this);
        // A voucher form does not survive narrowing the window.
        if (_wasDesktop && !desktop && _inlineEntryForm) {
            bx::afterFrame(this, [self = QPointer(this)] {
                if (self)
                    self->closeEntryForm();
            });
        }
        _wasDesktop = desktop;
        // Only crossing the limit between the two layouts rebuilds the page; other width changes
        // are left to the Qt layouts.
        if (desktop != m_desktop)
            build();
    });
    if (m_c) {
        const QPointer<GenericReport> self(this);
        bx::Bound<int>(m_c.data(), m_c->selectedTabIndex).follow(this, [self](int index) {
            if (self)
                self->followTab(index);
        });
        // The employee flag matters on narrow windows, where it turns index 1 from job cards into
        // payments. On wide windows the key does not depend on it, so a change there causes no
        // build.
        bx::Bound<bool>(m_c.data(), m_c->isEmployee).follow(this, [self](bool) {
            if (self && self->shownTabKey() != self->m_builtTab)
                self->build();
        });
    }
    bx::afterFrame(this, [self = QPointer(this)] {
        if (self)
            self->firstFrame();
    });
}

template <class Row, class Reply>
GenericReport<Row, Reply>::~GenericReport() = default;

template <class Row, class Reply>
void GenericReport<Row, Reply>::followTab(int index)
{
    // The index is folded as in the constructor, so that a change from 0 to 1 on a wide window is
    // no change at all.
    const int next = index == 0 ? 1 : index;
    // The index alone is not enough. For an employee on a narrow window a change from 0 to 1
    // leaves `next` at 1, yet the key goes from 1 to 2 and the body has to switch from job cards
    // to payments.
    if (next == _activeTabIndex && shownTabKey() == m_builtTab)
        return;
    _activeTabIndex = next;
    build();
}

// What the body shows: the section on wide windows, the job cards (1) or payments (2) on narrow.
template <class Row, class Reply>
int GenericReport<Row, Reply>::shownTabKey() const
{
    if (m_desktop)
        return _activeTabIndex;
    // The controller's own index is read here, not the folded one, because 0 and 1 differ for an
    // employee.
    const int index = m_c ? m_c->selectedTabIndex.peek() : 1;
    const bool employee = m_c && m_c->isEmployee.peek();
    // Index 0 gives 1, index 1 gives 1 or, for an employee, 2, and higher indexes give 2.
    // buildNarrow() applies the same rule, and the two have to stay in step, or the page would
    // miss a needed rebuild.
    return index == 0 || (index == 1 && !employee) ? 1 : 2;
}

template <class Row, class Reply>
void GenericReport<Row, Reply>::firstFrame()
{
    // The flag keeps this to one run per page; without it a later call would send an empty list
    // back to the spinner.
    if (m_firstFrameDone || !m_c)
        return;
    m_firstFrameDone = true;
    // An empty list shows the spinner until the next first page has landed.
    m_c->firstPageLoaded.set(false);
    // Rows that are already there need no waiting, so the flag goes straight up again. Should they
    // be filtered away later, the empty state can then appear without a spinner.
    if (!m_c->query.rows.peek().isEmpty())
        m_c->firstPageLoaded.set(true);
}

template <class Row, class Reply>
void GenericReport<Row, Reply>::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The width may have changed between construction and showing, so the layout is checked once
    // more. build() asks for the search focus itself when the page is visible, hence the `else`.
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
    else if (m_desktop)
        focusSearchSoon();
}

// A desktop page starts in its search box.
template <class Row, class Reply>
void GenericReport<Row, Reply>::focusSearchSoon()
{
    // By the time this runs another build may have replaced or dropped the filter row, so it is
    // looked up then and not captured now. Sections without a filter row leave the focus alone.
    bx::afterFrame(this, [self = QPointer(this)] {
        if (self && self->m_filterRow && self->m_filterRow->searchField() && self->isVisible())
            self->m_filterRow->searchField()->setFocus(Qt::OtherFocusReason);
    });
}

template <class Row, class Reply>
std::optional<QString> GenericReport<Row, Reply>::coreBusiness() const
{
    // An unknown core business is an ordinary answer for the callers, so a missing profile, blank
    // text and an exception all end as nullopt, and drawing a card cannot fail on it.
    try {
        auto* profile = bx::findOrNull<ProfileDetailController>();
        return profile ? trimmedOrNone(profile->coreBusinessText()) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class Row, class Reply>
void GenericReport<Row, Reply>::build()
{
    // The width is measured on each build, so a caller never has to update m_desktop first.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_root->removeWidget(m_body);
        // Deletion waits for the event loop because build() can be started from a widget inside
        // the old body. Until then the old body has to be hidden and out of the layout, or it
        // would show beside the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    // A section creates only some of these widgets. Clearing them all keeps the accessors,
    // shownSection() and updateCharts() from using parts of the body that is waiting for deletion.
    m_picker = nullptr;
    m_cards = nullptr;
    m_filterRow = nullptr;
    m_donut = nullptr;
    m_bars = nullptr;
    m_charts = nullptr;
    m_pageScroll = nullptr;
    m_spinner = nullptr;
    m_empty = nullptr;
    m_entrySection = nullptr;
    m_jobCards = nullptr;
    m_payments = nullptr;
    // The caller's pointer is emptied as well, since its indicator belonged to the old body.
    // _buildJobCardTab() fills it again; in the other sections it stays null.
    if (m_args.refreshIndicatorKey)
        *m_args.refreshIndicatorKey = nullptr;
    m_body = m_desktop ? buildDesktop() : buildNarrow();
    // Recorded so that followTab() and the employee binding can tell whether the body still
    // matches the controller's state.
    m_builtTab = shownTabKey();
    m_root->addWidget(m_body);
    if (m_desktop && isVisible())
        focusSearchSoon();
}

// ---- employee picker and date filter ----

template <class Row, class Reply>
std::vector<DropdownItem> GenericReport<Row, Reply>::employeeItems() const
{
    // Returns a function that makes the avatar when it is called. The name is captured by value,
    // as the loop variable it came from is gone by then.
    const auto avatar = [](const QString& name) { return [name]() -> QWidget* { return new CustomEmployeeAvatar({.name = name, .size = 24, .fontSize = 9}); }; };
    const QString all = QStringLiteral("All Employees");
    // The id "all" is reserved: onEmployeePicked() tests for it before looking in the employee
    // list. This entry is there even without a controller.
    std::vector<DropdownItem> items{{.id = QStringLiteral("all"), .name = all, .leading = avatar(all)}};
    if (!m_c)
        return items;
    for (const QVariantMap& e : m_c->employeeList()) {
        const QVariant id = e.value(QStringLiteral("id"));
        // An employee without an id is left out, because an empty id means "no choice" in
        // onEmployeePicked() and picking the entry would clear the filter.
        if (!id.isValid() || id.isNull() || id.toString().isEmpty())
            continue;
        const QVariant name = e.value(QStringLiteral("name"));
        const QString shown = name.isValid() && !name.isNull() ? name.toString() : QStringLiteral("Unknown Employee");
        items.push_back({.id = id.toString(), .name = shown, .leading = avatar(shown)});
    }
    return items;
}

// There are three outcomes: an empty or null id clears the filter, "all" is selected under its
// fixed name, and another id is selected with the name found in the employee list.
template <class Row, class Reply>
void GenericReport<Row, Reply>::onEmployeePicked(const QVariant& id)
{
    if (!m_c)
        return;
    const QString chosen = id.isValid() && !id.isNull() ? id.toString() : QString();
    if (chosen.isEmpty()) {
        bx::startDetached(m_c->clearEmployeeFilter(), QStringLiteral("clear report employee"));
        return;
    }
    if (chosen == QLatin1String("all")) {
        bx::startDetached(m_c->selectEmployee(chosen, QStringLiteral("All Employees")), QStringLiteral("select report employee"));
        return;
    }
    // The picker reports just the id, so the name is looked up again. It stays empty if the id is
    // no longer in the list; an employee without a name gets the same "Unknown Employee" as in
    // employeeItems().
    QString name;
    for (const QVariantMap& e : m_c->employeeList()) {
        if (e.value(QStringLiteral("id")).toString() == chosen) {
            const QVariant n = e.value(QStringLiteral("name"));
            name = n.isValid() && !n.isNull() ? n.toString() : QStringLiteral("Unknown Employee");
            break;
        }
    }
    bx::startDetached(m_c->selectEmployee(chosen, name), QStringLiteral("select report employee"));
}

template <class Row, class Reply>
QCoro::Task<void> GenericReport<Row, Reply>::_handleDateFilterSelect(QString label)
{
    // From here on the coroutine uses the local `c` and not the page, so the page may be closed
    // while the reload is awaited. The label is taken by value for the same reason: it lives in
    // the coroutine's own frame.
    const QPointer<Controller> c = m_c;
    if (!c)
        co_return;
    try {
        // Pairs each preset label with the controller method that sets its dates. A label that is
        // not in the table changes nothing and starts no reload.
        const std::map<QString, void (Controller::*)()> presets{
            {DatePresets::today, &Controller::setPresetToday},         {DatePresets::yesterday, &Controller::setPresetYesterday},
            {DatePresets::last7Days, &Controller::setPresetLast7Days}, {DatePresets::last30Days, &Controller::setPresetLast30Days},
            {DatePresets::thisMonth, &Controller::setPresetThisMonth}, {DatePresets::lastMonth, &Controller::setPresetLastMonth}};
        if (const auto it = presets.find(label); it != presets.end()) {
            (c->*(it->second))();
            // The preset has to be set before this call, which applies the dates the controller
            // holds at that moment.
            co_await c->applyDateFilter();
        }
    } catch (const std::exception& e) {
        // The task is started detached and no caller waits for its result, so an exception is
        // logged here.
        AppLogger::d(QStringLiteral("Error applying preset: ") + QString::fromUtf8(e.what()));
    }
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::buildFilterRow()
{
    Controller* c = m_c.data();
    const QPointer<GenericReport> self(this);
    // Search text, preset and dates are bound to the controller's query, so a rebuilt row shows
    // the current filter again. The callbacks change the controller and not the row.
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
                                                  if (!self || !self->m_c)
                                                      return;
                                                  // The callback is called from the widget's side, so
                                                  // an exception from setting the range is caught here
                                                  // and logged rather than passed up into the event
                                                  // handling.
                                                  try {
                                                      self->m_c->setCustomRange(s, e);
                                                      bx::startDetached(self->m_c->applyDateFilter(), QStringLiteral("report range"));
                                                  } catch (const std::exception& error) {
                                                      AppLogger::d(QStringLiteral("Error applying custom range: ") + QString::fromUtf8(error.what()));
                                                  }
                                              },
                                              .onClearDateFilter = [self] {
                                                  if (self && self->m_c)
                                                      bx::startDetached(self->m_c->clearDateFilter(), QStringLiteral("report clear range"));
                                              },
                                              .hintText = QStringLiteral("Search...")});
    m_filterRow->setObjectName(QStringLiteral("reportFilterRow"));
    return m_filterRow;
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::buildPicker(bool wide)
{
    const QPointer<GenericReport> self(this);
    // The controller keeps the chosen employee across builds; a new picker starts with that
    // choice.
    const QString selected = m_c ? m_c->selectedEmployeeId.peek() : QString();
    CustomSearchDropdown::Props props;
    props.hint = QStringLiteral("Select Employee");
    props.items = employeeItems();
    // The controller writes "nobody chosen" as an empty string, the dropdown as an invalid
    // QVariant. The binding below makes the same conversion.
    props.value = selected.isEmpty() ? QVariant() : QVariant(selected);
    props.onChanged = [self](const QVariant& id) {
        if (self)
            self->onEmployeePicked(id);
    };
    props.onClear = [self] {
        if (self && self->m_c)
            bx::startDetached(self->m_c->clearEmployeeFilter(), QStringLiteral("clear report employee"));
    };
    props.height = wide ? kWidePickerHeight : 48;
    props.showArrow = true;
    props.showLabel = !wide;
    m_picker = new CustomSearchDropdown(std::move(props));
    m_picker->setObjectName(QStringLiteral("employeePicker"));
    if (wide)
        m_picker->setFixedWidth(kWidePickerWidth);
    const QPointer<CustomSearchDropdown> picker = m_picker;
    // The choice can also change outside the picker, for instance when the filter is cleared, so
    // the shown value follows the controller. Only the value is replaced; the other properties
    // stay.
    bx::Bound<QString>(m_c.data(), m_c->selectedEmployeeId).follow(m_picker, [picker](const QString& id) {
        if (picker)
            picker->updateProps([&](CustomSearchDropdown::Props& p) { p.value = id.isEmpty() ? QVariant() : QVariant(id); });
    });
    return m_picker;
}

// ---- tiles and charts ----

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::buildTiles(bool wide)
{
    // The tiles get functions and not finished texts, so they can work out their values again when
    // the reply changes. The functions capture copies of the getters and a guarded controller, and
    // so do not depend on the page.
    const QPointer<Controller> c = m_c;
    const auto count = m_args.getTotalCount;
    const auto amount = m_args.getTotalAmount;
    const auto countText = [c, count] {
        if (!c)
            return QStringLiteral("0");
        // A missing getter and a getter without a result both end as 0, so the tile has a number
        // before the first reply too.
        const auto n = count ? count(c->reportData()) : std::nullopt;
        return QString::number(n.value_or(0));
    };
    const auto amountText = [c, amount] {
        if (!c)
            return CurrencyHelper::formatAmountWithCurrency(QStringLiteral("0"));
        const auto v = amount ? amount(c->reportData()) : std::nullopt;
        return CurrencyHelper::formatAmountWithCurrency(work_report::amountText(v));
    };
    if (!wide) {
        auto* row = new StatCardsRowWidget({.cards = {{.title = QStringLiteral("Job Card"), .value = countText},
                                                      {.title = m_args.totalAmountLabel, .value = amountText, .fill = true}}});
        row->setObjectName(QStringLiteral("reportTiles"));
        return row;
    }
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("reportTiles"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 16, 0, 8);
    row->setSpacing(16);
    auto* jobs = new WebStatCard({.title = QStringLiteral("Job Card"), .valueBuilder = countText, .icon = IconGlyph::DocumentOutline, .color = QColor(0x3B, 0x82, 0xF6)});
    auto* total = new WebStatCard({.title = m_args.totalAmountLabel, .valueBuilder = amountText, .icon = IconGlyph::BarChartOutlined, .color = QColor(0x10, 0xB9, 0x81)});
    for (WebStatCard* card : {jobs, total}) {
        // Both tiles grow alike up to 260 pixels; the stretch after them takes the rest of the
        // row, which keeps them at the left on very wide windows.
        card->setMaximumWidth(260);
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(card, 1);
    }
    row->addStretch(1);
    return box;
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::_buildJobCardChartsSection(bool wide)
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("jobCardCharts"));
    // The charts stand side by side on wide windows and below each other on narrow ones. The cast
    // gives both branches the common type that the conditional operator needs.
    QBoxLayout* layout = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(section)) : new QVBoxLayout(section);
    layout->setContentsMargins(0, wide ? 0 : 8, 0, wide ? 16 : 8);
    layout->setSpacing(wide ? 16 : 12);
    // The charts are created with their fixed look only; their figures come from updateCharts().
    m_donut = new ReportDonutChart({.centerTitle = QStringLiteral("Total Jobs"), .strokeWidth = 20});
    m_bars = new ReportBarChart({.maxBarWidth = wide ? 42.0 : 32.0,
                                 .valueFormatter = [](double v) { return formatChartCompactNumber(QStringLiteral("₹"), v); },
                                 .valuePrefix = QStringLiteral("₹")});
    layout->addWidget(new ReportChartCard({.title = QStringLiteral("Job Cards by Status"), .subtitle = QStringLiteral("Operational execution breakdown"),
                                           .child = m_donut, .padding = 18, .height = wide ? 270 : 280}),
                      1);
    layout->addWidget(new ReportChartCard({.title = QStringLiteral("Billing & Avg Ticket"), .subtitle = QStringLiteral("Revenue and average billing metrics"),
                                           .child = m_bars, .padding = 18, .height = wide ? 270 : 250}),
                      1);
    m_charts = section;
    const QPointer<GenericReport> self(this);
    // The two values are read to make the binding depend on them. The returned `true` carries no
    // information, as updateCharts() reads the current values itself.
    bx::Bound<bool>::of(m_c.data(), [](Controller* c) {
        (void)c->reportData();
        (void)c->query.rows();
        return true;
    }).follow(section, [self](bool) {
        if (self)
            self->updateCharts();
    });
    return section;
}

template <class Row, class Reply>
void GenericReport<Row, Reply>::updateCharts()
{
    if (!m_c || !m_charts)
        return;
    const std::optional<Reply>& reply = m_c->reportData.peek();
    // The getters receive the optional reply as it is, so they have to cope with one that has not
    // arrived. A missing count becomes 0, while a missing amount is passed on as missing.
    const qint64 count = (m_args.getTotalCount ? m_args.getTotalCount(reply) : std::nullopt).value_or(0);
    const std::optional<double> amount = m_args.getTotalAmount ? m_args.getTotalAmount(reply) : std::nullopt;
    const QList<Row>& rows = m_c->query.rows.peek();
    // The charts disappear only when there are neither rows nor a count. An empty list with a
    // count of 12 still shows them.
    m_charts->setVisible(!(rows.isEmpty() && count == 0));
    QStringList statuses;
    statuses.reserve(rows.size());
    // The list gets one entry per row, with an empty text where no status getter is set, so its
    // length equals the number of loaded rows.
    for (const Row& row : rows)
        statuses.append(m_args.getStatus ? m_args.getStatus(row) : QString());
    // The middle of the donut shows the count from the reply and not the number of loaded rows:
    // with 20 of 57 rows loaded it reads 57. statusItems() gets both the statuses and the count.
    if (m_donut)
        m_donut->setProps({.items = work_report::statusItems(statuses, count), .centerTitle = QStringLiteral("Total Jobs"), .centerValue = QString::number(count),
                           .strokeWidth = 20});
    if (m_bars) {
        // The properties are copied, given new items and set again, so the bar width and the
        // number format chosen for this layout are kept.
        auto props = m_bars->props();
        props.items = work_report::billingItems(amount, count);
        m_bars->setProps(std::move(props));
    }
}

// ---- the rows ----

template <class Row, class Reply>
bool GenericReport<Row, Reply>::hidesVehicleInfo(const Row& row) const
{
    // A garage business shows vehicle details for all its rows, another business only for rows
    // with a vehicle id of 1 or more. A laundry hides them even then: a row with vehicleId 7 is
    // hidden there and shown in other flows.
    const auto core = coreBusiness();
    bool hasVehicle = CoreBusinessFlowHelper::isGarageFlow(core);
    // Only this row type is known to have a vehicleId; `if constexpr` keeps the line from being
    // compiled for another type.
    if constexpr (std::is_same_v<Row, GarageShopEmployeeReportData>)
        hasVehicle = hasVehicle || row.vehicleId.value_or(0) >= 1;
    return CoreBusinessFlowHelper::isLaundryFlow(core) || !hasVehicle;
}

template <class Row, class Reply>
std::optional<QString> GenericReport<Row, Reply>::vehicleNumberFor(const Row& row) const
{
    const std::optional<QString> value = m_args.getVehicleNumber ? m_args.getVehicleNumber(row) : std::nullopt;
    if constexpr (std::is_same_v<Row, GarageShopEmployeeReportData>) {
        const auto core = coreBusiness();
        const QString service = work_report::serviceNameOf(row);
        // A row with a shop product uses the place of the vehicle number for the product's name
        // or, if that is blank, for the service name. The vehicle number is considered only after
        // both.
        if (row.shopproduct) {
            if (const auto name = trimmedOrNone(row.shopproduct->name))
                return name;
            if (!service.isEmpty())
                return service;
            if (CoreBusinessFlowHelper::isProductFlow(core))
                return trimmedOrNone(row.shopproduct->name).value_or(QString());
            if (CoreBusinessFlowHelper::isServiceOnlyFlow(core))
                return service;
        }
        const bool hasVehicle = CoreBusinessFlowHelper::isGarageFlow(core) || row.vehicleId.value_or(0) >= 1;
        // The two "no vehicle" texts are kept only for a row with a vehicle id of at least 1;
        // otherwise they become empty. With "No Vehicle" an id of 5 keeps the text, while an id of
        // 0 gives an empty string even in a garage business.
        if (value && (*value == QLatin1String("No Vehicle Number") || *value == QLatin1String("No Vehicle")) && !(hasVehicle && row.vehicleId.value_or(0) >= 1))
            return QString();
    }
    return value;
}

template <class Row, class Reply>
std::optional<QString> GenericReport<Row, Reply>::vehicleNameFor(const Row& row) const
{
    if constexpr (std::is_same_v<Row, GarageShopEmployeeReportData>) {
        // The product's brand takes the place of the vehicle name. A row without a product, or
        // with a blank brand outside the product flow, falls through to the caller's getter.
        if (row.shopproduct) {
            if (const auto brand = trimmedOrNone(row.shopproduct->brandManufacturer))
                return brand;
            if (CoreBusinessFlowHelper::isProductFlow(coreBusiness()))
                return trimmedOrNone(row.shopproduct->brandManufacturer);
        }
    }
    return m_args.getVehicleName ? m_args.getVehicleName(row) : std::nullopt;
}

template <class Row, class Reply>
std::optional<QString> GenericReport<Row, Reply>::vehicleModelFor(const Row& row) const
{
    if constexpr (std::is_same_v<Row, GarageShopEmployeeReportData>) {
        // When the name already shows the product's brand, a vehicle model beside it would
        // describe something else, so there is none. In the product flow this holds for a blank
        // brand as well.
        if (row.shopproduct && (CoreBusinessFlowHelper::isProductFlow(coreBusiness()) || trimmedOrNone(row.shopproduct->brandManufacturer)))
            return std::nullopt;
    }
    return m_args.getVehicleModel ? m_args.getVehicleModel(row) : std::nullopt;
}

template <class Row, class Reply>
std::optional<QString> GenericReport<Row, Reply>::companyBrandFor(const Row& row) const
{
    if constexpr (std::is_same_v<Row, GarageShopEmployeeReportData>) {
        // The same condition as in vehicleModelFor(); both have to change together, or a product
        // card would show half of the vehicle details.
        if (row.shopproduct && (CoreBusinessFlowHelper::isProductFlow(coreBusiness()) || trimmedOrNone(row.shopproduct->brandManufacturer)))
            return std::nullopt;
    }
    return m_args.getCompanyBrand ? m_args.getCompanyBrand(row) : std::nullopt;
}

template <class Row, class Reply>
void GenericReport<Row, Reply>::fillCard(QWidget* card, const Row& row, bool wide)
{
    // The cast holds because buildRowsArea() passes in cards of type ReportCard<Row>; the
    // parameter is a plain QWidget.
    auto* report = static_cast<ReportCard<Row>*>(card);
    typename ReportCard<Row>::Props p;
    p.item = row;
    p.billAmountLabel = m_args.billAmountLabel;
    p.getId = m_args.getId;
    const QPointer<GenericReport> self(this);
    // These four getters go through the page, because their answer mixes the caller's getter with
    // the row's product and the core business. The others are handed to the card unchanged. A
    // closed page gives nullopt.
    p.getVehicleNumber = [self](const Row& r) { return self ? self->vehicleNumberFor(r) : std::nullopt; };
    p.getVehicleName = [self](const Row& r) { return self ? self->vehicleNameFor(r) : std::nullopt; };
    p.getVehicleModel = [self](const Row& r) { return self ? self->vehicleModelFor(r) : std::nullopt; };
    p.getCompanyBrand = [self](const Row& r) { return self ? self->companyBrandFor(r) : std::nullopt; };
    p.getAssignedEmployeeName = m_args.getAssignedEmployeeName;
    // The getter is wrapped only if there is one. A wrapper around an empty getter would look set
    // to the card and then have nothing to call.
    if (m_args.getAmount) {
        const auto amount = m_args.getAmount;
        p.getAmount = [amount](const Row& r) { return std::optional<QString>(amount(r)); };
    }
    p.getCreatedDate = m_args.getCreatedDate;
    p.getOwnerName = m_args.getOwnerName;
    p.getStatus = m_args.getStatus;
    p.getTimeAgo = m_args.getTimeAgo;
    p.getVehicleId = m_args.getVehicleId;
    p.getCountryCode = m_args.getCountryCode;
    p.getOwnerMobileNumber = m_args.getOwnerMobileNumber;
    p.getOwnerEmail = m_args.getOwnerEmail;
    p.getInvoiceUrl = m_args.getInvoiceUrl;
    p.getVehicleTypeName = m_args.getVehicleTypeName;
    p.getFuelTypeName = m_args.getFuelTypeName;
    p.getGearTypeName = m_args.getGearTypeName;
    p.getModelYear = m_args.getModelYear;
    // On wide windows the row's id doubles as the job card number; narrow cards are not given this
    // getter.
    if (wide && m_args.getId) {
        const auto id = m_args.getId;
        p.getJobCardNumber = [id](const Row& r) { return std::optional<QString>(id(r)); };
    }
    p.onCall = m_args.onCall;
    p.onWhatsApp = m_args.onWhatsApp;
    p.onEmail = m_args.onEmail;
    p.onPdfView = m_args.onPdfView;
    p.onPdfShare = m_args.onPdfShare;
    p.onHistory = m_args.onHistory;
    // Worked out anew for each fill from the row and the core business, so a card that is filled
    // with another row does not keep the old row's setting.
    const bool hide = hidesVehicleInfo(row);
    p.hideVehicleInfo = std::make_shared<bx::Rx<bool>>(hide);
    p.hideMeterInfo = std::make_shared<bx::Rx<bool>>(hide);
    report->setRow(std::move(p));
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::buildRowsArea(bool wide)
{
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("reportRowsArea"));
    auto* stack = new QStackedLayout(area);
    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->setContentsMargins(0, 48, 0, 48);
    spinnerColumn->addWidget(new ScrollToLoadSpinner({.showText = false}), 0, Qt::AlignCenter);
    m_spinner = spinnerBox;
    m_empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No Delivery Reports Found")});
    m_empty->setObjectName(QStringLiteral("reportEmptyState"));
    m_empty->setContentsMargins(0, 48, 0, 48);
    auto* rowsBox = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsBox);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    m_cards = new CardListView({.sidePadding = wide ? 0 : 0, .topPadding = wide ? 0 : 4, .bottomPadding = 100, .spacing = wide ? 0 : 12});
    m_cards->setObjectName(QStringLiteral("reportCards"));
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It scrolls by wheel, keys and the page; no bar of its own beside the page's.
    m_cards->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QPointer<GenericReport> self(this);
    // The layout flag is captured by value: these cards belong to this build, and a change of
    // layout makes a new list.
    m_cards->showRows(m_model, new ReportCard<Row>({}), [self, wide](ReportCard<Row>* w, const Row& row, bool) {
        if (self)
            self->fillCard(w, row, wide);
    });
    // The signal names the clicked part by its object name. The name is looked up among the
    // buttons of that card, so a part that is no button, or a row without a live card, ignores the
    // click.
    connect(m_cards, &CardListView::cardChildClicked, this, [self](int row, const QString& name) {
        if (!self || !self->m_cards)
            return;
        // A child drawn in the card: the live card of that row takes the click.
        QWidget* card = self->m_cards->cardDelegate()->cardFor(self->m_model->index(row, 0));
        if (auto* button = card ? card->findChild<QAbstractButton*>(name) : nullptr)
            button->click();
    });
    Controller* c = m_c.data();
    auto* wrapper = new SmoothScrollWrapper({.child = m_cards,
                                             .scrollController = m_args.scrollController,
                                             .onLoadMore = [self] {
                                                 if (self && self->m_c)
                                                     bx::startDetached(self->m_c->loadMoreData(), QStringLiteral("next work report page"));
                                             },
                                             .isLoading = {c, c->query.isLoading},
                                             .isLoadingMore = {c, c->query.isLoadingMore}});
    rowsColumn->addWidget(wrapper, 1);
    auto* more = new ScrollToLoadSpinner({.showText = true});
    more->setObjectName(QStringLiteral("loadingMoreRow"));
    more->setContentsMargins(0, 16, 0, 16);
    // This spinner stands below the list and appears while a further page loads; the rows stay
    // visible meanwhile, unlike with the spinner of the first page.
    bx::Bound<bool>(c, c->query.isLoadingMore).follow(more, [more](bool on) { more->setVisible(on); });
    rowsColumn->addWidget(more);
    // The order of these three calls fixes the state numbers used below: 0 spinner, 1 empty state,
    // 2 rows.
    stack->addWidget(spinnerBox);
    stack->addWidget(m_empty);
    stack->addWidget(rowsBox);
    // Without rows the state is 0 while loading or before the first page has landed, and 1 after
    // that, so "no reports" does not flash up too early. With at least one row it is 2, even
    // during a reload, so the list does not blink.
    bx::Bound<int>::of(c, [](Controller* c) {
        if (c->query.rows().isEmpty())
            return c->query.isLoading() || !c->firstPageLoaded() ? 0 : 1;
        return 2;
    }).follow(area, [stack](int state) {
        stack->setCurrentIndex(state);
        // Visibility is set on all three pages explicitly, because shownState() reads it from the
        // spinner and the empty state.
        for (int i = 0; i < stack->count(); ++i)
            stack->widget(i)->setVisible(i == state);
    });
    return area;
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::_buildWebHeaderCells()
{
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("reportHeaderCells"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(QStringLiteral("#reportHeaderCells { background: #F9FAFB; }"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    // The numbers are stretch shares of the free width and add up to 19, so "Customer" gets about
    // 6/19 of the row and "Status" about 3/19.
    const QList<std::pair<QString, int>> cells{{QStringLiteral("Customer"), 6}, {QStringLiteral("Vehicle"), 3}, {m_args.billAmountLabel, 2},
                                               {QStringLiteral("Employee"), 3}, {QStringLiteral("Status"), 3},  {QStringLiteral("Created On"), 2}};
    for (const auto& [title, flex] : cells) {
        auto* cell = makeLabel(title, QStringLiteral("font-size: 12px; font-weight: 600; color: #6B7280;"), QStringLiteral("headerCell"));
        cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(cell, flex);
    }
    return band;
}

// The page of the job cards: the filters, tiles and charts above the list, scrolled away
// before the rows scroll.
template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::_buildJobCardTab(bool wide)
{
    Controller* c = m_c.data();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("jobCardContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(wide ? 0 : 16, wide ? 0 : 12, wide ? 0 : 16, 0);
    column->setSpacing(wide ? 0 : 8);
    QWidget* rows = nullptr;
    if (!wide) {
        column->addWidget(buildFilterRow());
        // The choice of an employee is offered only when the controller's isEmployee is false; the
        // wide layout below applies the same test.
        if (!c->isEmployee.peek())
            column->addWidget(buildPicker(false));
        column->addWidget(buildTiles(false));
        column->addWidget(_buildJobCardChartsSection(false));
        rows = buildRowsArea(false);
        column->addWidget(rows);
    } else {
        column->addWidget(buildTiles(true));
        column->addWidget(_buildJobCardChartsSection(true));
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("allJobCardsCard"));
        card->setStyleSheet(QStringLiteral("#allJobCardsCard { background: white; border: 1px solid #E8ECF0; border-radius: 8px; }"));
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->setSpacing(0);
        auto* head = new QWidget;
        auto* headRow = new QHBoxLayout(head);
        headRow->setContentsMargins(16, 12, 16, 12);
        headRow->setSpacing(8);
        headRow->addWidget(makeLabel(QStringLiteral("All Job Cards"), QStringLiteral("font-size: 16px; font-weight: 600; color: #111827; border: none;"),
                                     QStringLiteral("allJobCardsTitle")));
        headRow->addStretch(1);
        // On wide windows the filters sit in the head of the card, at a fixed width beside the
        // title, instead of above the tiles as on narrow ones.
        QWidget* filters = buildFilterRow();
        filters->setFixedWidth(kFilterRowWidth);
        headRow->addWidget(filters);
        if (!c->isEmployee.peek())
            headRow->addWidget(buildPicker(true));
        cardColumn->addWidget(head);
        cardColumn->addWidget(divider());
        cardColumn->addWidget(_buildWebHeaderCells());
        cardColumn->addWidget(divider());
        // buildRowsArea() also sets m_cards, which the wheel handling further down needs.
        rows = buildRowsArea(true);
        cardColumn->addWidget(rows);
        column->addSpacing(8);
        column->addWidget(card);
        column->addSpacing(24);
    }
    m_pageScroll = new QScrollArea;
    m_pageScroll->setObjectName(QStringLiteral("jobCardScroll"));
    m_pageScroll->setWidgetResizable(true);
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    m_pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageScroll->setWidget(content);
    // setWidget() switches the automatic background of its widget on, so it is switched off after
    // that call and not before. Together with the transparent viewport this lets the page colour
    // show through.
    content->setAutoFillBackground(false);
    m_pageScroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    // The objects made here and two lines below need no variable: they are children of the rows
    // area and of the list and live as long as those.
    new ViewportHeight(m_pageScroll, rows, 240);
    if (m_cards)
        new NestedWheel(m_cards, m_pageScroll);
    const QPointer<Controller> ctrl = m_c;
    // The refresh holds the controller and not the page. Without a controller it returns a
    // finished task, so the indicator has something to wait for.
    auto* refresh = new RefreshIndicator({.child = m_pageScroll, .onRefresh = [ctrl]() { return ctrl ? ctrl->refreshAllData() : bx::finishedTask(); }});
    refresh->setObjectName(QStringLiteral("jobCardRefresh"));
    // The page fills the height it is given; the frame around it keeps a content at its own
    // height otherwise, and the rows would end half-way down a phone.
    refresh->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Hands the new indicator to the caller, who can then start a refresh from outside; it
    // replaces the null that build() wrote.
    if (m_args.refreshIndicatorKey)
        *m_args.refreshIndicatorKey = refresh;
    // The outermost widget is remembered, because shownSection() judges the section by its
    // visibility.
    m_jobCards = refresh;
    return refresh;
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::buildNarrow()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("genericReportNarrow"));
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("#genericReportNarrow { background: %1; }").arg(kPage));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(customAppBar(this, m_args.title, {}));
    // Breadcrumbs belong to the desktop layout; those of an earlier desktop build are dropped.
    m_breadcrumbs.clear();
    const int index = m_c ? m_c->selectedTabIndex.peek() : 1;
    const bool employee = m_c && m_c->isEmployee.peek();
    // The same rule as in shownTabKey(). Narrow windows know two bodies, so the voucher sections 3
    // to 8 also end at the payments here.
    const bool jobCards = index == 0 || (index == 1 && !employee);
    QWidget* body = nullptr;
    if (jobCards) {
        body = _buildJobCardTab(false);
    } else {
        // The builder is called on each build and has to return a new widget each time, since the
        // previous one is deleted with its body. Without a builder the tab is an empty widget.
        body = m_args.paymentTabBuilder ? m_args.paymentTabBuilder() : new QWidget;
        m_payments = body;
    }
    outer->addWidget(ResponsiveHelper::wrapWithResponsiveContainer(body, this, QColor(kPage)), 1);
    return page;
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::_buildActiveSectionContent()
{
    // An index outside 1 to 8 gives an empty section rather than an error, matching the "Reports"
    // label that sectionLabel() returns for it.
    switch (_activeTabIndex) {
    case 1:
        return _buildJobCardTab(true);
    case 2: {
        QWidget* payments = m_args.paymentTabBuilder ? m_args.paymentTabBuilder() : new QWidget;
        m_payments = payments;
        return payments;
    }
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return buildEntrySection(_activeTabIndex);
    default: {
        auto* none = new QWidget;
        none->setObjectName(QStringLiteral("emptySection"));
        return none;
    }
    }
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::_buildContentCard()
{
    // An open voucher form takes the place of the whole section. The section is not built at all
    // then, so its pointers stay null until closeEntryForm() builds again.
    if (!_inlineEntryForm)
        return _buildActiveSectionContent();
    QWidget* form = _inlineEntryForm;
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("inlineFormCard"));
    auto* layout = new QVBoxLayout(card);
    // In the voucher sections the form fills the card to its edges; in the others it gets a border
    // and a margin of 24 pixels.
    if (_activeTabIndex >= 3 && _activeTabIndex <= 8) {
        card->setStyleSheet(QStringLiteral("#inlineFormCard { border-radius: 16px; background: white; }"));
        layout->setContentsMargins(0, 0, 0, 0);
    } else {
        card->setStyleSheet(QStringLiteral("#inlineFormCard { background: white; border: 1px solid #E5E7EB; border-radius: 16px; }"));
        layout->setContentsMargins(24, 24, 24, 24);
    }
    layout->addWidget(form);
    // Qt hides a widget when its parent changes. buildDesktop() has just taken the form out of its
    // old frame, so it has to be shown again explicitly.
    form->show();
    return card;
}

template <class Row, class Reply>
QWidget* GenericReport<Row, Reply>::buildDesktop()
{
    const QString label = sectionLabel(_activeTabIndex);
    m_breadcrumbs = WebScreenTitles::getGenericReportBreadcrumbs(m_args.title, label);
    // The form is kept across the rebuild; only its frame is made again.
    if (_inlineEntryForm)
        _inlineEntryForm->setParent(nullptr);
    const QPointer<GenericReportBase> self(this);
    // _buildContentCard() runs inside this initialiser, so the form has to be free of its old
    // parent before this line. build() has only scheduled the old body for deletion, which leaves
    // time to take the form out with its input intact.
    WebSplitLayout::Props props{.title = m_args.title, .breadcrumbs = m_breadcrumbs, .content = _buildContentCard()};
    // The back button gets a handler only while a form is open, and then it leads to the section
    // and not away from the page.
    if (_inlineEntryForm)
        props.onBack = [self] {
            if (self)
                self->closeEntryForm();
        };
    auto* split = new WebSplitLayout(std::move(props));
    split->setObjectName(QStringLiteral("genericReportDesktop"));
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("genericReportFrame"));
    frame->setAttribute(Qt::WA_StyledBackground, true);
    frame->setStyleSheet(QStringLiteral("#genericReportFrame { background: white; }"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(split);
    return frame;
}

// The template's bodies are in this source file, so other sources can link only against the pairs
// of types instantiated here. A report with another row or reply type needs a line of its own.
template class GenericReport<GarageShopEmployeeReportData, GarageShopEmployeeReportEntity>;
