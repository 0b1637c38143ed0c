/*
 * Builds a one-page PDF in memory. The input lines become one text stream, which is wrapped in
 * five numbered objects. Each object's byte position is noted as it is appended, so the
 * cross-reference table can follow.
 */
#include "tools/standin-server/pdf_document.h"

#include <cstddef>

namespace standin {

std::string onePagePdf(const std::vector<std::string>& lines)
{
    std::string text = "BT /F1 18 Tf 72 760 Td";
    bool first = true;
    for (const std::string& line : lines) {
        std::string escaped;
        for (char c : line) {
            if (c == '(' || c == ')' || c == '\\')
                escaped += '\\';
            escaped += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) ? '?' : c;
        }
        text += (first ? " (" : " 0 -22 Td /F1 12 Tf (") + escaped + ") Tj";
        first = false;
    }
    text += " ET";
    // References such as 5 0 R rely on this order: an object's number is its index plus one.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t table = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        const std::string field = std::to_string(offset);
        // Table entries must be exactly 20 bytes, so the first offset, 9, becomes 0000000009.
        pdf += std::string(10 - field.size(), '0') + field + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return pdf;
}

} // namespace standin
