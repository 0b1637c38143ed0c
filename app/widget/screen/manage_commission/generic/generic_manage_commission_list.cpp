/*
 * Shows the list of employee commissions, either as cards under an app bar with an add button at
 * the bottom, or as a table in a panel with a toolbar. build() makes one of the two layouts and
 * replaces it when the width crosses the desktop limit; the model, search text and set of opened
 * rows belong to the list itself, so they carry over. Rows, loading flags and date filters come
 * from the controller, and present() turns them into a spinner, an empty state or the rows. Clicks
 * come back through the card view, which opens a row's form, unfolds its service details or passes
 * the click to a button in the card. Coming back on top of the route stack clears the search and
 * asks for rows again if there are none.
 */
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_list.h"

#include "app/core/logger_helper.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QAbstractButton>
#include <QPen>
#include <cmath>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Row = EmployeeCommissionListData;
using Controller = GenericManageCommissionController;

constexpr int kSearchWidth = 440;
// The link between the toggle and its action: the click handler in buildRows() gets only the name
// of the clicked child and compares it with this one.
const QString kToggleName = QStringLiteral("commissionDetailsToggle");

QLabel* label(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    style.applyTo(l);
    return l;
}

// The id as text, so 42 becomes "42". A row without an id gives an empty string, not "0".
QString idText(const Row& r) { return r.id ? QString::number(*r.id) : QString(); }

