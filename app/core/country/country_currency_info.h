#pragma once
// A country and its currency resolved from whatever a profile carries: a two-letter code, a
// currency code, a calling code or a country name.

#include <QString>

#include <optional>

struct CountryCurrencyInfo {
    QString countryCode; // two letters
    QString countryName;
    QString callingCode; // "+91"
    QString currencyCode;
    QString currencySymbol;
};

struct CountryInfoQuery {
    std::optional<QString> countryCode{}; // digits only: taken as the calling code
    std::optional<QString> countryName{};
    std::optional<QString> currencyCode{};
    std::optional<QString> phoneCode{};
};

class CountryCurrencyResolver {
public:
    // Tries a two-letter country code, the currency code, the calling code (+1 is Canada only
    // when the code is CA or the name says Canada, else the United States) and a country name
    // contained either way (case ignored), in that order.
    static std::optional<CountryCurrencyInfo> resolveCountryInfo(const CountryInfoQuery& query);
    // Makes the currency of the country with that two-letter code the active one.
    static void setCurrencyCountry(const QString& countryCode);
};
