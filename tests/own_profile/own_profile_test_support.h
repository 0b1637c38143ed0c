/*
 * Gives the own-profile tests a signed-in garage login, controllers in a known state and readers
 * for the last multipart request. A test usually takes a controller from make() or verified(),
 * scripts a server answer with ok() or refused(), runs a call and then looks at the recorded
 * toasts or at what was sent. The readers see the last request alone, so they have to run before
 * another one goes out. Time moves on a manual clock, which tick() advances.
 */
#pragma once
// What the own-profile tests share: the profile fixture with toasts recorded, a signed-in
// store, reply builders and small files to pick.

#include "app/core/constants.h"
#include "app/core/country/country_code_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/profile_holder/profile_test_support.h"
#include "tests/support/run_task.h"

#include <QFile>
#include <QTemporaryDir>

namespace own_profile_test {

using nlohmann::ordered_json;
using feature_test::error;
using feature_test::success;

inline std::string ok(const char* message = nullptr)
{
    ordered_json body{{"status", 1}};
    if (message)
        body["message"] = message;
    return body.dump();
}

inline std::string refused(const char* message = nullptr)
{
    ordered_json body{{"status", 0}};
    if (message)
        body["message"] = message;
    return body.dump();
}

inline Country india() { return *CountryCodeHelper::getCountryFromCode(QStringLiteral("+91")); }

class OwnProfileTest : public profile_test::ProfileTest {
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        signIn(QStringLiteral("tok-1"));
        // A default role; setLoginType() writes the same key, so a test can replace it before it
        // opens or checks anything.
        bx::test::run(store().setString(StoreKeys::kSelectedLoginType, "garage"));
    }

    ProfileDetailController* make()
    {
        auto* c = bx::put<ProfileDetailController>(new ProfileDetailController, {}, true);
        // Phone checks take their length from the country, so both start with India and its 10
        // digits.
        c->mobileCountry.set(india());
        c->customerBusinessCountry.set(india());
        return c;
    }

    // A holder whose number and address are both verified.
    ProfileDetailController* verified()
    {
        auto* c = make();
        c->mobile->setText(QStringLiteral("9876543210"));
        // Copied from the field instead of typed again, so that the original and the shown number
        // cannot differ.
        c->originalMobile = c->mobile->text();
        c->isMobileVerified.set(true);
        c->showSendMobileOtp.set(false);
        c->email->setText(QStringLiteral("asha@example.com"));
        c->profileEmail.set(c->email->text());
        c->originalEmail = c->email->text();
        c->isEmailVerified.set(true);
        c->username->setText(QStringLiteral("Asha Rao"));
        return c;
    }

    QString file(const QString& name, const QByteArray& content = "data")
    {
        const QString path = files.filePath(name);
        // The QFile closes as it goes out of scope, so the content is written out before the
        // caller uses the path.
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
        return path;
    }

    // The text parts of the last request, and the file names sent under `field`.
    std::map<std::string, std::string> textFields() const
    {
        std::map<std::string, std::string> out;
        for (const bx::test::MultipartPart& part : server.lastRequest().parts) {
            // A part with a file name counts as a file and is skipped. If two text parts share a
            // name, the later one wins.
            if (part.filename.empty())
                out[part.name] = part.content;
        }
        return out;
    }
    std::vector<std::string> uploadedNames(const std::string& field = "user_image[]") const
    {
        std::vector<std::string> out;
        for (const bx::test::MultipartPart& part : server.lastRequest().partsNamed(field))
            out.push_back(part.filename);
        return out;
    }

    void setLoginType(const char* type) { bx::test::run(store().setString(StoreKeys::kSelectedLoginType, type)); }

    // Moves the manual clock on by whole seconds.
    void tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i) {
            // Steps of 1000 ms with the event loop run after each, so a countdown that works
            // second by second gets its turn every time: tick(30) makes thirty steps, not one
            // jump.
            clock.clock.advance(1000);
            QCoreApplication::processEvents();
        }
    }

    feature_test::ToastRecorder toasts;
    // Removes itself and its files when the fixture is destroyed.
    QTemporaryDir files;
};

} // namespace own_profile_test
