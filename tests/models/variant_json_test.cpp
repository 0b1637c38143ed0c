// Route arguments carry JSON as variants: the conversion both ways gives what Qt's own JSON
// document gives, the document the arguments went through before, so every screen that reads
// an argument back sees the same values.

#include "app/models/json/variant_json.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Every text passed in must be valid JSON: Qt answers a parse error with a null document, and the
// expected side would then be an empty variant.
QVariant throughQt(const std::string& json) { return QJsonDocument::fromJson(QByteArray::fromStdString(json)).toVariant(); }

// Qt writes the text and nlohmann parses it, so both sides of a comparison are ordered_json values
// and the spacing of the text plays no part.
ordered_json backThroughQt(const QVariant& value)
{
    return ordered_json::parse(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact).toStdString());
}

} // namespace

TEST(VariantJsonTest, BothWaysGiveWhatTheQtDocumentGives)
{
    // The number 9007199254740993 is 2^53 + 1, which a double cannot hold, so an integer that
    // passed through a double on the way would come back changed.
    const char* cases[] = {
        R"({"id":17,"neg":-4,"big":9007199254740993,"zero":0})",
        R"({"whole":2.0,"part":0.4,"tiny":1e-7,"huge":1e20,"round":450.75})",
        R"({"text":"SAL-9","unicode":"\u0928\u092e\u0938\u094d\u0924\u0947","empty":""})",
        R"({"yes":true,"no":false,"none":null})",
        R"({"items":[{"qty":5,"rate":300,"tax":"18"},{"qty":2.5,"rate":null}],"nested":{"a":{"b":[1,[2,3],{}]}},"list":[]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const ordered_json json = ordered_json::parse(text);
        // The same variant feeds both checks, so the way back starts from the value just compared
        // with Qt's.
        const QVariant mine = bx::json::toVariant(json);
        EXPECT_EQ(mine, throughQt(text));
        EXPECT_EQ(bx::json::fromVariant(mine), backThroughQt(mine));
    }
}

TEST(VariantJsonTest, ValuesBuiltInCodeComeBackAsTheirJson)
{
    // These are types that parsing does not produce, such as a plain int and a QStringList, so
    // they need their own check.
    const QVariantMap arguments{{QStringLiteral("id"), 17},
                                {QStringLiteral("rate"), 2.0},
                                {QStringLiteral("share"), 0.25},
                                {QStringLiteral("name"), QStringLiteral("Ravi")},
                                {QStringLiteral("tags"), QStringList{QStringLiteral("a"), QStringLiteral("b")}},
                                {QStringLiteral("missing"), QVariant()},
                                {QStringLiteral("flag"), true}};
    EXPECT_EQ(bx::json::fromVariant(arguments), backThroughQt(arguments));
    // The comparison above cannot tell 2 from 2.0, because nlohmann treats an integer and a float
    // of equal value as equal; only the dumped text shows the difference.
    EXPECT_EQ(bx::json::fromVariant(arguments)["rate"].dump(), "2") << "a whole double is written as a whole number";
}
