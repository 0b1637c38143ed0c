/*
 * Keeps a strip of photo tiles in step with two lists: m_fixed, one optional picture per label,
 * and m_others, a list of free length. Tiles go by position: the fixed slots, then the others,
 * then one tile for adding. Picking, deleting and loading change the lists and then set an
 * observed value, m_others itself or m_revision on behalf of m_fixed, and the observer made in the
 * constructor answers with rebuild(). A local pick is removed at once, while a stored photo goes
 * only after the server has agreed. Tasks that wait hold a QPointer, because the section may be
 * gone when they resume.
 */
#include "app/widget/images/generic_business_image_section.h"

#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/images/file_pick_helper.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Lets a server status match a slot label despite case, blanks, slashes and underscores: "Inside
// L" and "inside_l" both become "insidel", and "Card/Board" becomes "cardboard".
QString normalised(QString text)
{
    text = text.toLower();
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('/'));
    text.remove(QLatin1Char('_'));
    return text;
}

// The prefix test includes the blank, so "Other Business 3" counts and "others" does not.
bool isOtherStatus(const QString& status)
{
    const QString s = status.trimmed().toLower();
    return s == QLatin1String("other") || s == QLatin1String("other business") || s.startsWith(QLatin1String("other "));
}

// The picture of a local file, cut to a square.
QPixmap squareThumbnail(const QString& path, int size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is asked for before decoding, so a large photo can be read at about twice the tile
    // size instead of in full. With size 100, a 4000x2000 photo is read at 400x200, reduced to
    // 200x100 and cut from x = 50. Where the format cannot tell its size, the picture is decoded
    // whole.
    const QSize full = reader.size();
    if (full.isValid()) {
        const QSize scaled = full.scaled(size * 2, size * 2, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(scaled);
    }
    const QImage image = reader.read();
    // A file that cannot be read gives a null pixmap, and the tile then says "On file" instead of
    // drawing it.
    if (image.isNull())
        return {};
    const QImage square = image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return QPixmap::fromImage(square.copy((square.width() - size) / 2, (square.height() - size) / 2, size, size));
}

} // namespace

// One photo tile: the picture (or "on file" for a stored one, or a plus for an empty slot),
// the slot's label under it and, where the photo may go, a small delete control.
class GenericBusinessImageSection::Tile final : public QAbstractButton {
public:
    Tile(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The 20 pixels under the square hold the label that paintEvent() draws.
        setFixedSize(kTileSize, kTileSize + 20);
        FocusRing::track(this);
        m_delete = new DeleteBadge(this);
        m_delete->setGeometry(kTileSize - 24, 2, 22, 22);
    }

    // Takes the full state of the tile in one call. The name hides QWidget::show() within Tile, so
    // rebuild() changes visibility through setVisible().
    void show(const QString& label, const std::optional<BusinessImage>& image, bool error, bool muted, bool deletable, bool isAdd)
    {
        m_label = label;
        m_image = image;
        m_error = error;
        m_muted = muted;
        m_isAdd = isAdd;
        const QString file = image && image->hasLocalFile() ? *image->file : QString();
        // rebuild() passes through here for all visible tiles on any change, so the file is
        // decoded again only when its path differs from the last one.
        if (file != m_thumbFile) {
            m_thumbFile = file;
            m_thumb = file.isEmpty() ? QPixmap() : squareThumbnail(file, kTileSize);
        }
        m_delete->setVisible(deletable);
        setToolTip(label);
        setAccessibleName(label);
        update();
    }

