/*
 * Shows the due-payment rows in one of two layouts: painted cards in a narrow window, or a table
 * with a payment drawer beside it at desktop width. The rows come from Args through m_model, and
 * what the user does goes back out through the callbacks in Args. build makes the layout anew when
 * the window crosses the desktop width, and present then picks the spinner, the empty state or the
 * rows. Which payment form is open is decided by isFormVisible: placeEditor follows it with a live
 * card over the painted row, placeDrawer with a form in the drawer.
 */
#include "app/widget/screen/due_payment/generic/generic_due_payment_list.h"

#include "app/web/web_shortcut_helper.h"
#include "app/web/web_theme.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/flow_layout.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/due_payment/controllers/generic_due_payment_controller.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>
#include <map>

namespace {

// Colours as 0xAARRGGBB with full alpha, used for the chips, the action icons and the due amount.
constexpr QRgb kRed = 0xFFDC2626;
constexpr QRgb kOrange = 0xFFEA580C;
constexpr QRgb kBlue = 0xFF2563EB;
constexpr QRgb kGreen = 0xFF16A34A;
constexpr QRgb kWhatsApp = 0xFF25D366;
constexpr QRgb kDarkBlue = 0xFF1E3A8A;
constexpr QRgb kTeal = 0xFF0D9488;
constexpr QRgb kPurple = 0xFF7C3AED;
constexpr QRgb kMagenta = 0xFFC026D3;

QColor toneColor(DuePaymentListBase::ChipTone tone)
{
    switch (tone) {
    case DuePaymentListBase::ChipTone::red:
        return QColor::fromRgba(kRed);
    case DuePaymentListBase::ChipTone::orange:
        return QColor::fromRgba(kOrange);
    // Blue leaves the switch and shares the last return, so a value outside the enum would come
    // out blue as well.
    case DuePaymentListBase::ChipTone::blue:
        break;
    }
    return QColor::fromRgba(kBlue);
}

// One colour serves for the text, the border and, at a tenth of its strength, the fill: #2563EB
// gives rgba(37,99,235,0.1). The chipColor property keeps the colour readable as a value, which
// the style sheet text does not offer.
QLabel* chip(const QString& text, QColor color, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setProperty("chipColor", color);
    QColor fill = color;
    fill.setAlphaF(0.1);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2,%3,%4,0.1); border: 1px solid %1; border-radius: 10px;"
                                        " padding: 2px 8px; font-size: 11px; font-weight: 600; }")
                             .arg(color.name())
                             .arg(fill.red())
                             .arg(fill.green())
                             .arg(fill.blue()));
    // Maximum keeps the chip at the width of its text when the layout has more room to give.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return label;
}

QLabel* text(const QString& value, const AppTextStyle& style, const QString& name)
{
    auto* label = new QLabel(value);
    label->setObjectName(name);
    style.applyTo(label);
    // Without text interaction the label does not keep mouse presses for itself, so they go on to
    // the widget beneath it.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QLabel* elided(const QString& value, const AppTextStyle& style, const QString& name)
{
    auto* label = new ElidedLabel(value);
    label->setObjectName(name);
    style.applyTo(label);
    // Ignored takes the text's width out of the layout's sums, so a long name does not widen its
    // column. The tooltip carries the full text that the label may cut.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setToolTip(value);
    return label;
}

bool hasText(const std::optional<QString>& t) { return t && !t->isEmpty(); }

// Parts a card rebuilt join its shown widget hidden; the list measures and paints them now.
void showPendingParts(QWidget* widget)
{
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Qt sets both attributes when a widget was hidden by an explicit hide(), and such a
        // widget stays hidden together with its children. A child that has merely not been shown
        // yet lacks the first attribute and is shown below.
        if (child->isWindow() || (child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->testAttribute(Qt::WA_WState_Hidden)))
            continue;
        if (child->isHidden())
            child->show();
        showPendingParts(child);
    }
}

// A table cell of several parts: it asks for the whole width of its column (the table gives a
// cell that is no label its asked width), and its texts elide in what they get.
class CellBox : public QWidget {
public:
    CellBox() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }
    QSize sizeHint() const override { return {4000, QWidget::sizeHint().height()}; }
    // A minimum width of 0 lets the column become narrower than the texts would like, which is
    // when they elide.
    QSize minimumSizeHint() const override { return {0, QWidget::minimumSizeHint().height()}; }
};

// The painted card of the narrow list: a due card per row in sight, made again only when its
// row changed; the open row paints at its live editor's height, which covers it.
template <class T>
class DuePaymentRowPaint : public QWidget {
public:
    using Make = std::function<DuePaymentCard<T>*(const T& row, QWidget* parent)>;
    explicit DuePaymentRowPaint(Make make) : m_make(std::move(make))
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
    }
    // Makes the card of one row the current one. The cache is searched by id, and a card whose key
    // no longer matches is deleted and made again. The key is the row's toString(), so a change
    // that does not show in that text keeps the old card until forget() is called. A forcedHeight
    // above 0 replaces the card's own height.
    void fill(const T& row, const QString& id, int forcedHeight)
    {
        m_forced = forcedHeight;
        const QString key = row.toString();
        auto it = std::find_if(m_cache.begin(), m_cache.end(), [&id](const Entry& e) { return e.id == id; });
        if (it != m_cache.end() && it->key != key) {
            delete it->card;
            m_cache.erase(it);
            it = m_cache.end();
        }
        if (it == m_cache.end()) {
            m_cache.push_back({id, key, m_make(row, this)});
            layout()->addWidget(m_cache.back().card);
            // A list scrolled far keeps only the cards last in sight.
            while (m_cache.size() > 24) {
                delete m_cache.front().card;
                m_cache.pop_front();
            }
            // The new card went in at the back and the loop above removes from the front, so it
            // cannot be the one that was dropped.
            it = std::prev(m_cache.end());
        }
        // All cached cards sit in the same column layout. With more than one visible, their
        // heights would add up and the row would be measured too tall.
        for (Entry& e : m_cache)
            e.card->setVisible(e.card == it->card);
        m_current = it->card;
        showPendingParts(m_current);
        // Lays the card out at once instead of at the next event, because the caller measures it
        // right after this.
        layout()->activate();
    }
    // The card's own height now; false the first time a row is seen or while it holds. A card
    // redraws parts of itself (a shared flag it follows), so what was measured can go stale.
    bool heightChanged(const QString& id, int width)
    {
        if (!m_current || m_forced > 0)
            return false;
        const int now = m_current->hasHeightForWidth() ? m_current->heightForWidth(width) : m_current->sizeHint().height();
        // The first height seen for an id is stored without reporting a change. If 180 is known
        // and 212 is measured, the answer is true once; the next 212 is equal again and gives
        // false, so the remeasuring it sets off comes to an end. A new width that alters the
        // height counts as a change too.
        const auto known = m_heights.find(id);
        const bool changed = known != m_heights.end() && known->second != now;
        m_heights[id] = now;
        return changed;
    }
    // Every card is made again at its next fill.
    void forget()
    {
        for (Entry& e : m_cache)
            delete e.card;
        m_cache.clear();
        // With the heights gone as well, the next measure of a row counts as its first and reports
        // no change.
        m_heights.clear();
        m_current = nullptr;
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The forced height comes first: the row has to be as tall as the live card lying over it,
        // or that card would cover the rows below.
        if (m_forced > 0)
            return m_forced;
        // Before the first fill there is no card to ask, and 1 keeps the height above zero.
        if (!m_current)
            return 1;
        return m_current->hasHeightForWidth() ? m_current->heightForWidth(width) : m_current->sizeHint().height();
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

private:
    struct Entry {
        QString id;
        // The row's toString() at the time the card was made; fill compares it to notice a change.
        QString key;
        DuePaymentCard<T>* card;
    };
    Make m_make;
    // In the order the cards were made: new ones join at the back, and beyond 24 the front one is
    // deleted.
    std::deque<Entry> m_cache;
    // The last measured height by row id. Entries stay when their card is dropped from the cache,
    // so a row that is scrolled back into sight is still compared with its old height.
    std::map<QString, int> m_heights;
    QPointer<DuePaymentCard<T>> m_current;
    // Above 0 it is the height of the live editor; -1 leaves the height to the painted card.
    int m_forced = -1;
};

