// The job card of the home lists: what each login sees, the one open remark thread, the
// status tables by core business, and the delete against the fake server.

#include "app/controllers/employee_permission_controller.h"
#include "app/widget/cards/jobsheet/jobsheet_card.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/screen/remark/generic_remark_screen.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/shared_changes/shared_changes_test_support.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using namespace shared_changes_test;

namespace {

// A coroutine, so the throw does not leave the call itself: the exception is kept in the returned
// task and comes out where that task is awaited. That is how a failing onDelete reaches
// _handleDelete.
QCoro::Task<> listWentAway()
{
    throw std::runtime_error("list went away");
    // Never reached, but it is the keyword that makes the function a coroutine. Without it the
    // throw would escape from the plain call before any task existed.
    co_return;
}

// An aggregate with defaults, so a test names only the fields it cares about, in declaration
// order: {.id = "5", .status = "Pending"} leaves business empty.
struct Job {
    QString id = QStringLiteral("11");
    std::optional<QString> status = QStringLiteral("In Process");
    std::optional<QString> business{};
    bool operator==(const Job&) const = default;
};

using Card = JobsheetCard<Job>;

// One row whose value is the table's own name, so a test can tell from row 0 which of the four
// providers was used: table("laundry") yields "laundry".
StatusRows table(const char* name)
{
    return {QVariantMap{{QStringLiteral("value"), QString::fromLatin1(name)}, {QStringLiteral("color"), QColor(Qt::red)}}};
}

// Complete props for one job. Only the id, status and core business are read from the job; the
// vehicle, brand and owner are the same for every card, and the variant is absent.
Card::Props props(Job job = {})
{
    Card::Props p;
    p.item = std::move(job);
    p.getId = [](const Job& j) { return j.id; };
    p.getStatus = [](const Job& j) { return j.status; };
    p.getVehicleNumber = [](const Job&) { return std::optional<QString>(QStringLiteral("MH12AB1234")); };
    p.getVehicleName = [](const Job&) { return std::optional<QString>(QStringLiteral("Swift")); };
    p.getVehicleVariant = [](const Job&) { return std::optional<QString>(); };
    p.getCompanyBrand = [](const Job&) { return std::optional<QString>(QStringLiteral("Maruti")); };
    p.getOwnerName = [](const Job&) { return std::optional<QString>(QStringLiteral("Anil Sharma")); };
    p.getCoreBusiness = [](const Job& j) { return j.business; };
    // The label is created without a parent and carries an object name. A test finds it under the
    // card only if the card asked for it and took it into its own widget tree.
    p.buildStatusDropdown = [](const QString& status, const QString&) -> QWidget* {
        auto* l = new QLabel(QStringLiteral("status dropdown: ") + status);
        l->setObjectName(QStringLiteral("handedStatusDropdown"));
        return l;
    };
    p.statusLists = {.garage = [] { return table("garage"); }, .shop = [] { return table("shop"); },
                     .product = [] { return table("product"); }, .laundry = [] { return table("laundry"); }};
    return p;
}

// Holds one window with one page, and a column on that page for the cards. show() has to run
// before add(), because add() uses both the window and the column.
class JobsheetCardTest : public SharedChangeTest {
protected:
    // The order matters: requests finish while the cards still exist, then the window goes, then
    // the deferred deletions run, and only then does the base fixture take down its part.
    void TearDown() override
    {
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        window.reset();
        flushDeletes();
        SharedChangeTest::TearDown();
    }

