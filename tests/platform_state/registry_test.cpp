/*
 * Checks the object registry: who owns an instance, when it is created, and which calls take it
 * away. Entries are keyed by type and tag, and may be permanent, bound to a route scope or bound
 * to the session, by the call or by constants on the class. Gadgets write init, close and delete
 * into a shared journal, so tests compare the order of events as well as the outcome. The registry
 * is one process-wide instance, so the fixture resets it around each test. QObject instances
 * outlive their removal until deferred deletes are flushed, which the tests do by hand.
 */
#include "platform/state/registry.h"

#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using bx::Registry;
using bx::RouteScope;
using bx::SessionEndReason;

namespace {

// What happened to instances, in order: "init 1", "close 1", "delete 1".
std::vector<QString>& journal()
{
    // Shared by the whole program run, so the fixture empties it before each test.
    static std::vector<QString> j;
    return j;
}

// Not a QObject: the registry holds any type.
struct Gadget {
    explicit Gadget(int id) : id(id) {}
    // A plain type is deleted during the removal itself, so its "delete" follows its "close"
    // without a flush.
    ~Gadget() { journal().push_back("delete " + QString::number(id)); }
    void onInit() { journal().push_back("init " + QString::number(id)); }
    void onClose() { journal().push_back("close " + QString::number(id)); }
    int id;
};

// A QObject that declares no registry constants, so its permanence comes from the call that
// registers it.
struct Widgetless : QObject {
    int value = 0;
};

// Never registered, for lookups that must fail on the type and not on the tag.
struct Other {
    int id = 0;
};

// Belongs to the signed-in user.
struct UserData : QObject {
    // Read from the class: removeSessionScoped takes every entry of such a type, even one put as
    // permanent.
    static constexpr bool kSessionScoped = true;
};

// A null receiver means all objects. The tests run no event loop, so without this call a removed
// QObject would stay in memory.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: resetting and flushing may themselves write close and delete lines,
        // so the journal is cleared last.
        Registry::instance().reset();
        flushDeletes();
        journal().clear();
    }
    void TearDown() override
    {
        Registry::instance().reset();
        flushDeletes();
    }
    Registry& reg = Registry::instance();
};

} // namespace

TEST_F(RegistryTest, PuttingATypeTwiceKeepsTheFirstInstanceAndDeletesTheNewOne)
{
    Gadget* first = bx::put(new Gadget(1));
    // The registry takes ownership even of an instance it turns down. Gadget 2 is deleted before
    // put returns, without init or close, so callers must go on with the returned pointer and not
    // the one they passed.
    Gadget* again = bx::put(new Gadget(2));
    Gadget* tagged = bx::put(new Gadget(3), "branch");

    EXPECT_EQ(again, first);
    EXPECT_EQ(bx::find<Gadget>(), first);
    EXPECT_EQ(bx::find<Gadget>("branch"), tagged);
    EXPECT_NE(tagged, first);
    EXPECT_EQ(journal(), (std::vector<QString>{"init 1", "delete 2", "init 3"}));
}

TEST_F(RegistryTest, LazyPutCreatesOnTheFirstFindOnly)
{
    int created = 0;
    // Registered and created are separate states: until the first find there is a factory but no
    // instance, and `created` stays 0.
    bx::lazyPut<Gadget>([&] { return new Gadget(++created); });
    EXPECT_TRUE(bx::isRegistered<Gadget>());
    EXPECT_FALSE(reg.isCreated<Gadget>());
    EXPECT_EQ(created, 0);

    Gadget* g = bx::find<Gadget>();
    EXPECT_EQ(bx::find<Gadget>(), g);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(journal(), (std::vector<QString>{"init 1"}));

    // A second lazyPut of a registered type changes nothing.
    bx::lazyPut<Gadget>([&] { return new Gadget(99); });
    EXPECT_EQ(bx::find<Gadget>(), g);
}

