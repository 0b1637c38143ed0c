// 10,000 rows served in pages of 10 into one list query and the list model under a card
// list view: scrolling to the end loads every page, each page inserts only its own rows and
// makes no widget, and the first paint after the last page is quick.

#include "app/controllers/list_query.h"
#include "app/models/entity/lead_list_entity.h"
#include "app/widget/list/card_list_view.h"
#include "platform/state/rx_list_model.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace bx::test;
using nlohmann::ordered_json;
using Query = ListQuery<LeadListLeads>;

constexpr int kRows = 10000;
constexpr int kPageSize = 10;
// The division is exact, so each of the 1000 pages is full and the inserts can be checked for ten
// rows each.
constexpr int kPages = kRows / kPageSize;

// Counts LeadCard constructions; the test sets it to 0 just before it hands its one card to the
// view.
int cardsMade = 0;

class LeadCard final : public QWidget {
public:
    LeadCard()
    {
        ++cardsMade;
        auto* column = new QVBoxLayout(this);
        m_name = new QLabel(this);
        column->addWidget(m_name);
    }
    void setRow(const LeadListLeads& row) { m_name->setText(row.name.value_or(QString())); }
    QString name() const { return m_name->text(); }

private:
    QLabel* m_name;
};

class ListQueryScrollTest : public ApiTest {};

TEST_F(ListQueryScrollTest, TenThousandRowsInPagesOfTenLoadEveryPageAndEachAppendInsertsOnlyItsRows)
{
    server.handle("POST", "lead_list", [](const ReceivedRequest& request) {
        const int p = request.json().value("page", 1);
        ordered_json rows = ordered_json::array();
        for (int i = 0; i < kPageSize; ++i) {
            // Page 1 gives ids 1 to 10 and page 1000 gives (1000 - 1) * 10 + 1 = 9991 up to 10000.
            // No id comes twice, so the query has no repeated row to skip when it appends.
            const int id = (p - 1) * kPageSize + i + 1;
            rows.push_back({{"id", id}, {"name", "Lead " + std::to_string(id)}});
        }
        return FakeReply::json(ordered_json({{"status", 1}, {"leads", rows}, {"total_page", kPages}}).dump());
    });
    QObject owner;
    Query query(&owner, {.endpoint = [] { return QStringLiteral("lead_list"); },
                         .body = [](const Query&, int p) { return ordered_json({{"page", p}}); },
                         .rows = [](const simdjson::dom::element& reply) { return LeadListEntity::fromJson(reply).leads.value_or(QList<LeadListLeads>()); },
                         .id = [](const LeadListLeads& row) { return row.id; }});

    QWidget window;
    window.resize(400, 600);
    auto* view = new CardListView({.sidePadding = 16, .topPadding = 16, .bottomPadding = 16, .spacing = 12}, &window);
    view->setGeometry(window.rect());
    // The model holds a bare pointer to the query. The window is declared after the query and so
    // is destroyed first, taking the view and the model under it along. Two rows with the same id
    // but different names are the same row, yet not equal.
    auto* model = new bx::RxListModel<LeadListLeads>([q = &query] { return q->rows.value(); },
                                                     {.sameRow = [](const LeadListLeads& a, const LeadListLeads& b) { return a.id == b.id; },
                                                      .equal = [](const LeadListLeads& a, const LeadListLeads& b) { return a.id == b.id && a.name == b.name; }},
                                                     view);
    cardsMade = 0;
    view->showRows(model, new LeadCard, [](LeadCard* card, const LeadListLeads& row, bool) { card->setRow(row); });
    std::vector<int> inserted;
    // Connected before the first load so that page one is counted too. Both ends are inclusive:
    // rows 10 to 19 give 19 - 10 + 1 = 10.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) { inserted.push_back(last - first + 1); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    run(query.reload());
    // Counted after page one, so widgets made for showing the first rows are not taken for widgets
    // made per page.
    const int widgets = window.findChildren<QWidget*>().size();
    // Scroll to the end; at the end the next page is asked, as the list's load-more does.
    QScrollBar* bar = view->verticalScrollBar();
    // Starts at 1 for the reload above; 999 calls of loadMore bring it to 1000.
    int asked = 1;
    QElapsedTimer lastPaint;
    while (query.hasMore.peek()) {
        view->scrollToBottom();
        QCoreApplication::processEvents();
        // The view must have followed the rows added so far: the bar has to stand within one
        // viewport height of its end before the next page is asked.
        ASSERT_GE(bar->value(), bar->maximum() - view->viewport()->height()) << "page " << asked;
        run(query.loadMore());
        ++asked;
        if (!query.hasMore.peek()) {
            // The last page is in: time until the view has painted the end of the list.
            view->cardDelegate()->resetPaintCount();
            lastPaint.start();
            view->scrollToBottom();
            ASSERT_TRUE(waitUntil([&] { return view->cardDelegate()->paintCount() > 0; }));
        }
        // This also ends the loop if the has-more flag stayed up: asked reaches 1000 in a good
        // run, and 1002 fails here.
        ASSERT_LE(asked, kPages + 1) << "a page asked past the last";
    }
    const qint64 paintMs = lastPaint.elapsed();
    std::printf("[ figure ] first paint after the last of %d pages: %lld ms\n", kPages, static_cast<long long>(paintMs));

    EXPECT_EQ(asked, kPages);
    EXPECT_EQ(server.requestsTo("/api/lead_list").size(), size_t(kPages));
    ASSERT_EQ(model->rowCount(), kRows);
    EXPECT_EQ(model->at(kRows - 1).name.value_or(QString()), QStringLiteral("Lead 10000"));
    EXPECT_EQ(model->resetCount(), 0) << "no page reset the model";
    ASSERT_EQ(inserted.size(), size_t(kPages)) << "one insert per page";
    for (size_t i = 0; i < inserted.size(); ++i)
        ASSERT_EQ(inserted[i], kPageSize) << "page " << i + 1;
    EXPECT_EQ(cardsMade, 1) << "one card draws every row";
    EXPECT_EQ(window.findChildren<QWidget*>().size(), widgets) << "no widget made per page";
    EXPECT_LT(paintMs, 50);
}

} // namespace
