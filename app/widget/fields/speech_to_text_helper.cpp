/*
 * Wraps a speech recogniser in coroutines and maps the words it hears to search text. Starting to
 * listen first initialises the recogniser if that has not succeeded yet, then passes it a handler
 * that maps each result and forwards it as partial or final. The helper may be destroyed while a
 * coroutine is suspended, so the coroutines take the recogniser pointer into a local first, and
 * those that go on to use members or handlers check a shared flag cleared by the destructor and
 * dispose().
 */
#include "app/widget/fields/speech_to_text_helper.h"

#include "app/core/logger_helper.h"
#include "platform/speech/speech_recognizer.h"
#include "platform/state/async.h"

#include <QStringList>
#include <exception>

SpeechToTextHelper::SpeechToTextHelper(bx::SpeechRecognizer* recognizer) : m_recognizer(recognizer) {}

bx::SpeechRecognizer* SpeechToTextHelper::recognizer() const
{
    // The shared one is looked up on every use: it is the one installed now.
    return m_recognizer ? m_recognizer : &bx::SpeechRecognizer::shared();
}

// Clears only the flag, so suspended coroutines and late results leave the dead helper alone. The
// recogniser itself keeps running unless dispose() or stopListening() was called before.
SpeechToTextHelper::~SpeechToTextHelper() { *m_alive = false; }

bool SpeechToTextHelper::isRecognizerSupported() const { return recognizer()->isSupported(); }

const std::vector<std::pair<QString, QString>>& SpeechToTextHelper::serviceWordMappings()
{
    // Built once, on the first call, and shared by all helpers.
    static const std::vector<std::pair<QString, QString>> table = [] {
        // Keys must be lower case, because they are compared with lower-cased speech. Group order
        // matters: "brake repair" stands before the bare "repair", so "front brake repair" becomes
        // "Brake Repair" and not "General Repair".
        const std::vector<std::pair<const char*, std::vector<const char*>>> groups{
            {"Tyre Change", {"tyrechange", "tyre change", "tire change", "tirechange", "wheel change", "wheelchange"}},
            {"Oil Service", {"oilservice", "oil service", "oil change", "oilchange", "engine oil", "engineoil"}},
            {"Car Wash", {"carwash", "car wash", "vehicle wash", "vehiclewash", "cleaning", "wash"}},
            {"Battery Replace", {"batteryreplace", "battery replace", "battery replacement", "batterychange", "battery change"}},
            {"Engine Check", {"enginecheck", "engine check", "engine inspection", "engineinspection"}},
            {"Engine Service", {"engine service", "engineservice"}},
            {"Brake Service", {"brakeservice", "brake service"}},
            {"Brake Check", {"brake check", "brakecheck"}},
            {"Brake Repair", {"brake repair", "brakerepair"}},
            {"AC Service", {"acservice", "ac service", "air conditioning", "airconditioning"}},
            {"AC Repair", {"ac repair", "acrepair"}},
            {"Wheel Alignment", {"wheelalignment", "wheel alignment", "alignment"}},
            {"Wheel Balancing", {"balancing", "wheelbalancing", "wheel balancing"}},
            {"General Maintenance", {"maintenance"}},
            {"General Servicing", {"servicing"}},
            {"Vehicle Inspection", {"inspection"}},
            {"Vehicle Checkup", {"checkup"}},
            {"General Repair", {"repair"}},
            {"Transmission Service", {"transmission"}},
            {"Gearbox Service", {"gearbox"}},
            {"Clutch Service", {"clutch"}},
            {"Suspension Service", {"suspension"}},
            {"Shock Absorber Service", {"shock absorber", "shockabsorber"}},
            {"Electrical Service", {"electrical"}},
            {"Wiring Service", {"wiring"}},
            {"Light Service", {"lights"}},
            {"Headlight Service", {"headlight"}},
            {"Taillight Service", {"taillight"}},
        };
        std::vector<std::pair<QString, QString>> flat;
        for (const auto& [name, keys] : groups) {
            for (const char* key : keys)
                flat.emplace_back(QString::fromLatin1(key), QString::fromLatin1(name));
        }
        return flat;
    }();
    return table;
}

