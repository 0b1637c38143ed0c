#pragma once
// The page of the book reports (cash and bank book, journal, registers): on a wide window the
// desktop list frame in its full-page form (search, the preset control and an optional
// "Filter" button, the totals and charts as its header, the table, an optional side panel);
// on a narrow one the app bar, the search and preset row, the totals and charts, and the cards
// of one list model, paged near the end. Crossing 760 pixels builds the other layout from the
// same controller: nothing is asked of the server again.
//
//   auto* page = new BookReportLayout({.title = "Bank Report", .owner = c, .searchText = {c, c->searchText}, ...,
//       .buildHeader = [c](bool wide) { return new BookReportHeader(c, readTotals, wide); },
//       .buildTable = [model] { return new GenericWebTable<Row>({.items = model, ...}); },
//       .buildCards = [model] { ... CardListView ... }});

#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>

class CardListView;
class GenericAccountMobileCard;
class CustomAppBar;
class EmptyStateWidget;
class GenericSearchFilterRow;
class QScrollArea;
class QVBoxLayout;
class ScrollController;
class ScrollToLoadSpinner;
class SmoothScrollWrapper;
class WebListLayout;
namespace bx {
template <class Row>
class RxListModel;
}

// One totals card above a book.
struct BookStat {
    QColor color;
    QString icon;
    QString title;
    QString value;
    friend bool operator==(const BookStat&, const BookStat&) = default;
};

// What a book's two chart cards show.
struct BookCharts {
    QString donutTitle;
    QString donutSubtitle;
    QList<ChartItem> donut;
    QString centerTitle;
    QString centerValue;
    QString barsTitle;
    QString barsSubtitle;
    QList<ChartItem> bars;
    QString noBarsText; // shown in place of the bars when there are none
    friend bool operator==(const BookCharts&, const BookCharts&) = default;
};

// The header of a book: the totals cards, then the charts; each part only when it is shown.
struct BookHeaderState {
    bool statsShown = false;
    QList<BookStat> stats;
    // The register's cards: 140 wide, showing the plain number.
    bool plainCards = false;
    // On a narrow window the cards share the row instead of scrolling sideways (the journal's).
    bool narrowShares = false;
    bool chartsShown = false;
    BookCharts charts;
    friend bool operator==(const BookHeaderState&, const BookHeaderState&) = default;
};

// Totals cards and charts, kept in step with `read` (run in a reaction on the controller).
// The charts stay the same widgets across updates, so a new page does not restart their grow.
class BookReportHeader : public QWidget {
    Q_OBJECT
public:
    BookReportHeader(QObject* owner, std::function<BookHeaderState()> read, bool wide, QWidget* parent = nullptr);

    const BookHeaderState& state() const { return m_state; }
    QWidget* statsRow() const { return m_stats; }
    ReportChartCard* donutCard() const { return m_donutCard; }
    ReportChartCard* barsCard() const { return m_barsCard; }
    ReportDonutChart* donut() const { return m_donut; }
    ReportBarChart* bars() const { return m_bars; }
    // The text shown in place of the bars, or "" while the bars show.
    QString noBarsText() const;

    // The donut card's "₹" centre line and the series of the bars, as the charts get them.
    static QList<ChartItem> topFive(const QList<std::pair<QString, double>>& sums, const QList<QRgb>& colors);
    // Sums per trimmed name, names empty after the trim skipped, largest first (ties keep the
    // first seen first).
    static QList<std::pair<QString, double>> sumByName(const QList<std::pair<QString, double>>& values);

private:
    void apply(const BookHeaderState& state);

    bool m_wide;
    BookHeaderState m_state;
    bool m_applied = false;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_statsHolder = nullptr;
    QWidget* m_stats = nullptr;
    QWidget* m_chartsRow = nullptr;
    ReportChartCard* m_donutCard = nullptr;
    ReportChartCard* m_barsCard = nullptr;
    ReportDonutChart* m_donut = nullptr;
    ReportBarChart* m_bars = nullptr;
    class QLabel* m_noBars = nullptr;
    class QStackedWidget* m_barsStack = nullptr;
};

