// The WhatsApp button: customer choice, the server's message text, the gateway, then the app.

#include "app/api/server_call.h"
#include "app/models/entity/whatsapp_send_entity.h"
#include "app/core/constants.h"
#include "platform/store/key_value_store.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/utils/helper/direct_whatsapp_web_send_helper.h"
#include "app/utils/helper/whatsapp_business_dialog.h"
#include "app/utils/helper/whatsapp_url_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace {

bool isEmpty(const std::optional<QString>& v) { return !v || v->isEmpty(); }


} // namespace

QString CardActionHelper::storedProfileId()
{
    if (!Constants::prefs)
        return {};
    if (auto id = Constants::prefs->getString(QString::fromLatin1(StoreKeys::kBussinessProfileId)))
        return *id;
    return Constants::prefs->getString(QString::fromLatin1(StoreKeys::kUserId)).value_or(QString());
}

QCoro::Task<> CardActionHelper::runFromButton(QCoro::Task<> action, QString what)
{
    try {
        co_await std::move(action);
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        AppLogger::e(QStringLiteral("Error in ") + what + QStringLiteral(": ") + text);
        ModernToast::showError(text, bx::Navigation::root());
    }
}

QCoro::Task<> CardActionHelper::handleWhatsAppTap(WhatsAppTap tap)
{
    QWidget* context = bx::Navigation::root();
    // 1. A vehicle with several customers asks which one first.
    if (tap.vehicleCustomers && tap.vehicleCustomers->size() >= 2 && !tap.skipOptionDialog && context) {
        const std::optional<VehicleCustomerInfo> chosen =
            co_await _showCustomerSelectionSheet(context, *tap.vehicleCustomers, QStringLiteral("Select Customer for WhatsApp"));
        if (!chosen)
            co_return;
        WhatsAppTap again = tap;
        again.countryCode = [code = chosen->countryCode] { return code; };
        again.phone = [phone = chosen->phoneno] { return phone; };
        again.vehicleCustomers.reset();
        again.skipOptionDialog = true;
        co_await handleWhatsAppTap(std::move(again));
        co_return;
    }
    // 2, 3.
    const std::optional<QString> phone = tap.phone ? tap.phone() : std::nullopt;
    if (isEmpty(phone))
        co_return;
    const std::optional<QString> id = tap.id ? tap.id() : std::nullopt;
    if (isEmpty(id)) {
        ModernToast::showError(QStringLiteral("ID not found for WhatsApp template."), context);
        co_return;
    }
    // 4, 5.
    const QString profileId = storedProfileId();
    const bool connected = !profileId.isEmpty() && co_await DirectWhatsappWebSendHelper::isProfileConnected(profileId);
    if (!tap.skipOptionDialog && !connected) {
        WhatsAppTap again = tap;
        again.skipOptionDialog = true;
        WhatsAppBusinessDialog::showWhatsAppOptionDialog(context, [again]() -> QCoro::Task<> {
            return runFromButton(handleWhatsAppTap(again), QStringLiteral("WhatsApp"));
        });
        co_return;
    }
    // 6.
    const std::optional<QString> status = tap.type == QLatin1String("jobcard")
        ? std::optional<QString>([&] {
              const std::optional<QString> s = tap.status ? tap.status() : std::nullopt;
              return isEmpty(s) ? QStringLiteral("Unknown") : *s;
          }())
        : std::nullopt;
    const std::optional<QString> message = co_await sendDirectWhatsAppMessage(*id, status, tap.type);
    if (isEmpty(message))
        co_return;
    // 7, 8.
    const QString countryCode = (tap.countryCode ? tap.countryCode() : std::nullopt).value_or(QString());
    if (!profileId.isEmpty()) {
        try {
            if (co_await DirectWhatsappWebSendHelper::sendViaWhatsappWeb(*message, profileId, countryCode + *phone))
                co_return;
            AppLogger::d(QStringLiteral("DirectWhatsappWebSendHelper returned false. Falling back to traditional intent."));
        } catch (const bx::OwnerGone&) {
            throw;
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error during DirectWhatsappWebSendHelper flow: ") + QString::fromUtf8(e.what()));
        }
    }
    // 9.
    std::optional<QString> package;
    try {
        const QStringList apps = co_await WhatsAppUrlHelper::getInstalledWhatsAppApps();
        if (apps.isEmpty()) {
            ModernToast::showError(QStringLiteral("WhatsApp or WhatsApp Business is not installed on this device"), context);
            co_return;
        }
        if (apps.size() == 1 || !context) {
            package = WhatsAppUrlHelper::packageFor(apps.first());
        } else {
            const std::optional<QString> chosen = co_await WhatsAppBusinessDialog::showWhatsAppSelectionDialog(context, apps);
            if (!chosen)
                co_return;
            package = WhatsAppUrlHelper::packageFor(*chosen);
        }
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error selecting WhatsApp app: ") + QString::fromUtf8(e.what()));
    }
    // 10: a failure reaches the button.
    co_await WhatsAppUrlHelper::openWhatsAppWithCustomMessage(countryCode, *message, package, *phone);
}