// The narrow list's delegate: the open row's live card is its editor.
class DueCardDelegate : public CardDelegate {
public:
    using MakeEditor = std::function<QWidget*(QWidget* parent, int row)>;
    DueCardDelegate(QWidget* card, Fill fill, CardListView* view, MakeEditor make)
        : CardDelegate(card, std::move(fill), view), m_make(std::move(make)), m_view(view)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return m_make ? m_make(parent, index.row()) : nullptr;
    }
    // Lays the live card over the painted one, with the same side padding, and the top padding for
    // row 0 alone. The height is asked of the editor itself, so it can grow before the row has
    // been measured again.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CardListView::Props& p = m_view->props();
        // With a viewport of 400 and a side padding of 16 the card is 368 wide. The fill function
        // in buildNarrow works out the same width to measure the editor, so a change here has to
        // be made there as well. The max keeps the width positive while the view has no size yet.
        const int width = std::max(1, m_view->viewport()->width() - 2 * p.sidePadding);
        const int top = index.row() == 0 ? p.topPadding : 0;
        const int height = editor->hasHeightForWidth() ? editor->heightForWidth(width) : editor->sizeHint().height();
        editor->setGeometry(option.rect.x() + p.sidePadding, option.rect.y() + top, width, std::max(1, height));
    }
    // The live card reads and writes the shared form state itself, so there is nothing to copy
    // between the editor and the model.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    // The live card's keys are its own (Tab, Escape and Enter reach its fields).
    bool eventFilter(QObject*, QEvent*) override { return false; }

private:
    MakeEditor m_make;
    CardListView* m_view;
};

// Asks the list to measure a row again when the live card's layout changes.
class RemeasureOnLayout : public QObject {
public:
    // The editor is the parent, so this filter goes away together with the card it watches.
    RemeasureOnLayout(QWidget* editor, std::function<void()> remeasure) : QObject(editor), m_remeasure(std::move(remeasure))
    {
        editor->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Several layout requests in one turn of the event loop lead to a single measure. The flag
        // comes down before the callback runs, so a request that the measuring itself raises is
        // not lost.
        if (event->type() == QEvent::LayoutRequest && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                m_remeasure();
            });
        }
        // The event goes on to the card, whose own layout still has to handle it.
        return false;
    }

private:
    std::function<void()> m_remeasure;
    bool m_pending = false;
};

} // namespace

// ---- base ----

DuePaymentListBase::DuePaymentListBase(QWidget* parent) : QWidget(parent) {}
DuePaymentListBase::~DuePaymentListBase() = default;

// Upper and lower case do not matter. "Overdue" is red in both places, "Pending" is orange in the
// drawer but blue in the table, and other texts are blue.
DuePaymentListBase::ChipTone DuePaymentListBase::statusTone(const QString& status, bool inDrawer)
{
    const QString s = status.toLower();
    if (s == QLatin1String("overdue"))
        return ChipTone::red;
    if (inDrawer && s == QLatin1String("pending"))
        return ChipTone::orange;
    return ChipTone::blue;
}

// Names the page of the stack now in sight, or gives empty text while there is no stack. The
// comparison is with the boxes around the spinner and the message, since those are the stack's
// pages.
QString DuePaymentListBase::shownState() const
{
    if (!m_states)
        return {};
    if (m_states->currentWidget() == m_spinner)
        return QStringLiteral("spinner");
    if (m_states->currentWidget() == m_emptyBox)
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

// ---- the typed list ----

template <class T>
GenericDuePaymentList<T>::GenericDuePaymentList(Args args, QWidget* parent) : DuePaymentListBase(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("genericDuePaymentList"));
    // An explicit minimum takes the place of the one the content would ask for, so wide content
    // does not keep the window from getting narrow.
    setMinimumSize(1, 1);
    // Copied so that the comparison below holds its own getter and does not reach through this
    // widget.
    auto getId = m_args.getId;
    // The id tells whether two entries are the same row, and toString() whether that row changed.
    // A difference that does not show in that text is no change to the model; rowTextsChanged
    // forces the redraw then.
    m_model = new bx::RxListModel<T>([b = m_args.items] { return b.value(); },
                                     {.sameRow = [getId](const T& a, const T& b) { return getId(a) == getId(b); },
                                      .equal = [](const T& a, const T& b) { return a.toString() == b.toString(); }},
                                     this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // A resize that stays on the same side of the desktop limit is left to the layouts; the body
    // is built again when the answer flips.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    // Set up before build, while there is no stack yet. present reads its values before it looks
    // at m_states, so they are followed from the start.
    bx::obx(this, [this] { present(); });
    build();
}

template <class T>
GenericDuePaymentList<T>::~GenericDuePaymentList()
{
    // The selected index lives outside this widget and would go on naming a row of a list that is
    // no longer shown.
    if (m_args.selectedTableRowIndex.isBound())
        m_args.selectedTableRowIndex.set(-1);
    WebShortcutHelper::instance().unregister(this);
}

// Asks isFormVisible about the rows in order and returns the first that is open. The rows are read
// with value(), so an observer that calls this runs again when they change. An open id whose row
// has left the list gives nullopt, and the editor or the drawer closes because of it.
template <class T>
std::optional<QString> GenericDuePaymentList<T>::getActiveSelectedId() const
{
    if (!m_args.isFormVisible)
        return std::nullopt;
    for (const T& row : m_args.items.value()) {
        const QString id = m_args.getId(row);
        if (m_args.isFormVisible(id))
            return id;
    }
    return std::nullopt;
}

// The bill is what was paid or waived plus what is still due: an advance of 500, a receipt of 300,
// a discount of 50 and 150 due make 1000. A getter that is not set is skipped.
template <class T>
double GenericDuePaymentList<T>::getBillTotal(const T& row) const
{
    double total = 0;
    for (const auto& get : {m_args.getAdvancePayments, m_args.getReceivedPayments, m_args.getDiscountPayments}) {
        if (!get)
            continue;
        for (const due_payment::PaymentData& line : get(row))
            total += due_payment::parseAmount(line.amount);
    }
    const auto due = m_args.getDueAmount ? m_args.getDueAmount(row) : std::nullopt;
    return total + due_payment::parseAmount(due.value_or(QString()));
}

template <class T>
bool GenericDuePaymentList<T>::countsAsFiltered() const
{
    // An unset status filter reads as "All", which stands for no filter.
    const QString status = m_args.statusFilter.value(QStringLiteral("All"));
    // The test stops at the first part that is true and does not read the rest. That is enough for
    // an observer, since the answer cannot change until that part does, and that part is being
    // followed.
    return !m_args.searchText.value().isEmpty() || status != QLatin1String("All") || !m_args.selectedDateFilter.value().isEmpty() ||
           m_args.startDate.value().has_value();
}

// Runs an optional row action without waiting for it. An action that is not set makes the click do
// nothing.
template <class T>
void GenericDuePaymentList<T>::run(const typename Args::Act& act, const T& row, const QString& what)
{
    if (act)
        bx::startDetached(act(row), what);
}

// Replaces the body by the layout that fits the present width. Runs from the constructor, from the
// width watcher and from showEvent.
template <class T>
void GenericDuePaymentList<T>::build()
{
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_root->removeWidget(m_body);
        m_body->hide();
        // Deleted later, because a handler of a widget inside the old body may still be running.
        m_body->deleteLater();
    }
    // The old body lives on until the event loop deletes it, and its observers can still call
    // placeEditor or placeDrawer. With these pointers cleared such a call returns early, and the
    // new layout starts with no editor and no drawer.
    m_cards = nullptr;
    m_refresh = nullptr;
    m_forgetPainted = {};
    m_table = nullptr;
    m_drawer = nullptr;
    m_drawerSlot = nullptr;
    m_drawerId.reset();
    m_editor = nullptr;
    m_editorId.reset();
    m_tableCard = nullptr;
    m_body = m_desktop ? buildDesktop() : buildNarrow();
    m_root->addWidget(m_body);
    registerShortcuts();
    // A new stack stands on its first page, the spinner. No state has changed that would call
    // present, so it is called by hand.
    present();
}

