/*
 * Builds a panel from the callbacks and bound flags in a Frame: a header with its buttons above a
 * stack of pages, of which one shows at a time. The constructor adds the pages in a fixed order
 * and an observer picks the index from hasItems and isLoading; bodyState() turns that index back
 * into a word. The refresh button, F5 and the close button only call the Frame's callbacks, so
 * loading and closing are up to the owner. The size is worked out from the host window and fixed
 * again on each show.
 */
#include "app/widget/screen/history/paged_side_panel.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_text_style.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

namespace {

// These are ARGB values whose top byte is the alpha. They go through QColor::fromRgba(), which
// keeps that byte, so a colour written without the leading FF would come out fully transparent.
constexpr QRgb kTitle = 0xFF0F172A;
constexpr QRgb kMuted = 0xFF64748B;
constexpr QRgb kBrand = 0xFF3E3C98;
constexpr QRgb kDivider = 0xFFE2E8F0;

QLabel* textLabel(const QString& text, QRgb color, qreal size, int weight, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // The style helper takes the weight before the size, the reverse of this function's own
    // parameters. Both are numbers, so a swap would still compile.
    getAppTextStyle(QColor::fromRgba(color), weight, size).applyTo(l);
    return l;
}

// Draws the icon at twice its size so it stays sharp on dense screens. With size 18 the pixmap has
// 36 x 36 pixels, but the device pixel ratio of 2 lets the painter go on working in an 18 x 18
// square.
QIcon iconOf(const QString& name, QRgb color, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    // A new QPixmap holds undefined pixels, so it has to be cleared before the glyph is painted
    // over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    MaterialIcons::paint(painter, name, QRectF(0, 0, size, size), QColor::fromRgba(color));
    return QIcon(pixmap);
}

QPushButton* headerButton(const QString& name, const QString& icon, const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setIcon(iconOf(icon, kBrand, 18));
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    // The placeholder is the side padding: 6 px for a button with only an icon, which keeps it
    // nearly square, and 12 px when there is text beside the icon.
    b->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #3E3C98; border: 1px solid #D4D3EC; border-radius: 8px;"
                                    " padding: 6px %1px; font-size: 13px; font-weight: 600; }"
                                    "QPushButton:hover { background: #F1F0FA; }"
                                    "QPushButton:focus { border: 2px solid #3E3C98; }")
                         .arg(text.isEmpty() ? 6 : 12));
    return b;
}

} // namespace

// The body reads m_frame throughout, because `frame` has been moved from. The list is given a
// parent inside the panel and is destroyed with it.
PagedSidePanel::PagedSidePanel(Frame frame, CardListView* list, QWidget* parent) : QFrame(parent), m_frame(std::move(frame)), m_list(list)
{
    setObjectName(QStringLiteral("pagedSidePanel"));
    // The panel can hold the focus itself, by click or Tab, so the F5 shortcut below also works
    // when no child has it.
    setFocusPolicy(Qt::StrongFocus);
    const QString radius = m_frame.desktop ? QStringLiteral("border-radius: 16px;")
                                           : QStringLiteral("border-top-left-radius: 16px; border-top-right-radius: 16px;");
    setStyleSheet(QStringLiteral("PagedSidePanel { background: white; %1 }").arg(radius));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    // The column header needs both the desktop flag and a builder. The builder must return a
    // widget, since the result is used at once.
    if (m_frame.desktop && m_frame.buildColumnHeader) {
        QWidget* header = m_frame.buildColumnHeader(this);
        header->setObjectName(QStringLiteral("columnHeader"));
        column->addWidget(header);
    }

    // Pages are found by index: the spinner is 0, the scrolling list 1 and the empty state 2. The
    // observer below and bodyState() rely on this order of the addWidget() calls.
    m_body = new QStackedWidget(this);
    m_body->setObjectName(QStringLiteral("panelBody"));
    auto* spinner = new ScrollToLoadSpinner(m_body);
    spinner->setObjectName(QStringLiteral("firstLoadSpinner"));
    m_body->addWidget(spinner);
    m_scroll = new ScrollController(this);
    m_list->setParent(m_body);
    m_list->setFrameShape(QFrame::NoFrame);
    m_wrapper = new SmoothScrollWrapper({.child = m_list,
                                         .scrollController = m_scroll,
                                         .onLoadMore = m_frame.onLoadMore,
                                         .isLoading = m_frame.isLoading,
                                         .isLoadingMore = m_frame.isLoadingMore},
                                        m_body);
    m_body->addWidget(m_wrapper);
    m_body->addWidget(buildEmpty());
    column->addWidget(m_body, 1);

    // Items win over loading, so a reload with rows present keeps the list on screen (1). Without
    // items, a running load shows the spinner (0) and a finished one the empty state (2). Both
    // flags are read before the choice, so each run reads both, whichever one decides.
    const auto state = [f = m_frame] {
        const bool items = f.hasItems.value();
        const bool loading = f.isLoading.value();
        return items ? 1 : loading ? 0 : 2;
    };
    bx::obx(m_body, [this, state] { m_body->setCurrentIndex(state()); });

    // No pull gesture on the desktop: F5 reloads page 1 wherever the focus is in the panel.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // This context limits the key to moments when the panel or one of its children has the focus,
    // so F5 elsewhere in the window is left alone.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] {
        if (m_frame.onRefresh)
            m_frame.onRefresh();
    });
}

PagedSidePanel::~PagedSidePanel() = default;

