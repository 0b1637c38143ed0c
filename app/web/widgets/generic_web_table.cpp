/*
 * Shows a table whose rows are widgets built on demand: the top of each row is computed for the
 * whole table, but only rows near the visible part of the body exist. Model signals discard stale
 * rows and call relayout(), which sums the heights again and ends in layoutRows(); scrolling,
 * resizing and showing lead there too. A row is either a replacement widget or a WebTableRow,
 * whose cells are laid out by the same function as the header. Once shown, the table registers key
 * handlers that move the selection and scroll the page around it.
 */
#include "app/web/widgets/generic_web_table.h"

#include "app/web/web_shortcut_helper.h"
#include "app/web/web_theme.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/focus/clock_animation.h"

#include <QAbstractItemModel>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QColor tc(QRgb rgb) { return AppColors::color(rgb); }

// The curve runs from (0, 0) to (1, 1), and the arguments are its two control points.
QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1.0, 1.0));
    return curve;
}

// The toolkit's ease-out, and its plain ease for bringing a row into view.
QEasingCurve easeOutCurve() { return cubic(0.0, 0.0, 0.58, 1.0); }
QEasingCurve easeCurve() { return cubic(0.25, 0.1, 0.25, 1.0); }

// Blends each channel in a straight line, alpha included: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The rows' surface: rows are placed on it by hand, at their tops.
class TableBody final : public QWidget {
public:
    explicit TableBody(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("webTableBody")); }
};

// The grey band of column titles.
class HeaderBand final : public QWidget {
public:
    explicit HeaderBand(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("webTableHeader"));
        setFixedHeight(WebTableView::kHeaderHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tc(AppColors::webTableHeaderBand)); }
};

class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tc(AppColors::webPanelBorder)); }
};

} // namespace

// cellTextWidth() measures with this same style. Change both together, or columns sized by it no
// longer fit their text.
void styleWebTableText(QWidget* label) { textStyleW400(tc(AppColors::webTableCellText), 13).applyTo(label); }

// Header and rows both pass through here with the same heads, which keeps each title above its
// column. There is one cell per head: a missing or null content leaves an empty cell that still
// takes its width.
void layoutWebTableCells(QHBoxLayout* row, const QList<WebTableView::ColumnHead>& heads, const QList<QWidget*>& cells)
{
    row->setContentsMargins(WebTableView::kSidePadding, 0, WebTableView::kSidePadding, 0);
    row->setSpacing(WebTableView::kCellGap);
    for (int i = 0; i < heads.size(); ++i) {
        auto* cell = new QWidget;
        cell->setObjectName(QStringLiteral("webTableCell"));
        // Widths come from the weights alone, never from what a cell holds.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cell->setMinimumWidth(0);
        auto* box = new QHBoxLayout(cell);
        box->setContentsMargins(0, 0, 0, 0);
        // Only the horizontal part counts, and whatever is neither centred nor right-aligned ends
        // up on the left.
        const Qt::Alignment align = heads.at(i).align & Qt::AlignHorizontal_Mask;
        Qt::Alignment place = Qt::AlignLeft;
        if (align & Qt::AlignHCenter)
            place = Qt::AlignHCenter;
        else if (align & (Qt::AlignRight | Qt::AlignTrailing))
            place = Qt::AlignRight;
        if (QWidget* content = i < cells.size() ? cells.at(i) : nullptr) {
            // A label must not ask for the width of its text, or a long text would push its column
            // wider than the title above it.
            if (qobject_cast<QLabel*>(content))
                content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            box->addWidget(content, 1, place | Qt::AlignVCenter);
            if (auto* label = qobject_cast<QLabel*>(content))
                label->setAlignment(place | Qt::AlignVCenter);
            else
                box->setStretch(0, 0);
        }
        // A fixed column keeps exactly this width and takes no share of the spare room.
        if (const std::optional<int> width = heads.at(i).width) {
            cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            cell->setFixedWidth(*width);
            row->addWidget(cell, 0);
        } else {
            // The other columns share what is left by weight: flexes 2 and 1 over 300 pixels give
            // about 200 and 100, unless a minimum asks for more. A flex below 1 counts as 1, so
            // the column does not lose its share.
            cell->setMinimumWidth(std::max(0, heads.at(i).minWidth));
            row->addWidget(cell, std::max(1, heads.at(i).flex));
        }
    }
}

