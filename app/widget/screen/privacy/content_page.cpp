/*
 * Draws a server-kept text page and rebuilds it when its loading flag or its record changes. The
 * ContentPage constructor makes one body widget, bare when embedded and inside the web form layout
 * otherwise, and sets up a reaction that calls _rebuild, which fills the body with a spinner, an
 * empty page or the cards. ContentHtmlView shows the record's HTML at its full height, so the
 * scroll area around the cards does the scrolling, and its link clicks return to _handleLinkTap.
 * PrivacyPolicy and TermsCondition supply the texts, the icons and the bindings to their
 * controllers.
 */
#include "app/widget/screen/privacy/content_page.h"

#include "app/widget/common/material_icons.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/screen/generic/info_page_parts.h"
#include "app/widget/screen/privacy/controller/content_page_controllers.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/launcher/launcher.h"
#include "platform/state/worker.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <exception>

namespace {

const QColor kTitle(0x11, 0x18, 0x27);
const QColor kMuted(0x6B, 0x72, 0x80);

// A template because the two pages' entries are separate types that share these four field names.
// An empty list gives no record, which _rebuild shows as the empty page once loading is over.
template <class Data>
std::optional<ContentPageRecord> firstRecord(const QList<Data>& list)
{
    if (list.isEmpty())
        return std::nullopt;
    const Data& d = list.first();
    return ContentPageRecord{d.pageTitle, d.longDescription, d.metaDescription, d.updatedAt};
}

} // namespace

// ---- the HTML text ----

ContentHtmlView::ContentHtmlView(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("contentHtml"));
    // Left on, a click would make the browser load the link as its own source and replace the
    // text. Off, the click still emits anchorClicked, which the page handles.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    // fitHeight makes the view as tall as its text, so it needs no bars of its own, and a bar
    // appearing here would narrow the viewport and change the wrapping.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A document applies its default style sheet to HTML set afterwards, so this has to come
    // before the first setHtmlText.
    document()->setDefaultStyleSheet(defaultStyleSheet());
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
}

QString ContentHtmlView::defaultStyleSheet()
{
    return QStringLiteral(
        "body { font-size: 14px; line-height: 160%; margin: 0px; padding: 0px; color: #374151; }"
        "h1 { font-size: 18px; font-weight: 700; margin-top: 16px; margin-bottom: 12px; color: #111111; text-align: center; }"
        "h2 { font-size: 16px; font-weight: 700; margin-top: 12px; margin-bottom: 10px; color: #111111; }"
        "h3 { font-size: 15px; font-weight: 700; margin-top: 12px; margin-bottom: 8px; color: #111111; }"
        "p { font-size: 14px; line-height: 160%; margin-bottom: 12px; color: #374151; }"
        "ul, ol { margin-bottom: 16px; padding-left: 20px; }"
        "li { font-size: 14px; line-height: 160%; margin-bottom: 6px; color: #374151; }"
        "span { font-size: 14px; color: #374151; }"
        "strong { font-weight: 700; color: #111111; }"
        "em { font-style: italic; }"
        "a { text-decoration: underline; color: #2563EB; }");
}

void ContentHtmlView::setHtmlText(const QString& html)
{
    setHtml(html);
    fitHeight();
}

QVariant ContentHtmlView::loadResource(int, const QUrl&)
{
    // The page's text draws no images or style sheets from anywhere.
    return {};
}

// Both hints report the height that fitHeight fixed. The minimum width of 0 lets a narrow card
// shrink the view, and the text then wraps anew.
QSize ContentHtmlView::sizeHint() const { return {QTextBrowser::sizeHint().width(), height()}; }
QSize ContentHtmlView::minimumSizeHint() const { return {0, height()}; }

void ContentHtmlView::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

// Wraps the text at the viewport's width and fixes the widget's height to the result, rounded up,
// plus 2 pixels: a document 240.3 high gives 241 + 2 = 243. It runs after new text and after each
// resize, since both change the wrapping. While the viewport has no width, the widget's own width
// stands in.
void ContentHtmlView::fitHeight()
{
    document()->setTextWidth(viewport()->width() > 0 ? viewport()->width() : width());
    const int h = int(std::ceil(document()->size().height())) + 2;
    // Fixing the height can cause another resize, which leads back here. At an unchanged width the
    // same height comes out, and this test ends the round.
    if (h != height())
        setFixedHeight(h);
}

// ---- the page ----

