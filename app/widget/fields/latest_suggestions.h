#pragma once
// The caller's half of a suggestion field that searches the server: each onSearch starts a
// fetch, and only the reply of the latest query reaches the field (a slower reply of an older
// query is dropped). While a fetch runs the field shows its spinner; a failed fetch is logged
// and leaves the list as it was.
//
//   auto* field = new ModernSuggestionField<Hsn>({... .onSearch = [&search](const QString& q) { search.search(q); }});
//   LatestSuggestions<Hsn> search(field, [this](QString q) { return ctrl->fetchHsn(q); });

#include "app/core/logger_helper.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

template<typename T>
class LatestSuggestions {
public:
    using Fetch = std::function<QCoro::Task<std::vector<T>>(QString query)>;

    LatestSuggestions(ModernSuggestionField<T>* field, Fetch fetch) : m_field(field), m_fetch(std::move(fetch)) {}
    ~LatestSuggestions() { m_state->alive = false; }
    LatestSuggestions(const LatestSuggestions&) = delete;
    LatestSuggestions& operator=(const LatestSuggestions&) = delete;

    void setField(ModernSuggestionField<T>* field) { m_field = field; }

    // Starts the fetch for `query`; an earlier one still running no longer counts.
    void search(const QString& query)
    {
        const quint64 generation = ++m_state->generation;
        if (m_field)
            m_field->updateProps([](auto& p) { p.isLoading = true; });
        bx::startDetached(run(m_state, m_field, m_fetch, query, generation), QStringLiteral("suggestion search"));
    }
    quint64 generation() const { return m_state->generation; }

private:
    struct State {
        quint64 generation = 0;
        bool alive = true;
    };

    static QCoro::Task<> run(std::shared_ptr<State> state, QPointer<ModernSuggestionField<T>> field, Fetch fetch, QString query,
                             quint64 generation)
    {
        std::vector<T> found;
        bool failed = false;
        try {
            QCoro::Task<std::vector<T>> pending = fetch(query);
            found = co_await pending;
        } catch (const std::exception& e) {
            failed = true;
            AppLogger::e(QStringLiteral("Suggestion search failed: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            failed = true;
            AppLogger::e(QStringLiteral("Suggestion search failed"));
        }
        // A reply for an older query, or for a field that is gone, is dropped.
        if (!state->alive || generation != state->generation || !field)
            co_return;
        field->updateProps([&](auto& p) {
            if (!failed)
                p.suggestions = std::move(found);
            p.isLoading = false;
        });
    }

    QPointer<ModernSuggestionField<T>> m_field;
    Fetch m_fetch;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