// Takes the widest text, rounds it up and adds 2: 80.3 pixels become 83. An empty list gives 2.
int WebTableView::cellTextWidth(const QStringList& texts)
{
    const QFontMetricsF metrics(textStyleW400(tc(AppColors::webTableCellText), 13).font());
    qreal most = 0;
    for (const QString& text : texts)
        most = std::max(most, metrics.horizontalAdvance(text));
    // An ElidedLabel cuts a text that fills its width to the pixel.
    return int(std::ceil(most)) + 2;
}

// Uses the header's heavier, smaller font, so a title has to be measured here and not with
// cellTextWidth().
int WebTableView::titleWidth(const QString& title)
{
    const QFontMetricsF metrics(textStyleW600(tc(AppColors::webTableHeaderText), 12).font());
    return int(std::ceil(metrics.horizontalAdvance(title))) + 2;
}

int WebTableView::dateColumnWidth()
{
    // Digits and month names differ in width from font to font, so samples are measured: ten dates
    // of one repeated digit, such as 00-00-0000, and one date in each month. The widest sets the
    // column.
    QStringList dates;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        dates << QStringLiteral("%1%1-%1%1-%1%1%1%1").arg(QChar(d));
    for (int m = 1; m <= 12; ++m)
        dates << QStringLiteral("28 %1 2026").arg(QLocale::c().monthName(m, QLocale::ShortFormat));
    return cellTextWidth(dates);
}

// Adds both side paddings, the gaps between columns and each column's fixed or least width. Three
// columns with a fixed 100, a least 80 and no least width need 180 plus two paddings and two gaps.
// Without columns the gap count is held at 0 instead of -1.
int WebTableView::leastWidth(const QList<ColumnHead>& heads)
{
    int total = 2 * kSidePadding + kCellGap * std::max(0, int(heads.size()) - 1);
    for (const ColumnHead& head : heads)
        total += head.width ? *head.width : std::max(0, head.minWidth);
    return total;
}

// ---- WebTableRow

WebTableRow::WebTableRow(const QList<WebTableView::ColumnHead>& heads, const QList<QWidget*>& cells, bool even, bool selected,
                         std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_even(even), m_selected(selected), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("webTableRow"));
    setAttribute(Qt::WA_Hover);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    layoutWebTableCells(row, heads, cells);
    // Takes the final colour directly, so that the first paint has a fill and a new row does not
    // fade in.
    m_fill = targetFill();
}

// Selection outranks hover and hover outranks the stripes, so a selected row keeps its colour
// under the mouse.
QColor WebTableRow::targetFill() const
{
    if (m_selected)
        return tc(AppColors::webTableRowSelected);
    if (_isHovered)
        return tc(AppColors::webTableRowHovered);
    return tc(m_even ? AppColors::webTableRowEven : AppColors::webTableRowOdd);
}

void WebTableRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    animateLook();
}

void WebTableRow::animateLook()
{
    // Starts from the colour painted right now, not from the last target, so a mouse that leaves
    // in mid-fade causes no jump.
    m_fromFill = m_fill;
    if (!m_look) {
        m_look = new ClockAnimation(WebTableView::kLookMs, [this](qreal t) {
            // The target is asked for at each step, so the one animation object serves each change
            // of state and ends on the colour that is valid then.
            m_fill = mix(m_fromFill, targetFill(), t);
            update();
        }, this);
    }
    m_look->start();
}

void WebTableRow::enterEvent(QEnterEvent* event)
{
    _isHovered = true;
    animateLook();
    QWidget::enterEvent(event);
}

void WebTableRow::leaveEvent(QEvent* event)
{
    _isHovered = false;
    animateLook();
    QWidget::leaveEvent(event);
}

void WebTableRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release inside the row counts, so dragging off the row before letting go cancels
    // the tap.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The tap may replace the table's callbacks or discard this row. The copy keeps the
        // function alive while it runs, and nothing of the row is used afterwards.
        auto tap = m_onTap;
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void WebTableRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_fill);
    if (m_selected)
        p.fillRect(QRect(0, 0, 3, height()), tc(AppColors::webTableSelectionBar));
    // The rule takes the row's own lowest pixel and is painted last, so it also crosses the
    // selection bar.
    p.fillRect(QRect(0, height() - 1, width(), 1), tc(AppColors::webTableRule));
}

// ---- WebTableView

WebTableView::WebTableView(QList<ColumnHead> heads, std::optional<int> minWidth, QWidget* subHeader, int rowHeight, QWidget* parent)
    : QWidget(parent), m_heads(std::move(heads)), m_minWidth(minWidth), m_rowHeight(std::max(1, rowHeight))
{
    // A column that names its least width shows its whole title too; together they make the
    // table that wide at least, so they never overlap.
    bool leastGiven = false;
    for (ColumnHead& head : m_heads) {
        if (head.minWidth <= 0 || head.width)
            continue;
        leastGiven = true;
        // A least width of 60 under a title that needs 84 becomes 84. This has to come before the
        // header is built, since header and rows both read m_heads.
        head.minWidth = std::max(head.minWidth, titleWidth(head.title));
    }
    // Setting m_minWidth also switches on the sideways scroll area below, even when the caller
    // gave no width. A given 600 with columns that need 720 becomes 720.
    if (leastGiven)
        m_minWidth = std::max(m_minWidth.value_or(0), leastWidth(m_heads));
    setObjectName(QStringLiteral("genericWebTable"));
    // The height is fixed to the size hint, which covers all the rows; vertical scrolling is left
    // to the page around the table.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("webTableCanvas"));
    auto* column = new QVBoxLayout(m_canvas);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new HeaderBand(m_canvas);
    QList<QWidget*> titles;
    for (const ColumnHead& head : m_heads) {
        auto* title = new ElidedLabel(head.title);
        title->setObjectName(QStringLiteral("webTableColumnTitle"));
        textStyleW600(tc(AppColors::webTableHeaderText), 12).applyTo(title);
        titles.append(title);
    }
    layoutWebTableCells(new QHBoxLayout(m_header), m_heads, titles);
    column->addWidget(m_header);
    if (subHeader)
        column->addWidget(subHeader);
    column->addWidget(new Divider(m_canvas));
    m_body = new TableBody(m_canvas);
    column->addWidget(m_body);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (m_minWidth) {
        m_sideways = new QScrollArea(this);
        m_sideways->setObjectName(QStringLiteral("webTableSidewaysScroll"));
        m_sideways->setFrameShape(QFrame::NoFrame);
        m_sideways->setWidgetResizable(true);
        // The area is always made as tall as its canvas, so there is nothing to scroll vertically
        // inside it.
        m_sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        WebTheme::styleScrollBars(m_sideways);
        // The resizable area stretches the canvas to its own width but not below this minimum, and
        // that is what makes sideways scrolling start.
        m_canvas->setMinimumWidth(*m_minWidth);
        m_sideways->setWidget(m_canvas);
        outer->addWidget(m_sideways);
    } else {
        m_canvas->setParent(this);
        outer->addWidget(m_canvas);
    }

    // Rows are placed by hand, so no layout widens them when the body changes size; the filter
    // does that through layoutRows().
    m_body->installEventFilter(this);
}

WebTableView::~WebTableView()
{
    WebShortcutHelper::instance().unregister(this);
    // Cut before the members are gone: a bar that moves while the base class deletes the child
    // widgets would otherwise still call layoutRows().
    for (const auto& connection : m_scrollConnections)
        disconnect(connection);
}

