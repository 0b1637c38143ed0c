// The list model over an observable list and the card list view on it: what a change of the
// list tells the view, that only the rows in sight are drawn and measured, keys and clicks.

#include "app/widget/list/card_list_view.h"
#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

struct Row {
    int id = 0;
    QString title;
    bool read = false;
    bool operator==(const Row&) const = default;
};

QList<Row> rows(int count, int firstId = 1)
{
    QList<Row> out;
    for (int i = 0; i < count; ++i)
        out.append({firstId + i, QStringLiteral("Row %1").arg(firstId + i), false});
    return out;
}

bool sameId(const Row& a, const Row& b) { return a.id == b.id; }

// Every signal a model sent, in order, as short texts.
struct ModelLog {
    explicit ModelLog(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
            events << QStringLiteral("changed %1-%2").arg(a.row()).arg(b.row());
        });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int a, int b) {
            events << QStringLiteral("inserted %1-%2").arg(a).arg(b);
        });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int a, int b) {
            events << QStringLiteral("removed %1-%2").arg(a).arg(b);
        });
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { events << QStringLiteral("reset"); });
    }
    QStringList take() { return std::exchange(events, {}); }
    QStringList events;
};

// A card: title, state and one button, as a screen's card would be.
class TestCard final : public QWidget {
public:
    TestCard()
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("title"));
        row->addWidget(m_title, 1);
        auto* button = new QPushButton(QStringLiteral("Open"), this);
        button->setObjectName(QStringLiteral("openButton"));
        row->addWidget(button);
    }
    void setRow(const Row& r, bool focused)
    {
        m_title->setText(r.title + (r.read ? QStringLiteral(" (read)") : QString()));
        m_focused = focused;
    }
    QString title() const { return m_title->text(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(m_focused ? Qt::blue : Qt::gray);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    QLabel* m_title;
    bool m_focused = false;
};

// A list of `count` rows in a 400 x 600 window.
struct Fixture {
    explicit Fixture(int count)
    {
        source->set(rows(count));
        window.resize(400, 600);
        view = new CardListView({.sidePadding = 16, .topPadding = 16, .bottomPadding = 16, .spacing = 12}, &window);
        view->setGeometry(window.rect());
        model = new bx::RxListModel<Row>([s = source] { return s->value(); }, {.sameRow = sameId}, view);
        view->setModel(model);
        card = new TestCard;
        view->setCardDelegate(new CardDelegate(
            card, [m = model](QWidget* w, const QModelIndex& i, const CardDelegate::State& s) { static_cast<TestCard*>(w)->setRow(m->at(i.row()), s.focused); },
            view));
        window.show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
        for (int i = 0; i < 200 && view->cardDelegate()->paintCount() == 0; ++i)
            QCoreApplication::processEvents();
        paintedAtFirstFrame = view->cardDelegate()->paintCount();
        measuredAtFirstFrame = view->cardDelegate()->measureCount();
        settle();
    }
    // Until the batched layout has measured every row and stopped.
    void finishLayout()
    {
        CardDelegate* delegate = view->cardDelegate();
        for (int quiet = 0, i = 0; quiet < 20 && i < 5000; ++i) {
            const int before = delegate->measureCount();
            QCoreApplication::processEvents();
            quiet = delegate->measureCount() == before ? quiet + 1 : 0;
        }
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void setRow(int index, const std::function<void(Row&)>& change)
    {
        source->update([&](QList<Row>& l) { change(l[index]); });
    }
    QPoint cardCentre(int row) const { return view->cardRect(row).center(); }

    std::shared_ptr<bx::Rx<QList<Row>>> source = std::make_shared<bx::Rx<QList<Row>>>();
    QWidget window;
    CardListView* view = nullptr;
    bx::RxListModel<Row>* model = nullptr;
    TestCard* card = nullptr;
    int paintedAtFirstFrame = 0;
    int measuredAtFirstFrame = 0;
};

} // namespace

TEST(RxListModel, AChangeOfTheListReachesTheViewAsTheLeastItCanSay)
{
    auto source = std::make_shared<bx::Rx<QList<Row>>>(rows(5));
    bx::RxListModel<Row> model([source] { return source->value(); }, {.sameRow = sameId});
    ModelLog log(&model);
    ASSERT_EQ(model.rowCount(), 5);

    const struct {
        const char* what;
        std::function<void(QList<Row>&)> change;
        QStringList expected;
    } cases[] = {
        {"one row read", [](QList<Row>& l) { l[3].read = true; }, {"changed 3-3"}},
        {"two rows apart", [](QList<Row>& l) { l[0].title = "First"; l[4].read = true; }, {"changed 0-0", "changed 4-4"}},
        {"a next page", [](QList<Row>& l) { l.append(rows(3, 6)); }, {"inserted 5-7"}},
        {"a page and a change", [](QList<Row>& l) { l[1].read = true; l.append(rows(2, 9)); }, {"changed 1-1", "inserted 8-9"}},
        {"the end dropped", [](QList<Row>& l) { l.resize(4); }, {"removed 4-9"}},
        {"nothing changed", [](QList<Row>&) {}, {}},
        {"a row of another identity first", [](QList<Row>& l) { l.prepend({99, "New", false}); }, {"reset"}},
        {"emptied", [](QList<Row>& l) { l.clear(); }, {"removed 0-4"}},
        {"filled again", [](QList<Row>& l) { l = rows(2); }, {"inserted 0-1"}},
    };
    for (const auto& c : cases) {
        source->update(c.change);
        EXPECT_EQ(log.take(), c.expected) << c.what;
        EXPECT_EQ(model.rows(), source->peek()) << c.what;
    }
}

TEST(RxListModel, ColumnsMakeTheTableFormAndADerivedListIsFollowed)
{
    auto admin = std::make_shared<bx::Rx<QList<Row>>>(rows(2, 10));
    auto user = std::make_shared<bx::Rx<QList<Row>>>(rows(1, 1));
    bx::RxListModel<Row> model(
        [admin, user] { return admin->value() + user->value(); },
        {.sameRow = sameId,
         .columns = {{"Id", [](const Row& r, int role) { return role == Qt::DisplayRole ? QVariant(r.id) : QVariant(); }},
                     {"Title", [](const Row& r, int role) { return role == Qt::DisplayRole ? QVariant(r.title) : QVariant(); }}}});
    ModelLog log(&model);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Title");
    EXPECT_EQ(model.data(model.index(2, 0)).toInt(), 1);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Row 10");

    user->update([](QList<Row>& l) { l[0].title = "Renamed"; });
    EXPECT_EQ(log.take(), (QStringList{"changed 2-2"})) << "a row spans its columns, alone";
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "Renamed");
    const int before = model.reloadCount();
    admin->refresh();
    EXPECT_EQ(model.reloadCount(), before + 1);
    EXPECT_TRUE(log.take().isEmpty()) << "rows read again but unchanged say nothing";
}

