// The garage owner's sign-in and home against the stand-in seeded with many job cards, in
// this process and headless: the program's own root widget, store, clock and network, on a
// window of 1280 x 800. It prints
//   - the time from the last digit of the one-time code to the first painted row of the Job
//     Card list, and how much of it a request was out (the server's share);
//   - the longest stretch the UI thread did not answer in between, as a probe thread sees it
//     (a ping posted every 2 ms; the stretch is the longest a ping waited);
//   - how long the first paint of the rows took, and how much of that the UI thread ran;
//   - the time to load every page with the view held at the end (nothing scrolls it but that
//     hold and the list itself), and the longest gap between two pages' arrivals;
//   - resident memory when the list first holds 10, 100, 500 and every card.
// With BRONTIVEX_BENCH_FIRST_PAINT_ONLY set it ends after the first two figures.
// With BRONTIVEX_BENCH_TRACE set it also names what ran in the long stretches (each event the
// UI thread took 8 ms or more over, between the last digit and the first painted row) and the
// mappings that hold the most resident memory with the first and the last page; set to 2, it
// names the events of 2 ms or more inside those too (the paints of one update, say).
//
//   build-bench/bench/signin_home_bench [cards]       (QT_QPA_PLATFORM=offscreen without a display)

#include "app/my_app.h"
#include "app/restart_widget.h"
#include "app/core/constants.h"
#include "app/utils/large_block_release.h"
#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/web/web_shortcut_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "platform/push/push_client.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kProbeMs = 2;
constexpr int kPageWaitMs = 30000;

qint64 nowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

const bool kTrace = qEnvironmentVariableIsSet("BRONTIVEX_BENCH_TRACE");
// At 2 the trace names the events inside the long ones too (the paints of an update, say),
// each of 2 ms or more, indented by depth.
const bool kTraceNested = qEnvironmentVariableIntValue("BRONTIVEX_BENCH_TRACE") >= 2;

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The viewport of a shown card list that holds rows.
bool isRowsViewport(QObject* object)
{
    auto* view = object->parent() ? qobject_cast<CardListView*>(object->parent()) : nullptr;
    return view && view->viewport() == object && view->model() && view->model()->rowCount() > 0 && view->isVisible();
}

// Resident memory by mapping (file or kind of anonymous memory), the largest first.
void printMappings(const char* when)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    QMap<QString, qint64> byName;
    QString current;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-') && !fields.at(0).endsWith(':')) {
            current = fields.size() >= 6 ? QString::fromUtf8(fields.at(5)) : QStringLiteral("[anonymous]");
            if (current.startsWith(QLatin1Char('/')))
                current = current.section(QLatin1Char('/'), -1);
        } else if (line.startsWith("Rss:")) {
            byName[current] += fields.value(1).toLongLong();
        }
    }
    std::vector<std::pair<qint64, QString>> sorted;
    qint64 total = 0;
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        sorted.emplace_back(it.value(), it.key());
        total += it.value();
    }
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("-- resident memory by mapping, %s (%.1f MiB in all)\n", when, double(total) / 1024.0);
    for (size_t i = 0; i < std::min<size_t>(sorted.size(), 24); ++i)
        std::printf("   %8.1f MiB  %s\n", double(sorted[i].first) / 1024.0, qPrintable(sorted[i].second));
}

// Notes the events the UI thread took long over, outermost only, while armed.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !firstRowsPaintNs && isRowsViewport(receiver)) {
            const qint64 start = nowNs();
            const qint64 startCpu = threadCpuNs();
            const bool result = QApplication::notify(receiver, e);
            firstRowsPaintNs = nowNs() - start;
            firstRowsPaintCpuNs = threadCpuNs() - startCpu;
            return result;
        }
        // Other threads' events (the network's, the settings writer's) are not the UI thread's work.
        if (!armed || (depth > 0 && !kTraceNested) || QThread::currentThread() != thread())
            return QApplication::notify(receiver, e);
        // Named before: the event may delete its receiver (and itself).
        QString what = QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty())
            what += QLatin1Char(' ') + receiver->objectName();
        const int type = int(e->type());
        ++depth;
        const qint64 start = nowNs();
        const bool result = QApplication::notify(receiver, e);
        const qint64 took = nowNs() - start;
        --depth;
        if (took >= (depth > 0 ? 2'000'000 : 8'000'000))
            slow.push_back({start, took, type, what, depth});
        return result;
    }
    struct Slow {
        qint64 startNs;
        qint64 tookNs;
        int type;
        QString receiver;
        int depth = 0;
    };
    bool armed = false;
    int depth = 0;
    // The first paint of a card list's rows: how long it took, and how much of it the UI
    // thread ran (the rest it waited for a processor).
    qint64 firstRowsPaintNs = 0;
    qint64 firstRowsPaintCpuNs = 0;
    std::vector<Slow> slow;
};