// Stores the row callbacks and builds the first rows. With a null model nothing is connected, so
// later changes to the data show only after refreshRows().
void WebTableView::start(QAbstractItemModel* model, Rows rows)
{
    m_model = model;
    m_rows = std::move(rows);
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex& br) {
            // Changed rows are dropped and those in sight built again. Their measured heights go
            // too, as the new data may need another height.
            for (int r = tl.row(); r <= br.row(); ++r) {
                discardRow(r);
                m_replacedHeights.erase(r);
            }
            relayout();
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
            // From the first inserted row on, each number stands for another record and the
            // stripes may swap, so all of those rows are built again.
            discardRows(first);
            // Measured heights move along with their records: after inserting rows 3 and 4, the
            // height kept for row 5 belongs to row 7, while that of row 2 stays.
            std::map<int, int> shifted;
            for (auto [row, h] : m_replacedHeights)
                shifted[row >= first ? row + (last - first + 1) : row] = h;
            m_replacedHeights = std::move(shifted);
            relayout();
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            discardRows(first);
            // The reverse shift: after removing rows 3 and 4, the height of row 5 moves to row 3,
            // and the heights of the removed rows are dropped.
            std::map<int, int> shifted;
            for (auto [row, h] : m_replacedHeights) {
                if (row < first)
                    shifted[row] = h;
                else if (row > last)
                    shifted[row - (last - first + 1)] = h;
            }
            m_replacedHeights = std::move(shifted);
            relayout();
        });
        // After a reset or a new order a row number no longer points to the same record, so
        // neither widgets nor heights can be kept.
        auto resetAll = [this] {
            discardRows(0);
            m_replacedHeights.clear();
            relayout();
        };
        connect(model, &QAbstractItemModel::modelReset, this, resetAll);
        connect(model, &QAbstractItemModel::layoutChanged, this, resetAll);
    }
    relayout();
}

void WebTableView::setTap(std::function<void(int)> tap)
{
    m_rows.tap = std::move(tap);
    refreshRows();
}

void WebTableView::refreshRows()
{
    discardRows(0);
    m_replacedHeights.clear();
    relayout();
    // The registered configuration remembers whether there was a tap at the time, so it is
    // registered again in case setTap() added or removed one.
    if (m_registered)
        _registerShortcuts();
}

// A replaced row counts with the standard height until it is first built and measured. The
// measured height is then kept even when the widget is discarded, so the rows below do not jump on
// scrolling.
int WebTableView::heightOf(int row) const
{
    const auto found = m_replacedHeights.find(row);
    return found != m_replacedHeights.end() ? found->second : m_rowHeight;
}

void WebTableView::relayout()
{
    const int n = count();
    // One entry more than there are rows, the last being the total height: heights 40, 40 and 60
    // give 0, 40, 80, 140.
    m_tops.assign(std::size_t(n) + 1, 0);
    if (m_replacedHeights.empty()) {
        for (int i = 0; i <= n; ++i)
            m_tops[std::size_t(i)] = i * m_rowHeight;
    } else {
        for (int i = 0; i < n; ++i)
            m_tops[std::size_t(i) + 1] = m_tops[std::size_t(i)] + heightOf(i);
    }
    m_body->setFixedHeight(m_tops.back());
    fitSideways();
    updateGeometry();
    layoutRows();
}

