/*
 * Drives the app's dialogs with mouse clicks and key presses on a sample window and checks what
 * they show and what their launcher calls complete with. A test opens a dialog through
 * AppDialogHelper, keeps the awaited result in a shared optional through capture, acts on children
 * looked up by object name, and then reads that optional, which stays empty while the dialog is
 * open. Time comes from the fixture's manual clock, so the launcher's lock runs out only when a
 * test advances it. The last test needs no window and runs a table of phone and code pairs through
 * a plain function.
 */
#include "feedback_test_support.h"

#include "app/widget/dialog/custom_action_dialog.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/dialog/dialog_card.h"
#include "app/widget/dialog/garage_activities_contact.h"
#include "app/widget/dialog/info_popup_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/toast/status_icon.h"
#include "platform/state/rx.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

using namespace feedback_test;

namespace {

// The lookup and screenshot helpers use the fixture's window without a null check, so a test has
// to call showWindow before either of them.
class DialogsTest : public FeedbackTest {
protected:
    template<typename T = QWidget>
    T* find(const char* name) const
    {
        // A widget waiting for its deferred delete is still a child of the window. Flushing first
        // keeps a dialog that was just closed from being found again.
        flushDeletes();
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        // A hidden widget counts as missing, so a nullptr check passes both when the child was not
        // created and when it is merely hidden. Use findChild directly to reach a widget that may
        // be hidden.
        return w && w->isVisible() ? w : nullptr;
    }
    void shoot(const QString& name) { EXPECT_FALSE(bx::test::saveScreenshot(window.get(), "widget_feedback/" + name).isEmpty()); }

    // Returned by value, so a test can change its own copy without touching the others. No
    // callbacks and no busy flags are set here; tests add the ones they are about.
    static CustomLogoutDialog::Fields signOut()
    {
        return {.title = QStringLiteral("Logout"),
                .message = QStringLiteral("Are you sure you want to logout from your account?"),
                .icon = statusIcon(StatusIcon::ErrorFilled, Qt::white),
                .accentColor = AppColors::color(AppColors::red700),
                .confirmText = QStringLiteral("Logout"),
                .cancelText = QStringLiteral("Cancel")};
    }

    // A packaged-looking picture for the action dialog.
    static QString picturePath()
    {
        // The file name is fixed, so a repeated call overwrites the same picture instead of piling
        // up files in the temp directory.
        const QString path = QDir::temp().absoluteFilePath(QStringLiteral("bx_action_dialog_picture.png"));
        QPixmap pm(160, 160);
        // A new pixmap starts with undefined pixels, so it has to be filled before anything is
        // drawn on it.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(AppColors::color(AppColors::blue100));
        p.setPen(Qt::NoPen);
        p.drawEllipse(0, 0, 160, 160);
        p.setBrush(AppColors::color(AppColors::primaryColor));
        p.drawEllipse(55, 30, 50, 50);
        p.drawRoundedRect(35, 90, 90, 60, 30, 30);
        // Painting has to end before the save, because the painter would otherwise stay active on
        // the pixmap until the function returns.
        p.end();
        pm.save(path);
        return path;
    }
};

} // namespace

TEST_F(DialogsTest, YesNoDialogDefaultsToYesAndNoAndClosesWithTrueOrFalse)
{
    showWindow();
    // Each answer needs a dialog of its own, since the click closes it. The first round clicks
    // confirm and expects true, the second clicks cancel and expects false.
    for (const bool yes : {true, false}) {
        auto result = capture(AppDialogHelper::getDialog(new YesNoDialog(QStringLiteral("Delete Vehicle"),
                                                                         QStringLiteral("Are you sure you want to delete this vehicle?"))));
        auto* confirm = find<QAbstractButton>("dialogConfirmButton");
        auto* cancel = find<QAbstractButton>("dialogCancelButton");
        ASSERT_TRUE(confirm && cancel);
        EXPECT_EQ(confirm->text(), "Yes");
        EXPECT_EQ(cancel->text(), "No");
        EXPECT_EQ(find<QLabel>("dialogTitle")->text(), "Delete Vehicle");
        EXPECT_GT(confirm->x(), cancel->x()) << "cancel first, then confirm";
        EXPECT_EQ(confirm->width(), cancel->width()) << "they share the row";
        QTest::mouseClick(yes ? confirm : cancel, Qt::LeftButton);
        ASSERT_TRUE(result->has_value());
        // The first star reaches the optional behind the shared pointer and the second the
        // QVariant inside it. The has_value check above must come first, as reading an empty
        // optional is undefined.
        EXPECT_EQ(**result, QVariant(yes));
        EXPECT_EQ(find("yesNoDialog"), nullptr);
        // The launcher's lock from this round has to run out before the next round opens its
        // dialog.
        advance(AppDialogHelper::kLockReleaseMs);
    }
    // This dialog is left open on purpose; the fixture's TearDown closes it.
    auto custom = capture(AppDialogHelper::getDialog(new YesNoDialog(QStringLiteral("Delete Vehicle"), QStringLiteral("Sure?"),
                                                                     QStringLiteral("Delete"), QStringLiteral("Cancel"))));
    EXPECT_EQ(find<QAbstractButton>("dialogConfirmButton")->text(), "Delete");
    EXPECT_EQ(find<QAbstractButton>("dialogCancelButton")->text(), "Cancel");
}

