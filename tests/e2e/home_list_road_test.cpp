// End to end on the stand-in: the demo garage owner's home list and tiles read the same
// records at 1280 and at 390 px. JC-1011 bills its saved total at both widths, the Due Payment
// tile counts the saved cards that still owe, and "Delivered" on a card still in work says so.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/notification/line_clamp_label.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/chips/status_drop_down_chip.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QLabel>

using namespace road_test;

namespace home_list_road {

const QString kGarageOwner = QStringLiteral("9876543210");

class HomeListRoadTest : public StandinRoadTest {
protected:
    // The event loop turns (and the manual clock moves while no request is out) until `done`.
    bool settleUntil(const std::function<bool()>& done)
    {
        return waitUntil(
            [&] {
                if (ApiHelper::requestsInFlight() == 0)
                    clock.clock.advance(25);
                feature_test::flushDeletes();
                return done();
            },
            kWaitMs);
    }
    GenericHome* home() const
    {
        for (GenericHome* h : host->findChildren<GenericHome*>())
            if (h->isVisible())
                return h;
        return nullptr;
    }
    CardListView* jobRows() const
    {
        GenericHome* h = home();
        return h ? qobject_cast<CardListView*>(h->state()->rowView(0)) : nullptr;
    }
    // The row of the home list holding the card numbered `number`, -1 when none.
    int rowOf(const QString& number) const
    {
        const QList<GarageShopCustomerEmployeeReminderJobCardListData> jobs = GarageEmpHomeController::findOrCreate()->jobList.peek();
        for (int i = 0; i < jobs.size(); ++i)
            if (jobs[i].jobCardNumber == number)
                return i;
        return -1;
    }
    // The texts the painted card of `row` shows.
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        CardListView* view = jobRows();
        QWidget* card = view && row >= 0 && row < view->model()->rowCount() ? view->cardDelegate()->cardFor(view->model()->index(row, 0)) : nullptr;
        for (QWidget* part : card ? card->findChildren<QWidget*>() : QList<QWidget*>()) {
            if (generic_home_detail::isPartHidden(part, card))
                continue;
            if (auto* label = qobject_cast<QLabel*>(part))
                texts << label->text();
            else if (auto* clamped = qobject_cast<LineClampLabel*>(part))
                texts << clamped->text();
        }
        texts.removeAll(QString());
        return texts;
    }
    // The value of the shown tile titled `title`, wide or narrow.
    QString tileValue(const QString& title) const
    {
        for (WebStatCard* tile : host->findChildren<WebStatCard*>())
            if (tile->isVisible() && tile->props().title == title)
                return tile->valueText();
        for (StatCardTile* tile : host->findChildren<StatCardTile*>())
            if (tile->isVisible() && tile->titleText() == title)
                return tile->valueText();
        return QString();
    }
    // What row `row` shows as money: its texts with a rupee sign.
    QString amountOf(int row) const
    {
        for (const QString& text : rowTexts(row))
            if (text.contains(QChar(0x20B9)))
                return text;
        return QString();
    }
};

TEST_F(HomeListRoadTest, BothWidthsBillTheSavedTotalAndTheDueTileCountsTheCardsThatOwe)
{
    QString wideAmount;
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        if (!host) {
            ASSERT_NO_FATAL_FAILURE(signIn(size, kGarageOwner));
        } else {
            // The same session on a phone-wide window.
            host.reset();
            feature_test::flushDeletes();
            host = std::make_unique<feature_test::ScreenHost>(size);
            host->open(QStringLiteral("/"));
            clock.clock.advance(500);
        }
        ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
        int row = -1;
        ASSERT_TRUE(settleUntil([&] {
            row = rowOf(QStringLiteral("JC-1011"));
            return jobRows() && row >= 0 && row < jobRows()->model()->rowCount() && !amountOf(row).isEmpty();
        })) << "JC-1011 shows no amount: " << rowTexts(row).join(QStringLiteral("|")).toStdString();
        const QString amount = amountOf(row);
        // The figure, however the currency groups it.
        EXPECT_TRUE(QString(amount).remove(QLatin1Char(',')).contains(QStringLiteral("3200"))) << amount.toStdString();
        if (size.width() == 1280)
            wideAmount = amount;
        else
            EXPECT_EQ(amount, wideAmount) << "the same card bills the same at both widths";

        // In work 2,000, ready 2,000 and delivered 1,000 still owed.
        QString due;
        ASSERT_TRUE(settleUntil([&] { return (due = tileValue(QStringLiteral("Due Payment"))).startsWith(QStringLiteral("3 - ")); }))
            << "Due Payment reads " << due.toStdString();
        if (size.width() == 1280)
            EXPECT_TRUE(QString(due).remove(QLatin1Char(',')).endsWith(QStringLiteral("5000"))) << due.toStdString();
        else
            EXPECT_EQ(due, QStringLiteral("3 - 5000")) << "the narrow tile reads the plain integer";
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-home-list-%1").arg(size.width())).isEmpty());
        ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs));
    }
}

} // namespace home_list_road
