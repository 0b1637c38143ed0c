// Where a record's PDF is shown, what it is called, how it is printed, shared and exported.

#include "app/api/server_download.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/utils/helper/print_service.h"
#include "app/utils/helper/share_file_cache.h"
#include "app/utils/ids/job_status.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/channel/method_channel.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include "app/utils/helper/whatsapp_url_helper.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QWidgetAction>

namespace {

// Opens, titles, prints, shares and exports a record's PDF. handlePdfView and handlePdfViewSimple
// choose by window width: a narrow window gets a pushed page, a wide one goes through placeWide.
// Titles and native share names pass through joinedParts, so a missing field leaves no gap. The
// export menu binds each entry to the caller's callback or else to runExport, which sends the
// endpoint's answer down the download, print or WhatsApp path. homeOverlay holds one process-wide
// set of hooks into the role home. Print failures are logged and rethrown, while handlePdfShare
// ends ordinary failures itself and closes its loading dialog first.
bool blank(const std::optional<QString>& v) { return !v || v->trimmed().isEmpty(); }
// Does not trim, so a value of only spaces counts as given here although blank() calls it blank.
bool given(const std::optional<QString>& v) { return v && !v->isEmpty(); }

// Drops parts that are empty or only spaces and joins the rest with one space: {"Est", "", "AB1",
// "Sam"} gives "Est AB1 Sam". The parts that stay are not trimmed.
QString joinedParts(const QStringList& parts)
{
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept << p;
    return kept.join(QLatin1Char(' '));
}

bool isWide() { return ResponsiveHelper::isWebDesktop(bx::Navigation::root()); }

// Absent becomes an invalid QVariant, which keeps it distinct from an empty string in the route
// arguments.
QVariant optionalValue(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }

// The viewer on a wide window: the caller's form, else the role home's overlay, else a page.
void placeWide(PDFViewerScreen::Props props, const WebDesktopForm& onWebDesktopForm, const std::function<void()>& onClose)
{
    // Holds for both embedded routes; the page fallback at the end has to switch it off again.
    props.embedded = true;
    if (onWebDesktopForm) {
        props.onCloseWebDesktopForm = onClose;
        // props is moved from here, so nothing after this line may read it; the branch returns at
        // once.
        onWebDesktopForm(new PDFViewerScreen(std::move(props)));
        return;
    }
    // The hook is looked up when the viewer closes, not now, so whichever hook is set at that time
    // is the one called. The caller's onClose plays no part on this route.
    props.onCloseWebDesktopForm = [] {
        if (CardActionHelper::homeOverlay().clear)
            CardActionHelper::homeOverlay().clear();
    };
    // Copied rather than moved, because props is needed again if the overlay refuses the viewer.
    auto* viewer = new PDFViewerScreen(props);
    if (CardActionHelper::showInHomeOverlay(viewer))
        return;
    // A refused viewer has no parent and no other owner, so it is deleted here before a fresh one
    // is built for the page.
    delete viewer;
    props.embedded = false;
    // The page does not sit in the overlay, so closing it must not clear one.
    props.onCloseWebDesktopForm = {};
    // The builder keeps its own copy of props, since the detached task can outlive this call.
    bx::startDetached(AppNavigation::to([props] { return new PDFViewerScreen(props); }), QStringLiteral("PDF page"));
}

// One entry of the export menu: the file through the export endpoint, or its address printed or
// shared.
QCoro::Task<> runExport(std::shared_ptr<ExportMenuArgs> a, ExportAction action)
{
    // Without an endpoint the built-in entries end quietly, with no message.
    if (!a->endpoint)
        co_return;
    // Print and WhatsApp both work on a PDF address, so they ask for the pdf format as well.
    const QString format = action == ExportAction::excel ? QStringLiteral("excel") : QStringLiteral("pdf");
    const QVariantMap params = CardActionHelper::exportParams(a->extraParams, format);
    if (action == ExportAction::excel || action == ExportAction::pdf) {
        co_await ExportHelper::exportFile(*a->endpoint, params);
    } else if (action == ExportAction::print) {
        // The inner await fetches the address first; only then does the download and print start.
        co_await CardActionHelper::printPdfFromUrl(co_await ExportHelper::getExportUrl(*a->endpoint, params));
    } else {
        // A throwaway record with just what the WhatsApp share reads. The menu's title travels as
        // the invoice number and so ends up in the file name; vehicle and job card stay unset and
        // can show there as N/A.
        PdfRecord r{.countryCode = a->countryCode, .invoiceNumber = a->title, .phoneNumber = a->phoneNumber, .status = QStringLiteral("delivered")};
        r.pdfUrl = co_await ExportHelper::getExportUrl(*a->endpoint, params);
        co_await CardActionHelper::handlePdfShareWhatsApp(r);
    }
}

} // namespace

