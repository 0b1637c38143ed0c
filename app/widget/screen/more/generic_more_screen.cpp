/*
 * Lays out the More screen as one white scrolling column of slots, built once in the constructor
 * and refilled whenever the data changes. New props pass through _rebuild, which replaces the
 * header, mode cards, search entries, sections and logout area. A click on a section header flips
 * its flag in _expandedSections and redraws the menu part alone. The helpline follows the contact
 * controller through its own reaction, outside _rebuild. Tile taps meet in _tapItem, which runs
 * the action or opens a bottom sheet of sub-items, whose tiles carry their own handler.
 */
#include "app/widget/screen/more/generic_more_screen.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/menu_grid_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/contactus/contact_us_page.h"
#include "app/widget/screen/contactus/controller/contact_us_controller.h"
#include "app/widget/screen/generic/info_page_parts.h"
#include "app/widget/screen/more/dashboard_search_bar.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kTitle(0x11, 0x18, 0x27);
const QColor kMuted(0x6B, 0x72, 0x80);

// Empties a slot before it is refilled. takeAt hands the layout item to the caller, so the item is
// deleted here, while its widget is hidden at once and deleted later, because the refill may run
// while that widget is still handling an event. Only widgets held directly by the layout are
// removed; a nested layout's widgets are not visited.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// A bare container with no margins that keeps its place in the column while its content is
// swapped. The spacing starts at zero; callers that put several widgets in one slot raise it.
QWidget* slot(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return w;
}

