#pragma once
// The page every accounting report stands on: its title (the desktop's page header, the narrow
// window's app bar), the search and date presets, the totals as stat cards, and the rows in the
// desktop table (wide) or as cards (narrow) over one observable list, paged as the list nears
// its end. F5 and the refresh strip reload page 1.
//
//   auto* page = makeReportPage<CashBankReportData>({.title = "Cash Report", .owner = c, .query = &c->query,
//       .totals = {{"Total Amount", {c, c->totalAmount}}}, .columns = ..., .card = ...});

#include "app/controllers/list_query.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class CardListView;
class CustomAppBar;
class EmptyStateWidget;
class GenericSearchFilterRow;
class QScrollArea;
class QVBoxLayout;
class ScrollController;
class ScrollToLoadSpinner;
class SmoothScrollWrapper;
class WebPageHeader;

// The lines of a row's narrow card.
struct ReportCardLines {
    QString title;
    QString subtitle;
    QString amount;
    QString note;
};

// One narrow card: a title and an amount on the first line, a subtitle and a note under them.
class ReportRowCard : public QWidget {
    Q_OBJECT
public:
    explicit ReportRowCard(QWidget* parent = nullptr);
    void setLines(const ReportCardLines& lines, bool focused);
    QString titleText() const;
    QString amountText() const;

private:
    class QLabel* m_title;
    class QLabel* m_subtitle;
    class QLabel* m_amount;
    class QLabel* m_note;
};

// The untyped frame; makeReportPage fills it.
class ReportPageFrame : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title;
        std::function<QCoro::Task<void>()> onRefresh{};
        std::function<void()> onLoadMore{};
        bx::Bound<bool> isLoading{};
        bx::Bound<bool> isLoadingMore{};
        bx::Bound<bool> isEmpty{};
        bx::Bound<bool> hasSearch{};
        QList<QWidget*> narrowActions{}; // the app bar's icons, taken
        // The empty state's texts: without and with a search.
        QString emptyMessage = QStringLiteral("No records found");
        QString noMatchMessage = QStringLiteral("No records match your search");
        QWidget* narrowTitle = nullptr; // shown in the app bar instead of the title; taken
        // The narrow layout's own empty texts, when they differ from the desktop's.
        std::optional<QString> narrowEmptyMessage{};
        std::optional<QString> narrowNoMatchMessage{};
        // The app bar's and the page header's back; none: back to the home's first page.
        std::function<void()> onBack{};
    };

    explicit ReportPageFrame(Props props, QWidget* parent = nullptr);
    ~ReportPageFrame() override;

    // The parts, placed once.
    void setFilterRow(QWidget* row);
    void setToolbar(QWidget* toolbar);          // beside the filters (voucher types, PDF button)
    void addStat(QWidget* card);
    void setWideBody(QWidget* table);           // in the page's scroll view
    void setNarrowBody(QAbstractScrollArea* list);

    // A view shown in place of the report on a wide window (a PDF viewer); null clears it.
    void setInlineView(QWidget* view);
    QWidget* inlineView() const { return m_inline; }

    bool isDesktopLayout() const { return m_desktop; }
    // The desktop page header (its title follows the page's when that changes).
    WebPageHeader* header() const { return m_header; }
    QScrollArea* wideScroll() const { return m_wideScroll; }
    // The wide table's scroll position; the narrow cards keep their own.
    ScrollController* scrollController() const { return m_scroll; }
    QCoro::Task<void> refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followWidth();
    void placeEmpty();
    // The desktop's keys (F5) act on this page from its first show until it goes; a table in
    // it adds its own over them.
    void registerShortcuts();

    Props m_props;
    bool m_showEmpty = false;
    EmptyStateWidget* m_narrowEmpty = nullptr;
    bool m_desktop = true;
    ScrollController* m_scroll;
    ScrollController* m_narrowScroll;
    CustomAppBar* m_bar = nullptr;
    WebPageHeader* m_header = nullptr;
    QWidget* m_report = nullptr;
    QVBoxLayout* m_reportColumn = nullptr;
    QWidget* m_filterHolder = nullptr;
    QWidget* m_stats = nullptr;
    QWidget* m_wideHolder = nullptr;
    QVBoxLayout* m_wideColumn = nullptr;
    QScrollArea* m_wideScroll = nullptr;
    SmoothScrollWrapper* m_wideWrapper = nullptr;
    QWidget* m_narrowHolder = nullptr;
    SmoothScrollWrapper* m_narrowWrapper = nullptr;
    EmptyStateWidget* m_empty = nullptr;
    ScrollToLoadSpinner* m_loading = nullptr;
    ScrollToLoadSpinner* m_more = nullptr;
    QPointer<QWidget> m_inline;
};

