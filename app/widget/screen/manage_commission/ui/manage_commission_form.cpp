#include "app/widget/screen/manage_commission/ui/manage_commission_form.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel* line(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    style.applyTo(l);
    return l;
}

} // namespace

ManageCommissionForm::ManageCommissionForm(ManageCommissionFormArgs args, QWidget* parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("manageCommissionForm"));
    const QString title = m_args.isEditMode ? QStringLiteral("Edit Commission") : QStringLiteral("Add Commission");
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(8);
    const auto* c = bx::findOrNull<GenericManageCommissionController>();
    const auto employee = c ? c->selectedEmployee.peek() : std::nullopt;
    const QString name = employee ? employee->username.value_or(QStringLiteral("Unnamed Employee")) : QString();
    column->addWidget(line(name, textStyleW600(AppColors::color(AppColors::webTitleText), 16), QStringLiteral("commissionEmployee"), body));
    const auto existing = c ? c->selectedCommission.peek() : std::nullopt;
    int lines = 0;
    if (existing) {
        for (const auto& s : existing->serviceCommission.value_or(QList<EmployeeCommissionListDataServiceCommission>())) {
            column->addWidget(line(s.serviceName.value_or(QString()) + QStringLiteral(": ") + s.commission.value_or(QStringLiteral("0")),
                                   textStyleW400(AppColors::color(AppColors::blackText), 14), QStringLiteral("commissionLine"), body));
            ++lines;
        }
        for (const auto& p : existing->productCommission.value_or(QList<EmployeeCommissionListDataProductCommission>())) {
            column->addWidget(line(p.name.value_or(QString()) + QStringLiteral(": ") + p.commission.value_or(QStringLiteral("0")),
                                   textStyleW400(AppColors::color(AppColors::blackText), 14), QStringLiteral("commissionLine"), body));
            ++lines;
        }
    }
    if (lines == 0)
        column->addWidget(line(QStringLiteral("No commission on file yet"), textStyleW400(AppColors::color(AppColors::grey), 14),
                               QStringLiteral("noCommission"), body));
    const QPointer<ManageCommissionForm> self(this);
    auto* done = new NormalButton({.onPressed = [self] { if (self) self->close(); }, .text = QStringLiteral("Close"), .height = 48}, body);
    done->setObjectName(QStringLiteral("closeCommissionButton"));
    column->addWidget(done);
    column->addStretch(1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(new WebFormLayout({.child = body,
                                       .maxWidth = 850,
                                       .isEmbedded = m_args.isEmbedded,
                                       .appBar = m_args.isEmbedded ? nullptr : customAppBar(this, title),
                                       .title = title,
                                       .breadcrumbs = QStringList{QStringLiteral("Employee Master"), QStringLiteral("Commission"), title},
                                       .onBack = [self] { if (self) self->close(); }},
                                      this));
}

void ManageCommissionForm::close()
{
    if (m_args.onClose) {
        m_args.onClose();
        return;
    }
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->canPop() && navigator->isCurrent(this)) {
        navigator->back();
        return;
    }
    AppNavigation::back();
}
