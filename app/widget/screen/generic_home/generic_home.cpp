// GenericHome: the narrow and the wide layout over the home's state.

#include "app/widget/screen/generic_home/generic_home.h"

#include "app/utils/helper/branch_appbar_dropdown.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/ids/roles.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/web/utils/web_screen_titles.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/generic_skeleton_loader.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/generic_home/generic_home_texts.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

QColor c(QRgb rgb) { return AppColors::color(rgb); }
const QRgb kBrand = AppColors::primaryColor;

// The first row whose card shows at the top of `view`, -1 when it shows none. The two layouts
// draw a row at different heights, so across the breakpoint the row is kept, not the offset.
int topRowInSight(const QAbstractItemView* view)
{
    // A list without a model, rows or height has no top row; -1 tells the caller to keep the row
    // it already has instead of writing 0 over it.
    if (!view || !view->model() || view->model()->rowCount() == 0 || view->viewport()->height() <= 0)
        return -1;
    // Probes down the middle column in steps of 4 px until a card is hit. With 12 px of padding
    // the probes at 0, 4 and 8 miss and the one at 12 returns row 0. A card cut off by the top
    // edge still counts as the top one; scrolled into a gap, the next card below does.
    const int x = view->viewport()->width() / 2;
    // Past the list's top padding and the spacing between cards.
    for (int y = 0; y < view->viewport()->height(); y += 4) {
        const QModelIndex index = view->indexAt(QPoint(x, y));
        if (index.isValid())
            return index.row();
    }
    return -1;
}

