/*
 * Sends a chosen spreadsheet to the server, and fetches the server's sample spreadsheets or PDFs
 * to local disk. The public import and export methods only pick an endpoint and a label; runImport
 * and runExport do the work as coroutines. An import goes from the file picker through the suffix
 * check and upload to a toast or the shared import-response handler, with isLoading set during the
 * upload. An export asks the server for a file address, then either shares that address as a link
 * or downloads it, writes it to the download folder and passes the local path to a handler. The
 * picker and the handler are process-wide slots that every controller instance shares.
 */
#include "app/widget/screen/customer/controllers/import_export_controller.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/api/server_call.h"
#include "app/api/server_download.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_reply_support.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/launcher/launcher.h"
#include "platform/state/registry.h"
#include "platform/store/download_folder.h"

#include <QCoroTask>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <exception>
#include <memory>

namespace {

// Built on first use and empty until setFilePicker fills it. An empty slot makes runImport fall
// back to systemPick.
ImportExportController::FilePicker& filePicker()
{
    static ImportExportController::FilePicker picker;
    return picker;
}

ImportExportController::LocalFileHandler& localFileHandler()
{
    static ImportExportController::LocalFileHandler handler;
    return handler;
}

// The dialog call blocks until the user answers, so this coroutine finishes without ever
// suspending. A cancelled dialog gives an empty path, which becomes nullopt.
QCoro::Task<std::optional<QString>> systemPick(QWidget* context)
{
    const QString path = QFileDialog::getOpenFileName(context, QStringLiteral("Choose a spreadsheet"), QString(),
                                                      QStringLiteral("Spreadsheets (*.xlsx *.xls)"));
    co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

void systemHandle(const QString& localPath, const QString& action, const QString& title)
{
    // The handler's signature has no widget, so the toast gets a null parent. The file is already
    // on disk by now, so telling the user its place is all that is left to do.
    if (action == QLatin1String("download")) {
        ModernToast::showSuccess(title + QStringLiteral(" saved to ") + localPath, nullptr);
        return;
    }
    // Printing and sharing start from the local copy in the system's viewer.
    QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
}

// The file's address in an export reply: "file_url", "url", "file" or "data" (a text, or an
// object holding one of the first three).
QString fileAddress(const nlohmann::ordered_json& reply)
{
    using jobsheet_reply::member;
    using jobsheet_reply::plainText;
    // The outer keys are tried in order and the first non-blank text wins. For {"file": "",
    // "data": {"url": " a.xlsx "}} the blank "file" is passed over, "data" is an object, and its
    // "url" gives "a.xlsx". The search goes one object deep and no further.
    for (const char* key : {"file_url", "url", "file", "data"}) {
        const auto& value = member(reply, key);
        if (value.is_string() && !plainText(value).trimmed().isEmpty())
            return plainText(value).trimmed();
        if (value.is_object()) {
            for (const char* inner : {"file_url", "url", "file"}) {
                const QString text = plainText(member(value, inner)).trimmed();
                if (!text.isEmpty())
                    return text;
            }
        }
    }
    // An empty string means no address was found; runExport then shows the reply's own message
    // instead.
    return {};
}

// Decides whether an address may leave the program as a shared link. A matching query key counts
// whatever its value, even an empty one, and the key match is case-sensitive. An address that
// ApiConfig claims as its own counts without any such key.
bool carriesSession(const QUrl& url)
{
    const QUrlQuery query(url);
    for (const char* key : {"token", "access_token", "auth", "session"}) {
        if (query.hasQueryItem(QString::fromLatin1(key)))
            return true;
    }
    return ApiConfig::isOwnAddress(url);
}

} // namespace

ImportExportController::ImportExportController(QObject* parent) : QObject(parent) {}

// Returns the previous picker so that the caller can put it back afterwards. Passing an empty
// function brings the system dialog back.
ImportExportController::FilePicker ImportExportController::setFilePicker(FilePicker picker)
{
    return std::exchange(filePicker(), std::move(picker));
}

ImportExportController::LocalFileHandler ImportExportController::setLocalFileHandler(LocalFileHandler handler)
{
    return std::exchange(localFileHandler(), std::move(handler));
}

QCoro::Task<void> ImportExportController::importCustomers(std::function<void()> onComplete, QWidget* context)
{
    return runImport(QStringLiteral("customer_import"), QStringLiteral("customers"), std::move(onComplete), context);
}

// Uses the same endpoint as importCustomers; the kind text differs only for the log lines and is
// not sent to the server.
QCoro::Task<void> ImportExportController::importAccountsParty(std::function<void()> onComplete, QWidget* context)
{
    return runImport(QStringLiteral("customer_import"), QStringLiteral("accounts"), std::move(onComplete), context);
}

QCoro::Task<void> ImportExportController::importVehicles(std::function<void()> onComplete, QWidget* context)
{
    return runImport(QStringLiteral("vehicle_import"), QStringLiteral("vehicles"), std::move(onComplete), context);
}

QCoro::Task<void> ImportExportController::importComplaints(std::function<void()> onComplete, QWidget* context)
{
    return runImport(QStringLiteral("complaint_import"), QStringLiteral("complaints"), std::move(onComplete), context);
}

QCoro::Task<void> ImportExportController::importServices(std::function<void()> onComplete, QWidget* context)
{
    return runImport(QStringLiteral("service_import"), QStringLiteral("services"), std::move(onComplete), context);
}

QCoro::Task<void> ImportExportController::importProducts(std::function<void()> onComplete, QWidget* context)
{
    return runImport(QStringLiteral("product_import"), QStringLiteral("products"), std::move(onComplete), context);
}

QCoro::Task<void> ImportExportController::exportCustomers(QString format, QString action, QWidget* context)
{
    return runExport(QStringLiteral("customer_sample_file_export"), QStringLiteral("Customer Sample"), format, action, context);
}

// Same endpoint as exportCustomers. The title still matters: it goes into the shared text, the
// saved-file toast and the fallback file name.
QCoro::Task<void> ImportExportController::exportAccountsParty(QString format, QString action, QWidget* context)
{
    return runExport(QStringLiteral("customer_sample_file_export"), QStringLiteral("Account Party Sample"), format, action, context);
}

QCoro::Task<void> ImportExportController::exportVehicles(QString format, QString action, QWidget* context)
{
    return runExport(QStringLiteral("vehicle_sample_file_export"), QStringLiteral("Vehicle Sample"), format, action, context);
}

QCoro::Task<void> ImportExportController::exportComplaints(QString format, QString action, QWidget* context)
{
    return runExport(QStringLiteral("complaint_sample_file_export"), QStringLiteral("Complaint Sample"), format, action, context);
}

QCoro::Task<void> ImportExportController::exportServices(QString format, QString action, QWidget* context)
{
    return runExport(QStringLiteral("service_sample_file_export"), QStringLiteral("Service Sample"), format, action, context);
}

QCoro::Task<void> ImportExportController::exportProducts(QString format, QString action, QWidget* context)
{
    return runExport(QStringLiteral("product_sample_file_export"), QStringLiteral("Product Sample"), format, action, context);
}

// The strings and the callback are taken by value, so the coroutine frame owns them across each
// wait. onComplete is passed on only when the upload brings back a record; a cancelled, rejected
// or failed import ends without it.
QCoro::Task<void> ImportExportController::runImport(QString endpoint, QString kind, std::function<void()> onComplete, QWidget* context)
{
    // One import at a time: a second press while one runs does nothing.
    auto hold = m_importing.tryStart();
    // The hold lives in the coroutine frame, so it also covers the time before isLoading is set.
    // The isLoading test adds the case where that public flag was set elsewhere.
    if (!hold || isLoading.peek())
        co_return;
    // The widget may be destroyed during a wait. The guarded pointer then turns null, and the
    // toasts get null instead of a dangling pointer.
    const QPointer<QWidget> screen(context);
    // Works on a copy, so a setFilePicker call during the wait cannot replace the function that is
    // running.
    const FilePicker pick = filePicker() ? filePicker() : FilePicker(systemPick);
    std::optional<QString> path;
    try {
        path = co_await bx::ownedBy(this, pick(context));
    } catch (const std::exception& e) {
        // A picker that fails is told like a failed upload (the owner's end is no std::exception).
        AppLogger::e(QStringLiteral("Error importing %1: ").arg(kind) + QString::fromUtf8(e.what()));
        ModernToast::showError(QStringLiteral("Import failed: ") + QString::fromUtf8(e.what()), screen.data());
        co_return;
    }
    if (!path || path->isEmpty())
        co_return;
    // The dialog's filter does not bind an installed picker, so the suffix is checked again.
    // "Parties.v2.XLSX" yields "xlsx" and passes; "list.csv" ends the import with no toast.
    const QString suffix = QFileInfo(*path).suffix().toLower();
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("xls"))
        co_return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        ModernToast::showError(QStringLiteral("Import failed: ") + file.errorString(), screen.data());
        co_return;
    }
    // The whole file is read into memory before the upload starts. Only the bare file name is
    // sent, not the local folder path.
    MultipartFile part{.field = QStringLiteral("excel_file"),
                       .content = file.readAll(),
                       .contentType = suffix == QLatin1String("xls") ? QStringLiteral("application/vnd.ms-excel")
                                                                     : QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
                       .filename = QFileInfo(*path).fileName()};
    isLoading.set(true);
    // The spinner the user cannot dismiss; only this one is closed at the end (another
    // dialog open meanwhile keeps the launcher, so none is shown and none is closed).
    const auto spinner = std::make_shared<QPointer<QWidget>>();
    bx::startDetached(AppDialogHelper::showDialog(
                          [spinner] {
                              auto* box = new ScrollToLoadSpinner({.showText = true, .verticalPadding = 24, .size = 36});
                              box->setObjectName(QStringLiteral("importLoadingDialog"));
                              AppDialogHelper::setBackBlocked(box);
                              *spinner = box;
                              return box;
                          },
                          context, false),
                      QStringLiteral("import loading dialog"));
    // Resets the flag and closes the spinner on every way out from here, including an exception
    // thrown by the upload. Without it isLoading could stay true and block later imports.
    struct Clear {
        ImportExportController* self;
        std::shared_ptr<QPointer<QWidget>> spinner;
        ~Clear()
        {
            self->isLoading.set(false);
            if (QWidget* shown = spinner->data())
                AppDialogHelper::close(shown);
        }
    } clear{this, spinner};
    MultipartOptions parts;
    parts.multipartFiles.push_back(std::move(part));
    const auto reply = co_await serverUpload<jobsheet_reply::JsonReply>(this, {.endpoint = endpoint, .parts = std::move(parts)});
    QWidget* shown = screen.data();
    // Three outcomes: a record goes to the shared response handler, an HTTP error such as 500
    // shows "Server error (500)", and anything else is logged and shown with its error text. The
    // profile settings refresh runs detached, so the import does not wait for it, and is skipped
    // when no list controller is registered.
    if (reply.hasRecord()) {
        if (auto* lists = bx::findOrNull<CustomListController>())
            bx::startDetached(lists->fetchProfileSettings(true), QStringLiteral("profile settings after import"));
        CardActionHelper::handleImportResponse(reply->json(), onComplete);
    } else if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Server error (%1)").arg(reply.statusCode()), shown);
    } else {
        AppLogger::e(QStringLiteral("Error importing %1: ").arg(kind) + reply.errorText());
        ModernToast::showError(QStringLiteral("Import failed: ") + reply.errorText(), shown);
    }
}