// A ping from the probe thread, carrying when it was sent.
class Ping final : public QEvent {
public:
    static QEvent::Type kind()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit Ping(qint64 sentNs) : QEvent(kind()), sent(sentNs) {}
    qint64 sent;
};

// Notes how long each ping waited for the UI thread and, between marks, the longest wait;
// paints of a card list that holds rows are noted too.
class Probe final : public QObject {
public:
    Probe()
    {
        qApp->installEventFilter(this);
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                QCoreApplication::postEvent(this, new Ping(nowNs()));
                std::this_thread::sleep_for(std::chrono::milliseconds(kProbeMs));
            }
        });
    }
    ~Probe() override
    {
        m_stop.store(true);
        m_thread.join();
        qApp->removeEventFilter(this);
    }
    void startWindow()
    {
        m_longestNs = 0;
        m_longestEndNs = 0;
        m_requestOutNs = 0;
        m_lastPingNs = nowNs();
    }
    qint64 longestNs() const { return m_longestNs; }
    // When the longest wait ended.
    qint64 longestEndNs() const { return m_longestEndNs; }
    qint64 requestOutNs() const { return m_requestOutNs; }
    // When the first ping after the first paint of a card list with rows was answered: that
    // paint was over then.
    qint64 rowsPaintedNs() const { return m_rowsPaintedNs; }
    void armRowPaint() { m_rowsPaintedNs = 0, m_rowPaintSeen = false; }

    bool event(QEvent* e) override
    {
        if (e->type() != Ping::kind())
            return QObject::event(e);
        const qint64 now = nowNs();
        if (now - static_cast<Ping*>(e)->sent > m_longestNs) {
            m_longestNs = now - static_cast<Ping*>(e)->sent;
            m_longestEndNs = now;
        }
        if (ApiHelper::requestsInFlight() > 0)
            m_requestOutNs += now - m_lastPingNs;
        m_lastPingNs = now;
        if (m_rowPaintSeen && !m_rowsPaintedNs)
            m_rowsPaintedNs = now;
        return true;
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_rowPaintSeen && isRowsViewport(watched))
            m_rowPaintSeen = true;
        return false;
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    qint64 m_longestNs = 0;
    qint64 m_longestEndNs = 0;
    qint64 m_requestOutNs = 0;
    qint64 m_lastPingNs = 0;
    qint64 m_rowsPaintedNs = 0;
    bool m_rowPaintSeen = false;
};

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // The probe's pings wake the loop every few milliseconds.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QLineEdit* visibleInput(QWidget* root, const QString& name)
{
    for (QLineEdit* e : root->findChildren<QLineEdit*>(name))
        if (e->isVisible())
            return e;
    for (QWidget* w : root->findChildren<QWidget*>(name))
        if (w->isVisible())
            if (auto* e = w->findChild<QLineEdit*>())
                return e;
    return nullptr;
}

