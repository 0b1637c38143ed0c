#pragma once
// The paged past job cards of one subject (a vehicle or a customer), for the history panel.
// The views configure it with the endpoint, the body, the reply parser and the item
// extractor; without a history id it sends nothing.

#include "app/widget/screen/history/paged_panel_controller.h"

template<class R, class T>
class GenericHistoryController : public PagedPanelController<R, T> {
    using Base = PagedPanelController<R, T>;

public:
    // The signed-in user's past job cards: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    using BodyBuilder = std::function<nlohmann::ordered_json(const QString& historyId, int page)>;

    GenericHistoryController(typename Base::Functions functions, BodyBuilder buildBody, QObject* parent = nullptr)
        : Base(std::move(functions), QStringLiteral("History data fetched. Count: "), QStringLiteral("Error fetching history data: "), parent),
          m_buildBody(std::move(buildBody))
    {
    }

    const std::optional<QString>& historyId() const { return m_historyId; }

    // Stores the id (another id empties the list first) and fetches its first page.
    QCoro::Task<void> setHistoryIdAndFetch(std::optional<QString> historyId)
    {
        if (historyId != m_historyId)
            this->startNewSubject();
        m_historyId = std::move(historyId);
        co_await fetchHistoryData();
    }

    // Page 1 of the stored id.
    QCoro::Task<void> fetchHistoryData() { return this->list.reload(); }

protected:
    bool canFetch() const override { return m_historyId.has_value(); }
    nlohmann::ordered_json bodyFor(int page) const override
    {
        return m_buildBody ? m_buildBody(*m_historyId, page) : nlohmann::ordered_json::object();
    }

private:
    BodyBuilder m_buildBody;
    std::optional<QString> m_historyId;
};
