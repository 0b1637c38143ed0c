// The employees of a card per line: the commission arrays a save sends, the change of one
// line's employees, and the work check with its rollback.

#include "tests/job_sheet/job_sheet_test_support.h"

using namespace job_sheet_test;
using bx::test::FakeReply;
using feature_test::error;

namespace {

// The commission is text, as the model holds it, so a test can give "0" or something that is no
// number at all.
ServiceListVehicleServiceEmployeeCommission serviceEntry(qint64 employee, const char* commission)
{
    return {.employeeId = employee, .commission = QString::fromLatin1(commission)};
}

// The part counterpart of serviceEntry(); services and parts keep separate entry types.
VehicleProductListVehicleProductsEmployeeCommission partEntry(qint64 employee, const char* commission)
{
    return {.employeeId = employee, .commission = QString::fromLatin1(commission)};
}

// Fixture for commission arrays and work checks. assign() sets who works on the card, and rows()
// reduces a sent array to what the tests compare.
class EmployeesTest : public JobSheetTest {
protected:
    // The card's employees as a load writes them: no commission refill by the picker.
    void assign(GenericJobsheetController* c, std::initializer_list<qint64> ids)
    {
        QList<EmployeeListData> employees;
        // Repeated ids are kept, so a test can put the same employee on the card twice.
        for (const qint64 id : ids)
            employees.append(EmployeeListData{.id = id});
        c->isPopulatingFromDetail.set(true);
        c->selectedEmployees.set(employees);
        // The flag is lowered again at once, so later changes of the card are not taken for part
        // of a load.
        c->isPopulatingFromDetail.set(false);
    }

    // (employee_id, commission, is_check) of each element.
    static std::vector<std::tuple<std::string, std::string, std::string>> rows(const ordered_json& elements)
    {
        // The values are read as strings, so an id or check sent as a JSON number would fail to
        // convert instead of passing unnoticed.
        std::vector<std::tuple<std::string, std::string, std::string>> out;
        for (const auto& e : elements)
            out.emplace_back(e["employee_id"], e["commission"], e["is_check"]);
        return out;
    }
    using Rows = std::vector<std::tuple<std::string, std::string, std::string>>;

    ordered_json changeBody() const { return lastBody("garage_shop_jobsheet_service_part_assign_employee_change"); }
};

} // namespace

TEST_F(EmployeesTest, ServiceAndPartElementsGoOncePerEmployee)
{
    GenericJobsheetController* c = engine();
    auto& picker = *c->serviceSelectionController;
    picker.selectedServices.set({service(12, 500)});
    picker.selectedVehicleProducts.set({part(5, 300)});
    // Employee 4 is listed twice, which must still give two elements for each line and not three.
    assign(c, {4, 4, 9});
    // The arguments are employee, service, check. Just this pair is checked, so the service array
    // shows "1" for employee 9 while the part array keeps "0".
    c->updateEmployeeServiceCheckStatus(9, 12, 1);

    const ordered_json services = c->employeeServiceCommissionJson();
    ASSERT_EQ(services.size(), 2u);
    // Ids, commission and check all go as text, and an employee with no known commission is sent
    // with "0" rather than left out.
    EXPECT_EQ(services[0], (ordered_json{{"employee_id", "4"}, {"service_id", "12"}, {"commission", "0"}, {"is_check", "0"}}));
    EXPECT_EQ(services[1]["employee_id"], "9");
    EXPECT_EQ(services[1]["is_check"], "1");
    const ordered_json parts = c->employeeProductCommissionJson();
    // Listed twice, employee 4 still earns one commission on the part.
    EXPECT_EQ(rows(parts), (Rows{{"4", "0", "0"}, {"9", "0", "0"}}));
    EXPECT_EQ(parts[0]["product_id"], "5");
}

