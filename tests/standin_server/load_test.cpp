// A bounded load on the server: 2,000 requests from 20 clients over the endpoints a signed-in
// desktop calls most, every one answered with success; the latency percentiles are printed so
// a change to the dispatch can be compared with the figures before it.
//
// Each client keeps its connection alive, as the program does. A server may close an idle
// kept-alive connection just as the next request goes out on it; a client then sends that
// request once more on a new connection, which is what HTTP clients do for requests that change
// nothing (all of these only read). Such retries are counted and printed; a request that fails
// again, or is answered with anything but success, is an error.

#include "standin_fixture.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace bx::test {
namespace {

class LoadTest : public StandinFixture {};

TEST_F(LoadTest, TwoThousandRequestsFromTwentyClientsAllSucceed)
{
    constexpr int kClients = 20;
    constexpr int kPerClient = 100;
    const std::string token = signIn(kOwnerPhone);
    ASSERT_FALSE(token.empty());
    const int port = m_server->port();
    const Json query{{"search", ""}, {"page", 1}};
    struct Call {
        const char* endpoint;
        std::string body;
    };
    const std::vector<Call> calls = {
        {"customer_list", query.dump()},
        {"getprofile", "null"},
        {"garage_shop_vehicle_list", query.dump()},
        {"site_settings", "null"},
        {"user_registration_step", "null"},
    };

    std::atomic<int> retried{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    std::vector<std::vector<double>> latencies(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            patient(client);
            const httplib::Headers headers{{"Authorization", "Bearer " + token}};
            for (int i = 0; i < kPerClient; ++i) {
                const Call& call = calls[size_t(c + i) % calls.size()];
                const std::string path = "/api/" + std::string(call.endpoint);
                const auto started = std::chrono::steady_clock::now();
                httplib::Result result = client.Post(path.c_str(), headers, call.body, "application/json");
                if (!result && (result.error() == httplib::Error::Read || result.error() == httplib::Error::Write)) {
                    ++retried;
                    result = client.Post(path.c_str(), headers, call.body, "application/json");
                }
                latencies[size_t(c)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
                if (!result || result->status != 200 ||
                    Json::parse(result->body, nullptr, false).value("status", -1) != 1) {
                    const std::string what = result ? std::to_string(result->status) + " " + result->body.substr(0, 200)
                                                    : httplib::to_string(result.error());
                    std::lock_guard lock(failuresMutex);
                    failures.push_back(std::string(call.endpoint) + " (client " + std::to_string(c) + ", request " +
                                       std::to_string(i) + "): " + what);
                }
            }
        });
    for (std::thread& client : clients)
        client.join();

    std::vector<double> all;
    for (const auto& perClient : latencies)
        all.insert(all.end(), perClient.begin(), perClient.end());
    ASSERT_EQ(all.size(), size_t(kClients * kPerClient));
    std::sort(all.begin(), all.end());
    const auto percentile = [&](double p) { return all[std::min(all.size() - 1, size_t(p * double(all.size())))]; };
    std::printf("[load] %zu requests, %d clients: p50 %.2f ms, p99 %.2f ms, max %.2f ms, %d sent again\n", all.size(),
                kClients, percentile(0.50), percentile(0.99), all.back(), retried.load());
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed, the first: " << failures.front();
}

} // namespace
} // namespace bx::test
