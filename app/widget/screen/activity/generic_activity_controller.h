#pragma once
// The paged activity log of one subject, named by up to six ids (a job card, a lead, an
// order, a profile, an access request), for the activity panel. It fetches only when at
// least one id other than the action modal is given.

#include "app/widget/screen/history/paged_panel_controller.h"

// The subject of an activity panel; every value is a text as the card gave it.
struct ActivityParams {
    std::optional<QString> activityId{};
    std::optional<QString> actionModal{};
    std::optional<QString> jobsheetId{};
    std::optional<QString> leadId{};
    std::optional<QString> orderId{};
    std::optional<QString> profileId{};
    bool operator==(const ActivityParams&) const = default;
};

template<class R, class T>
class GenericActivityController : public PagedPanelController<R, T> {
    using Base = PagedPanelController<R, T>;

public:
    static constexpr bool kSessionScoped = true;

    using BodyBuilder = std::function<nlohmann::ordered_json(const ActivityParams& params, int page)>;

    GenericActivityController(typename Base::Functions functions, BodyBuilder buildBody, QObject* parent = nullptr)
        : Base(std::move(functions), QStringLiteral("Activity data fetched. Count: "), QStringLiteral("Error fetching activity data: "), parent),
          m_buildBody(std::move(buildBody))
    {
    }

    const ActivityParams& params() const { return m_params; }

    // Stores all six (a missing one clears its value; another subject empties the list first)
    // and fetches the first page.
    QCoro::Task<void> setActivityParamsAndFetch(ActivityParams params)
    {
        if (!(params == m_params))
            this->startNewSubject();
        m_params = std::move(params);
        co_await fetchActivityData();
    }

    // Page 1 of the stored subject.
    QCoro::Task<void> fetchActivityData() { return this->list.reload(); }

protected:
    bool canFetch() const override
    {
        return m_params.activityId || m_params.jobsheetId || m_params.leadId || m_params.orderId || m_params.profileId;
    }
    nlohmann::ordered_json bodyFor(int page) const override
    {
        return m_buildBody ? m_buildBody(m_params, page) : nlohmann::ordered_json::object();
    }

private:
    BodyBuilder m_buildBody;
    ActivityParams m_params;
};
