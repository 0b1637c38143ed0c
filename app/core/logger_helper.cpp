#include "app/core/logger_helper.h"

#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace {

const QString kTag = QStringLiteral("[BRONTIVEX] ");
const QString kContinued = QStringLiteral("[BRONTIVEX] [CONTINUED] ");
const QString kTruncated = QStringLiteral(
    "[BRONTIVEX] ... [REMAINDER TRUNCATED] (set AppLogger.showFullResponse = true to see full response)");
const QString kMaskedValue = QStringLiteral("***");

// Masking is by rule, so a key the program starts sending tomorrow is covered without an
// entry here. A key is secret when its name, with '_' and '-' dropped and in lower case,
// contains one of these; its value is masked whatever it is (a JSON true, false or null
// carries nothing and stays).
const char* const kSecretFragments[] = {"token", "password", "secret", "otp", "apikey", "authorization"};

// One-time codes travel under many names with "code" in them, and so do harmless values
// (countryCode "+91", job_card_code "JC-0042", id_code "GAR"). Such a key is masked when its
// value looks like a one-time code: 4 to 8 digits and nothing else.
const char* const kCodeFragment = "code";

enum class KeyRule { Plain, Secret, CodeLike };

// The words of a key: split at '_', '-' and lower-to-upper changes ("bankAccountNo" gives
// bank, account, no), in lower case.
QStringList keyWords(QStringView key)
{
    QStringList words;
    QString word;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c == '_' || c == '-') {
            if (!word.isEmpty())
                words << std::exchange(word, QString());
            continue;
        }
        if (c.isUpper() && i > 0 && key[i - 1].isLower() && !word.isEmpty())
            words << std::exchange(word, QString());
        word += c.toLower();
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// Identity numbers: Aadhaar (aadhar_number, aadhaar), PAN (pan_number, panNo, pan), driving
// licence numbers (driving_licence_number, drivingLicenseNo), bank account numbers
// (bank_account_number, account_no, accountNumber) and UPI ids (upi_id, upiId; not group_id).
bool namesIdentityNumber(const QStringList& words, const QString& compact)
{
    if (compact.contains(QLatin1String("aadha")) || words.contains(QLatin1String("pan")) || words.contains(QLatin1String("upi")))
        return true;
    if (compact.contains(QLatin1String("drivinglicen")))
        return true;
    if (compact.contains(QLatin1String("bankaccount")))
        return true;
    return words.contains(QLatin1String("account"))
        && (words.contains(QLatin1String("number")) || words.contains(QLatin1String("no"))
            || words.contains(QLatin1String("num")));
}

KeyRule ruleOf(QStringView key)
{
    // The name in ASCII lower case without '_' and '-': short enough to stay off the heap for
    // nearly every key, and this runs for every key of a long reply.
    std::string compact;
    compact.reserve(size_t(key.size()));
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u != '_' && u != '-')
            compact += u < 128 ? char(std::tolower(int(u))) : '?';
    }
    const auto has = [&](std::string_view fragment) { return compact.find(fragment) != std::string::npos; };
    for (const char* fragment : kSecretFragments) {
        if (has(fragment))
            return KeyRule::Secret;
    }
    if ((has("aadha") || has("pan") || has("account") || has("drivinglicen") || has("upi"))
        && namesIdentityNumber(keyWords(key), QString::fromLatin1(compact.data(), qsizetype(compact.size()))))
        return KeyRule::Secret;
    return has(kCodeFragment) ? KeyRule::CodeLike : KeyRule::Plain;
}

bool schemeBearing(QStringView key)
{
    return key.contains(QLatin1String("authorization"), Qt::CaseInsensitive);
}

