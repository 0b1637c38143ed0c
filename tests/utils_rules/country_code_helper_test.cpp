/*
 * Checks how free text becomes a country, how the stored code becomes the user's default, how a
 * form's country value is filled and picked, and how the picker's rows are built. Tests on the
 * store write or remove StoreKeys::kCountryCode first and then run the helper's coroutine to its
 * end with bx::test::run. The pick tests go in steps: start showCountryPicker, look at the state
 * while it waits, complete ManualPicker's answer, then run the task. Countries are mostly compared
 * as two-letter codes through codeOf.
 */
#include "app/core/country/country_code_helper.h"

#include "app/core/country/currency_helper.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "tests/utils_rules/rules_test_support.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using rules_test::codeOf;
using rules_test::country;

namespace {

// Outer spaces, letter case and a leading plus do not matter, so " +in " gives IN just as "in"
// does. Spaces inside do count: "+9 1" finds nothing. A code has to match as a whole, which is why
// "99" and "ind" fail, and a calling code shared by several countries gives the first of them in
// the list ("+1" is US, "+7" is RU).
TEST(CountryCodeHelperTest, ResolvesCallingCodesAndTwoLetterCodes)
{
    struct Case {
        QString input;
        QString expected; // two-letter code or "none"
    };
    const std::vector<Case> cases = {
        {"+91", "IN"}, {"91", "IN"},     {" 91 ", "IN"},  {"in", "IN"},   {"IN", "IN"},   {" +in ", "IN"},
        {"+1", "US"},  {"1", "US"},      {"+44", "GB"},   {"GB", "GB"},   {"gb", "GB"},   {"+7", "RU"},
        {"+971", "AE"}, {"+880", "BD"},  {"12345", "none"}, {"99", "none"}, {"ZZ", "none"}, {"", "none"},
        {"   ", "none"}, {"+", "none"},  {"i", "none"},   {"ind", "none"}, {"+9 1", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codeOf(CountryCodeHelper::getCountryFromCode(c.input)), c.expected) << c.input.toStdString();
}

TEST(CountryCodeHelperTest, LogsWhatItFoundAndWhatFailed)
{
    // Created before the two lookups so that both of their lines land in it; the size check below
    // then also proves that each lookup logs exactly one line.
    AppLogger::Capture capture;
    CountryCodeHelper::getCountryFromCode("+91");
    CountryCodeHelper::getCountryFromCode("ZZ");
    const auto& lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, AppLogger::Level::Debug);
    EXPECT_EQ(lines[0].text, "[BRONTIVEX] 🟢 [CountryCodeHelper] Country found: India (+91) from input '+91'");
    EXPECT_EQ(lines[1].level, AppLogger::Level::Error);
    EXPECT_TRUE(lines[1].text.startsWith("[BRONTIVEX] Error getting country from code 'ZZ': ")) << lines[1].text.toStdString();
}

class DefaultCountryTest : public rules_test::StoreTest {};

// A missing, blank or unknown stored value falls back to India without an error reaching the
// caller. What is stored may be a calling code or a two-letter code, with or without plus and
// spaces.
TEST_F(DefaultCountryTest, TheStoredCodeElseIndia)
{
    struct Case {
        std::optional<QString> stored;
        QString expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "IN"}, {"+44", "GB"}, {"GB", "GB"}, {"44", "GB"}, {" jp ", "JP"}, {"+7", "RU"},
        {"+1", "US"},         {"", "IN"},    {"   ", "IN"}, {"ZZ", "IN"}, {"+99999", "IN"},
    };
    for (const Case& c : cases) {
        // The rows share one store, so an absent value needs an explicit remove; otherwise the
        // code left by an earlier row would be read.
        if (c.stored)
            storeText(StoreKeys::kCountryCode, *c.stored);
        else
            bx::test::run(Constants::prefs->remove(StoreKeys::kCountryCode));
        EXPECT_EQ(codeOf(bx::test::run(CountryCodeHelper::getDefaultUserCountry())), c.expected)
            << c.stored.value_or("absent").toStdString();
    }
}

