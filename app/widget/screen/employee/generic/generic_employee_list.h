/*
 * Splits the list into a plain QWidget base and a thin template layer, because Qt's moc cannot
 * process a class template. The template gives the base a builder callback that makes a
 * CardListView for the wanted layout. Views built this way share one row model, which pulls its
 * rows through the `employees` function. Taps travel the other way: a view signal carries a row
 * index, the model turns it into an item, and the owner's coroutine callback receives that item.
 */
#pragma once
// The employee list as its owner hands it in: a search and date-filter row, the rows as cards
// on a narrow window (with "Add Employee" docked at the foot) and as a table under the page
// header "Employee List" on a wide one, the spinner, the empty state and the next-page spinner.
// It holds no list data and calls no server: every action goes back through the arguments.
//
// After its first frame, and whenever its page comes back to the top, it empties the search
// and reports that, which is what loads the list.
//
// GenericEmployeeList<Item> binds the rows to their item type; everything else is the one
// widget GenericEmployeeListView.

#include "app/models/entity/employee_list_entity.h"
#include "app/widget/cards/employee/employee_card.h"
#include "app/widget/list/card_list_view.h"
#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CardListView;
class EmptyStateWidget;
class GenericSearchFilterRow;
class QStackedLayout;
class QVBoxLayout;
class ScrollController;

// Each binding pairs an owner with a value, as in EmployeeList's `{c, q.isLoading}`, so the list
// follows live state instead of a snapshot taken when it was made.
struct GenericEmployeeListArgs {
    QString title{};
    bx::Bound<int> rowCount{};
    bx::Bound<bool> isLoading{};
    bx::BoundField<bool> isDataLoaded{};
    bx::Bound<bool> isLoadingMore{};
    bx::BoundField<QString> searchQuery{};
    bx::Bound<QString> statusFilter{};
    bx::Bound<std::optional<QDate>> filterStartDate{};
    bx::Bound<std::optional<QDate>> filterEndDate{};
    bx::Bound<QString> selectedPresetLabel{};
    // A plain pointer that is not owned here; whoever supplies it must keep it alive for as long
    // as the list uses it.
    ScrollController* scrollController = nullptr;
    std::function<void(const QString&)> onSearchChanged{};
    // Returns a task, unlike the other callbacks in this struct, so a caller can wait until the
    // reload has ended.
    std::function<QCoro::Task<void>()> onRefresh{};
    std::function<void()> onLoadMore{};
    std::function<void(const QString&)> onPresetSelected{};
    std::function<void(QDate, QDate)> onCustomRangeSelected{};
    std::function<void()> onClearDateFilter{};
    std::function<void()> onAdd{};
};

class GenericEmployeeListView : public QWidget {
    Q_OBJECT
public:
    // Builds the rows' view for the layout (`desktop`); the view lives inside `parent`.
    using RowsBuilder = std::function<CardListView*(bool desktop, QWidget* parent)>;

    GenericEmployeeListView(GenericEmployeeListArgs args, RowsBuilder rows, QWidget* parent = nullptr);
    ~GenericEmployeeListView() override;

    const GenericEmployeeListArgs& args() const { return m_args; }
    bool isDesktopLayout() const { return m_desktop; }
    CardListView* rows() const { return m_rows; }
    EmptyStateWidget* emptyState() const { return m_empty; }
    GenericSearchFilterRow* searchRow() const { return m_searchRow; }
    // "spinner", "empty" or "rows".
    QString shownState() const;
    bool showsLoadingMoreRow() const;
    bool countsAsFiltered() const;

    // Empties the search, drops the focus and reports the empty search.
    void _clearSearch();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildNarrow();
    QWidget* buildDesktop();
    QWidget* buildBody(bool desktop, QWidget* parent);
    GenericSearchFilterRow* buildSearchRow(QWidget* parent);
    void present();
    void _registerShortcuts();
    void routeChanged();

    GenericEmployeeListArgs m_args;
    RowsBuilder m_buildRows;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_body = nullptr;
    QStackedLayout* m_states = nullptr;
    QWidget* m_spinner = nullptr;
    EmptyStateWidget* m_empty = nullptr;
    CardListView* m_rows = nullptr;
    QWidget* m_moreSpinner = nullptr;
    GenericSearchFilterRow* m_searchRow = nullptr;
    bool m_desktop = false;
    bool m_started = false;
    bool _wasRouteCurrent = false;
};

// Has no Q_OBJECT of its own and therefore no new signals or slots; its connections use lambdas.
template <typename Item>
class GenericEmployeeList : public GenericEmployeeListView {
public:
    using Text = std::function<std::optional<QString>(const Item&)>;
    using Act = std::function<QCoro::Task<>(Item)>;

    struct Args {
        GenericEmployeeListArgs list{};
        // Called whenever the model reads its rows, so it must return the current list and not a
        // stored copy.
        std::function<QList<Item>()> employees{};
        // The identity of a row across reloads; it must stay the same while other values of the
        // employee change.
        std::function<QString(const Item&)> getId{};
        Text getName{}, getStatus{}, getTimeAgo{}, getCountryCode{}, getMobileNumber{}, getEmail{}, getJobTitle{};
        // The item is passed by value, so a running task keeps its own copy even if the model
        // replaces its rows meanwhile.
        Act onItemTap{}, onCall{}, onWhatsApp{};
        std::function<QCoro::Task<>(QString id, QString status)> onStatusChanged{};
        std::function<QWidget*(const Item&)> buildHeaderContent{};
        bool display = true;
    };

