#include "app/widget/screen/generic_home/garage_home_tab_config.h"

#include "app/utils/helper/core_business_flow_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/registry.h"

#include <QStackedLayout>

std::vector<GenericFilterTab> GarageHomeTabConfigBase::effectiveFilterTabs() const
{
    if (getFilterTabs)
        return getFilterTabs();
    return filterTabs.value_or(std::vector<GenericFilterTab>());
}

bool GarageHomeTabConfigBase::isFilterActive() const
{
    if (isFilterActiveCustom)
        return isFilterActiveCustom().value(false);
    if (filterStartDate.value().has_value())
        return true;
    const QString preset = selectedPresetLabel.value();
    if (!preset.isEmpty() && preset != QLatin1String("All"))
        return true;
    const auto anySelected = [](const std::vector<GenericFilterTab>& tabs) {
        return std::any_of(tabs.begin(), tabs.end(), [](const GenericFilterTab& t) { return !t.selected().value().isEmpty(); });
    };
    if (filterTabs && anySelected(*filterTabs))
        return true;
    return getFilterTabs && anySelected(getFilterTabs());
}

QString vehicleColumnLabelForBusiness()
{
    auto* holder = bx::findOrNull<ProfileDetailController>();
    if (!holder)
        return QStringLiteral("Vehicle");
    const QString category = holder->coreBusinessText();
    if (CoreBusinessFlowHelper::isLaundryFlow(category))
        return QStringLiteral("Garment");
    if (CoreBusinessFlowHelper::isProductFlow(category) || CoreBusinessFlowHelper::isServiceOnlyFlow(category))
        return QStringLiteral("Product");
    if (category.trimmed().isEmpty() || CoreBusinessFlowHelper::isGarageFlow(category))
        return QStringLiteral("Vehicle");
    return QStringLiteral("Product");
}

QString GarageHomeTabConfigBase::currentVehicleColumnLabel() const
{
    if (getVehicleColumnLabel) {
        const QString own = getVehicleColumnLabel();
        if (!own.isEmpty())
            return own;
    }
    return vehicleColumnLabelForBusiness();
}

namespace generic_home_detail {

namespace {

// The list's one card: the tab's row card, or the "Loading…" spinner of the last entry.
class EntryCard final : public QWidget {
public:
    explicit EntryCard(QWidget* userCard)
    {
        setObjectName(QStringLiteral("homeEntryCard"));
        m_stack = new QStackedLayout(this);
        m_stack->setContentsMargins(0, 0, 0, 0);
        m_user = userCard;
        m_stack->addWidget(userCard);
        m_spinner = new ScrollToLoadSpinner(this);
        m_spinner->setObjectName(QStringLiteral("homeLoadingMore"));
        m_stack->addWidget(m_spinner);
    }
    QWidget* userCard() const { return m_user; }
    void showSpinner(bool spinner) { m_stack->setCurrentWidget(spinner ? static_cast<QWidget*>(m_spinner) : m_user); }
    bool hasHeightForWidth() const override { return m_stack->currentWidget()->hasHeightForWidth(); }
    int heightForWidth(int w) const override { return m_stack->currentWidget()->heightForWidth(w); }
    QSize sizeHint() const override { return m_stack->currentWidget()->sizeHint(); }

private:
    QStackedLayout* m_stack;
    QWidget* m_user;
    ScrollToLoadSpinner* m_spinner;
};

} // namespace

QAbstractItemView* buildEntryList(QWidget* parent, int bottomPadding, QWidget* userCard, QAbstractItemModel* model,
                                  std::function<void(QWidget* userCard, int entry, bool focused)> fill, std::function<bool(int entry)> isSpinner)
{
    auto* view = new CardListView({.sidePadding = 0, .topPadding = 4, .bottomPadding = bottomPadding, .spacing = 10}, parent);
    view->setObjectName(QStringLiteral("homeRowList"));
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("#homeRowList { background: transparent; }"));
    view->viewport()->setAutoFillBackground(false);
    view->setModel(model);
    auto* card = new EntryCard(userCard);
    view->setCardDelegate(new CardDelegate(
        card,
        [fill = std::move(fill), isSpinner = std::move(isSpinner)](QWidget* w, const QModelIndex& index, const CardDelegate::State& state) {
            auto* entry = static_cast<EntryCard*>(w);
            const bool spinner = isSpinner(index.row());
            entry->showSpinner(spinner);
            if (!spinner)
                fill(entry->userCard(), index.row(), state.focused);
        },
        view));
    return view;
}

} // namespace generic_home_detail
