// Files into a WhatsApp chat: a server PDF, or the payment QR card drawn here, through the
// application's share channel, with one loading dialog for the whole process.

#include "app/widget/cards/actions/card_action_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/helper/direct_whatsapp_web_send_helper.h"
#include "app/utils/helper/share_file_cache.h"
#include "app/utils/helper/whatsapp_business_dialog.h"
#include "app/utils/helper/whatsapp_url_helper.h"
#include "app/api/server_download.h"
#include "app/utils/ids/job_status.h"
#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/channel/method_channel.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/text_field_model.h"

#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <qrencode.h>

namespace {

// Puts a PDF or a drawn payment card into a cache file and hands its path to WhatsApp over a
// method channel. Both share flows run alike: check the address, open the loading dialog, produce
// the file, call shareFile, dismiss the dialog. shareFile asks chooseApp for the target package
// and deletes the file when the hand-over fails. The dialog is one process-wide state: a second
// show while it is open is ignored, and a flow that opened it must dismiss it. If drawing the card
// fails, a plainer image is tried before giving up.
bool blank(const std::optional<QString>& v) { return !v || v->trimmed().isEmpty(); }

// Absent and blank both come out as an empty string, so the caller has one case to handle.
QString trimmedOr(const std::optional<QString>& v) { return v ? v->trimmed() : QString(); }

bx::MethodChannel& shareChannel() { return bx::MethodChannel::named(QString::fromLatin1(WhatsAppUrlHelper::kChannel)); }

// The barrier and card of the loading dialog; follows its window's size and eats every input.
class LoadingOverlay final : public QWidget {
public:
    // A child widget of the window rather than a dialog of its own, so no nested event loop runs
    // and the window's destruction takes it along. The constructor also shows it, on top of its
    // siblings.
    LoadingOverlay(QWidget* window, const QString& title, const QString& subtitle) : QWidget(window)
    {
        setObjectName(QStringLiteral("pdfLoadingDialog"));
        // A plain QWidget subclass does not paint its style sheet background without this, and the
        // dimming would be missing.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#pdfLoadingDialog { background: rgba(0, 0, 0, 128); }"
                                     "#pdfLoadingCard { background: white; border-radius: 16px; }"));
        setFocusPolicy(Qt::StrongFocus);
        auto* outer = new QVBoxLayout(this);
        auto* card = new QWidget(this);
        card->setObjectName(QStringLiteral("pdfLoadingCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setFixedWidth(280);
        auto* shadow = new QGraphicsDropShadowEffect(card);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 6);
        shadow->setColor(QColor(0, 0, 0, 50));
        card->setGraphicsEffect(shadow);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(10);
        column->addWidget(new ScrollToLoadSpinner({.showText = false, .verticalPadding = 4, .size = 36, .color = QColor(0xFFE53935), .strokeWidth = 3.5}, card),
                          0, Qt::AlignHCenter);
        auto* heading = new QLabel(title, card);
        heading->setObjectName(QStringLiteral("pdfLoadingTitle"));
        heading->setAlignment(Qt::AlignHCenter);
        textStyleW600(QColor::fromRgba(AppColors::grey900), 15).applyTo(heading);
        auto* text = new QLabel(subtitle, card);
        text->setObjectName(QStringLiteral("pdfLoadingSubtitle"));
        text->setAlignment(Qt::AlignHCenter);
        text->setWordWrap(true);
        textStyleW400(QColor::fromRgba(AppColors::grey600), 12).applyTo(text);
        column->addWidget(heading);
        column->addWidget(text);
        outer->addWidget(card, 0, Qt::AlignCenter);
        // A child is not told when its parent is resized, so the overlay watches the window's
        // events to keep covering it.
        window->installEventFilter(this);
        setGeometry(window->rect());
        show();
        raise();
        // Takes the keyboard away from whatever field had it, so that typed keys end in the empty
        // handler below.
        setFocus();
    }
    // Finds the label by the object name set in the constructor; the two names must stay the same.
    QString title() const { return findChild<QLabel*>(QStringLiteral("pdfLoadingTitle"))->text(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // Only observes: false lets the window handle its own event as usual.
        return false;
    }
    // The base class would ignore the event and Qt would offer it to the parent. An empty body
    // leaves it accepted, which is what blocks the window beneath; the mouse handler works the
    // same way.
    void keyPressEvent(QKeyEvent*) override {}
    void mousePressEvent(QMouseEvent*) override {}
};

// The flag is separate from the pointer because the window can delete the overlay by itself: the
// QPointer then turns null while open stays true until the dialog is dismissed.
struct LoadingState {
    bool open = false;
    QPointer<QWidget> overlay;
};
LoadingState& loading()
{
    static LoadingState state;
    return state;
}

// The chosen package, or none when the share must stop (the toast already shown).
struct AppChoice {
    // Also set when the selection dialog returns no choice, and in that case no toast appears.
    bool stop = false;
    std::optional<QString> package;
};

QCoro::Task<AppChoice> chooseApp(QWidget* context)
{
    const QStringList apps = co_await WhatsAppUrlHelper::getInstalledWhatsAppApps();
    if (apps.isEmpty()) {
        ModernToast::showError(QStringLiteral("WhatsApp or WhatsApp Business is not installed on this device"), context);
        co_return AppChoice{.stop = true};
    }
    // With one app there is nothing to ask, and without a context there is nowhere to ask, so the
    // first app in the list is taken.
    if (apps.size() == 1 || !context)
        co_return AppChoice{.package = WhatsAppUrlHelper::packageFor(apps.first())};
    // The selection dialog must not sit under the loading dialog.
    CardActionHelper::_dismissPdfLoadingDialog();
    const std::optional<QString> chosen = co_await WhatsAppBusinessDialog::showWhatsAppSelectionDialog(context, apps);
    // The loading dialog stays closed here; the caller's later dismissal then does nothing.
    if (!chosen)
        co_return AppChoice{.stop = true};
    const QString package = WhatsAppUrlHelper::packageFor(*chosen);
    // The dismissal above cleared the open flag, which is why this show is not ignored and can
    // carry new text.
    CardActionHelper::_showPdfLoadingDialog(QStringLiteral("Opening WhatsApp..."), QStringLiteral("Connecting to ") + package + QStringLiteral("..."));
    co_return AppChoice{.package = package};
}

// Chooses the app and hands the file over; the file goes on every failure.
QCoro::Task<> shareFile(QString path, std::optional<QString> phone, QString failedText, QString logText)
{
    QWidget* context = bx::Navigation::root();
    const AppChoice choice = co_await chooseApp(context);
    // No app will receive the file, so it is removed before leaving.
    if (choice.stop) {
        ShareFileCache::deleteTemporaryFile(path);
        co_return;
    }
    QVariantMap args{{QStringLiteral("filePath"), path}};
    // Without a number the key is left out altogether rather than sent empty.
    if (phone)
        args.insert(QStringLiteral("phoneNumber"), *phone);
    if (choice.package)
        args.insert(QStringLiteral("packageName"), *choice.package);
    // Both handlers end the error here, after the toast and the deletion, so the calling flow
    // finishes normally and shows no second toast. After a successful call the file is left in
    // place.
    try {
        co_await shareChannel().invokeMethod(QStringLiteral("shareFileToWhatsApp"), args);
    } catch (const ChannelCallError& e) {
        // The channel's own message is shown only for SHARE_FAILED, and only if it has one.
        // INVALID_ARGUMENTS gets a fixed text, and other codes keep the caller's failedText.
        QString shown = failedText;
        if (e.code() == QLatin1String("SHARE_FAILED") && !e.message().isEmpty())
            shown = e.message();
        else if (e.code() == QLatin1String("INVALID_ARGUMENTS"))
            shown = QStringLiteral("Invalid file path or arguments");
        ModernToast::showError(shown, context);
        ShareFileCache::deleteTemporaryFile(path);
    } catch (const std::exception& e) {
        AppLogger::e(logText + QString::fromUtf8(e.what()));
        ModernToast::showError(failedText, context);
        ShareFileCache::deleteTemporaryFile(path);
    }
}

// Paints one rounded cell for each dark module into target, which has to be square because the
// cell size comes from its width alone. Throws when the text cannot be encoded, for example when
// it is too long for a QR code.
void drawRoundedQr(QPainter& p, const QString& text, const QRectF& target)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets libqrencode pick the smallest size that fits, and the final 1 keeps upper and
    // lower case apart. The UTF-8 bytes sit in a named variable because constData only points into
    // them.
    QRcode* code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code)
        throw std::runtime_error("the QR code could not be encoded");
    const int n = code->width;
    // The smallest code has 21 modules, so in the card's 280 unit target a cell is 280 / 21, about
    // 13.3 units.
    const qreal cell = target.width() / n;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Bit 0 of a libqrencode module byte means dark; the higher bits describe the module's
            // role and must be masked off.
            if (code->data[y * n + x] & 1)
                p.drawRoundedRect(QRectF(target.left() + x * cell, target.top() + y * cell, cell, cell), cell * 0.3, cell * 0.3);
        }
    }
    // The library allocated the code, so it has to be released with the library's own function.
    QRcode_free(code);
}

