// 10,000 rows in the card list (an observable list, its item model and a card delegate) and in
// a plain QListView over a QStringListModel of the same titles: the time from building the
// view to its first painted frame, and the time and the rows painted when one row changes.
// Times are given as the UI thread's CPU time (what the work costs, whatever else the machine
// runs) and as wall time.
//
//   build/bench/list_rows_bench      (QT_QPA_PLATFORM=offscreen without a display)

#include "app/widget/list/card_list_view.h"
#include "platform/state/rx.h"
#include "platform/state/rx_list_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <ctime>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kRounds = 5;

struct Row {
    int id = 0;
    QString title;
    QString message;
    bool read = false;
    bool operator==(const Row&) const = default;
};

QList<Row> makeRows()
{
    QList<Row> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.append({i, QStringLiteral("Job card %1 is ready for delivery").arg(i),
                     QStringLiteral("The vehicle of job card %1 passed the final check and waits at the front desk.").arg(i), false});
    return rows;
}

// A card like the application's: a title, a wrapped message and a state line.
class BenchCard final : public QWidget {
public:
    BenchCard()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        m_title = new QLabel(this);
        QFont bold = m_title->font();
        bold.setBold(true);
        m_title->setFont(bold);
        m_message = new QLabel(this);
        m_message->setWordWrap(true);
        m_state = new QLabel(this);
        column->addWidget(m_title);
        column->addWidget(m_message);
        column->addWidget(m_state);
    }
    void setRow(const Row& row)
    {
        m_title->setText(row.title);
        m_message->setText(row.message);
        m_state->setText(row.read ? QStringLiteral("Read") : QStringLiteral("Unread"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0xFFD0D5DD));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    QLabel* m_title;
    QLabel* m_message;
    QLabel* m_state;
};

// Counts the plain view's painted rows.
class CountingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++paints;
        QStyledItemDelegate::paint(painter, option, index);
    }
    mutable int paints = 0;
};

// Notes when a viewport has painted.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Both clocks from a start.
struct Stopwatch {
    QElapsedTimer wall;
    double cpuStart = 0;
    void restart()
    {
        wall.start();
        cpuStart = threadCpuMs();
    }
    double cpuMs() const { return threadCpuMs() - cpuStart; }
    double wallMs() const { return double(wall.nsecsElapsed()) / 1e6; }
};

struct Time {
    double cpu = 0;
    double wall = 0;
};

// Until the view has drawn rows (events processed as the loop would): a frame before the
// rows are laid out does not count.
Time untilRowsPainted(const std::function<int()>& rowsPainted, const Stopwatch& watch)
{
    while (rowsPainted() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return {watch.cpuMs(), watch.wallMs()};
}

// Runs the loop until the view has had 50 turns in a row without painting: nothing of the
// first frame or of the layout is left to count against the change.
void drain(QWidget* viewport)
{
    for (int quiet = 0; quiet < 50;) {
        PaintWatch paint(viewport);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        quiet = paint.painted ? 0 : quiet + 1;
    }
}

struct Figures {
    Time firstFrame;
    Time change;
    int rowsPainted = 0;
    int rowsMeasuredForFirstFrame = 0;
};

Figures cardList(const QList<Row>& data)
{
    Figures f;
    auto source = std::make_shared<bx::Rx<QList<Row>>>(data);
    QWidget window;
    window.resize(480, 800);
    Stopwatch timer;
    timer.restart();
    auto* view = new CardListView({}, &window);
    view->setGeometry(window.rect());
    auto* model = new bx::RxListModel<Row>([source] { return source->value(); },
                                           {.sameRow = [](const Row& a, const Row& b) { return a.id == b.id; }}, view);
    view->setModel(model);
    auto* delegate = new CardDelegate(new BenchCard, [model](QWidget* card, const QModelIndex& index, const CardDelegate::State&) {
        static_cast<BenchCard*>(card)->setRow(model->at(index.row()));
    }, view);
    view->setCardDelegate(delegate);
    window.show();
    f.firstFrame = untilRowsPainted([delegate] { return delegate->paintCount(); }, timer);
    f.rowsMeasuredForFirstFrame = delegate->measureCount();
    // The rest of the layout runs in batches between frames; let it end before the change.
    drain(view->viewport());

    delegate->resetPaintCount();
    timer.restart();
    source->update([](QList<Row>& rows) { rows[3].read = true; });
    f.change = untilRowsPainted([delegate] { return delegate->paintCount(); }, timer);
    drain(view->viewport());
    f.rowsPainted = delegate->paintCount();
    return f;
}

Figures plainList(const QList<Row>& data)
{
    Figures f;
    QStringList titles;
    titles.reserve(data.size());
    for (const Row& row : data)
        titles << row.title;
    QWidget window;
    window.resize(480, 800);
    Stopwatch timer;
    timer.restart();
    auto* view = new QListView(&window);
    view->setGeometry(window.rect());
    auto* model = new QStringListModel(titles, view);
    auto* delegate = new CountingDelegate(view);
    view->setItemDelegate(delegate);
    view->setModel(model);
    window.show();
    f.firstFrame = untilRowsPainted([delegate] { return delegate->paints; }, timer);
    f.rowsMeasuredForFirstFrame = kRows;
    drain(view->viewport());

    delegate->paints = 0;
    timer.restart();
    model->setData(model->index(3), titles[3] + QStringLiteral(" (read)"));
    f.change = untilRowsPainted([delegate] { return delegate->paints; }, timer);
    drain(view->viewport());
    f.rowsPainted = delegate->paints;
    return f;
}

void print(const char* name, const Figures& f)
{
    std::printf("%-36s %8.2f %8.2f %10.3f %10.3f %10d %10d\n", name, f.firstFrame.cpu, f.firstFrame.wall, f.change.cpu, f.change.wall,
                f.rowsPainted, f.rowsMeasuredForFirstFrame);
}

Time least(Time a, Time b) { return {std::min(a.cpu, b.cpu), std::min(a.wall, b.wall)}; }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QList<Row> data = makeRows();
    std::printf("%d rows, best of %d rounds\n", kRows, kRounds);
    std::printf("%-36s %17s %21s %10s %10s\n", "", "first frame (ms)", "one-row change (ms)", "rows", "rows measured");
    std::printf("%-36s %8s %8s %10s %10s %10s %10s\n", "view", "cpu", "wall", "cpu", "wall", "repainted", "for frame 1");
    const Time none{1e9, 1e9};
    Figures bestCard{none, none, 0};
    Figures bestPlain{none, none, 0};
    for (int round = 0; round < kRounds; ++round) {
        const Figures c = cardList(data);
        const Figures p = plainList(data);
        bestCard = {least(bestCard.firstFrame, c.firstFrame), least(bestCard.change, c.change), c.rowsPainted, c.rowsMeasuredForFirstFrame};
        bestPlain = {least(bestPlain.firstFrame, p.firstFrame), least(bestPlain.change, p.change), p.rowsPainted, p.rowsMeasuredForFirstFrame};
    }
    print("card list (RxListModel + delegate)", bestCard);
    print("plain QListView (QStringListModel)", bestPlain);
    return 0;
}
