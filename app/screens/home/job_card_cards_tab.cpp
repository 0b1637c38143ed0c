#include "app/screens/home/job_card_cards_tab.h"

#include "app/screens/home/job_card_chips.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QMap>
#include <QPointer>
#include <QScrollArea>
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

class CardsTab final : public QWidget {
public:
    CardsTab(const QString& title, bool shopFlow, QWidget* parent) : QWidget(parent), m_shopFlow(shopFlow)
    {
        setObjectName(QStringLiteral("tab:") + title);
        m_stack = new QStackedLayout(this);
        auto* listPage = new QWidget(this);
        auto* outer = new QVBoxLayout(listPage);
        outer->setContentsMargins(24, 20, 24, 20);
        m_stack->addWidget(listPage);
        auto* scroll = new QScrollArea(listPage);
        scroll->setObjectName(QStringLiteral("jobCardCardsScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setStyleSheet(QStringLiteral("#jobCardCardsScroll, #jobCardCardsColumn { background: transparent; }"));
        auto* content = new QWidget(scroll);
        content->setObjectName(QStringLiteral("jobCardCardsColumn"));
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(12);
        m_column->addStretch(1);
        scroll->setWidget(content);
        outer->addWidget(scroll);
        QPointer<CardsTab> self(this);
        m_inlineForm = [self](QWidget* viewer) {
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
        m_closeForm = [self] {
            if (self)
                self->closeForm();
        };
        QPointer<GarageEmpHomeController> home(GarageEmpHomeController::findOrCreate());
        bx::obx(this, [this, home] {
            sync(home ? home->jobList() : QList<Job>());
        });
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

    void sync(const QList<Job>& jobs)
    {
        QMap<QString, HomeJobsheetCard*> kept;
        int position = 0;
        for (const Job& job : jobs) {
            const QString id = idOf(job);
            HomeJobsheetCard* card = m_cards.take(id);
            if (card)
                card->setProps(propsFor(job, m_shopFlow, m_inlineForm, m_closeForm));
            else
                card = new HomeJobsheetCard(propsFor(job, m_shopFlow, m_inlineForm, m_closeForm), m_column->parentWidget());
            m_column->insertWidget(position++, card);
            kept.insert(id, card);
        }
        for (HomeJobsheetCard* gone : std::as_const(m_cards)) {
            m_column->removeWidget(gone);
            gone->hide();
            gone->deleteLater();
        }
        m_cards = std::move(kept);
    }

    bool m_shopFlow;
    QStackedLayout* m_stack = nullptr;
    QPointer<QWidget> m_form;
    WebDesktopForm m_inlineForm;
    std::function<void()> m_closeForm;
    QVBoxLayout* m_column = nullptr;
    QMap<QString, HomeJobsheetCard*> m_cards;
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
    HomeJobsheetCard::Props p;
    p.item = job;
    p.getId = [](const Job& j) { return idOf(j); };
    p.getStatus = [](const Job& j) { return j.status; };
    p.getTimeAgo = [](const Job& j) { return j.timeAgo; };
    p.getVehicleNumber = vehicleNumberOf;
    p.getVehicleName = [](const Job& j) { return j.vehicleInfo ? j.vehicleInfo->vehicleName : std::nullopt; };
    p.getOwnerName = customerNameOf;
    p.getCountryCode = countryCodeOf;
    p.getOwnerMobileNumber = phoneOf;
    p.getJobCardNumber = [](const Job& j) { return j.jobCardNumber; };
    p.getBillAmount = [](const Job& j) -> std::optional<QString> {
        return j.totalAmount ? std::optional<QString>(QString::number(*j.totalAmount, 'f', 2)) : std::nullopt;
    };
    p.isShopJobsheet = shopFlow;
    p.buildStatusDropdown = [job, shopFlow](const QString&, const QString&) { return JobCardChips::statusChip(job, shopFlow); };
    p.buildEmployeeDropdown = [job](const QString&, const auto&, const auto&, const QString&) { return JobCardChips::employeeChip(job); };
    p.onStatusUpdate = [](QString id, QString status) -> QCoro::Task<> {
        if (auto* home = bx::findOrNull<GarageEmpHomeController>())
            co_await home->statusUpdateJobsheet(id, status);
    };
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
    p.onHistory = [](Job j) -> QCoro::Task<> {
        // A job card without a vehicle shows its customer's history.
        if (j.vehicleId)
            co_await CardActionHelper::handleHistory<Job>(nullptr, j, [](const Job& x) { return std::optional(QString::number(*x.vehicleId)); },
                                                          vehicleNumberOf);
        else
            co_await CardActionHelper::handleHistoryForCustomer<Job>(
                nullptr, j, [](const Job& x) { return x.customerId ? std::optional(QString::number(*x.customerId)) : std::nullopt; }, customerNameOf);
    };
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
