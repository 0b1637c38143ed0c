#pragma once
// The activity panel: the log of one job card, lead, order, profile or access request, in
// day groups, page by page. GenericActivityWidget is the panel over a GenericActivityController;
// ActivityWidget binds it to the day groups of `garage_shop_activity_list` (or a salesman's
// endpoint), finds or registers the endpoint's shared controller once and fetches page 1.

#include "app/widget/cards/activity/generic_activity_card.h"
#include "app/widget/screen/activity/activity_log.h"
#include "app/widget/screen/history/paged_side_panel.h"

#include <QPointer>

class QVBoxLayout;
class QLabel;

// One day: the strip with the label in capitals, then its entries on the timeline.
class ActivityDateGroupCard : public QWidget {
    Q_OBJECT
public:
    explicit ActivityDateGroupCard(QWidget* parent = nullptr);
    void setGroup(const ActivityCardListData& group);
    QString headerText() const;
    int entryCount() const;

private:
    QLabel* m_header = nullptr;
    QWidget* m_entries = nullptr;
    QVBoxLayout* m_column = nullptr;
};

class ActivityWidgetHelper {
public:
    // The card of one day group (a fresh widget; the panel's list fills one in place).
    static QWidget* buildDateGroupCard(const ActivityCardListData& group, QWidget* parent = nullptr);
    // "Date", "Activity", "By" in shares 2, 4, 2.
    static QWidget* columnHeader(QWidget* parent);
};

template<class R, class T, class Card>
class GenericActivityWidget : public PagedSidePanel {
public:
    using Fill = std::function<void(Card*, const T&)>;

    GenericActivityWidget(const QString& subtitle, const QString& title, std::function<void()> onClose, GenericActivityController<R, T>* controller,
                          Card* card, Fill fill, bool desktop, QWidget* parent = nullptr)
        : PagedSidePanel(frameFor(subtitle, title, std::move(onClose), controller, desktop), makeList(controller, card, std::move(fill)), parent),
          m_controller(controller)
    {
    }

    GenericActivityController<R, T>* controller() const { return m_controller; }

private:
    using Controller = GenericActivityController<R, T>;
    static PagedSidePanel::Frame frameFor(const QString& subtitle, const QString& title, std::function<void()> onClose, Controller* c, bool desktop)
    {
        QPointer<Controller> guard(c);
        return {.icon = QStringLiteral("timeline"),
                .title = title,
                .subtitle = subtitle,
                .desktopWidth = 800,
                .desktop = desktop,
                .onClose = std::move(onClose),
                .onRefresh = [guard] { if (guard) bx::startDetached(guard->refreshAllData(), QStringLiteral("activity refresh")); },
                .onLoadMore = [guard] { if (guard) bx::startDetached(guard->loadMoreData(), QStringLiteral("activity next page")); },
                .buildColumnHeader = &ActivityWidgetHelper::columnHeader,
                .emptyIcon = QStringLiteral("timeline"),
                .emptyIconInCircle = true,
                .emptyTitle = QStringLiteral("No Activity"),
                .emptyText = QStringLiteral("No activity found for this item"),
                .isLoading = {c, c->list.isLoading},
                .isLoadingMore = {c, c->list.isLoadingMore},
                .hasItems = bx::Bound<bool>::of(c, [](Controller* c) { return !c->list.rows().isEmpty(); })};
    }
    static CardListView* makeList(Controller* c, Card* card, Fill fill)
    {
        return paged_panel::makeList<T, Card, Controller>(
            c, [](Controller* c) { return c->list.rows(); }, [](Controller* c) { return c->list.isLoadingMore(); }, card, std::move(fill), c);
    }

    QPointer<Controller> m_controller;
};

class ActivityWidget : public GenericActivityWidget<ActivityCardListEntity, ActivityCardListData, ActivityDateGroupCard> {
public:
    struct Props {
        QString subtitle{};
        std::function<void()> onClose{};
        ActivityParams params{};
        std::optional<QString> endpoint{};
    };
    ActivityWidget(Props props, bool desktop, QWidget* parent = nullptr);

    const ActivityParams& params() const { return m_params; }

private:
    ActivityParams m_params;
};
