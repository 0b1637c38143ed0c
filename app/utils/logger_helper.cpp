/*
 * Writes tagged log lines to stderr, or to a printer that replaces it, with secrets masked first.
 * The short level functions go through log, while dFull cuts long text into chunks; both end in
 * emitLocked. The printer and the debug-build override are shared by all threads behind one mutex.
 * That mutex is not recursive and is held while the printer runs, so a printer must not log or
 * call the setters. Capture swaps in its own printer and override and puts the earlier ones back
 * when it is destroyed.
 */
#include "app/utils/logger_helper.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

const QString kTag = QStringLiteral("[BRONTIVEX] ");
const QString kContinued = QStringLiteral("[BRONTIVEX] [CONTINUED] ");
const QString kTruncated = QStringLiteral(
    "[BRONTIVEX] ... [REMAINDER TRUNCATED] (set AppLogger.showFullResponse = true to see full response)");
const QString kMaskedValue = QStringLiteral("***");

// Add a key here and it is masked in every form below (JSON, map text, headers, query strings).
const QStringList kMaskedKeys = {
    QStringLiteral("Authorization"),
    QStringLiteral("access_token"),
    QStringLiteral("userToken"),
    QStringLiteral("user_token"),
    QStringLiteral("fcm_token"),
    QStringLiteral("remember_token"),
    QStringLiteral("otp"),
    QStringLiteral("sms_code"),
    QStringLiteral("email_code"),
    QStringLiteral("password"),
};

// A whole key name (a quote may close it, also \" inside an escaped JSON string), then ':' or
// '=', then its value: a quoted string, or the unquoted text up to the next separator. The
// pattern starts at the key itself, which keeps the scan of a long reply fast.
const QRegularExpression& secretPattern()
{
    // Built once, on first use, from the key list. A key must stand alone: "otp=12" matches, but
    // "hotp=12" and "otp_count=3" do not. After ":" an unquoted value runs to a comma, closing
    // bracket or line end, so a header value with blanks is taken whole. After "=" it stops at a
    // blank or "&", so the rest of a query string stays readable.
    static const QRegularExpression re = [] {
        QStringList keys;
        for (const QString& key : kMaskedKeys)
            keys << QRegularExpression::escape(key);
        const QString pattern =
            QStringLiteral(R"((?<prefix>(?<![\w-])(?:)") + keys.join('|')
            + QStringLiteral(R"()(?:\\?["'])?\s*(?:(?<colon>:)|=)\s*))")
            + QStringLiteral(R"((?<value>"(?:[^"\\]|\\.)*"|\\"(?:(?!\\").)*\\"|'(?:[^'\\]|\\.)*')"
                             R"(|(?(<colon>)[^,}\]\r\n]*|[^&\s#"',;}\]]*)))");
        QRegularExpression compiled(pattern, QRegularExpression::CaseInsensitiveOption);
        compiled.optimize();
        return compiled;
    }();
    return re;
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

QString maskedValue(QStringView value)
{
    // An empty value stays empty, so the log still shows that nothing was there.
    if (value.isEmpty())
        return QString();
    // Two escaped quotes take four characters. Without the size test a lone \" would count as both
    // the opening and the closing one. The single-quote-character test below needs its minimum of
    // two for the same reason.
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
    // A match cannot end at position 0, so 0 means that none was found and the text goes back as
    // it came.
    if (last == 0)
        return text;
    out += QStringView(text).mid(last);
    return out;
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
    // Indexed by the numeric value of the level, so the order here must follow AppLogger::Level.
    static const char* const labels[] = {"[D] ", "[I] ", "[W] ", "[E] ", "[F] "};
    QByteArray out = labels[int(line.level)] + line.text.toUtf8();
    if (!line.error.isEmpty())
        out += " | error: " + line.error.toUtf8();
    out += '\n';
    // The line is built whole and written in one call with its length, so a null character inside
    // the text does not cut it short.
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
}

bool printsEntriesLocked(const State& s)
{
#ifdef NDEBUG
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    // The override wins when set. Otherwise a build with NDEBUG prints nothing at all, errors and
    // fatal entries included.
    return s.debugBuild.value_or(debugBuild);
}

// The caller must hold the state's mutex.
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
    // Tested before masking, so a build that prints nothing does not pay for the pattern scans.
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
        // Every text contains the empty string, so a blank entry would switch full output on for
        // all messages.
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
    // With a chunk size of 4 and a pair at positions 3 and 4, the chunk ends at 3 and the pair
    // opens the next one. A chunk of one unit is not shortened, since an empty chunk would keep
    // the loop in dFull from ever advancing.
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
    // Held for the whole message, so lines from other threads cannot land between its chunks.
    std::lock_guard lock(s.mutex);
    if (!printsEntriesLocked(s))
        return;

    // A document body is unreadable in a log, so only its length is printed, even when full output
    // is asked for.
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
    // The first chunk is printed in either mode. A text of two and a half chunks gives three lines
    // with full output, else this one and the truncation notice.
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
    // Bearer tokens go first, which also covers those that stand in free text without a key.
    // "Authorization: Bearer abc" becomes "Authorization: Bearer ***" here, and the key pattern
    // then reduces it to "Authorization: ***".
    const QString input = maskBearerTokens(text);
    auto it = secretPattern().globalMatch(input);
    if (!it.hasNext())
        return input;
    QString out;
    out.reserve(input.size());
    qsizetype last = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(input).mid(last, m.capturedStart() - last);
        out += m.capturedView(u"prefix");
        // Blanks after an unquoted value belong to the text around it.
        QStringView value = m.capturedView(u"value");
        const QStringView trimmed = value.trimmed();
        out += maskedValue(trimmed);
        // The prefix has already taken the blanks ahead of the value, so what trimming dropped
        // sits at its end: "otp: 1234 , x" becomes "otp: *** , x".
        out += value.mid(trimmed.size());
        last = m.capturedEnd();
    }
    out += QStringView(input).mid(last);
    return out;
}

const QStringList& AppLogger::maskedKeys() { return kMaskedKeys; }

// Hands back the printer it replaces so that the caller can restore it. An empty printer means the
// console.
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

// The printer keeps a pointer to this object, which must therefore stay where it is until
// destroyed. Nested captures have to end in reverse order, because each restores what it found.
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

// Reads the lines without the logger's mutex, so call it while no other thread is logging.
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
