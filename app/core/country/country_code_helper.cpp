/*
 * Turns calling codes and two-letter codes into countries, fills a form's selected country and
 * prepares the picker's rows. CountryCodeHelper searches the country list; CountryInitializer uses
 * it for the user's default and otherwise writes the country of a calling code or a pick into the
 * holder the form passes in. Its waiting work runs in free coroutines that hold no reference to
 * the initializer and check the context again after the wait, before writing. CountryPickerModel
 * works apart from these on its own copy of the list.
 */
#include "app/core/country/country_code_helper.h"

#include "app/core/constants.h"
#include "app/core/country/currency_helper.h"
#include "app/core/logger_helper.h"
#include "platform/state/rx.h"
#include "platform/store/key_value_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

bool allAsciiDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString withoutOneLeadingPlus(QString text)
{
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    return text;
}

QString describe(const Country& country)
{
    return country.name + " (" + country.callingCode + ")";
}

// A static inside the function exists from the first call on, so a picker can be installed even
// during static initialisation. The reference lets setDefaultPicker replace it.
CountryPicker& installedPicker()
{
    static CountryPicker picker;
    return picker;
}

} // namespace

// ---- CountryCodeHelper ---------------------------------------------------------------------

std::optional<Country> CountryCodeHelper::getCountryFromCode(const QString& code)
{
    try {
        const QString text = withoutOneLeadingPlus(code.trimmed());
        std::optional<Country> found;
        // Digits are tested first because "91" also has two characters and would otherwise be
        // looked up as a country code.
        if (text.size() >= 1 && text.size() <= 4 && allAsciiDigits(text))
            found = _getCountryByCallingCode(text);
        else if (text.size() == 2)
            found = CountryList::byCode(text.toUpper()); // throws for an unknown code
        // Catches input that fits neither case above, such as "++91": one plus is gone, "+91" is
        // neither digits only nor two characters long, and _getCountryByCallingCode drops the
        // remaining plus. An unknown two-letter code does not get here, since its exception ends
        // the lookup with none.
        if (!found)
            found = _getCountryByCallingCode(text);
        if (found)
            AppLogger::d("🟢 [CountryCodeHelper] Country found: " + describe(*found) + " from input '" + code + "'");
        return found;
    } catch (const std::exception& error) {
        AppLogger::e("Error getting country from code '" + code + "': " + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

std::optional<Country> CountryCodeHelper::_getCountryByCallingCode(const QString& text)
{
    const QString digits = text.trimmed().remove(QLatin1Char('+'));
    if (digits.isEmpty())
        return std::nullopt;
    const auto& countries = CountryList::all();
    for (const Country& country : countries) {
        if (QString(country.callingCode).remove(QLatin1Char('+')) == digits || country.callingCode == "+" + digits)
            return country;
    }
    if (digits.size() == 2) {
        const QString upper = digits.toUpper();
        for (const Country& country : countries) {
            if (country.code.toUpper() == upper)
                return country;
        }
    }
    return std::nullopt;
}

QCoro::Task<std::optional<Country>> CountryCodeHelper::getDefaultUserCountry()
{
    try {
        const auto store = co_await Constants::store();
        const std::optional<QString> saved = store->getString(StoreKeys::kCountryCode);
        if (saved && !saved->trimmed().isEmpty()) {
            if (auto country = getCountryFromCode(saved->trimmed())) {
                AppLogger::d("🟢 [CountryCodeHelper] Resolved default user country: " + describe(*country) +
                             " from saved code '" + *saved + "'");
                co_return country;
            }
        }
    } catch (const std::exception& error) {
        AppLogger::e("Error reading saved user country code: " + QString::fromUtf8(error.what()));
    }
    // A separate try, so that a failed read or an unresolvable saved code still leads to India.
    try {
        co_return CountryList::byCode(QStringLiteral("IN"));
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// ---- CountryInitializer --------------------------------------------------------------------

CountryInitializer::CountryInitializer(CountryInitializerOptions options) : m_options(std::move(options)) {}

namespace {

// The coroutines take what they write by pointer and write it only while `context` is there.
QCoro::Task<void> initCountryInto(QObject* context, SelectedCountry* selected)
{
    const QPointer<QObject> alive(context);
    // A QPointer made from nullptr looks the same as one whose object has died, so this remembers
    // whether there was a context to watch.
    const bool bounded = context != nullptr;
    const std::optional<Country> country = co_await CountryCodeHelper::getDefaultUserCountry();
    if (bounded && !alive)
        co_return;
    // Written even when there is no country, which clears an earlier selection.
    selected->set(country);
    if (!country) {
        AppLogger::d("Country is null");
    } else {
        AppLogger::d("Country initialized: " + country->name);
        AppLogger::d("Country calling code: " + country->callingCode);
    }
}

// A finished task, for a call with nothing to wait for.
QCoro::Task<void> nothingToPick()
{
    co_return;
}

// The picker is held by value in this coroutine's frame, so whatever the function object captured
// lives until its task has ended. Closing without a choice leaves both the selection and the
// currency alone.
QCoro::Task<void> pickCountryInto(QWidget* context, SelectedCountry* selected, QSize size, CountryPicker picker, bool changesAppCurrency)
{
    const QPointer<QWidget> alive(context);
    const bool bounded = context != nullptr;
    const std::optional<Country> chosen = co_await picker(context, size);
    if (!chosen || (bounded && !alive))
        co_return;
    selected->set(*chosen);
    if (changesAppCurrency)
        CurrencyHelper::setCurrencyFromCountryObject(*chosen);
}

} // namespace

QCoro::Task<void> CountryInitializer::initCountry(QObject* context, SelectedCountry& selected) const
{
    return initCountryInto(context, &selected);
}

// Stricter than getCountryFromCode: the text is not trimmed and two-letter codes are not tried, so
// "+91" and "91" match but "IN" changes nothing.
void CountryInitializer::setCountryByCallingCode(SelectedCountry& selected, const std::optional<QString>& code) const
{
    if (!code || code->isEmpty())
        return;
    const QString text = withoutOneLeadingPlus(*code);
    for (const Country& country : CountryList::all()) {
        if (country.callingCode == text || country.callingCode == "+" + text) {
            selected.set(country);
            return;
        }
    }
}

QCoro::Task<void> CountryInitializer::showCountryPicker(QWidget* context, SelectedCountry& selected, QSize size) const
{
    CountryPicker picker = m_options.picker ? m_options.picker : installedPicker();
    if (!picker) {
        AppLogger::w("No country picker is installed");
        return nothingToPick();
    }
    // Copies: this initializer may be gone when the picker closes.
    return pickCountryInto(context, &selected, size, std::move(picker), m_options.changesAppCurrency);
}

// Handing back the previous picker lets the caller restore it later. After an empty one is passed,
// showCountryPicker opens nothing unless the options carry a picker.
CountryPicker CountryInitializer::setDefaultPicker(CountryPicker picker)
{
    return std::exchange(installedPicker(), std::move(picker));
}

const CountryPicker& CountryInitializer::defaultPicker()
{
    return installedPicker();
}

// ---- CountryPickerModel --------------------------------------------------------------------

CountryPickerModel::CountryPickerModel() : CountryPickerModel(CountryList::all()) {}

// The stable sort keeps list order among equal names. Popular countries are copies in the order
// IN, US, GB; one absent from the list is skipped, and they remain in the full list too.
CountryPickerModel::CountryPickerModel(std::vector<Country> countries) : m_all(std::move(countries))
{
    std::stable_sort(m_all.begin(), m_all.end(), [](const Country& a, const Country& b) { return a.name < b.name; });
    for (const char* code : {"IN", "US", "GB"}) {
        const auto it = std::find_if(m_all.begin(), m_all.end(), [&](const Country& c) { return c.code == QLatin1String(code); });
        if (it != m_all.end())
            m_popular.push_back(*it);
    }
    m_filtered = m_all;
}

void CountryPickerModel::setSearchText(const QString& text)
{
    m_searchText = text;
    if (text.isEmpty()) {
        m_filtered = m_all;
        return;
    }
    const QString lower = text.toLower();
    // Filtering starts from the full list, not the last result, so deleting a character brings
    // countries back. "in" finds India by name and "+9" finds it by the calling code +91.
    m_filtered.clear();
    for (const Country& country : m_all) {
        if (country.name.toLower().contains(lower) || country.callingCode.contains(text))
            m_filtered.push_back(country);
    }
}

std::vector<CountryPickerRow> CountryPickerModel::rows() const
{
    using Kind = CountryPickerRow::Kind;
    std::vector<CountryPickerRow> rows;
    if (m_searchText.isEmpty() && !m_popular.empty()) {
        rows.push_back({Kind::Header, QStringLiteral("POPULAR"), std::nullopt});
        for (const Country& country : m_popular)
            rows.push_back({Kind::Country, QString(), country});
    }
    // The message stands alone: popular rows come only with an empty search, and then the filtered
    // list is the full one they were taken from, so it cannot be empty.
    if (m_filtered.empty()) {
        rows.push_back({Kind::Message, QStringLiteral("No countries found"), std::nullopt});
        return rows;
    }
    rows.push_back({Kind::Header, m_searchText.isEmpty() ? QStringLiteral("ALL COUNTRIES") : QStringLiteral("SEARCH RESULTS"), std::nullopt});
    for (const Country& country : m_filtered)
        rows.push_back({Kind::Country, QString(), country});
    return rows;
}

QString CountryPickerModel::callingCodeText(const Country& country)
{
    return country.callingCode.startsWith(QLatin1Char('+')) ? country.callingCode : "+" + country.callingCode;
}