// Tiles in fixed columns: six on a desktop window, four below; the tile width follows the
// width given, the height follows the rows.
class MenuGrid final : public QWidget {
public:
    MenuGrid(int desktopColumns, int narrowColumns, QWidget* parent)
        : QWidget(parent), m_desktop(desktopColumns), m_narrow(narrowColumns)
    {
        setObjectName(QStringLiteral("menuGrid"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Takes over the tiles: the previous ones are hidden and deleted later, since a tap on one of
    // them may have led here, and the new ones become children of the grid. setParent leaves a
    // widget hidden, hence the explicit show.
    void setTiles(const QList<QWidget*>& tiles)
    {
        for (QWidget* t : m_tiles) {
            t->hide();
            t->deleteLater();
        }
        m_tiles = tiles;
        for (QWidget* t : m_tiles) {
            t->setParent(this);
            t->show();
        }
        place();
    }
    // Asked afresh on each placement, not stored, so a resize that crosses the desktop limit
    // changes the number of columns without new tiles.
    int columns() const { return ResponsiveHelper::isWebDesktop(this) ? m_desktop : m_narrow; }
    const QList<QWidget*>& tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // Positions the tiles by hand and then fits the grid's height to them. It runs on new tiles
    // and on each resize, so it must be harmless to repeat.
    void place()
    {
        const int cols = columns();
        // The gaps lie between columns only: four columns have three gaps, and what is left of the
        // width is divided by four. The width stays fractional so that rounding does not add up
        // across a row.
        const qreal tileWidth = (width() - (cols - 1) * GenericMoreScreen::kTileGap) / qreal(cols);
        // The tallest tile sets the height for all, which keeps the rows even when one title wraps
        // onto more lines than the others.
        int tileHeight = 0;
        for (QWidget* t : m_tiles)
            tileHeight = std::max(tileHeight, t->heightForWidth(int(tileWidth)));
        for (int i = 0; i < m_tiles.size(); ++i) {
            // Tiles fill row by row: with 4 columns, index 5 gives row 1 and column 1, the second
            // tile of the second row.
            const int row = i / cols;
            const int col = i % cols;
            m_tiles[i]->setGeometry(int(col * (tileWidth + GenericMoreScreen::kTileGap)), row * (tileHeight + GenericMoreScreen::kRowGap),
                                    int(tileWidth), tileHeight);
        }
        // Rounds up, so a part-filled row counts: 9 tiles in 4 columns give (9 + 3) / 4 = 3 rows.
        // No tiles give 0 rows, and the height is then set to 0 instead of counting a negative
        // gap.
        const int rows = int((m_tiles.size() + cols - 1) / cols);
        const int height = rows == 0 ? 0 : rows * tileHeight + (rows - 1) * GenericMoreScreen::kRowGap;
        // Setting the height causes another resizeEvent and so another place(). The comparison
        // ends that chain once the height already fits.
        if (height != this->height())
            setFixedHeight(height);
    }

    int m_desktop;
    int m_narrow;
    QList<QWidget*> m_tiles;
};

// A white card with a light border; dark grey in a dark theme.
class MoreCard final : public QWidget {
public:
    explicit MoreCard(QWidget* parent, QColor fill = QColor(Qt::white)) : QWidget(parent), m_fill(fill)
    {
        // Lightness runs from 0 to 255, so below 128 means a dark window colour, and the grey then
        // replaces whatever fill was passed. It is decided once, at construction. The cards are
        // made before their box joins the column, so they see the application's palette and not
        // the white one set on the column.
        if (palette().color(QPalette::Window).lightness() < 128)
            m_fill = QColor(0x42, 0x42, 0x42);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xEE, 0xEE, 0xF2), 1));
        p.setBrush(m_fill);
        // The half-pixel inset centres the 1 px outline on whole pixels; drawn on the widget's
        // edge, half of it would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }

private:
    QColor m_fill;
};

// The section's header: the name and a chevron; a click, Enter or Space opens or closes it.
class SectionHeader final : public QAbstractButton {
public:
    // Takes the state to draw but does not change it on a click. The click handler in
    // _buildMenuSection flips the stored flag and a new header replaces this one.
    SectionHeader(const QString& name, bool expanded, QWidget* parent) : QAbstractButton(parent), m_expanded(expanded)
    {
        setObjectName(QStringLiteral("moreSectionHeader"));
        setText(name);
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFont(textStyleW700(kTitle, 16).font());
        setFixedHeight(40);
    }
    bool isExpanded() const { return m_expanded; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            p.setPen(QPen(AppColors::color(AppColors::primaryColor), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        }
        p.setFont(font());
        p.setPen(kTitle);
        // The text stops 32 px from the right edge and the chevron starts 28 px from it. In a
        // header 300 px wide the text ends at 268 and the icon covers 272 to 296.
        p.drawText(rect().adjusted(4, 0, -32, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        MaterialIcons::paint(p, m_expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                             QRectF(width() - 28, (height() - 24) / 2.0, 24, 24), kMuted);
    }

private:
    bool m_expanded;
};

// Stands in for a missing onRefresh, so the indicator still has a task to await; it finishes at
// once.
QCoro::Task<void> nothingToReload() { co_return; }

QLabel* label(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    return infoLabel(text, style, name, parent);
}

} // namespace

// ---- ProfileHeaderWidget ----

ProfileHeaderWidget::ProfileHeaderWidget(MoreProfileData data, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("profileHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 10, 14);
    row->setSpacing(12);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("profileAvatarBox"));
    box->setFixedSize(kAvatarBox, kAvatarBox);
    box->setStyleSheet(QStringLiteral("#profileAvatarBox { background: #1F2937; border-radius: 12px; }"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    if (data.avatar) {
        // The factory is called once, here, and the box becomes the parent and owner of what it
        // returns. Without a factory, or when it returns null, the dark box stays empty.
        if (QWidget* avatar = data.avatar()) {
            avatar->setParent(box);
            boxLayout->addWidget(avatar, 0, Qt::AlignCenter);
        }
    }
    row->addWidget(box, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    // A name that is absent and one that is present but empty are treated alike: both show the
    // placeholder.
    const QString name = data.name && !data.name->isEmpty() ? *data.name : QStringLiteral("Username");
    auto* nameLabel = label(name, textStyleW700(kTitle, 17), QStringLiteral("profileName"), this);
    texts->addWidget(nameLabel);
    if (!data.roleLabel.isEmpty()) {
        auto* chip = label(data.roleLabel, textStyleW500(QColor(0x4B, 0x55, 0x63), 12), QStringLiteral("profileRoleChip"), this);
        chip->setStyleSheet(QStringLiteral("#profileRoleChip { background: #F3F4F6; border-radius: 8px; padding: 2px 10px; }"));
        texts->addWidget(chip, 0, Qt::AlignLeft);
    }
    row->addLayout(texts, 1);

    auto* edit = new QToolButton(this);
    edit->setObjectName(QStringLiteral("profileEditButton"));
    edit->setAccessibleName(QStringLiteral("Edit profile"));
    edit->setToolTip(QStringLiteral("Edit profile"));
    edit->setFixedSize(40, 40);
    edit->setAutoRaise(true);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; }"
                                       "QToolButton:hover, QToolButton:focus { background: #EEF2FF; }"));
    // The icon is grey when there is no onEdit, matching the button, which is disabled below. At
    // 20 px in a 40 px button, an offset of 10 centres it.
    auto* pen = new MaterialIconView(QStringLiteral("edit"), data.onEdit ? AppColors::color(AppColors::primaryColor) : QColor(0xBD, 0xBD, 0xBD), 20, edit);
    pen->move(10, 10);
    // The icon lies on top of the button; without this it would take the mouse events meant for
    // the button below it.
    pen->setAttribute(Qt::WA_TransparentForMouseEvents);
    edit->setEnabled(bool(data.onEdit));
    if (data.onEdit)
        connect(edit, &QToolButton::clicked, this, [onEdit = data.onEdit] { onEdit(); });
    row->addWidget(edit, 0, Qt::AlignVCenter);
}

void ProfileHeaderWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xEE, 0xEE, 0xF2), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// ---- GenericMoreScreen ----

GenericMoreScreen::GenericMoreScreen(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("genericMoreScreen"));
    _contactUsController = bx::screenController<ContactUsController>();
    // Fetches only when there is no contact data yet and no fetch is running, so opening the
    // screen again does not repeat the request. The controller goes in as a parameter, not a
    // capture: a coroutine keeps its parameters in its frame, while the captures of this temporary
    // lambda would die with it.
    if (!_contactUsController->contactUsData.peek() && !_contactUsController->isLoading.peek())
        bx::startDetached([](QPointer<ContactUsController> c) -> QCoro::Task<> {
            if (c)
                co_await c->fetchContactUsData();
        }(_contactUsController), QStringLiteral("fetch contact us"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CustomAppBar(m_props.title, {.showBackButton = false}, this));

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("moreColumn"));
    // The column paints its own background, and the palette below makes that white whatever the
    // theme's window colour is.
    column->setAutoFillBackground(true);
    QPalette white = column->palette();
    white.setColor(QPalette::Window, Qt::white);
    column->setPalette(white);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, kBottomSpace);
    layout->setSpacing(16);
    // The slots are made once and stay for the life of the screen; rebuilds touch their contents
    // only. They must exist before the helpline reaction and _rebuild at the end of the
    // constructor, which fill them.
    m_headerSlot = slot(QStringLiteral("moreHeaderSlot"), column);
    m_togglesSlot = slot(QStringLiteral("moreModeCards"), column);
    m_togglesSlot->layout()->setSpacing(10);