TEST_F(DefaultCountryTest, AStoredValueOfAnotherKindIsLoggedAndGivesIndia)
{
    // 44 would resolve to GB if the number were turned into text, so the IN below shows that a
    // value of the wrong type is dropped and not converted.
    bx::test::run(Constants::prefs->setInt(StoreKeys::kCountryCode, 44));
    AppLogger::Capture capture;
    EXPECT_EQ(codeOf(bx::test::run(CountryCodeHelper::getDefaultUserCountry())), "IN");
    EXPECT_TRUE(capture.all().contains("Error reading saved user country code: ")) << capture.all().toStdString();
}

class CountryInitializerTest : public rules_test::StoreTest {
protected:
    // Holds no country until a test or the initializer sets one.
    SelectedCountry selected;
};

TEST_F(CountryInitializerTest, InitCountryFillsTheDefaultAndNotifies)
{
    storeText(StoreKeys::kCountryCode, "GB");
    int notified = 0;
    auto listener = selected.listen([&] { ++notified; });
    AppLogger::Capture capture;
    // The temporary initializer lives until the end of this full expression, so it is still there
    // while run drives the coroutine to completion. A null context is accepted.
    bx::test::run(CountryInitializer().initCountry(nullptr, selected));
    EXPECT_EQ(codeOf(selected.peek()), "GB");
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(capture.texts().contains("[BRONTIVEX] Country initialized: United Kingdom"));
    EXPECT_TRUE(capture.texts().contains("[BRONTIVEX] Country calling code: +44"));
    // The callback refers to the local counter, while the fixture's value outlives this test body,
    // so the listener is switched off before the counter goes out of scope.
    listener->active = false;
}

// Only calling codes count here: "in" leaves the value alone, although getCountryFromCode would
// take it for India. The plus is optional, and unknown, empty or absent codes change nothing.
TEST_F(CountryInitializerTest, SetByCallingCodeTakesTheFirstCountryOrLeavesTheValue)
{
    struct Case {
        std::optional<QString> code;
        QString expected; // from a start of Japan
    };
    const std::vector<Case> cases = {
        {"+91", "IN"}, {"91", "IN"}, {"+1", "US"}, {"+44", "GB"}, {"+999", "JP"},
        {"", "JP"},    {std::nullopt, "JP"},       {"in", "JP"},  {"+", "JP"},
    };
    const CountryInitializer initializer;
    for (const Case& c : cases) {
        // Every row starts again from Japan, whose calling code none of the rows uses, so JP
        // afterwards can only mean that the value was left untouched.
        selected.set(country("JP"));
        initializer.setCountryByCallingCode(selected, c.code);
        EXPECT_EQ(codeOf(selected.peek()), c.expected) << c.code.value_or("absent").toStdString();
    }
}

// A picker the test answers by hand, like a sheet the user closes.
struct ManualPicker {
    // Completing it with a country stands for a choice, and with nullopt for closing the sheet. It
    // answers one pick, so the tests make a new ManualPicker for each.
    std::shared_ptr<bx::Completer<std::optional<Country>>> answer = std::make_shared<bx::Completer<std::optional<Country>>>();
    int calls = 0;
    QWidget* context = nullptr;
    QSize size;

    CountryPicker picker()
    {
        // The callback keeps a pointer to this object, so the ManualPicker must stay in place and
        // alive for as long as the picker may be called.
        return [this](QWidget* c, QSize s) {
            ++calls;
            context = c;
            size = s;
            return answer->future();
        };
    }
};

