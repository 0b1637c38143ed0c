/*
 * Draws a list of cards with one widget: the delegate fills the same off-screen card for row after
 * row, renders it to an image and paints that. The view keeps the row positions in m_tops, built
 * from itemHeight(), which gives a measured height or an estimate. Each paint first measures the
 * rows in sight, then draws. No live child is there to click, so the delegate notes where a card's
 * tappable children were drawn and editorEvent() looks the click up there. The delegate's heights
 * must follow a model change before the view lays out.
 */
#include "app/widget/list/card_list_view.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QCursor>
#include <QPaintEvent>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalBlocker>

#include <algorithm>

#include <utility>

// ---- CardDelegate ---------------------------------------------------------------------------

namespace {

// A part shown or added inside the card tells only its own parent's layout; the layouts above
// keep their cached sizes until a later turn of the event loop. The card is measured and drawn
// now, so every level forgets its sizes, innermost first.
void forgetSizes(QWidget* widget)
{
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A hidden part takes no room in its layout, so its sizes can wait until a fill shows it;
        // this runs after the fill.
        if (!child->isWindow() && !child->isHidden())
            forgetSizes(child);
    }
    if (QLayout* layout = widget->layout())
        layout->invalidate();
    widget->updateGeometry();
}

} // namespace

CardDelegate::CardDelegate(QWidget* card, Fill fill, CardListView* view)
    : QStyledItemDelegate(view), m_card(card), m_fill(std::move(fill)), m_view(view)
{
    // Shown, so its children lay out and draw, but never on the screen.
    m_card->setParent(nullptr);
    // Must come before show(), or the card, having no parent, would appear as a window of its own.
    m_card->setAttribute(Qt::WA_DontShowOnScreen);
    m_card->show();
}

CardDelegate::~CardDelegate()
{
    // Qt would drop these connections too, but in the QObject destructor, when the members their
    // slots use are already gone.
    for (const auto& c : m_connections)
        QObject::disconnect(c);
}

// Starts with no heights for the new model; itemHeight() adds the entries when it is first asked,
// with -1 for a row not measured yet.
void CardDelegate::attachModel(QAbstractItemModel* model)
{
    for (const auto& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    m_model = model;
    m_heights.clear();
    if (!model)
        return;
    auto clear = [this] {
        m_heights.clear();
        m_drawnTaps.clear();
        m_measuredSum = 0;
        m_measuredRows = 0;
    };
    m_connections.push_back(connect(model, &QAbstractItemModel::modelReset, this, clear));
    m_connections.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, clear));
    m_connections.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // Child rows of a tree are not shown here. Rows past the end of m_heights need no entry
        // yet, as itemHeight() adds the missing ones.
        if (parent.isValid() || first > int(m_heights.size()))
            return;
        // Rows 2 to 4 put three entries of -1 at index 2, and the heights known below them move
        // down with their rows. The noted taps go by row number, so they are dropped.
        m_heights.insert(m_heights.begin() + first, std::size_t(last) - std::size_t(first) + 1, -1);
        m_drawnTaps.clear();
    }));
    m_connections.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int first, int last) {
        if (parent.isValid() || first >= int(m_heights.size()))
            return;
        // m_heights may be shorter than the model: when rows 3 to 9 go and five heights are held,
        // entries 3 and 4 are erased.
        m_heights.erase(m_heights.begin() + first, m_heights.begin() + std::min<int>(last + 1, int(m_heights.size())));
        m_drawnTaps.clear();
    }));
    m_connections.push_back(connect(model, &QAbstractItemModel::dataChanged, this,
                                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) { rowChanged(topLeft, bottomRight); }));
}

int CardDelegate::cardWidth() const
{
    const CardListView::Props& p = m_view->props();
    return std::max(1, m_view->viewport()->width() - 2 * p.sidePadding);
}

// Leaves the card ready to be rendered for one row. The sizes are forgotten after the fill, which
// may have shown or hidden parts, and activate() places the children at once; without it they
// would be drawn where the row before had them.
void CardDelegate::fillAt(const QModelIndex& index, const State& state, int width, int height) const
{
    m_fill(m_card.get(), index, state);
    if (m_card->size() != QSize(width, height))
        m_card->resize(width, height);
    forgetSizes(m_card.get());
    if (QLayout* layout = m_card->layout())
        layout->activate();
}

