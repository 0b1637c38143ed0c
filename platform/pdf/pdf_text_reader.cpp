/*
 * Turns PDF bytes into text by staging them in a temporary file, loading that with QtPdf and
 * joining the pages. readText is the entry that applies the limits around the installed or default
 * reader; calling extractText directly skips both.
 */
#include "platform/pdf/pdf_text_reader.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QStringList>
#include <QTemporaryFile>

namespace bx {

namespace {

PdfTextReader*& installed()
{
    static PdfTextReader* reader = nullptr;
    return reader;
}

// Read at once and never awaited across: the document lives on this frame only.
QString textOf(const QByteArray& bytes)
{
    QTemporaryFile file;
    // A short write or a failed flush counts as an error, so a truncated copy is not parsed.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        throw PdfReadError("the PDF could not be staged for reading");
    // Closing leaves the file on disk; it is removed when this object goes out of scope, after the
    // pages are read.
    file.close();
    QPdfDocument document;
    if (const QPdfDocument::Error error = document.load(file.fileName()); error != QPdfDocument::Error::None)
        throw PdfReadError("the PDF could not be opened (error " + std::to_string(int(error)) + ")");
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages << document.getAllText(page).text();
    document.close();
    return pages.join(QLatin1Char('\n'));
}

} // namespace

PdfTextReader& PdfTextReader::shared()
{
    static QtPdfTextReader fallback;
    PdfTextReader* reader = installed();
    return reader ? *reader : fallback;
}

void PdfTextReader::setShared(PdfTextReader* reader) { installed() = reader; }

QString PdfTextReader::cutLongLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    bool cut = false;
    for (QString& line : lines) {
        // A trailing carriage return is not counted and is put back: 4001 characters plus "\r"
        // become 4000 plus "\r".
        const bool carriageReturn = line.endsWith(QLatin1Char('\r'));
        const qsizetype length = line.size() - (carriageReturn ? 1 : 0);
        if (length > kMaxLineChars) {
            line = line.left(kMaxLineChars) + (carriageReturn ? QStringLiteral("\r") : QString());
            cut = true;
        }
    }
    return cut ? lines.join(QLatin1Char('\n')) : text;
}

QCoro::Task<QString> PdfTextReader::readText(QByteArray bytes)
{
    // Exactly 20971520 bytes still pass.
    if (bytes.size() > kMaxBytes)
        throw PdfReadError("the PDF is larger than 20 MB");
    const QString text = co_await shared().extractText(std::move(bytes));
    co_return cutLongLines(text);
}

QCoro::Task<QString> QtPdfTextReader::extractText(QByteArray bytes) { co_return textOf(bytes); }

} // namespace bx
