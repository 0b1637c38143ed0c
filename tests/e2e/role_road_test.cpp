// End to end, for each demo role at a desktop width and a phone width: the role signs in with
// the code the stand-in prints, sees its home's seeded rows, then presses every entry a user
// sees in turn (the sidebar, the bottom bar, the tiles of the More screen and of their
// sheets, the avatar menu), each time checking that the screen shows something new, and comes
// back the way a user does. It ends signing out and landing on the sign-in page. A press that
// changes nothing on screen and says nothing fails; each entry and what it showed is written
// to e2e-roles-<role>-<width>.txt beside the screenshots.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/home/customer_home_tab.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/web/web_menu_data.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QTableView>
#include <QTextStream>

#include <iostream>

using namespace road_test;

namespace {

// One demo account. The key goes into the test name and the output file names, so it keeps to
// plain letters; home is compared with the current route as an exact string, leading slash
// included.
struct DemoRole {
    const char* key;
    const char* mobile;
    const char* home;
    // Row texts the home's first list shows for the seeded records.
    QStringList seeded;
};

// One run of each test: a role at one window size. Only the width chooses between the desktop and
// the phone path, through wide().
struct RoadCase {
    DemoRole role;
    QSize size;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoadCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.role.key << " at " << c.size.width() << " px"; }

// Gives names such as garage_1280. GoogleTest accepts only letters, digits and underscores here
// and rejects duplicates, so a key together with a width must be unique.
std::string caseName(const ::testing::TestParamInfo<RoadCase>& info)
{
    return std::string(info.param.role.key) + "_" + std::to_string(info.param.size.width());
}

// Seeded texts are looked for as substrings of all the rows joined together, so neither their
// order nor the row they stand in matters.
const DemoRole kGarageOwner{"garage", "9876543210", "/garage", {QStringLiteral("Priya Nair"), QStringLiteral("MH14CD5678")}};
// LJ-800: two garment lines (three shirts, a saree) and 100 paid in advance in cash.
const DemoRole kLaundryOwner{"laundry", "9876500005", "/shop",
                             {QStringLiteral("Meera Kulkarni"), QStringLiteral("Shirt (+1)"), QStringLiteral("Qty: 3 & more"), QStringLiteral("Advance ₹100 on Cash")}};
const DemoRole kMobileShopOwner{"mobileshop", "9876500901", "/shop", {QStringLiteral("Neha Verma"), QStringLiteral("Galaxy A54"), QStringLiteral("Galaxy S21")}};
const DemoRole kCustomer{"customer", "9812345670", "/customer", {QStringLiteral("Kumar Auto Garage")}};

// Entries whose tap does nothing by design: the integrations that are not offered yet.
const QStringList kSilentByDesign{QStringLiteral("SMS Integration"), QStringLiteral("Email Integration")};

// Each test signs in by itself and then walks one group of entries. The walk repeats two steps:
// pressEntry compares the screen before and after a press, and comeBack undoes whatever the press
// opened.
class RoleRoadTest : public StandinRoadTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    const DemoRole& role() const { return GetParam().role; }
    // The cases use widths of 1280 and 390, so they fall clearly on either side of 760. The answer
    // must match the shell that is really shown, because it decides whether the sidebar or the
    // bottom bar is looked for.
    bool wide() const { return GetParam().size.width() >= 760; }
    // For example garage-1280. It goes into the screenshot and log names so that roles and widths
    // do not overwrite one another.
    QString tag() const { return QStringLiteral("%1-%2").arg(QString::fromLatin1(role().key)).arg(GetParam().size.width()); }

    // GoogleTest runs this after a fatal failure in the test body as well, so the log then ends at
    // the last step that was noted.
    void TearDown() override
    {
        if (!m_log.isEmpty()) {
            // The name of a parameterised test looks like
            // OpensEveryEntryOfTheMoreScreen/garage_1280. Section 0 keeps the part before the
            // slash, which gives the three tests of one case a file each and keeps a path
            // separator out of the file name.
            const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
            QFile file(bx::test::testOutputDir() + QStringLiteral("/e2e-roles-%1-%2.txt").arg(tag(), test.section(QLatin1Char('/'), 0, 0)));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                QTextStream(&file) << m_log.join(QLatin1Char('\n')) << '\n';
            for (const QString& line : m_log)
                std::cout << "[" << tag().toStdString() << "] " << line.toStdString() << "\n";
        }
        StandinRoadTest::TearDown();
    }

    // Waits for a run of consecutive checks without a request in flight, not for a single one,
    // since one answer may set off the next request. A fatal failure here leaves only this
    // function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void settle(int turns = 5)
    {
        int quietTurns = 0;
        ASSERT_TRUE(settleUntil([&] {
            // A request in flight sets the count back to zero. With turns at 5, four quiet checks
            // followed by a busy one count for nothing, and five new quiet ones are needed.
            quietTurns = ApiHelper::requestsInFlight() == 0 ? quietTurns + 1 : 0;
            return quietTurns >= turns;
        })) << "the screen never settled";
    }