// Fills the card in the plain state and asks for its height at the current width. Focused and
// hovered rows are drawn at this same height, so a fill must not let the state change how tall the
// card is.
int CardDelegate::measure(const QModelIndex& index) const
{
    ++m_measures;
    const int width = cardWidth();
    // A card that picks its layout by its own width is measured in the layout it is drawn in.
    if (m_card->width() != width)
        m_card->resize(width, std::max(1, m_card->height()));
    m_fill(m_card.get(), index, State{});
    forgetSizes(m_card.get());
    // Wrapped text makes the height depend on the width; a card without that dependency, or one
    // that answers -1, gives its size hint instead.
    int height = m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : -1;
    if (height < 0)
        height = m_card->sizeHint().height();
    height = std::max(1, height);
    if (m_drawWhileMeasuring) {
        // As fillAt() leaves the card, but for the fill it just had.
        if (m_card->size() != QSize(width, height))
            m_card->resize(width, height);
        forgetSizes(m_card.get());
        if (QLayout* layout = m_card->layout())
            layout->activate();
        m_measuredImages[index.row()] = drawCard(QSize(width, height));
        recordTaps(index.row());
    }
    return height;
}

QPixmap CardDelegate::drawCard(const QSize& size) const
{
    // Through an image of the card: a widget rendered straight into another widget's painter
    // lands off its place when that painter is redirected (a grab of the window). Only the
    // card's own painting goes in, so its corners stay the list's background.
    const qreal ratio = m_view->viewport()->devicePixelRatioF();
    // The image holds device pixels: a card of 300 by 80 at a ratio of 1.5 gets 450 by 120, and is
    // still painted as 300 by 80.
    QPixmap image(size * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    m_card->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Measures the changed rows again at once, but only those that had a height; the others are
// measured when they come into sight. The sum behind the mean takes the difference: a row going
// from 80 to 100 adds 20, and the count of measured rows stays.
void CardDelegate::rowChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Heights of another width are measured again by the layout that follows the resize.
    if (topLeft.parent().isValid() || m_heightsWidth != cardWidth())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row() && row < int(m_heights.size()); ++row) {
        const int old = m_heights[std::size_t(row)];
        if (old < 0)
            continue;
        const QModelIndex index = topLeft.sibling(row, 0);
        const int now = measure(index);
        m_heights[std::size_t(row)] = now;
        m_measuredSum += now - old;
        // A row that grew or shrank moves the rows under it: the view lays them out again.
        if (now != old)
            emit const_cast<CardDelegate*>(this)->sizeHintChanged(index);
    }
}

// Cuts the card out of its row's strip, leaving out the paddings and the spacing. An unmeasured
// row gives a height of 0, so callers run itemHeight() with measureNow first.
QRect CardDelegate::cardRect(const QRect& itemRect, int row) const
{
    const CardListView::Props& p = m_view->props();
    const int top = row == 0 ? p.topPadding : 0;
    const int height = row < int(m_heights.size()) && m_heights[std::size_t(row)] > 0 ? m_heights[std::size_t(row)] : 0;
    return {itemRect.x() + p.sidePadding, itemRect.y() + top, cardWidth(), height};
}

// Gives the height of the row's whole strip: the card, the top padding above row 0, and below it
// the spacing, or the bottom padding under the last row. Without measureNow an unmeasured card
// counts with the mean of those measured so far, or 80 before the first: cards of 90, 110 and 100
// give 100. The row must exist in the model.
int CardDelegate::itemHeight(int row, bool measureNow) const
{
    const int width = cardWidth();
    // A new width makes all heights and their mean worthless. Checking here means the first
    // question after a resize finds out, whoever asks it.
    if (width != m_heightsWidth) {
        m_heights.assign(m_heights.size(), -1);
        m_heightsWidth = width;
        m_measuredSum = 0;
        m_measuredRows = 0;
    }
    const int rows = m_model ? m_model->rowCount() : 0;
    if (int(m_heights.size()) < rows)
        m_heights.resize(std::size_t(rows), -1);
    int& height = m_heights[std::size_t(row)];
    if (height < 0 && measureNow) {
        height = measure(m_model->index(row, 0));
        m_measuredSum += height;
        ++m_measuredRows;
    }
    const int card = height >= 0 ? height : m_measuredRows > 0 ? int(m_measuredSum / m_measuredRows) : 80;
    const CardListView::Props& p = m_view->props();
    const int above = row == 0 ? p.topPadding : 0;
    const int below = row == rows - 1 ? p.bottomPadding : p.spacing;
    return above + card + below;
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return {m_view->viewport()->width(), itemHeight(index.row(), true)};
}

