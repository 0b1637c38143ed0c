// End to end: the demo garage owner signs in on a wide window, lands on the desktop shell's
// Home on the Job Card tab, writes a new job card for a demo customer and his vehicle with a
// service and a spare part from the item picker, saves it and finds it at the head of the
// Job Card list in "Created", held by the server; then the same on a phone-wide window, from
// the bottom bar's raised Job Card button back to Home.

#include "tests/e2e/standin_road_fixture.h"

#include "app/widget/common/line_clamp_label.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/chips/status_drop_down_chip.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/dropdown_option_list.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"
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
#include <QPointer>
#include <QScrollArea>

#include <cstdio>

using namespace road_test;

namespace {

const QString kOwner = QStringLiteral("9876543210");

class JobCardRoadTest : public StandinRoadTest {
protected:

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
        QWidget* card = rowCard(row);
        return cardTexts(card);
    }
    bool rowShows(int row, const QString& text) const { return rowTexts(row).contains(text); }
    // The job card number of the record in row `row`: the desktop table row does not show it.
    QString listedNumber(int row) const
    {
        const QList<GarageShopCustomerEmployeeReminderJobCardListData> jobs = GarageEmpHomeController::findOrCreate()->jobs.rows.peek();
        return row >= 0 && row < jobs.size() ? jobs.at(row).jobCardNumber.value_or(QString()) : QString();
    }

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

