#pragma once
// Field tables. A record names each of its keys once, with the member that holds it and the
// reader that reads it; the one table drives fromJson (each key read by its reader, all or
// nothing) and toJson (each key in table order, empty fields as null). Only record sources
// include this header.
//
//   // login_entity.cpp
//   BX_RECORD(LoginEntity,
//       field("status", &Self::status, integer),
//       field("message", &Self::message, text),
//       field("user_id", &Self::userId, integer))
//
// Field options, chained on field(...):
//   .readFrom("business_phone", "business_phoneno")  read from the first of these keys that is
//                                                     present and not null; written under the
//                                                     field's own key
//   .notWritten()                                     read, never written back
//   .writtenWhenSet()                                 written only when not empty
//   .writtenBy(&joinedWithCommas)                     written in a form of its own
// alsoWrittenAs("days_until_reminder", &Self::daysReminder) writes a member once more under
// another key at its place in the table, and reads nothing.
// check("updated_at", strictText) refuses a wrong type under a key without keeping the value.
// A table whose first entry is keysWithoutBlanks looks its keys up with every blank removed
// from the reply's keys (the later of two keys that shorten alike wins).
//
// Reading walks the reply object once: each key is matched against the table (the next
// expected key first, then a hash) and its value read into its field on the spot; fields whose
// keys did not come, and fields read from several keys, are read after the walk. Keys the
// table does not know are ignored. A repeated key or a refused value sends the object through
// a second, exact reading: every key's value remembered first (of a repeated key the last one
// counts), then every field read in table order, so the refusal reported is the first in table
// order.

#include "app/models/json/readers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace bx::json {

using Json = nlohmann::ordered_json;

// Compact JSON text ("{"a":1,"b":null}"), as toString gives it.
QString compactText(const Json& json);

template <class R, class M, class Reader, std::size_t K, bool Written = true>
struct Field {
    static constexpr std::size_t keyCount = K;
    // Known at compile time: a field that is never written may hold a record without toJson.
    static constexpr bool written = Written;

    std::string_view key;
    M R::*member;
    Reader reader;
    std::array<std::string_view, K> readKeys;
    bool writtenOnlyWhenSet = false;
    // Writes the member in a form of its own instead of the standard one.
    Json (*writer)(const M&) = nullptr;

    template <class... Keys>
    constexpr Field<R, M, Reader, sizeof...(Keys), Written> readFrom(Keys... keys) const
    {
        return {key, member, reader, {std::string_view(keys)...}, writtenOnlyWhenSet, writer};
    }
    constexpr Field<R, M, Reader, K, false> notWritten() const
    {
        return {key, member, reader, readKeys, false, nullptr};
    }
    constexpr Field writtenWhenSet() const
    {
        Field f = *this;
        f.writtenOnlyWhenSet = true;
        return f;
    }
    constexpr Field writtenBy(Json (*customWriter)(const M&)) const
    {
        Field f = *this;
        f.writer = customWriter;
        return f;
    }

    void read(R& record, Value v, const Element& parent) const
    {
        M& target = record.*member;
        if constexpr (std::is_invocable_v<const Reader&, Value, const Element&, M&>)
            reader(v, parent, target);
        else
            reader(v, target);
    }
};

template <class R, class M, class Reader>
constexpr auto field(std::string_view key, M R::*member, Reader reader)
{
    return Field<R, M, Reader, 1>{key, member, reader, {key}};
}

// A member written once more under another key, at this place in the table; reads nothing.
template <class R, class M>
struct AlsoWrittenField {
    static constexpr std::size_t keyCount = 0;
    static constexpr bool written = true;

    std::string_view key;
    M R::*member;
    std::array<std::string_view, 0> readKeys{};
    bool writtenOnlyWhenSet = false;
    Json (*writer)(const M&) = nullptr;

    template <class Record>
    void read(Record&, Value, const Element&) const
    {
    }
};

template <class R, class M>
constexpr auto alsoWrittenAs(std::string_view key, M R::*member)
{
    return AlsoWrittenField<R, M>{key, member};
}

template <class Reader>
struct CheckField {
    static constexpr std::size_t keyCount = 1;
    static constexpr bool written = false;

    std::string_view key;
    Reader reader;
    std::array<std::string_view, 1> readKeys;

    template <class R>
    void read(R&, Value v, const Element&) const
    {
        typename Reader::Target discarded{};
        reader(v, discarded);
    }
};

template <class Reader>
constexpr auto check(std::string_view key, Reader reader)
{
    return CheckField<Reader>{key, reader, {key}};
}

struct KeysWithoutBlanks {};
inline constexpr KeysWithoutBlanks keysWithoutBlanks{};

