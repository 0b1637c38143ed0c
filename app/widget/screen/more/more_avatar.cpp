/*
 * Makes the builder for a More header's avatar. The picked path is read once, when the builder is
 * made, and copied into it, so the builder can outlive the controller but a later pick needs a new
 * builder.
 */
#include "app/widget/screen/more/more_avatar.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>

namespace {

constexpr int kPhoto = 60;

QPixmap rounded(const QPixmap& source)
{
    // Scaled to cover the square and then centred: a 200x100 photo becomes 120x60 and is drawn at
    // x = (60 - 120) / 2 = -30, losing 30 px on each side.
    const QPixmap filled = source.scaled(kPhoto, kPhoto, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap out(kPhoto, kPhoto);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, kPhoto, kPhoto), 12, 12);
    p.setClipPath(clip);
    p.drawPixmap((kPhoto - filled.width()) / 2, (kPhoto - filled.height()) / 2, filled);
    return out;
}

} // namespace

std::function<QWidget*()> moreAvatarBuilder(ProfileDetailController* profile)
{
    // The photo address is not fetched here: without a picked file the icon stands in.
    const std::optional<QString> picked = profile ? profile->profileImage() : std::nullopt;
    return [picked]() -> QWidget* {
        if (picked && !picked->isEmpty()) {
            const QPixmap photo(*picked);
            // A file that is missing or cannot be decoded gives a null pixmap and falls through to
            // the icon.
            if (!photo.isNull()) {
                auto* label = new QLabel;
                label->setObjectName(QStringLiteral("profileAvatarPhoto"));
                label->setPixmap(rounded(photo));
                label->setFixedSize(54, 54);
                label->setAlignment(Qt::AlignCenter);
                return label;
            }
        }
        auto* icon = new MaterialIconView(QStringLiteral("person"), QColor(Qt::white), 28);
        icon->setObjectName(QStringLiteral("profileAvatarIcon"));
        return icon;
    };
}
