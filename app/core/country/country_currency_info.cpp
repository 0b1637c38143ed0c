/*
 * Resolves a country and its currency from partial profile data, trying the clues in a fixed order
 * and returning at the first that gives an answer. A hit goes through infoOf, which joins the
 * list's country with the currency CurrencyHelper knows for it. setCurrencyCountry uses the same
 * list to make a country's currency the active one.
 */
#include "app/core/country/country_currency_info.h"

#include "app/core/country/country_list.h"
#include "app/core/country/currency_helper.h"

namespace {

// Without a known currency the country counts as not found, so the calling-code and name searches
// go on to the next match.
std::optional<CountryCurrencyInfo> infoOf(const Country& country)
{
    const auto currency = CurrencyHelper::currencyForCountryCode(country.code);
    if (!currency)
        return std::nullopt;
    return CountryCurrencyInfo{country.code, country.name, country.callingCode, currency->currencyCode, currency->symbol};
}

std::optional<CountryCurrencyInfo> byCode(const QString& code)
{
    for (const Country& c : CountryList::all()) {
        if (c.code == code)
            return infoOf(c);
    }
    return std::nullopt;
}

bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

std::optional<CountryCurrencyInfo> CountryCurrencyResolver::resolveCountryInfo(const CountryInfoQuery& query)
{
    const QString code = query.countryCode.value_or(QString()).trimmed();
    const QString name = query.countryName.value_or(QString()).trimmed();
    QString calling = query.phoneCode.value_or(QString()).trimmed();
    QString plainCode = code;
    if (plainCode.startsWith(QLatin1Char('+')))
        plainCode.remove(0, 1);
    // A country code of "+91" or "91" serves as the calling code, but only when no phone code was
    // given.
    if (isDigits(plainCode) && calling.isEmpty())
        calling = plainCode;

    if (code.size() == 2 && !isDigits(code)) {
        if (auto info = byCode(code.toUpper()))
            return info;
    }
    const QString currencyCode = query.currencyCode.value_or(QString()).trimmed().toUpper();
    if (!currencyCode.isEmpty()) {
        // For a currency shared by several countries, such as EUR, the first in list order wins.
        for (const Country& c : CountryList::all()) {
            const auto currency = CurrencyHelper::currencyForCountryCode(c.code);
            if (currency && currency->currencyCode == currencyCode)
                return infoOf(c);
        }
    }
    if (calling.startsWith(QLatin1Char('+')))
        calling.remove(0, 1);
    if (isDigits(calling)) {
        // Both countries use calling code 1, so list order cannot decide: "+1" with the name
        // "Canada" gives CA, with no such hint US.
        if (calling == QLatin1String("1")) {
            const bool canada = code.compare(QLatin1String("CA"), Qt::CaseInsensitive) == 0 || name.contains(QLatin1String("canada"), Qt::CaseInsensitive);
            return byCode(canada ? QStringLiteral("CA") : QStringLiteral("US"));
        }
        for (const Country& c : CountryList::all()) {
            if (c.callingCode == QLatin1Char('+') + calling) {
                if (auto info = infoOf(c))
                    return info;
            }
        }
    }
    if (!name.isEmpty()) {
        for (const Country& c : CountryList::all()) {
            // Either text may be the longer one: "United States of America" still matches an entry
            // named "United States".
            if (c.name.contains(name, Qt::CaseInsensitive) || name.contains(c.name, Qt::CaseInsensitive)) {
                if (auto info = infoOf(c))
                    return info;
            }
        }
    }
    return std::nullopt;
}

void CountryCurrencyResolver::setCurrencyCountry(const QString& countryCode)
{
    // The match is case-sensitive, and an unknown code leaves the active currency as it was.
    for (const Country& c : CountryList::all()) {
        if (c.code == countryCode) {
            CurrencyHelper::setCurrencyFromCountryObject(c);
            return;
        }
    }
}
