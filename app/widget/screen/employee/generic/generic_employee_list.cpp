/*
 * Builds the employee list page in one of two layouts and keeps its state display in step with
 * observable values passed in by the caller. The page is assembled by build(), which picks the
 * desktop or narrow body and is run again when the width crosses between them; the rows themselves
 * come from a builder function given to the constructor. Under either layout lies the same stack
 * of spinner, empty notice and rows, and present() chooses between them from the row count and
 * loading flags. User actions leave through the callbacks in m_args, and the first search is sent
 * after the first show. The free functions at the top serve the row cards: status chip, tap
 * forwarding, late showing of parts and detached tasks.
 */
#include "app/widget/screen/employee/generic/generic_employee_list.h"

#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/chips/status_dropdown_helper.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kSearchWidth = 480;

QLabel* label(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    style.applyTo(l);
    return l;
}

} // namespace

namespace generic_employee_list_detail {

// An empty status is shown as "Select Status", while any other text is passed through as it is.
// The callback is copied into the lambda because it runs long after this function has returned;
// with no callback the lambda hands back an already finished task, so the dropdown still has
// something to await.
QWidget* statusChip(const QString& status, const QString& id, std::function<QCoro::Task<>(QString, QString)> changed)
{
    auto* chip = StatusDropdownHelper::buildEmployeeStatusDropdown(status.isEmpty() ? QStringLiteral("Select Status") : status, id, {},
                                                                   [changed](QString employeeId, QString picked) -> QCoro::Task<> {
                                                                       return changed ? changed(std::move(employeeId), std::move(picked))
                                                                                      : bx::finishedTask();
                                                                   });
    chip->setObjectName(QStringLiteral("employeeStatusChip"));
    return chip;
}

void tapCardChild(CardListView* view, int row, const QString& name) { generic_home_detail::tapCardChild(view, row, name); }

// Qt leaves a child hidden when it is added to a parent that is already on screen. This walks down
// the card and shows such children, but leaves alone those that code hid on purpose.
void showPendingParts(QWidget* card)
{
    for (QWidget* child : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A widget carrying both attributes was hidden by an explicit call, so it stays hidden and
        // its subtree is not visited. Dropping this test would reveal parts the card means to keep
        // out of sight. Child windows such as popups are skipped too.
        if (child->isWindow() || (child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->testAttribute(Qt::WA_WState_Hidden)))
            continue;
        if (child->isHidden())
            child->show();
        showPendingParts(child);
    }
}

// Starts the task without waiting for it, so a plain signal handler can set off a coroutine; the
// text is the label given to the detached task.
void startAction(QCoro::Task<> task) { bx::startDetached(std::move(task), QStringLiteral("employee row")); }

} // namespace generic_employee_list_detail

GenericEmployeeListView::GenericEmployeeListView(GenericEmployeeListArgs args, RowsBuilder rows, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_buildRows(std::move(rows))
{
    setObjectName(QStringLiteral("genericEmployeeList"));
    // An explicit minimum stops the layout from imposing its own, so the page can be squeezed
    // below what its contents ask for.
    setMinimumSize(1, 1);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // A resize rebuilds the page only when it changes the desktop answer; other width changes are
    // left to the layouts, which keeps the widgets and what they hold.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    // present() reads its observables inside this binding, so a change in one of them brings the
    // shown state up to date without a rebuild.
    bx::obx(this, [this] { present(); });
    // Built after the constructor: the rows view needs the derived list's model.
    QTimer::singleShot(0, this, [this] {
        if (!m_body)
            build();
    });
}

// The selected row lives in a shared controller that can outlive this page, so it is reset to -1,
// no selection. The controller is looked up without creating it, as it may already be gone. The
// shortcuts are keyed by this object and must be withdrawn before it disappears.
GenericEmployeeListView::~GenericEmployeeListView()
{
    if (auto* lists = bx::findOrNull<CustomListController>())
        lists->selectedTableRowIndex.set(-1);
    WebShortcutHelper::instance().unregister(this);
}

// Runs on every show, but the part after the m_started check runs once. The width is tested again
// here because the layout may have been chosen before the widget had its place in a window; if the
// body is still missing, it is built now and the constructor's timer then finds nothing to do.
void GenericEmployeeListView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_body || ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
    if (m_started)
        return;
    m_started = true;
    const QPointer<GenericEmployeeListView> self(this);
    // The first load: an empty search reported after the first frame.
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        if (self->m_args.onSearchChanged)
            self->m_args.onSearchChanged(QString());
        // With no rows and this flag false, present() shows the spinner, so the page does not
        // claim there are no employees before an answer has come.
        self->m_args.isDataLoaded.set(false);
    });
    if (bx::Navigator* navigator = bx::Navigator::of(this)) {
        // The starting value for routeChanged(), which acts on the change from covered to current
        // and so needs to know the state before the first signal.
        _wasRouteCurrent = navigator->isCurrent(this);
        connect(navigator, &bx::Navigator::routeChanged, this, [this] { routeChanged(); });
    }
}