QString PagedSidePanel::bodyState() const
{
    // The cases mirror the order in which the constructor adds the pages; a page put in before
    // them would shift every answer.
    switch (m_body->currentIndex()) {
    case 0: return QStringLiteral("spinner");
    case 1: return QStringLiteral("list");
    default: return QStringLiteral("empty");
    }
}

// Runs before m_body exists, so it may use only the frame data and the panel itself as parent.
QWidget* PagedSidePanel::buildHeader()
{
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("panelHeader"));
    // The selector names this one frame. QLabel derives from QFrame, so a plain QFrame rule would
    // also draw the line under each label in the header.
    header->setStyleSheet(QStringLiteral("QFrame#panelHeader { border-bottom: 1px solid %1; }").arg(QColor::fromRgba(kDivider).name()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 16, 16, 16);
    row->setSpacing(12);
    row->addWidget(new MaterialIconView(m_frame.icon, QColor::fromRgba(kBrand), 24, header), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = textLabel(m_frame.title, kTitle, 18, 700, header);
    title->setObjectName(QStringLiteral("panelTitle"));
    texts->addWidget(title);
    auto* subtitleRow = new QHBoxLayout;
    subtitleRow->setSpacing(8);
    auto* subtitle = textLabel(m_frame.subtitle, kMuted, 13, 500, header);
    subtitle->setObjectName(QStringLiteral("panelSubtitle"));
    subtitleRow->addWidget(subtitle);
    if (m_frame.desktop) {
        auto* active = textLabel(QStringLiteral("Active"), 0xFF047857, 11, 600, header);
        active->setObjectName(QStringLiteral("activeBadge"));
        active->setStyleSheet(QStringLiteral("QLabel { background: #ECFDF5; border: 1px solid #A7F3D0; border-radius: 9px; padding: 1px 8px; }"));
        subtitleRow->addWidget(active);
    }
    subtitleRow->addStretch(1);
    texts->addLayout(subtitleRow);
    // The stretch of 1 gives the texts all spare width and so pushes the buttons to the right
    // edge.
    row->addLayout(texts, 1);

    // No pull gesture on the desktop: the refresh button and F5 reload page 1.
    auto* refresh = headerButton(QStringLiteral("refreshButton"), QStringLiteral("refresh"), QString(), QStringLiteral("Refresh (F5)"), header);
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (m_frame.onRefresh)
            m_frame.onRefresh();
    });
    row->addWidget(refresh, 0, Qt::AlignTop);
    // On the desktop the button spells out its text and needs no tooltip; on narrow windows it is
    // just the icon, and the tooltip carries the word.
    QPushButton* close = m_frame.desktop ? headerButton(QStringLiteral("closeButton"), QStringLiteral("close"), QStringLiteral("Close"), QString(), header)
                                         : headerButton(QStringLiteral("closeButton"), QStringLiteral("close"), QString(), QStringLiteral("Close"), header);
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_frame.onClose)
            m_frame.onClose();
    });
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// Needs m_body as the parent, so the constructor calls it only after creating the stack.
QWidget* PagedSidePanel::buildEmpty()
{
    auto* empty = new QWidget(m_body);
    empty->setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 48, 24, 48);
    column->setSpacing(8);
    // One part of the spare height goes above the content and two parts below, which places it
    // higher than the middle: 300 spare pixels split into 100 and 200.
    column->addStretch(1);
    auto* icon = new MaterialIconView(m_frame.emptyIcon, QColor::fromRgba(0xFF94A3B8), 56, empty);
    if (m_frame.emptyIconInCircle) {
        auto* circle = new QFrame(empty);
        circle->setObjectName(QStringLiteral("emptyCircle"));
        circle->setFixedSize(96, 96);
        // A radius of 48 is half of the fixed 96, which turns the square frame into a circle;
        // change both together.
        circle->setStyleSheet(QStringLiteral("QFrame#emptyCircle { background: #F1F5F9; border-radius: 48px; }"));
        auto* inside = new QVBoxLayout(circle);
        // Adding the icon to this layout moves it from the empty page into the circle.
        inside->addWidget(icon, 0, Qt::AlignCenter);
        column->addWidget(circle, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(icon, 0, Qt::AlignHCenter);
    }
    auto* title = textLabel(m_frame.emptyTitle, kTitle, 16, 700, empty);
    title->setObjectName(QStringLiteral("emptyTitle"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* text = textLabel(m_frame.emptyText, kMuted, 13, 400, empty);
    text->setObjectName(QStringLiteral("emptyText"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return empty;
}

// A panel that is its own window has no host to measure, so a default area stands in. With
// desktopWidth 1000 that area is 1048 x 844, which gives 1000 x 717; the narrow default gives 390
// x 717. On the desktop at least 48 pixels of the host's width stay free, so a host 800 wide gives
// 752.
QSize PagedSidePanel::sizeHint() const
{
    const QWidget* host = window() && window() != this ? window() : nullptr;
    const QSize area = host ? host->size() : QSize(m_frame.desktop ? m_frame.desktopWidth + 48 : 390, 844);
    const int height = int(area.height() * 0.85);
    const int width = m_frame.desktop ? std::min(m_frame.desktopWidth, area.width() - 48) : area.width();
    return {width, height};
}

void PagedSidePanel::fitWindow() { setFixedSize(sizeHint()); }

// Sizing waits for the show event because the panel can be built without a parent and learn its
// window only later.
void PagedSidePanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    fitWindow();
}