template <class T>
void GenericDuePaymentList<T>::registerShortcuts()
{
    // The shortcut service keeps the functions below for later key presses, so they hold a guarded
    // pointer and not `this`.
    const QPointer<GenericDuePaymentList> self(this);
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        if (!self)
            return beneath;
        // Escape closes an open payment form before it leaves the page.
        auto back = [self, beneathBack = beneath.onBack] {
            // Asked when the key is pressed and not when the shortcut is registered, so it finds
            // the form that is open at that moment.
            const auto open = self ? self->getActiveSelectedId() : std::nullopt;
            if (open && self->m_args.onToggleForm)
                self->m_args.onToggleForm(*open);
            else if (beneathBack)
                beneathBack();
        };
        // Starts from the configuration beneath and replaces the entries given here, so shortcuts
        // this list does not mention keep their meaning.
        return beneath.copyWith({.onRefresh =
                                     [self] {
                                         if (self)
                                             self->startRefresh();
                                     },
                                 .onBack = back,
                                 .activeScrollController = self->m_args.scrollController,
                                 .isListPage = true});
    });
}

// In the narrow layout the refresh goes through the RefreshIndicator, which then shows it as a
// pull. On desktop m_refresh is null and onRefresh is called directly.
template <class T>
void GenericDuePaymentList<T>::startRefresh()
{
    // A reload asked for while one runs joins it.
    if (m_refresh && m_refresh->isVisible())
        bx::startDetached(m_refresh->show(), QStringLiteral("refresh due payments"));
    else if (m_args.onRefresh)
        bx::startDetached(m_args.onRefresh(), QStringLiteral("refresh due payments"));
}

template <class T>
QWidget* GenericDuePaymentList<T>::buildExportMenu(bool desktop)
{
    ExportMenuArgs menu;
    menu.title = QStringLiteral("Due Payments");
    const QPointer<GenericDuePaymentList> self(this);
    // Makes one handler for each kind. The kind reaches onExport as plain text, and onExport is
    // looked up at the click, so an unset one does nothing.
    const auto exportAs = [self](const char* kind) {
        return [self, k = QString::fromLatin1(kind)] {
            if (self && self->m_args.onExport)
                self->m_args.onExport(k);
        };
    };
    menu.onExcel = exportAs("excel");
    menu.onPdf = exportAs("pdf");
    menu.onPrint = exportAs("print");
    menu.onWhatsapp = exportAs("whatsapp");
    // The desktop button gets a face of its own, an icon with the word "Export"; the narrow one
    // leaves menu.child unset.
    if (desktop) {
        auto* face = new QWidget;
        auto* line = new QHBoxLayout(face);
        line->setContentsMargins(12, 6, 12, 6);
        line->setSpacing(6);
        auto* icon = new MaterialIconView(QStringLiteral("share"), AppColors::color(AppColors::webIndigo), 16);
        // The icon and the word let the mouse through, so a click on either is not caught by them
        // on its way to the button.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(icon);
        auto* label = text(QStringLiteral("Export"), textStyleW600(AppColors::color(AppColors::webIndigo), 14), QStringLiteral("exportLabel"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label);
        menu.child = face;
    }
    QPushButton* button = CardActionHelper::buildExportMenu(std::move(menu));
    button->setObjectName(QStringLiteral("exportMenuButton"));
    return button;
}

template <class T>
QWidget* GenericDuePaymentList<T>::buildSearchRow()
{
    // Each handler below checks the list and its own callback at the time of the call, so a late
    // signal after the list has gone does nothing.
    const QPointer<GenericDuePaymentList> self(this);
    auto* row = new GenericSearchFilterRow(
        {.searchText = m_args.searchText,
         .onSearchChanged = [self](const QString& t) { if (self && self->m_args.onSearchChanged) self->m_args.onSearchChanged(t); },
         .showSearch = true,
         .showDatePreset = true,
         .selectedPresetLabel = m_args.selectedDateFilter,
         .filterStartDate = m_args.startDate,
         .filterEndDate = m_args.endDate,
         .onPresetSelected = [self](const QString& l) { if (self && self->m_args.onDateFilterSelected) self->m_args.onDateFilterSelected(l); },
         .onCustomRangeSelected = [self](QDate s, QDate e) { if (self && self->m_args.onCustomRangeSelected) self->m_args.onCustomRangeSelected(s, e); },
         .onClearDateFilter = [self] { if (self && self->m_args.onClearDateFilter) self->m_args.onClearDateFilter(); },
         .hintText = QStringLiteral("Search...")});
    row->setObjectName(QStringLiteral("dueSearchRow"));
    return row;
}

// Stacks the spinner, the empty state and the given rows so that one of them is in sight. The
// stack replaces m_states, so present and shownState work on the layout built last.
template <class T>
QWidget* GenericDuePaymentList<T>::buildStates(QWidget* rows, bool desktop)
{
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("dueStates"));
    m_states = new QStackedLayout(area);
    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    // The desktop card is no taller than its content, so the spinner brings its own space above
    // and below. The narrow list fills the page, where centring is enough.
    spinnerColumn->setContentsMargins(0, desktop ? 48 : 0, 0, desktop ? 48 : 0);
    auto* spinner = new ScrollToLoadSpinner({.showText = false, .size = 32}, spinnerBox);
    spinner->setObjectName(QStringLiteral("dueLoadingSpinner"));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
    m_spinner = spinnerBox;
    auto* emptyBox = new QWidget;
    auto* emptyColumn = new QVBoxLayout(emptyBox);
    emptyColumn->setContentsMargins(0, 48, 0, 48);
    m_empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No due payments found")}, emptyBox);
    m_empty->setObjectName(QStringLiteral("dueEmptyState"));
    emptyColumn->addWidget(m_empty, 0, Qt::AlignCenter);
    m_emptyBox = emptyBox;
    // The order is fixed: spinner 0, empty state 1, rows 2. present selects the page by these
    // numbers.
    m_states->addWidget(spinnerBox);
    m_states->addWidget(emptyBox);
    m_states->addWidget(rows);
    return area;
}

