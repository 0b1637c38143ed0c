/*
 * Exercises the observable value by itself: which writes reach its listeners, in what order those
 * run, and which reads a tracker records. The tests write through set, update or refresh, let
 * listeners append to local variables, and compare those with the expected trace. Notification
 * happens inside the writing call, so each expectation can follow the write directly with no event
 * loop. Two tests let a listener delete the observable or throw in the middle of such a call.
 */
#include "platform/state/rx.h"

#include <QList>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>

#include <stdexcept>
#include <optional>
#include <vector>

using bx::Rx;

namespace {

// The two arguments must compare unequal, or the middle step proves nothing. One counter runs
// through all four writes and must read 0, 1, 1, 2.
template<typename T>
void expectNotifiesOnChangeOnly(const T& first, const T& second)
{
    Rx<T> rx(first);
    int notified = 0;
    rx.listen([&] { ++notified; });

    rx.set(first);
    EXPECT_EQ(notified, 0) << "setting the same value must not notify";
    rx.set(second);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(rx.value() == second);
    rx.set(second);
    EXPECT_EQ(notified, 1);
    rx.refresh();
    EXPECT_EQ(notified, 2) << "refresh notifies without a change";
}

// Has no operator==, so the observable cannot tell an equal record from a changed one and has to
// treat each set as a change.
struct Plain {
    int a = 0;
};

struct Comparable {
    int a = 0;
    bool operator==(const Comparable&) const = default;
};

} // namespace

TEST(Rx, SetNotifiesOnlyOnChangeForEveryValueKind)
{
    expectNotifiesOnChangeOnly<QString>("a", "b");
    expectNotifiesOnChangeOnly<int>(1, 2);
    expectNotifiesOnChangeOnly<double>(0.1, 0.2);
    expectNotifiesOnChangeOnly<bool>(false, true);
    expectNotifiesOnChangeOnly<QList<int>>({1, 2}, {1, 2, 3});
    // An empty optional and one holding 0 are different values, so going from one to the other
    // must notify.
    expectNotifiesOnChangeOnly<std::optional<int>>(std::nullopt, 0);
    expectNotifiesOnChangeOnly<Comparable>({1}, {2});
}

TEST(Rx, RecordsWithoutEqualityNotifyOnEverySetAlsoInsideContainers)
{
    Rx<Plain> plain;
    Rx<std::vector<Plain>> list;
    Rx<std::optional<std::pair<int, Plain>>> pair;
    Rx<QList<Plain>> qlist;
    int notified = 0;
    // The list type is spelled out because the four pointers have different types and would not
    // deduce to a common one.
    for (const bx::RxBase* rx : std::initializer_list<const bx::RxBase*>{&plain, &list, &pair, &qlist})
        rx->listen([&] { ++notified; });
    for (int i = 0; i < 2; ++i) {
        plain.set(Plain{});
        list.set({Plain{}});
        pair.set(std::pair<int, Plain>{1, Plain{}});
        qlist.set({Plain{}});
    }
    // Four observables set in two rounds give 8, although the second round writes the same
    // contents as the first.
    EXPECT_EQ(notified, 8);

    expectNotifiesOnChangeOnly<std::vector<int>>({1}, {2});
}

TEST(Rx, UpdateChangesListsAndMapsInPlaceThenNotifies)
{
    Rx<QList<int>> list(QList<int>{1});
    Rx<QMap<QString, int>> map;
    std::vector<qsizetype> seenSizes;
    list.listen([&] { seenSizes.push_back(list.peek().size()); });
    map.listen([&] { seenSizes.push_back(map.peek().size()); });

    list.update([](QList<int>& l) { l.append(2); });
    // Two inserts in one update cause one notification, so the map contributes a single 2 and not
    // 1 followed by 2.
    map.update([](auto& m) { m.insert("x", 1); m.insert("y", 2); });

    EXPECT_EQ(list.peek(), (QList<int>{1, 2}));
    EXPECT_EQ(seenSizes, (std::vector<qsizetype>{2, 2}));
}

TEST(Rx, ListenersRunInRegistrationOrderAndNewOnesWaitForTheNextChange)
{
    Rx<int> rx;
    std::vector<QString> calls;
    auto first = rx.listen([&] { calls.push_back("first"); });
    rx.listen([&] {
        calls.push_back("second");
        // Limits the registration to the first change; without it the second set would add another
        // listener and the count at the end would be 4.
        if (rx.peek() == 1)
            rx.listen([&] { calls.push_back("late"); });
    });
    rx.listen([&] { calls.push_back("third"); });

    rx.set(1);
    EXPECT_EQ(calls, (std::vector<QString>{"first", "second", "third"}));

    calls.clear();
    first->active = false;
    rx.set(2);
    EXPECT_EQ(calls, (std::vector<QString>{"second", "third", "late"}));
    // Four listeners were registered in all; the deactivated first one has been dropped, leaving
    // second, third and late.
    EXPECT_EQ(rx.listenerCount(), 3);
}

TEST(Rx, AListenerThatDestroysTheObservableEndsTheNotification)
{
    auto* rx = new Rx<int>;
    bool laterCalled = false;
    rx->listen([&] { delete rx; rx = nullptr; });
    rx->listen([&] { laterCalled = true; });
    // The object is deleted while its own set is still running, so set must not touch a member
    // once that listener returns.
    rx->set(1);
    EXPECT_EQ(rx, nullptr);
    EXPECT_FALSE(laterCalled);
}

TEST(Rx, AListenerThatThrowsLeavesTheObservableWhole)
{
    // Under AddressSanitizer a notify() frame left behind by the exception would be written
    // when the observable is destroyed afterwards.
    auto* rx = new Rx<int>;
    int calls = 0;
    auto thrower = rx->listen([&] {
        if (++calls == 1)
            throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(rx->set(1), std::runtime_error);
    rx->set(2);
    EXPECT_EQ(calls, 2) << "the next change still notifies";
    thrower->active = false;
    rx->listen([&] { delete rx; rx = nullptr; });
    rx->set(3);
    EXPECT_EQ(rx, nullptr);
}

TEST(Rx, ReadsAreTrackedOnlyInsideATrackingScope)
{
    struct Recorder : bx::detail::RxTracker {
        std::vector<quint64> seen;
        void tracked(const bx::RxBase& rx) override { seen.push_back(rx.serial()); }
    } recorder;
    Rx<int> a;
    Rx<QString> b;
    (void)a.value();
    {
        bx::detail::RxTrackingScope scope(&recorder);
        (void)a.value();
        (void)b();
        (void)b.peek();
        {
            // A null tracker suspends the outer recorder until this scope ends. Of the six reads,
            // the recorder sees just a.value() and b() from the outer scope.
            bx::detail::RxTrackingScope untracked(nullptr);
            (void)a.value();
        }
    }
    (void)b.value();
    EXPECT_EQ(recorder.seen, (std::vector<quint64>{a.serial(), b.serial()}));
    EXPECT_NE(a.serial(), b.serial());
}
