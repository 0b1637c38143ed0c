#include "app/utils/helper/gst_validator.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A state or union territory: the GSTIN codes it answers to and its names, lower case with
// single blanks and "and" for "&". Andhra Pradesh answers to its old code 28 and its code 37;
// the merged territory of Dadra and Nagar Haveli and Daman and Diu to 25 and 26.
struct State {
    std::set<QString> codes;
    QStringList names;
};

const std::vector<State>& states()
{
    static const std::vector<State> table = {
        {{"01"}, {"jammu and kashmir", "jammu", "kashmir"}},
        {{"02"}, {"himachal pradesh", "himachal"}},
        {{"03"}, {"punjab"}},
        {{"04"}, {"chandigarh"}},
        {{"05"}, {"uttarakhand", "uttaranchal"}},
        {{"06"}, {"haryana"}},
        {{"07"}, {"delhi", "new delhi", "nct of delhi"}},
        {{"08"}, {"rajasthan"}},
        {{"09"}, {"uttar pradesh", "uttar"}},
        {{"10"}, {"bihar"}},
        {{"11"}, {"sikkim"}},
        {{"12"}, {"arunachal pradesh", "arunachal"}},
        {{"13"}, {"nagaland"}},
        {{"14"}, {"manipur"}},
        {{"15"}, {"mizoram"}},
        {{"16"}, {"tripura"}},
        {{"17"}, {"meghalaya"}},
        {{"18"}, {"assam"}},
        {{"19"}, {"west bengal", "bengal"}},
        {{"20"}, {"jharkhand"}},
        {{"21"}, {"odisha", "orissa"}},
        {{"22"}, {"chhattisgarh"}},
        {{"23"}, {"madhya pradesh", "madhya"}},
        {{"24"}, {"gujarat"}},
        {{"25"}, {"daman and diu", "daman", "diu"}},
        {{"26"}, {"dadra and nagar haveli", "dadra", "nagar haveli"}},
        {{"25", "26"}, {"dadra and nagar haveli and daman and diu"}},
        {{"27"}, {"maharashtra"}},
        {{"28", "37"}, {"andhra pradesh", "andhra"}},
        {{"29"}, {"karnataka"}},
        {{"30"}, {"goa"}},
        {{"31"}, {"lakshadweep"}},
        {{"32"}, {"kerala"}},
        {{"33"}, {"tamil nadu", "tamil"}},
        {{"34"}, {"puducherry", "pondicherry"}},
        {{"35"}, {"andaman and nicobar islands", "andaman and nicobar", "andaman", "nicobar"}},
        {{"36"}, {"telangana"}},
        {{"38"}, {"ladakh"}},
    };
    return table;
}

constexpr int kMinimumPrefix = 3;

using Codes = std::set<QString>;

bool overlapping(const Codes& a, const Codes& b)
{
    return std::any_of(a.begin(), a.end(), [&](const QString& code) { return b.count(code) > 0; });
}

bool isStateCode(const QString& code)
{
    return std::any_of(states().begin(), states().end(), [&](const State& state) { return state.codes.count(code) > 0; });
}

QString normalised(const QString& state)
{
    QString text = state.toLower();
    text.replace(QLatin1Char('&'), QLatin1String(" and "));
    return text.simplified();
}

// `words` inside `text` with neither letter nor digit right before or after it.
bool containsWords(const QString& text, const QString& words)
{
    for (qsizetype at = text.indexOf(words); at >= 0; at = text.indexOf(words, at + 1)) {
        const qsizetype end = at + words.size();
        const bool startsWord = at == 0 || !text[at - 1].isLetterOrNumber();
        const bool endsWord = end == text.size() || !text[end].isLetterOrNumber();
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The codes of the one state among `candidates`, where the merged territory stands for
// itself and its two parts; empty when they are several states.
Codes oneState(const std::vector<const State*>& candidates)
{
    Codes all;
    for (const State* state : candidates)
        all.insert(state->codes.begin(), state->codes.end());
    for (const State* state : candidates) {
        if (state->codes == all)
            return all;
    }
    return {};
}

// The codes of the state `text` (already normalised) names; empty when it names none or
// its beginning fits several states.
Codes resolve(const QString& text)
{
    if (text.isEmpty())
        return {};
    for (const State& state : states()) {
        if (state.names.contains(text))
            return state.codes;
    }
    // A state's name standing as whole words in a longer text ("Gujarat State", "Delhi NCR");
    // names of more than one state in it name none of them.
    std::vector<const State*> candidates;
    for (const State& state : states()) {
        const bool named = std::any_of(state.names.begin(), state.names.end(), [&](const QString& name) { return containsWords(text, name); });
        if (named)
            candidates.push_back(&state);
    }
    if (!candidates.empty())
        return oneState(candidates);
    if (text.size() < kMinimumPrefix)
        return {};
    for (const State& state : states()) {
        const bool fits = std::any_of(state.names.begin(), state.names.end(), [&](const QString& name) { return name.startsWith(text); });
        if (fits)
            candidates.push_back(&state);
    }
    return oneState(candidates);
}

const QRegularExpression& gstinShape()
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z]{1}[1-9A-Z]{1}Z[0-9A-Z]{1}$"));
    return shape;
}

} // namespace

GstValidationResult GstValidator::validateGst(const QString& gstin, const QString& stateName)
{
    if (gstin.isEmpty())
        return {true, std::nullopt};
    const QString upper = gstin.toUpper();
    if (!gstinShape().match(upper).hasMatch())
        return {false, QStringLiteral("Invalid GST format")};
    if (stateName.trimmed().isEmpty())
        return {true, std::nullopt};
    const QString code = upper.left(2);
    if (!isStateCode(code))
        return {true, std::nullopt};
    if (resolve(normalised(stateName)).count(code) > 0)
        return {true, std::nullopt};
    return {false, QStringLiteral("Entered GST number is not valid for this state")};
}

QString GstValidator::determineGstType(const QString& businessState, const QString& gstin, const QString& partyState)
{
    static const QString kGst = QStringLiteral("GST");
    static const QString kIgst = QStringLiteral("IGST");

    QString business = normalised(businessState);
    if (business.isEmpty())
        business = QStringLiteral("gujarat");
    const QString party = normalised(partyState);

    Codes partyCodes;
    if (!party.isEmpty()) {
        if (party == business)
            return kGst;
        partyCodes = resolve(party);
    } else {
        const QString code = gstin.left(2);
        if (gstin.size() < 2 || !isStateCode(code))
            return kGst; // no party state known
        partyCodes = {code};
    }
    return overlapping(resolve(business), partyCodes) ? kGst : kIgst;
}

bool GstValidator::isWellFormedPan(const QString& pan)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]$"));
    return shape.match(pan).hasMatch();
}
