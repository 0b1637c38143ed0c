/*
 * Keeps the pointer to the installed recogniser and falls back to the unavailable one when it is
 * null. The fallback grants the permission, so a caller that asks for it first still reaches
 * initialize() and learns the reason there.
 */
#include "platform/speech/speech_recognizer.h"

namespace bx {

namespace {

SpeechRecognizer*& installed()
{
    static SpeechRecognizer* r = nullptr;
    return r;
}

} // namespace

SpeechRecognizer& SpeechRecognizer::shared()
{
    static UnavailableSpeechRecognizer fallback;
    SpeechRecognizer* r = installed();
    return r ? *r : fallback;
}

void SpeechRecognizer::setShared(SpeechRecognizer* recognizer) { installed() = recognizer; }

QCoro::Task<bool> UnavailableSpeechRecognizer::requestMicrophonePermission() { co_return true; }

QCoro::Task<bool> UnavailableSpeechRecognizer::initialize(ErrorHandler onError, StatusHandler)
{
    if (onError)
        onError(kNoRecognizerError);
    co_return false;
}

// The result handler is dropped uncalled, so no final result follows, not even after stop().
QCoro::Task<> UnavailableSpeechRecognizer::listen(SpeechListenOptions, ResultHandler) { co_return; }

QCoro::Task<> UnavailableSpeechRecognizer::stop() { co_return; }

QCoro::Task<> UnavailableSpeechRecognizer::cancel() { co_return; }

} // namespace bx