    // Opens the page at the given width and a fixed height of 900. The tests use 1280 for the
    // desktop look and 390 for the narrow one.
    QWidget* show(int width = 1280)
    {
        window = std::make_unique<ScreenHost>(QSize(width, 900));
        window->push([this] {
            auto* page = new QWidget;
            // A plain child widget does not paint its palette's window colour by itself; with auto
            // fill on, the colour set below shows in the screenshots.
            page->setAutoFillBackground(true);
            QPalette fill = page->palette();
            fill.setColor(QPalette::Window, QColor(0xF7, 0xF6, 0xF2));
            page->setPalette(fill);
            column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            // The stretch stays the last item of the column, which keeps the cards packed at the
            // top at their own height.
            column->addStretch(1);
            return page;
        });
        return window->navigator->currentPage();
    }
    // The caller gets a plain pointer; the page owns the card. Events are processed once so that
    // posted layout work has run before the test looks at it.
    Card* add(Card::Props p)
    {
        auto* card = new Card(std::move(p), window->navigator->currentPage());
        // Inserts just before the stretch: with only the stretch present the count is 1 and the
        // card goes to index 0, the next one to index 1.
        column->insertWidget(column->count() - 1, card);
        QCoreApplication::processEvents();
        return card;
    }
    static QList<QPushButton*> deleteButtons(QWidget* card)
    {
        QList<QPushButton*> out;
        for (auto* b : card->findChildren<QAbstractButton*>(QStringLiteral("customActionButton0")))
            if (auto* p = qobject_cast<QPushButton*>(b))
                out << p;
        return out;
    }
    // Looks the delete button up by its object name, so 0 means the card offers no delete.
    static int deleteCount(QWidget* card) { return int(card->findChildren<QAbstractButton*>(QStringLiteral("customActionButton0")).size()); }

    std::unique_ptr<ScreenHost> window;
    // Belongs to the page, so it is valid only from show() until the window is reset.
    QVBoxLayout* column = nullptr;
};

// Runs a row of statuses past a garage login. The status decides only the delete button; the
// handed-in dropdown is there and the pill is absent whatever the status.
TEST_F(JobsheetCardTest, BusinessLoginsGetADeleteUnlessTheJobIsDeliveredOrClosed)
{
    EXPECT_TRUE(JobsheetCardBase::isBusinessLogin(QStringLiteral("GARAGE")));
    EXPECT_TRUE(JobsheetCardBase::isBusinessLogin(QStringLiteral("shop_employee")));
    EXPECT_FALSE(JobsheetCardBase::isBusinessLogin(QStringLiteral("customer")));
    EXPECT_FALSE(JobsheetCardBase::isBusinessLogin(std::nullopt));

    setLoginType(QStringLiteral("GARAGE"));
    show();
    // " delivered " and "CLOSED JOB" show that outer spaces and letter case do not matter.
    // "Closed" alone is not the closing status, so that job stays deletable, as do an empty and a
    // missing status.
    const struct {
        std::optional<QString> status;
        bool deletable;
    } cases[] = {{QStringLiteral(" delivered "), false}, {QStringLiteral("CLOSED JOB"), false}, {QStringLiteral("Closed"), true},
                 {QStringLiteral("Unknown"), true}, {QStringLiteral(""), true}, {std::nullopt, true}};
    // The cards of all the cases stay on the page together, so each gets an id of its own, "1" to
    // "6".
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.value_or(QStringLiteral("<none>")).toStdString());
        Card* card = add(props({.id = QString::number(++n), .status = c.status}));
        EXPECT_FALSE(card->_isNonBusinessUser());
        EXPECT_EQ(deleteCount(card), c.deletable ? 1 : 0);
        EXPECT_NE(card->findChild<QLabel*>(QStringLiteral("handedStatusDropdown")), nullptr) << "business logins get the handed-in dropdown";
        EXPECT_EQ(card->findChild<QPushButton*>(QStringLiteral("statusPill")), nullptr);
    }
}

