#include "app/screens/home/garage_generic_home.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/generic_home/generic_home_texts.h"
#include "platform/state/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

QString text(const std::optional<QString>& v) { return v.value_or(QString()); }
QCoro::Task<void> done() { co_return; }

// One row: the cells under the list's column headers; on a narrow list the first cell and
// the status over a line of the others.
class PlainRowCard final : public QWidget {
public:
    static constexpr int kNarrowBelow = 560;

    explicit PlainRowCard(QList<int> weights, int statusCell) : m_statusCell(statusCell)
    {
        setObjectName(QStringLiteral("plainHomeRow"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(4);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        for (int i = 0; i < weights.size(); ++i) {
            auto* cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("plainHomeCell"));
            (i == 0 ? textStyleW600(AppColors::color(AppColors::webTitleText), 14) : textStyleW400(QColor(0x4B, 0x55, 0x63), 13)).applyTo(cell);
            m_cells.append(cell);
            row->addWidget(cell, weights.at(i));
        }
        column->addLayout(row);
        m_second = new QLabel(this);
        m_second->setObjectName(QStringLiteral("plainHomeSecondLine"));
        textStyleW400(QColor(0x6B, 0x72, 0x80), 12).applyTo(m_second);
        column->addWidget(m_second);
        applyWidth();
    }
    void setCells(const QStringList& texts, bool focused)
    {
        m_texts = texts;
        m_focused = focused;
        applyWidth();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w < kNarrowBelow ? 64 : 48; }
    QSize sizeHint() const override { return {600, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        applyWidth();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_focused ? AppColors::color(AppColors::primaryColor) : QColor(0xE5, 0xE7, 0xEB), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    void applyWidth()
    {
        const bool narrow = width() > 0 && width() < kNarrowBelow;
        QStringList others;
        for (int i = 0; i < m_cells.size(); ++i) {
            const QString text = i < m_texts.size() ? m_texts.at(i) : QString();
            const bool onFirstLine = !narrow || i == 0 || i == m_statusCell;
            m_cells[i]->setVisible(onFirstLine);
            m_cells[i]->setText(onFirstLine ? text : QString());
            if (!onFirstLine && !text.isEmpty())
                others << text;
        }
        m_cells[m_statusCell]->setAlignment(narrow ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        m_second->setVisible(narrow);
        m_second->setText(others.join(QStringLiteral("  ·  ")));
        if (layout()) {
            layout()->invalidate();
            layout()->activate();
        }
    }

    QList<QLabel*> m_cells;
    QLabel* m_second = nullptr;
    QStringList m_texts;
    int m_statusCell;
    bool m_focused = false;
};

QList<int> weightsFor(const QString& title)
{
    QList<int> weights;
    for (const HomeColumn& c : homeColumnHeaders(title, QString()))
        weights << c.weight;
    return weights;
}

QString customerOf(const Job& r) { return r.shopcustomer ? text(r.shopcustomer->username) : QString(); }
QString vehicleOf(const Job& r)
{
    if (!r.vehicleInfo)
        return {};
    const QString number = text(r.vehicleInfo->vehicleNumber);
    const QString name = text(r.vehicleInfo->vehicleName);
    return name.isEmpty() ? number : number + QStringLiteral(" · ") + name;
}
QString numberOf(const Job& r) { return r.jobCardNumber ? *r.jobCardNumber : (r.id ? QStringLiteral("#%1").arg(*r.id) : QString()); }

GenericHome* buildHome(QWidget* holder)
{
    auto* c = GarageEmpHomeController::findOrCreate();
    auto* jobScroll = new ScrollController(holder);
    auto* reminderScroll = new ScrollController(holder);
    const QPointer<GarageEmpHomeController> home(c);

    GarageHomeTabConfig<Job> jobs{
        .title = QStringLiteral("Job Card"),
        .searchQuery = {c, c->jobSearch},
        .onSearchChanged = [home](const QString& q) { if (home) home->updateSearch(q); },
        .selectedPresetLabel = {c, c->jobDatePreset},
        .filterStartDate = {c, c->jobStartDate},
        .filterEndDate = {c, c->jobEndDate},
        .onPresetSelected = [home](QString label) -> QCoro::Task<void> { return home ? home->handleJobPresetSelection(std::move(label)) : done(); },
        .onCustomRangeSelected = [home](QDate a, QDate b) -> QCoro::Task<void> {
            if (!home)
                return done();
            home->setJobCustomRange(a, b);
            return home->applyDashboardDateFilter();
        },
        .onClearDateFilter = [home]() -> QCoro::Task<void> { return home ? home->clearDashboardDateFilter() : done(); },
        .items = {c, c->jobList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreJobs},
        .emptyMessage = QStringLiteral("No Job Cards Found"),
        .searchEmptyMessage = QStringLiteral("No matching items found"),
        .cardBuilder = {.card = [] { return new PlainRowCard(weightsFor(QStringLiteral("Job Card")), 4); },
                        .fill =
                            [](QWidget* card, int, const Job& r, bool focused) {
                                const QString amount = r.totalAmount ? QString::number(*r.totalAmount, 'f', 2) : QString();
                                const QString employee = r.assigneemployee && !r.assigneemployee->isEmpty()
                                                             ? text(r.assigneemployee->first().employeeName)
                                                             : QString();
                                static_cast<PlainRowCard*>(card)->setCells(
                                    {numberOf(r) + QStringLiteral("  ") + customerOf(r), vehicleOf(r), amount, employee, text(r.status),
                                     text(r.jobcardDate)},
                                    focused);
                            }},
        .onLoadMore = [home] { if (home) bx::startDetached(home->loadMoreJobs(), QStringLiteral("more job cards")); },
        .scrollController = jobScroll,
        .isFirstLoad = {c, c->isFirstLoad},
        .icon = QStringLiteral("description"),
    };
    GarageHomeTabConfig<Job> reminders{
        .title = QStringLiteral("Reminder"),
        .searchQuery = {c, c->reminderSearch},
        .onSearchChanged = [home](const QString& q) { if (home) home->updateSearchReminder(q); },
        .selectedPresetLabel = {c, c->reminderDatePreset},
        .filterStartDate = {c, c->reminderStartDate},
        .filterEndDate = {c, c->reminderEndDate},
        .onPresetSelected = [home](QString label) -> QCoro::Task<void> { return home ? home->handleReminderPresetSelection(std::move(label)) : done(); },
        .onCustomRangeSelected = [home](QDate a, QDate b) -> QCoro::Task<void> {
            if (!home)
                return done();
            home->setReminderCustomRange(a, b);
            return home->applyReminderDateFilter();
        },
        .onClearDateFilter = [home]() -> QCoro::Task<void> { return home ? home->clearReminderDateFilter() : done(); },
        .items = {c, c->reminderList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreReminders},
        .emptyMessage = QStringLiteral("No Reminders Found"),
        .searchEmptyMessage = QStringLiteral("No matching items found"),
        .cardBuilder = {.card = [] { return new PlainRowCard(weightsFor(QStringLiteral("Reminder")), 3); },
                        .fill =
                            [](QWidget* card, int, const Job& r, bool focused) {
                                static_cast<PlainRowCard*>(card)->setCells(
                                    {numberOf(r) + QStringLiteral("  ") + customerOf(r), vehicleOf(r), text(r.daysReminder),
                                     text(r.reminderStatus), text(r.jobcardDate)},
                                    focused);
                            }},
        .onLoadMore = [home] { if (home) bx::startDetached(home->loadMoreReminders(), QStringLiteral("more reminders")); },
        .scrollController = reminderScroll,
        .isFirstLoad = {c, c->isFirstLoad},
        .icon = QStringLiteral("event"),
    };
    auto* generic = new GenericHome({.title = QStringLiteral("Bronti Vex"),
                                     .tabs = {homeTab(std::move(jobs)), homeTab(std::move(reminders))},
                                     .onRefresh = [home]() -> QCoro::Task<void> { return home ? home->refreshAllData() : done(); },
                                     .showBranchSelector = true},
                                    holder);
    generic->setObjectName(QStringLiteral("garageGenericHome"));
    // The lists' scroll positions live as long as the home.
    jobScroll->setParent(generic);
    reminderScroll->setParent(generic);
    return generic;
}

// A tab body of the wide shell: shows the shared home on its tab while it is shown.
class HomeTabHost final : public QWidget {
public:
    HomeTabHost(QPointer<GenericHome> home, int tab, QWidget* parent) : QWidget(parent), m_home(std::move(home)), m_tab(tab)
    {
        // Named like the page of the tab it stands for.
        setObjectName(QStringLiteral("tab:") + (tab == 0 ? QStringLiteral("Job Card") : QStringLiteral("Reminder")));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!m_home)
            return;
        if (m_home->parentWidget() != this) {
            m_home->setParent(this);
            layout()->addWidget(m_home);
        }
        m_home->show();
        m_home->state()->changeTab(m_tab);
    }

private:
    QPointer<GenericHome> m_home;
    int m_tab;
};

constexpr int kHomeTabs = 2;

} // namespace

QWidget* garageGenericHome(RoleShell role, int tab, QWidget* parent)
{
    if (role != RoleShell::Garage || !parent)
        return nullptr;
    const int n = tab == 0 ? 0 : tab - 100;
    if (n < 0 || n >= kHomeTabs)
        return nullptr;
    QPointer<GenericHome> home = parent->findChild<GenericHome*>(QStringLiteral("garageGenericHome"));
    if (!home) {
        home = buildHome(parent);
        home->hide();
    }
    return new HomeTabHost(home, n, parent);
}