namespace detail {

inline Json toJsonValue(const std::optional<qint64>& v) { return v ? Json(*v) : Json(); }
inline Json toJsonValue(const std::optional<double>& v) { return v ? Json(*v) : Json(); }
inline Json toJsonValue(const std::optional<bool>& v) { return v ? Json(*v) : Json(); }
inline Json toJsonValue(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(); }
inline Json toJsonValue(const AnyValue& v) { return v.json(); }
Json toJsonValue(const std::optional<QStringList>& v);
Json toJsonValue(const std::optional<QList<AnyValue>>& v);

template <class T>
concept WritableRecord = requires(const T& record) {
    { record.toJson() } -> std::same_as<Json>;
};

template <WritableRecord T>
Json toJsonValue(const std::optional<T>& v)
{
    return v ? v->toJson() : Json();
}

template <WritableRecord T>
Json toJsonValue(const std::optional<QList<std::shared_ptr<T>>>& v)
{
    if (!v)
        return Json();
    Json array = Json::array();
    auto& items = array.get_ref<Json::array_t&>();
    items.reserve(std::size_t(v->size()));
    for (const std::shared_ptr<T>& item : *v)
        items.push_back(item ? item->toJson() : Json());
    return array;
}

template <WritableRecord T>
Json toJsonValue(const std::optional<QList<T>>& v)
{
    if (!v)
        return Json();
    Json array = Json::array();
    auto& items = array.get_ref<Json::array_t&>();
    items.reserve(std::size_t(v->size()));
    for (const T& item : *v)
        items.push_back(item.toJson());
    return array;
}

template <class T>
bool isEmptyField(const std::optional<T>& v)
{
    return !v;
}
inline bool isEmptyField(const AnyValue& v) { return v.isEmpty(); }

// Key equality without a call to memcmp for the short keys of a reply: words compared from
// both ends (overlapping), never reading past either key.
inline bool sameKey(std::string_view a, std::string_view b) noexcept
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* p = a.data();
    const char* q = b.data();
    const auto word = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    const auto halfWord = [](const char* at) {
        std::uint32_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (n >= 8) {
        if (n > 32)
            return std::memcmp(p, q, n) == 0;
        if (n > 16 && (word(p + 8) != word(q + 8) || word(p + n - 16) != word(q + n - 16)))
            return false;
        return word(p) == word(q) && word(p + n - 8) == word(q + n - 8);
    }
    if (n >= 4)
        return halfWord(p) == halfWord(q) && halfWord(p + n - 4) == halfWord(q + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i])
            return false;
    return true;
}