TEST_F(RegistryTest, FindOfWhatIsNotRegisteredThrowsAClearErrorAndFindOrNullGivesNull)
{
    bx::put(new Gadget(1));
    EXPECT_EQ(bx::findOrNull<Gadget>("missing"), nullptr);
    EXPECT_EQ(bx::findOrNull<Other>(), nullptr);
    // Caught by hand because the message is checked too: it has to name the type, quote the tag
    // and say what is wrong.
    try {
        bx::find<Gadget>("missing");
        FAIL() << "find must throw";
    } catch (const bx::RegistryError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains("Gadget")) << message.toStdString();
        EXPECT_TRUE(message.contains("\"missing\"")) << message.toStdString();
        EXPECT_TRUE(message.contains("not registered")) << message.toStdString();
    }
}

TEST_F(RegistryTest, RemoveClosesAndDeletesButPermanentEntriesNeedForce)
{
    bx::put(new Gadget(1));
    bx::put(new Gadget(2), "kept", true);

    // The return value tells whether something was removed, so false stands both for an entry that
    // is absent and for a permanent one removed without force.
    EXPECT_TRUE(bx::remove<Gadget>());
    EXPECT_FALSE(bx::isRegistered<Gadget>());
    EXPECT_FALSE(bx::remove<Gadget>()) << "nothing left to remove";

    EXPECT_FALSE(bx::remove<Gadget>("kept"));
    EXPECT_EQ(reg.removeAllNonPermanent(), 0);
    EXPECT_TRUE(bx::isRegistered<Gadget>("kept"));
    EXPECT_TRUE(bx::remove<Gadget>("kept", true));
    EXPECT_FALSE(bx::isRegistered<Gadget>("kept"));

    EXPECT_EQ(journal(), (std::vector<QString>{"init 1", "init 2", "close 1", "delete 1", "close 2", "delete 2"}));
}

TEST_F(RegistryTest, RouteScopeRemovalTakesOnlyThatRoutesNonPermanentEntries)
{
    bx::put(new Gadget(1), "global");
    // The factory is registered outside any scope and so belongs to no page, though the instance
    // it builds later can.
    bx::lazyPut<Gadget>([] { return new Gadget(2); }, "shared");
    {
        bx::RouteScope page("/customerlist#1");
        bx::put(new Gadget(3), "page");
        bx::put(new Gadget(4), "settings", true);
        bx::find<Gadget>("shared"); // a global factory, created inside the page
        // Registered inside the scope but not created there. The factory remembers its page, so
        // the instance built after the block is still removed with it.
        bx::lazyPut<Gadget>([] { return new Gadget(5); }, "binding");
    }
    {
        bx::RouteScope other("/customerlist#2");
        bx::put(new Gadget(6), "other");
    }
    bx::find<Gadget>("binding"); // created after the build: still the page's
    EXPECT_EQ(reg.currentRouteScope(), QString());
    journal().clear();

    // Instances go in reverse order of creation. The page's were made as 3, 4, 2, 5; 4 is
    // permanent, which leaves 5, 2, 3 and a count of three.
    EXPECT_EQ(reg.removeRouteScope("/customerlist#1"), 3);
    EXPECT_EQ(journal(), (std::vector<QString>{"close 5", "delete 5", "close 2", "delete 2", "close 3", "delete 3"}));
    EXPECT_FALSE(bx::isRegistered<Gadget>("page"));
    EXPECT_FALSE(bx::isRegistered<Gadget>("binding"));
    EXPECT_TRUE(bx::isRegistered<Gadget>("global"));
    EXPECT_TRUE(bx::isRegistered<Gadget>("settings"));
    EXPECT_TRUE(bx::isRegistered<Gadget>("other"));
    // The global factory stays and builds a new instance on the next find.
    EXPECT_TRUE(bx::isRegistered<Gadget>("shared"));
    EXPECT_FALSE(reg.isCreated<Gadget>("shared"));
    // The same id, but a new Gadget: the factory always passes 2, and the earlier instance was
    // deleted with the page.
    EXPECT_EQ(bx::find<Gadget>("shared")->id, 2);

    journal().clear();
    // Left to remove are 1, 6 and the rebuilt 2, again newest first. This time the shared factory
    // goes with its instance, so only the permanent "settings" entry is counted afterwards.
    EXPECT_EQ(reg.removeAllNonPermanent(), 3);
    EXPECT_EQ(journal(), (std::vector<QString>{"close 2", "delete 2", "close 6", "delete 6", "close 1", "delete 1"}));
    EXPECT_EQ(reg.count(), 1);
}

