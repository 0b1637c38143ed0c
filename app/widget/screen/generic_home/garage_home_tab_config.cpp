#include "app/widget/screen/generic_home/garage_home_tab_config.h"

#include "app/utils/helper/core_business_flow_helper.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/chips/status_drop_down_chip.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/registry.h"

#include <QAbstractButton>
#include <QLayout>
#include <QMenu>
#include <QPointer>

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

// The list's one card: the tab's row card, or the "Loading…" spinner of the last entry. The
// card is never shown (the list paints it), so the shown child is placed and laid out here.
class EntryCard final : public QWidget {
public:
    explicit EntryCard(QWidget* userCard)
    {
        setObjectName(QStringLiteral("homeEntryCard"));
        m_user = userCard;
        m_user->setParent(this);
        m_spinner = new ScrollToLoadSpinner(this);
        m_spinner->setObjectName(QStringLiteral("homeLoadingMore"));
        showSpinner(false);
    }
    QWidget* userCard() const { return m_user; }
    void showSpinner(bool spinner)
    {
        m_showsSpinner = spinner;
        m_user->setVisible(!spinner);
        m_spinner->setVisible(spinner);
        place();
    }
    QWidget* current() const { return m_showsSpinner ? static_cast<QWidget*>(m_spinner) : m_user; }
    bool hasHeightForWidth() const override { return current()->hasHeightForWidth(); }
    int heightForWidth(int w) const override
    {
        // Cards that choose their layout by their window's width are measured at that width.
        if (w > 0 && width() != w) {
            auto* self = const_cast<EntryCard*>(this);
            self->resize(w, std::max(height(), 1));
            self->place();
        }
        return current()->heightForWidth(w);
    }
    QSize sizeHint() const override { return current()->sizeHint(); }
    void place()
    {
        QWidget* shown = current();
        showPendingParts(shown);
        shown->setGeometry(rect());
        if (QLayout* layout = shown->layout()) {
            layout->invalidate();
            layout->activate();
            layout->setGeometry(shown->rect());
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    bool event(QEvent* event) override
    {
        // The list draws the card into its rows; a paint of the card's own never-seen window
        // after each fill is work for nothing.
        if (event->type() == QEvent::UpdateRequest)
            return true;
        return QWidget::event(event);
    }

private:
    // A card that rebuilds its parts on a new row adds them to a shown widget, where they
    // would appear only with a later event: the list paints now, so they show now.
    static void showPendingParts(QWidget* widget)
    {
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || (child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->testAttribute(Qt::WA_WState_Hidden)))
                continue;
            if (child->isHidden())
                child->show();
            showPendingParts(child);
        }
    }

    QWidget* m_user;
    ScrollToLoadSpinner* m_spinner;
    bool m_showsSpinner = false;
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
            entry->place();
        },
        view));
    QObject::connect(view, &CardListView::cardChildClicked, view, [view](int row, const QString& name) { tapCardChild(view, row, name); });
    return view;
}

bool isPartHidden(const QWidget* part, const QWidget* card)
{
    // The painted card is never shown, so only a hide() of its own marks a part as gone.
    for (const QWidget* w = part; w && w != card; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden))
            return true;
    }
    return false;
}

namespace {

// A card's "more" menu, popped up where the row is drawn. The one painted card shows whichever
// row was drawn last, so a choice fills it with this row again and runs that row's entry; a
// change of the list closes the menu, since the row may be another by then.
void openRowMenu(CardListView* view, int row, const QString& name, GenericActionMenu* menu, QWidget* card)
{
    QMenu* popup = menu->buildMenu(view);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint inCard = menu->mapTo(card, QPoint(0, menu->height()));
    const QPoint at = view->viewport()->mapToGlobal(view->cardRect(row).topLeft() + inCard);
    const QPointer<QMenu> shown(popup);
    const auto close = [shown] {
        if (shown)
            shown->close();
    };
    QAbstractItemModel* model = view->model();
    QObject::connect(model, &QAbstractItemModel::modelReset, popup, close);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, popup, close);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, popup, close);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, popup, close);
    QObject::connect(popup, &QMenu::triggered, view, [view = QPointer<CardListView>(view), row, name](QAction* action) {
        if (!view || !view->cardDelegate() || !view->model() || row >= view->model()->rowCount())
            return;
        QWidget* filled = view->cardDelegate()->cardFor(view->model()->index(row, 0));
        for (auto* again : filled ? filled->findChildren<GenericActionMenu*>(name) : QList<GenericActionMenu*>()) {
            if (!isPartHidden(again, filled)) {
                again->choose(action->data().toString());
                return;
            }
        }
    });
    popup->popup(at);
}

} // namespace

bool tapCardChild(CardListView* view, int row, const QString& name)
{
    if (!view || !view->cardDelegate() || !view->model() || row < 0 || row >= view->model()->rowCount())
        return false;
    // The painted card, filled with that row, carries the row's own actions.
    QWidget* card = view->cardDelegate()->cardFor(view->model()->index(row, 0));
    // A rebuilt card keeps its old parts hidden until they go: only a shown part counts.
    QWidget* child = nullptr;
    for (QWidget* candidate : card ? card->findChildren<QWidget*>(name) : QList<QWidget*>()) {
        if (!isPartHidden(candidate, card)) {
            child = candidate;
            break;
        }
    }
    if (!child || !child->isEnabled())
        return false;
    if (auto* menu = qobject_cast<GenericActionMenu*>(child)) {
        openRowMenu(view, row, name, menu, card);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(child)) {
        button->click();
        return true;
    }
    if (auto* chip = qobject_cast<StatusDropDownChip*>(child)) {
        // A chip locked for want of a right says so when tapped.
        if (const QString denied = chip->property(kLockedChipMessage).toString(); chip->isLocked() && !denied.isEmpty())
            ModernToast::showError(denied, view, {.title = QStringLiteral("Permission Denied")});
        else
            chip->tap();
        return true;
    }
    if (auto* chip = qobject_cast<EmployeeAssignChipState*>(child)) {
        chip->tap();
        return true;
    }
    return false;
}

} // namespace generic_home_detail
