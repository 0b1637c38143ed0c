// Phone fields in their looks and the country picker as a dialog and as a bottom sheet,
// saved for people to look at.
#include "phone_test_support.h"

#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/support/screenshot.h"

#include <QFileInfo>
#include <QLineEdit>

using namespace phone_test;

namespace {

struct PhoneForm {
    TextEditingController none;
    TextEditingController india{QStringLiteral("9876543210")};
    TextEditingController wrong{QStringLiteral("98765")};
    TextEditingController fixed{QStringLiteral("501234567")};
    SelectedCountry noCountry;
    SelectedCountry indiaCountry{std::optional<Country>(country("IN"))};
    SelectedCountry wrongCountry{std::optional<Country>(country("GB"))};
    SelectedCountry fixedCountry{std::optional<Country>(country("AE"))};
    BorderMobileTextField* valid = nullptr;

    void addTo(Page& page)
    {
        page.setAutoFillBackground(true);
        page.add(new BorderMobileTextField({.controller = &none, .label = "Mobile Number", .hint = "Enter Mobile Number",
                                            .selectedCountry = &noCountry}));
        valid = page.add(new BorderMobileTextField({.controller = &india, .label = "Mobile Number", .hint = "Enter Mobile Number",
                                                    .isValid = true, .selectedCountry = &indiaCountry, .maxLength = 10}));
        page.add(new BorderMobileTextField({.controller = &wrong, .label = "Business Phone", .hint = "Enter business phone",
                                            .isError = true, .selectedCountry = &wrongCountry}));
        page.add(new BorderMobileTextField({.controller = &fixed, .label = "Registered Mobile", .hint = "Enter Mobile Number",
                                            .readOnly = true, .selectedCountry = &fixedCountry}));
    }
};

TEST_F(PhoneTest, SavesTheFieldsAndThePickerAtBothWidths)
{
    struct Case {
        const char* name;
        QSize size;
    };
    for (const Case& c : {Case{"desktop", QSize(1100, 720)}, Case{"narrow", QSize(420, 760)}}) {
        PhoneForm form;
        Page& p = makePage(c.size);
        form.addTo(p);
        p.showActive();
        // The valid look shows after the user typed: retype the last digit.
        form.valid->requestFocus();
        press(&p, Qt::Key_Backspace);
        typeText(&p, "0");
        press(&p, Qt::Key_Tab);
        const QString fields = bx::test::saveScreenshot(&p, QStringLiteral("widget_phone/mobile_fields_") + c.name);
        EXPECT_TRUE(QFileInfo(fields).size() > 0) << fields.toStdString();

        auto result = capture(showCustomCountryPicker(&p, c.size));
        Page::settle();
        ASSERT_TRUE(openPicker(&p));
        const QString picker = bx::test::saveScreenshot(&p, QStringLiteral("widget_phone/country_picker_") + c.name);
        EXPECT_TRUE(QFileInfo(picker).size() > 0) << picker.toStdString();
        typeText(&p, "ind");
        const QString searched = bx::test::saveScreenshot(&p, QStringLiteral("widget_phone/country_picker_search_") + c.name);
        EXPECT_TRUE(QFileInfo(searched).size() > 0) << searched.toStdString();
        press(&p, Qt::Key_Escape);
        ASSERT_TRUE(result->has_value());
        advance(AppDialogHelper::kLockReleaseMs);
        page.reset();
        flushDeletes();
    }
}

} // namespace
