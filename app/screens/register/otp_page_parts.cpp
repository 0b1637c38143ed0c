#include "app/screens/register/otp_page_parts.h"

#include "app/screens/register/sign_in_page.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>

namespace {

class LinkLabel final : public QLabel {
public:
    LinkLabel(const QString& text, std::function<void()> onTap, QWidget* parent) : QLabel(text, parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

namespace OtpPageParts {

QWidget* statusLine(const bx::Rx<bool>& error, const bx::Rx<bool>& typing, std::function<int()> codeLength, const bx::Rx<int>& codeRevision,
                    QWidget* parent)
{
    QLabel* line = SignInPage::label(QString(), QStringLiteral("otpStatusLine"), parent);
    line->setMinimumHeight(20);
    bx::obx(line, [line, &error, &typing, codeLength, &codeRevision] {
        codeRevision.value();
        if (error.value()) {
            line->setText(QStringLiteral("Please enter a valid OTP"));
            textStyleW500(AppColors::color(AppColors::red700), 13).applyTo(line);
        } else if (typing.value() && codeLength() == 4) {
            line->setText(QStringLiteral("OTP looks good!"));
            textStyleW500(AppColors::color(AppColors::green700), 13).applyTo(line);
        } else {
            line->setText(QString());
        }
    });
    return line;
}

QWidget* resendLine(const bx::Rx<bool>& canResend, const bx::Rx<int>& seconds, std::function<void()> onResend, QWidget* parent)
{
    auto* stack = new QStackedWidget(parent);
    stack->setObjectName(QStringLiteral("resendLine"));
    auto* link = new LinkLabel(QStringLiteral("Resend OTP"),
                               [onResend] {
                                   if (QWidget* focused = QApplication::focusWidget())
                                       focused->clearFocus();
                                   onResend();
                               },
                               stack);
    link->setObjectName(QStringLiteral("resendOtpLink"));
    textStyleW700(AppColors::color(AppColors::red700), 14).applyTo(link);
    QLabel* wait = SignInPage::label(QString(), QStringLiteral("resendCountdown"), stack);
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(wait);
    stack->addWidget(link);
    stack->addWidget(wait);
    stack->setFixedHeight(24);
    bx::obx(stack, [stack, link, wait, &canResend, &seconds] {
        if (canResend.value()) {
            stack->setCurrentWidget(link);
        } else {
            wait->setText(QStringLiteral("Resend OTP in ") + QString::number(seconds.value()) + QStringLiteral("s"));
            stack->setCurrentWidget(wait);
        }
    });
    return stack;
}

} // namespace OtpPageParts