// The value without its quotes (also \" quotes of a JSON text inside a JSON string).
QStringView unquoted(QStringView value)
{
    if (value.size() >= 4 && value.startsWith(u"\\\"") && value.endsWith(u"\\\""))
        return value.mid(2, value.size() - 4);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool looksLikeCode(QStringView value)
{
    const QStringView v = unquoted(value).trimmed();
    return v.size() >= 4 && v.size() <= 8 && std::all_of(v.begin(), v.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

bool carriesNothing(QStringView value)
{
    return value == u"true" || value == u"false" || value == u"null";
}

// Where the value that starts at `from` ends: a quoted string (also \"...\" inside a JSON
// string) to its closing quote, else the unquoted text up to the next separator, which after
// ':' (JSON, map text, headers) is a comma, a closing bracket or the line's end, and after '='
// (query strings, forms) also a blank, '&', '#', ';' or a quote.
qsizetype valueEnd(QStringView text, qsizetype from, bool colon)
{
    const auto closing = [&](qsizetype open, QStringView quote) -> qsizetype {
        for (qsizetype i = open + quote.size(); i + quote.size() <= text.size(); ++i) {
            if (text.mid(i, quote.size()) == quote)
                return i + quote.size();
            if (quote.size() == 1 && text[i] == '\\')
                ++i; // an escaped character, the quote included
        }
        return -1;
    };
    if (from < text.size()) {
        qsizetype end = -1;
        if (text.mid(from).startsWith(u"\\\""))
            end = closing(from, u"\\\"");
        else if (text[from] == '"' || text[from] == '\'')
            end = closing(from, text.mid(from, 1));
        if (end >= 0)
            return end;
    }
    static const QString afterColon = QStringLiteral(",}]\r\n");
    static const QString afterEquals = QStringLiteral("&#\"',;}] \t\r\n\f\v");
    const QString& stops = colon ? afterColon : afterEquals;
    qsizetype i = from;
    while (i < text.size() && !stops.contains(text[i]))
        ++i;
    return i;
}

const QRegularExpression& bearerPattern()
{
    static const QRegularExpression re = [] {
        QRegularExpression compiled(QStringLiteral(R"(\bBearer\s+[A-Za-z0-9\-._~+/]+=*)"),
                                    QRegularExpression::CaseInsensitiveOption);
        compiled.optimize();
        return compiled;
    }();
    return re;
}

// Secrets in running text, each pattern's `value` group masked: a code after the words that
// announce one ("Your OTP is 4821", "OTP for +91 98765 43210: 4821", "code: 4821"), an
// Aadhaar number written in its groups or after its name, a PAN, a bank account number after
// its name. The text between a word and its number stays inside one phrase: no quote,
// bracket, comma or '=' (so "OTP sent","user_id":1024 leaves the id alone).
const std::vector<QRegularExpression>& freeTextPatterns()
{
    static const std::vector<QRegularExpression> patterns = [] {
        const QString phrase = QStringLiteral(R"([^\n\r"{}\[\],;&=]{0,40}?)");
        const QStringList sources = {
            QStringLiteral(R"(\b(?:otp|one[- ]time (?:password|passcode|code|pin)|passcode|(?:verification|security|)"
                           R"(confirmation|login|sms|e-?mail|auth(?:entication)?) code)\b)")
                + phrase + QStringLiteral(R"((?<![\w+])(?<value>\d{4,8})(?!\w))"),
            QStringLiteral(R"(\b(?:code|pin)\b\s*(?:is\s+|[:#-]\s*)?(?<value>\d{4,8})(?!\w))"),
            QStringLiteral(R"(\baadha+r\b)") + phrase + QStringLiteral(R"((?<!\d)(?<value>\d{4}[ -]?\d{4}[ -]?\d{4})(?!\d))"),
            QStringLiteral(R"((?<![\d-])(?<value>[2-9]\d{3} \d{4} \d{4})(?![\d-]))"),
            QStringLiteral(R"(\b(?:bank\s+)?(?:account|a/c|acct)(?:\s*(?:number|no\.?|num|#))?)") + phrase
                + QStringLiteral(R"((?<!\d)(?<value>\d{9,18})(?!\d))"),
        };
        std::vector<QRegularExpression> out;
        for (const QString& source : sources) {
            out.emplace_back(source, QRegularExpression::CaseInsensitiveOption);
            out.back().optimize();
        }
        // A PAN is upper case by its definition; letter case tells it from ordinary words.
        out.emplace_back(QStringLiteral(R"(\b(?<value>[A-Z]{5}[0-9]{4}[A-Z])\b)"));
        out.back().optimize();
        return out;
    }();
    return patterns;
}

QString maskedValue(QStringView value)
{
    if (value.isEmpty())
        return QString();
    if (value.size() >= 4 && value.startsWith(u"\\\"") && value.endsWith(u"\\\""))
        return QStringLiteral("\\\"") + kMaskedValue + QStringLiteral("\\\"");
    const QChar first = value.front();
    if (value.size() >= 2 && (first == '"' || first == '\'') && value.back() == first)
        return first + kMaskedValue + first;
    return kMaskedValue;
}

QString maskBearerTokens(const QString& text)
{
    QString out;
    qsizetype last = 0;
    auto it = bearerPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QStringLiteral("Bearer ") + kMaskedValue;
        last = m.capturedEnd();
    }
    if (last == 0)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

// The end of an unquoted value under an authorization key: the scheme and, after blanks,
// its credentials ("Token abc123"), so no part of either is left in clear.
qsizetype withCredentials(QStringView text, qsizetype valueEnd)
{
    qsizetype i = valueEnd;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == valueEnd)
        return valueEnd;
    const qsizetype start = i;
    static const QString stops = QStringLiteral("&#\"',;}] \t\r\n");
    while (i < text.size() && !stops.contains(text[i]))
        ++i;
    return i > start ? i : valueEnd;
}

bool isKeyChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '-'; }
bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Every ':' or '=' is looked at: the name before it (a quote may close the name, also \"
// inside an escaped JSON string, and blanks may follow it) is the key, what follows the value.
// One pass over the text; a key that no rule concerns costs a few comparisons.
QString maskKeyedValues(const QString& input)
{
    QString out;
    qsizetype last = 0; // copied up to here
    const qsizetype n = input.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar separator = input[i];
        if (separator != ':' && separator != '=')
            continue;
        qsizetype k = i;
        while (k > last && isBlank(input[k - 1]))
            --k;
        if (k > last && (input[k - 1] == '"' || input[k - 1] == '\'')) {
            --k;
            if (k > last && input[k - 1] == '\\')
                --k;
        }
        const qsizetype keyEnd = k;
        while (k > last && isKeyChar(input[k - 1]))
            --k;
        const QStringView key = QStringView(input).mid(k, keyEnd - k);
        if (key.isEmpty())
            continue;
        const KeyRule rule = ruleOf(key);
        if (rule == KeyRule::Plain)
            continue;
        const bool colon = separator == ':';
        qsizetype start = i + 1;
        while (start < n && isBlank(input[start]))
            ++start;
        qsizetype end = valueEnd(input, start, colon);
        // Blanks after an unquoted value belong to the text around it.
        while (end > start && isBlank(input[end - 1]))
            --end;
        const QStringView value = QStringView(input).mid(start, end - start);
        const bool mask = (rule == KeyRule::Secret && !carriesNothing(value))
            || (rule == KeyRule::CodeLike && looksLikeCode(value));
        // Otherwise the value may itself hold keys (a JSON text inside a string): the scan
        // goes on inside it.
        if (!mask)
            continue;
        const bool quoted = value.startsWith('"') || value.startsWith('\'') || value.startsWith(u"\\\"");
        if (!quoted && !colon && schemeBearing(key))
            end = withCredentials(input, end);
        out += QStringView(input).mid(last, start - last);
        out += maskedValue(QStringView(input).mid(start, end - start));
        last = end;
        i = end - 1;
    }
    if (last == 0)
        return input;
    out += QStringView(input).mid(last);
    return out;
}

