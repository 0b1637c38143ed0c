/*
 * Checks GST numbers against a state, the choice between GST and IGST for a sale, and the form of
 * a PAN. The first two link a state's name to the two digits that open a GSTIN, and both accept
 * names in any case, old names and names inside longer text. They differ in strictness:
 * validateGst insists on a well-formed number, while determineGstType settles on an answer even
 * from incomplete input.
 */
#include "app/utils/helper/gst_validator.h"

#include "tests/utils_rules/rules_test_support.h"

#include <gtest/gtest.h>

namespace {

const QString kFormat = QStringLiteral("Invalid GST format");
const QString kState = QStringLiteral("Entered GST number is not valid for this state");

// Well-formed GSTINs of a state code.
QString gstin(const char* code) { return QString::fromLatin1(code) + "AAAPL1234C1Z5"; }

// An empty GSTIN is valid whatever the state. Otherwise the form is checked first, so "garbage"
// reports the format even with no state given, and a blank state skips the second check. Small
// letters are accepted, but a leading space is not, and the length must be exactly 15: two digits
// from the code and 13 characters from the helper above.
TEST(GstValidatorTest, ValidateGstChecksShapeThenState)
{
    struct Case {
        QString gstin;
        QString state;
        std::optional<QString> message; // none: valid
    };
    // Code 99 fits any state text, even an unknown one. A state can own two codes, as Andhra
    // Pradesh does with 28 and 37, and the merged union territory with 25 and 26. Text naming two
    // states, such as "Gujarat / Maharashtra", fits neither, so even code 24 is refused.
    const std::vector<Case> cases = {
        {"", "Gujarat", std::nullopt},
        {"", "", std::nullopt},
        {"garbage", "", kFormat},
        {gstin("24"), "Gujarat", std::nullopt},
        {gstin("24"), "  GUJARAT ", std::nullopt},
        {gstin("24"), "gujarat", std::nullopt},
        {gstin("24"), "Maharashtra", kState},
        {gstin("24"), "", std::nullopt},
        {gstin("24"), "   ", std::nullopt},
        {gstin("24").toLower(), "Gujarat", std::nullopt},
        {" " + gstin("24"), "Gujarat", kFormat},
        {gstin("24").left(14), "Gujarat", kFormat},
        {gstin("24") + "1", "Gujarat", kFormat},
        {"24AAAPL1234C1A5", "Gujarat", kFormat}, // 14th character must be Z
        {"24AAAPL1234C0Z5", "Gujarat", kFormat}, // 13th may not be 0
        {gstin("99"), "Gujarat", std::nullopt},
        {gstin("99"), "Atlantis", std::nullopt},
        {gstin("19"), "West Bengal", std::nullopt},
        {gstin("19"), "west  bengal", std::nullopt},
        {gstin("21"), "Orissa", std::nullopt},
        {gstin("01"), "Jammu & Kashmir", std::nullopt},
        {gstin("35"), "Andaman and Nicobar Islands", std::nullopt},
        {gstin("28"), "Andhra Pradesh", std::nullopt},
        {gstin("37"), "Andhra Pradesh", std::nullopt},
        {gstin("26"), "Dadra and Nagar Haveli and Daman and Diu", std::nullopt},
        {gstin("25"), "Dadra and Nagar Haveli and Daman and Diu", std::nullopt},
        // A state is never found inside another state's name.
        {gstin("09"), "Uttar Pradesh", std::nullopt},
        {gstin("09"), "Uttarakhand", kState},
        {gstin("09"), "Himachal Pradesh", kState},
        {gstin("09"), "Madhya Pradesh", kState},
        {gstin("09"), "Andhra Pradesh", kState},
        {gstin("05"), "Uttarakhand", std::nullopt},
        {gstin("02"), "Himachal Pradesh", std::nullopt},
        {gstin("24"), "Atlantis", kState},
        // A state's name as whole words of a longer text.
        {gstin("24"), "Gujarat State", std::nullopt},
        {gstin("07"), "Delhi NCR", std::nullopt},
        {gstin("26"), "U.T. of Dadra and Nagar Haveli and Daman and Diu", std::nullopt},
        {gstin("24"), "Gujarat / Maharashtra", kState},
        {gstin("09"), "Uttarakhand State", kState},
    };
    for (const Case& c : cases) {
        const GstValidationResult result = GstValidator::validateGst(c.gstin, c.state);
        // The flag and the message have to agree: a message exactly when the number is invalid.
        EXPECT_EQ(result.isValid, !c.message.has_value()) << c.gstin.toStdString() << " / " << c.state.toStdString();
        EXPECT_EQ(result.errorMessage, c.message) << c.gstin.toStdString() << " / " << c.state.toStdString();
    }
}

// Same state gives GST, different states give IGST. A blank business state counts as Gujarat, so a
// party in Maharashtra then gets IGST. The party's state comes from its text or, when that is
// blank, from the first two digits of its GSTIN. If those name no state either, as with "", "2" or
// code 99, the answer is GST.
TEST(GstValidatorTest, DetermineGstTypeComparesTheTwoStates)
{
    struct Case {
        QString business;
        QString gstin;
        QString party;
        QString expected;
    };
    // A shortened name counts only if it is the beginning of a single state: "mah" is Maharashtra,
    // but "ma" also begins Madhya Pradesh, so it names no state and gives IGST. Names not known as
    // states are compared as text, ignoring case, which is why Atlantis and "atlantis" give GST.
    const std::vector<Case> cases = {
        {"", "", "Gujarat", "GST"},
        {"", "", "Maharashtra", "IGST"},
        {"  ", "", "gujarat ", "GST"},
        {"Maharashtra", gstin("27"), "", "GST"},
        {"Maharashtra", gstin("29"), "", "IGST"},
        {"Maharashtra", "", "", "GST"},
        {"Maharashtra", "2", "", "GST"},
        {"Maharashtra", gstin("99"), "", "GST"},
        {"Maharashtra", "27", "", "GST"}, // the format is not checked here
        {"Tamil Nadu", "", "tamil nadu ", "GST"},
        {"Kerala", "", "Atlantis", "IGST"},
        {"Gujarat", "", "guj", "GST"},
        {"Gujarat", "", "Gujarat", "GST"},
        {"Atlantis", "", "atlantis", "GST"},
        // The party's state, when given, counts over its GSTIN.
        {"Maharashtra", gstin("27"), "Karnataka", "IGST"},
        {"Karnataka", gstin("27"), "Karnataka", "GST"},
        // Whole names: Uttarakhand and Himachal Pradesh are not Uttar Pradesh.
        {"Uttar Pradesh", "", "Uttarakhand", "IGST"},
        {"Uttarakhand", "", "Uttar Pradesh", "IGST"},
        {"Himachal Pradesh", "", "Uttar Pradesh", "IGST"},
        {"Uttar Pradesh", gstin("05"), "", "IGST"},
        {"Uttar Pradesh", gstin("09"), "", "GST"},
        {"Himachal Pradesh", gstin("02"), "", "GST"},
        {"Madhya Pradesh", "", "Andhra Pradesh", "IGST"},
        {"Andhra Pradesh", gstin("28"), "", "GST"},
        {"Andhra Pradesh", gstin("37"), "", "GST"},
        {"Telangana", gstin("37"), "", "IGST"},
        {"West Bengal", "", "Bengal", "GST"},
        {"Odisha", "", "Orissa", "GST"},
        {"Delhi", "", "New Delhi", "GST"},
        {"Daman and Diu", "", "Dadra and Nagar Haveli and Daman and Diu", "GST"},
        // A beginning fitting several states names none of them.
        {"Uttar Pradesh", "", "utt", "IGST"},
        {"Maharashtra", "", "ma", "IGST"},
        {"Maharashtra", "", "mah", "GST"},
        // Either text may hold the other's state in more words.
        {"Gujarat", "", "Gujarat State", "GST"},
        {"Gujarat State", "", "gujarat", "GST"},
        {"Gujarat, India", "", "Maharashtra, India", "IGST"},
        {"Uttar Pradesh", "", "Uttarakhand State", "IGST"},
        {"Tamil Nadu", "", "Andhra Pradesh / Telangana", "IGST"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GstValidator::determineGstType(c.business, c.gstin, c.party), c.expected)
            << c.business.toStdString() << " / " << c.gstin.toStdString() << " / " << c.party.toStdString();
    }
}

} // namespace

// Nothing is trimmed or raised to capitals first, so a PAN in small letters fails where a GSTIN in
// small letters passes. An empty text is not well formed either; a caller with an optional field
// has to deal with that before asking.
TEST(GstValidatorTest, APanHasFiveLettersFourDigitsAndALetterAsItStands)
{
    // "ABCD11234F" has the right length but a digit in fifth place, so each position counts, and
    // "ABCDE1234FG" shows that a valid beginning is not enough.
    const std::pair<const char*, bool> cases[] = {{"ABCDE1234F", true},  {"abcde1234f", false}, {"ABCDE1234", false},
                                                  {"ABCD11234F", false}, {" ABCDE1234F", false}, {"ABCDE1234FG", false},
                                                  {"", false}};
    for (const auto& [pan, wellFormed] : cases)
        EXPECT_EQ(GstValidator::isWellFormedPan(QString::fromLatin1(pan)), wellFormed) << pan;
}
