// The one reading of a reply's success flag, under each rule a call can name.

#include "app/models/json/success_flag.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <string>

using bx::json::isSuccess;
using bx::json::SuccessRule;
using nlohmann::ordered_json;

TEST(SuccessFlag, EachRuleTakesItsOwnFormsOfSuccess)
{
    const struct {
        const char* flag;
        bool numberOne;
        bool numberOrTextOne;
        bool oneOrTrue;
    } cases[] = {
        {"1", true, true, true},
        {"1.0", true, true, true},
        {"\"1\"", false, true, false},
        {"true", false, false, true},
        {"\"true\"", false, false, true},
        {"0", false, false, false},
        {"2", false, false, false},
        {"0.5", false, false, false},
        {"\"0\"", false, false, false},
        {"\" 1\"", false, false, false},
        {"\"TRUE\"", false, false, false},
        {"false", false, false, false},
        {"null", false, false, false},
        {"[1]", false, false, false},
        {"{\"status\":1}", false, false, false},
    };
    for (const auto& c : cases) {
        const ordered_json flag = ordered_json::parse(c.flag);
        EXPECT_EQ(isSuccess(flag, SuccessRule::NumberOne), c.numberOne) << c.flag;
        EXPECT_EQ(isSuccess(flag, SuccessRule::NumberOrTextOne), c.numberOrTextOne) << c.flag;
        EXPECT_EQ(isSuccess(flag, SuccessRule::OneOrTrue), c.oneOrTrue) << c.flag;
    }
    // A key that is absent reads as null: no success.
    EXPECT_FALSE(isSuccess(ordered_json(), SuccessRule::OneOrTrue));
}

TEST(SuccessFlag, TheIntegerAndTrimmedTextRulesTakeOnlyTheirOwnForms)
{
    const struct {
        const char* flag;
        bool integerOne;
        bool numberOrTrimmedTextOne;
    } cases[] = {
        {"1", true, true},
        {"1.0", false, true},
        {"18446744073709551615", false, false},
        {"-1", false, false},
        {"\"1\"", false, true},
        {"\" 1 \"", false, true},
        {"\"\\t1\\n\"", false, true},
        {"\"1 1\"", false, false},
        {"\"01\"", false, false},
        {"\"\"", false, false},
        {"true", false, false},
        {"\"true\"", false, false},
        {"0", false, false},
        {"null", false, false},
        {"[1]", false, false},
    };
    for (const auto& c : cases) {
        const ordered_json flag = ordered_json::parse(c.flag);
        EXPECT_EQ(isSuccess(flag, SuccessRule::IntegerOne), c.integerOne) << c.flag;
        EXPECT_EQ(isSuccess(flag, SuccessRule::NumberOrTrimmedTextOne), c.numberOrTrimmedTextOne) << c.flag;
    }
}

TEST(SuccessFlag, AReplyObjectIsReadByItsStatusOrItsSuccessKey)
{
    simdjson::dom::parser parser;
    const struct {
        const char* reply;
        SuccessRule rule;
        bool status;          // `status` alone
        bool statusOrSuccess; // `status`, else `success`
    } cases[] = {
        {R"({"status":1})", SuccessRule::NumberOne, true, true},
        {R"({"status":1.0})", SuccessRule::IntegerOne, false, false},
        {R"({"status":"1"})", SuccessRule::NumberOne, false, false},
        {R"({"status":"1"})", SuccessRule::NumberOrTextOne, true, true},
        {R"({"status":0,"success":1})", SuccessRule::NumberOne, false, true},
        {R"({"success":"true"})", SuccessRule::OneOrTrue, false, true},
        {R"({"message":"done"})", SuccessRule::OneOrTrue, false, false},
        {R"({"status":null})", SuccessRule::NumberOne, false, false},
        {R"([{"status":1}])", SuccessRule::NumberOne, false, false},
        {R"(1)", SuccessRule::NumberOne, false, false},
    };
    for (const auto& c : cases) {
        const simdjson::dom::element root = parser.parse(std::string(c.reply));
        EXPECT_EQ(bx::json::statusHolds(root, c.rule), c.status) << c.reply;
        EXPECT_EQ(bx::json::statusOrSuccessHolds(ordered_json::parse(c.reply), c.rule), c.statusOrSuccess) << c.reply;
    }
}