// Returns a mutable reference to a single static, so replacing a hook changes it for the whole
// process. Code that calls a hook tests it for being empty first.
HomeOverlay& CardActionHelper::homeOverlay()
{
    // The live role home's overlay; tests put their own in.
    static HomeOverlay overlay{.show =
                                   [](QWidget* viewer) {
                                       // False tells the caller that the viewer was not taken and
                                       // is still the caller's to delete.
                                       if (!GenericHomeState::activeInstance())
                                           return false;
                                       GenericHomeState::showGlobalOverlay(viewer);
                                       return true;
                                   },
                               .clear = [] { GenericHomeState::clearGlobalOverlay(); },
                               .selectedTabLabel = []() -> std::optional<QString> {
                                   // An empty tab title counts as no label, so viewers never get
                                   // an empty parent title from here.
                                   const GenericHomeState* home = GenericHomeState::activeInstance();
                                   if (!home || home->currentTabTitle().isEmpty())
                                       return std::nullopt;
                                   return home->currentTabTitle();
                               }};
    return overlay;
}

// An unset hook gives the same false as a missing home. Only on true has the viewer changed hands.
bool CardActionHelper::showInHomeOverlay(QWidget* viewer) { return homeOverlay().show && homeOverlay().show(viewer); }

std::optional<QString> CardActionHelper::homeTabLabel() { return homeOverlay().selectedTabLabel ? homeOverlay().selectedTabLabel() : std::nullopt; }

// With invoice number 15, vehicle AB1, job card 7 and customer Sam, an invoice gives "INV 15 AB1
// Job Card No 7 Sam" and anything else "Est AB1 Job Card No 7 INV 15 Sam". The leading word stays
// even when all the fields are missing.
QString CardActionHelper::generatePdfTitle(const std::optional<QString>& invoiceNumber, bool isInvoice, const std::optional<QString>& jobCardNumber,
                                           const std::optional<QString>& customerName, const std::optional<QString>& status,
                                           const std::optional<QString>& vehicleNumber)
{
    const QString s = status.value_or(QString()).toLower();
    // The caller's flag or the status is enough on its own; the status is lowercased before the
    // test.
    const bool invoice = isInvoice || JobStatus::isInvoiced(s);
    QStringList parts;
    // The prefix goes in only together with a value, so a missing job card does not leave a bare
    // "Job Card No" in the title.
    const auto add = [&parts](const std::optional<QString>& v, const QString& prefix = {}) {
        if (given(v))
            parts << prefix + *v;
    };
    if (invoice) {
        parts << QStringLiteral("INV");
        add(invoiceNumber);
        add(vehicleNumber);
        add(jobCardNumber, QStringLiteral("Job Card No "));
        add(customerName);
    } else {
        parts << QStringLiteral("Est");
        add(vehicleNumber);
        add(jobCardNumber, QStringLiteral("Job Card No "));
        add(invoiceNumber, QStringLiteral("INV "));
        add(customerName);
    }
    return joinedParts(parts);
}

