#pragma once
// The application's one active currency (country, ISO 4217 code, symbol) and the currency of
// each country of the country list.

#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

struct Country;

struct CountryCurrency {
    QString currencyCode; // ISO 4217
    QString symbol;
};

// Registered permanently through CurrencyHelper::controller(). The three values always change
// together.
class CurrencyController : public QObject {
    Q_OBJECT
public:
    explicit CurrencyController(QObject* parent = nullptr);

    bx::Rx<QString> activeCountryCode{QStringLiteral("IN")};
    bx::Rx<QString> activeCurrencyCode{QStringLiteral("INR")};
    bx::Rx<QString> activeSymbol{QStringLiteral("₹")};

    // Registry hook: starts initCurrency().
    void onInit();
    // Applies the stored `country_code` (a calling code or a two-letter code; India when none
    // is stored). An unknown code or a store failure keeps the current values.
    QCoro::Task<void> initCurrency();
    // Makes `country`'s currency active and stores its two-letter code as `country_code`; a
    // country whose currency cannot be resolved is logged and changes nothing.
    void updateFromCountryObject(const Country& country);

private:
    void apply(const QString& countryCode, const CountryCurrency& currency);
    quint64 m_changes = 0;
};

class CurrencyHelper {
public:
    // The shared controller, created and registered permanently on first use.
    static CurrencyController* controller();
    static void setCurrencyFromCountryObject(const Country& country);

    // The currency of the country with two-letter code `countryCode`, for every country of
    // the list.
    static std::optional<CountryCurrency> currencyForCountryCode(const QString& countryCode);
    // By the country's two-letter code, else its name, else its calling code (the first
    // country of the list with it); gives the two-letter code the currency belongs to.
    static std::optional<std::pair<QString, CountryCurrency>> resolveCountry(const Country& country);

    // The amount text with the active currency's symbol (or that of `countryCode`'s country) in
    // front: trimmed, commas and anything before the first digit, minus or point dropped, "0"
    // when nothing is left; a one-character symbol is joined directly, a longer one with a blank.
    // An amount that starts with a known currency symbol keeps that symbol.
    static QString formatAmountWithCurrency(const QString& amount, const std::optional<QString>& countryCode = std::nullopt);

    // Whether a caption names a sum of money ("Total Amount", "Closing Balance"), so that its
    // value is written as currency; a count, a quantity, a code or a number is not one unless
    // the caption also says amount, total, price or value.
    static bool isMoneyField(const QString& title);
};