TEST_F(CountryInitializerTest, APickSetsTheFormsCountryAndOnlyOwnFieldsChangeTheCurrency)
{
    for (const bool changesAppCurrency : {false, true}) {
        // The registered controller and the stored code both outlast a round. Clearing the two
        // makes each round start from India and INR, so that a yen afterwards can only come from
        // this pick.
        bx::Registry::instance().reset();
        bx::test::run(Constants::prefs->remove(StoreKeys::kCountryCode));
        selected.set(country("IN"));
        ManualPicker manual;
        const CountryInitializer initializer({.changesAppCurrency = changesAppCurrency, .picker = manual.picker()});
        QWidget field;

        // The task runs at once up to the picker's unanswered future. That is why the call can be
        // checked before anything is completed, and why the form must still show India at that
        // point.
        auto task = initializer.showCountryPicker(&field, selected, QSize(1280, 800));
        ASSERT_EQ(manual.calls, 1);
        EXPECT_EQ(manual.context, &field);
        EXPECT_EQ(manual.size, QSize(1280, 800));
        EXPECT_EQ(codeOf(selected.peek()), "IN"); // nothing before the choice
        manual.answer->complete(country("JP"));
        bx::test::run(std::move(task));

        EXPECT_EQ(codeOf(selected.peek()), "JP") << changesAppCurrency;
        // Without changesAppCurrency this call is what creates the controller, and with nothing
        // stored it starts at INR. With it, the pick has already switched to JPY and stored "JP".
        CurrencyController* currency = CurrencyHelper::controller();
        EXPECT_EQ(currency->activeCurrencyCode.peek(), changesAppCurrency ? "JPY" : "INR");
        EXPECT_EQ(currency->activeSymbol.peek(), changesAppCurrency ? "¥" : "₹");
        EXPECT_EQ(storedCountryCode(), changesAppCurrency ? std::optional<QString>("JP") : std::nullopt);
    }
}

// Two ways for a pick to come to nothing: the user gives no answer, or the field is destroyed
// while the picker is open and the answer, Japan, comes too late. Currency changes are switched on
// here, so a late answer that slipped through would show in the currency and the store as well as
// in the form.
TEST_F(CountryInitializerTest, ClosingWithoutAChoiceOrLosingTheFieldChangesNothing)
{
    for (const bool fieldGone : {false, true}) {
        selected.set(country("IN"));
        ManualPicker manual;
        const CountryInitializer initializer({.changesAppCurrency = true, .picker = manual.picker()});
        auto field = std::make_unique<QWidget>();
        auto task = initializer.showCountryPicker(field.get(), selected, QSize(400, 800));
        if (fieldGone) {
            field.reset();
            manual.answer->complete(country("JP"));
        } else {
            manual.answer->complete(std::nullopt);
        }
        bx::test::run(std::move(task));
        EXPECT_EQ(codeOf(selected.peek()), "IN") << fieldGone;
        // Asks the registry directly, because CurrencyHelper::controller() would create the
        // controller whose absence is being checked.
        EXPECT_FALSE(bx::Registry::instance().isRegistered<CurrencyController>()) << fieldGone;
        EXPECT_EQ(storedCountryCode(), std::nullopt) << fieldGone;
    }
}

TEST_F(CountryInitializerTest, TheInstalledPickerServesInitializersWithoutTheirOwn)
{
    AppLogger::Capture capture;
    // Has to run before setDefaultPicker, as it needs a state with no picker installed. The
    // missing picker is logged and the value stays empty.
    bx::test::run(CountryInitializer().showCountryPicker(nullptr, selected, QSize(800, 600)));
    EXPECT_EQ(selected.peek(), std::nullopt);
    EXPECT_TRUE(capture.all().contains("No country picker is installed"));

    ManualPicker manual;
    CountryInitializer::setDefaultPicker(manual.picker());
    const CountryInitializer initializer;
    // A context that was null from the start is not treated as a lost field: the answer is still
    // taken.
    auto task = initializer.showCountryPicker(nullptr, selected, QSize(800, 600));
    ASSERT_EQ(manual.calls, 1);
    manual.answer->complete(country("DE"));
    bx::test::run(std::move(task));
    EXPECT_EQ(codeOf(selected.peek()), "DE");
    EXPECT_FALSE(bx::Registry::instance().isRegistered<CurrencyController>()); // not an own field
}

// ---- picker model --------------------------------------------------------------------------

QStringList headersOf(const std::vector<CountryPickerRow>& rows)
{
    // Everything that is not a country counts, so the "No countries found" message turns up here
    // beside the real headers.
    QStringList out;
    for (const auto& row : rows) {
        if (row.kind != CountryPickerRow::Kind::Country)
            out << row.text;
    }
    return out;
}