// The header line of the details: the whole line takes the tap.
class DetailsToggle final : public QAbstractButton {
public:
    // The open state is fixed here. The toggle does not flip itself when clicked: toggleExpanded()
    // changes the set of opened rows, and _buildCustomSection() makes a new toggle from that set.
    DetailsToggle(bool open, QWidget* parent = nullptr) : QAbstractButton(parent), m_open(open)
    {
        setObjectName(kToggleName);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setText(QStringLiteral("Commission Details"));
        setAccessibleName(text());
        setFixedHeight(28);
    }
    bool isOpen() const { return m_open; }
    // The 28 matches the fixed height set in the constructor; the 200 is only a preferred width.
    QSize sizeHint() const override { return {200, 28}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppTextStyle style = textStyleW600(AppColors::color(AppColors::webIndigo), 13);
        p.setFont(style.font());
        p.setPen(style.color);
        // The 24 pixels kept free on the right hold the arrow, which is centred 12 pixels from the
        // edge and reaches 5 to each side, so the text rectangle ends before it starts.
        p.drawText(rect().adjusted(0, 0, -24, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
        // The arrow: down while closed, up while open.
        QPen pen(style.color, 1.8);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const QPointF mid(width() - 12, height() / 2.0);
        // The y axis grows downwards. Closed, d is 2.5: the ends lie 2.5 above the middle and the
        // tip 2.5 below it, so the arrow points down. Open, the sign turns and so does the arrow.
        const qreal d = m_open ? -2.5 : 2.5;
        p.drawPolyline(QList<QPointF>{mid + QPointF(-5, -d), mid + QPointF(0, d), mid + QPointF(5, -d)});
    }

private:
    bool m_open;
};

} // namespace

// The controller is read from m_args because args has been moved from by then; this relies on
// m_args being declared before m_c. The observers are set up before the first build(), so
// present() must cope with having no pages yet.
GenericManageCommissionList::GenericManageCommissionList(GenericManageCommissionListArgs args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_c(m_args.controller)
{
    setObjectName(QStringLiteral("genericManageCommissionList"));
    // An explicit minimum stops the layout from imposing the minimum of its contents, so the page
    // can be made smaller than its widgets would ask for.
    setMinimumSize(1, 1);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // An empty list shows the spinner until the next first page ends.
    if (m_c)
        m_c->hasLoaded.set(false);
    // The row source below holds a guarded pointer, so if the controller goes before the model the
    // source gives an empty list and does not touch a deleted object.
    const QPointer<Controller> c = m_c;
    // Two different questions: sameRow matches on the id alone, while equal compares all that
    // toJson() writes. A row that keeps its id but has different JSON is therefore the same row
    // with new content, not one row removed and another added.
    m_model = new bx::RxListModel<Row>([c] { return c ? c->commissions.rows() : QList<Row>(); },
                                       {.sameRow = [](const Row& a, const Row& b) { return a.id == b.id; },
                                        .equal = [](const Row& a, const Row& b) { return a.toJson() == b.toJson(); }},
                                       this);
    // Rebuilds only when the answer changes from wide to narrow or back. Resizing within one
    // layout keeps the widgets, and with them the focus and the scroll position.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    bx::obx(this, [this] { present(); });
    // A row opened or closed changes its height.
    bx::obx(this, [this] {
        (void)m_expanded->value();
        // Once the opened parts are laid out, and again when their own layouts have settled.
        QTimer::singleShot(0, this, [this] {
            remeasure();
            QTimer::singleShot(0, this, [this] { remeasure(); });
        });
    });
    build();
}

// The selected row index lives in a shared controller that outlasts this list, so it is put back
// to -1, or the next user would find an old selection. That controller may not be registered,
// hence the lookup that can give null.
GenericManageCommissionList::~GenericManageCommissionList()
{
    if (auto* lists = bx::findOrNull<CustomListController>())
        lists->selectedTableRowIndex.set(-1);
    WebShortcutHelper::instance().unregister(this);
}

// Show events come again each time the widget is hidden and shown. The layout check runs on each
// of them, as the width may have changed meanwhile, but m_started lets the navigator be connected
// just once; a second connection would run routeChanged() twice per change.
void GenericManageCommissionList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
    if (m_started)
        return;
    m_started = true;
    if (bx::Navigator* navigator = bx::Navigator::of(this)) {
        connect(navigator, &bx::Navigator::routeChanged, this, [this] { routeChanged(); });
    }
    // Run once by hand, since the signal only tells of later changes and the first show has to
    // count as arriving on top.
    routeChanged();
}

// Acts on the step from not current to current, not on the state itself. For the sequence false,
// true, true, false, true the search is cleared twice, at the second and the last value. Without a
// navigator, being visible stands for being current.
void GenericManageCommissionList::routeChanged()
{
    bx::Navigator* navigator = bx::Navigator::of(this);
    const bool current = navigator ? navigator->isCurrent(this) : isVisible();
    // Just on top: the first show, or back from a page above it.
    if (current && !_wasRouteCurrent) {
        const QPointer<GenericManageCommissionList> self(this);
        bx::afterFrame(this, [self] {
            if (self)
                self->_clearSearch();
        });
    }
    _wasRouteCurrent = current;
}

// Writes the empty text straight to m_searchText and not through _onSearchChanged(), which would
// start a search each time. The search at the end is started only when the controller holds no
// rows.
void GenericManageCommissionList::_clearSearch()
{
    m_searchText->set(QString());
    // Focus is taken away only from a widget inside this list; a focused field elsewhere in the
    // window keeps it.
    if (QWidget* focused = window() ? window()->focusWidget() : nullptr; focused && isAncestorOf(focused))
        focused->clearFocus();
    // The wide list is worked from its search box.
    if (m_desktop && m_searchRow && m_searchRow->searchField() && m_searchRow->searchField()->input())
        m_searchRow->searchField()->input()->setFocus(Qt::OtherFocusReason);
    if (!m_c || !m_c->commissions.rows.peek().isEmpty())
        return;
    const QPointer<GenericManageCommissionList> self(this);
    // Deferred to the next turn of the event loop, after the text and focus changes above. The
    // list or its controller may be gone by then, so both are checked again.
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_c)
            self->m_c->searchCommissions(QString());
    });
}

// The text is stored before the search starts. If the search finds nothing, countsAsFiltered()
// then already answers true and the empty page shows the message for no match.
void GenericManageCommissionList::_onSearchChanged(const QString& text)
{
    m_searchText->set(text);
    if (m_c)
        m_c->searchCommissions(text);
}

// Decides which of its two messages the empty page shows. Search text counts in both layouts, the
// date filter only in the narrow one: with a start date set and no search text, the narrow list
// counts as filtered and the wide one does not.
bool GenericManageCommissionList::countsAsFiltered() const
{
    if (!m_searchText->value().isEmpty())
        return true;
    if (m_desktop || !m_c)
        return false;
    return !m_c->commissions.preset().isEmpty() || m_c->commissions.startDate().has_value();
}