// Scrolls `view` to have `row` at its top once it is laid out (a tab not shown yet gets its
// size only when it is shown).
class TopRowRestorer final : public QObject {
public:
    // Parented to the view, so it goes when the list does. It works once: the first attempt that
    // finds the view laid out removes it, and later scrolling is left to the user.
    TopRowRestorer(QAbstractItemView* view, int row) : QObject(view), m_view(view), m_row(row)
    {
        // Both routes are needed: the timer serves a view that is already on screen, the filter
        // one that gets its size and visibility later.
        view->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { tryRestore(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            // After the view has placed its rows for the new size.
            QTimer::singleShot(0, this, [this] { tryRestore(); });
        // The events are only observed; returning false lets the view handle them as well.
        return false;
    }

private:
    void tryRestore()
    {
        // Not ready yet: stay installed and wait for the next Show or Resize.
        if (!m_view || !m_view->isVisible() || m_view->viewport()->height() <= 0 || !m_view->model())
            return;
        // A saved row past the end is dropped, not clamped: row 12 in a list of 10 leaves the list
        // at its present position.
        if (m_row < m_view->model()->rowCount())
            m_view->scrollTo(m_view->model()->index(m_row, 0), QAbstractItemView::PositionAtTop);
        // deleteLater keeps the object alive until the event loop runs, and timers already queued
        // may still call this method; the cleared m_view makes such a call return at the guard.
        deleteLater();
        m_view->removeEventFilter(this);
        m_view = nullptr;
    }

    QPointer<QAbstractItemView> m_view;
    int m_row;
};

// A tab chip: icon and title, brand-filled while selected; the look moves over 200 ms.
class HomeChip final : public QAbstractButton {
public:
    HomeChip(const QString& title, const QString& icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon)
    {
        setText(title);
        setObjectName(QStringLiteral("homeChip"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        m_anim = new QVariantAnimation(this);
        m_anim->setDuration(200);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_t = v.toReal();
            update();
        });
    }
    void setSelectedLook(bool selected, bool animate)
    {
        currentTab = selected;
        // Stopped before either path, or a running animation would overwrite the value set here
        // with its next step.
        m_anim->stop();
        if (!animate) {
            m_t = selected ? 1 : 0;
            update();
            return;
        }
        // Starts from the present progress rather than from 0 or 1, so a chip selected again
        // halfway through fading turns back without a jump.
        m_anim->setStartValue(m_t);
        m_anim->setEndValue(selected ? 1.0 : 0.0);
        m_anim->start();
    }
    bool isSelectedLook() const { return currentTab; }
    QSize sizeHint() const override
    {
        // The width is measured in one fixed weight, whatever the selection, so a chip does not
        // push its neighbours aside when its text turns bold.
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(QFont::DemiBold);
        // Left margin 16, icon 18, gap 8, text, right margin 16: a 60 px title gives 118 px.
        // paintEvent uses the same 16, 18 and 8, so they have to change together.
        return {QFontMetrics(f).horizontalAdvance(text()) + 16 + 18 + 8 + 16, 38};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Linear mix of each colour channel by m_t: a red of 1.0 in the first colour and 0.2 in
        // the second gives 0.6 at m_t 0.5.
        const auto mix = [this](QColor a, QColor b) {
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * m_t, a.greenF() + (b.greenF() - a.greenF()) * m_t,
                                    a.blueF() + (b.blueF() - a.blueF()) * m_t);
        };
        const QColor fill = mix(c(AppColors::white), c(kBrand));
        const QColor ink = mix(c(AppColors::webTitleText), c(AppColors::white));
        // Inset by 1 px so that the outline is not cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        // A light chip needs the grey outline to stand out; past halfway the outline takes the
        // fill's colour and merges into it.
        p.setPen(QPen(m_t > 0.5 ? fill : QColor(0xE5, 0xE7, 0xEB), 1));
        p.setBrush(fill);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        if (hasFocus()) {
            p.setPen(QPen(c(kBrand), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2, r.height() / 2);
        }
        MaterialIcons::paint(p, m_icon, QRectF(16, (height() - 18) / 2.0, 18, 18), ink);
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(currentTab ? QFont::Bold : QFont::Medium);
        p.setFont(f);
        p.setPen(ink);
        // 42 is the 16, 18 and 8 of the left side. The right margin is part of the text's
        // rectangle, which leaves room when the bold face is wider than the measured one.
        p.drawText(QRectF(16 + 18 + 8, 0, width() - 42, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_icon;
    QVariantAnimation* m_anim;
    // Progress of the look from 0, unselected, to 1, selected. Colours are mixed by it, so they
    // lag behind currentTab, which changes at once and decides the font weight.
    qreal m_t = 0;
    bool currentTab = false;
};

// A round button with one Material icon.
class RoundIconButton final : public QAbstractButton {
public:
    RoundIconButton(const QString& icon, QColor fill, QColor ink, int size, QWidget* parent)
        : QAbstractButton(parent), m_icon(icon), m_fill(fill), m_ink(ink), m_size(size)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(size, size);
    }
    // A plain flag: changing it after the button is on screen needs an update() call to be seen.
    bool redDot = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(hasFocus() ? QPen(c(kBrand), 2) : Qt::NoPen);
        // A transparent button gets a faint dark wash under the mouse, while a filled one keeps
        // its colour.
        p.setBrush(underMouse() && m_fill.alpha() == 0 ? QColor(0, 0, 0, 14) : m_fill);
        p.drawEllipse(r);
        // The icon takes half the button: 40 px gives a 20 px icon placed at 10, 10.
        const qreal icon = m_size * 0.5;
        MaterialIcons::paint(p, m_icon, QRectF((m_size - icon) / 2, (m_size - icon) / 2, icon, icon), m_ink);
        if (redDot) {
            p.setPen(Qt::NoPen);
            // The dot's place scales with the button but its size stays 8 px: on a 40 px button it
            // starts at x 24.8, y 8.8.
            p.setBrush(QColor(0xEF, 0x44, 0x44));
            p.drawEllipse(QRectF(m_size * 0.62, m_size * 0.22, 8, 8));
        }
    }

private:
    QString m_icon;
    QColor m_fill;
    QColor m_ink;
    int m_size;
};

// A title that refreshes the tab on a double click.
class TitleBlock final : public QWidget {
public:
    TitleBlock(std::function<void()> onDoubleClick, QWidget* parent) : QWidget(parent), m_onDoubleClick(std::move(onDoubleClick)) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The callback may be empty, and a double click with another mouse button does nothing.
        if (event->button() == Qt::LeftButton && m_onDoubleClick)
            m_onDoubleClick();
    }

private:
    std::function<void()> m_onDoubleClick;
};

QLabel* label(const QString& text, const AppTextStyle& style, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    style.applyTo(l);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The page's search text, mirrored so that a field may show and edit it.
std::shared_ptr<bx::Rx<QString>> mirrorOf(const bx::Bound<QString>& source, QObject* owner)
{
    // peek gives the starting text, and follow, tied to the owner, copies later changes. The copy
    // runs one way: what the user types into the mirror reaches the page through the field's
    // change callback, not through here.
    auto mirror = std::make_shared<bx::Rx<QString>>(source.peek());
    source.follow(owner, [mirror](const QString& q) { mirror->set(q); });
    return mirror;
}

// A finished task for a refresh that arrives after the state has gone, when the callback must
// still return something to await.
QCoro::Task<void> noReload() { co_return; }

// The tab's awaited date callbacks as the date controls call them: started, not awaited.
struct DateActions {
    std::function<void(const QString&)> preset;
    std::function<void(QDate, QDate)> range;
    std::function<void()> clear;
};

DateActions dateActionsOf(const HomeTabPtr& t)
{
    // The tests for a missing callback run on each call, not here, so a control may be wired to a
    // tab without date callbacks and then simply does nothing. Each closure keeps its own copy of
    // the tab pointer.
    return {[t](const QString& l) {
                if (t->onPresetSelected)
                    bx::startDetached(t->onPresetSelected(l), QStringLiteral("date preset"));
            },
            [t](QDate a, QDate b) {
                if (t->onCustomRangeSelected)
                    bx::startDetached(t->onCustomRangeSelected(a, b), QStringLiteral("date range"));
            },
            [t] {
                if (t->onClearDateFilter)
                    bx::startDetached(t->onClearDateFilter(), QStringLiteral("clear dates"));
            }};
}

} // namespace

// ---------------------------------------------------------------- texts of the wide layout

QList<HomeColumn> homeColumnHeaders(const QString& title, const QString& vehicle)
{
    const QString t = title.toLower();
    // Matches any part of the lower-cased title, and the tests below run from top to bottom with
    // the first match winning: "Customer Orders" gets the customer columns, not the order ones.
    const auto has = [&t](const char* word) { return t.contains(QLatin1String(word)); };
    using C = HomeColumn;
    if (has("reminder"))
        return {C{"Customer", 5}, C{vehicle, 4}, C{"Due Days / KM", 4}, C{"Status", 3}, C{"Created On", 2}};
    if (has("near me"))
        return {C{"Business Name", 35}, C{"Category/Type", 20}, C{"Location", 25}, C{"Services", 20}, C{"Actions", 20, true}};
    if (has("lead") || has("inquiry"))
        return {C{"Customer", 5}, C{"Location / Company", 3}, C{vehicle, 4}, C{"Status", 3}, C{"Created On", 2}};
    if (has("customer"))
        return {C{"Customer", 5}, C{"Location / Company", 4}, C{vehicle, 4}, C{"Grade", 4}, C{"Created On", 3}};
    if (has("employee"))
        return {C{"Employee ID", 2}, C{"Employee Name", 5}, C{"Role / Info", 5}, C{"Status", 3}, C{"Created On", 2}};
    if (has("appointment"))
        return {C{"Customer", 6}, C{vehicle, 6}, C{"Status", 3}, C{"Appt. Time", 3}};
    if (has("salesmen"))
        return {C{"Salesman", 6}, C{"Info", 6}, C{"Status", 3}, C{"Created On", 2}};
    if (has("order"))
        return {C{"Customer", 6}, C{vehicle, 5}, C{"Amount", 3}, C{"Status", 3}, C{"Order Date", 2}};
    if (has("payment"))
        return {C{"Ref No.", 2}, C{"Customer", 5}, C{vehicle, 4}, C{"Due Amount", 3}, C{"Status", 3}, C{"Date", 2}};
    // Fallback for a title that none of the tests match, such as "Job Card".
    return {C{"Customer", 5}, C{vehicle, 4}, C{"Amount", 3}, C{"Employee", 3}, C{"Status", 3}, C{"Created On", 2}};
}

QString homeListHeading(const QString& title)
{
    static const QMap<QString, QString> plurals{{QStringLiteral("job card"), QStringLiteral("Job Cards")},
                                                {QStringLiteral("reminder"), QStringLiteral("Reminders")},
                                                {QStringLiteral("appointment"), QStringLiteral("Appointments")},
                                                {QStringLiteral("inquiry"), QStringLiteral("Inquiries")},
                                                {QStringLiteral("order"), QStringLiteral("Orders")}};
    // The lookup takes the whole lower-cased title: "Job Card" gives "Recent Job Cards", while a
    // title not in the map keeps its own spelling and gets no plural.
    return QStringLiteral("Recent ") + plurals.value(title.toLower(), title);
}

QString homeSearchHint(const QString& title, const QString& vehicle)
{
    // A job title spells out what can be searched for: with "Vehicle" as the label the hint reads
    // "Search Job Card, Customer, Vehicle...". Other titles are only repeated.
    if (title.toLower().contains(QLatin1String("job")))
        return QStringLiteral("Search Job Card, Customer, ") + vehicle + QStringLiteral("...");
    return QStringLiteral("Search ") + title + QStringLiteral("...");
}

BranchTile branchTileFor(const std::optional<GetBranchListBranchs>& branch, const QString& profileBusinessName)
{
    BranchTile tile;
    // Empty both when there is no branch and when the branch has no kind; either case then falls
    // through to the business icon.
    const QString type = branch && branch->isBranch ? branch->isBranch->toLower() : QString();
    if (type == Role::kShop) {
        tile.icon = QStringLiteral("storefront");
        tile.color = BranchAppbarDropdown::kShopColor;
    } else if (type == Role::kGarage) {
        tile.icon = QStringLiteral("build_rounded");
        tile.color = BranchAppbarDropdown::kGarageColor;
    } else {
        tile.icon = QStringLiteral("business");
        tile.color = kBrand;
    }
    // The name falls back in steps, from the branch's own to the trimmed profile name to the plain
    // word, so the tile does not end up with an empty title.
    tile.name = branch ? branch->businessName.value_or(QString()) : QString();
    if (tile.name.isEmpty())
        tile.name = profileBusinessName.trimmed();
    if (tile.name.isEmpty())
        tile.name = QStringLiteral("Branch");
    // No branch at all counts as the main one.
    bool main = !branch;
    if (branch) {
        const auto& m = branch->mainBranchId;
        // The id can be a number or a text, so zero is tested in both forms: 0, "0" and " 0 " are
        // all main.
        main = m.isEmpty() || (m.isNumber() ? m.number() == 0 : (m.text().trimmed().isEmpty() || m.text().trimmed() == QLatin1String("0")));
    }
    // Main wins over the kind for this text only: a shop without a main branch id shows the
    // storefront icon with the words "Main Branch".
    if (main)
        tile.kind = QStringLiteral("Main Branch");
    else if (type == Role::kShop)
        tile.kind = QStringLiteral("Retail Location");
    else if (type == Role::kGarage)
        tile.kind = QStringLiteral("Service Center");
    else
        tile.kind = QStringLiteral("Branch");
    return tile;
}

// ---------------------------------------------------------------- GenericHome

GenericHome::GenericHome(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("genericHome"));
    // Header widgets arrive from outside and wait hidden under the home, so none appears as a
    // window of its own and each has a parent until a page takes it in.
    for (const auto& t : m_props.tabs) {
        for (const auto& w : t->headerWidgets) {
            if (w) {
                w->setParent(this);
                w->hide();
            }
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Has to exist before buildLayout, whose builders read the selected tab from the state and
    // register their views in it.
    m_state = new GenericHomeState(this);
    m_state->start();
    // buildLayout decides itself whether a width change matters, so calling it more often than
    // needed costs only a comparison.
    new WindowWidthWatcher(this, [this] { buildLayout(); });
    buildLayout();
    // The overlay follows in the wide layout only.
    bx::obx(this, [this] {
        // Read before the host is tested, so that the reaction follows the overlay even while the
        // narrow layout has no host for it.
        QWidget* view = GenericHomeState::globalOverlay().value();
        if (!m_overlayHost)
            return;
        if (view) {
            if (view->parentWidget() != m_overlayHost) {
                view->setParent(m_overlayHost);
                m_overlayHost->layout()->addWidget(view);
            }
            // setParent hides a widget, so it has to be shown again after a move.
            view->show();
            m_overlayHost->show();
            // Pages and overlay share one rectangle in the wide layout, so the overlay must be on
            // top to cover them.
            m_overlayHost->raise();
        } else {
            m_overlayHost->hide();
        }
    });
}

GenericHome::~GenericHome()
{
    // Comes first, while the state still exists: it holds the row views whose scroll controllers
    // must be detached.
    releaseTabViews();
    // The shortcut entry and the active instance go with the state, before the pages.
    delete m_state;
    m_state = nullptr;
}

// Not a plain getter: a page that does not exist yet is built here, hence the cast. The result is
// null for an index out of range.
QWidget* GenericHome::tabPage(int index) const { return const_cast<GenericHome*>(this)->ensurePage(index); }

QWidget* GenericHome::ensurePage(int index)
{
    // This is also the way out for a home without tabs, where index 0 is already out of range.
    if (index < 0 || index >= m_tabPages.size() || !m_pages)
        return nullptr;
    if (QWidget* built = m_tabPages.at(index))
        return built;
    // Until now the slot holds a blank widget, which keeps the stack's indices equal to the tab
    // indices.
    QWidget* blank = m_pages->widget(index);
    QWidget* page = m_wide ? buildWidePage(index) : buildNarrowPage(index);
    const bool shown = m_pages->currentIndex() == index;
    // The page goes in before the blank leaves. For index 2 the blank moves to 3, and its removal
    // brings the later pages back to their places, so stack index and tab index agree again.
    m_pages->insertWidget(index, page);
    if (blank) {
        m_pages->removeWidget(blank);
        blank->deleteLater();
    }
    // Inserting kept the blank current, and removing it made the stack choose another page, so the
    // selection has to be set again.
    if (shown)
        m_pages->setCurrentIndex(index);
    // Recorded only now, so a builder must not ask tabPage for the page it is building: the slot
    // is still null and the build would start over.
    m_tabPages[index] = page;
    return page;
}

void GenericHome::addPages()
{
    // One blank per tab, appended in step with m_tabPages, so that a tab index is valid in both
    // from the start. Expects a new, empty stack and a cleared m_tabPages, as releaseTabViews
    // leaves it.
    for (int i = 0; i < m_props.tabs.size(); ++i) {
        auto* blank = new QWidget;
        blank->setObjectName(QStringLiteral("homeTabPageWaiting"));
        m_pages->addWidget(blank);
        m_tabPages.append(nullptr);
    }
    // Only the tab in sight: a hidden page (its list, card and filters, a few MiB for all of
    // them) is built when its tab is first shown or a caller asks for it.
    ensurePage(m_state->currentTabIndex());
}

void GenericHome::setProps(Props props)
{
    const int oldCount = int(m_props.tabs.size());
    // Runs with the old props still in place, because the header widgets, forms and scroll
    // controllers to release are found through them.
    releaseTabViews();
    m_props = std::move(props);
    // Other tabs: the rows kept belong to lists no longer there.
    if (int(m_props.tabs.size()) != oldCount)
        m_topRows.clear();
    // A widget used by both the old and the new tabs is already under the home after
    // releaseTabViews and is skipped; only new ones are taken over.
    for (const auto& t : m_props.tabs) {
        for (const auto& w : t->headerWidgets) {
            if (w && w->parentWidget() != this) {
                w->setParent(this);
                w->hide();
            }
        }
    }
    // After the new props are in place and before the rebuild, which reads the selected index from
    // the state.
    m_state->tabsReplaced(oldCount);
    // Forces the rebuild: with the width unchanged buildLayout would otherwise return at once.
    m_layoutBuilt = false;
    buildLayout();
}

void GenericHome::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, but the work of the first showing
    // must run once.
    if (m_started)
        return;
    m_started = true;
    // After the first frame, and only while the home is still there.
    const QPointer<GenericHomeState> state(m_state);
    QTimer::singleShot(0, this, [state] {
        if (state)
            state->firstShown();
    });
}

void GenericHome::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The add button is in no layout, so it has to be moved by hand on each resize.
    placeFab();
}

// Takes the present layout apart but keeps what it only borrowed: deleting m_root deletes its
// children, so header widgets, forms and the overlay have to be moved out before that. buildLayout
// calls this again after setProps has done so; by then there is no root and no row view left to
// release.
void GenericHome::releaseTabViews()
{
    // What the role home owns (header views, forms, the overlay) leaves the pages first.
    for (const auto& t : m_props.tabs) {
        for (const auto& w : t->headerWidgets) {
            if (w) {
                w->hide();
                w->setParent(this);
            }
        }
        if (t->customWebForm) {
            // A form with no parent, or one already directly under the home, is not in a page and
            // is left as it is.
            if (QWidget* form = t->customWebForm->peek(); form && form->parentWidget() && form->parentWidget() != this) {
                form->hide();
                form->setParent(this);
            }
        }
    }
    // The overlay is reached through a static slot, not through this home's props, so it is let go
    // without a parent, and only if this home is the one holding it.
    if (QWidget* overlay = GenericHomeState::globalOverlay().peek(); overlay && m_overlayHost && overlay->parentWidget() == m_overlayHost) {
        overlay->hide();
        overlay->setParent(nullptr);
    }
    if (m_state) {
        for (int i = 0; i < m_props.tabs.size(); ++i) {
            ScrollController* scroll = m_props.tabs.at(i)->scrollController;
            QAbstractItemView* view = m_state->m_rowViews.value(i);
            // The controller may be attached to another view by now; it is detached only from the
            // one about to go.
            if (scroll && view && scroll->isAttachedTo(view))
                scroll->detach(view);
        }
        // The row views go with the root, so no entry may outlive this call.
        m_state->m_rowViews.clear();
        m_state->rowKeys.clear();
    }
    if (m_root) {
        // Hiding at once keeps the old layout from showing beside the new one. Deletion waits for
        // the event loop, so a handler still running inside the root is not cut off.
        m_root->hide();
        m_root->deleteLater();
    }
    m_root = nullptr;
    m_tabPages.clear();
}

void GenericHome::buildLayout()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    // Resizing on one side of the breakpoint keeps the layout and its pages; the first call, a
    // call from setProps and a crossing of the breakpoint get past here.
    if (m_layoutBuilt && wide == m_wide)
        return;
    releaseTabViews();
    m_layoutBuilt = true;
    m_wide = wide;
    // The narrow layout sets the chip bar, the add button and the app bar, the wide one the
    // overlay host. Clearing all four lets the null tests elsewhere tell which parts the present
    // layout has.
    m_chipBar = nullptr;
    m_fab = nullptr;
    m_appBarWidget = nullptr;
    m_overlayHost = nullptr;
    m_root = wide ? buildWide() : buildNarrow();
    layout()->addWidget(m_root);
    m_root->show();
    // Brings page, add button, search focus and form in line with the selection, which the new
    // widgets do not know yet.
    showSelectedPage();
    // Reruns the overlay reaction, because the host is new although the overlay itself has not
    // changed. On the first build, in the constructor, the reaction is not set up yet and finds
    // the host by itself later.
    if (wide)
        GenericHomeState::globalOverlay().refresh();
}

