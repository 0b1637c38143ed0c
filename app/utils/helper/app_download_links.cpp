/*
 * Offers the app's installers in a dialog and hands the chosen link to the launcher. Showing the
 * dialog first asks the server for links, which are kept in two file-wide variables, and only then
 * builds the option tiles from them. Each tile carries the link it was built with; a click closes
 * the dialog, checks the link and launches it. The widget passed in as context is the page behind
 * the dialog and is held through QPointer, because it can disappear while the request or the
 * dialog is still open.
 */
#include "app/utils/helper/app_download_links.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_config.h"
#include "app/api/server_call.h"
#include "app/models/json/record_schema.h"
#include "app/models/json/success_flag.h"
#include "app/widget/common/screen_glyphs.h"
#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/launcher/launcher.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace {

// The links of the reply; each falls back to its older key only when the newer one is absent
// or null. A link that is neither text nor null refuses the whole reply.
struct DownloadLinksReply {
    bx::json::AnyValue status;
    std::optional<QString> windowsAppFile;
    std::optional<QString> androidAppFile;

    static DownloadLinksReply fromJson(const simdjson::dom::element& json);
    bool succeeded() const { return bx::json::isSuccess(status.json(), bx::json::SuccessRule::NumberOne); }
};

} // namespace

BX_READ_ONLY_RECORD(DownloadLinksReply,
    field("status", &Self::status, any),
    field("windows_app_file", &Self::windowsAppFile, strictText).readFrom("windows_app_file", "windows_url"),
    field("android_app_file", &Self::androidAppFile, strictText).readFrom("android_app_file", "android_apk_url"))