QString maskFreeText(QString text)
{
    for (const QRegularExpression& re : freeTextPatterns()) {
        auto it = re.globalMatch(text);
        if (!it.hasNext())
            continue;
        QString out;
        qsizetype last = 0;
        while (it.hasNext()) {
            const auto m = it.next();
            out += QStringView(text).mid(last, m.capturedStart(u"value") - last);
            out += kMaskedValue;
            last = m.capturedEnd(u"value");
        }
        out += QStringView(text).mid(last);
        text = std::move(out);
    }
    return text;
}

struct State {
    std::mutex mutex;
    AppLogger::Printer printer;
    std::optional<bool> debugBuild;
};

State& state()
{
    static State s;
    return s;
}

void printToConsole(const AppLogger::Line& line)
{
    static const char* const labels[] = {"[D] ", "[I] ", "[W] ", "[E] ", "[F] "};
    QByteArray out = labels[int(line.level)] + line.text.toUtf8();
    if (!line.error.isEmpty())
        out += " | error: " + line.error.toUtf8();
    out += '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
}

bool printsEntriesLocked(const State& s)
{
#ifdef NDEBUG
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    return s.debugBuild.value_or(debugBuild);
}

void emitLocked(State& s, AppLogger::Level level, QString text, QString error = QString())
{
    const AppLogger::Line line{level, std::move(text), std::move(error)};
    if (s.printer)
        s.printer(line);
    else
        printToConsole(line);
}

