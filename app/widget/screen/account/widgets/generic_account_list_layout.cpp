/*
 * Lists accounts in sections under a fixed table header, with a spinner or an empty notice in
 * place of the rows when there are none. The constructor only keeps the columns; start() must
 * follow once, before the other methods are used, as it makes the model, the three pages and the
 * watcher that runs present(). Rows are drawn through one shared card, and columnWidths() places
 * their cells under the header's. Clicks, long presses and context menus are brought down to a row
 * number, checked against the model, and end in tapItem() or longPressItem(). F5 and the refresh
 * indicator both lead to the onRefresh callback.
 */
#include "app/widget/screen/account/widgets/generic_account_list_layout.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/state/async.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr QRgb kHeaderGround = 0xFFF5F5F5; // the palette's grey 100
constexpr QRgb kRule = 0xFFE5E7EB;
constexpr int kSidePadding = 16;
constexpr int kItemHeight = 44;

// The one card every virtual row is drawn through.
class AccountListRowCard final : public QWidget {
public:
    explicit AccountListRowCard(QList<TableColumnDetail> columns) : m_columns(std::move(columns))
    {
        setObjectName(QStringLiteral("accountListRow"));
        setAttribute(Qt::WA_StyledBackground);
    }

    // Has to set everything a row needs, height included, as the card still holds the row drawn
    // before it. A title's 36 px are 12 above the text, 20 for it and 4 below, matching the
    // rectangle in paintEvent().
    void setRow(const AccountListRow& row)
    {
        m_row = row;
        switch (row.kind) {
        case AccountListRow::Kind::Title: setFixedHeight(12 + 20 + 4); break;
        case AccountListRow::Kind::Item: setFixedHeight(kItemHeight); break;
        case AccountListRow::Kind::Gap: setFixedHeight(12); break;
        }
        update();
    }
    const AccountListRow& row() const { return m_row; }
    // What a test reads: the title, or the cells joined by "|".
    QString shownText() const { return m_row.kind == AccountListRow::Kind::Title ? m_row.title : m_row.cells.join(QLatin1Char('|')); }

    // The height is the one setRow() fixed for the current row.
    QSize sizeHint() const override { return {320, height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // A gap is a thin line across its middle, at 6 of its 12 px.
        if (m_row.kind == AccountListRow::Kind::Gap) {
            p.fillRect(QRect(0, height() / 2, width(), 1), QColor::fromRgba(kRule));
            return;
        }
        if (m_row.kind == AccountListRow::Kind::Title) {
            QFont f = font();
            f.setPixelSize(14);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor::fromRgba(AccountListLayoutView::kSectionTitleColor));
            p.drawText(QRect(kSidePadding, 12, width() - 2 * kSidePadding, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(m_row.title, Qt::ElideRight, width() - 2 * kSidePadding));
            return;
        }
        QFont f = font();
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(QColor(0xFF1F2937));
        // Worked out from the width inside the side padding, which the header keeps as well, so
        // that titles and cells line up.
        const QList<int> widths = AccountListLayoutView::columnWidths(m_columns, width() - 2 * kSidePadding);
        int x = kSidePadding;
        for (int i = 0; i < m_columns.size(); ++i) {
            // A row with fewer cells than there are columns leaves the last ones blank.
            const QString text = i < m_row.cells.size() ? m_row.cells[i] : QString();
            const QRect cell(x, 0, widths[i], height());
            // 4 px stay free at the right of each cell, so that neighbouring texts do not touch.
            // The text is shortened to that same width.
            p.drawText(cell.adjusted(0, 0, -4, 0), m_columns[i].textAlign | Qt::AlignVCenter, p.fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 4));
            x += widths[i];
        }
        p.fillRect(QRect(kSidePadding, height() - 1, width() - 2 * kSidePadding, 1), QColor(0xFFF3F4F6));
    }

private:
    QList<TableColumnDetail> m_columns;
    AccountListRow m_row;
};

} // namespace

AccountListLayoutView::AccountListLayoutView(QList<TableColumnDetail> columns, QWidget* parent) : QWidget(parent), m_columns(std::move(columns))
{
    setObjectName(QStringLiteral("genericAccountListLayout"));
    // Lets the layout itself take the focus, so that F5 reaches keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
}

AccountListLayoutView::~AccountListLayoutView() = default;

ScrollController* AccountListLayoutView::_effectiveController()
{
    // Made on first use, gone with the layout.
    if (!m_scroll)
        m_scroll = new ScrollController(this);
    return m_scroll;
}

