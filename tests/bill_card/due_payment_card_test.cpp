// The due-payment card: its form marks when it opens, the checks of a submit, the two date
// texts, the note handed on as none and the billing-date line.

#include "app/widget/cards/payment/due_payment_card.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/customer_picker/customer_picker_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace customer_picker_test;

namespace {

// The row type the card template is instantiated with. It has to stay an aggregate with billing
// declared before due, because the date-line test builds rows with designated initialisers in that
// order. The defaults give a row with both dates, so show(width) alone draws the full line.
struct DueRow {
    QString id = QStringLiteral("J-17");
    std::optional<QString> billing = QStringLiteral("12-02-2025");
    std::optional<QString> due = QStringLiteral("35");
    bool operator==(const DueRow&) const = default;
};

using Card = DuePaymentCard<DueRow>;

// One record per onSubmitPayment call, so the size of the list counts the sends and a refused
// submit is seen as an empty list.
struct Submitted {
    QString id, amount, method, date;
    std::optional<QString> note;
};

class DuePaymentCardTest : public CustomerPickerTest {
protected:
    void TearDown() override
    {
        // The window goes before the rest, since its card holds raw pointers to the fixture's
        // controllers and its callbacks capture this. Flushing the deferred deletes next ends
        // widgets that were only marked for deletion while those members still exist.
        window.reset();
        feature_test::flushDeletes();
        CustomerPickerTest::TearDown();
    }

