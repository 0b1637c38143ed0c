#pragma once
// Shared by the notification, login-device and version tests: the toasts a test caused, a
// window with a root navigator for screens, and JSON for scripted replies.

#include "app/widget/common/haptic_feedback.h"
#include "tests/support/test_paths.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace feature_test {

// The bytes of tests/fixtures/<name>; fails the test when the file is missing.
inline QByteArray fixture(const char* name)
{
    QFile file(bx::test::fixturePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    return file.readAll();
}
inline std::string fixtureText(const char* name) { return fixture(name).toStdString(); }

// `text` with every ' turned into ", so JSON reads easily inside C++ literals.
inline std::string quoted(std::string text)
{
    for (char& c : text) {
        if (c == '\'')
            c = '"';
    }
    return text;
}

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct Toast {
    enum class Kind { Error, Success, Info };
    Kind kind;
    QString text;
    bool operator==(const Toast&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Toast& t)
{
    const char* kind = t.kind == Toast::Kind::Error ? "error" : t.kind == Toast::Kind::Success ? "success" : "info";
    return out << kind << " \"" << t.text.toStdString() << '"';
}

inline Toast error(const char* text) { return {Toast::Kind::Error, QString::fromUtf8(text)}; }
inline Toast success(const char* text) { return {Toast::Kind::Success, QString::fromUtf8(text)}; }

// Every toast while no window can host it (controller tests), in order: each toast plays
// its cue first (error: medium impact, success: light), then reaches the platform's sink.
class ToastRecorder {
public:
    ToastRecorder()
    {
        m_previousHaptics = HapticFeedback::setSink([this](HapticCue cue) { m_cues.push_back(cue); });
        m_previousSink = ModernToast::setNativeToastSink([this](const ModernToast::NativeToast& toast) {
            const HapticCue cue = m_cues.empty() ? HapticCue::SelectionClick : m_cues.back();
            const Toast::Kind kind = cue == HapticCue::MediumImpact  ? Toast::Kind::Error
                                     : cue == HapticCue::LightImpact ? Toast::Kind::Success
                                                                     : Toast::Kind::Info;
            toasts.push_back({kind, toast.text});
        });
    }
    ~ToastRecorder()
    {
        ModernToast::setNativeToastSink(std::move(m_previousSink));
        HapticFeedback::setSink(std::move(m_previousHaptics));
    }
    ToastRecorder(const ToastRecorder&) = delete;
    ToastRecorder& operator=(const ToastRecorder&) = delete;

    std::vector<Toast> toasts;

private:
    std::vector<HapticCue> m_cues;
    HapticFeedback::Sink m_previousHaptics;
    ModernToast::NativeSink m_previousSink;
};

// A window holding the root navigator, shown and active, as the application's.
class ScreenHost : public QWidget {
public:
    explicit ScreenHost(QSize size)
    {
        setObjectName(QStringLiteral("screenHost"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new bx::Navigator(bx::Navigation::RootId, this);
        layout->addWidget(navigator);
        resize(size);
        show();
        activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(this, 2000);
    }
    ~ScreenHost() override
    {
        auto& overlays = bx::OverlayTracker::instance();
        for (auto kind : {bx::OverlayKind::Dialog, bx::OverlayKind::BottomSheet, bx::OverlayKind::Toast})
            overlays.closeAll(kind);
    }

    // Pushes a page built by `builder`; the page on top afterwards.
    QWidget* push(std::function<QWidget*()> builder, const QString& name = QStringLiteral("/page"))
    {
        bx::startDetached(navigator->toPage(std::move(builder), name), QStringLiteral("push ") + name);
        QCoreApplication::processEvents();
        return navigator->currentPage();
    }
    QWidget* open(const QString& route)
    {
        bx::startDetached(navigator->toNamed(route), QStringLiteral("open ") + route);
        QCoreApplication::processEvents();
        return navigator->currentPage();
    }

    // The toast on screen, if any.
    std::optional<Toast> toast()
    {
        flushDeletes();
        for (QWidget* w : findChildren<QWidget*>(QStringLiteral("modernToast"))) {
            if (w->isHidden())
                continue;
            const QString kind = w->property("toastKind").toString();
            auto* label = w->findChild<QLabel*>(QStringLiteral("toastMessage"));
            return Toast{kind == QLatin1String("error") ? Toast::Kind::Error : kind == QLatin1String("success") ? Toast::Kind::Success : Toast::Kind::Info,
                         label ? label->text() : QString()};
        }
        return std::nullopt;
    }

    // Whether `widget` is shown with a size, wholly inside the window.
    bool onScreen(const QWidget* widget) const
    {
        if (!widget || !widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
            return false;
        const QRect box(widget->mapTo(this, QPoint(0, 0)), widget->size());
        return rect().contains(box);
    }

    // The visible widget of that type and name, or nullptr.
    template<typename T = QWidget>
    T* visible(const QString& name) const
    {
        for (T* w : findChildren<T*>(name)) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }
    template<typename T = QWidget>
    QList<T*> allVisible(const QString& name) const
    {
        QList<T*> out;
        for (T* w : findChildren<T*>(name)) {
            if (w->isVisible())
                out << w;
        }
        return out;
    }

    bx::Navigator* navigator;
};

} // namespace feature_test
