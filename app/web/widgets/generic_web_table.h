#pragma once
// The desktop data table of list and report pages: a header band of column titles, an
// optional strip under it, then one row per record with zebra, hover and selection looks.
// It stands on the observable list's item model and builds only the rows in sight: a screen
// with 10,000 records gets about twenty row widgets, made as rows scroll into view and
// dropped as they leave it, so the page scrolls at frame rate.
//
//   auto* table = new GenericWebTable<Customer>({
//       .items = model,                                   // a bx::RxListModel<Customer>
//       .columns = {WebTableColumn<Customer>::text("Name", 20, [](const Customer& c) { return c.name; }),
//                   {.title = "Status", .flex = 8, .cellBuilder = [](const Customer& c) { return new WebStatusChip({.status = c.status}); }}},
//       .onRowTap = [this](const Customer& c) { open(c); },
//       .minWidth = 1100}, parent);
//
// Instead of one minimum for the whole table, columns may name the least width they need
// (`minWidth`): each keeps its share of the width but never drops below its least, and the
// table scrolls sideways only where the columns' least widths no longer fit.
//
// The table sits in its page's vertical scroll view (the list frame's); the keyboard moves
// the selection (next and previous wrap, page keys step 0.8 of the view, rows of 50) and
// scrolls that view. The selection is a row number: it survives a change of the records.
// The table registers its keyboard actions once its first frame is drawn, above its page's.

#include "app/widget/common/elided_label.h"
#include "platform/state/rx_list_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class ClockAnimation;
class QAbstractItemModel;
class QAbstractScrollArea;
class QEasingCurve;
class QHBoxLayout;
class QScrollArea;
class QScrollBar;
class WebTableRow;

// The look of a text cell.
void styleWebTableText(QWidget* label);

template<typename T>
struct WebTableColumn {
    QString title;
    int flex = 1; // share of the row's width against the other columns' weights
    Qt::Alignment textAlign = Qt::AlignLeft;
    std::function<QWidget*(const T& row)> cellBuilder{};
    // The least width the column takes, whatever its share (0: none).
    int minWidth = 0;

    // A column of one line of text, cut with an ellipsis.
    static WebTableColumn text(QString title, int flex, std::function<QString(const T&)> text, Qt::Alignment align = Qt::AlignLeft);
};

// The untyped table; GenericWebTable<T> feeds it its records.
class WebTableView : public QWidget {
    Q_OBJECT
public:
    struct ColumnHead {
        QString title;
        int flex = 1;
        Qt::Alignment align = Qt::AlignLeft;
        std::optional<int> width{};
        int minWidth = 0; // the least a shared column takes
    };
    // What the typed table tells about its records, by row number.
    struct Rows {
        std::function<int()> count{};
        std::function<QList<QWidget*>(int row)> cells{};
        std::function<QWidget*(int row)> replacement{}; // rowBuilder's view, or nullptr
        std::function<bool(int row)> pickedByRecord{};  // isRowSelected
        std::function<void(int row)> tap{};             // onRowTap, when given
    };

    static constexpr qreal kPageFactor = 0.8;
    static constexpr int kAssumedRowHeight = 50;
    static constexpr int kPageScrollMs = 200;
    static constexpr int kRevealMs = 100;
    static constexpr int kLookMs = 100;
    static constexpr int kHeaderHeight = 44;
    static constexpr int kSidePadding = 16;
    static constexpr int kCellGap = 12;

    // The width below which `heads` cannot lay out: the fixed and least widths of the columns
    // with the paddings and gaps between them.
    static int leastWidth(const QList<ColumnHead>& heads);
    // The least width of a column of dates in the cells' text, whatever the date: any
    // "dd-MM-yyyy" or "yyyy-MM-dd", any "dd MMM yyyy".
    static int dateColumnWidth();
    // The width a column title takes whole; a column that names a least width is never
    // narrower.
    static int titleWidth(const QString& title);
    // The widest of `texts` in the cells' text, rounded up.
    static int cellTextWidth(const QStringList& texts);
    // The table's minimum: the one given, raised to what its columns need.
    std::optional<int> minimumTableWidth() const { return m_minWidth; }

    ~WebTableView() override;