TEST_F(JobsheetCardTest, ACustomerSeesThePillNoDeleteNoDropdownAndItsTapOpensThePdf)
{
    setLoginType(QStringLiteral("customer"));
    show(390);
    int pdf = 0;
    int tap = 0;
    Card::Props p = props({.id = QStringLiteral("21"), .status = std::nullopt});
    // Not a coroutine: the body runs as an ordinary call, counts, and hands back the task made by
    // nothing(). The capture is therefore used only during the call and need not outlive it.
    p.onPdfView = [&pdf](const Job&) -> QCoro::Task<> {
        ++pdf;
        return JobsheetCardBase::nothing();
    };
    // Set beside onPdfView on purpose: with both callbacks present, the counts below show which
    // one the card picks for a customer.
    p.onTap = [&tap](const Job&) -> QCoro::Task<> {
        ++tap;
        return JobsheetCardBase::nothing();
    };
    Card* card = add(std::move(p));
    EXPECT_TRUE(card->_isNonBusinessUser());
    EXPECT_EQ(deleteCount(card), 0);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("handedStatusDropdown")), nullptr);
    auto* pill = card->findChild<QPushButton*>(QStringLiteral("statusPill"));
    ASSERT_NE(pill, nullptr);
    EXPECT_TRUE(pill->text().startsWith(QStringLiteral("Select Status"))) << "no status shows Select Status";
    // The same missing status is shown in two ways: the pill invites a choice, while the list card
    // needs a text and gets "Unknown".
    EXPECT_EQ(card->listCard()->status(), QStringLiteral("Unknown")) << "and the list card gets Unknown";
    EXPECT_EQ(pill->property("pillFill").value<QColor>().alpha(), 0) << "narrow: transparent for Select Status";
    // Starts the handler that the card gave to its list card instead of sending a mouse event, so
    // the result depends only on the card's choice of callback.
    bx::startDetached(card->listCard()->source().onTap(), QStringLiteral("tap"));
    QCoreApplication::processEvents();
    EXPECT_EQ(pdf, 1);
    EXPECT_EQ(tap, 0);

    // No login stored at all counts as non-business too.
    run(store().remove(StoreKeys::kSelectedLoginType));
    EXPECT_TRUE(add(props({.id = QStringLiteral("22")}))->_isNonBusinessUser());
}

// The id of the open card is shared by all cards through a static, so opening one has to close
// another. The test follows that id from A to B, to none, through the deletion of an open card,
// and back to A.
TEST_F(JobsheetCardTest, OneRemarkPanelIsOpenAtATimeAndADisposedCardLeavesNoneOpen)
{
    setLoginType(QStringLiteral("customer"));
    // Opening a panel asks for the job's remarks; an empty list is enough, since only the panel's
    // state is checked.
    server.reply("POST", "garage_shop_customer_jobsheet_remark_list", FakeReply::json(R"({"status":1,"data":[]})"));
    show(1280);
    Card* a = add(props({.id = QStringLiteral("A")}));
    Card* b = add(props({.id = QStringLiteral("B"), .status = QStringLiteral("Delivered")}));
    a->findChild<QPushButton*>(QStringLiteral("statusPill"))->click();
    EXPECT_TRUE(a->isRemarkOpen());
    ASSERT_NE(a->remarkScreen(), nullptr);
    // The job's id is used twice, as the id to ask for and as the tag of the thread's controller,
    // so the threads of two jobs have different tags.
    EXPECT_EQ(a->remarkScreen()->props().jobsheetId, QStringLiteral("A"));
    EXPECT_EQ(a->remarkScreen()->props().controllerTag, QStringLiteral("A"));
    EXPECT_EQ(a->remarkScreen()->props().initialStatus, QStringLiteral("In Process"));
    EXPECT_EQ(JobsheetCardBase::openCardId(), QStringLiteral("A"));
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    // Waits in real time, with 50 ms to spare, so the height checked and the screenshot are those
    // of the settled panel.
    QTest::qWait(JobsheetCardBase::kPanelAnimationMs + 50);
    EXPECT_LE(a->remarkPanel()->height(), JobsheetCardBase::kPanelMaxHeight);
    saveScreenshot(window.get(), QStringLiteral("jobsheet_card/remark_panel_open_1280"));

    auto* pillB = b->findChild<QPushButton*>(QStringLiteral("statusPill"));
    EXPECT_EQ(pillB->property("pillFill").value<QColor>(), QColor(0xEC, 0xFD, 0xF5)) << "desktop colours by the status text";
    EXPECT_EQ(pillB->property("pillText").value<QColor>(), QColor(0x04, 0x78, 0x57));
    pillB->click();
    EXPECT_FALSE(a->isRemarkOpen()) << "opening B closes A";
    EXPECT_TRUE(b->isRemarkOpen());
    // A second click on the pill of the open card closes it and leaves no card marked as open.
    pillB->click();
    EXPECT_FALSE(b->isRemarkOpen());
    EXPECT_FALSE(JobsheetCardBase::openCardId().has_value());

    // Opened again so that B holds the shared id at the moment it is destroyed.
    pillB->click();
    EXPECT_EQ(JobsheetCardBase::openCardId(), QStringLiteral("B"));
    // Deleted directly and not with deleteLater, so its destructor has run before the next line.
    // From here on b and pillB must not be used.
    delete b;
    EXPECT_FALSE(JobsheetCardBase::openCardId().has_value()) << "a card that goes while open clears the open id";
    // A can still be opened after the deletion, so the shared id did not stay on a card that no
    // longer exists. The click after it closes the panel again.
    a->findChild<QPushButton*>(QStringLiteral("statusPill"))->click();
    EXPECT_TRUE(a->isRemarkOpen());
    a->findChild<QPushButton*>(QStringLiteral("statusPill"))->click();
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
}