// Acts only on the step from not current to current. For example, opening a form over the list
// records false, and closing it gives true against the stored false, which clears the search; a
// route change that leaves the list on top does nothing.
void GenericEmployeeListView::routeChanged()
{
    bx::Navigator* navigator = bx::Navigator::of(this);
    if (!navigator)
        return;
    const bool current = navigator->isCurrent(this);
    // Back on top after a page above it closed: the list starts again from an empty search.
    if (current && !_wasRouteCurrent) {
        const QPointer<GenericEmployeeListView> self(this);
        bx::afterFrame(this, [self] {
            if (self)
                self->_clearSearch();
        });
    }
    _wasRouteCurrent = current;
}

// Empties the query first, then drops the keyboard focus, and reports the empty search on the next
// turn of the event loop, by which time both changes are in place.
void GenericEmployeeListView::_clearSearch()
{
    m_args.searchQuery.set(QString());
    // Focus is cleared only when it sits inside this list, so a field elsewhere in the window
    // keeps it.
    if (QWidget* focused = window() ? window()->focusWidget() : nullptr; focused && isAncestorOf(focused))
        focused->clearFocus();
    const QPointer<GenericEmployeeListView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_args.onSearchChanged)
            self->m_args.onSearchChanged(QString());
    });
}

// Decides which wording the empty notice uses. A status of "All", or none at all, counts as no
// filter; a query, a preset label or a start date each count as one by themselves.
bool GenericEmployeeListView::countsAsFiltered() const
{
    return !m_args.searchQuery.value().isEmpty() || m_args.statusFilter.value(QStringLiteral("All")) != QLatin1String("All") ||
           !m_args.selectedPresetLabel.value().isEmpty() || m_args.filterStartDate.value().has_value();
}