    // Menus and other popups are top-level windows in Qt, so a search through the main window
    // alone could miss them.
    static QList<QWidget*> shownWindows()
    {
        QList<QWidget*> out;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                out << top;
        return out;
    }
    // An empty name matches every widget of type T. A window that is also a child of another shown
    // window can be listed twice, so callers that gather names remove duplicates.
    template<typename T = QWidget>
    static QList<T*> allShown(const QString& name = QString())
    {
        QList<T*> out;
        for (QWidget* top : shownWindows()) {
            // findChildren does not return the object it is called on, so the window itself is
            // tested separately.
            if (auto* self = qobject_cast<T*>(top); self && (name.isEmpty() || top->objectName() == name))
                out << self;
            for (T* w : top->findChildren<T*>(name))
                if (w->isVisible())
                    out << w;
        }
        return out;
    }
    // Returns null when nothing visible has that name. Callers use this both as a test and as a
    // lookup, and press() turns a null into a failure.
    template<typename T = QWidget>
    static T* firstShown(const QString& name)
    {
        const QList<T*> all = allShown<T>(name);
        return all.isEmpty() ? nullptr : all.first();
    }

    // What a user sees, as texts: the shown widgets' names and texts, the lists' row counts,
    // the open pages and overlays; a toast counts by its message.
    QSet<QString> seen() const
    {
        // The result is a set of "name|text" strings that are compared as a whole. Identical
        // entries collapse into one, so losing one of two equal labels does not count as a change.
        QSet<QString> out;
        for (QWidget* top : shownWindows()) {
            QList<QWidget*> widgets = top->findChildren<QWidget*>();
            widgets.prepend(top);
            for (QWidget* w : widgets) {
                // The toast widget and its direct children are skipped, because the toast's
                // message is added further down. Otherwise the same toast would be counted through
                // its widgets too.
                if (!w->isVisible() || w->objectName() == QLatin1String("modernToast") ||
                    (w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("modernToast")))
                    continue;
                QString text;
                if (auto* label = qobject_cast<QLabel*>(w))
                    text = label->text();
                else if (auto* clamped = qobject_cast<LineClampLabel*>(w))
                    text = clamped->text();
                else if (auto* button = qobject_cast<QAbstractButton*>(w))
                    text = button->text();
                else if (auto* edit = qobject_cast<QLineEdit*>(w))
                    text = edit->text();
                else if (auto* view = qobject_cast<QAbstractItemView*>(w))
                    text = QStringLiteral("rows=%1@%2").arg(view->model() ? view->model()->rowCount() : -1).arg(quintptr(view->model()));
                // The separator lets describeChange split the entry again: everything after the
                // first bar is the text, even if the text holds a bar itself. Object names must
                // therefore not contain one.
                out.insert(w->objectName() + QLatin1Char('|') + text);
            }
        }
        out.insert(QStringLiteral("route|") + route());
        // Pages are recorded by address, so moving to another page counts as a change even when
        // both show the same texts. The nested navigator may be absent, the root one is expected
        // to exist.
        if (bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId))
            out.insert(QStringLiteral("nested|%1").arg(quintptr(nested->currentPage())));
        out.insert(QStringLiteral("root|%1").arg(quintptr(bx::Navigation::root()->currentPage())));
        if (const auto t = host->toast())
            out.insert(QStringLiteral("toast|") + t->text);
        return out;
    }

    // The new texts on screen since `before`, as a short description.
    QString describeChange(const QSet<QString>& before, const QSet<QString>& after) const
    {
        // Builds the log line in three stages: new texts first, then new lists if there were no
        // such texts, then what disappeared.
        QStringList shown;
        if (const auto t = host->toast())
            shown << QStringLiteral("toast \"%1\"").arg(t->text);
        // The entries come out of a hash set in no fixed order, so the texts picked for the log
        // can differ between runs. The route is prepended, which keeps it within the five that are
        // kept.
        for (const QString& item : after) {
            if (before.contains(item))
                continue;
            const QString text = item.section(QLatin1Char('|'), 1);
            if (item.startsWith(QLatin1String("route|")))
                shown.prepend(QStringLiteral("route ") + text);
            else if (!text.isEmpty() && !text.startsWith(QLatin1String("rows=")) && !item.startsWith(QLatin1String("nested|")) &&
                     !item.startsWith(QLatin1String("root|")) && text.size() < 60)
                shown << QStringLiteral("\"%1\"").arg(text);
        }
        shown.removeDuplicates();
        if (shown.size() > 5)
            shown = shown.mid(0, 5);
        // Row entries look like "orders|rows=12@4711", where the part after the at sign is the
        // model's address. Cutting at the bar, then at the at sign, then dropping the five
        // characters of "rows=" leaves 12.
        if (shown.isEmpty()) {
            // Another list in the same place: its rows.
            for (const QString& item : after)
                if (!before.contains(item) && item.section(QLatin1Char('|'), 1).startsWith(QLatin1String("rows=")))
                    shown << QStringLiteral("a list of %1 rows").arg(item.section(QLatin1Char('|'), 1).section(QLatin1Char('@'), 0, 0).mid(5));
            if (!shown.isEmpty())
                return shown.join(QStringLiteral(", "));
            // Nothing new: something went away (a group folded, a page closed).
            QStringList gone;
            // Page addresses and row counts are left out here because they would mean nothing to
            // someone reading the log.
            for (const QString& item : before)
                if (!after.contains(item) && !item.section(QLatin1Char('|'), 1).isEmpty() && !item.startsWith(QLatin1String("root|")) &&
                    !item.startsWith(QLatin1String("nested|")) && !item.section(QLatin1Char('|'), 1).startsWith(QLatin1String("rows=")))
                    gone << QStringLiteral("\"%1\"").arg(item.section(QLatin1Char('|'), 1));
            gone.removeDuplicates();
            // At most four of the vanished texts are named. If only a page address changed, the
            // list is empty and the line ends after "hid".
            return QStringLiteral("hid ") + gone.mid(0, 4).join(QStringLiteral(", "));
        }
        return shown.join(QStringLiteral(", "));
    }

    static void reveal(QWidget* w)
    {
        // Goes up through all ancestors, because a widget may sit in a scroll area inside another
        // one and each of them has to scroll. The margin of 20 pixels keeps it off the edge.
        for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w, 20, 20);
        // Lets the scrolling and any layout it causes take effect before the click position is
        // used.
        QCoreApplication::processEvents();
    }
    // The assertion ends only this function, so callers need ASSERT_NO_FATAL_FAILURE to stop on a
    // missing widget.
    void press(QWidget* w)
    {
        ASSERT_TRUE(w);
        reveal(w);
        click(w);
    }

    // Presses `w` (found just before) as entry `what`, and checks that the screen shows
    // something it did not show before or says something; notes what it showed.
    void pressEntry(const QString& what, QWidget* w)
    {
        // Callers pass the result of a lookup directly, so a null here means that the entry was
        // not on screen at that moment.
        ASSERT_TRUE(w) << what.toStdString() << " is not shown";
        // The entry of what is on screen already: pressing it again may leave all as it is.
        auto* row = qobject_cast<WebNavRow*>(w);
        // Read before the press, since the press may select the entry or rebuild the row. The
        // widget pointer is not used again after the press for the same reason.
        const bool alreadyShown = w->property("selected").toBool() || (row && row->isActive());
        // An old toast has to go before the snapshot. If it stayed and the press raised the same
        // message again, both snapshots would hold the same toast entry and the press would look
        // silent.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        QCoreApplication::processEvents();
        const QSet<QString> before = seen();
        ASSERT_NO_FATAL_FAILURE(press(w));
        // The result of the wait below is ignored on purpose: entries that are silent by design or
        // already shown change nothing, and they simply use up the full waiting time.
        QSet<QString> after;
        // A page may still be building after the first quiet spell.
        settleUntil([&] {
            after = seen();
            return after != before;
        });
        ASSERT_NO_FATAL_FAILURE(settle());
        // Taken again after the screen has settled, since the first change may have been a passing
        // state. The checks below judge this last snapshot, not the one that ended the wait.
        after = seen();
        checkScreen(QStringLiteral("%1 at %2").arg(what).arg(GetParam().size.width()));
        // A page that is not built yet names itself and offers a way back at every width.
        if (QWidget* note = firstShown(QStringLiteral("placeholderNote"))) {
            // The page is taken to be two levels above the note. If the layout gets another level
            // between them, pageTitle is not found there and the title check fails.
            QWidget* page = note->parentWidget() ? note->parentWidget()->parentWidget() : nullptr;
            const QString title = page ? page->property("pageTitle").toString() : QString();
            // A title that starts with a slash is a bare route path such as /shop and does not
            // count as a name for the page.
            EXPECT_FALSE(title.isEmpty() || title.startsWith(QLatin1Char('/'))) << what.toStdString() << ": the pending page has no title";
            bool titled = false;
            // Without a page the loop runs over an empty list, so titled stays false and the
            // expectation below reports it.
            for (QLabel* label : page ? page->findChildren<QLabel*>() : QList<QLabel*>())
                titled = titled || (label->isVisible() && label->text() == title);
            EXPECT_TRUE(titled) << what.toStdString() << ": the title \"" << title.toStdString() << "\" is not shown";
            EXPECT_TRUE(firstShown(QStringLiteral("appBarBackButton")) || firstShown(QStringLiteral("backToListButton")))
                << what.toStdString() << ": the pending page offers no back control";
            m_log << QStringLiteral("  pending page \"%1\"").arg(title);
            // A slash in the title would act as a directory separator in the file name. The title
            // is copied first because replace() changes the string it is called on.
            saveScreenshot(host.get(), QStringLiteral("placeholders/%1-%2").arg(tag(), QString(title).replace(QLatin1Char('/'), QLatin1Char('-'))));
        }
        // Compares the last two words of the entry: "More SMS Integration" gives "SMS
        // Integration". Names in kSilentByDesign therefore need exactly two words to match.
        if (after == before && kSilentByDesign.contains(what.section(QLatin1Char(' '), -2))) {
            m_log << what + QStringLiteral(": nothing (not offered yet)");
            return;
        }
        if (after == before && alreadyShown) {
            m_log << what + QStringLiteral(": already shown");
            return;
        }
        // Not fatal, so the walk carries on and one run can report several silent entries. The
        // streamed part, and with it the screenshot, is evaluated only when the expectation fails.
        EXPECT_TRUE(after != before) << "pressing " << what.toStdString() << " changed nothing on screen and said nothing"
                                 << shot(QStringLiteral("e2e-roles-%1-silent").arg(tag()));
        m_log << what + QStringLiteral(": ") + describeChange(before, after);
    }

    // Returns an empty string so that it can stand in a failure message: the screenshot is its
    // side effect and the message stays as it is.
    std::string shot(const QString& name) const
    {
        saveScreenshot(host.get(), name);
        return std::string();
    }

    // Being home means the home route with no dialog, sheet, popup or nested page on top. The
    // selected tab and a toast are not considered, so an entry that merely switches tabs needs no
    // way back.
    bool atHome() const
    {
        bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId);
        return route() == QLatin1String(role().home) && !bx::OverlayTracker::instance().isDialogOpen() &&
               !bx::OverlayTracker::instance().isBottomSheetOpen() && !QApplication::activePopupWidget() && (!nested || !nested->canPop());
    }

    // Back to the role's first screen as a user goes: Escape closes a popup, a dialog or a
    // sheet; a page's back button (or Escape on it) leaves it; a desktop page without a way
    // back of its own is left through a tab of the sidebar.
    void comeBack(const QString& what)
    {
        // Each step removes one layer, topmost first. A dialog over a nested page takes two steps:
        // Escape for the dialog, then the back button for the page. The limit of six ends the loop
        // when nothing helps.
        for (int step = 0; step < 6 && !atHome(); ++step) {
            const QSet<QString> before = seen();
            QString way;
            // The popup comes first because it lies over everything else and takes the keyboard
            // while it is open.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                way = QStringLiteral("Escape on the menu");
                QTest::keyClick(popup, Qt::Key_Escape);
            } else if (bx::OverlayTracker::instance().isDialogOpen() || bx::OverlayTracker::instance().isBottomSheetOpen()) {
                way = QStringLiteral("Escape on the dialog");
                // The key goes to the sheet if one is shown, otherwise to the focused widget, and
                // to the host when nothing has focus.
                QWidget* sheet = firstShown(QStringLiteral("moreSubItemsSheet"));
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(sheet ? sheet : focus ? focus : host.get(), Qt::Key_Escape);
                settle();
                // A dialog that keeps Escape for itself closes through its own button.
                if (bx::OverlayTracker::instance().isDialogOpen()) {
                    // The order matters: the cancel and close buttons are tried before the confirm
                    // button, so a dialog that offers a choice is left without carrying out its
                    // action. One button is pressed per step.
                    for (const char* name : {"dialogCancelButton", "downloadDialogClose", "dialogConfirmButton"}) {
                        if (QWidget* button = firstShown(QString::fromLatin1(name))) {
                            way = QStringLiteral("its %1").arg(QString::fromLatin1(name));
                            press(button);
                            break;
                        }
                    }
                }
            } else if (QWidget* back = firstShown(QStringLiteral("appBarBackButton"))) {
                way = QStringLiteral("the back button");
                press(back);
            } else if (QWidget* toList = firstShown(QStringLiteral("backToListButton"))) {
                way = QStringLiteral("Back to List");
                press(toList);
                settle();
                // Compared with the snapshot from the start of this step, so the button has to do
                // something itself even if a later step would reach the home anyway.
                EXPECT_NE(seen(), before) << "\"Back to List\" on " << what.toStdString() << " changed nothing";
            } else {
                bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId);
                // Escape is sent to the page on top: the nested one if it can be popped, otherwise
                // the current page of the root navigator.
                QWidget* page = nested && nested->canPop() ? nested->currentPage() : bx::Navigation::root()->currentPage();
                way = QStringLiteral("Escape on the page");
                QTest::keyClick(page ? page : host.get(), Qt::Key_Escape);
                settle();
                // The sidebar is used only when Escape left a nested page open. On a phone there
                // is no sidebar, sidebarRow returns null and nothing is pressed.
                if (!atHome() && nested && nested->canPop() && !QApplication::activePopupWidget() &&
                    !bx::OverlayTracker::instance().isDialogOpen()) {
                    if (QWidget* tab = sidebarRow(m_firstSidebarEntry)) {
                        way = QStringLiteral("the sidebar");
                        press(tab);
                    }
                }
            }
            // The state has to be settled before atHome() is asked again, or a page still closing
            // would cost another step. Only the step that reaches the home is logged.
            settle();
            if (atHome())
                m_log << QStringLiteral("  back from %1 by %2").arg(what, way);
        }
        bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId);
        // Not fatal either, so the remaining entries are still tried. The message lists every
        // condition atHome() looks at, which shows the layer that stayed open.
        EXPECT_TRUE(atHome()) << "could not come back from " << what.toStdString() << " (route " << route().toStdString() << ", nested page "
                              << (nested && nested->canPop() ? "open" : "none") << ", dialogs "
                              << bx::OverlayTracker::instance().openCount(bx::OverlayKind::Dialog) << ", sheets "
                              << bx::OverlayTracker::instance().openCount(bx::OverlayKind::BottomSheet) << ", popup "
                              << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName().toStdString() : "none") << ")"
                              << shot(QStringLiteral("e2e-roles-%1-stuck").arg(tag()));
    }
    QString nestedRoute() const { return WebMenuData::activeNestedRoute.peek(); }

    // ---- the home ----

    GenericHome* home() const
    {
        // Looked up anew on every call, since a restart or a tab change may replace the home; a
        // kept pointer could dangle.
        for (GenericHome* h : host->findChildren<GenericHome*>())
            if (h->isVisible())
                return h;
        return nullptr;
    }
    // Gives an empty list when there is no home, when its first list is not a CardListView, or
    // when the row is past the end, so callers can poll it while the home loads.
    QStringList rowTexts(int row) const
    {
        GenericHome* h = home();
        auto* view = h ? qobject_cast<CardListView*>(h->state()->rowView(0)) : nullptr;
        if (!view || !view->model() || view->model()->rowCount() <= row)
            return {};
        QWidget* card = view->cardDelegate()->cardFor(view->model()->index(row, 0));
        return cardTexts(card);
    }
    // The texts of every row of the home's first list.
    QStringList homeRowTexts() const
    {
        // Rows come from two places: the first list of a GenericHome and the table customerRows:0.
        // A source that is not shown adds nothing, so the same check serves all roles. The texts
        // of one card are joined as in "Neha Verma / Galaxy A54".
        QStringList all;
        GenericHome* h = home();
        QAbstractItemView* view = h ? h->state()->rowView(0) : nullptr;
        for (int row = 0; view && view->model() && row < view->model()->rowCount(); ++row)
            all << rowTexts(row).join(QStringLiteral(" / "));
        if (auto* table = firstShown<QTableView>(QStringLiteral("customerRows:0")))
            for (int row = 0; row < table->model()->rowCount(); ++row)
                all << table->model()->index(row, 0).data().toString();
        return all;
    }

    // ---- the entries ----

    QWidget* sidebarRow(const QString& name) const
    {
        // The name alone is not enough, because a widget outside the sidebar could carry it too;
        // only a row inside webSidebar is accepted.
        for (QWidget* row : allShown(name))
            if (auto* sidebar = firstShown(QStringLiteral("webSidebar")); sidebar && sidebar->isAncestorOf(row))
                return row;
        return nullptr;
    }
    // Returns names and not pointers, since rows can be rebuilt between two presses. Each press
    // looks its row up again by name.
    QStringList sidebarRowNames() const
    {
        QStringList names;
        QWidget* sidebar = firstShown(QStringLiteral("webSidebar"));
        for (QWidget* w : sidebar ? sidebar->findChildren<QWidget*>() : QList<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("navRow:")))
                names << w->objectName();
        names.removeDuplicates();
        return names;
    }

    // Every sidebar row, groups opened as they come; Logout is left for the end.
    void openSidebar()
    {
        QStringList done;
        // The names are read again in every round, so rows that a group reveals join in. If
        // pressing A reveals A1, the next round skips A as done and takes A1 before going on. The
        // limit of 200 stops the loop should new names keep appearing.
        for (int round = 0; round < 200; ++round) {
            QString next;
            for (const QString& name : sidebarRowNames())
                if (!done.contains(name)) {
                    next = name;
                    break;
                }
            if (next.isEmpty())
                break;
            // Marked before the press, so a row that fails without a fatal error is not tried
            // again.
            done << next;
            const QString label = next.mid(QStringLiteral("navRow:").size());
            ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("sidebar ") + label, sidebarRow(next)));
            ASSERT_NO_FATAL_FAILURE(comeBack(label));
        }
        EXPECT_GE(done.size(), 3) << "the sidebar shows too few entries";
    }

    // Serves both the More screen and its sheets, whose tiles share one object name. A null parent
    // gives an empty list.
    QList<QAbstractButton*> moreTiles(QWidget* in) const
    {
        QList<QAbstractButton*> out;
        for (QAbstractButton* tile : in ? in->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")) : QList<QAbstractButton*>())
            if (tile->isVisible())
                out << tile;
        return out;
    }
    QWidget* moreScreen() const { return firstShown(QStringLiteral("genericMoreScreen")); }
    QAbstractButton* moreTile(const QString& title) const
    {
        for (QAbstractButton* tile : moreTiles(moreScreen()))
            if (tile->text() == title)
                return tile;
        return nullptr;
    }
    // Shows the More screen the way the role's shell offers it.
    void showMore()
    {
        // Safe to call when the screen is already there, and then it presses nothing. Both shells
        // reach the More screen through the entry named Dashboard.
        if (moreScreen())
            return;
        if (wide())
            ASSERT_NO_FATAL_FAILURE(press(sidebarRow(QStringLiteral("navRow:Dashboard"))));
        else
            ASSERT_NO_FATAL_FAILURE(press(firstShown(QStringLiteral("barSlot:Dashboard"))));
        ASSERT_NO_FATAL_FAILURE(settle());
        ASSERT_TRUE(settleUntil([&] { return moreScreen() != nullptr; })) << "the More screen did not show" << shot(QStringLiteral("e2e-roles-%1-no-more").arg(tag()));
    }

    // Every tile of the More screen, and every tile of the sheets its groups open.
    void openMore()
    {
        ASSERT_NO_FATAL_FAILURE(showMore());
        // The screen builds its entries again once what it loads is stored: they are pressed
        // after that.
        ASSERT_TRUE(settleUntil([] { return ApiHelper::requestsInFlight() == 0 && bx::KeyValueStore::writesInFlight() == 0; }));
        ASSERT_NO_FATAL_FAILURE(settle());
        saveScreenshot(host.get(), QStringLiteral("e2e-roles-%1-more").arg(tag()));
        QStringList titles;
        // Titles are kept instead of tile pointers, because leaving and reopening the screen may
        // rebuild the tiles. Tiles with the same title are pressed once.
        for (QAbstractButton* tile : moreTiles(moreScreen()))
            titles << tile->text();
        titles.removeDuplicates();
        EXPECT_GE(titles.size(), 5) << "the More screen shows too few entries";
        for (const QString& title : titles) {
            ASSERT_NO_FATAL_FAILURE(showMore());
            ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("More ") + title, moreTile(title)));
            // A tile that opened a sheet stands for a group. Its sub-entries are noted by title,
            // the sheet is closed, and then it is opened again for each of them: a group of three
            // is opened four times in all.
            if (QWidget* sheet = firstShown(QStringLiteral("moreSubItemsSheet"))) {
                QStringList subs;
                for (QAbstractButton* tile : moreTiles(sheet))
                    subs << tile->text();
                ASSERT_NO_FATAL_FAILURE(comeBack(title));
                for (const QString& sub : subs) {
                    ASSERT_NO_FATAL_FAILURE(showMore());
                    // A plain press, as the opening of this group was already checked by the first
                    // pressEntry.
                    ASSERT_NO_FATAL_FAILURE(press(moreTile(title)));
                    ASSERT_TRUE(settleUntil([&] { return firstShown(QStringLiteral("moreSubItemsSheet")) != nullptr; }));
                    // Stays null if the reopened sheet lacks the title, and pressEntry then fails
                    // with the name of the entry.
                    QAbstractButton* subTile = nullptr;
                    for (QAbstractButton* tile : moreTiles(firstShown(QStringLiteral("moreSubItemsSheet"))))
                        if (tile->text() == sub)
                            subTile = tile;
                    ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("More %1 > %2").arg(title, sub), subTile));
                    ASSERT_NO_FATAL_FAILURE(comeBack(sub));
                }
                // comeBack has already run in this branch, after the sheet and after each
                // sub-entry.
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(comeBack(title));
        }
    }

    // The avatar's menu (the desktop top bar) or, on a phone, the More screen's profile header.
    void openAvatar()
    {
        if (!wide()) {
            ASSERT_NO_FATAL_FAILURE(showMore());
            ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("profile header edit"), firstShown(QStringLiteral("profileEditButton"))));
            ASSERT_NO_FATAL_FAILURE(comeBack(QStringLiteral("profile header")));
            return;
        }
        // After a restart the header fills in once the shell's start-up has run.
        const bool avatarShown = settleUntil([] { return firstShown(QStringLiteral("userAvatar")) != nullptr; });
        ASSERT_TRUE(avatarShown) << "the header shows no avatar";
        ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("avatar"), firstShown(QStringLiteral("userAvatar"))));
        QStringList entries;
        // The logout entry is left out because pressing it would end the session before the other
        // entries had their turn; signOut() presses it last.
        if (QWidget* menu = firstShown(QStringLiteral("profileMenu")))
            for (QAbstractButton* entry : menu->findChildren<QAbstractButton*>())
                if (entry->objectName().startsWith(QLatin1String("profileMenu:")) && entry->objectName() != QLatin1String("profileMenu:logout"))
                    entries << entry->objectName();
        EXPECT_GE(entries.size(), 2) << "the avatar menu shows too few entries";
        ASSERT_NO_FATAL_FAILURE(comeBack(QStringLiteral("avatar menu")));
        // Choosing an entry or leaving the menu closes it, so it is opened anew for each name and
        // the button is looked up in the new menu.
        for (const QString& name : entries) {
            ASSERT_NO_FATAL_FAILURE(press(firstShown(QStringLiteral("userAvatar"))));
            ASSERT_TRUE(settleUntil([&] { return firstShown(name) != nullptr; })) << "the avatar menu did not open again";
            ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("avatar ") + firstShown<QAbstractButton>(name)->text(), firstShown(name)));
            ASSERT_NO_FATAL_FAILURE(comeBack(name));
        }
    }

    // The bottom bar's items and its raised Job Card button.
    void openBottomBar()
    {
        QStringList names;
        for (QWidget* w : allShown())
            if (w->objectName().startsWith(QLatin1String("barSlot:")))
                names << w->objectName();
        names.removeDuplicates();
        // The raised button does not carry the barSlot prefix, so it is added by hand. Index 2
        // makes it third in the order of presses.
        if (firstShown(QStringLiteral("raisedJobCardButton")))
            names.insert(2, QStringLiteral("raisedJobCardButton"));
        EXPECT_GE(names.size(), 5) << "the bottom bar shows too few items";
        for (const QString& name : names) {
            QWidget* item = firstShown(name);
            // The slot under the raised button takes no taps.
            if (name == QLatin1String("barSlot:Job Card") && firstShown(QStringLiteral("raisedJobCardButton")))
                continue;
            // The log uses the accessible name where there is one and falls back to the object
            // name.
            ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("bottom bar ") + (item->accessibleName().isEmpty() ? name : item->accessibleName()), item));
            ASSERT_NO_FATAL_FAILURE(comeBack(name));
        }
        // atHome() does not look at the selected tab, so the bar is put back on Home explicitly.
        ASSERT_NO_FATAL_FAILURE(press(firstShown(QStringLiteral("barSlot:Home"))));
    }

    // Logout, its confirmation, and the sign-in page.
    void signOut()
    {
        if (wide()) {
            ASSERT_NO_FATAL_FAILURE(press(firstShown(QStringLiteral("userAvatar"))));
            ASSERT_TRUE(settleUntil([&] { return firstShown(QStringLiteral("profileMenu:logout")) != nullptr; }));
            ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("avatar Logout"), firstShown(QStringLiteral("profileMenu:logout"))));
        } else {
            ASSERT_NO_FATAL_FAILURE(showMore());
            ASSERT_NO_FATAL_FAILURE(pressEntry(QStringLiteral("More Logout"), firstShown(QStringLiteral("moreLogoutButton"))));
        }
        // Both shells must lead to the same confirmation dialog, so the rest of the sign-out is
        // shared.
        auto* dialog = firstShown(QStringLiteral("customLogoutDialog"));
        ASSERT_TRUE(dialog) << "no sign-out confirmation";
        bool asks = false;
        // The whole sentence is compared, so any change to its wording in the app has to be made
        // here too.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            asks = asks || label->text() == QLatin1String("Are you sure you want to log out of your account? You'll need to log in again.");
        EXPECT_TRUE(asks);
        saveScreenshot(host.get(), QStringLiteral("e2e-roles-%1-logout").arg(tag()));
        ASSERT_NO_FATAL_FAILURE(press(firstShown(QStringLiteral("dialogConfirmButton"))));
        // The sign-out waits for the dialog to close on the clock.
        ASSERT_TRUE(settleUntil([&] { return route() == QLatin1String("/login"); })) << route().toStdString();
        // The route can change before the page is built, so the field is waited for separately.
        ASSERT_TRUE(settleUntil([&] { return input(QStringLiteral("mobileField")) != nullptr; })) << "the sign-in page does not show";
        // Reaching the sign-in page is not enough: the stored access token must be gone as well.
        EXPECT_FALSE(Constants::prefs->containsKey(StoreKeys::kAccessToken));
        m_log << QStringLiteral("signed out: route /login, the mobile number field shown");
        saveScreenshot(host.get(), QStringLiteral("e2e-roles-%1-signed-out").arg(tag()));
    }

    // Signs in and waits for the home's seeded rows.
    void signInHome()
    {
        ASSERT_NO_FATAL_FAILURE(signIn(GetParam().size, QString::fromLatin1(role().mobile)));
        ASSERT_TRUE(waitForRoute(QString::fromLatin1(role().home))) << route().toStdString();
        ASSERT_NO_FATAL_FAILURE(seesSeededRows());
    }

    // Used after signing in and again after a restart, so it relies on nothing but the home being
    // the current route.
    void seesSeededRows()
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        QStringList rows;
        // The rows are read again at each check until every seeded text turns up. They are kept
        // outside the lambda so that a failure can print what was listed last.
        const bool listed = settleUntil([&] {
            rows = homeRowTexts();
            const QString all = rows.join(QStringLiteral(" | "));
            return std::all_of(role().seeded.begin(), role().seeded.end(), [&](const QString& t) { return all.contains(t); });
        });
        // Saved before the assertion, so there is a picture of the home even when rows are
        // missing.
        saveScreenshot(host.get(), QStringLiteral("e2e-roles-%1-home").arg(tag()));
        ASSERT_TRUE(listed) << "the home does not list " << role().seeded.join(QStringLiteral(", ")).toStdString() << "; it lists "
                            << rows.join(QStringLiteral(" | ")).toStdString();
        m_log << QStringLiteral("home rows: ") + rows.mid(0, 4).join(QStringLiteral(" | "));
    }

    // Steps in the order they happened. Lines are added as the walk goes on and written out in
    // TearDown.
    QStringList m_log;
    // The row comeBack falls back on when a desktop page offers no other way out. It has to be an
    // entry that leads to a tab and closes the nested page.
    QString m_firstSidebarEntry = QStringLiteral("navRow:Dashboard");
};

