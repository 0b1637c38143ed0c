#pragma once
// Binds one list query to a tab of the tabbed home in one call: the search field, the date
// chips, the rows, the load-more flag and the next page. The tab keeps what is its own (title,
// cards, empty texts, filters, the controller's loading flag).
//
//   GarageHomeTabConfig<Lead> tab{.title = "Inquiry", .isLoading = {c, c->isLoading}, ...};
//   bindListQuery(tab, c, c->leads);
//
// `query` belongs to `owner`: every callback reaches it only while the owner lives.

#include "app/controllers/list_query.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "platform/state/async.h"

#include <QPointer>

template <class Row, class Owner>
void bindListQuery(GarageHomeTabConfig<Row>& tab, Owner* owner, ListQuery<Row>& query)
{
    const QPointer<Owner> alive(owner);
    ListQuery<Row>* q = &query;
    tab.searchQuery = {owner, query.searchText};
    tab.selectedPresetLabel = {owner, query.preset};
    tab.filterStartDate = {owner, query.startDate};
    tab.filterEndDate = {owner, query.endDate};
    tab.items = {owner, query.rows};
    tab.isLoadingMore = {owner, query.isLoadingMore};
    tab.onSearchChanged = [alive, q](const QString& text) {
        if (alive)
            q->search(text);
    };
    tab.onPresetSelected = [alive, q](QString label) -> QCoro::Task<void> { return alive ? q->setPreset(std::move(label)) : bx::finishedTask(); };
    tab.onCustomRangeSelected = [alive, q](QDate start, QDate end) -> QCoro::Task<void> { return alive ? q->setRange(start, end) : bx::finishedTask(); };
    tab.onClearDateFilter = [alive, q]() -> QCoro::Task<void> { return alive ? q->clearRange() : bx::finishedTask(); };
    tab.onLoadMore = [alive, q] {
        if (alive)
            bx::startDetached(q->loadMore(), QStringLiteral("next page"));
    };
}
