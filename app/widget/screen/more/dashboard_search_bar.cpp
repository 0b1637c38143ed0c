/*
 * Runs a search field whose matches drop down in a panel laid over the window. Text changes, and
 * focus returning to a field with text, refilter the items; the result opens, redraws or closes
 * the panel. A single event filter serves the field, for keys, focus and size, and the bar's
 * ancestors, whose moves would otherwise leave the panel behind. Rows are rebuilt on each redraw
 * from the filtered list and the highlighted index, which mouse, keyboard and painting share. A
 * click and Enter both end in the same selection step, which closes the panel before telling the
 * owner.
 */
#include "app/widget/screen/more/dashboard_search_bar.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/state/clock.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QColor brand(qreal alpha = 1.0)
{
    QColor c = AppColors::color(AppColors::primaryColor);
    c.setAlphaF(alpha);
    return c;
}

// Monotonic time, so a change of the wall clock can neither stretch nor cut the reopen block.
qint64 now() { return bx::Clock::instance().monotonicMs(); }

// One result: the icon box, the title over the section, an arrow; tinted when highlighted.
class SearchResultRow final : public QWidget {
public:
    // The highlight and divider are fixed for the life of a row; moving the highlight builds new
    // rows instead of updating these.
    SearchResultRow(const DashboardSearchItem& item, bool highlighted, bool divider, std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), m_item(item), m_highlighted(highlighted), m_divider(divider), m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("searchResultRow"));
        setFixedHeight(DashboardSearchBar::kRowHeight);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(item.title);
        // Makes Qt repaint the row when the pointer enters or leaves, which keeps the underMouse()
        // tint in paintEvent current.
        setAttribute(Qt::WA_Hover);
    }
    bool isHighlighted() const { return m_highlighted; }
    const DashboardSearchItem& item() const { return m_item; }

protected:
    // Acts on release, and only inside the row, so dragging off before letting go cancels the
    // choice. The callback closes the panel holding this row, which works because the panel is
    // deleted later, not at once.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The highlight wins over hover: a row that has both gets the stronger 0.08 tint.
        if (m_highlighted || underMouse())
            p.fillRect(rect(), brand(m_highlighted ? 0.08 : 0.04));
        const QRectF box(12, (height() - 36) / 2.0, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(brand(0.08));
        p.drawRoundedRect(box, 8, 8);
        const QRectF inner(box.center().x() - 10, box.center().y() - 10, 20, 20);
        // An absent or empty image falls back to the icon, and an absent icon to "menu".
        if (m_item.imageAsset && !m_item.imageAsset->isEmpty())
            p.drawPixmap(inner.toRect(), QPixmap(*m_item.imageAsset));
        else
            MaterialIcons::paint(p, m_item.icon.value_or(QStringLiteral("menu")), inner, brand());
        // The box ends at 12 + 36 = 48, so text starts at 60. The 36 taken off the right holds the
        // arrow, which starts 28 from the edge, and leaves a gap of 8.
        const int textLeft = int(box.right()) + 12;
        const QRect textRect(textLeft, 8, width() - textLeft - 36, height() - 16);
        const QFont titleFont = textStyleW600(QColor(0x11, 0x18, 0x27), 14).font();
        const QFont sectionFont = textStyleW400(QColor(0x6B, 0x72, 0x80), 12).font();
        p.setFont(titleFont);
        p.setPen(QColor(0x11, 0x18, 0x27));
        const QFontMetrics tm(titleFont);
        p.drawText(QRect(textRect.left(), textRect.top(), textRect.width(), textRect.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
                   tm.elidedText(m_item.title, Qt::ElideRight, textRect.width()));
        p.setFont(sectionFont);
        p.setPen(QColor(0x6B, 0x72, 0x80));
        p.drawText(QRect(textRect.left(), textRect.center().y() + 2, textRect.width(), textRect.height() / 2), Qt::AlignLeft | Qt::AlignTop,
                   m_item.section);
        MaterialIcons::paint(p, QStringLiteral("arrow_forward_ios"), QRectF(width() - 28, (height() - 14) / 2.0, 14, 14), QColor(0x9C, 0xA3, 0xAF));
        if (m_divider) {
            p.setPen(QPen(QColor(0xF1, 0xF1, 0xF4), 1));
            // The half pixel centres the 1 px pen on the bottom pixel row instead of straddling
            // two.
            p.drawLine(QPointF(12, height() - 0.5), QPointF(width() - 12, height() - 0.5));
        }
    }

private:
    DashboardSearchItem m_item;
    bool m_highlighted;
    bool m_divider;
    std::function<void()> m_onClick;
};

