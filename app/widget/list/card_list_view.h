#pragma once
// A vertical list of cards over an item model (usually bx::RxListModel) that draws only the
// rows in sight. The rows are drawn by a CardDelegate through one card widget it keeps: the
// card is filled with a row's content and painted at that row's place, so a list of 10,000
// rows builds one card, not 10,000, and a changed row repaints that row alone. Only the rows
// that have been in sight are measured; the others count with the mean height so far (the
// scroll bar is exact once every row was seen), so the first frame costs the same for ten
// rows or ten thousand.
//
//   auto* view = new CardListView({.sidePadding = 16, .topPadding = 16, .spacing = 12}, parent);
//   view->showRows(model, new NotificationCard, [](NotificationCard* card, const NotificationItem& row, bool focused) {
//       card->setItem(row, focused);
//   });
//   connect(view, &CardListView::rowClicked, this, [](int row) { ... });
//   connect(view, &CardListView::rowActivated, this, [](int row) { ... });   // Enter, Space
//
// Arrow keys, Page Up/Down, Home and End move the current row; Enter or Space activates it.
// A click on a card makes it current and reports rowClicked.
// A click on a child of the card (a button drawn in it) is reported with that child's
// objectName through cardChildClicked instead. For paged lists put the view in a
// SmoothScrollWrapper (its `child`), which asks for the next page near the end.

#include <QAbstractItemView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CardListView;

// Set true on a card's child that is no button but takes a tap of its own (a chip): a click
// on it is reported through cardChildClicked as a button's is.
inline constexpr const char* kCardChildTapProperty = "cardChildTap";

class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct State {
        bool focused = false; // the current row of a focused view
        bool hovered = false;
    };
    using Fill = std::function<void(QWidget* card, const QModelIndex& index, const State& state)>;
    // A card's child that takes a tap, where a paint drew it (card coordinates).
    struct DrawnTap {
        QString name;
        QRect rect;
    };

    // Takes `card`; `fill` puts a row's content into it.
    CardDelegate(QWidget* card, Fill fill, CardListView* view);
    ~CardDelegate() override;

    QWidget* card() const { return m_card.get(); }
    // The card filled with `row`'s content at its drawn size (for tests and hit tests).
    QWidget* cardFor(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Rows painted since the last reset of the count.
    int paintCount() const { return m_paints; }
    // The height `row` takes in the list, its padding or spacing included; with `measure`
    // an unmeasured row is measured now, otherwise it counts with the mean height.
    int itemHeight(int row, bool measure) const;
    void resetPaintCount() { m_paints = 0; }
    // Rows whose height was measured (each measured once until its content changes).
    int measureCount() const { return m_measures; }

signals:
    void childClicked(const QModelIndex& index, const QString& childName);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override;

private:
    friend class CardListView;
    void attachModel(QAbstractItemModel* model);
    int cardWidth() const;
    int measure(const QModelIndex& index) const;
    void fillAt(const QModelIndex& index, const State& state, int width, int height) const;
    QRect cardRect(const QRect& itemRect, int row) const;
    void rowChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    void recordTaps(int row) const;
    QString drawnTapAt(int row, const QPoint& inCard, bool* known) const;
    // The card as filled now, at `size`, as an image of the view's pixel ratio.
    QPixmap drawCard(const QSize& size) const;

    std::unique_ptr<QWidget> m_card;
    Fill m_fill;
    CardListView* m_view;
    QAbstractItemModel* m_model = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
    mutable std::vector<int> m_heights; // per row; -1 until measured
    mutable int m_heightsWidth = -1;
    mutable int m_paints = 0;
    mutable int m_measures = 0;
    mutable qint64 m_measuredSum = 0;
    mutable int m_measuredRows = 0;
    bool m_childClicked = false; // the release just handled was on a child
    // Per row, the taps of its last paint: a click goes where the user saw the child, even when
    // the card, filled again, lays out otherwise (a part that settles after the paint).
    mutable std::map<int, std::vector<DrawnTap>> m_drawnTaps;
    // While the view measures the rows it is about to paint, each row measured is drawn at once
    // (the card holds it then) and the paint takes that image instead of filling the card for
    // the row a second time; the images go when the paint ends.
    mutable bool m_drawWhileMeasuring = false;
    mutable std::map<int, QPixmap> m_measuredImages;
};

class CardListView : public QAbstractItemView {
    Q_OBJECT
public:
    struct Props {
        int sidePadding = 16;
        int topPadding = 16;
        int bottomPadding = 16;
        int spacing = 12; // between two cards
    };

    explicit CardListView(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    void setModel(QAbstractItemModel* model) override;
    // Takes `delegate` (made with this view).
    void setCardDelegate(CardDelegate* delegate);
    // Shows `model`'s rows (a model with at(row), as bx::RxListModel) through `card`, which
    // the view takes: `fill(card, row, focused)` puts one row into it.
    template<typename Model, typename Card, typename Fill>
    void showRows(Model* model, Card* card, Fill fill)
    {
        setModel(model);
        setCardDelegate(new CardDelegate(
            card,
            [model, fill = std::move(fill)](QWidget* w, const QModelIndex& index, const CardDelegate::State& state) {
                fill(static_cast<Card*>(w), model->at(index.row()), state.focused);
            },
            this));
    }
    CardDelegate* cardDelegate() const { return m_delegate; }
    // A widget that scrolls above the first row (a report's summary), taken; nullptr removes
    // it. Its height is its heightForWidth at the view's width; a change of it lays out again.
    void setHeadWidget(QWidget* head);
    QWidget* headWidget() const { return m_head; }
    // Where `row` is drawn, in viewport coordinates (empty when it is out of sight).
    QRect cardRect(int row) const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

signals:
    void rowClicked(int row);
    void rowActivated(int row);
    void cardChildClicked(int row, const QString& childName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

private:
    int rowCount() const;
    // Tops of the rows from their heights (O(rows), plain integers).
    void relayout();
    // Measures the rows in sight until their places hold; keeps the first row in sight where it was.
    void measureRowsInSight();
    int rowAt(int contentY) const;
    int contentHeight() const { return m_tops.empty() ? 0 : m_tops.back(); }
    int headHeight() const;
    void placeHead();

    Props m_props;
    CardDelegate* m_delegate = nullptr;
    QWidget* m_head = nullptr;
    int m_headHeight = 0;
    std::vector<int> m_tops; // rows + 1 entries: the top of each row and the end
    std::vector<QMetaObject::Connection> m_modelConnections;
};