// Hands out the shared card filled for this row. The caller does not own it, and the next paint,
// measurement or call fills it for another row.
QWidget* CardDelegate::cardFor(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    itemHeight(index.row(), true);
    fillAt(index, State{}, cardWidth(), m_heights[std::size_t(index.row())]);
    return m_card.get();
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ++m_paints;
    itemHeight(index.row(), true);
    const QRect box = cardRect(option.rect, index.row());
    const State state{.focused = (option.state & QStyle::State_HasFocus) && m_view->hasFocus(),
                      .hovered = bool(option.state & QStyle::State_MouseOver)};
    // Measured for this paint in the plain state: drawn then, its taps noted then.
    if (!state.focused && !state.hovered) {
        // The size check keeps an image from being used when the row's box no longer matches it.
        const auto measured = m_measuredImages.find(index.row());
        if (measured != m_measuredImages.end() && measured->second.deviceIndependentSize().toSize() == box.size()) {
            painter->drawPixmap(box.topLeft(), measured->second);
            return;
        }
    }
    fillAt(index, state, box.width(), box.height());
    painter->drawPixmap(box.topLeft(), drawCard(box.size()));
    // Has to follow the drawing directly, while the card still holds this row's content and
    // layout; the next row overwrites both.
    recordTaps(index.row());
}

namespace {

// A card's children that take a tap, as childAt() would find them: shown, not transparent for
// the mouse, parents before their children.
void collectTaps(QWidget* widget, QWidget* card, const QRect& clip, std::vector<CardDelegate::DrawnTap>& out)
{
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || child->isHidden() || child->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        // Cut to what the parents leave visible: a child 30 wide that starts at x = 90 in a parent
        // 100 wide can be tapped on 10 pixels.
        const QRect rect = QRect(child->mapTo(card, QPoint()), child->size()).intersected(clip);
        if (rect.isEmpty())
            continue;
        const bool tappable = qobject_cast<QAbstractButton*>(child) || child->property(kCardChildTapProperty).toBool();
        // A disabled child is not noted but its own children and its parent still can be, as in
        // the walk up from childAt() in editorEvent().
        if (tappable && child->isEnabled() && !child->objectName().isEmpty())
            out.push_back({child->objectName(), rect});
        collectTaps(child, card, rect, out);
    }
}

} // namespace

// Makes an entry even for a card without tappable children, so drawnTapAt() can tell a row drawn
// without any from a row not drawn yet.
void CardDelegate::recordTaps(int row) const
{
    std::vector<DrawnTap>& taps = m_drawnTaps[row];
    taps.clear();
    collectTaps(m_card.get(), m_card.get(), m_card->rect(), taps);
}

QString CardDelegate::drawnTapAt(int row, const QPoint& inCard, bool* known) const
{
    // known must point to a bool. It separates an empty answer for a drawn row from no answer at
    // all.
    const auto drawn = m_drawnTaps.find(row);
    *known = drawn != m_drawnTaps.end();
    if (!*known)
        return {};
    // The innermost child drawn under the point, as a hit test walks up from the deepest.
    for (auto tap = drawn->second.rbegin(); tap != drawn->second.rend(); ++tap) {
        if (tap->rect.contains(inCard))
            return tap->name;
    }
    return {};
}

// Works in viewport coordinates and names the child under a left release. The places noted at the
// last paint are asked first: when the row has an entry, an empty name means the bare card was
// hit, so the event stays unhandled and the click counts for the row.
bool CardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    itemHeight(index.row(), true);
    const QRect box = cardRect(option.rect, index.row());
    const QPoint at = mouse->position().toPoint();
    // The gaps between cards belong to no card.
    if (!box.contains(at))
        return true;
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    bool drawn = false;
    const QString tapped = drawnTapAt(index.row(), at - box.topLeft(), &drawn);
    if (drawn) {
        if (tapped.isEmpty())
            return false;
        m_childClicked = true;
        emit childClicked(index, tapped);
        return true;
    }
    // A row not painted yet (a click sent by code) is hit-tested on the card filled now.
    fillAt(index, State{}, box.width(), box.height());
    for (QWidget* hit = m_card->childAt(at - box.topLeft()); hit && hit != m_card.get(); hit = hit->parentWidget()) {
        // A card's chips are no buttons but take their own taps too.
        const bool tappable = qobject_cast<QAbstractButton*>(hit) || hit->property(kCardChildTapProperty).toBool();
        if (tappable && hit->isEnabled() && !hit->objectName().isEmpty()) {
            m_childClicked = true;
            emit childClicked(index, hit->objectName());
            return true;
        }
    }
    return false;
}

