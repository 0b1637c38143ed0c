#pragma once
// The history panel: the past job cards of one subject, page by page, over a
// GenericHistoryController. HistoryWidget (a vehicle) and CustomerHistoryWidget (a customer)
// bind it to `repair_history_list` and the history card.
//
// The panel fetches once, when it is made; a refresh (button or F5) or the load-more near the
// end fetches again. Closing it calls `onClose`; the controllers stay registered.

#include "app/widget/screen/history/generic_history_card.h"
#include "app/widget/screen/history/generic_history_controller.h"
#include "app/widget/screen/history/paged_side_panel.h"
#include "app/widget/screen/history/repair_history.h"

#include <QPointer>

// The frame and list of a history panel, shared by every item type.
struct HistoryPanelParts {
    // The desktop column header: "Date", "Invoice No.", "KM Reading" (garage logins only),
    // "Next Service Due", "Amount", "Status", then "Actions" in 130 pixels.
    static QWidget* columnHeader(QWidget* parent);
    static PagedSidePanel::Frame frame(const QString& subtitle, bool desktop, std::function<void()> onClose);
};

template<class R, class T>
class GenericHistoryWidget : public PagedSidePanel {
public:
    using ItemBuilder = std::function<HistoryCardValues(const T&)>;

    GenericHistoryWidget(std::optional<QString> historyId, const QString& subtitle, std::function<void()> onClose,
                         GenericHistoryController<R, T>* controller, ItemBuilder itemBuilder, bool desktop, QWidget* parent = nullptr)
        : PagedSidePanel(withController(HistoryPanelParts::frame(subtitle, desktop, std::move(onClose)), controller),
                         makeList(controller, itemBuilder, desktop), parent),
          m_controller(controller), m_itemBuilder(std::move(itemBuilder))
    {
        // A row's tap and its "View Invoice" chip open the invoice; the panel is the context
        // the desktop layout closes first.
        const auto open = [this](int row) {
            if (!m_controller || row < 0 || row >= m_controller->list.rows.peek().size())
                return;
            GenericHistoryCardView::_handleTap(this, m_itemBuilder(m_controller->list.rows.peek().at(row)));
        };
        connect(list(), &CardListView::rowClicked, this, open);
        connect(list(), &CardListView::rowActivated, this, open);
        connect(list(), &CardListView::cardChildClicked, this, [open](int row, const QString& child) {
            if (child == QLatin1String("viewInvoice"))
                open(row);
        });
        bx::startDetached(controller->setHistoryIdAndFetch(std::move(historyId)), QStringLiteral("history first page"));
    }

    GenericHistoryController<R, T>* controller() const { return m_controller; }

private:
    static PagedSidePanel::Frame withController(PagedSidePanel::Frame f, GenericHistoryController<R, T>* c)
    {
        QPointer<GenericHistoryController<R, T>> guard(c);
        f.onRefresh = [guard] {
            if (guard)
                bx::startDetached(guard->refreshAllData(), QStringLiteral("history refresh"));
        };
        f.onLoadMore = [guard] {
            if (guard)
                bx::startDetached(guard->loadMoreData(), QStringLiteral("history next page"));
        };
        f.isLoading = {c, c->list.isLoading};
        f.isLoadingMore = {c, c->list.isLoadingMore};
        f.hasItems = bx::Bound<bool>::of(c, [](auto* c) { return !c->list.rows().isEmpty(); });
        return f;
    }
    static CardListView* makeList(GenericHistoryController<R, T>* c, const ItemBuilder& build, bool desktop)
    {
        using Controller = GenericHistoryController<R, T>;
        return paged_panel::makeList<T, GenericHistoryCardView, Controller>(
            c, [](Controller* c) { return c->list.rows(); }, [](Controller* c) { return c->list.isLoadingMore(); }, new GenericHistoryCardView,
            [build, desktop](GenericHistoryCardView* card, const T& item) { card->setValues(build(item), desktop); }, c);
    }

    QPointer<GenericHistoryController<R, T>> m_controller;
    ItemBuilder m_itemBuilder;
};

using RepairHistoryPanel = GenericHistoryWidget<JobCardHistoryListEntity, JobCardHistoryListRepairHistory>;

// The card values of one past job card, with the panel's subtitle.
HistoryCardValues repairHistoryCardValues(const JobCardHistoryListRepairHistory& row, const QString& subtitle);

// One vehicle's past job cards; every vehicle history shares one controller.
class HistoryWidget : public RepairHistoryPanel {
public:
    HistoryWidget(const QString& vehicleId, const QString& subtitle, std::function<void()> onClose, bool desktop, QWidget* parent = nullptr);
};

// One customer's past job cards, with a controller of that customer's own.
class CustomerHistoryWidget : public RepairHistoryPanel {
public:
    CustomerHistoryWidget(const QString& customerId, const QString& subtitle, std::function<void()> onClose, bool desktop,
                          QWidget* parent = nullptr);
};