QCoro::Task<std::optional<QString>> CardActionHelper::sendDirectWhatsAppMessage(QString id, std::optional<QString> status, QString type)
{
    QWidget* context = bx::Navigation::root();
    nlohmann::ordered_json body{{"id", id.toStdString()}, {"type", type.toStdString()}};
    if (type == QLatin1String("jobcard"))
        body["status"] = status.value_or(QStringLiteral("Unknown")).toStdString();
    const auto reply = co_await serverCall<DirectWhatsAppSendReply>(
        nullptr, {.endpoint = QStringLiteral("direct_whatsapp_send_message"), .body = std::move(body)});
    if (reply.ok())
        co_return reply->messageToSend();
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Error sending message. Status code: ") + QString::number(reply.statusCode()), context);
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error sending direct whatsapp message: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Error sending message: ") + reply.errorText(), context);
    } else if (reply.hasRecord()) {
        const QString message = reply->messageText();
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to send message") : message, context);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VehicleCustomerInfo>> CardActionHelper::_showCustomerSelectionSheet(QWidget* context, QList<VehicleCustomerInfo> customers,
                                                                                             QString title)
{
    Q_UNUSED(context);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("customerSelectionSheet"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 24);
    column->setSpacing(8);
    auto* heading = new QLabel(title, content);
    heading->setObjectName(QStringLiteral("customerSelectionTitle"));
    textStyleW700(QColor::fromRgba(AppColors::grey900), 17).applyTo(heading);
    column->addWidget(heading);
    QPointer<QWidget> self(content);
    for (int i = 0; i < customers.size(); ++i) {
        const VehicleCustomerInfo& c = customers[i];
        const QString name = c.username && !c.username->trimmed().isEmpty() ? *c.username : QStringLiteral("Unknown Customer");
        const QString phoneLine = (c.countryCode.value_or(QString()) + QLatin1Char(' ') + c.phoneno.value_or(QString())).trimmed();
        auto* row = new QPushButton(content);
        row->setObjectName(QStringLiteral("customerRow%1").arg(i));
        row->setAccessibleName(name);
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(60);
        row->setStyleSheet(QStringLiteral("#customerRow%1 { background: white; border: 1px solid #E4E4E4; border-radius: 12px; }"
                                          "#customerRow%1:hover, #customerRow%1:focus { border: 2px solid #3E3C98; background: #F2F1FB; }")
                               .arg(i));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 12, 8);
        line->setSpacing(12);
        auto* avatar = new MaterialIconView(QStringLiteral("person"), QColor::fromRgba(AppColors::primaryColor), 28, row);
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(avatar);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* nameLabel = new QLabel(name, row);
        textStyleW600(QColor::fromRgba(AppColors::grey900), 15).applyTo(nameLabel);
        nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* phoneLabel = new QLabel(phoneLine, row);
        textStyleW400(QColor::fromRgba(AppColors::grey600), 13).applyTo(phoneLabel);
        phoneLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(nameLabel);
        texts->addWidget(phoneLabel);
        line->addLayout(texts, 1);
        QObject::connect(row, &QPushButton::clicked, content, [self, i] {
            if (self)
                AppDialogHelper::close(self, i);
        });
        column->addWidget(row);
    }
    const QVariant picked = co_await AppDialogHelper::getBottomSheet(content, QColor(Qt::white), false);
    bool ok = false;
    const int index = picked.toInt(&ok);
    if (!picked.isValid() || !ok || index < 0 || index >= customers.size())
        co_return std::nullopt;
    co_return customers[index];
}
