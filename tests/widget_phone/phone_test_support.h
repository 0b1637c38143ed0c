#pragma once
// Shared by the phone widget tests: the field tests' window, clock and input helpers, an
// empty settings store of each test's own (a pick may switch the currency, which stores the
// country), the picker's rows as texts, and the feedback tests' capture of an awaited result.

#include "tests/widget_feedback/feedback_test_support.h"
#include "tests/widget_fields/fields_test_support.h"

#include "app/core/constants.h"
#include "app/core/country/country_code_helper.h"
#include "app/core/country/country_list.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/pickers/country_picker_sheet.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/store/store_test_support.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace phone_test {

using namespace fields_test;

inline Country country(const char* code) { return CountryList::byCode(QString::fromLatin1(code)); }
inline QString codeOf(const std::optional<Country>& c) { return c ? c->code : QStringLiteral("none"); }

// Section headers and messages of the picker's list, top to bottom.
inline QStringList labelsOf(const std::vector<CountryPickerRow>& rows)
{
    QStringList out;
    for (const CountryPickerRow& row : rows) {
        if (row.kind != CountryPickerRow::Kind::Country)
            out << row.text;
    }
    return out;
}

// Two-letter codes of the country rows, top to bottom.
inline QStringList countriesOf(const std::vector<CountryPickerRow>& rows)
{
    QStringList out;
    for (const CountryPickerRow& row : rows) {
        if (row.kind == CountryPickerRow::Kind::Country)
            out << row.country->code;
    }
    return out;
}

// The picker sheet open in the launcher's overlay, if any.
inline CustomCountryPickerSheet* openPicker(QWidget* window)
{
    return window->findChild<CustomCountryPickerSheet*>(QStringLiteral("countryPickerSheet"));
}

using feedback_test::capture;

class PhoneTest : public FieldsTest {
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        Constants::prefs = bx::test::openStore(m_dir.path(), std::make_shared<bx::FakeSecretStore>());
    }
    void TearDown() override
    {
        FieldsTest::TearDown();
        // The launcher's lock lets go 100 ms after a close.
        advance(AppDialogHelper::kLockReleaseMs);
        CountryInitializer::setDefaultPicker({});
        bx::Registry::instance().reset();
        flushDeletes();
        Constants::prefs.reset();
    }
    std::optional<QString> storedCountryCode() const { return Constants::prefs->getString(StoreKeys::kCountryCode); }

private:
    QTemporaryDir m_dir;
};

} // namespace phone_test
