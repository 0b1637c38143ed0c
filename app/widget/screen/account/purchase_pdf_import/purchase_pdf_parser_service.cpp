/*
 * Reads the text of a supplier's PDF bill and fills one record with the supplier, invoice details,
 * totals and line items. The text is cut into clean lines plus a lower-case copy with the same
 * indexes: keywords are looked up in the copy and values are taken from the original. Four steps
 * then write into the shared record in turn, most of them noting a confidence for what they find.
 * The GST type and the validation come after them because they read the amounts. Text too short to
 * parse and exceptions end up as warnings in the record, not as errors for the caller.
 */
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_parser_service.h"

#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_keyword_rules.h"
#include "platform/pdf/pdf_text_reader.h"

#include <QCoroTask>
#include <QRegularExpression>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

using Rules = PurchasePdfKeywordRules;

// The bill holds the supplier's phone and e-mail: its text reaches the log of debug builds only.
void log(const QString& line)
{
    // Checked on each call, so bill text passed here is dropped when entries are not printed.
    if (AppLogger::printsEntries())
        AppLogger::d(line);
}

bool containsAny(const QString& lower, const QStringList& words)
{
    // A word counts anywhere in the text, also inside a longer word: "items" holds "item". The
    // text must already be in lower case, as the words are.
    return std::any_of(words.cbegin(), words.cend(), [&lower](const QString& w) { return lower.contains(w); });
}

// Unlike containsAny, the whole line has to equal one of the words: "sr" counts, "sr 1" does not.
bool isAnyOf(const QString& lower, const QStringList& words) { return words.contains(lower); }

QString numberText(const std::optional<double>& value) { return value ? QString::number(*value, 'f', 2) : QStringLiteral("null"); }

// ---- line items ----

const QStringList kNotAHeader{QStringLiteral("declaration"), QStringLiteral("bank details"), QStringLiteral("terms"), QStringLiteral("authorized signatory")};
// This list and the three below stand for one kind of column each and are matched as parts of a
// line by headerScore.
const QStringList kItemColumn{QStringLiteral("description"), QStringLiteral("item"),       QStringLiteral("item name"), QStringLiteral("product"),
                              QStringLiteral("goods"),       QStringLiteral("service"),    QStringLiteral("particulars"),
                              QStringLiteral("product/service description")};
const QStringList kRateColumn{QStringLiteral("rate"), QStringLiteral("price"), QStringLiteral("unit price"), QStringLiteral("rate/unit"), QStringLiteral("unit rate")};
const QStringList kQuantityColumn{QStringLiteral("qty"), QStringLiteral("quantity"), QStringLiteral("nos"), QStringLiteral("qnty")};
const QStringList kAmountColumn{QStringLiteral("total"), QStringLiteral("amount"), QStringLiteral("total amount"), QStringLiteral("net amount")};
// Titles of a table whose cells were read out one per line. They must fill a whole line, since
// words like "particulars" also turn up in running text.
const QStringList kVerticalHeader{QStringLiteral("sr"),          QStringLiteral("sr."),         QStringLiteral("sr no"),      QStringLiteral("s.no"),
                                  QStringLiteral("description"), QStringLiteral("description of goods"), QStringLiteral("particulars")};
// The first line after the header holding one of these closes the table. They match inside a line,
// so an item whose text contains one closes it too.
const QStringList kEndOfItems{QStringLiteral("bank details"), QStringLiteral("terms:"),      QStringLiteral("subtotal"),   QStringLiteral("sub total"),
                              QStringLiteral("taxable value"), QStringLiteral("grand total"), QStringLiteral("declaration")};
// Compared with whole lines, to pass over the remaining column titles between a vertical header
// and the first serial.
const QStringList kColumnTitles{QStringLiteral("sr"),   QStringLiteral("sr."),  QStringLiteral("description"), QStringLiteral("description of goods"),
                                QStringLiteral("particulars"), QStringLiteral("hsn"), QStringLiteral("qty"), QStringLiteral("unit"),
                                QStringLiteral("rate"), QStringLiteral("taxable"), QStringLiteral("cgst"), QStringLiteral("sgst"), QStringLiteral("total")};
// Compared with a whole cell in lower case. Units are never stored; they help to recognise a
// quantity and are left out of a row's name and figures.
const QStringList kUnitKeywords{QStringLiteral("ltr"),    QStringLiteral("litres"), QStringLiteral("liter"),  QStringLiteral("litre"),   QStringLiteral("set"),
                                QStringLiteral("sets"),   QStringLiteral("pcs"),    QStringLiteral("pc"),     QStringLiteral("piece"),   QStringLiteral("pieces"),
                                QStringLiteral("kg"),     QStringLiteral("kgs"),    QStringLiteral("gm"),     QStringLiteral("gms"),     QStringLiteral("mtr"),
                                QStringLiteral("meter"),  QStringLiteral("meters"), QStringLiteral("box"),    QStringLiteral("boxes"),   QStringLiteral("nos"),
                                QStringLiteral("no"),     QStringLiteral("number"), QStringLiteral("numbers"), QStringLiteral("pair"),   QStringLiteral("pairs"),
                                QStringLiteral("dozen"),  QStringLiteral("bag"),    QStringLiteral("bags"),   QStringLiteral("pack"),    QStringLiteral("packs"),
                                QStringLiteral("roll"),   QStringLiteral("rolls"),  QStringLiteral("unit"),   QStringLiteral("units"),   QStringLiteral("pkt"),
                                QStringLiteral("pkts")};