class BookReportLayout : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title;
        QObject* owner = nullptr; // the controller; read only while it lives
        // The search and preset row.
        bx::BoundField<QString> searchText{};
        std::function<void(const QString&)> onSearch{};
        bx::Bound<QString> preset{};
        bx::Bound<std::optional<QDate>> startDate{};
        bx::Bound<std::optional<QDate>> endDate{};
        std::function<void(const QString&)> onPreset{};
        std::function<void(QDate, QDate)> onRange{};
        std::function<void()> onClearRange{};
        // The "Filter" button (both layouts), active while `filterActive`.
        bool showFilter = false;
        bx::Bound<bool> filterActive{};
        std::function<void()> onFilterTap{};
        // The list's state.
        bx::Bound<bool> isLoading{};
        bx::Bound<bool> isLoadingMore{};
        bx::Bound<bool> isEmpty{};
        bx::Bound<bool> hasMore{};
        // Narrow: the filtered empty text shows while this holds (a search or a start date).
        bx::Bound<bool> narrowFiltered{};
        QString emptyTitle;
        // Narrow: the unfiltered empty text, when it differs from the desktop's.
        std::optional<QString> narrowEmptyTitle{};
        QString narrowFilteredText;
        QString wideFilteredText; // while a search text is set
        std::function<void()> onLoadMore{};
        std::function<QCoro::Task<void>()> onRefresh{};
        // Narrow: ask the next page within this many pixels of the end, besides the wrapper's.
        std::optional<int> narrowLoadMoreDistance{};
        // Built anew for each layout.
        std::function<QWidget*(bool wide)> buildHeader{};
        std::function<QWidget*()> buildTable{};
        std::function<CardListView*()> buildCards{};
        // Wide only: the panel beside the table while `sidePanelShown`.
        std::function<QWidget*()> buildSidePanel{};
        bx::Bound<bool> sidePanelShown{};
        // Wide: Escape while the side panel shows.
        std::function<void()> onCloseSidePanel{};
    };

    // The props of a book over a report query controller: its search, its period (a label
    // that names no preset does nothing: "Custom Range" comes through the range), its pages,
    // F5 and the books' empty texts. `what` names the runs ("journal" → "journal preset"); the
    // caller adds its builders and what differs.
    template <class C>
    static Props bookProps(QString title, C* c, const QString& what);
    // The frame, made from `props`, filling the whole of `screen`.
    static BookReportLayout* fillScreen(QWidget* screen, Props props);
    // A book's narrow cards over `model`: each filled from `card(row)` while `screen` lives; a
    // tap or Enter on one runs `onTap(row)` (nullptr: the cards take none).
    // A card's "View" menu, opened as its button ("genericActionMenu") is pressed, where the card
    // shows it (the card itself is only painted), in place of the one opened before (held in
    // `open`): it runs what `viewOf(row)` gives, and does not open when that is empty.
    template <class Row>
    static void viewMenuOnCards(QObject* screen, CardListView* list, bx::RxListModel<Row>* model, QPointer<QWidget>& open, const QString& name,
                                std::function<std::function<void()>(const Row&)> viewOf);
    template <class Row, class Card, class Tap = std::nullptr_t>
    static CardListView* bookCards(QObject* screen, bx::RxListModel<Row>* model, Card card, Tap onTap = nullptr, int bottomPadding = 16);

    static constexpr int kWidePagingEdge = 200;

    explicit BookReportLayout(Props props, QWidget* parent = nullptr);
    ~BookReportLayout() override;

    bool isDesktop() const { return m_desktop; }
    WebListLayout* webFrame() const { return m_frame; }
    CardListView* cardList() const { return m_cards; }
    QWidget* table() const { return m_table; }
    QWidget* header() const { return m_header; }
    QWidget* sidePanel() const { return m_side; }
    GenericSearchFilterRow* filterRow() const { return m_filterRow; }
    EmptyStateWidget* narrowEmpty() const { return m_empty; }
    ScrollToLoadSpinner* narrowLoading() const { return m_loading; }
    ScrollToLoadSpinner* narrowLoadingMore() const { return m_more; }
    ScrollController* scrollController() const { return m_scroll; }
    // The wide page's scroll view (nullptr on a narrow window).
    QScrollArea* wideScroll() const;
    // The text the empty state shows now, in either layout.
    QString emptyText() const;
    bool emptyShown() const;

    // Fills a list's drawn card. Its new body is reparented into it, which hides it; shown
    // again it counts in the card's height (the card itself is only ever painted).
    template <class Props>
    static void fillCard(GenericAccountMobileCard* card, Props props);

    // A view shown in place of the report on a wide window (a PDF viewer); null clears it.
    void setInlineView(QWidget* view);
    QWidget* inlineView() const { return m_inline; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    static void openCardMenu(CardListView* list, int row, QPointer<QWidget>& open, const QString& name, std::function<void()> onView);
    void build();
    QWidget* buildWide();
    QWidget* buildNarrow();
    GenericSearchFilterRow* makeFilterRow(bool wide);
    void onWideScroll();
    void onNarrowScroll();
    void placeInline();
    void focusSearchSoon();

    Props m_props;
    bool m_desktop = false;
    bool m_built = false;
    QVBoxLayout* m_root = nullptr;
    ScrollController* m_scroll = nullptr;
    ScrollController* m_narrowScroll = nullptr;
    QWidget* m_body = nullptr;
    WebListLayout* m_frame = nullptr;
    CardListView* m_cards = nullptr;
    QWidget* m_table = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_side = nullptr;
    GenericSearchFilterRow* m_filterRow = nullptr;
    EmptyStateWidget* m_empty = nullptr;
    ScrollToLoadSpinner* m_loading = nullptr;
    ScrollToLoadSpinner* m_more = nullptr;
    QPointer<QWidget> m_inline;
};

