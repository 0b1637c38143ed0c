// The system launcher: which links go out and what the caller learns.

#include "platform/launcher/launcher.h"
#include "platform/launcher/recording_launcher.h"

#include <QUrl>
#include <gtest/gtest.h>

// Links are put to the launcher's filter and then launched, with a recording launcher in place of
// the desktop to show which ones were passed on and what result the caller got.
TEST(Launcher, OnlyHttpsTelMailtoAndWhatsAppLinksGoOut)
{
    // The scheme is compared without regard to case, as QUrl stores it in lower case. The right
    // scheme is not enough for https: without a host the link is refused. A link with no scheme is
    // refused as well.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/downloads/Setup.exe", true},
        {"HTTPS://example.org/a", true},
        {"https://wa.me/919800000000", true},
        {"whatsapp://send?phone=919800000000", true},
        {"tel:+919800000000", true},
        {"mailto:help@example.org", true},
        {"http://example.org/Setup.exe", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/a", false},
        {"javascript:alert(1)", false},
        {"https:///no-host", false},
        {"example.org/a", false},
        {"", false},
    };
    bx::RecordingLauncher launcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(bx::Launcher::isAllowed(url), c.allowed);
        // The record is shared by the rows, so it is emptied to make the count 0 or 1 for this
        // link alone.
        launcher.opened.clear();
        const bx::LaunchResult result = bx::Launcher::launch(url);
        EXPECT_EQ(result, c.allowed ? bx::LaunchResult::Opened : bx::LaunchResult::Refused);
        EXPECT_EQ(launcher.opened.size(), c.allowed ? 1 : 0) << "a refused link never reaches the desktop";
    }
}

TEST(Launcher, TellsWhenTheDesktopCouldNotOpenALinkAndPutsThePreviousLauncherBack)
{
    bx::Launcher* before = &bx::Launcher::instance();
    {
        // The inner block sets the lifetime: the constructor installs this launcher and the
        // destructor restores the earlier one, which the check after the block relies on.
        bx::RecordingLauncher launcher;
        EXPECT_EQ(&bx::Launcher::instance(), &launcher);
        launcher.answer = false;
        // Failed differs from Refused: the link passed the filter and was handed over, so it is in
        // the record although the answer was false.
        EXPECT_EQ(bx::Launcher::launch(QUrl(QStringLiteral("tel:100"))), bx::LaunchResult::Failed);
        EXPECT_EQ(launcher.opened, (QList<QUrl>{QUrl(QStringLiteral("tel:100"))}));
    }
    EXPECT_EQ(&bx::Launcher::instance(), before);
}