// Names the page of the stack now in front, or gives an empty string before the first build.
QString GenericEmployeeListView::shownState() const
{
    if (!m_states)
        return {};
    if (m_states->currentWidget() == m_spinner)
        return QStringLiteral("spinner");
    if (m_states->currentWidget() == m_empty)
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

// Tests isHidden() rather than isVisible(), so the answer reflects what present() chose even while
// the page itself is not on screen.
bool GenericEmployeeListView::showsLoadingMoreRow() const { return m_moreSpinner && !m_moreSpinner->isHidden(); }

// Picks the stack page. With 0 rows it shows the spinner while loading or not yet loaded,
// otherwise the empty notice; with 5 rows it keeps showing them even if a reload is running.
// Missing values count as 0 rows, not loading, and loaded.
void GenericEmployeeListView::present()
{
    const bool empty = m_args.rowCount.value(0) == 0;
    const bool loading = m_args.isLoading.value(false);
    const bool loaded = m_args.isDataLoaded.value(true);
    const bool more = m_args.isLoadingMore.value(false);
    const bool filtered = countsAsFiltered();
    // Comes after the reads on purpose: the binding in the constructor can run before a body
    // exists, and it must still have touched every value it depends on.
    if (!m_states)
        return;
    m_empty->setHasFilters(filtered);
    // The loading-more line appears only beneath existing rows; with none, the large spinner
    // stands for loading instead.
    if (m_moreSpinner)
        m_moreSpinner->setVisible(!empty && more);
    if (empty && (loading || !loaded))
        m_states->setCurrentWidget(m_spinner);
    else if (empty)
        m_states->setCurrentWidget(m_empty);
    else
        m_states->setCurrentIndex(2);
}

// Replaces the whole body with one for the current width. The member pointers to the stack,
// spinner, empty notice and rows are set anew by buildBody(), so nothing should hold on to the old
// ones across a call.
void GenericEmployeeListView::build()
{
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_root->removeWidget(m_body);
        // Deletion waits for the event loop, since a rebuild may start from an event still being
        // handled in the old body. Until then it remains a child of this widget, so it is hidden
        // to keep it from showing beside the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    m_rows = nullptr;
    m_searchRow = nullptr;
    m_body = m_desktop ? buildDesktop() : buildNarrow();
    m_root->addWidget(m_body);
    // The shortcuts belong to the desktop layout, so switching to the narrow one withdraws them.
    if (m_desktop)
        _registerShortcuts();
    else
        WebShortcutHelper::instance().unregister(this);
    // The new stack starts on its first page, and no observable need change after a rebuild, so
    // the state is applied here by hand.
    present();
}

// Shared by both layouts. It is given the observables themselves, so the query and date choice
// survive a rebuild, and its callbacks check that the view still exists. The row is remembered so
// that the date shortcut can open its menu.
GenericSearchFilterRow* GenericEmployeeListView::buildSearchRow(QWidget* parent)
{
    const QPointer<GenericEmployeeListView> self(this);
    auto* row = new GenericSearchFilterRow(
        {.searchText = m_args.searchQuery,
         .onSearchChanged = [self](const QString& t) { if (self && self->m_args.onSearchChanged) self->m_args.onSearchChanged(t); },
         .showSearch = true,
         .showFilter = false,
         .showDatePreset = true,
         .selectedPresetLabel = m_args.selectedPresetLabel,
         .filterStartDate = m_args.filterStartDate,
         .filterEndDate = m_args.filterEndDate,
         .onPresetSelected = [self](const QString& l) { if (self && self->m_args.onPresetSelected) self->m_args.onPresetSelected(l); },
         .onCustomRangeSelected = [self](QDate s, QDate e) { if (self && self->m_args.onCustomRangeSelected) self->m_args.onCustomRangeSelected(s, e); },
         .onClearDateFilter = [self] { if (self && self->m_args.onClearDateFilter) self->m_args.onClearDateFilter(); }},
        parent);
    row->setObjectName(QStringLiteral("employeeSearchRow"));
    m_searchRow = row;
    return row;
}

// Builds the part common to both layouts: a stack whose pages are the spinner, the empty notice
// and the rows, with the flag passed on to the row builder.
QWidget* GenericEmployeeListView::buildBody(bool desktop, QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("employeeListArea"));
    m_states = new QStackedLayout(area);

    auto* spinnerBox = new QWidget(area);
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->setContentsMargins(0, desktop ? 48 : 24, 0, 24);
    auto* spinner = new ScrollToLoadSpinner({.showText = false, .size = 32}, spinnerBox);
    spinner->setObjectName(QStringLiteral("employeeListSpinner"));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    spinnerColumn->addStretch(1);
    m_spinner = spinnerBox;

    m_empty = new EmptyStateWidget({.hasFilters = countsAsFiltered(),
                                    .emptyMessage = QStringLiteral("No Employees Found"),
                                    .noMatchMessage = QStringLiteral("No Employees are currently available"),
                                    .icon = IconGlyph::DocumentOutline,
                                    .iconSize = 80},
                                   area);
    m_empty->setObjectName(QStringLiteral("employeeEmptyState"));

    auto* holder = new QWidget(area);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(0);
    m_rows = m_buildRows(desktop, holder);
    const QPointer<GenericEmployeeListView> self(this);
    // The scroll area takes all the spare height, and the loading-more line added after it sits
    // below the rows, not among them, so it stays in view at any scroll position.
    holderColumn->addWidget(new SmoothScrollWrapper({.child = m_rows,
                                                     .scrollController = m_args.scrollController,
                                                     .onLoadMore = [self] { if (self && self->m_args.onLoadMore) self->m_args.onLoadMore(); },
                                                     .isLoading = m_args.isLoading,
                                                     .isLoadingMore = m_args.isLoadingMore},
                                                    holder),
                            1);
    auto* more = new ScrollToLoadSpinner({.showText = true}, holder);
    more->setObjectName(QStringLiteral("loadingMoreRow"));
    holderColumn->addWidget(more);
    m_moreSpinner = more;

    // The order matters: present() selects the rows by index 2, so the holder must remain the
    // third page.
    m_states->addWidget(m_spinner);
    m_states->addWidget(m_empty);
    m_states->addWidget(holder);
    return area;
}

QWidget* GenericEmployeeListView::buildNarrow()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("employeeListNarrow"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Adding the bar to the page's column makes it a child of the page, so it is deleted together
    // with the page on a rebuild.
    column->addWidget(customAppBar(this, m_args.title, {.centerTitle = true}));
    auto* searchHolder = new QWidget(page);
    auto* searchLine = new QHBoxLayout(searchHolder);
    searchLine->setContentsMargins(16, 12, 16, 8);
    searchLine->addWidget(buildSearchRow(searchHolder));
    column->addWidget(searchHolder);
    // The list alone stretches, which keeps the add button's bar at the bottom edge.
    column->addWidget(buildBody(false, page), 1);

    auto* bottom = new QWidget(page);
    bottom->setObjectName(QStringLiteral("employeeListBottomBar"));
    auto* bottomLine = new QHBoxLayout(bottom);
    bottomLine->setContentsMargins(16, 8, 16, 12);
    const QPointer<GenericEmployeeListView> self(this);
    auto* add = new NormalButton({.onPressed = [self] { if (self && self->m_args.onAdd) self->m_args.onAdd(); },
                                  .text = QStringLiteral("Add Employee"),
                                  .height = 50},
                                 bottom);
    add->setObjectName(QStringLiteral("addEmployeeButton"));
    bottomLine->addWidget(add);
    column->addWidget(bottom);
    return page;
}

