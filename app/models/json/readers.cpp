#include "app/models/json/readers.h"

#include "app/models/json/number_text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <limits>

namespace bx::json {

using Json = nlohmann::ordered_json;

namespace {

const char* kindOf(const Element& element)
{
    switch (element.type()) {
    case ElementType::ARRAY: return "a list";
    case ElementType::OBJECT: return "an object";
    case ElementType::INT64:
    case ElementType::UINT64: return "a whole number";
    case ElementType::DOUBLE: return "a decimal number";
    case ElementType::STRING: return "text";
    case ElementType::BOOL: return "a flag";
    case ElementType::NULL_VALUE: return "null";
    }
    return "an unknown value";
}

std::string_view stringOf(const Element& element) { return element.get_string().value_unsafe(); }

// The object itself, copied out of the result (ranging over value_unsafe() of a temporary
// result would outlive it).
simdjson::dom::object objectOf(const Element& element) { return element.get_object().value_unsafe(); }

QString qstringOf(const Element& element)
{
    const std::string_view s = stringOf(element);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The integer part of a number, when it fits 64 bits.
std::optional<qint64> integerPart(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    // 2^63 is exact as a double; every double below it (and at or above -2^63) fits.
    if (whole >= 9223372036854775808.0 || whole < -9223372036854775808.0)
        return std::nullopt;
    return qint64(whole);
}

// A whole-number element (5, not 5.0) as a 64-bit integer.
std::optional<qint64> wholeOf(const Element& element)
{
    if (element.type() == ElementType::INT64)
        return element.get_int64().value_unsafe();
    if (element.type() == ElementType::UINT64) {
        const std::uint64_t u = element.get_uint64().value_unsafe();
        if (u <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return qint64(u);
    }
    return std::nullopt;
}

// The trimmed text of a lenient reading, with commas removed when asked.
std::string cleanedText(const QString& text, bool stripCommas)
{
    QString s = text.trimmed();
    if (stripCommas)
        s.remove(QLatin1Char(','));
    return s.toStdString();
}

std::string_view trimmedView(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Whether a text that is no finite decimal still spells a number: NaN, an infinity, or one
// too big for a double (1e400).
bool spellsNonFinite(const std::string& text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+' || digits.front() == '-')
        return false;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end != digits.data() + digits.size())
        return false;
    if (error == std::errc())
        return !std::isfinite(value);
    // Out of range: too big (an infinity) or too small (it reads as 0 elsewhere, so not here).
    return error == std::errc::result_out_of_range && std::isinf(std::strtod(text.c_str(), nullptr));
}

QString loweredText(const Element& element) { return textForm(element).trimmed().toLower(); }

bool isOneOf(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text == QLatin1String(word))
            return true;
    return false;
}

Json treeOf(const Element& element)
{
    switch (element.type()) {
    case ElementType::ARRAY: {
        Json array = Json::array();
        auto& items = array.get_ref<Json::array_t&>();
        const simdjson::dom::array source = element.get_array().value_unsafe();
        items.reserve(source.size());
        for (const Element item : source)
            items.push_back(treeOf(item));
        return array;
    }
    case ElementType::OBJECT: {
        Json object = Json::object();
        for (const simdjson::dom::key_value_pair field : objectOf(element))
            object[std::string(field.key)] = treeOf(field.value); // a repeated key keeps the last value
        return object;
    }
    case ElementType::INT64: return Json(element.get_int64().value_unsafe());
    case ElementType::UINT64: return Json(element.get_uint64().value_unsafe());
    case ElementType::DOUBLE: return Json(element.get_double().value_unsafe());
    case ElementType::STRING: return Json(std::string(stringOf(element)));
    case ElementType::BOOL: return Json(element.get_bool().value_unsafe());
    case ElementType::NULL_VALUE: break;
    }
    return Json();
}

QList<AnyValue> anyItemsOf(const simdjson::dom::array& array)
{
    QList<AnyValue> list;
    list.reserve(qsizetype(array.size()));
    for (const Element item : array)
        list.append(copyValue(item));
    return list;
}

} // namespace

const Element& Value::missingElement() noexcept
{
    static const struct NullDocument {
        simdjson::padded_string text{std::string_view("null")};
        simdjson::dom::parser parser;
        Element null;
        NullDocument()
        {
            // Fails only when memory runs out; every missing value would then be unreadable.
            if (parser.parse(text).get(null) != simdjson::SUCCESS)
                std::terminate();
        }
    } document;
    return document.null;
}

void refuse(std::string_view expected, const Element& got)
{
    // Only the kind of the value: a refused value may be a code or a token.
    std::string reason = "expected ";
    reason += expected;
    reason += ", got ";
    reason += kindOf(got);
    throw DecodeError(std::move(reason));
}

Value valueAt(const Element& object, std::string_view key)
{
    Value found;
    if (object.type() != ElementType::OBJECT)
        return found;
    for (const simdjson::dom::key_value_pair field : objectOf(object))
        if (field.key == key)
            found = Value(field.value);
    return found;
}

bool hasKey(const Element& object, std::string_view key)
{
    if (object.type() != ElementType::OBJECT)
        return false;
    for (const simdjson::dom::key_value_pair field : objectOf(object))
        if (field.key == key)
            return true;
    return false;
}

bool hasAnyKey(const Element& object, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys)
        if (hasKey(object, key))
            return true;
    return false;
}

std::optional<Element> objectAt(const Element& object, std::string_view key)
{
    const Value value = valueAt(object, key);
    if (value.missing() || value.type() != ElementType::OBJECT)
        return std::nullopt;
    return value.element();
}

QString textForm(const Element& element)
{
    switch (element.type()) {
    case ElementType::STRING: return qstringOf(element);
    case ElementType::INT64: return QString::number(element.get_int64().value_unsafe());
    case ElementType::UINT64: return QString::number(element.get_uint64().value_unsafe());
    case ElementType::DOUBLE: return doubleText(element.get_double().value_unsafe());
    case ElementType::BOOL: return element.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case ElementType::NULL_VALUE: return QStringLiteral("null");
    case ElementType::ARRAY:
    case ElementType::OBJECT: break;
    }
    return copyValue(element).text();
}

AnyValue copyValue(const Element& element) { return AnyValue(treeOf(element)); }

std::optional<qint64> parseWholeNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

std::optional<double> parseDecimalNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> parseIntegerText(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars takes no sign of its own here, so "+-1" and "0x-1" stay unreadable.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

namespace detail {
simdjson::dom::array arrayOf(Value v)
{
    if (v.type() != ElementType::ARRAY)
        refuse("a list", v.element());
    return v.element().get_array().value_unsafe();
}
} // namespace detail

// ---- Standard readers -------------------------------------------------------------------------

void IntegerReader::readOther(Value v, Target& out) const
{
    const Element& e = v.element();
    switch (e.type()) {
    case ElementType::INT64:
        out = e.get_int64().value_unsafe();
        return;
    case ElementType::UINT64:
        if (const auto whole = wholeOf(e)) {
            out = *whole;
            return;
        }
        refuse("a number within 64 bits", e);
    case ElementType::DOUBLE:
        if (const auto whole = integerPart(e.get_double().value_unsafe())) {
            out = *whole;
            return;
        }
        refuse("a number within 64 bits", e);
    default:
        refuse("a number", e);
    }
}

void AnyReader::operator()(Value v, Target& out) const
{
    if (!v.missing())
        out = copyValue(v.element());
}

void TextListReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    const simdjson::dom::array array = detail::arrayOf(v);
    QStringList list;
    list.reserve(qsizetype(array.size()));
    std::size_t index = 0;
    for (const Element item : array) {
        if (item.type() != ElementType::STRING) {
            try {
                refuse("text", item);
            } catch (DecodeError& error) {
                error.prependIndex(index);
                throw;
            }
        }
        list.append(qstringOf(item));
        ++index;
    }
    out = std::move(list);
}

void AnyListReader::operator()(Value v, Target& out) const
{
    if (!v.missing())
        out = anyItemsOf(detail::arrayOf(v));
}

// ---- Strict readers ---------------------------------------------------------------------------

void StrictIntegerReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (const auto whole = wholeOf(v.element()))
        out = *whole;
    else
        refuse("a whole number", v.element());
}

void StrictTextReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() != ElementType::STRING)
        refuse("text", v.element());
    out = qstringOf(v.element());
}

void StrictFlagReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() != ElementType::BOOL)
        refuse("true or false", v.element());
    out = v.element().get_bool().value_unsafe();
}

void DecimalReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (!v.isNumber())
        refuse("a number", v.element());
    out = v.element().get_double().value_unsafe();
}

// ---- Lenient readers --------------------------------------------------------------------------

void TextTolerantIntegerReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    // Only integers and digit texts can pass: the text form of a decimal number always carries
    // a fraction or an exponent, and that of a flag or a container is no number at all.
    if (const auto whole = wholeOf(v.element()))
        out = *whole;
    else if (v.type() == ElementType::STRING)
        out = looseText ? parseIntegerText(stringOf(v.element())) : parseWholeNumber(stringOf(v.element()));
}

void NumberTolerantIntegerReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    const Element& e = v.element();
    switch (e.type()) {
    case ElementType::INT64:
    case ElementType::UINT64:
        out = wholeOf(e);
        return;
    case ElementType::DOUBLE:
        out = integerPart(e.get_double().value_unsafe());
        return;
    case ElementType::STRING: {
        const std::string s = cleanedText(qstringOf(e), stripCommas);
        out = hexText ? parseIntegerText(s) : parseWholeNumber(s);
        if (!out && decimalText)
            if (const auto number = parseDecimalNumber(s))
                out = integerPart(*number);
        return;
    }
    case ElementType::BOOL:
        if (flagsAsBits)
            out = e.get_bool().value_unsafe() ? 1 : 0;
        return;
    default:
        return;
    }
}

void ParsedIntegerReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    const Element& e = v.element();
    switch (e.type()) {
    case ElementType::INT64:
    case ElementType::UINT64:
        out = wholeOf(e);
        return;
    case ElementType::DOUBLE: {
        // Only a whole value: 12.0 is a count sent as a decimal, 12.5 is no count.
        if (!wholeValuedReals)
            return;
        const double number = e.get_double().value_unsafe();
        if (std::isfinite(number) && std::trunc(number) == number)
            out = integerPart(number);
        return;
    }
    case ElementType::STRING:
        out = hexText ? parseIntegerText(stringOf(e)) : parseWholeNumber(trimmedView(stringOf(e)));
        return;
    default:
        // A flag's text form ("true") and a container's compact JSON spell no number.
        return;
    }
}

void LenientDecimalReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.isNumber()) {
        out = v.element().get_double().value_unsafe();
        return;
    }
    const std::string cleaned = cleanedText(textForm(v.element()), stripCommas);
    out = parseDecimalNumber(cleaned);
    if (!out && refuseNonFiniteText && spellsNonFinite(cleaned))
        refuse("a finite number", v.element());
}

void TruthyFlagReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    const Element& e = v.element();
    switch (e.type()) {
    case ElementType::BOOL:
        out = e.get_bool().value_unsafe();
        return;
    case ElementType::INT64:
    case ElementType::UINT64:
    case ElementType::DOUBLE:
        out = e.get_double().value_unsafe() != 0;
        return;
    case ElementType::STRING: {
        const QString t = loweredText(e);
        out = isOneOf(t, {"true", "1", "yes"});
        return;
    }
    default:
        out = false;
        return;
    }
}

void ActiveFlagReader::operator()(Value v, Target& out) const
{
    if (v.missing()) {
        out = false;
        return;
    }
    if (v.type() == ElementType::BOOL) {
        out = v.element().get_bool().value_unsafe();
        return;
    }
    const QString t = loweredText(v.element());
    out = isOneOf(t, {"1", "true", "yes", "active"});
}

void YesNoFlagReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() == ElementType::BOOL) {
        out = v.element().get_bool().value_unsafe();
        return;
    }
    const QString t = loweredText(v.element());
    if (isOneOf(t, {"true", "1", "yes"}))
        out = true;
    else if (isOneOf(t, {"false", "0", "no"}))
        out = false;
}