QCoro::Task<void> ImportExportController::runExport(QString endpoint, QString title, QString format, QString action, QWidget* context)
{
    const QPointer<QWidget> screen(context);
    // Captures the guarded pointer by value, so the lambda can be used after any of the waits
    // below.
    const auto fail = [screen](const QString& error) {
        ModernToast::showError(QStringLiteral("Could not open export: ") + error, screen.data());
    };
    const auto reply = co_await serverCall<jobsheet_reply::JsonReply>(
        this, {.endpoint = endpoint, .body = nlohmann::ordered_json{{"format", format.toStdString()}}});
    if (!reply.hasRecord()) {
        fail(reply.isHttpError() ? QStringLiteral("HTTP %1").arg(reply.statusCode()) : reply.errorText());
        co_return;
    }
    const QString address = fileAddress(reply->json());
    const QUrl url(address);
    // A relative address such as "files/a.xlsx" has no scheme and is refused along with empty and
    // malformed ones. The server's own message is preferred as the reason when the reply has one.
    if (address.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        const QString message = jobsheet_reply::messageOf(reply->json());
        fail(message.isEmpty() ? QStringLiteral("no file in the reply") : message);
        co_return;
    }
    if (action == QLatin1String("whatsapp") && !carriesSession(url)) {
        // Percent-encoding keeps the address inside the text parameter: a "&" in it becomes "%26"
        // and does not start a new parameter, and "Vehicle Sample" becomes "Vehicle%20Sample".
        const QUrl share(QStringLiteral("whatsapp://send?text=") + QString::fromUtf8(QUrl::toPercentEncoding(title + QStringLiteral(" ") + address)));
        // On this path an installed handler receives the remote address as its first argument,
        // since nothing has been downloaded.
        if (localFileHandler())
            localFileHandler()(address, action, title);
        else
            bx::Launcher::launch(share);
        co_return;
    }
    // The address carries the session: fetched here, never handed to a browser.
    const DownloadResult file = co_await serverDownload(this, {.url = address});
    if (file.transportFailed()) {
        fail(file.errorText());
        co_return;
    }
    // Only 200 is accepted, so the body of an error page or a partial reply is not saved as a
    // spreadsheet.
    if (file.statusCode() != 200) {
        fail(QStringLiteral("HTTP %1").arg(file.statusCode()));
        co_return;
    }
    const QString dir = bx::downloadFolder();
    QDir().mkpath(dir);
    // Taking the name from the path leaves the query out: "/files/cust.xlsx?token=1" gives
    // "cust.xlsx". A path ending in "/" gives no name, so "Customer Sample" with format "pdf"
    // becomes "customer_sample.pdf"; any other format gets ".xlsx".
    QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty())
        name = title.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) + (format == QLatin1String("pdf") ? QStringLiteral(".pdf") : QStringLiteral(".xlsx"));
    const QString localPath = QDir(dir).filePath(name);
    QFile out(localPath);
    // Opening for writing truncates an existing file of the same name. A write shorter than the
    // download counts as a failure too.
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes()) != file.bytes().size()) {
        fail(out.errorString());
        co_return;
    }
    // Closing flushes the buffered bytes, so the handler or the viewer it starts finds the
    // complete file.
    out.close();
    // Print and whatsapp are kept as asked; for any other action the format decides. "download"
    // with "pdf" becomes "view" and opens the file, while "view" with "xlsx" becomes "download"
    // and only reports where it was saved.
    QString done = action;
    if (action != QLatin1String("print") && action != QLatin1String("whatsapp"))
        done = format == QLatin1String("pdf") ? QStringLiteral("view") : QStringLiteral("download");
    const LocalFileHandler handle = localFileHandler() ? localFileHandler() : LocalFileHandler(systemHandle);
    handle(localPath, done, title);
}