void WebTableView::fitSideways()
{
    if (!m_sideways)
        return;
    const int canvasHeight = m_canvas->minimumSizeHint().height();
    const bool barShown = *m_minWidth > width();
    // The table decides: an as-needed bar can stay up after its range fell to nothing.
    m_sideways->setHorizontalScrollBarPolicy(barShown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The bar's height is added to the canvas height; otherwise the bar would cover part of the
    // last row.
    m_sideways->setFixedHeight(canvasHeight + (barShown ? m_sideways->horizontalScrollBar()->sizeHint().height() : 0));
}

QSize WebTableView::sizeHint() const
{
    // fitSideways() fixes the area's height, so its minimum height is the full height including
    // the bar.
    const int h = m_sideways ? m_sideways->minimumHeight() : m_canvas->minimumSizeHint().height();
    return {m_minWidth.value_or(600), h};
}

// A least width of 0 lets the page make the table narrower than its columns, which then scroll
// sideways if m_minWidth is set.
QSize WebTableView::minimumSizeHint() const { return {0, sizeHint().height()}; }

int WebTableView::contentWidth() const { return m_canvas->width(); }

// Given in the table's own coordinates, sideways scrolling included. The row need not be built; a
// number out of range gives an empty rectangle.
QRect WebTableView::rowRect(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const QPoint topLeft = m_body->mapTo(this, QPoint(0, m_tops[std::size_t(row)]));
    return {topLeft, QSize(m_body->width(), heightOf(row))};
}

QWidget* WebTableView::builtRow(int row) const
{
    const auto found = m_built.find(row);
    return found != m_built.end() ? found->second : nullptr;
}

// Null for a row that is not built or is a replacement. The cast relies on m_replaced, which has
// to gain and lose its entries together with m_built.
WebTableRow* WebTableView::standardRow(int row) const
{
    const auto found = m_replaced.find(row);
    if (found == m_replaced.end() || found->second)
        return nullptr;
    return static_cast<WebTableRow*>(builtRow(row));
}

void WebTableView::discardRow(int row)
{
    const auto found = m_built.find(row);
    if (found == m_built.end())
        return;
    QWidget* w = found->second;
    m_built.erase(found);
    m_replaced.erase(row);
    w->hide();
    // Deleted later and not at once, because the row may be discarded from inside its own tap.
    w->deleteLater();
}

void WebTableView::discardRows(int from)
{
    // Works from the highest row down; each discardRow() removes the last entry, so the loop ends.
    while (!m_built.empty() && m_built.rbegin()->first >= from)
        discardRow(m_built.rbegin()->first);
}

QRect WebTableView::visibleBodyRect() const
{
    // With an empty result layoutRows() discards every built row, so a hidden table holds none.
    if (!m_body->isVisible())
        return {};
    QRect r = m_body->rect();
    for (QWidget* w = m_body->parentWidget(); w; w = w->parentWidget()) {
        // Cuts the body down to each viewport above it and to the window, all in body coordinates.
        // With 300 pixels scrolled away above a viewport 500 high, what remains is 300 to 799.
        auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w)
            r &= QRect(m_body->mapFrom(w, QPoint(0, 0)), w->size());
        if (w->isWindow()) {
            r &= QRect(m_body->mapFrom(w, QPoint(0, 0)), w->size());
            break;
        }
    }
    return r;
}

void WebTableView::layoutRows()
{
    // Setting the body's height below sends a resize that comes back here through eventFilter().
    // That inner call is dropped, and the outer one places the rows at its end.
    if (m_laying)
        return;
    m_laying = true;
    const int n = count();
    const QRect seen = visibleBodyRect();
    int first = 0;
    int last = -1;
    if (n > 0 && !seen.isEmpty()) {
        // A few rows either side, so a small scroll shows rows already built.
        const int margin = 2 * m_rowHeight;
        const int top = std::max(0, seen.top() - margin);
        const int bottom = seen.bottom() + margin;
        // Finds the first top beyond the position and steps back one, to the row that holds it.
        // With tops 0, 40, 80, 140, position 50 gives row 1. Position 148 would give 3, which the
        // clamp below turns into row 2.
        first = int(std::upper_bound(m_tops.begin(), m_tops.end(), top) - m_tops.begin()) - 1;
        first = std::clamp(first, 0, n - 1);
        last = int(std::upper_bound(m_tops.begin(), m_tops.end(), bottom) - m_tops.begin()) - 1;
        last = std::clamp(last, first, n - 1);
    }
    // Collected first, because discardRow() erases from the map being walked.
    std::vector<int> gone;
    for (const auto& [row, w] : m_built) {
        if (row < first || row > last)
            gone.push_back(row);
    }
    for (int row : gone)
        discardRow(row);

    bool heightsChanged = false;
    for (int row = first; row <= last; ++row) {
        if (m_built.count(row))
            continue;
        // The callback decides row by row; a null answer means a standard row.
        QWidget* w = m_rows.replacement ? m_rows.replacement(row) : nullptr;
        const bool replaced = w != nullptr;
        if (replaced) {
            w->setParent(m_body);
            // Needs the body's width for content that wraps. At least 1 pixel keeps the tops
            // strictly rising, which the search above depends on.
            const int h = std::max(1, w->hasHeightForWidth() ? w->heightForWidth(m_body->width()) : w->sizeHint().height());
            if (heightOf(row) != h) {
                m_replacedHeights[row] = h;
                heightsChanged = true;
            }
        } else {
            // The row had a measured height but is a standard one now, so it falls back to
            // m_rowHeight.
            if (m_replacedHeights.erase(row))
                heightsChanged = true;
            std::function<void()> tap;
            if (m_rows.tap)
                tap = [this, row] {
                    // Looked up at the moment of the click, so the row runs the tap that is
                    // current then.
                    if (auto t = m_rows.tap)
                        t(row);
                };
            // A row coming into view shows its look at once; only changes ease.
            w = new WebTableRow(m_heads, m_rows.cells(row), row % 2 == 0, isSelected(row), std::move(tap), m_body);
        }
        m_built[row] = w;
        m_replaced[row] = replaced;
    }
    // A newly measured height moves the rows below it, so the tops are summed again before any row
    // is placed.
    if (heightsChanged) {
        const int n2 = count();
        m_tops.assign(std::size_t(n2) + 1, 0);
        for (int i = 0; i < n2; ++i)
            m_tops[std::size_t(i) + 1] = m_tops[std::size_t(i)] + heightOf(i);
        m_body->setFixedHeight(m_tops.back());
        fitSideways();
        updateGeometry();
    }
    // Rows kept from earlier are placed as well, since the width or the tops may have changed.
    for (const auto& [row, w] : m_built) {
        w->setGeometry(0, m_tops[std::size_t(row)], m_body->width(), heightOf(row));
        w->show();
    }
    m_laying = false;
}