void GenericHome::showSelectedPage()
{
    const int index = m_state->currentTabIndex();
    // Pages are built when first selected, so this must come before the stack is switched, or the
    // blank would come into sight.
    ensurePage(index);
    // Without tabs the stack is empty and there is nothing to switch to.
    if (m_pages && index < m_pages->count())
        m_pages->setCurrentIndex(index);
    if (m_chipBar) {
        // Position in this result is taken as the tab index. HomeChip has no Q_OBJECT of its own,
        // so the lookup matches by QAbstractButton: the bar must hold no button other than the
        // chips.
        const auto chips = m_chipBar->findChildren<HomeChip*>();
        // Only chips whose look has to change are animated, normally the one left and the one
        // entered; the rest are set again without motion.
        for (int i = 0; i < chips.size(); ++i)
            chips[i]->setSelectedLook(i == index, chips[i]->isSelectedLook() != (i == index));
    }
    if (m_fab) {
        const auto* t = m_state->tab(index);
        // One button serves the tabs in turn, so it disappears for a tab that has no add action or
        // does not want it.
        m_fab->setVisible(t && t->onAdd && t->showMobileFab);
        placeFab();
    }
    if (m_wide) {
        if (auto* page = tabPage(index)) {
            // The focus node is shared by the tabs' search fields, so it is moved to the field now
            // in sight; otherwise focusing through it would reach a hidden one.
            if (auto* field = page->findChild<CustomSearchField*>(QStringLiteral("homeSearchField")))
                m_state->searchFocusNode->attach(field->input());
            const HomeTabPtr t = m_props.tabs.value(index);
            QWidget* form = t && t->customWebForm ? t->customWebForm->peek().data() : nullptr;
            // Tabs may share one form slot, and a page's reaction moves the form only for the
            // selected tab. A tab selected while the form is already open therefore fetches it
            // here.
            if (auto* formHost = page->findChild<QWidget*>(QStringLiteral("homeFormHost"), Qt::FindDirectChildrenOnly); form && formHost)
                takeForm(formHost, form);
        }
    }
    // Header views show statistics on the overview only: they hear the inner index.
    m_state->m_innerIndex.refresh();
}

