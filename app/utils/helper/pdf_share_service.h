#pragma once
// The platform's hand-over of a PDF the program holds in memory (a report downloaded from the
// server): bytes and a file name. The desktop's asks where to save it, the name prefilled; tests
// install one of their own.

#include <QByteArray>
#include <QCoroTask>
#include <QString>

class PdfShareService {
public:
    virtual ~PdfShareService() = default;
    // True once the file was handed over; false when the user let it go (a cancelled dialog).
    // Fails (std::exception) when it cannot be written.
    virtual QCoro::Task<bool> sharePdf(QByteArray bytes, QString fileName) = 0;

    // The installed service; the desktop's until one is installed.
    static PdfShareService& instance();
    // Installs `service` (not owned); nullptr goes back to the desktop's. Returns the previous one.
    static PdfShareService* setInstance(PdfShareService* service);
};

class DesktopPdfShareService final : public PdfShareService {
public:
    QCoro::Task<bool> sharePdf(QByteArray bytes, QString fileName) override;
};
