/*
 * Runs a table of route locations through the parser, comparing name and decoded query parameters,
 * then checks that route settings look up named arguments only when the caller passed a map and
 * otherwise give the fallback.
 */
#include "platform/navigation/route.h"

#include <gtest/gtest.h>

using bx::parseRouteLocation;

TEST(RouteLocation, SplitsTheNameFromItsDecodedQueryParameters)
{
    struct Case {
        QString location;
        QString name;
        QMap<QString, QString> parameters;
    };
    // The query is split before it is decoded, so `note=a%26b%3Dc` stays one parameter with the
    // value `a&b=c`. A key without `=` gets an empty value, the last of two equal keys wins, and a
    // fragment is dropped.
    const Case cases[] = {
        {"/garage", "/garage", {}},
        {"/personalLedger?accountId=12&accountName=Asha%20Rao", "/personalLedger", {{"accountId", "12"}, {"accountName", "Asha Rao"}}},
        {"/search?q=brake+pads&note=a%26b%3Dc", "/search", {{"q", "brake pads"}, {"note", "a&b=c"}}},
        {"/x?flag&k=1&k=2", "/x", {{"flag", ""}, {"k", "2"}}},
        {"/x?", "/x", {}},
        {"/x?a=1#top", "/x", {{"a", "1"}}},
        {"/x?name=%E0%A4%85", "/x", {{"name", QString::fromUtf8("\xE0\xA4\x85")}}},
    };
    for (const Case& c : cases) {
        const bx::RouteLocation parsed = parseRouteLocation(c.location);
        EXPECT_EQ(parsed.name, c.name) << c.location.toStdString();
        EXPECT_EQ(parsed.parameters, c.parameters) << c.location.toStdString();
    }
}

TEST(RouteSettings, ReadsArgumentsOnlyFromAMap)
{
    bx::RouteSettings map{"/accountEdit", QVariantMap{{"isCashBankEntry", true}}, {{"accountId", "5"}}};
    EXPECT_EQ(map.argument("isCashBankEntry"), QVariant(true));
    EXPECT_EQ(map.argument("entryType", "none"), QVariant("none"));
    EXPECT_EQ(map.parameter("accountId"), "5");
    EXPECT_EQ(map.parameter("missing", "0"), "0");

    // 42 is no map, so the argument map is empty and the lookup falls to its default.
    bx::RouteSettings notAMap{"/accountEdit", QVariant(42), {}};
    EXPECT_TRUE(notAMap.argumentMap().isEmpty());
    EXPECT_EQ(notAMap.argument("isCashBankEntry", false), QVariant(false));
    EXPECT_EQ(notAMap.arguments, QVariant(42)) << "what the caller passed stays available";
}
