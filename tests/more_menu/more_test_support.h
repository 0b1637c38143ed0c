/*
 * Mounts a More screen in a window of its own and lets a test read back what was drawn. A push
 * replaces the window, puts the page on its navigator and returns once no request is in flight and
 * the pending events have run. The readers then search the live widget tree by object name and
 * property, so their results hold until the next change and should be fetched again after it. Time
 * is that of a fake clock: settling runs events without moving it, and waiting moves it first and
 * settles afterwards.
 */
#pragma once
// Shared by the More screen tests: a signed-in fake server with the routes, a window of a
// chosen width, and readers of the drawn sections, tiles, sheets and cards.

#include "tests/web_shell/web_shell_support.h"

#include "app/pages/app_pages.h"
#include "app/widget/cards/menu_grid_card.h"
#include "app/widget/screen/more/dashboard_search_bar.h"
#include "app/widget/screen/more/generic_more_screen.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QLineEdit>

namespace more_test {

using namespace bx::test;
using feature_test::ScreenHost;

class MoreTest : public web_shell::ShellTest {
protected:
    void SetUp() override
    {
        // The base comes first because it sets up the server that the replies below are added to.
        // The replies are in place before a screen can ask for them.
        ShellTest::SetUp();
        bx::Navigation::setRoutes(AppPages::routes());
        server.reply("POST", "contact_us", FakeReply::json(feature_test::fixtureText("contact_us.json")));
        server.reply("POST", "getprofile", FakeReply::json(feature_test::fixtureText("get_profile.json")));
    }
    void TearDown() override
    {
        // A test that never pushed a page has no window. Where there is one, toasts are closed
        // while it still exists; then the window goes, and the routes after it.
        if (host) {
            bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
            settle();
        }
        host.reset();
        settle();
        bx::Navigation::clearRoutes();
        ShellTest::TearDown();
    }

    void makeHost(int width)
    {
        // The old window is destroyed and its deferred deletions are run before the new one is
        // built, so two windows never overlap when a test opens the screen twice.
        host.reset();
        settle();
        host = std::make_unique<ScreenHost>(QSize(width, 800));
    }
    template<typename T>
    T* push(std::function<T*()> build, int width = 1280)
    {
        makeHost(width);
        host->push([build] { return build(); }, QStringLiteral("/more"));
        settle();
        // The first settle lets the page start its requests, the wait sees them answered, and the
        // second settle draws the replies. The cast gives null if the page on top is of another
        // type.
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        settle();
        return qobject_cast<T*>(host->navigator->currentPage());
    }
    void settle(int turns = 8)
    {
        // Handling an event can post further events or deferred deletions, so both are run in turn
        // several times instead of once.
        for (int i = 0; i < turns; ++i) {
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    void later(qint64 ms)
    {
        clock.clock.advance(ms);
        settle();
    }

    GenericMoreScreen* screen() const { return host->findChild<GenericMoreScreen*>(); }
    // Drawn section names in order.
    QStringList sections() const
    {
        QStringList names;
        for (QWidget* s : sectionWidgets())
            names << s->property("section").toString();
        return names;
    }
    QList<QWidget*> sectionWidgets() const
    {
        QList<QWidget*> out;
        if (auto* slot = host->findChild<QWidget*>(QStringLiteral("moreSections"))) {
            // Direct children only, so a section-named widget deeper down is not counted. A
            // section that exists but is hidden is left out.
            for (QWidget* s : slot->findChildren<QWidget*>(QStringLiteral("moreSection"), Qt::FindDirectChildrenOnly)) {
                if (!s->isHidden())
                    out << s;
            }
        }
        return out;
    }
    QWidget* section(const QString& name) const
    {
        for (QWidget* s : sectionWidgets()) {
            if (s->property("section").toString() == name)
                return s;
        }
        return nullptr;
    }
    static QList<MenuGridCard*> tilesIn(QWidget* parent)
    {
        QList<MenuGridCard*> out;
        // A missing section gives an empty list, just like a collapsed one. A test that means the
        // second should also check that the section exists.
        if (!parent)
            return out;
        for (MenuGridCard* t : parent->findChildren<MenuGridCard*>()) {
            if (!t->isHidden() && t->parentWidget() && !t->parentWidget()->isHidden())
                out << t;
        }
        return out;
    }
    static QStringList titles(const QList<MenuGridCard*>& tiles)
    {
        QStringList out;
        for (MenuGridCard* t : tiles)
            out << t->props().title;
        return out;
    }
    QStringList tileTitles(const QString& sectionName) const { return titles(tilesIn(section(sectionName))); }
    // Returns the first match in drawing order, so of two tiles with the same title the later one
    // cannot be reached this way. Null if the section or the title is not there.
    MenuGridCard* tile(const QString& sectionName, const QString& title) const
    {
        for (MenuGridCard* t : tilesIn(section(sectionName))) {
            if (t->props().title == title)
                return t;
        }
        return nullptr;
    }
    QWidget* sheet() const { return host->visible<QWidget>(QStringLiteral("moreSubItemsSheet")); }
    QString routeNow() const { return host->navigator->currentRoute(); }
    QVariantMap argumentsNow() const { return host->navigator->currentSettings().argumentMap(); }
    QStringList labelsNamed(const QString& name, QWidget* in = nullptr) const
    {
        QStringList out;
        for (QLabel* l : (in ? in : host.get())->findChildren<QLabel*>(name)) {
            // Visible means that the parents are shown too, so a label inside a hidden card is
            // skipped. Without a parent argument the whole window is searched.
            if (l->isVisible())
                out << l->text();
        }
        return out;
    }
    int shownToasts() const
    {
        int n = 0;
        for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("modernToast")))
            n += w->isHidden() ? 0 : 1;
        return n;
    }
    QStringList toastTexts() const
    {
        QStringList out;
        for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("modernToast"))) {
            if (w->isHidden())
                continue;
            for (QLabel* l : w->findChildren<QLabel*>())
                out << l->text();
        }
        return out;
    }

    std::unique_ptr<ScreenHost> host;
};

} // namespace more_test
