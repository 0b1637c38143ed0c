// A paged list query under a card list view in the smooth scroll wrapper, on the manual clock,
// each further page answered 300 ms after it was asked: a view at rest near its end gets every
// page without being scrolled, one page per load-more interval.

#include "app/controllers/list_query.h"
#include "app/models/entity/lead_list_entity.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/state/rx_list_model.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace bx::test;
using nlohmann::ordered_json;
using Query = ListQuery<LeadListLeads>;

constexpr int kPages = 8;
constexpr int kPageSize = 5;
// 5 cards of 20 px and 12 px apart: a page adds 160 px, less than the load-more distance, so
// the view left at the old end is still near the new one.
constexpr int kCardHeight = 20;

class ShortCard final : public QWidget {
public:
    ShortCard()
    {
        setFixedHeight(kCardHeight);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_name = new QLabel(this);
        column->addWidget(m_name);
    }
    void setRow(const LeadListLeads& row) { m_name->setText(row.name.value_or(QString())); }

private:
    QLabel* m_name;
};

class LoadMoreAtRestTest : public ApiTest {
protected:
    // Pages 2 and on wait at their gate until the test opens it.
    std::array<std::shared_ptr<ReplyGate>, kPages + 1> gates{};

    void serveLeads()
    {
        for (auto& gate : gates)
            gate = std::make_shared<ReplyGate>();
        gates[1]->open();
        // The gates by value: a request still coming in while the test is torn down must not
        // reach into the fixture.
        server.handle("POST", "lead_list", [gates = gates](const ReceivedRequest& request) {
            const int p = request.json().value("page", 1);
            ordered_json rows = ordered_json::array();
            for (int i = 0; i < kPageSize; ++i) {
                const int id = (p - 1) * kPageSize + i + 1;
                rows.push_back({{"id", id}, {"name", "Lead " + std::to_string(id)}});
            }
            const FakeReply reply = FakeReply::json(ordered_json({{"status", 1}, {"leads", rows}, {"total_page", kPages}}).dump());
            return p >= 1 && p <= kPages ? reply.heldBy(gates[size_t(p)]) : reply;
        });
    }

    std::vector<int> pagesAsked() const
    {
        std::vector<int> pages;
        for (const ReceivedRequest& r : server.requestsTo("/api/lead_list"))
            pages.push_back(r.json().value("page", 1));
        return pages;
    }
};

