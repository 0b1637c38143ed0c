// End to end: the demo garage owner signs in on a wide window, lands on the desktop shell's
// Home on the Job Card tab, writes a new job card for a demo customer and his vehicle with a
// service and a spare part from the item picker, saves it and finds it at the head of the
// Job Card list in "Created", held by the server; then the same on a phone-wide window, from
// the bottom bar's raised Job Card button back to Home.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/notification/line_clamp_label.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/chips/status_drop_down_chip.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollArea>

using namespace road_test;

namespace {

const QString kOwner = QStringLiteral("9876543210");

class JobCardRoadTest : public StandinRoadTest {
protected:
    // Runs the event loop until `done` holds; false after the wall-clock bound. The manual clock
    // moves on meanwhile (the searches wait for quiet typing on it), but only while no request
    // is out: the requests' time limits run on it too.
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

    // Until nothing is left to do: no request out for 20 turns in a row, the clock moving, so
    // the work a screen queued after its first frame has run before the user acts.
    void settle()
    {
        int quietTurns = 0;
        ASSERT_TRUE(settleUntil([&] {
            quietTurns = ApiHelper::requestsInFlight() == 0 ? quietTurns + 1 : 0;
            return quietTurns >= 20;
        })) << "the screen never settled";
    }

    // The first shown widget of that type whose name matches, in any window.
    template<typename T = QWidget>
    T* shown(const QRegularExpression& name) const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (T* w : top->findChildren<T*>(name))
                if (w->isVisible())
                    return w;
        }
        return nullptr;
    }
    template<typename T = QWidget>
    T* waitShown(const QString& name)
    {
        const QRegularExpression exact(QStringLiteral("^%1$").arg(QRegularExpression::escape(name)));
        T* found = nullptr;
        settleUntil([&] { return (found = shown<T>(exact)) != nullptr; });
        return found;
    }
    // Scrolls `w` into view in the scroll areas around it, as a user does before pressing it.
    static void reveal(QWidget* w)
    {
        for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w, 20, 20);
        QCoreApplication::processEvents();
    }
    // A screenshot for a failure message (which it leaves as it was).
    std::string shot(const QString& name) const
    {
        saveScreenshot(host.get(), name);
        return std::string();
    }
    // The toast on screen, for the failure messages.
    std::string toastText()
    {
        const auto t = host->toast();
        return t ? " (toast: " + t->text.toStdString() + ")" : std::string();
    }
    // Types `text` into the line edit of the shown field `name`, once it shows.
    void typeInto(const QString& name, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        QLineEdit* field = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            QWidget* w = host->visible(name);
            field = w ? (qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>()) : nullptr;
            return field && field->isVisible();
        })) << "no field " << name.toStdString();
        reveal(field);
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // Once the screen settled, presses the shown widget of that name.
    void pressShown(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        QWidget* w = waitShown(name);
        ASSERT_TRUE(w) << name.toStdString() << " is not shown";
        press(w);
    }
    // Presses `w` at once: found just before, it is what the user sees now.
    void press(QWidget* w)
    {
        ASSERT_TRUE(w);
        reveal(w);
        click(w);
    }

    GenericHome* home() const
    {
        for (GenericHome* h : host->findChildren<GenericHome*>())
            if (h->isVisible())
                return h;
        return nullptr;
    }
    QAbstractItemView* jobRows() const
    {
        GenericHome* h = home();
        return h ? h->state()->rowView(0) : nullptr;
    }
    // The painted card of the Job Card list's row `row`.
    QWidget* rowCard(int row) const
    {
        auto* view = qobject_cast<CardListView*>(jobRows());
        if (!view || !view->model() || view->model()->rowCount() <= row)
            return nullptr;
        return view->cardDelegate()->cardFor(view->model()->index(row, 0));
    }
    // What the list's row `row` shows, for the failure messages.
    std::string rowDump(int row) const
    {
        QAbstractItemView* view = jobRows();
        std::string out = view ? "rows=" + std::to_string(view->model()->rowCount()) : "no list";
        out += " chip=" + rowChipStatus(row).toStdString() + " texts=" + rowTexts(row).join(QStringLiteral("|")).toStdString();
        return out;
    }
    QString rowChipStatus(int row) const
    {
        QWidget* card = rowCard(row);
        for (auto* chip : card ? card->findChildren<StatusDropDownChip*>(QStringLiteral("jobCardStatusChip")) : QList<StatusDropDownChip*>())
            if (!generic_home_detail::isPartHidden(chip, card))
                return chip->props().status;
        return QString();
    }
    // The texts the painted card of row `row` shows.
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        QWidget* card = rowCard(row);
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
    bool rowShows(int row, const QString& text) const { return rowTexts(row).contains(text); }

    // The stand-in's answer to `endpoint` for the signed-in owner.
    QJsonObject ask(const QString& endpoint, const QJsonObject& body)
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/%2").arg(port, endpoint)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer " + Constants::prefs->getString(StoreKeys::kAccessToken).value_or(QString()).toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        if (!waitUntil([&] { return reply->isFinished(); }, kWaitMs)) {
            reply->abort();
            return {};
        }
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    // The newest card of the server's job card list.
    QJsonObject newestCard()
    {
        const QJsonArray rows = ask(QStringLiteral("garage_shop_jobcard_list"), {{"page", 1}}).value(QStringLiteral("data")).toArray();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

    // In the open job card form named `form`: the customer found by name, his vehicle, a service
    // and a spare part through the item picker, the KM reading; then the save, which closes the
    // form. `what` names the screenshots.
    void writeJobCard(const QString& form, const QString& customer, const QString& vehicleNumber, const QString& what)
    {
        saveScreenshot(host.get(), QStringLiteral("e2e-job-card-new-") + what);
        // The garage finds the customer's vehicles by his name; picking one picks him too.
        ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("vehicleSearchField"), customer));
        QWidget* found = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("vehicleResult")))
                if (row->isVisible() && row->findChild<QLabel*>(QStringLiteral("rowTitle"))->text() == vehicleNumber &&
                    row->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->text().contains(customer, Qt::CaseInsensitive))
                    found = row;
            return found != nullptr;
        })) << "no result " << vehicleNumber.toStdString() << " of " << customer.toStdString() << [&] {
            saveScreenshot(host.get(), QStringLiteral("e2e-job-card-search-") + what);
            std::string out;
            for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("vehicleResult")))
                out += " [" + row->findChild<QLabel*>(QStringLiteral("rowTitle"))->text().toStdString() + "|" +
                       row->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->text().toStdString() + (row->isVisible() ? "|v]" : "|h]");
            if (QLineEdit* e = host->visible(QStringLiteral("vehicleSearchField"))->findChild<QLineEdit*>())
                out += " typed=" + e->text().toStdString();
            return out;
        }();
        press(found);
        // His vehicles are listed with the picked one marked, his name and number under it.
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("vehicleRow")))
                if (row->isVisible() && row->findChild<QLabel*>(QStringLiteral("rowTitle"))->text() == QStringLiteral("◉  ") + vehicleNumber &&
                    row->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->text().contains(customer))
                    return true;
            return false;
        })) << "the vehicle is not marked among the customer's vehicles" << shot(QStringLiteral("e2e-job-card-vehicle-") + what);

        ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("addItemsButton")));
        QWidget* picker = waitShown(QStringLiteral("genericServiceSelectionScreen"));
        ASSERT_TRUE(picker) << "the item picker did not open";
        ASSERT_NO_FATAL_FAILURE(pickFirst(QStringLiteral("Services"), QStringLiteral("service")));
        ASSERT_NO_FATAL_FAILURE(pickFirst(QStringLiteral("Spare Parts"), QStringLiteral("part")));
        saveScreenshot(picker->window(), QStringLiteral("e2e-job-card-picker-") + what);
        ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("pickerSaveButton")));
        ASSERT_TRUE(settleUntil([&] { return shown(QRegularExpression(QStringLiteral("^genericServiceSelectionScreen$"))) == nullptr; }))
            << "the item picker stayed open";
        ASSERT_TRUE(settleUntil([&] {
            QWidget* list = host->visible(QStringLiteral("servicesRowList"));
            return list && list->findChildren<QLabel*>(QStringLiteral("rowTitle")).size() == 2;
        })) << "the form does not list the service and the part";

        ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("kmReadingField"), QStringLiteral("42150")));
        ASSERT_NO_FATAL_FAILURE(settle());
        saveScreenshot(host.get(), QStringLiteral("e2e-job-card-form-") + what);
        auto* submit = waitShown<NormalButton>(QStringLiteral("submitButton"));
        ASSERT_TRUE(submit);
        EXPECT_EQ(submit->text(), QStringLiteral("Create Job Card"));
        ASSERT_TRUE(settleUntil([&] { return submit->isEnabled() && !submit->isBusy(); }))
            << "the save stays " << (submit->isBusy() ? "busy" : "disabled");
        // On the drawn face: the button's padding around it takes no press.
        reveal(submit);
        QTest::mouseClick(submit, Qt::LeftButton, {}, submit->faceRect().center());
        // The form closes once the server took the card.
        ASSERT_TRUE(settleUntil([&] { return host->visible(form) == nullptr; })) << "the form stayed open after the save" << toastText();
    }

    // In the open item picker: the tab with that label, then its first catalogue row.
    void pickFirst(const QString& tabLabel, const QString& kind)
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        QAbstractButton* tab = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* t : top->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^segmentTab\\d+$"))))
                    if (t->isVisible() && t->text() == tabLabel && t->window()->findChild<QWidget*>(QStringLiteral("pickerTabBar")))
                        tab = t;
            return tab != nullptr;
        })) << "no picker tab " << tabLabel.toStdString();
        press(tab);
        ASSERT_NO_FATAL_FAILURE(settle());
        QWidget* row = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (row = shown(QRegularExpression(QStringLiteral("^%1Row_\\d+$").arg(kind)))) != nullptr; }))
            << "no " << kind.toStdString() << " in the catalogue";
        auto* name = row->findChild<QWidget*>(QStringLiteral("nameArea"));
        ASSERT_TRUE(name);
        press(name);
        // A picked row opens its price and quantity card.
        EXPECT_TRUE(settleUntil([&] {
            QWidget* toggle = row->findChild<QWidget*>(QStringLiteral("cardToggle"));
            return toggle && toggle->isVisible();
        })) << "the " << kind.toStdString() << " was not picked";
    }

    QNetworkAccessManager network;
};

} // namespace