TEST(CardListView, TenThousandRowsDrawOnlyWhatIsInSightAndOneChangeRepaintsOneRow)
{
    Fixture f(10000);
    CardDelegate* delegate = f.view->cardDelegate();
    const int widgets = f.window.findChildren<QWidget*>().size();
    EXPECT_GT(f.paintedAtFirstFrame, 0);
    EXPECT_LT(f.paintedAtFirstFrame, 20) << "only rows in sight are painted";
    EXPECT_LE(f.measuredAtFirstFrame, 200) << "the first frame does not wait for every row";
    EXPECT_EQ(f.model->resetCount(), 0);

    // Let the batched layout finish, then change one row in sight.
    f.finishLayout();
    delegate->resetPaintCount();
    const int measured = delegate->measureCount();
    f.setRow(2, [](Row& r) { r.read = true; });
    f.settle();
    EXPECT_EQ(delegate->paintCount(), 1) << "one row repainted";
    EXPECT_EQ(delegate->measureCount(), measured + 1) << "one row measured again";
    EXPECT_EQ(f.window.findChildren<QWidget*>().size(), widgets) << "no widget was made for the change";
    EXPECT_EQ(static_cast<TestCard*>(delegate->cardFor(f.model->index(2, 0)))->title(), "Row 3 (read)");

    // A next page inserts rows; the rows before keep their place and no widget is made.
    f.source->update([](QList<Row>& l) { l.append(rows(100, 10001)); });
    f.settle();
    EXPECT_EQ(f.model->rowCount(), 10100);
    EXPECT_EQ(f.model->resetCount(), 0);
    EXPECT_EQ(f.window.findChildren<QWidget*>().size(), widgets);
}