    // Builds a card in a fresh window. A second call replaces the window, so the card returned by
    // the first call is dead from then on. The open id, method, date and texts live in the fixture
    // and carry over from one card to the next.
    Card* show(int width, DueRow row = {})
    {
        window = std::make_unique<feature_test::ScreenHost>(QSize(width, 900));
        Card* made = nullptr;
        window->push([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            // The pointer leaves the builder through a reference to a local of show(), so the
            // builder has to run before show() returns.
            made = new Card(props(row), page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        QCoreApplication::processEvents();
        return made;
    }

    // Plays the card's owner: the callbacks read and write the fixture's members, which lets a
    // test see what the card asked for and change what the card is given.
    Card::Props props(DueRow row)
    {
        Card::Props p;
        p.item = std::move(row);
        p.getId = [](const DueRow& r) { return r.id; };
        p.getVehicleNumber = [](const DueRow&) { return std::optional<QString>(QStringLiteral("GJ05AB1234")); };
        p.getVehicleName = [](const DueRow&) { return std::optional<QString>(QStringLiteral("Swift")); };
        p.getVehicleVariant = [](const DueRow&) { return std::optional<QString>(QStringLiteral("VXI")); };
        p.getVehicleBrand = [](const DueRow&) { return std::optional<QString>(QStringLiteral("Maruti")); };
        p.getOwnerName = [](const DueRow&) { return std::optional<QString>(QStringLiteral("Ravi Patel")); };
        p.getBillingDate = [](const DueRow& r) { return r.billing; };
        p.getDueDays = [](const DueRow& r) { return r.due; };
        p.getDueAmount = [](const DueRow&) { return std::optional<QString>(QStringLiteral("1250.50")); };
        p.onCall = [](const DueRow&) { return bx::finishedTask(); };
        // One id serves the whole fixture, so a card counts as open when that id is its own. An
        // empty string means no open form, which is why a row needs a non-empty id.
        p.isPaymentFormOpen = [this](const QString& id) { return openId() == id; };
        // Pressing with nothing open turns the empty id into "J-17"; pressing again finds its own
        // id there and puts the empty string back.
        p.togglePaymentForm = [this](const QString& id) { openId.set(openId.peek() == id ? QString() : id); };
        // Both controllers are borrowed by address, so they have to outlive the card.
        p.paymentAmountController = &amount;
        p.paymentNoteController = &note;
        p.selectedPaymentMethod = method;
        p.paymentDate = date;
        p.paymentDateText = dateText;
        // Answers with a task that is already finished, so submit() can be run to its end without
        // an event from outside.
        p.onSubmitPayment = [this](QString id, QString a, QString m, QString d, std::optional<QString> n) {
            submitted.push_back({id, a, m, d, n});
            return bx::finishedTask();
        };
        // Builds a plain form out of the values as they are at this moment. The labels do not
        // follow later changes by themselves; a new text shows only when the card calls the
        // builder again, and lastArgs then holds the newer arguments.
        p.paymentFormBuilder = [this](const DueRow&, const DuePaymentFormArgs& args) -> QWidget* {
            lastArgs = args;
            auto* form = new QWidget;
            auto* column = new QVBoxLayout(form);
            column->addWidget(new BorderTextField({.controller = args.paymentAmountController, .label = QStringLiteral("Amount"),
                                                   .hint = QStringLiteral("0.00"), .isError = args.amountError->peek()}));
            column->addWidget(new BorderTextField({.controller = args.paymentNoteController, .label = QStringLiteral("Note")}));
            auto* methodLabel = new QLabel(args.selectedPaymentMethod.isEmpty() ? QStringLiteral("Payment method: none") : args.selectedPaymentMethod);
            column->addWidget(methodLabel);
            column->addWidget(new QLabel(QStringLiteral("Date: ") + args.paymentDateText));
            // The wrapper is both the returned widget and the one written through shakeKey, so
            // whoever holds the key reaches the same widget that is on screen.
            auto* shake = new ShakeWidget(form);
            *args.shakeKey = shake;
            return shake;
        };
        return p;
    }

    bx::Rx<QString> openId;
    TextEditingController amount, note;
    std::shared_ptr<bx::Rx<QString>> method = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<std::optional<QDateTime>>> date = std::make_shared<bx::Rx<std::optional<QDateTime>>>();
    std::shared_ptr<bx::Rx<QString>> dateText = std::make_shared<bx::Rx<QString>>();
    std::vector<Submitted> submitted;
    DuePaymentFormArgs lastArgs;
    // Declared last so that it is destroyed first, ahead of the controllers and states its card
    // refers to, even where TearDown did not empty it.
    std::unique_ptr<feature_test::ScreenHost> window;
};

// Finds the button by object name and gives null when the card has none, so the first test asserts
// on it before clicking.
QPushButton* formButton(QWidget* card) { return card->findChild<QPushButton*>(QStringLiteral("receivedPaymentButton")); }

} // namespace

TEST_F(DuePaymentCardTest, OpeningTheFormMarksAnEmptyAmountAndMethodAtOnce)
{
    Card* card = show(390);
    ASSERT_NE(formButton(card), nullptr);
    EXPECT_FALSE(formButton(card)->property("formOpen").toBool());
    QTest::mouseClick(formButton(card), Qt::LeftButton);
    EXPECT_EQ(openId.peek(), QStringLiteral("J-17"));
    EXPECT_TRUE(formButton(card)->property("formOpen").toBool());
    EXPECT_EQ(formButton(card)->property("buttonColor").value<QColor>(), QColor(0x10, 0xB9, 0x81));
    EXPECT_TRUE(lastArgs.isOpen);
    EXPECT_TRUE(card->amountError->peek());
    EXPECT_TRUE(card->paymentMethodError->peek());
    EXPECT_FALSE(card->amountSuccess->peek());

    QTest::mouseClick(formButton(card), Qt::LeftButton);
    EXPECT_TRUE(openId.peek().isEmpty());
    EXPECT_FALSE(card->amountError->peek()) << "a closed form clears its marks";
    EXPECT_EQ(formButton(card)->property("buttonColor").value<QColor>(), QColor(0x64, 0x74, 0x8B));
}

TEST_F(DuePaymentCardTest, ASubmitWithoutMethodMarksItAndSendsNothing)
{
    Card* card = show(390);
    QTest::mouseClick(formButton(card), Qt::LeftButton);
    amount.setText(QStringLiteral("500"));
    // The two checks mark their fields independently: 500 passes and gets its success mark
    // although the missing method refuses the submit as a whole.
    EXPECT_FALSE(bx::test::run(card->submit()));
    EXPECT_TRUE(card->paymentMethodError->peek());
    EXPECT_TRUE(card->amountSuccess->peek());
    EXPECT_FALSE(card->amountError->peek());
    EXPECT_TRUE(submitted.empty());
}

TEST_F(DuePaymentCardTest, AmountsThatAreNoPositiveNumberAreRefusedLikeAnEmptyOne)
{
    Card* card = show(390);
    QTest::mouseClick(formButton(card), Qt::LeftButton);
    // The method is chosen first, which leaves the amount as the only reason for each refusal
    // below.
    card->onPaymentMethodChanged(QStringLiteral("Cash"));
    for (const char* text : {"", "abc", "0", "-5", "  "}) {
        amount.setText(QString::fromLatin1(text));
        EXPECT_FALSE(bx::test::run(card->submit())) << text;
        EXPECT_TRUE(card->amountError->peek()) << text;
        EXPECT_TRUE(card->paymentMethodSuccess->peek());
    }
    EXPECT_TRUE(submitted.empty());
    // The outer spaces are dropped, but the text is otherwise sent as typed: " 10.50 " arrives as
    // "10.50", not as 10.5.
    amount.setText(QStringLiteral(" 10.50 "));
    EXPECT_TRUE(bx::test::run(card->submit()));
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].amount, QStringLiteral("10.50"));
}

TEST_F(DuePaymentCardTest, TheDateIsShownWithoutZerosAndSentOnATwelveHourClockAndAnEmptyNoteIsNone)
{
    // The shown text pads neither date nor time, so 14:05 reads "14:5". The server text pads both
    // and turns hour 14 into 02 PM.
    EXPECT_EQ(DuePaymentCardBase::shownDateText(QDateTime(QDate(2025, 3, 9), QTime(14, 5))), QStringLiteral("9/3/2025 14:5"));
    EXPECT_EQ(DuePaymentCardBase::serverDateText(QDateTime(QDate(2025, 3, 9), QTime(14, 5))), QStringLiteral("09-03-2025 02:05 PM"));
    // Noon is the edge of the twelve-hour clock: hour 12 stays 12 and becomes PM, where a plain
    // remainder by 12 would give 00.
    EXPECT_EQ(DuePaymentCardBase::serverDateText(QDateTime(QDate(2025, 3, 9), QTime(12, 30))), QStringLiteral("09-03-2025 12:30 PM"));
    EXPECT_TRUE(DuePaymentCardBase::serverDateText(std::nullopt).isEmpty());

    Card* card = show(390);
    QTest::mouseClick(formButton(card), Qt::LeftButton);
    // Seven minutes past midnight covers the other edge: shown as "0:7", sent as "12:07 AM".
    card->onPaymentDateChanged(QDateTime(QDate(2025, 3, 9), QTime(0, 7)));
    EXPECT_EQ(dateText->peek(), QStringLiteral("9/3/2025 0:7"));
    EXPECT_EQ(lastArgs.paymentDateText, QStringLiteral("9/3/2025 0:7")) << "the form was redrawn with the new text";
    card->onPaymentMethodChanged(QStringLiteral("UPI"));
    amount.setText(QStringLiteral("250"));
    // A note of spaces counts as empty and has to arrive as nullopt, not as an empty string.
    note.setText(QStringLiteral("   "));
    EXPECT_TRUE(bx::test::run(card->submit()));
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].id, QStringLiteral("J-17"));
    EXPECT_EQ(submitted[0].method, QStringLiteral("UPI"));
    EXPECT_EQ(submitted[0].date, QStringLiteral("09-03-2025 12:07 AM"));
    EXPECT_FALSE(submitted[0].note.has_value());
    EXPECT_EQ(openId.peek(), QStringLiteral("J-17")) << "the card leaves closing the form to its owner";
}

