#include "app/screens/home/job_card_cards_tab.h"

#include "app/screens/home/job_card_chips.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace JobCardCardsTab {

namespace {

QString idOf(const Job& j) { return j.id ? QString::number(*j.id) : QString(); }
std::optional<QString> vehicleNumberOf(const Job& j) { return j.vehicleInfo ? j.vehicleInfo->vehicleNumber : std::nullopt; }
std::optional<QString> customerNameOf(const Job& j) { return j.shopcustomer ? j.shopcustomer->username : std::nullopt; }
std::optional<QString> countryCodeOf(const Job& j) { return j.shopcustomer ? j.shopcustomer->countryCode : std::nullopt; }
std::optional<QString> phoneOf(const Job& j) { return j.shopcustomer ? j.shopcustomer->phoneno : std::nullopt; }
std::optional<QString> emailOf(const Job& j) { return j.shopcustomer ? j.shopcustomer->email : std::nullopt; }

QCoro::Task<> fromButton(QCoro::Task<> action, const char* what) { return CardActionHelper::runFromButton(std::move(action), QString::fromLatin1(what)); }

QCoro::Task<> updateStatus(QString id, QString status)
{
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        co_await home->statusUpdateJobsheet(id, status);
}

QCoro::Task<> openHistory(Job j)
{
    // A job card without a vehicle shows its customer's history.
    if (j.vehicleId)
        co_await CardActionHelper::handleHistory<Job>(nullptr, j, [](const Job& x) { return std::optional(QString::number(*x.vehicleId)); },
                                                      vehicleNumberOf);
    else
        co_await CardActionHelper::handleHistoryForCustomer<Job>(
            nullptr, j, [](const Job& x) { return x.customerId ? std::optional(QString::number(*x.customerId)) : std::nullopt; }, customerNameOf);
}

class CardsTab final : public QWidget {
public:
    CardsTab(const QString& title, bool shopFlow, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("tab:") + title);
        m_stack = new QStackedLayout(this);
        auto* listPage = new QWidget(this);
        auto* outer = new QVBoxLayout(listPage);
        outer->setContentsMargins(24, 20, 24, 20);
        m_stack->addWidget(listPage);
        QPointer<CardsTab> self(this);
        WebDesktopForm inlineForm = [self](QWidget* viewer) {
            if (!self) {
                delete viewer;
                return;
            }
            self->closeForm();
            viewer->setParent(self);
            self->m_form = viewer;
            self->m_stack->addWidget(viewer);
            self->m_stack->setCurrentWidget(viewer);
        };
        std::function<void()> close = [self] {
            if (self)
                self->closeForm();
        };
        // The home's job-card list, each card with this tab's getters and actions.
        auto* list = new JobsheetCardList(
            {.propsFor = [shopFlow, inlineForm, close](const Job& job) { return propsFor(job, shopFlow, inlineForm, close); }}, listPage);
        list->setStyleSheet(QStringLiteral("#jobsheetCardScroll, #jobsheetCardColumn { background: transparent; }"));
        outer->addWidget(list);
    }

private:
    void closeForm()
    {
        if (!m_form)
            return;
        m_stack->setCurrentIndex(0);
        m_stack->removeWidget(m_form);
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
    }

    QStackedLayout* m_stack = nullptr;
    QPointer<QWidget> m_form;
};

} // namespace

PdfRecord pdfRecordOf(const Job& j)
{
    return {.countryCode = countryCodeOf(j), .estimateNumber = j.estimateNumber, .invoiceNumber = j.invoiceNumber, .pdfUrl = j.invoiceUrl,
            .jobCardNumber = j.jobCardNumber, .phoneNumber = phoneOf(j), .status = j.status, .customerName = customerNameOf(j),
            .vehicleNumber = vehicleNumberOf(j), .invoiceDownloadUrl = j.invoiceDownloadUrl, .qrUrl = j.qrUrl, .title = j.jobCardNumber,
            .dueAmount = j.dueAmount};
}

PdfRecord printRecordOf(const Job& j)
{
    PdfRecord r = pdfRecordOf(j);
    r.pdfUrl = j.jobsheetPrintUrl;
    r.invoiceDownloadUrl = j.jobsheetPrintDownloadUrl;
    return r;
}

HomeJobsheetCard::Props propsFor(const Job& job, bool shopFlow, WebDesktopForm inlineForm, std::function<void()> closeForm)
{
    HomeJobsheetCard::Props p = JobsheetCardList::baseProps(job);
    p.isShopJobsheet = shopFlow;
    p.buildStatusDropdown = [job, shopFlow](const QString&, const QString&) { return JobCardChips::statusChip(job, shopFlow); };
    p.buildEmployeeDropdown = [job](const QString&, const auto&, const auto&, const QString&) { return JobCardChips::employeeChip(job); };
    p.onStatusUpdate = updateStatus;
    p.onCall = [](const Job& j) { return fromButton(CardActionHelper::handleCall<Job>(j, phoneOf, countryCodeOf), "call"); };
    p.onWhatsApp = [](const Job& j) {
        return fromButton(CardActionHelper::handleWhatsApp<Job>(
                              j, countryCodeOf, [](const Job& x) -> std::optional<QString> { return idOf(x); }, phoneOf, QStringLiteral("jobcard"),
                              [](const Job& x) { return x.status; }),
                          "WhatsApp");
    };
    p.onEmail = [](const Job& j) { return fromButton(CardActionHelper::handleEmail<Job>(j, emailOf), "e-mail"); };
    p.onPdfView = [inlineForm, closeForm](const Job& j) {
        return fromButton(CardActionHelper::handlePdfView(pdfRecordOf(j), false, inlineForm, closeForm), "PDF view");
    };
    p.onPdfShare = [](const Job& j) { return fromButton(CardActionHelper::handlePdfShareWhatsApp(pdfRecordOf(j)), "PDF share"); };
    p.onJobsheetPrint = [](const Job& j) { return fromButton(CardActionHelper::handleJobsheetPrint(printRecordOf(j)), "print"); };
    p.onHistory = openHistory;
    p.onActivity = [](const Job& j) {
        return CardActionHelper::handleActivity<Job>(QStringLiteral("job_sheet"), nullptr, j, [](const Job& x) { return x.jobCardNumber; },
                                                     {.getJobsheetId = [](const Job& x) { return x.id ? std::optional(QString::number(*x.id)) : std::nullopt; }},
                                                     QStringLiteral("No data available for activity"));
    };
    return p;
}

QWidget* buildFor(const QString& title, bool homeList, RoleShell role, QWidget* parent)
{
    // The garage owner's home is the shared tabbed home's.
    if (!homeList || title != QLatin1String("Job Card") || role == RoleShell::Garage)
        return nullptr;
    if (role != RoleShell::GarageEmployee && role != RoleShell::Shop && role != RoleShell::ShopEmployee)
        return nullptr;
    return new CardsTab(title, role == RoleShell::Shop || role == RoleShell::ShopEmployee, parent);
}

} // namespace JobCardCardsTab
