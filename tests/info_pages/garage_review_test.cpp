// The reviews screen and GarageReviewController through the fake server: what each card
// offers, search and date filters, adding, editing and deleting replies and reviews.

#include "app/screens/garage/more/review/controller/garage_review_controller.h"
#include "app/screens/garage/more/review/garage_review.h"
#include "app/core/constants.h"
#include "app/core/date_preset_helper.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/web/widgets/web_page_header.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

namespace {

// The height is the same for both sizes, so only the width changes the layout: at 1280 the tests
// find the web page header, at 390 the app bar or, when embedded, neither.
const QSize kReviewDesktop(1280, 800);
const QSize kReviewNarrow(390, 800);

// An answered review, one with a reply but "0", one unanswered without name and rating.
std::string threeReviews()
{
    // Tests address these rows by index, so their order matters: 0 is id 71, 1 is id 72, 2 is id
    // 73. Row 1 alone carries a reply, and row 2 alone leaves out user_name, rating and
    // reply_list.
    return quoted("{'status':1,'message':'ok','total_page':1,'review':["
                  "{'id':71,'message':'Quick service','rating':5,'user_name':'Kiran','time_ago':'3 days ago','replay_add_by_check':'1','reply_list':[]},"
                  "{'id':72,'message':'Fair bill','rating':4,'user_name':'Asha','time_ago':'1 week ago','replay_add_by_check':'0',"
                  "'reply_list':[{'id':5,'garage_name':'Ravi Motors','message':'Thank You','time_ago':'2 days ago'}]},"
                  "{'id':73,'message':'Late delivery','time_ago':'3 weeks ago','replay_add_by_check':'0'}]}");
}

// Serves the same three reviews to a signed-in garage before each test. The screen loads as it
// opens, so a test that needs another login type or first reply must set it before openScreen().
// Later steps go through the controller or the list's click signal and are judged by the requests
// the server recorded.
class GarageReviewTest : public ApiTest {
protected:
    // The base goes first because the steps after it use the server and the store. The registry is
    // emptied so that no controller left by an earlier test is picked up.
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        signIn("tok-1");
        setLoginType("garage");
        server.reply("POST", "garage_shop_review_list", FakeReply::json(threeReviews()));
    }
    // Widgets go before the registry, since they may still use controllers held there. Each reset
    // is followed by a flush, so deferred deletions run before the next layer is taken away.
    void TearDown() override
    {
        host.reset();
        flushDeletes();
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    // Runs the store write to its end, so a screen opened on the next line already reads the new
    // type.
    void setLoginType(const char* type) { run(store().setString(StoreKeys::kSelectedLoginType, QString::fromLatin1(type))); }

    // Returns the screen once the login type is known and the first load has ended, so tests can
    // read rows and card props at once.
    GarageReview* openScreen(QSize size = kReviewDesktop, bool embedded = false)
    {
        host = std::make_unique<ScreenHost>(size);
        host->push([embedded] { return new GarageReview(embedded); });
        GarageReview* screen = qobject_cast<GarageReview*>(host->navigator->currentPage());
        // The pushed page may be a wrapper around the screen, so the cast is tried first and a
        // search among its children second.
        if (!screen)
            screen = host->navigator->currentPage()->findChild<GarageReview*>();
        // EXPECT does not leave the function: a timeout is recorded as a failure and the screen is
        // still returned, null if it was never found.
        EXPECT_TRUE(waitUntil([&] { return screen && screen->isCustomer().has_value() && !screen->controller()->isLoading.peek(); }));
        QCoreApplication::processEvents();
        return screen;
    }
    // Without a request the result is a null value, which dumps as "null" and so cannot pass for
    // the empty body "{}". The ordered type keeps the fields as they were sent, so comparing dumps
    // checks their order too.
    ordered_json lastBody(const char* path) const
    {
        const auto calls = server.requestsTo(path);
        return calls.empty() ? ordered_json() : calls.back().json();
    }
    // The review editor or dialog on screen.
    QWidget* editor() const { return host->visible("replyEditor"); }

    // A pointer, so that a test can close one screen and open another, and TearDown can destroy it
    // at a chosen moment.
    std::unique_ptr<ScreenHost> host;
};

} // namespace

