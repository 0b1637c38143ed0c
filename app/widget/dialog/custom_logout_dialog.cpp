/*
 * Turns a set of fields into a confirmation card and, for deletes, into a question that can be
 * awaited. The constructor keeps the fields as a member, because the click handlers read the
 * callbacks from there long after construction. The buttons only report clicks: the result is
 * whatever the callbacks pass to AppDialogHelper::close, and the awaiting caller receives it from
 * getDialog. The busy bindings drive the two buttons independently of each other.
 */
#include "app/widget/dialog/custom_logout_dialog.h"

#include "app/widget/app_colors.h"
#include "app/widget/common/kit_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/dialog_button.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <memory>
#include <QVBoxLayout>

namespace {

// Dialog greys (Tailwind's slate-gray steps), used by the confirmation dialog only.
constexpr QRgb kMessageColor = KitColors::dialogMessage;
constexpr QRgb kCancelTextColor = KitColors::dialogCancelText;
constexpr QRgb kCancelFill = KitColors::dialogCancelFill;

// The icon, white at 26 px, in a 54 px disc of the accent inside an 80 px disc of the accent at 12 %.
class IconDiscs final : public QWidget {
public:
    IconDiscs(QIcon icon, QColor accent, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)), m_accent(accent)
    {
        setObjectName(QStringLiteral("dialogIcon"));
        setFixedSize(80, 80);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor halo = m_accent;
        halo.setAlphaF(0.12);
        p.setBrush(halo);
        p.drawEllipse(rect());
        p.setBrush(m_accent);
        // Centred in the 80 px widget: (80 - 54) / 2 = 13 on each side.
        p.drawEllipse(QRectF(13, 13, 54, 54));
        if (m_icon.isNull())
            return;
        // Any icon is shown white: keep its shape, replace its colour.
        const qreal dpr = devicePixelRatioF();
        // Asking for the screen's pixel ratio keeps the glyph sharp: at a ratio of 2 the 26 px
        // icon may hold 52 x 52 pixels.
        QPixmap glyph = m_icon.pixmap(QSize(26, 26), dpr);
        {
            // SourceIn keeps the alpha already in the pixmap and takes the colour from the fill,
            // so transparent areas stay transparent. The inner scope ends this painter before the
            // pixmap is drawn below.
            QPainter tint(&glyph);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(glyph.rect(), Qt::white);
        }
        // (80 - 26) / 2 = 27 centres the glyph. The source rectangle counts the pixmap's own
        // pixels, so a denser pixmap is still fitted into 26 logical pixels.
        p.drawPixmap(QRectF(27, 27, 26, 26), glyph, glyph.rect());
    }

private:
    QIcon m_icon;
    QColor m_accent;
};

QLabel* centredLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // QLabel would otherwise guess the format, and a name containing markup would be rendered
    // instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

// Passes each reported busy state to setBusy. The lambda holds a bare pointer, so it must not run
// once the button is gone.
void followBusy(DialogButton* button, const bx::Bound<bool>& busy)
{
    busy.follow(button, [button](bool b) { button->setBusy(b); });
}

} // namespace

CustomLogoutDialog::CustomLogoutDialog(Fields fields, QWidget* parent) : DialogCard(parent), m_fields(std::move(fields))
{
    setObjectName(QStringLiteral("customLogoutDialog"));
    // The widgets are created with the dialog as parent, but adding them to this layout moves them
    // under the card's scrolled body.
    QVBoxLayout* body = bodyLayout();
    body->addWidget(new IconDiscs(m_fields.icon, m_fields.accentColor, this), 0, Qt::AlignHCenter);
    body->addSpacing(24);
    body->addWidget(centredLabel(m_fields.title, textStyleW700(AppColors::color(AppColors::blackText), 20), QStringLiteral("dialogTitle"), this));
    body->addSpacing(10);
    body->addWidget(centredLabel(m_fields.message, textStyleW400(AppColors::color(kMessageColor), 15), QStringLiteral("dialogMessage"), this));
    if (m_fields.extraContent) {
        body->addSpacing(16);
        // A name the caller has already given is kept, so the content can still be found by it.
        if (m_fields.extraContent->objectName().isEmpty())
            m_fields.extraContent->setObjectName(QStringLiteral("dialogExtraContent"));
        body->addWidget(m_fields.extraContent);
    }
    body->addSpacing(28);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Without a cancel button m_cancel stays null, so cancelButton() returns null, and the confirm
    // button takes the whole row.
    if (m_fields.showCancel) {
        m_cancel = new DialogButton(m_fields.cancelText, AppColors::color(kCancelFill), AppColors::color(kCancelTextColor), 500, this);
        m_cancel->setObjectName(QStringLiteral("dialogCancelButton"));
        connect(m_cancel, &QAbstractButton::clicked, this, [this] {
            if (m_fields.onCancel)
                m_fields.onCancel();
            else
                AppDialogHelper::close(this);
        });
        followBusy(m_cancel, m_fields.cancelBusy);
        row->addWidget(m_cancel, 1);
    }
    m_confirm = new DialogButton(m_fields.confirmText, m_fields.accentColor, AppColors::color(AppColors::white), 600, this);
    m_confirm->setObjectName(QStringLiteral("dialogConfirmButton"));
    // Confirming does not close the dialog by itself. It stays open, for example to show the busy
    // spinner, until the callback closes it.
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (m_fields.onConfirm)
            m_fields.onConfirm();
    });
    followBusy(m_confirm, m_fields.confirmBusy);
    // Equal stretch gives both buttons the same width: a card 360 wide leaves 312 inside its
    // insets, so each gets (312 - 12) / 2 = 150.
    row->addWidget(m_confirm, 1);
    body->addLayout(row);
}

QCoro::Task<bool> CustomLogoutDialog::askDelete(DeleteQuestion question)
{
    // The callbacks must exist before the dialog does, so they share a holder that is filled after
    // construction. QPointer turns null when the dialog is deleted, and being non-owning it makes
    // no ownership cycle with the callbacks.
    auto holder = std::make_shared<QPointer<CustomLogoutDialog>>();
    auto* dialog = new CustomLogoutDialog({.title = question.title,
                                           .message = question.message,
                                           .icon = [] {
                                               QPixmap pm(48, 48);
                                               pm.setDevicePixelRatio(2);
                                               // A new pixmap has undefined content. It must start
                                               // transparent because IconDiscs tints by alpha, and
                                               // opaque leftovers would show as a white square.
                                               pm.fill(Qt::transparent);
                                               QPainter painter(&pm);
                                               MaterialIcons::paint(painter, QStringLiteral("delete_outline"), QRectF(0, 0, 24, 24), Qt::white);
                                               return QIcon(pm);
                                           }(),
                                           .accentColor = QColor(0xE5, 0x39, 0x35),
                                           .onConfirm = [holder] {
                                               if (*holder)
                                                   AppDialogHelper::close(*holder, true);
                                           },
                                           .onCancel = [holder] {
                                               if (*holder)
                                                   AppDialogHelper::close(*holder, false);
                                           },
                                           .confirmText = question.confirmText,
                                           .cancelText = question.cancelText,
                                           .showCancel = true});
    dialog->setObjectName(question.objectName);
    *holder = dialog;
    const QVariant answer = co_await AppDialogHelper::getDialog(dialog);
    // Escape, a barrier tap or a refused request gives an invalid QVariant, which counts as no.
    // The type check also rejects values that merely convert to true, such as a non-empty string.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}
