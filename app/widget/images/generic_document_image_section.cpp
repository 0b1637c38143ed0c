/*
 * Builds one line per configured document and keeps its status text in step with two sources: the
 * holder's bound values, which carry a picked image or PDF, and the urls that loadFromApi sorts
 * into slots by status. The buttons change no slot themselves. They report to the holder through
 * onChanged, and the line changes once the holder's bound values do. Stored images that match no
 * slot are collected in m_others and shown only as a count. Loading, clearing and bound changes
 * all end in refresh(), which rewrites the texts from the current state.
 */
#include "app/widget/images/generic_document_image_section.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/images/file_pick_helper.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

// These strings are compared with the server's status after it is trimmed and lower-cased, so they
// must stay lower case and keep their exact spelling, such as "driving_licence" beside the
// enumerator drivingLicense. They also end the object names of each line's widgets. A value
// outside the enumerators gives an empty string.
QString documentStatusOf(DocumentType type)
{
    switch (type) {
    case DocumentType::aadhar: return QStringLiteral("aadhar");
    case DocumentType::pan: return QStringLiteral("pan");
    case DocumentType::lightBill: return QStringLiteral("light_bill");
    case DocumentType::drivingLicense: return QStringLiteral("driving_licence");
    case DocumentType::gst: return QStringLiteral("gst");
    }
    return {};
}

// Pairs a document's configuration with its stored url and the two widgets refresh() updates. The
// widgets belong to their Qt parent, so the raw pointers here own nothing.
struct GenericDocumentImageSection::Slot {
    DocumentConfig config;
    QString storedUrl;
    QLabel* status = nullptr;
    NormalTextButton* remove = nullptr;
};

GenericDocumentImageSection::GenericDocumentImageSection(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("documentImageSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    if (!m_props.title.isEmpty()) {
        auto* title = new QLabel(m_props.title, this);
        textStyleW600(AppColors::color(AppColors::grey900), 15).applyTo(title);
        column->addWidget(title);
    }
    for (const DocumentConfig& config : m_props.documents) {
        // Each slot has its own allocation, so the pointer taken below stays valid while the
        // vector grows.
        m_slots.push_back(std::make_unique<Slot>());
        m_slots.back()->config = config;
        Slot* slot = m_slots.back().get();
        const QString key = documentStatusOf(config.type);
        auto* line = new QWidget(this);
        line->setObjectName(QStringLiteral("documentSlot_") + key);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(12, 6, 4, 6);
        row->setSpacing(4);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* title = new QLabel(config.title, line);
        textStyleW500(AppColors::color(AppColors::grey900), 14).applyTo(title);
        slot->status = new QLabel(line);
        slot->status->setObjectName(QStringLiteral("documentStatus_") + key);
        textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(slot->status);
        texts->addWidget(title);
        texts->addWidget(slot->status);
        row->addLayout(texts, 1);
        const DocumentType type = config.type;
        auto* image = new NormalTextButton({.onPressed = [this, type] { pick(type, false); }, .text = QStringLiteral("Image")}, line);
        image->setObjectName(QStringLiteral("pickImage_") + key);
        auto* pdf = new NormalTextButton({.onPressed = [this, type] { pick(type, true); }, .text = QStringLiteral("PDF")}, line);
        pdf->setObjectName(QStringLiteral("pickPdf_") + key);
        slot->remove = new NormalTextButton({.onPressed =
                                                 [this, type] {
                                                     // Passing neither an image nor a PDF tells the
                                                     // holder to drop its pick. The stored url is left
                                                     // alone, so a slot with a document on the server
                                                     // reads "Uploaded" again once the holder's values
                                                     // are empty.
                                                     if (m_props.onChanged)
                                                         m_props.onChanged(type, std::nullopt, std::nullopt);
                                                 },
                                             .text = QStringLiteral("Remove"),
                                             .textStyle = textStyleW500(AppColors::color(AppColors::red700), 14)},
                                            line);
        slot->remove->setObjectName(QStringLiteral("removeDocument_") + key);
        row->addWidget(image);
        row->addWidget(pdf);
        row->addWidget(slot->remove);
        // A plain child widget does not paint its palette's window colour by itself, so the grey
        // background needs this flag.
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, AppColors::color(AppColors::grey50));
        line->setPalette(palette);
        column->addWidget(line);
    }
    m_othersLine = new QLabel(this);
    m_othersLine->setObjectName(QStringLiteral("otherDocumentsLine"));
    textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(m_othersLine);
    column->addWidget(m_othersLine);

    // The value() results are discarded because the reads only tie this block to the bound values,
    // while refresh() uses peek(). A bound value newly used in refresh() must be read here too.
    // This comes last since refresh() dereferences the labels and buttons created above.
    bx::obx(this, [this] {
        for (const auto& slot : m_slots) {
            slot->config.url.value();
            slot->config.image.value();
            slot->config.pdf.value();
        }
        refresh();
    });
}

// Defined here because destroying the unique_ptr members needs the complete Slot type, which the
// header only declares.
GenericDocumentImageSection::~GenericDocumentImageSection() = default;

GenericDocumentImageSection::Slot* GenericDocumentImageSection::slotOf(DocumentType type) const
{
    for (const auto& slot : m_slots) {
        if (slot->config.type == type)
            return slot.get();
    }
    return nullptr;
}