const QRegularExpression& digitsOnly()
{
    // Without a sign, comma or decimal point: "12" fits, "12.00" and "1,200" do not. This is what
    // a serial must look like.
    static const QRegularExpression regex(QStringLiteral(R"(^\d+$)"));
    return regex;
}

const QRegularExpression& hsnPattern()
{
    // Bare digits only, so "2710" fits while "2,710" and "2710.00" are read as figures.
    static const QRegularExpression regex(QStringLiteral(R"(^\d{4,8}$)"));
    return regex;
}

const QRegularExpression& whiteSpace()
{
    static const QRegularExpression regex(QStringLiteral(R"(\s+)"));
    return regex;
}

int headerScore(const QString& lower)
{
    // Each kind of column counts once however many of its words occur, so the score runs from 0 to
    // 4. "description qty rate amount" scores 4, and "total amount" alone scores 1.
    return int(containsAny(lower, kItemColumn)) + int(containsAny(lower, kRateColumn)) + int(containsAny(lower, kQuantityColumn)) +
           int(containsAny(lower, kAmountColumn));
}

// A number or a unit word: what follows a row's quantity.
bool isFigureOrUnit(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (kUnitKeywords.contains(trimmed.toLower()))
        return true;
    bool isNumber = false;
    // The C locale expects a full stop as decimal sign whatever the user's settings; commas are
    // taken out first, so "1,180.50" reads as 1180.5.
    QLocale::c().toDouble(QString(trimmed).remove(QLatin1Char(',')), &isNumber);
    return isNumber;
}

// A line equal to the next serial inside an open row is that row's quantity, not the next
// row, when a number or a unit follows it ("2", "Nos", "450.00"); a new row's serial is
// followed by its name.
bool isQuantityOfOpenRow(const std::optional<QStringList>& block, const QStringList& lines, qsizetype at, qsizetype end)
{
    // The open row must hold its serial and at least one more line. With "1", "Engine oil" open, a
    // "2" followed by "Nos" is the quantity, while a "2" followed by "Brake pad" starts the second
    // row. The last line of the table has nothing after it and counts as a serial.
    return block && block->size() >= 2 && at + 1 < end && isFigureOrUnit(lines[at + 1]);
}

// A token of a one-line row that is a number: it reads as one and holds none of "@/-:".
std::optional<double> rowNumberOf(const QString& token)
{
    static const QString notInNumbers = QStringLiteral("@/-:");
    // Checked before cleaning, so dates, times, "500/-" and signed numbers stay among the words,
    // while "Rs.500" still reads as 500.
    if (std::any_of(token.cbegin(), token.cend(), [](QChar c) { return notInNumbers.contains(c); }))
        return std::nullopt;
    return Rules::numberOf(token);
}

// Mode 1: the row on one line as an item, if it is one.
std::optional<PurchasePdfExtractedItem> singleLineItem(const QString& line)
{
    const QStringList tokens = line.split(whiteSpace(), Qt::SkipEmptyParts);
    // An item needs at least one word and one number, so a single token cannot be one.
    if (tokens.size() < 2)
        return std::nullopt;
    QStringList words;
    QList<double> numbers;
    bool leadingSerial = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // Words and numbers are collected apart, each in reading order, wherever they stand in the
        // row.
        if (const std::optional<double> number = rowNumberOf(tokens[i])) {
            numbers << *number;
            // Only bare digits in the first place can be a serial; "1.50" or "Rs.1" there is an
            // ordinary figure.
            if (i == 0 && digitsOnly().match(tokens[i]).hasMatch())
                leadingSerial = true;
        } else {
            words << tokens[i];
        }
    }
    if (words.isEmpty() || numbers.isEmpty())
        return std::nullopt;
    const QString name = words.join(QLatin1Char(' '));
    // Keeps headings and total lines, which also mix words and numbers, out of the items.
    if (name.size() < 3 || PurchasePdfParserService::_isKeywordLine(name.toLower()))
        return std::nullopt;
    // A whole number opening a row of four or more numbers is its serial, not its quantity.
    if (leadingSerial && numbers.size() >= 4)
        numbers.removeFirst();
    // "1 Engine oil 2 450 900" has four numbers, so the serial 1 is dropped and 2, 450 and 900
    // become quantity, rate and total. "2 Engine oil 450 900" has three, so its 2 stays as the
    // quantity.
    PurchasePdfExtractedItem item{.itemName = name};
    if (numbers.size() >= 3) {
        item.quantity = numbers.first();
        item.rate = numbers.at(1);
        item.totalAmount = numbers.last();
    } else if (numbers.size() == 2) {
        // With two numbers or one the row shows no quantity, and the item keeps its default.
        item.rate = numbers.first();
        item.totalAmount = numbers.last();
    } else {
        item.rate = item.totalAmount = numbers.first();
    }
    item.taxableAmount = item.totalAmount;
    return item;
}

} // namespace