// Columns with a width get it and the others split the rest by flex, where a missing or zero flex
// counts as 1. At 180 px with one column of 80 and three of flex 1, the free 100 go out as 33, 33
// and 34.
QList<int> AccountListLayoutView::columnWidths(const QList<TableColumnDetail>& columns, int width)
{
    int fixed = 0, shares = 0;
    for (const TableColumnDetail& c : columns) {
        if (c.width)
            fixed += *c.width;
        else
            shares += std::max(1, c.flex.value_or(1));
    }
    // Fixed columns wider than the whole leave 0 for the flexible ones, never a negative width.
    // The sum can then exceed the width given.
    const int free = std::max(0, width - fixed);
    QList<int> out;
    int given = 0, sharesLeft = shares;
    for (const TableColumnDetail& c : columns) {
        if (c.width) {
            out.append(*c.width);
            continue;
        }
        const int share = std::max(1, c.flex.value_or(1));
        // The last flexible column takes what rounding left.
        const int w = sharesLeft == share ? free - given : free * share / std::max(1, shares);
        out.append(w);
        given += w;
        sharesLeft -= share;
    }
    return out;
}

void AccountListLayoutView::start(std::function<QList<AccountListRow>()> rows, std::function<bool()> hasSections, bx::Bound<bool> isLoading,
                                  std::function<QCoro::Task<void>()> onRefresh)
{
    // The callbacks are stored before anything is built, as present() asks them as soon as it
    // runs.
    m_hasSections = std::move(hasSections);
    m_isLoading = std::move(isLoading);
    m_onRefresh = std::move(onRefresh);
    // Must exist before _buildListView(), which hands it to the list. The layout owns it.
    m_model = new bx::RxListModel<AccountListRow>(std::move(rows), {}, this);

    // The pages are made without parents and belong to the layout once they are added to this
    // stack.
    m_states = new QStackedLayout(this);
    m_spinner = new QWidget;
    m_spinner->setObjectName(QStringLiteral("accountListSpinner"));
    auto* spinColumn = new QVBoxLayout(m_spinner);
    spinColumn->addStretch(1);
    spinColumn->addWidget(new ScrollToLoadSpinner({.showText = false, .size = 32}), 0, Qt::AlignHCenter);
    spinColumn->addStretch(1);
    m_empty = new QLabel(QStringLiteral("No data found"));
    m_empty->setObjectName(QStringLiteral("accountListEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    textStyleW400(AppColors::color(AppColors::grey), 14).applyTo(m_empty);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("accountListContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Kept in a member because the list's scroll bar handler moves the header's margin later.
    m_header = _buildTableHeader();
    column->addWidget(m_header);
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
    column->addWidget(rule);
    column->addWidget(_buildListView(), 1);

    m_states->addWidget(m_spinner);
    m_states->addWidget(m_empty);
    m_states->addWidget(m_content);
    // Comes last, because present() switches between pages that must be in the stack by then.
    bx::obx(this, [this] { present(); });
}

QWidget* AccountListLayoutView::_buildTableHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("accountListHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#accountListHeader { background: %1; }").arg(QColor::fromRgba(kHeaderGround).name()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kSidePadding, 8, kSidePadding, 8);
    row->setSpacing(0);
    for (const TableColumnDetail& c : m_columns) {
        auto* title = new QLabel(c.title, header);
        title->setObjectName(QStringLiteral("accountListHeaderCell"));
        title->setAlignment(c.textAlign | Qt::AlignVCenter);
        textStyleW700(QColor(Qt::black), 13).applyTo(title);
        if (c.width) {
            title->setFixedWidth(*c.width);
            row->addWidget(title, 0);
        } else {
            title->setMinimumWidth(0);
            // The title's own text width is ignored, so that only the flex decides. Otherwise a
            // long title would push its column wider than the cells below.
            title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // The same rule for flex as in columnWidths(); the two must change together or the
            // header drifts from the rows.
            row->addWidget(title, std::max(1, c.flex.value_or(1)));
        }
    }
    return header;
}

QWidget* AccountListLayoutView::_buildListView()
{
    m_list = new CardListView({.sidePadding = 0, .topPadding = 0, .bottomPadding = 0, .spacing = 0});
    m_list->setObjectName(QStringLiteral("accountListRows"));
    // The function given here loads a row into the shared card.
    m_list->showRows(m_model, new AccountListRowCard(m_columns),
                     [](AccountListRowCard* card, const AccountListRow& row, bool) { card->setRow(row); });
    // Mouse events arrive at the viewport and key presses at the list itself, so eventFilter() has
    // to watch both.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    // The header's cells stay over the rows' cells while the scroll bar takes the rows' right edge.
    QScrollBar* bar = m_list->verticalScrollBar();
    // A range above 0 means there is something to scroll and the bar takes room, so the header
    // gives up the same width. At 0 the plain padding comes back.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (auto* row = qobject_cast<QHBoxLayout*>(m_header->layout()))
            row->setContentsMargins(kSidePadding, 8, kSidePadding + (max > 0 ? bar->sizeHint().width() : 0), 8);
    });
    connect(m_list, &CardListView::rowClicked, this, [this](int row) {
        // The click that ends a long press is swallowed once, so that holding a row does not also
        // open it.
        if (m_longPressed) {
            m_longPressed = false;
            return;
        }
        // The row is checked against the model as it is now. Titles and gaps are rows too, but do
        // not answer to a tap.
        if (row >= 0 && row < m_model->rowCount() && m_model->at(row).kind == AccountListRow::Kind::Item)
            tapItem(m_model->at(row).section, m_model->at(row).item);
    });
    connect(m_list, &CardListView::rowActivated, this, [this](int row) {
        if (row >= 0 && row < m_model->rowCount() && m_model->at(row).kind == AccountListRow::Kind::Item)
            tapItem(m_model->at(row).section, m_model->at(row).item);
    });
    // Nested from the inside out: the list in the smooth scroller, that in the refresh indicator.
    // The outermost is what goes into the page.
    m_wrapper = new SmoothScrollWrapper({.child = m_list, .scrollController = _effectiveController()});
    m_refresh = new RefreshIndicator({.child = m_wrapper, .onRefresh = [this] { return refresh(); }});
    m_pressTimer = new QTimer(this);
    m_pressTimer->setSingleShot(true);
    m_pressTimer->setInterval(kLongPressMs);
    connect(m_pressTimer, &QTimer::timeout, this, [this] {
        // The row is -1 when the press landed below the last row. The flag is raised before the
        // handler runs, so that the click after it is already known to be spent.
        if (m_pressRow >= 0) {
            m_longPressed = true;
            longPressRow(m_pressRow, m_list->viewport()->mapToGlobal(m_pressAt));
        }
    });
    return m_refresh;
}