TEST(CardListView, ArrowKeysMoveEnterActivatesAndAClickOnAButtonInTheCardIsReported)
{
    Fixture f(50);
    QSignalSpy activated(f.view, &CardListView::rowActivated);
    QSignalSpy clicked(f.view, &CardListView::rowClicked);
    QSignalSpy child(f.view, &CardListView::cardChildClicked);
    f.view->setFocus();
    f.view->setCurrentIndex(f.model->index(0, 0));
    QTest::keyClick(f.view, Qt::Key_Down);
    QTest::keyClick(f.view, Qt::Key_Down);
    EXPECT_EQ(f.view->currentIndex().row(), 2);
    QTest::keyClick(f.view, Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().first().toInt(), 2);
    QTest::keyClick(f.view, Qt::Key_End);
    EXPECT_EQ(f.view->currentIndex().row(), 49);
    QTest::keyClick(f.view, Qt::Key_Home);
    f.settle();

    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, f.cardCentre(1) - QPoint(f.view->cardRect(1).width() / 3, 0));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 1);

    // The card's button, drawn at the right end of row 0.
    const QRect card = f.view->cardRect(0);
    QWidget* filled = f.view->cardDelegate()->cardFor(f.model->index(0, 0));
    QWidget* button = filled->findChild<QWidget*>(QStringLiteral("openButton"));
    ASSERT_NE(button, nullptr);
    const QPoint onButton = card.topLeft() + button->geometry().center();
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, onButton);
    ASSERT_EQ(child.size(), 1);
    EXPECT_EQ(child.first().at(0).toInt(), 0);
    EXPECT_EQ(child.first().at(1).toString(), "openButton");
    EXPECT_EQ(clicked.size(), 1) << "the button's click is not the card's";
    EXPECT_TRUE(bx::test::saveScreenshot(&f.window, "list/card_list").size() > 0);
}

TEST(CardListView, AClickOnACardsButtonGoesWhereTheButtonWasDrawnUntilTheCardIsDrawnAgain)
{
    Fixture f(5);
    QSignalSpy clicked(f.view, &CardListView::rowClicked);
    QSignalSpy child(f.view, &CardListView::cardChildClicked);
    f.view->viewport()->repaint();
    const QRect card = f.view->cardRect(0);
    QWidget* button = f.card->findChild<QWidget*>(QStringLiteral("openButton"));
    ASSERT_NE(button, nullptr);
    QWidget* filled = f.view->cardDelegate()->cardFor(f.model->index(0, 0));
    const QPoint drawn = card.topLeft() + button->mapTo(filled, button->rect().center());

    // The card lays its parts out otherwise after the paint, and nothing draws the row again.
    f.card->layout()->setContentsMargins(12, 10, 160, 10);
    f.settle();
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, drawn);
    ASSERT_EQ(child.size(), 1) << "the press on the button as the user sees it";
    EXPECT_EQ(child.first().at(1).toString(), "openButton");
    EXPECT_EQ(clicked.size(), 0);

    // Drawn again, the button takes its presses at its new place.
    f.view->viewport()->repaint();
    filled = f.view->cardDelegate()->cardFor(f.model->index(0, 0));
    const QPoint moved = card.topLeft() + button->mapTo(filled, button->rect().center());
    ASSERT_GT(std::abs(moved.x() - drawn.x()), button->width()) << "the button moved clear of its old place";
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, moved);
    EXPECT_EQ(child.size(), 2);
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, drawn);
    EXPECT_EQ(child.size(), 2);
    ASSERT_EQ(clicked.size(), 1) << "where the button is no longer drawn, the card takes the press";
    EXPECT_EQ(clicked.first().first().toInt(), 0);
}