TEST_F(DuePaymentCardTest, TheDateLineShowsWhatIsGiven)
{
    Card* onlyDue = show(390, {.billing = std::nullopt, .due = QStringLiteral("4")});
    // Without a billing date its label is left out altogether, while the due days still get
    // theirs.
    EXPECT_EQ(onlyDue->findChild<QLabel*>(QStringLiteral("billingDate")), nullptr);
    ASSERT_NE(onlyDue->findChild<QLabel*>(QStringLiteral("dueDays")), nullptr);
    EXPECT_TRUE(onlyDue->findChild<QLabel*>(QStringLiteral("dueDays"))->text().contains(QStringLiteral("Due Days: ")));

    // With neither value the line's container is missing too, so no empty row is left in the card.
    Card* none = show(390, {.billing = std::nullopt, .due = std::nullopt});
    EXPECT_EQ(none->findChild<QWidget*>(QStringLiteral("billingDateLine")), nullptr);
}

TEST_F(DuePaymentCardTest, ScreenshotsWithTheFormOpen)
{
    for (int width : {1280, 390}) {
        Card* card = show(width);
        QTest::mouseClick(formButton(card), Qt::LeftButton);
        card->onPaymentMethodChanged(QStringLiteral("Cash"));
        // Waits a little past the opening animation, so the picture shows the form at its full
        // height.
        QTest::qWait(DuePaymentCardBase::kAnimationMs + 50);
        EXPECT_FALSE(bx::test::saveScreenshot(window.get(), QStringLiteral("bill_card/due_card_form_open_%1").arg(width)).isEmpty());
        // The id outlives the card. Left at "J-17", it would have the 390 card start open, and the
        // click would close the form instead of opening it.
        openId.set(QString());
    }
}
