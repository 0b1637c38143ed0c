// The Services and Spare Parts tabs of the item picker: the search-and-add row, one row per
// catalogue item with its badges and basic price, and the editor card under a picked row.

#include "app/widget/bottomsheets/services/generic/ui/generic_service_selection_screen.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/ui/catalogue_row_rules.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A small control of a row (bookmark, card toggle, check box): reachable with Tab, pressed
// with Space, drawn by its owner's painter function.
class RowControl final : public QAbstractButton {
public:
    RowControl(const QString& name, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(name);
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    // Called on each paint with a square 4 px inside the 28 px control, so the icon has 20 x 20
    // px. Until it is set the control paints nothing but its focus ring.
    std::function<void(QPainter&, const QRectF&)> draw;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (draw)
            draw(p, QRectF(rect()).adjusted(4, 4, -4, -4));
        // QAbstractButton draws nothing by itself, so the ring is the only sign of keyboard focus.
        // It comes after the icon and lies in the 4 px border left free around it.
        if (hasFocus()) {
            p.setPen(QPen(AppColors::color(AppColors::blue200), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }
};

// The name area: a press anywhere in it (its labels pass presses on) toggles the item.
class NameArea final : public QAbstractButton {
public:
    explicit NameArea(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("nameArea"));
        setCursor(Qt::PointingHandCursor);
        // Left out of the Tab order because the check box of the same row does the same toggle and
        // can be reached by keyboard.
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    // The width floor is 40 px whatever the texts need, so a long name can shrink or wrap instead
    // of forcing the row wider than the list. The height still follows the layout.
    QSize minimumSizeHint() const override { return layout() ? QSize(40, layout()->minimumSize().height()) : QSize(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    // Passes the question on to the inner layout, so a part name that wraps onto a second line
    // makes the row taller. The -1 is Qt's answer for a widget whose height does not depend on its
    // width.
    int heightForWidth(int w) const override { return layout() ? layout()->totalHeightForWidth(w) : -1; }

protected:
    // The function is pure virtual in QAbstractButton, so it needs a body. Nothing is drawn here
    // because the child labels paint themselves.
    void paintEvent(QPaintEvent*) override {}
};

// Left to right with wrapping, 8 px between items and 4 px between lines; an item wider than
// the line takes the whole line at the height its width needs (a long name wraps).
class WrapFlow final : public QLayout {
public:
    explicit WrapFlow(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    // A layout owns its items but not the widgets inside them. takeAt(0) returns null once the
    // list is empty, which ends the loop, and the widgets are deleted by their parent.
    ~WrapFlow() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < m_items.size() ? m_items.at(i) : nullptr; }
    // Hands the item to the caller, who must delete it. Qt counts on the null for an index out of
    // range to end its own loops over a layout.
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same placement as setGeometry without moving anything, so the height asked for and
    // the height used cannot drift apart.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    // The preferred size is that of a single line holding all items that are not hidden. Widths
    // 100 and 60 give 108 + 68 - 8 = 168. With nothing to show the sum would be -8, hence the
    // qMax.
    QSize sizeHint() const override
    {
        int w = 0, h = 0;
        for (QLayoutItem* item : m_items) {
            // isHidden tells whether a widget was hidden explicitly, while isVisible would also be
            // false for children of a window that is not shown yet. Sizes asked for before the
            // first show therefore come out right.
            if (item->widget() && item->widget()->isHidden())
                continue;
            w += item->sizeHint().width() + kGap;
            h = qMax(h, item->sizeHint().height());
        }
        return {qMax(0, w - kGap), h};
    }
    QSize minimumSize() const override { return {40, sizeHint().height()}; }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    static constexpr int kGap = 8;
    static constexpr int kLineGap = 4;
    // Walks the items once, keeping the pen position and the tallest item of the current line, and
    // returns the height used. In a 200 px area, items of 120 x 20 and 90 x 18 do not share a
    // line: the second would end at 218, so it starts at y = 24 and the result is 42.
    int arrange(const QRect& area, bool apply) const
    {
        int x = area.x(), y = area.y(), line = 0;
        for (QLayoutItem* item : m_items) {
            if (item->widget() && item->widget()->isHidden())
                continue;
            QSize size = item->sizeHint();
            // Only here does an item get less than its size hint. The height is asked again for
            // the narrower width, since a wrapped label needs more lines than its hint allows for.
            if (size.width() > area.width()) {
                size.setWidth(area.width());
                if (item->hasHeightForWidth())
                    size.setHeight(item->heightForWidth(area.width()));
            }
            // QRect::right() is x + width - 1, so the +1 gives the true edge and an item that fits
            // exactly stays on the line. The first test keeps the first item of a line from
            // wrapping, which would leave an empty line above it.
            if (x > area.x() && x + size.width() > area.right() + 1) {
                x = area.x();
                y += line + kLineGap;
                line = 0;
            }
            if (apply)
                item->setGeometry(QRect(QPoint(x, y), size));
            x += size.width() + kGap;
            line = qMax(line, size.height());
        }
        return y + line - area.y();
    }
    QList<QLayoutItem*> m_items;
};

// Out of the tree at once, deleted after the event: the press that led here may come from it.
void discard(QWidget* widget)
{
    // Leaving its parent also takes the widget out of the parent's layout, nested layouts
    // included, so callers that held it in a slot need no removeWidget. Pointers to it stay valid
    // until the deferred delete and must be reset by the caller.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

QLabel* chip(const QString& name, const QString& text, const QColor& fill, const QColor& ink, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 4px; padding: 1px 6px; font-size: 11px; font-weight: 700; }")
                             .arg(fill.name(), ink.name()));
    // Keeps a layout from stretching the chip, so the coloured background ends at the text's
    // padding.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

// One catalogue item: the row line and, under a picked one whose card is open, its editor card.
template <class Item>
struct RowSpec {
    // Service and part rows share one map of open cards, and their ids may be equal. The prefix
    // keeps them apart, as in "service_7" and "part_7".
    QString keyPrefix;
    // Called from the row's tracked render. It must read the reactive selection itself, or the row
    // would not follow picks made elsewhere.
    std::function<bool(const Item&)> isSelected;
    std::function<void(const Item&)> toggle;
    std::function<void(qint64)> favourite;
    // Builds the content of the name area under the given parent. It runs untracked, so anything
    // in it that must follow later changes needs an observer of its own.
    std::function<QWidget*(const Item&, QWidget*)> nameArea;
    // What the card shows besides the pick and the open state; read tracked.
    std::function<QString(qint64)> cardState;
    // Builds a new card for the item. The row adds the result to its layout and shows it at once,
    // so null is not allowed.
    std::function<QWidget*(qint64, const Item&)> card;
};

// One row that follows three things separately. setItem swaps the item and rebuilds the name,
// render follows the pick, the open state and the card's state, and the highlight is pushed in
// from the tab. The card is replaced only when its signature changes, so that typing in its fields
// is not interrupted by other updates.
template <class Item>
class CatalogueRow final : public QWidget {
public:
    CatalogueRow(std::shared_ptr<const RowSpec<Item>> spec, std::shared_ptr<bx::Rx<QMap<QString, bool>>> expanded, QWidget* parent)
        : QWidget(parent), m_spec(std::move(spec)), m_expanded(std::move(expanded))
    {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        m_line = new Line(this);
        col->addWidget(m_line);
        auto* h = new QHBoxLayout(m_line);
        h->setContentsMargins(8, 8, 10, 8);
        h->setSpacing(4);
        m_bookmark = new RowControl(QStringLiteral("bookmark"), m_line);
        h->addWidget(m_bookmark, 0, Qt::AlignTop);
        m_nameSlot = new QVBoxLayout;
        m_nameSlot->setContentsMargins(0, 4, 0, 0);
        h->addLayout(m_nameSlot, 1);
        m_toggle = new RowControl(QStringLiteral("cardToggle"), m_line);
        h->addWidget(m_toggle, 0, Qt::AlignTop);
        m_check = new RowControl(QStringLiteral("checkBox"), m_line);
        h->addWidget(m_check, 0, Qt::AlignTop);
        m_cardSlot = new QVBoxLayout;
        m_cardSlot->setContentsMargins(12, 8, 12, 6);
        col->addLayout(m_cardSlot);

        m_bookmark->draw = [this](QPainter& p, const QRectF& r) {
            // peek is enough here because painting is not a tracked pass; setItem asks for the
            // repaint. Only the exact text "1" counts as a favourite, and a missing value counts
            // as not one.
            const bool favourite = m_item.peek() && m_item.peek()->isFavourite.value_or(QString()) == QLatin1String("1");
            MaterialIcons::paint(p, favourite ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"), r,
                                 AppColors::color(favourite ? AppColors::orange700 : AppColors::grey500));
        };
        m_toggle->draw = [this](QPainter& p, const QRectF& r) {
            MaterialIcons::paint(p, m_open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), r,
                                 AppColors::color(AppColors::grey700));
        };
        m_check->draw = [this](QPainter& p, const QRectF& r) { GenericServiceSelectionScreen::paintCheckBox(p, r, m_picked); };
        connect(m_bookmark, &QAbstractButton::clicked, this, [this] {
            if (m_item.peek())
                m_spec->favourite(m_item.peek()->id.value_or(0));
        });
        connect(m_check, &QAbstractButton::clicked, this, [this] { toggleItem(); });
        connect(m_toggle, &QAbstractButton::clicked, this, [this] {
            // A key that is missing from the map means open, so the first press on the arrow
            // stores false and closes the card. render reads the map with the same default, and
            // the two must stay equal.
            const QString key = m_spec->keyPrefix + QString::number(id());
            m_expanded->update([&](QMap<QString, bool>& m) { m[key] = !m.value(key, true); });
        });
        // The same progress value serves both directions: at t = 0.25 the tint is 0.25 after a
        // pick and 0.75 after an unpick. m_picked must therefore be set before the animation
        // starts.
        m_fade = new ClockAnimation(100, [this](qreal t) {
            m_line->tint = m_picked ? t : 1 - t;
            m_line->update();
        }, this);
        // Comes last because render touches the controls, the card slot and the fade made above. A
        // pass that finds no item yet returns early.
        bx::obx(this, [this] { render(); });
    }

    void setItem(const std::shared_ptr<Item>& item)
    {
        // Compares the objects, not their contents. A reload that brings a new object for the same
        // id rebuilds the name, while the same object passed again leaves the name widgets alone.
        const bool fresh = m_item.peek() != item;
        m_item.set(item);
        if (fresh)
            rebuildName();
        // Done even when the object is the same, since the favourite flag may have been changed
        // inside it and the icon reads it only while painting.
        m_bookmark->update();
    }
    qint64 id() const { return m_item.peek() ? m_item.peek()->id.value_or(0) : 0; }
    // Null unless the item is picked and its card is open. The card can be replaced on any render,
    // so callers should not keep the pointer.
    QWidget* card() const { return m_card; }
    // The search field's arrows point at this row.
    void setHighlighted(bool on)
    {
        if (m_line->highlighted == on)
            return;
        m_line->highlighted = on;
        m_line->update();
    }
    bool isHighlighted() const { return m_line->highlighted; }

private:
    // The row's upper part, painted in layers: the highlight background, the pick tint with its 3
    // px bar at the left, the divider, then the highlight frame. The order matters because each
    // layer covers the ones before it.
    struct Line final : public QWidget {
        using QWidget::QWidget;
        // Runs from 0 for not picked to 1 for picked, and stands in between only during the fade.
        qreal tint = 0;
        bool highlighted = false;
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            if (highlighted)
                p.fillRect(rect(), AppColors::color(AppColors::grey100));
            if (tint > 0) {
                QColor fill = AppColors::color(AppColors::blue50);
                // Multiplies by the colour's own alpha instead of replacing it, so a theme colour
                // that is already translucent does not become stronger than intended at full tint.
                fill.setAlphaF(fill.alphaF() * tint);
                p.fillRect(rect(), fill);
                QColor bar = AppColors::color(AppColors::primaryColor);
                bar.setAlphaF(tint);
                p.fillRect(QRect(0, 0, 3, height()), bar);
            }
            // Drawn after both fills, which cover the full height and would otherwise hide it.
            p.fillRect(QRect(0, height() - 1, width(), 1), AppColors::color(AppColors::grey200));
            if (highlighted) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(QPen(AppColors::color(AppColors::blue500), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
            }
        }
    };

    void toggleItem()
    {
        if (m_item.peek())
            m_spec->toggle(*m_item.peek());
    }

    void rebuildName()
    {
        if (m_name)
            discard(m_name);
        // The discarded widget lives on until the event loop deletes it, so the QPointer would
        // still look valid. Without this reset a row that has lost its item would keep pointing at
        // a widget on its way out.
        m_name = nullptr;
        if (!m_item.peek())
            return;
        // The builders read reactive values. Untracked, those reads do not become dependencies of
        // whichever observer happened to call setItem.
        const bx::detail::RxTrackingScope untracked(nullptr);
        auto* area = new NameArea(m_line);
        QWidget* content = m_spec->nameArea(*m_item.peek(), area);
        auto* fill = new QVBoxLayout(area);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(content);
        connect(area, &QAbstractButton::clicked, this, [this] { toggleItem(); });
        m_nameSlot->addWidget(area);
        area->show();
        m_name = area;
    }

    // Brings the row in line with the pick, the open state and the card state. The four reads at
    // the top are its dependencies, and they all come before any return that depends on their
    // values. Everything the card builder reads later is kept out of tracking.
    void render()
    {
        const std::shared_ptr<Item> item = m_item();
        if (!item)
            return;
        const qint64 itemId = item->id.value_or(0);
        const bool picked = m_spec->isSelected(*item);
        const bool open = (*m_expanded)().value(m_spec->keyPrefix + QString::number(itemId), true);
        const QString state = m_spec->cardState(itemId);
        if (picked != m_picked) {
            // Stored before the start because the fade's callback takes its direction from it. The
            // comparison above keeps unrelated passes from starting the fade again.
            m_picked = picked;
            m_fade->start();
        }
        m_open = open;
        m_toggle->setVisible(picked);
        m_check->update();
        m_toggle->update();
        // Empty for a row that shows no card, so closing or unpicking differs from the state text
        // the card was built with and leads to its removal.
        const QString signature = picked && open ? state : QString();
        // An unchanged signature keeps the existing card, and with it the caret, the focus and
        // half-typed text. Whatever must rebuild an open card has to be part of cardState.
        if (m_card && signature == m_cardSignature)
            return;
        m_cardSignature = signature;
        // Building the card reads many reactive values. Tracked, each of them would run this
        // render again.
        const bx::detail::RxTrackingScope untracked(nullptr);
        if (m_card) {
            discard(m_card);
            m_card = nullptr;
        }
        if (picked && open) {
            m_card = m_spec->card(itemId, *item);
            m_cardSlot->addWidget(m_card);
            m_card->show();
        }
        // The margins apply even to an empty slot, so they drop to 0 without a card. Otherwise
        // each closed row would carry 14 px of blank space.
        m_cardSlot->setContentsMargins(12, m_card ? 8 : 0, 12, m_card ? 6 : 0);
    }

    std::shared_ptr<const RowSpec<Item>> m_spec;
    // Held outside the rows, so a card that was closed stays closed when its row is dropped from
    // the list and later created again.
    std::shared_ptr<bx::Rx<QMap<QString, bool>>> m_expanded;
    bx::Rx<std::shared_ptr<Item>> m_item;
    Line* m_line = nullptr;
    RowControl* m_bookmark = nullptr;
    RowControl* m_toggle = nullptr;
    RowControl* m_check = nullptr;
    QVBoxLayout* m_nameSlot = nullptr;
    QVBoxLayout* m_cardSlot = nullptr;
    QPointer<QWidget> m_name;
    QPointer<QWidget> m_card;
    // The state text the present card was built from, or empty when there is none.
    QString m_cardSignature;
    ClockAnimation* m_fade = nullptr;
    bool m_picked = false;
    // Starts as true to agree with the map's default for a key that is not there.
    bool m_open = true;
};

// The tab: the loading indicator alone during the first load, else the list with the search
// row on top, the rows, and the empty note or the loading row.
template <class Item>
struct TabSpec {
    QString name;
    QString emptyIcon, emptyTitle, emptySubtitle;
    // These three pointers lead into the controller named below and are not owned. They may be
    // followed only while it is alive, which the tab checks before each pass.
    bx::Rx<bool>* loading = nullptr;
    bx::Rx<bool>* loadingMore = nullptr;
    bx::Rx<QList<std::shared_ptr<Item>>>* list = nullptr;
    // Gives the rows in display order. It is called inside the tab's tracked pass, so it should
    // read the values the order depends on.
    std::function<QList<std::shared_ptr<Item>>()> sorted;
    std::function<void()> refresh;
    std::function<void()> loadMore;
    ScrollController* scroll = nullptr;
    QObject* controller = nullptr;
    // The index in `sorted` of the row the search field's arrows point at; -1 for none.
    std::shared_ptr<bx::Rx<int>> highlight;
};

// Builds the fixed frame of a tab once and leaves the changing part to a single observer. That
// observer picks the page, then matches the rows on screen with the sorted items by id, reusing,
// creating, moving and dropping rows as needed. The search row is passed in and sits in the
// scrolled body, so it moves with the list.
template <class Item>
QWidget* catalogueTab(const TabSpec<Item>& tabSpec, std::shared_ptr<const RowSpec<Item>> rowSpec,
                      std::shared_ptr<bx::Rx<QMap<QString, bool>>> expanded, QWidget* search, QWidget* parent)
{
    auto* tab = new QStackedWidget(parent);
    tab->setObjectName(tabSpec.name + QStringLiteral("Tab"));
    auto* firstLoad = new ScrollToLoadSpinner(tab);
    firstLoad->setObjectName(tabSpec.name + QStringLiteral("FirstLoad"));
    tab->addWidget(firstLoad);

    auto* scroll = new QScrollArea(tab);
    scroll->setObjectName(tabSpec.name + QStringLiteral("List"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(tabSpec.name + QStringLiteral("Body"));
    QPalette white = body->palette();
    white.setColor(QPalette::Window, AppColors::color(AppColors::white));
    body->setPalette(white);
    body->setAutoFillBackground(true);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 24);
    col->setSpacing(0);
    // Takes the search row from the screen it was built under, so that it scrolls and is deleted
    // with the body.
    search->setParent(body);
    col->addWidget(search);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    col->addLayout(rows);
    QWidget* empty = GenericServiceSelectionScreen::emptyNote(tabSpec.emptyIcon, tabSpec.emptyTitle, tabSpec.emptySubtitle, body);
    empty->setObjectName(tabSpec.name + QStringLiteral("Empty"));
    col->addWidget(empty);
    auto* more = new ScrollToLoadSpinner(body);
    more->setObjectName(tabSpec.name + QStringLiteral("MoreSpinner"));
    col->addWidget(more);
    col->addStretch(1);
    scroll->setWidget(body);
    scroll->viewport()->setPalette(white);
    scroll->viewport()->setAutoFillBackground(true);

    // Pull-down has no desktop gesture: the list's refresh action (F5 or its context menu).
    auto* refresh = new QAction(QStringLiteral("Refresh"), scroll);
    refresh->setObjectName(tabSpec.name + QStringLiteral("Refresh"));
    refresh->setShortcut(QKeySequence::Refresh);
    // Limits the key to a focus inside this list, the search field and card fields included. Both
    // tabs register the same key, and a wider scope could make it ambiguous.
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(refresh, &QAction::triggered, scroll, tabSpec.refresh);
    scroll->addAction(refresh);
    scroll->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* wrapper = new SmoothScrollWrapper({.child = scroll,
                                             .scrollController = tabSpec.scroll,
                                             .onLoadMore = tabSpec.loadMore,
                                             .isLoading = {tabSpec.controller, *tabSpec.loading},
                                             .isLoadingMore = {tabSpec.controller, *tabSpec.loadingMore}},
                                            tab);
    tab->addWidget(wrapper);

    // The rows of the last pass. They are kept behind a shared pointer because the observer's
    // captures are const, while the list has to be replaced at the end of each pass.
    auto shown = std::make_shared<QList<CatalogueRow<Item>*>>();
    QPointer<QObject> alive(tabSpec.controller);
    bx::obx(tab, [tab, firstLoad, wrapper, scroll, rows, empty, more, body, shown, rowSpec, expanded, alive, tabSpec] {
        if (!alive)
            return;
        const int highlighted = tabSpec.highlight ? (*tabSpec.highlight)() : -1;
        // Tests the raw list, so the indicator stands alone only while there is nothing to show. A
        // reload over existing rows leaves them on screen.
        const bool none = (*tabSpec.list)().isEmpty();
        tab->setCurrentWidget((*tabSpec.loading)() && none ? static_cast<QWidget*>(firstLoad) : wrapper);
        const QList<std::shared_ptr<Item>> items = tabSpec.sorted();
        empty->setVisible(items.isEmpty());
        more->setVisible(!items.isEmpty() && (*tabSpec.loadingMore)());
        // Creating rows and giving them items reads reactive values too. Without this scope the
        // whole tab would depend on them and go through all rows again when a single one changes.
        const bx::detail::RxTrackingScope untracked(nullptr);
        QMap<qint64, CatalogueRow<Item>*> byId;
        for (CatalogueRow<Item>* row : std::as_const(*shown))
            byId.insert(row->id(), row);
        QList<CatalogueRow<Item>*> next;
        CatalogueRow<Item>* pointedAt = nullptr;
        for (qsizetype position = 0; position < items.size(); ++position) {
            const std::shared_ptr<Item>& item = items[position];
            // A null entry gets no row, but its position still counts, so the highlight index
            // keeps matching the sorted list.
            if (!item)
                continue;
            const qint64 id = item->id.value_or(0);
            // take removes the row from the map, so what is left after the loop are the rows whose
            // items are gone. With rows 1, 2, 3 and items 2, 3, 4, rows 2 and 3 are reused, 4 is
            // created and 1 remains to be dropped.
            CatalogueRow<Item>* row = byId.take(id);
            if (!row) {
                row = new CatalogueRow<Item>(rowSpec, expanded, body);
                row->setObjectName(tabSpec.name + QStringLiteral("Row_") + QString::number(id));
            }
            row->setItem(item);
            row->setHighlighted(position == highlighted);
            if (position == highlighted)
                pointedAt = row;
            next << row;
        }
        // Rows already in place stay (a field keeps its caret and focus); the rest move.
        for (int i = 0; i < next.size(); ++i) {
            // Continuing that case, the layout goes from 1, 2, 3 to 2, 1, 3, then 2, 3, 1, then 2,
            // 3, 4, 1. A new row has index -1 and so is always inserted. Dropped rows collect at
            // the end and are removed below.
            if (rows->indexOf(next[i]) != i) {
                rows->removeWidget(next[i]);
                rows->insertWidget(i, next[i]);
            }
            next[i]->show();
        }
        for (CatalogueRow<Item>* gone : std::as_const(byId)) {
            rows->removeWidget(gone);
            discard(gone);
        }
        *shown = next;
        // Scrolls only as far as needed and keeps 8 px free above or below the row. It runs last,
        // once the order of the rows is settled.
        if (pointedAt)
            scroll->ensureWidgetVisible(pointedAt, 0, 8);
    });
    return tab;
}

} // namespace

void GenericServiceSelectionScreen::paintCheckBox(QPainter& p, const QRectF& box, bool picked)
{
    if (picked) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::primaryColor));
        p.drawRoundedRect(box, 4, 4);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick's offsets are fixed and suit the 20 px square that RowControl passes. For a box
        // from 4 to 24 the points are (8, 14), (12, 19) and (20, 9). A box of another size would
        // need offsets of its own.
        p.drawPolyline(QList<QPointF>{{box.left() + 4, box.center().y()}, {box.left() + 8, box.bottom() - 5}, {box.right() - 4, box.top() + 5}});
    } else {
        p.setPen(QPen(AppColors::color(AppColors::grey400), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 4, 4);
    }
}

QWidget* GenericServiceSelectionScreen::emptyNote(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(32, 32, 32, 32);
    col->setSpacing(0);
    col->addWidget(new MaterialIconView(icon, AppColors::color(AppColors::grey500), 64, box), 0, Qt::AlignHCenter);
    col->addSpacing(16);
    auto* head = new QLabel(title, box);
    // Each tab's note uses the same inner names, so a lookup has to start from the container,
    // which the tab names itself.
    head->setObjectName(QStringLiteral("emptyTitle"));
    AppTextStyle{.color = AppColors::color(AppColors::grey900), .size = 13, .weight = 600}.applyTo(head);
    head->setAlignment(Qt::AlignHCenter);
    col->addWidget(head);
    col->addSpacing(8);
    auto* sub = new QLabel(subtitle, box);
    sub->setObjectName(QStringLiteral("emptySubtitle"));
    AppTextStyle{.color = AppColors::color(AppColors::grey600), .size = 12}.applyTo(sub);
    sub->setAlignment(Qt::AlignHCenter);
    sub->setWordWrap(true);
    col->addWidget(sub);
    return box;
}

// ---- the search-and-add rows ----

namespace {

// The search field of a catalogue tab with its All / Your chip.
SpeechTextField* catalogueSearchField(const QString& name, const QString& hint, TextEditingController* controller,
                                      std::function<void(const QString&)> onSearch, std::shared_ptr<bx::Rx<bool>> addError,
                                      bx::Rx<QString>* filterType, std::function<void()> reload, FocusNode* focusNode, QWidget* parent)
{
    auto* field = new SpeechTextField({.controller = controller,
                                       .hint = hint,
                                       .onChanged = [onSearch = std::move(onSearch), addError](const QString& text) {
                                           // Any edit also takes back the error mark, since the
                                           // complaint was about the text as it stood when the add
                                           // button was pressed.
                                           onSearch(text);
                                           addError->set(false);
                                       },
                                       .formatters = {AllCapsWithSpaceInputFormatter{}},
                                       .enableSuggestions = true,
                                       .autofillHints = {QStringLiteral("name")},
                                       .showScopeToggle = true,
                                       .scope = filterType->peek(),
                                       .onScopeChanged = [filterType, reload = std::move(reload)](const QString& scope) {
                                           // The reload callback takes no scope, so the new value
                                           // has to be stored before it runs.
                                           filterType->set(scope);
                                           reload();
                                       },
                                       .textCapitalization = TextCapitalization::Characters,
                                       .focusNode = focusNode},
                                      parent);
    field->setObjectName(name + QStringLiteral("Search"));
    // The error and the scope can change outside the field, the error for instance in addService.
    // This carries both into the existing field instead of building a new one.
    bx::obx(field, [field, addError, filterType] {
        const bool error = (*addError)();
        const QString scope = (*filterType)();
        field->updateProps([&](SpeechTextField::Props& p) {
            p.isError = error;
            p.scope = scope;
        });
    });
    return field;
}

// Ignores case, and trims the listed names but not the one it is given, so callers must trim
// theirs. A listed " Oil Change " matches "OIL CHANGE". Null entries and missing names are passed
// over, though a missing name would equal an empty search text.
template <class Item>
bool hasName(const QList<std::shared_ptr<Item>>& items, const QString& name)
{
    for (const std::shared_ptr<Item>& item : items) {
        if (item && item->name.value_or(QString()).trimmed().toLower() == name.toLower())
            return true;
    }
    return false;
}

} // namespace

// Takes the typed name down one of four paths. A duplicate, or an empty name without GST, marks
// and shakes the field. An empty name with GST opens a blank form, a new name with GST opens the
// form with that name filled in, and a new name without GST is added directly.
QCoro::Task<void> GenericServiceSelectionScreen::addService()
{
    GenericServiceSelectionController* c = picker();
    // One press, one request: a second press waits until the add or its form is done.
    if (!c || m_serviceAdding)
        co_return;
    const QString name = c->newServiceController->text().trimmed();
    const bool withGst = c->isWithGst.peek();
    // Looks only at the rows loaded so far, so a service of the same name on a page not yet
    // fetched is not noticed here.
    const bool duplicate = !name.isEmpty() && hasName(c->serviceList.peek(), name);
    if ((name.isEmpty() && !withGst) || duplicate) {
        _serviceAddError->set(true);
        if (_serviceShakeKey)
            _serviceShakeKey->shake();
        co_return;
    }
    // Set before the first wait, so a second press already finds it. No exit below clears it by
    // hand; that is left to the guard on the next line, which lives until the coroutine ends, also
    // when a call throws.
    m_serviceAdding = true;
    const RunFlag done(this, &GenericServiceSelectionScreen::m_serviceAdding);
    // The form may stay open for a long time, and the controller can be gone when it closes. After
    // a wait only this guarded pointer may be used, not c.
    QPointer<GenericServiceSelectionController> pc(c);
    if (name.isEmpty()) {
        co_await bx::ownedBy(this, c->openAddService(this));
        co_return;
    }
    _serviceAddError->set(false);
    if (withGst)
        co_await bx::ownedBy(this, c->openAddService(this, name));
    else
        co_await bx::ownedBy(this, c->serviceAdd(name));
    // Reached when the wait ends normally, whatever the form's outcome was. If the call throws,
    // this is skipped and the typed name stays in the field.
    if (pc)
        pc->newServiceController->clear();
}

// The same four paths as addService, over the parts list, the parts' search text and the parts'
// error mark. The busy flag is separate as well, so a service form in progress does not block
// adding a part.
QCoro::Task<void> GenericServiceSelectionScreen::addPart()
{
    GenericServiceSelectionController* c = picker();
    if (!c || m_partAdding)
        co_return;
    const QString name = c->newVehicleProductController->text().trimmed();
    const bool withGst = c->isWithGst.peek();
    // Checked against the loaded parts only. A service of the same name is no duplicate.
    const bool duplicate = !name.isEmpty() && hasName(c->vehicleproductList.peek(), name);
    if ((name.isEmpty() && !withGst) || duplicate) {
        _partAddError->set(true);
        if (_partShakeKey)
            _partShakeKey->shake();
        co_return;
    }
    m_partAdding = true;
    const RunFlag done(this, &GenericServiceSelectionScreen::m_partAdding);
    QPointer<GenericServiceSelectionController> pc(c);
    if (name.isEmpty()) {
        co_await bx::ownedBy(this, c->openAddProduct(this));
        co_return;
    }
    _partAddError->set(false);
    if (withGst)
        co_await bx::ownedBy(this, c->openAddProduct(this, name));
    else
        co_await bx::ownedBy(this, c->vehicleProductsAdd(name));
    if (pc)
        pc->newVehicleProductController->clear();
}

// Waits for one favourite request and frees its id whatever the outcome, so a failed request does
// not leave the bookmark dead. All parameters are taken by value because the coroutine outlives
// the press that started it; the shared set stays valid even if the tab is gone by then.
QCoro::Task<void> GenericServiceSelectionScreen::favouriteCall(std::shared_ptr<QSet<qint64>> busy, qint64 id, QCoro::Task<void> call)
{
    try {
        co_await std::move(call);
    } catch (...) {
        busy->remove(id);
        // Passed on after the cleanup, so the failure still reaches whoever started the call.
        throw;
    }
    busy->remove(id);
}

// ---- row contents ----

QWidget* GenericServiceSelectionScreen::_buildStockBadge(const QString& stock, QWidget* parent)
{
    // Null comes back only for an empty stock text, and callers must allow for it. "3.7" gives a
    // green "3 in stock", while "0.8" is cut to 0 and gives a red "0 in stock".
    const std::optional<picker_rows::StockBadgeText> badge = picker_rows::stockBadgeText(stock);
    if (!badge)
        return nullptr;
    return badge->inStock ? chip(QStringLiteral("stockBadge"), badge->text, QColor(0xDC, 0xFC, 0xE7), QColor(0x16, 0x65, 0x34), parent)
                          : chip(QStringLiteral("stockBadge"), badge->text, QColor(0xFE, 0xE2, 0xE2), QColor(0x99, 0x1B, 0x1B), parent);
}

QWidget* GenericServiceSelectionScreen::_buildAmcBadge(qint64 serviceId, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("amcBadgeSlot"));
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 2, 0, 0);
    QLabel* covered = chip(QStringLiteral("amcBadge"), QStringLiteral("AMC Covered"), AppColors::color(AppColors::blue50),
                           AppColors::color(AppColors::blue700), holder);
    QLabel* over = chip(QStringLiteral("amcLimitBadge"), QStringLiteral("AMC Limit Over"), QColor(0xFF, 0xED, 0xD5),
                        AppColors::color(AppColors::orange700), holder);
    over->setToolTip(QStringLiteral("AMC Plan is active, but this service limit has been used up"));
    h->addWidget(covered);
    h->addWidget(over);
    h->addStretch(1);
    // The badge has its own observer because the name area is built untracked. It can thus change
    // with the plan or the picks without the name being rebuilt.
    QPointer<GenericServiceSelectionController> pc(m_picker);
    bx::obx(holder, [pc, holder, covered, over, serviceId] {
        if (!pc)
            return;
        // The three results are ignored; the calls are there to register the dependencies, so the
        // badge does not rely on the checks below reading them in a tracked way.
        pc->selectedAmcSubscription();
        pc->selectedAmcPlan();
        pc->selectedServices();
        const bool inAmc = pc->isServiceInAMC(serviceId);
        // Asked only when the service is not covered, so the two chips never show together.
        const bool exhausted = !inAmc && pc->isServiceAmcExhausted(serviceId);
        covered->setVisible(inAmc);
        over->setVisible(exhausted);
        // Hides the slot along with its chips, so its margin and the column spacing take no room
        // under a plain service.
        holder->setVisible(inAmc || exhausted);
    });
    return holder;
}

