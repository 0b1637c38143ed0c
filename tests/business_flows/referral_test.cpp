// Referral: the code inside a referral link, the stored codes, the points list and its
// reply record.

#include "app/controllers/referral_controller.h"
#include "app/models/entity/reffral_point_list_entity.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "tests/login_type/role_test_support.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <future>

using namespace bx::test;
using namespace feature_test;
using namespace role_test;
using namespace std::chrono_literals;

namespace {

// Adds the two steps the referral tests repeat: writing a text to the store and reducing the
// points list to its ids for a comparison in order.
class ReferralTest : public RoleTest {
protected:
    // Runs the write to its end, so a service or controller used on the next line already reads
    // the new value.
    void storeText(const char* key, const QString& value) { run(store().setString(QString::fromLatin1(key), value)); }
    // A row without an id counts as -1 instead of being left out, so the length and order of the
    // result still match the list.
    QList<qint64> pointIds(const ReferralPointsController& c) const
    {
        QList<qint64> ids;
        for (const auto& row : c.referralPoints.peek())
            ids << row.id.value_or(-1);
        return ids;
    }
};

} // namespace

TEST(ReferralLink, TheCodeIsTheThirdSegmentAfterDownloadAppRefOrTheRefParameter)
{
    const struct {
        const char* link;
        std::optional<QString> code;
    } cases[] = {
        {"https://brontivex.example/download-app/ref/ABC", QStringLiteral("ABC")},
        {"https://brontivex.example/download-app/ref/ABC/more?ref=Q", QStringLiteral("ABC")},
        {"download-app/ref/REL", QStringLiteral("REL")},
        {"https://brontivex.example/join?ref=XYZ", QStringLiteral("XYZ")},
        {"https://brontivex.example/join?ref=A%20B", QStringLiteral("A B")},
        {"https://brontivex.example/join?ref=", std::nullopt},
        {"https://brontivex.example/download-app/ref", std::nullopt},
        {"https://brontivex.example/download-app/ref/", std::nullopt},
        {"https://brontivex.example/app/ref/ABC", std::nullopt},
        {"http://[::1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReferralService::_extractCodeFromLink(QString::fromLatin1(c.link)), c.code) << c.link;
}

// Numbers and texts are not converted into each other: points has to arrive as a number, while
// point_type stays the text "5".
TEST(ReferralRecords, PointsReadAsNumbersOnly)
{
    const auto reply = bx::json::decodeReply<ReffralPointListEntity>(fixture("referral_point_list.json"));
    ASSERT_TRUE(reply.referralPointList);
    ASSERT_EQ(reply.referralPointList->size(), 2);
    const auto& second = reply.referralPointList->at(1);
    EXPECT_EQ(second.points, 12);
    EXPECT_EQ(second.pointType, QStringLiteral("5"));
    EXPECT_FALSE(second.referralUserName);
    // A field that is absent is printed as null and not left out, so the printed record has the
    // same keys in the same order for each reply.
    EXPECT_EQ(second.toString().toStdString(),
              quoted("{'id':2,'points':12,'point_type':'5','referral_user_name':null,'created_date':null}"));
    EXPECT_EQ(bx::json::decodeReply<ReffralPointListEntity>(quoted("{'status':0}")).toString().toStdString(),
              quoted("{'status':0,'message':null,'referral_point_list':null}"));
    // Each reply has one value of the wrong type: text for points, status or id, an object for the
    // list, a bare number for a row. One bad row fails the whole decode; it is not skipped to save
    // the others.
    for (const char* bad : {"{'referral_point_list':[{'points':'12'}]}", "{'status':'1'}", "{'referral_point_list':{}}",
                            "{'referral_point_list':[1]}", "{'referral_point_list':[{'id':'2'}]}"}) {
        EXPECT_THROW(bx::json::decodeReply<ReffralPointListEntity>(quoted(bad)), bx::json::DecodeError) << bad;
    }
}

TEST_F(ReferralTest, TheOwnCodeComesFromTheLinkElseFromTheSavedCode)
{
    // The same service object is asked after each write, so the changing answers also show that it
    // reads the store again on each call. The order of writes matters: the saved code is set
    // first, then a link without a code, which must not hide it, then a link with one, which wins
    // over it.
    ReferralService service;
    EXPECT_EQ(run(service.getReferralCode()), QString(""));
    storeText(StoreKeys::kSavedReferralCode, "SAVED");
    EXPECT_EQ(run(service.getReferralCode()), QStringLiteral("SAVED"));
    storeText(StoreKeys::kReferralLink, "https://x.example/join?ref=");
    EXPECT_EQ(run(service.getReferralCode()), QStringLiteral("SAVED"));
    storeText(StoreKeys::kReferralLink, "https://x.example/download-app/ref/LINK1");
    EXPECT_EQ(run(service.getReferralCode()), QStringLiteral("LINK1"));

    // A number stored under a key that is read as text provokes the read error.
    run(store().setInt(StoreKeys::kReferrerCode, 5));
    EXPECT_EQ(run(service.getReferrerCode()), std::nullopt) << "a store error reads as nothing";
}

TEST_F(ReferralTest, TheControllerLoadsTheCodesOnceAndSyncsALinkFromTheServer)
{
    // The first controller meets an empty store, where both codes are empty texts and the log says
    // once that no referrer was found.
    auto* empty = bx::put(new ReferralController, {}, true);
    EXPECT_EQ(empty->referralCode.peek(), QString(""));
    EXPECT_EQ(empty->referrerCode.peek(), QString(""));
    EXPECT_FALSE(empty->isLoading.peek());
    EXPECT_TRUE(empty->service().isListening());
    EXPECT_EQ(linesWith("[Referral] No referrer code found").size(), 1);
    // The first controller has to be gone, pending deletes included, before the texts below are
    // stored and a second one is put. The codes checked next then come from a fresh load.
    bx::remove<ReferralController>({}, true);
    flushDeletes();

    storeText(StoreKeys::kReferralLink, "https://x.example/download-app/ref/OWN7");
    storeText(StoreKeys::kReferrerCode, "FRIEND");
    auto* referral = bx::put(new ReferralController, {}, true);
    EXPECT_EQ(referral->referralCode.peek(), QStringLiteral("OWN7"));
    EXPECT_EQ(referral->referrerCode.peek(), QStringLiteral("FRIEND"));
    EXPECT_EQ(linesWith("[Referral] Saved referrer code found: FRIEND").size(), 1);

    // One call has to bring three places into line: the stored link, the saved code taken from
    // that link, and the code on show, which goes from OWN7 to NEW9.
    run(referral->updateReferralFromBackend("https://x.example/signup?ref=NEW9"));
    EXPECT_EQ(store().getString(StoreKeys::kReferralLink), QStringLiteral("https://x.example/signup?ref=NEW9"));
    EXPECT_EQ(store().getString(StoreKeys::kSavedReferralCode), QStringLiteral("NEW9"));
    EXPECT_EQ(referral->referralCode.peek(), QStringLiteral("NEW9"));
    EXPECT_EQ(linesWith("[Referral] Backend referral link synced: NEW9").size(), 1);
}

TEST_F(ReferralTest, PointsReplaceTheListOnlyWhenTheReplyArrivesWhole)
{
    signIn("tok-r");
    server.reply("POST", "referral_point_list", FakeReply::json(fixtureText("referral_point_list.json")));
    // Nothing here calls the fetch; putting the controller into the registry is enough to start
    // the first load.
    auto* points = bx::put(new ReferralPointsController);
    // Both conditions are needed. Before the load has begun isLoading may be false as well, and
    // only a filled list tells that the reply has landed.
    ASSERT_TRUE(waitUntil([&] { return !points->isLoading.peek() && !points->referralPoints.peek().isEmpty(); }));
    EXPECT_EQ(pointIds(*points), (QList<qint64>{1, 2}));
    EXPECT_EQ(server.lastRequest().json(), nlohmann::ordered_json::object());
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer tok-r");

    // The HTTP 500 case carries the same valid list as the good reply, so only the status code can
    // be the cause of the refusal. The second case is the reverse: a 200 whose body does not
    // decode.
    const struct {
        const char* what;
        FakeReply reply;
        const char* logged;
    } failures[] = {
        {"HTTP 500", FakeReply::json(fixtureText("referral_point_list.json"), 500), "[ReferralService] non-200 status: 500"},
        {"points as text", FakeReply::json(R"({"status":1,"referral_point_list":[{"points":"12"}]})"), "[ReferralService] fetchReferralPointList error"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        toasts.toasts.clear();
        server.reply("POST", "referral_point_list", f.reply);
        run(points->fetchReferralPoints());
        // The rows of the first load stay in place after each failure, which is why the loop can
        // compare with the same two ids on each turn.
        EXPECT_EQ(pointIds(*points), (QList<qint64>{1, 2}));
        EXPECT_EQ(toasts.toasts, (std::vector<Toast>{error("Failed to load referral points")}));
        EXPECT_EQ(linesWith(QString::fromUtf8(f.logged)).size(), 1);
        EXPECT_FALSE(points->isLoading.peek());
    }

    // A refusal that decodes is an answer, not a failure: status 0 without a list empties the rows
    // and shows no toast.
    toasts.toasts.clear();
    server.reply("POST", "referral_point_list", FakeReply::json(R"({"status":0,"message":"none"})"));
    run(points->fetchReferralPoints());
    EXPECT_TRUE(points->referralPoints.peek().isEmpty());
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(ReferralTest, APullToRefreshOvertakesASlowerLoad)
{
    const auto gate = std::make_shared<ReplyGate>();
    // Replies queued with replyOnce are handed out in order of arrival. The first request gets the
    // held reply with id 1, the second gets ids 2 and 3 at once.
    server.replyOnce("POST", "referral_point_list",
                     FakeReply::json(R"({"status":1,"referral_point_list":[{"id":1,"points":5}]})").heldBy(gate));
    server.replyOnce("POST", "referral_point_list", FakeReply::json(R"({"status":1,"referral_point_list":[{"id":2},{"id":3}]})"));
    // Built directly and not put into the registry, so the two loads started below are the ones
    // that use up the two queued replies.
    ReferralPointsController points;
    bx::startDetached(points.fetchReferralPoints(), "slow load");
    // The slow request must have reached the server before the refresh starts. Otherwise the
    // refresh could take the held reply and wait for a gate that opens only after it.
    ASSERT_TRUE(server.waitForRequests(1));
    run(points.fetchReferralPoints());
    // The finished refresh must not switch the loading flag off for a load that is still out.
    EXPECT_TRUE(points.isLoading.peek()) << "the slower load still runs";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !points.isLoading.peek(); }));
    // The late reply with id 1 is dropped, because a newer load has already filled the list.
    EXPECT_EQ(pointIds(points), (QList<qint64>{2, 3}));
}