    m_searchRow = new QWidget(column);
    m_searchRow->setObjectName(QStringLiteral("moreSearchRow"));
    auto* searchLayout = new QHBoxLayout(m_searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(8);
    auto* refresh = new QToolButton(m_searchRow);
    refresh->setObjectName(QStringLiteral("moreRefreshButton"));
    refresh->setToolTip(QStringLiteral("Refresh (F5)"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setFixedSize(42, 42);
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"
                                          "QToolButton:hover, QToolButton:focus { border: 1px solid #3E3C98; }"));
    auto* refreshIcon = new MaterialIconView(QStringLiteral("refresh"), AppColors::color(AppColors::primaryColor), 20, refresh);
    refreshIcon->move(11, 11);
    refreshIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts without entries. _buildAllMenuItems passes them through setProps, and must pass
    // onSelected again each time because the props are replaced as a whole.
    m_search = new DashboardSearchBar({.onSelected = [this](const DashboardSearchItem& e) { _navigateToSearchResult(e); }}, m_searchRow);
    searchLayout->addWidget(refresh, 0);
    // This stretch is item 1 of the row and the search bar item 2. _buildAllMenuItems sets their
    // stretch factors by these indices, so a widget inserted before them means changing the
    // numbers there.
    searchLayout->addStretch(1);
    searchLayout->addWidget(m_search, 0);

    m_sectionsSlot = slot(QStringLiteral("moreSections"), column);
    m_sectionsSlot->layout()->setSpacing(8);
    m_helplineSlot = slot(QStringLiteral("moreHelplineSlot"), column);
    m_bottomSlot = slot(QStringLiteral("moreBottomSlot"), column);
    // This list fixes the order from top to bottom. The stretch after it takes up spare height, so
    // short content stays at the top.
    for (QWidget* w : {m_headerSlot, m_togglesSlot, m_searchRow, m_sectionsSlot, m_helplineSlot, m_bottomSlot})
        layout->addWidget(w);
    layout->addStretch(1);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("moreScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The column takes the viewport's width, which is what lets the grids reflow; the horizontal
    // scroll bar is therefore switched off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(column);
    if (m_props.scrollController)
        m_props.scrollController->attach(m_scroll);

    // The callback reads m_props when a refresh happens, not now, so an onRefresh brought by a
    // later setProps is the one that runs.
    m_indicator = new RefreshIndicator({.child = m_scroll, .onRefresh = [this] { return m_props.onRefresh ? m_props.onRefresh() : nothingToReload(); }},
                                       this);
    m_indicator->setObjectName(QStringLiteral("moreRefreshIndicator"));
    m_indicator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addWidget(ResponsiveHelper::wrapWithResponsiveContainer(m_indicator, this, QColor(Qt::white)), 1);
    // Hands the indicator to the owner through the pointer supplied in the props. setProps writes
    // it again, since new props may bring a different pointer.
    if (m_props.refreshIndicatorKey)
        *m_props.refreshIndicatorKey = m_indicator;

    // Shared by the button and the shortcut. Both go through the indicator's show() instead of
    // calling onRefresh directly, so the indicator is what starts the reload.
    const auto startRefresh = [self = QPointer<GenericMoreScreen>(this)] {
        if (self && self->m_indicator)
            bx::startDetached(self->m_indicator->show(), QStringLiteral("refresh more"));
    };
    connect(refresh, &QToolButton::clicked, this, startRefresh);
    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    // The shortcut works while the focus is on this screen or one of its children, so it does not
    // act for the rest of the window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, startRefresh);

    // Refills the helpline whenever the contact data changes. The bare read on the first line is
    // what ties the reaction to the data, because _buildOfficeHelpline reads it with peek;
    // removing it as a useless statement would stop the updates.
    m_helplineReaction = bx::obx(m_helplineSlot, [this] {
        _contactUsController->contactUsData();
        clearLayout(m_helplineSlot->layout());
        m_helplineSlot->layout()->addWidget(_buildOfficeHelpline());
    });
    // Comes last because it uses the slots, the search row and the search bar created above.
    _rebuild();
}

GenericMoreScreen::~GenericMoreScreen()
{
    // The reactions go first: their functions hold this screen and its grids, and must not run
    // while those are being torn down.
    m_helplineReaction.dispose();
    for (bx::Worker& w : m_sectionReactions)
        w.dispose();
    // The scroll controller comes from the owner and may outlive the screen, so it has to let go
    // of the scroll area.
    if (m_props.scrollController && m_scroll)
        m_props.scrollController->detach(m_scroll);
}

void GenericMoreScreen::setProps(Props props)
{
    // Must run before m_props is overwritten, as that is where the old controller is found. An
    // unchanged controller is left attached.
    if (m_props.scrollController != props.scrollController) {
        if (m_props.scrollController)
            m_props.scrollController->detach(m_scroll);
        if (props.scrollController)
            props.scrollController->attach(m_scroll);
    }
    m_props = std::move(props);
    if (m_props.refreshIndicatorKey)
        *m_props.refreshIndicatorKey = m_indicator;
    _rebuild();
}

// Refills the slots that depend on the props. The helpline slot is left alone, since its reaction
// looks after it. The header builder may be absent or return null, and the header slot is then
// left empty.
void GenericMoreScreen::_rebuild()
{
    clearLayout(m_headerSlot->layout());
    if (m_props.profileHeaderBuilder) {
        if (QWidget* header = m_props.profileHeaderBuilder())
            m_headerSlot->layout()->addWidget(header);
    }
    _buildAllMenuItems();
    clearLayout(m_bottomSlot->layout());
    m_bottomSlot->layout()->addWidget(_buildBottomSection());
}

// Redraws the part that depends on the menu: search entries, mode cards and sections. It runs from
// _rebuild and again after each click on a section header, so it starts by replacing what an
// earlier run left.
QWidget* GenericMoreScreen::_buildAllMenuItems()
{
    // The callback captures nothing, so it does not depend on this screen still existing when it
    // is called.
    const QList<MoreMenuSection> grouped = more_menu::groupSections(m_props.menuItems, [] {
        bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/multipleLogout")), QStringLiteral("open login devices"));
    });
    // The entries are taken from the grouped sections before any check of which are open, so
    // closing a section does not alter what is handed to the search.
    m_search->setProps({.items = more_menu::searchItems(grouped),
                        .onSelected = [this](const DashboardSearchItem& e) { _navigateToSearchResult(e); }});

    clearLayout(m_togglesSlot->layout());
    if (QWidget* toggles = _buildHeaderToggles())
        m_togglesSlot->layout()->addWidget(toggles);
    // A hidden widget is skipped by the layout, so without mode cards the column does not spend
    // its 16 px spacing on an empty slot.
    m_togglesSlot->setVisible(m_togglesSlot->layout()->count() > 0);

    const bool wide = ResponsiveHelper::isWebDesktop(this);
    // On a wide window the minimum and maximum are equal, which pins the width. Otherwise both
    // limits are lifted, as an earlier run may have set them.
    m_search->setMinimumWidth(wide ? kSearchWidth : 0);
    m_search->setMaximumWidth(wide ? kSearchWidth : QWIDGETSIZE_MAX);
    m_search->setSizePolicy(wide ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = static_cast<QHBoxLayout*>(m_searchRow->layout());
    // Wide: the empty stretch takes the spare width and pushes the search bar to the right.
    // Narrow: the stretch gets nothing and the search bar fills the row beside the refresh button.
    row->setStretch(1, wide ? 1 : 0);
    row->setStretch(2, wide ? 0 : 1);

    // The old reactions hold plain pointers to grids inside the sections about to be removed, so
    // they are disposed before the slot is cleared. Clearing the list keeps finished workers from
    // piling up with each redraw.
    for (bx::Worker& w : m_sectionReactions)
        w.dispose();
    m_sectionReactions.clear();
    clearLayout(m_sectionsSlot->layout());
    for (const MoreMenuSection& section : more_menu::inDrawingOrder(grouped))
        m_sectionsSlot->layout()->addWidget(_buildMenuSection(section));
    return m_sectionsSlot;
}

// Builds one section: a header, and below it a card of tiles if the section is open. The box has
// no parent until the caller adds it to the slot. The open state is kept by section name, so it
// survives redraws, and sections with equal names would share it.
QWidget* GenericMoreScreen::_buildMenuSection(const MoreMenuSection& section)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("moreSection"));
    box->setProperty("section", section.name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const bool expanded = isSectionExpanded(section.name);
    auto* header = new SectionHeader(section.name, expanded, box);
    layout->addWidget(header);
    // A copy for the click handler, which runs after the section passed in by reference is gone.
    const QString name = section.name;
    connect(header, &QAbstractButton::clicked, this, [this, name] {
        // Flips the answer of isSectionExpanded rather than the stored entry, so a section with no
        // entry yet also changes on its first click.
        _expandedSections[name] = !isSectionExpanded(name);
        const QPointer<GenericMoreScreen> self(this);
        // The header that was clicked goes with the redraw; redraw after its signal.
        QMetaObject::invokeMethod(this, [self] {
            if (self)
                self->_buildAllMenuItems();
        }, Qt::QueuedConnection);
    });
    // A closed section is the header alone; no tiles are made and no reaction is started for it.
    if (!expanded)
        return box;

    auto* card = new MoreCard(box);
    card->setObjectName(QStringLiteral("moreSectionCard"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(10, 12, 10, 12);
    auto* grid = new MenuGrid(kDesktopColumns, kNarrowColumns, card);
    cardLayout->addWidget(grid);
    layout->addWidget(card);

    // Copied because fill keeps the items and may run again long after this call returns.
    const QList<MoreMenuItem> items = section.items;
    // Set if some item has sub-items and an isExpanded flag to watch. Only then can the tiles
    // change without a redraw of the whole menu, so only then is a reaction needed.
    bool flagged = false;
    for (const MoreMenuItem& item : items)
        flagged = flagged || (!item.subItems.isEmpty() && item.isExpanded);
    // Makes the full list of tiles anew on each run. The sub-items of an open item follow directly
    // after it: A, B with b1 and b2, and C give A, B, b1, b2, C when B is open, and A, B, C when
    // it is closed.
    const auto fill = [this, grid, items] {
        QList<QWidget*> tiles;
        for (const MoreMenuItem& item : items) {
            tiles << _buildGridItem(item, false, [this, item] { _tapItem(item); });
            if (!item.subItems.isEmpty() && item.isExpanded && item.isExpanded->value()) {
                for (const MoreMenuItem& sub : item.subItems)
                    tiles << _buildGridItem(sub, true, [this, sub] { _tapItem(sub); });
            }
        }
        grid->setTiles(tiles);
    };
    // The reaction takes the place of the plain call to fill, and runs it again when one of the
    // isExpanded flags it read changes. It is kept in m_sectionReactions so that the next redraw
    // or the destructor can end it.
    if (flagged)
        m_sectionReactions.push_back(bx::obx(grid, fill));
    else
        fill();
    return box;
}

// The tile has no parent yet; MenuGrid::setTiles adopts it. A disabled item is only marked by a
// property here and still gets its onTap, so the refusal belongs in the handler passed in.
QWidget* GenericMoreScreen::_buildGridItem(const MoreMenuItem& item, bool isSubItem, std::function<void()> onTap)
{
    auto* tile = new MenuGridCard({.icon = item.icon,
                                   .imageAsset = item.imageAsset,
                                   .title = item.title,
                                   .onTap = std::move(onTap),
                                   .color = isSubItem ? std::optional<QColor>(QColor::fromRgba(kSubItemTint)) : std::nullopt});
    tile->setProperty("subItem", isSubItem);
    tile->setProperty("disabledEntry", item.isDisabled);
    return tile;
}

// The order of the checks matters: a disabled item does nothing, even if it has sub-items, and an
// item with sub-items opens the sheet, so its own onTap is not run from here.
void GenericMoreScreen::_tapItem(const MoreMenuItem& item)
{
    if (item.isDisabled)
        return;
    if (!item.subItems.isEmpty()) {
        _showSubItemsBottomSheet(item);
        return;
    }
    if (item.onTap)
        item.onTap();
}

// The item is taken by value because the builder and the coroutine may use it after the tapped
// tile has been replaced. The toggle is copied too, so the sheet shows its state at the time of
// the tap.
void GenericMoreScreen::_showSubItemsBottomSheet(MoreMenuItem item)
{
    const std::optional<CustomerModeToggle> toggle = m_props.customerModeToggle;
    const QPointer<GenericMoreScreen> self(this);
    auto builder = [self, item, toggle]() -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("moreSubItemsSheet"));
        sheet->setAttribute(Qt::WA_StyledBackground, true);
        sheet->setStyleSheet(QStringLiteral("#moreSubItemsSheet { background: white; border-top-left-radius: 20px; border-top-right-radius: 20px; }"));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(16, 10, 16, 20);
        layout->setSpacing(12);
        auto* handle = new QWidget(sheet);
        handle->setFixedSize(40, 4);
        handle->setStyleSheet(QStringLiteral("background: #D1D5DB; border-radius: 2px;"));
        layout->addWidget(handle, 0, Qt::AlignHCenter);
        layout->addWidget(label(item.title, textStyleW700(kTitle, 18), QStringLiteral("moreSheetTitle"), sheet));
        // The customer mode card is added by comparing the visible title, so renaming or
        // translating that menu entry would drop the card from its sheet.
        if (item.title == QLatin1String("Settings") && toggle && toggle->showToggle && self)
            layout->addWidget(self->_buildToggleCard(_getToggleTitle(toggle->description), toggle->description, toggle->value,
                                                     toggle->onToggle, std::nullopt, QStringLiteral("sheetCustomerModeCard")));
        if (!item.subItems.isEmpty() && self) {
            // Both column counts are 4, so the sheet has the same grid on wide and narrow windows.
            auto* grid = new MenuGrid(4, 4, sheet);
            QList<QWidget*> tiles;
            for (const MoreMenuItem& sub : item.subItems) {
                tiles << self->_buildGridItem(sub, false, [sheet, sub] {
                    // These tiles do not pass through _tapItem, so the disabled check is repeated
                    // here. A disabled tile leaves the sheet open; any other closes it first and
                    // then runs its action.
                    if (sub.isDisabled)
                        return;
                    AppDialogHelper::close(sheet);
                    if (sub.onTap)
                        sub.onTap();
                });
            }
            grid->setTiles(tiles);
            layout->addWidget(grid);
        }
        return sheet;
    };
    // The builder and the screen are parameters, so they live in the coroutine's frame while the
    // sheet is awaited. The screen is the sheet's parent, hence the check before it is used.
    bx::startDetached([](std::function<QWidget*()> b, QPointer<GenericMoreScreen> s) -> QCoro::Task<> {
        if (!s)
            co_return;
        co_await AppDialogHelper::showModalBottomSheet(std::move(b), s,
                                                       {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true, .topCornerRadius = 20});
    }(builder, self), QStringLiteral("sub-items sheet"));
}

// One card serves two looks, chosen by iconColor: with a colour it is white with an icon disc,
// without one it is pale violet with no disc. The card is returned without a parent and the
// caller's layout adopts it.
QWidget* GenericMoreScreen::_buildToggleCard(const QString& title, const QString& subtitle, bool value, std::function<void(bool)> onToggle,
                                             std::optional<QColor> iconColor, const QString& name)
{
    auto* card = new MoreCard(nullptr, iconColor ? QColor(Qt::white) : QColor(0xF3, 0xF0, 0xFF));
    card->setObjectName(name);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    if (iconColor) {
        auto* disc = new QWidget(card);
        disc->setObjectName(QStringLiteral("modeCardIcon"));
        disc->setProperty("iconColor", iconColor->name());
        disc->setFixedSize(40, 40);
        // The disc is the icon's colour at 15% opacity. HexArgb puts the alpha first, as style
        // sheets read it: 0.15 of 255 is 38, or hex 26, so #112233 becomes #26112233. A plain
        // name() would lose the alpha.
        QColor tint = *iconColor;
        tint.setAlphaF(0.15);
        disc->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;").arg(tint.name(QColor::HexArgb)));
        auto* icon = new MaterialIconView(QStringLiteral("business"), *iconColor, 22, disc);
        icon->move(9, 9);
        row->addWidget(disc, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(title, textStyleW700(kTitle, 15), QStringLiteral("modeCardTitle"), card));
    texts->addWidget(label(subtitle, textStyleW400(kMuted, 12), QStringLiteral("modeCardSubtitle"), card));
    row->addLayout(texts, 1);
    // An absent onToggle is passed on as an empty function, not wrapped in a lambda, so that the
    // switch can tell there is no handler.
    auto* sw = new CustomSwitch({.value = value, .onChanged = onToggle ? std::function<void(bool)>([onToggle](bool v) { onToggle(v); })
                                                                       : std::function<void(bool)>()},
                                card);
    sw->setObjectName(QStringLiteral("modeCardSwitch"));
    sw->setAccessibleName(title);
    row->addWidget(sw, 0, Qt::AlignVCenter);
    return card;
}

QWidget* GenericMoreScreen::_buildHeaderToggles()
{
    const bool customer = m_props.customerModeToggle && m_props.customerModeToggle->showToggle;
    // With nothing to show it returns null, and the caller then hides the whole slot.
    if (!customer && m_props.businessModeToggles.isEmpty())
        return nullptr;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("moreModeCardList"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    if (customer) {
        const CustomerModeToggle& t = *m_props.customerModeToggle;
        layout->addWidget(_buildToggleCard(_getToggleTitle(t.description), t.description, t.value, t.onToggle, std::nullopt,
                                           QStringLiteral("customerModeCard")));
    }
    for (int i = 0; i < m_props.businessModeToggles.size(); ++i) {
        const BusinessModeToggleConfig& config = m_props.businessModeToggles[i];
        // Copied because config refers into m_props, which setProps replaces while the card may
        // still exist.
        auto onToggle = config.onToggle;
        // The switch is drawn off and the handler ignores the value it receives, always passing
        // true: the card is a way into a business mode, not a display of its state.
        layout->addWidget(_buildToggleCard(config.title, config.subtitle, false,
                                           [onToggle](bool) {
                                               if (onToggle)
                                                   onToggle(true);
                                           },
                                           QColor::fromRgba(kBusinessIconColors[i % 4]), QStringLiteral("businessModeCard")));
    }
    return box;
}

// Called from the helpline reaction after each change of the contact data. It always returns a
// widget, which the reaction adds without a check; with no helpline data that is an empty one of
// zero size.
QWidget* GenericMoreScreen::_buildOfficeHelpline()
{
    const std::optional<ContactUsListEntity> data = _contactUsController->contactUsData.peek();
    if (!data || !data->officeHelpline) {
        auto* none = new QWidget;
        none->setObjectName(QStringLiteral("moreHelplineNone"));
        none->setFixedSize(0, 0);
        return none;
    }
    // Refers into the local copy of the data, so it is valid only inside this function. The tap
    // handlers below therefore keep the screen pointer alone and work on the text passed to them.
    const ContactUsListOfficeHelpline& line = *data->officeHelpline;
    const auto present = [](const std::optional<QString>& v) { return v && !v->isEmpty(); };
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("moreHelpline"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(label(QStringLiteral("Helpline"), textStyleW700(kTitle, 16), QStringLiteral("helplineHeading"), box));
    auto* card = new MoreCard(box);
    card->setObjectName(QStringLiteral("helplineCard"));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(14, 8, 14, 8);
    rows->setSpacing(0);
    const QPointer<GenericMoreScreen> self(this);
    const auto row = [card](QWidget* icon, const QString& caption, const QString& value, std::function<void(const QString&)> onValueTap,
                            QWidget* trailing, const QString& name) {
        return ContactUsPage::helplineRow(icon, caption, value, std::move(onValueTap), trailing, name, card,
                                          {.verticalMargin = 8, .iconBox = 40, .valueName = QStringLiteral("helplineValue")});
    };
    // An empty string counts as absent, so its row is left out. These three flags also decide
    // where the dividers go.
    const bool phone = present(line.contactPhone);
    const bool whatsapp = present(line.whatsappNo);
    const bool hours = present(line.openingHours);
    if (phone)
        rows->addWidget(row(new MaterialIconView(QStringLiteral("phone"), AppColors::color(AppColors::primaryColor), 22),
                            QStringLiteral("Contact Phone"), *line.contactPhone,
                            [self](const QString& piece) { ContactUsPage::openContactLink(ContactUsController::dialLink(piece), self); },
                            nullptr, QStringLiteral("helplinePhoneRow")));
    // Dividers stand only between rows. With phone and hours but no WhatsApp number, this test
    // fails and the one before the hours row passes, giving one line; with all three rows there
    // are two.
    if (phone && whatsapp)
        rows->addWidget(infoDivider(card));
    if (whatsapp) {
        auto* image = new MaterialIconView(std::nullopt, QColor(), 24);
        image->setAssetIcon(QStringLiteral(":/assets/images/whatsapp.png"));
        // A number that already starts with a plus is shown as it is; any other gets the Indian
        // country code, so 12345 is shown as +91 12345.
        const QString shown = line.whatsappNo->startsWith(QLatin1Char('+')) ? *line.whatsappNo : QStringLiteral("+91 ") + *line.whatsappNo;
        rows->addWidget(row(image, QStringLiteral("Whatsapp No"), shown,
                            [self](const QString& piece) {
                                ContactUsPage::openContactLink(ContactUsController::helplineWhatsAppLink(piece), self);
                            },
                            nullptr, QStringLiteral("helplineWhatsAppRow")));
    }
    if (hours && (phone || whatsapp))
        rows->addWidget(infoDivider(card));
    if (hours) {
        auto* chip = new QLabel(QStringLiteral("\u25CF Open"));
        chip->setObjectName(QStringLiteral("helplineOpenChip"));
        textStyleW600(QColor(0x05, 0x96, 0x69), 12).applyTo(chip);
        chip->setStyleSheet(QStringLiteral("#helplineOpenChip { background: #ECFDF5; color: #059669; border-radius: 10px; padding: 3px 10px; }"));
        // The empty callback means the opening hours have no tap action, unlike the two numbers.
        rows->addWidget(row(new MaterialIconView(QStringLiteral("access_time"), AppColors::color(AppColors::primaryColor), 22),
                            QStringLiteral("Opening Hours"), *line.openingHours, {}, chip, QStringLiteral("helplineHoursRow")));
    }
    layout->addWidget(card);
    return box;
}

QWidget* GenericMoreScreen::_buildBottomSection()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("moreBottomSection"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(12);
    auto* logout = new QPushButton(QStringLiteral("Logout"), box);
    logout->setObjectName(QStringLiteral("moreLogoutButton"));
    logout->setCursor(Qt::PointingHandCursor);
    logout->setMinimumHeight(48);
    textStyleW600(QColor(Qt::white), 15).applyTo(logout);
    logout->setStyleSheet(QStringLiteral("QPushButton { background: #D32F2F; color: white; border: none; border-radius: 12px; }"
                                         "QPushButton:hover { background: #C62828; }"
                                         "QPushButton:focus { border: 2px solid #7F1D1D; }"));
    auto* icon = new MaterialIconView(QStringLiteral("logout"), QColor(Qt::white), 20, logout);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the 20 px icon at the button's minimum height: (48 - 20) / 2 = 14. A taller button
    // would need another offset.
    icon->move(16, 14);
    // The handler holds its own copy of the callback. setProps builds a new button, so a changed
    // onLogout takes effect with the new one.
    const auto onLogout = m_props.onLogout;
    connect(logout, &QPushButton::clicked, this, [onLogout] {
        if (onLogout)
            onLogout();
    });
    layout->addWidget(logout);
    auto* version = label(QStringLiteral("v") + m_props.appVersion, textStyleW500(kMuted, 12), QStringLiteral("moreVersion"), box);
    version->setStyleSheet(QStringLiteral("#moreVersion { border: 1px solid #D1D5DB; border-radius: 10px; padding: 2px 12px; }"));
    layout->addWidget(version, 0, Qt::AlignHCenter);
    return box;
}

// Runs the action stored in the entry and does not go through _tapItem, so what a pick does is
// settled where the search entries are made. An entry without an action does nothing.
void GenericMoreScreen::_navigateToSearchResult(const DashboardSearchItem& entry)
{
    if (entry.onTap)
        entry.onTap();
}