void WebTableView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The scroll areas above are looked up again on each show, as the table may have been put
    // under another parent since.
    followScrollAreas();
    layoutRows();
    // After the first frame, so the table comes after the page that holds it.
    if (!m_registered && !m_registerQueued) {
        m_registerQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_registerQueued = false;
            // A table hidden again before the timer fires is not registered; its next show queues
            // a new attempt.
            if (isVisible())
                _registerShortcuts();
        });
    }
}

void WebTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitSideways();
    layoutRows();
}

void WebTableView::followScrollAreas()
{
    // The old connections go first, or each show would add another set and a single scroll would
    // lay out the rows several times.
    for (const auto& connection : m_scrollConnections)
        disconnect(connection);
    m_scrollConnections.clear();
    for (const auto& area : m_followed) {
        if (area)
            area->viewport()->removeEventFilter(this);
    }
    m_followed.clear();
    // Follows every scroll area above the body, the table's own sideways one included, because
    // each can bring rows into sight.
    for (QWidget* w = m_body->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area)
            continue;
        m_followed.emplace_back(area);
        area->viewport()->installEventFilter(this);
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            m_scrollConnections.push_back(connect(bar, &QScrollBar::valueChanged, this, [this] { layoutRows(); }));
    }
}

bool WebTableView::eventFilter(QObject* watched, QEvent* event)
{
    // A body resize is answered at once so the rows keep its width. A viewport resize waits for
    // the event loop, when the layouts it sets off have had their turn. Either way the event is
    // passed on.
    if (event->type() == QEvent::Resize && watched == m_body)
        layoutRows();
    else if (event->type() == QEvent::Resize && watched->isWidgetType())
        QTimer::singleShot(0, this, [this] { layoutRows(); });
    return QWidget::eventFilter(watched, event);
}

QAbstractScrollArea* WebTableView::enclosingScrollArea() const
{
    // Starts above the table, so its own sideways area is not found; the paging keys need the
    // page's scroll area.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            return area;
    }
    return nullptr;
}

// A row can be marked by index or by its record, so one that loses the index may stay highlighted.
bool WebTableView::isSelected(int row) const
{
    return (_selectedIndex && *_selectedIndex == row) || (m_rows.pickedByRecord && m_rows.pickedByRecord(row));
}