namespace {

// A card that builds its details anew on every fill, a part inside a part, as the screens'
// cards do: the old part hidden and let go, the new one added and its parts shown level by
// level. Like the screens' cards, which read the window's width, it lays its lines side by
// side below 300 px of its own width and one under the other from there.
class NestedCard final : public QWidget {
public:
    NestedCard()
    {
        m_outer = new QVBoxLayout(this);
        m_outer->setContentsMargins(12, 10, 12, 10);
        m_outer->addWidget(new QLabel(QStringLiteral("Header"), this));
    }
    void setLines(int lines)
    {
        m_lines = lines;
        rebuild();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if ((width() >= 500) != m_wide)
            rebuild();
    }

private:
    void rebuild()
    {
        m_wide = width() >= 500;
        if (m_part) {
            m_part->hide();
            m_part->deleteLater();
        }
        m_part = new QWidget;
        auto* column = new QVBoxLayout(m_part);
        column->setContentsMargins(0, 4, 0, 0);
        auto* inner = new QWidget;
        QBoxLayout* lines = m_wide ? static_cast<QBoxLayout*>(new QHBoxLayout(inner)) : new QVBoxLayout(inner);
        for (int i = 0; i < m_lines; ++i)
            lines->addWidget(new QLabel(QStringLiteral("Line %1").arg(i + 1)));
        column->addWidget(inner);
        m_outer->addWidget(m_part);
        showParts(this);
    }
    static void showParts(QWidget* widget)
    {
        for (QWidget* part : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->testAttribute(Qt::WA_WState_ExplicitShowHide))
                continue;
            part->show();
            showParts(part);
        }
    }

    QVBoxLayout* m_outer;
    QWidget* m_part = nullptr;
    int m_lines = 1;
    bool m_wide = false;
};

} // namespace

TEST(CardListView, ACardWhosePartsAreBuiltAtEachFillIsMeasuredAsItIsLaidOut)
{
    auto source = std::make_shared<bx::Rx<QList<Row>>>(rows(3));
    QWidget window;
    window.resize(400, 600);
    auto* view = new CardListView({.sidePadding = 16, .topPadding = 16, .bottomPadding = 16, .spacing = 12}, &window);
    view->setGeometry(window.rect());
    auto* model = new bx::RxListModel<Row>([source] { return source->value(); }, {.sameRow = sameId}, view);
    view->setModel(model);
    // A read row opens: it shows five lines in place of one. The card was last drawn wider.
    auto* card = new NestedCard;
    card->resize(600, 100);
    view->setCardDelegate(new CardDelegate(
        card, [model](QWidget* w, const QModelIndex& i, const CardDelegate::State&) { static_cast<NestedCard*>(w)->setLines(model->at(i.row()).read ? 5 : 1); },
        view));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto settledHeight = [&](int lines) {
        NestedCard reference;
        reference.resize(view->cardRect(0).width(), 10);
        reference.setLines(lines);
        reference.show();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        const int height = reference.heightForWidth(view->cardRect(0).width());
        return height >= 0 ? height : reference.sizeHint().height();
    };
    const int closed = settledHeight(1);
    const int open = settledHeight(5);
    ASSERT_GT(open, closed);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view->cardRect(1).height(), closed);

    // The one card was last laid out at another width (a card asked for elsewhere, the window
    // the card is to itself resized) when the row opens.
    card->resize(600, 100);
    source->update([](QList<Row>& l) { l[1].read = true; });
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view->cardRect(1).height(), open) << "the opened row holds all its lines";
    EXPECT_EQ(view->cardRect(0).height(), closed);
    source->update([](QList<Row>& l) { l[1].read = false; });
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view->cardRect(1).height(), closed) << "and closed again, only its own";
}

TEST(Bound, AWidgetBoundToAControllerThatGoesFirstKeepsItsLastValueAndWritesNothing)
{
    struct Controller : QObject {
        bx::Rx<int> tab{1};
        bx::Rx<bool> busy{false};
    };
    auto* controller = new Controller;
    QLabel label;
    const bx::BoundField<int> tab(controller, controller->tab);
    const bx::Bound<bool> busy(controller, controller->busy);
    int runs = 0;
    tab.follow(&label, [&](int t) {
        ++runs;
        label.setText(QString::number(t));
    });
    controller->tab.set(2);
    EXPECT_EQ(label.text(), "2");
    tab.set(0);
    EXPECT_EQ(controller->tab.peek(), 0);
    EXPECT_EQ(runs, 3);

    delete controller;
    EXPECT_FALSE(tab.isLive());
    tab.set(5); // nothing to write to: no access to the freed controller
    EXPECT_EQ(tab.value(-1), -1);
    EXPECT_TRUE(busy.peek(true)) << "the fallback, not a read of freed memory";
    EXPECT_EQ(label.text(), "0");
    EXPECT_EQ(runs, 3);

    const auto snapshot = bx::Bound<bool>::constant(true);
    EXPECT_TRUE(snapshot.isLive());
    EXPECT_TRUE(snapshot.value());
}

