#pragma once
// The WhatsApp choices the card actions ask for: how to send when the business's gateway link
// is not connected (directly through the app or link, or connect the account first), and which
// of two installed WhatsApp apps to use.

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

class WhatsAppBusinessDialog {
public:
    // A bottom sheet below 760 px (a missing context counts as wide), else a dialog at most
    // 440 px wide. Returns at once; "Direct WhatsApp (App / Web)" closes it and runs `onDirect`.
    static void showWhatsAppOptionDialog(QWidget* context, std::function<QCoro::Task<>()> onDirect);
    // "Choose WhatsApp App": the chosen entry, or none for "Cancel" or a tap outside.
    static QCoro::Task<std::optional<QString>> showWhatsAppSelectionDialog(QWidget* context, QStringList apps);

    static constexpr int kDialogMaxWidth = 440;
};

// A card row that is a button: focusable, Enter and Space press it, children pass clicks on.
QWidget* whatsappOptionCard(const QString& objectName, const QString& icon, const QString& title, const QString& text, QColor tint,
                            std::function<void()> onPressed, QWidget* parent);
