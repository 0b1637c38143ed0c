#include "app/utils/helper/export_menu.h"

#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_reply_support.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/launcher/launcher.h"

#include <QUrl>

namespace export_menu {

GenericActionMenu* buildExportMenu(ExportMenuArgs args, QWidget* parent)
{
    GenericActionMenu::Props props;
    const auto item = [](const char* label, std::function<void()> action) {
        return GenericActionItem{.label = QString::fromUtf8(label), .value = QString::fromUtf8(label), .onTap = std::move(action)};
    };
    props.extraItems = {item("Excel File", std::move(args.onExcel)), item("PDF File", std::move(args.onPdf)),
                        item("Print", std::move(args.onPrint)), item("Whatsapp", std::move(args.onWhatsapp))};
    if (args.onVoucherSetting)
        props.extraItems.append(item("Voucher Setting", std::move(args.onVoucherSetting)));
    auto* menu = new GenericActionMenu(std::move(props), parent);
    menu->setObjectName(QStringLiteral("exportMenu"));
    if (!args.title.isEmpty())
        menu->setToolTip(args.title);
    return menu;
}

void handleImportResponse(const nlohmann::ordered_json& reply, const std::function<void()>& onComplete, QWidget* context)
{
    using namespace jobsheet_reply;
    const auto& status = member(reply, "status");
    const QString message = plainText(member(reply, "message"));
    const bool isNumber = status.is_number() || (status.is_string() && !plainText(status).trimmed().isEmpty());
    const QString statusText = plainText(status).trimmed();
    if (isNumber && (statusText == QLatin1String("1") || (status.is_number() && status.get<double>() == 1.0))) {
        if (!message.isEmpty())
            ModernToast::showSuccess(message, context);
        if (onComplete)
            onComplete();
        return;
    }
    if (isNumber && (statusText == QLatin1String("0") || (status.is_number() && status.get<double>() == 0.0))) {
        const QString errorUrl = plainText(member(reply, "error_file_url")).trimmed();
        ErrorToastOptions options;
        if (!errorUrl.isEmpty())
            options.onTap = [errorUrl] { bx::Launcher::launch(QUrl(errorUrl)); };
        ModernToast::showError(message.isEmpty() ? kImportFailedText : message, context, options);
        return;
    }
    if (!message.isEmpty())
        ModernToast::showError(message, context);
}

} // namespace export_menu
