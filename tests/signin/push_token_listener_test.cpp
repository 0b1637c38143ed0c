// Each sign-in page listens for refreshed push tokens only while it exists: pages left behind
// by earlier sign-outs must not store a token once more each.

#include "app/screens/register/login/login.h"
#include "app/core/constants.h"
#include "platform/push_events/push_token_events.h"
#include "tests/signin/signin_test_support.h"

#include <QObject>

#include <memory>

using namespace signin_test;

namespace {

class PushTokenListenerTest : public SignInTest {};

} // namespace

TEST_F(PushTokenListenerTest, TenSignInPagesBuiltAndDestroyedLeaveOnlyTheLivePageToStoreTheToken)
{
    const int before = bx::PushTokenEvents::listenerCount();
    for (int i = 0; i < 10; ++i) {
        auto page = std::make_unique<Login>();
        QCoreApplication::processEvents();
    }
    feature_test::flushDeletes();
    EXPECT_EQ(bx::PushTokenEvents::listenerCount(), before) << "the destroyed pages took their listeners along";

    auto live = std::make_unique<Login>();
    EXPECT_EQ(bx::PushTokenEvents::listenerCount(), before + 1);
    bx::PushTokenEvents::publish(QStringLiteral("token-after-ten-sign-outs"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return store().getString(StoreKeys::kFcmToken) == QStringLiteral("token-after-ten-sign-outs"); }));
    EXPECT_EQ(Constants::fcmToken, QStringLiteral("token-after-ten-sign-outs"));

    // With the page gone a refreshed token reaches no sign-in listener.
    live.reset();
    EXPECT_EQ(bx::PushTokenEvents::listenerCount(), before);
    bx::PushTokenEvents::publish(QStringLiteral("token-with-no-page"));
    QCoreApplication::processEvents();
    EXPECT_EQ(store().getString(StoreKeys::kFcmToken), QStringLiteral("token-after-ten-sign-outs"));
}

TEST(PushTokenEvents, AListenerWithoutAnOwnerIsRefusedAndOneWhoseOwnerDiedIsNotCalled)
{
    const int before = bx::PushTokenEvents::listenerCount();
    int calls = 0;
    bx::PushTokenEvents::onTokenRefresh(nullptr, [&](const QString&) { ++calls; });
    EXPECT_EQ(bx::PushTokenEvents::listenerCount(), before);

    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    // The first listener closes the second's owner while the token is being handed out.
    bx::PushTokenEvents::onTokenRefresh(first.get(), [&](const QString&) {
        ++calls;
        second.reset();
    });
    bx::PushTokenEvents::onTokenRefresh(second.get(), [&](const QString&) { calls += 100; });
    bx::PushTokenEvents::publish(QStringLiteral("t"));
    EXPECT_EQ(calls, 1);
    first.reset();
    EXPECT_EQ(bx::PushTokenEvents::listenerCount(), before);
}