void WebTableView::select(std::optional<int> row)
{
    const std::optional<int> before = _selectedIndex;
    _selectedIndex = row;
    // Both the old and the new row are asked again. One that is not built needs nothing here, as
    // it gets its look when layoutRows() creates it.
    for (const std::optional<int>& r : {before, row}) {
        if (!r)
            continue;
        if (WebTableRow* standard = standardRow(*r))
            standard->setSelected(isSelected(*r));
    }
    // Selecting the same row again tells nobody. The callback is copied so that it can be replaced
    // while it runs.
    if (before != row && m_onSelectionChanged) {
        const auto onChanged = m_onSelectionChanged;
        onChanged(row);
    }
}

void WebTableView::setSelectedIndex(std::optional<int> row)
{
    // A row out of range clears the selection instead of moving to the nearest row.
    if (row && (*row < 0 || *row >= count()))
        row.reset();
    if (row != _selectedIndex)
        select(row);
}

void WebTableView::_onNextRow()
{
    const int n = count();
    if (n == 0)
        return;
    // Wraps around: of 5 rows, row 4 leads to row 0, and so does having no selection.
    if (_selectedIndex && *_selectedIndex < n - 1)
        select(std::max(0, *_selectedIndex + 1));
    else
        select(0);
    _scrollToSelection();
}

void WebTableView::_onPreviousRow()
{
    const int n = count();
    if (n == 0)
        return;
    // Wraps the other way: row 0 or no selection leads to the last row. An index left over from a
    // longer table is capped, so 9 with 5 rows gives 4.
    if (_selectedIndex && *_selectedIndex > 0)
        select(std::min(n - 1, *_selectedIndex - 1));
    else
        select(n - 1);
    _scrollToSelection();
}

void WebTableView::_onPageDown()
{
    QAbstractScrollArea* area = enclosingScrollArea();
    if (!area)
        return;
    QScrollBar* bar = area->verticalScrollBar();
    const qreal page = area->viewport()->height() * kPageFactor;
    const qreal target = bar->value() + page;
    const int n = count();
    // When the step would reach the end, the page goes to its end, more records are requested if
    // there are any, and the last row is selected.
    if (target >= bar->maximum()) {
        animateScroll(bar, bar->maximum(), kPageScrollMs, easeOutCurve());
        if (const auto active = WebShortcutHelper::instance().activeConfig();
            active && active->hasMore && !active->isLoadingMore && active->onLoadMore) {
            // Requested only while no load is running, so holding the key does not stack requests.
            // The copy keeps the function alive should the configuration change during the call.
            const auto loadMore = active->onLoadMore;
            loadMore();
        }
        if (n > 0 && m_rows.tap) {
            // Counted again and not taken from n, because loading may already have added rows.
            select(count() - 1);
            _scrollToSelection();
        }
        return;
    }
    animateScroll(bar, int(std::lround(target)), kPageScrollMs, easeOutCurve());
    if (n > 0 && m_rows.tap) {
        // The selection moves by an assumed row height, not the real ones: a page of 450 pixels at
        // 50 per row would be 9 rows, from row 3 to row 12, capped at the last row.
        const int rows = int(std::floor(page / kAssumedRowHeight));
        select(std::min(_selectedIndex.value_or(0) + rows, n - 1));
        // If the chosen row is not fully in sight yet, this replaces the page animation started
        // above with one that goes to the row.
        _scrollToSelection();
    }
}

void WebTableView::_onPageUp()
{
    QAbstractScrollArea* area = enclosingScrollArea();
    if (!area)
        return;
    QScrollBar* bar = area->verticalScrollBar();
    const qreal page = area->viewport()->height() * kPageFactor;
    const qreal target = bar->value() - page;
    const int n = count();
    if (target > bar->minimum()) {
        animateScroll(bar, int(std::lround(target)), kPageScrollMs, easeOutCurve());
        if (n > 0 && m_rows.tap) {
            const int rows = int(std::floor(page / kAssumedRowHeight));
            // Without a selection, paging up counts from the last row, whereas paging down counts
            // from row 0.
            select(std::max(_selectedIndex.value_or(n - 1) - rows, 0));
            _scrollToSelection();
        }
        return;
    }
    animateScroll(bar, bar->minimum(), kPageScrollMs, easeOutCurve());
    if (n > 0 && m_rows.tap) {
        select(0);
        _scrollToSelection();
    }
}

