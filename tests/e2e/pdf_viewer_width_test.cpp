// The PDF viewer as a page of its own at a phone's width and on the desktop: on the phone a page
// bar with the title and the actions in a bottom bar of equal buttons, each label whole; on the
// desktop its header row; the window crossing the breakpoint switches between them. The screen
// check holds both.

#include "app/my_app.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "tests/e2e/screen_check.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/screenshot.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace pdf_viewer_width {

QByteArray onePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Invoice 12"));
    }
    return bytes;
}

// The shown widget of that type and name inside `root`, or nullptr.
template<typename T = QWidget>
T* shownIn(QWidget* root, const QString& name)
{
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TEST(PdfViewerWidths, APhoneHasThePageBarAndEqualBottomButtonsTheDesktopItsHeader)
{
    AppTheme::apply();
    auto host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    const QString title = QStringLiteral("Est AB12CD3456 Job Card No 7 INV 12 Ravi");
    host->push([&] {
        return new PDFViewerScreen({.title = title, .pdfBytes = onePagePdf(), .qrUrl = QStringLiteral("https://example.test/qr/12")});
    });
    auto* viewer = host->findChild<PDFViewerScreen*>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->loadState(), QStringLiteral("Ready"));
    settle();

    // ---- 390 px ----
    EXPECT_EQ(shownIn(host.get(), QStringLiteral("pdfViewerHeader")), nullptr) << "the desktop header on a phone";
    EXPECT_NE(shownIn(host.get(), QStringLiteral("customAppBar")), nullptr) << "no page bar on a phone";
    QWidget* bar = shownIn(host.get(), QStringLiteral("pdfViewerBottomBar"));
    ASSERT_NE(bar, nullptr) << "no bottom bar on a phone";
    QStringList labels;
    QList<int> widths;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->isVisible()) {
            labels << b->text();
            widths << b->width();
        }
    // The Part's order; "Download" is not offered on this platform.
    EXPECT_EQ(labels, (QStringList{"Print", "Share", "WhatsApp", "QR WhatsApp"}));
    for (int w : widths)
        EXPECT_NEAR(w, widths.value(0), 1) << "the buttons share the bar's width";
    EXPECT_LE(bar->mapTo(host.get(), QPoint(0, bar->height())).y(), host->height()) << "the bar is below the window";
    const QStringList narrowFound = screen_check::findings(host.get());
    EXPECT_TRUE(narrowFound.isEmpty()) << screen_check::report(QStringLiteral("PDF viewer at 390"), narrowFound);
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-viewer/viewer-390")).isEmpty());

    // ---- widened to 1280 px ----
    host->resize(1280, 800);
    settle();
    EXPECT_NE(shownIn(host.get(), QStringLiteral("pdfViewerHeader")), nullptr) << "no desktop header after widening";
    EXPECT_EQ(shownIn(host.get(), QStringLiteral("pdfViewerBottomBar")), nullptr);
    EXPECT_EQ(shownIn(host.get(), QStringLiteral("customAppBar")), nullptr);
    const QStringList wideFound = screen_check::findings(host.get());
    EXPECT_TRUE(wideFound.isEmpty()) << screen_check::report(QStringLiteral("PDF viewer at 1280"), wideFound);
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-viewer/viewer-1280")).isEmpty());

    // ---- and narrowed again ----
    host->resize(390, 844);
    settle();
    EXPECT_NE(shownIn(host.get(), QStringLiteral("pdfViewerBottomBar")), nullptr) << "no bottom bar after narrowing";
    host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace pdf_viewer_width