// Copies the getters, callbacks and shared form state from Args into the properties of one card.
// `live` marks the card that may show its payment form; the painted cards differ from it in that
// point alone.
template <class T>
DuePaymentCard<T>* GenericDuePaymentList<T>::makeCard(const T& row, bool live, QWidget* parent)
{
    using Card = DuePaymentCard<T>;
    typename Card::Props p;
    const Args& a = m_args;
    p.item = row;
    p.getId = a.getId;
    p.getVehicleNumber = a.getVehicleNumber;
    p.getVehicleName = a.getVehicleName;
    p.getVehicleVariant = a.getVehicleVariant;
    p.getVehicleBrand = a.getVehicleBrand;
    // The card expects an optional status. A missing getter gives it empty text rather than
    // nullopt.
    p.getStatus = [get = a.getStatus](const T& x) { return std::optional<QString>(get ? get(x) : QString()); };
    p.getOwnerName = a.getOwnerName;
    p.getTimeAgo = a.getTimeAgo;
    p.getCountryCode = a.getCountryCode;
    p.getOwnerMobileNumber = a.getOwnerMobileNumber;
    // The card's billing date carries the due date in this list.
    p.getBillingDate = a.getDueDate;
    p.getDueDays = a.getDueDays;
    p.getDueAmount = a.getDueAmount;
    p.paymentFormBuilder = a.buildPaymentForm;
    p.onTap = a.onTap;
    p.onCall = a.onCall;
    p.onWhatsApp = a.onWhatsApp;
    p.onPdfView = a.onPdfView;
    p.onPdfShare = a.onPdfShare;
    p.onHistory = a.onHistory;
    p.onActivity = a.onActivity;
    p.onSubmitPayment = a.onSubmitPayment;
    p.acceptsAmount = a.acceptsAmount;
    p.hideVehicleInfo = a.hideVehicleInfo;
    p.hideMeterInfo = hideMeterInfo;
    // Painted cards never show the form: the live card over the open row does.
    if (live)
        p.isPaymentFormOpen = a.isFormVisible;
    else
        p.isPaymentFormOpen = [](const QString&) { return false; };
    p.togglePaymentForm = a.onToggleForm;
    p.paymentAmountController = a.amountController;
    // The card's second field carries the discount.
    p.paymentNoteController = a.discountController;
    p.selectedPaymentMethod = a.selectedPaymentAccount;
    p.paymentDate = a.paymentDate;
    p.paymentDateText = a.paymentDateText;
    p.isSubmitting = a.isSubmitting;
    return new Card(std::move(p), parent);
}

// Builds the app bar, the search row and the card list. One paint widget draws the closed rows,
// and the delegate puts a live card over the open one. The observer for placeEditor comes last,
// because it needs the view, its model and its delegate to be in place.
template <class T>
QWidget* GenericDuePaymentList<T>::buildNarrow()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("duePaymentNarrow"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QPointer<GenericDuePaymentList> self(this);
    // A mouse cannot pull the list down: the button (or F5) is the pull.
    auto* refresh = new ActionIconButton({.child = new MaterialIconView(QStringLiteral("refresh"), AppColors::color(AppColors::primaryColor), 18),
                                          .color = AppColors::color(AppColors::primaryColor),
                                          .onTap =
                                              [self] {
                                                  if (self)
                                                      self->startRefresh();
                                              },
                                          .tooltip = QStringLiteral("Refresh (F5)"),
                                          .size = 36,
                                          .iconSize = 18});
    refresh->setObjectName(QStringLiteral("dueRefreshButton"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    column->addWidget(customAppBar(this, QStringLiteral("Due Payments"), {.actions = {refresh, buildExportMenu(false)}, .centerTitle = true}));

    auto* searchHolder = new QWidget(page);
    auto* searchLine = new QHBoxLayout(searchHolder);
    searchLine->setContentsMargins(16, 12, 16, 8);
    searchLine->addWidget(buildSearchRow());
    column->addWidget(searchHolder);

    m_cards = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 16, .spacing = 12});
    m_cards->setObjectName(QStringLiteral("dueCards"));
    auto* paint = new DuePaymentRowPaint<T>([self](const T& row, QWidget* parent) -> DuePaymentCard<T>* {
        return self ? self->makeCard(row, false, parent) : nullptr;
    });
    auto* model = m_model;
    CardListView* view = m_cards;
    const QPointer<QWidget> painted(paint);
    // DuePaymentRowPaint is local to this file, so the class keeps a function instead of a typed
    // pointer. The guarded pointer makes the call do nothing once the old body has been deleted.
    m_forgetPainted = [painted] {
        if (painted)
            static_cast<DuePaymentRowPaint<T>*>(painted.data())->forget();
    };
    auto* delegate = new DueCardDelegate(
        paint,
        [self, model, view](QWidget* w, const QModelIndex& index, const CardDelegate::State&) {
            if (!self)
                return;
            const T& row = model->at(index.row());
            const QString id = self->m_args.getId(row);
            int forced = -1;
            // The row under the live card is given that card's height, so the rows below leave
            // room for it. The other rows keep -1 and are measured by their painted card.
            if (self->m_editor && self->m_editorId == id) {
                const int width = std::max(1, view->viewport()->width() - 2 * view->props().sidePadding);
                forced = self->m_editor->hasHeightForWidth() ? self->m_editor->heightForWidth(width) : self->m_editor->sizeHint().height();
            }
            auto* paint = static_cast<DuePaymentRowPaint<T>*>(w);
            paint->fill(row, id, forced);
            // A card that grew or shrank by itself is measured again, after this paint.
            const int width = std::max(1, view->viewport()->width() - 2 * view->props().sidePadding);
            if (paint->heightChanged(id, width)) {
                // Rows can come, go or move before the timer fires. A persistent index follows its
                // row and turns invalid when the row is removed.
                const QPersistentModelIndex again(index);
                QTimer::singleShot(0, view, [model, again] {
                    if (again.isValid())
                        emit model->dataChanged(again, again);
                });
            }
        },
        view,
        [self, model](QWidget* parent, int row) -> QWidget* {
            if (!self)
                return nullptr;
            // This card is built with live set to true, so it is the one that shows the payment
            // form.
            auto* card = self->makeCard(model->at(row), true, parent);
            card->setObjectName(QStringLiteral("openDuePaymentCard"));
            // The filled background hides the painted card that lies underneath.
            card->setAutoFillBackground(true);
            // The view calls this function from within openPersistentEditor, which is how
            // placeEditor finds the new card in m_editor right after that call.
            self->m_editor = card;
            const QPersistentModelIndex index = model->index(row, 0);
            // When the card's layout changes, for instance because a field shows a message,
            // dataChanged makes the view ask for the height of that row again.
            new RemeasureOnLayout(card, [model, index] {
                if (index.isValid())
                    emit model->dataChanged(index, index);
            });
            return card;
        });
    view->setModel(model);
    view->setCardDelegate(delegate);
    connect(view, &CardListView::rowClicked, this, [this](int row) {
        // The row number comes with a signal from the view and is checked against the model as it
        // is now, which may have become shorter.
        if (row >= 0 && row < m_model->rowCount())
            run(m_args.onTap, m_model->at(row), QStringLiteral("open due job card"));
    });
    connect(view, &CardListView::rowActivated, this, [this](int row) {
        if (row >= 0 && row < m_model->rowCount())
            run(m_args.onTap, m_model->at(row), QStringLiteral("open due job card"));
    });
    // A click on a part of a painted card arrives as the name of that part. The payment button
    // opens or closes the form of its row here; other names go on to tapCardChild together with
    // the view and the row.
    connect(view, &CardListView::cardChildClicked, this, [this](int row, const QString& name) {
        if (name == QLatin1String("receivedPaymentButton")) {
            if (row >= 0 && row < m_model->rowCount() && m_args.onToggleForm)
                m_args.onToggleForm(m_args.getId(m_model->at(row)));
            return;
        }
        generic_home_detail::tapCardChild(m_cards, row, name);
    });

    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(0);
    holderColumn->addWidget(new SmoothScrollWrapper({.child = view, .scrollController = m_args.scrollController, .onLoadMore = m_args.onLoadMore,
                                                     .isLoading = m_args.isLoading, .isLoadingMore = m_args.isLoadingMore},
                                                    holder),
                            1);
    // Stands below the list, outside its rows. present shows it while a further page is loading
    // and there are rows to add to.
    auto* more = new ScrollToLoadSpinner({.showText = true}, holder);
    more->setObjectName(QStringLiteral("loadingMoreRow"));
    holderColumn->addWidget(more);
    m_moreSpinner = more;
    // The rows and the empty state sit under the pull-to-refresh.
    auto* pull = new RefreshIndicator({.child = buildStates(holder, false), .onRefresh = [self] {
                                           // Without an onRefresh a finished task is returned, so
                                           // the pull ends at once.
                                           return self && self->m_args.onRefresh ? self->m_args.onRefresh() : bx::finishedTask();
                                       }});
    pull->setObjectName(QStringLiteral("dueRefreshIndicator"));
    m_refresh = pull;
    column->addWidget(pull, 1);

    // The shortcut works while the focus is inside this page, so another page with its own F5 is
    // not affected.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { startRefresh(); });
    // The live card follows the open form.
    bx::obx(view, [this] { placeEditor(); });
    return page;
}

