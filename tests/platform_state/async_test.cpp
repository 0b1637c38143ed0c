/*
 * Steps coroutines by hand to check what they do when time passes, a signal arrives, a value is
 * completed or abandoned, or their owner is deleted while they wait. Delays move only when a test
 * advances the manual clock, and signal awaits need the event queue processed after the emit.
 * Coroutines write their progress to a trace that belongs to the test, not to the object under
 * deletion, so it can be compared afterwards. Failures of detached tasks are read back through the
 * log sink.
 */
#include "platform/log.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/manual_clock.h"
#include "platform/state/rx.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QObject>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using bx::ScopedManualClock;

namespace {

// Kept apart from the controller so that deleting the controller does not also delete the sender
// being awaited.
class Emitter : public QObject {
    Q_OBJECT
signals:
    void replied(int value);
};

// A controller in miniature: state in observables, work in coroutines that check they are
// still alive after every await.
class LedgerController : public QObject {
    Q_OBJECT
public:
    bx::Rx<int> balance;
    // Has to be set before either coroutine starts, since both copy it and write through the copy.
    std::vector<QString>* trace = nullptr;

    QCoro::Task<> reloadAfterPause()
    {
        // The guard sits in the coroutine frame, so it can still be read once the controller is
        // freed and its members are out of reach.
        auto alive = bx::guard(this);
        std::vector<QString>* out = trace; // a copy: `this` may be gone after the await
        co_await bx::delay(100);
        if (!alive) {
            out->push_back("resumed, controller gone");
            co_return;
        }
        balance.set(balance.peek() + 100);
        out->push_back("resumed, balance updated");
    }

    QCoro::Task<> waitForReply(Emitter* emitter)
    {
        auto alive = bx::guard(this);
        std::vector<QString>* out = trace;
        // The await hangs on the emitter and not on `this`, so it resumes even after the
        // controller is deleted; that is why the guard is checked before `balance` is touched.
        const auto value = co_await qCoro(emitter, &Emitter::replied);
        if (!alive) {
            out->push_back("reply after the controller was gone");
            co_return;
        }
        balance.set(value);
        out->push_back("reply taken");
    }
};

// Collects error messages through the process-wide log sink while it lives. The sink captures
// `this`, so the destructor has to replace it, or a later log call would write into a dead object.
class LogCapture {
public:
    LogCapture()
    {
        bx::setLogSink([this](bx::LogLevel level, const QString& m) {
            if (level == bx::LogLevel::Error)
                errors.push_back(m);
        });
    }
    ~LogCapture() { bx::setLogSink({}); }
    std::vector<QString> errors;
};

} // namespace

TEST(Guard, ACoroutineWhoseControllerIsDeletedDuringADelayResumesWithoutTouchingIt)
{
    ScopedManualClock clock;
    std::vector<QString> trace;

    auto* kept = new LedgerController;
    kept->trace = &trace;
    // The coroutine runs up to its delay before startDetached returns, so the delay is already
    // pending when the clock moves. Advancing by exactly 100 is enough to end it, and the balance
    // goes from 0 to 100.
    bx::startDetached(kept->reloadAfterPause(), "reload");
    clock.clock.advance(100);
    EXPECT_EQ(kept->balance.peek(), 100);
    delete kept;

    auto* doomed = new LedgerController;
    doomed->trace = &trace;
    // This delay begins with the clock already moved by 100, so it falls due only at 200 and needs
    // the second advance.
    bx::startDetached(doomed->reloadAfterPause(), "reload");
    delete doomed; // while it waits
    clock.clock.advance(100);

    EXPECT_EQ(trace, (std::vector<QString>{"resumed, balance updated", "resumed, controller gone"}));
}

TEST(Guard, ACoroutineAwaitingASignalResumesSafelyAfterItsControllerIsDeleted)
{
    std::vector<QString> trace;
    Emitter emitter;
    auto* doomed = new LedgerController;
    doomed->trace = &trace;
    auto* kept = new LedgerController;
    kept->trace = &trace;
    // Both wait on the same emitter, so one emit serves both, and the trace follows the order in
    // which they were started.
    bx::startDetached(doomed->waitForReply(&emitter), "wait");
    bx::startDetached(kept->waitForReply(&emitter), "wait");

    delete doomed;
    emit emitter.replied(7);
    QCoreApplication::processEvents(); // QCoro resumes signal awaits through a queued call

    EXPECT_EQ(trace, (std::vector<QString>{"reply after the controller was gone", "reply taken"}));
    EXPECT_EQ(kept->balance.peek(), 7);
    delete kept;
}

TEST(StartDetached, LogsAFailureWithWhatFailedWhetherItThrowsAtOnceOrAfterAnAwait)
{
    ScopedManualClock clock;
    LogCapture log;
    // The co_return is never reached, but it makes the lambda a coroutine. Without it the
    // exception would leave the plain call before startDetached had a task to report on.
    auto throwsAtOnce = []() -> QCoro::Task<> {
        throw std::runtime_error("no store");
        co_return;
    };
    auto throwsLater = []() -> QCoro::Task<int> {
        co_await bx::delay(50);
        throw std::runtime_error("Exception: Network Error");
        co_return 1;
    };

    bx::startDetached(throwsAtOnce(), "open store");
    bx::startDetached(throwsLater(), "fetch site settings");
    // The first failure is logged before startDetached returns; the second task is still in its
    // delay, so its line appears only after the clock moves by 50.
    EXPECT_EQ(log.errors, (std::vector<QString>{"open store failed: no store"}));
    clock.clock.advance(50);
    EXPECT_EQ(log.errors, (std::vector<QString>{"open store failed: no store",
                                                "fetch site settings failed: Exception: Network Error"}));
}

