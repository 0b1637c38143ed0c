// The host binary as the user starts it: a copy in a temporary folder with a test module as
// its data/app.so, run under the offscreen platform.

#include "host_test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The defaults describe a failed run, so a result that was never filled in cannot pass for a
// success.
struct HostRun {
    // Also -1 when the process crashed, which keeps a crash apart from the host's own exit codes 0
    // and 1.
    int exitCode = -1;
    // Tests check this before the exit code, which says nothing about a run that was stopped at
    // the time limit.
    bool finished = false;
    QString standardError;
    QList<QJsonObject> report;
};

// Each test gets its own folder. install() has to come before run(), because it sets the path of
// the binary to start; after that run() can be called several times on the same installation.
class HostProcessTest : public ::testing::Test {
protected:
    // Lays out <tmp>/brontivex and, when `module` is given, <tmp>/data/app.so.
    void install(const QString& module)
    {
        // Fatal assertions return from the enclosing function without a value, which is why this
        // helper has to be void.
        ASSERT_TRUE(m_dir.isValid());
        m_host = m_dir.filePath(QStringLiteral("brontivex"));
        // The host looks for its data folder beside itself, so a copy is needed to give it a
        // module of the test's choosing.
        ASSERT_TRUE(QFile::copy(bx::test::hostBinary(), m_host)) << bx::test::hostBinary().toStdString();
        QFile::setPermissions(m_host, QFile::permissions(m_host) | QFile::ExeOwner);
        // An empty name leaves out the data folder altogether, which is the case of a host without
        // its module.
        if (module.isEmpty())
            return;
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QFile::copy(bx::test::testModule(module), m_dir.filePath(QStringLiteral("data/app.so"))));
    }

    // Builds the environment in layers: the system's, then the fixed test settings, then the
    // caller's entries, which win. Waits for the process to end and gathers exit code, error
    // output and report.
    HostRun run(const QStringList& arguments, const QMap<QString, QString>& environment = {})
    {
        const QString report = m_dir.filePath(QStringLiteral("report.jsonl"));
        // Without this, a run that writes no report would appear to have written the previous one.
        QFile::remove(report);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("BRONTIVEX_TEST_REPORT"), report);
        // By default the module closes the host by itself; otherwise a plain run would last until
        // the time limit.
        env.insert(QStringLiteral("BRONTIVEX_TEST_MODULE_ACTION"), QStringLiteral("close"));
        // Values set in the developer's shell would add output, end the run early or change the
        // geometry.
        for (const char* name : {"BRONTIVEX_SCREENSHOT", "BRONTIVEX_QUIT_AFTER_SCREENSHOT",
                                 "BRONTIVEX_REPORT_FIRST_FRAME", "QT_SCALE_FACTOR"})
            env.remove(QString::fromLatin1(name));
        // Applied after the removals, so a test can switch one of those variables back on or
        // replace the "close" action.
        for (auto it = environment.begin(); it != environment.end(); ++it)
            env.insert(it.key(), it.value());

        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QDir::tempPath()); // the data folder is found beside the binary
        process.start(m_host, arguments);
        HostRun result;
        result.finished = process.waitForFinished(20000);
        if (!result.finished)
            process.kill();
        // exitCode() is only meaningful after a normal exit.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.standardError = QString::fromUtf8(process.readAllStandardError());
        result.report = bx::test::readReport(report);
        return result;
    }

    QTemporaryDir m_dir;
    QString m_host;
};

TEST_F(HostProcessTest, PassesTheArgumentsWithoutTheProgramPath)
{
    install(QStringLiteral("report_module"));
    const std::pair<QStringList, QStringList> cases[] = {
        {{}, {}},
        {{"a", "b c"}, {"a", "b c"}},
        {{"-platform", "xcb", "--style=x"}, {"-platform", "xcb", "--style=x"}}, // not Qt's to take
    };
    // One installation serves all three runs, each with a fresh report.
    for (const auto& [arguments, expected] : cases) {
        const HostRun r = run(arguments);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << r.standardError.toStdString();
        const QJsonObject entry = bx::test::reportEvent(r.report, "entry");
        ASSERT_FALSE(entry.isEmpty()) << r.standardError.toStdString();
        EXPECT_EQ(entry.value("arguments").toVariant().toStringList(), expected);
    }
}