// Judges the cards by cardProps(), the data they are given, rather than by searching for their
// widgets.
TEST_F(GarageReviewTest, WhatEachCardOffersTheBusiness)
{
    GarageReview* screen = openScreen();
    const auto& reviews = screen->controller()->reviews.rows.peek();
    ASSERT_EQ(reviews.size(), 3);
    const ReviewItemCard::Props answered = screen->cardProps(reviews[0]);
    // The flag replay_add_by_check alone closes both ways to reply: this row's reply_list is
    // empty, so the list cannot be the reason.
    EXPECT_FALSE(answered.showReplyAction);
    EXPECT_FALSE(answered.showReplyButton);
    const ReviewItemCard::Props withReply = screen->cardProps(reviews[1]);
    // Here the flag is 0, so the action stays, while the button goes because a reply is already
    // listed. Row 2 has the same flag and no reply, and gets both.
    EXPECT_TRUE(withReply.showReplyAction);
    EXPECT_FALSE(withReply.showReplyButton);
    EXPECT_TRUE(withReply.showReplyActions);
    ASSERT_EQ(withReply.replies.size(), 1);
    // The id is the number 5 in the payload and text here, the form in which it is later sent back
    // as replay_id.
    EXPECT_EQ(withReply.replies[0], (ReviewReplyData{"5", "Ravi Motors", "Thank You", "2 days ago"}));
    const ReviewItemCard::Props bare = screen->cardProps(reviews[2]);
    EXPECT_EQ(bare.reviewerName, "Unknown User");
    EXPECT_EQ(bare.rating, 0);
    EXPECT_TRUE(bare.showReplyAction);
    EXPECT_TRUE(bare.showReplyButton);
    // Deleting a whole review is offered to the customer login, not to the garage, whatever state
    // the row is in.
    for (const auto& p : {answered, withReply, bare})
        EXPECT_FALSE(p.showDeleteAction);
    EXPECT_NE(host->visible<WebPageHeader>("reviewsPageHeader"), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/reviews_1280").size() > 0);
}

TEST_F(GarageReviewTest, ACustomerGetsDeleteOnlyAndItSendsTheReviewId)
{
    // Replaces the type written in SetUp, and must come before openScreen(), which waits until the
    // type has been read.
    setLoginType("customer");
    server.reply("POST", "garage_shop_review_replay_delete", FakeReply::json(R"({"status":1,"message":"Deleted"})"));
    GarageReview* screen = openScreen();
    // Row 1 is one on which the garage does get the reply action, so its absence here comes from
    // the login type.
    const ReviewItemCard::Props p = screen->cardProps(screen->controller()->reviews.rows.peek()[1]);
    EXPECT_TRUE(p.showDeleteAction);
    EXPECT_FALSE(p.showReplyAction || p.showReplyButton || p.showReplyActions);
    // The 1 is the row index, not an id. Row 1 holds review 72, the id expected in the body below.
    emit screen->list()->cardChildClicked(1, QStringLiteral("reviewDeleteAction"));
    QCoreApplication::processEvents();
    auto* dialog = host->visible("deleteReviewDialog");
    ASSERT_NE(dialog, nullptr);
    const auto confirm = dialog->findChildren<DialogButton*>();
    DialogButton* deleteButton = nullptr;
    for (DialogButton* b : confirm) {
        // The button is found by its text, so the order of the dialog's buttons does not matter.
        if (b->text() == "Delete")
            deleteButton = b;
    }
    ASSERT_NE(deleteButton, nullptr);
    deleteButton->click();
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("garage_shop_review_replay_delete").size() == 1; }));
    // Reviews and replies are deleted through the same path, and the key tells them apart:
    // review_id here, replay_id for a reply.
    EXPECT_EQ(lastBody("garage_shop_review_replay_delete").dump(), R"({"review_id":"72"})");
}