namespace {

std::optional<QString> g_windowsUrl; // empty: the default
// Empty means there is no Android link, and the dialog then leaves that option out; unlike
// Windows, there is no default to fall back on.
QString g_androidApkUrl;

// The dialog's white card.
class DownloadDialog final : public QWidget {
public:
    explicit DownloadDialog(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("downloadDialog"));
        // Only the width is fixed; the height follows from the layout, so the card grows when the
        // Android tile is added or the note wraps.
        setFixedWidth(AppDownloadHelper::kDialogWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::white));
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// A choice: highlighted when recommended; a tap anywhere on it runs `onTap`.
class DownloadOptionTile final : public QAbstractButton {
public:
    DownloadOptionTile(bool recommended, QWidget* parent) : QAbstractButton(parent), m_recommended(recommended)
    {
        setCursor(Qt::PointingHandCursor);
        // Strong focus lets the tile be reached by Tab as well as by a click, so it can be pressed
        // from the keyboard.
        setFocusPolicy(Qt::StrongFocus);
    }
    // The fixed size applies only while the tile has no layout; afterwards the texts and glyphs in
    // the row decide.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 64); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on the outline it draws, so the box is pulled in by half of the widest
        // pen, 1.5 / 2 = 0.75. On a tile 300 wide the outline runs from 0.75 to 299.25 and the
        // stroke ends exactly at 0 and 300; without the inset its outer half would be cut off.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QColor fill = AppColors::color(m_recommended ? AppColors::blue50 : AppColors::white);
        if (underMouse())
            fill = AppColors::color(m_recommended ? AppColors::blue100 : AppColors::grey50);
        p.setBrush(fill);
        p.setPen(QPen(AppColors::color(m_recommended ? AppColors::primaryColor : AppColors::border), m_recommended ? 1.5 : 1.0));
        p.drawRoundedRect(box, 12, 12);
    }
    void enterEvent(QEnterEvent* event) override
    {
        // The fill depends on underMouse() at paint time, so entering and leaving must each ask
        // for a repaint or the hover colour would lag behind the pointer.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    bool m_recommended;
};

QLabel* label(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Plain text keeps Qt from detecting markup in the string and rendering it as rich text.
    l->setTextFormat(Qt::PlainText);
    style.applyTo(l);
    return l;
}

// Builds the card without a parent and returns it to the dialog helper. The context does not
// become its parent; it is only passed on to the tiles, which show their toasts over it. The links
// are read once here, so a dialog already open does not pick up links stored later.
QWidget* buildDialog(QPointer<QWidget> context)
{
    auto* dialog = new DownloadDialog;
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 16, 24);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new GlyphTile({.glyph = ScreenGlyph::Laptop,
                                     .glyphColor = AppColors::color(AppColors::primaryColor),
                                     .fill = AppColors::color(AppColors::blue100),
                                     .size = 44,
                                     .glyphSize = 24},
                                    dialog),
                      0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(label(QStringLiteral("Download Brontivex App"), textStyleW700(AppColors::color(AppColors::blackText), 18),
                            QStringLiteral("downloadDialogTitle"), dialog));
    titles->addWidget(label(QStringLiteral("Download installer for Windows"), textStyleW400(AppColors::color(AppColors::grey600), 13),
                            QStringLiteral("downloadDialogSubtitle"), dialog));
    header->addLayout(titles, 1);
    auto* close = new QToolButton(dialog);
    close->setObjectName(QStringLiteral("downloadDialogClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setIcon(screenGlyphIcon(ScreenGlyph::Close, AppColors::color(AppColors::grey700)));
    close->setIconSize(QSize(20, 20));
    close->setCursor(Qt::PointingHandCursor);
    // Naming the dialog as the receiver ends the connection with it, so the captured pointer is
    // not used after the dialog is gone.
    QObject::connect(close, &QToolButton::clicked, dialog, [dialog] { AppDialogHelper::close(dialog); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    column->addSpacing(16);
    auto* divider = new QFrame(dialog);
    divider->setFixedHeight(1);
    // The line is nothing but the widget's own background, one pixel high; without auto-fill the
    // palette colour set below would not be painted.
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, AppColors::color(AppColors::border));
    divider->setPalette(pal);
    column->addWidget(divider);
    column->addSpacing(16);

    auto* windows = AppDownloadHelper::_buildDownloadOptionTile(context, ScreenGlyph::WindowsLogo, true,
                                                                QStringLiteral("Windows 10 / 11 64-bit (.exe)"),
                                                                QStringLiteral("Download for Windows"), AppDownloadHelper::windowsUrl());
    windows->setObjectName(QStringLiteral("downloadWindowsOption"));
    // The tile comes back without a parent, and from here on the dialog owns it.
    windows->setParent(dialog);
    column->addWidget(windows);
    if (!AppDownloadHelper::androidApkUrl().isEmpty()) {
        column->addSpacing(12);
        auto* android = AppDownloadHelper::_buildDownloadOptionTile(context, ScreenGlyph::AndroidLogo, false,
                                                                    QStringLiteral("Android APK installer (.apk)"),
                                                                    QStringLiteral("Download for Android"), AppDownloadHelper::androidApkUrl());
        android->setObjectName(QStringLiteral("downloadAndroidOption"));
        android->setParent(dialog);
        column->addWidget(android);
    }

    column->addSpacing(16);
    auto* note = new QHBoxLayout;
    note->setSpacing(8);
    note->addWidget(new ScreenGlyphView(ScreenGlyph::Info, AppColors::color(AppColors::grey600), 16, dialog), 0, Qt::AlignTop);
    auto* noteText = label(QStringLiteral("Always download desktop installers from official domain for security."),
                           textStyleW400(AppColors::color(AppColors::grey600), 12), QStringLiteral("downloadSecurityNote"), dialog);
    noteText->setWordWrap(true);
    note->addWidget(noteText, 1);
    column->addLayout(note);
    return dialog;
}

} // namespace

QString AppDownloadHelper::defaultWindowsUrl()
{
    // Replaces the path and drops query and fragment, so only the server part of the base address
    // remains, whatever path the base had. The scheme is kept as well, which matters because
    // _triggerDownload accepts https alone.
    QUrl url(ApiConfig::serverBaseUrl());
    url.setPath(QStringLiteral("/downloads/Brontivex-Setup.exe"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString();
}

// The default is derived anew at each call instead of being stored, so an unset link follows the
// configured server address.
QString AppDownloadHelper::windowsUrl() { return g_windowsUrl.value_or(defaultWindowsUrl()); }

QString AppDownloadHelper::androidApkUrl() { return g_androidApkUrl; }

void AppDownloadHelper::resetLinks()
{
    // Returns to the state before any fetch: Windows uses the default again and the Android option
    // disappears.
    g_windowsUrl.reset();
    g_androidApkUrl.clear();
}

// Updates the stored links and reports no result. When the call does not succeed, the links from
// an earlier fetch, or the defaults, stay in use.
QCoro::Task<> AppDownloadHelper::fetchDownloadLinks()
{
    const auto reply = co_await serverCall<DownloadLinksReply>(nullptr, {.endpoint = QStringLiteral("app_download_links"), .body = nullptr});
    if (reply.threw())
        AppLogger::d(QStringLiteral("Error fetching app download links: ") + reply.errorText());
    if (!reply.ok())
        co_return;
    // A missing or blank link leaves the stored value alone, so a reply can replace a link but not
    // clear it; only resetLinks does that. Each platform is judged separately, so a reply with
    // just one link updates just that one.
    if (reply->windowsAppFile && !reply->windowsAppFile->trimmed().isEmpty())
        g_windowsUrl = reply->windowsAppFile->trimmed();
    if (reply->androidAppFile && !reply->androidAppFile->trimmed().isEmpty())
        g_androidApkUrl = reply->androidAppFile->trimmed();
}

QCoro::Task<> AppDownloadHelper::showDownloadDialog(QWidget* context)
{
    // The page may be destroyed while the request is awaited, and the raw pointer would then
    // dangle; the guarded one turns null and the dialog is skipped.
    QPointer<QWidget> ctx(context);
    // The fetch must finish before the dialog is built, since the tiles fix their links at that
    // point. A failed fetch still lets the dialog open with the links at hand.
    co_await fetchDownloadLinks();
    if (!ctx)
        co_return;
    AppDialogHelper::Builder builder = [ctx] { return buildDialog(ctx); };
    co_await AppDialogHelper::showDialog(std::move(builder), ctx, true);
}

// Returns a parentless tile that the caller must place in a parent. The context serves only for
// the toasts after a click and may be null, in which case the launch still happens without them.
QWidget* AppDownloadHelper::_buildDownloadOptionTile(QWidget* context, ScreenGlyph icon, bool isRecommended, const QString& subtitle,
                                                     const QString& title, const QString& url)
{
    auto* tile = new DownloadOptionTile(isRecommended, nullptr);
    tile->setProperty("downloadUrl", url);
    tile->setAccessibleName(title);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new GlyphTile({.glyph = icon,
                                  .glyphColor = AppColors::color(isRecommended ? AppColors::white : AppColors::primaryColor),
                                  .fill = AppColors::color(isRecommended ? AppColors::primaryColor : AppColors::blue100),
                                  .size = 40,
                                  .glyphSize = 22,
                                  .radius = 10},
                                 tile));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(label(title, textStyleW600(AppColors::color(AppColors::blackText), 15), QStringLiteral("downloadOptionTitle"), tile));
    if (isRecommended) {
        auto* pill = label(QStringLiteral("Recommended"), textStyleW600(AppColors::color(AppColors::white), 11),
                           QStringLiteral("downloadRecommendedPill"), tile);
        pill->setContentsMargins(8, 2, 8, 2);
        pill->setStyleSheet(QStringLiteral("background: %1; border-radius: 9px;").arg(AppColors::color(AppColors::primaryColor).name()));
        titleRow->addWidget(pill);
    }
    // The stretch takes the spare width, which keeps the pill right beside the title instead of
    // spreading the two apart.
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(label(subtitle, textStyleW400(AppColors::color(AppColors::grey600), 12), QStringLiteral("downloadOptionSubtitle"), tile));
    row->addLayout(texts, 1);
    row->addWidget(new ScreenGlyphView(ScreenGlyph::Download, AppColors::color(AppColors::primaryColor), 20, tile));

    QPointer<QWidget> ctx(context);
    // The link is copied into the handler, so later changes to the stored links do not affect this
    // tile.
    QObject::connect(tile, &QAbstractButton::clicked, tile, [tile, ctx, url] {
        // The dialog goes first; the launch and its toasts follow over the page.
        AppDialogHelper::close(tile);
        AppDownloadHelper::_triggerDownload(ctx, url);
    });
    return tile;
}

void AppDownloadHelper::_triggerDownload(QWidget* context, const QString& url)
{
    QPointer<QWidget> ctx(context);
    // Strict mode makes malformed text invalid instead of having QUrl repair it; trimming first
    // keeps stray outer blanks from causing that. A bare file name such as "setup.exe" parses, but
    // has neither scheme nor host and is turned away by the check below.
    const QUrl link(url.trimmed(), QUrl::StrictMode);
    // Installers come over https only; anything else never reaches the launcher.
    if (!link.isValid() || link.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || link.host().isEmpty()) {
        if (ctx)
            ModernToast::showError(QStringLiteral("Unable to open download URL"), ctx);
        return;
    }
    // The toast reflects only the launcher's answer; nothing here follows the transfer itself. A
    // refused link gets the same text as one that failed the check above, while a failed launch
    // has its own.
    switch (bx::Launcher::launch(link)) {
    case bx::LaunchResult::Opened:
        if (ctx)
            ModernToast::showSuccess(QStringLiteral("Download started"), ctx);
        break;
    case bx::LaunchResult::Failed:
        if (ctx)
            ModernToast::showError(QStringLiteral("Could not launch download URL"), ctx);
        break;
    case bx::LaunchResult::Refused:
        if (ctx)
            ModernToast::showError(QStringLiteral("Unable to open download URL"), ctx);
        break;
    }
}
