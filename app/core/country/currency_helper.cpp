/*
 * Keeps one active currency for the whole application and puts currency symbols in front of amount
 * texts. A constant table maps two-letter country codes to currency and symbol. At start the
 * controller reads a stored country code asynchronously, resolves it to a listed country and
 * publishes country, currency and symbol together; a picked country is resolved and applied the
 * same way, then written back to the store. A change counter lets a pick made during the start-up
 * read win over the stored value. Formatting falls back to the active symbol, so its result
 * depends on what has been applied so far.
 */
#include "app/core/country/currency_helper.h"

#include "app/core/constants.h"
#include "app/core/country/country_code_helper.h"
#include "app/core/country/country_list.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <exception>

namespace {

// Plain pointers to literals let the whole table be a compile-time constant; QStrings are made
// from it at lookup.
struct CurrencyRow {
    // Must be upper case: the lookup compares exactly, and callers raise their input to upper case
    // first.
    const char* countryCode;
    const char* currencyCode;
    // UTF-8, so it has to be read with fromUtf8, while the two codes are ASCII. Symbols are not
    // unique: "$" stands for USD, CUP, ARS, CLP and COP, so a symbol alone does not tell the
    // currency.
    const char* symbol;
};

// One row per country of the country list.
constexpr CurrencyRow kCurrencies[] = {
    {"US", "USD", "$"},      {"CA", "CAD", "C$"},     {"AS", "USD", "$"},      {"AI", "XCD", "EC$"},
    {"AG", "XCD", "EC$"},    {"BS", "BSD", "B$"},     {"BB", "BBD", "Bds$"},   {"BM", "BMD", "BD$"},
    {"VG", "USD", "$"},      {"KY", "KYD", "CI$"},    {"DM", "XCD", "EC$"},    {"DO", "DOP", "RD$"},
    {"GD", "XCD", "EC$"},    {"GU", "USD", "$"},      {"JM", "JMD", "J$"},     {"MS", "XCD", "EC$"},
    {"MP", "USD", "$"},      {"PR", "USD", "$"},      {"KN", "XCD", "EC$"},    {"LC", "XCD", "EC$"},
    {"VC", "XCD", "EC$"},    {"SX", "ANG", "ƒ"},      {"TT", "TTD", "TT$"},    {"TC", "USD", "$"},
    {"VI", "USD", "$"},      {"RU", "RUB", "₽"},      {"KZ", "KZT", "₸"},      {"EG", "EGP", "E£"},
    {"ZA", "ZAR", "R"},      {"GR", "EUR", "€"},      {"NL", "EUR", "€"},      {"BE", "EUR", "€"},
    {"FR", "EUR", "€"},      {"ES", "EUR", "€"},      {"HU", "HUF", "Ft"},     {"IT", "EUR", "€"},
    {"VA", "EUR", "€"},      {"RO", "RON", "lei"},    {"CH", "CHF", "CHF"},    {"AT", "EUR", "€"},
    {"GB", "GBP", "£"},      {"GG", "GBP", "£"},      {"IM", "GBP", "£"},      {"JE", "GBP", "£"},
    {"DK", "DKK", "kr."},    {"SE", "SEK", "kr"},     {"NO", "NOK", "kr"},     {"SJ", "NOK", "kr"},
    {"PL", "PLN", "zł"},     {"DE", "EUR", "€"},      {"PE", "PEN", "S/"},     {"MX", "MXN", "Mex$"},
    {"CU", "CUP", "$"},      {"AR", "ARS", "$"},      {"BR", "BRL", "R$"},     {"CL", "CLP", "$"},
    {"CO", "COP", "$"},      {"VE", "VES", "Bs."},    {"MY", "MYR", "RM"},     {"AU", "AUD", "A$"},
    {"CX", "AUD", "A$"},     {"CC", "AUD", "A$"},     {"ID", "IDR", "Rp"},     {"PH", "PHP", "₱"},
    {"NZ", "NZD", "NZ$"},    {"PN", "NZD", "NZ$"},    {"SG", "SGD", "S$"},     {"TH", "THB", "฿"},
    {"JP", "JPY", "¥"},      {"KR", "KRW", "₩"},      {"VN", "VND", "₫"},      {"CN", "CNY", "¥"},
    {"TR", "TRY", "₺"},      {"IN", "INR", "₹"},      {"PK", "PKR", "₨"},      {"AF", "AFN", "؋"},
    {"LK", "LKR", "Rs"},     {"MM", "MMK", "Ks"},     {"IR", "IRR", "﷼"},      {"SS", "SSP", "SS£"},
    {"MA", "MAD", "د.م."},   {"EH", "MAD", "د.م."},   {"DZ", "DZD", "د.ج"},    {"TN", "TND", "د.ت"},
    {"LY", "LYD", "ل.د"},    {"GM", "GMD", "D"},      {"SN", "XOF", "CFA"},    {"MR", "MRU", "UM"},
    {"ML", "XOF", "CFA"},    {"GN", "GNF", "FG"},     {"CI", "XOF", "CFA"},    {"BF", "XOF", "CFA"},
    {"NE", "XOF", "CFA"},    {"TG", "XOF", "CFA"},    {"BJ", "XOF", "CFA"},    {"MU", "MUR", "Rs"},
    {"LR", "LRD", "L$"},     {"SL", "SLE", "Le"},     {"GH", "GHS", "GH₵"},    {"NG", "NGN", "₦"},
    {"TD", "XAF", "FCFA"},   {"CF", "XAF", "FCFA"},   {"CM", "XAF", "FCFA"},   {"CV", "CVE", "Esc"},
    {"ST", "STN", "Db"},     {"GQ", "XAF", "FCFA"},   {"GA", "XAF", "FCFA"},   {"CG", "XAF", "FCFA"},
    {"CD", "CDF", "FC"},     {"AO", "AOA", "Kz"},     {"GW", "XOF", "CFA"},    {"IO", "USD", "$"},
    {"SC", "SCR", "SR"},     {"SD", "SDG", "ج.س."},   {"RW", "RWF", "FRw"},    {"ET", "ETB", "Br"},
    {"SO", "SOS", "Sh"},     {"DJ", "DJF", "Fdj"},    {"KE", "KES", "KSh"},    {"TZ", "TZS", "TSh"},
    {"UG", "UGX", "USh"},    {"BI", "BIF", "FBu"},    {"MZ", "MZN", "MT"},     {"ZM", "ZMW", "ZK"},
    {"MG", "MGA", "Ar"},     {"RE", "EUR", "€"},      {"YT", "EUR", "€"},      {"ZW", "ZWG", "ZiG"},
    {"NA", "NAD", "N$"},     {"MW", "MWK", "MK"},     {"LS", "LSL", "L"},      {"BW", "BWP", "P"},
    {"SZ", "SZL", "E"},      {"KM", "KMF", "CF"},     {"SH", "SHP", "£"},      {"ER", "ERN", "Nfk"},
    {"AW", "AWG", "ƒ"},      {"FO", "DKK", "kr."},    {"GL", "DKK", "kr."},    {"GI", "GIP", "£"},
    {"PT", "EUR", "€"},      {"LU", "EUR", "€"},      {"IE", "EUR", "€"},      {"IS", "ISK", "kr"},
    {"AL", "ALL", "L"},      {"MT", "EUR", "€"},      {"CY", "EUR", "€"},      {"FI", "EUR", "€"},
    {"AX", "EUR", "€"},      {"BG", "BGN", "лв"},     {"LT", "EUR", "€"},      {"LV", "EUR", "€"},
    {"EE", "EUR", "€"},      {"MD", "MDL", "L"},      {"AM", "AMD", "֏"},      {"BY", "BYN", "Br"},
    {"AD", "EUR", "€"},      {"MC", "EUR", "€"},      {"SM", "EUR", "€"},      {"UA", "UAH", "₴"},
    {"RS", "RSD", "дин."},   {"ME", "EUR", "€"},      {"XK", "EUR", "€"},      {"HR", "EUR", "€"},
    {"SI", "EUR", "€"},      {"BA", "BAM", "KM"},     {"MK", "MKD", "ден"},    {"CZ", "CZK", "Kč"},
    {"SK", "EUR", "€"},      {"LI", "CHF", "CHF"},    {"FK", "FKP", "£"},      {"BZ", "BZD", "BZ$"},
    {"GT", "GTQ", "Q"},      {"SV", "USD", "$"},      {"HN", "HNL", "L"},      {"NI", "NIO", "C$"},
    {"CR", "CRC", "₡"},      {"PA", "PAB", "B/."},    {"PM", "EUR", "€"},      {"HT", "HTG", "G"},
    {"GP", "EUR", "€"},      {"BL", "EUR", "€"},      {"MF", "EUR", "€"},      {"BO", "BOB", "Bs."},
    {"GY", "GYD", "G$"},     {"EC", "USD", "$"},      {"GF", "EUR", "€"},      {"PY", "PYG", "₲"},
    {"MQ", "EUR", "€"},      {"SR", "SRD", "Sr$"},    {"UY", "UYU", "$U"},     {"CW", "ANG", "ƒ"},
    {"BQ", "USD", "$"},      {"TL", "USD", "$"},      {"NF", "AUD", "A$"},     {"BN", "BND", "B$"},
    {"NR", "AUD", "A$"},     {"PG", "PGK", "K"},      {"TO", "TOP", "T$"},     {"SB", "SBD", "SI$"},
    {"VU", "VUV", "VT"},     {"FJ", "FJD", "FJ$"},    {"PW", "USD", "$"},      {"WF", "XPF", "₣"},
    {"CK", "NZD", "NZ$"},    {"NU", "NZD", "NZ$"},    {"WS", "WST", "WS$"},    {"KI", "AUD", "A$"},
    {"NC", "XPF", "₣"},      {"TV", "AUD", "A$"},     {"PF", "XPF", "₣"},      {"TK", "NZD", "NZ$"},
    {"FM", "USD", "$"},      {"MH", "USD", "$"},      {"KP", "KPW", "₩"},      {"HK", "HKD", "HK$"},
    {"MO", "MOP", "MOP$"},   {"KH", "KHR", "៛"},      {"LA", "LAK", "₭"},      {"BD", "BDT", "৳"},
    {"TW", "TWD", "NT$"},    {"MV", "MVR", "ރ."},     {"LB", "LBP", "ل.ل"},    {"JO", "JOD", "د.ا"},
    {"SY", "SYP", "ل.س"},    {"IQ", "IQD", "ع.د"},    {"KW", "KWD", "د.ك"},    {"SA", "SAR", "﷼"},
    {"YE", "YER", "﷼"},      {"OM", "OMR", "ر.ع."},   {"PS", "ILS", "₪"},      {"AE", "AED", "د.إ"},
    {"IL", "ILS", "₪"},      {"BH", "BHD", ".د.ب"},   {"QA", "QAR", "ر.ق"},    {"BT", "BTN", "Nu."},
    {"MN", "MNT", "₮"},      {"NP", "NPR", "Rs"},     {"TJ", "TJS", "SM"},     {"TM", "TMT", "m"},
    {"AZ", "AZN", "₼"},      {"GE", "GEL", "₾"},      {"KG", "KGS", "сом"},    {"UZ", "UZS", "soʻm"},
};

// Takes the code by value because it runs detached: it can suspend while the store opens, and a
// reference to the caller's string could dangle by then.
QCoro::Task<void> storeCountryCode(QString code)
{
    const auto store = co_await Constants::store();
    co_await store->setString(StoreKeys::kCountryCode, code);
}

QString what(const std::exception& error) { return QString::fromUtf8(error.what()); }

} // namespace

