#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QVBoxLayout>

JobsheetCustomerSelectionCard::JobsheetCustomerSelectionCard(JobsheetCustomerSelectionProps props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_c(m_props.controller)
{
    setObjectName(QStringLiteral("jobsheetCustomerCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Customer Details")));

    m_chosen = new QWidget(this);
    auto* chosen = new QVBoxLayout(m_chosen);
    chosen->setContentsMargins(0, 0, 0, 0);
    m_name = new QLabel(m_chosen);
    m_name->setObjectName(QStringLiteral("customerName"));
    textStyleW600(AppColors::color(AppColors::blackText), 15).applyTo(m_name);
    m_phone = new QLabel(m_chosen);
    m_phone->setObjectName(QStringLiteral("customerPhone"));
    textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(m_phone);
    chosen->addWidget(m_name);
    chosen->addWidget(m_phone);
    auto* edit = FormUIHelper::buildRedesignEditButton([this] {
        const auto customer = m_c ? m_c->selectedCustomer.peek() : std::nullopt;
        if (customer && customer->id && m_props.onAddCustomer)
            m_props.onAddCustomer(QString::number(*customer->id), std::nullopt);
    }, QStringLiteral("Edit Customer"));
    edit->setObjectName(QStringLiteral("editCustomer"));
    chosen->addWidget(edit);
    column->addWidget(m_chosen);

    m_searchBox = new QWidget(this);
    auto* search = new QVBoxLayout(m_searchBox);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(6);
    m_search = new BorderTextField({.hint = QStringLiteral("Search Customer (Mobile, Name)"),
                                    .onChanged = [this](const QString& text) {
                                        bx::startDetached(_search(text.trimmed()), QStringLiteral("customer search"));
                                    }},
                                   m_searchBox);
    m_search->setObjectName(QStringLiteral("customerSearchField"));
    search->addWidget(m_search);
    auto* results = new QWidget(m_searchBox);
    m_results = new QVBoxLayout(results);
    m_results->setContentsMargins(0, 0, 0, 0);
    m_results->setSpacing(6);
    search->addWidget(results);
    auto* add = new JobsheetCardRow(QStringLiteral("Add New Customer"), JobsheetCardRow::Kind::Action, [this] {
        if (m_props.onAddCustomer)
            m_props.onAddCustomer(std::nullopt, m_search->controller()->text().trimmed());
    }, m_searchBox);
    add->setObjectName(QStringLiteral("addNewCustomer"));
    search->addWidget(add);
    column->addWidget(m_searchBox);
    bx::obx(this, [this] { _show(); });
}

void JobsheetCustomerSelectionCard::_show()
{
    if (!m_c)
        return;
    const auto customer = m_c->selectedCustomer();
    const QList<CustomerListData> found = m_c->customerSearchResults();
    m_chosen->setVisible(customer.has_value());
    m_searchBox->setVisible(!customer && !m_props.readOnly);
    if (customer) {
        const QString name = customer->username.value_or(QString()).trimmed();
        m_name->setText(name.isEmpty() ? QStringLiteral("Unknown Customer") : name);
        m_phone->setText(customer->countryCode.value_or(QStringLiteral("+91")) + QLatin1Char(' ') + customer->phoneno.value_or(QString()));
    }
    while (QLayoutItem* item = m_results->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    for (const CustomerListData& c : found) {
        const QString text = c.username.value_or(QString()) + QStringLiteral("  ") + c.phoneno.value_or(QString());
        auto* row = new JobsheetCardRow(text, JobsheetCardRow::Kind::Item, [this, c] { bx::startDetached(pick(c), QStringLiteral("pick customer")); });
        row->setObjectName(QStringLiteral("customerResult"));
        m_results->addWidget(row);
    }
}

QCoro::Task<void> JobsheetCustomerSelectionCard::_search(QString text)
{
    if (!m_c)
        co_return;
    if (text.isEmpty()) {
        m_c->customerSearchResults.set({});
        co_return;
    }
    co_await jobsheet_parts::searchCustomerByPhone(m_c, text);
}

QCoro::Task<void> JobsheetCustomerSelectionCard::pick(CustomerListData customer)
{
    if (!m_c)
        co_return;
    m_c->selectedCustomer.set(customer);
    m_c->customerSelectionController->selectedCustomer.set(customer);
    const QString phone = customer.phoneno.value_or(QString());
    const QString name = customer.username.value_or(QString());
    m_c->mobile().setText(phone);
    m_c->ownerName().setText(name);
    m_c->email().setText(customer.email.value_or(QString()));
    m_c->mobileSuccess().set(!phone.isEmpty());
    m_c->ownerNameSuccess().set(!name.isEmpty());
    m_c->mobileError().set(false);
    m_c->ownerNameError().set(false);
    if (!customer.address.isEmpty())
        m_c->addressController().setText(customer.address.text());
    m_c->customerSearchResults.set({});
    if (m_props.onCustomerSelected)
        co_await m_props.onCustomerSelected(customer);
}
