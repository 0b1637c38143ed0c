// End to end on the stand-in: the demo garage owner opens the purchase entries, presses
// "Upload PDF Bill" (the file picker hands over the stand-in's sample supplier bill), reviews
// what was read and opens the filled purchase form, with the seeded supplier chosen by its
// GSTIN; inline at 1280, as a page at 390. The purchase list itself is another screen's: here
// the page the route opens gets the button the list adds with one line.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_import_button.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_review_sheet.h"
#include "platform/state/async.h"

#include <QLayout>

using namespace road_test;

namespace pdf_import_road {

// Both tests walk the same way: sign in, openPurchases, click the button, wait for sheet(),
// confirm it, wait for form(), then compare what the controller holds with the bill. openPurchases
// has to come first, because it fills `purchase`, which the later checks read. The finders return
// only visible widgets and null otherwise, so they serve directly as conditions for settleUntil.
// Each step is waited for in this way, since navigation and requests end on later turns of the
// event loop.
class PdfImportRoadTest : public StandinRoadTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the bill's path below is built from `dir`, which this
        // class does not declare itself.
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
        const QString bill = dir.filePath(QStringLiteral("sample-supplier-bill.pdf"));
        // The picker is a static hook and outlives this object, so the lambda keeps its own copy
        // of the path. It answers with a task that is already finished: no file dialog opens and
        // the import goes on at once.
        FilePickHelper::setPicker([bill](QWidget*, PickKind) { return bx::finishedTask(std::optional<QString>(bill)); });
    }
    void TearDown() override
    {
        // An empty function takes the hook away again; otherwise the next test in this process
        // would still be handed this test's bill.
        FilePickHelper::setPicker({});
        StandinRoadTest::TearDown();
    }

    // Opens the purchase entries and waits for their "Upload PDF Bill" and the parties the list
    // loads when it opens (the bill's supplier is sought there).
    PurchasePdfImportButton* openPurchases(bool compact)
    {
        // Nobody awaits the navigation, so the poll below is what finds out that the page has come
        // up.
        bx::startDetached(AppNavigation::toNamed(QStringLiteral("/purchaseEntry")), QStringLiteral("open the purchase entries"));
        PurchasePdfImportButton* button = nullptr;
        if (!settleUntil([&] {
                // Cleared on each poll, so that a button found on an earlier turn and deleted
                // since is not returned. With several visible, the last one counts.
                button = nullptr;
                for (auto* b : host->findChildren<PurchasePdfImportButton*>())
                    if (b->isVisible())
                        button = b;
                return button != nullptr;
            }))
            return nullptr;
        purchase = bx::findOrNull<PurchaseEntryController>();
        if (!purchase || !purchase->genericCustomerController)
            return nullptr;
        // The wait below runs the event loop, in which the controller could be destroyed. The
        // QPointer then turns null, the condition stays false and the caller gets nullptr.
        QPointer<GenericCustomerController> customers = purchase->genericCustomerController;
        // Both halves are needed: no request is in flight before the first one starts either, and
        // a filled list may still have other loads running.
        if (!settleUntil([&] { return customers && !customers->accountCustomers.peek().isEmpty() && ApiHelper::requestsInFlight() == 0; }))
            return nullptr;
        // An EXPECT, because the ASSERT macros return without a value and so do not compile in a
        // function that returns a pointer.
        EXPECT_EQ(button->label().isEmpty(), compact) << "an icon when narrow, the labelled button when wide";
        return button;
    }
    GenericEntryFormScreen* form() const
    {
        for (auto* f : host->findChildren<GenericEntryFormScreen*>())
            if (f->isVisible())
                return f;
        return nullptr;
    }
    PurchasePdfReviewSheet* sheet() const { return host->visible<PurchasePdfReviewSheet>(QStringLiteral("purchasePdfReviewSheet")); }

    // Set by openPurchases and still null before it.
    QPointer<PurchaseEntryController> purchase;
};