TEST_F(HostProcessTest, NormalCloseDestroysTheRootInsideTheLoopAndExitsZero)
{
    install(QStringLiteral("report_module"));
    const HostRun r = run({});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    QStringList events;
    for (const QJsonObject& line : r.report)
        events << line.value("event").toString();
    // Comparing the whole list fixes the order and rules out extra events: the root must go before
    // the application announces that it is quitting.
    EXPECT_EQ(events, QStringList({"entry", "root-destroyed", "about-to-quit"}));
    const QJsonObject entry = bx::test::reportEvent(r.report, "entry");
    EXPECT_EQ(entry.value("title").toString(), QStringLiteral("Brontivex"));
    EXPECT_TRUE(entry.value("maximized").toBool());
    EXPECT_EQ(entry.value("plugins").toArray().size(), 9);
    // A level of at least 1 means that an event loop was still running when the root went; 0 would
    // mean that it was destroyed after exec() had returned.
    EXPECT_GE(bx::test::reportEvent(r.report, "root-destroyed").value("loopLevel").toInt(), 1);
}

TEST_F(HostProcessTest, WithoutTheModuleExitsOneAndDrawsNothing)
{
    install(QString());
    // Asking for the first-frame line gives its absence below a meaning: no frame was drawn,
    // rather than none reported.
    const HostRun r = run({}, {{"BRONTIVEX_REPORT_FIRST_FRAME", "1"}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.standardError.contains(QStringLiteral("Failed to create view controller.\n")))
        << r.standardError.toStdString();
    EXPECT_FALSE(r.standardError.contains(QStringLiteral("first-frame-ms")));
}

TEST_F(HostProcessTest, AModuleThatCannotStartMakesTheHostExitOne)
{
    install(QStringLiteral("report_module"));
    const HostRun r = run({}, {{"BRONTIVEX_TEST_MODULE_ACTION", "fail"}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    // The root is torn down in the regular way even when the start fails.
    EXPECT_FALSE(bx::test::reportEvent(r.report, "root-destroyed").isEmpty());
}

TEST_F(HostProcessTest, ScreenshotHookSavesTheFirstScreenThenCloses)
{
    install(QStringLiteral("report_module"));
    const QString shot = m_dir.filePath(QStringLiteral("shot.png"));
    // With "stay" the module does not close the host, so the run can only end in time through the
    // quit setting of the screenshot hook.
    const HostRun r = run({}, {{"BRONTIVEX_TEST_MODULE_ACTION", "stay"},
                               {"BRONTIVEX_SCREENSHOT", shot},
                               {"BRONTIVEX_QUIT_AFTER_SCREENSHOT", "1"},
                               {"BRONTIVEX_REPORT_FIRST_FRAME", "1"}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    const QImage image(shot);
    // QImage is null when the file is missing or cannot be read, so this covers both.
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    const QStringList frameLines = r.standardError.split('\n').filter(QStringLiteral("first-frame-ms "));
    // Exactly one line: later frames must not be reported again.
    ASSERT_EQ(frameLines.size(), 1) << r.standardError.toStdString();
    bool ok = false;
    // Takes what follows the first blank: from "first-frame-ms 42" it reads "42", and ok stays
    // false if that is no whole number.
    frameLines.first().section(' ', 1).toLongLong(&ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(bx::test::reportEvent(r.report, "root-destroyed").isEmpty());
}

TEST_F(HostProcessTest, ScaledScreenKeepsTheLogicalGeometry)
{
    // At 150 % Qt multiplies by 1.5 itself: the window must not be scaled a second time.
    install(QStringLiteral("report_module"));
    const HostRun r = run({}, {{"QT_SCALE_FACTOR", "1.5"}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    const QJsonObject entry = bx::test::reportEvent(r.report, "entry");
    // Proves that the scale factor took effect; at a ratio of 1 the size checks below would pass
    // without testing anything.
    EXPECT_DOUBLE_EQ(entry.value("devicePixelRatio").toDouble(), 1.5);
    const QJsonArray normal = entry.value("normalGeometry").toArray();
    // Positions 2 and 3 are width and height. Scaling a second time would give about 1920 x 1080
    // (1280 x 1.5 and 720 x 1.5), far beyond the tolerance of 10.
    ASSERT_EQ(normal.size(), 4);
    // The client area: the outer 1280 x 720 less a frame of a few pixels.
    EXPECT_NEAR(normal[2].toInt(), 1280, 10);
    EXPECT_NEAR(normal[3].toInt(), 720, 10);
}

} // namespace