// ---- CardListView ---------------------------------------------------------------------------

CardListView::CardListView(Props props, QWidget* parent) : QAbstractItemView(parent), m_props(props)
{
    setObjectName(QStringLiteral("cardListView"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Hover events on the viewport have the base class repaint the rows the mouse enters and
    // leaves; paintEvent() then works out which card is hovered.
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("CardListView { background: transparent; }"));
    // The delegate gets the release before the view emits clicked, so m_childClicked is already
    // set here. exchange() also resets it, or the next click on a bare card would be lost.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The view reports a click on a card's button as a click on the row too.
        const bool onChild = m_delegate && std::exchange(m_delegate->m_childClicked, false);
        if (index.isValid() && !onChild)
            emit rowClicked(index.row());
    });
}

void CardListView::setModel(QAbstractItemModel* model)
{
    for (const auto& c : m_modelConnections)
        disconnect(c);
    m_modelConnections.clear();
    QAbstractItemView::setModel(model);
    if (m_delegate)
        m_delegate->attachModel(model);
    // After the delegate's own connections: its heights are current when these run.
    if (model) {
        auto relaid = [this] { doItemsLayout(); };
        m_modelConnections.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, relaid));
        m_modelConnections.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, relaid));
        m_modelConnections.push_back(connect(model, &QAbstractItemModel::modelReset, this, relaid));
        m_modelConnections.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, relaid));
    }
    doItemsLayout();
}

// The delegate must not be null. The view becomes its parent, and a delegate it replaces is
// deleted once the event loop runs again.
void CardListView::setCardDelegate(CardDelegate* delegate)
{
    if (m_delegate && m_delegate != delegate)
        m_delegate->deleteLater();
    m_delegate = delegate;
    m_delegate->setParent(this);
    setItemDelegate(delegate);
    // The model's connections go again, after the delegate's.
    setModel(model());
    connect(delegate, &CardDelegate::childClicked, this, [this](const QModelIndex& index, const QString& name) {
        emit cardChildClicked(index.row(), name);
    });
}

int CardListView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int CardListView::headHeight() const
{
    if (!m_head || m_head->isHidden())
        return 0;
    const int width = viewport()->width();
    return m_head->hasHeightForWidth() ? m_head->heightForWidth(width) : m_head->sizeHint().height();
}

void CardListView::placeHead()
{
    // The head is a child of the viewport and scrolls by being moved: at an offset of 30 its top
    // is at -30.
    if (m_head)
        m_head->setGeometry(0, -verticalOffset(), viewport()->width(), m_headHeight);
}

void CardListView::setHeadWidget(QWidget* head)
{
    if (m_head == head)
        return;
    if (m_head) {
        m_head->removeEventFilter(this);
        m_head->deleteLater();
    }
    m_head = head;
    if (m_head) {
        m_head->setParent(viewport());
        m_head->installEventFilter(this);
        m_head->show();
    }
    doItemsLayout();
}

bool CardListView::eventFilter(QObject* watched, QEvent* event)
{
    // m_head is cleared when the head is destroyed elsewhere, so no later layout touches it. A
    // layout request counts only if the height differs from the one the rows were laid out with.
    if (watched == m_head && m_head) {
        if (event->type() == QEvent::Destroy)
            m_head = nullptr;
        else if (event->type() == QEvent::LayoutRequest && headHeight() != m_headHeight)
            doItemsLayout();
    }
    return QAbstractItemView::eventFilter(watched, event);
}

// Fills m_tops with one entry more than there are rows: entry n is the top of row n, the last one
// the end of the last row. A head of 50 and rows of 120 and 108 give 50, 170 and 278. Nothing is
// measured here, so a long list costs no fills.
void CardListView::relayout()
{
    const int rows = rowCount();
    m_headHeight = headHeight();
    m_tops.assign(std::size_t(rows) + 1, m_headHeight);
    if (!m_delegate)
        return;
    int y = m_headHeight;
    for (int row = 0; row < rows; ++row) {
        m_tops[std::size_t(row)] = y;
        y += m_delegate->itemHeight(row, false);
    }
    m_tops[std::size_t(rows)] = y;
}