void GenericHome::placeFab()
{
    if (!m_fab)
        return;
    // Bottom right, 16 px from the side and 80 px from the bottom: in a 400 by 800 home a 56 px
    // button lands at 328, 664.
    m_fab->move(width() - m_fab->width() - 16, height() - m_fab->height() - 80);
    m_fab->raise();
}

// ---------------------------------------------------------------- narrow

QWidget* GenericHome::buildNarrow()
{
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("genericHomeNarrow"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral("#genericHomeNarrow { background: %1; }").arg(c(AppColors::background).name()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A bar given in the props replaces the built one and with it the branch selector and the
    // report, refresh and notification buttons.
    m_appBarWidget = m_props.appBar ? m_props.appBar : buildNarrowAppBar();
    m_appBarWidget->setParent(root);
    column->addWidget(m_appBarWidget);

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 8, 16, 0);
    bodyColumn->setSpacing(8);
    // With a single tab there is nothing to choose, so m_chipBar stays null.
    if (m_props.tabs.size() >= 2)
        bodyColumn->addWidget(buildChipBar());
    m_pages = new QStackedWidget(body);
    m_pages->setObjectName(QStringLiteral("homeTabPages"));
    // Needs m_pages to be set, since it builds the selected tab's page at once.
    addPages();
    bodyColumn->addWidget(m_pages, 1);
    column->addWidget(ResponsiveHelper::wrapWithResponsiveContainer(body, this, c(AppColors::background)), 1);

    auto* fab = new RoundIconButton(QStringLiteral("add"), c(kBrand), c(AppColors::white), 56, this);
    fab->setObjectName(QStringLiteral("homeAddFab"));
    fab->setToolTip(QStringLiteral("Add"));
    connect(fab, &QAbstractButton::clicked, this, [this] {
        // The tab is looked up at the click, since the selection changes while the button stays.
        if (const auto* t = m_state->tab(m_state->currentTabIndex()); t && t->onAdd)
            t->onAdd();
    });
    m_fab = fab;
    if (m_props.tabs.isEmpty())
        fab->hide();

    // Esc and Alt+Left are the back gesture here.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* back = new QShortcut(keys, root);
        // The shortcuts belong to the narrow root and act only while the focus is inside it, so
        // they go with this layout and do nothing in the wide one.
        back->setContext(Qt::WidgetWithChildrenShortcut);
        connect(back, &QShortcut::activated, this, [this] { bx::startDetached(m_state->handleBackGesture(), QStringLiteral("home back")); });
    }
    return root;
}