// Makes a label that recomputes itself from the live price and rate texts, which the card edits
// too. It follows the GST switch through tracking and the two text fields through their change
// signals, and hides when there is nothing to say.
QWidget* GenericServiceSelectionScreen::_buildBasicPriceNote(qint64 id, bool isService, std::function<QString()> initialPrice, QString gstTax,
                                                            QWidget* parent)
{
    auto* note = new QLabel(parent);
    note->setObjectName(QStringLiteral("basicPrice"));
    AppTextStyle{.color = AppColors::color(AppColors::grey600), .size = 12, .weight = 500}.applyTo(note);
    note->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPointer<GenericServiceSelectionController> pc(m_picker);
    // Either text may be typed in the card: a change of one re-renders the note.
    auto typed = std::make_shared<bx::Rx<int>>(0);
    // Remembers which text controllers are already connected. The observer runs many times and
    // would otherwise add another connection on each pass, while a new controller for the same id
    // still gets its own.
    auto listened = std::make_shared<QSet<TextEditingController*>>();
    bx::obx(note, [pc, note, id, isService, initialPrice, gstTax, typed, listened] {
        if (!pc)
            return;
        (*typed)();
        const bool withGst = pc->isWithGst();
        pc->refreshUI();
        const QString symbol = CurrencyHelper::controller()->activeSymbol();
        TextEditingController* price = isService ? pc->getPriceController(id, initialPrice()) : pc->getvehicleproductsPriceController(id, initialPrice());
        TextEditingController* rate = isService ? pc->getServiceGstTaxController(id, gstTax) : pc->getProductGstTaxController(id, gstTax);
        for (TextEditingController* field : {price, rate}) {
            if (field && !listened->contains(field)) {
                listened->insert(field);
                // Text controllers signal changes through Qt and not through tracking. Raising the
                // counter, which the observer reads, turns a keystroke into a new pass.
                QObject::connect(field, &TextEditingController::textChanged, note, [typed] { typed->set(typed->peek() + 1); });
            }
        }
        const bool included = isService ? pc->getServiceIsGstOn(id) : pc->getProductIsGstOn(id);
        // With GST not included the typed price is the basic price already, so 118 shows as
        // 118.00. Without GST billing, or if either field is missing, the text is empty.
        const QString text = withGst && price && rate ? picker_rows::basicPriceNote(price->text(), rate->text(), included, symbol) : QString();
        note->setText(text);
        // A hidden label is skipped by the layouts around it, so the row closes up instead of
        // keeping a gap.
        note->setVisible(!text.isEmpty());
    });
    return note;
}

