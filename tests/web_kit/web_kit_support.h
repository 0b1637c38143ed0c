#pragma once
// Shared by the desktop page kit tests: the registry initialised (key handler installed) and
// left empty by every test, a shown window to hold pages, and key presses sent where the
// application would send them (to the focused widget).

#include "app/web/web_shortcut_helper.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace webkit {

class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WebShortcutHelper::instance().init();
        ASSERT_EQ(WebShortcutHelper::instance().entryCount(), 0) << "an earlier test left registrations behind";
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(WebShortcutHelper::instance().entryCount(), 0) << "a page part stayed registered after it went";
    }

    // A shown, active window of `size` whose layout holds `page`.
    QWidget* show(QWidget* page, QSize size)
    {
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("kitWindow"));
        window->setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window->resize(size);
        window->show();
        window->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get(), 2000);
        window->setFocus();
        QCoreApplication::processEvents();
        return window.get();
    }

    // A key press at the focused widget (the window without one).
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, mods);
    }

    static void settle(int turns = 5)
    {
        for (int i = 0; i < turns; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
};

} // namespace webkit
