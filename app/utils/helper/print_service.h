#pragma once
// The platform's printing of a PDF: one job under a job name, the document printed unchanged.
// The desktop's shows the print dialog and renders each page into the printer; tests install
// one of their own.

#include <QByteArray>
#include <QCoroTask>
#include <QString>

class PrintService {
public:
    virtual ~PrintService() = default;
    // Fails (std::exception) when the bytes are no PDF or the printer refuses the job.
    virtual QCoro::Task<> printPdf(QByteArray bytes, QString jobName) = 0;

    // The installed service; the desktop's until one is installed.
    static PrintService& instance();
    // Installs `service` (not owned); nullptr goes back to the desktop's. Returns the previous one.
    static PrintService* setInstance(PrintService* service);
};

class DesktopPrintService final : public PrintService {
public:
    QCoro::Task<> printPdf(QByteArray bytes, QString jobName) override;
};
