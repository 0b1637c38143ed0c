#pragma once
// The country list: every country (and inhabited territory) with its name, two-letter code and
// calling code. Held in memory; it never fails except when asked for a code it lacks.

#include <QString>

#include <stdexcept>
#include <vector>

struct Country {
    QString name;        // "India"
    QString code;        // ISO 3166-1 alpha-2, upper case: "IN"
    QString callingCode; // with the "+": "+91"

    // The flag as an emoji made of the two regional-indicator letters of `code`; empty when
    // `code` is not two letters A-Z.
    QString flagEmoji() const;

    bool operator==(const Country&) const = default;
};

// Thrown by CountryList::byCode for a code the list does not hold.
class CountryNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CountryList {
public:
    // In table order: by calling code, and where several countries share one, the country
    // that owns the numbering plan first (United States before Canada, Russia before
    // Kazakhstan, United Kingdom before Guernsey), so "first country with +1" is the US.
    static const std::vector<Country>& all();
    // The country whose two-letter code is exactly `code`; throws CountryNotFound otherwise.
    static Country byCode(const QString& code);
};