    std::optional<int> selectedIndex() const { return _selectedIndex; }
    bool hasRowTap() const { return bool(m_rows.tap); }
    // The selection set from outside (a page that keeps it in its own state); none clears it.
    void setSelectedIndex(std::optional<int> row);
    // Told every change of the selection, whoever made it.
    void setOnSelectionChanged(std::function<void(std::optional<int>)> onChanged) { m_onSelectionChanged = std::move(onChanged); }

    // The keyboard actions it registers.
    void _onNextRow();
    void _onPreviousRow();
    void _onPageDown();
    void _onPageUp();
    void _onOpenSelectedRow();

    // Builds the rows in sight again (after a change that the records do not show, such as
    // what rowBuilder or isRowSelected decide) and registers again.
    void refreshRows();

    // Row widgets built now, by row number: a standard row or rowBuilder's view.
    QWidget* builtRow(int row) const;
    WebTableRow* standardRow(int row) const;
    int builtRowCount() const { return int(m_built.size()); }
    // Where row `row` lies in the table, in the table's coordinates.
    QRect rowRect(int row) const;
    bool isRegistered() const { return m_registered; }
    QScrollArea* sidewaysScroll() const { return m_sideways; }
    QWidget* headerBand() const { return m_header; }
    // Width the rows are laid out at.
    int contentWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    WebTableView(QList<ColumnHead> heads, std::optional<int> minWidth, QWidget* subHeader, int rowHeight, QWidget* parent);
    // Called by the typed table once its hooks are set.
    void start(QAbstractItemModel* model, Rows rows);
    void setTap(std::function<void(int)> tap);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Nothing once the records' model is gone.
    int count() const { return m_model && m_rows.count ? m_rows.count() : 0; }
    int heightOf(int row) const;
    void relayout();
    void layoutRows();
    QRect visibleBodyRect() const;
    void discardRows(int from);
    void discardRow(int row);
    void followScrollAreas();
    QAbstractScrollArea* enclosingScrollArea() const;
    bool isSelected(int row) const;
    void select(std::optional<int> row);
    void _scrollToSelection();
    void animateScroll(QScrollBar* bar, int target, int durationMs, const QEasingCurve& curve);
    void _registerShortcuts();
    void fitSideways();

    QList<ColumnHead> m_heads;
    std::optional<int> m_minWidth;
    int m_rowHeight;
    Rows m_rows;
    QPointer<QAbstractItemModel> m_model;

    QWidget* m_canvas = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_body = nullptr;
    QScrollArea* m_sideways = nullptr;

    std::vector<int> m_tops;               // rows + 1: each row's top in the body, then the end
    std::map<int, int> m_replacedHeights;  // rows that rowBuilder replaced, by their measured height
    std::map<int, QWidget*> m_built;       // the rows in sight
    std::map<int, bool> m_replaced;        // of the built rows: true for rowBuilder's
    bool m_laying = false;

    std::optional<int> _selectedIndex;
    std::function<void(std::optional<int>)> m_onSelectionChanged;
    bool m_registered = false;
    bool m_registerQueued = false;

    std::vector<QPointer<QAbstractScrollArea>> m_followed;
    std::vector<QMetaObject::Connection> m_scrollConnections;
    ClockAnimation* m_scrollAnimation = nullptr;
    QPointer<QScrollBar> m_animatedBar;
    int m_animFrom = 0;
    int m_animTo = 0;
};

template<typename T>
class GenericWebTable final : public WebTableView {
public:
    struct Props {
        bx::RxListModel<T>* items = nullptr; // required: the records, in display order
        QList<WebTableColumn<T>> columns{};
        std::function<void(const T&)> onRowTap{};
        std::optional<int> minWidth{};
        QWidget* subHeader = nullptr; // taken
        std::function<QWidget*(const T& row, int index)> rowBuilder{};
        std::function<bool(const T&)> isRowSelected{};
        // The virtual rows' height; the page keys count rows of 50 whatever it is.
        int rowHeight = kAssumedRowHeight;
        // Columns of a fixed width instead of a share, by column index.
        std::map<int, int> fixedWidths{};
    };

