/*
 * Builds the parts of a master list screen: toolbar buttons and search line, table cells and row
 * actions, and the scrolling rows. tableRows and cardRows each return the rows' widget together
 * with its load-more spinner, and MasterListArea takes that pair through setRows. The area stacks
 * the rows with its own spinner and empty state; present then picks the page and shows or hides
 * the load-more spinner. Rows are therefore handed over first, and present is called when the
 * state changes.
 */
#include "app/widget/list/master_list.h"

#include "app/web/web_theme.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/state/rx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace master_list {

namespace {

// Freezes the width the widget asks for now as its minimum, so a crowded toolbar cannot squeeze
// its text. The hint is read once: call this after text, font and icon are set, and again if they
// change.
QWidget* keepWidth(QWidget* w)
{
    w->setMinimumWidth(w->sizeHint().width());
    return w;
}

// The outlined face of the toolbar's secondary buttons.
NormalButton::Props outlined(QString text)
{
    return {.text = std::move(text),
            .fontSize = 14,
            .fontWeight = 600,
            .height = 40,
            .borderRadius = 8,
            .color = AppColors::color(AppColors::white),
            .textColor = AppColors::color(AppColors::webIndigo),
            .padding = {14, 8, 14, 8}};
}

} // namespace

QWidget* narrowSearchLine(GenericSearchFilterRow* row, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(16, 12, 16, 8);
    line->addWidget(row);
    return holder;
}

// The Expanding policy lets the field take spare toolbar width up to kSearchWidth and shrink to
// minWidth when the line gets tight.
void fitToolbarSearch(GenericSearchFilterRow* row, int minWidth)
{
    row->setMaximumWidth(kSearchWidth);
    row->setMinimumWidth(minWidth);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// ---- the toolbar ----

QLabel* toolbarTitle(const QString& title, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("All ") + title, parent);
    label->setObjectName(QStringLiteral("listTitle"));
    textStyleW600(AppColors::color(AppColors::webTitleText), 16).applyTo(label);
    // Read after the style is applied, because the font decides how wide the text is.
    label->setMinimumWidth(label->sizeHint().width());
    return label;
}

// The callback is wrapped because calling an empty std::function throws; with the test inside, a
// button without an import handler just does nothing.
QWidget* webBulkButton(std::function<void()> onImport, QWidget* parent)
{
    NormalButton::Props props = outlined(QStringLiteral("Add Bulk"));
    props.onPressed = [onImport = std::move(onImport)] {
        if (onImport)
            onImport();
    };
    auto* bulk = new NormalButton(std::move(props), parent);
    bulk->setObjectName(QStringLiteral("addBulkButton"));
    keepWidth(bulk);
    return bulk;
}