    QAbstractButton* deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(1, 1, kTileSize - 2, kTileSize - 2);
        QPainterPath path;
        path.addRoundedRect(box, 10, 10);
        // The address alone is enough here, because a picture given through setInitialImages() may
        // have an address without a server record.
        const bool has = m_image && (m_image->hasLocalFile() || !m_image->imageUrl.isEmpty() || m_image->isPresent());
        p.fillPath(path, AppColors::color(has ? AppColors::blue50 : AppColors::grey50));
        if (!m_thumb.isNull()) {
            p.save();
            p.setClipPath(path);
            p.drawPixmap(0, 0, m_thumb);
            p.restore();
        } else if (has) {
            p.setPen(AppColors::color(AppColors::primaryColor));
            QFont font = p.font();
            font.setPixelSize(12);
            font.setWeight(QFont::DemiBold);
            p.setFont(font);
            p.drawText(box, Qt::AlignCenter, QStringLiteral("On file"));
        } else {
            AppIcon::paint(p, IconGlyph::Add, QRectF(kTileSize / 2.0 - 12, kTileSize / 2.0 - 18, 24, 24), AppColors::color(AppColors::grey600));
            p.setPen(AppColors::color(AppColors::grey600));
            QFont font = p.font();
            font.setPixelSize(11);
            p.setFont(font);
            p.drawText(QRectF(0, kTileSize / 2.0 + 8, kTileSize, 16), Qt::AlignCenter, m_isAdd ? QStringLiteral("Image") : QStringLiteral("Add"));
        }
        const bool focus = FocusRing::visible(this);
        // An error outranks focus, and focus outranks the colour of a local pick. The first two
        // also get the thicker line.
        const QColor border = m_error ? AppColors::color(AppColors::red700)
                              : focus ? AppColors::color(AppColors::primaryColor)
                              : m_image && m_image->hasLocalFile() ? AppColors::color(AppColors::primaryColor)
                                                                    : AppColors::color(AppColors::grey300);
        p.setPen(QPen(border, m_error || focus ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // The veil goes over the picture and its border but before the label, which therefore
        // stays at full strength while loading.
        if (m_muted)
            p.fillPath(path, QColor(255, 255, 255, 140));

        QFont font = p.font();
        font.setPixelSize(11);
        font.setWeight(QFont::Medium);
        p.setFont(font);
        p.setPen(AppColors::color(m_error ? AppColors::red700 : AppColors::grey700));
        const QString label = QFontMetrics(font).elidedText(m_label, Qt::ElideRight, kTileSize);
        p.drawText(QRectF(0, kTileSize + 2, kTileSize, 18), Qt::AlignCenter, label);
    }
    // The badge takes no focus, so the keyboard reaches it through the tile. The visibility test
    // keeps Delete and Backspace from removing a photo whose tile offers no delete control.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_delete->isVisible())
            m_delete->click();
        else
            QAbstractButton::keyPressEvent(event);
    }

private:
    // The round "×" in the tile's corner.
    class DeleteBadge final : public QAbstractButton {
    public:
        explicit DeleteBadge(QWidget* parent) : QAbstractButton(parent)
        {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::NoFocus);
            setToolTip(QStringLiteral("Delete"));
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppColors::color(AppColors::red700));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
            p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
            const QRectF r = QRectF(rect()).adjusted(7, 7, -7, -7);
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
        }
    };

    QString m_label;
    std::optional<BusinessImage> m_image;
    QString m_thumbFile;
    QPixmap m_thumb;
    bool m_error = false;
    bool m_muted = false;
    bool m_isAdd = false;
    DeleteBadge* m_delete = nullptr;
};

QStringList GenericBusinessImageSection::defaultPhotoLabels()
{
    return {QStringLiteral("Card/Board"), QStringLiteral("Outside"), QStringLiteral("Inside L"),
            QStringLiteral("Inside R"),   QStringLiteral("Logo"),    QStringLiteral("Digital Signature")};
}

