#pragma once
// The system's URL launcher: hands a link to the desktop (browser, dialler, mail program).
// Only https, tel:, mailto: and WhatsApp links go out; any other scheme (http, file, a custom
// one) is refused before the desktop sees it, so a link from the server never opens a local
// file or an unencrypted page.
//
//   switch (bx::Launcher::launch(QUrl(link))) {
//   case bx::LaunchResult::Opened: ...
//   case bx::LaunchResult::Failed: ...   // the desktop could not open it
//   case bx::LaunchResult::Refused: ...  // not a link we hand out
//   }

#include <QString>

class QUrl;

namespace bx {

enum class LaunchResult { Opened, Failed, Refused };

class Launcher {
public:
    virtual ~Launcher() = default;

    // Asks the desktop to open `url` in an external application; true when it did.
    virtual bool openExternal(const QUrl& url) = 0;

    // Whether `url` may go out: a valid https link with a host, or a tel:, mailto: or
    // whatsapp: link (schemes in any letter case).
    static bool isAllowed(const QUrl& url);
    // Refuses what isAllowed rejects, else asks the installed launcher.
    static LaunchResult launch(const QUrl& url);

    // The launcher launch() uses: the desktop's own until one is installed.
    static Launcher& instance();
    // Installs `launcher` (not owned); nullptr goes back to the desktop's own. Returns the
    // previously installed one (nullptr when none was).
    static Launcher* setInstance(Launcher* launcher);
};

// QDesktopServices::openUrl.
class DesktopLauncher final : public Launcher {
public:
    bool openExternal(const QUrl& url) override;
};

} // namespace bx
