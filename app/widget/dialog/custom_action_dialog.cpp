/*
 * Stacks a picture, a title and one button in the body layout inherited from DialogCard. A click
 * on the button and Enter on the card both run the stored callback. Neither of them closes the
 * dialog, so the callback has to do that itself, for example through AppDialogHelper::close.
 */
#include "app/widget/dialog/custom_action_dialog.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/common/normal_button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
constexpr int kImageHeight = 120;
}

CustomActionDialog::CustomActionDialog(const QString& title, const QString& actionText, std::function<void()> onAction,
                                       const QString& imagePath, QWidget* parent)
    : DialogCard(parent), m_onAction(std::move(onAction))
{
    setObjectName(QStringLiteral("customActionDialog"));
    // Without this, maybePop would close the dialog with no value before the action has run.
    AppDialogHelper::setBackBlocked(this);

    QVBoxLayout* body = bodyLayout();
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("dialogImage"));
    image->setFixedHeight(kImageHeight);
    image->setAlignment(Qt::AlignCenter);
    // A path that does not load gives a null pixmap. The label then stays empty but keeps its
    // height, so the title does not move. A 300 x 240 picture is scaled to 150 x 120.
    const QPixmap picture(imagePath);
    if (!picture.isNull())
        image->setPixmap(picture.scaledToHeight(kImageHeight, Qt::SmoothTransformation));
    body->addWidget(image);
    body->addSpacing(24);

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading->setWordWrap(true);
    heading->setTextFormat(Qt::PlainText);
    textStyleW700(AppColors::color(AppColors::blackText), 20).applyTo(heading);
    body->addWidget(heading);
    body->addSpacing(24);

    // The check is needed because calling an empty std::function throws.
    m_action = new NormalButton({.onPressed = [this] {
                                     if (m_onAction)
                                         m_onAction();
                                 },
                                 .text = actionText,
                                 .fontWeight = 600,
                                 .height = 48,
                                 .borderRadius = 16,
                                 .padding = {}},
                                this);
    m_action->setObjectName(QStringLiteral("dialogActionButton"));
    body->addWidget(m_action);
}

// A key arrives here when the card itself has the focus or the focused child ignored it. With no
// callback set, Enter goes on to DialogCard like the other keys.
void CustomActionDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog's submit shortcut is its action.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onAction) {
        event->accept();
        m_onAction();
        return;
    }
    DialogCard::keyPressEvent(event);
}
