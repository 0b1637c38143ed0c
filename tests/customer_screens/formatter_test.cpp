// The inquiry field's rule: capitals, the allowed characters, collapsed spaces and the caret.

#include "app/widget/screen/customer/generic/all_caps_for_inquiry_with_space_input_formatter.h"

#include <gtest/gtest.h>

namespace customer_formatter_test {

TEST(InquiryFormatterTest, KeepsLettersDigitsSpacesDotsAndAmpersandsInCapitalsWithTheCaretOnTheSameCharacters)
{
    const struct {
        const char* text;
        int caret;
        const char* out;
        int outCaret;
    } cases[] = {
        {"a", 1, "A", 1},
        {"AB#C", 3, "ABC", 2},      // a dropped character before the caret moves it back
        {"  ab", 4, "AB", 2},       // pasted leading spaces go
        {"A  ", 3, "A ", 2},        // a second space collapses into the first
        {"ab", -1, "AB", 0},        // no selection: the start
        {"a & b. c", 8, "A & B. C", 8},
        {"x__y", 2, "XY", 1},
        {"ab  cd", 3, "AB  CD", 3}, // each side of the caret is collapsed apart: both spaces stay
    };
    for (const auto& c : cases) {
        const TextEditingValue out = AllCapsForInquiryWithSpaceInputFormatter::formatEditUpdate({}, {QString::fromUtf8(c.text), c.caret});
        EXPECT_EQ(out.text, QString::fromUtf8(c.out)) << c.text;
        EXPECT_EQ(out.cursor, c.outCaret) << c.text;
    }
}

} // namespace customer_formatter_test