QWidget* GenericServiceSelectionScreen::_buildServiceNameArea(const ServiceListVehicleService& service, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto* name = new ElidedLabel(service.name.value_or(QString()), box);
    name->setObjectName(QStringLiteral("name"));
    AppTextStyle{.color = AppColors::color(AppColors::grey900), .size = 15, .weight = 700}.applyTo(name);
    col->addWidget(name);
    const qint64 id = service.id.value_or(0);
    // The lambda holds its own copy of the service because the note calls it again long after this
    // reference may have ended.
    col->addWidget(_buildBasicPriceNote(id, true, [this, service] { return _initialServicePrice(service); }, service.gstTax.value_or(QString()), box));
    col->addWidget(_buildAmcBadge(id, box));
    return box;
}

QWidget* GenericServiceSelectionScreen::_buildPartNameArea(const VehicleProductListVehicleProducts& part, QWidget* parent)
{
    auto* box = new QWidget(parent);
    // Wraps the name, the price note and the stock chip as one flow, unlike the service area,
    // which stacks its parts and cuts a long name short. The name label must allow word wrap for
    // the flow's oversize case to work.
    auto* flow = new WrapFlow(box);
    auto* name = new QLabel(part.name.value_or(QString()), box);
    name->setObjectName(QStringLiteral("name"));
    name->setWordWrap(true);
    AppTextStyle{.color = AppColors::color(AppColors::grey900), .size = 15, .weight = 700}.applyTo(name);
    flow->addWidget(name);
    const qint64 id = part.id.value_or(0);
    flow->addWidget(_buildBasicPriceNote(id, false, [this, part] { return _initialPartPrice(part); }, part.gstTax.value_or(QString()), box));
    const QString stock = part.quantity.value_or(QString());
    // The builder returns null for an empty text, and a layout cannot take a null widget.
    if (!stock.isEmpty())
        flow->addWidget(_buildStockBadge(stock, box));
    return box;
}