TEST_F(JobsheetCardTest, TheRemarkThreadOffersTheTableOfTheCoreBusiness)
{
    using T = JobsheetCardBase::StatusTable;
    // Laundry wins with the shop flag on or off, and also as part of a longer name. The other rows
    // cover the mobile repair shop with spaces around it, any other shop, and no business without
    // the flag, which falls to Garage.
    const struct {
        std::optional<QString> business;
        bool shop;
        T table;
    } cases[] = {{QStringLiteral("LAUNDRY"), false, T::Laundry}, {QStringLiteral("Dry Cleaning & Laundry"), true, T::Laundry},
                 {QStringLiteral(" mobile repair shop "), true, T::Product}, {QStringLiteral("TYRE SHOP"), true, T::Shop},
                 {std::nullopt, false, T::Garage}};
    for (const auto& c : cases)
        EXPECT_EQ(JobsheetCardBase::statusTableFor(c.business, c.shop), c.table) << c.business.value_or(QStringLiteral("<none>")).toStdString();

    setLoginType(QStringLiteral("customer"));
    server.reply("POST", "garage_shop_customer_jobsheet_remark_list", FakeReply::json(R"({"status":1,"data":[]})"));
    show(390);
    Card* card = add(props({.id = QStringLiteral("L1"), .business = QStringLiteral("Laundry")}));
    card->toggleRemarks();
    ASSERT_NE(card->remarkScreen(), nullptr);
    // Calls the provider handed to the thread. Row 0 reads "laundry", the name table() put there,
    // so the core business chose the list although the login is a customer.
    EXPECT_EQ(card->remarkScreen()->props().statusListProvider().at(0).value(QStringLiteral("value")), QStringLiteral("laundry"));
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    QTest::qWait(JobsheetCardBase::kPanelAnimationMs + 50);
    saveScreenshot(window.get(), QStringLiteral("jobsheet_card/remark_panel_open_390"));
    card->toggleRemarks();
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
}