TEST_P(RoleRoadTest, SeesItsRowsAndOpensEveryEntryOfTheSidebarOrTheBottomBar)
{
    ASSERT_NO_FATAL_FAILURE(signInHome());
    if (wide())
        ASSERT_NO_FATAL_FAILURE(openSidebar());
    else
        ASSERT_NO_FATAL_FAILURE(openBottomBar());
}

TEST_P(RoleRoadTest, OpensEveryEntryOfTheMoreScreen)
{
    ASSERT_NO_FATAL_FAILURE(signInHome());
    ASSERT_NO_FATAL_FAILURE(openMore());
}

TEST_P(RoleRoadTest, OpensTheAvatarEntriesAndSignsOut)
{
    ASSERT_NO_FATAL_FAILURE(signInHome());
    // A restart goes straight to the same home, with the same rows.
    bx::startDetached(bx::Navigation::offAllNamed(QStringLiteral("/")), QStringLiteral("restart"));
    QCoreApplication::processEvents();
    // The route alone would already match the home shown before the restart, so the wait also asks
    // that the page for "/" is no longer visible.
    ASSERT_TRUE(settleUntil([&] { return route() == QLatin1String(role().home) && host->visible(QStringLiteral("/")) == nullptr; }))
        << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(seesSeededRows());
    // Relies on seesSeededRows() having just added its line as the last one, so nothing may be
    // logged between the two calls. The line then begins with "after a restart: home rows:".
    m_log.last().prepend(QStringLiteral("after a restart: "));
    ASSERT_NO_FATAL_FAILURE(openAvatar());
    ASSERT_NO_FATAL_FAILURE(signOut());
}

// Four roles at two sizes make eight cases, and with three tests that is 24 runs. A new role needs
// a line for each width and a key that is not used yet.
INSTANTIATE_TEST_SUITE_P(DemoRoles, RoleRoadTest,
                         ::testing::Values(RoadCase{kGarageOwner, QSize(1280, 800)}, RoadCase{kGarageOwner, QSize(390, 844)},
                                           RoadCase{kLaundryOwner, QSize(1280, 800)}, RoadCase{kLaundryOwner, QSize(390, 844)},
                                           RoadCase{kMobileShopOwner, QSize(1280, 800)}, RoadCase{kMobileShopOwner, QSize(390, 844)},
                                           RoadCase{kCustomer, QSize(1280, 800)}, RoadCase{kCustomer, QSize(390, 844)}),
                         caseName);

} // namespace