QWidget* GenericHome::buildNarrowAppBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("homeAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#homeAppBar { background: %1; border-bottom: 1px solid #E5E7EB; }").arg(c(AppColors::white).name()));
    bar->setFixedHeight(64);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(10);
    const QPointer<GenericHomeState> state(m_state);
    // Shared by the double click on the title and the refresh button. The pointer is guarded
    // because the destructor deletes the state before the widgets.
    const auto refresh = [state] {
        if (state)
            bx::startDetached(state->refreshCurrentTab(), QStringLiteral("home refresh"));
    };
    // The car tile belongs to the plain title; with a branch selector, the selector itself opens
    // the row.
    if (!m_props.showBranchSelector) {
        auto* tile = new QWidget(bar);
        tile->setObjectName(QStringLiteral("homeCarTile"));
        tile->setFixedSize(40, 40);
        tile->setAttribute(Qt::WA_StyledBackground);
        tile->setStyleSheet(QStringLiteral("#homeCarTile { background: %1; border-radius: 10px; }").arg(c(kBrand).name()));
        auto* icon = new MaterialIconView(QStringLiteral("directions_car"), c(AppColors::white), 22, tile);
        icon->move(9, 9);
        row->addWidget(tile);
    }
    auto* title = new TitleBlock(refresh, bar);
    title->setObjectName(QStringLiteral("homeTitle"));
    auto* titleColumn = new QVBoxLayout(title);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(2);
    if (m_props.showBranchSelector) {
        titleColumn->addWidget(buildBranchSelector());
    } else {
        titleColumn->addWidget(label(m_props.title, textStyleW700(c(AppColors::webTitleText), 18), title, QStringLiteral("homeTitleText")));
        if (m_props.subtitle) {
            auto* line = new QHBoxLayout;
            line->setSpacing(4);
            line->addWidget(new MaterialIconView(QStringLiteral("location_on"), c(AppColors::grey), 14, title));
            line->addWidget(label(*m_props.subtitle, textStyleW400(c(AppColors::grey), 12), title, QStringLiteral("homeSubtitle")));
            line->addStretch();
            titleColumn->addLayout(line);
        }
    }
    row->addWidget(title, 1);

    auto* report = new RoundIconButton(QStringLiteral("assessment"), Qt::transparent, c(AppColors::webTitleText), 40, bar);
    report->setObjectName(QStringLiteral("homeReportButton"));
    report->setToolTip(QStringLiteral("Reports"));
    connect(report, &QAbstractButton::clicked, bar, [] {
        bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/reportsDashboard")), QStringLiteral("open reports"));
    });
    // Follows the active branch, so the report button comes and goes with a main branch while the
    // bar itself stays.
    bx::obx(report, [report] { report->setVisible(BranchChangeHelper::isMainBranchActive()); });
    row->addWidget(report);

    auto* refreshButton = new RoundIconButton(QStringLiteral("refresh"), Qt::transparent, c(AppColors::webTitleText), 40, bar);
    refreshButton->setObjectName(QStringLiteral("homeRefreshButton"));
    refreshButton->setToolTip(QStringLiteral("Refresh (F5)"));
    connect(refreshButton, &QAbstractButton::clicked, bar, refresh);
    row->addWidget(refreshButton);

    auto* bell = new RoundIconButton(QStringLiteral("notifications_none"), Qt::transparent, c(AppColors::webTitleText), 40, bar);
    bell->setObjectName(QStringLiteral("homeBell"));
    bell->setToolTip(QStringLiteral("Notifications"));
    bell->redDot = true;
    connect(bell, &QAbstractButton::clicked, bar, [this] {
        if (m_props.onNotificationTap)
            m_props.onNotificationTap();
    });
    row->addWidget(bell);
    return bar;
}

QWidget* GenericHome::buildBranchSelector()
{
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("homeBranchSelector"));
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    const QPointer<GenericHomeState> state(m_state);
    // Remembers the view of one run for the next run to remove. The guarded pointer turns null by
    // itself if the view is deleted in some other way.
    auto current = std::make_shared<QPointer<QWidget>>();
    bx::obx(host, [host, column, state, current] {
        if (!state)
            return;
        BranchProfileController* branches = state->branchController;
        QList<GetBranchListBranchs> list = branches ? branches->branchList.value() : QList<GetBranchListBranchs>();
        // The list and the shown branch are read before the kind of view is chosen, so the
        // reaction follows both whichever view it builds.
        const auto shown = state->shownBranch();
        // The old view is deleted only when the event loop runs, and until then a visible one
        // would still take up room in the column beside the new one, hence the hide.
        if (*current) {
            (*current)->hide();
            (*current)->deleteLater();
        }
        *current = nullptr;
        // Without a branch controller the selector stays an empty host.
        if (!branches)
            return;
        QWidget* view = nullptr;
        // A dropdown needs something to choose from; with one branch or none a plain tile is
        // shown.
        if (list.size() >= 2) {
            view = new BranchAppbarDropdown(branches->branchHolder(), shown, [state](const GetBranchListBranchs& picked) {
                if (state)
                    state->onBranchPicked(picked);
            });
            view->setObjectName(QStringLiteral("homeBranchDropdown"));
        } else {
            QString profileName;
            // The profile controller may not be registered. The name then stays empty, and
            // branchTileFor ends at the word "Branch" if the branch has no name either.
            if (auto* profile = bx::findOrNull<ProfileDetailController>())
                profileName = profile->businessName->text();
            // An empty list passes no branch, which branchTileFor labels as the main one.
            const BranchTile tile = branchTileFor(list.isEmpty() ? std::nullopt : std::optional(list.first()), profileName);
            view = new QWidget;
            view->setObjectName(QStringLiteral("homeBranchTile"));
            auto* row = new QHBoxLayout(view);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(10);
            auto* icon = new MaterialIconView(tile.icon, c(tile.color), 22, view);
            icon->setObjectName(QStringLiteral("homeBranchIcon"));
            row->addWidget(icon);
            auto* lines = new QVBoxLayout;
            lines->setSpacing(0);
            lines->addWidget(label(tile.name, textStyleW700(c(BranchAppbarDropdown::kNameColor), 16), view, QStringLiteral("homeBranchName")));
            lines->addWidget(label(tile.kind, textStyleW400(c(AppColors::grey), 12), view, QStringLiteral("homeBranchKind")));
            row->addLayout(lines);
            row->addStretch();
        }
        view->setParent(host);
        column->addWidget(view);
        view->show();
        *current = view;
    });
    return host;
}

QWidget* GenericHome::buildChipBar()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("homeChipBar"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 46 is the 38 px of a chip plus the strip's margins of 4 above and 4 below.
    scroll->setFixedHeight(46);
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("homeChipStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    for (int i = 0; i < m_props.tabs.size(); ++i) {
        const auto& t = m_props.tabs.at(i);
        auto* chip = new HomeChip(t->title, t->icon, strip);
        // The first look is set without motion; later changes are animated by showSelectedPage.
        chip->setSelectedLook(i == m_state->currentTabIndex(), false);
        // A click only hands the index to the state and leaves the chip's look to
        // showSelectedPage. On the chip already selected it does nothing.
        connect(chip, &QAbstractButton::clicked, this, [this, i] {
            if (i != m_state->currentTabIndex())
                m_state->selectTab(i);
        });
        row->addWidget(chip);
    }
    // Takes the spare width, so that a few chips stay together at the left.
    row->addStretch();
    scroll->setWidget(strip);
    scroll->setStyleSheet(QStringLiteral("#homeChipBar, #homeChipStrip { background: transparent; }"));
    m_chipBar = scroll;
    return scroll;
}