ContentPage::ContentPage(ContentPageValues values, bool embedded, bx::Bound<bool> isLoading, bx::Bound<std::optional<ContentPageRecord>> record,
                         QWidget* parent)
    : QWidget(parent), isEmbedded(embedded), m_values(std::move(values)), m_isLoading(std::move(isLoading)), m_record(std::move(record))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Made without a parent because the two branches below place it differently. _rebuild later
    // swaps its contents, while the body and its layout stay.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("contentBody"));
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    if (isEmbedded) {
        m_body->setParent(this);
        outer->addWidget(m_body);
    } else {
        outer->addWidget(new WebFormLayout({.child = m_body,
                                            .maxWidth = 850,
                                            .appBar = new CustomAppBar(m_values.title, {}),
                                            .backgroundColor = QColor(Qt::white),
                                            .title = m_values.title,
                                            .breadcrumbs = m_values.breadcrumbs},
                                           this));
    }
    // The two reads are there for the reaction to follow both values, and their results are
    // dropped. _rebuild takes the values again with peek.
    m_reaction = bx::obx(m_body, [this] {
        m_isLoading.value();
        m_record.value();
        _rebuild();
    });
}

// Child widgets are deleted in the QWidget destructor, after this body, so m_body still exists
// when the reaction that uses it ends.
ContentPage::~ContentPage() { m_reaction.dispose(); }

// Empties the body and fills it again from the current values. Loading is tested first, so a fetch
// in progress shows the spinner even when a record is already there; then comes the missing
// record, then the cards.
void ContentPage::_rebuild()
{
    auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
    // takeAt hands over the layout item but not its widget, so each is disposed of separately.
    // Stretches carry no widget, hence the test. deleteLater keeps a widget alive until control is
    // back in the event loop, in case one of its own events led here.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const std::optional<ContentPageRecord> record = m_record.peek();
    if (m_isLoading.peek()) {
        layout->addStretch(1);
        auto* spinner = new ScrollToLoadSpinner(m_body);
        spinner->setObjectName(QStringLiteral("contentSpinner"));
        layout->addWidget(spinner, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        return;
    }
    if (!record) {
        auto* empty = new QWidget(m_body);
        empty->setObjectName(QStringLiteral("contentEmpty"));
        auto* v = new QVBoxLayout(empty);
        v->setSpacing(10);
        v->addStretch(1);
        v->addWidget(new MaterialIconView(m_values.emptyIcon, AppColors::color(AppColors::grey), 64, empty), 0, Qt::AlignHCenter);
        auto* text = infoLabel(m_values.emptyText, textStyleW600(kTitle, 16), QStringLiteral("contentEmptyText"), empty);
        v->addWidget(text, 0, Qt::AlignHCenter);
        v->addWidget(infoLabel(QStringLiteral("Please try again later."), textStyleW400(kMuted, 14), QStringLiteral("contentEmptyHint"), empty), 0,
                     Qt::AlignHCenter);
        v->addStretch(1);
        layout->addWidget(empty, 1);
        return;
    }

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);

    auto* heading = new InfoCard(content);
    heading->setObjectName(QStringLiteral("headingCard"));
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new MaterialIconView(m_values.headingIcon, AppColors::color(AppColors::primaryColor), 32, heading));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    // The page's own title stands in only when the record has none; an empty title from the record
    // is shown as it is.
    titles->addWidget(infoLabel(record->pageTitle.value_or(m_values.title), textStyleW700(kTitle, 18), QStringLiteral("contentPageTitle"), heading, true));
    titles->addWidget(infoLabel(QStringLiteral("Last updated: ") + _formatDate(record->updatedAt), textStyleW400(kMuted, 13),
                                QStringLiteral("lastUpdated"), heading));
    top->addLayout(titles, 1);
    heading->column()->addLayout(top);
    // A description that is absent or empty leaves the box out altogether, so no blank frame
    // appears under the heading.
    if (record->metaDescription && !record->metaDescription->isEmpty()) {
        auto* info = new InfoCard(heading, {12, 10, 12, 10}, AppColors::color(AppColors::blue50), AppColors::color(AppColors::blue100));
        info->setObjectName(QStringLiteral("infoBox"));
        auto* row = new QHBoxLayout;
        row->addWidget(new MaterialIconView(QStringLiteral("info_outline"), AppColors::color(AppColors::primaryColor), 20, info), 0, Qt::AlignTop);
        row->addWidget(infoLabel(*record->metaDescription, textStyleW400(kTitle, 13), QStringLiteral("metaDescription"), info, true), 1);
        info->column()->addLayout(row);
        heading->column()->addWidget(info);
    }
    column->addWidget(heading);

    auto* details = new InfoCard(content);
    details->setObjectName(QStringLiteral("detailsCard"));
    auto* detailsTitle = new QHBoxLayout;
    detailsTitle->addWidget(new MaterialIconView(QStringLiteral("description"), AppColors::color(AppColors::primaryColor), 22, details));
    detailsTitle->addWidget(infoLabel(m_values.detailsHeading, textStyleW700(kTitle, 16), QStringLiteral("detailsHeading"), details), 1);
    details->column()->addLayout(detailsTitle);
    details->column()->addWidget(infoDivider(details));
    // Absent and empty text are treated alike. The card and its heading stay, with a short notice
    // in place of the HTML.
    if (record->longDescription && !record->longDescription->isEmpty()) {
        auto* html = new ContentHtmlView(details);
        html->setHtmlText(*record->longDescription);
        connect(html, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { _handleLinkTap(url.toString()); });
        details->column()->addWidget(html);
    } else {
        auto* none = new QHBoxLayout;
        none->addWidget(new MaterialIconView(QStringLiteral("description"), AppColors::color(AppColors::grey), 22, details));
        none->addWidget(infoLabel(QStringLiteral("No content available"), textStyleW500(kMuted, 14), QStringLiteral("noContent"), details), 1);
        details->column()->addLayout(none);
    }
    column->addWidget(details);
    column->addStretch(1);
    layout->addWidget(infoScroll(content, m_body));
}