TEST_F(RegistryTest, AFactoryMarkedToRecreateBuildsAgainAfterRemoval)
{
    int created = 0;
    // The last argument keeps the factory when its instance is removed, so the next find builds
    // number 2. Only a forced removal drops the factory as well.
    bx::lazyPut<Gadget>([&] { return new Gadget(++created); }, "employee_report", true);
    EXPECT_EQ(bx::find<Gadget>("employee_report")->id, 1);
    EXPECT_TRUE(bx::remove<Gadget>("employee_report"));
    EXPECT_TRUE(bx::isRegistered<Gadget>("employee_report"));
    EXPECT_EQ(bx::find<Gadget>("employee_report")->id, 2);
    EXPECT_TRUE(bx::remove<Gadget>("employee_report", true));
    EXPECT_FALSE(bx::isRegistered<Gadget>("employee_report"));
}

TEST_F(RegistryTest, QObjectInstancesAreDeletedLaterAndDropOutWhenDeletedElsewhere)
{
    // The entry vanishes at once while the object waits for its deferred delete, so a pointer held
    // from before stays valid until the flush.
    QPointer<Widgetless> removed = bx::put(new Widgetless);
    EXPECT_TRUE(bx::remove<Widgetless>());
    EXPECT_FALSE(bx::isRegistered<Widgetless>());
    EXPECT_FALSE(removed.isNull()) << "deleted on the next turn of the event loop";
    flushDeletes();
    EXPECT_TRUE(removed.isNull());

    // The registry notices the destruction by itself. If the entry stayed, the put below would
    // count as a second one and return the dead pointer.
    auto* elsewhere = bx::put(new Widgetless, "parented");
    delete elsewhere;
    EXPECT_FALSE(bx::isRegistered<Widgetless>("parented"));
    EXPECT_EQ(bx::findOrNull<Widgetless>("parented"), nullptr);
    EXPECT_EQ(bx::put(new Widgetless, "parented")->value, 0);
}

TEST_F(RegistryTest, FindOrPutBuildsOnlyWhenNothingIsRegistered)
{
    int built = 0;
    // Passed to both calls, but run by the first alone; the counter would show 2 if the second had
    // built an instance just to discard it.
    auto make = [&] { return new Gadget(++built); };
    Gadget* first = bx::findOrPut<Gadget>(make);
    EXPECT_EQ(bx::findOrPut<Gadget>(make), first);
    EXPECT_EQ(built, 1);
}

TEST_F(RegistryTest, OnInitRunsRegisteredSoItMayFindItself)
{
    struct SelfFinding {
        QString tag;
        bool foundItself = false;
        // Looks itself up under its own tag while still being initialised, which works only if the
        // entry is stored before onInit runs.
        void onInit() { foundItself = bx::findOrNull<SelfFinding>(tag) == this; }
    };
    EXPECT_TRUE(bx::put(new SelfFinding)->foundItself);
    // The tag is given twice because the instance has to know the name it is registered under
    // before onInit looks for it.
    bx::lazyPut<SelfFinding>([] { return new SelfFinding{"lazy"}; }, "lazy");
    EXPECT_TRUE(bx::find<SelfFinding>("lazy")->foundItself);
}

