#pragma once
// The frame the history and activity panels share: 85 % of the window's height (on the
// desktop a fixed width with every corner rounded, on narrow windows the full width with the
// top corners rounded), a header with the icon, title, subtitle, a refresh button and the
// close control, an optional desktop column header, and a body that shows the first-load
// spinner, the paged list or the empty state. F5 refreshes, Escape closes (as any dialog).
//
// The list is drawn by a CardListView: one card widget paints every row (a row without an
// item is the loading-more row, drawn as the spinner).

#include "app/widget/list/card_list_view.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"

#include <QFrame>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>

class ScrollController;
class SmoothScrollWrapper;

class PagedSidePanel : public QFrame {
    Q_OBJECT
public:
    struct Frame {
        QString icon{};
        QString title{};
        QString subtitle{};
        int desktopWidth = 1000;
        bool desktop = false;
        std::function<void()> onClose{};
        std::function<void()> onRefresh{};
        std::function<void()> onLoadMore{};
        // The desktop column header under the header; none on narrow windows.
        std::function<QWidget*(QWidget* parent)> buildColumnHeader{};
        QString emptyIcon{};
        bool emptyIconInCircle = false;
        QString emptyTitle{};
        QString emptyText{};
        bx::Bound<bool> isLoading{};
        bx::Bound<bool> isLoadingMore{};
        bx::Bound<bool> hasItems{};
    };

    // Takes `list`.
    PagedSidePanel(Frame frame, CardListView* list, QWidget* parent = nullptr);
    ~PagedSidePanel() override;

    CardListView* list() const { return m_list; }
    // "spinner", "list" or "empty".
    QString bodyState() const;
    const Frame& frame() const { return m_frame; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEmpty();
    void fitWindow();

    Frame m_frame;
    CardListView* m_list = nullptr;
    QStackedWidget* m_body = nullptr;
    ScrollController* m_scroll = nullptr;
    SmoothScrollWrapper* m_wrapper = nullptr;
};

// One row of a panel's list: an item, or the loading-more row.
template<class T>
struct PanelRow {
    std::optional<T> item;
};

// The card the delegate fills with each row: the item's card, or the spinner.
template<class Card>
class PanelRowCard : public QWidget {
public:
    explicit PanelRowCard(Card* card, QWidget* parent = nullptr) : QWidget(parent), m_card(card)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(card);
        m_spinner = new ScrollToLoadSpinner(this);
        m_spinner->setObjectName(QStringLiteral("loadingMoreRow"));
        column->addWidget(m_spinner);
        m_spinner->hide();
    }
    Card* card() const { return m_card; }
    ScrollToLoadSpinner* spinner() const { return m_spinner; }
    bool showsSpinner() const { return !m_spinner->isHidden(); }
    // The spinner row when `spinner`, else the card (filled by the caller).
    void showSpinner(bool spinner)
    {
        m_card->setVisible(!spinner);
        m_spinner->setVisible(spinner);
        layout()->activate();
    }

private:
    Card* m_card;
    ScrollToLoadSpinner* m_spinner;
};

namespace paged_panel {

// A CardListView over `items()` plus the loading-more row while `loadingMore()`, each item
// drawn by `card` filled with `fill(card, item)`.
template<class T, class Card, class Owner>
CardListView* makeList(Owner* owner, std::function<QList<T>(Owner*)> items, std::function<bool(Owner*)> loadingMore, Card* card,
                       std::function<void(Card*, const T&)> fill, QObject* modelParent)
{
    auto* view = new CardListView({.sidePadding = 0, .topPadding = 0, .bottomPadding = 8, .spacing = 0});
    view->setObjectName(QStringLiteral("panelList"));
    QPointer<Owner> guard(owner);
    auto* model = new bx::RxListModel<PanelRow<T>>(
        [guard, items, loadingMore] {
            QList<PanelRow<T>> rows;
            if (!guard)
                return rows;
            for (const T& item : items(guard.data()))
                rows.append(PanelRow<T>{item});
            if (loadingMore(guard.data()))
                rows.append(PanelRow<T>{std::nullopt});
            return rows;
        },
        {.equal = [](const PanelRow<T>&, const PanelRow<T>&) { return false; }}, modelParent);
    view->showRows(model, new PanelRowCard<Card>(card), [fill](PanelRowCard<Card>* rowCard, const PanelRow<T>& row, bool) {
        if (row.item)
            fill(rowCard->card(), *row.item);
        rowCard->showSpinner(!row.item);
    });
    return view;
}

} // namespace paged_panel