// The white rounded panel behind the results.
class SearchPanel final : public QWidget {
public:
    explicit SearchPanel(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("searchResultsPanel"));
        setAttribute(Qt::WA_StyledBackground, false);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 6);
        shadow->setColor(QColor(0, 0, 0, 40));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xE5, 0xE7, 0xEB), 1));
        p.setBrush(Qt::white);
        // Inset by half the pen width so the whole border falls inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

DashboardSearchBar::DashboardSearchBar(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("dashboardSearchBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _textController = new QLineEdit(this);
    _textController->setObjectName(QStringLiteral("dashboardSearchField"));
    _textController->setPlaceholderText(QStringLiteral("Search menu, reports..."));
    _textController->setMinimumHeight(42);
    _textController->setFont(textStyleW400(QColor(0x11, 0x18, 0x27), 14).font());
    // The paddings keep text clear of the overlaid children: the search icon spans 10 to 30 on the
    // left, and the clear button takes 26 plus a margin of 8 on the right, which makes 34.
    _textController->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #E5E7EB; border-radius: 12px;"
                                                  " padding-left: 36px; padding-right: 34px; color: #111827; }"
                                                  "QLineEdit:focus { border: 1px solid #3E3C98; }"));
    auto* searchIcon = new MaterialIconView(QStringLiteral("search"), QColor(0x9C, 0xA3, 0xAF), 20, _textController);
    searchIcon->setObjectName(QStringLiteral("dashboardSearchIcon"));
    searchIcon->move(10, 11);
    // Clicks on the icon fall through to the field and focus it.
    searchIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clear = new QToolButton(_textController);
    m_clear->setObjectName(QStringLiteral("dashboardSearchClear"));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setAccessibleName(QStringLiteral("Clear search"));
    m_clear->setAutoRaise(true);
    m_clear->setFixedSize(26, 26);
    m_clear->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 13px; background: #F3F4F6; }"
                                          "QToolButton:hover, QToolButton:focus { background: #E5E7EB; }"));
    auto* clearIcon = new MaterialIconView(QStringLiteral("close"), QColor(0x6B, 0x72, 0x80), 16, m_clear);
    clearIcon->move(5, 5);
    clearIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clear->hide();
    connect(m_clear, &QToolButton::clicked, this, [this] {
        _textController->clear();
        _hideOverlay();
    });
    layout->addWidget(_textController);

    _resultsScrollController = new ScrollController(this);
    _textController->installEventFilter(this);
    connect(_textController, &QLineEdit::textChanged, this, [this] { _onTextChanged(); });
}

// The panel is a child of the window, not of this bar, so it has to be closed here. Watched
// widgets are held by QPointer because some may already be gone.
DashboardSearchBar::~DashboardSearchBar()
{
    _hideOverlay();
    _textController->removeEventFilter(this);
    for (const QPointer<QWidget>& w : m_watched) {
        if (w)
            w->removeEventFilter(this);
    }
}

// New items refresh the results only while the panel shows; otherwise they come into play at the
// next text change or focus.
void DashboardSearchBar::setProps(Props props)
{
    m_props = std::move(props);
    if (!_textController->text().trimmed().isEmpty() && isPanelShown())
        _updateFilteredItems();
}

void DashboardSearchBar::_onTextChanged()
{
    // Tests the untrimmed text: a field with only spaces offers the clear button although it
    // counts as empty for the search.
    m_clear->setVisible(!_textController->text().isEmpty());
    m_clear->move(_textController->width() - m_clear->width() - 8, (_textController->height() - m_clear->height()) / 2);
    _updateFilteredItems();
}

void DashboardSearchBar::_updateFilteredItems()
{
    if (_textController->text().trimmed().isEmpty()) {
        _filteredItems.clear();
        _hideOverlay();
        return;
    }
    _filteredItems = more_menu::filter(m_props.items, _textController->text());
    if (_filteredItems.isEmpty()) {
        _hideOverlay();
        return;
    }
    // The highlight keeps its position, not its item, across refilters. Index 3 stays 3 among five
    // results but falls back to 0 when only two remain.
    if (_highlightedIndex < 0 || _highlightedIndex >= _filteredItems.size())
        _highlightedIndex = 0;
    if (!isPanelShown())
        _showOverlay();
    else
        _redrawOverlay();
}

