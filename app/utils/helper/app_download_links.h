#pragma once
// Offers the application's installers for download: asks the server for the current links,
// then shows one choice per installer; a choice hands its link to the system's launcher,
// which performs the download in the browser. Only https links are handed out.
//
//   bx::startDetached(AppDownloadHelper::showDownloadDialog(this), "download dialog");

#include <QCoro/QCoroFwd>
#include <QString>

class QWidget;
enum class ScreenGlyph;

class AppDownloadHelper {
public:
    static constexpr int kDialogWidth = 440;

    // Takes the server's links when it answers with `status` 1; otherwise, and on any
    // failure (logged to the debug console), the links stay. Never fails.
    static QCoro::Task<void> fetchDownloadLinks();
    // Fetches, then shows the dialog over the window of `context` unless it is gone by then;
    // completes when the dialog is closed.
    static QCoro::Task<void> showDownloadDialog(QWidget* context);
    // One choice of the dialog; a tap closes the dialog, then starts the download.
    static QWidget* _buildDownloadOptionTile(QWidget* context, ScreenGlyph icon, bool isRecommended, const QString& subtitle,
                                             const QString& title, const QString& url);
    // Hands `url` to the launcher when it is an https link, and tells the user how that went
    // (toasts over `context` while it exists). Never fails.
    static void _triggerDownload(QWidget* context, const QString& url);

    // The links held for this run. The Windows link is never blank: without one from the
    // server it is downloads/Brontivex-Setup.exe on the back-end server's host.
    static QString windowsUrl();
    static QString androidApkUrl();
    static QString defaultWindowsUrl();
    // Forgets the links received (tests).
    static void resetLinks();
};