void WebTableView::_onOpenSelectedRow()
{
    if (_selectedIndex && *_selectedIndex >= 0 && *_selectedIndex < count() && m_rows.tap) {
        // Copied because opening a row may change the table's callbacks while the function runs.
        const auto tap = m_rows.tap;
        tap(*_selectedIndex);
    }
}

void WebTableView::_scrollToSelection()
{
    if (!_selectedIndex || *_selectedIndex < 0 || *_selectedIndex >= count() || !isVisible())
        return;
    const int row = *_selectedIndex;
    // A row that rowBuilder replaces is not a standard row: there is nothing to bring to view.
    if (const auto built = m_replaced.find(row); built != m_replaced.end()) {
        if (built->second)
            return;
    } else if (m_rows.replacement) {
        // A row that is not built has no record of being replaced, so the callback is asked and
        // the widget it makes is thrown away again.
        if (QWidget* probe = m_rows.replacement(row)) {
            probe->deleteLater();
            return;
        }
    }
    QAbstractScrollArea* area = enclosingScrollArea();
    if (!area)
        return;
    // Measured from the top of the viewport, so it is negative for a row above the visible part. A
    // row that is wholly visible causes no scrolling.
    const int top = m_body->mapTo(area->viewport(), QPoint(0, m_tops[std::size_t(row)])).y();
    if (top >= 0 && top + heightOf(row) <= area->viewport()->height())
        return;
    QScrollBar* bar = area->verticalScrollBar();
    // Brings the row's top to the top of the viewport: at scroll value 200, a row 350 below the
    // viewport's top gives 550, limited to the bar's range.
    animateScroll(bar, std::clamp(bar->value() + top, bar->minimum(), bar->maximum()), kRevealMs, easeCurve());
}

void WebTableView::animateScroll(QScrollBar* bar, int target, int durationMs, const QEasingCurve& curve)
{
    // A new animation cuts short the one still running.
    delete m_scrollAnimation;
    m_animatedBar = bar;
    m_animFrom = bar->value();
    // Kept within the range the bar has now; a range that grows during the animation does not move
    // the target.
    m_animTo = std::clamp(target, bar->minimum(), bar->maximum());
    m_scrollAnimation = new ClockAnimation(durationMs, [this, curve](qreal t) {
        // The eased progress sets the share of the way covered: from 100 to 300, a curve value of
        // 0.5 puts the bar at 200.
        if (m_animatedBar)
            m_animatedBar->setValue(int(std::lround(m_animFrom + (m_animTo - m_animFrom) * curve.valueForProgress(t))));
    }, this);
    m_scrollAnimation->start();
}

void WebTableView::_registerShortcuts()
{
    m_registered = true;
    const QPointer<WebTableView> self(this);
    // Fixed at registration, which is why refreshRows() registers again.
    const bool rowActions = bool(m_rows.tap);
    WebShortcutHelper::instance().registerOver(this, [self, rowActions](const WebShortcutConfig& beneath) {
        // Each handler checks a guarded pointer first, because copies of the configuration can
        // outlive the table.
        auto call = [self](void (WebTableView::*handler)()) {
            return [self, handler] {
                if (self)
                    (self.data()->*handler)();
            };
        };
        WebShortcutConfig::Changes changes{.onPageUp = call(&WebTableView::_onPageUp),
                                           .onPageDown = call(&WebTableView::_onPageDown),
                                           .isSelectableTable = true};
        // A table whose rows cannot be tapped offers only the paging keys and leaves the row
        // actions out of its changes.
        if (rowActions) {
            changes.onNextRow = call(&WebTableView::_onNextRow);
            changes.onPreviousRow = call(&WebTableView::_onPreviousRow);
            changes.onOpenSelectedRow = call(&WebTableView::_onOpenSelectedRow);
        }
        return beneath.copyWith(std::move(changes));
    });
}