QWidget* visibleWidget(QWidget* root, const QString& name)
{
    for (QWidget* w : root->findChildren<QWidget*>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

CardListView* jobRows(QWidget* root)
{
    for (GenericHome* h : root->findChildren<GenericHome*>())
        if (h->isVisible())
            return qobject_cast<CardListView*>(h->state()->rowView(0));
    return nullptr;
}

int fail(const char* what)
{
    std::fprintf(stderr, "signin_home: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // As the module's entry starts.
    releaseLargeBlocksToTheSystem();
    TimedApplication app(argc, argv);
    const int cards = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    const QString mobile = QStringLiteral("9876543210");

    QTemporaryDir dir;
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRONTIVEX_STANDIN_JOB_CARDS"), QString::number(cards));
    server.setProcessEnvironment(env);
    server.setWorkingDirectory(dir.path());
    server.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../brontivex-standin"),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dir.filePath(QStringLiteral("bench.db")), QStringLiteral("--quiet")});
    if (!server.waitForStarted(5000))
        return fail("the stand-in did not start");
    const auto lineMatching = [&](const QRegularExpression& pattern) {
        QString found;
        waitFor(
            [&] {
                while (server.canReadLine())
                    if (const auto m = pattern.match(QString::fromUtf8(server.readLine()).trimmed()); m.hasMatch()) {
                        found = m.captured(1);
                        return true;
                    }
                return server.state() == QProcess::NotRunning;
            },
            60000);
        return found;
    };
    const QString url = lineMatching(QRegularExpression(QStringLiteral("^standin listening on (http://\\S+)$")));
    if (url.isEmpty())
        return fail("the stand-in gave no address");
    qputenv(ApiConfig::kServerUrlVariable, url.toUtf8());
    qputenv(bx::KeyValueStore::kDataDirVariable, dir.filePath(QStringLiteral("data")).toUtf8());

    // As the module's entry starts the program.
    WebShortcutHelper::instance().init();
    std::shared_ptr<bx::KeyValueStore> store;
    bx::startDetached(
        [](std::shared_ptr<bx::KeyValueStore>* out) -> QCoro::Task<void> {
            co_await bx::PushClient::instance().initialize(bx::PushClientOptions{});
            *out = co_await bx::KeyValueStore::getInstance();
        }(&store),
        QStringLiteral("store"));
    if (!waitFor([&] { return store != nullptr; }, 10000))
        return fail("the store did not open");
    Constants::prefs = store;
    bx::put(new std::shared_ptr<bx::KeyValueStore>(store), {}, true);
    AppTheme::apply();
    QWidget window;
    window.resize(1280, 800);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new RestartWidget([] { return new MyApp; }, &window));
    window.show();

    Probe probe;
    if (!waitFor([&] { return visibleInput(&window, QStringLiteral("mobileField")); }, 30000))
        return fail("no sign-in page");
    QLineEdit* mobileField = visibleInput(&window, QStringLiteral("mobileField"));
    mobileField->setFocus();
    QTest::keyClicks(mobileField, mobile);
    QWidget* send = visibleWidget(&window, QStringLiteral("sendOtpButton"));
    if (!send)
        return fail("no send button");
    QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
    const QString code = lineMatching(QRegularExpression(QStringLiteral("^OTP for \\+91 %1: (\\d{4})$").arg(mobile)));
    if (code.size() != 4)
        return fail("no one-time code");
    if (!waitFor([&] { return visibleInput(&window, QStringLiteral("otpInputField")); }, 30000))
        return fail("no code field");
    QLineEdit* otp = visibleInput(&window, QStringLiteral("otpInputField"));
    otp->setFocus();
    QTest::keyClicks(otp, code.left(3));
    QCoreApplication::processEvents();

    // The last digit: the code verifies, and the home comes.
    probe.armRowPaint();
    probe.startWindow();
    const qint64 typedNs = nowNs();
    app.armed = kTrace;
    QTest::keyClick(otp, code.at(3).toLatin1());
    if (!waitFor([&] { return probe.rowsPaintedNs() != 0; }, 60000))
        return fail("no row was painted");
    const double toRowsMs = double(probe.rowsPaintedNs() - typedNs) / 1e6;
    const double longestMs = double(probe.longestNs()) / 1e6;
    const double serverMs = double(probe.requestOutNs()) / 1e6;
    std::printf("verified code to first painted row    %8.1f ms  (a request out %.1f ms, the rest %.1f ms)\n", toRowsMs, serverMs, toRowsMs - serverMs);
    std::printf("longest UI-thread stretch in between  %8.1f ms\n", longestMs);
    std::printf("first paint of the rows               %8.1f ms  (the UI thread ran %.1f ms of it)\n", double(app.firstRowsPaintNs) / 1e6,
                double(app.firstRowsPaintCpuNs) / 1e6);
    app.armed = false;
    if (kTrace) {
        std::printf("   (on the monotonic clock from %.6f s to %.6f s; the longest stretch ended at %.1f ms)\n", double(typedNs) / 1e9,
                    double(probe.rowsPaintedNs()) / 1e9, double(probe.longestEndNs() - typedNs) / 1e6);
    }
    // Outer events before the ones inside them.
    std::stable_sort(app.slow.begin(), app.slow.end(), [](const auto& a, const auto& b) { return a.startNs < b.startNs; });
    for (const auto& slow : app.slow)
        if (slow.startNs < probe.rowsPaintedNs())
            std::printf("   at %7.1f ms  %6.1f ms  %*sevent %d to %s\n", double(slow.startNs - typedNs) / 1e6, double(slow.tookNs) / 1e6,
                        2 * slow.depth, "", slow.type, qPrintable(slow.receiver));
    std::fflush(stdout);

    // Every page with the view held at its end.
    CardListView* view = jobRows(&window);
    if (qEnvironmentVariableIsSet("BRONTIVEX_BENCH_FIRST_PAINT_ONLY")) {
        std::printf("RSS with the first rows                %8.1f MiB\n", rssMiB());
        if (kTrace)
            printMappings("the first rows");
        window.close();
        bx::Registry::instance().reset();
        server.terminate();
        server.waitForFinished(5000);
        return view ? 0 : fail("no Job Card list");
    }
    GarageEmpHomeController* home = view ? GarageEmpHomeController::findOrCreate() : nullptr;
    if (!view || !home)
        return fail("no Job Card list");
    QScrollBar* bar = view->verticalScrollBar();
    // Held there whatever moves it: the list's own glide to the end while a page loads aims at
    // the end of the rows before the page and would leave the view short of the new end.
    QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar](int, int max) { bar->setValue(max); });
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
        if (value != bar->maximum())
            bar->setValue(bar->maximum());
    });
    bar->setValue(bar->maximum());
    std::vector<int> marks{10, 100, 500, cards};
    std::vector<std::pair<int, double>> rss;
    QElapsedTimer all;
    all.start();
    qint64 lastArrival = 0;
    qint64 longestGap = 0;
    int pages = 1;
    qsizetype shown = home->jobs.rows.peek().size();
    const auto noteRss = [&] {
        while (!marks.empty() && shown >= marks.front()) {
            rss.emplace_back(marks.front(), rssMiB());
            marks.erase(marks.begin());
        }
    };
    noteRss();
    if (kTrace)
        printMappings("the first page");
    const bool loaded = waitFor(
        [&] {
            const qsizetype now = home->jobs.rows.peek().size();
            if (now != shown) {
                shown = now;
                ++pages;
                longestGap = std::max(longestGap, all.elapsed() - lastArrival);
                lastArrival = all.elapsed();
                // The rows painted first.
                QCoreApplication::processEvents();
                noteRss();
            }
            if (all.elapsed() - lastArrival > kPageWaitMs)
                return true;
            return !home->jobs.hasMore.peek() && !home->jobs.isLoadingMore.peek();
        },
        100 * kPageWaitMs);
    std::printf("every page with the view at the end   %8.1f s   (%d cards in %d pages, longest gap between pages %lld ms)\n",
                double(lastArrival) / 1000.0, int(shown), pages, static_cast<long long>(longestGap));
    for (const auto& [count, mib] : rss)
        std::printf("RSS with %4d cards                    %8.1f MiB\n", count, mib);
    if (kTrace) {
        printMappings("every page");
        // How much of the heap is free blocks the allocator keeps rather than memory in use.
        const struct mallinfo2 heap = mallinfo2();
        std::printf("-- heap: %.1f MiB in use, %.1f MiB free in the arenas\n", double(heap.uordblks) / 1048576.0, double(heap.fordblks) / 1048576.0);
        malloc_trim(0);
        std::printf("-- RSS after giving the free heap back %.1f MiB\n", rssMiB());
    }
    std::fflush(stdout);

    const bool whole = loaded && shown >= cards && !home->jobs.hasMore.peek();
    window.close();
    bx::Registry::instance().reset();
    server.terminate();
    server.waitForFinished(5000);
    return whole ? 0 : fail("the list stopped before its end");
}
