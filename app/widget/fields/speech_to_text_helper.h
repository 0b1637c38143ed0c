#pragma once
// Puts spoken words into the speech fields: asks for the microphone, initialises the shared
// recogniser, listens in US English and turns what was heard into a search text. Spoken
// service phrases become the catalogue's service names ("oil change" -> "Oil Service"); any
// other text is capitalised word by word.
//
//   SpeechToTextHelper helper;
//   co_await helper.startListening([](const QString& partial) { ... }, [](const QString& words) { ... });
//   co_await helper.stopListening();

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bx {
class SpeechRecognizer;
}

class SpeechToTextHelper {
public:
    using Handler = std::function<void(const QString& text)>;

    // Over the shared recogniser unless one is given (not owned).
    explicit SpeechToTextHelper(bx::SpeechRecognizer* recognizer = nullptr);
    ~SpeechToTextHelper();
    SpeechToTextHelper(const SpeechToTextHelper&) = delete;
    SpeechToTextHelper& operator=(const SpeechToTextHelper&) = delete;

    QCoro::Task<bool> initialize();
    // Completes once listening has started or was refused. Only the helper that started last
    // receives results.
    QCoro::Task<> startListening(Handler onPartial, Handler onFinal);
    QCoro::Task<> stopListening();
    // Cancels whatever the recogniser is doing, whichever helper started it.
    void dispose();

    bool isInitialized() const { return _isInitialized; }
    // Whether the platform has a recogniser at all (a field without one is a plain text field).
    bool isRecognizerSupported() const;

    // The spoken-key table, in the order that decides which key wins.
    static const std::vector<std::pair<QString, QString>>& serviceWordMappings();

    static inline const QString kLocale = QStringLiteral("en_US");
    static constexpr int kPauseForMs = 3000;
    static constexpr int kListenForMs = 30000;

private:
    bx::SpeechRecognizer* recognizer() const;
    static QString _applyCustomMappings(const QString& text);
    static QString _capitalizeWords(const QString& text);

    bx::SpeechRecognizer* m_recognizer;
    bool _isInitialized = false;
    // Shared with the coroutines and the result handler, which stop once the helper is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