TEST_F(GarageReviewTest, SearchAndDateFilters)
{
    GarageReview* screen = openScreen(kReviewNarrow);
    GarageReviewController* c = screen->controller();
    // An unset filter is left out of the body rather than sent as an empty string.
    EXPECT_EQ(lastBody("garage_shop_review_list").dump(), "{}");

    // Replaces the reply from SetUp for all later loads, so the list stays empty to the end of the
    // test.
    server.reply("POST", "garage_shop_review_list", FakeReply::json(R"({"status":1,"review":[],"total_page":1})"));
    c->updateSearch(QStringLiteral("brake"));
    // Three rows were shown before, so waiting for none cannot succeed until the new reply has
    // been applied, even if loading has not begun at the first check.
    ASSERT_TRUE(waitUntil([&] { return c->reviews.rows.peek().isEmpty() && !c->isLoading.peek(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(lastBody("garage_shop_review_list").dump(), R"({"search":"brake"})");
    auto* empty = host->visible<EmptyStateWidget>("reviewsEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), "No reviews match your criteria");
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/reviews_no_match_390").size() > 0);

    c->updateSearch(QString());
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
    c->setPreset(QStringLiteral("Last 7 Days"));
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
    const QDate today = DatePresetHelper::currentDate();
    // The seven days include today, so the start lies six days back: on 10 March the range runs
    // from 4 March to 10 March. The missing search key shows that the cleared search is gone as
    // well.
    const ordered_json week{{"start_date", today.addDays(-6).toString("yyyy-MM-dd").toStdString()},
                            {"end_date", today.toString("yyyy-MM-dd").toStdString()}};
    EXPECT_EQ(lastBody("garage_shop_review_list").dump(), week.dump());
    EXPECT_EQ(c->reviews.preset.peek(), "Last 7 Days");

    run(c->clearDateFilter());
    EXPECT_EQ(lastBody("garage_shop_review_list").dump(), "{}");
    QCoreApplication::processEvents();
    // The message depends on the filters, not on the rows: both times the list is empty, but with
    // no filter left there is nothing it could have failed to match.
    EXPECT_EQ(empty->message(), "No reviews yet");
}

TEST_F(GarageReviewTest, ReplyingCapitalisesSendsAndReloadsWithoutFilters)
{
    server.reply("POST", "garage_shop_review_replay_add", FakeReply::json(R"({"status":1,"message":"Added"})"));
    GarageReview* screen = openScreen();
    GarageReviewController* c = screen->controller();
    // Sets a filter first, so that the empty body of the reload at the end proves it was dropped.
    c->updateSearch(QStringLiteral("Late"));
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));

    // The server sends all three rows whatever the search says, so index 2 is still review 73.
    emit screen->list()->cardChildClicked(2, QStringLiteral("replyToReviewButton"));
    QCoreApplication::processEvents();
    ASSERT_NE(editor(), nullptr);
    auto* field = editor()->findChild<BorderTextField*>("replyField");
    auto* send = editor()->findChild<DialogButton*>("replySendButton");
    ASSERT_TRUE(field && send);
    EXPECT_EQ(send->text(), "Send Reply");
    EXPECT_FALSE(send->isEnabled()); // nothing typed yet
    field->requestFocus();
    QTest::keyClicks(field->input(), "   ");
    EXPECT_FALSE(send->isEnabled()); // blanks are no reply
    // Takes out the blanks, which would otherwise stand before the typed words.
    field->controller()->clear();
    QTest::keyClicks(field->input(), "good job!");
    // The field rewrites the text while it is typed: each word gets a capital and the exclamation
    // mark is dropped. The request below carries this form.
    EXPECT_EQ(field->text(), "Good Job");
    ASSERT_TRUE(send->isEnabled());
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/reviews_reply_dialog_1280").size() > 0);
    send->click();
    // The closed editor alone is not enough, because the list body checked below belongs to the
    // reload.
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr && !c->isLoading.peek(); }));
    EXPECT_EQ(lastBody("garage_shop_review_replay_add").dump(), R"({"review_id":"73","message":"Good Job"})");
    EXPECT_EQ(lastBody("garage_shop_review_list").dump(), "{}"); // all reviews again
    EXPECT_EQ(c->reviews.searchText.peek(), "Late");                     // while the box keeps its text
    EXPECT_EQ(*host->toast(), success("Reply added"));
}

TEST_F(GarageReviewTest, ARefusedReplyKeepsTheEditorAndItsText)
{
    server.reply("POST", "garage_shop_review_replay_add", FakeReply::json(R"({"status":0,"message":"No"})"));
    GarageReview* screen = openScreen(kReviewNarrow);
    // The other way into the same editor: the previous reply test used replyToReviewButton.
    emit screen->list()->cardChildClicked(2, QStringLiteral("reviewReplyAction"));
    QCoreApplication::processEvents();
    ASSERT_NE(editor(), nullptr);
    auto* field = editor()->findChild<BorderTextField*>("replyField");
    field->controller()->setText(QStringLiteral("Sorry For The Wait"));
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/reviews_reply_sheet_390").size() > 0);
    editor()->findChild<DialogButton*>("replySendButton")->click();
    // The server records a request before its answer has been handled, so the test also waits for
    // isChanging to fall.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("garage_shop_review_replay_add").size() == 1 && !screen->controller()->isChanging.peek(); }));
    QCoreApplication::processEvents();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->findChild<BorderTextField*>("replyField")->text(), "Sorry For The Wait");
    EXPECT_EQ(*host->toast(), error("Failed to add reply"));
    // The one request is the load made on opening.
    EXPECT_EQ(server.requestsTo("garage_shop_review_list").size(), 1u); // no reload after a refusal
}