// Throws instead of returning empty bytes, so that a failed encode sends the full card to its
// fallback and makes the fallback report no image.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("the image could not be written as PNG");
    return bytes;
}

// Fixes two decimals before the currency formatting, so 12.5 goes in as "12.50". The drawn cards
// and qrCardTexts share it and therefore show the same text.
QString amountText(double amount) { return QStringLiteral("Amount: ") + CurrencyHelper::formatAmountWithCurrency(QString::number(amount, 'f', 2)); }

QCoro::Task<QImage> fetchLogo(QString url)
{
    // The request and the timer hold the same abort handle: after kLogoWaitMs the timer aborts the
    // request, so a slow server cannot hold up the share for longer.
    auto abort = std::make_shared<RequestAbort>();
    // Context object for the timer, local to this coroutine.
    QObject guard;
    bx::Clock::instance().singleShot(CardActionHelper::kLogoWaitMs, [abort] { abort->abort(); }, &guard);
    try {
        const DownloadResult reply = co_await serverDownload(nullptr, {.url = url, .abort = abort});
        // Bytes that are no readable image give a null QImage, the same result as a failed fetch,
        // so the caller needs only isNull().
        if (reply.ok())
            co_return QImage::fromData(reply.bytes());
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        // The card goes without its logo.
    }
    co_return QImage();
}

} // namespace

