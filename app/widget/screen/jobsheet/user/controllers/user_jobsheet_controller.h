#pragma once
// The customer's draft, booking and job card controller, on the job sheet engine: the garage
// the customer books with (picked from the nearby garages of the customer home), the garage
// search, the picker's page, and the customer's draft job cards with the one picked.

#include "app/models/entity/customer_draft_job_card_list_entity.h"
#include "app/models/entity/sales_garage_add_list_entity.h"
#include "app/core/debounce_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include <QCoro/QCoroFwd>
#include <QPointer>

class GenericUserHomeController;

class UserJobSheetController : public GenericJobsheetController {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // The customer's booking goes with the page that made it, unlike the business homes' engine.
    static constexpr bool kPermanentUntagged = false;
    static constexpr int kGarageSearchDelayMs = 500;

    // Without `home`, the registered customer home, or one registered now, once started.
    explicit UserJobSheetController(GenericUserHomeController* home = nullptr, QObject* parent = nullptr);
    ~UserJobSheetController() override;

    // The customer home, registered with this controller when none is.
    GenericUserHomeController* homeController() const;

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

    // ---- booking ----
    // Set by the booking form: a save books the chosen garage for the chosen draft.
    bx::Rx<bool> appointmentMode{false};

    void onInit() override;

    // A non-empty query loads after quiet typing, none at once; every load puts the picker
    // back on its first page.
    QCoro::Task<void> fetchGarages(std::optional<QString> query = std::nullopt);
    void selectGarage(const SalesGarageAddListGarage& garage);
    // Makes the draft the booking's without asking the server.
    void selectDraftJobLocally(const CustomerDraftJobCardListJobsheetList& draft);
    QCoro::Task<void> fetchDraftJobList();

    // ---- the product block: the customer's own product and company texts ----
    TextEditingController& productNameController() override { return *m_productName; }
    TextEditingController& productBrandController() override { return *m_productBrand; }
    bx::Rx<std::optional<DashboardShopProductListItems>>& selectedProduct() override { return m_selectedProduct; }
    bx::Rx<bool>& productNameError() override { return m_productNameError; }
    bx::Rx<bool>& productNameSuccess() override { return m_productNameSuccess; }
    bx::Rx<bool>& productBrandError() override { return m_productBrandError; }
    bx::Rx<bool>& productBrandSuccess() override { return m_productBrandSuccess; }
    bx::Rx<ProductItems>& productSuggestions() override { return m_productSuggestions; }
    // Any login: a query under two characters empties the loaded products, others load the first page.
    QCoro::Task<void> searchProductServiceList(ProductSearchArgs args = {}) override;
    // Searches at once (no pause) and takes the loaded products as the suggestions.
    void onProductNameChanged(const QString& text) override;
    // Selects the product: its name and company written, their flags set.
    void onProductNameSuggestionTap(const DashboardShopProductListItems& product) override;
    // Company suggestions after 500 ms of quiet typing.
    void onProductBrandChanged(const QString& text) override;
    // Writes the company; the suggestions stay.
    void onProductBrandSuggestionTap(const ProductBrand& suggestion) override;
    // The business the customer deals with sells products (its core business name).
    bool isCoreBusinessProductFlow() const override;

    // A booking needs a garage and a draft; a draft the engine's own checks.
    bool validateFields() override;
    // Books the appointment (appointment mode) or creates the draft; true when the server took it.
    QCoro::Task<bool> addJobSheet(QStringList imageFiles, QString imageStatuses, std::optional<QString> vehicleId,
                                  std::vector<MultipartFile> webImageFiles = {}, JobsheetSaveOptions options = {}) override;
    // The engine's reset and the chosen garage; the mode, the chosen draft and the drafts stay.
    void resetForm() override;

private:
    QCoro::Task<void> _loadGarages(QString query);
    QCoro::Task<void> _searchProducts(QString text, quint64 ticket);
    QCoro::Task<void> _searchCompanies(QString text, quint64 ticket);

    QPointer<GenericUserHomeController> m_home;
    DebounceHelper m_garageSearch{kGarageSearchDelayMs};
    bx::BusyFlag m_booking;
    bx::BusyFlag m_bookingLoading{&isLoading};

    TextEditingController* const m_productName;
    TextEditingController* const m_productBrand;
    bx::Rx<std::optional<DashboardShopProductListItems>> m_selectedProduct;
    bx::Rx<bool> m_productNameError{false}, m_productNameSuccess{false}, m_productBrandError{false}, m_productBrandSuccess{false};
    bx::Rx<ProductItems> m_productSuggestions;
    quint64 m_productSearches = 0;
    quint64 m_companySearches = 0;
    DebounceHelper m_companySearch{kGarageSearchDelayMs};
};
