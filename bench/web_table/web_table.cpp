// 10,000 records in the desktop data table (an observable list, its item model, five columns
// of which one holds a status chip) inside a scroll view, as the list frame holds it, and in a
// plain QTableView over a QStandardItemModel of the same texts: the time from building the
// table to its first painted frame, and the mean time of one scroll step of 50 pixels until
// it is painted. Times are the UI thread's CPU time and wall time, the least of five rounds.
//
//   build/bench/web_table_bench      (QT_QPA_PLATFORM=offscreen without a display)

#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_status_chip.h"
#include "platform/state/rx.h"
#include "platform/state/rx_list_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kRounds = 5;
// Each step waits for a repaint, so the scroll range must have room for all 200 steps; a step at
// the end of the range would move nothing.
constexpr int kScrollSteps = 200;

struct Entry {
    int id = 0;
    QString voucher, party, status, amount;
    // Compares every field: two entries with the same id but another status are unequal. Row
    // identity, by id alone, is given separately in webTable.
    bool operator==(const Entry&) const = default;
};

// The records depend on the index alone, so every run measures the same texts. Index 7 gives
// voucher "SL-10007", status "Delivered" (7 % 5 = 2) and amount "1008.75" (1000 + 7 * 1.25).
QList<Entry> makeEntries()
{
    const QStringList statuses = {"Pending", "In Progress", "Delivered", "Hold", "cancelled"};
    QList<Entry> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.append({i, QStringLiteral("SL-%1").arg(10000 + i), QStringLiteral("Party number %1 of the ledger").arg(i),
                     statuses.at(i % statuses.size()), QString::number(1000.0 + i * 1.25, 'f', 2)});
    return rows;
}

// Counts paints of the widgets of one class anywhere in the application, or of one widget.
class PaintCount final : public QObject {
public:
    // Keeps the pointer, not a copy, so the name must outlive the counter. The application object
    // must exist already, since the filter is installed on it.
    explicit PaintCount(const char* className) : m_class(className) { qApp->installEventFilter(this); }
    explicit PaintCount(QWidget* widget) : m_widget(widget) { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // With a widget given, m_class is null and is not read. By class name, widgets of derived
        // classes count too, as inherits() accepts them.
        if (event->type() == QEvent::Paint && (m_widget ? watched == m_widget : watched->inherits(m_class)))
            ++paints;
        // Passes the event on, so the counted widget still paints.
        return false;
    }

private:
    const char* m_class = nullptr;
    QWidget* m_widget = nullptr;
};

double threadCpuMs()
{
    timespec t{};
    // This clock counts only the calling thread's processor time: work on other threads and time
    // spent blocked show up in the wall time alone.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Time {
    double cpu = 0;
    double wall = 0;
};

struct Stopwatch {
    QElapsedTimer wall;
    double cpuStart = 0;
    void restart()
    {
        wall.start();
        cpuStart = threadCpuMs();
    }
    // Reads both clocks without stopping them. Wall nanoseconds divided by 1e6 give milliseconds,
    // the unit of threadCpuMs().
    Time elapsed() const { return {threadCpuMs() - cpuStart, double(wall.nsecsElapsed()) / 1e6}; }
};

