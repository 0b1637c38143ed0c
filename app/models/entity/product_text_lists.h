#pragma once
// Readers and a writer of the catalogue records' text lists: similar product codes and names,
// serial numbers and the texts of a service's specifications. Only record sources include this header.

#include "app/models/json/readers.h"

#include <nlohmann/json_fwd.hpp>

namespace bx::json {

// Codes or names, never an empty field: a list gives one entry per element (an object's first
// present key among `objectKeys`, any other element's text form), a text gives its pieces
// between commas, trimmed; empty entries are dropped, and missing gives a list of length 0.
struct TextPiecesReader {
    std::array<std::string_view, 3> objectKeys; // unused ones stay empty
    using Target = std::optional<QStringList>;
    void operator()(Value v, Target& out) const;
};
// Similar product codes: an object gives its `product_sku`, else its `sku`.
inline constexpr TextPiecesReader codeList{{"product_sku", "sku"}};
// Similar product or service names: an object gives its `service_name`, else `product_name`,
// else `name`.
inline constexpr TextPiecesReader nameList{{"service_name", "product_name", "name"}};

// Serial numbers as one text: a list joins its serials with "," (an object gives its
// `serial_no`; empty serials are dropped); any other value gives its text form.
struct SerialNumbersReader {
    using Target = std::optional<QString>;
    void operator()(Value v, Target& out) const;
};
inline constexpr SerialNumbersReader serialNumbers{};

// A service row's specifications as JSON text: `specifications` when set, else
// `service_specification`, else `product_specification` (a list as its compact JSON, any other
// value as its text form).
struct SpecificationTextReader {
    using Target = std::optional<QString>;
    void operator()(Value v, const Element& parent, Target& out) const;
};
inline constexpr SpecificationTextReader specificationText{};

// A list of texts written as one text, the entries joined with "," (null when empty).
nlohmann::ordered_json joinedWithCommas(const std::optional<QStringList>& texts);

} // namespace bx::json
