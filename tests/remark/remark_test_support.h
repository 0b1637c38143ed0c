/*
 * Shows a GenericRemarkScreen in a window over the fake server and builds the JSON replies that
 * feed it. A test sets the login type, registers a list reply made by threadReply, and then calls
 * open, which returns once the first list and the role have arrived. From there the test works
 * through screen and host, calls settle after each action, and reads the results from shown,
 * visibleAll and the server's recorded requests. The window in host owns the page and with it
 * screen, so screen is valid only as long as that window lives.
 */
#pragma once
// A remark thread shown in a window over the fake server, with the toasts it caused and
// small builders of thread replies.

#include "app/widget/screen/remark/generic_remark_screen.h"
#include "tests/shared_changes/shared_changes_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace remark_test {

using namespace shared_changes_test;

// One remark of a reply. The tests fill it with designated initializers, which must follow the
// order of declaration, so moving a field breaks them.
struct RemarkRow {
    std::optional<int> id;
    std::optional<int> profile;
    std::string remark = "Text";
    std::string status;
    std::string followUp;
    std::string loginType;
    std::string customerName;
    std::string businessName;
};

inline std::string threadReply(const std::vector<RemarkRow>& rows)
{
    // An explicit array makes an empty thread read as [] and not null.
    ordered_json data = ordered_json::array();
    for (const RemarkRow& r : rows) {
        ordered_json row = ordered_json::object();
        // A row without an id leaves the key out, which is how a test gets a remark that cannot be
        // edited. The other optional fields work the same way, while remark and status are written
        // even when empty.
        if (r.id)
            row["id"] = *r.id;
        row["remark"] = r.remark;
        row["status"] = r.status;
        if (r.profile)
            row["profile_id"] = *r.profile;
        if (!r.followUp.empty())
            row["follow_up"] = r.followUp;
        if (!r.loginType.empty())
            row["login_type"] = r.loginType;
        if (!r.customerName.empty())
            row["customer_name"] = r.customerName;
        if (!r.businessName.empty())
            row["business_name"] = r.businessName;
        row["time_ago"] = "2 hours ago";
        row["created_date"] = "05-03-2025 10:00 AM";
        data.push_back(row);
    }
    return ordered_json{{"status", 1}, {"data", data}}.dump();
}

// Makes status rows in the map form the screen reads. Colours are given as 0xAARRGGBB, alpha
// included.
inline StatusRows rows(std::initializer_list<std::pair<const char*, QRgb>> values)
{
    StatusRows out;
    for (const auto& [value, color] : values)
        out << QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)}, {QStringLiteral("icon"), QStringLiteral("circle")},
                           {QStringLiteral("color"), QColor::fromRgba(color)}};
    return out;
}

// The statuses a job card thread offers. "Vehicle Received" is not among them, and tests use it as
// the unlisted case; the lower-case row shows that matching ignores case.
inline StatusRows jobRows()
{
    return rows({{"Pending", 0xFFF59E0B}, {"In Process", 0xFF1D4ED8}, {"Ready", 0xFF10B981}, {"callback scheduled", 0xFF7C3AED}});
}

class RemarkTest : public SharedChangeTest {
protected:
    void TearDown() override
    {
        // Requests still under way are waited for before the window goes, so no reply arrives for
        // a screen being destroyed. Deferred deletions are then flushed ahead of the base
        // teardown.
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        host.reset();
        flushDeletes();
        SharedChangeTest::TearDown();
    }

    // The thread in a window `width` wide, its first list loaded and the role known.
    GenericRemarkScreen* open(GenericRemarkScreen::Props props, int width = 390)
    {
        // Assigning a new host destroys the window of an earlier open, and its screen with it.
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->push([&] {
            auto* page = new QWidget;
            page->setAutoFillBackground(true);
            QPalette fill = page->palette();
            fill.setColor(QPalette::Window, QColor(0xF7, 0xF6, 0xF2));
            page->setPalette(fill);
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(12, 12, 12, 12);
            // The properties are moved into the screen, so this builder can run only once.
            screen = new GenericRemarkScreen(std::move(props), page);
            screen->setMinimumHeight(480);
            column->addWidget(screen);
            column->addStretch(1);
            return page;
        });
        // Counted after the push, so the wait relies on the list request going out once events are
        // processed. A thread without a registered reply would not get through here properly.
        const size_t before = server.requests().size();
        EXPECT_TRUE(waitUntil([&] { return server.requests().size() > before && ApiHelper::requestsInFlight() == 0; }));
        // The role arrives separately from the list, and the tests on own remarks depend on it.
        EXPECT_TRUE(waitUntil([&] { return screen->controller() && screen->controller()->loginType.has_value(); }));
        QCoreApplication::processEvents();
        return screen;
    }

    static GenericRemarkScreen::Props jobThread(const QString& id = QStringLiteral("41"))
    {
        return {.jobsheetId = id, .statusListProvider = [] { return jobRows(); }, .controllerTag = id};
    }

    // Every toast text on screen, in order.
    QStringList shown() const
    {
        // Joins two sources, the recorded toasts and then the toast widgets inside the window, so
        // tests look for a text with contains and do not count entries.
        QStringList out;
        for (const Toast& t : toasts.toasts)
            out << t.text;
        if (host) {
            for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("modernToast"))) {
                if (auto* label = w->findChild<QLabel*>(QStringLiteral("toastMessage")))
                    out << label->text();
            }
        }
        return out;
    }

    // Handling one event can post another, so several rounds are run after the last request is
    // done. A wait that times out is not reported here.
    void settle()
    {
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    template<typename T = QWidget>
    QList<T*> visibleAll(const QString& name) const
    {
        QList<T*> out;
        // Searches only below screen and skips hidden widgets. Dialogs belong to the window and
        // are looked up through host.
        for (T* w : screen->findChildren<T*>(name)) {
            if (w->isVisible())
                out << w;
        }
        return out;
    }

    std::unique_ptr<ScreenHost> host;
    GenericRemarkScreen* screen = nullptr;
};

} // namespace remark_test