TEST_F(PdfImportRoadTest, TheOwnerImportsTheSampleBillIntoTheInlinePurchaseForm)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    PurchasePdfImportButton* button = openPurchases(false);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label(), QStringLiteral("Upload PDF Bill"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-pdf-import-button-1280")).isEmpty());
    click(button);
    ASSERT_TRUE(settleUntil([&] { return sheet() != nullptr; }));
    PurchasePdfReviewSheet* review = sheet();
    EXPECT_EQ(review->props().record.supplierGstNumber, QStringLiteral("27ABCDE1234F1Z5")) << review->props().record.rawText.toStdString();
    EXPECT_EQ(review->props().record.invoiceNumber, QStringLiteral("SGA/2024/118"));
    EXPECT_EQ(review->props().record.grandTotal, 3800.0);
    EXPECT_EQ(review->props().record.items.size(), 2);
    EXPECT_TRUE(review->props().record.warnings.isEmpty()) << review->props().record.warnings.join(QStringLiteral(" | ")).toStdString();
    clock.clock.advance(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-pdf-import-sheet-1280")).isEmpty());
    checkScreen(QStringLiteral("pdf import sheet 1280"));

    // Return goes to whatever holds the focus, not to a button found by name, so this also shows
    // that the open sheet has the keyboard and that Return confirms it.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Return);
    // The form can be visible before its voucher sequence has arrived, so that is waited for as
    // well.
    ASSERT_TRUE(settleUntil([&] { return form() && ApiHelper::requestsInFlight() == 0 && purchase->hasVoucherSequence.peek(); }));
    ASSERT_TRUE(settleUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    GenericEntryFormScreen* f = form();
    EXPECT_EQ(f->_screenTitle(), QStringLiteral("Purchase Entry (PDF Import)"));
    ASSERT_TRUE(purchase->selectedParty.peek().has_value());
    // Both sides are optionals: a party without an id simply compares unequal.
    EXPECT_EQ(purchase->selectedParty.peek()->id, std::optional<qint64>(9020)) << "the seeded supplier, by the bill's GSTIN";
    EXPECT_EQ(f->partySearchController->text(), QStringLiteral("Shree Ganesh Auto Parts"));
    EXPECT_EQ(purchase->serviceSelectionController->selectedVehicleProducts.peek().size(), 2);
    EXPECT_EQ(purchase->docNumberController->text(), QStringLiteral("SGA/2024/118"));
    // The bill's total stands again after the form's later recalculations.
    clock.clock.advance(GenericEntryFormScreen::kPdfReapplyDelayMs);
    // The clock has just moved by the form's own delay constant, which keeps the test in step if
    // that delay changes; requests started by it have to end before the total is read.
    ASSERT_TRUE(settleUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    // Compared with a small tolerance, since this total may have been through arithmetic, unlike
    // the figure read from the bill.
    EXPECT_DOUBLE_EQ(purchase->finalTotalAmount.peek(), 3800.0);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-pdf-import-form-1280")).isEmpty());
}

TEST_F(PdfImportRoadTest, OnANarrowWindowTheCompactButtonOpensTheFormAsAPage)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    PurchasePdfImportButton* button = openPurchases(true);
    ASSERT_NE(button, nullptr);
    // The narrow button has an empty label, so its words are looked for in the tooltip.
    EXPECT_EQ(button->toolTip(), QStringLiteral("Upload PDF Bill"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-pdf-import-button-390")).isEmpty());
    click(button);
    ASSERT_TRUE(settleUntil([&] { return sheet() != nullptr; }));
    clock.clock.advance(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-pdf-import-sheet-390")).isEmpty());
    // Confirmed by a click here and by Return in the wide test, so both ways through the sheet are
    // covered.
    click(sheet()->findChild<QWidget*>(QStringLiteral("openPurchaseFormButton")));
    ASSERT_TRUE(settleUntil([&] { return form() && ApiHelper::requestsInFlight() == 0; }));
    GenericEntryFormScreen* f = form();
    ASSERT_NE(bx::Navigator::of(f), nullptr);
    // The form is itself the navigator's current page; embedded inline, it would only be a child
    // of one.
    EXPECT_EQ(bx::Navigator::of(f)->currentPage(), f) << "pushed as a page";
    EXPECT_EQ(f->_screenTitle(), QStringLiteral("Purchase Entry (PDF Import)"));
    EXPECT_EQ(purchase->selectedParty.peek()->id, std::optional<qint64>(9020));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-pdf-import-form-390")).isEmpty());
}

} // namespace pdf_import_road
