#pragma once
// Shares the application: a text with the download link (and the business's name when given)
// goes to the share channel "brontivex/share" with a fixed subject. This desktop has no share
// sheet, so while nothing handles that channel the text is put on the clipboard instead and a
// toast says so.
//
//   bx::startDetached(AppShareHelper::shareApp(QStringLiteral("Used Vehicle Dealer")), "share app");

#include <QCoro/QCoroFwd>
#include <QString>

#include <optional>

class AppShareHelper {
public:
    static constexpr const char* kChannel = "brontivex/share";
    static constexpr const char* kSubject = "Brontivex App";

    // Completes when the channel call has ended; never fails (failures are logged).
    static QCoro::Task<void> shareApp(std::optional<QString> businessName = std::nullopt,
                                      std::optional<QString> referralCode = std::nullopt);
    // The text shareApp hands on.
    static QString shareText(const std::optional<QString>& businessName, const std::optional<QString>& referralCode);
};
