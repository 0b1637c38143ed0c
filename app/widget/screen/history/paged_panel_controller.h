#pragma once
// The paged list behind the history and activity side panels: pages by number from 1, page 1
// (or a reset) replaces the list, a later page appends, and an empty page ends the paging. No
// page size and no `total_page` are read; failures are only logged.
//
// The panel is shared by every subject it is opened for (a vehicle, a customer, a job card):
// a new subject empties the list at once and raises the generation, and a reply for an older
// subject or generation is dropped, so one subject's rows never show under another.
//
// Derived controllers give the four functions and decide when a fetch may run at all.

#include "app/controllers/list_query.h"
#include "platform/state/rx.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

template<class R, class T>
class PagedPanelController : public QObject {
public:
    struct Functions {
        std::function<QString()> getEndpoint{};
        std::function<R(const simdjson::dom::element&)> parseResponse{};
        std::function<QList<T>(const R&)> getItems{};
    };

    // The last reply that landed, as its parser read it.
    bx::Rx<std::optional<R>> response;
    // The rows, the page, has-more and the two loading flags.
    ListQuery<T> list;

    const Functions& functions() const { return m_functions; }

    // Page 1 again without the full-panel spinner: the rows on screen stay until it lands.
    QCoro::Task<void> refreshAllData() { return list.reloadSilently(); }

    // The next page, unless one is on its way or the last one came back empty.
    QCoro::Task<void> loadMoreData() { return list.loadMore(); }

protected:
    // `fetchedLine` is logged with the number of rows shown, `errorLine` before a failure.
    PagedPanelController(Functions functions, QString fetchedLine, QString errorLine, QObject* parent = nullptr)
        : QObject(parent), list(this, listConfig(std::move(fetchedLine), std::move(errorLine))), m_functions(std::move(functions))
    {
    }

    // Whether the stored subject allows a request; the body of `page`.
    virtual bool canFetch() const = 0;
    virtual nlohmann::ordered_json bodyFor(int page) const = 0;

    // Another subject: its rows go now and every reply still on its way is dropped.
    void startNewSubject()
    {
        list.reset();
        response.set(std::nullopt);
    }

private:
    // The functions are read when a page loads, never while the list is made.
    typename ListQuery<T>::Config listConfig(QString fetchedLine, QString errorLine)
    {
        return {.endpoint = [this] { return m_functions.getEndpoint ? m_functions.getEndpoint() : QString(); },
                .body = [this](const ListQuery<T>&, int page) { return bodyFor(page); },
                .rows =
                    [this](const simdjson::dom::element& root) {
                        R parsed = m_functions.parseResponse(root);
                        QList<T> items = m_functions.getItems ? m_functions.getItems(parsed) : QList<T>();
                        response.set(std::move(parsed));
                        return items;
                    },
                // No page size and no `total_page`: an empty page ends the paging.
                .hasMore = ListQuery<T>::byPageSize(1),
                .enabled = [this] { return canFetch(); },
                .errorText = std::move(errorLine),
                .loadedText = std::move(fetchedLine)};
    }

    Functions m_functions;
};
