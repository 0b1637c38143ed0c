#pragma once
// One past job card in the history panel: a table row on the desktop layout (under the
// panel's column header) and a compact card on narrow windows. It holds no state: the record
// and one getter per value. A card with an invoice URL opens the invoice when tapped.
//
//   auto* card = new GenericHistoryCard<JobCardHistoryListRepairHistory>({.item = row, .getDate = ...});
//   card->setItem(next);   // the list's delegate reuses one card for every row

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

// What a history card shows, read from its record by the getters.
struct HistoryCardValues {
    std::optional<QString> date, meterReading, amount, dueDays;
    std::optional<qint64> nextReminderKm;
    std::optional<QString> invoiceUrl, status, invoiceNumber, subtitle, invoiceDownloadUrl, countryCode, phoneNumber, qrUrl;
};

// The PDF viewer a history card opens: the title parts and addresses it hands over.
struct HistoryInvoiceRequest {
    QString pdfUrl;
    QString title;
    QString pdfDownloadUrl;
    std::optional<QString> countryCode, phoneNumber, qrUrl;
};

class GenericHistoryCardView : public QWidget {
    Q_OBJECT
public:
    explicit GenericHistoryCardView(QWidget* parent = nullptr);

    // Fills the card; `desktop` picks the table row.
    void setValues(HistoryCardValues values, bool desktop);
    const HistoryCardValues& values() const { return m_values; }
    bool isDesktopRow() const { return m_desktop; }

    // Given, not empty after trimming, not "null" in any case and not "N/A".
    static bool _isVal(const std::optional<QString>& text);
    // A non-empty invoice URL (not trimmed for the test).
    static bool hasInvoice(const HistoryCardValues& values);
    static QWidget* _buildStatusBadge(const QString& status, QWidget* parent = nullptr);
    // The signed-in user's name from the profile holder, when one is registered.
    static std::optional<QString> _getUsername();
    // The viewer's title: invoice number, status, the subtitle and the user's name, the
    // missing ones left out; "Document" when nothing is left.
    static QString invoiceTitle(const HistoryCardValues& values, const std::optional<QString>& userName);
    // Opens the invoice: on the desktop layout the dialog holding `context` closes first.
    static void _handleTap(QWidget* context, const HistoryCardValues& values);

    // Where an invoice opens; the route "/pdf-viewer" unless replaced (tests).
    using InvoiceOpener = std::function<void(const HistoryInvoiceRequest&)>;
    static InvoiceOpener setInvoiceOpener(InvoiceOpener opener);

private:
    void build();
    QWidget* buildDesktopRow();
    QWidget* buildCompactCard();

    HistoryCardValues m_values;
    bool m_desktop = false;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
};

template<typename Item>
class GenericHistoryCard : public GenericHistoryCardView {
public:
    template<typename R>
    using Get = std::function<std::optional<R>(const Item&)>;

    struct Props {
        Item item{};
        Get<QString> getDate{}, getMeterReading{}, getAmount{}, getDueDays{};
        Get<qint64> getNextReminderKm{};
        Get<QString> getInvoiceUrl{}, getStatus{}, getInvoiceNumber{}, getSubtitle{}, getInvoiceDownloadUrl{}, getCountryCode{},
            getPhoneNumber{}, getQrUrl{};
    };

    explicit GenericHistoryCard(Props props, bool desktop = false, QWidget* parent = nullptr)
        : GenericHistoryCardView(parent), m_props(std::move(props))
    {
        setValues(valuesOf(m_props), desktop);
    }

    const Item& item() const { return m_props.item; }
    void setItem(const Item& item, bool desktop)
    {
        m_props.item = item;
        setValues(valuesOf(m_props), desktop);
    }

    static HistoryCardValues valuesOf(const Props& p)
    {
        const auto get = [&p](const auto& getter) -> decltype(getter(p.item)) {
            if (!getter)
                return std::nullopt;
            return getter(p.item);
        };
        return {get(p.getDate), get(p.getMeterReading), get(p.getAmount), get(p.getDueDays), get(p.getNextReminderKm),
                get(p.getInvoiceUrl), get(p.getStatus), get(p.getInvoiceNumber), get(p.getSubtitle), get(p.getInvoiceDownloadUrl),
                get(p.getCountryCode), get(p.getPhoneNumber), get(p.getQrUrl)};
    }

private:
    Props m_props;
};