void CardListView::doItemsLayout()
{
    // Rows above the sight count with the mean height, which new rows change: the first row in
    // sight stays where it was drawn instead of the view jumping by the difference.
    const int offset = verticalOffset();
    // With row 5 starting at 500 and an offset of 520 the shift is 20; if the rows above now add
    // up to 460, the bar goes to 480 and row 5 stays put. At offset 0 nothing is held, so the list
    // stays at its top.
    const int first = offset > 0 ? rowAt(offset) : -1;
    const int shift = first >= 0 ? offset - m_tops[std::size_t(first)] : 0;
    relayout();
    updateGeometries();
    if (first >= 0 && first < rowCount()) {
        // Blocked signals keep the new value from scrollContentsBy(), which would shift the old
        // pixels; the whole viewport is repainted below instead.
        const QSignalBlocker quiet(verticalScrollBar());
        verticalScrollBar()->setValue(m_tops[std::size_t(first)] + shift);
    }
    viewport()->update();
}

// Finds the last top at or above the point: with tops 0, 100, 180 and 260, 99 is in row 0 and 100
// in row 1. The gap under a card belongs to its row, and a point on the head gives -1.
int CardListView::rowAt(int contentY) const
{
    if (m_tops.size() < 2 || contentY < 0 || contentY >= contentHeight())
        return -1;
    auto it = std::upper_bound(m_tops.begin(), m_tops.end(), contentY);
    return int(it - m_tops.begin()) - 1;
}

int CardListView::verticalOffset() const { return verticalScrollBar()->value(); }

void CardListView::updateGeometries()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(24);
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
    QAbstractItemView::updateGeometries();
    placeHead();
}

void CardListView::scrollContentsBy(int, int dy)
{
    // QWidget::scroll() moves the viewport's children too, the head among them; placeHead() then
    // sets it exactly for the new value.
    viewport()->scroll(0, dy);
    placeHead();
}

// Measuring a row moves the rows below it and can bring others into sight, so it goes round again
// after each new layout. Six rows estimated at 100 fill a viewport of 600; measured at 60 they
// fill 360, and the next round measures those that moved in. After four rounds it stops, and
// paint() measures what is left.
void CardListView::measureRowsInSight()
{
    if (!m_delegate || rowCount() == 0)
        return;
    for (int round = 0; round < 4; ++round) {
        const int offset = verticalOffset();
        const int first = std::max(0, rowAt(offset));
        // With the head in sight row 0 is the anchor: an offset of 30 under a head of 100 gives
        // -70, and 100 - 70 sets the bar to 30 again.
        const int anchorShift = offset - m_tops[std::size_t(first)];
        bool changed = false;
        for (int row = first; row < rowCount() && m_tops[std::size_t(row)] < offset + viewport()->height(); ++row) {
            const int estimated = m_tops[std::size_t(row) + 1] - m_tops[std::size_t(row)];
            if (m_delegate->itemHeight(row, true) != estimated)
                changed = true;
        }
        if (!changed)
            return;
        relayout();
        updateGeometries();
        // The first row in sight stays where it was drawn.
        const QSignalBlocker quiet(verticalScrollBar());
        verticalScrollBar()->setValue(m_tops[std::size_t(first)] + anchorShift);
    }
}

void CardListView::paintEvent(QPaintEvent* event)
{
    if (!m_delegate || !model())
        return;
    // While this is set, measure() keeps the image of the card it has just laid out, so paint()
    // need not fill and draw a plain row again.
    m_delegate->m_drawWhileMeasuring = true;
    measureRowsInSight();
    m_delegate->m_drawWhileMeasuring = false;
    // Dropped however the paint ends: they show the rows as they are now only.
    const auto dropImages = qScopeGuard([delegate = m_delegate] { delegate->m_measuredImages.clear(); });
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Read after the measuring, which may have changed both m_tops and the scroll value.
    const int offset = verticalOffset();
    const QRect area = event->rect();
    const QModelIndex current = currentIndex();
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    const int first = std::max(0, rowAt(offset + area.top()));
    for (int row = first; row < rowCount() && m_tops[std::size_t(row)] - offset < area.bottom() + 1; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = QRect(0, m_tops[std::size_t(row)] - offset, viewport()->width(), m_tops[std::size_t(row) + 1] - m_tops[std::size_t(row)]);
        // One option serves all the rows, so the flags left by the row before are cleared first.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (viewport()->underMouse() && option.rect.contains(mouse))
            option.state |= QStyle::State_MouseOver;
        m_delegate->paint(&painter, option, index);
    }
}

