#pragma once
// The bill import's test helpers: a one-page PDF bill made now with QPdfWriter (one text line
// per given line), and a PDF text reader that hands over a given text, at once or once the
// test releases it.

#include "platform/pdf/pdf_text_reader.h"
#include "platform/state/async.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <optional>

namespace pdf_import_test {

// A one-page A4 PDF with `lines` from the top, one text line each.
inline QByteArray billPdf(const QStringList& lines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        painter.setFont(font);
        int y = 30;
        for (const QString& line : lines) {
            painter.drawText(40, y, line);
            y += 18;
        }
    }
    return bytes;
}

// Hands over `text` (or fails when it is none); held until release() when `held`.
class FakePdfTextReader : public bx::PdfTextReader {
public:
    FakePdfTextReader() { bx::PdfTextReader::setShared(this); }
    ~FakePdfTextReader() override { bx::PdfTextReader::setShared(nullptr); }

    std::optional<QString> text = QString();
    bool held = false;
    int reads = 0;
    QByteArray lastBytes;

    void release() { m_gate.complete(true); }

    QCoro::Task<QString> extractText(QByteArray bytes) override
    {
        ++reads;
        lastBytes = bytes;
        if (held)
            co_await m_gate.future();
        if (!text)
            throw bx::PdfReadError("not a PDF");
        co_return *text;
    }

private:
    bx::Completer<bool> m_gate;
};

} // namespace pdf_import_test