// ---- the two tabs ----

QWidget* GenericServiceSelectionScreen::_buildServiceList()
{
    GenericServiceSelectionController* c = picker();
    // Without a controller there is nothing to bind to, so an empty widget takes the tab's place.
    // It has the same object name as the real tab.
    if (!c) {
        auto* none = new QWidget(this);
        none->setObjectName(QStringLiteral("serviceTab"));
        return none;
    }
    QPointer<GenericServiceSelectionController> pc(c);
    QPointer<GenericServiceSelectionScreen> self(this);
    // Used when the All / Your choice changes: the loaded pages belong to the old scope, so the
    // fetch starts over. The request is not awaited.
    const auto reload = [pc] {
        if (pc)
            bx::startDetached(pc->fetchServiceList({.reset = true}), QStringLiteral("services reload"));
    };
    SpeechTextField* field = catalogueSearchField(
        QStringLiteral("service"), QStringLiteral("Enter Service name"), c->newServiceController,
        [pc](const QString& text) {
            if (pc)
                pc->onServiceSearchChanged(text);
        },
        _serviceAddError, &c->serviceFilterType, reload, _serviceFocusNode, this);
    auto* shake = new ShakeWidget(field, this);
    // Kept so that addService can shake this field when it turns a name down.
    _serviceShakeKey = shake;
    QWidget* search = searchRow(field, shake, addButton(QStringLiteral("serviceAddButton"), [this] {
                                    bx::startDetached(addService(), QStringLiteral("add service"));
                                }));

    auto rowSpec = std::make_shared<RowSpec<ServiceListVehicleService>>();
    rowSpec->keyPrefix = QStringLiteral("service_");
    rowSpec->isSelected = [pc](const ServiceListVehicleService& s) {
        if (!pc)
            return false;
        // Read only to register the dependency, so each service row renders again when the picks
        // change, whatever isServiceSelected reads itself.
        pc->selectedServices();
        return pc->isServiceSelected(s);
    };
    rowSpec->toggle = [pc](const ServiceListVehicleService& s) {
        if (pc)
            pc->toggleServiceSelection(s);
    };
    // One press, one request: the bookmark waits for its answer.
    auto busy = std::make_shared<QSet<qint64>>();
    rowSpec->favourite = [pc, self, busy](qint64 id) {
        if (!pc || busy->contains(id))
            return;
        // Entered before the request is made and taken out by favouriteCall when it ends. Other
        // ids are not held up meanwhile.
        busy->insert(id);
        bx::startDetached(favouriteCall(busy, id, pc->serviceFaviourite(QString::number(id), self.data())), QStringLiteral("service favourite"));
    };
    // Capturing this is sound because the spec is held by rows that sit under this screen.
    rowSpec->nameArea = [this](const ServiceListVehicleService& s, QWidget* parent) { return _buildServiceNameArea(s, parent); };
    rowSpec->cardState = [pc](qint64 id) {
        if (!pc)
            return QString();
        pc->selectedAmcSubscription();
        pc->selectedServices();
        // Any change in this text rebuilds an open card. Switching GST, changing the entry type or
        // using up the plan's limit, which another pick can cause, therefore all give a fresh
        // card.
        return QStringLiteral("%1|%2|%3").arg(pc->isWithGst()).arg(pc->entryType()).arg(pc->isServiceAmcExhausted(id));
    };
    rowSpec->card = [this](qint64 id, const ServiceListVehicleService& s) { return _buildServiceCard(id, s); };

    TabSpec<ServiceListVehicleService> tabSpec{
        .name = QStringLiteral("service"),
        .emptyIcon = QStringLiteral("build_rounded"),
        .emptyTitle = QStringLiteral("No services found"),
        .emptySubtitle = QStringLiteral("Add a new service above or pull down to refresh"),
        .loading = &c->servicesLoading,
        .loadingMore = &c->isLoadingMoreServices,
        .list = &c->serviceList,
        .sorted =
            [pc] {
                if (!pc)
                    return QList<GenericServiceSelectionController::ServiceRow>();
                // Registers the picks as a dependency of the tab, so the order is asked for again
                // after each pick or unpick.
                pc->selectedServices();
                return pc->sortedServiceList();
            },
        .refresh =
            [pc] {
                if (pc)
                    bx::startDetached(pc->fetchServiceList({.reset = true, .page = 1}), QStringLiteral("services refresh"));
            },
        .loadMore =
            [pc] {
                if (pc)
                    bx::startDetached(pc->loadMoreServices(), QStringLiteral("more services"));
            },
        .scroll = _serviceScrollController,
        .controller = c,
        .highlight = _highlightedIndex,
    };
    // The open-card map and the highlight index go to both tabs. The map's keys carry a prefix,
    // but the index does not: it marks the row at that position in either list.
    return catalogueTab<ServiceListVehicleService>(tabSpec, rowSpec, _expandedItems, search, this);
}

