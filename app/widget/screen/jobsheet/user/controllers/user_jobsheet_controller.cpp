#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"

#include "app/api/server_call.h"
#include "app/utils/logger_helper.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>

UserJobSheetController::UserJobSheetController(GenericUserHomeController* home, QObject* parent)
    : GenericJobsheetController({}, parent), garageNameController(new TextEditingController(this)),
      garageSearchController(new TextEditingController(this)), m_home(home)
{
}

UserJobSheetController::~UserJobSheetController() = default;

void UserJobSheetController::onInit()
{
    GenericJobsheetController::onInit();
    if (!m_home)
        m_home = bx::findOrNull<GenericUserHomeController>();
    if (!m_home)
        m_home = bx::put(new GenericUserHomeController);
    if (m_home && m_home->garageList.peek().isEmpty() && !m_home->isGarageLoading.peek() && !m_home->isFirstLoad.peek())
        bx::startDetached(fetchGarages(), QStringLiteral("booking garages"));
}

QCoro::Task<void> UserJobSheetController::fetchGarages(std::optional<QString> query)
{
    const QString text = query.value_or(QString()).trimmed();
    if (text.isEmpty()) {
        m_garageSearch.cancel();
        co_await _loadGarages(QString());
        co_return;
    }
    m_garageSearch.run([guard = bx::guard(this), this, text] {
        if (guard)
            bx::startDetached(_loadGarages(text), QStringLiteral("booking garage search"));
    });
}

QCoro::Task<void> UserJobSheetController::_loadGarages(QString query)
{
    if (!m_home)
        co_return;
    const QPointer<GenericUserHomeController> home(m_home);
    isGaragesLoading.set(true);
    garagePageIndex.set(0);
    try {
        co_await bx::ownedBy(this, home->fetchUserGarageList({.page = 1,
                                                              .query = query.isEmpty() ? std::nullopt : std::optional<QString>(query),
                                                              .reset = true,
                                                              .silent = true}));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching garages: ") + QString::fromUtf8(e.what()));
    }
    isGaragesLoading.set(false);
}

void UserJobSheetController::selectGarage(const SalesGarageAddListGarage& garage)
{
    selectedGarage.set(garage);
    garageNameController->setText(garage.businessName.value_or(QString()));
    garageError.set(false);
    isGarageSelected.set(true);
}

void UserJobSheetController::selectDraftJobLocally(const CustomerDraftJobCardListJobsheetList& draft)
{
    selectedDraftId.set(draft.id ? QString::number(*draft.id) : QString());
    vehicleNumberController->setText(draft.vehicleNumber.value_or(QString()));
    if (!draft.garageShopId || *draft.garageShopId <= 0)
        return;
    std::optional<SalesGarageAddListGarage> garage;
    if (m_home) {
        for (const SalesGarageAddListGarage& g : m_home->garageList.peek()) {
            if (g.id == draft.garageShopId)
                garage = g;
        }
    }
    if (!garage) {
        garage = SalesGarageAddListGarage{};
        garage->id = draft.garageShopId;
        garage->businessName = draft.garageShopName;
    }
    selectGarage(*garage);
}

QCoro::Task<void> UserJobSheetController::fetchDraftJobList()
{
    const auto reply = co_await serverCall<CustomerDraftJobCardListEntity>(
        this, {.endpoint = QStringLiteral("customer_job_draft_list"), .body = nlohmann::ordered_json()});
    if (reply.hasRecord())
        draftJobList.set(reply->jobsheetList.value_or(QList<CustomerDraftJobCardListJobsheetList>()));
    else
        AppLogger::e(QStringLiteral("Error fetching Draft Job List: ") + reply.errorText());
}