TEST_F(EmployeesTest, ACommissionComesFromTheFieldTheLoadedValueTheLineOrTheCatalogue)
{
    GenericJobsheetController* c = engine();
    auto& picker = *c->serviceSelectionController;
    ServiceListVehicleService line = service(12, 500);
    // Employee 9 has a 0 on the line and 11 has no readable number, so neither entry settles the
    // commission of a service.
    line.employeeCommission = QList{serviceEntry(9, "0"), serviceEntry(11, "abc")};
    picker.selectedServices.set({line});
    // The catalogue entry is a separate object from the line, so the 175 for employee 9 can be
    // found just by looking there after the line gave 0.
    auto catalogue = std::make_shared<ServiceListVehicleService>(service(12, 500));
    catalogue->employeeCommission = QList{serviceEntry(9, "175")};
    picker.serviceList.set({catalogue});
    VehicleProductListVehicleProducts partLine = part(5, 300);
    partLine.employeeCommission = QList{partEntry(4, "0")};
    picker.selectedVehicleProducts.set({partLine});
    assign(c, {4, 9, 11});
    // Keyed by employee first, then service: the value a load stored for employee 4.
    c->employeeServiceCommissions[4][12] = 120;
    // The field remembers the text it was created with. While it still shows 150 it serves as a
    // last resort; once edited it wins over every other source.
    TextEditingController* field = picker.getCommissionController(12, QStringLiteral("150"));
    picker.getVehicleProductCommissionController(5, QStringLiteral("150"));

    // At its creation text: each employee its own value.
    EXPECT_EQ(rows(c->employeeServiceCommissionJson()), (Rows{{"4", "120", "0"}, {"9", "175", "0"}, {"11", "150", "0"}}));
    EXPECT_EQ(rows(c->employeeProductCommissionJson()), (Rows{{"4", "0", "0"}, {"9", "150", "0"}, {"11", "150", "0"}}))
        << "a part entry of 0 gives 0 though the field shows 150";

    // Changed by hand: the same for everyone, with its paise.
    field->setText(QStringLiteral(" 200.5 "));
    EXPECT_EQ(rows(c->employeeServiceCommissionJson()), (Rows{{"4", "200.5", "0"}, {"9", "200.5", "0"}, {"11", "200.5", "0"}}));
}

TEST_F(EmployeesTest, ChangingALinesEmployeesSendsTheirCommissionsChecked)
{
    server.reply("POST", "garage_shop_jobsheet_service_part_assign_employee_change", FakeReply::json(R"({"status":1})"));
    // A change that went through reloads the card: the server's card holds the line as it is here.
    server.reply("POST", "garage_shop_jobcard_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":77,"assigneemployee":[{"employee_id":5}],"jobsheet_service":[{"service_id":12,)"
                                 R"("price":500,"employee_commission":[{"employee_id":5,"commission":140},{"employee_id":6,"commission":80}]}]}]})"));
    GenericJobsheetController* c = engine();
    auto& picker = *c->serviceSelectionController;
    ServiceListVehicleService line = service(12, 500);
    line.employeeCommission = QList{serviceEntry(6, "80")};
    picker.selectedServices.set({line});
    // Employee 6 is not on the card but has an entry of 80 on the line, so the change below must
    // look up commissions for the ids it is given, not just for the card's employees.
    assign(c, {5});
    c->employeeServiceCommissions[5][12] = 140;

    // Everyone off the line: no array, and the empty id list is not sent.
    EXPECT_TRUE(bx::test::run(c->changeJobsheetEmployees(QString(), QStringLiteral("77"), {.serviceId = QStringLiteral("12")})));
    EXPECT_EQ(changeBody(), (ordered_json{{"jobsheet_id", "77"}, {"service_id", "12"}}));

    // The list is sent untouched, but the commission array is built from its usable ids: 0 and x
    // drop out, 5 brings its loaded 140 and 6 the 80 from the line.
    EXPECT_TRUE(bx::test::run(c->changeJobsheetEmployees(QStringLiteral("5, 6, 0, x"), QStringLiteral("77"), {.serviceId = QStringLiteral("12")})));
    ordered_json body = changeBody();
    EXPECT_EQ(body["employee_id"], "5, 6, 0, x") << "sent as given";
    EXPECT_FALSE(body.contains("employee_product_commisson"));
    // The array is JSON text within the body, hence the second parse. Each check is "1" although
    // none was set before the call.
    EXPECT_EQ(rows(ordered_json::parse(body["employee_service_commisson"].get<std::string>())), (Rows{{"5", "140", "1"}, {"6", "80", "1"}}));

    // An employee with no commission anywhere: 0, and the change still goes.
    picker.selectedVehicleProducts.set({part(3, 90)});
    EXPECT_TRUE(bx::test::run(c->changeJobsheetEmployees(QStringLiteral("7"), QStringLiteral("77"), {.productId = QStringLiteral("3")})));
    body = changeBody();
    EXPECT_EQ(body["product_id"], "3");
    EXPECT_EQ(rows(ordered_json::parse(body["employee_product_commisson"].get<std::string>())), (Rows{{"7", "0", "1"}}));
}

