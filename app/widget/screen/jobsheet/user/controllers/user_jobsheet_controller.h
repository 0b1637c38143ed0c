#pragma once
// The customer's draft, booking and job card controller, on the job sheet engine: the garage
// the customer books with (picked from the nearby garages of the customer home), the garage
// search, the picker's page, and the customer's draft job cards with the one picked.

#include "app/models/entity/customer_draft_job_card_list_entity.h"
#include "app/models/entity/sales_garage_add_list_entity.h"
#include "app/utils/debounce_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include <QCoro/QCoroFwd>
#include <QPointer>

class GenericUserHomeController;

class UserJobSheetController : public GenericJobsheetController {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kGarageSearchDelayMs = 500;

    // Without `home`, the registered customer home, or one registered now, once started.
    explicit UserJobSheetController(GenericUserHomeController* home = nullptr, QObject* parent = nullptr);
    ~UserJobSheetController() override;

    // The customer home, registered with this controller when none is.
    GenericUserHomeController* homeController() const { return m_home; }

    // ---- the garage ----
    bx::Rx<std::optional<SalesGarageAddListGarage>> selectedGarage;
    TextEditingController* const garageNameController;
    bx::Rx<QString> garageSearchText;
    TextEditingController* const garageSearchController;
    bx::Rx<bool> garageError{false};
    bx::Rx<bool> isGarageSelected{false};
    bx::Rx<bool> isGaragesLoading{false};
    bx::Rx<int> garagePageIndex{0};

    // ---- drafts ----
    bx::Rx<QList<CustomerDraftJobCardListJobsheetList>> draftJobList;
    bx::Rx<QString> selectedDraftId;

    void onInit() override;

    // A non-empty query loads after quiet typing, none at once; every load puts the picker
    // back on its first page.
    QCoro::Task<void> fetchGarages(std::optional<QString> query = std::nullopt);
    void selectGarage(const SalesGarageAddListGarage& garage);
    // Makes the draft the booking's without asking the server.
    void selectDraftJobLocally(const CustomerDraftJobCardListJobsheetList& draft);
    QCoro::Task<void> fetchDraftJobList();

private:
    QCoro::Task<void> _loadGarages(QString query);

    QPointer<GenericUserHomeController> m_home;
    DebounceHelper m_garageSearch{kGarageSearchDelayMs};
};