namespace {
// Waits for `completer` and notes what it brought under `name`.
QCoro::Task<> noteWhenCompleted(bx::Completer<QVariant>* completer, std::vector<QString>* trace, QString name)
{
    const QVariant v = co_await completer->future();
    trace->push_back(name + "=" + v.toString());
}
} // namespace

TEST(Completer, ResumesEveryWaiterInOrderOnceAndLaterWaitersAtOnce)
{
    bx::Completer<QVariant> completer;
    std::vector<QString> trace;
    // An ordinary function, not a coroutine: it passes pointers to the test's locals and moves the
    // name into the coroutine's parameter, which the frame keeps through the await.
    auto waiter = [&](QString name) { return noteWhenCompleted(&completer, &trace, std::move(name)); };
    bx::startDetached(waiter("first"), "wait");
    bx::startDetached(waiter("second"), "wait");
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(completer.isCompleted());

    // Resumes both waiters before it returns. The second call changes nothing, so the waiter that
    // comes afterwards also gets "yes", without suspending for a further completion.
    completer.complete(QStringLiteral("yes"));
    completer.complete(QStringLiteral("ignored"));
    bx::startDetached(waiter("late"), "wait");
    EXPECT_EQ(trace, (std::vector<QString>{"first=yes", "second=yes", "late=yes"}));
}

namespace {
// Waits on `future`; records whether it went on after the await and whether its frame was freed.
QCoro::Task<> waitRecording(QCoro::Task<QVariant> future, std::shared_ptr<std::vector<QString>> trace, QString name)
{
    // Its destructor runs when the coroutine frame's locals are destroyed, whether the body
    // finished or was cut short at the await. The trace is shared so that a frame freed late would
    // still have a live vector to write to.
    struct Unwound {
        std::shared_ptr<std::vector<QString>> trace;
        QString name;
        ~Unwound() { trace->push_back(name + " freed"); }
    } marker{trace, name};
    const QVariant v = co_await std::move(future);
    trace->push_back(name + " went on with " + v.toString());
}
} // namespace

TEST(Completer, AnAbandonedOneUnwindsEveryWaiterWithoutAWordAndIgnoresALaterValue)
{
    LogCapture log;
    bx::Completer<QVariant> completer;
    auto trace = std::make_shared<std::vector<QString>>();
    bx::startDetached(waitRecording(completer.future(), trace, "first"), "wait");
    bx::startDetached(waitRecording(completer.future(), trace, "second"), "wait");
    EXPECT_TRUE(trace->empty());

    // Each waiter's locals are destroyed but the code after its await never runs, so the trace
    // holds "freed" and no "went on with". The value that follows does not revive the completer,
    // and a waiter arriving later is unwound straight away.
    completer.abandon();
    completer.complete(QStringLiteral("too late"));
    bx::startDetached(waitRecording(completer.future(), trace, "late"), "wait");
    EXPECT_EQ(*trace, (std::vector<QString>{"first freed", "second freed", "late freed"}));
    EXPECT_FALSE(completer.isCompleted());
    EXPECT_TRUE(log.errors.empty()) << "a wait whose value went is no failure";
}

#include "async_test.moc"

namespace {

// Throws only after the pause, which leaves the test time to delete the owner first.
QCoro::Task<int> failAfterPause()
{
    co_await bx::delay(100);
    throw std::runtime_error("request aborted");
}

QCoro::Task<> awaitOwned(QObject* owner, QString* outcome)
{
    // OwnerGone is caught ahead of the general handler, so it cannot be mistaken for an ordinary
    // failure. `outcome` points at the test's own string, which is still valid when the owner is
    // not.
    try {
        const int value = co_await bx::ownedBy(owner, failAfterPause());
        *outcome = QString::number(value);
    } catch (const bx::OwnerGone&) {
        *outcome = QStringLiteral("owner gone");
    } catch (const std::exception& e) {
        *outcome = QString::fromUtf8(e.what());
    }
}

} // namespace

// A task that fails after its owner went reports OwnerGone, so no error handler of the owner
// runs on a deleted object; with the owner still there the failure comes through as it was.
TEST(OwnedBy, AFailureAfterTheOwnerWentUnwindsAsOwnerGone)
{
    ScopedManualClock clock;
    QString kept, doomed;
    QObject owner;
    auto* going = new QObject;
    bx::startDetached(awaitOwned(&owner, &kept), "kept");
    bx::startDetached(awaitOwned(going, &doomed), "doomed");
    // Both tasks are now halfway through the same delay and will throw the same error; only the
    // missing owner makes their outcomes differ.
    delete going;
    clock.clock.advance(100);
    EXPECT_EQ(kept, QStringLiteral("request aborted"));
    EXPECT_EQ(doomed, QStringLiteral("owner gone"));
}

TEST(Latest, AFurtherPageOvertakesNothingAndANewerFirstPageDropsIt)
{
    bx::Latest pages;
    const quint64 first = pages.next();
    // Reads the running number without moving it on, so this page shares the number of the first
    // page it belongs to.
    const quint64 further = pages.current();
    EXPECT_TRUE(pages.isCurrent(first)) << "a further page leaves its first page current";
    EXPECT_TRUE(pages.isCurrent(further));
    // Moves the number on, which makes both earlier holders stale in one step.
    const quint64 newer = pages.next();
    EXPECT_FALSE(pages.isCurrent(first));
    EXPECT_FALSE(pages.isCurrent(further)) << "the older list's page is dropped";
    EXPECT_TRUE(pages.isCurrent(newer));
}