TEST_F(EmployeesTest, AChangeTheServerRefusesPutsTheChipsChecksBack)
{
    GenericJobsheetController* c = engine();
    c->serviceSelectionController->selectedServices.set({service(12, 500)});
    assign(c, {5, 6});
    // The starting point of every row: 5 checked, 6 not. A rollback has to bring back exactly
    // this.
    c->updateEmployeeServiceCheckStatus(5, 12, 1);
    // The toast depends on how the call failed: the server's message, a fixed text when there is
    // none, the HTTP reason for a 502, and a general text when the reply is not JSON.
    const struct {
        FakeReply reply;
        feature_test::Toast toast;
    } cases[] = {{FakeReply::json(R"({"status":0,"message":"Card is closed"})"), error("Card is closed")},
                 {FakeReply::json(R"({"status":0})"), error("Update failed")},
                 {FakeReply::json("{}", 502), error("Change employees failed: Bad Gateway")},
                 {FakeReply::text("<html>busy</html>", "text/html"), error("Something went wrong. Please try again.")}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.toast.text.toStdString());
        toasts.toasts.clear();
        server.replyOnce("POST", "garage_shop_jobsheet_service_part_assign_employee_change", k.reply);
        EmployeeChangeLine line{.serviceId = QStringLiteral("12")};
        // This moves the checks to the new choice at once and returns the earlier ones. They must
        // travel in the line, as the failing call restores from them.
        line.checksBefore = c->setLineEmployeeChecks(line, {6});
        EXPECT_EQ(c->getEmployeeServiceCheckStatus(5, 12), 0);
        EXPECT_EQ(c->getEmployeeServiceCheckStatus(6, 12), 1);
        EXPECT_FALSE(bx::test::run(c->changeJobsheetEmployees(QStringLiteral("6"), QStringLiteral("77"), line)));
        // Both sides are undone: 5 gets its check back and 6 loses the one it was given, so the
        // next row starts from the same state.
        EXPECT_EQ(c->getEmployeeServiceCheckStatus(5, 12), 1);
        EXPECT_EQ(c->getEmployeeServiceCheckStatus(6, 12), 0);
        EXPECT_EQ(toasts.toasts, std::vector<feature_test::Toast>{k.toast});
    }
}

TEST_F(EmployeesTest, AWorkCheckStaysOnlyWhenTheServerTakesItOrDoesNotKnowTheLineYet)
{
    GenericJobsheetController* c = engine("garage_employee");
    // A pair that no load has mentioned reads as unchecked and open to change, not as an error.
    EXPECT_EQ(c->getEmployeeServiceCheckStatus(3, 12), 0) << "never loaded";
    EXPECT_FALSE(c->getEmployeeServiceCheckDisabled(3, 12));
    // The not-found reply has status 0, yet the check stays and no toast is shown: the server does
    // not know that work yet. The text status "1" is a refusal, and its reason is read from msg.
    const struct {
        FakeReply reply;
        bool result;
        int after;
        std::vector<feature_test::Toast> shown;
    } cases[] = {{FakeReply::json(R"({"success":1})"), true, 1, {}},
                 {FakeReply::json(R"({"status":0,"message":"Employee Work NOT FOUND"})"), true, 1, {}},
                 {FakeReply::json(R"({"status":"1","msg":"Line locked"})"), false, 0, {error("Line locked")}},
                 {FakeReply::json("{}", 500), false, 0, {error("Check work update failed: Internal Server Error")}},
                 {FakeReply::text("<html>busy</html>", "text/html"), false, 0, {error("Something went wrong. Please try again.")}}};
    for (const auto& k : cases) {
        toasts.toasts.clear();
        // The accepted rows leave a check of 1, so each row first goes back to 0; otherwise a
        // rollback could not be told from a change that stayed.
        c->updateEmployeeServiceCheckStatus(3, 12, 0);
        server.replyOnce("POST", "garage_shop_jobsheet_check_work", k.reply);
        // The arguments after the card are the product and the service; with no product this is a
        // service line.
        EXPECT_EQ(bx::test::run(c->updateCheckWorkStatus(3, 1, QStringLiteral("77"), std::nullopt, 12)), k.result);
        EXPECT_EQ(c->getEmployeeServiceCheckStatus(3, 12), k.after);
        EXPECT_EQ(toasts.toasts, k.shown);
    }
    // Just the service id is in the body: the absent product is left out rather than sent empty.
    EXPECT_EQ(lastBody("garage_shop_jobsheet_check_work"),
              (ordered_json{{"jobsheet_id", "77"}, {"employee_id", "3"}, {"service_id", "12"}, {"is_check", "1"}}));

    // A part line rolls back its own map.
    c->updateEmployeeProductCheckStatus(3, 5, 1);
    server.replyOnce("POST", "garage_shop_jobsheet_check_work", FakeReply::json(R"({"status":0,"message":"No"})"));
    EXPECT_FALSE(bx::test::run(c->updateCheckWorkStatus(3, 0, QStringLiteral("77"), 5)));
    EXPECT_EQ(c->getEmployeeProductCheckStatus(3, 5), 1);
}
