// The bill import as a user meets it: the "Upload PDF Bill" button on a purchase list page,
// the file picker (a fake), the review sheet with its badges and warnings, and the purchase
// form it opens, inline on a wide list or as a page.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_import_button.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_parser_service.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_review_sheet.h"
#include "tests/account_entry/entry_form_screen_support.h"
#include "tests/account_entry/pdf_import_test_support.h"
#include "tests/support/api_test_fixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace pdf_flow_test {

using namespace entry_form_test;
using namespace pdf_import_test;
using bx::test::waitUntil;
using Flow = PurchasePdfImportController;

// The figures agree with one another: the rows give 1,000.00 + 180.00 = 1,180.00, and 1,180.00 +
// 106.20 + 106.20 = 1,392.40. Change one amount and the others have to follow, or the total check
// adds a mismatch warning to the sheet.
const QString kBillText = QStringLiteral(
    "TAX INVOICE\nSold By: Shree Ganesh Auto Parts\nGSTIN: 27ABCDE1234F1Z5\nInvoice No: SGA/118\nInvoice Date: 05/01/2024\n"
    "Description Qty Rate Amount\nBrake Pad 2 500.00 1,000.00\nOil Filter 1 180.00 180.00\nTaxable Value 1,180.00\nCGST 106.20\nSGST 106.20\n"
    "Grand Total 1,392.40");

// A purchase list page: the button and the panel a wide list shows forms in.
struct ListPage {
    // Raw pointers into the widget tree of the current host; they dangle once the host is replaced
    // or the page is closed.
    QWidget* page = nullptr;
    PurchasePdfImportButton* button = nullptr;
    QWidget* panel = nullptr;
};

// Tests steer the fake picker through picked and pickFails, which pick() reads at the moment of
// the press, so they can be changed between two presses of the same test.
class PdfImportFlowTest : public EntryFormScreenTest {
protected:
    void SetUp() override
    {
        EntryFormScreenTest::SetUp();
        // The purchase list is answered with a success and no rows, so the page tests can count
        // the requests made to this path.
        server.reply("POST", "purchase_list", FakeReply::json(R"({"status":1,"data":[]})"));
        ASSERT_TRUE(dir.isValid());
        // The lambda is no coroutine itself. It hands over the task of the member function pick(),
        // so the task depends on the fixture and not on the lambda's own captures staying alive.
        FilePickHelper::setPicker([this](QWidget*, PickKind kind) -> QCoro::Task<std::optional<QString>> { return pick(kind); });
        purchase = controllerOf<PurchaseEntryController>(QStringLiteral("Purchase"));
    }
    void TearDown() override
    {
        // The installed picker holds a pointer to this fixture, so it is taken out before the
        // fixture goes away; otherwise a later pick would call into a destroyed object.
        FilePickHelper::setPicker({});
        EntryFormScreenTest::TearDown();
    }

    QCoro::Task<std::optional<QString>> pick(PickKind kind)
    {
        // Counted before the failure branch, so a press whose picker throws still counts as a
        // pick. The co_return below makes the whole function a coroutine, which means the
        // exception travels inside the task and surfaces where the task is awaited.
        ++picks;
        pickedKinds << kind;
        if (pickFails)
            throw std::runtime_error("the picker broke");
        // A copy: the returned value is moved from.
        std::optional<QString> chosen = picked;
        co_return chosen;
    }

