// The input formatters of the identity and address fields, as a table of edits.

#include "app/widget/fields/address_text_input_formatter.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileFormattersTest, EachKeepsItsCharactersAndTheCaret)
{
    const TextInputFormatter allCaps = AllCapsNoSpaceInputFormatter{};
    const TextInputFormatter address = AddressTextInputFormatter{};
    const struct {
        const TextInputFormatter* formatter;
        const char* typed;
        int cursor;
        const char* text;
        int caret;
    } cases[] = {
        // Identity numbers: letters in capitals, digits, "-" and "/".
        {&allCaps, "abcde1234f", -1, "ABCDE1234F", 10},
        {&allCaps, "mh 12/2020-x", 5, "MH12/2020-X", 4},
        {&allCaps, "a.b,c", 3, "ABC", 2},
        {&allCaps, "", -1, "", 0},
        {&allCaps, "é12", 1, "12", 0},
        // Addresses: each blank-separated word capitalised, a few marks kept.
        {&address, "12 mg road, pune", -1, "12 Mg Road, Pune", 16},
        {&address, "flat #4; shiv (east)", 8, "Flat 4 Shiv (east)", 6},
        {&address, "line one\nline two", -1, "Line One\nline Two", 17},
        {&address, "a&b/c-d.", -1, "A&b/c-d.", 8},
        {&address, "!!", 2, "", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        const TextEditingValue out = (*k.formatter)({}, {QString::fromUtf8(k.typed), k.cursor});
        EXPECT_EQ(out.text, QString::fromUtf8(k.text));
        EXPECT_EQ(out.cursor, k.caret);
    }
}

} // namespace