// The job's id decides whether the panel survives a new record: id 5 going from "Pending" to
// "Ready" keeps it open and takes the new status, while id 6 closes it.
TEST_F(JobsheetCardTest, ANewRecordInPlaceKeepsTheStatusOfTheSameJobAndClosesThePanelForAnother)
{
    setLoginType(QStringLiteral("customer"));
    server.reply("POST", "garage_shop_customer_jobsheet_remark_list", FakeReply::json(R"({"status":1,"data":[]})"));
    show(390);
    Card* card = add(props({.id = QStringLiteral("5"), .status = QStringLiteral("Pending")}));
    card->toggleRemarks();
    card->setItem({.id = QStringLiteral("5"), .status = QStringLiteral("Ready")});
    EXPECT_EQ(card->statusText(), QStringLiteral("Ready"));
    EXPECT_TRUE(card->isRemarkOpen());
    // The status is the same as before, so only the changed id can be what closes the panel.
    card->setItem({.id = QStringLiteral("6"), .status = QStringLiteral("Ready")});
    EXPECT_FALSE(card->isRemarkOpen());
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
}

// ---- delete ----

class JobsheetDeleteTest : public JobsheetCardTest {
protected:
    // Null while the dialog is not on screen, which is how the tests wait for it to appear and
    // check that it never did.
    CustomLogoutDialog* confirmDialog() const { return window->visible<CustomLogoutDialog>(QStringLiteral("deleteJobsheetDialog")); }
    bool progressShown() const { return window->visible<QWidget>(QStringLiteral("deleteProgressDialog")) != nullptr; }
    // Answers the confirmation; the launcher's pause after it runs on the test's clock.
    void answer(bool yes)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_TRUE(waitUntil([&] { return confirmDialog() != nullptr; }));
        (yes ? confirmDialog()->confirmButton() : confirmDialog()->cancelButton())->click();
        QCoreApplication::processEvents();
        releaseDialogLock();
    }
    // Moves the test's clock on by one and a half times the lock, in three steps with events
    // handled between them. A pause that begins while the first step's events run still has two
    // halves ahead of it, enough to end.
    void releaseDialogLock()
    {
        for (int i = 0; i < 3; ++i) {
            clock.clock.advance(AppDialogHelper::kLockReleaseMs / 2);
            QCoreApplication::processEvents();
        }
    }
    // Every toast shown since the test began. A new toast replaces the one on screen, and the
    // replaced one may be gone before the test looks, so each is noted as it opens.
    QStringList shown() const
    {
        // Texts noted in the window come first, then those caught by the recorder. A window text
        // is kept once, so the list answers whether a message was shown, not how often.
        QStringList out = m_inWindow;
        for (const Toast& t : toasts.toasts)
            out << t.text;
        return out;
    }

private:
    // Searches the widgets of the whole application, because it does not know which window holds
    // the toast. A toast that is still up at the next overlay change is found again, hence the
    // check for a text already noted.
    void noteToasts()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("modernToast"))
                if (auto* label = w->findChild<QLabel*>(QStringLiteral("toastMessage")); label && !m_inWindow.contains(label->text()))
                    m_inWindow << label->text();
    }

    QStringList m_inWindow;
    // The context object of the connection below. When it is destroyed, Qt drops the connection,
    // so the tracker cannot call into a fixture that is gone.
    QObject m_toastWatch;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the list
    // and the context object exist before the first signal, and the list outlives the connection.
    QMetaObject::Connection m_watching =
        QObject::connect(&bx::OverlayTracker::instance(), &bx::OverlayTracker::changed, &m_toastWatch, [this] { noteToasts(); });
};