TEST_F(GarageReviewTest, EditingAndDeletingAReplySendTheReplyId)
{
    server.reply("POST", "garage_shop_review_replay_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "garage_shop_review_replay_delete", FakeReply::json(R"({"status":1})"));
    GarageReview* screen = openScreen();
    // The number at the end is the reply's place within the card, so this is the first reply of
    // row 1, id 5.
    emit screen->list()->cardChildClicked(1, QStringLiteral("editReply_0"));
    QCoreApplication::processEvents();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->findChild<BorderTextField*>("replyField")->text(), "Thank You");
    auto* send = editor()->findChild<DialogButton*>("replySendButton");
    EXPECT_EQ(send->text(), "Update Reply");
    // The text is left as it was: an unchanged reply is still sent as an update.
    send->click();
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr && !screen->controller()->isLoading.peek(); }));
    EXPECT_EQ(lastBody("garage_shop_review_replay_update").dump(), R"({"replay_id":"5","message":"Thank You"})");
    EXPECT_EQ(*host->toast(), success("Review updated"));

    clock.clock.advance(200); // the dialog door stays shut briefly after a close
    QCoreApplication::processEvents();
    emit screen->list()->cardChildClicked(1, QStringLiteral("deleteReply_0"));
    QCoreApplication::processEvents();
    auto* dialog = host->visible("deleteReplyDialog");
    ASSERT_NE(dialog, nullptr);
    for (DialogButton* b : dialog->findChildren<DialogButton*>()) {
        if (b->text() == "Delete")
            b->click();
    }
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("garage_shop_review_replay_delete").size() == 1; }));
    EXPECT_EQ(lastBody("garage_shop_review_replay_delete").dump(), R"({"replay_id":"5"})");
}

// Uses the controller without a screen. The result and the toast must agree for an accepted, a
// refused, a failed and an unreadable answer.
TEST_F(GarageReviewTest, ControllerChangesCountOnlyOnStatusOne)
{
    struct Case {
        const char* name;
        FakeReply reply;
        bool done;
        Toast toast;
    };
    // A readable answer without status 1 gives "Failed to", also when it is an HTTP 500 with an
    // empty object. One that cannot be parsed gives "Error deleting".
    const Case cases[] = {
        {"status 1", FakeReply::json(R"({"status":1})"), true, success("Review deleted")},
        {"status 0", FakeReply::json(R"({"status":0,"message":"No"})"), false, error("Failed to delete review")},
        {"HTTP 500", FakeReply::json("{}", 500), false, error("Failed to delete review")},
        {"not JSON", FakeReply::text("oops"), false, error("Error deleting review")},
    };
    ToastRecorder toasts;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        server.reply("POST", "garage_shop_review_replay_delete", k.reply);
        GarageReviewController c;
        // Cleared in each round, so front() below is the toast of this case.
        toasts.toasts.clear();
        EXPECT_EQ(run(c.deleteReview(QStringLiteral("5"))), k.done);
        ASSERT_FALSE(toasts.toasts.empty());
        EXPECT_EQ(toasts.toasts.front(), k.toast);
    }
    // No id: nothing is sent.
    server.clearRequests();
    GarageReviewController c;
    EXPECT_FALSE(run(c.deleteUserReview(QString())));
    // The text is filled in, so the empty id alone is what stops the call.
    EXPECT_FALSE(run(c.addReview(QString(), QStringLiteral("Hi"))));
    EXPECT_EQ(server.requestCount(), 0u);
}

// Both screens have the same narrow width, so the missing app bar is due to the embedded flag and
// not to the size.
TEST_F(GarageReviewTest, EmbeddedShowsNeitherAppBarNorHeader)
{
    openScreen(kReviewNarrow, true);
    EXPECT_EQ(host->visible<WebPageHeader>("reviewsPageHeader"), nullptr);
    EXPECT_EQ(host->visible<CustomAppBar>("reviewsAppBar"), nullptr);
    // Without this, openScreen() would build the second host before the assignment destroyed the
    // first.
    host.reset();
    openScreen(kReviewNarrow, false);
    EXPECT_NE(host->visible<CustomAppBar>("reviewsAppBar"), nullptr);
    EXPECT_EQ(host->visible<WebPageHeader>("reviewsPageHeader"), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/reviews_390").size() > 0);
}
