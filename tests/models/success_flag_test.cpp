// The one reading of a reply's success flag, under each rule a call can name.

#include "app/models/json/success_flag.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