    explicit GenericWebTable(Props props, QWidget* parent = nullptr)
        : WebTableView(heads(props.columns, props.fixedWidths), props.minWidth, props.subHeader, props.rowHeight, parent), m_props(std::move(props))
    {
        Rows rows;
        rows.count = [this] { return m_props.items ? m_props.items->rowCount() : 0; };
        rows.cells = [this](int row) {
            QList<QWidget*> cells;
            const T& record = m_props.items->at(row);
            for (const auto& column : m_props.columns)
                cells.append(column.cellBuilder ? column.cellBuilder(record) : nullptr);
            return cells;
        };
        rows.replacement = [this](int row) -> QWidget* {
            return m_props.rowBuilder ? m_props.rowBuilder(m_props.items->at(row), row) : nullptr;
        };
        rows.pickedByRecord = [this](int row) { return m_props.isRowSelected && m_props.isRowSelected(m_props.items->at(row)); };
        if (m_props.onRowTap)
            rows.tap = tapper();
        start(m_props.items, std::move(rows));
    }

    const Props& props() const { return m_props; }
    bx::RxListModel<T>* items() const { return m_props.items; }

    // New inputs: the table builds its rows in sight again and registers again.
    void setOnRowTap(std::function<void(const T&)> onRowTap)
    {
        m_props.onRowTap = std::move(onRowTap);
        setTap(m_props.onRowTap ? tapper() : std::function<void(int)>());
    }
    void setRowBuilder(std::function<QWidget*(const T&, int)> rowBuilder)
    {
        m_props.rowBuilder = std::move(rowBuilder);
        refreshRows();
    }
    void setIsRowSelected(std::function<bool(const T&)> isRowSelected)
    {
        m_props.isRowSelected = std::move(isRowSelected);
        refreshRows();
    }

private:
    static QList<ColumnHead> heads(const QList<WebTableColumn<T>>& columns, const std::map<int, int>& fixedWidths)
    {
        QList<ColumnHead> out;
        for (int i = 0; i < columns.size(); ++i) {
            const auto fixed = fixedWidths.find(i);
            out.append({columns[i].title, columns[i].flex, columns[i].textAlign,
                        fixed != fixedWidths.end() ? std::optional<int>(fixed->second) : std::nullopt, columns[i].minWidth});
        }
        return out;
    }
    std::function<void(int)> tapper()
    {
        return [this](int row) {
            if (m_props.onRowTap && m_props.items && row >= 0 && row < m_props.items->rowCount()) {
                const T record = m_props.items->at(row);
                auto tap = m_props.onRowTap;
                tap(record);
            }
        };
    }

    Props m_props;
};

template<typename T>
WebTableColumn<T> WebTableColumn<T>::text(QString title, int flex, std::function<QString(const T&)> text, Qt::Alignment align)
{
    return {std::move(title), flex, align, [text = std::move(text), align](const T& row) -> QWidget* {
                auto* label = new ElidedLabel(text(row));
                label->setAlignment(align | Qt::AlignVCenter);
                styleWebTableText(label);
                return label;
            }, 0};
}

// One standard row: its cells by the columns' weights, its look from its flags (selected,
// hovered, even or odd), eased over 100 ms.
class WebTableRow final : public QWidget {
    Q_OBJECT
public:
    WebTableRow(const QList<WebTableView::ColumnHead>& heads, const QList<QWidget*>& cells, bool even, bool selected,
                std::function<void()> onTap, QWidget* parent);

    bool isSelected() const { return m_selected; }
    bool isHovered() const { return _isHovered; }
    bool isEven() const { return m_even; }
    bool isTappable() const { return bool(m_onTap); }
    void setSelected(bool selected);
    // The fill its flags call for, and the one drawn now (mid-animation they differ).
    QColor targetFill() const;
    QColor shownFill() const { return m_fill; }
    bool showsSelectionBar() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void animateLook();

    bool m_even;
    bool m_selected = false;
    bool _isHovered = false;
    std::function<void()> m_onTap;
    QColor m_fill;
    QColor m_fromFill;
    ClockAnimation* m_look = nullptr;
};

// Lays out cells (or header titles) by weight: each column's width is its share of the
// row's width, so header and rows line up.
void layoutWebTableCells(QHBoxLayout* row, const QList<WebTableView::ColumnHead>& heads, const QList<QWidget*>& cells);