// The record and callbacks are taken by value because the coroutine can still need them after the
// caller's frame has gone.
QCoro::Task<> CardActionHelper::handlePdfView(PdfRecord r, bool isInvoice, WebDesktopForm onWebDesktopForm, std::function<void()> onCloseWebDesktopForm)
{
    // A missing or blank address ends the call without a message.
    if (blank(r.pdfUrl))
        co_return;
    // A title the caller composed itself (the history card's) is shown as given.
    const QString title = given(r.viewerTitle) ? *r.viewerTitle
                                               : generatePdfTitle(r.invoiceNumber, isInvoice, r.jobCardNumber, r.customerName, r.status, r.vehicleNumber);
    // Only the wide route uses this; the arguments of the named route below carry no parent title.
    const std::optional<QString> parentTitle = homeTabLabel();
    if (!isWide()) {
        // These keys are the contract with the /pdf-viewer route, which handleJobsheetPrint uses
        // too. Absent optionals go as invalid variants, except the download address, which goes as
        // an empty string.
        QVariantMap args{{QStringLiteral("pdfUrl"), r.pdfUrl->trimmed()},
                         {QStringLiteral("title"), title},
                         {QStringLiteral("pdfDownloadUrl"), r.invoiceDownloadUrl.value_or(QString())},
                         {QStringLiteral("countryCode"), optionalValue(r.countryCode)},
                         {QStringLiteral("phoneNumber"), optionalValue(r.phoneNumber)},
                         {QStringLiteral("qrUrl"), optionalValue(r.qrUrl)},
                         {QStringLiteral("dueAmount"), r.dueAmount ? QVariant(*r.dueAmount) : QVariant()}};
        co_await AppNavigation::toNamed(QStringLiteral("/pdf-viewer"), args);
        co_return;
    }
    // Nothing is awaited here, so on a wide window the task finishes once the viewer is placed,
    // whereas the narrow route waits for the navigation.
    placeWide({.pdfUrl = r.pdfUrl->trimmed(), .title = title, .pdfDownloadUrl = r.invoiceDownloadUrl.value_or(QString()), .countryCode = r.countryCode,
               .phoneNumber = r.phoneNumber, .qrUrl = r.qrUrl, .dueAmount = r.dueAmount, .parentTitle = parentTitle},
              onWebDesktopForm, onCloseWebDesktopForm);
}

QCoro::Task<> CardActionHelper::handlePdfViewSimple(QString pdfUrl, QString title, std::optional<QString> pdfDownloadUrl, std::optional<QString> parentTitle,
                                                    WebDesktopForm onWebDesktopForm, std::function<void()> onCloseWebDesktopForm)
{
    if (pdfUrl.isEmpty()) {
        AppLogger::w(QStringLiteral("No PDF URL to view"));
        co_return;
    }
    // The viewed address doubles as the download address when none is given, and the selected home
    // tab fills in for a missing or empty parent title.
    PDFViewerScreen::Props props{.pdfUrl = pdfUrl, .title = title, .pdfDownloadUrl = given(pdfDownloadUrl) ? *pdfDownloadUrl : pdfUrl,
                                 .parentTitle = given(parentTitle) ? parentTitle : homeTabLabel()};
    if (!isWide()) {
        co_await AppNavigation::to([props] { return new PDFViewerScreen(props); });
        co_return;
    }
    placeWide(std::move(props), onWebDesktopForm, onCloseWebDesktopForm);
}

// Shows a PDF that is already in memory, so the props carry no address. The home overlay is not
// tried: without a caller's form even a wide window gets a page.
void CardActionHelper::handlePdfViewBytes(QByteArray pdfBytes, QString title, QString parentTitle, WebDesktopForm onWebDesktopForm,
                                          std::function<void()> onCloseWebDesktopForm)
{
    PDFViewerScreen::Props props{.title = title, .pdfBytes = pdfBytes, .parentTitle = parentTitle.isEmpty() ? homeTabLabel() : std::optional(parentTitle)};
    if (!isWide() || !onWebDesktopForm) {
        // This method is not a coroutine and cannot await, so the navigation runs detached with
        // its own copy of props.
        bx::startDetached(AppNavigation::to([props] { return new PDFViewerScreen(props); }), QStringLiteral("PDF page"));
        return;
    }
    props.embedded = true;
    props.onCloseWebDesktopForm = std::move(onCloseWebDesktopForm);
    onWebDesktopForm(new PDFViewerScreen(std::move(props)));
}

