/*
 * Drives the list card from outside: each test fills a Row, turns it into Props, adds the card to
 * a CardWindow of a set width, then reads widgets back by object name or counts callback runs. The
 * width picks the layout: narrow at 390, compact at 800, a table row at 1280. Callbacks share an
 * int through a shared_ptr, and a Completer can hold one open so that the busy state is visible.
 * CardWindow::settle() separates a change from checks that depend on it. Row fills also read
 * shared controllers, so the test that creates those takes them away again.
 */
#include "tests/list_card/list_card_test_support.h"

#include "app/widget/cards/jobsheet/list_card_marks.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/generic_home_state.h"
#include "platform/state/registry.h"

#include <QLabel>
#include <algorithm>
#include <gtest/gtest.h>

using namespace list_card_test;

namespace {

// The cards register shared controllers (the currency); none outlives the tests.
class RegistryReset : public ::testing::Environment {
public:
    // GoogleTest calls this once after the last test has run, so controllers registered by one
    // test are still there for the next unless that test removes them itself.
    void TearDown() override { bx::Registry::instance().reset(); }
};
// The variable exists only so that its initializer runs before main and registers the environment
// ahead of RUN_ALL_TESTS. GoogleTest takes ownership of the pointer, so nothing here may delete
// it.
[[maybe_unused]] const auto* const registryReset = ::testing::AddGlobalTestEnvironment(new RegistryReset);

// Gives null when the card shows no such button, for instance because its callback is unset. Most
// callers dereference the result at once, so a renamed object name crashes the test instead of
// failing it, unless an ASSERT_NE comes first.
ActionIconButton* button(QWidget* card, const char* name) { return shown<ActionIconButton>(card, QString::fromLatin1(name)); }

QString headerValue(QWidget* card)
{
    auto* l = shown<QLabel>(card, QStringLiteral("headerValue"));
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

// ---- actions

TEST(AllCustomCardActions, NoMobileDisablesCallAndWhatsAppOnly)
{
    // Call and WhatsApp count into one int, PDF and history into another. With an empty mobile the
    // first must stay 0, while the second reaches 2, one run for each button that still takes
    // taps.
    CardWindow w(390);
    auto calls = std::make_shared<int>(0);
    auto pdfs = std::make_shared<int>(0);
    Row row;
    row.mobile = QString();
    Card::Props p = props(row);
    p.onCall = counting(calls);
    p.onWhatsApp = counting(calls);
    p.onPdfView = counting(pdfs);
    p.onHistory = counting(pdfs);
    Card* card = w.add(p);
    // Stops the test here if the button is absent, since the next lines dereference it. A button
    // without a usable number is expected to be present but disabled, not left out.
    ASSERT_NE(button(card, "callButton"), nullptr);
    EXPECT_TRUE(button(card, "callButton")->isDisabled());
    EXPECT_TRUE(button(card, "whatsAppButton")->isDisabled());
    EXPECT_TRUE(button(card, "pdfButton")->takesTaps());
    EXPECT_TRUE(button(card, "historyButton")->takesTaps());
    tap(button(card, "callButton"));
    EXPECT_EQ(*calls, 0);
    tap(button(card, "pdfButton"));
    CardWindow::settle();
    tap(button(card, "historyButton"));
    EXPECT_EQ(*pdfs, 2);
}

// The gate keeps the first PDF run unfinished, so the second tap arrives while the card is busy
// and must be dropped: two taps, one run. The flag on the card and the spinner on the button are
// checked separately because both have to follow the run.
TEST(AllCustomCardActions, PdfTapsWhileBusyRunOnceAndShowASpinner)
{
    CardWindow w(390);
    bx::Completer<bool> gate;
    auto runs = std::make_shared<int>(0);
    Card::Props p = props();
    p.onPdfView = held(gate, runs);
    Card* card = w.add(p);
    tap(button(card, "pdfButton"));
    CardWindow::settle();
    tap(button(card, "pdfButton"));
    CardWindow::settle();
    EXPECT_EQ(*runs, 1);
    EXPECT_TRUE(card->isPdfViewLoading());
    EXPECT_TRUE(button(card, "pdfButton")->isLoading());
    gate.complete(true);
    CardWindow::settle();
    EXPECT_FALSE(button(card, "pdfButton")->isLoading());
    // A direct second run while none is busy goes through again.
    bx::Completer<bool> second;
    // The second run needs a gate of its own because the first one is already completed. The
    // counter is carried over, so one earlier run plus this one makes the expected 2.
    p.onPdfView = held(second, runs);
    card->setProps(p);
    CardWindow::settle();
    tap(button(card, "pdfButton"));
    EXPECT_EQ(*runs, 2);
    // Ends the held run before the test returns. `second` is declared after the window and so is
    // destroyed ahead of it, while the card is still alive.
    second.complete(true);
}

// The last argument of held() makes the callback fail once its gate opens. The handler is started
// directly, not by a tap, because only then is there an outcome to read: the error has to reach
// whoever awaits the handler, and the loading flag has to be cleared on that path too.
TEST(AllCustomCardActions, AFailingPdfCallbackClearsTheSpinnerAndReachesTheCaller)
{
    CardWindow w(390);
    bx::Completer<bool> gate;
    auto runs = std::make_shared<int>(0);
    Card::Props p = props();
    p.onPdfView = held(gate, runs, true);
    Card* card = w.add(p);
    auto outcome = start(card->_handlePdfView());
    CardWindow::settle();
    EXPECT_TRUE(button(card, "pdfButton")->isLoading());
    gate.complete(true);
    CardWindow::settle();
    EXPECT_TRUE(outcome->done);
    EXPECT_EQ(outcome->error, QStringLiteral("pdf failed"));
    EXPECT_FALSE(card->isPdfViewLoading());
    EXPECT_FALSE(button(card, "pdfButton")->isLoading());
}

// Covers the lifetime rule of the async handlers: after the awaited callback returns, the card may
// already be gone, so the handler has to check for that before it touches any member. It must
// still finish, and without an error.
TEST(AllCustomCardActions, ACardRemovedWhileItsCallbackRunsIsLeftAlone)
{
    CardWindow w(390);
    bx::Completer<bool> gate;
    auto runs = std::make_shared<int>(0);
    Card::Props p = props();
    p.onCall = held(gate, runs);
    Card* card = w.add(p);
    auto outcome = start(card->_handleCall());
    // Read without settling first: the loading flag is set in the handler's opening stretch,
    // before it waits for the callback. This also proves the handler is really pending when the
    // card is deleted.
    EXPECT_TRUE(card->isCallLoading());
    delete card;
    gate.complete(true); // under the sanitizer a touch of the card would fail here
    CardWindow::settle();
    EXPECT_TRUE(outcome->done);
    EXPECT_FALSE(outcome->error);
}

// The callbacks are assigned in the reverse of the expected order, so the order in the strip can't
// come from the order of assignment. It is fixed by the card, with custom buttons after email and
// before delete.
TEST(AllCustomCardActions, TheStripKeepsItsOrder)
{
    CardWindow w(390);
    auto runs = std::make_shared<int>(0);
    Card::Props p = props();
    p.onDelete = counting(runs);
    p.onEmail = counting(runs);
    p.onActivity = counting(runs);
    p.onHistory = counting(runs);
    p.onPdfShare = counting(runs);
    p.onJobsheetPrint = counting(runs);
    p.onPdfView = counting(runs);
    p.onWhatsApp = counting(runs);
    p.onCall = counting(runs);
    // The custom action carries the name "delete" like the built-in one, yet its button is called
    // customActionButton0 after its position in the list. The two therefore stay apart, both on
    // screen and in lookups by name.
    p.options.customActionButtons = QList<JobsheetActionButton>{{QStringLiteral("delete"), Qt::red, [runs] { return countRun(runs); }}};
    Card* card = w.add(p);
    auto* strip = shown<QWidget>(card, QStringLiteral("actionStrip"));
    ASSERT_NE(strip, nullptr);
    QStringList order;
    for (auto* b : strip->findChildren<ActionIconButton*>())
        order << b->objectName();
    // Reading order: buttons that do not fit one line continue on the next.
    std::sort(order.begin(), order.end(), [strip](const QString& a, const QString& b) {
        // The buttons are looked up again by object name, so the names must be unique within the
        // strip. Comparing y before x gives reading order: a button on the second line sorts after
        // every button on the first, however far left it is.
        const QWidget* first = strip->findChild<QWidget*>(a);
        const QWidget* second = strip->findChild<QWidget*>(b);
        return std::pair(first->y(), first->x()) < std::pair(second->y(), second->x());
    });
    EXPECT_EQ(order, (QStringList{"callButton", "whatsAppButton", "pdfButton", "printButton", "sharePdfButton", "historyButton", "activityButton",
                                  "emailButton", "customActionButton0", "deleteButton"}));
    EXPECT_EQ(button(card, "callButton")->width(), 30);
    // Only the custom button is clicked, and all callbacks share one counter, so a result of 1
    // shows that its own handler ran and no other did.
    button(card, "customActionButton0")->click();
    EXPECT_EQ(*runs, 1);
}

// ---- shared values and the status control

TEST(AllCustomCardValues, DraftAmountAndStatus)
{
    CardWindow w(390);
    Row row;
    // The draft mark is compared with its case: "Draft" is an ordinary row here, while "draft"
    // further down makes the card a draft.
    row.draft = QStringLiteral("Draft");
    Card* card = w.add(props(row));
    EXPECT_FALSE(card->isDraft());
    EXPECT_EQ(headerValue(card), QStringLiteral("₹2500"));
    EXPECT_EQ(shown<CustomStatusChip>(card, "customStatusChip")->text(), "In Process");

    // A different id makes this a different record, so the card drops the status it was showing
    // and takes the one of the new row. The amount "2500.50" keeps its last zero, since only a
    // trailing ".0" is cut.
    Row other;
    other.id = QStringLiteral("102");
    other.draft = QStringLiteral("draft");
    other.amount = QStringLiteral("2500.50");
    other.status = QStringLiteral("Delivered");
    card->setItem(other);
    CardWindow::settle();
    EXPECT_TRUE(card->isDraft());
    EXPECT_EQ(headerValue(card), QStringLiteral("₹2500.50"));
    EXPECT_EQ(card->status(), "Delivered");
    EXPECT_EQ(shown<CustomStatusChip>(card, "customStatusChip")->text(), "Delivered");

    // The same record with the same status keeps the status it shows.
    card->setItem(other);
    EXPECT_EQ(card->status(), "Delivered");
}

// Walks down the precedence of the status area: right side content beats the dropdown, the
// dropdown beats the chip, and the chip needs a status that isn't empty.
TEST(AllCustomCardValues, StatusControlSteps)
{
    CardWindow w(390);
    int dropdowns = 0;
    Card::Props p = props();
    // The builder returns a new label without a parent. It is found under the card afterwards, so
    // the card has taken it into its widget tree. The joined text shows that status comes first
    // and id second.
    p.buildStatusDropdown = [&dropdowns](const QString& status, const QString& id) {
        ++dropdowns;
        auto* l = new QLabel(status + QLatin1Char('/') + id);
        l->setObjectName(QStringLiteral("statusDropdown"));
        return l;
    };
    Card* card = w.add(p);
    EXPECT_EQ(shown<QLabel>(card, "statusDropdown")->text(), "In Process/101");

    p.buildRightSideContent = [](const Row&) {
        auto* l = new QLabel(QStringLiteral("right"));
        l->setObjectName(QStringLiteral("rightSide"));
        return l;
    };
    // p still holds the dropdown builder, so both builders are set from here on. Only the right
    // side content may appear, and the dropdown from the earlier build must be gone.
    card->setProps(p);
    CardWindow::settle();
    EXPECT_NE(shown<QLabel>(card, "rightSide"), nullptr);
    EXPECT_EQ(shown<QLabel>(card, "statusDropdown"), nullptr);
    EXPECT_EQ(shown<CustomStatusChip>(card, "customStatusChip"), nullptr);

    // An empty status with no builders and no actions: no status control and no footer.
    Row quiet;
    quiet.status = QString();
    Card* empty = w.add(props(quiet));
    EXPECT_EQ(shown<CustomStatusChip>(empty, "customStatusChip"), nullptr);
    EXPECT_EQ(shown<QWidget>(empty, "cardFooter"), nullptr);
    // A custom list that is set but empty is not the same as no list. The first card had none and
    // lost its footer, while this one keeps it without a single button.
    Card::Props reminder = props(quiet);
    reminder.options.customActionButtons = QList<JobsheetActionButton>{};
    EXPECT_NE(shown<QWidget>(w.add(reminder), "cardFooter"), nullptr) << "an empty custom list keeps the footer";
}

// The id 7 comes from the callback set here, the name from the callback that props() supplies, and
// the card combines them into one EmployeeListData for the builder.
TEST(AllCustomCardValues, EmployeeSelectorGetsThePreselectedEmployee)
{
    CardWindow w(390);
    std::optional<EmployeeListData> seen;
    QString seenId, seenStatus;
    Card::Props p = props();
    p.getAssignedEmployeeId = [](const Row&) { return std::optional<qint64>(7); };
    p.buildEmployeeDropdown = [&](const QString& id, const std::optional<EmployeeListData>& e, auto, const QString& status) {
        seen = e;
        seenId = id;
        seenStatus = status;
        return new QLabel(QStringLiteral("employees"));
    };
    w.add(p);
    // The builder has already run inside add(), so no settle is needed. The assert guards the
    // dereferences below: it fails both when the builder was not called and when it got no
    // employee.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->id, 7);
    EXPECT_EQ(seen->username, "Mehul Shah");
    EXPECT_EQ(seenId, "101");
    EXPECT_EQ(seenStatus, "In Process");
}

// ---- narrow card

TEST(AllCustomCardNarrow, TitleAndSubtitle)
{
    CardWindow w(390);
    // The subtitle joins only the parts that have text. With name "Alpha", an empty variant and
    // brand "Beta" there is a single separator and no gap for the missing part.
    Row row;
    row.title.reset();
    row.name = QStringLiteral("Alpha");
    row.variant = QString();
    row.brand = QStringLiteral("Beta");
    Card* card = w.add(props(row));
    EXPECT_EQ(shownText(card, "cardTitle"), "No Vehicle Number");
    EXPECT_EQ(shownText(card, "cardSubtitle"), "Alpha · Beta");

    // Unset and empty parts count alike. When all three are missing a fallback text is shown, and
    // options.emptySubtitleMessage replaces that text.
    Row none;
    none.name.reset();
    none.variant = QString();
    none.brand.reset();
    EXPECT_EQ(shownText(w.add(props(none)), "cardSubtitle"), "No Vehicle Info");
    Card::Props own = props(none);
    own.options.emptySubtitleMessage = QStringLiteral("No Details");
    EXPECT_EQ(shownText(w.add(own), "cardSubtitle"), "No Details");

    // Hidden vehicle info with no third part: no subtitle; switching back shows the parts at once.
    Row noBrand;
    noBrand.brand = QString();
    Card::Props hidden = props(noBrand);
    // hideVehicleInfo is an observable reached through a pointer, so the card sees later changes
    // to it. That is why set(false) below brings the parts back without another setProps(). While
    // it is on, name and variant are left out and only the brand could fill the line.
    hidden.options.hideVehicleInfo->set(true);
    Card* h = w.add(hidden);
    EXPECT_EQ(shown<LineClampLabel>(h, "cardSubtitle"), nullptr);
    hidden.options.hideVehicleInfo->set(false);
    CardWindow::settle();
    EXPECT_EQ(shownText(h, "cardSubtitle"), "Swift · VXI");
}

// A painted card's strip cannot be swiped: at phone width the eight actions of a job card stay
// whole and in sight, the status control going under them; with few actions it stays beside;
// ten actions on a desktop row's narrow name column wrap to a second line.
TEST(AllCustomCardNarrow, EveryStripButtonStaysInSightBesideOrAboveTheStatus)
{
    // Checks one card's footer. It has to return void for the ASSERT macros, and a failed assert
    // leaves only this lambda, so the test goes on with the next card.
    const auto check = [](Card* card, qsizetype expected, bool statusBeside) {
        auto* footer = shown<QWidget>(card, QStringLiteral("cardFooter"));
        auto* strip = shown<QWidget>(card, QStringLiteral("actionStrip"));
        ASSERT_TRUE(footer && strip);
        QWidget* status = nullptr;
        // The status control has no common object name, as it may be a chip or a built widget. It
        // is taken to be the visible direct child of the footer that isn't the strip.
        for (QWidget* child : footer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != strip && child->isVisible())
                status = child;
        ASSERT_NE(status, nullptr) << "no status control";
        const QList<ActionIconButton*> buttons = strip->findChildren<ActionIconButton*>();
        EXPECT_EQ(buttons.size(), expected);
        for (ActionIconButton* b : buttons) {
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
            EXPECT_TRUE(strip->rect().contains(b->geometry())) << b->objectName().toStdString() << " is cut by the strip's end";
            // geometry() is relative to the direct parent. The button sits in the strip and the
            // status in the footer, so the button's rectangle is mapped into footer coordinates
            // before the two are compared.
            EXPECT_FALSE(QRect(b->mapTo(footer, QPoint(0, 0)), b->size()).intersects(status->geometry())) << b->objectName().toStdString() << " is under the status";
        }
        EXPECT_TRUE(footer->rect().contains(strip->geometry())) << "the strip is cut";
        EXPECT_FALSE(strip->geometry().intersects(status->geometry())) << "the status control covers the strip";
        EXPECT_TRUE(footer->rect().contains(status->geometry())) << "the status control is cut";
        EXPECT_TRUE(card->rect().contains(QRect(footer->mapTo(card, QPoint(0, 0)), footer->size()))) << "the footer reaches past the card";
        // As the two rectangles don't intersect, a status that starts above the strip's last pixel
        // row must share its line. For a strip at y 0 with height 30, bottom() is 29, so a status
        // placed under it starts at 30 or later and isn't beside.
        const bool beside = status->geometry().top() < strip->geometry().bottom();
        EXPECT_EQ(beside, statusBeside);
    };

    CardWindow w(390);
    auto runs = std::make_shared<int>(0);
    Card::Props all = props();
    // One callable goes into eight slots, which gives eight buttons. What matters here is that a
    // slot is set, as that makes its button appear; the count of runs is never read.
    all.onCall = all.onWhatsApp = all.onPdfView = all.onJobsheetPrint = all.onPdfShare = all.onHistory = all.onActivity = all.onEmail =
        counting(runs);
    {
        SCOPED_TRACE("eight actions");
        check(w.add(all), 8, false);
    }
    Card::Props few = props();
    few.onCall = few.onWhatsApp = counting(runs);
    {
        SCOPED_TRACE("two actions");
        check(w.add(few), 2, true);
    }

    CardWindow wide(1280);
    // The eight actions plus delete and one custom action make the ten buttons counted at the end.
    Card::Props ten = all;
    ten.onDelete = counting(runs);
    ten.options.customActionButtons = QList<JobsheetActionButton>{{QStringLiteral("delete"), Qt::red, [runs] { return countRun(runs); }}};
    Card* row = wide.add(ten);
    ASSERT_EQ(row->layout(), AllCustomCardState::Layout::TableRow);
    auto* name = shown<QWidget>(row, QStringLiteral("nameColumn"));
    auto* strip = shown<QWidget>(row, QStringLiteral("actionStrip"));
    ASSERT_TRUE(name && strip);
    const QRect stripInName(strip->mapTo(name, QPoint(0, 0)), strip->size());
    EXPECT_TRUE(name->rect().contains(stripInName)) << "the strip reaches past its column";
    int lines = 0;
    for (ActionIconButton* b : strip->findChildren<ActionIconButton*>()) {
        EXPECT_TRUE(strip->rect().contains(b->geometry())) << b->objectName().toStdString() << " is cut";
        lines = std::max(lines, b->y() / AllCustomCardState::kButtonSize + 1);
    }
    EXPECT_EQ(strip->findChildren<ActionIconButton*>().size(), 10);
    EXPECT_GE(lines, 2) << "ten buttons fit the name column on one line";
}

// hideStatusBanner takes away the banner only. The dashed border depends on the draft mark alone,
// so it stays on the second card and is missing on the third, which is no draft.
TEST(AllCustomCardNarrow, DraftFrameAndBanner)
{
    CardWindow w(390);
    Row row;
    row.draft = QStringLiteral("draft");
    Card* withBanner = w.add(props(row));
    EXPECT_NE(shown<QWidget>(withBanner, "dashedBorder"), nullptr);
    EXPECT_NE(shown<QWidget>(withBanner, "draftBanner"), nullptr);
    Card::Props p = props(row);
    p.options.hideStatusBanner = true;
    Card* noBanner = w.add(p);
    EXPECT_NE(shown<QWidget>(noBanner, "dashedBorder"), nullptr);
    EXPECT_EQ(shown<QWidget>(noBanner, "draftBanner"), nullptr);
    EXPECT_EQ(shown<QWidget>(w.add(props()), "dashedBorder"), nullptr);
}

// The PUC entry is listed second but is due on 1 March, before the insurance on 15 August, so it
// takes the header along with its type as label. Both entries still get their own expiry line
// below.
TEST(AllCustomCardNarrow, EarliestExpiryInTheHeader)
{
    CardWindow w(390);
    Row row;
    row.expiries = {{{"type", "Insurance"}, {"date", "15-08-2025"}, {"days", "120 days"}}, {{"type", "PUC"}, {"date", "01-03-2025"}, {"days", "5 days"}}};
    Card::Props p = props(row);
    p.getUpcomingExpiryStatus = expiriesOf;
    p.options.preferExpiryInHeader = true;
    Card* card = w.add(p);
    EXPECT_EQ(headerValue(card), "01-03-2025");
    EXPECT_EQ(shown<QLabel>(card, "headerLabel")->text(), "PUC");
    EXPECT_EQ(card->findChildren<LineClampLabel*>("expiryLine").size(), 2);

    // "soon" can't be read as a date, so no earliest entry exists. Although the header prefers
    // expiries, it falls back to the amount and its usual label.
    Row unreadable;
    unreadable.expiries = {{{"type", "PUC"}, {"date", "soon"}}};
    Card::Props q = props(unreadable);
    q.getUpcomingExpiryStatus = expiriesOf;
    q.options.preferExpiryInHeader = true;
    Card* amount = w.add(q);
    EXPECT_EQ(headerValue(amount), "₹2500");
    EXPECT_EQ(shown<QLabel>(amount, "headerLabel")->text(), "Bill Amount");
}

// The amount field of a customer row holds vehicle parts divided by bars. They are split, trimmed
// (note the blank before "Maruti") and joined with dots, with no currency symbol and no label.
// Apart from the amount, emptySubtitleMessage is the only setting changed from the defaults.
TEST(AllCustomCardNarrow, CustomerCardsShowTheirVehicleSummaryAsNoMoney)
{
    CardWindow w(390);
    Row row;
    row.amount = QStringLiteral("GJ01AB1234|Swift| Maruti");
    Card::Props p = props(row);
    p.options.emptySubtitleMessage = QStringLiteral("No Location Info");
    Card* card = w.add(p);
    EXPECT_EQ(headerValue(card), "GJ01AB1234 · Swift · Maruti");
    EXPECT_EQ(shown<QLabel>(card, "headerLabel"), nullptr);
}

TEST(AllCustomCardNarrow, ReminderLine)
{
    CardWindow w(390);
    Row row;
    // An empty due text and a distance of 0 both count as nothing to show, so the whole line is
    // left out although both callbacks are set.
    row.due = QString();
    row.km = 0;
    Card::Props p = props(row);
    p.getDaysUntilReminder = [](const Row& r) { return r.due; };
    p.getNextReminderKm = [](const Row& r) { return r.km; };
    EXPECT_EQ(shown<QWidget>(w.add(p), "reminderInfo"), nullptr);
    row.due = QStringLiteral("12");
    row.km = 5000;
    p.item = row;
    Card* both = w.add(p);
    QStringList texts;
    for (auto* t : shown<QWidget>(both, "reminderInfo")->findChildren<QLabel*>())
        texts << t->text();
    // The line is made of several labels. Joining them without a separator checks their order and
    // shows that the dot and the blanks around it belong to the labels themselves.
    EXPECT_EQ(texts.join(QString()), "Due Days: 12  •  KM: 5000");
}

// ---- desktop row

TEST(AllCustomCardDesktop, ColumnsByRowKind)
{
    CardWindow w(1280);
    Card* job = w.add(props());
    EXPECT_EQ(job->layout(), AllCustomCardState::Layout::TableRow);
    EXPECT_EQ(shownText(job, "numberText"), "#101");
    EXPECT_EQ(QString::fromLatin1(job->columns().kind), "job card");
    Card::Props noNumber = props();
    // Hiding the number drops its whole column, not just the text, and the other columns stay.
    noNumber.options.hideJobCardNo = true;
    Card* hidden = w.add(noNumber);
    EXPECT_EQ(shown<QWidget>(hidden, "numberColumn"), nullptr);
    EXPECT_NE(shown<QWidget>(hidden, "columnC"), nullptr);

    Card::Props order = props();
    // Both flags are set on purpose: order wins over payment. The next row adds a reminder
    // callback to an order row, and there reminder wins over order.
    order.options.isOrderRow = true;
    order.options.isPaymentRow = true;
    EXPECT_EQ(QString::fromLatin1(w.add(order)->columns().kind), "order");
    Card::Props reminder = props();
    reminder.options.isOrderRow = true;
    // The callback returns no value. That it is set at all decides the row kind, while its empty
    // result only turns the cell into a dash.
    reminder.getDaysUntilReminder = [](const Row&) { return std::optional<QString>(); };
    Card* r = w.add(reminder);
    EXPECT_EQ(QString::fromLatin1(r->columns().kind), "reminder");
    EXPECT_EQ(shownText(shown<QWidget>(r, "reminderDueInfo"), "emptyCell"), "—");

    EXPECT_EQ(shownText(job, "timeFirst"), "12-03-2025");
    EXPECT_EQ(shownText(job, "timeRest"), "10:30 AM");
    EXPECT_EQ(shownText(job, "phoneLine"), "+91 9876543210");
    EXPECT_EQ(shownText(job, "detailText"), "Swift · VXI · Maruti");
}

TEST(AllCustomCardDesktop, CustomerRowsShowVehicleSummaryAndGrade)
{
    CardWindow w(1280);
    Row row;
    // On a desktop row the first part stands alone and the rest follows with the third part before
    // the second, "P3 · P2". The narrow card keeps the written order.
    row.amount = QStringLiteral("P1|P2|P3");
    // On customer rows the employee field carries the grade, here a lower case "b" that is shown
    // as "B — Standard". The second row has its name callback cleared and becomes a plain
    // customer.
    row.employee = QStringLiteral("b");
    Card::Props p = props(row);
    p.options.emptySubtitleMessage = QStringLiteral("No Location Info");
    Card* graded = w.add(p);
    EXPECT_EQ(QString::fromLatin1(graded->columns().kind), "graded customer");
    EXPECT_EQ(shownText(graded, "vehicleSummaryFirst"), "P1");
    EXPECT_EQ(shownText(graded, "vehicleSummaryRest"), "P3 · P2");
    EXPECT_EQ(shown<QLabel>(graded, "gradeText")->text(), "B — Standard");
    EXPECT_EQ(shownText(graded, "primaryText"), "GJ01AB1234");

    Row empty;
    empty.amount = QString();
    Card::Props q = props(empty);
    q.options.emptySubtitleMessage = QStringLiteral("No Location Info");
    q.getAssignedEmployeeName = {};
    Card* plain = w.add(q);
    EXPECT_EQ(QString::fromLatin1(plain->columns().kind), "customer");
    EXPECT_EQ(shownText(plain, "noVehicle"), "No Vehicle");
}

// Follows targetRowFill() through its sources: stripes by index, then selection, hover and draft.
// The props of each row are kept in `made` so that the same rows can be set up again once a
// controller exists.
TEST(AllCustomCardDesktop, FillsForSelectionHoverDraftAndStripes)
{
    CardWindow w(1280);
    QList<Card*> rows;
    QList<Card::Props> made;
    for (int i = 0; i < 6; ++i) {
        Card::Props p = props();
        p.options.index = i;
        made << p;
        rows << w.add(p);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rows[i]->targetRowFill(), AppColors::color(i % 2 ? 0xFFF9FAFB : 0xFFFFFFFF)) << i;

    // The lookup controller's selected row, followed while the rows are shown.
    auto* lists = bx::put(new CustomListController);
    // The rows were built before the controller was registered. Setting their props again makes
    // them look it up and follow its selected index from then on.
    for (int i = 0; i < 6; ++i)
        rows[i]->setProps(made[i]);
    lists->selectedTableRowIndex.set(2);
    CardWindow::settle();
    EXPECT_EQ(rows[2]->targetRowFill(), AppColors::color(0xFFEEF2FF));
    lists->selectedTableRowIndex.set(3);
    CardWindow::settle();
    EXPECT_EQ(rows[3]->targetRowFill(), AppColors::color(0xFFEEF2FF));
    // Losing the selection returns a row to its stripe: index 2 is even, so it is white again.
    EXPECT_EQ(rows[2]->targetRowFill(), AppColors::color(0xFFFFFFFF));
    // The mouse over another row leaves the selection where it is.
    QTest::mouseMove(w.windowHandle(), rows[4]->mapTo(&w, rows[4]->rect().center()));
    CardWindow::settle();
    EXPECT_TRUE(rows[4]->isHovered());
    EXPECT_EQ(rows[4]->targetRowFill(), AppColors::color(0xFFF0F4FF));
    EXPECT_EQ(rows[3]->targetRowFill(), AppColors::color(0xFFEEF2FF));

    // An open shared home decides instead, for its current tab.
    {
        GenericHomeState home;
        // The rows have to look for their selection source once more, now that a home is open. The
        // block ends the home's life before the list controller is removed.
        for (int i = 0; i < 6; ++i)
            rows[i]->setProps(made[i]);
        home.currentTab.set(1);
        // Maps a tab to its selected row: tab 0 to row 2, tab 1 to row 5. With tab 1 current row 5
        // is filled, and row 3 is not, although the list controller still holds 3.
        home.selectedRows.set({{0, 2}, {1, 5}});
        CardWindow::settle();
        EXPECT_EQ(rows[5]->targetRowFill(), AppColors::color(0xFFEEF2FF));
        EXPECT_NE(rows[3]->targetRowFill(), AppColors::color(0xFFEEF2FF));
        home.currentTab.set(0);
        CardWindow::settle();
        EXPECT_EQ(rows[2]->targetRowFill(), AppColors::color(0xFFEEF2FF));
    }
    // Takes the selection out of the registry so that neither the draft row below nor a later test
    // picks it up.
    bx::remove<CustomListController>();

    Row draft;
    draft.draft = QStringLiteral("draft");
    Card::Props d = props(draft);
    // Index 1 would give the grey stripe, so the amber fill shows that draft beats the stripe. The
    // hover at the end then beats the draft.
    d.options.index = 1;
    Card* draftRow = w.add(d);
    EXPECT_EQ(draftRow->targetRowFill(), AppColors::color(0xFFFFFBEB));
    EXPECT_NE(shown<QWidget>(draftRow, "draftBanner"), nullptr);
    QTest::mouseMove(w.windowHandle(), draftRow->mapTo(&w, draftRow->rect().center()));
    CardWindow::settle();
    EXPECT_EQ(draftRow->targetRowFill(), AppColors::color(0xFFF0F4FF));
}

// The tap lands 40 pixels from the right edge, away from the name column, to show that the whole
// row reacts. Return on the focused row runs the same callback, which brings the count from 1 to
// 2.
TEST(AllCustomCardDesktop, RowTapAnywhereRunsOnTap)
{
    CardWindow w(1280);
    auto taps = std::make_shared<int>(0);
    Card::Props p = props();
    p.onTap = counting(taps);
    Card* row = w.add(p);
    tap(row, QPoint(row->width() - 40, row->height() / 2));
    EXPECT_EQ(*taps, 1);
    EXPECT_EQ(row->cursor().shape(), Qt::PointingHandCursor);
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_EQ(*taps, 2);
    EXPECT_TRUE(row->isFocused());
}

// Only the three callbacks that are set become menu entries, in a fixed order with delete last.
// choose() takes the entry's key, "view", and not the label "View PDF".
TEST(AllCustomCardDesktop, CompactCardBetween760And879)
{
    CardWindow w(800);
    auto runs = std::make_shared<int>(0);
    Card::Props p = props();
    p.onPdfView = counting(runs);
    p.onHistory = counting(runs);
    p.onDelete = counting(runs);
    Card* card = w.add(p);
    EXPECT_EQ(card->layout(), AllCustomCardState::Layout::Compact);
    auto* menu = shown<GenericActionMenu>(card, "genericActionMenu");
    ASSERT_NE(menu, nullptr);
    QStringList labels;
    for (const auto& e : menu->entries())
        labels << e.label;
    EXPECT_EQ(labels, (QStringList{"View PDF", "History", "Delete"}));
    EXPECT_EQ(menu->toolTip(), "Actions");
    EXPECT_TRUE(menu->choose(QStringLiteral("view")));
    CardWindow::settle();
    EXPECT_EQ(*runs, 1);
    // Crossing the breakpoints rebuilds the layout.
    w.resize(1280, 900);
    // The same card object lives through both resizes and only its layout changes. The menu
    // pointer belongs to the compact layout, so it must not be used past this point.
    CardWindow::settle();
    EXPECT_EQ(card->layout(), AllCustomCardState::Layout::TableRow);
    w.resize(500, 900);
    CardWindow::settle();
    EXPECT_EQ(card->layout(), AllCustomCardState::Layout::Narrow);
}