QWidget* GenericHome::buildNarrowPage(int index)
{
    const HomeTabPtr t = m_props.tabs.at(index);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("homeTabContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);

    // The menu key belongs to the state and not to the page, so it outlives a change of layout;
    // the wide toolbar looks in the same map and reuses it.
    if (!m_state->dateMenuKeys.value(index))
        m_state->dateMenuKeys[index] = new PresetMenuKey(m_state);
    // Guarded, since the filter callback passes the home on to the sheet and must not do so with
    // one that is gone.
    const QPointer<GenericHome> self(this);
    const DateActions dates = dateActionsOf(t);
    // The filter button and the date menu are offered only to tabs that have filters or dates. The
    // sheet behind the filter button gets the same date bindings as the row, so a preset picked in
    // one shows in the other.
    auto* search = new GenericSearchFilterRow(
        {.searchText = bx::BoundField<QString>(mirrorOf(t->searchQuery, content)),
         .onSearchChanged = t->onSearchChanged,
         .onFilterTap =
             [self, t, dates] {
                 if (!self)
                     return;
                 // Missing apply or reset callbacks are replaced with empty ones, so the sheet has
                 // something to call in either case.
                 bx::startDetached(GenericFilterSheet::show(self, t->onFilterApply ? t->onFilterApply : [] {}, t->onFilterReset ? t->onFilterReset : [] {},
                                                            t->effectiveFilterTabs(), QStringLiteral("Filter ") + t->title,
                                                            {.showDateFilter = t->showDatePicker,
                                                             .selectedPresetLabel = t->selectedPresetLabel,
                                                             .filterStartDate = t->filterStartDate,
                                                             .filterEndDate = t->filterEndDate,
                                                             .onPresetSelected = dates.preset, .onCustomRangeSelected = dates.range, .onClearDateFilter = dates.clear}),
                                   QStringLiteral("filter sheet"));
             },
         .showSearch = true,
         .showFilter = t->hasFilters(),
         .showDatePreset = t->showDatePicker,
         .selectedPresetLabel = t->selectedPresetLabel,
         .filterStartDate = t->filterStartDate,
         .filterEndDate = t->filterEndDate,
         .onPresetSelected = dates.preset, .onCustomRangeSelected = dates.range, .onClearDateFilter = dates.clear,
         .isFilterActive = bx::Bound<bool>::of(m_state, [t](GenericHomeState*) { return t->isFilterActive(); }),
         .presetDropdownKey = m_state->dateMenuKeys.value(index)},
        content);
    search->setObjectName(QStringLiteral("homeSearchRow"));
    column->addWidget(search);
    // Takes the header views from under the home into this page. releaseTabViews brings them back,
    // which is how the same widgets serve the narrow and later the wide page.
    for (const auto& w : t->headerWidgets) {
        if (w) {
            column->addWidget(w);
            // They were hidden explicitly, and a widget hidden that way does not appear together
            // with its parent.
            w->show();
        }
    }
    // The stretch gives the list the height that the search row and the header views leave.
    column->addWidget(buildListBody(index, false), 1);
    return wrapInRefreshIndicator(index, content);
}

// Both layouts end their list pages here, so a refresh made through the indicator reloads the
// page's own tab by index in either of them.
QWidget* GenericHome::wrapInRefreshIndicator(int index, QWidget* content)
{
    const QPointer<GenericHomeState> state(m_state);
    auto* indicator = new RefreshIndicator({.child = content, .onRefresh = [state, index]() -> QCoro::Task<void> {
                                                return state ? state->_actualRefresh(index) : noReload();
                                            }});
    indicator->setObjectName(QStringLiteral("homeRefreshIndicator"));
    // Lets the state reach this tab's indicator by index; a rebuilt page puts its own indicator in
    // place of the old entry.
    m_state->refreshKeys[index] = indicator;
    return indicator;
}

// Builds the list area as a stack of alternatives: a skeleton in the narrow layout, a spinner, the
// empty state and the rows. They are all made up front, and the reaction at the end only chooses
// which one is in front, so the list view itself survives a spell of loading or emptiness.
QWidget* GenericHome::buildListBody(int index, bool wide)
{
    const HomeTabPtr t = m_props.tabs.at(index);
    auto* stack = new QStackedWidget;
    stack->setObjectName(QStringLiteral("homeListBody"));

    // Stays null in the wide layout, which the reaction below takes as having no skeleton to show.
    QWidget* skeleton = nullptr;
    if (!wide) {
        skeleton = new QWidget;
        skeleton->setObjectName(QStringLiteral("homeSkeleton"));
        auto* column = new QVBoxLayout(skeleton);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(GenericSkeletonLoader::kGap);
        for (int i = 0; i < t->skeletonLoader.cardCount; ++i)
            column->addWidget(GenericSkeletonLoader::buildSingleCard(skeleton));
        // Keeps the cards at the top, at their own height, when they do not fill the page.
        column->addStretch();
        stack->addWidget(skeleton);
    }
    auto* spinnerPage = new QWidget;
    spinnerPage->setObjectName(QStringLiteral("homeLoading"));
    auto* spinnerColumn = new QVBoxLayout(spinnerPage);
    spinnerColumn->addStretch();
    auto* spinner = new ScrollToLoadSpinner(ScrollToLoadSpinner::Props{.showText = !wide}, spinnerPage);
    spinnerColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    spinnerColumn->addStretch();
    stack->addWidget(spinnerPage);

    auto* empty = new EmptyStateWidget({.emptyMessage = t->emptyMessage, .noMatchMessage = t->searchEmptyMessage});
    empty->setObjectName(QStringLiteral("homeEmptyState"));
    stack->addWidget(empty);

    QAbstractItemView* rows = t->buildRowList(nullptr, wide ? 16 : 100);
    // Registered for releaseTabViews, which detaches the scroll controller from this view before
    // the view is deleted.
    m_state->m_rowViews[index] = rows;
    // A new list starts at row 0 anyway, so only a row further down is worth restoring. The
    // restorer is not kept here: it is a child of the view and removes itself when done.
    if (const int top = m_topRows.value(index, 0); top > 0)
        new TopRowRestorer(rows, top);
    // The row at the top, as the user scrolls. Once the window has crossed the breakpoint this
    // layout is on its way out, squeezed or stretched first: what it shows then is not kept.
    const QPointer<QAbstractItemView> view(rows);
    connect(rows->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, index, view] {
        if (view && ResponsiveHelper::isWebDesktop(this) == m_wide)
            if (const int top = topRowInSight(view); top >= 0)
                m_topRows[index] = top;
    });
    const QPointer<GenericHomeState> state(m_state);
    // Rows are opened through the state by tab index, so the tab is looked up at the click, and a
    // click after the state has gone does nothing.
    const auto open = [state, index](int row) {
        if (state) {
            if (const auto* tab = state->tab(index))
                tab->tapRow(row);
        }
    };
    // These signals belong to CardListView; for another kind of view no row handler is connected
    // here.
    if (auto* list = qobject_cast<CardListView*>(rows)) {
        connect(list, &CardListView::rowClicked, this, open);
        connect(list, &CardListView::rowActivated, this, open);
    }
    auto* wrapper = new SmoothScrollWrapper({.child = rows,
                                             .scrollController = t->scrollController,
                                             .onLoadMore = t->onLoadMore,
                                             .isLoading = t->isLoading,
                                             .isLoadingMore = t->isLoadingMore});
    wrapper->setObjectName(QStringLiteral("homeScrollWrapper"));
    stack->addWidget(wrapper);

    bx::obx(stack, [stack, t, skeleton, spinnerPage, empty, wrapper] {
        // The inputs are read before the choice is made, so the reaction follows each of them
        // whichever page it ends on.
        const int n = t->rowCount();
        const bool loading = t->isLoading.value(false);
        const bool first = t->isFirstLoadNow();
        const bool searching = !t->searchQuery.value().isEmpty();
        // The value is not needed; the read alone makes the reaction run again when loading more
        // starts or ends.
        t->isLoadingMore.value(false);
        // Rows win over loading: with n above 0 the list stays in sight during a reload. With n at
        // 0 a first load gives the skeleton, or the spinner in the wide layout, a later load gives
        // the spinner, and no load gives the empty state.
        if (n == 0 && loading && first && skeleton)
            stack->setCurrentWidget(skeleton);
        else if (n == 0 && loading)
            stack->setCurrentWidget(spinnerPage);
        else if (n == 0) {
            // An empty list and a search without matches have different messages, so the empty
            // state is told whether a search text is set.
            empty->setHasFilters(searching);
            stack->setCurrentWidget(empty);
        } else
            stack->setCurrentWidget(wrapper);
    });
    return stack;
}