// Moves the live card to the row whose form is open, or removes it when none is. Runs as an
// observer: the active id is read first, and that read is what brings it back here.
template <class T>
void GenericDuePaymentList<T>::placeEditor()
{
    const std::optional<QString> active = getActiveSelectedId();
    // Reads from here on are not followed. Building the card reads other state, and each change of
    // that would otherwise run this again.
    const bx::detail::RxTrackingScope untracked(nullptr);
    // With the same id the live card stays as it is, so a reload of the rows does not throw away
    // the card the user is typing in.
    if (!m_cards || active == m_editorId)
        return;
    if (m_editorId) {
        // The old row is searched by id, because a reload may have moved it since the editor was
        // opened.
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_args.getId(m_model->at(row)) == *m_editorId)
                m_cards->closePersistentEditor(m_model->index(row, 0));
        }
    }
    // If the row has left the model there is no index to close the editor by, so the card is
    // released here too.
    if (m_editor)
        m_editor->deleteLater();
    m_editor = nullptr;
    m_editorId.reset();
    if (!active)
        return;
    // If the row is not in the model yet, m_editorId stays empty and differs from the active id,
    // so the next run tries again.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_args.getId(m_model->at(row)) != *active)
            continue;
        const QModelIndex index = m_model->index(row, 0);
        // Set before the editor opens, because the fill function compares it to decide whether a
        // row takes the live card's height.
        m_editorId = active;
        m_cards->openPersistentEditor(index);
        if (m_editor)
            m_editor->show();
        // Has the row measured again at the height of the live card before the view scrolls to it.
        emit m_model->dataChanged(index, index);
        m_cards->scrollTo(index);
        break;
    }
}

// Makes one square button of the action row. A picture wins over an icon when both are given; the
// icon is drawn in the button's colour, while the picture keeps its own.
template <class T>
QWidget* GenericDuePaymentList<T>::_buildActionButton(QColor color, std::function<void()> onTap, QString icon, QString image, bool isDisabled,
                                                       QString name)
{
    QWidget* face = nullptr;
    if (!image.isEmpty()) {
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap(image).scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture->setFixedSize(18, 18);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        face = picture;
    } else {
        auto* glyph = new MaterialIconView(icon, color, kActionIconSize);
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        face = glyph;
    }
    auto* button = new ActionIconButton({.child = face, .color = color, .onTap = std::move(onTap), .tooltip = QString(), .size = kActionSize,
                                         .iconSize = kActionIconSize, .isLoading = false, .isDisabled = isDisabled});
    button->setObjectName(name);
    return button;
}

// The table asks for the full row; the drawer leaves out the PDF, share, history and activity
// buttons.
template <class T>
QWidget* GenericDuePaymentList<T>::buildActionRow(const T& row, bool full)
{
    auto* box = new CellBox;
    box->setObjectName(QStringLiteral("dueActions"));
    // The buttons wrap onto a second line when the cell is narrow.
    auto* line = new FlowLayout(box, 4);
    line->setContentsMargins(0, 2, 0, 0);
    const QPointer<GenericDuePaymentList> self(this);
    // Takes a pointer to one of the callbacks in Args and looks it up at the click, through the
    // guarded list. The row is copied, because the button can last longer than the reference it
    // was built from.
    const auto act = [self, row](typename Args::Act Args::*member, const char* what) {
        return [self, row, member, what] {
            if (self)
                self->run(self->m_args.*member, row, QString::fromLatin1(what));
        };
    };
    // Without a phone number the call and WhatsApp buttons stay in their place but are disabled,
    // whereas the email button is left out when there is no address.
    const bool noPhone = !hasText(m_args.getOwnerMobileNumber ? m_args.getOwnerMobileNumber(row) : std::nullopt);
    line->addWidget(_buildActionButton(QColor::fromRgba(kGreen), act(&Args::onCall, "call"), QStringLiteral("call"), {}, noPhone, QStringLiteral("callButton")));
    line->addWidget(_buildActionButton(QColor::fromRgba(kWhatsApp), act(&Args::onWhatsApp, "whatsapp"), {}, QStringLiteral(":/assets/images/whatsapp.png"),
                                       noPhone, QStringLiteral("whatsAppButton")));
    if (hasText(m_args.getOwnerEmail ? m_args.getOwnerEmail(row) : std::nullopt))
        line->addWidget(_buildActionButton(QColor::fromRgba(kOrange), {}, QStringLiteral("email"), {}, false, QStringLiteral("emailButton")));
    if (full) {
        line->addWidget(_buildActionButton(QColor::fromRgba(kDarkBlue), act(&Args::onPdfView, "pdf view"), QStringLiteral("picture_as_pdf"), {}, false,
                                           QStringLiteral("pdfButton")));
        line->addWidget(_buildActionButton(QColor::fromRgba(kTeal), act(&Args::onPdfShare, "pdf share"), {}, QStringLiteral(":/assets/images/Whatapp_Share.png"),
                                           false, QStringLiteral("pdfShareButton")));
        line->addWidget(_buildActionButton(QColor::fromRgba(kPurple), act(&Args::onHistory, "history"), QStringLiteral("history"), {}, false,
                                           QStringLiteral("historyButton")));
        line->addWidget(_buildActionButton(QColor::fromRgba(kMagenta), act(&Args::onActivity, "activity"), QStringLiteral("timeline"), {}, false,
                                           QStringLiteral("activityButton")));
    }
    return box;
}