// Runs the event loop by polling until `done` holds. It does not sleep when the queue is empty, so
// the waiting itself counts as CPU time. There is no timeout: the condition must come true through
// events handled here.
void until(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

struct Figures {
    Time firstFrame;
    Time scrollStep;
    int rowsBuilt = 0;
};

// Scrolls `bar` down 50 pixels at a time; the mean cost of one step until something painted.
Time scrollSteps(QScrollBar* bar, PaintCount& paints)
{
    Stopwatch watch;
    watch.restart();
    for (int i = 0; i < kScrollSteps; ++i) {
        // The count is taken before the bar moves, so a paint caused at once by setValue() also
        // ends the wait.
        const int before = paints.paints;
        bar->setValue(bar->value() + 50);
        until([&] { return paints.paints > before; });
    }
    const Time all = watch.elapsed();
    // The clock covers the whole run, and the division gives the mean: 300 ms over 200 steps is
    // 1.5 ms a step.
    return {all.cpu / kScrollSteps, all.wall / kScrollSteps};
}

Figures webTable(const QList<Entry>& data)
{
    Figures f;
    // Filled before the clock starts. The model's reader captures the shared pointer, which keeps
    // the list alive as long as that reader.
    auto source = std::make_shared<bx::Rx<QList<Entry>>>(data);
    QWidget window;
    window.resize(1280, 800);
    // Declared after the window, so it is destroyed first and its event filter is gone before the
    // widgets are torn down.
    PaintCount rowPaints("WebTableRow");
    Stopwatch watch;
    watch.restart();
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    scroll->setGeometry(window.rect());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // A child of `content`, which the scroll area takes over in setWidget(); the window's
    // destruction at the end of the round then frees scroll area, table and model together.
    auto* model = new bx::RxListModel<Entry>([source] { return source->value(); },
                                             {.sameRow = [](const Entry& a, const Entry& b) { return a.id == b.id; }}, content);
    auto* table = new GenericWebTable<Entry>({
        .items = model,
        .columns = {WebTableColumn<Entry>::text("VOUCHER", 8, [](const Entry& e) { return e.voucher; }),
                    WebTableColumn<Entry>::text("PARTY", 20, [](const Entry& e) { return e.party; }),
                    {.title = "STATUS", .flex = 10, .textAlign = Qt::AlignHCenter,
                     .cellBuilder = [](const Entry& e) -> QWidget* { return new WebStatusChip({.status = e.status}); }},
                    WebTableColumn<Entry>::text("AMOUNT", 8, [](const Entry& e) { return e.amount; }, Qt::AlignRight),
                    WebTableColumn<Entry>::text("ID", 4, [](const Entry& e) { return QString::number(e.id); }, Qt::AlignRight)},
        .onRowTap = [](const Entry&) {}});
    column->addWidget(table);
    // The stretch takes up any height left over below the table.
    column->addStretch(1);
    scroll->setWidget(content);
    window.show();
    // Waits for a row's paint, not the window's: the window may paint before any row does.
    until([&] { return rowPaints.paints > 0; });
    f.firstFrame = watch.elapsed();
    // Read before scrolling, so it tells how many rows the first frame needed.
    f.rowsBuilt = table->builtRowCount();
    f.scrollStep = scrollSteps(scroll->verticalScrollBar(), rowPaints);
    return f;
}

Figures plainTable(const QList<Entry>& data)
{
    Figures f;
    QWidget window;
    window.resize(1280, 800);
    // The plain model is filled before the clock starts, as the observable list is.
    auto* model = new QStandardItemModel(int(data.size()), 5, &window);
    for (int r = 0; r < data.size(); ++r) {
        const Entry& e = data.at(r);
        const QStringList cells = {e.voucher, e.party, e.status, e.amount, QString::number(e.id)};
        for (int c = 0; c < cells.size(); ++c)
            model->setItem(r, c, new QStandardItem(cells.at(c)));
    }
    Stopwatch watch;
    watch.restart();
    auto* view = new QTableView(&window);
    view->setGeometry(window.rect());
    view->setModel(model);
    view->verticalHeader()->setDefaultSectionSize(50);
    // A scroll area's contents are painted on its viewport, so the viewport is watched and not the
    // view itself.
    PaintCount viewportPaints(view->viewport());
    window.show();
    until([&] { return viewportPaints.paints > 0; });
    f.firstFrame = watch.elapsed();
    // The number of records put into the model, not a count of row widgets.
    f.rowsBuilt = kRows;
    f.scrollStep = scrollSteps(view->verticalScrollBar(), viewportPaints);
    return f;
}

// Takes each clock's minimum on its own, so the result can mix two rounds: {5, 9} and {6, 8} give
// {5, 8}.
Time least(Time a, Time b) { return {std::min(a.cpu, b.cpu), std::min(a.wall, b.wall)}; }

void print(const char* name, const Figures& f)
{
    // The column widths match those of the header line in main(); change both together.
    std::printf("%-40s %10.2f %10.2f %12.3f %12.3f %10d\n", name, f.firstFrame.cpu, f.firstFrame.wall, f.scrollStep.cpu, f.scrollStep.wall,
                f.rowsBuilt);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    // A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QList<Entry> data = makeEntries();
    Figures web, plain;
    for (int round = 0; round < kRounds; ++round) {
        const Figures w = webTable(data);
        const Figures p = plainTable(data);
        // The first round is taken as it is: the zeros `web` starts with would win every minimum.
        web = round == 0 ? w : Figures{least(web.firstFrame, w.firstFrame), least(web.scrollStep, w.scrollStep), w.rowsBuilt};
        plain = round == 0 ? p : Figures{least(plain.firstFrame, p.firstFrame), least(plain.scrollStep, p.scrollStep), p.rowsBuilt};
    }
    std::printf("%d records, least of %d rounds; times in ms (scroll: mean of %d steps of 50 px)\n", kRows, kRounds, kScrollSteps);
    std::printf("%-40s %10s %10s %12s %12s %10s\n", "", "first cpu", "first wall", "scroll cpu", "scroll wall", "rows built");
    print("GenericWebTable (observable list)", web);
    print("QTableView (QStandardItemModel)", plain);
    return 0;
}