// The parts counterpart of _buildServiceList, wired to the parts list, search text and scroll
// position. It differs in the card state, which has no AMC part, and in the name area, which shows
// stock instead of an AMC badge.
QWidget* GenericServiceSelectionScreen::_buildVehicleProductsList()
{
    GenericServiceSelectionController* c = picker();
    if (!c) {
        auto* none = new QWidget(this);
        none->setObjectName(QStringLiteral("partTab"));
        return none;
    }
    QPointer<GenericServiceSelectionController> pc(c);
    QPointer<GenericServiceSelectionScreen> self(this);
    const auto reload = [pc] {
        if (pc)
            bx::startDetached(pc->fetchSpareproductList({.reset = true}), QStringLiteral("parts reload"));
    };
    SpeechTextField* field = catalogueSearchField(
        QStringLiteral("part"), QStringLiteral("Enter Part name"), c->newVehicleProductController,
        [pc](const QString& text) {
            if (pc)
                pc->onVehicleProductSearchChanged(text);
        },
        _partAddError, &c->productFilterType, reload, _partFocusNode, this);
    auto* shake = new ShakeWidget(field, this);
    _partShakeKey = shake;
    QWidget* search = searchRow(field, shake, addButton(QStringLiteral("partAddButton"), [this] {
                                    bx::startDetached(addPart(), QStringLiteral("add part"));
                                }));

    auto rowSpec = std::make_shared<RowSpec<VehicleProductListVehicleProducts>>();
    rowSpec->keyPrefix = QStringLiteral("part_");
    rowSpec->isSelected = [pc](const VehicleProductListVehicleProducts& p) {
        if (!pc)
            return false;
        // The bare read makes part rows follow the parts selection; picks of services do not reach
        // them through it.
        pc->selectedVehicleProducts();
        return pc->isVehicleProductSelected(p);
    };
    rowSpec->toggle = [pc](const VehicleProductListVehicleProducts& p) {
        if (pc)
            pc->toggleVehicleProductsSelection(p);
    };
    // Separate from the services' set, since a part and a service may have the same id and must
    // not block each other's bookmark.
    auto busy = std::make_shared<QSet<qint64>>();
    rowSpec->favourite = [pc, self, busy](qint64 id) {
        if (!pc || busy->contains(id))
            return;
        busy->insert(id);
        bx::startDetached(favouriteCall(busy, id, pc->vehicleproductFaviourite(QString::number(id), self.data())), QStringLiteral("part favourite"));
    };
    rowSpec->nameArea = [this](const VehicleProductListVehicleProducts& p, QWidget* parent) { return _buildPartNameArea(p, parent); };
    rowSpec->cardState = [pc](qint64) {
        if (!pc)
            return QString();
        // The id is not needed because nothing here depends on the single part. A change of GST or
        // entry type rebuilds the open cards of all picked parts.
        return QStringLiteral("%1|%2").arg(pc->isWithGst()).arg(pc->entryType());
    };
    rowSpec->card = [this](qint64 id, const VehicleProductListVehicleProducts& p) { return _buildPartCard(id, p); };

    TabSpec<VehicleProductListVehicleProducts> tabSpec{
        .name = QStringLiteral("part"),
        .emptyIcon = QStringLiteral("settings"),
        .emptyTitle = QStringLiteral("No parts found"),
        .emptySubtitle = QStringLiteral("Add a new part above or pull down to refresh"),
        .loading = &c->productsLoading,
        .loadingMore = &c->isLoadingMoreVehicleProducts,
        .list = &c->vehicleproductList,
        .sorted =
            [pc] {
                if (!pc)
                    return QList<GenericServiceSelectionController::PartRow>();
                pc->selectedVehicleProducts();
                return pc->sortedVehicleProductList();
            },
        .refresh =
            [pc] {
                // Starts over from the first page and keeps the current search scope. Like the
                // other fetches here it runs detached, and the list follows through the
                // observables.
                if (pc)
                    bx::startDetached(pc->fetchSpareproductList({.reset = true, .page = 1}), QStringLiteral("parts refresh"));
            },
        .loadMore =
            [pc] {
                if (pc)
                    bx::startDetached(pc->loadMoreVehicleProducts(), QStringLiteral("more parts"));
            },
        .scroll = _partScrollController,
        .controller = c,
        .highlight = _highlightedIndex,
    };
    return catalogueTab<VehicleProductListVehicleProducts>(tabSpec, rowSpec, _expandedItems, search, this);
}