// Builds the table card: the title line with search and export, and below it the stack with the
// table. The cell builders run later, when the table makes its rows, so they check the list first
// and still return a widget if it has gone.
template <class T>
QWidget* GenericDuePaymentList<T>::buildTableCard()
{
    auto* card = new WebPanel(false);
    card->setObjectName(QStringLiteral("dueTableCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* titleRow = new QWidget(card);
    auto* titleLine = new QHBoxLayout(titleRow);
    titleLine->setContentsMargins(20, 16, 20, 16);
    titleLine->setSpacing(8);
    auto* title = text(QStringLiteral("All Due Payments"), textStyleW600(AppColors::color(AppColors::webTitleText), 16), QStringLiteral("listTitle"));
    // The title does not give way, so in a narrow card the search row shrinks first, between
    // kSearchWidth and 260.
    title->setMinimumWidth(title->sizeHint().width());
    titleLine->addWidget(title);
    titleLine->addStretch(1);
    QWidget* search = buildSearchRow();
    search->setMaximumWidth(kSearchWidth);
    search->setMinimumWidth(260);
    titleLine->addWidget(search, 1);
    titleLine->addWidget(buildExportMenu(true));
    column->addWidget(titleRow);

    const QPointer<GenericDuePaymentList> self(this);
    const auto plain = [](const QString& t, const char* name) {
        auto* label = elided(t, textStyleW500(AppColors::color(AppColors::webTitleText), 13), QString::fromLatin1(name));
        return label;
    };
    // The flex numbers add up to 21: Customer and Vehicle ask for 4 parts each, Due Date for 3 and
    // the other five columns for 2 each.
    QList<WebTableColumn<T>> columns{
        {.title = QStringLiteral("Customer"), .flex = 4, .cellBuilder = [self, plain](const T& r) -> QWidget* {
             auto* cell = new CellBox;
             auto* col = new QVBoxLayout(cell);
             col->setContentsMargins(0, 4, 0, 4);
             col->setSpacing(2);
             if (!self)
                 return cell;
             const auto name = self->m_args.getOwnerName ? self->m_args.getOwnerName(r) : std::nullopt;
             auto* owner = elided(name.value_or(QStringLiteral("Unknown")), textStyleW600(AppColors::color(AppColors::webTitleText), 14),
                                  QStringLiteral("ownerName"));
             col->addWidget(owner);
             const auto phone = self->m_args.getOwnerMobileNumber ? self->m_args.getOwnerMobileNumber(r) : std::nullopt;
             if (hasText(phone)) {
                 const auto code = self->m_args.getCountryCode ? self->m_args.getCountryCode(r) : std::nullopt;
                 // A row without a country code falls back to +91; without a phone number the line
                 // is left out.
                 col->addWidget(plain(code.value_or(QStringLiteral("+91")) + QLatin1Char(' ') + *phone, "ownerPhone"));
             }
             col->addWidget(self->buildActionRow(r, true));
             return cell;
         }},
        {.title = QStringLiteral("Vehicle"), .flex = 4, .cellBuilder = [self, plain](const T& r) -> QWidget* {
             auto* cell = new CellBox;
             auto* col = new QVBoxLayout(cell);
             col->setContentsMargins(0, 0, 0, 0);
             col->setSpacing(2);
             if (!self)
                 return cell;
             const auto& a = self->m_args;
             col->addWidget(elided(a.getVehicleNumber ? a.getVehicleNumber(r).value_or(QString()) : QString(),
                                   textStyleW600(AppColors::color(AppColors::webTitleText), 13), QStringLiteral("vehicleNumber")));
             // Brand or variant may be missing. Trimming removes the space that is left over, so
             // no brand and the variant "LX" give "LX".
             const QString second = ((a.getVehicleBrand ? a.getVehicleBrand(r).value_or(QString()) : QString()) + QLatin1Char(' ') +
                                     (a.getVehicleVariant ? a.getVehicleVariant(r).value_or(QString()) : QString()))
                                        .trimmed();
             col->addWidget(plain(second, "vehicleBrandVariant"));
             if (const auto name = a.getVehicleName ? a.getVehicleName(r) : std::nullopt)
                 col->addWidget(elided(*name, textStyleW400(AppColors::color(AppColors::grey), 12), QStringLiteral("vehicleName")));
             return cell;
         }},
        {.title = QStringLiteral("Bill Amount"), .flex = 2, .cellBuilder = [self](const T& r) -> QWidget* {
             return text(self ? formatIndianCurrency(self->getBillTotal(r)) : QString(), textStyleW600(AppColors::color(AppColors::webTitleText), 13),
                         QStringLiteral("billAmount"));
         }},
        {.title = QStringLiteral("Due Amount"), .flex = 2, .cellBuilder = [self](const T& r) -> QWidget* {
             const auto due = self && self->m_args.getDueAmount ? self->m_args.getDueAmount(r) : std::nullopt;
             return text(formatIndianCurrency(due_payment::parseAmount(due.value_or(QString()))), textStyleW600(QColor::fromRgba(kRed), 13),
                         QStringLiteral("dueAmount"));
         }},
        {.title = QStringLiteral("Due Date"), .flex = 3, .cellBuilder = [self, plain](const T& r) -> QWidget* {
             auto* cell = new CellBox;
             auto* col = new QVBoxLayout(cell);
             col->setContentsMargins(0, 0, 0, 0);
             col->setSpacing(2);
             if (!self)
                 return cell;
             col->addWidget(plain(self->m_args.getDueDate ? self->m_args.getDueDate(r).value_or(QString()) : QString(), "dueDate"));
             col->addWidget(elided(self->m_args.getTimeAgo ? self->m_args.getTimeAgo(r).value_or(QString()) : QString(),
                                   textStyleW400(AppColors::color(AppColors::grey), 11), QStringLiteral("timeAgo")));
             return cell;
         }},
        {.title = QStringLiteral("Due Days"), .flex = 2, .cellBuilder = [self](const T& r) -> QWidget* {
             const auto days = self && self->m_args.getDueDays ? self->m_args.getDueDays(r) : std::nullopt;
             // A row without due days gets a bare widget, so that no empty chip is drawn.
             if (!hasText(days))
                 return new QWidget;
             return chip(*days, QColor::fromRgba(kOrange), QStringLiteral("dueDaysChip"));
         }},
        {.title = QStringLiteral("Status"), .flex = 2, .cellBuilder = [self](const T& r) -> QWidget* {
             const QString status = self && self->m_args.getStatus ? self->m_args.getStatus(r) : QString();
             return chip(status, toneColor(statusTone(status, false)), QStringLiteral("statusChip"));
         }},
        {.title = QStringLiteral("Action"), .flex = 2, .textAlign = Qt::AlignRight, .cellBuilder = [self](const T& r) -> QWidget* {
             // The words wrap in a narrow column rather than being cut.
             auto* button = new QPushButton;
             button->setObjectName(QStringLiteral("receivePaymentButton"));
             button->setCursor(Qt::PointingHandCursor);
             button->setAccessibleName(QStringLiteral("Receive Payment"));
             button->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid %1; border-radius: 8px; }"
                                                  "QPushButton:hover { background: #EEF2FF; }")
                                       .arg(AppColors::color(AppColors::webIndigo).name()));
             // A push button does not wrap its own text, so a wrapping label lies inside it and
             // lets the mouse through to the button.
             auto* words = new QLabel(QStringLiteral("Receive Payment"), button);
             words->setObjectName(QStringLiteral("receivePaymentText"));
             words->setWordWrap(true);
             words->setAlignment(Qt::AlignCenter);
             words->setAttribute(Qt::WA_TransparentForMouseEvents);
             words->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; font-weight: 600; background: transparent; border: none; }")
                                      .arg(AppColors::color(AppColors::webIndigo).name()));
             auto* inside = new QVBoxLayout(button);
             inside->setContentsMargins(6, 4, 6, 4);
             inside->addWidget(words);
             // QPushButton takes its size from its own text, which is empty here, and not from the
             // label inside. Together with the fixed vertical policy this minimum sets the height.
             button->setMinimumHeight(44);
             button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
             auto* holder = new CellBox;
             auto* holderLine = new QHBoxLayout(holder);
             holderLine->setContentsMargins(0, 0, 0, 0);
             holderLine->addWidget(button);
             // The id is copied for the click, since the row reference is valid only while the
             // cell is being built.
             const QString id = self ? self->m_args.getId(r) : QString();
             QObject::connect(button, &QPushButton::clicked, button, [self, id] {
                 if (self && self->m_args.onToggleForm)
                     self->m_args.onToggleForm(id);
             });
             return holder;
         }}};
    m_table = new GenericWebTable<T>({.items = m_model,
                                      .columns = std::move(columns),
                                      .onRowTap = [self](const T& r) { if (self) self->run(self->m_args.onTap, r, QStringLiteral("open due job card")); },
                                      .minWidth = 900,
                                      .isRowSelected = [self](const T& r) {
                                          // Marks the row whose form is open. The answer changes
                                          // without a change in the rows, so placeDrawer refreshes
                                          // the table when the open form changes.
                                          const auto active = self ? self->getActiveSelectedId() : std::nullopt;
                                          return active && self->m_args.getId(r) == *active;
                                      },
                                      .rowHeight = 116},
                                     card);
    m_table->setObjectName(QStringLiteral("dueTable"));

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(m_table);
    auto* more = new ScrollToLoadSpinner({.showText = true}, body);
    more->setObjectName(QStringLiteral("loadingMoreRow"));
    bodyColumn->addWidget(more);
    m_moreSpinner = more;
    // The table and the loading row form one page of the stack, so both disappear behind the
    // spinner or the empty state.
    column->addWidget(buildStates(body, true));
    m_tableCard = card;
    return card;
}

