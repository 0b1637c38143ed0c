#pragma once
// The speech recogniser the speech fields listen through: one shared instance for the whole
// application. This platform has none, so the default reports itself unsupported and fails
// to initialise; tests install a scripted one.
//
//   auto& recogniser = bx::SpeechRecognizer::shared();
//   if (co_await recogniser.requestMicrophonePermission() && co_await recogniser.initialize(onError, onStatus))
//       co_await recogniser.listen({.localeId = "en_US"}, [](const bx::SpeechRecognitionResult& r) { ... });

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>

namespace bx {

struct SpeechRecognitionResult {
    // Best first; the first carries the recognised words.
    QStringList alternatives;
    bool finalResult = false;
};

struct SpeechListenOptions {
    QString localeId;
    bool partialResults = true;
    // Listening ends after this long without speech, or after `listenForMs` in all.
    int pauseForMs = 3000;
    int listenForMs = 30000;
};

class SpeechRecognizer {
public:
    using ErrorHandler = std::function<void(const QString& error)>;
    using StatusHandler = std::function<void(const QString& status)>;
    using ResultHandler = std::function<void(const SpeechRecognitionResult& result)>;

    virtual ~SpeechRecognizer() = default;

    // Whether this platform has a recogniser at all.
    virtual bool isSupported() const = 0;
    // Granted (true) or refused.
    virtual QCoro::Task<bool> requestMicrophonePermission() = 0;
    // True when ready; once ready, later calls complete at once with true.
    virtual QCoro::Task<bool> initialize(ErrorHandler onError, StatusHandler onStatus) = 0;
    virtual bool isAvailable() const = 0;
    virtual bool isListening() const = 0;
    // Starts listening; `onResult` replaces the handler of an earlier listen.
    virtual QCoro::Task<> listen(SpeechListenOptions options, ResultHandler onResult) = 0;
    // Ends listening; the words heard so far arrive as the final result.
    virtual QCoro::Task<> stop() = 0;
    // Ends listening without a result.
    virtual QCoro::Task<> cancel() = 0;

    static SpeechRecognizer& shared();
    // Installs `recognizer` (not owned) as the shared one; nullptr goes back to the default.
    static void setShared(SpeechRecognizer* recognizer);
};

// The default of this platform: no recogniser. Permission needs no prompt on a desktop, and
// initialising reports the missing recogniser through the error handler.
class UnavailableSpeechRecognizer final : public SpeechRecognizer {
public:
    static inline const QString kNoRecognizerError = QStringLiteral("no speech recogniser on this platform");

    bool isSupported() const override { return false; }
    QCoro::Task<bool> requestMicrophonePermission() override;
    QCoro::Task<bool> initialize(ErrorHandler onError, StatusHandler onStatus) override;
    bool isAvailable() const override { return false; }
    bool isListening() const override { return false; }
    QCoro::Task<> listen(SpeechListenOptions options, ResultHandler onResult) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> cancel() override;
};

} // namespace bx
