// The bill reader: the record's JSON form, the PDF text reader's limits, the amount and date
// readings, the supplier, invoice and amount steps on a bill made with QPdfWriter, the total
// check, the line-item table in both shapes, and the debug log kept out of release builds.

#include "app/core/logger_helper.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_keyword_rules.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_parser_service.h"
#include "tests/account_entry/pdf_import_test_support.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

namespace pdf_parser_test {

using namespace pdf_import_test;
using Parser = PurchasePdfParserService;
using Rules = PurchasePdfKeywordRules;

// Enters the parser after the PDF has been read, so layout and text extraction play no part and
// the lines arrive exactly as written.
PurchasePdfExtractedEntity parsedText(const QStringList& lines)
{
    PurchasePdfExtractedEntity record;
    record.rawText = lines.join(QLatin1Char('\n'));
    Parser::_parseText(record);
    return record;
}

// Takes the whole path: the lines are drawn into a PDF, read back by the text reader and parsed.
// run() waits for the task and returns its record.
PurchasePdfExtractedEntity parsedPdf(const QStringList& lines) { return bx::test::run(Parser::parsePdfBytes(billPdf(lines))); }

// ---- the record ----

TEST(PdfBillRecord, AFreshRecordAndADateSerialiseAsTheirKeysSay)
{
    PurchasePdfExtractedEntity record;
    // An ordered_json keeps keys in the order they were written, so the comparison below fixes the
    // order of the keys as well as their names.
    const nlohmann::ordered_json json = record.toJson();
    ASSERT_EQ(json.size(), 25u);
    const std::vector<std::string> keys{"supplier_name", "supplier_gst_number", "supplier_mobile", "supplier_email", "supplier_address", "invoice_number",
                                        "invoice_date",  "due_date",            "po_number",       "place_of_supply", "state",            "gst_type",
                                        "taxable_amount", "discount_amount",    "cgst_amount",     "sgst_amount",     "igst_amount",      "total_tax_amount",
                                        "round_off",     "grand_total",         "items",           "raw_text",        "confidence_map",   "warnings",
                                        "is_scanned_pdf"};
    std::vector<std::string> written;
    for (auto it = json.begin(); it != json.end(); ++it)
        written.push_back(it.key());
    EXPECT_EQ(written, keys);
    // Unset fields are written as null and not left out. The lists, the map, the raw text and the
    // scanned flag have empty or false values instead.
    for (const std::string& key : keys) {
        if (key == "items" || key == "warnings")
            EXPECT_EQ(json[key], nlohmann::ordered_json::array()) << key;
        else if (key == "confidence_map")
            EXPECT_EQ(json[key], nlohmann::ordered_json::object());
        else if (key == "raw_text")
            EXPECT_EQ(json[key], "");
        else if (key == "is_scanned_pdf")
            EXPECT_EQ(json[key], false);
        else
            EXPECT_TRUE(json[key].is_null()) << key;
    }

    record.invoiceDate = QDate(2024, 1, 5);
    record.items << PurchasePdfExtractedItem{.itemName = QStringLiteral("Bearing"), .quantity = 2, .rate = 100, .taxableAmount = 200, .totalAmount = 200};
    const nlohmann::ordered_json dated = record.toJson();
    // A date without a time is written as midnight, with milliseconds and no time zone.
    EXPECT_EQ(dated["invoice_date"], "2024-01-05T00:00:00.000");
    ASSERT_EQ(dated["items"].size(), 1u);
    EXPECT_EQ(dated["items"][0].size(), 12u);
    EXPECT_EQ(dated["items"][0]["item_name"], "Bearing");
    EXPECT_EQ(dated["items"][0]["quantity"], 2.0);
    // An item follows the same rule as the record: its 12 keys are present, and an unset code is
    // null.
    EXPECT_TRUE(dated["items"][0]["hsn_sac"].is_null());
}

// ---- the reader ----

TEST(PdfTextReaderLimits, ABillAbove20MbIsRefusedUnreadAndLongLinesAreCut)
{
    FakePdfTextReader reader;
    // The first line is 1,000 characters over the cut at 4,000. The line break keeps its CR and
    // LF, and the short second line comes through whole, so the cut is made per line and not on
    // the text.
    reader.text = QString(5000, QLatin1Char('a')) + QStringLiteral("\r\nshort");
    const QString cut = bx::test::run(bx::PdfTextReader::readText(QByteArray("%PDF")));
    EXPECT_EQ(cut, QString(4000, QLatin1Char('a')) + QStringLiteral("\r\nshort"));

    // One byte above the limit is the smallest size that is refused. The result is an ordinary
    // record with a warning, and the read count stays at the 1 left by the call above.
    const PurchasePdfExtractedEntity big = bx::test::run(Parser::parsePdfBytes(QByteArray(bx::PdfTextReader::kMaxBytes + 1, 'x')));
    EXPECT_EQ(reader.reads, 1) << "the big file never reached the reader";
    EXPECT_EQ(big.warnings, QStringList{Parser::kUnreadableWarning});
    EXPECT_FALSE(big.isScannedPdf);
}

// The real reader gets these bytes. The caller receives a record with one warning and no text, so
// it needs no error handling of its own for a broken file.
TEST(PdfTextReaderLimits, BytesThatAreNoPdfGiveTheWarningAndNoFailure)
{
    const PurchasePdfExtractedEntity record = bx::test::run(Parser::parsePdfBytes(QByteArray("this is not a PDF at all, only text")));
    EXPECT_EQ(record.warnings, QStringList{Parser::kUnreadableWarning});
    EXPECT_EQ(record.rawText, QString());
}

// ---- readings ----

TEST(PdfBillReadings, AmountsOfTokensAndLines)
{
    struct Case {
        const char* line;
        QStringList following;
        std::optional<double> amount;
    };
    // When a line holds several amounts, the last one counts: the CGST line has 10,000.00, 9% and
    // 900.00 and gives 900. The lines below are consulted for a label that has no amount beside
    // it.
    const Case cases[] = {
        {"Grand Total ₹ 1,180.50", {}, 1180.50},
        {"Paid Rs.500", {}, 500},
        {"Taxable Value 10,000.00 CGST 9% 900.00", {}, 900.00},
        {"Total:1,000.00", {}, 1000.00},                          // against its label: the pattern
        {"Grand Total", {QStringLiteral("₹ 2,360.00 only")}, 2360}, // on the line below
        {"Due on 01/02/2024 or 15.5", {}, 15.5},                   // a date is no candidate
        {"Total", {}, std::nullopt},
    };
    // The rupee sign takes several bytes, so these lines are decoded as UTF-8; the tables of plain
    // ASCII text use Latin-1.
    for (const Case& k : cases)
        EXPECT_EQ(Parser::_extractAmountFromLine(QString::fromUtf8(k.line), k.following), k.amount) << k.line;
    EXPECT_EQ(Rules::cleanCurrencyText(QStringLiteral("Rs.500")), QStringLiteral("500"));
    // A symbol without digits gives no number, which keeps it apart from an amount of 0.
    EXPECT_EQ(Rules::numberOf(QStringLiteral("₹")), std::nullopt);
}

TEST(PdfBillReadings, DatesInRangeTwoDigitYearsAndMonthNames)
{
    struct Case {
        const char* line;
        std::optional<QDate> date;
    };
    // Numeric dates are read day first, so 05/01/2024 is 5 January, while a leading four-digit
    // year is read as year, month, day. Two-digit years land in this century, 24 becoming 2024. An
    // impossible day or month gives no date instead of rolling over to a neighbouring one.
    const Case cases[] = {
        {"Invoice Date: 05/01/2024", QDate(2024, 1, 5)},
        {"31/02/2024", std::nullopt},  // no 31 February, and no 2 March either
        {"Dated 05/01/24", QDate(2024, 1, 5)},
        {"Date: 05-Jan-2024", QDate(2024, 1, 5)},
        {"on 5.January.2024", QDate(2024, 1, 5)},
        {"2024-01-05", QDate(2024, 1, 5)},
        {"5/1/2024", QDate(2024, 1, 5)},
        {"13/13/2024", std::nullopt},
        {"no date here", std::nullopt},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Parser::_extractDateFromLine(QString::fromLatin1(k.line)), k.date) << k.line;
}

// ---- the steps on a real PDF ----

const QStringList kBill{QStringLiteral("TAX INVOICE"),
                        QStringLiteral("Sold By: Shree Ganesh Auto Parts"),
                        QStringLiteral("GSTIN: 27ABCDE1234F1Z5"),
                        QStringLiteral("Phone: 9876543210 Email: sales@ganesh.example"),
                        QStringLiteral("Bill To: City Motors"),
                        QStringLiteral("GSTIN: 29PQRST5678K1Z2"),
                        QStringLiteral("Invoice No: 7"),
                        QStringLiteral("INV-2024-001"),
                        QStringLiteral("Invoice Date: 05/01/2024"),
                        QStringLiteral("Description Qty Rate Amount"),
                        QStringLiteral("Brake Pad 2 5,000.00 10,000.00"),
                        QStringLiteral("Taxable Value 10,000.00"),
                        QStringLiteral("CGST 900.00"),
                        QStringLiteral("SGST 900.00"),
                        QStringLiteral("Total 10,000.00"),
                        QStringLiteral("Grand Total 11,800.00")};

// Follows one bill through the steps together, where a line meant for one step could mislead
// another: two GSTINs, a Total above the Grand Total, and an invoice number that sits on the line
// below its label.
TEST(PdfBillParser, ABillMadeWithQPdfWriterReadsEndToEnd)
{
    const PurchasePdfExtractedEntity bill = parsedPdf(kBill);
    ASSERT_FALSE(bill.isScannedPdf) << bill.rawText.toStdString();
    EXPECT_EQ(bill.supplierGstNumber, QStringLiteral("27ABCDE1234F1Z5")) << "the seller's, above the buyer's";
    EXPECT_EQ(bill.confidenceOf(QStringLiteral("supplier_gst_number")), 0.95);
    EXPECT_EQ(bill.supplierName, QStringLiteral("Shree Ganesh Auto Parts"));
    EXPECT_EQ(bill.confidenceOf(QStringLiteral("supplier_name")), 0.85);
    EXPECT_EQ(bill.supplierMobile, QStringLiteral("9876543210"));
    EXPECT_EQ(bill.supplierEmail, QStringLiteral("sales@ganesh.example"));
    EXPECT_EQ(bill.invoiceNumber, QStringLiteral("INV-2024-001")) << "one character after the keyword: the next line";
    // Lower than the 0.9 given to a number found beside its label, because this one was taken from
    // the following line.
    EXPECT_EQ(bill.confidenceOf(QStringLiteral("invoice_number")), 0.75);
    EXPECT_EQ(bill.invoiceDate, QDate(2024, 1, 5));
    EXPECT_EQ(bill.confidenceOf(QStringLiteral("invoice_date")), 0.9);
    EXPECT_EQ(bill.grandTotal, 11800.0) << "the lower line wins over Total 10,000.00";
    EXPECT_EQ(bill.taxableAmount, 10000.0);
    EXPECT_EQ(bill.cgstAmount, 900.0);
    EXPECT_EQ(bill.sgstAmount, 900.0);
    // No line of the bill states the total tax; it is the sum 900 + 900.
    EXPECT_EQ(bill.totalTaxAmount, 1800.0);
    EXPECT_FALSE(bill.confidenceMap.contains(QStringLiteral("total_tax_amount"))) << "a computed total tax has no confidence";
    EXPECT_EQ(bill.gstType, QStringLiteral("GST"));
    // 10,000 + 900 + 900 = 11,800 matches the grand total, and number, date and supplier were
    // found, so validation has nothing to report.
    EXPECT_TRUE(bill.warnings.isEmpty()) << bill.warnings.join(QStringLiteral(" | ")).toStdString();
    // The table ends at the Taxable Value line, so the tax and total lines below it do not become
    // items although they also hold a name and an amount.
    ASSERT_EQ(bill.items.size(), 1);
    EXPECT_EQ(bill.items[0].itemName, QStringLiteral("Brake Pad"));
    EXPECT_EQ(bill.items[0].quantity, 2.0);
    EXPECT_EQ(bill.items[0].rate, 5000.0);
    EXPECT_EQ(bill.items[0].totalAmount, 10000.0);

    // The same bill with its tax as a single IGST line: CGST is removed and SGST replaced, so the
    // total tax stays 1,800 and the GST type is what changes.
    QStringList igstBill = kBill;
    igstBill.removeAll(QStringLiteral("CGST 900.00"));
    igstBill.replace(igstBill.indexOf(QStringLiteral("SGST 900.00")), QStringLiteral("IGST 1,800.00"));
    const PurchasePdfExtractedEntity igst = parsedText(igstBill);
    EXPECT_EQ(igst.totalTaxAmount, 1800.0);
    EXPECT_EQ(igst.gstType, QStringLiteral("IGST"));
}

TEST(PdfBillParser, AScannedBillHasOneWarningAndNothingElse)
{
    // A PDF with one word in it. The text is kept in the record, but the extraction and validation
    // steps leave no trace: no GST type, no confidences, and none of the warnings about missing
    // fields.
    const PurchasePdfExtractedEntity scanned = parsedPdf({QStringLiteral("Invoice")});
    EXPECT_TRUE(scanned.isScannedPdf);
    EXPECT_EQ(scanned.rawText.trimmed(), QStringLiteral("Invoice"));
    EXPECT_EQ(scanned.warnings, QStringList{Parser::kScannedWarning});
    EXPECT_FALSE(scanned.gstType.has_value());
    EXPECT_TRUE(scanned.confidenceMap.isEmpty());
}

TEST(PdfBillParser, SupplierAndDateFallbacks)
{
    // AB is too short to be accepted as a name, so the line below the label is used, with 0.75
    // instead of the 0.85 for a name beside its label.
    const PurchasePdfExtractedEntity next = parsedText({QStringLiteral("Supplier: AB"), QStringLiteral("Kumar Spares and Tools"),
                                                        QStringLiteral("Bill No: KS-19"), QStringLiteral("Paid on 02/03/2024 by cash")});
    EXPECT_EQ(next.supplierName, QStringLiteral("Kumar Spares and Tools"));
    EXPECT_EQ(next.confidenceOf(QStringLiteral("supplier_name")), 0.75);
    EXPECT_FALSE(next.supplierGstNumber.has_value());
    EXPECT_EQ(next.confidenceOf(QStringLiteral("supplier_gst_number")), 0.0) << "written as 0.0 when no GSTIN is found";
    EXPECT_EQ(next.invoiceNumber, QStringLiteral("KS-19"));
    EXPECT_EQ(next.confidenceOf(QStringLiteral("invoice_number")), 0.9);
    // Read day first, 02/03/2024 is 2 March. A date found without a label gets 0.5, against 0.9
    // for a labelled one.
    EXPECT_EQ(next.invoiceDate, QDate(2024, 3, 2)) << "no date keyword: the first date of the bill";
    EXPECT_EQ(next.confidenceOf(QStringLiteral("invoice_date")), 0.5);

    // Without a supplier label the first line that can be a name is guessed. The heading TAX
    // INVOICE is passed over, and the low 0.6 marks the result as a guess; it still counts as a
    // supplier, so validation warns about the number and the date alone.
    const PurchasePdfExtractedEntity top = parsedText({QStringLiteral("TAX INVOICE"), QStringLiteral("Balaji Lubricants"), QStringLiteral("Nothing else here")});
    EXPECT_EQ(top.supplierName, QStringLiteral("Balaji Lubricants"));
    EXPECT_EQ(top.confidenceOf(QStringLiteral("supplier_name")), 0.6);
    EXPECT_EQ(top.warnings, (QStringList{QStringLiteral("Invoice / Bill Number could not be detected."), QStringLiteral("Invoice / Bill Date could not be detected.")}));
}

TEST(PdfBillParser, TheTotalCheckAllowsTwoEitherWay)
{
    struct Case {
        double grandTotal;
        std::optional<QString> warning;
    };
    // The computed sum is 10,000 + 900 + 900 = 11,800. A difference of exactly 2 is accepted in
    // both directions and 2.01 is not. In the message the extracted total keeps its own decimals,
    // at least one (11805.0), while the computed sum has two.
    const Case cases[] = {
        {11800, std::nullopt},
        {11802, std::nullopt},
        {11798, std::nullopt},
        {11802.01, QStringLiteral("Total Mismatch Warning: Extracted Grand Total (₹11802.01) does not match computed sum (₹11800.00).")},
        {11805, QStringLiteral("Total Mismatch Warning: Extracted Grand Total (₹11805.0) does not match computed sum (₹11800.00).")},
        {11797.5, QStringLiteral("Total Mismatch Warning: Extracted Grand Total (₹11797.5) does not match computed sum (₹11800.00).")},
    };
    for (const Case& k : cases) {
        PurchasePdfExtractedEntity r;
        // Number, date and supplier are filled in so that the total is the one thing left to warn
        // about, and the whole warning list can be compared.
        r.invoiceNumber = QStringLiteral("INV-1");
        r.invoiceDate = QDate(2024, 1, 5);
        r.supplierName = QStringLiteral("Shree Ganesh Auto Parts");
        r.taxableAmount = 10000;
        r.cgstAmount = 900;
        r.sgstAmount = 900;
        r.grandTotal = k.grandTotal;
        Parser::_validateExtractedData(r);
        EXPECT_EQ(r.warnings, k.warning ? QStringList{*k.warning} : QStringList()) << k.grandTotal;
    }
    // With no amounts read there is no mismatch warning; the three missing fields are reported in
    // this order.
    PurchasePdfExtractedEntity none;
    Parser::_validateExtractedData(none);
    EXPECT_EQ(none.warnings, (QStringList{QStringLiteral("Invoice / Bill Number could not be detected."), QStringLiteral("Invoice / Bill Date could not be detected."),
                                          QStringLiteral("Supplier details could not be detected.")}));
}

// ---- line items ----

QList<PurchasePdfExtractedItem> itemsOf(const QStringList& lines)
{
    PurchasePdfExtractedEntity record;
    // The extraction takes the lines twice, as written and in lower case, and both lists must have
    // the same line at the same index.
    QStringList lower;
    for (const QString& line : lines)
        lower << line.toLower();
    // Calls the table step by itself, so the record holds nothing from the other steps and a
    // missing item points to this one.
    Parser::_extractLineItems(lines, lower, record);
    return record.items;
}

TEST(PdfBillLineItems, WhichLinesStartTheTable)
{
    // The same row follows each header, so the number of items shows whether that header opened
    // the table.
    const QString row = QStringLiteral("Bearing 9,500.00");
    struct Case {
        const char* header;
        bool starts;
    };
    // Two column words are enough, as in Item Total, but Total alone is not. The terms line
    // contains Item and Qty and still must not open a table.
    for (const Case& k : {Case{"Description Qty Rate Amount", true}, Case{"Item Total", true}, Case{"Total", false},
                          Case{"Terms and Conditions - Item Qty", false}}) {
        const QList<PurchasePdfExtractedItem> items = itemsOf({QString::fromLatin1(k.header), row});
        EXPECT_EQ(items.size(), k.starts ? 1 : 0) << k.header;
    }
    // Rows end at the first end word: the totals are no items.
    const QList<PurchasePdfExtractedItem> items =
        itemsOf({QStringLiteral("Description Qty Rate Amount"), row, QStringLiteral("Sub Total 9,500.00"), QStringLiteral("Freight Charges 200.00")});
    // Freight Charges 200.00 has the shape of a valid row, so a single item shows that reading
    // stopped at Sub Total and did not merely skip that line.
    ASSERT_EQ(items.size(), 1);
}

TEST(PdfBillLineItems, RowsOnOneLine)
{
    struct Case {
        const char* row;
        std::optional<QString> name;
        double quantity, rate, total;
    };
    // The count of trailing numbers decides their meaning. One is the total, with quantity 1 and
    // the rate equal to it. Two are rate and total, with the quantity left at 1 and not worked out
    // as 900 / 450. Three are quantity, rate and total, as in 3 x 120 = 360.
    const Case cases[] = {
        {"Bearing 9,500.00", QStringLiteral("Bearing"), 1, 9500, 9500},
        {"Clutch Plate 450.00 900.00", QStringLiteral("Clutch Plate"), 1, 450, 900},
        {"Oil Filter 3 120.00 360.00", QStringLiteral("Oil Filter"), 3, 120, 360},
        // The serial of a row of four numbers is no quantity.
        {"1 Bearing 2 100.00 200.00", QStringLiteral("Bearing"), 2, 100, 200},
        {"01-04-2024 Bearing", std::nullopt, 0, 0, 0},
        {"Total 500.00", std::nullopt, 0, 0, 0},  // a keyword line is no name
        {"AB 12", std::nullopt, 0, 0, 0},         // a name needs three characters
    };
    for (const Case& k : cases) {
        const QList<PurchasePdfExtractedItem> items = itemsOf({QStringLiteral("Description Qty Rate Amount"), QString::fromLatin1(k.row)});
        // A row without an expected name must give no item; its zeros are fillers and are not
        // compared.
        if (!k.name) {
            EXPECT_TRUE(items.isEmpty()) << k.row;
            continue;
        }
        ASSERT_EQ(items.size(), 1) << k.row;
        EXPECT_EQ(items[0].itemName, *k.name) << k.row;
        EXPECT_EQ(items[0].quantity, k.quantity) << k.row;
        EXPECT_EQ(items[0].rate, k.rate) << k.row;
        // Rows on one line carry no tax columns, so the taxable amount equals the total and the
        // tax stays unset, not zero.
        EXPECT_EQ(items[0].taxableAmount, k.total) << k.row;
        EXPECT_EQ(items[0].totalAmount, k.total) << k.row;
        EXPECT_FALSE(items[0].cgstAmount.has_value()) << k.row;
    }
}

TEST(PdfBillLineItems, RowsOfOneCellPerLineBySerial)
{
    // Some PDFs yield their table one cell per line. The header is then spread over several lines
    // too, and rows have to be put together from single cells.
    const QStringList head{QStringLiteral("Sr"), QStringLiteral("Description"), QStringLiteral("HSN"), QStringLiteral("Qty"), QStringLiteral("Unit"),
                           QStringLiteral("Rate"), QStringLiteral("Total")};
    // A serial opens each block. The quantity of the first row is also 2, the serial due next, yet
    // it has to stay in that row, or the row would lose its rate of 450 and its total of 900.
    const QStringList rows{QStringLiteral("1"), QStringLiteral("Brake pad"), QStringLiteral("8708"), QStringLiteral("2"), QStringLiteral("Nos"),
                           QStringLiteral("450.00"), QStringLiteral("900.00"), QStringLiteral("2"), QStringLiteral("Oil"),
                           QStringLiteral("3"), QStringLiteral("Engine Oil Can"), QStringLiteral("4"), QStringLiteral("Ltr"), QStringLiteral("350.00"),
                           QStringLiteral("1,400.00"), QStringLiteral("126.00"), QStringLiteral("1,652.00")};
    // The foot begins with an end word, so neither 2,300.00 nor the 1234 of the account line may
    // be taken for a figure of the last row.
    const QStringList foot{QStringLiteral("Taxable Value 2,300.00"), QStringLiteral("Bank Details"), QStringLiteral("A/c 1234"),
                           QStringLiteral("IFSC X"), QStringLiteral("Thank you"), QStringLiteral("Signatory")};
    const QList<PurchasePdfExtractedItem> items = itemsOf(head + rows + foot);
    ASSERT_EQ(items.size(), 2) << "the block 2, Oil holds two lines and gives no item";
    EXPECT_EQ(items[0].itemName, QStringLiteral("Brake pad"));
    EXPECT_EQ(items[0].hsnSac, QStringLiteral("8708"));
    EXPECT_EQ(items[0].quantity, 2.0);
    EXPECT_EQ(items[0].rate, 450.0);
    EXPECT_EQ(items[0].taxableAmount, 900.0);
    EXPECT_EQ(items[0].totalAmount, 900.0);
    // Rows read cell by cell have their tax written as 0 when the block has no tax figure, whereas
    // rows on one line leave it unset.
    EXPECT_EQ(items[0].cgstAmount, 0.0);
    // Five numbers: quantity, rate, taxable, each tax, total.
    EXPECT_EQ(items[1].itemName, QStringLiteral("Engine Oil Can"));
    EXPECT_EQ(items[1].quantity, 4.0);
    EXPECT_EQ(items[1].rate, 350.0);
    EXPECT_EQ(items[1].taxableAmount, 1400.0);
    // The five numbers are 4, 350, 1,400, 126 and 1,652. The single tax figure stands for CGST and
    // for SGST, which fits the total: 1,400 + 126 + 126 = 1,652.
    EXPECT_EQ(items[1].cgstAmount, 126.0);
    EXPECT_EQ(items[1].sgstAmount, 126.0);
    EXPECT_EQ(items[1].totalAmount, 1652.0);
    // The cell after the name is the quantity 4, which is not taken for an HSN code as 8708 was in
    // the first row.
    EXPECT_FALSE(items[1].hsnSac.has_value());

    EXPECT_TRUE(itemsOf({QStringLiteral("Some heading"), QStringLiteral("Bearing 9,500.00")}).isEmpty()) << "no header, no items";
}

// ---- the log ----

TEST(PdfBillParser, TheBillsTextReachesTheLogOfDebugBuildsOnly)
{
    {
        // The braces end this capture before the release one starts, so each capture sees the log
        // of its own parse.
        AppLogger::Capture debug(AppLogger::Capture::Build::Debug);
        parsedText(kBill);
        EXPECT_TRUE(debug.all().contains(QStringLiteral("sales@ganesh.example")));
        EXPECT_TRUE(debug.all().contains(QStringLiteral("--- STEP 4: Extracting Line Items ---")));
    }
    AppLogger::Capture release(AppLogger::Capture::Build::Release);
    const PurchasePdfExtractedEntity bill = parsedText(kBill);
    EXPECT_EQ(bill.supplierEmail, QStringLiteral("sales@ganesh.example")) << "the log has no effect on the result";
    // Both strings are in kBill and the parser reads both, so their absence shows that the bill's
    // text was held back, not that it was never found.
    EXPECT_FALSE(release.all().contains(QStringLiteral("9876543210")));
    EXPECT_FALSE(release.all().contains(QStringLiteral("sales@ganesh.example")));
}

} // namespace pdf_parser_test