// The page scrolls as a whole, with header, table and drawer together. The wrapper around the
// scroll area asks for more rows through onLoadMore.
template <class T>
QWidget* GenericDuePaymentList<T>::buildDesktop()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("duePaymentScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WebTheme::styleScrollBars(scroll);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("duePaymentDesktop"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    auto* header = new WebPageHeader({.title = QStringLiteral("Due Payments"), .breadcrumbs = {QStringLiteral("Due Payments")}}, page);
    header->setObjectName(QStringLiteral("duePaymentHeader"));
    column->addWidget(header);
    auto* row = new QHBoxLayout;
    row->setSpacing(kDrawerGap);
    QWidget* tableCard = buildTableCard();
    // Maximum in height lets the card end below its last row instead of stretching down the page.
    tableCard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    row->addWidget(tableCard, 7, Qt::AlignTop);
    auto* slot = new QWidget(page);
    slot->setObjectName(QStringLiteral("dueDrawerSlot"));
    auto* slotColumn = new QVBoxLayout(slot);
    slotColumn->setContentsMargins(0, 0, 0, 0);
    slot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    slot->hide();
    // The form's fields need room even where three tenths of the row are less.
    slot->setMinimumWidth(kDrawerMinWidth);
    // Table and slot share the row 7 to 3. While the slot is hidden it takes no part in the
    // layout, and the table has the full width.
    row->addWidget(slot, 3, Qt::AlignTop);
    m_drawerSlot = slot;
    column->addLayout(row);
    column->addSpacing(100);
    column->addStretch(1);
    scroll->setWidget(page);
    auto* wrapper = new SmoothScrollWrapper({.child = scroll, .scrollController = m_args.scrollController, .onLoadMore = m_args.onLoadMore,
                                             .isLoading = m_args.isLoading, .isLoadingMore = m_args.isLoadingMore});
    wrapper->setObjectName(QStringLiteral("dueDesktopWrapper"));
    // Tied to the slot, so the observer ends with the body it belongs to.
    bx::obx(slot, [this] { placeDrawer(); });
    return wrapper;
}

// Shows the drawer for the open form, or hides its slot when no form is open. As in placeEditor,
// the active id is read before tracking is switched off, so building the drawer does not subscribe
// this observer to what the drawer reads.
template <class T>
void GenericDuePaymentList<T>::placeDrawer()
{
    const std::optional<QString> active = getActiveSelectedId();
    const bx::detail::RxTrackingScope untracked(nullptr);
    if (!m_drawerSlot)
        return;
    // Nothing is done when the right drawer already stands, or when none is open and none was. The
    // same id without a drawer goes on and builds one.
    if (active == m_drawerId && (m_drawer || !active))
        return;
    if (m_drawer) {
        // Hidden at once, because the old drawer stays in the slot's layout until it is deleted
        // and would share the space with the new one.
        m_drawer->hide();
        m_drawer->deleteLater();
    }
    m_drawer = nullptr;
    m_drawerId = active;
    m_drawerSlot->setVisible(active.has_value());
    if (m_table) {
        // The open row is another one now, and the table has to ask isRowSelected again to mark
        // it.
        m_table->refreshRows();
        // The narrowed table starts at its first column again.
        const QPointer<GenericWebTable<T>> table(m_table);
        // Waits for a frame, because the range of the scroll bar follows from the new width, which
        // the layout has not applied yet.
        bx::afterFrame(this, [table] {
            if (table && table->sidewaysScroll())
                table->sidewaysScroll()->horizontalScrollBar()->setValue(0);
        });
    }
    if (!active)
        return;
    m_drawer = _buildRightPaymentDrawer(*active);
    m_drawerSlot->layout()->addWidget(m_drawer);
}

template <class T>
QWidget* GenericDuePaymentList<T>::_buildRightPaymentDrawer(const QString& id)
{
    std::optional<T> found;
    // Read with peek, since the drawer is built for one id and should not be built again for each
    // change of the rows.
    for (const T& row : m_args.items.peek()) {
        if (m_args.getId(row) == id) {
            found = row;
            break;
        }
    }
    auto* drawer = new WebPanel(false);
    drawer->setObjectName(QStringLiteral("paymentDrawer"));
    auto* column = new QVBoxLayout(drawer);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    // A row that cannot be found gives an empty panel and not null, because placeDrawer adds the
    // result to its layout without a check.
    if (!found)
        return drawer;
    // An own copy, since the form observer below keeps the row for as long as the drawer lives.
    const T row = *found;
    const QPointer<GenericDuePaymentList> self(this);

    auto* head = new QHBoxLayout;
    head->addWidget(elided(QStringLiteral("Invoice #") + id, textStyleW600(AppColors::color(AppColors::webTitleText), 15), QStringLiteral("drawerTitle")), 1);
    auto* close = new QPushButton;
    close->setObjectName(QStringLiteral("drawerCloseButton"));
    close->setFixedSize(28, 28);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("Close"));
    {
        QPixmap pix(32, 32);
        pix.fill(Qt::transparent);
        QPainter painter(&pix);
        // The sign fills 24 of the 32 pixels, with 4 left free on each side.
        MaterialIcons::paint(painter, QStringLiteral("close"), QRectF(4, 4, 24, 24), AppColors::color(AppColors::webTitleText));
        painter.end();
        close->setIcon(QIcon(pix));
    }
    close->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #E5E7EB; border-radius: 14px; background: white; }"
                                        "QPushButton:hover { background: #F3F4F6; }"));
    connect(close, &QPushButton::clicked, this, [self, id] {
        if (self && self->m_args.onToggleForm)
            self->m_args.onToggleForm(id);
    });
    head->addWidget(close);
    column->addLayout(head);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(line);

    const auto name = m_args.getOwnerName ? m_args.getOwnerName(row) : std::nullopt;
    column->addWidget(elided(name.value_or(QStringLiteral("Unknown")), textStyleW700(AppColors::color(AppColors::webTitleText), 14),
                             QStringLiteral("drawerOwnerName")));
    const auto phone = m_args.getOwnerMobileNumber ? m_args.getOwnerMobileNumber(row) : std::nullopt;
    column->addWidget(text(phone.value_or(QString()), textStyleW400(AppColors::color(AppColors::grey), 12), QStringLiteral("drawerOwnerPhone")));
    auto* actions = new QHBoxLayout;
    actions->setSpacing(4);
    actions->addWidget(buildActionRow(row, false), 1);
    const QString status = m_args.getStatus ? m_args.getStatus(row) : QString();
    actions->addWidget(chip(status, toneColor(statusTone(status, true)), QStringLiteral("drawerStatusChip")));
    if (const auto days = m_args.getDueDays ? m_args.getDueDays(row) : std::nullopt; hasText(days)) {
        actions->addSpacing(6);
        actions->addWidget(chip(*days, QColor::fromRgba(kOrange), QStringLiteral("drawerDueDaysChip")));
    }
    column->addLayout(actions);
    auto* line2 = new QFrame;
    line2->setFrameShape(QFrame::HLine);
    line2->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(line2);

    auto* formScroll = new QScrollArea;
    formScroll->setObjectName(QStringLiteral("drawerFormScroll"));
    formScroll->setFrameShape(QFrame::NoFrame);
    formScroll->setWidgetResizable(true);
    formScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WebTheme::styleScrollBars(formScroll);
    auto* formHolder = new QWidget;
    auto* formColumn = new QVBoxLayout(formHolder);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formScroll->setWidget(formHolder);
    column->addWidget(formScroll);

    // The form is built again when the choices or the busy flag change; typing does not.
    bx::obx(formHolder, [self, formColumn, formScroll, row, id] {
        if (!self)
            return;
        // These four reads decide when the form is built again, so they have to stay above the
        // untracked scope. A further value that the form should follow belongs here as well.
        const QString account = self->m_args.selectedPaymentAccount->value();
        const std::optional<QDateTime> date = self->m_args.paymentDate->value();
        const QString dateText = self->m_args.paymentDateText->value();
        const bool submitting = self->m_args.isSubmitting->value();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // takeAt hands over the layout item, which is therefore deleted here. The old form is
        // deleted later, because one of its own fields may have caused this run.
        while (QLayoutItem* item = formColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        DuePaymentFormArgs args;
        args.id = id;
        args.isOpen = true;
        args.close = [self, id] {
            if (self && self->m_args.onToggleForm)
                self->m_args.onToggleForm(id);
        };
        args.submit = [self, id] {
            if (self)
                bx::startDetached(self->submitDrawer(id), QStringLiteral("due payment drawer submit"));
        };
        args.paymentAmountController = self->m_args.amountController;
        // As in the cards, the form's second field carries the discount.
        args.paymentNoteController = self->m_args.discountController;
        args.selectedPaymentMethod = account;
        args.onPaymentMethodChanged = [self](const QString& n) {
            if (self)
                self->drawerAccountChanged(n);
        };
        args.paymentDate = date;
        args.onPaymentDateChanged = [self](const QDateTime& at) {
            if (self)
                self->drawerDateChanged(at);
        };
        args.paymentDateText = dateText;
        args.isSubmitting = submitting;
        // The marks and the shake key are handed over as shared objects, not as values, so
        // validation can change them without the form being built again.
        args.amountError = self->amountError;
        args.amountSuccess = self->amountValid;
        args.paymentMethodError = self->accountError;
        args.paymentMethodSuccess = self->accountValid;
        args.shakeKey = self->shakeKey;
        QWidget* form = self->m_args.buildPaymentForm ? self->m_args.buildPaymentForm(row, args) : nullptr;
        if (form)
            formColumn->addWidget(form);
        formColumn->addStretch(1);
        // As tall as the form, up to the window's height less the page around it.
        const auto fit = [formScroll](QWidget* shown, QWidget* window) {
            // The upper limit is the window's height less kDrawerReserve, but at least 200;
            // without a window, 800 is taken as its height. With a limit of 500 a form of 340 gets
            // 340, and one of 620 gets 500 and scrolls.
            const int limit = std::max(200, (window ? window->height() : 800) - kDrawerReserve);
            const int wanted = shown ? (shown->hasHeightForWidth() ? shown->heightForWidth(formScroll->viewport()->width()) : shown->sizeHint().height()) : 1;
            formScroll->setFixedHeight(std::min(limit, std::max(1, wanted)));
        };
        fit(form, self->window());
        const QPointer<QWidget> shown(form);
        // Measured a second time after the frame, when the viewport has its final width and
        // wrapped texts their final height. The form may have been replaced by then, hence the
        // guarded pointer.
        bx::afterFrame(formScroll, [fit, shown, self] {
            if (shown && self)
                fit(shown, self->window());
        });
    });
    return drawer;
}