// m_labels is read from m_props, so m_props must stay declared before it in the class. Without
// given labels the six default ones apply, while an empty list given on purpose leaves no fixed
// slots.
GenericBusinessImageSection::GenericBusinessImageSection(Props props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_labels(m_props.photoLabels.value_or(defaultPhotoLabels()))
{
    setObjectName(QStringLiteral("businessImageSection"));
    // One entry per label, empty at first. The same index serves m_labels and m_fixed throughout,
    // so the two must keep the same length.
    m_fixed = QList<std::optional<BusinessImage>>(m_labels.size());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(8);
    if (!m_props.title.isEmpty()) {
        auto* title = new QLabel(m_props.title, this);
        textStyleW600(AppColors::color(AppColors::grey900), 15).applyTo(title);
        column->addWidget(title);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("businessImageStrip"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(kTileSize + 20 + 14);
    auto* strip = new QWidget;
    m_strip = new QHBoxLayout(strip);
    m_strip->setContentsMargins(0, 0, 0, 0);
    m_strip->setSpacing(10);
    m_strip->addStretch(1);
    scroll->setWidget(strip);
    column->addWidget(scroll);

    // The reads through value() are what tie this observer to its sources, even the two whose
    // result is dropped. rebuild() and showsError() use peek(), so a new source that should
    // refresh the tiles has to be read here as well. m_fixed is a plain list and is covered by
    // m_revision.
    bx::obx(this, [this] {
        m_revision.value();
        m_others.value();
        const bool loading = m_props.loadingApi.value();
        const bool missing = m_props.cardBoardError.value();
        const bool initial = m_props.initialVal.value();
        AppLogger::d(QStringLiteral("GenericBusinessImageSection: isReqOnly=%1, cardBoardError=%2, initialVal=%3, loadingApi=%4")
                         .arg(m_props.isReqOnly)
                         .arg(missing)
                         .arg(initial)
                         .arg(loading));
        rebuild();
    });
}

GenericBusinessImageSection::~GenericBusinessImageSection() = default;

QString GenericBusinessImageSection::numberedLabel(int position) const { return QStringLiteral("Other Business ") + QString::number(position); }

// Only the first slot can be in error, and not while the data is still loading. It shows when that
// slot has no picture and either of the two flags is set. A stored record without an address
// counts as no picture.
bool GenericBusinessImageSection::showsError(int index) const
{
    if (index != 0 || m_props.loadingApi.peek())
        return false;
    const bool has = m_fixed.value(0) && m_fixed.value(0)->isPresent();
    return !has && (m_props.initialVal.peek() || m_props.cardBoardError.peek());
}

void GenericBusinessImageSection::rebuild()
{
    const QList<BusinessImage> others = m_others.peek();
    // With six labels and two others this is 9: tiles 0 to 5 are the slots, 6 and 7 the others and
    // 8 the add tile. Tiles left over when the list shrinks are hidden below and used again later.
    const int wanted = int(m_labels.size() + others.size() + 1);
    while (m_tiles.size() < wanted) {
        auto* tile = new Tile(m_strip->parentWidget());
        const int at = int(m_tiles.size());
        tile->setObjectName(QStringLiteral("photoTile_%1").arg(at));
        tile->deleteButton()->setObjectName(QStringLiteral("deletePhoto_%1").arg(at));
        // The position stays with the tile but its role can change: with six labels, tile 7 is the
        // second other photo and becomes the add tile once one of two is deleted. The role is
        // therefore worked out at the click.
        connect(tile, &QAbstractButton::clicked, this, [this, at] {
            // A field being edited elsewhere in the window gives up the focus before the picker
            // opens. The tile keeps its own.
            if (QWidget* focused = window()->focusWidget(); focused && focused != m_tiles.value(at))
                focused->clearFocus();
            const int fixed = int(m_labels.size());
            if (at < fixed)
                pick(at);
            else if (at == fixed + int(m_others.peek().size()))
                pick(std::nullopt);
            // A tap on an other photo keeps it; its delete control removes it.
        });
        connect(tile->deleteButton(), &QAbstractButton::clicked, this, [this, at] {
            const int fixed = int(m_labels.size());
            if (at < fixed)
                deleteFixed(at);
            else
                deleteOther(at - fixed);
        });
        // The last item of the strip is the stretch, so new tiles go in just before it and stay
        // packed to the left.
        m_strip->insertWidget(m_strip->count() - 1, tile);
        m_tiles << tile;
    }
    const bool loading = m_props.loadingApi.peek();
    for (int i = 0; i < m_tiles.size(); ++i) {
        Tile* tile = m_tiles[i];
        tile->setVisible(i < wanted);
        if (i >= wanted)
            continue;
        if (i < m_labels.size()) {
            const auto& image = m_fixed[i];
            const bool local = image && image->hasLocalFile();
            const bool stored = image && image->serverImage && !image->hasLocalFile();
            // The first slot offers deletion only for a local pick, so a stored photo there can be
            // replaced by a new pick but not removed from its tile. The other slots offer it for
            // both kinds.
            tile->show(m_labels[i], image, showsError(i), loading, i == 0 ? local : (local || stored), false);
        } else if (i < m_labels.size() + others.size()) {
            const BusinessImage& image = others[i - m_labels.size()];
            // Positions here count from 1 after the fixed slots, so with six labels an unlabelled
            // picture on tile 6 reads "Image 1".
            const QString label = image.label.isEmpty() ? QStringLiteral("Image ") + QString::number(i - m_labels.size() + 1) : image.label;
            tile->show(label, image, false, loading, image.hasLocalFile() || image.serverImage.has_value(), false);
        } else {
            tile->show(QStringLiteral("Add photo"), std::nullopt, false, loading, false, true);
        }
    }
}

// Runs the picker for a fixed slot, or for a new other photo when no index is given.
// onPicking(true) is followed by onPicking(false) once the picker returns, also after a cancel, as
// long as the section still exists.
void GenericBusinessImageSection::pick(std::optional<int> index)
{
    const QPointer<GenericBusinessImageSection> self(this);
    if (m_props.onPicking)
        m_props.onPicking(true);
    // The values go in as parameters, not captures: a coroutine keeps its parameters in its frame,
    // while the captures would vanish with the temporary lambda at its first wait.
    bx::startDetached([](QPointer<GenericBusinessImageSection> self, std::optional<int> index) -> QCoro::Task<void> {
        const std::optional<QString> path = co_await FilePickHelper::pick(self, PickKind::Image);
        if (self && self->m_props.onPicking)
            self->m_props.onPicking(false);
        if (self && path && !path->isEmpty())
            self->adopt(index, self->m_props.compressToSide ? compressedCopy(*path, *self->m_props.compressToSide) : *path);
    }(self, index), QStringLiteral("pick a business photo"));
}

// Puts a picked file in place and tells the owner. A fixed slot is replaced as a whole, so a
// stored record held there leaves the section without a request to the server. An index outside
// the slots changes nothing and calls nobody.
void GenericBusinessImageSection::adopt(std::optional<int> index, const QString& file)
{
    if (!index) {
        QList<BusinessImage> others = m_others.peek();
        // With two others present the new one becomes "Other Business 3". A job card leaves the
        // label empty, and rebuild() then shows a plain number.
        others << BusinessImage{.file = file, .label = isJobCard() ? QString() : numberedLabel(int(others.size() + 1))};
        m_others.set(others);
    } else if (*index >= 0 && *index < m_fixed.size()) {
        m_fixed[*index] = BusinessImage{.file = file, .label = m_labels[*index]};
        m_revision.set(m_revision.peek() + 1);
        if (*index == 0 && m_props.onCardBoardAdded)
            m_props.onCardBoardAdded();
    } else {
        return;
    }
    if (m_props.onImagesChanged)
        m_props.onImagesChanged();
}

// There are three outcomes. A local pick, or a picture without a server record, goes at once; a
// stored photo with an id goes after the server call; a stored photo without an id stays, since
// there is nothing to ask the server for.
void GenericBusinessImageSection::deleteFixed(int index)
{
    if (index < 0 || index >= m_fixed.size() || !m_fixed[index])
        return;
    const BusinessImage image = *m_fixed[index];
    const auto removeHere = [this, index] {
        m_fixed[index].reset();
        m_revision.set(m_revision.peek() + 1);
        if (index == 0 && m_props.onCardBoardRemoved)
            m_props.onCardBoardRemoved();
        if (m_props.onImagesChanged)
            m_props.onImagesChanged();
    };
    if (!image.serverImage || image.hasLocalFile()) {
        removeHere();
        return;
    }
    if (!image.serverImage->id)
        return;
    const QPointer<GenericBusinessImageSection> self(this);
    // The slot may have changed by the time the answer comes, so the address travels along to
    // recognise the photo that was asked for.
    bx::startDetached([](QPointer<GenericBusinessImageSection> self, qint64 id, int index, QString url) -> QCoro::Task<void> {
        const bool done = self ? co_await self->deleteStored(id) : false;
        // Only the photo that was asked for goes: a pick made meanwhile stays.
        if (done && self && self->m_fixed.value(index) && !self->m_fixed[index]->hasLocalFile() && self->m_fixed[index]->imageUrl == url) {
            self->m_fixed[index].reset();
            self->m_revision.set(self->m_revision.peek() + 1);
            if (self->m_props.onImagesChanged)
                self->m_props.onImagesChanged();
        }
    }(self, *image.serverImage->id, index, image.imageUrl), QStringLiteral("delete a business photo"));
}

void GenericBusinessImageSection::deleteOther(int position)
{
    const QList<BusinessImage> others = m_others.peek();
    if (position < 0 || position >= others.size())
        return;
    const BusinessImage image = others[position];
    if (!image.serverImage || image.hasLocalFile()) {
        QList<BusinessImage> rest = others;
        rest.removeAt(position);
        renumberOthers(rest);
        m_others.set(rest);
        if (m_props.onImagesChanged)
            m_props.onImagesChanged();
        return;
    }
    if (!image.serverImage->id)
        return;
    const QPointer<GenericBusinessImageSection> self(this);
    // The id travels instead of the position, because the list may have shifted while the server
    // was answering. On a failed delete the list is left as it is.
    bx::startDetached([](QPointer<GenericBusinessImageSection> self, qint64 id) -> QCoro::Task<void> {
        const bool done = self ? co_await self->deleteStored(id) : false;
        if (!done || !self)
            co_return;
        QList<BusinessImage> rest = self->m_others.peek();
        rest.removeIf([id](const BusinessImage& b) { return b.serverImage && b.serverImage->id == id && !b.hasLocalFile(); });
        self->renumberOthers(rest);
        self->m_others.set(rest);
        if (self->m_props.onImagesChanged)
            self->m_props.onImagesChanged();
    }(self, *image.serverImage->id), QStringLiteral("delete a business photo"));
}

// The owner's own delete function comes first, and the screen's controller is used when none was
// given. True lets the callers take the photo out of their list.
QCoro::Task<bool> GenericBusinessImageSection::deleteStored(qint64 id)
{
    if (m_props.onDeleteImage)
        co_return co_await m_props.onDeleteImage(id);
    co_return co_await bx::screenController<CustomAddUpdateController>()->deleteBusinessImage(id);
}

// The statuses follow the order of allImages() but skip empty slots, so they line up with the
// filled entries and not with the slot numbers. An other photo without a label still gets a
// general name, so it is not lost from the list.
QStringList GenericBusinessImageSection::getImageStatuses() const
{
    QStringList statuses;
    for (int i = 0; i < m_fixed.size(); ++i) {
        if (m_fixed[i])
            statuses << m_labels.value(i);
    }
    for (const BusinessImage& image : m_others.peek()) {
        const QString label = image.label.trimmed();
        statuses << (!label.isEmpty() ? label : isJobCard() ? QStringLiteral("Jobcard") : QStringLiteral("Other Business"));
    }
    return statuses;
}

// Fills in blank or general labels by position and leaves the rest alone: "Other", "Shop front"
// and a blank become "Other Business 1", "Shop front" and "Other Business 3". Job cards keep their
// blank labels.
void GenericBusinessImageSection::renumberOthers(QList<BusinessImage>& others) const
{
    if (isJobCard())
        return;
    for (int i = 0; i < others.size(); ++i) {
        const QString s = others[i].label.trimmed().toLower();
        if (s.isEmpty() || s == QLatin1String("other") || s == QLatin1String("other business"))
            others[i].label = numberedLabel(i + 1);
    }
}

// Merges the server's photos into the section: stored ones are replaced by the new records, while
// local picks survive in their places. The work is done on copies, so the tiles do not show a
// half-filled state.
void GenericBusinessImageSection::loadFromApi(const QList<GetAllProfileProfileBussinessProfileDataBusinessImages>& apiBusinessImages)
{
    // An empty answer changes nothing, so stored photos already shown stay; clear() is the way to
    // empty the section.
    if (apiBusinessImages.isEmpty())
        return;
    QList<std::optional<BusinessImage>> fixed = m_fixed;
    for (auto& slot : fixed) {
        if (slot && !slot->hasLocalFile())
            slot.reset();
    }
    QList<BusinessImage> others = m_others.peek();
    others.removeIf([](const BusinessImage& b) { return !b.hasLocalFile(); });

    for (const auto& record : apiBusinessImages) {
        const QString url = record.imageUrl.value_or(QString()).trimmed();
        if (url.isEmpty())
            continue;
        const QString status = record.status.value_or(QString()).trimmed();
        const QString key = normalised(status);
        qsizetype slot = -1;
        for (qsizetype i = 0; i < m_labels.size(); ++i) {
            if (normalised(m_labels[i]) == key) {
                slot = i;
                break;
            }
        }
        if (slot >= 0) {
            // A local pick outranks the server's photo for the same slot. Between two records for
            // one slot the later one wins.
            if (fixed[slot] && fixed[slot]->hasLocalFile())
                continue;
            fixed[slot] = BusinessImage{.imageUrl = url, .label = status, .serverImage = record};
            continue;
        }
        // A record that fits no slot is kept only as an other photo. "Other Business 2" passes,
        // "Other Document" does not, and a blank status passes only in a section without labels.
        // PDF addresses are dropped because the strip shows pictures.
        const bool other = (isOtherStatus(status) || m_labels.isEmpty()) && !status.toLower().contains(QLatin1String("document"));
        if (!other || url.toLower().endsWith(QLatin1String(".pdf")))
            continue;
        others << BusinessImage{.imageUrl = url,
                                .label = status.isEmpty() ? numberedLabel(int(others.size() + 1)) : status,
                                .serverImage = record};
    }
    renumberOthers(others);
    // m_fixed is replaced before m_others is set, because setting the observed list can already
    // run rebuild(), which reads both. The revision then covers the case where only fixed slots
    // changed.
    m_fixed = fixed;
    m_others.set(others);
    m_revision.set(m_revision.peek() + 1);
}

namespace {

// Compares in order, so the same pictures in another sequence count as different. The server
// record takes no part in the comparison.
bool sameImages(const QList<BusinessImage>& a, const QList<BusinessImage>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].file != b[i].file || a[i].imageUrl != b[i].imageUrl || a[i].label != b[i].label || a[i].slotValue != b[i].slotValue
            || a[i].slotExtra != b[i].slotExtra)
            return false;
    }
    return true;
}

} // namespace