constexpr std::uint64_t hashKey(std::string_view key)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : key) {
        h ^= std::uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace detail

template <class R, class... F>
class Schema {
    static constexpr std::size_t kRefs = (std::size_t(0) + ... + F::keyCount);
    static constexpr std::size_t kTableSize = std::bit_ceil(std::max<std::size_t>(2 * kRefs, 2));
    // Where each field's keys start among all read keys.
    static constexpr auto kOffsets = [] {
        std::array<std::size_t, sizeof...(F) + 1> offsets{};
        const std::size_t counts[] = {F::keyCount...};
        for (std::size_t i = 0; i < sizeof...(F); ++i)
            offsets[i + 1] = offsets[i] + counts[i];
        return offsets;
    }();

public:
    explicit Schema(bool removeBlanks, F... fields) : fields_(std::move(fields)...), removeBlanks_(removeBlanks)
    {
        table_.fill(-1);
        std::size_t ref = 0;
        std::apply([&](const auto&... f) { (addKeys(f, ref), ...); }, fields_);
        findDirectFields();
        checkWrittenKeysUnique();
    }

    R read(const Element& json) const
    {
        if (json.type() != ElementType::OBJECT)
            refuse("an object", json);
        // A copy: value_unsafe() refers into a temporary that a range-for would outlive.
        const simdjson::dom::object object = json.get_object().value_unsafe();
        // Default- rather than value-initialised: every member is an optional or an AnyValue,
        // which start empty anyway, and this spares zeroing the whole record first.
        R record;
        if (!readInOnePass(record, json, object)) {
            // A repeated key or a refused value: read again the careful way, which decides
            // which of a repeated key's values counts and which refusal is reported.
            record = R();
            readInTwoPasses(record, json, object);
        }
        return record;
    }

    Json write(const R& record) const
    {
        Json out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        object.reserve(sizeof...(F));
        std::apply([&](const auto&... f) { (writeField(f, record, object), ...); }, fields_);
        return out;
    }

private:
    // Where a key's value goes, up to the first repeated key: straight into its field when only
    // one field reads the key and reads no other key; otherwise kept for the end of the pass.
    // Fields whose keys never came are read as missing after the pass, in table order. Any
    // refusal makes it give up (false), since the first refusal in table order is the one to
    // report.
    bool readInOnePass(R& record, const Element& json, const simdjson::dom::object& object) const
    {
        std::array<Kept, kRefs> kept;
        std::array<bool, kRefs> seen{};
        std::size_t hint = 0;
        std::string unblanked;
        try {
            for (auto it = object.begin(), end = object.end(); it != end; ++it) {
                std::string_view key = it.key();
                if (removeBlanks_ && key.find(' ') != std::string_view::npos) {
                    unblanked.assign(key);
                    std::erase(unblanked, ' ');
                    key = unblanked;
                }
                const int found = slotOf(key, hint);
                if (found < 0)
                    continue;
                const std::size_t slot = std::size_t(found);
                if (seen[slot])
                    return false;
                seen[slot] = true;
                hint = slot + 1;
                if (const int field = directField_[slot]; field >= 0)
                    kDirectReaders[std::size_t(field)](*this, record, Value(it.value()), json);
                else
                    kept[slot].element = it.value();
            }
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                (readRest<I>(record, json, kept, seen), ...);
            }(std::index_sequence_for<F...>{});
        } catch (const DecodeError&) {
            return false;
        }
        return true;
    }

    // Every key's value first (of a repeated key the last), then every field in table order.
    void readInTwoPasses(R& record, const Element& json, const simdjson::dom::object& object) const
    {
        std::array<Element, kRefs> values;
        std::array<bool, kRefs> present{};
        std::size_t hint = 0;
        std::string unblanked;
        for (auto it = object.begin(), end = object.end(); it != end; ++it) {
            std::string_view key = it.key();
            if (removeBlanks_ && key.find(' ') != std::string_view::npos) {
                unblanked.assign(key);
                std::erase(unblanked, ' ');
                key = unblanked;
            }
            const int slot = slotOf(key, hint);
            if (slot < 0)
                continue;
            values[std::size_t(slot)] = it.value();
            present[std::size_t(slot)] = true;
            hint = std::size_t(slot) + 1;
        }
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (readField<I>(record, json, values, present), ...);
        }(std::index_sequence_for<F...>{});
    }

    // An element kept for the end of the one pass; left unset for slots that are never kept.
    union Kept {
        Kept() {}
        Element element;
    };

    using DirectReader = void (*)(const Schema&, R&, Value, const Element&);

    template <std::size_t I>
    static void readDirect(const Schema& schema, R& record, Value v, const Element& json)
    {
        std::get<I>(schema.fields_).read(record, v, json);
    }

    static constexpr std::array<DirectReader, sizeof...(F)> kDirectReaders = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<DirectReader, sizeof...(F)>{&Schema::readDirect<I>...};
    }(std::index_sequence_for<F...>{});

    template <std::size_t I>
    void readRest(R& record, const Element& json, const std::array<Kept, kRefs>& kept,
                  const std::array<bool, kRefs>& seen) const
    {
        const auto& f = std::get<I>(fields_);
        if (fieldIsDirect_[I]) {
            if (!seen[refSlots_[kOffsets[I]]])
                f.read(record, Value(), json);
            return;
        }
        Value v;
        for (std::size_t k = 0; k < f.keyCount; ++k) {
            const std::size_t slot = refSlots_[kOffsets[I] + k];
            if (!seen[slot])
                continue;
            const Value candidate(kept[slot].element);
            if (!candidate.missing()) {
                v = candidate;
                break;
            }
        }
        f.read(record, v, json);
    }

    template <std::size_t I>
    void readField(R& record, const Element& json, const std::array<Element, kRefs>& values,
                   const std::array<bool, kRefs>& present) const
    {
        const auto& f = std::get<I>(fields_);
        Value v;
        std::string_view at = f.key;
        for (std::size_t k = 0; k < f.keyCount; ++k) {
            const std::size_t slot = refSlots_[kOffsets[I] + k];
            if (!present[slot])
                continue;
            const Value candidate(values[slot]);
            if (!candidate.missing()) {
                v = candidate;
                at = f.readKeys[k];
                break;
            }
        }
        try {
            f.read(record, v, json);
        } catch (DecodeError& error) {
            error.prependKey(at);
            throw;
        }
    }

    template <class Fd>
    static void writeField(const Fd& f, const R& record, Json::object_t& object)
    {
        if constexpr (Fd::written) {
            const auto& value = record.*(f.member);
            if (f.writtenOnlyWhenSet && detail::isEmptyField(value))
                return;
            // Keys are unique by construction, so the ordered map's own lookup is not needed.
            object.emplace_back(std::string(f.key), f.writer ? f.writer(value) : detail::toJsonValue(value));
        }
    }

    int slotOf(std::string_view key, std::size_t hint) const
    {
        if (hint < keyCount_ && detail::sameKey(keys_[hint], key))
            return int(hint);
        std::size_t i = detail::hashKey(key) & (kTableSize - 1);
        while (table_[i] >= 0) {
            if (detail::sameKey(keys_[std::size_t(table_[i])], key))
                return table_[i];
            i = (i + 1) & (kTableSize - 1);
        }
        return -1;
    }

    template <class Fd>
    void addKeys(const Fd& f, std::size_t& ref)
    {
        for (std::string_view key : f.readKeys)
            refSlots_[ref++] = slotFor(key);
    }

    // A field is read straight from the pass when it reads one key that no other field reads.
    void findDirectFields()
    {
        std::array<int, kRefs> readers{};
        for (std::size_t ref = 0; ref < kRefs; ++ref)
            ++readers[refSlots_[ref]];
        directField_.fill(-1);
        for (std::size_t i = 0; i < sizeof...(F); ++i) {
            fieldIsDirect_[i] = false;
            if (kOffsets[i + 1] - kOffsets[i] != 1)
                continue; // several keys, or none
            const std::size_t slot = refSlots_[kOffsets[i]];
            fieldIsDirect_[i] = readers[slot] == 1;
            if (fieldIsDirect_[i])
                directField_[slot] = std::int16_t(i);
        }
    }

    std::uint16_t slotFor(std::string_view key)
    {
        for (std::size_t i = 0; i < keyCount_; ++i)
            if (keys_[i] == key)
                return std::uint16_t(i);
        keys_[keyCount_] = key;
        std::size_t i = detail::hashKey(key) & (kTableSize - 1);
        while (table_[i] >= 0)
            i = (i + 1) & (kTableSize - 1);
        table_[i] = std::int16_t(keyCount_);
        return std::uint16_t(keyCount_++);
    }

    void checkWrittenKeysUnique() const
    {
        std::vector<std::string_view> written;
        std::apply([&](const auto&... f) {
            ([&] {
                using Fd = std::decay_t<decltype(f)>;
                if constexpr (Fd::written)
                    written.push_back(f.key);
            }(), ...);
        }, fields_);
        std::sort(written.begin(), written.end());
        if (std::adjacent_find(written.begin(), written.end()) != written.end())
            throw std::logic_error("a record table writes one key twice");
    }

    std::tuple<F...> fields_;
    bool removeBlanks_;
    std::array<std::string_view, kRefs> keys_{};
    std::size_t keyCount_ = 0;
    std::array<std::uint16_t, kRefs> refSlots_{};
    std::array<std::int16_t, kTableSize> table_{};
    std::array<std::int16_t, kRefs> directField_{}; // per key slot: its one field, or -1
    std::array<bool, sizeof...(F)> fieldIsDirect_{};
};

