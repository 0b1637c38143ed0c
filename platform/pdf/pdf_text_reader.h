#pragma once
// Reading the text of a PDF on this machine: bytes in, the text of every page out, lines
// joined with line breaks, the document released. A bill is outside input: a file above
// kMaxBytes is refused before it is read, and each text line is cut at kMaxLineChars. The
// default reads through QtPdf; tests install their own.
//
//   const QString text = co_await bx::PdfTextReader::readText(bytes);   // throws PdfReadError

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <stdexcept>

namespace bx {

// The document could not be read (not a PDF, damaged, protected or too large).
class PdfReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PdfTextReader {
public:
    static constexpr qint64 kMaxBytes = 20 * 1024 * 1024;
    static constexpr int kMaxLineChars = 4000;

    virtual ~PdfTextReader() = default;

    // The text of every page, in page order; throws PdfReadError when the document cannot be
    // read. The limits above are applied around it.
    virtual QCoro::Task<QString> extractText(QByteArray bytes) = 0;

    // The shared reader's text of `bytes`, with the size refused and the lines cut.
    static QCoro::Task<QString> readText(QByteArray bytes);
    // `text` with every line longer than kMaxLineChars cut there.
    static QString cutLongLines(const QString& text);

    static PdfTextReader& shared();
    // Installs `reader` (not owned) as the shared one; nullptr goes back to the default.
    static void setShared(PdfTextReader* reader);
};

// The default: QtPdf, loaded from a temporary file so that the load completes at once.
class QtPdfTextReader final : public PdfTextReader {
public:
    QCoro::Task<QString> extractText(QByteArray bytes) override;
};

} // namespace bx