// Takes over the owner's list for the other photos. The last list received is remembered, so
// handing the same one in again does not undo what the user did since: after A is set and the user
// adds B, a second call with A leaves A and B in place. The fixed slots are not touched and
// onImagesChanged is not called.
void GenericBusinessImageSection::setInitialImages(const QList<BusinessImage>& images)
{
    if (m_initial && sameImages(*m_initial, images))
        return;
    m_initial = images;
    if (sameImages(m_others.peek(), images))
        return;
    m_others.set(images);
}

// Writes a smaller JPEG of the picture and returns its path, or the original path when reading,
// the folder or writing fails, so the pick is not lost. With side 1000, a 4000x3000 photo becomes
// 1000x750. A picture already within the limit keeps its size but is still written anew.
QString GenericBusinessImageSection::compressedCopy(const QString& path, int side)
{
    QImage image(path);
    if (image.isNull() || side <= 0)
        return path;
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QString folder = QDir::temp().filePath(QStringLiteral("brontivex-images"));
    if (!QDir().mkpath(folder))
        return path;
    QTemporaryFile out(QDir(folder).filePath(QStringLiteral("picked-XXXXXX.jpg")));
    // The path is handed on and used after this object is gone, so the file must not disappear
    // with it.
    out.setAutoRemove(false);
    // Opening comes first because it creates the file and settles its unique name. JPEG has no
    // transparency, hence the conversion to an opaque format.
    if (!out.open() || !image.convertToFormat(QImage::Format_RGB32).save(&out, "JPEG", 80))
        return path;
    return out.fileName();
}

// Empties both lists but keeps one entry per label. The owner's callbacks are not called, and
// m_initial stays, so setInitialImages() with that same list has no effect afterwards.
void GenericBusinessImageSection::clear()
{
    m_fixed = QList<std::optional<BusinessImage>>(m_labels.size());
    m_others.set({});
    m_revision.set(m_revision.peek() + 1);
}

int GenericBusinessImageSection::getImageCount() const
{
    int count = 0;
    for (const auto& image : m_fixed)
        count += image && image->isPresent() ? 1 : 0;
    // An other photo also counts with nothing but an address, whereas a fixed slot needs a local
    // file or a server record with an address.
    for (const BusinessImage& image : m_others.peek())
        count += image.isPresent() || !image.imageUrl.isEmpty() ? 1 : 0;
    return count;
}

// Empty slots stay in as nullopt, so an index below the number of labels is still the slot's own.
// Six labels and two others give 8 entries, with the others at 6 and 7.
QList<std::optional<BusinessImage>> GenericBusinessImageSection::allImages() const
{
    QList<std::optional<BusinessImage>> out = m_fixed;
    for (const BusinessImage& image : m_others.peek())
        out << image;
    return out;
}
