#pragma once
// The application's one logging facade. Every line starts with "[BRONTIVEX] "; only debug
// builds print. Secrets (tokens, one-time codes, passwords) are masked in every text before it
// is printed, so no caller has to remember to.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class AppLogger {
public:
    enum class Level { Debug, Info, Warning, Error, Fatal };

    // One printed entry: the tagged (and masked) text, and the error value attached by e().
    struct Line {
        Level level;
        QString text;
        QString error;
    };
    using Printer = std::function<void(const Line&)>;

    static void d(const QString& message);
    static void i(const QString& message);
    static void w(const QString& message);
    static void e(const QString& message, const QString& error = QString());
    static void f(const QString& message);

    // Debug output in 800-character chunks; without full output only the first chunk and a
    // truncation notice. Full output: `full`, `showFullResponse`, or an entry of
    // `fullResponseEndpoints` found in `url` or in the message.
    static void dFull(const QString& message, bool full = false, const QString& url = QString());

    // Fragments of endpoint addresses whose long replies print in full. Starts with one empty
    // entry; empty and blank entries never match. UI thread only.
    static QStringList fullResponseEndpoints;
    static constexpr bool showFullResponse = false;
    static constexpr int chunkSize = 800;

    // `text` with every secret replaced by "***": bearer tokens; the value of a key whose name
    // holds token, password, secret, otp, api key or authorization (the scheme with it); of a
    // key naming an Aadhaar, PAN or bank account number; of a key holding "code" when the
    // value looks like a one-time code (4 to 8 digits); and codes and identity numbers in
    // running text ("Your OTP is 4821"). The .cpp has the rules.
    static QString mask(const QString& text);

    // Replaces the console printer; an empty printer restores it. Returns the previous one.
    static Printer setPrinter(Printer printer);
    // Whether entries are printed: true in debug builds (no NDEBUG) unless overridden.
    static bool printsEntries();
    // Tests: std::nullopt follows the build; true/false simulates a debug/release build.
    // Returns the previous override.
    static std::optional<bool> overrideDebugBuild(std::optional<bool> debugBuild);

    // Collects the printed lines for its lifetime (tests); restores printer and build after.
    class Capture {
    public:
        enum class Build { Debug, Release };
        explicit Capture(Build build = Build::Debug);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Line>& lines() const { return m_lines; }
        QStringList texts() const;
        // Every text and error value joined with newlines: to assert what never appears.
        QString all() const;
        void clear() { m_lines.clear(); }

    private:
        std::vector<Line> m_lines;
        Printer m_previousPrinter;
        std::optional<bool> m_previousBuild;
    };
};
