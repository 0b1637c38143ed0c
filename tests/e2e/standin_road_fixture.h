#pragma once
// The road tests' fixture: the stand-in server as its own process on a free port with a fresh
// database, the program's route table, screens and controllers headless in this one, its store
// empty and the clock manual; the helpers drive the real widgets as a user does.

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/api/device_info.h"
#include "app/my_app.h"
#include "app/pages/app_pages.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/screens/register/sign_in_services.h"
#include "app/core/constants.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/manual_clock.h"
#include "platform/state/registry.h"
#include "platform/store/download_folder.h"
#include "platform/store/key_value_store.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/store/store_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/fake_connectivity.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/screenshot.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

namespace road_test {

using namespace bx::test;

// Waits long enough for a loaded machine under the sanitizers; each one polls a condition.
inline constexpr int kWaitMs = 15000;

class StandinRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server.setWorkingDirectory(dir.path());
        // test_e2e sits in <build>/tests, the server in <build>.
        const QString binary = QCoreApplication::applicationDirPath() + QStringLiteral("/../brontivex-standin");
        server.start(binary, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dir.filePath("road.db"), QStringLiteral("--quiet")});
        ASSERT_TRUE(server.waitForStarted(5000)) << binary.toStdString();
        port = waitForLine(QRegularExpression(QStringLiteral("^standin listening on http://127\\.0\\.0\\.1:(\\d+)/api/$")));
        ASSERT_FALSE(port.isEmpty()) << "the stand-in server did not start";

        qputenv(bx::KeyValueStore::kDataDirVariable, fallbackDir.path().toUtf8());
        // The downloads of this process: copies of a test run side by side save the same names.
        qputenv(bx::kDownloadDirVariable, downloadDir.path().toUtf8());
        Constants::prefs = openStore(dataDir.path(), std::make_shared<bx::FakeSecretStore>());
        DeviceInfoHelper::clearCache();
        ApiConfig::setServerBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
        bx::Registry::instance().reset();
        SignInServices::set(SignInServices::defaults());
        bx::Navigation::setRoutes(AppPages::routes());
        // The look the program starts with: its style, palette and font.
        AppTheme::apply();
    }

    void TearDown() override
    {
        // The replies land while the server still answers.
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs);
        host.reset();
        feature_test::flushDeletes();
        // A dialog still open at the end closed with the window; the launcher takes new ones
        // after its pause, which runs on this test's clock: the next test's dialogs would wait
        // for it forever.
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
        QCoreApplication::processEvents();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        ApiConfig::setServerBaseUrl({});
        Constants::prefs.reset();
        bx::KeyValueStore::setInstance(nullptr);
        qunsetenv(bx::KeyValueStore::kDataDirVariable);
        qunsetenv(bx::kDownloadDirVariable);
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000))
                server.kill();
        }
    }

    // The first capture of the next line of the server's output that matches, keeping the
    // event loop running meanwhile; "" after `timeoutMs`.
    QString waitForLine(const QRegularExpression& pattern, int timeoutMs = kWaitMs)
    {
        QString found;
        waitUntil(
            [&] {
                while (server.canReadLine()) {
                    const QString line = QString::fromUtf8(server.readLine()).trimmed();
                    if (const QRegularExpressionMatch m = pattern.match(line); m.hasMatch()) {
                        found = m.captured(1);
                        return true;
                    }
                }
                return server.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return found;
    }

    // Runs the event loop until `done` holds; false after the wall-clock bound. The manual clock
    // moves on meanwhile (searches wait for quiet typing on it), but only while no request and
    // no settings write is out: the requests' time limits run on it too, and what a reply led
    // to comes only once its write has landed.
    bool settleUntil(const std::function<bool()>& done)
    {
        return waitUntil(
            [&] {
                if (ApiHelper::requestsInFlight() == 0 && bx::KeyValueStore::writesInFlight() == 0)
                    clock.clock.advance(25);
                feature_test::flushDeletes();
                return done();
            },
            kWaitMs);
    }

    // The texts a user reads on a list card: its shown labels, empty ones left out.
    static QStringList cardTexts(QWidget* card)
    {
        QStringList texts;
        for (QWidget* part : card ? card->findChildren<QWidget*>() : QList<QWidget*>()) {
            if (generic_home_detail::isPartHidden(part, card))
                continue;
            if (auto* label = qobject_cast<QLabel*>(part))
                texts << label->text();
            else if (auto* clamped = qobject_cast<LineClampLabel*>(part))
                texts << clamped->text();
        }
        texts.removeAll(QString());
        return texts;
    }

    // The screen check on the window as it stands, after pending layouts and deletes: fails
    // the test on each finding not known to belong to other work, and prints every finding.
    void checkScreen(const QString& where)
    {
        // A person looks at a settled screen.
        waitForStillScreen();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        feature_test::flushDeletes();
        const QStringList found = screen_check::findings(host.get());
        const QStringList failing = screen_check::unexpected(found);
        if (found.size() != failing.size())
            std::cout << "[screen check] " << where.toStdString() << ": " << found.size() - failing.size() << " known elsewhere\n";
        EXPECT_TRUE(failing.isEmpty()) << screen_check::report(where, failing)
                                       << bx::test::saveScreenshot(host.get(), QStringLiteral("screen-check/") + QString(where).replace(QLatin1Char(' '), QLatin1Char('-'))).toStdString();
    }

    QString route() const { return bx::Navigation::currentRoute(); }
    bool waitForRoute(const QString& name)
    {
        return waitUntil([&] { return route() == name; }, kWaitMs);
    }

    void click(QWidget* w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
    }
    // The folding and sliding animations (on the wall clock) have ended.
    void waitForStillScreen()
    {
        waitUntil(
            [this] {
                for (QAbstractAnimation* a : host->findChildren<QAbstractAnimation*>())
                    if (a->state() == QAbstractAnimation::Running)
                        return false;
                return true;
            },
            kWaitMs);
    }
    // A click on `w` scrolled into view, and the pause a person leaves after it.
    void press(QWidget* w)
    {
        ASSERT_TRUE(w);
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w, 20, 20);
        QCoreApplication::processEvents();
        click(w);
        clock.clock.advance(400);
        QCoreApplication::processEvents();
    }
    // The shown widgets of that name in every window (the menus' popups too).
    QList<QWidget*> shownAll(const QString& name) const
    {
        QList<QWidget*> out;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (top->objectName() == name)
                out << top;
            for (QWidget* w : top->findChildren<QWidget*>(name))
                if (w->isVisible())
                    out << w;
        }
        return out;
    }
    // The visible labels with exactly this text.
    QList<QLabel*> texts(const QString& text) const
    {
        QList<QLabel*> out;
        for (QLabel* l : host->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                out << l;
        return out;
    }
    // The menu row of `label` (the last shown, the deepest of a group and its row), waiting for it.
    void pressRow(const QString& label, const QString& prefix)
    {
        ASSERT_TRUE(settleUntil([&] { return !shownAll(prefix + label).isEmpty() || !texts(label).isEmpty(); })) << label.toStdString();
        // Found once the menu stands still: the click lands where the user sees the row.
        waitForStillScreen();
        const QList<QWidget*> rows = shownAll(prefix + label);
        if (!rows.isEmpty())
            press(rows.last());
        else
            press(texts(label).last());
    }
    // The row of a menu group: the group, then its row. A press on the group while the shell
    // still starts can be lost: the user presses again.
    void pressMenu(const QString& group, const QString& row, const QString& prefix = QStringLiteral("navRow:"))
    {
        ASSERT_NO_FATAL_FAILURE(pressRow(group, prefix));
        if (!settleUntil([&] { return !shownAll(prefix + row).isEmpty() || !texts(row).isEmpty(); }))
            ASSERT_NO_FATAL_FAILURE(pressRow(group, prefix));
        ASSERT_NO_FATAL_FAILURE(pressRow(row, prefix));
    }
    // The first shown widget of that name in any shown window (dialogs and sheets included).
    QWidget* shownNamed(const QString& name) const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (QWidget* w : top->findChildren<QWidget*>(name))
                if (w->isVisible())
                    return w;
        }
        return nullptr;
    }
    // The first shown widget of that type in the program's window.
    template <class T>
    T* shown() const
    {
        for (T* p : host->findChildren<T*>())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    bool idle() const { return ApiHelper::requestsInFlight() == 0; }
    // The visible widget of that type and name, waiting for it to show; nullptr when none did.
    template<typename T = QWidget>
    T* visible(const QString& name)
    {
        T* found = nullptr;
        waitUntil([&] { return (found = host->visible<T>(name)) != nullptr; }, kWaitMs);
        return found;
    }
    // The visible line edit named `name`, or the one inside the visible widget of that name.
    QLineEdit* input(const QString& name)
    {
        QLineEdit* found = nullptr;
        waitUntil(
            [&] {
                for (QLineEdit* candidate : host->findChildren<QLineEdit*>(name))
                    if (candidate->isVisible())
                        found = candidate;
                if (!found)
                    if (QWidget* field = host->visible(name))
                        found = field->findChild<QLineEdit*>();
                return found != nullptr;
            },
            kWaitMs);
        return found;
    }
    void type(const QString& fieldName, const QString& text)
    {
        QLineEdit* field = input(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // Opens the program on a window of `size` and signs in `mobile` with the code the server
    // prints, up to the route the account lands on.
    void signIn(QSize size, const QString& mobile)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        host->open(QStringLiteral("/"));
        clock.clock.advance(500);
        ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
        type(QStringLiteral("mobileField"), mobile);
        click(visible(QStringLiteral("sendOtpButton")));
        const QString code = waitForLine(QRegularExpression(QStringLiteral("^OTP for \\+91 %1: (\\d{4})$").arg(mobile)));
        ASSERT_EQ(code.size(), 4) << "no code for " << mobile.toStdString();
        type(QStringLiteral("otpInputField"), code);
    }

    QTemporaryDir dir;
    QTemporaryDir fallbackDir;
    QTemporaryDir dataDir;
    QTemporaryDir downloadDir;
    QProcess server;
    QString port;
    FakeConnectivity connectivity;
    bx::ScopedManualClock clock;
    std::unique_ptr<feature_test::ScreenHost> host;
};

// The road tests of the desktop: its keys on, as the program's entry installs them before its
// first screen; the page the menu last opened forgotten after, so the next test's shell starts on
// Home.
class DesktopRoadTest : public StandinRoadTest {
protected:
    void SetUp() override
    {
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
    }
    void TearDown() override
    {
        StandinRoadTest::TearDown();
        WebMenuData::activeNestedRoute.set(QString());
    }
};

// The road tests that walk the desktop menu to the reports: the clock at the wall clock's now
// (the stand-in dates its vouchers back from its own today).
class MenuRoadTest : public DesktopRoadTest {
protected:
    void SetUp() override
    {
        DesktopRoadTest::SetUp();
        clock.clock.setNow(QDateTime::currentMSecsSinceEpoch());
    }
    // Opens a menu row by its path of labels, unfolding its groups first.
    void openMenu(const QStringList& path)
    {
        for (int i = 0; i < path.size(); ++i) {
            const QString name = QStringLiteral("navRow:") + path.at(i);
            const QString next = i + 1 < path.size() ? QStringLiteral("navRow:") + path.at(i + 1) : QString();
            if (next.isEmpty()) {
                ASSERT_TRUE(settleUntil([&] { return shownNamed(name) != nullptr; })) << name.toStdString();
                ASSERT_NO_FATAL_FAILURE(press(shownNamed(name)));
                continue;
            }
            // A group shut is pressed open; the menu may be rebuilt meanwhile, so the group is
            // looked up again until its next row shows.
            ASSERT_TRUE(settleUntil([&] {
                if (shownNamed(next))
                    return true;
                auto* group = qobject_cast<WebNavRow*>(shownNamed(name));
                if (group && !group->props().open)
                    click(group);
                return shownNamed(next) != nullptr;
            })) << next.toStdString();
        }
    }
    // The shown menu row with that label: a group header or a page's row.
    WebNavRow* navRow(const QString& label, bool group) const
    {
        for (WebNavRow* row : host->findChildren<WebNavRow*>(QStringLiteral("navRow:") + label))
            if (row->isVisible() && row->props().isGroup == group)
                return row;
        return nullptr;
    }
    // Unfolds the groups of `groups` and presses the page row `page` under the last.
    void openMenu(const QStringList& groups, const QString& page)
    {
        for (const QString& label : groups) {
            ASSERT_TRUE(settleUntil([&] { return navRow(label, true) != nullptr; })) << label.toStdString();
            if (!navRow(label, true)->props().open)
                click(navRow(label, true));
            ASSERT_TRUE(settleUntil([&] { return navRow(label, true) && navRow(label, true)->props().open; })) << label.toStdString();
        }
        ASSERT_TRUE(settleUntil([&] { return navRow(page, false) != nullptr; })) << page.toStdString();
        click(navRow(page, false));
        clock.clock.advance(400);
    }
};

} // namespace road_test