// ---- CurrencyController --------------------------------------------------------------------

CurrencyController::CurrencyController(QObject* parent) : QObject(parent) {}

// Does not wait for the result, so readers may see the INR defaults of the fields until the stored
// country has been applied.
void CurrencyController::onInit()
{
    bx::startDetached(initCurrency(), QStringLiteral("initCurrency"));
}

QCoro::Task<void> CurrencyController::initCurrency()
{
    // The controller may be destroyed while the coroutine is suspended, so no member may be used
    // after the co_await before this guard is checked.
    const auto alive = bx::guard(this);
    // Taken before the first suspension. If a country is picked meanwhile, apply() raises the
    // counter from, say, 0 to 1, and the comparison below then drops the stored value.
    const quint64 changesBefore = m_changes;
    QString saved;
    try {
        const auto store = co_await Constants::store();
        if (!alive)
            co_return;
        // Trimmed before the emptiness test below, so a stored text of blanks counts as no choice.
        saved = store->getString(StoreKeys::kCountryCode).value_or(QString()).trimmed();
    } catch (const std::exception& error) {
        // The handler uses no member, since the exception may arrive after the controller is gone.
        AppLogger::e("Error initializing currency: " + what(error));
        co_return;
    }
    // A country picked while the store opened is newer than the stored one.
    if (m_changes != changesBefore)
        co_return;
    const QString text = saved.isEmpty() ? QStringLiteral("IN") : saved;
    const std::optional<Country> country = CountryCodeHelper::getCountryFromCode(text);
    // An unknown code and a country without a currency both end as an empty result, so the one
    // test below covers both.
    const auto resolved = country ? CurrencyHelper::resolveCountry(*country) : std::nullopt;
    if (!resolved) {
        AppLogger::w("⚠️ [CurrencyHelper] Could not resolve active currency for '" + text + "'");
        co_return;
    }
    // Calls apply() directly instead of updateFromCountryObject(), which would write the value
    // just read back to the store.
    apply(resolved->first, resolved->second);
    AppLogger::d("🟢 [CurrencyHelper] Active currency set: " + country->name + " (" + resolved->first + ") -> Code: " +
                 resolved->second.currencyCode + ", Symbol: " + resolved->second.symbol);
}