// Turns an ISO date text into a short English date. "2024-03-05 09:30:00" has a blank at index 10,
// right after the ten characters of the date; it becomes "2024-03-05T09:30:00" and gives "Mar 5,
// 2024".
QString ContentPage::_formatDate(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return QStringLiteral("Unknown");
    QString iso = text->trimmed();
    // A blank may stand between date and time.
    if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(iso, Qt::ISODate);
    // The original text is returned, not the trimmed copy. A text of blanks alone also ends here,
    // since the "Unknown" test above catches only absent or empty text.
    if (!moment.isValid())
        return *text;
    // A text with a zone or offset is shown by its UTC date: "2024-03-05T23:30:00-05:00" is 04:30
    // on the next day in UTC and gives "Mar 6, 2024". A text without a zone counts as local time
    // and keeps the date it was written with.
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toUTC();
    // Fixed names keep the date English whatever the system's locale. The moment is valid here, so
    // month() is 1 to 12 and the index 0 to 11.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = moment.date();
    return QStringLiteral("%1 %2, %3").arg(QString::fromLatin1(months[d.month() - 1])).arg(d.day()).arg(d.year(), 4, 10, QLatin1Char('0'));
}

// Passes the link to the launcher and reports failure in a toast. Exceptions are caught here
// because this runs from a signal connection, and Qt does not support exceptions leaving a slot.
void ContentPage::_handleLinkTap(const QString& link)
{
    if (link.isEmpty())
        return;
    try {
        // The launch comes first in the condition, so it is tried whether or not the page is
        // visible. Visibility decides only about the toast, which is given this page as its
        // widget.
        if (bx::Launcher::launch(QUrl(link)) != bx::LaunchResult::Opened && isVisible())
            ModernToast::showError(QStringLiteral("Could not open link: ") + link, this);
    } catch (const std::exception& e) {
        if (isVisible())
            ModernToast::showError(QStringLiteral("Error opening link: ") + QString::fromUtf8(e.what()), this);
    }
}

// Binds the base page to the policy controller: the flag directly, the record through a function
// that converts the first entry of policyList. The page therefore handles one optional record and
// needs no knowledge of the list or its entry type.
PrivacyPolicy::PrivacyPolicy(bool embedded, QWidget* parent)
    : ContentPage({.title = QStringLiteral("Privacy Policy"),
                   .breadcrumbs = {QStringLiteral("Others"), QStringLiteral("Privacy & Security")},
                   .headingIcon = QStringLiteral("security"),
                   .detailsHeading = QStringLiteral("Policy Details"),
                   .emptyIcon = QStringLiteral("verified_user"),
                   .emptyText = QStringLiteral("No privacy policy available")},
                  embedded, {bx::screenController<PrivacyPolicyController>(), bx::screenController<PrivacyPolicyController>()->isLoading},
                  bx::Bound<std::optional<ContentPageRecord>>::of(bx::screenController<PrivacyPolicyController>(),
                                                                  [](PrivacyPolicyController* c) { return firstRecord(c->policyList()); }),
                  parent)
{
    setObjectName(QStringLiteral("privacyPolicyPage"));
}

// Wired like PrivacyPolicy, with TermsController and termsList as the source. A change to how one
// page binds its record usually belongs in both.
TermsCondition::TermsCondition(bool embedded, QWidget* parent)
    : ContentPage({.title = QStringLiteral("Terms & Conditions"),
                   .breadcrumbs = {QStringLiteral("Others"), QStringLiteral("Terms & Conditions")},
                   .headingIcon = QStringLiteral("gavel"),
                   .detailsHeading = QStringLiteral("Terms Details"),
                   .emptyIcon = QStringLiteral("article_rounded"),
                   .emptyText = QStringLiteral("No terms & conditions available")},
                  embedded, {bx::screenController<TermsController>(), bx::screenController<TermsController>()->isLoading},
                  bx::Bound<std::optional<ContentPageRecord>>::of(bx::screenController<TermsController>(),
                                                                  [](TermsController* c) { return firstRecord(c->termsList()); }),
                  parent)
{
    setObjectName(QStringLiteral("termsConditionPage"));
}