// ---- driver ----

QCoro::Task<PurchasePdfExtractedEntity> PurchasePdfParserService::parsePdfBytes(QByteArray bytes)
{
    // The record lives outside the try block, so whatever was filled before an exception is still
    // returned, together with a warning.
    PurchasePdfExtractedEntity record;
    try {
        log(QStringLiteral("=== [PDF PARSER LOG] STARTING PDF TEXT EXTRACTION ==="));
        // The bytes come in by value and are moved on, so the coroutine does not depend on the
        // caller's buffer while it waits. An exception from the reader comes out of this co_await
        // and is caught below.
        record.rawText = co_await bx::PdfTextReader::readText(std::move(bytes));
        _parseText(record);
    } catch (const std::exception& e) {
        // Goes past the printsEntries() check of log() and adds only the exception's message to
        // the fixed text.
        AppLogger::d(QStringLiteral("=== [PDF PARSER LOG] ERROR: Exception during parsing: ") + QString::fromUtf8(e.what()));
        record.warnings << kUnreadableWarning;
    }
    co_return record;
}

QStringList PurchasePdfParserService::normalisedLines(const QString& text)
{
    // Takes both Windows and Unix line ends, so no carriage return is left at the end of a line.
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
    QStringList lines;
    for (QString line : text.split(lineBreak)) {
        line.replace(blanks, QStringLiteral(" "));
        line = line.trimmed();
        // Dropping blank lines matters to the later steps: "the next line" there means the next
        // one with text, even if the bill has a gap between a label and its value.
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

void PurchasePdfParserService::_parseText(PurchasePdfExtractedEntity& record)
{
    log(QStringLiteral("--> Raw text length: ") + QString::number(record.rawText.size()));
    // Blanks at both ends do not count towards the minimum. The return leaves out validation as
    // well, so a scanned bill carries the scan warning alone and not one for each missing field.
    if (record.rawText.trimmed().size() < kMinTextChars) {
        record.isScannedPdf = true;
        record.warnings << kScannedWarning;
        log(QStringLiteral("--> Too little text: a scanned or image PDF"));
        return;
    }
    const QStringList lines = normalisedLines(record.rawText);
    // Both lists must keep the same length and order, because a keyword found at index i here is
    // used to read lines[i].
    QStringList lowerLines;
    lowerLines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lowerLines << lines[i].toLower();
        // The index is zero-based and padded to two digits; the table header is logged further on
        // with the same index.
        log(QStringLiteral("[%1] ").arg(i, 2, 10, QLatin1Char('0')) + lines[i]);
    }

    log(QStringLiteral("--- STEP 1: Extracting Supplier & Contact Details ---"));
    _extractGstAndContactDetails(lines, lowerLines, record);
    log(QStringLiteral("--- STEP 2: Extracting Invoice Metadata ---"));
    _extractInvoiceMetadata(lines, lowerLines, record);
    log(QStringLiteral("--- STEP 3: Extracting Amounts & Totals ---"));
    _extractAmountsAndTotals(lines, lowerLines, record);
    log(QStringLiteral("--- STEP 4: Extracting Line Items ---"));
    _extractLineItems(lines, lowerLines, record);

    // Has to follow the totals step, which fills igstAmount. A missing or zero IGST gives "GST".
    record.gstType = record.igstAmount.value_or(0) > 0 ? QStringLiteral("IGST") : QStringLiteral("GST");
    // Runs last because it judges the number, date, supplier and totals together.
    _validateExtractedData(record);

    log(QStringLiteral("=== [PDF PARSER LOG] FINAL PARSED ENTITY SUMMARY ==="));
    log(QStringLiteral("Supplier: ") + record.supplierName.value_or(QStringLiteral("null")) + QStringLiteral(" | GSTIN: ") +
        record.supplierGstNumber.value_or(QStringLiteral("null")) + QStringLiteral(" | Mobile: ") + record.supplierMobile.value_or(QStringLiteral("null")) +
        QStringLiteral(" | Email: ") + record.supplierEmail.value_or(QStringLiteral("null")));
    log(QStringLiteral("Invoice: ") + record.invoiceNumber.value_or(QStringLiteral("null")) + QStringLiteral(" | Date: ") +
        (record.invoiceDate ? record.invoiceDate->toString(Qt::ISODate) : QStringLiteral("null")) + QStringLiteral(" | Due: ") +
        (record.dueDate ? record.dueDate->toString(Qt::ISODate) : QStringLiteral("null")) + QStringLiteral(" | PO: ") +
        record.poNumber.value_or(QStringLiteral("null")) + QStringLiteral(" | Place of supply: ") + record.placeOfSupply.value_or(QStringLiteral("null")) +
        QStringLiteral(" | GST type: ") + record.gstType.value_or(QStringLiteral("null")));
    log(QStringLiteral("Taxable: ") + numberText(record.taxableAmount) + QStringLiteral(" | CGST: ") + numberText(record.cgstAmount) +
        QStringLiteral(" | SGST: ") + numberText(record.sgstAmount) + QStringLiteral(" | IGST: ") + numberText(record.igstAmount) +
        QStringLiteral(" | Total tax: ") + numberText(record.totalTaxAmount) + QStringLiteral(" | Round off: ") + numberText(record.roundOff) +
        QStringLiteral(" | Discount: ") + numberText(record.discountAmount) + QStringLiteral(" | Grand total: ") + numberText(record.grandTotal));
    log(QStringLiteral("Items: ") + QString::number(record.items.size()) + QStringLiteral(" | Warnings: ") + QString::number(record.warnings.size()));
}

// ---- helpers ----

bool PurchasePdfParserService::_isKeywordLine(const QString& lowerText) { return containsAny(lowerText, Rules::keywordLineWords); }

std::optional<QString> PurchasePdfParserService::_extractValueAfterKeyword(const QString& line, const QString& keyword)
{
    static const QRegularExpression leading(QStringLiteral(R"(^[:=#\-\s]+)"));
    static const QRegularExpression wideGap(QStringLiteral(R"(\s{2,})"));
    // Searches without regard to case in the original line, so the value keeps its capitals:
    // "Invoice No: INV-12" with the keyword "invoice no" gives "INV-12".
    const qsizetype at = line.indexOf(keyword, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    QString value = line.mid(at + keyword.size()).trimmed();
    // The pattern is anchored at the start, so separators before the value go and the dash inside
    // "INV-12" stays.
    value.remove(leading);
    if (const QRegularExpressionMatch gap = wideGap.match(value); gap.hasMatch())
        value = value.left(gap.capturedStart());
    value = value.trimmed();
    // Nothing after the label counts as not found, which lets the caller try another keyword or
    // the next line.
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

std::optional<QDate> PurchasePdfParserService::_extractDateFromLine(const QString& line)
{
    // Only the first date-like text of the line is tried; if it is not a real date, the line has
    // none.
    const QRegularExpressionMatch m = Rules::dateRegex().match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return Rules::parseDate(m.captured(0));
}

std::optional<double> PurchasePdfParserService::_extractAmountFromLine(const QString& line, const QStringList& followingLines)
{
    static const QString notInAmounts = QStringLiteral("/@:-");
    // The rightmost number of the line.
    std::optional<double> last;
    // Each readable token replaces the one before, since a row's amount stands at its right end:
    // "Total 2 1,062.00" gives 1062.
    for (const QString& token : line.split(whiteSpace(), Qt::SkipEmptyParts)) {
        // Leaves out dates, times, "500/-" and signed numbers. A label glued to its amount by a
        // colon is left out too and is picked up by the pattern search below.
        if (std::any_of(token.cbegin(), token.cend(), [](QChar c) { return notInAmounts.contains(c); }))
            continue;
        if (const std::optional<double> value = Rules::numberOf(token); value && *value >= 0)
            last = value;
    }
    if (last)
        return last;
    // An amount written against its label ("Total:1,000.00").
    for (QRegularExpressionMatchIterator it = Rules::moneyAmountRegex().globalMatch(line); it.hasNext();) {
        // Reached only when no separate token was a number. The first amount from the left is
        // taken here, not the last.
        if (const std::optional<double> value = Rules::numberOf(it.next().captured(1)); value && *value >= 0)
            return value;
    }
    // The amount on the lines below its label.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, followingLines.size()); ++i) {
        // For a label alone on its line, such as "Grand Total" above "1,062.00". At most two lines
        // are read and the first number wins, so a figure further down is not attached to the
        // label.
        for (const QString& token : followingLines[i].split(whiteSpace(), Qt::SkipEmptyParts)) {
            if (const std::optional<double> value = Rules::numberOf(token); value && *value >= 0)
                return value;
        }
    }
    return std::nullopt;
}

QString PurchasePdfParserService::shortestDecimal(double value)
{
    // Whole numbers get one decimal, so 1062 gives "1062.0" and 1062.5 stays "1062.5". From 1e21
    // on, and for values that are not finite, the general format is used.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e21)
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// ---- step 1 ----

void PurchasePdfParserService::_extractGstAndContactDetails(const QStringList& lines, const QStringList& lowerLines, PurchasePdfExtractedEntity& record)
{
    // The seller's GSTIN comes first; the buyer's below it is left.
    QStringList gstins;
    for (const QString& line : lines) {
        for (QRegularExpressionMatchIterator it = Rules::gstRegex().globalMatch(line); it.hasNext();) {
            // Upper case comes before the duplicate check, so one GSTIN written in two ways is
            // listed once.
            const QString gstin = it.next().captured(0).toUpper();
            if (!gstins.contains(gstin))
                gstins << gstin;
        }
    }
    if (!gstins.isEmpty()) {
        record.supplierGstNumber = gstins.first();
        record.confidenceMap[QStringLiteral("supplier_gst_number")] = 0.95;
        log(QStringLiteral("--> GSTIN: ") + gstins.first());
    } else {
        // The GSTIN gets a confidence even when missing. Mobile, e-mail and name get an entry only
        // when they are found.
        record.confidenceMap[QStringLiteral("supplier_gst_number")] = 0.0;
        log(QStringLiteral("--> No GSTIN found"));
    }

    // Mobile and e-mail are looked for independently over the whole bill, and the first match of
    // each is kept.
    for (const QString& line : lines) {
        if (!record.supplierMobile) {
            if (const QRegularExpressionMatch m = Rules::mobileRegex().match(line); m.hasMatch()) {
                record.supplierMobile = m.captured(0);
                record.confidenceMap[QStringLiteral("supplier_mobile")] = 0.85;
                log(QStringLiteral("--> Mobile: ") + m.captured(0));
            }
        }
        if (!record.supplierEmail) {
            if (const QRegularExpressionMatch m = Rules::emailRegex().match(line); m.hasMatch()) {
                record.supplierEmail = m.captured(0);
                record.confidenceMap[QStringLiteral("supplier_email")] = 0.9;
                log(QStringLiteral("--> Email: ") + m.captured(0));
            }
        }
    }

    static const QRegularExpression nameSeparator(QStringLiteral("[:=]"));
    // The supplier is expected near the top, so keywords below the first 25 lines are not looked
    // at.
    const qsizetype searched = std::min<qsizetype>(25, lines.size());
    for (qsizetype i = 0; i < searched && !record.supplierName; ++i) {
        for (const QString& keyword : Rules::supplierKeywords) {
            if (!lowerLines[i].contains(keyword))
                continue;
            // The name is the text between the first separator and the next one, or the end of the
            // line. It needs three characters, so an empty "Name:" falls through to the line
            // below.
            const QStringList parts = lines[i].split(nameSeparator);
            if (parts.size() >= 2 && parts.at(1).trimmed().size() >= 3) {
                record.supplierName = parts.at(1).trimmed();
                record.confidenceMap[QStringLiteral("supplier_name")] = 0.85;
                break;
            }
            // For a label standing above the name. Another heading is refused as a name, and the
            // confidence is lower than for a name on the label's own line.
            if (i + 1 < lines.size() && lines[i + 1].trimmed().size() >= 3 && !_isKeywordLine(lowerLines[i + 1])) {
                record.supplierName = lines[i + 1].trimmed();
                record.confidenceMap[QStringLiteral("supplier_name")] = 0.75;
                break;
            }
        }
    }
    // Last resort when no keyword led to a name: the first of the top five lines that has at least
    // four characters and mentions neither an invoice nor a GSTIN, with the lowest confidence of
    // the three ways.
    if (!record.supplierName) {
        for (qsizetype i = 0; i < std::min<qsizetype>(5, lines.size()); ++i) {
            const QString& lower = lowerLines[i];
            if (!lower.contains(QLatin1String("tax invoice")) && !lower.contains(QLatin1String("gstin")) && !lower.contains(QLatin1String("invoice")) &&
                lines[i].size() >= 4) {
                record.supplierName = lines[i].trimmed();
                record.confidenceMap[QStringLiteral("supplier_name")] = 0.6;
                break;
            }
        }
    }
    if (record.supplierName)
        log(QStringLiteral("--> Supplier name: ") + *record.supplierName);
}

// ---- step 2 ----

void PurchasePdfParserService::_extractInvoiceMetadata(const QStringList& lines, const QStringList& lowerLines, PurchasePdfExtractedEntity& record)
{
    // Looks on the label's line first and then on the one below, where a table layout puts the
    // date.
    const auto dateOf = [&lines](qsizetype i) {
        std::optional<QDate> date = _extractDateFromLine(lines[i]);
        if (!date && i + 1 < lines.size())
            date = _extractDateFromLine(lines[i + 1]);
        return date;
    };
    // Fills a field once, so the first line of the bill with a usable value wins. It reads the
    // label's own line only; a keyword with nothing after it passes the turn to the next keyword.
    const auto textAfter = [&lines, &lowerLines, &record](qsizetype i, const QStringList& keywords, std::optional<QString>& into, const char* key, double confidence) {
        if (into)
            return;
        for (const QString& keyword : keywords) {
            if (!lowerLines[i].contains(keyword))
                continue;
            if (std::optional<QString> value = _extractValueAfterKeyword(lines[i], keyword)) {
                into = value;
                record.confidenceMap[QString::fromLatin1(key)] = confidence;
                log(QStringLiteral("--> ") + QString::fromLatin1(key) + QStringLiteral(": ") + *value);
                return;
            }
        }
    };
    // Works like textAfter, but the keyword only picks the line: the date is searched in the whole
    // line and then in the next, wherever the keyword stands.
    const auto dateAfter = [&lowerLines, &record, &dateOf](qsizetype i, const QStringList& keywords, std::optional<QDate>& into, const char* key, double confidence) {
        if (into)
            return;
        for (const QString& keyword : keywords) {
            if (!lowerLines[i].contains(keyword))
                continue;
            if (const std::optional<QDate> date = dateOf(i)) {
                into = date;
                record.confidenceMap[QString::fromLatin1(key)] = confidence;
                log(QStringLiteral("--> ") + QString::fromLatin1(key) + QStringLiteral(": ") + date->toString(Qt::ISODate));
                return;
            }
        }
    };

    // One pass from the top serves all five fields, so for each of them the uppermost usable line
    // counts.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!record.invoiceNumber) {
            for (const QString& keyword : Rules::invoiceNumberKeywords) {
                if (!lowerLines[i].contains(keyword))
                    continue;
                // A single character after the label is too little for a number, so the line below
                // gets its chance.
                if (const std::optional<QString> value = _extractValueAfterKeyword(lines[i], keyword); value && value->size() >= 2) {
                    record.invoiceNumber = value;
                    record.confidenceMap[QStringLiteral("invoice_number")] = 0.9;
                    break;
                }
                if (i + 1 < lines.size()) {
                    const QString next = lines[i + 1].trimmed();
                    // Takes 2 to 29 characters, which keeps a long line of running text from
                    // becoming the invoice number.
                    if (next.size() >= 2 && next.size() < 30) {
                        record.invoiceNumber = next;
                        record.confidenceMap[QStringLiteral("invoice_number")] = 0.75;
                        break;
                    }
                }
            }
            if (record.invoiceNumber)
                log(QStringLiteral("--> invoice_number: ") + *record.invoiceNumber);
        }
        dateAfter(i, Rules::invoiceDateKeywords, record.invoiceDate, "invoice_date", 0.9);
        dateAfter(i, Rules::dueDateKeywords, record.dueDate, "due_date", 0.85);
        textAfter(i, Rules::poNumberKeywords, record.poNumber, "po_number", 0.85);
        textAfter(i, Rules::placeOfSupplyKeywords, record.placeOfSupply, "place_of_supply", 0.8);
    }
    // Waits until the whole bill has been searched for a labelled date, so that an unlabelled one
    // cannot displace it. The confidence of 0.5 marks the guess.
    if (!record.invoiceDate) {
        for (const QString& line : lines) {
            if (const std::optional<QDate> date = _extractDateFromLine(line)) {
                record.invoiceDate = date;
                record.confidenceMap[QStringLiteral("invoice_date")] = 0.5;
                log(QStringLiteral("--> invoice_date (first date of the bill): ") + date->toString(Qt::ISODate));
                break;
            }
        }
    }
}

// ---- step 3 ----

void PurchasePdfParserService::_extractAmountsAndTotals(const QStringList& lines, const QStringList& lowerLines, PurchasePdfExtractedEntity& record)
{
    // One row of the table below ties the keywords of an amount to the place in the record it
    // fills. The pointers refer to static lists and to the caller's record, both of which outlive
    // the loop.
    struct Field {
        const QStringList* keywords;
        std::optional<double>* into;
        const char* key;
        double confidence;
    };
    const Field fields[] = {{&Rules::grandTotalKeywords, &record.grandTotal, "grand_total", 0.9},
                            {&Rules::taxableKeywords, &record.taxableAmount, "taxable_amount", 0.85},
                            {&Rules::cgstKeywords, &record.cgstAmount, "cgst_amount", 0.85},
                            {&Rules::sgstKeywords, &record.sgstAmount, "sgst_amount", 0.85},
                            {&Rules::igstKeywords, &record.igstAmount, "igst_amount", 0.85},
                            {&Rules::totalTaxKeywords, &record.totalTaxAmount, "total_tax_amount", 0.8},
                            {&Rules::roundOffKeywords, &record.roundOff, "round_off", 0.8},
                            {&Rules::discountKeywords, &record.discountAmount, "discount_amount", 0.8}};
    // From the foot up: the totals at the end of the bill win.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        // The lines below the current one in reading order, although the loop itself runs upwards;
        // an amount may stand under its label.
        const QStringList following = lines.mid(i + 1);
        for (const Field& field : fields) {
            // Once filled, a field is not touched again, so the lowest line with an amount wins.
            // One line may still fill several fields.
            if (*field.into)
                continue;
            for (const QString& keyword : *field.keywords) {
                if (!lowerLines[i].contains(keyword))
                    continue;
                // A label without a readable amount leaves the field open for the lines further
                // up.
                if (const std::optional<double> amount = _extractAmountFromLine(lines[i], following)) {
                    *field.into = amount;
                    record.confidenceMap[QString::fromLatin1(field.key)] = field.confidence;
                    log(QStringLiteral("--> ") + QString::fromLatin1(field.key) + QStringLiteral(": ") + QString::number(*amount, 'f', 2));
                    break;
                }
            }
        }
    }
    // Only when the bill states no total tax. CGST 81 and SGST 81 give 162; IGST is used when
    // neither of them is above zero. With no tax at all the field stays empty, and a computed
    // total gets no confidence entry.
    if (!record.totalTaxAmount) {
        const double cgst = record.cgstAmount.value_or(0), sgst = record.sgstAmount.value_or(0), igst = record.igstAmount.value_or(0);
        if (cgst > 0 || sgst > 0)
            record.totalTaxAmount = cgst + sgst;
        else if (igst > 0)
            record.totalTaxAmount = igst;
        if (record.totalTaxAmount)
            log(QStringLiteral("--> total_tax_amount (computed): ") + QString::number(*record.totalTaxAmount, 'f', 2));
    }
}

