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

#include "app/api/server_call.h"
#include "app/utils/logger_helper.h"
#include "app/widget/controller/paged_generation.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <optional>

namespace paged_panel {

// A reply taken as it came; the panel's own parser reads it afterwards.
struct AnyObjectReply {
    static AnyObjectReply fromJson(const simdjson::dom::element&) { return {}; }
};

// Reads `body` with `parse`; throws bx::json::DecodeError (or the parser's error) on failure.
void readWith(const QByteArray& body, const std::function<void(const simdjson::dom::element&)>& parse);

} // namespace paged_panel

template<class R, class T>
class PagedPanelController : public QObject {
public:
    struct Functions {
        std::function<QString()> getEndpoint{};
        std::function<R(const simdjson::dom::element&)> parseResponse{};
        std::function<QList<T>(const R&)> getItems{};
    };

    bx::Rx<std::optional<R>> response;
    bx::Rx<QList<T>> items;
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isLoadingMore{false};
    bx::Rx<int> currentPage{1};
    bx::Rx<bool> hasMore{true};

    const Functions& functions() const { return m_functions; }

    // Page 1 again without the full-panel spinner: the rows on screen stay until it lands.
    QCoro::Task<void> refreshAllData()
    {
        hasMore.set(true);
        currentPage.set(1);
        co_await fetchPage(1, true, true);
    }

    // The next page, unless one is on its way or the last one came back empty.
    QCoro::Task<void> loadMoreData()
    {
        if (isLoadingMore.peek() || !hasMore.peek())
            co_return;
        co_await fetchPage(currentPage.peek() + 1, false, true);
    }

protected:
    explicit PagedPanelController(Functions functions, QObject* parent = nullptr)
        : QObject(parent), m_functions(std::move(functions))
    {
    }

    // Whether the stored subject allows a request; the body of `page`.
    virtual bool canFetch() const = 0;
    virtual nlohmann::ordered_json bodyFor(int page) const = 0;
    virtual QString fetchedLine() const = 0;
    virtual QString errorLine() const = 0;

    // Another subject: its rows go now and every reply still on its way is dropped.
    void startNewSubject()
    {
        m_pages.reset();
        items.set({});
        response.set(std::nullopt);
        hasMore.set(true);
        currentPage.set(1);
    }

    QCoro::Task<void> fetchPage(int page, bool reset, bool silent)
    {
        if (!canFetch())
            co_return;
        const bool further = page != 1 && !reset;
        const quint64 ticket = further ? m_pages.startFurtherPage() : m_pages.startFirstPage();
        // Each flag stays up while any load that raised it runs, a dropped one included.
        std::optional<bx::LoadingCount::Hold> more;
        std::optional<bx::LoadingCount::Hold> first;
        if (further)
            more.emplace(m_moreLoads.start());
        else if (!silent)
            first.emplace(m_firstLoads.start());

        const auto reply = co_await serverCall<paged_panel::AnyObjectReply>(
            this, {.endpoint = m_functions.getEndpoint ? m_functions.getEndpoint() : QString(), .body = bodyFor(page)});
        // A newer subject or first page owns the list and the flags now.
        if (!m_pages.isCurrent(ticket))
            co_return;
        if (reply.ok()) {
            try {
                std::optional<R> parsed;
                paged_panel::readWith(reply.bodyBytes(), [&](const simdjson::dom::element& root) { parsed.emplace(m_functions.parseResponse(root)); });
                QList<T> pageItems = m_functions.getItems ? m_functions.getItems(*parsed) : QList<T>();
                const bool any = !pageItems.isEmpty();
                response.set(std::move(parsed));
                if (page == 1 || reset)
                    items.set(std::move(pageItems));
                else
                    items.update([&](QList<T>& held) { held.append(pageItems); });
                hasMore.set(any);
                currentPage.set(page);
                AppLogger::d(fetchedLine() + QString::number(items.peek().size()));
            } catch (const std::exception& e) {
                AppLogger::e(errorLine() + QString::fromUtf8(e.what()));
            }
        } else if (reply.threw()) {
            AppLogger::e(errorLine() + reply.errorText());
        }
    }

private:
    Functions m_functions;
    PagedGeneration m_pages;
    bx::LoadingCount m_firstLoads{isLoading};
    bx::LoadingCount m_moreLoads{isLoadingMore};
};