    // Bases are initialised before members, so `args.list` is copied out before `args` is moved
    // from. For the same reason the builder, which reads `m_a`, must not be called before this
    // constructor has set `m_a`.
    explicit GenericEmployeeList(Args args, QWidget* parent = nullptr)
        : GenericEmployeeListView(args.list, [this](bool desktop, QWidget* p) { return rowsView(desktop, p); }, parent), m_a(std::move(args))
    {
    }

    bx::RxListModel<Item>* model() const { return m_model; }

private:
    CardListView* rowsView(bool desktop, QWidget* parent)
    {
        // Made once and parented to this widget instead of the view, so a second call for the
        // other layout reuses the same model. Rows match by id: an employee with id 7 whose status
        // changed is still the same row. Without `getId` no two rows match.
        if (!m_model)
            m_model = new bx::RxListModel<Item>([read = m_a.employees] { return read ? read() : QList<Item>(); },
                                                {.sameRow = [get = m_a.getId](const Item& a, const Item& b) { return get && get(a) == get(b); }}, this);
        // Cards get 16 at the sides and 12 between them; table rows sit edge to edge with 0 for
        // both.
        auto* view = new CardListView({.sidePadding = desktop ? 0 : 16, .topPadding = desktop ? 0 : 8, .bottomPadding = 16, .spacing = desktop ? 0 : 12},
                                      parent);
        view->setObjectName(desktop ? QStringLiteral("employeeTable") : QStringLiteral("employeeCards"));
        // Starts with an empty Item, since no row is known yet; the callback below gives a card
        // its real employee.
        auto* card = new EmployeeCard<Item>(cardProps(Item{}, !desktop));
        const QPointer<GenericEmployeeListView> self(this);
        view->showRows(m_model, card, [self, this, desktop](EmployeeCard<Item>* c, const Item& row, bool) {
            if (!self)
                return;
            // Replaces the whole set of props, so nothing of the employee shown before remains in
            // them. The step after it works on the card as set up for this row.
            c->setEmployee(cardProps(row, !desktop));
            showPendingParts(c);
        });
        // Clicking and activating a row both end in tap(), so the two ways of opening an employee
        // cannot drift apart.
        connect(view, &CardListView::rowClicked, this, [this](int row) { tap(row); });
        connect(view, &CardListView::rowActivated, this, [this](int row) { tap(row); });
        connect(view, &CardListView::cardChildClicked, this, [view](int row, const QString& name) { tapCardChild(view, row, name); });
        return view;
    }

    typename EmployeeCard<Item>::Props cardProps(const Item& item, bool narrow)
    {
        typename EmployeeCard<Item>::Props p;
        p.item = item;
        p.narrow = narrow;
        p.getId = m_a.getId;
        p.getOwnerName = m_a.getName;
        p.getStatus = m_a.getStatus;
        p.getTimeAgo = m_a.getTimeAgo;
        p.getCountryCode = m_a.getCountryCode;
        p.getMobileNumber = m_a.getMobileNumber;
        p.getEmail = m_a.getEmail;
        p.getJobTitle = m_a.getJobTitle;
        p.onTap = m_a.onItemTap;
        p.onCall = m_a.onCall;
        p.onWhatsApp = m_a.onWhatsApp;
        p.buildHeaderContent = m_a.buildHeaderContent;
        p.display = m_a.display;
        // Copied to a local so that the dropdown builder holds the callback itself and does not
        // depend on this widget.
        const auto changed = m_a.onStatusChanged;
        // Mind the order: the builder receives status then id, while `onStatusChanged` takes id
        // then status. Both are QString, so the compiler does not notice a swap.
        p.buildStatusDropdown = [changed](const QString& status, const QString& id) { return statusChip(status, id, changed); };
        return p;
    }

    // Checks the index against the model as it is now: with 5 rows, 0 to 4 pass, while -1 and 5
    // are ignored. An absent `onItemTap` makes the tap do nothing.
    void tap(int row)
    {
        if (m_model && row >= 0 && row < m_model->rowCount() && m_a.onItemTap)
            startAction(m_a.onItemTap(m_model->at(row)));
    }

    // These four forward to the plain functions declared below, which do not depend on Item. Their
    // bodies can therefore live outside the header and be compiled once.
    static QWidget* statusChip(const QString& status, const QString& id, std::function<QCoro::Task<>(QString, QString)> changed);
    static void tapCardChild(CardListView* view, int row, const QString& name);
    static void showPendingParts(QWidget* card);
    static void startAction(QCoro::Task<> task);

    Args m_a;
    // Null until the first rowsView() call; afterwards deleted by Qt as a child of this widget.
    bx::RxListModel<Item>* m_model = nullptr;
};

namespace generic_employee_list_detail {
QWidget* statusChip(const QString& status, const QString& id, std::function<QCoro::Task<>(QString, QString)> changed);
void tapCardChild(CardListView* view, int row, const QString& name);
void showPendingParts(QWidget* card);
void startAction(QCoro::Task<> task);
} // namespace generic_employee_list_detail

template <typename Item>
QWidget* GenericEmployeeList<Item>::statusChip(const QString& status, const QString& id, std::function<QCoro::Task<>(QString, QString)> changed)
{
    return generic_employee_list_detail::statusChip(status, id, std::move(changed));
}
template <typename Item>
void GenericEmployeeList<Item>::tapCardChild(CardListView* view, int row, const QString& name)
{
    generic_employee_list_detail::tapCardChild(view, row, name);
}
template <typename Item>
void GenericEmployeeList<Item>::showPendingParts(QWidget* card)
{
    generic_employee_list_detail::showPendingParts(card);
}
template <typename Item>
void GenericEmployeeList<Item>::startAction(QCoro::Task<> task)
{
    generic_employee_list_detail::startAction(std::move(task));
}