// ---------------------------------------------------------------- wide

QWidget* GenericHome::buildWide()
{
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("genericHomeWide"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral("#genericHomeWide { background: %1; }").arg(c(AppColors::background).name()));
    auto* stackAll = new QStackedLayout(root);
    // StackAll lets pages and overlay occupy the same rectangle at the same time. The overlay
    // covers the pages with its white background instead of replacing them, so the page beneath
    // stays as it was.
    stackAll->setStackingMode(QStackedLayout::StackAll);
    m_pages = new QStackedWidget(root);
    m_pages->setObjectName(QStringLiteral("homeTabPages"));
    addPages();
    stackAll->addWidget(m_pages);
    auto* overlay = new QWidget(root);
    overlay->setObjectName(QStringLiteral("homeGlobalOverlay"));
    overlay->setAttribute(Qt::WA_StyledBackground);
    overlay->setStyleSheet(QStringLiteral("#homeGlobalOverlay { background: white; }"));
    auto* overlayColumn = new QVBoxLayout(overlay);
    overlayColumn->setContentsMargins(0, 0, 0, 0);
    stackAll->addWidget(overlay);
    // Starts hidden; the overlay reaction in the constructor shows it once there is something to
    // host.
    overlay->hide();
    m_overlayHost = overlay;
    stackAll->setCurrentWidget(m_pages);
    return root;
}

// A wide page holds the list and an initially empty form host and turns between them. The list is
// kept while a form is open, so its rows, search text and scroll position are there again when the
// slot empties.
QWidget* GenericHome::buildWidePage(int index)
{
    const HomeTabPtr t = m_props.tabs.at(index);
    auto* page = new QStackedWidget;
    page->setObjectName(QStringLiteral("homeWideTabPage"));
    QWidget* list = buildWideListPage(index);
    page->addWidget(list);
    auto* formHost = new QWidget;
    formHost->setObjectName(QStringLiteral("homeFormHost"));
    formHost->setAttribute(Qt::WA_StyledBackground);
    formHost->setStyleSheet(QStringLiteral("#homeFormHost { background: white; }"));
    auto* formColumn = new QVBoxLayout(formHost);
    formColumn->setContentsMargins(0, 0, 0, 0);
    page->addWidget(formHost);
    // May be null for a tab without a form, and the reaction then stays with the list.
    HomeFormSlot slot = t->customWebForm;
    const QPointer<GenericHome> self(this);
    bx::obx(page, [self, index, page, list, formHost, slot] {
        QWidget* form = slot ? slot->value().data() : nullptr;
        if (form) {
            // Tabs can share one slot: the form lives in the shown tab's page only.
            if (self && self->m_state && self->m_state->currentTabIndex() == index)
                takeForm(formHost, form);
            // A page sharing the slot turns to its host even when it is not the selected one; that
            // host remains empty until showSelectedPage brings the form over.
            page->setCurrentWidget(formHost);
        } else {
            page->setCurrentWidget(list);
        }
    });
    return page;
}

void GenericHome::takeForm(QWidget* formHost, QWidget* form)
{
    // Called both by the page's reaction and by showSelectedPage, so a form that is already here
    // must not be added twice. Reparenting also takes it out of the host of the tab that had it
    // before.
    if (form->parentWidget() != formHost) {
        form->setParent(formHost);
        formHost->layout()->addWidget(form);
    }
    form->show();
}