TEST_F(LoadMoreAtRestTest, AViewAtRestNearItsEndGetsEveryPageOneIntervalApartWithoutAScroll)
{
    serveLeads();
    QObject owner;
    Query query(&owner, {.endpoint = [] { return QStringLiteral("lead_list"); },
                         .body = [](const Query&, int p) { return ordered_json({{"page", p}}); },
                         .rows = [](const simdjson::dom::element& reply) { return LeadListEntity::fromJson(reply).leads.value_or(QList<LeadListLeads>()); },
                         .id = [](const LeadListLeads& row) { return row.id; }});

    QWidget window;
    window.resize(400, 300);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* view = new CardListView({.sidePadding = 16, .topPadding = 16, .bottomPadding = 16, .spacing = 12});
    auto* model = new bx::RxListModel<LeadListLeads>([q = &query] { return q->rows.value(); },
                                                     {.sameRow = [](const LeadListLeads& a, const LeadListLeads& b) { return a.id == b.id; },
                                                      .equal = [](const LeadListLeads& a, const LeadListLeads& b) { return a.id == b.id && a.name == b.name; }},
                                                     view);
    view->showRows(model, new ShortCard, [](ShortCard* card, const LeadListLeads& row, bool) { card->setRow(row); });
    ScrollController scroll;
    // Each call notes the clock and whether a page was loading then.
    std::vector<qint64> askedAt;
    int askedWhileLoading = 0;
    column->addWidget(new SmoothScrollWrapper({.child = view, .scrollController = &scroll,
                                               .onLoadMore = [&] {
                                                   if (query.isLoading.peek() || query.isLoadingMore.peek())
                                                       ++askedWhileLoading;
                                                   askedAt.push_back(clock.clock.nowMs());
                                                   bx::startDetached(query.loadMore(), QStringLiteral("next page"));
                                               },
                                               .isLoading = {&owner, query.isLoading},
                                               .isLoadingMore = {&owner, query.isLoadingMore}}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const qint64 start = clock.clock.nowMs();
    run(query.reload());
    ASSERT_EQ(model->rowCount(), kPageSize);
    // Drives the clock in frames; a page is answered 300 ms after it was asked, and the test
    // waits for its rows before time goes on. Nothing scrolls the view but the wrapper.
    std::vector<qint64> answeredAt;
    size_t seen = 0;
    for (int frame = 0; frame < 2000 && query.hasMore.peek(); ++frame) {
        clock.clock.advance(10);
        QCoreApplication::processEvents();
        ASSERT_EQ(askedWhileLoading, 0) << "asked while a page loads";
        if (askedAt.size() > seen) {
            seen = askedAt.size();
            ASSERT_TRUE(server.waitForRequests(seen + 1)) << "page " << seen + 1 << " was not sent";
        }
        const int loading = query.page.peek() + 1;
        if (query.isLoadingMore.peek() && loading <= kPages && !gates[size_t(loading)]->isOpen() && !askedAt.empty()
            && clock.clock.nowMs() - askedAt.back() >= 300) {
            gates[size_t(loading)]->open();
            ASSERT_TRUE(waitUntil([&] { return !query.isLoadingMore.peek(); })) << "page " << loading << " never came";
            answeredAt.push_back(clock.clock.nowMs());
            QCoreApplication::processEvents();
        }
    }
    ASSERT_FALSE(query.hasMore.peek()) << "the list stopped asking after page " << query.page.peek();
    EXPECT_EQ(model->rowCount(), kPages * kPageSize);
    EXPECT_EQ(model->at(kPages * kPageSize - 1).name.value_or(QString()), QStringLiteral("Lead 40"));

    std::vector<int> expected;
    for (int p = 1; p <= kPages; ++p)
        expected.push_back(p);
    EXPECT_EQ(pagesAsked(), expected) << "every page once, in order";
    ASSERT_EQ(askedAt.size(), size_t(kPages - 1));
    // The first page's flag coming down asks for page 2 at once; every later page is asked
    // when the interval since the previous ask ends (300 ms after its answer is not enough).
    EXPECT_LE(askedAt[0] - start, 10);
    for (size_t i = 1; i < askedAt.size(); ++i)
        EXPECT_EQ(askedAt[i] - askedAt[i - 1], SmoothScrollWrapper::kLoadMoreIntervalMs) << "page " << i + 2;
    ASSERT_EQ(answeredAt.size(), size_t(kPages - 1));
    EXPECT_EQ(answeredAt[0] - askedAt[0], 300);

    // At the end of a list without more, the wrapper asks once and then rests.
    clock.clock.advance(10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(pagesAsked().size(), size_t(kPages));
    EXPECT_LE(askedAt.size(), size_t(kPages));
}

TEST_F(LoadMoreAtRestTest, AViewScrolledAwayFromTheEndAsksForNothingWhenTheIntervalEnds)
{
    serveLeads();
    for (auto& gate : gates)
        gate->open();
    QObject owner;
    Query query(&owner, {.endpoint = [] { return QStringLiteral("lead_list"); },
                         .body = [](const Query&, int p) { return ordered_json({{"page", p}}); },
                         .rows = [](const simdjson::dom::element& reply) { return LeadListEntity::fromJson(reply).leads.value_or(QList<LeadListLeads>()); },
                         .id = [](const LeadListLeads& row) { return row.id; }});
    QWidget window;
    window.resize(400, 300);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* view = new CardListView({.sidePadding = 16, .topPadding = 16, .bottomPadding = 16, .spacing = 12});
    auto* model = new bx::RxListModel<LeadListLeads>([q = &query] { return q->rows.value(); },
                                                     {.sameRow = [](const LeadListLeads& a, const LeadListLeads& b) { return a.id == b.id; }}, view);
    view->showRows(model, new ShortCard, [](ShortCard* card, const LeadListLeads& row, bool) { card->setRow(row); });
    ScrollController scroll;
    int asked = 0;
    column->addWidget(new SmoothScrollWrapper({.child = view, .scrollController = &scroll,
                                               .onLoadMore = [&] {
                                                   ++asked;
                                                   bx::startDetached(query.loadMore(), QStringLiteral("next page"));
                                               },
                                               .isLoading = {&owner, query.isLoading},
                                               .isLoadingMore = {&owner, query.isLoadingMore}}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    run(query.reload());
    // Pages come at once until the content passes the view by more than the distance.
    for (int frame = 0; frame < 400 && query.page.peek() < 4; ++frame) {
        clock.clock.advance(10);
        ASSERT_TRUE(waitForReplies());
        QCoreApplication::processEvents();
    }
    ASSERT_GE(query.page.peek(), 4);
    ASSERT_TRUE(waitForReplies());
    QCoreApplication::processEvents();
    // The glide to the end that the page started is over, and the interval is not.
    clock.clock.advance(SmoothScrollWrapper::kScrollToEndDelayMs + SmoothScrollWrapper::kScrollToEndMs);
    QCoreApplication::processEvents();
    // Scrolled to the top within the interval: when it ends nothing is asked.
    scroll.jumpTo(0);
    const int before = asked;
    const size_t requests = pagesAsked().size();
    clock.clock.advance(5000);
    ASSERT_TRUE(waitForReplies());
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, before);
    EXPECT_EQ(pagesAsked().size(), requests);
    EXPECT_GT(view->verticalScrollBar()->maximum(), SmoothScrollWrapper::kLoadMoreDistance);
    // Back at the end: the next page.
    scroll.jumpTo(view->verticalScrollBar()->maximum());
    EXPECT_EQ(asked, before + 1);
    EXPECT_TRUE(server.waitForRequests(requests + 1));
}

} // namespace

namespace {

// A list whose rows view is built after its first page came, or kept behind a spinner page
// while it came and the flags went down: when the view shows, near its end, the next page is
// asked for without a scroll.
TEST_F(LoadMoreAtRestTest, AViewBuiltOrShownAfterItsFirstPageCameAsksForTheNextWithoutAScroll)
{
    for (const bool builtLate : {true, false}) {
        SCOPED_TRACE(builtLate ? "built after the first page" : "shown after the first page");
        server.clearRequests();
        serveLeads();
        for (auto& gate : gates)
            gate->open();
        QObject owner;
        Query query(&owner, {.endpoint = [] { return QStringLiteral("lead_list"); },
                             .body = [](const Query&, int p) { return ordered_json({{"page", p}}); },
                             .rows = [](const simdjson::dom::element& reply) { return LeadListEntity::fromJson(reply).leads.value_or(QList<LeadListLeads>()); },
                             .id = [](const LeadListLeads& row) { return row.id; }});
        QWidget window;
        window.resize(400, 300);
        auto* stack = new QStackedLayout(&window);
        auto* spinner = new QLabel(QStringLiteral("Loading"));
        stack->addWidget(spinner);
        ScrollController scroll;
        int asked = 0;
        auto* view = new CardListView({.sidePadding = 16, .topPadding = 16, .bottomPadding = 16, .spacing = 12});
        auto* model = new bx::RxListModel<LeadListLeads>([q = &query] { return q->rows.value(); },
                                                         {.sameRow = [](const LeadListLeads& a, const LeadListLeads& b) { return a.id == b.id; }}, view);
        view->showRows(model, new ShortCard, [](ShortCard* card, const LeadListLeads& row, bool) { card->setRow(row); });
        const auto wrap = [&] {
            return new SmoothScrollWrapper({.child = view, .scrollController = &scroll,
                                            .onLoadMore = [&] {
                                                ++asked;
                                                bx::startDetached(query.loadMore(), QStringLiteral("next page"));
                                            },
                                            .isLoading = {&owner, query.isLoading},
                                            .isLoadingMore = {&owner, query.isLoadingMore}});
        };
        if (!builtLate)
            stack->addWidget(wrap());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        run(query.reload());
        ASSERT_TRUE(waitForReplies());
        clock.clock.advance(10);
        QCoreApplication::processEvents();
        ASSERT_EQ(model->rowCount(), kPageSize);
        EXPECT_EQ(asked, 0) << "a view out of sight asks for nothing";

        if (builtLate)
            stack->addWidget(wrap());
        stack->setCurrentIndex(1);
        for (int frame = 0; frame < 10 && asked == 0; ++frame) {
            clock.clock.advance(10);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(asked, 1);
        ASSERT_TRUE(server.waitForRequests(2));
        EXPECT_EQ(pagesAsked(), (std::vector<int>{1, 2}));
        ASSERT_TRUE(waitForReplies());
        QCoreApplication::processEvents();
        EXPECT_EQ(model->rowCount(), 2 * kPageSize);
    }
}

} // namespace