void log(AppLogger::Level level, const QString& message, const QString& error = QString())
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!printsEntriesLocked(s))
        return;
    emitLocked(s, level, kTag + AppLogger::mask(message), error.isEmpty() ? QString() : AppLogger::mask(error));
}

bool endpointWantsFullOutput(const QString& message, const QString& url)
{
    const QString lowerUrl = url.toLower();
    const QString lowerMessage = message.toLower();
    for (const QString& entry : AppLogger::fullResponseEndpoints) {
        const QString fragment = entry.trimmed().toLower();
        if (fragment.isEmpty())
            continue;
        if ((!url.isNull() && lowerUrl.contains(fragment)) || lowerMessage.contains(fragment))
            return true;
    }
    return false;
}

// A chunk boundary never splits a surrogate pair, so every printed piece is valid text.
qsizetype chunkEnd(const QString& text, qsizetype start)
{
    qsizetype end = std::min<qsizetype>(start + AppLogger::chunkSize, text.size());
    if (end < text.size() && end > start + 1 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return end;
}

} // namespace

QStringList AppLogger::fullResponseEndpoints{QString()};

void AppLogger::d(const QString& message) { log(Level::Debug, message); }
void AppLogger::i(const QString& message) { log(Level::Info, message); }
void AppLogger::w(const QString& message) { log(Level::Warning, message); }
void AppLogger::e(const QString& message, const QString& error) { log(Level::Error, message, error); }
void AppLogger::f(const QString& message) { log(Level::Fatal, message); }

void AppLogger::dFull(const QString& message, bool full, const QString& url)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!printsEntriesLocked(s))
        return;

    if (message.contains(QLatin1String("%PDF-"))) {
        emitLocked(s, Level::Debug,
                   kTag + QStringLiteral("[Binary PDF Content: ") + QString::number(message.size()) + QStringLiteral(" chars]"));
        return;
    }

    const bool fullOutput = full || showFullResponse || endpointWantsFullOutput(message, url);
    // Masked before cutting, so a secret across a chunk boundary is still recognised.
    const QString text = mask(message);
    if (text.size() <= chunkSize) {
        emitLocked(s, Level::Debug, kTag + text);
        return;
    }
    qsizetype start = 0;
    qsizetype end = chunkEnd(text, start);
    emitLocked(s, Level::Debug, kTag + text.mid(start, end - start));
    if (!fullOutput) {
        emitLocked(s, Level::Debug, kTruncated);
        return;
    }
    while (end < text.size()) {
        start = end;
        end = chunkEnd(text, start);
        emitLocked(s, Level::Debug, kContinued + text.mid(start, end - start));
    }
}

QString AppLogger::mask(const QString& text)
{
    return maskFreeText(maskKeyedValues(maskBearerTokens(text)));
}

AppLogger::Printer AppLogger::setPrinter(Printer printer)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.printer, std::move(printer));
}

bool AppLogger::printsEntries()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return printsEntriesLocked(s);
}

std::optional<bool> AppLogger::overrideDebugBuild(std::optional<bool> debugBuild)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.debugBuild, debugBuild);
}

AppLogger::Capture::Capture(Build build)
{
    m_previousBuild = overrideDebugBuild(build == Build::Debug);
    m_previousPrinter = setPrinter([this](const Line& line) { m_lines.push_back(line); });
}

AppLogger::Capture::~Capture()
{
    setPrinter(std::move(m_previousPrinter));
    overrideDebugBuild(m_previousBuild);
}

QStringList AppLogger::Capture::texts() const
{
    QStringList out;
    for (const Line& line : m_lines)
        out << line.text;
    return out;
}

QString AppLogger::Capture::all() const
{
    QStringList out;
    for (const Line& line : m_lines) {
        out << line.text;
        if (!line.error.isEmpty())
            out << line.error;
    }
    return out.join('\n');
}
