#pragma once
// The service and product block of a product-flow shop's job card: "Service Selection" with
// one drop-down, and "Add Service Product", where the serviced product is picked from the
// customer's earlier products or typed with suggestions (name, company, model number,
// description). Every value lives in the job sheet engine; the block only shows and edits it.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/models/entity/sub_category_service_list_entity.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class BorderTextField;
class GenericJobsheetController;
class JobsheetResultBox;
class QPushButton;

class ProductAndServiceSelectionCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListCap = 230;
    static constexpr int kScrollFrom = 5;

    explicit ProductAndServiceSelectionCard(GenericJobsheetController* controller, QWidget* parent = nullptr);

    // The customer's products, then the loaded and the selected product when not among them
    // (each put first); a product without a positive id is never listed.
    static QList<CustomerListDataProductList> candidates(const std::optional<CustomerListData>& customer,
                                                          const std::optional<DashboardShopProductListItems>& loaded,
                                                          const std::optional<DashboardShopProductListItems>& selected);
    static void insertIfNotExists(QList<CustomerListDataProductList>& list, const std::optional<DashboardShopProductListItems>& product);

    BorderTextField* serviceField() const { return m_service; }
    JobsheetResultBox* candidateBox() const { return m_box; }
    QPushButton* addNewProductButton() const { return m_addNew; }
    QWidget* productForm() const { return m_form; }

    void onServiceChosen(const std::optional<SubCategoryServiceListData>& service);
    void onRowTapped(const CustomerListDataProductList& row);
    void onAddNewProduct();
    void onEditProduct();
    void onBackToProduct();

private:
    void _showProductSection();
    bool _allowed(bool add);

    QPointer<GenericJobsheetController> m_c;
    QWidget* m_body = nullptr;
    BorderTextField* m_service = nullptr;
    JobsheetResultBox* m_box = nullptr;
    QPushButton* m_addNew = nullptr;
    QWidget* m_form = nullptr;
};
