#include "app/accessnotification/notice_dialog.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/dialog_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* centred(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

} // namespace

NoticeDialog::NoticeDialog(const QString& title, const QString& body, std::function<void()> onOk, QWidget* parent)
    : DialogCard(parent)
{
    setObjectName(QStringLiteral("noticeDialog"));
    QVBoxLayout* layout = bodyLayout();
    layout->addWidget(centred(title, textStyleW700(AppColors::color(AppColors::blackText), 18), QStringLiteral("noticeTitle"), this));
    layout->addSpacing(10);
    layout->addWidget(centred(body, textStyleW400(AppColors::color(AppColors::blackText), 15), QStringLiteral("noticeBody"), this));
    layout->addSpacing(24);
    auto* ok = new DialogButton(QStringLiteral("OK"), AppColors::color(AppColors::primaryColor), AppColors::color(AppColors::white), 600, this);
    ok->setObjectName(QStringLiteral("noticeOk"));
    connect(ok, &QAbstractButton::clicked, this, [this, onOk = std::move(onOk)] {
        AppDialogHelper::close(this);
        if (onOk)
            onOk();
    });
    layout->addWidget(ok);
}
