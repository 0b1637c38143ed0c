#pragma once
// The export pop-up of list screens and the outcome of a bulk import, as card actions offer
// them: a three-dot button whose menu lists "Excel File", "PDF File", "Print" and "Whatsapp"
// (and "Voucher Setting" when its action is given); the import reply told as a toast.

#include "app/widget/screen/account/widgets/generic_action_menu.h"

#include <QColor>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

class QWidget;

struct ExportMenuArgs {
    std::function<void()> onExcel{};
    std::function<void()> onPdf{};
    std::function<void()> onPrint{};
    std::function<void()> onWhatsapp{};
    std::function<void()> onVoucherSetting{};
    std::optional<QColor> iconColor{};
    QString title{};
};

namespace export_menu {

GenericActionMenu* buildExportMenu(ExportMenuArgs args, QWidget* parent = nullptr);

inline const QString kImportFailedText =
    QStringLiteral("Import failed due to validation errors. Please download and check the error file.");

// status 1: its message as a success toast (when there is one), then `onComplete`; status 0:
// its message (or kImportFailedText) as an error toast that opens `error_file_url` when
// tapped; any other status: its message, when present, as an error toast.
void handleImportResponse(const nlohmann::ordered_json& reply, const std::function<void()>& onComplete, QWidget* context);

} // namespace export_menu