// Unlike generatePdfTitle, an absent value keeps its place as N/A: job card 7 alone gives "Job
// Card No 7 N/A N/A". A value that is present but empty is not replaced.
QString CardActionHelper::generateJobsheetPrintTitle(const std::optional<QString>& jobCardNumber, const std::optional<QString>& customerName,
                                                     const std::optional<QString>& vehicleNumber)
{
    const QString na = QStringLiteral("N/A");
    return QStringLiteral("Job Card No ") + jobCardNumber.value_or(na) + QLatin1Char(' ') + vehicleNumber.value_or(na) + QLatin1Char(' ') + customerName.value_or(na);
}

// Opens the viewer route at any window width; no print job is started here.
QCoro::Task<> CardActionHelper::handleJobsheetPrint(PdfRecord r)
{
    if (blank(r.pdfUrl))
        co_return;
    const QVariantMap args{{QStringLiteral("pdfUrl"), r.pdfUrl->trimmed()},
                           {QStringLiteral("title"), generateJobsheetPrintTitle(r.jobCardNumber, r.customerName, r.vehicleNumber)},
                           {QStringLiteral("pdfDownloadUrl"), r.invoiceDownloadUrl.value_or(QString())},
                           {QStringLiteral("countryCode"), optionalValue(r.countryCode)},
                           {QStringLiteral("phoneNumber"), optionalValue(r.phoneNumber)}};
    co_await AppNavigation::toNamed(QStringLiteral("/pdf-viewer"), args);
}

// Has three shapes: "INV 15 AB1 Job Card No 7 Sam.pdf" for an invoiced record with a number,
// "invoice_" plus nowMs for an invoiced one without, and "Est AB1 Job Card No 7 INV 15 Sam.pdf"
// otherwise. The time is passed in, so the name does not depend on a clock read here.
QString CardActionHelper::nativeShareFileName(const PdfRecord& r, qint64 nowMs)
{
    const QString status = r.status.value_or(QString()).toLower().trimmed();
    const bool invoice = JobStatus::isInvoiced(status);
    const QString invoiceNumber = r.invoiceNumber.value_or(QString());
    const QString job = r.jobCardNumber.value_or(QString());
    QString name;
    if (invoice && !invoiceNumber.isEmpty())
        name = joinedParts({QStringLiteral("INV"), invoiceNumber, r.vehicleNumber.value_or(QString()), job.isEmpty() ? QString() : QStringLiteral("Job Card No ") + job,
                            r.customerName.value_or(QString())}) + QStringLiteral(".pdf");
    else if (invoice)
        name = QStringLiteral("invoice_") + QString::number(nowMs) + QStringLiteral(".pdf");
    else {
        // The estimate number is used only when the invoice number is missing or empty; either one
        // goes behind the same INV prefix.
        const QString number = !invoiceNumber.isEmpty() ? invoiceNumber : r.estimateNumber.value_or(QString());
        name = joinedParts({QStringLiteral("Est"), r.vehicleNumber.value_or(QString()), job.isEmpty() ? QString() : QStringLiteral("Job Card No ") + job,
                            number.isEmpty() ? QString() : QStringLiteral("INV ") + number, r.customerName.value_or(QString())}) + QStringLiteral(".pdf");
    }
    // Control characters are left in at this point; _downloadPdfToLocal replaces them and limits
    // the length.
    return safeFileName(name, false);
}

