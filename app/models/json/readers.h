#pragma once
// The field readers: how the value under one key of a reply becomes one field of a record.
// Every reading rule of the application lives here once; a record names one reader per key in
// its field table (record_schema.h). A reader is called with the key's Value and the field,
// which starts empty; it fills the field, leaves it empty, or throws DecodeError when it refuses
// the value, which fails the whole reply.
//
// "Missing" means an absent key or JSON null; every reader treats both alike.
//
// The rules by their plain names, as record tables use them:
//   text                        text               strict text        strictText
//   text, empty default         textOrEmpty        as sent            any
//   whole number (cut)          integer            strict integer     strictInteger
//   whole number of text form   textFormInteger
//   parsed integer              parsedInteger      ... or F           defaultIfEmpty(parsedInteger, F)
//   parsed decimal              lenientDecimal     ... cut to integer integerPartOfDecimal
//   lenient whole number        lenientInteger     ... decimal text   lenientIntegerOrDecimalText
//   flag (true or 1)            trueOrOneFlag      strict boolean     strictFlag
//   object                      tolerantNested     strict object      nested
//   list                        tolerantNestedList strict list        nestedList
//   list, empty default         nestedListOrEmpty
//   A else B                    field(...).readFrom("a", "b") in the table
// and those of the report records (job-card reports, day book, ledgers, registers, ...):
//   base-10 whole number        base10Integer      ... not from a real base10IntegerNotReal
//   amount, non-finite refused  amountRefusingNonFinite
//   decimal without commas      commaFreeDecimal   number or number text numberOrNumberText
//   flag (true or text 1)       trueOrOneTextFlag  text or "-"        textOrDash
//   as sent, else 0             anyOrZero          list, else empty   listOrEmptyList

#include "app/models/json/any_value.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/number_parse.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <simdjson.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace bx::json {

using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

// The value under a key: missing, or a non-null element of the reply being read. Just the
// element (a missing value holds a JSON null of its own), so that it is passed to a reader in
// two registers rather than through memory.
class Value {
public:
    Value() noexcept : element_(missingElement()) {}
    explicit Value(const Element& element) noexcept : element_(element) {}
    bool missing() const noexcept { return type() == ElementType::NULL_VALUE; }
    const Element& element() const noexcept { return element_; }
    ElementType type() const noexcept { return element_.type(); }
    bool isNumber() const noexcept
    {
        const ElementType t = type();
        return t == ElementType::INT64 || t == ElementType::UINT64 || t == ElementType::DOUBLE;
    }

private:
    // A JSON null that outlives every reply.
    static const Element& missingElement() noexcept;

    Element element_;
};

namespace detail {
// Stands for T::fromJson(element) where a record is constructed in place (in an optional or a
// list), so that the record fromJson returns is built right there instead of moved in.
template <class T>
struct FromJson {
    const Element& element;
    operator T() const { return T::fromJson(element); }
};
} // namespace detail

// Throws the DecodeError "expected <expected>, got <what the element is>".
[[noreturn]] void refuse(std::string_view expected, const Element& got);

// ---- Helpers for readers that look at more than one key -------------------------------------

// The value of `key` in `object` (the last one when the key repeats); missing when absent.
Value valueAt(const Element& object, std::string_view key);
// Whether `object` has `key` at all, even with null; or one of `keys`.
bool hasKey(const Element& object, std::string_view key);
bool hasAnyKey(const Element& object, std::initializer_list<std::string_view> keys);
// The object under `key` of `object`, when the value there is an object.
std::optional<Element> objectAt(const Element& object, std::string_view key);
// The text form of a non-null value: a text unchanged, 3 as "3", 2.5 as "2.5", 2.0 as "2.0",
// a flag as "true"/"false", objects and arrays as compact JSON.
QString textForm(const Element& element);
// An exact copy of the value (null gives the empty value).
AnyValue copyValue(const Element& element);

// ---- Standard readers -------------------------------------------------------------------------

// A number gives its integer part (2.7 gives 2, -2.7 gives -2, 1.0 gives 1); a text such as
// "1", a flag or anything else is refused, as is a number beyond 64 bits.
struct IntegerReader {
    using Target = std::optional<qint64>;
    void operator()(Value v, Target& out) const
    {
        if (v.missing())
            return;
        if (v.type() == ElementType::INT64)
            out = v.element().get_int64().value_unsafe();
        else
            readOther(v, out);
    }
    void readOther(Value v, Target& out) const;
};
inline constexpr IntegerReader integer{};