QWidget* GenericHome::buildWideListPage(int index)
{
    const HomeTabPtr t = m_props.tabs.at(index);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("homeListPage"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    column->addWidget(new WebPageHeader({.title = t->title, .breadcrumbs = WebScreenTitles::getHomeBreadcrumbs(t->title)}, content));
    for (const auto& w : t->headerWidgets) {
        if (w) {
            column->addWidget(w);
            w->show();
        }
    }

    auto* area = new QHBoxLayout;
    area->setSpacing(16);
    auto* card = new WebPanel(false, content);
    card->setObjectName(QStringLiteral("homeListCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 16, 20, 8);
    cardColumn->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(label(homeListHeading(t->title), textStyleW700(c(AppColors::webTitleText), 18), card, QStringLiteral("homeListHeading")));
    top->addStretch(1);
    top->addWidget(buildToolbar(index));
    cardColumn->addLayout(top);

    auto* headers = new QWidget(card);
    headers->setObjectName(QStringLiteral("homeColumnHeaders"));
    headers->setAttribute(Qt::WA_StyledBackground);
    headers->setStyleSheet(QStringLiteral("#homeColumnHeaders { background: #F9FAFB; border-radius: 8px; }"));
    auto* headerRow = new QHBoxLayout(headers);
    headerRow->setContentsMargins(12, 10, 12, 10);
    headerRow->setSpacing(8);
    // The columns are worked out once, as the page is built, including the vehicle label they
    // contain.
    for (const HomeColumn& col : homeColumnHeaders(t->title, t->currentVehicleColumnLabel())) {
        auto* h = label(col.label, textStyleW600(QColor(0x6B, 0x72, 0x80), 13), headers, QStringLiteral("homeColumnHeader"));
        h->setAlignment((col.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        // The weight becomes the stretch factor: 6, 6, 3 and 3 add up to 18, so the first two
        // columns get about a third of the spare width each and the others a sixth.
        headerRow->addWidget(h, col.weight);
    }
    cardColumn->addWidget(headers);
    cardColumn->addWidget(buildListBody(index, true), 1);
    area->addWidget(card, 1);

    // The filter panel beside the card, while it is open.
    auto* panelHost = new QWidget(content);
    panelHost->setObjectName(QStringLiteral("homeFilterPanelHost"));
    auto* panelColumn = new QVBoxLayout(panelHost);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelHost->hide();
    area->addWidget(panelHost, 0, Qt::AlignTop);
    column->addLayout(area, 1);
    const QPointer<GenericHomeState> state(m_state);
    // Shared by the runs of the reaction and the delayed build; it is null while there is no
    // panel.
    auto shown = std::make_shared<QPointer<QWidget>>();
    bx::obx(panelHost, [this, panelHost, panelColumn, state, index, t, shown] {
        // There is one open flag for the whole home but a panel host on each page, so the page
        // must also be the selected one. Changing tabs with the panel open removes it here and
        // builds one on the other page if that tab has filters.
        const bool open = state && state->isFilterPanelOpen.value() && t->hasFilters() && state->selectedTabTracked() == index;
        if (!open) {
            // The panel is discarded and not just hidden, so opening it again builds a new one
            // from the tab's filters as they are then.
            if (*shown)
                (*shown)->deleteLater();
            *shown = nullptr;
            panelHost->hide();
            return;
        }
        // A further run while the panel is open must not replace the one the user is working in.
        if (*shown)
            return;
        // Built outside the reaction: what the panel reads is its own to follow.
        QTimer::singleShot(0, panelHost, [this, panelHost, panelColumn, index, shown] {
            // Before the timer fires, an earlier timer may have built the panel or the user may
            // have closed it again, so both are checked once more.
            if (*shown || !m_state->isFilterPanelOpen.peek())
                return;
            QWidget* panel = buildFilterPanel(index);
            panel->setParent(panelHost);
            panelColumn->addWidget(panel);
            *shown = panel;
            panelHost->show();
        });
    });

    return wrapInRefreshIndicator(index, content);
}

namespace {

// The toolbar's search asks for its full width and takes less only when the row is short.
class HomeSearchField final : public CustomSearchField {
public:
    static constexpr int kWidth = 400;
    static constexpr int kLeastWidth = 200;
    using CustomSearchField::CustomSearchField;
    // Only the width is overridden; the height stays what the base class asks for.
    QSize sizeHint() const override { return {kWidth, CustomSearchField::sizeHint().height()}; }
};

} // namespace

QWidget* GenericHome::buildToolbar(int index)
{
    const HomeTabPtr t = m_props.tabs.at(index);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("homeToolbar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Typing and clearing both go out through the tab's onSearchChanged, clearing as an empty
    // text. The mirror brings the page's own text back into the field, so a query set elsewhere
    // shows here too.
    auto* search = new HomeSearchField({.onChanged = t->onSearchChanged,
                                          .onClear =
                                              [t] {
                                                  if (t->onSearchChanged)
                                                      t->onSearchChanged(QString());
                                              },
                                          .searchText = bx::BoundField<QString>(mirrorOf(t->searchQuery, bar)),
                                          .hint = homeSearchHint(t->title, t->currentVehicleColumnLabel()),
                                          .focusNode = m_state->searchFocusNode},
                                         bar);
    search->setObjectName(QStringLiteral("homeSearchField"));
    // 400 px when the card has room; on a tight card the search gives way rather than the
    // toolbar's controls being drawn over each other.
    search->setMinimumWidth(HomeSearchField::kLeastWidth);
    search->setMaximumWidth(HomeSearchField::kWidth);
    search->setToolTip(QStringLiteral("Search (s)"));
    row->addWidget(search);

    if (t->showDatePicker) {
        // Reuses the key that the narrow page may have made for this tab, and makes one otherwise.
        if (!m_state->dateMenuKeys.value(index))
            m_state->dateMenuKeys[index] = new PresetMenuKey(m_state);
        const QPointer<GenericHomeState> state(m_state);
        const DateActions dates = dateActionsOf(t);
        WebPresetDropdown* menu = makeBoundPresetDropdown(
            {.selectedPresetLabel = t->selectedPresetLabel,
             .filterStartDate = t->filterStartDate,
             .filterEndDate = t->filterEndDate,
             .onPresetSelected = dates.preset, .onCustomRangeSelected = dates.range, .onClearDateFilter = dates.clear,
             .menuKey = m_state->dateMenuKeys.value(index)},
            bar);
        // The dropdown is already bound to the tab's dates, so its present props are copied and
        // only the two menu callbacks are added; props made from nothing would have to repeat
        // those bindings.
        WebPresetDropdown::Props p = menu->props();
        // Keeps dateMenuOpen in step with the menu, by tab index, so that code outside the toolbar
        // can tell whether it is open.
        p.onMenuOpened = [state, index] {
            if (state)
                state->dateMenuOpen[index] = true;
        };
        p.onMenuClosed = [state, index] {
            if (state)
                state->dateMenuOpen[index] = false;
        };
        menu->setProps(std::move(p));
        menu->setObjectName(QStringLiteral("homeDateMenu"));
        menu->setToolTip(QStringLiteral("Date Filter (F2)"));
        row->addWidget(menu);
    }

    // Whether there is a button is decided once, as the toolbar is built; afterwards only its
    // active look follows the filters.
    if (t->hasFilters()) {
        const QPointer<GenericHomeState> state(m_state);
        auto* filter = new WebFilterButton(
            [state] {
                // The button does not touch the panel itself: the reaction in buildWideListPage
                // builds or removes it as the open flag changes.
                if (state)
                    state->toggleFilterPanel();
            },
            false, bar);
        filter->setObjectName(QStringLiteral("homeFilterButton"));
        filter->setToolTip(QStringLiteral("Filter (F3)"));
        bx::obx(filter, [filter, t] { filter->setActive(t->isFilterActive()); });
        row->addWidget(filter);
    }

    // The export entries would report an export that never happens: until a tab has a real
    // export the menu is not offered.

    if (t->onAdd) {
        // A tab may bring its own label; the tooltip below repeats it with the shortcut, as in
        // "Add (Ctrl+Insert)".
        const QString text = t->addButtonLabel.value_or(QStringLiteral("Add"));
        auto* add = new NormalButton({.onPressed = t->onAdd,
                                      .text = text,
                                      .fontSize = 14,
                                      .fontWeight = 600,
                                      .height = CustomSearchField::kDesktopHeight,
                                      .icon = AppIcon{IconGlyph::Add, c(AppColors::white), 18},
                                      .borderRadius = 8,
                                      .color = c(AppColors::webIndigo),
                                      .padding = {}},
                                     bar);
        add->setObjectName(QStringLiteral("homeAddButton"));
        add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Fixed at the width the label asks for, so on a tight row the search field shrinks and
        // this button does not.
        add->setFixedWidth(add->sizeHint().width());
        add->setToolTip(text + QStringLiteral(" (Ctrl+Insert)"));
        add->setCursor(Qt::PointingHandCursor);
        row->addWidget(add);
    }

    const QPointer<GenericHomeState> state(m_state);
    // The page's indicator names its own tab index, while this button refreshes whichever tab is
    // selected. The two agree as long as the toolbar is in sight.
    auto* refresh = new WebRefreshButton(
        [state] {
            if (state)
                bx::startDetached(state->refreshCurrentTab(), QStringLiteral("home refresh"));
        },
        bar);
    refresh->setObjectName(QStringLiteral("homeRefreshButton"));
    refresh->setToolTip(QStringLiteral("Refresh (F5)"));
    row->addWidget(refresh);
    return bar;
}

// Makes the inline variant of the sheet that the narrow page opens through
// GenericFilterSheet::show, with the same callbacks and date bindings. The result has no parent;
// buildWideListPage puts it into the panel host.
QWidget* GenericHome::buildFilterPanel(int index)
{
    const HomeTabPtr t = m_props.tabs.at(index);
    const QPointer<GenericHomeState> state(m_state);
    const DateActions dates = dateActionsOf(t);
    auto* sheet = new GenericFilterSheet({.title = QStringLiteral("Filter ") + t->title,
                                          .tabs = t->effectiveFilterTabs(),
                                          .onApply = t->onFilterApply ? t->onFilterApply : [] {},
                                          .onReset = t->onFilterReset ? t->onFilterReset : [] {},
                                          .showDateFilter = t->showDatePicker,
                                          .selectedPresetLabel = t->selectedPresetLabel,
                                          .filterStartDate = t->filterStartDate,
                                          .filterEndDate = t->filterEndDate,
                                          .onPresetSelected = dates.preset, .onCustomRangeSelected = dates.range, .onClearDateFilter = dates.clear,
                                          .isInline = true,
                                          .onClose = [state] {
                                              // Closing only clears the flag. The reaction in
                                              // buildWideListPage then removes the panel with
                                              // deleteLater, so the sheet is not destroyed inside
                                              // its own callback.
                                              if (state)
                                                  state->isFilterPanelOpen.set(false);
                                          }});
    sheet->setObjectName(QStringLiteral("homeFilterPanel"));
    // The size is fixed because the panel's host is aligned to the top and does not stretch with
    // the list card beside it.
    sheet->setFixedSize(320, 650);
    return sheet;
}