// ---- step 4 ----

void PurchasePdfParserService::_extractLineItems(const QStringList& lines, const QStringList& lowerLines, PurchasePdfExtractedEntity& record)
{
    qsizetype header = -1;
    for (qsizetype i = 0; i < lowerLines.size() && header < 0; ++i) {
        // Two kinds of column are needed because a single word such as "total" or "service" is
        // common elsewhere. The excluded phrases keep footer text from passing as a header.
        if (!containsAny(lowerLines[i], kNotAHeader) && headerScore(lowerLines[i]) >= 2)
            header = i;
    }
    // Tried when no single line looks like a header. At least five lines must follow the title,
    // enough for the cells of a row. The size is signed, so on a very short bill the limit is
    // negative and the loop does not run.
    for (qsizetype i = 0; header < 0 && i < lowerLines.size() - 5; ++i) {
        if (isAnyOf(lowerLines[i], kVerticalHeader))
            header = i;
    }
    // A header on the last line has no rows below it.
    if (header < 0 || header == lines.size() - 1) {
        log(QStringLiteral("--> Table header line not found. Skipping line item extraction."));
        return;
    }
    log(QStringLiteral("--> Table header at line ") + QString::number(header) + QStringLiteral(": ") + lines[header]);
    const qsizetype start = header + 1;
    // Exclusive: the line that closes the table is not read as an item. Without such a line the
    // table runs to the end of the bill.
    qsizetype end = start;
    while (end < lines.size() && !containsAny(lowerLines[end], kEndOfItems))
        ++end;

    for (qsizetype i = start; i < end; ++i) {
        // Lines that do not make an item are passed over without ending the table.
        if (std::optional<PurchasePdfExtractedItem> item = singleLineItem(lines[i])) {
            record.items << *item;
            log(QStringLiteral("--> Extracted Single-Line Item #") + QString::number(record.items.size()) + QStringLiteral(": ") + item->itemName);
        }
    }
    // The second mode runs only when the first found nothing, so a row cannot be added by both.
    if (!record.items.isEmpty())
        return;

    log(QStringLiteral("--> Trying MODE 2: Vertical Sequential Multi-Line Item Parser..."));
    qsizetype i = start;
    while (i < end && isAnyOf(lowerLines[i].trimmed(), kColumnTitles))
        ++i;
    int expectedSerial = 1;
    // Empty until serial 1 turns up; lines before it belong to no row and are dropped.
    std::optional<QStringList> block;
    for (; i < end; ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // Serials must come in order from 1, which separates them from other whole numbers. In
        // "1", "Engine oil", "2", "Nos", "450.00", "900.00", "2", "Brake pad" the first 2 stays in
        // row one because "Nos" follows it, and the second 2 opens row two. A digit string too
        // long for the conversion gives 0 and matches no serial.
        if (digitsOnly().match(line).hasMatch() && line.toLongLong() == expectedSerial && !isQuantityOfOpenRow(block, lines, i, end)) {
            if (block && !block->isEmpty())
                _parseMultiLineItemBlock(*block, record);
            // The serial itself is the first line of the block, which the size checks on a block
            // count on.
            block = QStringList{line};
            ++expectedSerial;
        } else if (block) {
            block->append(line);
        }
    }
    // The last row has no following serial to close it, so it is handed over here.
    if (block && !block->isEmpty())
        _parseMultiLineItemBlock(*block, record);
}