// Covers the row's whole strip, with its paddings. A row the model has but the last layout did not
// know gives an empty rectangle.
QRect CardListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() + 1 >= int(m_tops.size()))
        return {};
    const int row = index.row();
    return {0, m_tops[std::size_t(row)] - verticalOffset(), viewport()->width(), m_tops[std::size_t(row) + 1] - m_tops[std::size_t(row)]};
}

void CardListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || !m_delegate)
        return;
    const int row = index.row();
    // Its own height counts before the view moves to it.
    if (m_delegate->itemHeight(row, true) != m_tops[std::size_t(row) + 1] - m_tops[std::size_t(row)]) {
        relayout();
        updateGeometries();
    }
    const int top = m_tops[std::size_t(row)];
    const int bottom = m_tops[std::size_t(row) + 1];
    const int height = viewport()->height();
    int value = verticalOffset();
    switch (hint) {
    case PositionAtTop:
        value = top;
        break;
    case PositionAtBottom:
        value = bottom - height;
        break;
    case PositionAtCenter:
        // A row from 500 to 580 in a viewport of 300 gives 390, which puts its middle, 540, at
        // 150.
        value = (top + bottom - height) / 2;
        break;
    // Scrolls as little as needed. For a row from 500 to 900 below the sight in a viewport of 300,
    // min() takes 500 over 600, so a row taller than the viewport shows its top.
    case EnsureVisible:
        if (top < value)
            value = top;
        else if (bottom > value + height)
            value = std::min(top, bottom - height);
        break;
    }
    verticalScrollBar()->setValue(value);
}

QModelIndex CardListView::indexAt(const QPoint& point) const
{
    const int row = rowAt(point.y() + verticalOffset());
    return row < 0 || !model() ? QModelIndex() : model()->index(row, 0, rootIndex());
}

QModelIndex CardListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    // A page is counted in rows of mean height: 100 rows in 8000 pixels are 80 each, so a viewport
    // of 600 moves by 7 rows.
    const int perPage = std::max(1, viewport()->height() / std::max(1, contentHeight() / rows));
    int next = row;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        next = row < 0 ? 0 : row - 1;
        break;
    case MoveDown:
    case MoveNext:
        next = row + 1;
        break;
    case MovePageUp:
        next = row - perPage;
        break;
    case MovePageDown:
        next = row < 0 ? perPage : row + perPage;
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = rows - 1;
        break;
    default:
        break;
    }
    // The clamp holds a step past either end on the first or last row. With no current row, an
    // action not handled above lands on row 0.
    return model()->index(std::clamp(next, 0, rows - 1), 0, rootIndex());
}

void CardListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    if (!selectionModel())
        return;
    // An end that lies on no row, such as on the head, takes the row of the other end; the
    // selection is cleared when both miss.
    const int first = rowAt(rect.top() + verticalOffset());
    const int last = rowAt(rect.bottom() + verticalOffset());
    if (first < 0 && last < 0) {
        selectionModel()->clearSelection();
        return;
    }
    const int a = first < 0 ? last : first;
    const int b = last < 0 ? first : last;
    const QItemSelection selection(model()->index(std::min(a, b), 0, rootIndex()),
                                   model()->index(std::max(a, b), 0, rootIndex()));
    selectionModel()->select(selection, flags);
}

QRegion CardListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            region += visualRect(model()->index(row, 0, rootIndex()));
    }
    return region;
}

// Gives the card's place in the viewport, cut to what is in sight, so a card scrolled away gives
// an empty rectangle.
QRect CardListView::cardRect(int row) const
{
    if (!model() || !m_delegate || row < 0 || row >= rowCount())
        return {};
    const QRect item = visualRect(model()->index(row, 0, rootIndex()));
    if (!item.isValid())
        return {};
    m_delegate->itemHeight(row, true);
    return m_delegate->cardRect(item, row).intersected(viewport()->rect());
}

void CardListView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    // Every height depends on the width: the delegate forgets them and the rows are laid out anew.
    if ((m_delegate && m_delegate->m_heightsWidth != m_delegate->cardWidth()) || headHeight() != m_headHeight)
        doItemsLayout();
    else
        updateGeometries();
}

void CardListView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // These keys act on the current row and stop here; without a current row they go on to the
    // base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentIndex().isValid()) {
        event->accept();
        emit rowActivated(currentIndex().row());
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}
