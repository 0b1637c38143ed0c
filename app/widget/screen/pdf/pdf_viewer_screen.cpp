/*
 * Shows one PDF, from bytes handed in or from a download, with buttons to print and share it. The
 * constructor builds a desktop header and a pair of narrow bars that run the same handlers, and
 * placeBars chooses between them. The bytes then reach showDocument, which swaps the status label
 * for the page view, while fail does the reverse. They stay in m_bytes, which backs the buffer the
 * document reads and also serves print. The destructor takes that chain apart before the members
 * go.
 */
#include "app/widget/screen/pdf/pdf_viewer_screen.h"

#include "app/api/server_download.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name doubles as the stylesheet's id selector, so it must be a valid one. The icon is a child
// placed by hand: it starts at x = 10 and is 18 wide, ending at 28, and the left padding of 34
// keeps the text clear of it. Vertically 9 + 18 + 9 fills the minimum height of 36.
QPushButton* action(const QString& name, const QString& icon, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(QStringLiteral("#%1 { background: white; color: #3E3C98; border: 1px solid #CBC7F0; border-radius: 10px;"
                                    " padding: 6px 14px 6px 34px; font-size: 13px; font-weight: 600; }"
                                    "#%1:hover, #%1:focus { background: #F2F1FB; border-color: #3E3C98; }")
                         .arg(name));
    auto* glyph = new MaterialIconView(icon, QColor::fromRgba(AppColors::primaryColor), 18, b);
    // Without this the icon would take the clicks that land on it instead of the button.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    glyph->move(10, 9);
    return b;
}

// A button of the narrow bottom bar: its icon over its label, sharing the bar's width.
QToolButton* barAction(const QString& name, const QString& icon, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    // Equal shares of the bar, whatever each label's own width.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->setMinimumHeight(56);
    const QColor color = QColor::fromRgba(AppColors::primaryColor);
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 it holds
    // 44x44 pixels, while the drawing code still uses 22x22. This keeps the icon sharp on dense
    // screens.
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    QPixmap glyph(QSize(22, 22) * ratio);
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the icon.
        QPainter painter(&glyph);
        MaterialIcons::paint(painter, icon, QRectF(0, 0, 22, 22), color);
    }
    b->setIcon(QIcon(glyph));
    b->setIconSize(QSize(22, 22));
    b->setStyleSheet(QStringLiteral("#%1 { background: transparent; color: %2; border: none; border-radius: 8px; padding: 4px 2px;"
                                    " font-size: 12px; font-weight: 600; }"
                                    "#%1:hover, #%1:focus { background: #F2F1FB; }")
                         .arg(name, color.name()));
    return b;
}

} // namespace

