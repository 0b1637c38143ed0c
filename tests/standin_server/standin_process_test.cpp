// The built executable as the demo and the end-to-end tests start it: its ready line, the
// codes on its console, its options, and a clean stop on SIGTERM.

#include "standin_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <httplib.h>

namespace bx::test {
namespace {

// test_standin_server sits in <build>/tests, the server in <build>.
QString standinBinary() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../brontivex-standin"); }

// Drives the server as a separate process, so its codes can only be had from its standard output.
// Each test has its own folder and database.
class StandinProcessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override
    {
        // Also reached after a failed assertion in the middle of a test; without the kill the
        // server would still be running when the QProcess is destroyed.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    void start(const QStringList& arguments)
    {
        m_process.setWorkingDirectory(m_dir.path());
        m_process.start(standinBinary(), arguments);
        // A failure here leaves only start(), not the test that called it, so the tests check for
        // the ready line or the exit themselves.
        ASSERT_TRUE(m_process.waitForStarted(5000)) << standinBinary().toStdString();
    }

    // Reads standard output until a line matches; its first capture, or "" on time-out.
    QString waitForLine(const QRegularExpression& pattern, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            // Only whole lines are taken; half a line stays buffered until the rest comes. Lines
            // that do not match are dropped, so callers have to wait for lines in the order they
            // are printed.
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (const QRegularExpressionMatch m = pattern.match(line); m.hasMatch())
                    return m.captured(1);
            }
            // The short wait lets the loop notice a process that has exited, instead of sitting
            // out the whole time-out.
            if (!m_process.waitForReadyRead(200) && m_process.state() == QProcess::NotRunning)
                break;
        }
        return {};
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};

// Posts without a token. The result is null when no reply came and a discarded value when the
// reply is no JSON.
Json postTo(int port, const std::string& endpoint, const Json& body)
{
    httplib::Client client("127.0.0.1", port);
    patient(client);
    const httplib::Result result = client.Post(("/api/" + endpoint).c_str(), body.dump(), "application/json");
    if (!result)
        return Json();
    return Json::parse(result->body, nullptr, false);
}

TEST_F(StandinProcessTest, ServesOnAFreePortAndPrintsTheCodes)
{
    // Port 0 has the system pick a free port, so parallel runs do not collide; the ready line is
    // where the test learns the number.
    start({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), m_dir.filePath("demo.db"),
           QStringLiteral("--quiet")});
    const QString port = waitForLine(QRegularExpression(QStringLiteral("^standin listening on http://127\\.0\\.0\\.1:(\\d+)/api/$")));
    ASSERT_FALSE(port.isEmpty()) << m_process.readAllStandardError().toStdString();

    const Json sent = postTo(port.toInt(), "step1", {{"phoneno", "9000000040"}, {"countryCode", "+91"}});
    ASSERT_EQ(sent.value("status", -1), 1) << sent.dump();
    // The code is printed despite --quiet. The pattern covers the whole line, so the wording and
    // the four digits are both part of the check.
    const QString code = waitForLine(QRegularExpression(QStringLiteral("^OTP for \\+91 9000000040: (\\d{4})$")));
    ASSERT_FALSE(code.isEmpty());
    const Json verified = postTo(port.toInt(), "verifyphone",
                                 {{"phoneno", "9000000040"}, {"countryCode", "+91"}, {"otp", code.toStdString()}});
    EXPECT_EQ(verified.value("status", -1), 1) << verified.dump();
    EXPECT_EQ(verified.value("register_step", -1), 1);

    m_process.terminate();
    ASSERT_TRUE(m_process.waitForFinished(10000));
    // terminate() sends SIGTERM, and a process that dies of the signal counts as CrashExit.
    // NormalExit with code 0 shows that the server handled it and ended by itself.
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_process.exitCode(), 0);
}

// The peak resident memory of process `pid`, in kB (VmHWM); -1 when unreadable.
long peakMemoryKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmHWM:     5120 kB" loses its six-character label and the spaces, and the
    // first word left, 5120, is the result.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

TEST_F(StandinProcessTest, AHugeOrDeepBodyDoesNotGrowTheServersMemoryPastTheLimit)
{
    start({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), m_dir.filePath("demo.db"),
           QStringLiteral("--quiet")});
    const QString port = waitForLine(QRegularExpression(QStringLiteral("^standin listening on http://127\\.0\\.0\\.1:(\\d+)/api/$")));
    ASSERT_FALSE(port.isEmpty()) << m_process.readAllStandardError().toStdString();
    httplib::Client client("127.0.0.1", port.toInt());
    patient(client);
    // One ordinary request goes first, so that the memory for serving any request at all is part
    // of the starting figure.
    ASSERT_EQ(postTo(port.toInt(), "categorylist", Json::object()).value("status", -1), 1);
    const long before = peakMemoryKb(m_process.processId());
    ASSERT_GT(before, 0);

    // Refused unread (the reply comes before the body is sent), then one within the limit.
    const std::string flood(31 * 1024 * 1024, '[');
    // The body is 31 * 1024 * 1024 = 32505856 bytes of opening brackets. rawExchange() is used
    // because it still reads the 413 when the server stops taking the body.
    const std::string big = rawExchange(port.toInt(), rawPost("categorylist", flood, "application/json"));
    EXPECT_TRUE(big.starts_with("HTTP/1.1 413 ")) << big.substr(0, 300);
    // At 100000 bytes this one passes the size limit, but each bracket opens another level. A 400
    // with its message shows that the server lived through it.
    const httplib::Result deep = client.Post("/api/categorylist", flood.substr(0, 100000), "application/json");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->status, 400);
    EXPECT_EQ(Json::parse(deep->body).value("message", ""), "The request body is nested too deeply.");

    const long grown = peakMemoryKb(m_process.processId()) - before;
    std::printf("[limits] server peak memory grew by %ld kB for a 31 MB and a deep body\n", grown);
    // The kernel's figure is a high-water mark that does not fall again, so memory used briefly
    // and then freed is caught too. The limit is divided by 1024 because the figure is in kB.
    EXPECT_LT(grown, long(standin::Limits{}.bodyBytes / 1024));
}

TEST_F(StandinProcessTest, RefusesBadOptions)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* says;
    };
    // Exit code 1 stands for a host the server refuses, 2 for a command line it cannot use.
    const Case cases[] = {
        {{QStringLiteral("--host"), QStringLiteral("0.0.0.0"), QStringLiteral("--port"), QStringLiteral("0")}, 1,
         "refusing to listen on 0.0.0.0"},
        {{QStringLiteral("--port"), QStringLiteral("http")}, 2, "--port"},
        {{QStringLiteral("--verbose")}, 2, "unknown option --verbose"},
        {{QStringLiteral("--db")}, 2, "--db needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QStringList arguments = c.arguments;
        // The case of "--db" without a value must keep it as the last argument, so only the other
        // cases are given a database path.
        if (!arguments.contains(QStringLiteral("--db")))
            arguments << QStringLiteral("--db") << m_dir.filePath("refused.db");
        start(arguments);
        // Each case has to end before the next, since all of them start the same m_process.
        ASSERT_TRUE(m_process.waitForFinished(10000));
        EXPECT_EQ(m_process.exitCode(), c.exitCode);
        EXPECT_TRUE(m_process.readAllStandardError().contains(c.says));
    }
}

} // namespace
} // namespace bx::test