    // Writes the bytes into the temporary directory and returns the path. The file is closed when
    // the local QFile is destroyed on return, so the caller finds the bytes on disk. Using a name
    // again truncates the earlier file.
    QString fileOf(const QByteArray& bytes, const char* name = "bill.pdf")
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Builds a new host with a home page and a list page on top of it. inline_ decides whether the
    // button gets a callback for showing forms in the panel; compact is passed straight to the
    // button and is not derived from the width here.
    ListPage openList(int width = 1280, bool inline_ = true, bool compact = false)
    {
        host = std::make_unique<feature_test::ScreenHost>(QSize(width, 800));
        // The home page gives the list something to go back to, which the test that closes the
        // list during a read depends on.
        host->push([] { return new QWidget; }, QStringLiteral("/home"));
        ListPage list;
        // Captures the fixture and reads its panel when a form is shown, because the panel does
        // not exist yet at this point; the page builder below creates it.
        const auto showForm = [this](QWidget* form) {
            // Recorded so that a test can tell a form shown in the panel from one pushed as a
            // page: after a page push this list stays empty.
            inlineForms << form;
            panel->layout()->addWidget(form);
        };
        // The builder captures the local list by reference and fills it in, so it has to run
        // before openList returns; kept for later, it would write to a dead local.
        host->push(
            [&list, this, inline_, compact, showForm] {
                auto* page = new QWidget;
                auto* column = new QVBoxLayout(page);
                // An empty ShowForm tells the button that the list has no place for inline forms.
                // The panel widget is created either way, so the callback alone makes the
                // difference.
                list.button = new PurchasePdfImportButton(
                    {.purchaseController = purchase, .onShowForm = inline_ ? Flow::ShowForm(showForm) : Flow::ShowForm(), .isCompact = compact}, page);
                column->addWidget(list.button, 0, Qt::AlignLeft);
                panel = new QWidget(page);
                panel->setObjectName(QStringLiteral("inlinePanel"));
                new QVBoxLayout(panel);
                column->addWidget(panel, 1);
                list.page = page;
                list.panel = panel;
                return page;
            },
            QStringLiteral("/purchaseEntry"));
        settle();
        return list;
    }

    // Clicks and lets the pending work run. The sheet or the form may still need longer, which is
    // why the tests follow a press with waitUntil before they use either.
    void press(PurchasePdfImportButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCoreApplication::processEvents();
        settle();
    }

    PurchasePdfReviewSheet* sheet() const { return host->visible<PurchasePdfReviewSheet>(QStringLiteral("purchasePdfReviewSheet")); }
    // Finds a form wherever it sits under the host, in the panel or on a page of its own. Hidden
    // forms are skipped, and null means that no form is on screen.
    GenericEntryFormScreen* shownForm() const
    {
        for (auto* f : host->findChildren<GenericEntryFormScreen*>())
            if (f->isVisible())
                return f;
        return nullptr;
    }
    std::optional<feature_test::Toast> toast() { return host->toast(); }

    QTemporaryDir dir;
    PurchaseEntryController* purchase = nullptr;
    // Empty is the answer of a user who cancels the picker; a path is the answer of one who
    // chooses a file, whether or not the file exists.
    std::optional<QString> picked;
    bool pickFails = false;
    int picks = 0;
    QList<PickKind> pickedKinds;
    QPointer<QWidget> panel;
    // Guarded pointers, so an entry turns null when its form is deleted. That is how a test sees
    // that the panel was really cleared and the form not just hidden.
    QList<QPointer<QWidget>> inlineForms;
};

// ---- the sheet on its own ----

QWidget* rowOf(QWidget* sheet, const QString& label)
{
    // Rows are matched on their label property, not on the text drawn, and the first match wins.
    for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("infoRow")))
        if (row->property("label").toString() == label)
            return row;
    return nullptr;
}
QString badgeOf(QWidget* sheet, const QString& label)
{
    // An empty result can mean no badge or no such row. The tests that expect no badge therefore
    // also check valueOf for the same label, which tells a missing row apart.
    QWidget* row = rowOf(sheet, label);
    QWidget* badge = row ? row->findChild<QWidget*>(QStringLiteral("autoFilledBadge")) : nullptr;
    return badge ? badge->property("badgeColor").toString() : QString();
}
QString valueOf(QWidget* sheet, const QString& label)
{
    QWidget* row = rowOf(sheet, label);
    auto* value = row ? row->findChild<QLabel*>(QStringLiteral("infoValue")) : nullptr;
    // The marker differs from any value a test expects, so a mistyped label fails instead of
    // passing as an empty field.
    return value ? value->property("value").toString() : QStringLiteral("<no row>");
}

