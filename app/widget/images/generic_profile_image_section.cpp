/*
 * Shows one profile photo as a painted circle beside a status text and the buttons to choose or
 * remove it. The picked file belongs to the holder: choose() and the remove button only call
 * onPick, and the bound photoFile brings the result back through refresh(). The section itself
 * keeps just the url that loadFromApi found. A stored photo changes the texts but not the circle,
 * which draws picked files only.
 */
#include "app/widget/images/generic_profile_image_section.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/images/file_pick_helper.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

GenericProfileImageSection::GenericProfileImageSection(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("profileImageSection"));
    auto* row = new QHBoxLayout(this);
    // The left margin keeps the layout clear of the circle, which paintEvent draws at x = 0, and
    // leaves a gap of 16 pixels beside it.
    row->setContentsMargins(kPhotoSize + 16, 8, 0, 8);
    row->setSpacing(8);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Profile Photo"), this);
    textStyleW600(AppColors::color(AppColors::grey900), 15).applyTo(title);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("profileImageStatus"));
    m_status->setWordWrap(true);
    textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    m_choose = new NormalTextButton({.onPressed = [this] { choose(); }, .text = QStringLiteral("Choose Photo")}, this);
    m_choose->setObjectName(QStringLiteral("chooseProfilePhoto"));
    m_remove = new NormalTextButton({.onPressed =
                                         [this] {
                                             if (m_props.onPick)
                                                 m_props.onPick(std::nullopt);
                                         },
                                     .text = QStringLiteral("Remove"),
                                     .textStyle = textStyleW500(AppColors::color(AppColors::red700), 14)},
                                    this);
    m_remove->setObjectName(QStringLiteral("removeProfilePhoto"));
    buttons->addWidget(m_choose);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    text->addWidget(title);
    text->addWidget(m_status);
    text->addLayout(buttons);
    row->addLayout(text, 1);
    setMinimumHeight(kPhotoSize + 16);

    // The discarded value() reads make this block run again when either bound value changes, since
    // refresh() only peeks. The labels and buttons must exist by now because refresh() uses them.
    bx::obx(this, [this] {
        m_props.photoFile.value();
        m_props.photoUrl.value();
        refresh();
    });
}

QString GenericProfileImageSection::statusText() const { return m_status->text(); }

// The first image with the status "profile" and a non-empty url wins, and later ones are ignored.
// The old url is cleared first, so a list without such an image leaves nothing stored.
void GenericProfileImageSection::loadFromApi(const QList<GetAllProfileProfileOtherProfileDataUserImages>& apiUserImages)
{
    m_storedUrl.clear();
    for (const auto& image : apiUserImages) {
        if (image.status.value_or(QString()).trimmed().toLower() == QLatin1String("profile") && image.imageUrl && !image.imageUrl->isEmpty()) {
            m_storedUrl = *image.imageUrl;
            break;
        }
    }
    refresh();
}

void GenericProfileImageSection::clear()
{
    m_storedUrl.clear();
    refresh();
}

// A picked file comes before a stored photo in the status text. Either one turns the button into
// "Change Photo", but Remove appears only for a picked file, because it just reports none to the
// holder.
void GenericProfileImageSection::refresh()
{
    const std::optional<QString> file = m_props.photoFile.peek();
    const bool stored = !m_storedUrl.isEmpty() || !m_props.photoUrl.peek().isEmpty();
    if (file)
        m_status->setText(QFileInfo(*file).fileName());
    else if (stored)
        m_status->setText(QStringLiteral("A photo is on file"));
    else
        m_status->setText(QStringLiteral("JPG or PNG"));
    m_choose->setText(file || stored ? QStringLiteral("Change Photo") : QStringLiteral("Choose Photo"));
    m_remove->setVisible(file.has_value());
    // The circle is painted by this widget rather than held in a child, so changing the labels
    // alone would not redraw it.
    update();
}

void GenericProfileImageSection::choose()
{
    const QPointer<GenericProfileImageSection> self(this);
    // The pointer is a parameter, not a capture, so that it lives in the coroutine after the
    // temporary lambda is gone. It turns null if the section is destroyed while the picker is
    // open.
    bx::startDetached([](QPointer<GenericProfileImageSection> self) -> QCoro::Task<void> {
        const std::optional<QString> path = co_await FilePickHelper::pick(self, PickKind::Image);
        if (self && path && self->m_props.onPick)
            self->m_props.onPick(path);
    }(self), QStringLiteral("pick a profile photo"));
}

void GenericProfileImageSection::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, (height() - kPhotoSize) / 2.0, kPhotoSize, kPhotoSize);
    QPainterPath clip;
    clip.addEllipse(circle);
    const std::optional<QString> file = m_props.photoFile.peek();
    QPixmap photo;
    // A file that cannot be loaded leaves the pixmap null, and the placeholder is drawn as if
    // nothing had been picked.
    if (file)
        photo.load(*file);
    if (!photo.isNull()) {
        p.setClipPath(clip);
        const QPixmap scaled = photo.scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // The scaled photo covers the square and overhangs it in one direction, so the source
        // rectangle cuts out the middle. With a side of s, a photo twice as wide as it is tall
        // becomes 2s by s, and the cut starts s/2 from its left edge.
        p.drawPixmap(circle.topLeft(), scaled, QRectF((scaled.width() - kPhotoSize) / 2.0, (scaled.height() - kPhotoSize) / 2.0, kPhotoSize, kPhotoSize));
        // Clipping ends before the outline is drawn, otherwise the outer half of the 1.2 pixel pen
        // would be cut off.
        p.setClipping(false);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::blue50));
        p.drawEllipse(circle);
        AppIcon::paint(p, IconGlyph::Person, circle.adjusted(22, 22, -22, -22), AppColors::color(AppColors::primaryColor));
    }
    p.setPen(QPen(AppColors::color(AppColors::blue200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
}