// Builds the panel as a child of the window so that it can reach beyond the bar's own bounds.
// Without a separate window to host it, nothing opens.
void DashboardSearchBar::_showOverlay()
{
    QWidget* host = window();
    if (isPanelShown() || !host || host == this)
        return;
    auto* panel = new SearchPanel(host);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 6, 0, 6);
    m_resultsArea = new QScrollArea(panel);
    m_resultsArea->setObjectName(QStringLiteral("searchResultsList"));
    m_resultsArea->setFrameShape(QFrame::NoFrame);
    m_resultsArea->setWidgetResizable(true);
    m_resultsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps focus in the field while the list is used; losing it would start the delayed close.
    m_resultsArea->setFocusPolicy(Qt::NoFocus);
    m_resultsArea->viewport()->setAutoFillBackground(false);
    column->addWidget(m_resultsArea);
    // Must be set before _redrawOverlay, which returns early without a panel and a results area.
    _overlayEntry = panel;
    _resultsScrollController->attach(m_resultsArea);
    _watchAncestors();
    _redrawOverlay();
    panel->show();
    panel->raise();
}

// Can be called with no panel open. The pointers are cleared at once, so a new panel can be built
// while the old one still awaits deletion; deletion is deferred because the call may come from a
// row inside it.
void DashboardSearchBar::_hideOverlay()
{
    if (_overlayEntry) {
        if (m_resultsArea)
            _resultsScrollController->detach(m_resultsArea);
        _overlayEntry->hide();
        _overlayEntry->deleteLater();
    }
    _overlayEntry = nullptr;
    m_resultsArea = nullptr;
}

void DashboardSearchBar::_redrawOverlay()
{
    if (!_overlayEntry || !m_resultsArea)
        return;
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("searchResults"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < _filteredItems.size(); ++i) {
        const DashboardSearchItem item = _filteredItems[i];
        // Each row captures its own copy of the item, so a click doesn't depend on the filtered
        // list still being the same. The last row gets no divider.
        rows->addWidget(new SearchResultRow(item, i == _highlightedIndex, i + 1 < _filteredItems.size(),
                                            [this, item] { _selectItem(item); }, list));
    }
    // Read before setWidget, which deletes the old list; restoring it below keeps the list from
    // jumping to the top on each arrow key.
    const int offset = _resultsScrollController->offset();
    m_resultsArea->setWidget(list);
    // Has to follow setWidget, which turns the background fill on.
    list->setAutoFillBackground(false); // the panel paints the white
    m_resultsArea->verticalScrollBar()->setValue(offset);
    _placeOverlay();
}

void DashboardSearchBar::_placeOverlay()
{
    QWidget* host = window();
    if (!_overlayEntry || !host)
        return;
    if (!isVisible()) {
        _overlayEntry->hide();
        return;
    }
    // Mapped to window coordinates, since the window is the panel's parent.
    const QPoint topLeft = _textController->mapTo(host, QPoint(0, _textController->height() + kPanelGap));
    const int width = _textController->width() > 0 ? _textController->width() : 320;
    // The 12 is the panel's top and bottom margin of 6 each. Three results ask for 3 * kRowHeight
    // + 12, and beyond kPanelMaxHeight the list scrolls.
    const int content = int(_filteredItems.size()) * kRowHeight + 12;
    _overlayEntry->setGeometry(topLeft.x(), topLeft.y(), width, std::min(kPanelMaxHeight, content));
    _overlayEntry->show();
    _overlayEntry->raise();
}

// Any ancestor can move the field within the window without the bar itself getting an event, so
// the whole chain is watched. This runs at every opening; the contains checks keep each widget
// listed once.
void DashboardSearchBar::_watchAncestors()
{
    for (QWidget* w = this; w && w != window(); w = w->parentWidget()) {
        if (!m_watched.contains(w)) {
            w->installEventFilter(this);
            m_watched.append(w);
        }
    }
    if (window() && !m_watched.contains(window())) {
        window()->installEventFilter(this);
        m_watched.append(window());
    }
}