QWidget* webExportButton(std::function<void(QString)> onExport, QWidget* parent)
{
    auto* button = new NormalButton(outlined(QStringLiteral("Export")), parent);
    button->setObjectName(QStringLiteral("exportButton"));
    // The button stores the handler set below, so the handler refers to it through a QPointer,
    // which owns nothing and reads null once the button is gone.
    const QPointer<NormalButton> face(button);
    button->setOnPressed([face, onExport = std::move(onExport)] {
        if (!face)
            return;
        // popup() returns at once, so the menu has to outlive this handler: it lives on the heap
        // as the button's child and deletes itself when closed. Each press builds a new one.
        auto* menu = new QMenu(face);
        menu->setObjectName(QStringLiteral("exportMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Each pair holds the entry's text and the value reported for it: choosing "Export to PDF"
        // calls onExport with "pdf".
        for (const auto& [label, value] : {std::pair{"Export to Excel", "excel"}, std::pair{"Export to PDF", "pdf"}, std::pair{"Print List", "print"}}) {
            QAction* action = menu->addAction(QString::fromLatin1(label));
            const QString choice = QString::fromLatin1(value);
            // Runs after the loop and the handler have returned, hence the copies of onExport and
            // choice. With the button as context, the connection ends when the button does.
            QObject::connect(action, &QAction::triggered, face, [onExport, choice] {
                if (onExport)
                    onExport(choice);
            });
        }
        // The point (0, height) is the button's lower left corner, so the menu opens directly
        // beneath it.
        menu->popup(face->mapToGlobal(QPoint(0, face->height())));
    });
    keepWidth(button);
    return button;
}

QWidget* webAddButton(const QString& label, std::function<void()> onAdd, QWidget* parent)
{
    auto* add = new NormalButton({.onPressed = [onAdd = std::move(onAdd)] { if (onAdd) onAdd(); },
                                  .text = label,
                                  .fontSize = 14,
                                  .fontWeight = 600,
                                  .height = 40,
                                  .icon = AppIcon{IconGlyph::Add, AppColors::color(AppColors::white), 18},
                                  .borderRadius = 8,
                                  .color = AppColors::color(AppColors::webIndigo),
                                  .padding = {14, 8, 14, 8}},
                                 parent);
    keepWidth(add);
    return add;
}

QWidget* narrowBulkButton(std::function<void()> onImport)
{
    auto* bulk = new NormalTextButton({.onPressed = [onImport = std::move(onImport)] { if (onImport) onImport(); }, .text = QStringLiteral("+ Add Bulk")});
    bulk->setObjectName(QStringLiteral("addBulkButton"));
    return bulk;
}

QWidget* narrowExportMenu(const QString& title, std::function<void(QString)> onExport)
{
    ExportMenuArgs menu;
    menu.title = title;
    // Takes the parameter by reference, which is fine as exportAs is used only within this
    // function. The callback it returns holds its own copies of onExport and the choice, so it
    // stays valid after the function has returned.
    const auto exportAs = [&onExport](const char* choice) {
        return [onExport, c = QString::fromLatin1(choice)] {
            if (onExport)
                onExport(c);
        };
    };
    menu.onExcel = exportAs("excel");
    menu.onPdf = exportAs("pdf");
    menu.onPrint = exportAs("print");
    menu.onWhatsapp = exportAs("whatsapp");
    QWidget* button = CardActionHelper::buildExportMenu(std::move(menu));
    button->setObjectName(QStringLiteral("exportMenuButton"));
    return button;
}

// ---- the desktop table ----

ElidedLabel* cellText(const QString& text, const QString& name)
{
    auto* label = new ElidedLabel(text);
    label->setObjectName(name);
    // The label may cut the text short, so the tooltip carries it in full.
    label->setToolTip(text);
    styleWebTableText(label);
    return label;
}

QWidget* rowAction(const QString& icon, QRgb color, const QString& name, const QString& tooltip, std::function<void()> onTap)
{
    QWidget* face = nullptr;
    // A leading ':' marks a Qt resource path, loaded as an image with its own colours; other
    // strings go to MaterialIconView, drawn in `color`. The button gets `color` in both cases.
    if (icon.startsWith(QLatin1Char(':'))) {
        auto* image = new QLabel;
        // The longer side becomes 18 and the ratio is kept: a 36x18 image is drawn 18x9 inside the
        // fixed 18x18 label.
        image->setPixmap(QPixmap(icon).scaled(QSize(18, 18), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        image->setFixedSize(18, 18);
        // Qt passes over the face when it looks for the widget under the mouse, so presses and
        // hovers reach the button around it.
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        face = image;
    } else {
        auto* glyph = new MaterialIconView(icon, QColor::fromRgba(color), 16);
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        face = glyph;
    }
    auto* button = new ActionIconButton({.child = face, .color = QColor::fromRgba(color), .onTap = std::move(onTap), .tooltip = tooltip, .size = 28, .iconSize = 16});
    button->setObjectName(name);
    return button;
}

// Puts the title above the phone in a column that takes the cell's spare width. The line layout is
// returned with the cell so that a caller can add more widgets after that column.
TitleCell titleAndPhoneCell(const QString& title, const QString& phone, const QString& countryCode, const TitleCellNames& names)
{
    auto* cell = new QWidget;
    cell->setObjectName(names.cell);
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* heading = cellText(title, names.title);
    // Comes after cellText has applied the table style, so the title's own weight and size are set
    // last.
    textStyleW600(AppColors::color(AppColors::webTitleText), 14).applyTo(heading);
    // The names ask for their width (the cell is sized to what it holds) and elide when short of it.
    heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    column->addWidget(heading);
    if (!phone.isEmpty()) {
        // Country code "+1" and phone "5550100" give "+1 5550100"; without a code the phone stands
        // alone. An empty phone adds no second line, even when there is a code.
        auto* number = cellText(countryCode.isEmpty() ? phone : countryCode + QLatin1Char(' ') + phone, names.phone);
        number->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        column->addWidget(number);
    }
    line->addLayout(column, 1);
    return {cell, line};
}

// ---- the rows in their scroll ----

Rows tableRows(QWidget* table, const QString& scrollName, ScrollArgs args, QWidget* parent)
{
    // The page scrolls the table; the wrapper asks for the next page near its end.
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(scrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    WebTheme::styleScrollBars(scroll);
    auto* inner = new QWidget;
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(0);
    innerColumn->addWidget(table);
    // Sits inside the scrolled widget, so it moves with the table and appears below the last row.
    // The stretch after it keeps both at the top when the table is shorter than the viewport.
    auto* more = new ScrollToLoadSpinner({.showText = true}, inner);
    more->setObjectName(QStringLiteral("loadingMoreRow"));
    innerColumn->addWidget(more);
    innerColumn->addStretch(1);
    // Called once the inner layout is filled: QScrollArea expects the widget's layout to be in
    // place before it takes the widget.
    scroll->setWidget(inner);
    bx::Bound<bool> loadingMore = args.isLoadingMore;
    if (args.glideOnlyOnceScrolled) {
        // Shared by the scroll bar's handler and the bound flag, so it lives as long as either
        // needs it. The wrapper then sees a load only while one runs and the bar is off its top:
        // at value 0 the flag is false even during a load, at value 1 it follows isLoadingMore,
        // and scrolling back to 0 clears it again.
        auto scrolled = std::make_shared<bx::Rx<bool>>(false);
        QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, scroll, [scrolled](int value) { scrolled->set(value > 0); });
        loadingMore = bx::Bound<bool>::of(parent, [shown = args.isLoadingMore, scrolled](QWidget*) { return shown.value(false) && (*scrolled)(); });
    }
    auto* rows = new SmoothScrollWrapper({.child = scroll, .scrollController = args.scrollController, .onLoadMore = std::move(args.onLoadMore),
                                          .isLoading = args.isLoading, .isLoadingMore = loadingMore},
                                         parent);
    return {rows, more};
}

// The card view scrolls its own rows, so the spinner goes below it in the holder rather than after
// the last card. The view has the stretch and gives up height only while the spinner is visible.
Rows cardRows(CardListView* cards, ScrollArgs args, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SmoothScrollWrapper({.child = cards, .scrollController = args.scrollController, .onLoadMore = std::move(args.onLoadMore),
                                               .isLoading = args.isLoading, .isLoadingMore = args.isLoadingMore},
                                              holder),
                      1);
    auto* more = new ScrollToLoadSpinner({.showText = true}, holder);
    more->setObjectName(QStringLiteral("loadingMoreRow"));
    column->addWidget(more);
    return {holder, more};
}

// A click and a keyboard activation both end in `open` with the row number. A click on a card's
// child takes the other path, to tapCardChild, and does not open the row. The connections end with
// `context`.
void openRowsOnTap(CardListView* cards, QObject* context, std::function<void(int)> open)
{
    QObject::connect(cards, &CardListView::rowClicked, context, open);
    QObject::connect(cards, &CardListView::rowActivated, context, open);
    const QPointer<CardListView> view(cards);
    QObject::connect(cards, &CardListView::cardChildClicked, context, [view](int row, const QString& name) {
        if (view)
            generic_home_detail::tapCardChild(view, row, name);
    });
}

// Shows at once the widgets that were added under an already visible parent, which Qt leaves
// hidden until they are shown. The walk goes down through all levels.
void showPendingParts(QWidget* widget)
{
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden together with ExplicitShowHide means that someone hid the child on purpose: it
        // stays hidden and its subtree is not entered. Hidden alone means it was merely never
        // shown. Child windows, such as menus, are left out too.
        if (child->isWindow() || (child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->testAttribute(Qt::WA_WState_Hidden)))
            continue;
        if (child->isHidden())
            child->show();
        showPendingParts(child);
    }
}

} // namespace master_list

// ---- the area under the toolbar ----

MasterListArea::MasterListArea(Props props, QWidget* parent) : QWidget(parent)
{
    // The name prefixes the object names of the parts as well: "lead" gives "leadListArea",
    // "leadListSpinner" and "leadEmptyState".
    setObjectName(props.name + QStringLiteral("ListArea"));
    m_states = new QStackedLayout(this);

    auto* spinnerBox = new QWidget(this);
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->setContentsMargins(0, props.desktop ? 48 : 24, 0, props.desktop ? 48 : 24);
    auto* spinner = new ScrollToLoadSpinner({.showText = false, .size = 32}, spinnerBox);
    spinner->setObjectName(props.name + QStringLiteral("ListSpinner"));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    spinnerColumn->addStretch(1);
    m_spinner = spinnerBox;

    m_empty = new EmptyStateWidget({.hasFilters = props.hasFilters, .emptyMessage = props.emptyMessage, .noMatchMessage = QStringLiteral("No Data found"),
                                    .icon = IconGlyph::DocumentOutline, .iconSize = 80},
                                   this);
    m_empty->setObjectName(props.name + QStringLiteral("EmptyState"));
    // The order matters: the spinner is page 0, the empty state page 1, and the rows from setRows
    // become page 2, which present selects by index. The first page added is also the current one,
    // so the spinner shows until present is called.
    m_states->addWidget(m_spinner);
    m_states->addWidget(m_empty);
}

// Meant to be called once: a second widget would land at index 3, which present does not select.
void MasterListArea::setRows(master_list::Rows rows)
{
    m_moreSpinner = rows.loadingMore;
    m_states->addWidget(rows.rows);
}

void MasterListArea::present(State state)
{
    m_empty->setHasFilters(state.filtered);
    // The load-more spinner needs rows to stand under, so an empty list hides it even while
    // loadingMore holds.
    if (m_moreSpinner)
        m_moreSpinner->setVisible(!state.empty && state.loadingMore);
    // Waiting matters only while the list is empty: with rows there, a reload leaves them in
    // sight. If setRows has not been called yet, the count is 2 and the current page stays.
    if (state.waiting && state.empty)
        m_states->setCurrentWidget(m_spinner);
    else if (state.empty)
        m_states->setCurrentWidget(m_empty);
    else if (m_states->count() > 2)
        m_states->setCurrentIndex(2);
}

// Compares with the two fixed pages, so whatever else is current is reported as "rows".
QString MasterListArea::shownState() const
{
    if (m_states->currentWidget() == m_spinner)
        return QStringLiteral("spinner");
    if (m_states->currentWidget() == m_empty)
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

// Asks isHidden() rather than isVisible(), so the answer depends on the spinner's own flag and
// holds even while the window around it is not shown.
bool MasterListArea::showsLoadingMoreRow() const { return m_moreSpinner && !m_moreSpinner->isHidden(); }
