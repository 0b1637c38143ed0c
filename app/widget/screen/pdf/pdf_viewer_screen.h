#pragma once
// The PDF viewer: loads the document from its address (through the request helper, so our
// server gets the session and any other host does not) unless bytes are given, and offers
// print, share, WhatsApp and, for a record with a payment link, the QR card. Embedded in the
// desktop layout it draws a header with the page it belongs to and a close; on a narrow window
// it has a page bar and its actions in a bar of equal buttons at the bottom.

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;

class PDFViewerScreen : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString pdfUrl{};
        QString title{};
        QString pdfDownloadUrl{};
        std::optional<QByteArray> pdfBytes{};
        std::optional<QString> countryCode{}, phoneNumber{}, qrUrl{};
        std::optional<double> dueAmount{};
        bool embedded = false;
        std::optional<QString> parentTitle{};
        std::function<void()> onCloseWebDesktopForm{};
    };

    explicit PDFViewerScreen(Props props, QWidget* parent = nullptr);
    ~PDFViewerScreen() override;

    const Props& props() const { return m_props; }
    // "Loading", "Ready" or "Failed".
    QString loadState() const { return m_state; }
    const QByteArray& bytes() const { return m_bytes; }
    // The header's trail: the parent title ("Transaction" when none) and "PDF View".
    QString trailText() const;

private:
    QCoro::Task<> load();
    void showDocument(const QByteArray& bytes);
    void fail(const QString& text);
    QCoro::Task<> print();
    void placeBars();

    Props m_props;
    QString m_state = QStringLiteral("Loading");
    QByteArray m_bytes;
    QBuffer* m_buffer = nullptr;
    QPdfDocument* m_document = nullptr;
    QPdfView* m_view = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_wideBar = nullptr;
    QWidget* m_narrowBar = nullptr;
    QWidget* m_bottomBar = nullptr;
};
