/*
 * Prints a PDF held in memory by rendering each chosen page to an image and painting it onto the
 * printer picked in the print dialog. The document is loaded and checked before the dialog opens,
 * so unreadable bytes fail without asking the user anything. Cancelling the dialog ends the task
 * normally.
 */
#include "app/utils/helper/print_service.h"

#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>

#include <stdexcept>

namespace {
PrintService* g_installed = nullptr;
}

PrintService& PrintService::instance()
{
    static DesktopPrintService desktop;
    return g_installed ? *g_installed : desktop;
}

PrintService* PrintService::setInstance(PrintService* service)
{
    PrintService* previous = g_installed;
    g_installed = service;
    return previous;
}

QCoro::Task<> DesktopPrintService::printPdf(QByteArray bytes, QString jobName)
{
    // The buffer reads from `bytes` in place and the document reads from the buffer, so both must
    // outlive the page loop.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        throw std::runtime_error("The document is not a readable PDF");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    QPrintDialog dialog(&printer, bx::Navigation::root());
    dialog.setWindowTitle(QStringLiteral("Print ") + jobName);
    if (dialog.exec() != QDialog::Accepted)
        co_return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not start the job");
    // The printer counts pages from 1 and gives 0 when no range was set; the loop counts from 0
    // and stops before `last`. Pages 2 to 4 of 10 give first 1 and last 4, so indexes 1, 2 and 3.
    const int first = std::max(0, printer.fromPage() - 1);
    const int last = printer.toPage() > 0 ? std::min(document.pageCount(), printer.toPage()) : document.pageCount();
    for (int page = first; page < last; ++page) {
        // The painter already starts on a fresh sheet, so another is asked for only between pages.
        if (page > first)
            printer.newPage();
        const QRect target = painter.viewport();
        const QSizeF points = document.pagePointSize(page);
        QSize size = points.scaled(target.size(), Qt::KeepAspectRatio).toSize();
        const QImage image = document.render(page, size);
        // A page narrower than the sheet is centred across it and kept at the top edge.
        const QRect placed(target.x() + (target.width() - size.width()) / 2, target.y(), size.width(), size.height());
        painter.drawImage(placed, image);
    }
    painter.end();
}