void PurchasePdfParserService::_parseMultiLineItemBlock(const QStringList& block, PurchasePdfExtractedEntity& record)
{
    // A usable row has its serial, a name and at least one more cell.
    if (block.size() < 3)
        return;
    std::optional<QString> name;
    std::optional<QString> hsn;
    QList<double> numbers;
    // For "1", "Engine oil", "2710", "2", "Nos", "450.00", "900.00" the 1 is skipped as serial,
    // 2710 becomes the HSN, "Nos" is left out, and the figures are 2, 450 and 900.
    for (const QString& raw : block) {
        const QString line = raw.trimmed();
        const QString lower = line.toLower();
        // The serial and small quantities written before the name.
        if (!name && digitsOnly().match(line).hasMatch() && line.toLongLong() < 50)
            continue;
        if (kUnitKeywords.contains(lower))
            continue;
        bool isNumber = false;
        const double value = QLocale::c().toDouble(QString(line).remove(QLatin1Char(',')), &isNumber);
        if (isNumber && !line.contains(QLatin1Char(':')) && !line.contains(QLatin1Char('/'))) {
            // The first bare number of four to eight digits is taken as the HSN and kept as text,
            // so leading zeros survive. Later ones are figures.
            if (!hsn && hsnPattern().match(line).hasMatch())
                hsn = line;
            else
                numbers << value;
            continue;
        }
        // The first suitable text line is the name; further text lines of the row are ignored.
        if (!name && line.size() >= 3 && !_isKeywordLine(lower))
            name = line;
    }
    // A row without a name is dropped, whatever figures it has.
    if (!name)
        return;
    PurchasePdfExtractedItem item{.itemName = *name, .hsnSac = hsn, .cgstAmount = 0.0, .sgstAmount = 0.0};
    const qsizetype n = numbers.size();
    // The count of figures decides what each one means. With 2, 450, 900, 81, 81, 1062 the
    // quantity is 2, the rate 450 and the taxable amount 900; the fourth figure, 81, goes to both
    // CGST and SGST, and the last is the total.
    if (n >= 5) {
        item.quantity = numbers.at(0);
        item.rate = numbers.at(1);
        item.taxableAmount = numbers.at(2);
        item.cgstAmount = item.sgstAmount = numbers.at(3);
        item.totalAmount = numbers.last();
    } else if (n >= 3) {
        // Three or four figures carry no tax. With 2, 450, 900 the last figure is both taxable
        // amount and total; with 2, 450, 900, 1062 the total is 1062.
        item.quantity = numbers.at(0);
        item.rate = numbers.at(1);
        item.taxableAmount = numbers.at(2);
        item.totalAmount = numbers.last();
    } else if (n == 2) {
        // Two figures are a rate and an amount; the quantity keeps the item's default.
        item.rate = numbers.at(0);
        item.taxableAmount = item.totalAmount = numbers.at(1);
    } else if (n == 1) {
        item.rate = item.taxableAmount = item.totalAmount = numbers.at(0);
    }
    // A named row without figures is added too, with the item's default amounts.
    record.items << item;
    log(QStringLiteral("--> Extracted Multi-Line Item #") + QString::number(record.items.size()) + QStringLiteral(": ") + item.itemName);
}

