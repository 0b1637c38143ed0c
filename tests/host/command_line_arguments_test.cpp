/*
 * Checks that the host turns argc and argv into a list without the first entry, in order and
 * decoded as UTF-8.
 */
#include "host/command_line_arguments.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct ArgumentsCase {
    const char* name;
    std::vector<const char*> argv;
    QStringList expected;
};

TEST(CommandLineArguments, DropsTheProgramPathAndKeepsOrder)
{
    const ArgumentsCase cases[] = {
        {"no arguments", {"/opt/brontivex/brontivex"}, {}},
        {"word and text with a blank", {"brontivex", "a", "b c"}, {"a", "b c"}},
        {"non-ASCII", {"brontivex", "gar\xc3\xa1ge", "\xe2\x82\xb9"}, {QStringLiteral("garáge"), QStringLiteral("₹")}},
        {"undecodable one among others", {"brontivex", "x", "\xff\xfe", "y"}, {"x", "", "y"}},
        {"empty argument", {"brontivex", ""}, {""}},
        {"no argv at all", {}, {}},
    };
    for (const ArgumentsCase& c : cases) {
        // An empty vector becomes argc 0 with a null argv, so both must be accepted together.
        const QStringList got = bx::CommandLineArguments(int(c.argv.size()), c.argv.empty() ? nullptr : c.argv.data());
        // QString treats null and empty as equal here, so an undecodable argument passes as "" and
        // still holds its position.
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(CommandLineArguments, DecodesOneArgument)
{
    EXPECT_EQ(bx::decodeArgument(nullptr), QString());
    EXPECT_EQ(bx::decodeArgument("plain"), QStringLiteral("plain"));
    // A lone continuation byte or a truncated sequence is not UTF-8.
    EXPECT_EQ(bx::decodeArgument("\x80"), QString());
    // The valid "ab" is lost as well: one cut-off character empties the whole argument.
    EXPECT_EQ(bx::decodeArgument("ab\xe2\x82"), QString());
}

} // namespace
