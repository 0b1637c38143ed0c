#pragma once
// Shared by the rules tests: a settings store of its own for each test, readable QString
// failures, and a country by code.

#include "app/core/constants.h"
#include "app/core/country/country_code_helper.h"
#include "app/core/country/country_list.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/store/store_test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const Country& c, std::ostream* os) { *os << c.code.toStdString() << ' ' << c.name.toStdString(); }

namespace rules_test {

inline Country country(const char* code) { return CountryList::byCode(QString::fromLatin1(code)); }

inline QString codeOf(const std::optional<Country>& c) { return c ? c->code : QStringLiteral("none"); }

inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each test gets an empty store as Constants::prefs and a clean registry.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Constants::prefs = bx::test::openStore(m_dir.path(), std::make_shared<bx::FakeSecretStore>());
    }
    void TearDown() override
    {
        bx::Registry::instance().reset();
        CountryInitializer::setDefaultPicker({});
        settle();
        Constants::prefs.reset();
    }
    void storeText(const QString& key, const QString& value) { bx::test::run(Constants::prefs->setString(key, value)); }
    std::optional<QString> storedCountryCode() const { return Constants::prefs->getString(StoreKeys::kCountryCode); }

private:
    QTemporaryDir m_dir;
};

} // namespace rules_test