// Names the page on show. Whatever is neither the spinner nor the empty page counts as rows, and
// the result is an empty string before a layout exists.
QString GenericManageCommissionList::shownState() const
{
    if (!m_states)
        return {};
    if (m_states->currentWidget() == m_spinner)
        return QStringLiteral("spinner");
    if (m_states->currentWidget() == m_empty)
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

// Runs as an observer whenever a value it read changes, and also directly from build(), because
// freshly made pages need setting up even though no value has changed.
void GenericManageCommissionList::present()
{
    if (!m_c)
        return;
    const bool empty = m_c->commissions.rows().isEmpty();
    const bool loading = m_c->isLoading();
    const bool loaded = m_c->hasLoaded();
    const bool more = m_c->commissions.isLoadingMore();
    const bool filtered = countsAsFiltered();
    // Tested only after all the values above are read. A run that finds no pages yet must still
    // read them, or the observer would not be told of their later changes.
    if (!m_states)
        return;
    m_empty->setHasFilters(filtered);
    // The small spinner under the rows is for further pages only. While the list is empty the
    // large one does that work, so the two are not shown together.
    if (m_moreSpinner)
        m_moreSpinner->setVisible(!empty && more);
    // Rows on hand win over loading: a refresh with 20 rows present keeps them on screen. Without
    // rows, the spinner stays until a load has finished, even if none is running yet; only an
    // empty list that is loaded and idle gets the empty page. The rows page is picked by its
    // index, 2, which depends on the order of adding in buildBody().
    if (empty && (loading || !loaded))
        m_states->setCurrentWidget(m_spinner);
    else if (empty)
        m_states->setCurrentWidget(m_empty);
    else
        m_states->setCurrentIndex(2);
}

// Tells the view that every row may have a new height, though the data and the order of rows are
// unchanged. As no row moves, the two layout signals can be sent as a bare pair with no indexes to
// update between them; they must stay in this order.
void GenericManageCommissionList::remeasure()
{
    if (!m_rows || !m_model)
        return;
    // Every row is measured again: an opened row is taller.
    if (const int count = m_model->rowCount(); count > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(count - 1, 0));
    emit m_model->layoutAboutToBeChanged();
    emit m_model->layoutChanged();
    m_rows->doItemsLayout();
    m_rows->viewport()->update();
}

// Replaces the whole body by the layout that fits the current width. It can be reached from a show
// event or a width change, so the old body is hidden now and deleted later, once control is back
// in the event loop.
void GenericManageCommissionList::build()
{
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_root->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // The old widgets live on until the deferred delete, so these pointers are cleared before new
    // ones are made. m_spinner and m_empty may keep their old values, because present() and
    // shownState() test m_states before using them.
    m_rows = nullptr;
    m_searchRow = nullptr;
    m_states = nullptr;
    m_moreSpinner = nullptr;
    m_body = m_desktop ? buildDesktop() : buildNarrow();
    m_root->addWidget(m_body);
    // Shortcuts belong to the wide layout only. They are registered after the body is built,
    // because the configuration looks up the search field in m_searchRow.
    if (m_desktop)
        registerShortcuts();
    else
        WebShortcutHelper::instance().unregister(this);
    present();
}

// Makes the search and date row for either layout and keeps it in m_searchRow. The text is bound
// to m_searchText, which this list holds, so what was typed shows again in the row of the other
// layout. Preset and dates are bound to the controller, which must be set when this is called.
GenericSearchFilterRow* GenericManageCommissionList::buildSearchRow(QWidget* parent)
{
    const QPointer<GenericManageCommissionList> self(this);
    Controller* c = m_c.data();
    auto* row = new GenericSearchFilterRow(
        {.searchText = {this, *m_searchText},
         .onSearchChanged = [self](const QString& t) { if (self) self->_onSearchChanged(t); },
         .showSearch = true,
         .showFilter = false,
         .showDatePreset = true,
         .selectedPresetLabel = {c, c->commissions.preset},
         .filterStartDate = {c, c->commissions.startDate},
         .filterEndDate = {c, c->commissions.endDate},
         .onPresetSelected = [self](const QString& l) { if (self) bx::startDetached(self->applyPreset(l), QStringLiteral("commission preset")); },
         .onCustomRangeSelected = [self](QDate s, QDate e) { if (self) bx::startDetached(self->applyRange(s, e), QStringLiteral("commission range")); },
         .onClearDateFilter = [self] { if (self && self->m_c) bx::startDetached(self->m_c->clearDateFilter(), QStringLiteral("commission dates")); },
         .hintText = QStringLiteral("Search commissions...")},
        parent);
    row->setObjectName(QStringLiteral("commissionSearchRow"));
    m_searchRow = row;
    return row;
}

// Maps the label picked in the dropdown to the controller's preset by exact, case-sensitive match;
// an unknown label changes nothing and reloads nothing. The label is taken by value so that the
// coroutine keeps its own copy while it waits.
QCoro::Task<void> GenericManageCommissionList::applyPreset(QString label)
{
    const QPointer<Controller> c = m_c;
    if (!c)
        co_return;
    if (label == QLatin1String("Today"))
        c->setPresetToday();
    else if (label == QLatin1String("Yesterday"))
        c->setPresetYesterday();
    else if (label == QLatin1String("Last 7 Days"))
        c->setPresetLast7Days();
    else if (label == QLatin1String("Last 30 Days"))
        c->setPresetLast30Days();
    else if (label == QLatin1String("This Month"))
        c->setPresetThisMonth();
    else if (label == QLatin1String("Last Month"))
        c->setPresetLastMonth();
    else
        co_return;
    // The preset already started the reload; this joins it.
    co_await bx::ownedBy(c.data(), c->applyDateFilter());
}

QCoro::Task<void> GenericManageCommissionList::applyRange(QDate start, QDate end)
{
    const QPointer<Controller> c = m_c;
    if (!c)
        co_return;
    // Must come first: applyDateFilter() is given no dates and works from what the controller
    // holds.
    c->setCustomRange(start, end);
    co_await bx::ownedBy(c.data(), c->applyDateFilter());
}

QString GenericManageCommissionList::_formatAmount(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("0");
    QString plain = value;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double number = plain.trimmed().toDouble(&ok);
    QString text = QString::number(ok && std::isfinite(number) ? number : 0.0, 'f', 2);
    // Only a full ".00" is cut, so "12.50" keeps its last zero.
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    return text;
}

// Works on a copy and sets it back, since it is the set() call that tells the observer in the
// constructor to measure the rows again. Each id is handled by itself, so several rows can be open
// at once.
void GenericManageCommissionList::toggleExpanded(const QString& id)
{
    QSet<QString> open = m_expanded->peek();
    if (open.contains(id))
        open.remove(id);
    else
        open.insert(id);
    m_expanded->set(open);
}

// Builds the details part of one card, or returns null when the row has no services, so such a
// card gets no toggle either. The open state is only peeked at while building; the section does
// not follow later changes and has to be built again. The widget comes back without a parent, for
// the caller to place.
QWidget* GenericManageCommissionList::_buildCustomSection(const Row& row)
{
    const auto& services = row.serviceCommission;
    if (!services || services->isEmpty())
        return nullptr;
    const QString id = idText(row);
    const bool open = m_expanded->peek().contains(id);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("commissionDetails"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 4, 0, 0);
    col->setSpacing(6);
    col->addWidget(new DetailsToggle(open));
    // A closed section is the header line alone; the entries are not even created.
    if (!open)
        return box;
    const AppTextStyle name = textStyleW600(AppColors::color(AppColors::webTableCellText), 13);
    const AppTextStyle amount = textStyleW400(AppColors::color(AppColors::cardMutedText), 12);
    for (const EmployeeCommissionListDataServiceCommission& s : *services) {
        auto* entry = new QWidget;
        entry->setObjectName(QStringLiteral("serviceCommissionEntry"));
        auto* ec = new QVBoxLayout(entry);
        ec->setContentsMargins(10, 6, 10, 6);
        ec->setSpacing(2);
        QLabel* title = label(s.serviceName.value_or(QStringLiteral("Unknown Service")), name, QStringLiteral("serviceName"));
        // With its width hint ignored, a long service name cannot push the card wider.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Cuts names wider than 600 pixels. The style has been applied in label() before this, so
        // the metrics are those of the final font.
        title->setText(title->fontMetrics().elidedText(title->text(), Qt::ElideRight, 600));
        ec->addWidget(title);
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        // A missing price is read as "0.0", which _formatAmount() shortens, so the line reads
        // "Price: ₹0".
        line->addWidget(label(QStringLiteral("Price: ₹") + _formatAmount(s.servicePrice.value_or(QStringLiteral("0.0"))), amount, QStringLiteral("servicePrice")));
        line->addStretch(1);
        line->addWidget(label(QStringLiteral("Commission: ₹") + _formatAmount(s.commission.value_or(QStringLiteral("0.0"))),
                              textStyleW600(AppColors::color(AppColors::webIndigo), 12), QStringLiteral("serviceCommission")));
        ec->addLayout(line);
        // A plain child widget does not paint its palette's background unless asked to; without
        // this the colour set below would not show.
        entry->setAutoFillBackground(true);
        QPalette p = entry->palette();
        p.setColor(QPalette::Window, AppColors::color(AppColors::webTableRowOdd));
        entry->setPalette(p);
        col->addWidget(entry);
    }
    return box;
}

// Gathers what a card needs to show one row. The getters work on the row passed to them and not on
// the one given here, so the same functions serve whichever row the card is showing.
typename CommissionCard<Row>::Props GenericManageCommissionList::cardProps(const Row& row)
{
    typename CommissionCard<Row>::Props p;
    p.item = row;
    p.getId = [](const Row& r) { return idText(r); };
    p.getRole = [](const Row& r) {
        // Checked twice, for the title object and for its text: either one being empty leads to
        // the dash.
        const QString role = r.jobTitleName.isEmpty() ? QString() : r.jobTitleName.text();
        return std::optional<QString>(role.isEmpty() ? QStringLiteral("—") : role);
    };
    p.getStatus = [](const Row& r) {
        // A missing status and an empty one are treated alike. The name below differs: only a
        // missing name is replaced, an empty one stays empty.
        const QString status = r.employeeStatus.value_or(QString());
        return status.isEmpty() ? QStringLiteral("Select Status") : status;
    };
    p.getOwnerName = [](const Row& r) { return std::optional<QString>(r.username.value_or(QStringLiteral("Unknown Employee"))); };
    p.getOwnerMobileNumber = [](const Row& r) { return r.phoneno; };
    p.getCountryCode = [](const Row& r) { return r.countryCode; };
    p.onCall = m_args.onCall;
    p.onWhatsApp = m_args.onWhatsApp;
    p.buildStatusDropdown = m_args.statusBadgeBuilder;
    const QPointer<GenericManageCommissionList> self(this);
    p.buildCustomSection = [self](const Row& r) -> QWidget* { return self ? self->_buildCustomSection(r) : nullptr; };
    return p;
}

// Sets up the view over the shared model. Wide rows sit flush against each other like a table;
// narrow ones are cards 12 pixels apart with a margin at the sides.
CardListView* GenericManageCommissionList::buildRows(bool desktop, QWidget* parent)
{
    auto* view = new CardListView({.sidePadding = desktop ? 0 : 16, .topPadding = desktop ? 0 : 8, .bottomPadding = 16, .spacing = desktop ? 0 : 12},
                                  parent);
    view->setObjectName(desktop ? QStringLiteral("commissionTable") : QStringLiteral("commissionCards"));
    // A blank row is enough to create the card, as the callback below gives it the real props of
    // each row through setRow().
    auto* card = new CommissionCard<Row>(cardProps(Row{}));
    const QPointer<GenericManageCommissionList> self(this);
    view->showRows(m_model, card, [self](CommissionCard<Row>* c, const Row& row, bool) {
        if (self)
            c->setRow(self->cardProps(row));
    });
    // Shared by mouse clicks and activation. The row number is checked against the model because
    // the list may have shrunk, and the row is handed over as a value, so a later reload cannot
    // change it under openRow().
    const auto open = [self](int row) {
        if (self && row >= 0 && row < self->m_model->rowCount())
            bx::startDetached(self->openRow(self->m_model->at(row)), QStringLiteral("commission row"));
    };
    connect(view, &CardListView::rowClicked, this, open);
    connect(view, &CardListView::rowActivated, this, open);
    connect(view, &CardListView::cardChildClicked, this, [self, view](int row, const QString& name) {
        if (!self || row < 0 || row >= self->m_model->rowCount())
            return;
        // A copy, because toggling an entry sets off a new measuring of the model's rows.
        const Row record = self->m_model->at(row);
        if (name == kToggleName) {
            self->toggleExpanded(idText(record));
            return;
        }
        // A button drawn in the card: the live card of that row takes the click.
        QWidget* card = view->cardDelegate()->cardFor(self->m_model->index(row, 0));
        // The button is looked up by object name, so buttons within one card need different names
        // to be told apart. Without a live card or a button of that name the click is dropped.
        if (auto* button = card ? card->findChild<QAbstractButton*>(name) : nullptr)
            button->click();
    });
    return view;
}

// Selects the row in the controller, waits for its details and only then opens the form in edit
// mode. The row is taken by value since the coroutine outlives the click that started it.
QCoro::Task<void> GenericManageCommissionList::openRow(Row row)
{
    const QPointer<GenericManageCommissionList> self(this);
    const QPointer<Controller> c = m_c;
    if (!c)
        co_return;
    try {
        c->selectCommission(row);
        const QString id = idText(row);
        co_await bx::ownedBy(c.data(), c->fetchCommissionDetails(id));
        // The list may have been destroyed during the wait, so self is tested before any member is
        // used. Without a form builder the details are fetched but no page opens.
        if (!self || !self->m_args.formBuilder)
            co_return;
        self->push(id, true);
    } catch (const bx::OwnerGone&) {
        // Caught ahead of the general handler and passed on, so that an owner that has gone is not
        // logged as a row that failed to open.
        throw;
    } catch (const std::exception& e) {
        // A row that cannot open stays as it is.
        AppLogger::d(QStringLiteral("Commission row not opened: ") + QString::fromUtf8(e.what()));
    }
}

// Clears the selection and the edit flag before the push, so that nothing from a row opened
// earlier reaches the form for a new commission. It never waits; being a task lets callers start
// it the same way as openRow().
QCoro::Task<void> GenericManageCommissionList::addCommission()
{
    if (!m_c || !m_args.formBuilder)
        co_return;
    m_c->clearAllSelections();
    m_c->isEditMode.set(false);
    push(std::nullopt, false);
}

// An id with true edits that commission; no id with false starts a new one. The lambda holds
// copies of the builder and both values, not the list, so it can still run if the list has gone.
void GenericManageCommissionList::push(std::optional<QString> commissionId, bool isEditMode)
{
    // Built when the page is pushed: a refused push leaves no form behind.
    auto builder = m_args.formBuilder;
    bx::startDetached(bx::Navigation::toPage([builder, commissionId, isEditMode]() -> QWidget* { return builder(commissionId, isEditMode); },
                                             QStringLiteral("/manageCommission")),
                      QStringLiteral("commission form"));
}

// Builds the part both layouts share: a stack of three pages, of which present() shows one.
QWidget* GenericManageCommissionList::buildBody(bool desktop, QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("commissionListArea"));
    m_states = new QStackedLayout(area);

    auto* spinnerBox = new QWidget(area);
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->addStretch(1);
    auto* spinner = new ScrollToLoadSpinner({.showText = false, .size = 32}, spinnerBox);
    spinner->setObjectName(QStringLiteral("commissionListSpinner"));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
    spinnerColumn->addStretch(1);
    // The page is the box, not the spinner in it: the stack compares and switches pages, so
    // m_spinner has to point at the widget added to it.
    m_spinner = spinnerBox;

    m_empty = new EmptyStateWidget({.hasFilters = countsAsFiltered(),
                                    .emptyMessage = QStringLiteral("No commissions found"),
                                    .noMatchMessage = QStringLiteral("No Data found"),
                                    .icon = IconGlyph::DocumentOutline,
                                    .iconSize = 80,
                                    .color = AppColors::color(AppColors::grey400)},
                                   area);
    m_empty->setObjectName(QStringLiteral("commissionEmptyState"));

    auto* holder = new QWidget(area);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(0);
    m_rows = buildRows(desktop, holder);
    const QPointer<GenericManageCommissionList> self(this);
    Controller* c = m_c.data();
    // Nested from the inside out: rows, scroll wrapper, refresh indicator. Both layouts use the
    // same scroll controller, which the shortcuts are given as well.
    auto* wrapper = new SmoothScrollWrapper({.child = m_rows,
                                             .scrollController = m_args.scrollController,
                                             .onLoadMore = [self] { if (self && self->m_c) bx::startDetached(self->m_c->loadMoreCommissions(), QStringLiteral("more commissions")); },
                                             .isLoading = {c, c->isLoading},
                                             .isLoadingMore = {c, c->commissions.isLoadingMore}},
                                            holder);
    auto* refresh = new RefreshIndicator({.child = wrapper,
                                          .onRefresh = [self]() -> QCoro::Task<void> {
                                              // The caller always needs a task to wait for, so
                                              // when the list or controller is gone it gets one
                                              // that is already finished.
                                              return self && self->m_c ? self->m_c->refreshAllData(true) : bx::finishedTask();
                                          }},
                                         holder);
    refresh->setObjectName(QStringLiteral("commissionRefresh"));
    holderColumn->addWidget(refresh, 1);
    // Placed below the scrolling part, not inside it, so it stays in view at the bottom edge;
    // while hidden it takes no height.
    auto* more = new ScrollToLoadSpinner({.showText = true}, holder);
    more->setObjectName(QStringLiteral("loadingMoreRow"));
    holderColumn->addWidget(more);
    m_moreSpinner = more;

    // The order matters: it makes the spinner page 0, the empty page 1 and the rows page 2, and
    // present() selects the rows by that number.
    m_states->addWidget(m_spinner);
    m_states->addWidget(m_empty);
    m_states->addWidget(holder);
    return area;
}