void TrueOrOneFlagReader::operator()(Value v, Target& out) const
{
    const Element& e = v.element();
    switch (e.type()) {
    case ElementType::BOOL:
        out = e.get_bool().value_unsafe();
        return;
    case ElementType::INT64:
    case ElementType::UINT64:
    case ElementType::DOUBLE:
        out = e.get_double().value_unsafe() == 1.0;
        return;
    case ElementType::STRING:
        out = textOne && stringOf(e) == "1";
        return;
    default:
        out = false;
        return;
    }
}

void GstFlagReader::operator()(Value v, Target& out) const
{
    if (v.type() == ElementType::BOOL && !v.element().get_bool().value_unsafe()) {
        out = 0;
        return;
    }
    parsedInteger(v, out);
    if (!out)
        out = 1;
}

void IntegerOrDigitTextReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (const auto whole = wholeOf(v.element()))
        out = *whole;
    else if (v.type() == ElementType::STRING)
        out = parseWholeNumber(stringOf(v.element()));
    else
        refuse("a whole number or text", v.element());
}

void AnyListOrJsonTextReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() == ElementType::ARRAY) {
        out = anyItemsOf(v.element().get_array().value_unsafe());
        return;
    }
    if (v.type() != ElementType::STRING)
        return;
    // A parser of its own: the reply's parser still holds the document being read.
    simdjson::dom::parser parser;
    const simdjson::padded_string embedded(stringOf(v.element()));
    simdjson::dom::element parsed;
    if (parser.parse(embedded).get(parsed) == simdjson::SUCCESS && parsed.type() == ElementType::ARRAY)
        out = anyItemsOf(parsed.get_array().value_unsafe());
}

void TrueTextFlagReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        out = false;
    else if (v.type() == ElementType::BOOL)
        out = v.element().get_bool().value_unsafe();
    else
        out = v.type() == ElementType::STRING && stringOf(v.element()) == "true";
}

void TextsOrOneTextReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() == ElementType::STRING) {
        if (!stringOf(v.element()).empty())
            out = QStringList{textForm(v.element())};
        return;
    }
    if (v.type() != ElementType::ARRAY)
        return;
    QStringList list;
    const simdjson::dom::array items = bx::json::detail::arrayOf(v);
    for (const Element item : items) {
        if (item.type() == ElementType::NULL_VALUE)
            continue;
        QString s = textForm(item);
        if (!s.isEmpty())
            list.append(std::move(s));
    }
    out = std::move(list);
}

void AnyOrListFromTextReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() == ElementType::STRING) {
        const std::string_view s = stringOf(v.element());
        if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
            Json parsed = Json::parse(s, nullptr, false);
            if (!parsed.is_discarded()) {
                out = AnyValue(std::move(parsed));
                return;
            }
        }
    }
    out = copyValue(v.element());
}

// ---- Rules of the report and accounting records ------------------------------------------------

void NumberOrNumberTextReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.isNumber()) {
        out = copyValue(v.element());
        return;
    }
    if (v.type() != ElementType::STRING)
        return; // a flag's or a container's text form spells no number
    const std::string_view s = trimmedView(stringOf(v.element()));
    if (const auto whole = parseWholeNumber(s))
        out = AnyValue(Json(*whole));
    else if (const auto number = parseDecimalNumber(s))
        out = AnyValue(Json(*number));
}

void TrueOrOneTextFlagReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() == ElementType::BOOL) {
        out = v.element().get_bool().value_unsafe();
        return;
    }
    const QString t = textForm(v.element());
    out = t.toLower() == QLatin1String("true") || t == QLatin1String("1");
}

void TextOrDashReader::operator()(Value v, Target& out) const
{
    const QString dash = QStringLiteral("-");
    if (v.missing()) {
        out = dash;
        return;
    }
    QString t = textForm(v.element()).trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        out = dash;
    else
        out = std::move(t);
}

void AnyOrZeroReader::operator()(Value v, Target& out) const
{
    out = v.missing() ? AnyValue(Json(0)) : copyValue(v.element());
}

} // namespace bx::json