// Resolves first and changes state only on success, so a failed lookup leaves both the active
// values and the stored code as they were.
void CurrencyController::updateFromCountryObject(const Country& country)
{
    const auto resolved = CurrencyHelper::resolveCountry(country);
    if (!resolved) {
        AppLogger::d("⚠️ [CurrencyHelper] Could not resolve currency info for country: " + country.name + " (" +
                     country.callingCode + ")");
        return;
    }
    // The new currency is active at once; the write to the store follows on its own and does not
    // hold up the caller.
    apply(resolved->first, resolved->second);
    AppLogger::d("🟢 [CurrencyHelper] Currency updated from picker: " + country.name + " (" + country.callingCode + ") -> " +
                 resolved->second.currencyCode + " (" + resolved->second.symbol + ")");
    // Stores the resolved code, not the one passed in: a country given only as "+1" resolves to
    // the United States and is stored as "US", which initCurrency() can resolve again at the next
    // start.
    bx::startDetached(storeCountryCode(resolved->first), QStringLiteral("store country_code"));
}

// The one place that writes the three values, so they stay a matching set. A new way of changing
// the currency has to go through here too, or a running initCurrency() would not notice it.
void CurrencyController::apply(const QString& countryCode, const CountryCurrency& currency)
{
    // Counts even when the values stay the same, so picking India again while the store opens
    // still outranks a different stored country.
    ++m_changes;
    activeCountryCode.set(countryCode);
    activeCurrencyCode.set(currency.currencyCode);
    activeSymbol.set(currency.symbol);
}

