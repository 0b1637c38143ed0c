#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"

#include "app/utils/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/garments/garment_selection_sheet.h"
#include "app/utils/helper/currency_helper.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

LaundryJobsheetForm::LaundryJobsheetForm(LaundryJobsheetFormArgs args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_c(m_args.controller)
{
    setObjectName(QStringLiteral("laundryJobsheetForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!m_c)
        return;
    if (!m_args.hideScaffold) {
        auto* bar = customAppBar(this, QStringLiteral("Laundry Job Card"), {.showBackButton = m_c->isEditMode.peek()});
        bar->setObjectName(QStringLiteral("jobCardAppBar"));
        layout->addWidget(bar);
    } else {
        auto* title = new QLabel(QStringLiteral("Laundry Job Card"), this);
        title->setObjectName(QStringLiteral("laundryTitle"));
        title->setContentsMargins(16, 12, 16, 4);
        textStyleW700(AppColors::color(AppColors::blackText), 18).applyTo(title);
        layout->addWidget(title);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(ResponsiveHelper::wrapWithResponsiveContainer(_buildBody(), this));
    layout->addWidget(scroll, 1);

    m_submit = new NormalButton({.onPressed = [this] { bx::startDetached(pressSubmit(), QStringLiteral("laundry job card submit")); },
                                 .text = QStringLiteral("Save Job Card"),
                                 .isLoading = {m_c.data(), m_c->isLoading},
                                 .useSafeArea = !m_args.isNestedInTabBar,
                                 .padding = QMargins(16, 12, 16, m_args.isNestedInTabBar ? 82 : 12)});
    m_submit->setObjectName(QStringLiteral("submitButton"));
    const QPointer<GenericJobsheetController> c = m_c;
    bx::obx(m_submit, [this, c] {
        if (c)
            m_submit->setText(c->isEditMode() ? QStringLiteral("Update Job Card") : QStringLiteral("Create Job Card"));
    });
    m_shakeKey = new ShakeWidget(m_submit, this);
    layout->addWidget(m_shakeKey);
    _startUp();
}

void LaundryJobsheetForm::_startUp()
{
    GenericCustomerController* customers = m_c->customerController;
    if (customers->cashAccountList.peek().isEmpty() || customers->bankAccountList.peek().isEmpty())
        bx::startDetached(customers->fetchRequiredPartyLists(true), QStringLiteral("cash and bank accounts"));
    const QList<JobCardRecord>& details = m_c->jobListDetail().peek();
    QString loadedId = m_c->selectedJobsheetId().peek().value_or(QString());
    if (loadedId.isEmpty() && !details.isEmpty() && details.first().id)
        loadedId = QString::number(*details.first().id);
    if (!m_args.jobSheetId)
        return;
    const bool loaded = loadedId == *m_args.jobSheetId && !details.isEmpty();
    if (!m_args.onFetchJobSheetDetail || loaded)
        return;
    auto run = [](QPointer<LaundryJobsheetForm> self, std::function<QCoro::Task<void>(QString)> fetch, QString id) -> QCoro::Task<void> {
        co_await fetch(id);
        if (self && self->m_c)
            self->m_c->seedDraftBaselineHash();
    };
    bx::startDetached(run(QPointer(this), m_args.onFetchJobSheetDetail, *m_args.jobSheetId), QStringLiteral("laundry job card load"));
}

QWidget* LaundryJobsheetForm::_buildBody()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("laundryBody"));
    m_formKey = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Customer Details")));
    column->addWidget(jobsheet_parts::makeCustomerFields(m_c, body));
    auto* garments = new QLabel(body);
    garments->setObjectName(QStringLiteral("garmentSummary"));
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(garments);
    const QPointer<GenericJobsheetController> c = m_c;
    bx::obx(garments, [garments, c] {
        if (c)
            garments->setText(QStringLiteral("Garments: %1").arg(c->garmentItems().size()));
    });
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Garments")));
    column->addWidget(garments);
    column->addWidget(_buildGarmentLines(body));
    auto* addGarments = new NormalButton({.onPressed = [this] { showGarmentSelectionBottomSheet(this, m_c.data()); },
                                          .text = QStringLiteral("Add Garments"),
                                          .height = 44,
                                          .padding = QMargins(0, 0, 0, 0)},
                                         body);
    addGarments->setObjectName(QStringLiteral("addGarmentsButton"));
    column->addWidget(addGarments);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Bill summary")));
    column->addWidget(jobsheet_parts::makeBillSummary(m_c, body));
    auto* remarks = new BorderTextField({.controller = m_c->remarkController, .label = QStringLiteral("Remarks"),
                                         .hint = QStringLiteral("Add remarks for customer"), .keyboardType = TextInputType::Multiline, .maxLines = 3});
    remarks->setObjectName(QStringLiteral("remarksField"));
    column->addWidget(remarks);
    column->addStretch(1);
    return body;
}

QWidget* LaundryJobsheetForm::_buildGarmentLines(QWidget* parent)
{
    // One plain row per garment line: name, quantity and the line's amount.
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("garmentLines"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    const QPointer<GenericJobsheetController> c = m_c;
    bx::obx(list, [list, rows, c] {
        if (!c)
            return;
        QStringList texts;
        for (const GarmentLine& line : c->garmentItems()) {
            if (!line)
                continue;
            const QString name = line->garmentName();
            texts << QStringLiteral("%1 × %2 — %3")
                         .arg(name.isEmpty() ? QStringLiteral("Unknown") : name)
                         .arg(line->quantity())
                         .arg(CurrencyHelper::formatAmountWithCurrency(QString::number(line->total(), 'f', 2)));
        }
        bx::detail::RxTrackingScope untracked(nullptr);
        while (QLayoutItem* item = rows->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        for (const QString& text : texts) {
            auto* row = new QLabel(text, list);
            row->setObjectName(QStringLiteral("garmentLine"));
            textStyleW500(AppColors::color(AppColors::blackText), 14).applyTo(row);
            rows->addWidget(row);
        }
    });
    return list;
}

bool LaundryJobsheetForm::validateFormState() const
{
    // The body's fields show the engine's checks, which the engine runs itself; none of them
    // carries a check of its own yet, so a mounted body holds nothing back.
    return true;
}

QCoro::Task<void> LaundryJobsheetForm::pressSubmit()
{
    if (!m_c)
        co_return;
    // A right the employee lacks: the laundry button does nothing.
    if (m_args.isSubmitBlocked && m_args.isSubmitBlocked())
        co_return;
    m_c->triggerInitialValidationShop();
    validateFormState();
    auto done = std::make_shared<bx::Completer<bool>>();
    bx::Clock::instance().singleShot(50, [done] { done->complete(true); });
    co_await bx::ownedBy(this, done->future());
    const bool valid = co_await bx::ownedBy(this, FormValidationUX::runValidation(this, m_shakeKey, FormValidationUX::SyncValidator([this] { return validateFormState(); })));
    if (valid && m_args.onSubmit)
        co_await m_args.onSubmit();
}