TEST_F(RegistryTest, TheSessionScopeRemovesItsTypesPermanentOnesTooAndWhatIsRemovedIsGoneAtOnce)
{
    auto* user = reg.put(new UserData, {}, /*permanent*/ true);
    reg.lazyPut<UserData>([] { return new UserData; }, "lazy");
    reg.put(new Widgetless);
    reg.put(new Widgetless, "kept", true);
    QPointer<UserData> watched(user);
    const auto alive = bx::guard(user);
    ASSERT_TRUE(alive);

    // Counts the permanent instance and also the lazy entry that never built one. The Widgetless
    // entries stay, since their class does not declare the session scope.
    EXPECT_EQ(reg.removeSessionScoped(), 2);
    EXPECT_FALSE(reg.isRegistered<UserData>());
    EXPECT_FALSE(reg.isRegistered<UserData>("lazy"));
    EXPECT_TRUE(reg.isRegistered<Widgetless>());
    EXPECT_TRUE(reg.isRegistered<Widgetless>("kept"));
    // Between removal and flush the memory is still valid, so QPointer is not null yet, while the
    // guard and isGone already treat the object as gone. Code that must stop at sign-out therefore
    // has to ask the guard, not QPointer.
    ASSERT_TRUE(watched) << "Qt deletes it later";
    EXPECT_FALSE(alive) << "but guards read it gone now";
    EXPECT_TRUE(bx::isGone(watched.data()));

    int fired = 0;
    // Constructing the watch calls the callback immediately, so nobody waits for a removal that
    // has already happened.
    const bx::GoneWatch late(watched.data(), [&] { ++fired; });
    EXPECT_EQ(fired, 1) << "a watch on what is gone fires at once";
    flushDeletes();
    EXPECT_FALSE(watched);
}

