#include "app/widget/fields/address_text_input_formatter.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressTextInputFormatterTest, CapitalisesWordsThenKeepsThePlainCharacterSet)
{
    const AddressTextInputFormatter format;
    const struct {
        const char* typed;
        int cursor; // -1: at the end
        const char* text;
        int caret;
    } cases[] = {
        {"12 main road", -1, "12 Main Road", 12},
        {"mG", -1, "MG", 2},
        {"a  b", -1, "A  B", 4},
        {"", -1, "", 0},
        {"", 0, "", 0},
        {"main\nroad", -1, "Main\nroad", 9},
        {"line\r\nnext", -1, "Line\r\nnext", 10},
        {"\"quoted\"", -1, "quoted", 6},
        {"élan", -1, "lan", 3},
        {"12\t#4", 5, "124", 3},
        // A character typed at the start of a text that holds a "#" further on: only what was
        // removed before the caret moves it.
        {"xFlat #4", 1, "XFlat 4", 1},
        {"flat #4; shiv (east)", 8, "Flat 4 Shiv (east)", 6},
        {"a&b/c-d.,", -1, "A&b/c-d.,", 9},
        {"😀 ok", 3, " Ok", 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        const TextEditingValue out = format({}, {QString::fromUtf8(k.typed), k.cursor});
        EXPECT_EQ(out.text, QString::fromUtf8(k.text));
        EXPECT_EQ(out.cursor, k.caret);
    }
}

} // namespace