// Reports the flag and not the widget, so it stays true if the window took the overlay down, until
// the dismissal runs.
bool CardActionHelper::isPdfLoadingDialogOpen() { return loading().open; }

void CardActionHelper::_showPdfLoadingDialog(const QString& title, const QString& subtitle)
{
    // The first dialog keeps its text. To show another text, dismiss first and then show again, as
    // chooseApp does.
    if (loading().open)
        return;
    // With no root window the flag stays false and nothing is shown, yet the share itself carries
    // on.
    QWidget* root = bx::Navigation::root();
    if (!root || !root->window())
        return;
    loading().open = true;
    loading().overlay = new LoadingOverlay(root->window(), title, subtitle);
}

// Does nothing when no dialog is open, so several exits of one flow can call it without keeping
// track.
void CardActionHelper::_dismissPdfLoadingDialog()
{
    if (!loading().open)
        return;
    loading().open = false;
    if (QWidget* overlay = loading().overlay) {
        // Hidden at once for the user, but deleted through the event loop, because an event may
        // still be on its way through the overlay.
        overlay->hide();
        overlay->deleteLater();
    }
    loading().overlay = nullptr;
}

// Replaces each character that is reserved in file names with one underscore: "INV 12/24.pdf"
// becomes "INV 12_24.pdf". With controls set, U+0000 to U+001F are replaced too. The length does
// not change.
QString CardActionHelper::safeFileName(const QString& name, bool controls)
{
    static const QRegularExpression reserved(QStringLiteral("[<>:\"/\\\\|?*]"));
    static const QRegularExpression control(QStringLiteral("[\\x{0000}-\\x{001F}]"));
    QString out = name;
    out.replace(reserved, QStringLiteral("_"));
    if (controls)
        out.replace(control, QStringLiteral("_"));
    return out;
}