// Replaces everything found by an earlier load, so an empty list leaves no stored documents. When
// two images carry the same slot status, the later one's url wins. Images without a url are
// skipped, as are those with the status "profile".
void GenericDocumentImageSection::loadFromApi(const QList<GetAllProfileProfileOtherProfileDataUserImages>& apiBusinessImages)
{
    for (const auto& slot : m_slots)
        slot->storedUrl.clear();
    m_others.clear();
    for (const auto& image : apiBusinessImages) {
        const QString url = image.imageUrl.value_or(QString()).trimmed();
        const QString status = image.status.value_or(QString()).trimmed().toLower();
        if (url.isEmpty() || status == QLatin1String("profile"))
            continue;
        Slot* target = nullptr;
        for (const auto& slot : m_slots) {
            if (documentStatusOf(slot->config.type) == status)
                target = slot.get();
        }
        if (target) {
            target->storedUrl = url;
            continue;
        }
        DocumentImage other;
        other.url = url;
        // Without a status the title is the text after the url's last slash: "files/a/scan.png"
        // gives "scan.png".
        other.title = status.isEmpty() ? url.section(QLatin1Char('/'), -1) : status;
        // This is the time of loading, not a date taken from the server.
        other.createdAt = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
        other.serverImage = image;
        m_others.append(other);
    }
    refresh();
}

// Filters the business images and hands the rest to the other overload. The early return keeps the
// earlier state for an empty list, but a list with entries of which none qualifies still reaches
// that overload empty and clears the slots.
void GenericDocumentImageSection::loadFromApi(const QList<GetAllProfileProfileBussinessProfileDataBusinessImages>& apiBusinessImages)
{
    if (apiBusinessImages.isEmpty())
        return;
    // Used for the tests below only: " Light_Bill" becomes "lightbill", and both sides of the slot
    // comparison go through it.
    const auto plain = [](QString text) {
        text = text.trimmed().toLower();
        text.remove(QLatin1Char('_'));
        text.remove(QLatin1Char(' '));
        return text;
    };
    QList<GetAllProfileProfileOtherProfileDataUserImages> documents;
    for (const auto& image : apiBusinessImages) {
        const QString status = plain(image.status.value_or(QString()));
        bool named = false;
        for (const auto& slot : m_slots)
            named = named || (!status.isEmpty() && plain(documentStatusOf(slot->config.type)) == status);
        // "Other Business" becomes "otherbusiness" and is left out although it contains "other",
        // while "other_document" is kept. A photo label such as "Outside" contains neither word
        // and is skipped as well.
        const bool other = (status.contains(QLatin1String("upload")) || status.contains(QLatin1String("other"))) &&
                           !status.contains(QLatin1String("business"));
        if (!named && !other)
            continue;
        GetAllProfileProfileOtherProfileDataUserImages document;
        document.id = image.id;
        document.imageUrl = image.imageUrl;
        // The slots are found by the status the server files them under ("light_bill").
        document.status = image.status ? std::optional<QString>(image.status->trimmed().toLower()) : std::nullopt;
        documents << document;
    }
    loadFromApi(documents);
}

// Forgets only what was loaded; picked files stay because they live with the holder.
void GenericDocumentImageSection::clear()
{
    for (const auto& slot : m_slots)
        slot->storedUrl.clear();
    m_others.clear();
    refresh();
}

// Answers only with a url set by loadFromApi. A slot whose bound url is filled can therefore show
// "Uploaded" while this returns an empty string, as it also does for a type without a slot.
QString GenericDocumentImageSection::storedUrl(DocumentType type) const
{
    const Slot* slot = slotOf(type);
    return slot ? slot->storedUrl : QString();
}

QString GenericDocumentImageSection::slotStatus(DocumentType type) const
{
    const Slot* slot = slotOf(type);
    return slot ? slot->status->text() : QString();
}

// A picked file takes precedence over a stored one, and an image over a PDF. A pick of
// "/tmp/gst.pdf" reads "gst.pdf (PDF)" even when the slot has a stored url. Remove is visible only
// for a pick, as it does not act on stored documents.
void GenericDocumentImageSection::refresh()
{
    for (const auto& slot : m_slots) {
        const std::optional<QString> image = slot->config.image.peek();
        const std::optional<QString> pdf = slot->config.pdf.peek();
        const bool stored = !slot->storedUrl.isEmpty() || !slot->config.url.peek().isEmpty();
        if (image)
            slot->status->setText(QFileInfo(*image).fileName());
        else if (pdf)
            slot->status->setText(QFileInfo(*pdf).fileName() + QStringLiteral(" (PDF)"));
        else if (stored)
            slot->status->setText(QStringLiteral("Uploaded"));
        else
            slot->status->setText(QStringLiteral("No file chosen"));
        slot->remove->setVisible(image || pdf);
    }
    m_othersLine->setVisible(!m_others.isEmpty());
    m_othersLine->setText(QStringLiteral("Other documents on file: ") + QString::number(m_others.size()));
}

void GenericDocumentImageSection::pick(DocumentType type, bool pdf)
{
    const QPointer<GenericDocumentImageSection> self(this);
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine while captures would die with the temporary lambda at the first
    // suspension.
    bx::startDetached([](QPointer<GenericDocumentImageSection> self, DocumentType type, bool pdf) -> QCoro::Task<void> {
        const std::optional<QString> path = co_await FilePickHelper::pick(self, pdf ? PickKind::Pdf : PickKind::Image);
        // The section may have been destroyed while the picker was open, which the QPointer
        // reveals, so it is tested before m_props is touched. Without a path the holder is not
        // called and keeps its earlier pick.
        if (!self || !path || !self->m_props.onChanged)
            co_return;
        // The other kind is passed as none, so that a holder storing both arguments never has an
        // image and a PDF together.
        if (pdf)
            self->m_props.onChanged(type, std::nullopt, path);
        else
            self->m_props.onChanged(type, path, std::nullopt);
    }(self, type, pdf), QStringLiteral("pick a document"));
}