QCoro::Task<> CardActionHelper::handlePdfShare(PdfRecord r)
{
    if (blank(r.pdfUrl)) {
        AppLogger::w(QStringLiteral("No invoice URL to share"));
        co_return;
    }
    // The paths below must all reach _dismissPdfLoadingDialog, or the overlay stays up, swallows
    // input and keeps later loading dialogs from opening.
    _showPdfLoadingDialog(QStringLiteral("Preparing PDF..."), QStringLiteral("Downloading document for sharing"));
    // Lives outside the try so the handler can delete a file that was downloaded before the share
    // failed.
    std::optional<QString> path;
    try {
        // Thrown inside the try on purpose of the flow: the shared handler logs it and the dialog
        // is still closed.
        if (!r.status)
            throw std::runtime_error("the record has no status");
        path = co_await _downloadPdfToLocal(r.pdfUrl->trimmed(), nativeShareFileName(r, bx::Clock::instance().nowMs()));
        if (path) {
            const QString text = given(r.title) ? QStringLiteral("PDF Document: ") + *r.title : QStringLiteral("PDF Document");
            co_await bx::MethodChannel::named(QStringLiteral("com.bx.brontivex/native_share"))
                .invokeMethod(QStringLiteral("shareFile"), {{QStringLiteral("filePath"), *path}, {QStringLiteral("text"), text}});
            AppLogger::d(QStringLiteral("PDF shared successfully via native share"));
        } else {
            AppLogger::w(QStringLiteral("Failed to prepare PDF for sharing - download returned null"));
            ModernToast::showError(QStringLiteral("Failed to prepare PDF for sharing"), bx::Navigation::root());
        }
    } catch (const bx::OwnerGone&) {
        // The rethrow skips the dismissal at the end of the method, so it has to happen here too.
        _dismissPdfLoadingDialog();
        throw;
    } catch (const std::exception& e) {
        // Other errors stop here, so the awaiting caller sees a normal finish; the WhatsApp share
        // rethrows instead.
        AppLogger::e(QStringLiteral("Error sharing PDF: ") + QString::fromUtf8(e.what()));
        if (path)
            ShareFileCache::deleteTemporaryFile(*path);
    }
    _dismissPdfLoadingDialog();
}

// A format already in extra wins: extra {format: "excel"} with format "pdf" stays excel.
QVariantMap CardActionHelper::exportParams(const std::optional<QVariantMap>& extra, const QString& format)
{
    QVariantMap params = extra.value_or(QVariantMap());
    if (!params.contains(QStringLiteral("format")))
        params.insert(QStringLiteral("format"), format);
    return params;
}

