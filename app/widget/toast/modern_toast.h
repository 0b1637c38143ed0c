#pragma once
// Short floating messages at the bottom of the window: error, success and information. A new
// toast replaces the one on screen. Error toasts stay quiet while a form validates
// (FormValidationUX::toastsSuppressed) unless forced.
//
//   ModernToast::showError("Something went wrong", this, {.title = "Error"});  // "Error: Something went wrong"
//   ModernToast::showSuccess("Saved", this);
//   ModernToast::showInfo(body, nullptr, {.title = title, .duration = 4s, .onTap = openAppointments});
//
// `context` is any widget of the window to show in; without one the root navigator's window
// serves. With no window at all the text goes to the native toast sink (none on desktop).

#include <QColor>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QWidget;

enum class ToastKind { Error, Success, Info };

struct ErrorToastOptions {
    QString title{};
    std::optional<std::chrono::milliseconds> duration{};
    std::function<void()> onTap{};
    bool forceShow = false;
};

struct SuccessToastOptions {
    QString title{};
    std::optional<std::chrono::milliseconds> duration{};
};

struct InfoToastOptions {
    QString title{};
    std::optional<std::chrono::milliseconds> duration{};
    std::function<void()> onTap{};
};

class ModernToast {
public:
    static void showError(const QString& message, QWidget* context, const ErrorToastOptions& options = {});
    static void showSuccess(const QString& message, QWidget* context, const SuccessToastOptions& options = {});
    static void showInfo(const QString& message, QWidget* context, const InfoToastOptions& options = {});

    static constexpr std::chrono::milliseconds kDefaultDuration{3000};

    // What the platform's own toast service would get when no window can host the message.
    struct NativeToast {
        QString text;
        QRgb background;
        QRgb textColor;
        qreal fontSize;
    };
    using NativeSink = std::function<void(const NativeToast&)>;
    // Installs the service (empty: none, the desktop default) and returns the previous one.
    static NativeSink setNativeToastSink(NativeSink sink);

private:
    static void _showFallbackSnackBar(ToastKind kind, const QString& message, QWidget* context, const QString& title,
                                      std::optional<std::chrono::milliseconds> duration, const std::function<void()>& onTap);
};

// The short forms used across the screens.
void showToasterrorborder(const QString& message, QWidget* context);
void showToastverifedborder(const QString& message, QWidget* context);