// ---- CurrencyHelper ------------------------------------------------------------------------

CurrencyController* CurrencyHelper::controller()
{
    // Formatting an amount can be the first call to arrive here, and so can create the controller.
    return bx::findOrPut<CurrencyController>([] { return new CurrencyController; }, {}, true);
}

void CurrencyHelper::setCurrencyFromCountryObject(const Country& country)
{
    controller()->updateFromCountryObject(country);
}

// A linear search with an exact, case-sensitive match: "IN" gives INR, "in" gives nothing.
std::optional<CountryCurrency> CurrencyHelper::currencyForCountryCode(const QString& countryCode)
{
    for (const CurrencyRow& row : kCurrencies) {
        if (countryCode == QLatin1String(row.countryCode))
            return CountryCurrency{QString::fromLatin1(row.currencyCode), QString::fromUtf8(row.symbol)};
    }
    return std::nullopt;
}

// Tries the most exact key first, because a calling code can be shared. With only "+1" given, code
// and name fail, the digits "1" meet the United States first in list order, and the result is "US"
// with USD.
std::optional<std::pair<QString, CountryCurrency>> CurrencyHelper::resolveCountry(const Country& country)
{
    // Pairs the currency with the code it was found under, so callers get a table code even when
    // the input had none.
    const auto withCurrency = [](const QString& code) -> std::optional<std::pair<QString, CountryCurrency>> {
        if (auto currency = currencyForCountryCode(code))
            return std::make_pair(code, *currency);
        return std::nullopt;
    };
    // An empty or unknown code is no failure yet; the search goes on with the name.
    if (auto byCode = withCurrency(country.code.trimmed().toUpper()))
        return byCode;
    const QString name = country.name.trimmed();
    if (!name.isEmpty()) {
        for (const Country& listed : CountryList::all()) {
            // A name match ends the search whatever the table gives; the calling code is not tried
            // after it.
            if (listed.name.compare(name, Qt::CaseInsensitive) == 0)
                return withCurrency(listed.code);
        }
    }
    // Works on a copy, since remove() changes the string in place. Dropping the "+" on both sides
    // makes "91" and "+91" equal.
    const QString digits = QString(country.callingCode).trimmed().remove(QLatin1Char('+'));
    if (!digits.isEmpty()) {
        for (const Country& listed : CountryList::all()) {
            if (QString(listed.callingCode).remove(QLatin1Char('+')) == digits)
                return withCurrency(listed.code);
        }
    }
    return std::nullopt;
}