TEST_F(DialogsTest, WithoutOnCancelTheCancelButtonClosesWithNoValue)
{
    showWindow();
    int confirmed = 0;
    auto fields = signOut();
    // The callback only counts and does not close the dialog, and onCancel stays unset. That
    // difference is what the two clicks below tell apart.
    fields.onConfirm = [&] { ++confirmed; };
    auto result = capture(AppDialogHelper::getDialog(new CustomLogoutDialog(fields)));
    QTest::mouseClick(find<QAbstractButton>("dialogConfirmButton"), Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(result->has_value()) << "the dialog closes only when its actions say so";
    QTest::mouseClick(find<QAbstractButton>("dialogCancelButton"), Qt::LeftButton);
    ASSERT_TRUE(result->has_value());
    // The optional now holds a QVariant, but an invalid one: the dialog closed without an answer.
    // An empty optional would mean that it is still open.
    EXPECT_FALSE((*result)->isValid());
}

TEST_F(DialogsTest, ANoticeWithoutCancelHasOneButtonFillingTheRow)
{
    showWindow();
    auto fields = signOut();
    fields.showCancel = false;
    fields.title = QStringLiteral("Subscription expired");
    auto dialog = capture(AppDialogHelper::getDialog(new CustomLogoutDialog(fields)));
    auto* card = find("customLogoutDialog");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(find("dialogCancelButton"), nullptr);
    auto* confirm = find<QAbstractButton>("dialogConfirmButton");
    // With no cancel button the confirm button takes the card's full width less 48, so no gap is
    // left where the other one would be.
    EXPECT_EQ(confirm->width(), card->width() - 48);
}

TEST_F(DialogsTest, ContentTallerThanTheWindowScrollsInsideTheCard)
{
    showWindow(QSize(390, 300));
    auto fields = signOut();
    // Five repeats make the text too tall for the low window, which forces the card to its height
    // limit and the content to scroll.
    fields.message = QStringLiteral("All job cards, invoices and payments of this branch will be removed. ").repeated(5);
    auto dialog = capture(AppDialogHelper::getDialog(new CustomLogoutDialog(fields)));
    auto* card = window->findChild<DialogCard*>();
    EXPECT_EQ(card->height(), window->height() - 48); // the page keeps the window a little taller
    auto* scroll = card->findChild<QScrollArea*>("dialogScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // Lets pending show and layout events run, so the scroll bar's visibility is settled before it
    // is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << scroll->verticalScrollBarPolicy();
    shoot("dialog_logout_scrolling_390");
    window->resize(390, 800);
    // heightForWidth is the height the card wants at its present width. Being exactly that tall
    // means nothing is cut off, so the scroll range must drop to 0.
    EXPECT_EQ(card->height(), card->heightForWidth(card->width())) << "all of it fits again";
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

TEST_F(DialogsTest, BusyButtonsAreDisabledAndShowTheSpinner)
{
    showWindow();
    // The test keeps its own pointers to these flags, so the set calls further down drive the
    // buttons of the dialog that is already open.
    auto confirmBusy = std::make_shared<bx::Rx<bool>>(true);
    auto cancelBusy = std::make_shared<bx::Rx<bool>>(false);
    int confirmed = 0, cancelled = 0;
    auto fields = signOut();
    fields.onConfirm = [&] { ++confirmed; };
    fields.onCancel = [&] { ++cancelled; };
    fields.confirmBusy = confirmBusy;
    fields.cancelBusy = cancelBusy;
    auto dialog = capture(AppDialogHelper::getDialog(new CustomLogoutDialog(fields)));
    auto* confirm = find<DialogButton>("dialogConfirmButton");
    auto* cancel = find<DialogButton>("dialogCancelButton");
    EXPECT_TRUE(confirm->isBusy());
    EXPECT_FALSE(confirm->isEnabled());
    // Looked up with findChild and not find, because the spinner exists even while hidden and find
    // would return nullptr for it. The cancel button's hidden spinner is read the same way below.
    auto* spinner = confirm->findChild<QWidget*>("scrollToLoadSpinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_FALSE(cancel->findChild<QWidget*>("scrollToLoadSpinner")->isVisible());
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(confirmed, 0);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancelled, 1) << "cancel stays usable";
    shoot("dialog_logout_busy_1280");

    // A flag changed while the dialog is open has to reach its button at once, with no clock step
    // in between. The cancel count therefore stays at 1 after the next click.
    cancelBusy->set(true);
    EXPECT_FALSE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancelled, 1);
    confirmBusy->set(false);
    cancelBusy->set(false);
    EXPECT_FALSE(confirm->isBusy());
    EXPECT_FALSE(spinner->isVisible()) << "the label is back";
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(DialogsTest, TheActionDialogLeadsOutOnlyThroughItsAction)
{
    showWindow();
    int actions = 0;
    // Filled in only after the dialog is open. The action captures it by reference, so it reads
    // the value present when the button fires. As a QPointer it becomes null if the dialog is
    // deleted.
    QPointer<QWidget> dialog;
    auto result = capture(AppDialogHelper::getDialog(new CustomActionDialog(QStringLiteral("Complete your profile to continue"),
                                                                            QStringLiteral("Add Profile"), [&] {
                                                                                ++actions;
                                                                                AppDialogHelper::close(dialog, true);
                                                                            }, picturePath()),
                                                     false));
    dialog = find("customActionDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(find("dialogImage")->height(), 120);
    QTest::keyClick(find("dialogActionButton"), Qt::Key_Escape);
    // True means the back request was taken, not that something closed: the result is still empty
    // afterwards.
    EXPECT_TRUE(AppDialogHelper::maybePop());
    // A point in the corner of the barrier lies well outside the card, so this is a tap beside the
    // dialog.
    QTest::mouseClick(find("dialogBarrier"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(result->has_value()) << "back, Escape and a tap beside it leave it open";
    EXPECT_EQ(find<QAbstractButton>("dialogActionButton")->text(), "Add Profile");
    shoot("dialog_action_1280");

    // The key goes to the dialog itself and not to the button, so Return has to run the action
    // from there, and exactly once.
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_EQ(actions, 1);
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, QVariant(true));
}

TEST_F(DialogsTest, InfoPopupOpensACardPointingAtItsIconAndATapClosesIt)
{
    showWindow();
    QWidget* page = window->navigator->currentPage();
    QWidget* icon = InfoPopupHelper::createInfoPopup(QStringLiteral("The GSTIN is printed on every invoice of this branch."),
                                                     AppColors::color(AppColors::grey600), QStringLiteral("GSTIN"), 18, page);
    icon->move(200, 400);
    // A child created after its parent was shown starts hidden, so it needs its own show. It is
    // also outside the page's layout, which is why it is placed by hand.
    icon->show();
    QTest::mouseClick(icon, Qt::LeftButton);
    auto* card = find("infoPopupCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(find<QLabel>("infoPopupTitle")->text(), "GSTIN");
    EXPECT_LE(card->width(), 300);
    // The icon's position is relative to the page, so it is mapped into window coordinates before
    // it is compared with the card.
    const QRect iconBox(icon->mapTo(window.get(), QPoint(0, 0)), icon->size());
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge. A
    // card at y 300 with height 50 has bottom 349 and ends at 350; the arrow then fills the space
    // down to the icon's top.
    EXPECT_EQ(card->geometry().bottom() + 1 + InfoPopupHelper::kArrowHeight, iconBox.top()) << "above the icon, arrow pointing down";
    EXPECT_LE(card->x(), iconBox.center().x());
    EXPECT_GE(card->geometry().right(), iconBox.center().x());
    // The popup does not count as an open dialog for the launcher.
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    shoot("info_popup_1280");
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(find("infoPopup"), nullptr);
}

TEST_F(DialogsTest, ScreenshotsOfEachDialogAtDesktopAndNarrowWidth)
{
    const QString picture = picturePath();
    // make builds a new widget on each call, because every shot is taken at two sizes and the
    // dialog is closed after each.
    struct Shot {
        const char* name;
        std::function<QWidget*()> make;
    };
    const std::vector<Shot> shots{
        {"logout", [] {
             auto fields = signOut();
             fields.showCancel = true;
             return new CustomLogoutDialog(fields);
         }},
        {"yes_no", [] { return new YesNoDialog(QStringLiteral("Delete Vehicle"), QStringLiteral("Are you sure you want to delete this vehicle?"),
                                               QStringLiteral("Delete"), QStringLiteral("Cancel")); }},
        {"notice", [] {
             auto fields = signOut();
             fields.title = QStringLiteral("Permission Denied");
             fields.message = QStringLiteral("You do not have permission to add customers. Please contact the garage owner.");
             fields.icon = statusIcon(StatusIcon::InfoOutlined, Qt::white);
             fields.accentColor = AppColors::color(AppColors::orange700);
             fields.confirmText = QStringLiteral("OK");
             fields.showCancel = false;
             auto* note = new QLineEdit;
             note->setPlaceholderText(QStringLiteral("Reason (optional)"));
             note->setMinimumHeight(44);
             fields.extraContent = note;
             return new CustomLogoutDialog(fields);
         }},
        {"action", [picture] { return new CustomActionDialog(QStringLiteral("Complete your profile to continue"), QStringLiteral("Add Profile"), [] {},
                                                             picture); }},
    };
    for (const QSize size : {QSize(1280, 800), QSize(390, 760)}) {
        // Replaces the previous window, so pointers into the old one must not be kept across
        // sizes.
        showWindow(size);
        for (const Shot& s : shots) {
            SCOPED_TRACE(s.name);
            auto result = capture(AppDialogHelper::getDialog(s.make()));
            auto* card = window->findChild<DialogCard*>();
            ASSERT_NE(card, nullptr);
            // The card is 500 wide in a window wider than 768 and otherwise 80 narrower than the
            // window. For 1280 that gives 500, for 390 it gives 310.
            EXPECT_EQ(card->width(), size.width() > 768 ? 500 : size.width() - 80);
            EXPECT_LE(card->height(), size.height());
            shoot(QStringLiteral("dialog_%1_%2").arg(s.name).arg(size.width()));
            // Closing through the tracker works for every kind of dialog in the list, whatever its
            // buttons do. The step after it lets the launcher's lock run out before the next shot.
            bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
            advance(100);
        }
    }
}

TEST(GarageActivitiesContact, PartnerFirstThenBusinessWithTheDefaultCode)
{
    using C = GarageActivitiesContact;
    const std::optional<QString> none;
    struct Case {
        const char* what;
        std::optional<QString> partnerPhone, partnerCode, businessPhone, businessCode;
        std::optional<C> expected;
    };
    // A partner phone that is present is used even when empty; the business phone counts only
    // without one. A code in front of a blank in the number beats the partner code, then comes the
    // business code, then +91. "+1 555 0100" splits into three parts, the first is the code, the
    // second the number, and the rest is dropped.
    const std::vector<Case> cases{
        {"partner", "9876543210", "+971", "0221234567", "+91", C{"+971", "9876543210"}},
        {"partner without code takes the business code", "9876543210", none, "0221234567", "+44", C{"+44", "9876543210"}},
        {"no partner, no business code", none, none, "0221234567", none, C{"+91", "0221234567"}},
        {"code written in the number wins", "+971 501234567", "+91", none, none, C{"+971", "501234567"}},
        {"only the first two parts count", "+1 555 0100", none, none, none, C{"+1", "555"}},
        {"a plus without a blank is kept", "+919876543210", "+91", none, none, C{"+91", "+919876543210"}},
        {"runs of blanks", "+971  501234567", none, none, none, C{"+971", "501234567"}},
        {"an empty partner number hides the business one", "", none, "0221234567", "+91", std::nullopt},
        {"neither phone", none, none, none, "+91", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveGarageActivitiesContact(c.partnerPhone, c.partnerCode, c.businessPhone, c.businessCode), c.expected) << c.what;
}
