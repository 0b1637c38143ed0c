/*
 * Asks the user where to save a PDF held in memory and writes the bytes there, behind an accessor
 * whose implementation can be swapped. Callers go through instance(), which looks at the installed
 * pointer on every call, so an installed service must live until it is replaced.
 */
#include "app/utils/helper/pdf_share_service.h"

#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/store/download_folder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <stdexcept>

namespace {
PdfShareService* g_installed = nullptr;
}

PdfShareService& PdfShareService::instance()
{
    static DesktopPdfShareService desktop;
    return g_installed ? *g_installed : desktop;
}

PdfShareService* PdfShareService::setInstance(PdfShareService* service)
{
    PdfShareService* previous = g_installed;
    g_installed = service;
    return previous;
}

QCoro::Task<bool> DesktopPdfShareService::sharePdf(QByteArray bytes, QString fileName)
{
    const QString folder = bx::downloadFolder();
    // Only the name's last part: a name never picks the folder.
    const QString name = QFileInfo(fileName).fileName();
    const QString path = QFileDialog::getSaveFileName(bx::Navigation::root(), QStringLiteral("Save PDF"), QDir(folder).filePath(name),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        co_return false;
    QFile file(path);
    // WriteOnly empties an existing file on opening. A write that takes fewer bytes than it was
    // given is treated like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("the file could not be saved: " + file.errorString()).toStdString());
    co_return true;
}
