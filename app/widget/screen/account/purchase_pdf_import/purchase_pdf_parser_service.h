#pragma once
// Turns a supplier's PDF bill into a PurchasePdfExtractedEntity on this machine, with no server
// call: the text of its pages, split into normalised lines, then four steps (supplier and
// contacts, invoice data, amounts and totals, line items), the GST type and the warnings for
// the user. Every field found gets a confidence. It never fails: a bill it cannot read comes
// back with a warning and what it read so far.
//
//   const PurchasePdfExtractedEntity bill = co_await PurchasePdfParserService::parsePdfBytes(bytes);

#include "app/models/entity/purchase_pdf_extracted_entity.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QStringList>

#include <optional>

class PurchasePdfParserService {
public:
    static inline const QString kScannedWarning = QStringLiteral("This looks like a scanned/image PDF. Please enter bill details manually.");
    static inline const QString kUnreadableWarning = QStringLiteral("Unable to read this PDF completely. Please enter details manually.");
    // Fewer characters of text than this: an image of a bill.
    static constexpr int kMinTextChars = 20;

    static QCoro::Task<PurchasePdfExtractedEntity> parsePdfBytes(QByteArray bytes);
    // The steps after the text was extracted, on `record` whose rawText is set; throws what a
    // step throws, leaving the record as far as it got.
    static void _parseText(PurchasePdfExtractedEntity& record);

    static void _extractGstAndContactDetails(const QStringList& lines, const QStringList& lowerLines, PurchasePdfExtractedEntity& record);
    static void _extractInvoiceMetadata(const QStringList& lines, const QStringList& lowerLines, PurchasePdfExtractedEntity& record);
    static void _extractAmountsAndTotals(const QStringList& lines, const QStringList& lowerLines, PurchasePdfExtractedEntity& record);
    static void _extractLineItems(const QStringList& lines, const QStringList& lowerLines, PurchasePdfExtractedEntity& record);
    // One block of a table the reader emits a cell per line, its serial number first: at most
    // one item.
    static void _parseMultiLineItemBlock(const QStringList& block, PurchasePdfExtractedEntity& record);
    static void _validateExtractedData(PurchasePdfExtractedEntity& record);

    static std::optional<QString> _extractValueAfterKeyword(const QString& line, const QString& keyword);
    static std::optional<QDate> _extractDateFromLine(const QString& line);
    static std::optional<double> _extractAmountFromLine(const QString& line, const QStringList& followingLines);
    static bool _isKeywordLine(const QString& lowerText);

    // The text's lines with runs of blanks and tabs made one blank, trimmed, empty ones left out.
    static QStringList normalisedLines(const QString& text);
    // A double in its shortest form with one decimal at least: 11805 gives "11805.0".
    static QString shortestDecimal(double value);
};