// Without a callback the task ends at once, so the refresh indicator has nothing to wait for.
QCoro::Task<void> AccountListLayoutView::refresh()
{
    if (m_onRefresh)
        co_await m_onRefresh();
}

// Shared by the held press and the context menu. The row may have gone since the press began, so
// it is checked again here.
void AccountListLayoutView::longPressRow(int row, const QPoint& globalPos)
{
    if (row >= 0 && row < m_model->rowCount() && m_model->at(row).kind == AccountListRow::Kind::Item)
        longPressItem(m_model->at(row).section, m_model->at(row).item, globalPos);
}

QString AccountListLayoutView::shownState() const
{
    if (m_states->currentWidget() == m_spinner)
        return QStringLiteral("spinner");
    if (m_states->currentWidget() == m_empty)
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

void AccountListLayoutView::present()
{
    // Both answers are read before tracking stops, so a change of either runs this again.
    const bool loading = m_isLoading.value(false);
    // Read from the sections themselves, so that a change of them shows here too.
    const bool hasSections = m_hasSections && m_hasSections();
    const bx::detail::RxTrackingScope untracked(nullptr);
    // Rows win over loading: a refresh keeps the old rows in view, and the spinner shows only
    // while there are none.
    if (hasSections)
        m_states->setCurrentWidget(m_content);
    else
        m_states->setCurrentWidget(loading ? m_spinner : static_cast<QWidget*>(m_empty));
}

bool AccountListLayoutView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_list && watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                m_pressAt = e->position().toPoint();
                m_pressRow = m_list->indexAt(m_pressAt).row();
                // Each new press starts clean. A long press that ended without a click would
                // otherwise swallow the next one.
                m_longPressed = false;
                m_pressTimer->start();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // The pointer may tremble, but more than 10 px across and down together counts as a
            // drag: 6 and 5 make 11 and end the wait.
            if (m_pressTimer->isActive() && (e->position().toPoint() - m_pressAt).manhattanLength() > 10)
                m_pressTimer->stop();
            break;
        }
        // Let go before the time is up, it is a plain click. The event goes on to the list, which
        // reports it.
        case QEvent::MouseButtonRelease: m_pressTimer->stop(); break;
        case QEvent::ContextMenu: {
            auto* e = static_cast<QContextMenuEvent*>(event);
            // A context menu request acts like a long press on the row under it and stops here.
            // The other mouse events are passed on.
            longPressRow(m_list->indexAt(e->pos()).row(), e->globalPos());
            return true;
        }
        default: break;
        }
    }
    // Caught before the list sees the key, as a focused list gets it instead of the layout. Going
    // through the indicator makes the refresh visible, and the task runs on without being awaited.
    if (m_list && watched == m_list && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        bx::startDetached(m_refresh->show(), QStringLiteral("account list refresh"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AccountListLayoutView::keyPressEvent(QKeyEvent* event)
{
    // The same key for when the layout, not the list, has the focus.
    if (event->key() == Qt::Key_F5) {
        bx::startDetached(m_refresh->show(), QStringLiteral("account list refresh"));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