QStringList codesOf(const std::vector<CountryPickerRow>& rows)
{
    QStringList out;
    for (const auto& row : rows) {
        if (row.kind == CountryPickerRow::Kind::Country)
            out << row.country->code;
    }
    return out;
}

// Rows 0 to 4 are the popular header, IN, US, GB and the second header, hence the minimum of five
// before indexing.
TEST(CountryPickerModelTest, WithoutSearchShowsPopularThenAllCountriesByName)
{
    const CountryPickerModel model;
    const auto rows = model.rows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(headersOf(rows), (QStringList{"POPULAR", "ALL COUNTRIES"}));
    EXPECT_EQ(rows[0].kind, CountryPickerRow::Kind::Header);
    EXPECT_EQ(codesOf(rows).mid(0, 3), (QStringList{"IN", "US", "GB"}));
    EXPECT_EQ(rows[4].text, "ALL COUNTRIES");
    const auto& all = model.allCountries();
    EXPECT_EQ(all.size(), CountryList::all().size());
    EXPECT_EQ(codesOf(rows).size(), qsizetype(all.size() + 3)); // popular ones appear twice
    // QString compares by character code and not by the rules of a language, so the names have to
    // be sorted in that plain order.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].name, all[i].name) << i;
    EXPECT_EQ(all.front().name, "Afghanistan");
}

TEST(CountryPickerModelTest, SearchFiltersByNameOrCallingCode)
{
    struct Case {
        QString search;
        QStringList mustList;
        QStringList headers;
    };
    // mustList names countries that have to be there, not the full result. Calling codes match
    // anywhere in the text: "91" also finds +591 (BO), +291 (ER) and +691 (FM), while "+91" can
    // only match from the plus onwards.
    const std::vector<Case> cases = {
        {"ind", {"IN", "ID"}, {"SEARCH RESULTS"}},
        {"IND", {"IN", "ID"}, {"SEARCH RESULTS"}},
        {"+91", {"IN"}, {"SEARCH RESULTS"}},
        {"91", {"IN", "BO", "ER", "FM"}, {"SEARCH RESULTS"}},
        {"zzz", {}, {"No countries found"}},
        {"", {"IN", "US", "GB"}, {"POPULAR", "ALL COUNTRIES"}},
    };
    CountryPickerModel model;
    for (const Case& c : cases) {
        model.setSearchText(c.search);
        const auto rows = model.rows();
        EXPECT_EQ(headersOf(rows), c.headers) << c.search.toStdString();
        const QStringList listed = codesOf(rows);
        for (const QString& code : c.mustList)
            EXPECT_TRUE(listed.contains(code)) << c.search.toStdString() << ' ' << code.toStdString();
        if (c.search.isEmpty())
            continue;
        for (const Country& shown : model.filteredCountries()) {
            EXPECT_TRUE(shown.name.toLower().contains(c.search.toLower()) || shown.callingCode.contains(c.search))
                << c.search.toStdString() << ' ' << shown.name.toStdString();
        }
    }
    model.setSearchText("+91");
    EXPECT_EQ(codesOf(model.rows()), QStringList{"IN"});
    model.setSearchText("zzz");
    EXPECT_EQ(model.rows().size(), 1u);
}

// With no countries at all, the message replaces both headers even when nothing is searched for.
TEST(CountryPickerModelTest, AListThatFailedShowsOnlyTheEmptyText)
{
    const CountryPickerModel model(std::vector<Country>{});
    const auto rows = model.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, CountryPickerRow::Kind::Message);
    EXPECT_EQ(rows[0].text, "No countries found");

    // The plus is added only where it is missing, so a code that already has one does not end up
    // as "++91".
    EXPECT_EQ(CountryPickerModel::callingCodeText(Country{"X", "XX", "91"}), "+91");
    EXPECT_EQ(CountryPickerModel::callingCodeText(Country{"X", "XX", "+91"}), "+91");
}

} // namespace
