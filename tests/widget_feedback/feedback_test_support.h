#pragma once
// Shared pieces of the feedback kit's tests: a fake clock, a sample window with a root
// navigator, and a way to keep what an awaited launcher call completes with.

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/common/haptic_feedback.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "platform/state/manual_clock.h"
#include "tests/support/run_task.h"
#include "tests/widget_fields/fields_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace feedback_test {

// The fields kit's: one function, so test files that use both kits can share a unity batch.
using fields_test::flushDeletes;

template<typename T>
QCoro::Task<> storeInto(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    *out = co_await task;
}

// Awaits `task` in a coroutine of its own and keeps the value it completes with.
template<typename T>
std::shared_ptr<std::optional<T>> capture(QCoro::Task<T> task)
{
    auto out = std::make_shared<std::optional<T>>();
    bx::startDetached(storeInto(std::move(task), out), QStringLiteral("capture"));
    return out;
}

// A page of a business form under a root navigator, as dialogs and toasts appear over.
class SampleWindow : public QWidget {
public:
    explicit SampleWindow(QSize size)
    {
        setObjectName(QStringLiteral("sampleWindow"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, AppColors::color(AppColors::background));
        setPalette(pal);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new bx::Navigator(bx::Navigation::RootId, this);
        layout->addWidget(navigator);
        bx::startDetached(navigator->toPage([] { return samplePage(); }, QStringLiteral("/sample")), QStringLiteral("sample page"));
        resize(size);
        show();
        activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(this, 1000);
    }

    static QWidget* samplePage()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(12);
        auto* heading = new QLabel(QStringLiteral("Add Customer"));
        textStyleW700(AppColors::color(AppColors::blackText), 22).applyTo(heading);
        column->addWidget(heading);
        for (const char* label : {"Customer Name", "Mobile Number", "Email", "Address"}) {
            auto* caption = new QLabel(QString::fromLatin1(label));
            textStyleW500(AppColors::color(AppColors::grey700), 13).applyTo(caption);
            column->addWidget(caption);
            auto* edit = new QLineEdit;
            edit->setMinimumHeight(44);
            column->addWidget(edit);
        }
        column->addStretch(1);
        return page;
    }

    bx::Navigator* navigator;
};

// Every test gets a fresh fake clock; whatever a test leaves open is closed, and the
// launcher's lock runs out before the clock goes.
class FeedbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_haptics = HapticFeedback::setSink([this](HapticCue cue) { haptics.push_back(cue); });
    }
    void TearDown() override
    {
        auto& overlays = bx::OverlayTracker::instance();
        for (auto kind : {bx::OverlayKind::Dialog, bx::OverlayKind::BottomSheet, bx::OverlayKind::Toast})
            overlays.closeAll(kind);
        clock.clock.advance(1000);
        flushDeletes();
        HapticFeedback::setSink(std::move(m_haptics));
        window.reset();
        flushDeletes();
    }

    SampleWindow& showWindow(QSize size = QSize(1280, 800))
    {
        window = std::make_unique<SampleWindow>(size);
        return *window;
    }
    void advance(qint64 ms) { clock.clock.advance(ms); }

    bx::ScopedManualClock clock;
    std::unique_ptr<SampleWindow> window;
    std::vector<HapticCue> haptics;

private:
    HapticFeedback::Sink m_haptics;
};

} // namespace feedback_test