        ASSERT_NO_FATAL_FAILURE(addItemsAndReading(what));
        ASSERT_NO_FATAL_FAILURE(saveCard(form, what));
    }

    // In the open job card form: a service and a spare part through the item picker, then the
    // KM reading.
    void addItemsAndReading(const QString& what)
    {
        ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("addItemsButton")));
        QWidget* picker = waitShown(QStringLiteral("genericServiceSelectionScreen"));
        ASSERT_TRUE(picker) << "the item picker did not open";
        ASSERT_NO_FATAL_FAILURE(pickFirst(QStringLiteral("Services"), QStringLiteral("service")));
        ASSERT_NO_FATAL_FAILURE(pickFirst(QStringLiteral("Spare Parts"), QStringLiteral("part")));
        saveScreenshot(picker->window(), QStringLiteral("e2e-job-card-picker-") + what);
        checkScreen(QStringLiteral("item picker at ") + what);
        ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("pickerSaveButton")));
        ASSERT_TRUE(settleUntil([&] { return shown(QRegularExpression(QStringLiteral("^genericServiceSelectionScreen$"))) == nullptr; }))
            << "the item picker stayed open";
        ASSERT_TRUE(settleUntil([&] {
            QWidget* list = host->visible(QStringLiteral("servicesRowList"));
            return list && list->findChildren<QLabel*>(QStringLiteral("rowTitle")).size() == 2;
        })) << "the form does not list the service and the part";

        ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("kmReadingField"), QStringLiteral("42150")));
    }

    // Presses "Create Job Card" and waits for the form `form` to close.
    void saveCard(const QString& form, const QString& what)
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        saveScreenshot(host.get(), QStringLiteral("e2e-job-card-form-") + what);
        checkScreen(QStringLiteral("job card form at ") + what);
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

    // Presses the shown button `name` on its drawn face, once it takes presses.
    void pressFace(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        auto* button = waitShown<NormalButton>(name);
        ASSERT_TRUE(button) << name.toStdString() << " is not shown";
        ASSERT_TRUE(settleUntil([&] { return button->isEnabled() && !button->isBusy(); })) << name.toStdString() << " takes no press";
        reveal(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->faceRect().center());
    }

    // The texts of the shown labels named `name` inside the shown widgets named `holder`.
    QStringList labelsIn(const QString& holder, const QString& name) const
    {
        QStringList out;
        for (QWidget* w : host->findChildren<QWidget*>(holder))
            if (w->isVisible())
                for (QLabel* l : w->findChildren<QLabel*>(name))
                    if (l->isVisible())
                        out << l->text();
        return out;
    }
    // Whether the card's vehicle list marks `number` with `owner` and `phone` under it.
    bool vehicleMarked(const QString& number, const QString& owner, const QString& phone) const
    {
        for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("vehicleRow")))
            if (row->isVisible() && row->findChild<QLabel*>(QStringLiteral("rowTitle"))->text() == QStringLiteral("◉  ") + number) {
                const QString under = row->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->text();
                if (under.contains(owner) && under.contains(phone))
                    return true;
            }
        return false;
    }
    std::string vehicleRows() const
    {
        std::string out;
        for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("vehicleRow")))
            out += " [" + row->findChild<QLabel*>(QStringLiteral("rowTitle"))->text().toStdString() + "|" +
                   row->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->text().toStdString() + (row->isVisible() ? "|v]" : "|h]");
        return out.empty() ? " no vehicle rows" : out;
    }

    // A vehicle the garage does not know, typed into the vehicle search, added through "Add
    // New Vehicle" with a new owner's mobile and name and the vehicle's name; back on the card
    // it is the card's vehicle, its owner under it.
    void addVehicleWithNewOwner(const QString& number, const QString& phone, const QString& owner, const QString& model, const QString& what)
    {
        ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("vehicleSearchField"), number));
        ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("addNewVehicle")));
        QWidget* form = waitShown(QStringLiteral("vehicleForm"));
        ASSERT_TRUE(form) << "Add New Vehicle opened no vehicle form" << shot(QStringLiteral("e2e-job-card-no-vehicle-form-") + what);
        QLineEdit* numberField = host->visible(QStringLiteral("vehicleNumberField"))->findChild<QLineEdit*>();
        ASSERT_TRUE(numberField);
        // The form puts the number in once its masters have loaded.
        EXPECT_TRUE(settleUntil([&] { return numberField->text() == number; })) << "the typed number is offered: " << numberField->text().toStdString();

        // With the owner's fields empty nothing is saved.
        const qint64 vehiclesBefore = ask(QStringLiteral("garage_shop_vehicle_list"), {{"search", number}}).value(QStringLiteral("data")).toArray().size();
        ASSERT_NO_FATAL_FAILURE(pressFace(QStringLiteral("saveVehicle")));
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_TRUE(waitShown(QStringLiteral("vehicleForm"))) << "the form closed without an owner" << toastText();
        const QString toast = host->toast() ? host->toast()->text : QString();
        EXPECT_NE(toast, QStringLiteral("Vehicle saved successfully"));
        EXPECT_EQ(ask(QStringLiteral("garage_shop_vehicle_list"), {{"search", number}}).value(QStringLiteral("data")).toArray().size(), vehiclesBefore);

        ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("mobileField"), phone));
        ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("nameField"), owner));
        ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("vehicle_name_field"), model));
        saveScreenshot(host.get(), QStringLiteral("e2e-job-card-vehicle-form-") + what);
        ASSERT_NO_FATAL_FAILURE(pressFace(QStringLiteral("saveVehicle")));
        ASSERT_TRUE(settleUntil([&] { return shown(QRegularExpression(QStringLiteral("^vehicleForm$"))) == nullptr; }))
            << "the vehicle form stayed open" << toastText();
        ASSERT_TRUE(settleUntil([&] { return vehicleMarked(number, owner, phone); }))
            << "the new vehicle is not the card's:" << vehicleRows() << shot(QStringLiteral("e2e-job-card-new-vehicle-") + what);
    }

    // A press and release on the middle of a field's box, where the field takes taps.
    static void tapBox(BorderTextField* field)
    {
        ASSERT_TRUE(field && field->boxWidget());
        QTest::mouseClick(field, Qt::LeftButton, {}, field->boxWidget()->mapTo(field, field->boxWidget()->rect().center()));
        QCoreApplication::processEvents();
    }

    // The employee named `name`, chosen in the card's employee sheet.
    void chooseEmployee(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        auto* field = waitShown<BorderTextField>(QStringLiteral("employeeField"));
        ASSERT_TRUE(field) << "no employee field";
        reveal(field);
        tapBox(field);
        ASSERT_TRUE(waitShown(QStringLiteral("employeeSheet"))) << "the employee sheet did not open";
        QWidget* row = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QWidget* r : top->findChildren<QWidget*>(QStringLiteral("employeeRow")))
                    if (r->isVisible() && r->findChild<QLabel*>(QStringLiteral("employeeName"))->text() == name)
                        row = r;
            return row != nullptr;
        })) << "no employee " << name.toStdString();
        press(row);
        ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("doneSheet")));
        ASSERT_TRUE(settleUntil([&] { return field->input() && qobject_cast<QLineEdit*>(field->input()) &&
                                             qobject_cast<QLineEdit*>(field->input())->text() == name; }))
            << "the card does not name the employee";
    }
    QString employeeShown() const
    {
        auto* field = host->visible<BorderTextField>(QStringLiteral("employeeField"));
        auto* line = field ? qobject_cast<QLineEdit*>(field->input()) : nullptr;
        return line ? line->text() : QString();
    }

    // An advance of `amount` into the account `account`.
    void payAdvance(const QString& account, const QString& amount)
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        auto* picker = waitShown<CashBankAccountDropdown>(QStringLiteral("advanceAccountField"));
        ASSERT_TRUE(picker) << "no advance account field";
        reveal(picker);
        tapBox(picker->field());
        QWidget* option = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (DropdownOptionList* list : top->findChildren<DropdownOptionList*>())
                    if (list->isVisible())
                        for (QWidget* row : list->findChildren<QWidget*>(QStringLiteral("dropdownRowContent")))
                            if (row->findChild<QLabel*>(QStringLiteral("dropdownRowName"))->text() == account)
                                option = row;
            return option != nullptr;
        })) << "no account " << account.toStdString() << " offered";
        clock.clock.advance(BorderTextField::kExpandDurationMs);
        QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
        ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("advanceAmountField"), amount));
    }

    // The program closed and started again on a window of `size`: every screen and controller
    // gone, the stored session and the stand-in's data kept.
    void restart(QSize size)
    {
        ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs));
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        host = std::make_unique<feature_test::ScreenHost>(size);
        host->open(QStringLiteral("/"));
        clock.clock.advance(500);
        ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
        ASSERT_TRUE(settleUntil([&] { return jobRows() && jobRows()->model()->rowCount() > 0; })) << "the Job Card list stayed empty";
    }

    // Opens the listed card whose row shows `text`, with Enter as a user does.
    void openListedCard(const QString& text)
    {
        int row = -1;
        ASSERT_TRUE(settleUntil([&] {
            QAbstractItemView* view = jobRows();
            for (int r = 0; view && r < view->model()->rowCount() && row < 0; ++r)
                if (listedNumber(r) == text || rowTexts(r).join(QLatin1Char('|')).contains(text))
                    row = r;
            return row >= 0;
        })) << "no listed card shows " << text.toStdString() << ": " << rowDump(0);
        QAbstractItemView* view = jobRows();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

    // A bill row's amount as a number ("₹4,400.00" -> 4400).
    static double amountOf(const QString& text)
    {
        QString digits;
        for (const QChar ch : text)
            if (ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char('-'))
                digits += ch;
        return digits.toDouble();
    }
    double billRowAmount(const QString& name) const
    {
        QWidget* row = host->visible(name);
        return row ? amountOf(row->property("amountText").toString()) : -1;
    }

    static QString newCardFormName(bool wide) { return wide ? QStringLiteral("homeJobSheetForm") : QStringLiteral("jobSheetForm"); }
    // A new card's form, from Home's add button on the desktop, from the raised Job Card button on the phone.
    void openNewCard(bool wide, const QString& what)
    {
        if (wide) {
            auto* add = waitShown<QAbstractButton>(QStringLiteral("homeAddButton"));
            ASSERT_TRUE(add);
            ASSERT_NO_FATAL_FAILURE(settle());
            press(waitShown<QAbstractButton>(QStringLiteral("homeAddButton")));
        } else {
            ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("raisedJobCardButton")));
        }
        ASSERT_TRUE(waitShown(newCardFormName(wide))) << "no job card form" << shot(QStringLiteral("e2e-creation-no-form-") + what);
    }
    // The saved card `id` as the server holds it.
    QJsonObject savedCard(qint64 id)
    {
        const QJsonArray rows = ask(QStringLiteral("garage_shop_jobcard_list"), {{"jobsheet_id", QString::number(id)}}).value(QStringLiteral("data")).toArray();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }
    static QList<double> advanceAmounts(const QJsonObject& card)
    {
        QList<double> out;
        for (const QJsonValue& payment : card.value(QStringLiteral("jobsheet_advance_payments")).toArray())
            out << payment.toObject().value(QStringLiteral("payment_amount")).toDouble();
        return out;
    }
    // The payment rows the bill shows, as "label=amount".
    QStringList paymentRowsShown() const
    {
        QStringList out;
        for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("paymentRow")))
            if (row->isVisible())
                out << row->property("label").toString() + QLatin1Char('=') +
                           QString::number(amountOf(row->findChild<QLabel*>(QStringLiteral("paymentAmount"))->text()));
        return out;
    }
    // The bill and the pending amount shown, for the failure messages.
    std::string billShown() const
    {
        return " (bill " + std::to_string(billRowAmount(QStringLiteral("totalBillRow"))) + ", pending " +
               std::to_string(billRowAmount(QStringLiteral("pendingPaymentRow"))) + ", payments " + paymentRowsShown().join(QLatin1Char(' ')).toStdString() + ")";
    }
    // The saved card listed as `listedAs` opened again after a restart at `size`, in its edit form.
    void reopen(QSize size, const QString& listedAs, const QString& what)
    {
        ASSERT_NO_FATAL_FAILURE(restart(size));
        ASSERT_NO_FATAL_FAILURE(openListedCard(listedAs));
        const QString edited = size.width() >= 760 ? QStringLiteral("homeEditJobSheetForm") : QStringLiteral("homeJobSheetForm");
        ASSERT_TRUE(waitShown(edited)) << "the card did not open" << shot(QStringLiteral("money/no-reopen-") + what);
    }

    // One card's money at `size`: created with an advance of 500, saved, opened again after a
    // restart, given a second advance of 1000 and updated, opened once more. At every step the
    // bill, the pending amount and the payments shown agree with one another and with the card
    // the server holds.
    void moneyRoad(QSize size, const QString& number, const QString& phone, const QString& owner)
    {
        const QString what = QString::number(size.width());
        const bool wide = size.width() >= 760;
        const qint64 newestBefore = newestCard().value(QStringLiteral("id")).toInteger();
        ASSERT_NO_FATAL_FAILURE(openNewCard(wide, what));
        ASSERT_NO_FATAL_FAILURE(addVehicleWithNewOwner(number, phone, owner, QStringLiteral("Swift"), QStringLiteral("money-") + what));
        ASSERT_NO_FATAL_FAILURE(addItemsAndReading(QStringLiteral("money-") + what));
        ASSERT_NO_FATAL_FAILURE(payAdvance(QStringLiteral("Cash"), QStringLiteral("500")));
        ASSERT_NO_FATAL_FAILURE(settle());
        const double bill = billRowAmount(QStringLiteral("totalBillRow"));
        ASSERT_GT(bill, 1500) << shot(QStringLiteral("money/bill-") + what);
        EXPECT_DOUBLE_EQ(billRowAmount(QStringLiteral("pendingPaymentRow")), bill - 500) << "the typed advance is not taken off" << billShown();
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("money/1-created-") + what).isEmpty());
        ASSERT_NO_FATAL_FAILURE(saveCard(newCardFormName(wide), QStringLiteral("money-") + what));

        QJsonObject listed;
        ASSERT_TRUE(settleUntil([&] {
            listed = newestCard();
            return listed.value(QStringLiteral("id")).toInteger() > newestBefore;
        })) << "the server holds no new card";
        const qint64 id = listed.value(QStringLiteral("id")).toInteger();
        const QString listedAs = wide ? listed.value(QStringLiteral("job_card_number")).toString() : number;
        QJsonObject saved = savedCard(id);
        EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("final_total_amount")).toDouble(), bill);
        EXPECT_EQ(advanceAmounts(saved), QList<double>{500.0});

        // ---- opened again: the same bill, the advance recorded and taken off ----
        ASSERT_NO_FATAL_FAILURE(reopen(size, listedAs, what));
        ASSERT_TRUE(settleUntil([&] { return billRowAmount(QStringLiteral("totalBillRow")) == bill; })) << "reopened" << billShown();
        EXPECT_TRUE(settleUntil([&] { return billRowAmount(QStringLiteral("pendingPaymentRow")) == bill - 500; })) << "reopened" << billShown();
        EXPECT_EQ(paymentRowsShown(), QStringList{QStringLiteral("Advance 1 (Cash)=500")}) << billShown();
        ASSERT_NO_FATAL_FAILURE(settle());
        reveal(host->visible(QStringLiteral("pendingPaymentRow")));
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("money/2-reopened-") + what).isEmpty());
        checkScreen(QStringLiteral("reopened card at ") + what);

        // ---- edited: a second advance, taken off as it is typed, then the update ----
        ASSERT_NO_FATAL_FAILURE(payAdvance(QStringLiteral("Cash"), QStringLiteral("1000")));
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_DOUBLE_EQ(billRowAmount(QStringLiteral("totalBillRow")), bill) << "edited" << billShown();
        EXPECT_DOUBLE_EQ(billRowAmount(QStringLiteral("pendingPaymentRow")), bill - 1500) << "edited" << billShown();
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("money/3-edited-") + what).isEmpty());
        auto* submit = waitShown<NormalButton>(QStringLiteral("submitButton"));
        ASSERT_TRUE(submit);
        EXPECT_EQ(submit->text(), QStringLiteral("Update Job Card"));
        ASSERT_NO_FATAL_FAILURE(pressFace(QStringLiteral("submitButton")));
        ASSERT_TRUE(settleUntil([&] { return advanceAmounts(savedCard(id)).size() == 2; }))
            << "the server holds advances " << QJsonDocument(savedCard(id).value(QStringLiteral("jobsheet_advance_payments")).toArray()).toJson().toStdString()
            << toastText() << shot(QStringLiteral("money/no-update-") + what);
        saved = savedCard(id);
        EXPECT_EQ(advanceAmounts(saved), (QList<double>{500.0, 1000.0}));
        EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("final_total_amount")).toDouble(), bill);

        // ---- opened once more: both advances, the rest pending ----
        ASSERT_NO_FATAL_FAILURE(reopen(size, listedAs, what));
        ASSERT_TRUE(settleUntil([&] { return billRowAmount(QStringLiteral("totalBillRow")) == bill; })) << "after the update" << billShown();
        EXPECT_TRUE(settleUntil([&] { return billRowAmount(QStringLiteral("pendingPaymentRow")) == bill - 1500; })) << "after the update" << billShown();
        EXPECT_EQ(paymentRowsShown(), (QStringList{QStringLiteral("Advance 1 (Cash)=500"), QStringLiteral("Advance 2 (Cash)=1000")})) << billShown();
        ASSERT_NO_FATAL_FAILURE(settle());
        reveal(host->visible(QStringLiteral("pendingPaymentRow")));
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("money/4-reopened-after-the-update-") + what).isEmpty());
        checkScreen(QStringLiteral("updated card at ") + what);
        std::printf("money road %s: bill %.2f, pending %.2f after advances of 500 and 1000\n", qPrintable(what), bill,
                    billRowAmount(QStringLiteral("pendingPaymentRow")));
    }

    // The road of one card at `size`: created from Home with a new vehicle and owner, the
    // employee and a cash advance of 500; after a restart of the program it opens again with
    // all of them. `number`, `phone` and `owner` keep the two widths' cards apart.
    void creationRoad(QSize size, const QString& number, const QString& phone, const QString& owner)
    {
        const QString what = QString::number(size.width());
        const bool wide = size.width() >= 760;
        const qint64 newestBefore = newestCard().value(QStringLiteral("id")).toInteger();
        const QString form = newCardFormName(wide);
        ASSERT_NO_FATAL_FAILURE(openNewCard(wide, what));

        ASSERT_NO_FATAL_FAILURE(addVehicleWithNewOwner(number, phone, owner, QStringLiteral("Baleno"), what));
        ASSERT_NO_FATAL_FAILURE(addItemsAndReading(what));
        ASSERT_NO_FATAL_FAILURE(chooseEmployee(QStringLiteral("Meena Patil")));
        ASSERT_NO_FATAL_FAILURE(payAdvance(QStringLiteral("Cash"), QStringLiteral("500")));
        ASSERT_NO_FATAL_FAILURE(settle());
        const double bill = billRowAmount(QStringLiteral("totalBillRow"));
        ASSERT_GT(bill, 500) << shot(QStringLiteral("e2e-creation-bill-") + what);
        const QStringList lines = labelsIn(QStringLiteral("servicesRowList"), QStringLiteral("rowTitle"));
        ASSERT_EQ(lines.size(), 2);
        ASSERT_NO_FATAL_FAILURE(saveCard(form, QStringLiteral("creation-") + what));

        // The server holds the card with its owner, employee and advance.
        QJsonObject listed;
        ASSERT_TRUE(settleUntil([&] {
            listed = newestCard();
            return listed.value(QStringLiteral("id")).toInteger() > newestBefore;
        })) << "the server holds no new card";
        const qint64 id = listed.value(QStringLiteral("id")).toInteger();
        const QJsonObject saved =
            ask(QStringLiteral("garage_shop_jobcard_list"), {{"jobsheet_id", QString::number(id)}}).value(QStringLiteral("data")).toArray().first().toObject();
        EXPECT_EQ(saved.value(QStringLiteral("shopcustomer")).toObject().value(QStringLiteral("username")).toString(), owner);
        EXPECT_EQ(saved.value(QStringLiteral("shopcustomer")).toObject().value(QStringLiteral("phoneno")).toString(), phone);
        EXPECT_EQ(saved.value(QStringLiteral("vehicle_info")).toObject().value(QStringLiteral("vehicle_number")).toString(), number);
        ASSERT_EQ(saved.value(QStringLiteral("assigneemployee")).toArray().size(), 1);
        EXPECT_EQ(saved.value(QStringLiteral("assigneemployee")).toArray().first().toObject().value(QStringLiteral("employee_name")).toString(),
                  QStringLiteral("Meena Patil"));
        const QJsonArray advances = saved.value(QStringLiteral("jobsheet_advance_payments")).toArray();
        ASSERT_EQ(advances.size(), 1) << "the advance typed at creation is lost";
        EXPECT_DOUBLE_EQ(advances.first().toObject().value(QStringLiteral("payment_amount")).toDouble(), 500.0);
        EXPECT_EQ(advances.first().toObject().value(QStringLiteral("payment_by")).toString(), QStringLiteral("Cash"));
        EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("final_total_amount")).toDouble(), bill);

        // ---- the program again, the card opened from its row ----
        ASSERT_NO_FATAL_FAILURE(restart(size));
        ASSERT_NO_FATAL_FAILURE(openListedCard(wide ? listed.value(QStringLiteral("job_card_number")).toString() : number));
        const QString edited = wide ? QStringLiteral("homeEditJobSheetForm") : QStringLiteral("homeJobSheetForm");
        ASSERT_TRUE(waitShown(edited)) << "the card did not open" << shot(QStringLiteral("e2e-creation-no-reopen-") + what);
        ASSERT_TRUE(settleUntil([&] { return vehicleMarked(number, owner, phone); }))
            << "the reopened card does not show its vehicle and owner:" << vehicleRows() << shot(QStringLiteral("e2e-creation-reopened-") + what);
        EXPECT_TRUE(settleUntil([&] { return employeeShown() == QStringLiteral("Meena Patil"); })) << "employee shown: " << employeeShown().toStdString();
        EXPECT_TRUE(settleUntil([&] { return labelsIn(QStringLiteral("servicesRowList"), QStringLiteral("rowTitle")) == lines; }))
            << "the lines read " << labelsIn(QStringLiteral("servicesRowList"), QStringLiteral("rowTitle")).join(QLatin1Char('|')).toStdString()
            << ", were " << lines.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(settleUntil([&] { return billRowAmount(QStringLiteral("totalBillRow")) == bill; }))
            << "bill " << billRowAmount(QStringLiteral("totalBillRow"));
        EXPECT_TRUE(settleUntil([&] { return billRowAmount(QStringLiteral("pendingPaymentRow")) == bill - 500; }))
            << "pending " << billRowAmount(QStringLiteral("pendingPaymentRow")) << " on a bill of " << bill;
        bool advanceRow = false;
        for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("paymentRow")))
            if (row->isVisible() && row->property("label").toString() == QStringLiteral("Advance 1 (Cash)"))
                advanceRow = amountOf(row->findChild<QLabel*>(QStringLiteral("paymentAmount"))->text()) == 500;
        EXPECT_TRUE(advanceRow) << "no advance of 500 on Cash among the payments";
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-creation-reopened-") + what).isEmpty());
        std::printf("creation road %s: bill %.2f, pending %.2f after the 500 advance\n", qPrintable(what), bill,
                    billRowAmount(QStringLiteral("pendingPaymentRow")));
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
    checkScreen(QStringLiteral("home at 1280"));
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
    ASSERT_TRUE(settleUntil([&] { return rowChipStatus(0) == QLatin1String("Created") && listedNumber(0) == card.value(QStringLiteral("job_card_number")).toString(); }))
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
    ASSERT_NO_FATAL_FAILURE(settle());
    checkScreen(QStringLiteral("home at 390"));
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