QString SpeechToTextHelper::_capitalizeWords(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Splitting on single spaces keeps empty entries, so a double space survives the join below.
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

QString SpeechToTextHelper::_applyCustomMappings(const QString& text)
{
    // Two passes over the table: a phrase that is itself a key wins first, then the first key
    // found anywhere in the phrase. "need an oil change today" contains "oil change" and becomes
    // just "Oil Service", the other words being dropped. Without a match, "front bumper paint"
    // becomes "Front Bumper Paint"; empty text stays empty.
    const QString t = text.toLower().trimmed();
    const auto& table = serviceWordMappings();
    for (const auto& [key, name] : table) {
        if (key == t)
            return name;
    }
    for (const auto& [key, name] : table) {
        if (t.contains(key))
            return name;
    }
    return _capitalizeWords(t);
}

// Gives false when the microphone is refused, the recogniser does not start or something throws;
// exceptions are logged here and do not reach the awaiting caller.
QCoro::Task<bool> SpeechToTextHelper::initialize()
{
    const std::shared_ptr<bool> alive = m_alive;
    bx::SpeechRecognizer* recognizer = this->recognizer();
    try {
        QCoro::Task<bool> permission = recognizer->requestMicrophonePermission();
        const bool granted = co_await permission;
        if (!granted)
            co_return false;
        // These callbacks capture nothing, so the recogniser may call them after the helper is
        // gone.
        QCoro::Task<bool> starting = recognizer->initialize(
            [](const QString& error) { AppLogger::e(QStringLiteral("Speech to text error: ") + error); },
            [](const QString& status) { AppLogger::d(QStringLiteral("Speech to text status: ") + status); });
        const bool ready = co_await starting;
        // The helper may have died during the awaits; its member is written only while the flag
        // still holds.
        if (*alive)
            _isInitialized = ready;
        co_return ready;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error initializing speech to text: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        AppLogger::e(QStringLiteral("Error initializing speech to text: unknown exception"));
    }
    co_return false;
}

QCoro::Task<> SpeechToTextHelper::startListening(Handler onPartial, Handler onFinal)
{
    const std::shared_ptr<bool> alive = m_alive;
    bx::SpeechRecognizer* recognizer = this->recognizer();
    if (!_isInitialized) {
        QCoro::Task<bool> starting = initialize();
        const bool ready = co_await starting;
        // The flag is tested after the await and before anything else, and from here on only
        // locals and statics are used.
        if (!*alive || !ready)
            co_return;
    }
    // A session already running is left as it is, and the new handlers are dropped.
    if (!recognizer->isAvailable() || recognizer->isListening())
        co_return;
    const bx::SpeechListenOptions options{.localeId = kLocale, .partialResults = true, .pauseForMs = kPauseForMs, .listenForMs = kListenForMs};
    // Holds copies of the flag and both handlers instead of the helper, since results can arrive
    // after this coroutine has ended.
    auto onResult = [alive, onPartial, onFinal](const bx::SpeechRecognitionResult& result) {
        if (!*alive)
            return;
        // Only the first alternative is used; a result with none reaches the handler as an empty
        // text.
        const QString words = result.alternatives.isEmpty() ? QString() : result.alternatives.first();
        const QString text = _applyCustomMappings(words.toLower().trimmed());
        const Handler& handler = result.finalResult ? onFinal : onPartial;
        if (handler)
            handler(text);
    };
    QCoro::Task<> listening = recognizer->listen(options, onResult);
    co_await listening;
}

// Leaves the flag set, so a final result that arrives while stopping is still forwarded.
QCoro::Task<> SpeechToTextHelper::stopListening()
{
    bx::SpeechRecognizer* recognizer = this->recognizer();
    if (!recognizer->isListening())
        co_return;
    QCoro::Task<> stopping = recognizer->stop();
    co_await stopping;
}

// The flag is never set again, so a disposed helper forwards no further results.
void SpeechToTextHelper::dispose()
{
    *m_alive = false;
    // Runs detached because this plain function cannot await the cancellation.
    bx::startDetached(recognizer()->cancel(), QStringLiteral("cancel speech recognition"));
}