TEST(PdfReviewSheet, BadgesFollowTheConfidenceAndMissingFieldsSayNotDetected)
{
    // The record mixes a low confidence (0.6), a high one (0.9), and fields with no confidence
    // entry, such as the grand total and the GST type, to show how the sheet treats each.
    PurchasePdfExtractedEntity guessed;
    guessed.supplierName = QStringLiteral("Balaji Lubricants");
    guessed.confidenceMap[QStringLiteral("supplier_name")] = 0.6;
    guessed.invoiceNumber = QStringLiteral("BL-1");
    guessed.confidenceMap[QStringLiteral("invoice_number")] = 0.9;
    guessed.grandTotal = 1180;
    guessed.items << PurchasePdfExtractedItem{.itemName = QStringLiteral("Gear Oil"), .quantity = 2, .rate = 590, .taxableAmount = 1180, .totalAmount = 1180};
    PurchasePdfReviewSheet sheet({.record = guessed});
    EXPECT_EQ(badgeOf(&sheet, QStringLiteral("Supplier Name")), QStringLiteral("orange")) << "0.6: the top-line guess";
    EXPECT_EQ(badgeOf(&sheet, QStringLiteral("Invoice / Bill No")), QStringLiteral("green"));
    EXPECT_EQ(badgeOf(&sheet, QStringLiteral("GST Type")), QStringLiteral("green"));
    EXPECT_EQ(valueOf(&sheet, QStringLiteral("GST Type")), QStringLiteral("GST")) << "the record has no GST type";
    EXPECT_EQ(valueOf(&sheet, QStringLiteral("Mobile / Email")), QStringLiteral("-- / --"));
    EXPECT_EQ(badgeOf(&sheet, QStringLiteral("Mobile / Email")), QString());
    EXPECT_EQ(valueOf(&sheet, QStringLiteral("Grand Total")), QStringLiteral("₹1180.00"));
    EXPECT_EQ(valueOf(&sheet, QStringLiteral("CGST Amount")), QStringLiteral("₹0.00"));
    EXPECT_EQ(badgeOf(&sheet, QStringLiteral("CGST Amount")), QString()) << "an amount not found has no badge";
    auto* figures = sheet.findChild<QLabel*>(QStringLiteral("lineItemFigures"));
    ASSERT_NE(figures, nullptr);
    // The quantity is printed with one decimal and the amount with two, so a quantity of 2 reads
    // 2.0.
    EXPECT_EQ(figures->text(), QStringLiteral("Qty: 2.0  |  ₹1180.00"));
    EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("reviewWarnings")), nullptr) << "no warnings, no box";

    // A copy with a higher supplier confidence and a GST type. Together with the 0.6 above, 0.85
    // turning green places the change of colour above 0.6 and no higher than 0.85.
    PurchasePdfExtractedEntity sure = guessed;
    sure.confidenceMap[QStringLiteral("supplier_name")] = 0.85;
    sure.gstType = QStringLiteral("IGST");
    PurchasePdfReviewSheet second({.record = sure});
    EXPECT_EQ(badgeOf(&second, QStringLiteral("Supplier Name")), QStringLiteral("green"));
    EXPECT_EQ(valueOf(&second, QStringLiteral("GST Type")), QStringLiteral("IGST"));

    PurchasePdfExtractedEntity empty;
    // The warnings come from the validation step, not from the sheet, so the blank record has to
    // pass through it first. With no number, date or supplier it gets three warnings; without
    // amounts there is no total to compare.
    PurchasePdfParserService::_validateExtractedData(empty);
    PurchasePdfReviewSheet blank({.record = empty});
    for (const char* label : {"Supplier Name", "Invoice / Bill No", "Invoice Date"}) {
        EXPECT_EQ(valueOf(&blank, QString::fromLatin1(label)), QStringLiteral("Not detected")) << label;
        EXPECT_EQ(badgeOf(&blank, QString::fromLatin1(label)), QString()) << label;
    }
    auto* title = blank.findChild<QLabel*>(QStringLiteral("reviewWarningsTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("PDF Parsing Warnings (3)"));
    EXPECT_EQ(blank.findChildren<QLabel*>(QStringLiteral("reviewWarning")).size(), 3);
    EXPECT_EQ(blank.findChildren<QLabel*>(QStringLiteral("reviewWarning")).value(0)->text(),
              QStringLiteral("• Invoice / Bill Number could not be detected."));
    auto* none = blank.findChild<QLabel*>(QStringLiteral("noLineItems"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("No line items parsed. Header totals will still be applied to form."));
}

// ---- the flow ----

TEST_F(PdfImportFlowTest, EnterOnTheSheetFillsTheFormInTheListsPanel)
{
    FakePdfTextReader reader;
    reader.text = kBillText;
    // The bytes need not be a real PDF: the fake reader answers with kBillText whatever it is
    // given, and lastBytes shows that the file's content reached it unchanged.
    picked = fileOf("%PDF-1.4 fake");
    ListPage list = openList();
    EXPECT_EQ(list.button->label(), QStringLiteral("Upload PDF Bill"));
    EXPECT_EQ(list.button->toolTip(), QStringLiteral("Upload PDF Bill to auto-fill Purchase Entry"));
    press(list.button);
    EXPECT_EQ(pickedKinds, QList<PickKind>{PickKind::Pdf});
    ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
    EXPECT_EQ(reader.lastBytes, QByteArray("%PDF-1.4 fake"));
    EXPECT_EQ(valueOf(sheet(), QStringLiteral("Invoice / Bill No")), QStringLiteral("SGA/118"));
    EXPECT_EQ(sheet()->findChildren<QWidget*>(QStringLiteral("lineItemCard")).size(), 2);
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-import/review-sheet-1280")).isEmpty());

    // The key goes to whichever widget has the focus once another frame has passed, so Return
    // opens the form only if the sheet gave the focus to its default button.
    nextFrame();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("openPurchaseFormButton")) << "the default action has the focus";
    QTest::keyClick(focused, Qt::Key_Return);
    settle();
    ASSERT_TRUE(waitUntil([&] { return shownForm() != nullptr; }));
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(toast(), (feature_test::Toast{feature_test::Toast::Kind::Success, Flow::kAutoFilled}));
    GenericEntryFormScreen* form = shownForm();
    ASSERT_EQ(inlineForms.size(), 1) << "wide, with a panel: inline";
    EXPECT_EQ(form, inlineForms.first().data());
    EXPECT_EQ(form->_screenTitle(), Flow::kImportTitle);
    settle();
    EXPECT_TRUE(purchase->isFromPdfImport.peek());
    EXPECT_EQ(purchase->docNumberController->text(), QStringLiteral("SGA/118"));
    EXPECT_EQ(purchase->selectedParty.peek()->companyName, QStringLiteral("Shree Ganesh Auto Parts"));
    EXPECT_EQ(form->partySearchController->text(), QStringLiteral("Shree Ganesh Auto Parts"));
    // The bill's two rows, Brake Pad and Oil Filter. This list page has the item picker in step
    // with the lines, unlike the mapping tests, where the picker stays empty.
    EXPECT_EQ(purchase->serviceSelectionController->selectedVehicleProducts.peek().size(), 2) << "the lines mirrored into the picker";
    EXPECT_DOUBLE_EQ(purchase->finalTotalAmount.peek(), 1392.40) << "the bill's own total";
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-import/filled-form-1280")).isEmpty());

    // Leaving the form resets the purchase and closes the panel.
    form->cancel();
    // Qt carries out deferred deletes from the event loop, so they are flushed before the guarded
    // pointer is checked. The raw form pointer must not be used after this line.
    feature_test::flushDeletes();
    EXPECT_TRUE(inlineForms.first().isNull());
    EXPECT_FALSE(purchase->isFromPdfImport.peek());
    EXPECT_FALSE(purchase->pdfExtractedData.has_value());
}

// The parameter chooses the way out of the sheet: true presses Escape, false clicks the barrier
// around it.
class PdfImportDismissTest : public PdfImportFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PdfImportDismissTest, ATapOutsideOrEscapeLeavesThePurchaseUntouched)
{
    FakePdfTextReader reader;
    reader.text = kBillText;
    picked = fileOf("%PDF");
    {
        const bool escape = GetParam();
        ListPage list = openList();
        // A witness for the reset: opening a form from the sheet clears the remark, so text that
        // is still here afterwards shows that dismissing the sheet started no new entry.
        purchase->remarkController->setText(QStringLiteral("typed before"));
        press(list.button);
        ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; })) << escape;
        if (escape) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QWidget* barrier = host->visible(QStringLiteral("dialogBarrier"));
            ASSERT_NE(barrier, nullptr);
            // A point near the barrier's top left corner, so that the click lands beside the sheet
            // and not on it.
            QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(4, 4));
        }
        feature_test::flushDeletes();
        ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; })) << escape;
        settle();
        EXPECT_EQ(shownForm(), nullptr) << escape;
        EXPECT_FALSE(purchase->isFromPdfImport.peek());
        EXPECT_EQ(purchase->remarkController->text(), QStringLiteral("typed before")) << "no reset";
        EXPECT_TRUE(purchase->items.peek().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(TapOrEscape, PdfImportDismissTest, ::testing::Values(false, true));

// Closing by the button is a choice to type the bill by hand, so it differs from tapping outside:
// the form opens under the manual title, and the remark typed before is cleared instead of kept.
TEST_F(PdfImportFlowTest, TheSheetsCloseButtonOpensTheEmptyFormLikeManualEntry)
{
    FakePdfTextReader reader;
    reader.text = kBillText;
    picked = fileOf("%PDF");
    ListPage list = openList();
    purchase->remarkController->setText(QStringLiteral("typed before"));
    press(list.button);
    ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
    auto* close = sheet()->findChild<QAbstractButton*>(QStringLiteral("reviewCloseButton"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    settle();
    ASSERT_TRUE(waitUntil([&] { return shownForm() != nullptr; }));
    EXPECT_EQ(shownForm()->_screenTitle(), Flow::kManualTitle);
    EXPECT_FALSE(purchase->isFromPdfImport.peek());
    EXPECT_TRUE(purchase->items.peek().isEmpty());
    EXPECT_EQ(purchase->remarkController->text(), QString()) << "a new entry";
}

TEST_F(PdfImportFlowTest, ACancelledPickerShowsNothingAndUnreadableFilesAreRefusedUnread)
{
    FakePdfTextReader reader;
    reader.text = kBillText;
    ListPage list = openList();
    picked.reset();
    press(list.button);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(toast(), std::nullopt);
    EXPECT_FALSE(list.button->isParsing());
    EXPECT_TRUE(list.button->isEnabled());

    // Three ways for a file to be refused: no bytes, one byte more than the reader's limit, and a
    // path where nothing exists. They share one message, and a refusal opens neither the sheet nor
    // the form.
    for (const QString& path : {fileOf(QByteArray(), "empty.pdf"), fileOf(QByteArray(bx::PdfTextReader::kMaxBytes + 1, '%'), "huge.pdf"),
                                dir.filePath(QStringLiteral("missing.pdf"))}) {
        picked = path;
        press(list.button);
        EXPECT_EQ(toast(), (feature_test::Toast{feature_test::Toast::Kind::Error, Flow::kUnreadableFile})) << path.toStdString();
        EXPECT_EQ(sheet(), nullptr);
        EXPECT_EQ(shownForm(), nullptr);
        // The toasts are hidden after each round. The next file expects the same kind and text, so
        // a toast left over from this one could satisfy its check.
        for (auto* t : host->findChildren<QWidget*>(QStringLiteral("modernToast")))
            t->hide();
    }
    EXPECT_EQ(reader.reads, 0) << "nothing was read";

    // A picker that throws ends in the general failure toast, not the unreadable-file one, and the
    // button still leaves its reading state.
    pickFails = true;
    press(list.button);
    EXPECT_EQ(toast(), (feature_test::Toast{feature_test::Toast::Kind::Error, Flow::kParseFailed}));
    EXPECT_FALSE(list.button->isParsing());
}

TEST_F(PdfImportFlowTest, PressesWhileReadingAreIgnoredAndAClosedListGetsNothing)
{
    FakePdfTextReader reader;
    reader.text = kBillText;
    // Holds the read open until release(), which freezes the import halfway so that the busy
    // button can be pressed and the list closed meanwhile.
    reader.held = true;
    picked = fileOf("%PDF");
    ListPage list = openList();
    press(list.button);
    ASSERT_TRUE(list.button->isParsing());
    EXPECT_EQ(list.button->label(), QStringLiteral("Reading bill..."));
    // The controller is looked up in the registry, and its flag has to agree with what the button
    // shows. It can still be found after the list has closed, when the flag must have gone back to
    // false.
    EXPECT_TRUE(purchase && bx::findOrNull<PurchasePdfImportController>()->isParsing.peek());
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-import/reading-button-1280")).isEmpty());
    press(list.button);
    press(list.button);
    EXPECT_EQ(picks, 1) << "no second import while the bill is read";

    // The list goes away while the bill is read: no toast, no sheet.
    ASSERT_TRUE(host->navigator->back());
    // The page is destroyed before the read is released, so the import resumes with its button
    // already gone. Released earlier, it would find the list still alive and the test would prove
    // nothing.
    feature_test::flushDeletes();
    reader.release();
    settle();
    EXPECT_FALSE(bx::findOrNull<PurchasePdfImportController>()->isParsing.peek());
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(toast(), std::nullopt);
}

TEST_F(PdfImportFlowTest, AScannedBillToastsAndOpensTheEmptyForm)
{
    // No fake reader here: a real PDF whose text is the single word Invoice goes through the real
    // reader, and so little text makes the parser treat the bill as scanned.
    picked = fileOf(billPdf({QStringLiteral("Invoice")}));
    ListPage list = openList();
    press(list.button);
    ASSERT_TRUE(waitUntil([&] { return shownForm() != nullptr; }));
    EXPECT_EQ(toast(), (feature_test::Toast{feature_test::Toast::Kind::Error, Flow::kScannedFile}));
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(shownForm()->_screenTitle(), Flow::kManualTitle);
    EXPECT_FALSE(purchase->isFromPdfImport.peek());
}

// Holds the list's width and whether the button gets the inline callback. 390 with a callback
// fails on width and 1280 without one fails on the callback, so each pair lacks one of the two
// conditions for an inline form.
class PdfImportPageTest : public PdfImportFlowTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(PdfImportPageTest, NarrowOrWithoutAPanelTheFormIsAPageAndOnlyASaveReloadsTheList)
{
    FakePdfTextReader reader;
    reader.text = kBillText;
    picked = fileOf("%PDF");
    struct Case {
        int width;
        bool inline_;
    };
    {
        const Case k{GetParam().first, GetParam().second};
        // Widths below 760 use the compact button, so 390 gives the icon and 1280 the labelled
        // one.
        ListPage list = openList(k.width, k.inline_, k.width < 760);
        inlineForms.clear();
        press(list.button);
        ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; })) << k.width;
        if (k.width < 760)
            EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-import/review-sheet-390")).isEmpty());
        QTest::mouseClick(sheet()->findChild<QWidget*>(QStringLiteral("openPurchaseFormButton")), Qt::LeftButton);
        settle();
        ASSERT_TRUE(waitUntil([&] { return shownForm() != nullptr; }));
        GenericEntryFormScreen* page = shownForm();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(inlineForms.isEmpty()) << k.width;
        EXPECT_EQ(host->navigator->currentPage(), page) << "pushed as a page";
        EXPECT_EQ(page->_screenTitle(), Flow::kImportTitle);
        if (k.width < 760)
            EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-import/filled-form-390")).isEmpty());
        // Counted just before the cancel, so requests made while the list and the form opened do
        // not matter; the check is that closing adds none.
        const size_t before = server.requestsTo("/api/purchase_list").size();
        page->cancel();
        settle();
        EXPECT_EQ(server.requestsTo("/api/purchase_list").size(), before) << "closed without a save: no reload";
        EXPECT_EQ(shownForm(), nullptr);
        // Moves the test clock past the dialog helper's lock time, with 5 ms to spare, before the
        // host is torn down. After the reset the pointers in list and page are dead.
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
        host.reset();
        feature_test::flushDeletes();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PdfImportPageTest, ::testing::Values(std::pair{390, true}, std::pair{1280, false}));

TEST_F(PdfImportFlowTest, TheCompactButtonIsAnIconWithItsTooltip)
{
    ListPage list = openList(390, false, true);
    EXPECT_EQ(list.button->label(), QString());
    EXPECT_EQ(list.button->toolTip(), QStringLiteral("Upload PDF Bill"));
    // The compact button is a square whose side is its height, and its shorter tooltip carries the
    // wording that the missing label would show.
    EXPECT_EQ(list.button->size(), QSize(PurchasePdfImportButton::kCompactHeight, PurchasePdfImportButton::kCompactHeight));
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-import/compact-button-390")).isEmpty());
}

} // namespace pdf_flow_test