TEST_F(JobCardRoadTest, TheOwnerWritesAJobCardOnTheDesktopAndOnThePhone)
{
    // ---- 1280 px: the desktop shell ----
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(waitShown(QStringLiteral("webScaffold"))) << "no desktop shell";
    auto* homeRow = waitShown<WebNavRow>(QStringLiteral("navRow:Home"));
    ASSERT_TRUE(homeRow);
    EXPECT_TRUE(homeRow->isActive()) << "the shell opens on Home";
    ASSERT_TRUE(settleUntil([&] { return home() != nullptr; }));
    EXPECT_EQ(home()->state()->currentTabIndex(), 0) << "Home opens on the Job Card tab";
    ASSERT_TRUE(settleUntil([&] { return jobRows() && jobRows()->model()->rowCount() > 0; })) << "the Job Card list stayed empty";
    const QJsonObject before = newestCard();
    const qint64 newestBefore = before.value(QStringLiteral("id")).toInteger();
    ASSERT_GT(newestBefore, 0);

    auto* add = waitShown<QAbstractButton>(QStringLiteral("homeAddButton"));
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text(), QStringLiteral("New Job Card"));
    ASSERT_NO_FATAL_FAILURE(settle());
    add = waitShown<QAbstractButton>(QStringLiteral("homeAddButton"));
    ASSERT_TRUE(add);
    press(add);
    ASSERT_TRUE(waitShown(QStringLiteral("homeJobSheetForm"))) << "New Job Card opened no form";
    ASSERT_NO_FATAL_FAILURE(writeJobCard(QStringLiteral("homeJobSheetForm"), QStringLiteral("Anil Sharma"), QStringLiteral("MH12AB1234"), QStringLiteral("1280")));

    // The server holds the card, with its customer, vehicle and both lines.
    QJsonObject card;
    ASSERT_TRUE(settleUntil([&] {
        card = newestCard();
        return card.value(QStringLiteral("id")).toInteger() > newestBefore;
    })) << "the server holds no new card";
    const qint64 firstId = card.value(QStringLiteral("id")).toInteger();
    EXPECT_EQ(card.value(QStringLiteral("status")).toString(), QStringLiteral("Created"));
    EXPECT_EQ(card.value(QStringLiteral("shopcustomer")).toObject().value(QStringLiteral("username")).toString(), QStringLiteral("Anil Sharma"));
    const QJsonObject saved =
        ask(QStringLiteral("garage_shop_jobcard_list"), {{"jobsheet_id", QString::number(firstId)}}).value(QStringLiteral("data")).toArray().first().toObject();
    EXPECT_EQ(saved.value(QStringLiteral("vehicle_id")).toInteger(), 1);
    EXPECT_EQ(saved.value(QStringLiteral("jobsheet_service")).toArray().size(), 1);
    EXPECT_EQ(saved.value(QStringLiteral("jobsheet_product")).toArray().size(), 1);

    // Back on the list: the new card at its head with its chip.
    ASSERT_TRUE(settleUntil([&] { return rowChipStatus(0) == QLatin1String("Created") && rowShows(0, card.value(QStringLiteral("job_card_number")).toString()); }))
        << "the list's first row reads " << rowDump(0);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-job-card-home-1280")).isEmpty());
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs));

    // ---- 390 px: the phone shell, the session kept ----
    host.reset();
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(waitShown(QStringLiteral("shellBottomBar"))) << "no bottom bar on the phone";
    ASSERT_TRUE(settleUntil([&] { return jobRows() && jobRows()->model()->rowCount() > 0; }));
    ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("raisedJobCardButton")));
    // The bar's Job Card tab holds the form.
    ASSERT_TRUE(waitShown(QStringLiteral("jobSheetForm"))) << "the raised Job Card button opened no form" << shot(QStringLiteral("e2e-job-card-raised-390")) << " route " << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(writeJobCard(QStringLiteral("jobSheetForm"), QStringLiteral("Priya Nair"), QStringLiteral("MH14CD5678"), QStringLiteral("390")));

    ASSERT_TRUE(settleUntil([&] {
        card = newestCard();
        return card.value(QStringLiteral("id")).toInteger() > firstId;
    })) << "the server holds no second card";
    EXPECT_EQ(card.value(QStringLiteral("status")).toString(), QStringLiteral("Created"));
    EXPECT_EQ(card.value(QStringLiteral("shopcustomer")).toObject().value(QStringLiteral("username")).toString(), QStringLiteral("Priya Nair"));
    ASSERT_TRUE(settleUntil([&] { return home() != nullptr; })) << "not back on Home";
    // The phone's card shows the customer and the vehicle, not the number.
    ASSERT_TRUE(settleUntil([&] {
        return rowChipStatus(0) == QLatin1String("Created") && rowShows(0, QStringLiteral("Priya Nair")) && rowShows(0, QStringLiteral("MH14CD5678"));
    })) << "the list's first row reads " << rowDump(0);
    EXPECT_TRUE(rowChipStatus(1) == QLatin1String("Created") && rowShows(1, QStringLiteral("Anil Sharma")) && rowShows(1, QStringLiteral("MH12AB1234")))
        << "the first card comes second: " << rowDump(1);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-job-card-home-390")).isEmpty());
    EXPECT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs)) << "a reply is still out";
}
