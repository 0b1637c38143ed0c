#pragma once
// Fills the code boxes from an incoming SMS when the platform's reader offers one. The wait
// is bounded at 45 seconds; a code that comes later is ignored. Nothing reaches the user:
// every outcome is only logged.

#include <QCoro/QCoroFwd>

class TextEditingController;

class SmsConsentHelper {
public:
    static constexpr int kTimeoutMs = 45'000;

    // Writes the code into `textController` (not touched once it is gone).
    static QCoro::Task<void> getSmsCode(TextEditingController* textController);
    static void cleanupSmsListeners();
};
