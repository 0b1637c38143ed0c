#pragma once
// Shared pieces of the field tests: a fake clock, a shown and active window holding a column
// of widgets, and input that goes through the window as a user's would (hit testing, focus).

#include "app/widget/app_colors.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/manual_clock.h"
#include "platform/state/rx.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace fields_test {

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A window with a column of widgets, shown and active so that focus works.
class Page : public QWidget {
public:
    explicit Page(QSize size = QSize(800, 600))
    {
        setObjectName(QStringLiteral("page"));
        column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(12);
        resize(size);
    }
    template<typename W>
    W* add(W* widget)
    {
        column->insertWidget(column->count() - (m_stretched ? 1 : 0), widget);
        return widget;
    }
    void showActive()
    {
        if (!m_stretched && autoStretch) {
            column->addStretch(1);
            m_stretched = true;
        }
        show();
        activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(this, 2000);
        settle();
    }
    // Lays out what changed.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    QVBoxLayout* column;
    // A stretch under the widgets keeps them at the top.
    bool autoStretch = true;

private:
    bool m_stretched = false;
};

// A click that the window delivers to whatever lies under the point (floating layers included).
inline void tap(QWidget* target, QPoint local = QPoint(-1, -1))
{
    if (local == QPoint(-1, -1))
        local = target->rect().center();
    QWidget* window = target->window();
    const QPoint at = target->mapTo(window, local);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    Page::settle();
}

// A key press that goes where the keyboard focus is.
inline void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
    Page::settle();
}

inline void typeText(QWidget* window, const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : window, text);
    Page::settle();
}

inline QString hex(const QColor& c) { return c.name(QColor::HexArgb).toUpper(); }

// Fresh fake clock and validation state for every test.
class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override { FormValidationUX::reset(); }
    void TearDown() override
    {
        for (auto kind : {bx::OverlayKind::Dialog, bx::OverlayKind::BottomSheet, bx::OverlayKind::Toast})
            bx::OverlayTracker::instance().closeAll(kind);
        page.reset();
        clock.clock.advance(1000);
        flushDeletes();
        FormValidationUX::reset();
    }
    Page& makePage(QSize size = QSize(800, 600))
    {
        page = std::make_unique<Page>(size);
        return *page;
    }
    void advance(qint64 ms)
    {
        clock.clock.advance(ms);
        Page::settle();
    }
    // Runs what waits for "after the frame".
    void frame() { advance(0); }

    bx::ScopedManualClock clock;
    std::unique_ptr<Page> page;
};

} // namespace fields_test
