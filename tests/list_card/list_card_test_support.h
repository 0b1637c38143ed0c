#pragma once
// A record with every field the list card reads, a window of a chosen width to show cards
// in, and callbacks that hold until a test lets them finish.

#include "app/widget/cards/jobsheet/all_custom_card.h"
#include "app/widget/common/line_clamp_label.h"
#include "platform/state/async.h"
#include "tests/widget_fields/fields_test_support.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

namespace list_card_test {

using fields_test::tap;

struct Row {
    QString id = QStringLiteral("101");
    std::optional<QString> title = QStringLiteral("GJ01AB1234");
    std::optional<QString> name = QStringLiteral("Swift");
    std::optional<QString> variant = QStringLiteral("VXI");
    std::optional<QString> brand = QStringLiteral("Maruti");
    std::optional<QString> owner = QStringLiteral("Ravi Kumar");
    std::optional<QString> mobile = QStringLiteral("9876543210");
    std::optional<QString> amount = QStringLiteral("2500.0");
    QString status = QStringLiteral("In Process");
    std::optional<QString> draft{};
    std::optional<QString> employee = QStringLiteral("Mehul Shah");
    std::optional<QString> time = QStringLiteral("12-03-2025 10:30 AM");
    std::optional<QString> due{};
    std::optional<qint64> km{};
    QList<QVariantMap> expiries{};
    bool operator==(const Row&) const = default;
};

using Card = AllCustomCard<Row>;

// The getters every list passes; a test adds or drops what it needs.
inline Card::Props props(Row row = {})
{
    Card::Props p;
    p.item = std::move(row);
    p.getId = [](const Row& r) { return r.id; };
    p.getVehicleNumber = [](const Row& r) { return r.title; };
    p.getVehicleName = [](const Row& r) { return r.name; };
    p.getVehicleVariant = [](const Row& r) { return r.variant; };
    p.getCompanyBrand = [](const Row& r) { return r.brand; };
    p.getOwnerName = [](const Row& r) { return r.owner; };
    p.getOwnerMobileNumber = [](const Row& r) { return r.mobile; };
    p.getBillAmount = [](const Row& r) { return r.amount; };
    p.getStatus = [](const Row& r) { return r.status; };
    p.getDraftTag = [](const Row& r) { return r.draft; };
    p.getAssignedEmployeeName = [](const Row& r) { return r.employee; };
    p.getTimeAgo = [](const Row& r) { return r.time; };
    return p;
}

inline std::optional<QList<UpcomingExpiryEntry>> expiriesOf(const Row& r)
{
    QList<UpcomingExpiryEntry> out;
    for (const QVariantMap& m : r.expiries)
        out << UpcomingExpiryEntry(m);
    return out;
}

// A window `width` wide with the cards stacked at the top.
class CardWindow : public QWidget {
public:
    explicit CardWindow(int width, int height = 900)
    {
        setObjectName(QStringLiteral("cardWindow"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xF7, 0xF6, 0xF2));
        setPalette(pal);
        column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(0);
        column->addStretch(1);
        resize(width, height);
        show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(this, 1000);
    }
    Card* add(Card::Props p)
    {
        auto* card = new Card(std::move(p), this);
        column->insertWidget(column->count() - 1, card);
        settle();
        return card;
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fields_test::Page::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVBoxLayout* column;
};

// The visible child of that type and name, or nullptr.
template<typename T = QWidget>
T* shown(QWidget* root, const QString& name)
{
    for (T* w : root->findChildren<T*>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

inline QString shownText(QWidget* root, const QString& name)
{
    auto* t = shown<LineClampLabel>(root, name);
    return t ? t->text() : QStringLiteral("<none>");
}

// A callback that waits for `gate` and counts its runs.
inline QCoro::Task<> heldRun(bx::Completer<bool> gate, std::shared_ptr<int> runs, bool fail)
{
    ++*runs;
    co_await gate.future();
    if (fail)
        throw std::runtime_error("pdf failed");
}

inline Card::Act held(const bx::Completer<bool>& gate, const std::shared_ptr<int>& runs, bool fail = false)
{
    return [gate, runs, fail](const Row&) { return heldRun(gate, runs, fail); };
}

inline QCoro::Task<> countRun(std::shared_ptr<int> runs)
{
    ++*runs;
    co_return;
}

// A callback that only counts its runs.
inline Card::Act counting(const std::shared_ptr<int>& runs)
{
    return [runs](const Row&) { return countRun(runs); };
}

// Awaits `task` and keeps whether it ended and the text of what it threw.
struct Outcome {
    bool done = false;
    std::optional<QString> error;
};
inline QCoro::Task<> observe(QCoro::Task<> task, std::shared_ptr<Outcome> out)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}
inline std::shared_ptr<Outcome> start(QCoro::Task<> task)
{
    auto out = std::make_shared<Outcome>();
    bx::startDetached(observe(std::move(task), out), QStringLiteral("observe"));
    return out;
}

} // namespace list_card_test