// Any value gives its text form (see textForm): 3 gives "3", 2.0 gives "2.0", true gives "true".
struct TextReader {
    using Target = std::optional<QString>;
    void operator()(Value v, Target& out) const
    {
        if (v.missing())
            return;
        if (v.type() == ElementType::STRING) {
            const std::string_view s = v.element().get_string().value_unsafe();
            out.emplace(QString::fromUtf8(s.data(), qsizetype(s.size())));
        } else {
            out = textForm(v.element());
        }
    }
};
inline constexpr TextReader text{};

// The value itself, unchanged.
struct AnyReader {
    using Target = AnyValue;
    void operator()(Value v, Target& out) const;
};
inline constexpr AnyReader any{};

// An object, read by the nested record's fromJson; anything else (an empty array too) is refused.
struct NestedReader {
    template <class T>
    void operator()(Value v, std::optional<T>& out) const
    {
        if (v.missing())
            return;
        if (v.type() != ElementType::OBJECT)
            refuse("an object", v.element());
        out.emplace(detail::FromJson<T>{v.element()});
    }
};
inline constexpr NestedReader nested{};

// An array of objects, each read by the element record's fromJson; a value that is not an
// array, or an element that is not an object, is refused. An empty array gives an empty list.
struct NestedListReader {
    template <class T>
    void operator()(Value v, std::optional<QList<T>>& out) const;
    // Records that several lists hold at once: each element read into a record of its own,
    // held by shared ownership.
    template <class T>
    void operator()(Value v, std::optional<QList<std::shared_ptr<T>>>& out) const;
};
inline constexpr NestedListReader nestedList{};