// Redraws the rows when the texts the getters return have changed but the rows have not. The card
// cache and the model both compare toString() and would not notice it.
template <class T>
void GenericDuePaymentList<T>::rowTextsChanged()
{
    if (m_cards && m_forgetPainted)
        m_forgetPainted();
    // The delegate forgets the heights it measured.
    emit m_model->layoutAboutToBeChanged();
    emit m_model->layoutChanged();
    if (m_table)
        m_table->refreshRows();
}

template <class T>
void GenericDuePaymentList<T>::drawerAccountChanged(const QString& name)
{
    // The focus is taken away first, because setting the account builds the form again and deletes
    // the field that may hold it.
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    m_args.selectedPaymentAccount->set(name);
}

template <class T>
void GenericDuePaymentList<T>::drawerDateChanged(const QDateTime& at)
{
    // The focus goes first for the same reason: both values set below are followed by the form's
    // observer.
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    m_args.paymentDate->set(at);
    // This text is for display. submitDrawer formats the date afresh for sending and does not use
    // it.
    m_args.paymentDateText->set(due_payment::shownDateText(at));
}

// Checks the drawer's form and hands the payment to onSubmitPayment. True means that the check
// passed, not that the payment was stored: the submit runs on its own, and an unset callback gives
// true as well. The values are taken before the wait, so typing during the validation does not
// alter what is sent.
template <class T>
QCoro::Task<bool> GenericDuePaymentList<T>::submitDrawer(QString id)
{
    const QString amount = m_args.amountController ? m_args.amountController->text().trimmed() : QString();
    const QString discount = m_args.discountController ? m_args.discountController->text().trimmed() : QString();
    const QString account = m_args.selectedPaymentAccount->peek();
    const std::optional<QDateTime> date = m_args.paymentDate->peek();
    const QString dateText = date ? DuePaymentController::_formatPaymentDateForApi(*date) : QString();
    // Marks of an earlier attempt come down first, so a field that fails again turns from false to
    // true and its observers hear of it.
    amountError->set(false);
    accountError->set(false);
    const QPointer<GenericDuePaymentList> self(this);
    const auto check = m_args.acceptsAmount;
    const bool valid = co_await FormValidationUX::runValidation(this, *shakeKey, [self, amount, discount, account, check]() -> bool {
        if (!self)
            return false;
        // Account and amount are both checked before the answer is given, so both fields are
        // marked in one attempt and not one after the other.
        if (!account.isEmpty()) {
            self->accountValid->set(true);
        } else {
            self->accountError->set(true);
            self->accountValid->set(false);
        }
        // "." or "0" without a discount is no receipt.
        const bool amountOk = !amount.isEmpty() && (!check || check(amount, discount));
        // Without an acceptsAmount function, an amount that is not empty is enough.
        if (amountOk) {
            self->amountValid->set(true);
        } else {
            self->amountError->set(true);
            self->amountValid->set(false);
        }
        return !account.isEmpty() && amountOk;
    });
    // The list may have been destroyed during the wait, so self is tested before m_args is touched
    // again.
    if (!valid || !self)
        co_return false;
    // An empty discount is sent as an absent one.
    if (m_args.onSubmitPayment)
        bx::startDetached(m_args.onSubmitPayment(id, amount, account, dateText, discount.isEmpty() ? std::nullopt : std::optional<QString>(discount)),
                          QStringLiteral("due payment add"));
    co_return true;
}

// Picks the page of the stack from the state of the list. The values are read before the early
// return and before tracking is switched off, so the observer follows them whichever way it
// leaves.
template <class T>
void GenericDuePaymentList<T>::present()
{
    const bool empty = m_args.items.value().isEmpty();
    const bool loading = m_args.isLoading.value(false);
    // A list that is given no isLoaded counts as loaded.
    const bool loaded = m_args.isLoaded.isBound() ? m_args.isLoaded.value(true) : true;
    const bool loadingMore = m_args.isLoadingMore.value(false);
    const bool filtered = countsAsFiltered();
    const bx::detail::RxTrackingScope untracked(nullptr);
    if (!m_states)
        return;
    if (m_empty)
        m_empty->setHasFilters(filtered);
    if (m_moreSpinner)
        m_moreSpinner->setVisible(!empty && loadingMore);
    // An empty list that is loading or has not loaded yet shows the spinner, so the message that
    // nothing was found waits for a finished load. Rows that are there stay in sight while a
    // reload runs.
    if (empty && (loading || !loaded))
        m_states->setCurrentIndex(0);
    else if (empty)
        m_states->setCurrentIndex(1);
    else
        m_states->setCurrentIndex(2);
}

template <class T>
void GenericDuePaymentList<T>::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The body may have been built before the widget stood in its final window, so the width is
    // checked once more when it is shown.
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
}

// The template bodies are in this file, so a list of another row type needs its own line here.
template class GenericDuePaymentList<due_payment::Row>;