QWidget* GenericEmployeeListView::buildDesktop()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("employeeListDesktop"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    auto* header = new WebPageHeader({.title = QStringLiteral("Employee List"), .breadcrumbs = QStringList{QStringLiteral("Employee List")}}, page);
    header->setObjectName(QStringLiteral("employeeListHeader"));
    column->addWidget(header);

    auto* card = new WebPanel(false, page);
    card->setObjectName(QStringLiteral("employeeListCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);

    auto* toolbar = new QWidget(card);
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(20, 16, 20, 16);
    bar->setSpacing(12);
    QLabel* title = label(QStringLiteral("All ") + m_args.title, textStyleW600(AppColors::color(AppColors::webTitleText), 16), QStringLiteral("listTitle"), toolbar);
    // The title, like the add button below, may not shrink under its natural width, so in a tight
    // toolbar the text of neither is cut and the search row gives way.
    title->setMinimumWidth(title->sizeHint().width());
    bar->addWidget(title);
    bar->addStretch(1);
    GenericSearchFilterRow* search = buildSearchRow(toolbar);
    // Caps the search row so that it does not spread across a wide window; the stretch before it
    // pushes it to the right, next to the button.
    search->setMaximumWidth(kSearchWidth);
    search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(search);
    const QPointer<GenericEmployeeListView> self(this);
    auto* add = new NormalButton({.onPressed = [self] { if (self && self->m_args.onAdd) self->m_args.onAdd(); },
                                  .text = QStringLiteral("Add Employee"),
                                  .fontSize = 14,
                                  .fontWeight = 600,
                                  .height = 40,
                                  .icon = AppIcon{IconGlyph::Add, AppColors::color(AppColors::white), 18},
                                  .borderRadius = 8,
                                  .color = AppColors::color(AppColors::webIndigo),
                                  .padding = {14, 8, 14, 8}},
                                 toolbar);
    add->setObjectName(QStringLiteral("addEmployeeButton"));
    add->setMinimumWidth(add->sizeHint().width());
    bar->addWidget(add);
    cardColumn->addWidget(toolbar);

    // Makes a new 1-pixel line on each call, as one widget cannot sit in two places. The
    // background fill must be switched on, or the palette colour would not be painted.
    const auto rule = [card] {
        auto* line = new QWidget(card);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, AppColors::color(AppColors::cardBorder));
        line->setPalette(p);
        return line;
    };
    cardColumn->addWidget(rule());
    auto* heads = new QWidget(card);
    heads->setObjectName(QStringLiteral("employeeTableHeader"));
    auto* headLine = new QHBoxLayout(heads);
    headLine->setContentsMargins(16, 10, 12, 10);
    headLine->setSpacing(12);
    // The numbers are width shares out of 16. At 864 wide, margins of 28 and three gaps of 12
    // leave 800, so the columns get 300, 250, 150 and 100. The rows must use the same shares to
    // line up with these heads.
    for (const auto& [text, share] : {std::pair{"Employee Details", 6}, std::pair{"Role Details", 5}, std::pair{"Status", 3}, std::pair{"Added On", 2}}) {
        QLabel* head = label(QString::fromLatin1(text), textStyleW600(AppColors::color(AppColors::webTitleText), 13), QStringLiteral("columnTitle"), heads);
        // Ignoring the text's own width lets the shares alone set the columns; otherwise a long
        // title would push its neighbours out of line.
        head->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        headLine->addWidget(head, share);
    }
    cardColumn->addWidget(heads);
    cardColumn->addWidget(rule());
    cardColumn->addWidget(buildBody(true, card), 1);
    column->addWidget(card, 1);
    return page;
}

void GenericEmployeeListView::_registerShortcuts()
{
    const QPointer<GenericEmployeeListView> self(this);
    // The function receives the shortcuts registered beneath this page and returns a copy with the
    // list's own actions laid over them, so those not named here stay in force. If the view is
    // gone, the set beneath is returned unchanged.
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        if (!self)
            return beneath;
        // The actions run later, on a key press, so each checks the view again. The search row is
        // looked up at that moment too, because a rebuild replaces it.
        return beneath.copyWith({.onAdd = [self] { if (self && self->m_args.onAdd) self->m_args.onAdd(); },
                                 .onOpenDateFilter = [self] {
                                     if (self && self->m_searchRow && self->m_searchRow->presetDropdown())
                                         self->m_searchRow->presetDropdown()->openMenu();
                                 },
                                 .onRefresh = [self] {
                                     if (self && self->m_args.onRefresh)
                                         bx::startDetached(self->m_args.onRefresh(), QStringLiteral("refresh employees"));
                                 },
                                 .activeScrollController = self->m_args.scrollController,
                                 .addLabel = QStringLiteral("Add Employee"),
                                 .isListPage = true});
    });
}
