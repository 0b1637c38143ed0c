/*
 * Checks how base addresses are chosen and joined, and which addresses count as the application's
 * own. The setters change state shared by the whole process, so the fixture resets both after each
 * test. Comparison goes by scheme, host and port, never by path.
 */
#include "app/api/api_config.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

class ApiConfigTest : public ::testing::Test {
protected:
    // Without this reset, addresses set by one test would still apply when another expects the
    // built-in ones.
    void TearDown() override
    {
        ApiConfig::setServerBaseUrl({});
        ApiConfig::setGatewayBaseUrl({});
    }
};

} // namespace

TEST_F(ApiConfigTest, BuiltInAddressesUnlessTheEnvironmentNamesOthers)
{
    // ctest runs without the override variables: the built-in placeholders apply.
    if (qEnvironmentVariableIsSet(ApiConfig::kServerUrlVariable) || qEnvironmentVariableIsSet(ApiConfig::kGatewayUrlVariable))
        GTEST_SKIP() << "address variables set in this environment";
    EXPECT_EQ(ApiConfig::serverBaseUrl(), "https://api.brontivex.example/api/");
    EXPECT_EQ(ApiConfig::gatewayBaseUrl(), "https://gateway.brontivex.example/");
    EXPECT_EQ(ApiConfig::serverUrl("site_settings"), "https://api.brontivex.example/api/site_settings");
}

TEST_F(ApiConfigTest, OwnAddressesShareSchemeHostAndPortWithTheServerOrTheGateway)
{
    ApiConfig::setServerBaseUrl("http://127.0.0.1:8080/api");
    ApiConfig::setGatewayBaseUrl("https://wa.example.org/");
    // The base was set without a final slash; the getter adds it, so endpoint names can simply be
    // appended.
    EXPECT_EQ(ApiConfig::serverBaseUrl(), "http://127.0.0.1:8080/api/");
    const struct {
        const char* url;
        bool own;
    } cases[] = {
        {"http://127.0.0.1:8080/api/site_settings", true},
        {"http://127.0.0.1:8080/other/path?x=1", true},
        {"HTTP://127.0.0.1:8080/api/x", true},
        {"https://wa.example.org/status?need_qr=0", true},
        {"https://WA.example.org:443/chats", true},
        {"http://127.0.0.1:8081/api/site_settings", false},
        {"https://127.0.0.1:8080/api/site_settings", false},
        {"http://wa.example.org/status", false},
        {"https://wa.example.org.evil.example/status", false},
        {"https://maps.example.com/search?q=pune", false},
        {"not a url", false},
        {"", false},
    };
    // Letter case in scheme and host is ignored, and an explicit 443 equals the https default. A
    // host that merely begins with the gateway's name is not own.
    for (const auto& c : cases)
        EXPECT_EQ(ApiConfig::isOwnAddress(QUrl(c.url)), c.own) << c.url;
}