QWidget* GenericManageCommissionList::buildNarrow()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("commissionListNarrow"));
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(customAppBar(this, QStringLiteral("Manage Commission")));
    auto* searchHolder = new QWidget(page);
    auto* searchLine = new QHBoxLayout(searchHolder);
    searchLine->setContentsMargins(16, 12, 16, 8);
    searchLine->addWidget(buildSearchRow(searchHolder));
    column->addWidget(searchHolder);
    // Only the body has a stretch, so it takes all the spare height and the bar with the add
    // button stays at the bottom.
    column->addWidget(buildBody(false, page), 1);

    auto* bottom = new QWidget(page);
    bottom->setObjectName(QStringLiteral("commissionListBottomBar"));
    auto* bottomLine = new QHBoxLayout(bottom);
    bottomLine->setContentsMargins(16, 8, 16, 12);
    const QPointer<GenericManageCommissionList> self(this);
    auto* add = new NormalButton({.onPressed = [self] { if (self) bx::startDetached(self->addCommission(), QStringLiteral("add commission")); },
                                  .text = QStringLiteral("Add Commission"),
                                  .height = 50},
                                 bottom);
    add->setObjectName(QStringLiteral("addCommissionButton"));
    bottomLine->addWidget(add);
    column->addWidget(bottom);
    return page;
}

