#pragma once
// Countries from the codes phone numbers travel with ("+91", "91", "IN"), the signed-in user's
// default country, the per-form country holder, and the model the country picker sheet renders.

#include "app/core/country/country_list.h"

#include <QCoro/QCoroFwd>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace bx {
template<typename T>
class Rx;
}

using SelectedCountry = bx::Rx<std::optional<Country>>;

class CountryCodeHelper {
public:
    // A calling code with or without "+" (1 to 4 digits) or a two-letter country code, blanks
    // around allowed. Where several countries share a calling code, the first of the list wins.
    // Never throws: failures are logged and give none.
    static std::optional<Country> getCountryFromCode(const QString& code);
    // The country of the stored `country_code`, else India.
    static QCoro::Task<std::optional<Country>> getDefaultUserCountry();

private:
    static std::optional<Country> _getCountryByCallingCode(const QString& text);
};

// Opens the picker over `context` and gives the chosen country, or none when it was closed
// without a choice (or refused because another dialog is open).
using CountryPicker = std::function<QCoro::Task<std::optional<Country>>(QWidget* context, QSize size)>;

struct CountryInitializerOptions {
    // A pick also makes the country's currency the application's (and stores it as the
    // user's country). Only the user's own phone fields (sign-in, own profile) set this; a
    // customer's or a lead's country must not switch the whole application's currency.
    bool changesAppCurrency = false;
    // Empty: the picker installed with setDefaultPicker().
    CountryPicker picker;
};

// What a form with a phone field holds to fill, set and pick its selected country.
//
// `context` bounds the life of `selected` (the form's controller or the field): after a wait,
// nothing is written once it is gone. With nullptr the caller keeps `selected` alive until
// the task ends.
class CountryInitializer {
public:
    CountryInitializer() = default;
    explicit CountryInitializer(CountryInitializerOptions options);

    // Sets `selected` to the user's default country.
    QCoro::Task<void> initCountry(QObject* context, SelectedCountry& selected) const;
    // The first country whose calling code is `code` (one leading "+" optional); an absent,
    // empty or unknown code leaves `selected` as it was.
    void setCountryByCallingCode(SelectedCountry& selected, const std::optional<QString>& code) const;
    // The country-tap action of the mobile number field: opens the picker and, on a choice,
    // sets `selected` (and, with changesAppCurrency, the application's currency).
    QCoro::Task<void> showCountryPicker(QWidget* context, SelectedCountry& selected, QSize size) const;

    const CountryInitializerOptions& options() const { return m_options; }

    // The picker sheet installs itself here; returns the previous picker.
    static CountryPicker setDefaultPicker(CountryPicker picker);
    static const CountryPicker& defaultPicker();

private:
    CountryInitializerOptions m_options;
};

// One line of the picker's list: a section header, a country, or the empty-list message.
struct CountryPickerRow {
    enum class Kind { Header, Country, Message };
    Kind kind;
    QString text; // header or message text; empty for a country
    std::optional<Country> country;
};

// What the picker sheet shows, without the sheet: all countries sorted by name, the popular
// ones (India, United States, United Kingdom) and the search filter.
class CountryPickerModel {
public:
    // From the country list.
    CountryPickerModel();
    // From `countries` (an empty list stands for a list that failed to load).
    explicit CountryPickerModel(std::vector<Country> countries);

    // Refilters: names containing the text (case ignored) or calling codes containing it as
    // typed; an empty text gives every country.
    void setSearchText(const QString& text);
    const QString& searchText() const { return m_searchText; }

    const std::vector<Country>& allCountries() const { return m_all; }
    const std::vector<Country>& popularCountries() const { return m_popular; }
    const std::vector<Country>& filteredCountries() const { return m_filtered; }

    // Top to bottom: "POPULAR" and the popular countries while the search is empty, then
    // "SEARCH RESULTS" (searching) or "ALL COUNTRIES" and the filtered countries, or only
    // "No countries found".
    std::vector<CountryPickerRow> rows() const;

    // The calling code as a row shows it: with a "+" in front.
    static QString callingCodeText(const Country& country);

private:
    std::vector<Country> m_all;
    std::vector<Country> m_popular;
    std::vector<Country> m_filtered;
    QString m_searchText;
};