// Limits a name to 200 UTF-16 units while keeping the extension: 210 characters ending in ".pdf"
// become the first 199 - 3 = 196, then the dot and "pdf", 200 in all. Without a dot the name is
// simply cut.
QString CardActionHelper::cutFileName(const QString& name)
{
    if (name.size() <= 200)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name.left(200);
    const QString extension = name.mid(dot + 1);
    // The lower bound of 0 matters for a very long extension: left() with a negative count would
    // return the whole name.
    return name.left(std::max<qsizetype>(0, 199 - extension.size())) + QLatin1Char('.') + extension;
}

// Unlike nativeShareFileName, this fills fixed patterns and writes N/A for an absent vehicle or
// job card. A record not invoiced, with vehicle AB1, job card 7, no invoice number, estimate 9 and
// customer Sam gives "Est AB1 Job Card No 7 INV 9 Sam.pdf".
QString CardActionHelper::whatsAppShareFileName(const PdfRecord& r, qint64 nowMs)
{
    const QString status = trimmedOr(r.status).toLower();
    const bool invoice = JobStatus::isInvoiced(status);
    const QString vehicle = r.vehicleNumber.value_or(QStringLiteral("N/A"));
    const QString job = r.jobCardNumber.value_or(QStringLiteral("N/A"));
    const QString customer = r.customerName.value_or(QString());
    QString name;
    // The strings go into one arg() call, which fills all the places at once, so a customer name
    // containing "%1" is not expanded again. An invoiced record without a number falls through to
    // the time-based name.
    if (invoice && !r.invoiceNumber.value_or(QString()).isEmpty())
        name = QStringLiteral("INV %1 %2 Job Card No %3 %4.pdf").arg(*r.invoiceNumber, vehicle, job, customer);
    else if (!invoice)
        name = QStringLiteral("Est %1 Job Card No %2 INV %3 %4.pdf")
                   .arg(vehicle, job, r.invoiceNumber ? *r.invoiceNumber : r.estimateNumber.value_or(QStringLiteral("N/A")), customer);
    else
        name = QStringLiteral("invoice_") + QString::number(nowMs) + QStringLiteral(".pdf");
    return safeFileName(name, false);
}

QString CardActionHelper::_normalizePhoneNumberForWhatsApp(const std::optional<QString>& countryCode, const QString& phone)
{
    return WhatsAppUrlHelper::internationalNumber(countryCode, phone);
}