// An array of texts; any other element (null, a number) or a value that is not an array is
// refused. The strict readers' list of texts is the same rule.
struct TextListReader {
    using Target = std::optional<QStringList>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TextListReader textList{};
inline constexpr TextListReader strictTextList{};

// An array whose elements are kept unchanged (objects stay objects, texts stay texts); a value
// that is not an array is refused.
struct AnyListReader {
    using Target = std::optional<QList<AnyValue>>;
    void operator()(Value v, Target& out) const;
};
inline constexpr AnyListReader anyList{};

// ---- Strict readers ---------------------------------------------------------------------------

// A number written as a whole number (5, not 5.0 or 5e0); anything else is refused.
struct StrictIntegerReader {
    using Target = std::optional<qint64>;
    void operator()(Value v, Target& out) const;
};
inline constexpr StrictIntegerReader strictInteger{};

// A JSON text; anything else is refused.
struct StrictTextReader {
    using Target = std::optional<QString>;
    void operator()(Value v, Target& out) const;
};
inline constexpr StrictTextReader strictText{};

// JSON true or false; anything else (1, "true") is refused.
struct StrictFlagReader {
    using Target = std::optional<bool>;
    void operator()(Value v, Target& out) const;
};
inline constexpr StrictFlagReader strictFlag{};

// Any JSON number as a decimal (23 gives 23.0); anything else ("23.0") is refused. The decimal
// kind of the record tables, and the reader of amounts that arrive as numbers.
struct DecimalReader {
    using Target = std::optional<double>;
    void operator()(Value v, Target& out) const;
};
inline constexpr DecimalReader decimal{};
inline constexpr DecimalReader strictDecimal{};

// ---- Lenient readers --------------------------------------------------------------------------

// An integer stays; a text is parsed as a whole number ("7" gives 7); everything else, and a
// text that is not a whole number ("7.0", "abc"), gives an empty field. 7.0 and 7.5 give empty.
// Never refuses.
struct TextTolerantIntegerReader {
    using Target = std::optional<qint64>;
    bool looseText = false; // a text is read by parseIntegerText (" 0x1A " reads 26)
    void operator()(Value v, Target& out) const;
};
inline constexpr TextTolerantIntegerReader textTolerantInteger{};
// The value's text form read as a whole number with blanks, a sign and 0x allowed: 7, "7",
// " 0x1A " read; 1.0 (text form "1.0"), "12.0", "1,200" and true give an empty field.
inline constexpr TextTolerantIntegerReader textFormInteger{.looseText = true};

// An integer stays; another number gives its integer part; a text is trimmed and parsed as a
// whole number; anything unreadable gives an empty field (wrap it in defaultIfEmpty for a 0).
// Never refuses. Options per record:
struct NumberTolerantIntegerReader {
    using Target = std::optional<qint64>;
    bool stripCommas = false; // "1,500" reads 1500
    bool decimalText = false; // "12.9" reads 12 (the text's integer part)
    bool flagsAsBits = false; // true reads 1, false reads 0
    bool hexText = false;     // a text is read by parseIntegerText (" 0x1A " reads 26)
    void operator()(Value v, Target& out) const;
};
inline constexpr NumberTolerantIntegerReader numberTolerantInteger{};
// The integer part of any number, a whole-number text (hexadecimal too), a flag as 1 or 0.
inline constexpr NumberTolerantIntegerReader lenientInteger{.flagsAsBits = true, .hexText = true};
// As lenientInteger, and a text that spells a decimal gives its integer part ("7.9" reads 7).
inline constexpr NumberTolerantIntegerReader lenientIntegerOrDecimalText{
    .decimalText = true, .flagsAsBits = true, .hexText = true};
// A number or a text read as a decimal, then cut toward zero (99.99 and "99.99" read 99);
// a flag, a container or an unreadable text gives empty.
inline constexpr NumberTolerantIntegerReader integerPartOfDecimal{.decimalText = true};

// The text form of the value read by parseIntegerText, and a whole-valued number (12.0 reads 12).
// 12.5, the text "12.0", "1,200", a flag and the empty text give an empty field. Never refuses;
// wrap it in defaultIfEmpty for a fallback.
struct ParsedIntegerReader {
    using Target = std::optional<qint64>;
    bool hexText = true;          // " 0x1A " reads 26; without it a text must spell base 10
    bool wholeValuedReals = true; // 12.0 reads 12; without it any JSON real gives empty
    void operator()(Value v, Target& out) const;
};
inline constexpr ParsedIntegerReader parsedInteger{};

// A number gives its value; anything else is turned into text, trimmed and parsed as a decimal
// number; an empty or unreadable text gives an empty field. Never refuses.
struct LenientDecimalReader {
    using Target = std::optional<double>;
    bool stripCommas = false;         // "1,499.75" reads 1499.75
    bool refuseNonFiniteText = false; // "NaN", "Infinity" and "1e400" are refused, not empty
    void operator()(Value v, Target& out) const;
};
inline constexpr LenientDecimalReader lenientDecimal{};

// Lenient flag, form A: a flag stays; a number is true unless 0; a text, trimmed and
// lower-cased, is true for "true", "1" or "yes" and false otherwise; an object or array is
// false; missing gives an empty field.
struct TruthyFlagReader {
    using Target = std::optional<bool>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TruthyFlagReader truthyFlag{};

// Lenient flag, form B: never empty. Missing gives false; a flag stays; anything else, as
// trimmed lower-case text, is true for "1", "true", "yes" or "active" (so 2 and 1.0 are false).
struct ActiveFlagReader {
    using Target = std::optional<bool>;
    void operator()(Value v, Target& out) const;
};
inline constexpr ActiveFlagReader activeFlag{};

// Lenient flag, form C: a flag stays; anything else, as trimmed lower-case text, is true for
// "true", "1" or "yes", false for "false", "0" or "no", and empty otherwise; missing is empty.
struct YesNoFlagReader {
    using Target = std::optional<bool>;
    void operator()(Value v, Target& out) const;
};
inline constexpr YesNoFlagReader yesNoFlag{};

// Lenient flag, form D: never empty. True for JSON true and for the number 1 (1.0 too); false
// for everything else, the text "1" and missing included.
struct TrueOrOneFlagReader {
    using Target = std::optional<bool>;
    bool textOne = false; // the text "1" is true too (not " 1", "true" or "yes")
    void operator()(Value v, Target& out) const;
};
inline constexpr TrueOrOneFlagReader trueOrOneFlag{};
inline constexpr TrueOrOneFlagReader trueOrOneOrTextOneFlag{.textOne = true};

// A GST flag as a number, 1 (with GST) unless the value says 0: missing gives 1, the flag false
// gives 0, anything else is read by parsedInteger (so 0, 0.0 and "0" give 0) and gives 1 when
// that leaves it empty.
struct GstFlagReader {
    using Target = std::optional<qint64>;
    void operator()(Value v, Target& out) const;
};
inline constexpr GstFlagReader gstFlag{};

// A whole number, or a text parsed as one ("12" gives 12, "abc" gives empty); any other value
// (12.0, 1.5, true) is refused.
struct IntegerOrDigitTextReader {
    using Target = std::optional<qint64>;
    void operator()(Value v, Target& out) const;
};
inline constexpr IntegerOrDigitTextReader integerOrDigitText{};

// A list of any values, also when it arrives as JSON text: an array is kept unchanged; a text
// holding a JSON array gives that array; anything else (other text, an object, a number) gives
// an empty field. Never refuses.
struct AnyListOrJsonTextReader {
    using Target = std::optional<QList<AnyValue>>;
    void operator()(Value v, Target& out) const;
};
inline constexpr AnyListOrJsonTextReader anyListOrJsonText{};

// Type-tolerant nesting: an object is read as the nested record; anything else gives an empty
// field instead of a failure.
struct TolerantNestedReader {
    template <class T>
    void operator()(Value v, std::optional<T>& out) const
    {
        if (!v.missing() && v.type() == ElementType::OBJECT)
            out.emplace(detail::FromJson<T>{v.element()});
    }
};
inline constexpr TolerantNestedReader tolerantNested{};

// Type-tolerant list of records: a value that is not an array gives an empty field (or an empty
// list); elements that are not objects are refused (or skipped).
struct TolerantNestedListReader {
    bool emptyListWhenNotList = false;
    bool skipNonObjects = false;
    template <class T>
    void operator()(Value v, std::optional<QList<T>>& out) const;
};
inline constexpr TolerantNestedListReader tolerantNestedList{};

// Nested-or-flat: the nested record is read from the key's object; when the key holds no
// object, it is read from the enclosing object itself if one of the trigger keys is present
// there and not null; otherwise it stays empty.
template <std::size_t N>
struct NestedOrFlatReader {
    std::array<std::string_view, N> triggerKeys;
    template <class T>
    void operator()(Value v, const Element& parent, std::optional<T>& out) const
    {
        if (!v.missing() && v.type() == ElementType::OBJECT) {
            out.emplace(detail::FromJson<T>{v.element()});
            return;
        }
        for (std::string_view key : triggerKeys) {
            if (!valueAt(parent, key).missing()) {
                out.emplace(detail::FromJson<T>{parent});
                return;
            }
        }
    }
};
template <class... Keys>
constexpr auto nestedOrFlat(Keys... triggerKeys)
{
    return NestedOrFlatReader<sizeof...(Keys)>{{std::string_view(triggerKeys)...}};
}

// ---- Defaults -----------------------------------------------------------------------------------

namespace detail {
template <class T, class V>
void setDefault(std::optional<T>& out, const V& fallback)
{
    if constexpr (std::is_same_v<T, QString> && std::is_convertible_v<V, const char*>)
        out.emplace(QString::fromUtf8(fallback));
    else
        out.emplace(fallback);
}
} // namespace detail

// The default when the key is missing; a present value the reader cannot use stays empty.
template <class Reader, class V>
struct DefaultIfMissing {
    Reader reader;
    V fallback;
    template <class T>
    void operator()(Value v, std::optional<T>& out) const
    {
        if (v.missing())
            detail::setDefault(out, fallback);
        else
            reader(v, out);
    }
};
// The default whenever the reader leaves the field empty (missing or unreadable).
template <class Reader, class V>
struct DefaultIfEmpty {
    Reader reader;
    V fallback;
    template <class T>
    void operator()(Value v, std::optional<T>& out) const
    {
        reader(v, out);
        if (!out)
            detail::setDefault(out, fallback);
    }
};
template <class Reader, class V>
constexpr auto defaultIfMissing(Reader reader, V fallback)
{
    return DefaultIfMissing<Reader, V>{reader, fallback};
}
template <class Reader, class V>
constexpr auto defaultIfEmpty(Reader reader, V fallback)
{
    return DefaultIfEmpty<Reader, V>{reader, fallback};
}

// The fallback that gives any list field a list of length 0.
struct EmptyList {
    template <class T>
    operator QList<T>() const
    {
        return {};
    }
};
inline constexpr EmptyList emptyList{};

// Missing gives the empty text; any other value its text form.
inline constexpr auto textOrEmpty = defaultIfMissing(text, "");
// Missing gives a list of length 0; otherwise as nestedList (a value that is not a list is refused).
inline constexpr auto nestedListOrEmpty = defaultIfMissing(nestedList, emptyList);

// Reads the key with `reader`; when that leaves the field empty (missing or unreadable), reads
// `otherKey` of the same object the same way. Unlike readFrom, which takes the first key that is
// present, an unreadable first value does not stand.
template <class Reader>
struct OrKeyWhenEmpty {
    Reader reader;
    std::string_view otherKey;
    template <class T>
    void operator()(Value v, const Element& parent, std::optional<T>& out) const
    {
        reader(v, out);
        if (!out)
            reader(valueAt(parent, otherKey), out);
    }
};
template <class Reader>
constexpr auto orKeyWhenEmpty(Reader reader, std::string_view otherKey)
{
    return OrKeyWhenEmpty<Reader>{reader, otherKey};
}

// ---- Template definitions -----------------------------------------------------------------------

namespace detail {
// The array of `v`, or a refusal naming what it was.
simdjson::dom::array arrayOf(Value v);
} // namespace detail

namespace detail {
// Calls `add` with each element of `array`, refusing an element that is not an object; a
// refusal names the element's index.
template <class Add>
void forEachObject(const simdjson::dom::array& array, Add&& add)
{
    std::size_t index = 0;
    for (const Element item : array) {
        try {
            if (item.type() != ElementType::OBJECT)
                refuse("an object", item);
            add(item);
        } catch (DecodeError& error) {
            error.prependIndex(index);
            throw;
        }
        ++index;
    }
}
} // namespace detail

template <class T>
void NestedListReader::operator()(Value v, std::optional<QList<T>>& out) const
{
    if (v.missing())
        return;
    const simdjson::dom::array array = detail::arrayOf(v);
    QList<T> list;
    list.reserve(qsizetype(array.size()));
    detail::forEachObject(array, [&list](const Element& item) { list.emplaceBack(detail::FromJson<T>{item}); });
    out.emplace(std::move(list));
}

template <class T>
void NestedListReader::operator()(Value v, std::optional<QList<std::shared_ptr<T>>>& out) const
{
    if (v.missing())
        return;
    const simdjson::dom::array array = detail::arrayOf(v);
    QList<std::shared_ptr<T>> list;
    list.reserve(qsizetype(array.size()));
    detail::forEachObject(array, [&list](const Element& item) { list.append(std::make_shared<T>(T::fromJson(item))); });
    out.emplace(std::move(list));
}

template <class T>
void TolerantNestedListReader::operator()(Value v, std::optional<QList<T>>& out) const
{
    if (v.missing() || v.type() != ElementType::ARRAY) {
        if (emptyListWhenNotList)
            out.emplace();
        return;
    }
    if (!skipNonObjects) {
        nestedList(v, out);
        return;
    }
    QList<T> list;
    std::size_t index = 0;
    for (const Element item : detail::arrayOf(v)) {
        if (item.type() == ElementType::OBJECT) {
            try {
                list.emplaceBack(detail::FromJson<T>{item});
            } catch (DecodeError& error) {
                error.prependIndex(index);
                throw;
            }
        }
        ++index;
    }
    out.emplace(std::move(list));
}

// Rules of the customer, vehicle and sales records.
// Never empty: true for JSON true and for a value whose text form is exactly "true"; false for
// everything else (1, "1", "TRUE", "yes") and when missing.
struct TrueTextFlagReader {
    using Target = std::optional<bool>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TrueTextFlagReader trueTextFlag{};

// An object is read as the nested record; a non-empty array gives its first element, which must
// be an object (else refused); an empty array or any other value leaves the field empty.
struct ObjectOrFirstInListReader {
    template <class T>
    void operator()(Value v, std::optional<T>& out) const
    {
        if (v.missing())
            return;
        if (v.type() == ElementType::OBJECT) {
            out.emplace(detail::FromJson<T>{v.element()});
            return;
        }
        if (v.type() != ElementType::ARRAY)
            return;
        const simdjson::dom::array array = v.element().get_array().value_unsafe();
        if (array.size() == 0)
            return;
        const Element first = array.at(0).value_unsafe();
        if (first.type() != ElementType::OBJECT) {
            try {
                refuse("an object", first);
            } catch (DecodeError& error) {
                error.prependIndex(0);
                throw;
            }
        }
        out.emplace(detail::FromJson<T>{first});
    }
};
inline constexpr ObjectOrFirstInListReader objectOrFirstInList{};

// A whole number or a text of decimal digits ("5000"); anything else (5000.5, "5,000", "")
// and a missing value give 0. Never refuses.
inline constexpr auto integerTextOrZero = defaultIfEmpty(textTolerantInteger, qint64(0));

// Tries the keys in order and reads, with `reader`, the first whose value is present, not null
// and of a non-empty text form; a key holding null or "" is passed over, but once a key is taken
// the later ones are not tried, whatever the reader makes of it.
template <class Reader, std::size_t N>
struct FirstNonEmptyTextOfReader {
    Reader reader;
    std::array<std::string_view, N> keys;
    template <class T>
    void operator()(Value, const Element& parent, std::optional<T>& out) const
    {
        for (std::string_view key : keys) {
            const Value candidate = valueAt(parent, key);
            if (candidate.missing())
                continue;
            if (candidate.type() == ElementType::STRING && candidate.element().get_string().value_unsafe().empty())
                continue;
            reader(candidate, out);
            return;
        }
    }
};
template <class Reader, class... Keys>
constexpr auto firstNonEmptyTextOf(Reader reader, Keys... keys)
{
    return FirstNonEmptyTextOfReader<Reader, sizeof...(Keys)>{reader, {std::string_view(keys)...}};
}

// A list of texts from an array (each element's text form; nulls and empty texts dropped, so an
// empty array gives a list of length 0), or a list of one from a non-empty text; anything else
// (an empty text, a number, an object) leaves the field empty. Never refuses.
struct TextsOrOneTextReader {
    using Target = std::optional<QStringList>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TextsOrOneTextReader textsOrOneText{};

// The value as sent, except that a text starting with "[" and ending with "]" that parses as JSON
// is replaced by the array it spells (a text that does not parse stays text).
struct AnyOrListFromTextReader {
    using Target = AnyValue;
    void operator()(Value v, Target& out) const;
};
inline constexpr AnyOrListFromTextReader anyOrListFromText{};

// ---- Rules of the report and accounting records ------------------------------------------------

// Whole numbers of the report records: an integer, a whole-valued number (12.0 reads 12), or a
// text that spells a base-10 whole number with blanks around it (" 12 " reads 12). "12.0",
// "1,200", "0x1A", a flag, 12.5 and a number beyond 64 bits give empty. Never refuses.
inline constexpr ParsedIntegerReader base10Integer{.hexText = false};
// Their reply statuses: as base10Integer, but any JSON real gives empty (1.0 is no status).
inline constexpr ParsedIntegerReader base10IntegerNotReal{.hexText = false, .wholeValuedReals = false};
// Amounts of the job-card reports: a number, or a text read as a decimal (sign, point and
// exponent allowed, blanks around it ignored); letters and thousands separators give empty, a
// text spelling a non-finite number is refused.
inline constexpr LenientDecimalReader amountRefusingNonFinite{.refuseNonFiniteText = true};
// A number, or a text read as a decimal once every "," is gone ("1,25,000.50" reads 125000.5).
inline constexpr LenientDecimalReader commaFreeDecimal{.stripCommas = true};
// Whole numbers of the job-card reports that are never empty: base10Integer, else 0.
inline constexpr auto base10IntegerOrZero = defaultIfEmpty(base10Integer, qint64(0));

// A number kept as it came (an integer stays an integer, a decimal a decimal), or a text, blanks
// around it ignored, read as an integer when it spells one and as a decimal otherwise ("1200"
// reads 1200, "1200.50" reads 1200.5). Commas are kept, so "1,200" gives empty, as do a blank
// text, a flag and a container. Never refuses.
struct NumberOrNumberTextReader {
    using Target = AnyValue;
    void operator()(Value v, Target& out) const;
};
inline constexpr NumberOrNumberTextReader numberOrNumberText{};

// A flag stays; anything else is true when its text form is "true" in any letter case or
// exactly "1" (1, "TRUE", "1"), false otherwise ("yes", "1.0", 0); missing gives empty.
struct TrueOrOneTextFlagReader {
    using Target = std::optional<bool>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TrueOrOneTextFlagReader trueOrOneTextFlag{};

// Never empty: the text form, trimmed; missing, an empty result, "-" and "null" in any letter
// case give "-".
struct TextOrDashReader {
    using Target = std::optional<QString>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TextOrDashReader textOrDash{};

// The value as sent; missing gives the number 0.
struct AnyOrZeroReader {
    using Target = AnyValue;
    void operator()(Value v, Target& out) const;
};
inline constexpr AnyOrZeroReader anyOrZero{};

// A list of records that is never empty: a value that is not a list gives a list of length 0;
// an element that is not an object is refused.
inline constexpr TolerantNestedListReader listOrEmptyList{.emptyListWhenNotList = true};

} // namespace bx::json