namespace {
// A card that notes each row it was filled with and each time the list drew it (into an
// image), with the row and the height it was drawn at.
class RecordingCard final : public QWidget {
public:
    RecordingCard()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 10, 12, 10);
        m_title = new QLabel(this);
        column->addWidget(m_title);
        m_extra = new QLabel(QStringLiteral("second line"), this);
        column->addWidget(m_extra);
    }
    void setRow(const Row& r)
    {
        filled << r.id;
        m_title->setText(r.title);
        // Every third row is taller: the rows' places depend on what was measured.
        m_extra->setVisible(r.id % 3 == 0);
    }
    QList<int> filled;
    QStringList drawn;

protected:
    void paintEvent(QPaintEvent*) override
    {
        drawn << m_title->text();
        QPainter(this).fillRect(rect(), Qt::white);
    }

private:
    QLabel* m_title;
    QLabel* m_extra;
};
} // namespace

TEST(CardListView, TheFirstFrameFillsEachRowInSightOnceAndDrawsWhatALaterPaintDraws)
{
    auto source = std::make_shared<bx::Rx<QList<Row>>>(rows(60));
    QWidget window;
    window.resize(400, 600);
    auto* view = new CardListView({.sidePadding = 16, .topPadding = 16, .bottomPadding = 16, .spacing = 12}, &window);
    view->setGeometry(window.rect());
    auto* model = new bx::RxListModel<Row>([source] { return source->value(); }, {.sameRow = sameId}, view);
    view->setModel(model);
    auto* card = new RecordingCard;
    view->setCardDelegate(new CardDelegate(
        card, [model](QWidget* w, const QModelIndex& i, const CardDelegate::State&) { static_cast<RecordingCard*>(w)->setRow(model->at(i.row())); }, view));
    // No row is under the mouse or focused (such a row is drawn in its own state, filled
    // again) and no scroll bar comes with the rows (a narrower view measures its rows again).
    QCursor::setPos(window.mapToGlobal(QPoint(-500, -500)));
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cardDelegate()->paintCount() > 0; }, 5000));

    const int painted = view->cardDelegate()->paintCount();
    ASSERT_GT(painted, 3);
    // Filled once to be measured and drawn, not once more to be drawn; rows measured on the
    // way that end up below the sight are filled once too.
    QList<int> once = card->filled;
    std::sort(once.begin(), once.end());
    QStringList filledText;
    for (int id : card->filled)
        filledText << QString::number(id);
    EXPECT_EQ(std::adjacent_find(once.begin(), once.end()), once.end()) << "a row filled twice: " << filledText.join(' ').toStdString()
                                                                        << " drawn " << card->drawn.join('|').toStdString();
    for (int row = 0; row < painted; ++row)
        EXPECT_TRUE(card->filled.contains(row + 1)) << "row " << row << " drawn unfilled";
    // The card shown off the screen paints itself too, before and after the list's frame.
    const QStringList first = card->drawn.mid(card->drawn.indexOf(QStringLiteral("Row 1")), painted);
    QStringList expected;
    for (int row = 0; row < painted; ++row)
        expected << QStringLiteral("Row %1").arg(row + 1);
    EXPECT_EQ(first, expected) << card->drawn.join('|').toStdString();

    // Drawn again, every row in sight is filled anew (nothing of the first frame is kept) and
    // drawn as the first frame drew it.
    card->drawn.clear();
    card->filled.clear();
    view->cardDelegate()->resetPaintCount();
    view->viewport()->repaint();
    EXPECT_EQ(view->cardDelegate()->paintCount(), painted);
    EXPECT_EQ(card->drawn, first);
    EXPECT_EQ(card->filled.size(), painted);
    for (int row = 0; row + 1 < painted; ++row)
        EXPECT_LT(view->cardRect(row).bottom(), view->cardRect(row + 1).top()) << row;
}