// Has the native side download the file and returns its path. Ordinary failures are logged and
// come back as nullopt, which leaves callers one case to test; OwnerGone still passes through.
QCoro::Task<std::optional<QString>> CardActionHelper::_downloadPdfToLocal(QString pdfUrl, QString fileName)
{
    // Replaces control characters, which the name builders leave in, before cutting. Replacement
    // is one for one, so the length limit still holds afterwards.
    const QString name = cutFileName(safeFileName(fileName, true));
    try {
        const QString folder = co_await ShareFileCache::folder();
        const QVariant answer = co_await bx::MethodChannel::named(QStringLiteral("com.bx.brontivex/pdf_download"))
                                    .invokeMethod(QStringLiteral("downloadPdf"), {{QStringLiteral("url"), pdfUrl}, {QStringLiteral("fileName"), name}});
        const QString path = answer.toString();
        // A null answer also turns into an empty string, so this one test covers both.
        if (path.isEmpty()) {
            AppLogger::e(QStringLiteral("PDF download failed - native method returned null or empty"));
            co_return std::nullopt;
        }
        // The folder is not sent with the call, so the native side chooses the location. The
        // returned path is checked here before it can be shared or, after a failure, deleted.
        if (!ShareFileCache::isInside(path, folder)) {
            AppLogger::e(QStringLiteral("PDF download refused: the file is outside the cache folder"));
            co_return std::nullopt;
        }
        AppLogger::d(QStringLiteral("PDF downloaded successfully via native code: ") + path);
        co_return path;
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const bx::MethodCallError& e) {
        AppLogger::e(QStringLiteral("Platform error downloading PDF: ") + QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error downloading PDF: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

// Can run in two passes: the first may only open the option dialog and return, and the dialog's
// callback then calls this method again with skipOptionDialog set, which goes on to the download.
QCoro::Task<> CardActionHelper::handlePdfShareWhatsApp(PdfRecord record, bool skipOptionDialog)
{
    QWidget* context = bx::Navigation::root();
    if (blank(record.pdfUrl)) {
        ModernToast::showError(QStringLiteral("No PDF available to share"), context);
        co_return;
    }
    const QString profileId = storedProfileId();
    // The connection is asked about only when a profile id is stored; a connected profile goes
    // ahead without the option dialog.
    const bool connected = !profileId.isEmpty() && co_await DirectWhatsappWebSendHelper::isProfileConnected(profileId);
    if (!skipOptionDialog && !connected) {
        // The dialog is not awaited, so the caller's task ends here and the share continues in the
        // callback's task. The lambda owns a copy of the record and only returns a task. As a
        // coroutine it would read its capture from a lambda object that might already be gone.
        WhatsAppBusinessDialog::showWhatsAppOptionDialog(context, [record]() -> QCoro::Task<> {
            return runFromButton(handlePdfShareWhatsApp(record, true), QStringLiteral("PDF share"));
        });
        co_return;
    }
    _showPdfLoadingDialog(QStringLiteral("Preparing WhatsApp PDF..."), QStringLiteral("Downloading document, please wait..."));
    std::optional<QString> path;
    try {
        const QString fileName = whatsAppShareFileName(record, bx::Clock::instance().nowMs());
        const QString phone = record.phoneNumber.value_or(QString());
        // An empty phone number becomes no number at all, so shareFile leaves the key out.
        const std::optional<QString> sharePhone = phone.isEmpty() ? std::nullopt : std::optional(_normalizePhoneNumberForWhatsApp(record.countryCode, phone));
        path = co_await _downloadPdfToLocal(record.pdfUrl->trimmed(), fileName);
        if (!path)
            ModernToast::showError(QStringLiteral("Failed to prepare PDF for sharing"), context);
        else
            co_await shareFile(*path, sharePhone, QStringLiteral("Failed to share PDF to WhatsApp"), QStringLiteral("Error sharing PDF to WhatsApp: "));
    } catch (const bx::OwnerGone&) {
        _dismissPdfLoadingDialog();
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error sharing PDF to WhatsApp: ") + QString::fromUtf8(e.what()));
        ModernToast::showError(QStringLiteral("Failed to share PDF to WhatsApp"), context);
        if (path)
            ShareFileCache::deleteTemporaryFile(*path);
        // The rethrow never reaches the dismissal at the end, so the dialog is closed here first.
        _dismissPdfLoadingDialog();
        throw;
    }
    _dismissPdfLoadingDialog();
}

// Collects what the QR card prints about the business. Without a registered profile controller all
// fields stay empty, and the card leaves those lines out.
CardActionHelper::BusinessIdentity CardActionHelper::businessIdentity()
{
    BusinessIdentity out;
    auto* holder = bx::findOrNull<ProfileDetailController>();
    if (!holder)
        return out;
    // Trims the text and turns a blank one into nullopt, so the card's simple presence tests are
    // enough.
    const auto given = [](const QString& s) { return s.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(s.trimmed()); };
    // Skips blank parts, so no stray separator appears: "Cars" and "Repair" give "Cars - Repair",
    // while "Cars" and "" give just "Cars".
    const auto joined = [](QStringList parts, const QString& by) {
        parts.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
        for (QString& p : parts)
            p = p.trimmed();
        return parts.isEmpty() ? std::nullopt : std::optional<QString>(parts.join(by));
    };
    try {
        out.name = given(holder->businessName->text());
        const auto& profile = holder->profile.peek();
        const auto data = profile ? profile->bussinessProfileData : std::nullopt;
        if (data)
            out.subtitle = joined({data->categoryName.value_or(QString()), data->subCategoryName.value_or(QString())}, QStringLiteral(" - "));
        if (data && data->businessImages) {
            for (const auto& image : *data->businessImages) {
                // The first image marked as logo decides, even when its address is blank; the
                // search does not go on to a second one.
                if (image.status.value_or(QString()).toLower() == QLatin1String("logo")) {
                    out.logoUrl = given(image.imageUrl.value_or(QString()));
                    break;
                }
            }
        }
        out.address = joined({holder->businessCity.peek(), holder->businessState.peek(), holder->businessCountry.peek()}, QStringLiteral(", "));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error getting business info: ") + QString::fromUtf8(e.what()));
        // After an error the logo and address are dropped, while a name or subtitle read before it
        // is kept.
        out.logoUrl.reset();
        out.address.reset();
    }
    return out;
}

// Draws the full payment card and returns it as PNG bytes, turning to the plain fallback when
// drawing or encoding throws.
QCoro::Task<std::optional<QByteArray>> CardActionHelper::generateQrCodeImage(QString qrText, std::optional<QString> businessName, std::optional<double> amount,
                                                                            std::optional<QString> address, std::optional<QString> logoUrl,
                                                                            std::optional<QString> subtitle)
{
    QImage logo;
    // Fetched before the painter exists, so no painting is open while the coroutine waits. It is
    // also outside the try: OwnerGone leaves the method instead of starting the fallback.
    if (logoUrl && !logoUrl->isEmpty())
        logo = co_await fetchLogo(*logoUrl);
    try {
        // The bitmap is larger by the pixel ratio and told so in the next line, which lets the
        // coordinates below stay in card units.
        QImage image(int(kQrCardWidth * kQrPixelRatio), int(kQrCardHeight * kQrPixelRatio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(kQrPixelRatio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFFF5F5F5));
        p.drawRoundedRect(QRectF(0, 0, kQrCardWidth, kQrCardHeight), 16, 16);
        const qreal inner = kQrCardWidth - 48;
        // Draws wrapped, centred text at y and moves y down by the measured height, so a name that
        // needs two lines pushes the rest of the card down.
        const auto text = [&](const QString& t, qreal size, int weight, QColor color, qreal& y) {
            QFont f = p.font();
            f.setPixelSize(int(size));
            f.setWeight(QFont::Weight(weight));
            p.setFont(f);
            p.setPen(color);
            const QRectF box = p.boundingRect(QRectF(24, y, inner, 200), Qt::AlignHCenter | Qt::TextWordWrap, t);
            p.drawText(QRectF(24, y, inner, box.height()), Qt::AlignHCenter | Qt::TextWordWrap, t);
            y += box.height();
        };
        // What the card holds, top to bottom; measured first so the column is centred.
        const bool hasLogo = !logo.isNull();
        const bool hasAmount = amount && *amount > 0;
        // These sums mirror the drawing steps below and must change along with them. With no
        // optional part they give 356 + 40 = 396, with every part 582. Text counts as one line
        // each, so wrapped text makes the real column taller than this estimate.
        qreal height = 0;
        height += hasLogo ? 64 + 12 : 0;
        height += businessName ? 30 + 4 : 0;
        height += subtitle ? 18 : 0;
        height += 24 + 312 + 20;
        height += hasAmount ? 40 : 0;
        height += 10 + 18 + 12;
        height += address ? 18 : 0;
        // Centres the column, but never starts it higher than the 24 unit margin.
        qreal y = std::max<qreal>(24, (kQrCardHeight - height) / 2);
        if (hasLogo) {
            QPainterPath circle;
            circle.addEllipse(QRectF((kQrCardWidth - 64) / 2.0, y, 64, 64));
            // The round clip applies to the logo only; without the restore it would cut off what
            // is drawn next.
            p.save();
            p.setClipPath(circle);
            // Scales until the shorter side is 128, then takes the middle: a 400 by 200 logo
            // becomes 256 by 128 and is read from x = (256 - 128) / 2 = 64. The 128 pixels fill 64
            // units, which keeps it sharp.
            const QImage cropped = logo.scaled(128, 128, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage(QRectF((kQrCardWidth - 64) / 2.0, y, 64, 64), cropped,
                        QRectF((cropped.width() - 128) / 2.0, (cropped.height() - 128) / 2.0, 128, 128));
            p.restore();
            y += 64 + 12;
        }
        if (businessName) {
            text(*businessName, 24, QFont::Bold, QColor(0xFF2C2C2C), y);
            y += 4;
        }
        if (subtitle)
            text(*subtitle, 14, QFont::Normal, QColor(0xFF9CA3AF), y);
        y += 24;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF square((kQrCardWidth - 312) / 2.0, y, 312, 312);
        p.drawRoundedRect(square, 12, 12);
        // The inset of 16 on each side leaves a 280 unit code inside the 312 unit square, with a
        // white margin that scanners need around it.
        drawRoundedQr(p, qrText, square.adjusted(16, 16, -16, -16));
        y += 312 + 20;
        if (hasAmount) {
            QFont f = p.font();
            f.setPixelSize(18);
            f.setWeight(QFont::Bold);
            p.setFont(f);
            const QString label = amountText(*amount);
            // 16 units of padding on each side of the label. The box is 36 high, and the step of
            // 40 after it leaves a gap of 4.
            const qreal w = p.fontMetrics().horizontalAdvance(label) + 32;
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF((kQrCardWidth - w) / 2.0, y, w, 36), 10, 10);
            p.setPen(QColor(0xFF2C2C2C));
            p.drawText(QRectF((kQrCardWidth - w) / 2.0, y, w, 36), Qt::AlignCenter, label);
            y += 40;
        }
        y += 10;
        text(QStringLiteral("Scan to Make Payment"), 14, QFont::Medium, QColor(0xFF2C2C2C), y);
        y += 12;
        if (address) {
            QFont f = p.font();
            f.setPixelSize(13);
            f.setWeight(QFont::Normal);
            p.setFont(f);
            // The pin and its gap take 18 units, so the text gets at most inner - 18. The extra 4
            // keep a short address from being elided through rounding.
            const qreal w = std::min<qreal>(inner - 18, p.fontMetrics().horizontalAdvance(*address) + 4);
            const qreal left = (kQrCardWidth - (w + 18)) / 2.0;
            // The pin: a drop with a hole.
            QPainterPath pin;
            pin.addEllipse(QRectF(left, y + 2, 12, 12));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFF9CA3AF));
            p.drawPath(pin);
            // The hole is painted in the card's own background colour; its offset of 4 centres it,
            // as (12 - 4) / 2 = 4.
            p.setBrush(QColor(0xFFF5F5F5));
            p.drawEllipse(QRectF(left + 4, y + 6, 4, 4));
            p.setPen(QColor(0xFF9CA3AF));
            p.drawText(QRectF(left + 18, y, w, 18), Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(*address, Qt::ElideRight, int(w)));
        }
        // Ends painting before the image is encoded.
        p.end();
        co_return pngOf(image);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error generating QR code: ") + QString::fromUtf8(e.what()));
    }
    // Reached only after an exception above, since the try block returns on success.
    co_return _generateQrCodeImageFallback(qrText, amount);
}

// Gives the card's texts in drawing order under the same conditions as generateQrCodeImage, so a
// change to one has to be made in the other.
QStringList CardActionHelper::qrCardTexts(const std::optional<QString>& businessName, std::optional<double> amount, const std::optional<QString>& address,
                                          const std::optional<QString>& subtitle)
{
    QStringList out;
    if (businessName)
        out << *businessName;
    if (subtitle)
        out << *subtitle;
    if (amount && *amount > 0)
        out << amountText(*amount);
    out << QStringLiteral("Scan to Make Payment");
    if (address)
        out << *address;
    return out;
}

// A fixed 400 by 400 picture with only the code and a positive amount, without logo, names or
// address. Returns nullopt if this fails as well.
std::optional<QByteArray> CardActionHelper::_generateQrCodeImageFallback(const QString& qrText, std::optional<double> amount)
{
    try {
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0, 0, 400, 400), 12, 12);
        p.setBrush(QColor(0xFFF5F5F5));
        p.drawRoundedRect(QRectF(50, 50, 300, 300), 4, 4);
        // The code itself, so the fallback still pays.
        drawRoundedQr(p, qrText, QRectF(70, 70, 260, 260));
        if (amount && *amount > 0) {
            QFont f = p.font();
            f.setPixelSize(20);
            f.setWeight(QFont::Bold);
            p.setFont(f);
            p.setPen(QColor(0xFF2C2C2C));
            // The text box starts at 400 - 24 - 26 = 350, exactly where the grey panel ends, and
            // leaves 24 pixels below it.
            p.drawText(QRectF(0, 400 - 24 - 26, 400, 26), Qt::AlignHCenter | Qt::AlignBottom, amountText(*amount));
        }
        p.end();
        return pngOf(image);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error in fallback QR code generation: ") + QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

// Draws the card from the record and the business profile, writes it to the cache folder and
// shares it. It goes straight to the share, with no option dialog in between.
QCoro::Task<> CardActionHelper::handlePdfShareQrCodeWhatsApp(PdfRecord record)
{
    QWidget* context = bx::Navigation::root();
    if (blank(record.qrUrl)) {
        ModernToast::showError(QStringLiteral("No QR code URL available to share"), context);
        co_return;
    }
    _showPdfLoadingDialog(QStringLiteral("Preparing QR Code..."), QStringLiteral("Generating card image for WhatsApp"));
    QString written;
    try {
        const BusinessIdentity identity = businessIdentity();
        const std::optional<QByteArray> png =
            co_await generateQrCodeImage(*record.qrUrl, identity.name, record.dueAmount, identity.address, identity.logoUrl, identity.subtitle);
        // A missing image only shows the toast; the flow then runs on to the common dismissal at
        // the end.
        if (!png) {
            ModernToast::showError(QStringLiteral("Failed to generate QR code"), context);
        } else {
            const QString folder = co_await ShareFileCache::folder();
            // The time in milliseconds keeps successive cards apart. The path is stored before the
            // file is opened, so the handler below can delete a half-written file.
            written = QDir(folder).filePath(QStringLiteral("qr_") + QString::number(bx::Clock::instance().nowMs()) + QStringLiteral(".png"));
            QFile file(written);
            // A short write counts as a failure too, because a cut-off PNG must not be shared.
            if (!file.open(QIODevice::WriteOnly) || file.write(*png) != png->size())
                throw std::runtime_error(("the image could not be written: " + file.errorString()).toStdString());
            // Closing flushes the buffered bytes, so the whole image is on disk before its path is
            // handed over.
            file.close();
            const QString phone = record.phoneNumber.value_or(QString());
            const std::optional<QString> sharePhone = phone.isEmpty() ? std::nullopt : std::optional(_normalizePhoneNumberForWhatsApp(record.countryCode, phone));
            co_await shareFile(written, sharePhone, QStringLiteral("Failed to share QR code to WhatsApp"), QStringLiteral("Error sharing QR code to WhatsApp: "));
        }
    } catch (const bx::OwnerGone&) {
        _dismissPdfLoadingDialog();
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error sharing QR code to WhatsApp: ") + QString::fromUtf8(e.what()));
        ModernToast::showError(QStringLiteral("Failed to share QR code to WhatsApp"), context);
        ShareFileCache::deleteTemporaryFile(written);
        _dismissPdfLoadingDialog();
        throw;
    }
    _dismissPdfLoadingDialog();
}
