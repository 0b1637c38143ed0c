// A bounded load on the server: 2,000 requests from 20 clients over the endpoints a signed-in
// desktop calls most, every one answered with success; the latency percentiles are printed so
// a change to the dispatch can be compared with the figures before it.

#include "standin_fixture.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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

    std::atomic<int> errors{0};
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
                const auto started = std::chrono::steady_clock::now();
                const httplib::Result result =
                    client.Post(("/api/" + std::string(call.endpoint)).c_str(), headers, call.body, "application/json");
                latencies[size_t(c)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
                if (!result || result->status != 200 ||
                    Json::parse(result->body, nullptr, false).value("status", -1) != 1)
                    ++errors;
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
    std::printf("[load] %zu requests, %d clients: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", all.size(), kClients,
                percentile(0.50), percentile(0.99), all.back());
    EXPECT_EQ(errors.load(), 0);
}

} // namespace
} // namespace bx::test
