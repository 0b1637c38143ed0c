#pragma once
// Bulk import of customers, accounting parties, vehicles, complaints, services and products
// from a spreadsheet, and the server's sample files of those lists (customers and parties
// share both server paths). An import sends the chosen file as "excel_file" and tells
// the outcome as a toast; an export fetches the sample file inside the program (its address
// carries the session) and saves or opens the local copy.

#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class ImportExportController : public QObject {
    Q_OBJECT
public:
    explicit ImportExportController(QObject* parent = nullptr);

    bx::Rx<bool> isLoading{false};

    // Chooses the spreadsheet (".xlsx" or ".xls"); none when the user picked nothing. The
    // system's file dialog unless a test installs its own.
    using FilePicker = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;
    static FilePicker setFilePicker(FilePicker picker);
    // What is done with a fetched sample file: `action` "print", "whatsapp", "view" (a PDF to
    // read) or "download". The desktop opens the local file for the first three and leaves the
    // saved one for the last; tests install their own.
    using LocalFileHandler = std::function<void(const QString& localPath, const QString& action, const QString& title)>;
    static LocalFileHandler setLocalFileHandler(LocalFileHandler handler);

    QCoro::Task<void> importCustomers(std::function<void()> onComplete, QWidget* context = nullptr);
    QCoro::Task<void> importAccountsParty(std::function<void()> onComplete, QWidget* context = nullptr);
    QCoro::Task<void> importVehicles(std::function<void()> onComplete, QWidget* context = nullptr);
    QCoro::Task<void> importComplaints(std::function<void()> onComplete, QWidget* context = nullptr);
    QCoro::Task<void> importServices(std::function<void()> onComplete, QWidget* context = nullptr);
    QCoro::Task<void> importProducts(std::function<void()> onComplete, QWidget* context = nullptr);

    QCoro::Task<void> exportCustomers(QString format, QString action, QWidget* context = nullptr);
    QCoro::Task<void> exportAccountsParty(QString format, QString action, QWidget* context = nullptr);
    QCoro::Task<void> exportVehicles(QString format, QString action, QWidget* context = nullptr);
    QCoro::Task<void> exportComplaints(QString format, QString action, QWidget* context = nullptr);
    QCoro::Task<void> exportServices(QString format, QString action, QWidget* context = nullptr);
    QCoro::Task<void> exportProducts(QString format, QString action, QWidget* context = nullptr);

private:
    // Held from the press to the reply: the file dialog's wait counts, so a second press while
    // it is open starts nothing.
    bx::BusyFlag m_importing;

    QCoro::Task<void> runImport(QString endpoint, QString kind, std::function<void()> onComplete, QWidget* context);
    QCoro::Task<void> runExport(QString endpoint, QString title, QString format, QString action, QWidget* context);
};