// ---- validation ----

void PurchasePdfParserService::_validateExtractedData(PurchasePdfExtractedEntity& record)
{
    // Absent and empty are treated alike. The warnings do not stop the import; they travel with
    // the record.
    if (record.invoiceNumber.value_or(QString()).isEmpty())
        record.warnings << QStringLiteral("Invoice / Bill Number could not be detected.");
    if (!record.invoiceDate)
        record.warnings << QStringLiteral("Invoice / Bill Date could not be detected.");
    if (record.supplierName.value_or(QString()).isEmpty())
        record.warnings << QStringLiteral("Supplier details could not be detected.");
    // The sum can be checked only when both figures were found. Other missing parts count as 0.
    if (record.grandTotal && record.taxableAmount) {
        // Taxable 900 plus CGST 81 and SGST 81, without discount or round-off, gives 1062. The
        // separate taxes are added here, not totalTaxAmount.
        const double computed = *record.taxableAmount + record.cgstAmount.value_or(0) + record.sgstAmount.value_or(0) + record.igstAmount.value_or(0) -
                                record.discountAmount.value_or(0) + record.roundOff.value_or(0);
        // A difference of up to 2 either way is accepted: against 1062, a printed 1063.50 passes
        // and 1065 gives the warning. The unrounded sum is compared; rounding is for the message
        // only.
        if (std::abs(computed - *record.grandTotal) > 2) {
            record.warnings << QStringLiteral("Total Mismatch Warning: Extracted Grand Total (₹") + shortestDecimal(*record.grandTotal) +
                                   QStringLiteral(") does not match computed sum (₹") + QString::number(bx::round2(computed), 'f', 2) + QStringLiteral(").");
        }
    }
}