template <class R, class... F>
Schema<R, F...> makeSchema(F... fields)
{
    return Schema<R, F...>(false, std::move(fields)...);
}

template <class R, class... F>
Schema<R, F...> makeSchema(KeysWithoutBlanks, F... fields)
{
    return Schema<R, F...>(true, std::move(fields)...);
}

} // namespace bx::json

// The table of `Type`, built on first use. Inside it `Self` names the record and the readers
// are in scope.
#define BX_RECORD_TABLE_(Type, ...)                                                                \
    namespace {                                                                                    \
    const auto& recordTableOf##Type()                                                              \
    {                                                                                              \
        using Self = Type;                                                                         \
        using namespace ::bx::json;                                                                \
        static const auto table = makeSchema<Type>(__VA_ARGS__);                                   \
        return table;                                                                              \
    }                                                                                              \
    }

// Defines Type::fromJson, Type::toJson and Type::toString from the field table.
#define BX_RECORD(Type, ...)                                                                       \
    BX_RECORD_TABLE_(Type, __VA_ARGS__)                                                            \
    Type Type::fromJson(const ::simdjson::dom::element& json) { return recordTableOf##Type().read(json); } \
    ::nlohmann::ordered_json Type::toJson() const { return recordTableOf##Type().write(*this); }  \
    QString Type::toString() const { return ::bx::json::compactText(toJson()); }

// Defines Type::fromJson and Type::toJson, for records that have no text form of their own.
#define BX_RECORD_WITHOUT_TEXT(Type, ...)                                                          \
    BX_RECORD_TABLE_(Type, __VA_ARGS__)                                                            \
    Type Type::fromJson(const ::simdjson::dom::element& json) { return recordTableOf##Type().read(json); } \
    ::nlohmann::ordered_json Type::toJson() const { return recordTableOf##Type().write(*this); }

// Defines Type::fromJson alone, for records that are never written back.
#define BX_READ_ONLY_RECORD(Type, ...)                                                             \
    BX_RECORD_TABLE_(Type, __VA_ARGS__)                                                            \
    Type Type::fromJson(const ::simdjson::dom::element& json) { return recordTableOf##Type().read(json); }