namespace {

// Declares itself permanent: no caller decides otherwise.
struct Lasting : QObject {
    static constexpr bool kPermanent = true;
};

// Session-end hooks that write "<who> <reason>" into the journal.
QString reasonText(SessionEndReason reason)
{
    switch (reason) {
    case SessionEndReason::SignIn:
        return "sign-in";
    case SessionEndReason::SignOut:
        return "sign-out";
    case SessionEndReason::SessionExpiry:
        return "expiry";
    case SessionEndReason::AccountDeletion:
        return "deletion";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when an enumerator is not handled.
    return "?";
}

struct EarlyHook : QObject {
    // Hooks run from the lowest step to the highest. The subject below is the name used in the
    // plan and in failure reports; a hook without one appears under its type name.
    static constexpr int kSessionEndStep = 10;
    static constexpr const char* kSessionEndSubject = "early";
    void onSessionEnd(SessionEndReason r) { journal().push_back("early " + reasonText(r)); }
};
// Inherits the hook but does not declare it: its own entry is not the base's.
struct DerivedFromEarly : EarlyHook {};
struct LateHook : QObject {
    static constexpr int kSessionEndStep = 30;
    void onSessionEnd(SessionEndReason r) { journal().push_back("late " + reasonText(r)); }
};
// Declares a hook but no step, which places it after the numbered ones: here, behind LateHook at
// 30.
struct UnnumberedHook : QObject {
    static constexpr bool kSessionScoped = true;
    void onSessionEnd(SessionEndReason r) { journal().push_back("unnumbered " + reasonText(r)); }
};
// Sits between steps 10 and 20, so the hooks that follow show whether one failure stops the rest.
struct ThrowingHook : QObject {
    static constexpr int kSessionEndStep = 15;
    void onSessionEnd(SessionEndReason) { throw std::runtime_error("boom"); }
};
// Removes the late one before its turn.
struct RemovingHook : QObject {
    static constexpr int kSessionEndStep = 5;
    void onSessionEnd(SessionEndReason)
    {
        journal().push_back("remover");
        // Forced and untagged, so it hits the LateHook entry whatever its permanence, at step 5
        // and well before that hook's turn at 30.
        bx::remove<LateHook>({}, true);
    }
};

} // namespace

TEST_F(RegistryTest, PermanenceDeclaredOnTheClassHoldsHoweverItIsRegistered)
{
    // The call asks for a removable entry, but the class constant overrides it, as it does for the
    // "found" entry below.
    reg.put(new Lasting, {}, /*permanent*/ false);
    reg.findOrPut<Lasting>([] { return new Lasting; }, "found", false);
    {
        RouteScope page("/page");
        // Registered and created inside the page, the case in which an ordinary entry would leave
        // with the scope.
        reg.lazyPut<Lasting>([] { return new Lasting; }, "lazy");
        reg.find<Lasting>("lazy");
    }
    EXPECT_EQ(reg.removeRouteScope("/page"), 0);
    EXPECT_EQ(reg.removeAllNonPermanent(), 0);
    EXPECT_FALSE(reg.remove<Lasting>());
    for (const char* tag : {"", "found", "lazy"})
        EXPECT_TRUE(reg.isCreated<Lasting>(tag)) << tag;
    EXPECT_TRUE(reg.remove<Lasting>({}, /*force*/ true));

    // A class without the flag is still decided per registration.
    reg.put(new Widgetless);
    // Only the Widgetless entry is counted; the "found" and "lazy" instances of Lasting are still
    // registered and stay.
    EXPECT_EQ(reg.removeAllNonPermanent(), 1);
}

// Permanent for its untagged instance only: the shared one outlives every page, while a page's
// own tagged one goes with the page and a replacing page gets a fresh one.
struct SharedEngine : QObject {
    static constexpr bool kPermanentUntagged = true;
};
// A subclass says for itself that its instances go with their pages.
struct PageEngine : SharedEngine {
    // Hides the base's constant, so a lookup through PageEngine reads false. Without this line the
    // inherited true would keep its untagged instance after the page has gone.
    static constexpr bool kPermanentUntagged = false;
};

TEST_F(RegistryTest, APermanentUntaggedClassKeepsItsSharedInstanceAndLetsAPagesTaggedOneGo)
{
    SharedEngine* shared = nullptr;
    SharedEngine* pages = nullptr;
    {
        // Creates one of each kind in the same page: an untagged engine that stays, a tagged one
        // and a subclass instance that both leave with it.
        RouteScope page("/home");
        shared = bx::screenController<SharedEngine>();
        pages = reg.put(new SharedEngine, "page");
        bx::screenController<PageEngine>();
    }
    // The page is replaced: its tagged engine is retired, so the new page's put is a new one.
    reg.retireRouteScope("/home");
    SharedEngine* next = nullptr;
    {
        RouteScope page("/home2");
        // Uses the tag the old page used. Had that entry not been retired, this put would return
        // the old engine and delete the new one.
        next = reg.put(new SharedEngine, "page");
        EXPECT_EQ(bx::screenController<SharedEngine>(), shared) << "the shared one is not retired";
    }
    EXPECT_NE(next, pages);
    EXPECT_FALSE(bx::isGone(pages)) << "the old page keeps its engine until it goes";
    // The count covers entries still registered, here only PageEngine. The retired engine is
    // closed by the same call without adding to it.
    EXPECT_EQ(reg.removeRouteScope("/home"), 1) << "the subclass's entry; the shared one stays";
    EXPECT_TRUE(bx::isGone(pages)) << "the old page's tagged engine went with it";
    EXPECT_EQ(bx::findOrNull<SharedEngine>(), shared);
    EXPECT_EQ(bx::findOrNull<PageEngine>(), nullptr);
    // Removing the old page leaves this entry alone, although it has the same type and tag as the
    // engine that has just gone.
    EXPECT_EQ(bx::findOrNull<SharedEngine>("page"), next);
    EXPECT_EQ(reg.removeRouteScope("/home2"), 1);
    EXPECT_EQ(bx::findOrNull<SharedEngine>("page"), nullptr);
    EXPECT_FALSE(reg.remove<SharedEngine>()) << "permanent unless forced";
    EXPECT_EQ(reg.removeAllNonPermanent(), 0);
    EXPECT_TRUE(reg.remove<SharedEngine>({}, /*force*/ true));
}

TEST_F(RegistryTest, SessionEndRunsEachDeclaredHookAndStepByStepThenRegistrationOrder)
{
    // Registered in another order than they run.
    reg.put(new UnnumberedHook);
    reg.put(new LateHook);
    reg.put(new ThrowingHook);
    reg.put(new EarlyHook);
    reg.put(new DerivedFromEarly);
    reg.lazyPut<EarlyHook>([] { return new EarlyHook; }, "not created");
    // A step can also be a plain function with no instance behind it; it shares one numbering with
    // the hooks and so falls between 15 and 30.
    reg.addSessionEndStep(20, "middle step", [](SessionEndReason r) { journal().push_back("middle " + reasonText(r)); });

    const QStringList plan = reg.sessionEndPlan();
    // By step number: 10, 15, 20, 30, then the hook without a number.
    const QStringList expected{"early", "ThrowingHook", "middle step", "LateHook", "UnnumberedHook"};
    QStringList ours;
    // Other subjects in the plan are skipped, but a derived or removing hook is let through on
    // purpose, so that its presence would break the comparison.
    for (const QString& subject : plan)
        if (expected.contains(subject) || subject.contains("Derived") || subject == "RemovingHook")
            ours << subject;
    EXPECT_EQ(ours, expected) << "the derived class declares no hook of its own; a lazy entry not created has none to run";

    std::vector<std::pair<QString, QString>> failures;
    // A throwing hook is passed to the callback by subject and message, and the run goes on: 15
    // fails, yet 20, 30 and the unnumbered hook still write their lines.
    reg.endSession(SessionEndReason::SessionExpiry, [&](const QString& subject, const QString& what) { failures.emplace_back(subject, what); });
    EXPECT_EQ(journal(), (std::vector<QString>{"early expiry", "middle expiry", "late expiry", "unnumbered expiry"}));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, "ThrowingHook");
    EXPECT_EQ(failures[0].second, "boom");
    EXPECT_FALSE(reg.isCreated<EarlyHook>("not created")) << "ending a session creates nothing";
    // Hooks empty; removal stays the session scope's (or the hook's own) business.
    EXPECT_TRUE(reg.isRegistered<UnnumberedHook>());
    // Only UnnumberedHook declares the session scope, so the other hooks stay registered for the
    // second half.
    EXPECT_EQ(reg.removeSessionScoped(), 1);