// Runs _handleDelete twice on one card, first cancelled and then confirmed, and records the server
// calls and the callback in one list so that their order can be checked.
TEST_F(JobsheetDeleteTest, CancelSendsNothingAndDeleteSendsTheIdRefreshesThenCallsOnDelete)
{
    setLoginType(QStringLiteral("garage"));
    show();
    std::vector<std::string> order;
    server.handle("POST", "garage_shop_jobcard_delete", [&order](const ReceivedRequest&) {
        order.push_back("delete");
        return FakeReply::json(R"({"status":1,"message":""})");
    });
    server.handle("POST", "garage_shop_jobcard_list", [&order](const ReceivedRequest&) {
        order.push_back("job list");
        return FakeReply::json(R"({"status":1,"data":[],"total_page":1})");
    });
    server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1})"));
    // With a home controller registered, a successful delete reloads the job list before onDelete
    // runs. The refusal test leaves it out to cover the other case.
    GarageEmpHomeController::findOrCreate();
    int deleted = 0;
    Card::Props p = props({.id = QStringLiteral("31")});
    p.onDelete = [&](const Job& j) -> QCoro::Task<> {
        order.push_back("onDelete " + j.id.toStdString());
        ++deleted;
        return JobsheetCardBase::nothing();
    };
    Card* card = add(std::move(p));

    bx::startDetached(card->_handleDelete(QStringLiteral("31")), QStringLiteral("delete"));
    answer(false);
    // Lets more time and events pass, so a request sent late after the cancel would be counted as
    // well.
    releaseDialogLock();
    EXPECT_EQ(server.requestsTo("/api/garage_shop_jobcard_delete").size(), 0u);

    // Holds back the server's answer until it is opened. Without it the reply could arrive before
    // the test has seen the progress dialog and taken its picture.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("POST", "garage_shop_jobcard_delete", [&order, gate](const ReceivedRequest&) {
        order.push_back("delete");
        return FakeReply::json(R"({"status":1,"message":""})").heldBy(gate);
    });
    bx::startDetached(card->_handleDelete(QStringLiteral("31")), QStringLiteral("delete"));
    answer(true);
    ASSERT_TRUE(server.waitForRequests(1) && waitUntil([&] { return !server.requestsTo("/api/garage_shop_jobcard_delete").empty(); }));
    ASSERT_TRUE(waitUntil([&] { return progressShown(); })) << "the progress dialog is up while the delete runs";
    saveScreenshot(window.get(), QStringLiteral("jobsheet_card/delete_progress_1280"));
    // The card's id is the text "31", but the request carries it as the number 31.
    EXPECT_EQ(server.requestsTo("/api/garage_shop_jobcard_delete")[0].json(), (ordered_json{{"jobsheet_id", 31}}));
    gate->open();
    // onDelete is the last entry expected in the list, so once it has run the reload is over too.
    ASSERT_TRUE(waitUntil([&] { return deleted == 1; }));
    EXPECT_FALSE(progressShown());
    // The server's message was empty, so the card's own text is shown.
    EXPECT_TRUE(shown().contains(QStringLiteral("Jobsheet deleted successfully")));
    // Guards front() and back() and asks for at least the three expected entries: delete, job
    // list, onDelete 31. More are allowed, so the job list is looked up by name and not by
    // position.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order.front(), "delete");
    EXPECT_EQ(order.back(), "onDelete 31") << "after the home list reloaded";
    EXPECT_NE(std::find(order.begin(), order.end(), "job list"), order.end());
}

// Uses one card for both halves, so it also shows that a refused delete leaves the card able to
// try again.
TEST_F(JobsheetDeleteTest, ARefusalNeitherRefreshesNorCallsOnDeleteAndWithoutAHomeOnDeleteStillRuns)
{
    setLoginType(QStringLiteral("shop"));
    show();
    // Status 0 without a message: the card falls back to its own failure text.
    server.reply("POST", "garage_shop_jobcard_delete", FakeReply::json(R"({"status":0})"));
    int deleted = 0;
    Card::Props p = props({.id = QStringLiteral("32")});
    p.onDelete = [&](const Job&) -> QCoro::Task<> {
        ++deleted;
        return JobsheetCardBase::nothing();
    };
    Card* card = add(p);
    bx::startDetached(card->_handleDelete(QStringLiteral("32")), QStringLiteral("delete"));
    answer(true);
    ASSERT_TRUE(waitUntil([&] { return shown().contains(QStringLiteral("Failed to delete jobsheet")); }));
    // Waits for anything still under way, so that the zero counts below are not just taken too
    // early.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    QCoreApplication::processEvents();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(server.requestsTo("/api/garage_shop_jobcard_list").size(), 0u);
    EXPECT_FALSE(progressShown());

    // Gets past the pause that follows the first dialog before the same card asks again.
    releaseDialogLock();
    server.reply("POST", "garage_shop_jobcard_delete", FakeReply::json(R"({"status":1})"));
    bx::startDetached(card->_handleDelete(QStringLiteral("32")), QStringLiteral("delete"));
    answer(true);
    ASSERT_TRUE(waitUntil([&] { return deleted == 1; })) << "no home controller registered: onDelete still runs";
}

