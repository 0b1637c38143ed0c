#include "app/widget/screen/pdf/pdf_viewer_screen.h"

#include "app/api/server_download.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/utils/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    glyph->move(10, 9);
    return b;
}

} // namespace

PDFViewerScreen::PDFViewerScreen(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("pdfViewerScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#pdfViewerScreen { background: #F5F5F5; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    auto* back = action(QStringLiteral("pdfViewerClose"), m_props.embedded ? QStringLiteral("close") : QStringLiteral("arrow_back"),
                        m_props.embedded ? QStringLiteral("Close") : QStringLiteral("Back"), this);
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_props.onCloseWebDesktopForm)
            m_props.onCloseWebDesktopForm();
        else
            AppNavigation::back();
    });
    bar->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    if (m_props.embedded) {
        auto* trail = new QLabel(trailText(), this);
        trail->setObjectName(QStringLiteral("pdfViewerTrail"));
        textStyleW400(QColor::fromRgba(AppColors::grey600), 12).applyTo(trail);
        titles->addWidget(trail);
    }
    auto* title = new QLabel(m_props.title, this);
    title->setObjectName(QStringLiteral("pdfViewerTitle"));
    textStyleW700(QColor::fromRgba(AppColors::grey900), 16).applyTo(title);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titles->addWidget(title);
    bar->addLayout(titles, 1);
    auto* printButton = action(QStringLiteral("pdfViewerPrint"), QStringLiteral("print"), QStringLiteral("Print"), this);
    connect(printButton, &QPushButton::clicked, this, [this] { bx::startDetached(print(), QStringLiteral("print PDF")); });
    bar->addWidget(printButton);
    auto* share = action(QStringLiteral("pdfViewerShare"), QStringLiteral("share"), QStringLiteral("Share"), this);
    connect(share, &QPushButton::clicked, this, [this] {
        PdfRecord r{.pdfUrl = m_props.pdfUrl, .status = QString(), .title = m_props.title};
        bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfShare(r), QStringLiteral("PDF share")), QStringLiteral("share PDF"));
    });
    bar->addWidget(share);
    auto* whatsapp = action(QStringLiteral("pdfViewerWhatsApp"), QStringLiteral("chat"), QStringLiteral("WhatsApp"), this);
    connect(whatsapp, &QPushButton::clicked, this, [this] {
        // Named as an invoice after the viewer's title.
        PdfRecord r{.countryCode = m_props.countryCode, .invoiceNumber = m_props.title, .pdfUrl = m_props.pdfUrl, .phoneNumber = m_props.phoneNumber,
                    .status = QStringLiteral("delivered")};
        bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfShareWhatsApp(r), QStringLiteral("PDF WhatsApp")),
                          QStringLiteral("WhatsApp PDF"));
    });
    bar->addWidget(whatsapp);
    if (m_props.qrUrl && !m_props.qrUrl->trimmed().isEmpty()) {
        auto* qr = action(QStringLiteral("pdfViewerQr"), QStringLiteral("qr_code_scanner"), QStringLiteral("Payment QR"), this);
        connect(qr, &QPushButton::clicked, this, [this] {
            PdfRecord r{.countryCode = m_props.countryCode, .phoneNumber = m_props.phoneNumber, .qrUrl = m_props.qrUrl, .dueAmount = m_props.dueAmount};
            bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfShareQrCodeWhatsApp(r), QStringLiteral("QR share")),
                              QStringLiteral("QR share"));
        });
        bar->addWidget(qr);
    }
    column->addLayout(bar);

    m_status = new QLabel(QStringLiteral("Loading PDF..."), this);
    m_status->setObjectName(QStringLiteral("pdfViewerStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    textStyleW500(QColor::fromRgba(AppColors::grey600), 14).applyTo(m_status);
    column->addWidget(m_status, 1);

    m_document = new QPdfDocument(this);
    m_view = new QPdfView(this);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setDocument(m_document);
    m_view->hide();
    column->addWidget(m_view, 1);

    if (m_props.pdfBytes)
        showDocument(*m_props.pdfBytes);
    else
        bx::startDetached(bx::ownedBy(this, load()), QStringLiteral("load PDF"));
}

PDFViewerScreen::~PDFViewerScreen()
{
    // The view reads the document, which reads the buffer: close them in that order.
    m_view->setDocument(nullptr);
    m_document->close();
}

QString PDFViewerScreen::trailText() const
{
    const QString parent = m_props.parentTitle && !m_props.parentTitle->isEmpty() ? *m_props.parentTitle : QStringLiteral("Transaction");
    return parent + QStringLiteral("  ›  PDF View");
}

QCoro::Task<> PDFViewerScreen::load()
{
    if (m_props.pdfUrl.trimmed().isEmpty()) {
        fail(QStringLiteral("No PDF to show"));
        co_return;
    }
    const DownloadResult reply = co_await serverDownload(
        this, {.url = m_props.pdfUrl.trimmed(), .isJson = false, .withoutHeaders = {QStringLiteral("Accept"), QStringLiteral("Content-Type")}});
    if (reply.transportFailed()) {
        fail(QStringLiteral("Could not load the PDF: ") + reply.failureMessage());
        co_return;
    }
    if (reply.statusCode() != 200) {
        fail(QStringLiteral("Could not load the PDF (") + QString::number(reply.statusCode()) + QLatin1Char(')'));
        co_return;
    }
    showDocument(reply.bytes());
}

void PDFViewerScreen::showDocument(const QByteArray& bytes)
{
    m_bytes = bytes;
    delete m_buffer;
    m_buffer = new QBuffer(&m_bytes, this);
    m_buffer->open(QIODevice::ReadOnly);
    m_document->load(m_buffer);
    if (m_document->status() != QPdfDocument::Status::Ready) {
        fail(QStringLiteral("The file is not a readable PDF"));
        return;
    }
    m_state = QStringLiteral("Ready");
    m_status->hide();
    m_view->show();
}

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
        if (!m_bytes.isEmpty())
            co_await CardActionHelper::printPdf(m_bytes, m_props.title);
        else
            co_await CardActionHelper::printPdfFromUrl(m_props.pdfUrl, m_props.title);
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        ModernToast::showError(QString::fromUtf8(e.what()), this);
    }
}
