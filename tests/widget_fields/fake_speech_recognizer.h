/*
 * Stands in for the platform's recogniser so that speech input can be tested without a microphone.
 * The code under test calls initialize and listen, which store its handlers, and the test then
 * plays the engine by calling the hear methods or failWith, which run those handlers directly. A
 * stop keeps the handler for a late result; a cancel drops it.
 */
#pragma once
// A scripted speech recogniser: the test says what is heard (partial or final words), and
// what stop and cancel do; every call is counted. Installed as the shared one for its life.

#include "platform/speech/speech_recognizer.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace fields_test {

class FakeSpeechRecognizer final : public bx::SpeechRecognizer {
public:
    // Only one may exist at a time: the destructor sets the shared recogniser to null and doesn't
    // restore an earlier one.
    FakeSpeechRecognizer() { bx::SpeechRecognizer::setShared(this); }
    ~FakeSpeechRecognizer() override { bx::SpeechRecognizer::setShared(nullptr); }

    bool permissionGranted = true;
    bool initializes = true;
    bool available = true;
    // Thrown from initialize when set.
    std::optional<std::string> initializeThrows;

    int permissionRequests = 0;
    int initializeCalls = 0;
    int listenCalls = 0;
    int stopCalls = 0;
    int cancelCalls = 0;
    std::optional<bx::SpeechListenOptions> lastOptions;

    bool isSupported() const override { return true; }
    QCoro::Task<bool> requestMicrophonePermission() override
    {
        ++permissionRequests;
        co_return bool(permissionGranted);
    }
    QCoro::Task<bool> initialize(ErrorHandler onError, StatusHandler onStatus) override
    {
        ++initializeCalls;
        // The call is already counted, but no handler is stored. Thrown within a coroutine, the
        // error reaches the caller when it awaits the task.
        if (initializeThrows)
            throw std::runtime_error(*initializeThrows);
        m_onError = std::move(onError);
        if (onStatus)
            onStatus(initializes ? QStringLiteral("ready") : QStringLiteral("failed"));
        co_return bool(initializes);
    }
    bool isAvailable() const override { return available; }
    bool isListening() const override { return m_listening; }
    QCoro::Task<> listen(bx::SpeechListenOptions options, ResultHandler onResult) override
    {
        ++listenCalls;
        lastOptions = options;
        m_listening = true;
        m_heard.clear();
        m_onResult = std::move(onResult);
        co_return;
    }
    QCoro::Task<> stop() override
    {
        ++stopCalls;
        m_listening = false;
        // Holds back the last partial words until deliverStopResult. After hearPartial("two") and
        // a stop, that gives a final "two"; with nothing heard it gives an empty string.
        m_stoppedWith = m_heard;
        co_return;
    }
    QCoro::Task<> cancel() override
    {
        ++cancelCalls;
        m_listening = false;
        // With the pending words and the handler gone, nothing more is reported until the next
        // listen.
        m_stoppedWith.reset();
        m_onResult = {};
        co_return;
    }

    // What the recogniser hears while listening.
    void hearPartial(const QString& words)
    {
        m_heard = words;
        if (m_onResult)
            m_onResult({{words}, false});
    }
    void hearFinal(const QString& words)
    {
        m_listening = false;
        m_heard.clear();
        if (m_onResult)
            m_onResult({{words}, true});
    }
    void hearNothingFinal()
    {
        m_listening = false;
        // Final without a single entry, unlike the one empty string that a wordless stop delivers.
        if (m_onResult)
            m_onResult({{}, true});
    }
    // The final result of a stop arrives later than the stop itself.
    void deliverStopResult()
    {
        if (m_stoppedWith && m_onResult)
            m_onResult({{*m_stoppedWith}, true});
        // Makes the result of a stop arrive once; a second call does nothing.
        m_stoppedWith.reset();
    }
    void failWith(const QString& error)
    {
        if (m_onError)
            m_onError(error);
    }

private:
    bool m_listening = false;
    QString m_heard;
    std::optional<QString> m_stoppedWith;
    ResultHandler m_onResult;
    ErrorHandler m_onError;
};

} // namespace fields_test