    // A hook whose instance an earlier hook removed does not run; a step runs with no instance.
    journal().clear();
    // The first LateHook is still registered, so this put keeps it. EarlyHook, ThrowingHook and
    // the middle step are also still in place.
    reg.put(new LateHook);
    reg.put(new RemovingHook);
    // Runs 5, 10, 15 and 20, while 30 is skipped because its instance was removed at 5.
    // ThrowingHook throws again, and the empty failure callback is accepted.
    reg.endSession(SessionEndReason::SignIn, {});
    EXPECT_EQ(journal(), (std::vector<QString>{"remover", "early sign-in", "middle sign-in"}));
    EXPECT_FALSE(reg.isRegistered<LateHook>());
}

// A controller made with arguments (a report type, a product id) is reached the way every
// screen reaches its controller: its factory runs only when its type and tag hold none, and
// its class, not the call, decides its permanence.
struct Typed : QObject {
    static constexpr bool kPermanent = true;
    explicit Typed(QString type) : type(std::move(type)) {}
    QString type;
};

TEST_F(RegistryTest, AScreenControllerMadeWithArgumentsIsBuiltOnceForEachTag)
{
    int built = 0;
    // The inner lambda copies `type`, a parameter that ends when `make` returns, and refers only
    // to `built`, which lives as long as the test. Capturing everything by reference would leave
    // the factory with a dangling pointer.
    auto make = [&](const char* type) { return [&built, type] { ++built; return new Typed(QString::fromLatin1(type)); }; };
    Typed* cash = nullptr;
    {
        RouteScope page("/cashReport");
        cash = bx::screenController<Typed>(make("Cash"), "Cash");
        // The tag decides, not the argument: "Cash" is taken, so the factory for "Other" is never
        // called and `built` reaches only 2 once "Bank" is made.
        EXPECT_EQ(bx::screenController<Typed>(make("Other"), "Cash"), cash) << "the registered one, its factory not run";
    }
    Typed* bank = bx::screenController<Typed>(make("Bank"), "Bank");
    EXPECT_NE(bank, cash);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(cash->type, QStringLiteral("Cash"));
    EXPECT_EQ(bank->type, QStringLiteral("Bank"));
    // Created inside the page's scope, yet not removed with it, and the instance found afterwards
    // is the same one.
    EXPECT_EQ(reg.removeRouteScope("/cashReport"), 0) << "permanent by its class";
    EXPECT_EQ(bx::findOrNull<Typed>("Cash"), cash);

    // A default-made one under the same rule.
    auto* plain = bx::screenController<Widgetless>();
    EXPECT_EQ(bx::screenController<Widgetless>(), plain);
    // With no factory given, the tag alone separates instances, so "other" gets one of its own.
    EXPECT_NE(bx::screenController<Widgetless>("other"), plain);
}