// Builds both layouts up front, so a change of width only toggles visibility and the loaded
// document is left alone. The loading step comes last because its outcome touches the status
// label, the view and the document, which must exist by then.
PDFViewerScreen::PDFViewerScreen(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("pdfViewerScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#pdfViewerScreen { background: #F5F5F5; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // These handlers are shared by the wide and the narrow buttons. They read m_props when
    // clicked, and the host's close callback takes precedence over navigating back.
    const auto close = [this] {
        if (m_props.onCloseWebDesktopForm)
            m_props.onCloseWebDesktopForm();
        else
            AppNavigation::back();
    };
    const auto share = [this] {
        PdfRecord r{.pdfUrl = m_props.pdfUrl, .status = QString(), .title = m_props.title};
        bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfShare(r), QStringLiteral("PDF share")), QStringLiteral("share PDF"));
    };
    const auto whatsapp = [this] {
        // Named as an invoice after the viewer's title.
        PdfRecord r{.countryCode = m_props.countryCode, .invoiceNumber = m_props.title, .pdfUrl = m_props.pdfUrl, .phoneNumber = m_props.phoneNumber,
                    .status = QStringLiteral("delivered")};
        bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfShareWhatsApp(r), QStringLiteral("PDF WhatsApp")),
                          QStringLiteral("WhatsApp PDF"));
    };
    const auto qrShare = [this] {
        PdfRecord r{.countryCode = m_props.countryCode, .phoneNumber = m_props.phoneNumber, .qrUrl = m_props.qrUrl, .dueAmount = m_props.dueAmount};
        bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfShareQrCodeWhatsApp(r), QStringLiteral("QR share")),
                          QStringLiteral("QR share"));
    };
    // A missing or blank QR address leaves the QR button out of both layouts.
    const bool hasQr = m_props.qrUrl && !m_props.qrUrl->trimmed().isEmpty();

    // Narrow: a page bar with the title, the actions in a bar of equal buttons at the bottom,
    // where a phone-wide window has room for their labels.
    auto* title = new LineClampLabel(m_props.title, textStyleW700(AppColors::color(AppColors::blackText), 16), 2, this);
    title->setObjectName(QStringLiteral("pdfViewerNarrowTitle"));
    title->setToolTip(m_props.title);
    m_narrowBar = customAppBar(this, m_props.title, {.centerTitle = false, .onBackPressed = close, .titleWidget = title});
    outer->addWidget(m_narrowBar);

    // Desktop: the page's own header row with outlined buttons.
    m_wideBar = new QWidget(this);
    m_wideBar->setObjectName(QStringLiteral("pdfViewerHeader"));
    // Its buttons never hold the window wider: below the breakpoint it gives way to the narrow bars.
    m_wideBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* bar = new QHBoxLayout(m_wideBar);
    bar->setContentsMargins(16, 12, 16, 0);
    bar->setSpacing(8);
    auto* back = action(QStringLiteral("pdfViewerClose"), m_props.embedded ? QStringLiteral("close") : QStringLiteral("arrow_back"),
                        m_props.embedded ? QStringLiteral("Close") : QStringLiteral("Back"), m_wideBar);
    // Giving `this` as the context drops the connection when the screen is destroyed, so the
    // captured pointer is not used after that.
    connect(back, &QPushButton::clicked, this, close);
    bar->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    if (m_props.embedded) {
        auto* trail = new QLabel(trailText(), m_wideBar);
        trail->setObjectName(QStringLiteral("pdfViewerTrail"));
        textStyleW400(QColor::fromRgba(AppColors::grey600), 12).applyTo(trail);
        titles->addWidget(trail);
    }
    auto* wideTitle = new QLabel(m_props.title, m_wideBar);
    wideTitle->setObjectName(QStringLiteral("pdfViewerTitle"));
    textStyleW700(QColor::fromRgba(AppColors::grey900), 16).applyTo(wideTitle);
    wideTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titles->addWidget(wideTitle);
    // The stretch gives the titles all the spare width, which pushes the action buttons to the
    // right edge.
    bar->addLayout(titles, 1);
    auto* printButton = action(QStringLiteral("pdfViewerPrint"), QStringLiteral("print"), QStringLiteral("Print"), m_wideBar);
    connect(printButton, &QPushButton::clicked, this, [this] { bx::startDetached(print(), QStringLiteral("print PDF")); });
    bar->addWidget(printButton);
    auto* shareButton = action(QStringLiteral("pdfViewerShare"), QStringLiteral("share"), QStringLiteral("Share"), m_wideBar);
    connect(shareButton, &QPushButton::clicked, this, share);
    bar->addWidget(shareButton);
    auto* whatsappButton = action(QStringLiteral("pdfViewerWhatsApp"), QStringLiteral("chat"), QStringLiteral("WhatsApp"), m_wideBar);
    connect(whatsappButton, &QPushButton::clicked, this, whatsapp);
    bar->addWidget(whatsappButton);
    if (hasQr) {
        auto* qr = action(QStringLiteral("pdfViewerQr"), QStringLiteral("qr_code_scanner"), QStringLiteral("QR WhatsApp"), m_wideBar);
        connect(qr, &QPushButton::clicked, this, qrShare);
        bar->addWidget(qr);
    }
    outer->addWidget(m_wideBar);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("pdfViewerBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 10, 16, 16);
    column->setSpacing(10);
    outer->addWidget(body, 1);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("pdfViewerBottomBar"));
    m_bottomBar->setAttribute(Qt::WA_StyledBackground);
    m_bottomBar->setStyleSheet(QStringLiteral("#pdfViewerBottomBar { background: white; border-top: 1px solid #E5E7EB; }"));
    auto* buttons = new QHBoxLayout(m_bottomBar);
    buttons->setContentsMargins(8, 4, 8, 4);
    buttons->setSpacing(4);
    auto* narrowPrint = barAction(QStringLiteral("pdfViewerBarPrint"), QStringLiteral("print"), QStringLiteral("Print"), m_bottomBar);
    connect(narrowPrint, &QToolButton::clicked, this, [this] { bx::startDetached(print(), QStringLiteral("print PDF")); });
    auto* narrowShare = barAction(QStringLiteral("pdfViewerBarShare"), QStringLiteral("share"), QStringLiteral("Share"), m_bottomBar);
    connect(narrowShare, &QToolButton::clicked, this, share);
    auto* narrowWhatsApp = barAction(QStringLiteral("pdfViewerBarWhatsApp"), QStringLiteral("chat"), QStringLiteral("WhatsApp"), m_bottomBar);
    connect(narrowWhatsApp, &QToolButton::clicked, this, whatsapp);
    // Equal stretch together with the ignored width hints gives equal shares. In a 360 px bar the
    // margins leave 344: three buttons take (344 - 8) / 3 = 112 px each, four take (344 - 12) / 4
    // = 83.
    for (QToolButton* b : {narrowPrint, narrowShare, narrowWhatsApp})
        buttons->addWidget(b, 1);
    if (hasQr) {
        auto* narrowQr = barAction(QStringLiteral("pdfViewerBarQr"), QStringLiteral("qr_code_scanner"), QStringLiteral("QR WhatsApp"), m_bottomBar);
        connect(narrowQr, &QToolButton::clicked, this, qrShare);
        buttons->addWidget(narrowQr, 1);
    }
    outer->addWidget(m_bottomBar);

    // Shares the body with the page view. Only one of the two is shown at a time, so the visible
    // one fills the whole area.
    m_status = new QLabel(QStringLiteral("Loading PDF..."), body);
    m_status->setObjectName(QStringLiteral("pdfViewerStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    textStyleW500(QColor::fromRgba(AppColors::grey600), 14).applyTo(m_status);
    column->addWidget(m_status, 1);

    m_document = new QPdfDocument(this);
    m_view = new QPdfView(body);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setDocument(m_document);
    // Hidden until showDocument has a document that is ready to draw.
    m_view->hide();
    column->addWidget(m_view, 1);

    new WindowWidthWatcher(this, [this] { placeBars(); });
    // Called directly as well, so the first layout does not depend on a width change.
    placeBars();

    // Bytes handed in are shown at once and no download is started. Otherwise the download runs as
    // a task tied to this screen.
    if (m_props.pdfBytes)
        showDocument(*m_props.pdfBytes);
    else
        bx::startDetached(bx::ownedBy(this, load()), QStringLiteral("load PDF"));
}

PDFViewerScreen::~PDFViewerScreen()
{
    // The view reads the document, which reads the buffer: close them in that order.
    m_view->setDocument(nullptr);
    // m_bytes is destroyed with the members, before the base class deletes the child objects.
    // Closing here stops the document from reading a buffer whose bytes are already gone.
    m_document->close();
}

void PDFViewerScreen::placeBars()
{
    // Inside the desktop shell the viewer keeps its desktop look at any width.
    const bool wide = m_props.embedded || ResponsiveHelper::isWebDesktop(this);
    // The header and the narrow bars are exact opposites, so one set is visible at any time. An
    // embedded viewer in a 500 px window still gets the header.
    m_wideBar->setVisible(wide);
    m_narrowBar->setVisible(!wide);
    m_bottomBar->setVisible(!wide);
}

// A missing or empty parent title falls back to "Transaction"; a parent of "Report" reads "Report
// ›  PDF View".
QString PDFViewerScreen::trailText() const
{
    const QString parent = m_props.parentTitle && !m_props.parentTitle->isEmpty() ? *m_props.parentTitle : QStringLiteral("Transaction");
    return parent + QStringLiteral("  ›  PDF View");
}

// Each way out ends in either fail or showDocument, so the "Loading PDF..." text is replaced once
// the reply is in. A blank address fails without sending a request.
QCoro::Task<> PDFViewerScreen::load()
{
    if (m_props.pdfUrl.trimmed().isEmpty()) {
        fail(QStringLiteral("No PDF to show"));
        co_return;
    }
    const DownloadResult reply = co_await serverDownload(
        this, {.url = m_props.pdfUrl.trimmed(), .isJson = false, .withoutHeaders = {QStringLiteral("Accept"), QStringLiteral("Content-Type")}});
    // Checked before the status code, which means something only when a reply arrived.
    if (reply.transportFailed()) {
        fail(QStringLiteral("Could not load the PDF: ") + reply.failureMessage());
        co_return;
    }
    // Anything but 200 counts as a failure, other success codes included; a 404 shows "Could not
    // load the PDF (404)".
    if (reply.statusCode() != 200) {
        fail(QStringLiteral("Could not load the PDF (") + QString::number(reply.statusCode()) + QLatin1Char(')'));
        co_return;
    }
    showDocument(reply.bytes());
}

void PDFViewerScreen::showDocument(const QByteArray& bytes)
{
    // Kept as a member because QBuffer works on this array without copying it, so the array must
    // live as long as the buffer does. print also takes its data from here.
    m_bytes = bytes;
    delete m_buffer;
    m_buffer = new QBuffer(&m_bytes, this);
    m_buffer->open(QIODevice::ReadOnly);
    m_document->load(m_buffer);
    // The buffer is random access and already holds all the bytes, so the result can be read
    // straight after load without waiting for a signal. Empty or damaged data ends here too.
    if (m_document->status() != QPdfDocument::Status::Ready) {
        fail(QStringLiteral("The file is not a readable PDF"));
        return;
    }
    m_state = QStringLiteral("Ready");
    m_status->hide();
    m_view->show();
}

// The counterpart of the end of showDocument: state, label and view change together, so an error
// text and a page are not shown side by side.
void PDFViewerScreen::fail(const QString& text)
{
    m_state = QStringLiteral("Failed");
    m_status->setText(text);
    m_status->show();
    m_view->hide();
}

QCoro::Task<> PDFViewerScreen::print()
{
    try {
        // Bytes in memory are printed directly, which saves a second download. While the download
        // is still running, or after it failed, the address is used instead.
        if (!m_bytes.isEmpty())
            co_await CardActionHelper::printPdf(m_bytes, m_props.title);
        else
            co_await CardActionHelper::printPdfFromUrl(m_props.pdfUrl, m_props.title);
    } catch (const bx::OwnerGone&) {
        // Rethrown before the general handler, which would use this screen as the place for its
        // toast.
        throw;
    } catch (const std::exception& e) {
        // Other failures end here as a message, and the viewer stays open so that printing can be
        // tried again.
        ModernToast::showError(QString::fromUtf8(e.what()), this);
    }
}
