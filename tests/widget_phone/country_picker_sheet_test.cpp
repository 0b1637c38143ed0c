#include "phone_test_support.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <stdexcept>

using namespace phone_test;

namespace {

class PickerTest : public PhoneTest {
protected:
    // Opens the picker over a window of `size` and returns what it will complete with.
    std::shared_ptr<std::optional<std::optional<Country>>> open(QSize size)
    {
        makePage(size);
        page->showActive();
        auto result = capture(showCustomCountryPicker(page.get(), size));
        Page::settle();
        return result;
    }
    CustomCountryPickerSheet* picker() const { return openPicker(page.get()); }
    void search(const QString& text)
    {
        QLineEdit* input = picker()->searchInput();
        input->setFocus();
        input->selectAll();
        if (text.isEmpty())
            press(page.get(), Qt::Key_Backspace);
        else
            typeText(page.get(), text);
    }
    void tapCountry(const QString& code)
    {
        CountryPickerList* list = picker()->list();
        const int index = list->indexOfCountry(code);
        ASSERT_GE(index, 0) << code.toStdString();
        tap(list, list->rowRect(index).center());
    }
};

TEST_F(PickerTest, SearchFiltersTheListAndAnEmptySearchShowsPopular)
{
    auto result = open(QSize(1280, 800));
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->searchInput()->placeholderText(), "Search country...");
    EXPECT_TRUE(picker()->searchInput()->hasFocus()) << "the search box takes the first focus";

    struct Case {
        QString typed;
        QStringList labels;
        QStringList first; // the first country rows
        QStringList includes;
    };
    const std::vector<Case> cases = {
        {"", {"POPULAR", "ALL COUNTRIES"}, {"IN", "US", "GB", "AF"}, {}},
        {"ind", {"SEARCH RESULTS"}, {}, {"IN", "ID"}},
        {"INDO", {"SEARCH RESULTS"}, {"ID"}, {}},
        {"+91", {"SEARCH RESULTS"}, {"IN"}, {}},
        {"zzz", {"No countries found"}, {}, {}},
        {"", {"POPULAR", "ALL COUNTRIES"}, {"IN", "US", "GB"}, {}},
    };
    for (const Case& c : cases) {
        search(c.typed);
        const auto& rows = picker()->list()->rows();
        EXPECT_EQ(labelsOf(rows), c.labels) << c.typed.toStdString();
        const QStringList shown = countriesOf(rows);
        EXPECT_EQ(shown.mid(0, c.first.size()), c.first) << c.typed.toStdString();
        for (const QString& code : c.includes)
            EXPECT_TRUE(shown.contains(code)) << c.typed.toStdString() << ' ' << code.toStdString();
        if (c.typed == "zzz") {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
    EXPECT_EQ(countriesOf(picker()->list()->rows()).size(), qsizetype(CountryList::all().size() + 3))
        << "the popular countries appear twice without a search";
    tap(picker()->closeButton());
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, std::nullopt);
}

TEST_F(PickerTest, ADesktopWindowGetsADialogAndANarrowOneABottomSheet)
{
    struct Case {
        QSize window;
        bool sheet;
        QSize expected;
    };
    const std::vector<Case> cases = {
        {QSize(1280, 800), false, QSize(600, 640)},
        {QSize(760, 500), false, QSize(600, 400)},
        {QSize(420, 800), true, QSize(420, 640)},
    };
    for (const Case& c : cases) {
        auto result = open(c.window);
        ASSERT_TRUE(picker());
        EXPECT_EQ(picker()->size(), c.expected) << c.window.width();
        EXPECT_EQ(picker()->dragHandle() != nullptr, c.sheet) << c.window.width();
        EXPECT_EQ(AppDialogHelper::openCount(), 1);
        const QRect placed(picker()->mapTo(page.get(), QPoint(0, 0)), picker()->size());
        if (c.sheet) {
            EXPECT_EQ(placed.bottom(), c.window.height() - 1) << "a sheet stands on the window's bottom edge";
        } else {
            EXPECT_EQ(placed.center().x(), c.window.width() / 2 - 1) << "a dialog is centred";
        }
        EXPECT_EQ(picker()->titleLabel()->text(), "Select Country");
        // The title follows the window's width, within sizes that fit the header.
        const qreal size = qBound<qreal>(16, c.window.width() * 0.052, 24);
        EXPECT_DOUBLE_EQ(picker()->titleSize(), size) << c.window.width();
        press(page.get(), Qt::Key_Escape);
        ASSERT_TRUE(result->has_value()) << "Escape closes it";
        EXPECT_EQ(**result, std::nullopt);
        advance(AppDialogHelper::kLockReleaseMs);
        page.reset();
        flushDeletes();
    }
}

TEST_F(PickerTest, ATapOrTheKeyboardChoosesACountry)
{
    auto tapped = open(QSize(1280, 800));
    search("japan");
    tapCountry("JP");
    ASSERT_TRUE(tapped->has_value());
    EXPECT_EQ(codeOf(**tapped), "JP");
    EXPECT_FALSE(picker() && picker()->isVisible());
    advance(AppDialogHelper::kLockReleaseMs);
    page.reset();
    flushDeletes();

    // Down moves to the first country (over the header), Up wraps to the last, Enter chooses.
    auto keyed = open(QSize(420, 800));
    search("united");
    const QStringList shown = countriesOf(picker()->list()->rows());
    ASSERT_GE(shown.size(), 3);
    press(page.get(), Qt::Key_Down);
    press(page.get(), Qt::Key_Down);
    press(page.get(), Qt::Key_Up);
    press(page.get(), Qt::Key_Up);
    EXPECT_FALSE(keyed->has_value());
    press(page.get(), Qt::Key_Return);
    ASSERT_TRUE(keyed->has_value());
    EXPECT_EQ(codeOf(**keyed), shown.last());
}

TEST_F(PickerTest, ASpinnerUntilShownAndAFailedListShowsNoCountries)
{
    makePage(QSize(1280, 800));
    auto* sheet = new CustomCountryPickerSheet({.size = QSize(1280, 800), .loadCountries = []() -> std::vector<Country> {
        throw std::runtime_error("no list");
    }});
    page->add(sheet);
    EXPECT_TRUE(sheet->isLoading());
    EXPECT_FALSE(sheet->spinner()->isHidden());
    EXPECT_TRUE(sheet->scrollArea()->isHidden());
    page->showActive();
    EXPECT_FALSE(sheet->isLoading());
    EXPECT_TRUE(sheet->spinner()->isHidden());
    EXPECT_EQ(labelsOf(sheet->list()->rows()), QStringList{"No countries found"});
    EXPECT_TRUE(sheet->model().allCountries().empty());
}

// A form's phone field and its initializer, as the sign-in screen builds them.
class PickerFromAFieldTest : public PickerTest {
protected:
    BorderMobileTextField* field(bool changesAppCurrency)
    {
        installCountryPickerSheet();
        makePage(QSize(1280, 800));
        auto* f = page->add(new BorderMobileTextField(
            {.controller = &text,
             .hint = "Enter Mobile Number",
             .selectedCountry = &selected,
             .onCountryTap = BorderMobileTextField::pickCountryWith(CountryInitializer({.changesAppCurrency = changesAppCurrency, .picker = {}}))}));
        page->showActive();
        return f;
    }