TEST_F(JobCardRoadTest, ACreatedCardKeepsItsAdvanceNewOwnerAndEmployeeAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return jobRows() && jobRows()->model()->rowCount() > 0; })) << "the Job Card list stayed empty";
    ASSERT_NO_FATAL_FAILURE(creationRoad(QSize(1280, 800), QStringLiteral("MH12KR4321"), QStringLiteral("9000011111"), QStringLiteral("Kiran Rao")));

    ASSERT_NO_FATAL_FAILURE(restart(QSize(390, 844)));
    ASSERT_NO_FATAL_FAILURE(creationRoad(QSize(390, 844), QStringLiteral("MH14SD8765"), QStringLiteral("9000022222"), QStringLiteral("Sunita Desai")));
    EXPECT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs)) << "a reply is still out";
}

TEST_F(JobCardRoadTest, OneCardShowsTheSameAmountsCreatedReopenedEditedAndReopenedAtBothWidths)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return jobRows() && jobRows()->model()->rowCount() > 0; })) << "the Job Card list stayed empty";
    ASSERT_NO_FATAL_FAILURE(moneyRoad(QSize(1280, 800), QStringLiteral("MH12MN1280"), QStringLiteral("9000033333"), QStringLiteral("Rohan Mehta")));

    ASSERT_NO_FATAL_FAILURE(restart(QSize(390, 844)));
    ASSERT_NO_FATAL_FAILURE(moneyRoad(QSize(390, 844), QStringLiteral("MH14MN0390"), QStringLiteral("9000044444"), QStringLiteral("Asha Kulkarni")));
    EXPECT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs)) << "a reply is still out";
}

