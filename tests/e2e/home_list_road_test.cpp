// End to end on the stand-in: the demo garage owner's home list and tiles read the same
// records at 1280 and at 390 px: JC-1011 bills its saved total at both widths and the Due
// Payment tile counts the saved cards that still owe. "Delivered" on the ready JC-1011 opens its
// form, whose press makes the delivery checks and then hands the card over.

#include "tests/e2e/standin_road_fixture.h"

#include "app/widget/common/line_clamp_label.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/chips/status_drop_down_chip.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace road_test;

namespace home_list_road {

const QString kGarageOwner = QStringLiteral("9876543210");

class HomeListRoadTest : public StandinRoadTest {
protected:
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
        const QList<GarageShopCustomerEmployeeReminderJobCardListData> jobs = GarageEmpHomeController::findOrCreate()->jobs.rows.peek();
        for (int i = 0; i < jobs.size(); ++i)
            if (jobs[i].jobCardNumber == number)
                return i;
        return -1;
    }
    // The texts the painted card of `row` shows.
    QStringList rowTexts(int row) const
    {
        CardListView* view = jobRows();
        QWidget* card = view && row >= 0 && row < view->model()->rowCount() ? view->cardDelegate()->cardFor(view->model()->index(row, 0)) : nullptr;
        return cardTexts(card);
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
    // The first page of the stand-in's job card list for the signed-in owner.
    QJsonArray askList()
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/garage_shop_jobcard_list").arg(port)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer " + Constants::prefs->getString(StoreKeys::kAccessToken).value_or(QString()).toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray("{\"page\":1}")));
        if (!waitUntil([&] { return reply->isFinished(); }, kWaitMs)) {
            reply->abort();
            return {};
        }
        return QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toArray();
    }
    // What row `row` shows as money: its texts with a rupee sign.
    QString amountOf(int row) const
    {
        for (const QString& text : rowTexts(row))
            if (text.contains(QChar(0x20B9)))
                return text;
        return QString();
    }

    QNetworkAccessManager network;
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
        if (size.width() == 1280) {
            EXPECT_TRUE(QString(due).remove(QLatin1Char(',')).endsWith(QStringLiteral("5000"))) << due.toStdString();
            // Each of the four wide tiles carries its icon, whole inside the window.
            QStringList titles;
            for (WebStatCard* tile : host->findChildren<WebStatCard*>()) {
                if (!tile->isVisible())
                    continue;
                titles << tile->props().title;
                EXPECT_TRUE(tile->props().icon.has_value()) << tile->props().title.toStdString() << " has no icon";
                EXPECT_TRUE(host->rect().contains(QRect(tile->mapTo(host.get(), QPoint(0, 0)), tile->size()))) << tile->props().title.toStdString();
            }
            EXPECT_EQ(titles, (QStringList{"Due Payment", "Job Card", "Customer", "Vehicle"}));
        }
        if (size.width() != 1280)
            EXPECT_EQ(due, QStringLiteral("3 - 5000")) << "the narrow tile reads the plain integer";
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-home-list-%1").arg(size.width())).isEmpty());
        ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs));
    }
}

TEST_F(HomeListRoadTest, DeliveredOnTheReadyCardOpensItsFormWhosePressChecksThenHandsItOver)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        row = rowOf(QStringLiteral("JC-1011"));
        return jobRows() && row >= 0 && row < jobRows()->model()->rowCount();
    }));
    ASSERT_TRUE(settleUntil([] { return ApiHelper::requestsInFlight() == 0; }));

    // The chip's picker: "Delivered" is not picked, it opens the ready card.
    ASSERT_TRUE(generic_home_detail::tapCardChild(jobRows(), row, QStringLiteral("jobCardStatusChip")));
    StatusPickerDialog* picker = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (picker = host->visible<StatusPickerDialog>(QStringLiteral("statusPicker"))) != nullptr; }));
    StatusTile* delivered = nullptr;
    for (StatusTile* t : picker->tiles())
        delivered = t->value() == QLatin1String("Delivered") ? t : delivered;
    ASSERT_TRUE(delivered);
    delivered->activate();
    JobSheetForm* page = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        page = host->visible<JobSheetForm>(QStringLiteral("homeEditJobSheetForm"));
        return page && page->genericForm() && page->genericForm()->submitText() == QLatin1String("Delivered Job Card") &&
               ApiHelper::requestsInFlight() == 0;
    })) << "the ready card did not open for its hand-over";
    const auto statusOnServer = [&] {
        for (const QJsonValue& v : askList())
            if (v.toObject().value(QStringLiteral("job_card_number")).toString() == QLatin1String("JC-1011"))
                return v.toObject().value(QStringLiteral("status")).toString();
        return QString();
    };
    EXPECT_EQ(statusOnServer(), QStringLiteral("Ready"));

    // The first press meets the delivery checks: the saved card has its reminder month but no
    // reminder KM, which a ready card needs before the money still owed is asked about.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    feature_test::flushDeletes();
    QTest::mouseClick(page->genericForm()->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(settleUntil([&] {
        const auto t = host->toast();
        return t && t->kind == feature_test::Toast::Kind::Error;
    })) << "the press passed its checks in silence";
    EXPECT_EQ(host->toast()->text, QStringLiteral("Please select reminder KM"));
    ASSERT_TRUE(settleUntil([] { return ApiHelper::requestsInFlight() == 0; }));
    // The feedback has scrolled to the check's field.
    clock.clock.advance(FormValidationUX::kOpenSectionsDelayMs + FormValidationUX::kScrollDurationMs + 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(statusOnServer(), QStringLiteral("Ready")) << "not delivered past a failed check";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-deliver-checks-1280")).isEmpty());

    // What the user settles: no reminder this time, the rest stays pending.
    page->controller()->paymentReceiveOrPending().set(QStringLiteral("pending"));
    page->controller()->paymentStatusError.set(false);
    page->controller()->setReminderOptional(true);
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    QTest::mouseClick(page->genericForm()->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(settleUntil([&] { return statusOnServer() == QLatin1String("Delivered"); })) << "not delivered" << [&] {
        const auto t = host->toast();
        return t ? " (toast: " + t->text.toStdString() + ")" : std::string();
    }();
    EXPECT_TRUE(settleUntil([&] {
        const auto t = host->toast();
        return t && t->kind == feature_test::Toast::Kind::Success && t->text == QLatin1String("Status updated successfully");
    })) << "the hand-over says so";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-delivered-1280")).isEmpty());
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs));
}

} // namespace home_list_road