template <class Row>
struct ReportPageSpec {
    QString title;
    QObject* owner = nullptr; // the controller; the page reads it only while it lives
    ListQuery<Row>* query = nullptr;
    QList<std::pair<QString, bx::Bound<QString>>> totals{};
    QList<WebTableColumn<Row>> columns{};
    std::function<ReportCardLines(const Row&)> card{};
    std::function<bool(const Row&, const Row&)> sameRow{};
    std::function<void(const Row&)> onRowTap{};
    std::function<QCoro::Task<void>()> onRefresh{}; // page 1 again; the query's reload when empty
    std::function<void()> onLoadMore{};              // the query's next page when empty
    bool showSearch = true;
    bool showDatePreset = true;
    std::optional<int> minWidth{};
    QList<QWidget*> narrowActions{};
};

QWidget* buildReportFilterRow(QObject* owner, bx::BoundField<QString> search, std::function<void(const QString&)> onSearch,
                              bx::Bound<QString> preset, bx::Bound<std::optional<QDate>> start, bx::Bound<std::optional<QDate>> end,
                              std::function<void(const QString&)> onPreset, std::function<void(QDate, QDate)> onRange,
                              std::function<void()> onClear, bool showSearch, bool showDatePreset);

template <class Row>
ReportPageFrame* makeReportPage(ReportPageSpec<Row> spec, QWidget* parent = nullptr)
{
    QObject* owner = spec.owner;
    ListQuery<Row>* q = spec.query;
    const QPointer<QObject> alive(owner);
    std::function<QCoro::Task<void>()> refresh = spec.onRefresh;
    if (!refresh)
        refresh = [alive, q]() -> QCoro::Task<void> { return alive ? q->reload() : bx::finishedTask(); };
    std::function<void()> more = spec.onLoadMore;
    if (!more) {
        more = [alive, q] {
            if (alive)
                bx::startDetached(q->loadMore(), QStringLiteral("report next page"));
        };
    }
    auto* frame = new ReportPageFrame({.title = spec.title,
                                       .onRefresh = refresh,
                                       .onLoadMore = more,
                                       .isLoading = {owner, q->isLoading},
                                       .isLoadingMore = {owner, q->isLoadingMore},
                                       .isEmpty = bx::Bound<bool>::of(owner, [q](QObject*) { return q->rows().isEmpty(); }),
                                       .hasSearch = bx::Bound<bool>::of(owner, [q](QObject*) { return !q->searchText().isEmpty(); }),
                                       .narrowActions = spec.narrowActions},
                                      parent);
    frame->setFilterRow(buildReportFilterRow(
        owner, {owner, q->searchText},
        [alive, q](const QString& text) {
            if (alive)
                q->search(text);
        },
        {owner, q->preset}, {owner, q->startDate}, {owner, q->endDate},
        [alive, q](const QString& label) {
            if (alive)
                bx::startDetached(q->setPreset(label), QStringLiteral("report preset"));
        },
        [alive, q](QDate start, QDate end) {
            if (alive)
                bx::startDetached(q->setRange(start, end), QStringLiteral("report range"));
        },
        [alive, q] {
            if (alive)
                bx::startDetached(q->clearRange(), QStringLiteral("report range cleared"));
        },
        spec.showSearch, spec.showDatePreset));
    for (const auto& [title, value] : spec.totals)
        frame->addStat(new ReportStatCard(title, value, 140));

    const auto source = [alive, q] { return alive ? q->rows() : QList<Row>(); };
    auto* model = new bx::RxListModel<Row>(source, {.sameRow = spec.sameRow}, frame);
    auto* table = new GenericWebTable<Row>({.items = model, .columns = spec.columns, .onRowTap = spec.onRowTap, .minWidth = spec.minWidth});
    table->setObjectName(QStringLiteral("reportTable"));
    frame->setWideBody(table);

    auto* list = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 16, .spacing = 10});
    list->setObjectName(QStringLiteral("reportCards"));
    const auto card = spec.card;
    list->showRows(model, new ReportRowCard, [card](ReportRowCard* view, const Row& row, bool focused) {
        view->setLines(card ? card(row) : ReportCardLines{}, focused);
    });
    if (spec.onRowTap) {
        const auto tap = spec.onRowTap;
        QObject::connect(list, &CardListView::rowClicked, list, [model, tap](int row) { tap(model->at(row)); });
        QObject::connect(list, &CardListView::rowActivated, list, [model, tap](int row) { tap(model->at(row)); });
    }
    frame->setNarrowBody(list);
    return frame;
}