// Returns true only for keys the panel has used; everything else goes on to its receiver.
bool DashboardSearchBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _textController) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (_handleKeyEvent(static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::FocusIn:
            _onFocusChange(true);
            break;
        case QEvent::FocusOut:
            _onFocusChange(false);
            break;
        case QEvent::Resize:
            m_clear->move(_textController->width() - m_clear->width() - 8, (_textController->height() - m_clear->height()) / 2);
            _placeOverlay();
            break;
        default:
            break;
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        // Waits for the event loop so that pending layout changes can settle before the field's
        // position is read.
        if (isPanelShown())
            QTimer::singleShot(0, this, [this] { _placeOverlay(); });
        break;
    case QEvent::Hide:
        // The panel isn't inside the bar's ancestors below the window, so it doesn't vanish with
        // them and is hidden by hand. When the window itself hides, its children go with it.
        if (isPanelShown() && watched != window())
            _overlayEntry->hide();
        break;
    default:
        break;
    }
    return false;
}

// Takes keys only while results show, so otherwise the field handles arrows, Enter and Escape
// itself.
bool DashboardSearchBar::_handleKeyEvent(QKeyEvent* event)
{
    if (!isPanelShown() || _filteredItems.isEmpty())
        return false;
    const int count = int(_filteredItems.size());
    switch (event->key()) {
    case Qt::Key_Down:
        // Wraps at both ends: with five results, Down from 4 gives 5 % 5 = 0, and Up from 0 gives
        // 4.
        _highlightedIndex = (_highlightedIndex + 1) % count;
        break;
    case Qt::Key_Up:
        _highlightedIndex = _highlightedIndex <= 0 ? count - 1 : _highlightedIndex - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (_highlightedIndex >= 0 && _highlightedIndex < count) {
            _selectItem(_filteredItems[_highlightedIndex]);
            return true;
        }
        return false;
    case Qt::Key_Escape:
        _hideOverlay();
        return true;
    default:
        return false;
    }
    _redrawOverlay();
    // Deferred because the redraw has just replaced the list, and the scroll range follows once it
    // is laid out.
    QTimer::singleShot(0, this, [this] { _scrollToHighlighted(); });
    return true;
}

// Scrolls the least distance that brings the whole row into view, and not at all if it is already
// there. With rows of 50 in a 200 high viewport at offset 0, index 5 ends at 300, so the target is
// 300 - 200 = 100.
void DashboardSearchBar::_scrollToHighlighted()
{
    if (!m_resultsArea || !_resultsScrollController->hasSingleClient())
        return;
    const int top = _highlightedIndex * kRowHeight;
    const int offset = _resultsScrollController->offset();
    const int visible = m_resultsArea->viewport()->height();
    if (top < offset)
        _resultsScrollController->animateTo(top, kScrollMs, QEasingCurve::InOutCubic);
    else if (top + kRowHeight > offset + visible)
        _resultsScrollController->animateTo(top + kRowHeight - visible, kScrollMs, QEasingCurve::InOutCubic);
}

// Takes the item by value because clearing the field empties the filtered list, from which Enter
// passes its element. The owner's callback comes last, when the panel is closed and the field is
// empty.
void DashboardSearchBar::_selectItem(DashboardSearchItem item)
{
    // Set before focus changes, so that focus coming back within kReopenBlockMs is ignored by
    // _onFocusChange.
    _reopenBlockedUntil = now() + kReopenBlockMs;
    _hideOverlay();
    _textController->clear();
    _textController->clearFocus();
    if (m_props.onSelected)
        m_props.onSelected(item);
}

void DashboardSearchBar::_onFocusChange(bool focused)
{
    if (!focused) {
        const QPointer<DashboardSearchBar> self(this);
        // The delay leaves the panel up long enough for a click that follows the blur to land.
        // Focus is checked again when it ends, so a field that has regained it keeps its panel.
        bx::Clock::instance().singleShot(kHideAfterBlurMs, [self] {
            if (self && !self->_textController->hasFocus())
                self->_hideOverlay();
        }, this);
        return;
    }
    if (_reopenBlockedUntil && now() < *_reopenBlockedUntil)
        return;
    // Returning to a field that still holds text brings its results back, for example after Escape
    // closed them.
    if (!_textController->text().trimmed().isEmpty())
        _updateFilteredItems();
}
