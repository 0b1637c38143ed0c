#pragma once
// The privacy policy and the terms and conditions: one page family over a server-kept text
// page. The heading card (icon, title, "Last updated: "), the information box, the text card
// with the page's HTML, or the empty page. The page never fetches: its controller does, once,
// when it is registered.

#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QPointer>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <optional>

// What the family's pages read of their page record.
struct ContentPageRecord {
    std::optional<QString> pageTitle;
    std::optional<QString> longDescription;
    std::optional<QString> metaDescription;
    std::optional<QString> updatedAt;
};

// The values that tell the two pages apart.
struct ContentPageValues {
    QString title;        // app bar, page title and fallback heading
    QStringList breadcrumbs;
    QString headingIcon;  // material icon names
    QString detailsHeading;
    QString emptyIcon;
    QString emptyText;
};

// The HTML text: laid out at the card's width, as tall as the document, links handed to the
// page's handler, nothing loaded from anywhere.
class ContentHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit ContentHtmlView(QWidget* parent = nullptr);
    // The element styles the page's HTML is drawn with.
    static QString defaultStyleSheet();
    void setHtmlText(const QString& html);
    QVariant loadResource(int type, const QUrl& name) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
};

class ContentPage : public QWidget {
    Q_OBJECT
public:
    ContentPage(ContentPageValues values, bool isEmbedded, bx::Bound<bool> isLoading, bx::Bound<std::optional<ContentPageRecord>> record,
                QWidget* parent = nullptr);
    ~ContentPage() override;

    const bool isEmbedded;
    const ContentPageValues& values() const { return m_values; }

    // The date after "Last updated: ": "Mar 5, 2024"; "Unknown" for none; unchanged when it
    // does not parse.
    static QString _formatDate(const std::optional<QString>& text);
    // A tap on a link of the HTML text.
    void _handleLinkTap(const QString& link);

private:
    void _rebuild();

    ContentPageValues m_values;
    bx::Bound<bool> m_isLoading;
    bx::Bound<std::optional<ContentPageRecord>> m_record;
    QWidget* m_body = nullptr;
    // Reads this page: ended before the page is taken apart.
    bx::Worker m_reaction;
};

class PrivacyPolicy : public ContentPage {
    Q_OBJECT
public:
    explicit PrivacyPolicy(bool isEmbedded = false, QWidget* parent = nullptr);
};

class TermsCondition : public ContentPage {
    Q_OBJECT
public:
    explicit TermsCondition(bool isEmbedded = false, QWidget* parent = nullptr);
};