QWidget* GenericManageCommissionList::buildDesktop()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("commissionListDesktop"));
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF6, 0xF2));
    page->setPalette(pal);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    auto* header = new WebPageHeader({.title = QStringLiteral("Manage Commission"),
                                      .breadcrumbs = QStringList{QStringLiteral("Home"), QStringLiteral("Employee"), QStringLiteral("Manage Commission")}},
                                     page);
    header->setObjectName(QStringLiteral("commissionListHeader"));
    column->addWidget(header);

    auto* card = new WebPanel(false, page);
    card->setObjectName(QStringLiteral("commissionListCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);

    auto* toolbar = new QWidget(card);
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(20, 16, 20, 16);
    bar->setSpacing(12);
    QLabel* title = label(QStringLiteral("Manage Commission"), textStyleW600(AppColors::color(AppColors::webTitleText), 16), QStringLiteral("listTitle"), toolbar);
    // Keeps the title from being squeezed below its text. The search row beside it has a fixed
    // width, so in a narrow toolbar the stretch gives way first.
    title->setMinimumWidth(title->sizeHint().width());
    bar->addWidget(title);
    bar->addStretch(1);
    GenericSearchFilterRow* search = buildSearchRow(toolbar);
    search->setFixedWidth(kSearchWidth);
    bar->addWidget(search);
    const QPointer<GenericManageCommissionList> self(this);
    auto* add = new NormalButton({.onPressed = [self] { if (self) bx::startDetached(self->addCommission(), QStringLiteral("add commission")); },
                                  .text = QStringLiteral("Add Commission"),
                                  .fontSize = 14,
                                  .fontWeight = 600,
                                  .height = 40,
                                  .icon = AppIcon{IconGlyph::Add, AppColors::color(AppColors::white), 18},
                                  .borderRadius = 8,
                                  .color = AppColors::color(AppColors::webIndigo),
                                  .padding = {14, 8, 14, 8}},
                                 toolbar);
    add->setObjectName(QStringLiteral("addCommissionButton"));
    add->setMinimumWidth(add->sizeHint().width());
    bar->addWidget(add);
    cardColumn->addWidget(toolbar);

    // Makes a new line at each call, since one widget can hold only one place in a layout and the
    // panel needs a line above and below the column titles.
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
    heads->setObjectName(QStringLiteral("commissionTableHeader"));
    auto* headLine = new QHBoxLayout(heads);
    headLine->setContentsMargins(16, 10, 12, 10);
    headLine->setSpacing(12);
    for (const auto& [text, share] : {std::pair{"Employee", 6}, std::pair{"Role", 6}, std::pair{"Status", 4}}) {
        QLabel* head = label(QString::fromLatin1(text), textStyleW600(AppColors::color(AppColors::webTitleText), 13), QStringLiteral("columnTitle"), heads);
        // Ignoring the width of the text leaves the shares alone to divide the line. In a header
        // 852 pixels wide, margins take 28 and the two gaps 24; the remaining 800 split 6:6:4 into
        // 300, 300 and 200.
        head->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        headLine->addWidget(head, share);
    }
    cardColumn->addWidget(heads);
    cardColumn->addWidget(rule());
    cardColumn->addWidget(buildBody(true, card), 1);
    column->addWidget(card, 1);
    return page;
}

// Lays this page's shortcuts over the configuration beneath it, which is returned unchanged once
// the list is gone. The registration is keyed by this list, and both build() and the destructor
// use that key to remove it.
void GenericManageCommissionList::registerShortcuts()
{
    const QPointer<GenericManageCommissionList> self(this);
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        if (!self)
            return beneath;
        // Each step may be missing, so the result can be null.
        FocusNode* searchNode = self->m_searchRow && self->m_searchRow->searchField() ? self->m_searchRow->searchField()->focusNode() : nullptr;
        return beneath.copyWith({.onAdd = [self] { if (self) bx::startDetached(self->addCommission(), QStringLiteral("add commission")); },
                                 .onOpenDateFilter = [self] {
                                     // Looked up when the shortcut is used, not when it is
                                     // registered, because a rebuild replaces the search row.
                                     if (self && self->m_searchRow && self->m_searchRow->presetDropdown())
                                         self->m_searchRow->presetDropdown()->openMenu();
                                 },
                                 .onRefresh = [self] {
                                     if (self && self->m_c)
                                         bx::startDetached(self->m_c->refreshAllData(true), QStringLiteral("refresh commissions"));
                                 },
                                 .searchFocusNode = searchNode,
                                 .activeScrollController = self->m_args.scrollController,
                                 .addLabel = QStringLiteral("Add Commission"),
                                 .isListPage = true});
    });
}