TEST_F(JobsheetDeleteTest, AnOnDeleteThatThrowsIsReportedAndClosesOnlyTheProgressDialog)
{
    setLoginType(QStringLiteral("garage"));
    show();
    // A page of its own under the card's page: it must stay.
    server.reply("POST", "garage_shop_jobcard_delete", FakeReply::json(R"({"status":1,"message":"Deleted"})"));
    Card::Props p = props({.id = QStringLiteral("33")});
    // Returns the task of the throwing coroutine, so the failure appears when the card awaits
    // onDelete, after the server has already confirmed the delete.
    p.onDelete = [](const Job&) -> QCoro::Task<> { return listWentAway(); };
    Card* card = add(p);
    QWidget* page = window->navigator->currentPage();
    bx::startDetached(card->_handleDelete(QStringLiteral("33")), QStringLiteral("delete"));
    answer(true);
    // The toast joins a fixed beginning with the exception's own text, "list went away".
    ASSERT_TRUE(waitUntil([&] { return shown().contains(QStringLiteral("Error deleting jobsheet: list went away")); }));
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(window->navigator->currentPage(), page) << "no page was closed";
    // Both toasts appear: the server's "Deleted" for the request that worked, and the error for
    // the callback that did not.
    EXPECT_TRUE(shown().contains(QStringLiteral("Deleted")));
}

// The login decides the route: a customer's delete goes to the draft endpoint under another key,
// and an employee without the right is stopped before the question is even asked.
TEST_F(JobsheetDeleteTest, ACustomerDeletesADraftAndAnEmployeeWithoutTheEditRightIsRefused)
{
    setLoginType(QStringLiteral("customer"));
    show();
    server.reply("POST", "customer_job_draft_delete", FakeReply::json(R"({"status":1})"));
    Card* card = add(props({.id = QStringLiteral("44")}));
    bx::startDetached(card->_handleDelete(QStringLiteral("44")), QStringLiteral("delete"));
    answer(true);
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo("/api/customer_job_draft_delete").empty(); }));
    EXPECT_EQ(server.requestsTo("/api/customer_job_draft_delete")[0].json(), (ordered_json{{"job_draft_id", 44}}));
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    releaseDialogLock();

    setLoginType(QStringLiteral("garage_employee"));
    // Forgets the customer's requests, so the count below belongs to the employee alone.
    server.clearRequests();
    Card* employeeCard = add(props({.id = QStringLiteral("45")}));
    // Run to its end and not detached: a refusal opens no dialog, so there is nothing to answer.
    run(employeeCard->_handleDelete(QStringLiteral("45")));
    EXPECT_EQ(confirmDialog(), nullptr);
    EXPECT_EQ(server.requestsTo("/api/garage_shop_jobcard_delete").size(), 0u);
    // filter() is case-sensitive by default, so both spellings are tried; the list of toasts is
    // printed if neither is found.
    EXPECT_TRUE(shown().filter(QStringLiteral("permission")).size() > 0 || shown().filter(QStringLiteral("Permission")).size() > 0)
        << shown().join('|').toStdString();
}

} // namespace