// Qt parenting ties the icon or child and the menu to the button, so deleting the button frees
// them too.
QPushButton* CardActionHelper::buildExportMenu(ExportMenuArgs args, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("exportMenuButton"));
    button->setAccessibleName(QStringLiteral("Export"));
    button->setCursor(Qt::PointingHandCursor);
    // A custom child sets the size but never below 32 in either direction: a hint of 20 by 40
    // gives 32 by 40.
    button->setFixedSize(args.child ? args.child->sizeHint().expandedTo(QSize(32, 32)) : QSize(36, 36));
    button->setStyleSheet(QStringLiteral("#exportMenuButton { border: none; border-radius: 18px; background: transparent; }"
                                         "#exportMenuButton:hover, #exportMenuButton:focus { background: #EEEEEE; }"
                                         "#exportMenuButton::menu-indicator { image: none; width: 0; }"));
    if (args.child) {
        args.child->setParent(button);
        // Clicks must fall through to the button, or pressing on the icon would not open the menu.
        args.child->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        auto* dots = new MaterialIconView(QStringLiteral("more_vert"), args.iconColor.value_or(QColor(Qt::black)), 22, button);
        dots->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centres the 22 pixel icon in the 36 pixel button: (36 - 22) / 2 = 7.
        dots->move(7, 7);
    }
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("exportMenu"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E0E0E0; border-radius: 10px; padding: 6px; }"
                                       "QMenu::item { min-height: 36px; padding: 6px 18px 6px 12px; border-radius: 6px; color: #212121; font-size: 14px; }"
                                       "QMenu::item:selected { background: #F2F1FB; }"));
    const auto entry = [menu](const QString& name, const QString& icon, QColor color, const QString& text, std::function<void()> run) {
        // 40 by 40 device pixels at ratio 2, so painting still uses 20 by 20 units and the icon
        // stays sharp on dense screens.
        QPixmap pixmap(QSize(20, 20) * 2);
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is copied into the icon.
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            MaterialIcons::paint(p, icon, QRectF(0, 0, 20, 20), color);
        }
        QAction* a = menu->addAction(QIcon(pixmap), text);
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, menu, std::move(run));
    };
    // Entries fire long after this function has returned, so the callbacks share one heap copy of
    // the arguments.
    const auto shared = std::make_shared<ExportMenuArgs>(args);
    // The button owns the child and can delete it, so the long-lived copy must not keep the
    // pointer.
    shared->child = nullptr;
    if (args.onVoucherSetting)
        entry(QStringLiteral("exportVoucherSetting"), QStringLiteral("settings"), QColor(0xFF673AB7), args.voucherSettingTitle.value_or(QStringLiteral("Voucher Setting")),
              args.onVoucherSetting);
    if (args.showExportOptions) {
        const auto run = [shared](ExportAction action) {
            bx::startDetached(CardActionHelper::runFromButton(runExport(shared, action), QStringLiteral("export")), QStringLiteral("export"));
        };
        // A callback from the caller replaces the built-in action completely; this holds for the
        // three entries below as well.
        entry(QStringLiteral("exportExcel"), QStringLiteral("table_chart"), QColor(0xFF4CAF50), QStringLiteral("Excel File"),
              args.onExcel ? args.onExcel : std::function<void()>([run] { run(ExportAction::excel); }));
        entry(QStringLiteral("exportPdf"), QStringLiteral("picture_as_pdf"), QColor(0xFFF44336), QStringLiteral("PDF File"),
              args.onPdf ? args.onPdf : std::function<void()>([run] { run(ExportAction::pdf); }));
        entry(QStringLiteral("exportPrint"), QStringLiteral("print"), QColor(0xFF2196F3), QStringLiteral("Print"),
              args.onPrint ? args.onPrint : std::function<void()>([run] { run(ExportAction::print); }));
        entry(QStringLiteral("exportWhatsapp"), QStringLiteral("chat"), QColor(0xFF4CAF50), QStringLiteral("Whatsapp"),
              args.onWhatsapp ? args.onWhatsapp : std::function<void()>([run] { run(ExportAction::whatsapp); }));
    }
    button->setMenu(menu);
    return button;
}

QCoro::Task<> CardActionHelper::printPdfFromUrl(QString url, std::optional<QString> name)
{
    try {
        // A file is expected rather than JSON, so isJson is off and the two content headers are
        // left out.
        const DownloadResult reply = co_await serverDownload(
            nullptr, {.url = url, .isJson = false, .withoutHeaders = {QStringLiteral("Accept"), QStringLiteral("Content-Type")}});
        if (reply.transportFailed())
            throw ApiException(reply.failureMessage());
        // Anything but exactly 200 fails, other success codes included; a 404 gives "Failed to
        // download PDF: 404".
        if (reply.statusCode() != 200)
            throw LaunchError(QStringLiteral("Failed to download PDF: ") + QString::number(reply.statusCode()));
        co_await printPdf(reply.bytes(), name);
    } catch (const bx::OwnerGone&) {
        // Caught ahead of the general handlers so that it passes on without being logged as a
        // print error.
        throw;
    } catch (const ApiException& e) {
        AppLogger::e(QStringLiteral("Error printing PDF from URL: ") + e.message());
        // Turned into LaunchError with the same text, so a transport failure and a bad status
        // reach the caller as one type.
        throw LaunchError(e.message());
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error printing PDF from URL: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

// An absent name prints as "Document"; a name that is present but empty is passed on as it is.
QCoro::Task<> CardActionHelper::printPdf(QByteArray bytes, std::optional<QString> name)
{
    try {
        co_await PrintService::instance().printPdf(bytes, name.value_or(QStringLiteral("Document")));
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error printing PDF: ") + QString::fromUtf8(e.what()));
        throw;
    }
}