// The window narrowed from 1280 to 390 and widened again with a card open and typed into: the
// narrow shell and then the desktop shell show the same form with the same values and the focus
// in the same field; the item picker opened on the desktop narrows with the window.
TEST_F(JobCardRoadTest, AnOpenCardKeepsItsValuesAndFocusAcrossTheBreakpoint)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return jobRows() && jobRows()->model()->rowCount() > 0; })) << "the Job Card list stayed empty";
    ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("homeAddButton")));
    const QPointer<QWidget> form = waitShown(QStringLiteral("homeJobSheetForm"));
    ASSERT_TRUE(form) << "New Job Card opened no form";
    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("vehicleSearchField"), QStringLiteral("Anil")));
    const QPointer<QLineEdit> search = host->visible(QStringLiteral("vehicleSearchField"))->findChild<QLineEdit*>();
    // The search's suggestions came and went as a window of their own; the offscreen platform
    // hands the activation back to no one, as a desktop would to the main window.
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get(), 2000));
    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("kmReadingField"), QStringLiteral("42150")));
    const QPointer<QLineEdit> typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const QString searched = search ? search->text() : QString();
    ASSERT_TRUE(typed && form->isAncestorOf(typed)) << "the KM reading holds no focus: " << [] {
        std::string path = std::string("active window ") + (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none") + ": ";
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            path += w->objectName().toStdString() + "(" + w->metaObject()->className() + ") < ";
        return path;
    }();
    ASSERT_TRUE(search);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("resize/1-form-typed-1280")).isEmpty());
    checkScreen(QStringLiteral("job card form typed at 1280"));

    const auto sameCard = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(form && form->isVisible()) << "the card is not shown" << shot(QStringLiteral("resize/no-form-") + QString::fromLatin1(step));
        ASSERT_TRUE(typed && search);
        EXPECT_EQ(typed->text(), QStringLiteral("42150"));
        EXPECT_EQ(search->text(), searched);
        EXPECT_TRUE(settleUntil([&] { return QApplication::focusWidget() == typed; }))
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        // The focused field is in sight in its scroll area.
        for (QWidget* p = typed->parentWidget(); p; p = p->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                const QRect inView(typed->mapTo(area->viewport(), QPoint(0, 0)), typed->size());
                EXPECT_TRUE(area->viewport()->rect().intersects(inView)) << "the typed field is scrolled out of sight";
                break;
            }
        }
    };

    // ---- narrowed: the phone shell's page of the same card ----
    host->resize(390, 844);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(host->width(), 390) << "the window cannot be narrowed: its least width is " << host->minimumSizeHint().width() << [&] {
        // Which widget holds the window wide.
        std::string out;
        for (QWidget* w : host->findChildren<QWidget*>())
            if (w->isVisible() && w->minimumSizeHint().width() > 390 && w->parentWidget() && w->parentWidget()->minimumSizeHint().width() > 390)
                out += "\n  " + w->objectName().toStdString() + " (" + w->metaObject()->className() + ") " + std::to_string(w->minimumSizeHint().width()) +
                       " min " + std::to_string(w->minimumWidth());
        return out;
    }();
    EXPECT_EQ(host->visible(QStringLiteral("webScaffold")), nullptr) << "the desktop shell stays on a narrow window";
    sameCard("narrowed");
    EXPECT_TRUE(host->visible(QStringLiteral("slotFormAppBar"))) << "the narrow page of the card has no page bar";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("resize/2-form-narrowed-390")).isEmpty());
    checkScreen(QStringLiteral("job card form after narrowing to 390"));

    // ---- widened: the desktop shell's home with the same card ----
    host->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_TRUE(host->visible(QStringLiteral("webScaffold"))) << "no desktop shell after widening";
    EXPECT_EQ(host->visible(QStringLiteral("slotFormAppBar")), nullptr);
    sameCard("widened");
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("resize/3-form-widened-1280")).isEmpty());
    checkScreen(QStringLiteral("job card form after widening to 1280"));

    // ---- the item picker goes with the window ----
    ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("addItemsButton")));
    QWidget* picker = waitShown(QStringLiteral("serviceSheetDialog"));
    ASSERT_TRUE(picker) << "the item picker did not open as a dialog";
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(picker->width(), 600);
    host->resize(390, 844);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_LE(picker->width(), 390 - 32) << "the picker keeps its desktop width";
    EXPECT_TRUE(host->rect().contains(QRect(picker->mapTo(host.get(), QPoint(0, 0)), picker->size()))) << "the picker reaches past the window";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("resize/4-picker-narrowed-390")).isEmpty());
    checkScreen(QStringLiteral("item picker after narrowing to 390"));
    host->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(picker->width(), 600);
    EXPECT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs)) << "a reply is still out";
}