    TextEditingController text;
    SelectedCountry selected{std::optional<Country>(country("IN"))};
};

TEST_F(PickerFromAFieldTest, AChoiceSetsTheFieldsCountryAndTheCurrencyTheCloseButtonNeither)
{
    BorderMobileTextField* mobile = field(true);
    tap(mobile->countryButton());
    ASSERT_TRUE(picker());
    tap(picker()->closeButton());
    advance(AppDialogHelper::kLockReleaseMs);
    EXPECT_EQ(codeOf(selected.peek()), "IN");
    EXPECT_EQ(mobile->countryButton()->callingCodeText(), "+91");
    EXPECT_EQ(storedCountryCode(), std::nullopt);

    tap(mobile->countryButton());
    ASSERT_TRUE(picker());
    search("japan");
    tapCountry("JP");
    EXPECT_EQ(codeOf(selected.peek()), "JP");
    EXPECT_EQ(mobile->countryButton()->callingCodeText(), "+81");
    EXPECT_EQ(CurrencyHelper::controller()->activeCurrencyCode.peek(), "JPY");
    EXPECT_EQ(storedCountryCode(), std::optional<QString>("JP"));
}

TEST_F(PickerFromAFieldTest, ACustomersFieldLeavesTheCurrencyAlone)
{
    BorderMobileTextField* mobile = field(false);
    tap(mobile->countryButton());
    search("germany");
    tapCountry("DE");
    EXPECT_EQ(mobile->countryButton()->callingCodeText(), "+49");
    EXPECT_FALSE(bx::Registry::instance().isRegistered<CurrencyController>());
    EXPECT_EQ(storedCountryCode(), std::nullopt);
}

TEST_F(PickerFromAFieldTest, ASecondTapWhileThePickerIsOpenDoesNothing)
{
    BorderMobileTextField* mobile = field(true);
    tap(mobile->countryButton());
    ASSERT_TRUE(picker());
    CustomCountryPickerSheet* first = picker();
    // The barrier covers the page; the second tap comes from the keyboard shortcut path.
    mobile->countryButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mobile->countryButton(), Qt::Key_Space);
    Page::settle();
    EXPECT_EQ(AppDialogHelper::openCount(), 1);
    EXPECT_EQ(page->findChildren<CustomCountryPickerSheet*>().size(), 1);
    EXPECT_EQ(picker(), first);
    EXPECT_EQ(codeOf(selected.peek()), "IN");
}

} // namespace
