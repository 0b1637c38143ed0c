/*
 * Exercises two Connectivity implementations: a scripted fake that takes the place of the
 * process-wide instance while it lives, and the real one, whose mapping from network state to
 * kinds is a static function and so needs no network to test. The fake is asked through
 * Connectivity::instance(), so a check reaches whichever object is current.
 */
#include "platform/connectivity/network_information_connectivity.h"
#include "tests/support/fake_connectivity.h"

#include <QCoroTask>
#include <gtest/gtest.h>
#include <ostream>

namespace bx {
// Lives in bx so that GoogleTest finds it by argument-dependent lookup and names the kinds in
// failure messages.
inline void PrintTo(ConnectionKind kind, std::ostream* os) { *os << connectionKindName(kind).toStdString(); }
} // namespace bx

namespace {

using bx::ConnectionKind;
using bx::Connectivity;
using bx::test::FakeConnectivity;
using Kinds = QList<ConnectionKind>;

// Looks the instance up on each call and runs the event loop until the task is done.
Kinds check() { return QCoro::waitFor(Connectivity::instance().checkConnectivity()); }

TEST(FakeConnectivity, AnswersTheScriptedKindsAndPutsThePreviousInstanceBack)
{
    Connectivity* platform = &Connectivity::instance();
    EXPECT_NE(dynamic_cast<bx::NetworkInformationConnectivity*>(platform), nullptr);
    {
        FakeConnectivity outer;
        EXPECT_EQ(check(), Kinds{ConnectionKind::Wifi});
        {
            FakeConnectivity offline({ConnectionKind::None});
            EXPECT_EQ(check(), Kinds{ConnectionKind::None});
            offline.setKinds({ConnectionKind::Mobile, ConnectionKind::Vpn});
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(check(), (Kinds{ConnectionKind::Mobile, ConnectionKind::Vpn}));
            EXPECT_EQ(offline.checks(), 2);
        }
        EXPECT_EQ(&Connectivity::instance(), &outer);
        // Still 1: the two checks of the inner scope were counted by the inner fake.
        EXPECT_EQ(outer.checks(), 1);
    }
    EXPECT_EQ(&Connectivity::instance(), platform);
}

TEST(PlatformConnectivity, KindsFollowTheBackendAndUnknownNeverBlocks)
{
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    struct Case {
        bool backend;
        R reachability;
        M medium;
        ConnectionKind expected;
    };
    // Reachability is weighed before the medium: with WiFi, Disconnected gives None, Unknown gives
    // Other and Online gives Wifi.
    const Case cases[] = {
        {false, R::Unknown, M::Unknown, ConnectionKind::Other},
        {false, R::Disconnected, M::Unknown, ConnectionKind::Other}, // no backend: nothing is known
        {true, R::Unknown, M::WiFi, ConnectionKind::Other},
        {true, R::Disconnected, M::WiFi, ConnectionKind::None},
        {true, R::Online, M::WiFi, ConnectionKind::Wifi},
        {true, R::Online, M::Ethernet, ConnectionKind::Ethernet},
        {true, R::Site, M::Cellular, ConnectionKind::Mobile},
        {true, R::Local, M::Bluetooth, ConnectionKind::Bluetooth},
        {true, R::Online, M::Unknown, ConnectionKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bx::NetworkInformationConnectivity::kindsFor(c.backend, c.reachability, c.medium), Kinds{c.expected})
            << int(c.backend) << " " << int(c.reachability) << " " << int(c.medium);
}

TEST(PlatformConnectivity, AnswersOneKindOnThisMachine)
{
    bx::NetworkInformationConnectivity platform;
    const Kinds kinds = QCoro::waitFor(platform.checkConnectivity());
    ASSERT_EQ(kinds.size(), 1);
    // With a backend the kind depends on the machine, so just the count is checked.
    if (!QNetworkInformation::instance()) {
        EXPECT_EQ(kinds.front(), ConnectionKind::Other);
    }
}

} // namespace