// With INR active, "1,234.50" becomes "₹1234.50", "Rs 500" becomes "₹500", "C$12" becomes "C$ 12"
// and "abc" becomes "₹0".
QString CurrencyHelper::formatAmountWithCurrency(const QString& amount, const std::optional<QString>& countryCode)
{
    QString text = amount.trimmed();
    // Only the commas go; the digits are never parsed as a number, so decimals stay exactly as
    // written.
    text.remove(QLatin1Char(','));
    qsizetype start = 0;
    while (start < text.size() && !text[start].isDigit() && text[start] != QLatin1Char('-') && text[start] != QLatin1Char('.'))
        ++start;
    // An amount that already names its currency by a sign ("$12", "£5") keeps it: another
    // symbol in front would show a different sum of money. Letters alone ("Rs") are dropped.
    const QString lead = text.left(start).trimmed();
    // One character that is not a letter is enough: "C$" counts as a sign, "Rs" does not.
    const bool signed_ = std::any_of(lead.cbegin(), lead.cend(), [](QChar c) { return !c.isLetter(); });
    text = text.mid(start);
    if (text.isEmpty())
        text = QStringLiteral("0");
    // The fallback, replaced below first by the symbol of a known `countryCode` and then by a sign
    // found in the amount itself, so the sign in the text has the last word.
    QString symbol = controller()->activeSymbol.peek();
    if (countryCode && !countryCode->isEmpty()) {
        // An unknown code is passed over and leaves the active symbol in place.
        if (const auto currency = currencyForCountryCode(countryCode->toUpper()))
            symbol = currency->symbol;
    }
    if (signed_) {
        for (const CurrencyRow& row : kCurrencies) {
            // The whole lead must equal a symbol of the table. "~12" has a sign that is no
            // currency, so it takes the symbol chosen above and becomes "₹12".
            if (lead == QString::fromUtf8(row.symbol)) {
                symbol = lead;
                break;
            }
        }
    }
    if (symbol.isEmpty())
        return text;
    // The size counts UTF-16 units, not UTF-8 bytes, so "₹" counts as one and is joined directly.
    return symbol.size() == 1 ? symbol + text : symbol + QLatin1Char(' ') + text;
}

// Words match anywhere inside the lower-cased caption, so a short entry such as "no" also hits
// longer words; check both lists against existing captions before adding one.
bool CurrencyHelper::isMoneyField(const QString& title)
{
    const QString t = title.trimmed().toLower();
    if (t.isEmpty())
        return false;
    const auto holdsAny = [&t](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&t](const char* w) { return t.contains(QString::fromUtf8(w)); });
    };
    static constexpr std::initializer_list<const char*> kNotMoney = {
        "qty", "quantity", "count", "percent", "percentage", "gst %", "tax %", "discount %", "km", "distance", "mobile", "phone", "year",
        "rating", "days", "month", "months", "stock qty", "page", "seq", "sequence", "number", "no", "code", "zip", "pin"};
    // The second list only lifts the veto; the caption must still pass the test below. "Invoice
    // No" stops here, "Total Qty" goes on and passes by "total", while "Rating Value" goes on but
    // finds no money word and gives false.
    if (holdsAny(kNotMoney) && !holdsAny({"amount", "total", "price", "val"}))
        return false;
    return holdsAny({"amount", "price", "total", "balance", "payment", "discount", "tax amount", "payable", "receivable", "cost", "fee", "salary",
                     "commission", "stock value", "sell price", "buy price", "budget", "revenue", "expense", "debit", "credit", "subtotal", "opening",
                     "closing", "comprice", "com_price", "bill", "due"});
}
