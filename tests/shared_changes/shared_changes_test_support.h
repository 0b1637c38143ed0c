#pragma once
// What the shared-change tests share: a fixture over the fake server with a clean registry
// and recorded toasts, and small builders of the records they pass.

#include "app/models/entity/employee_list_entity.h"
#include "app/models/json/decode_reply.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace shared_changes_test {

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

class SharedChangeTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
    }
    void TearDown() override
    {
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    void setLoginType(const QString& role) { run(store().setString(StoreKeys::kSelectedLoginType, role)); }

    // The toasts shown so far, as "error: text" or "success: text".
    std::vector<std::string> shownToasts() const
    {
        std::vector<std::string> out;
        for (const Toast& t : toasts.toasts)
            out.push_back((t.kind == Toast::Kind::Error ? "error: " : t.kind == Toast::Kind::Success ? "success: " : "info: ") + t.text.toStdString());
        return out;
    }

    // The keys of a request body, in order.
    static std::vector<std::string> keysOf(const ordered_json& body)
    {
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    ToastRecorder toasts;
};

template <class T>
T record(const ordered_json& json)
{
    return bx::json::decodeReply<T>(QByteArray::fromStdString(json.dump()));
}

// An employee as a job-card assignment names one.
inline EmployeeListData employee(std::optional<qint64> id) { return EmployeeListData{.id = id}; }

} // namespace shared_changes_test
