/*
 * Gives the account view tests a signed-in fixture with fresh controllers, plus JSON builders for
 * the replies of the fake server. A test that needs a window calls openHost; from then on an event
 * filter copies toasts into a list of kind and text, which the test compares. The registry and the
 * list settings are static and outlive a test, so they are reset on both sides of it. Teardown has
 * an order: overlays close and replies drain while the window still exists, then the log, the
 * window and the registry's contents go.
 */
#pragma once
// The accounting list views and the account groups against the fake server: a window with the
// root navigator, every toast it shows in order, and the groups as the server sends them.

#include "app/web/web_shortcut_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/account/controllers/account_group_controller.h"
#include "platform/launcher/recording_launcher.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"

#include <QChildEvent>
#include <QLabel>

#include <memory>
#include <nlohmann/json.hpp>

namespace account_views_test {

using nlohmann::ordered_json;
using bx::test::waitUntil;

struct ShownMessage {
    QString kind; // "error", "success", "info"
    QString text;
    bool operator==(const ShownMessage&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints error "Group
// in use" rather than raw bytes.
inline std::ostream& operator<<(std::ostream& out, const ShownMessage& m) { return out << m.kind.toStdString() << " \"" << m.text.toStdString() << '"'; }

// Records each toast as it is shown in the window it watches.
class MessageLog : public QObject {
public:
    explicit MessageLog(QWidget* window) { window->installEventFilter(this); }
    QList<ShownMessage> shown;
    QStringList texts() const
    {
        QStringList out;
        for (const ShownMessage& m : shown)
            out << m.text;
        return out;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // ChildAdded would be too early: the child may still be under construction then, without
        // its name, property or label. Qt sends this event to the parent, so only direct children
        // of the window are seen.
        if (event->type() == QEvent::ChildPolished) {
            auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            if (child && child->objectName() == QLatin1String("modernToast")) {
                auto* label = child->findChild<QLabel*>(QStringLiteral("toastMessage"));
                // A toast without the label is still recorded, with an empty text, so the count of
                // toasts stays right.
                shown.append({child->property("toastKind").toString(), label ? label->text() : QString()});
            }
        }
        // False passes the event on, so watching does not change how the window behaves.
        return false;
    }
};

// One group as group_name_list sends it.
inline ordered_json group(qint64 id, const char* name, const char* superGroup, const char* mainGroup, bool editable = true,
                          std::optional<qint64> sequence = std::nullopt, std::optional<qint64> underId = std::nullopt)
{
    ordered_json g{{"id", id}, {"name", name}, {"is_editable", editable ? 1 : 0}};
    if (superGroup)
        g["super_group_name"] = superGroup;
    if (mainGroup)
        g["main_group_name"] = mainGroup;
    if (sequence)
        g["sequence"] = *sequence;
    if (underId) {
        // The parent's name goes out under both keys when an id is given: group(7, "CASH",
        // "CURRENT ASSETS", nullptr, true, 1, 3) has super_group_name and under_group_name
        // "CURRENT ASSETS" and no main_group_name.
        g["under_group_id"] = *underId;
        if (superGroup)
            g["under_group_name"] = superGroup;
    }
    return g;
}

// The status must be the number 1; the controller tests show that the text "1" counts as a
// refusal.
inline std::string listReply(ordered_json rows) { return ordered_json{{"status", 1}, {"message", "ok"}, {"data", std::move(rows)}}.dump(); }

// The under groups as under_group_name_list groups them.
inline std::string underReply(ordered_json elements) { return ordered_json{{"status", 1}, {"data", std::move(elements)}}.dump(); }

class AccountViewsTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        WebShortcutHelper::instance().init();
        signIn(QStringLiteral("tok-89"));
    }
    void TearDown() override
    {
        auto& overlays = bx::OverlayTracker::instance();
        for (auto kind : {bx::OverlayKind::Dialog, bx::OverlayKind::BottomSheet, bx::OverlayKind::Toast})
            overlays.closeAll(kind);
        waitForReplies();
        messages.reset();
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }

    // Not part of SetUp, so host and messages stay null until a test calls this.
    void openHost(QSize size = QSize(1280, 800))
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        messages = std::make_unique<MessageLog>(host.get());
    }
    AccountGroupController* groups() { return bx::screenController<AccountGroupController>(); }
    CustomListController* lists() { return bx::screenController<CustomListController>(); }

    std::unique_ptr<feature_test::ScreenHost> host;
    std::unique_ptr<MessageLog> messages;
    bx::RecordingLauncher launcher;
};

} // namespace account_views_test