#include "app/core/date_preset_helper.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "platform/state/async.h"
#include "platform/state/rx_list_model.h"

#include <type_traits>

template <class Row>
void BookReportLayout::viewMenuOnCards(QObject* screen, CardListView* list, bx::RxListModel<Row>* model, QPointer<QWidget>& open, const QString& name,
                                       std::function<std::function<void()>(const Row&)> viewOf)
{
    const QPointer<QObject> alive(screen);
    QPointer<QWidget>* held = &open;
    QObject::connect(list, &CardListView::cardChildClicked, list, [alive, list, model, held, name, viewOf](int row, const QString& child) {
        if (!alive || row < 0 || row >= model->rowCount() || child != QLatin1String("genericActionMenu"))
            return;
        if (std::function<void()> view = viewOf(model->at(row)))
            openCardMenu(list, row, *held, name, std::move(view));
    });
}

template <class Row, class Card, class Tap>
CardListView* BookReportLayout::bookCards(QObject* screen, bx::RxListModel<Row>* model, Card card, Tap onTap, int bottomPadding)
{
    auto* list = new CardListView({.sidePadding = 0, .topPadding = 4, .bottomPadding = bottomPadding, .spacing = 10});
    list->setObjectName(QStringLiteral("reportCards"));
    const QPointer<QObject> alive(screen);
    list->showRows(model, new GenericAccountMobileCard, [alive, card](GenericAccountMobileCard* view, const Row& row, bool) {
        if (alive)
            fillCard(view, card(row));
    });
    if constexpr (!std::is_same_v<Tap, std::nullptr_t>) {
        const auto tap = [alive, model, onTap](int row) {
            if (alive && row >= 0 && row < model->rowCount())
                onTap(model->at(row));
        };
        QObject::connect(list, &CardListView::rowClicked, list, tap);
        QObject::connect(list, &CardListView::rowActivated, list, tap);
    }
    return list;
}

template <class C>
BookReportLayout::Props BookReportLayout::bookProps(QString title, C* c, const QString& what)
{
    const QPointer<C> alive(c);
    Props props{.title = std::move(title),
                .owner = c,
                .searchText = {c, c->searchText},
                .onSearch = [alive](const QString& text) {
                    if (alive)
                        alive->search(text);
                },
                .isLoading = {c, c->isLoading},
                .isLoadingMore = {c, c->isLoadingMore},
                .isEmpty = bx::Bound<bool>::of(c, [](C* c) { return c->query.rows().isEmpty(); }),
                .hasMore = {c, c->hasMore},
                .narrowFiltered = bx::Bound<bool>::of(c, [](C* c) { return !c->searchText().isEmpty() || c->startDate().has_value(); }),
                .emptyTitle = QStringLiteral("No Data Found"),
                .narrowFilteredText = QStringLiteral("No Data found"),
                .wideFilteredText = QStringLiteral("No records matching your search"),
                .onLoadMore = [alive, what] {
                    if (alive)
                        bx::startDetached(alive->loadMore(), what + QStringLiteral(" next page"));
                },
                .onRefresh = [alive]() { return alive ? alive->fetchReport(true) : bx::finishedTask(); },
                .narrowLoadMoreDistance = 300};
    report_kit::bindPeriod(props, c, what);
    props.onPreset = [choose = props.onPreset](const QString& label) {
        if (label != DatePresets::customRange && DatePresets::labels().contains(label))
            choose(label);
    };
    return props;
}

template <class Props>
void BookReportLayout::fillCard(GenericAccountMobileCard* card, Props props)
{
    card->setProps(std::move(props));
    for (QWidget* part : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        part->setVisible(true);
}
