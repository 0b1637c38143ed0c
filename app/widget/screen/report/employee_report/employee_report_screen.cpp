/*
 * Shows a per-employee report with summary cards and charts, a wide table or a list of cards, a
 * filter, and a detail dialog or bottom sheet. The constructor binds the controller's observable
 * state into one set of layout properties, so searching, paging, refreshing and filtering go to
 * the controller and the layout follows its values. Filter chips work on label lists kept in the
 * controller: opening a filter seeds them from the applied id and type, and applying turns them
 * back into id and type before the load starts. Row taps, Detail buttons and action menus all end
 * in one function that picks dialog or sheet by screen width. Callbacks hold guarded pointers,
 * since tasks and popups may outlive the screen.
 */
#include "app/widget/screen/report/employee_report/employee_report_screen.h"

#include "app/web/route_screens.h"
#include "app/core/date_preset_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/core/round2.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/report/controllers/employee_report_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Row = EmployeeReportData;

// The constant exists for its initialiser, which registers the route during static initialisation,
// before any code in main runs. The route's arguments are ignored.
const bool kEmployeeReportScreen = AppPages::registerScreen(QStringLiteral("/employeeReport"), [](const QVariantMap&) { return new EmployeeReportScreen; });

// These are ARGB values with full alpha, read through QColor::fromRgba. Some style sheets below
// repeat the same colours as literal text, for example #3E3C98 for kPrimary, so a change here has
// to be carried over there.
constexpr QRgb kPrimary = 0xFF3E3C98;
constexpr QRgb kBlue = 0xFF3B82F6;
constexpr QRgb kGreen = 0xFF10B981;
constexpr QRgb kRed = 0xFFEF4444;
constexpr QRgb kOrange = 0xFFF97316;
constexpr QRgb kTeal = 0xFF0D9488;
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kPurple = 0xFF8B5CF6;
constexpr QRgb kIndigo = 0xFF6366F1;
constexpr QRgb kGrey = 0xFF64748B;
constexpr QRgb kInk = 0xFF1E293B;
constexpr QRgb kBorder = 0xFFE5E7EB;
constexpr Qt::Alignment kCenter = Qt::AlignHCenter;

// Null, empty and whitespace-only values all become a dash. The trim serves the test alone: a
// value that passes is returned with its own spaces.
QString orDash(const std::optional<QString>& value)
{
    return value && !value->trimmed().isEmpty() ? *value : QStringLiteral("-");
}

// A missing number reads as 0, so the screen shows no difference between "not delivered" and a
// real zero.
QString count(const std::optional<qint64>& value)
{
    return QString::number(value.value_or(0));
}

// Rounds first and then prints with two fixed decimals, so 1500 reaches the currency formatter as
// "1500.00" and a missing amount as "0.00". Fixed notation keeps large sums from turning into
// exponent form.
QString money(const std::optional<double>& amount)
{
    return CurrencyHelper::formatAmountWithCurrency(QString::number(bx::round2(amount.value_or(0.0)), 'f', 2));
}

// The shortest decimal form with at least one decimal: 1500.0, 0.3.
QString plainDecimal(double value)
{
    // QString::number writes in the C locale, so the decimal separator is a point whatever the
    // user's locale, and the search for '.' below can rely on it.
    QString out = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // The shortest form of a whole number has no point: 1500 comes out as "1500" and gets ".0"
    // added, while 0.3 already has one and stays as it is.
    if (!out.contains(QLatin1Char('.')))
        out += QStringLiteral(".0");
    return out;
}

// The number and its text come from the same optional, so a missing count gives 0 and "0"
// together.
ChartItem countItem(const QString& label, QRgb color, const std::optional<qint64>& value)
{
    return {.label = label, .value = double(value.value_or(0)), .color = QColor::fromRgba(color), .displayValue = count(value)};
}

// Unlike money(), this neither rounds nor pads to two decimals: 1500 is passed to the formatter as
// "1500.0", not "1500.00". The chart text can therefore differ from the summary card for the same
// amount.
ChartItem moneyItem(const QString& label, QRgb color, const std::optional<double>& value)
{
    const double amount = value.value_or(0.0);
    return {.label = label, .value = amount, .color = QColor::fromRgba(color), .displayValue = CurrencyHelper::formatAmountWithCurrency(plainDecimal(amount))};
}

// The object name is more than a styling hook: EmployeeReportCard::text() finds labels by it. The
// style string ends with a semicolon so that callers can append further declarations.
QLabel* label(const QString& name, QRgb color, qreal size, int weight, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // name() gives the colour as #rrggbb without alpha, which loses nothing here because the
    // palette is fully opaque.
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                         .arg(QColor::fromRgba(color).name())
                         .arg(size)
                         .arg(weight));
    return l;
}

// Puts a small grey caption above a value label made by the caller. Adding the value to this
// layout moves it from its first parent to the box, so it is then a grandchild of the card and
// only a recursive search finds it.
QWidget* block(const QString& title, QLabel* value, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(label(QStringLiteral("blockTitle"), kGrey, 11, 500, box));
    // The caption was the first item added, so item 0 is that label and the cast holds. This line
    // has to run against that order: inserting something above the caption would break it.
    static_cast<QLabel*>(column->itemAt(0)->widget())->setText(title);
    column->addWidget(value);
    return box;
}

} // namespace

// ---- EmployeeReportCard ----

EmployeeReportCard::EmployeeReportCard(QWidget* parent) : QWidget(parent)
{
    // Builds the fixed frame of the card once, with empty labels; setRow() supplies the texts. The
    // order from top to bottom is name and job, contact, a rule, counts, amounts, and last
    // activity with the Detail button.
    setObjectName(QStringLiteral("employeeReportCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 10);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    m_name = label(QStringLiteral("employeeName"), kInk, 14, 700, this);
    // With the Ignored policy the text's own width no longer counts, so a long name cannot force
    // the card wider than its list. The stretch of 1 then gives the name whatever the job title
    // leaves over.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_job = label(QStringLiteral("jobTitle"), kPrimary, 11, 600, this);
    // Of two declarations for one property in the same block the later wins, so this tint replaces
    // the transparent background set by label(). 62, 60, 152 is kPrimary in decimal, at a tenth of
    // its opacity.
    m_job->setStyleSheet(m_job->styleSheet() + QStringLiteral("background: rgba(62,60,152,0.10); border-radius: 6px; padding: 2px 8px;"));
    top->addWidget(m_name, 1);
    top->addWidget(m_job);
    column->addLayout(top);
    m_contact = label(QStringLiteral("contact"), kGrey, 12, 400, this);
    m_contact->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(m_contact);
    auto* rule = new QFrame(this);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
    column->addWidget(rule);
    auto* counts = new QHBoxLayout;
    m_attendance = label(QStringLiteral("attendance"), kInk, 12, 600, this);
    m_jobs = label(QStringLiteral("jobs"), kInk, 12, 600, this);
    for (QLabel* l : {m_attendance, m_jobs})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Equal stretch factors, together with the Ignored policy of the two value labels, split the
    // line in halves however long either text is.
    counts->addWidget(block(QStringLiteral("Attendance"), m_attendance, this), 1);
    counts->addWidget(block(QStringLiteral("Jobs"), m_jobs, this), 1);
    column->addLayout(counts);
    auto* amounts = new QHBoxLayout;
    m_collection = label(QStringLiteral("collection"), kPurple, 13, 700, this);
    m_commission = label(QStringLiteral("commission"), kIndigo, 13, 700, this);
    // Delivery stands among the amounts but is a plain number: setRow() fills it through count(),
    // not money().
    m_delivery = label(QStringLiteral("delivery"), kTeal, 13, 700, this);
    amounts->addWidget(block(QStringLiteral("Collection"), m_collection, this), 1);
    amounts->addWidget(block(QStringLiteral("Commission"), m_commission, this), 1);
    amounts->addWidget(block(QStringLiteral("Delivery"), m_delivery, this), 1);
    column->addLayout(amounts);
    auto* bottom = new QHBoxLayout;
    m_lastActivity = label(QStringLiteral("lastActivity"), kGrey, 11, 400, this);
    m_lastActivity->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_detail = new QPushButton(QStringLiteral("Detail"), this);
    // EmployeeReportScreen::buildCards() compares the clicked child's name with this string.
    // Rename both together, or the button stops opening the detail.
    m_detail->setObjectName(QStringLiteral("detailButton"));
    m_detail->setCursor(Qt::PointingHandCursor);
    m_detail->setStyleSheet(QStringLiteral("QPushButton { color: #3E3C98; font-weight: 600; font-size: 12px; border: none; background: transparent; padding: 4px 6px; }"));
    bottom->addWidget(m_lastActivity, 1);
    bottom->addWidget(m_detail);
    column->addLayout(bottom);
}

// Overwrites every row-dependent text on each call, so a card can be given one row after another
// without leftovers. A label added to the card must be set here too, with a fallback for missing
// values.
void EmployeeReportCard::setRow(const Row& row, bool focused)
{
    m_focused = focused;
    m_name->setText(orDash(row.employeeName));
    m_job->setText(orDash(row.jobTitle));
    m_contact->setText(orDash(row.mobile) + QStringLiteral("  •  ") + orDash(row.email));
    // Missing parts still print, so the line keeps its shape: 20 present, 2 absent and no half-day
    // value give "P: 20  A: 2  H: 0".
    m_attendance->setText(QStringLiteral("P: %1  A: %2  H: %3").arg(count(row.presentDays), count(row.absentDays), count(row.halfDays)));
    m_jobs->setText(QStringLiteral("Tot: %1  Comp: %2  Pend: %3").arg(count(row.totalJobs), count(row.completedJobs), count(row.pendingJobs)));
    m_collection->setText(money(row.totalCollection));
    m_commission->setText(money(row.commissionAmount));
    m_delivery->setText(count(row.deliveryCount));
    m_lastActivity->setText(QStringLiteral("Last Activity: ") + orDash(row.lastActivityDate));
    // The focus border is drawn in paintEvent() from m_focused, which no label knows about.
    // Without this call a change of focus alone might not repaint the card.
    update();
}

// Looks up a shown text by object name, labels first and buttons second, through all levels, since
// the values in blocks are not direct children. An unknown name gives a null string. "blockTitle"
// is shared by several captions, so it yields just one of them.
QString EmployeeReportCard::text(const QString& part) const
{
    if (auto* l = findChild<QLabel*>(part))
        return l->text();
    if (auto* b = findChild<QPushButton*>(part))
        return b->text();
    return QString();
}

void EmployeeReportCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A one-pixel pen is centred on its path, so the half-pixel inset puts the line on whole
    // pixels inside the widget instead of smearing it over two and cutting it at the edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // The fill goes first; drawn after the outline it would cover the inner half of the border.
    p.fillPath(path, Qt::white);
    p.setPen(QPen(QColor::fromRgba(m_focused ? kPrimary : kBorder), m_focused ? 2 : 1));
    p.drawPath(path);
}

// ---- EmployeeDetailView ----

EmployeeDetailView::EmployeeDetailView(const Row& row, const QString& action, bool wide, QWidget* parent)
    : QWidget(parent), m_rows(EmployeeReportScreen::_buildDetailRowsByAction(row, action))
{
    // The rows are already chosen in the initialiser list by _buildDetailRowsByAction(), so the
    // body below only lays out label and value pairs. The wide flag selects between a fixed-width
    // dialog with scrolling rows and a bottom sheet with wrapping rows.
    setObjectName(QStringLiteral("employeeDetailView"));
    // A QWidget subclass does not paint its style sheet background by itself; this attribute makes
    // it do so. Without it the white rounded panel would be missing.
    setAttribute(Qt::WA_StyledBackground);
    // The dialog floats and is rounded on all four corners, while the sheet is rounded at the top
    // only. The radius of 16 matches the topCornerRadius passed in _showDetailModal().
    setStyleSheet(wide ? QStringLiteral("#employeeDetailView { background: white; border-radius: 16px; }")
                       : QStringLiteral("#employeeDetailView { background: white; border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
    if (wide)
        setFixedWidth(500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    m_head = label(QStringLiteral("detailHead"), kInk, 16, 700, this);
    m_head->setText(orDash(row.employeeName) + QStringLiteral(" - ") + action);
    m_head->setWordWrap(true);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("detailCloseIcon"));
    close->setText(QStringLiteral("✕"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; color: #64748B; font-size: 16px; background: transparent; }"));
    head->addWidget(m_head, 1);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);
    auto* rule = new QFrame(this);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
    column->addWidget(rule);

    // Created without a parent on purpose of the two branches below: either the column layout or
    // the scroll area takes ownership when the body is added.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("detailRows"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#detailRows { background: white; }"));
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    // The loop index is the grid row for both cells, which keeps each label beside its value even
    // when a wrapped value makes the row taller.
    for (int i = 0; i < m_rows.size(); ++i) {
        auto* name = label(QStringLiteral("detailLabel"), kGrey, 13, 400, body);
        name->setText(m_rows[i].first);
        // The dialog has room for a line; on a phone a long value wraps instead of being cut.
        QLabel* value = wide ? new ElidedLabel(m_rows[i].second, body) : new QLabel(m_rows[i].second, body);
        value->setObjectName(QStringLiteral("detailValue"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setWordWrap(!wide);
        // Lets a long value shrink to the width of its column and wrap there, instead of pushing
        // the sheet wider than the phone.
        if (!wide)
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        value->setStyleSheet(QStringLiteral("color: #1E293B; font-size: 13px; font-weight: 700;"));
        // In the dialog a long value may be elided, and the tooltip is where its full text can
        // still be read.
        value->setToolTip(m_rows[i].second);
        grid->addWidget(name, i, 0);
        grid->addWidget(value, i, 1);
    }
    // The label column keeps its natural width and the value column takes all the remaining space.
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    // The sheet of a phone takes the height it needs; the dialog scrolls its rows.
    if (!wide) {
        column->addWidget(body, 1);
    } else {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area takes ownership of the body here. The grid is already filled at this
        // point, which the size hint used a few lines below depends on.
        scroll->setWidget(body);
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        scroll->viewport()->setAutoFillBackground(false);
        // Asks for enough height to show all rows, up to a cap: a body hint of 200 gives 204,
        // while 500 would give 504 and is held at 360, after which the rows scroll. The 4 extra
        // pixels are slack against a needless scroll bar.
        scroll->setMinimumHeight(qMin(body->sizeHint().height() + 4, 360));
        column->addWidget(scroll, 1);
    }

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("detailCloseButton"));
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setMinimumHeight(42);
    closeButton->setStyleSheet(QStringLiteral("QPushButton { background: #3E3C98; color: white; border: none; border-radius: 10px; font-weight: 600; font-size: 14px; }"
                                              "QPushButton:focus { border: 2px solid #1E1B6B; }"));
    column->addWidget(closeButton);
    // The cross and the Close button share one handler, so both take the same way out through the
    // dialog helper. The guarded pointer turns a call after the view has gone into a no-op.
    const QPointer<EmployeeDetailView> self(this);
    const auto shut = [self] {
        if (self)
            AppDialogHelper::close(self);
    };
    connect(close, &QToolButton::clicked, this, shut);
    connect(closeButton, &QPushButton::clicked, this, shut);
}

QString EmployeeDetailView::headText() const
{
    return m_head->text();
}

// ---- EmployeeReportScreen ----

EmployeeReportScreen::EmployeeReportScreen(QWidget* parent) : QWidget(parent)
{
    // Wires the controller to the shared report layout and then queues a reload. It issues no load
    // itself while the widgets are being built.
    setObjectName(QStringLiteral("employeeReportScreen"));
    // The route's binding registered it; a controller of an earlier visit keeps its filters.
    m_controller = bx::screenController<EmployeeReportController>(EmployeeReportController::kTag);
    // The raw pointer serves the bindings made right here; callbacks that run later use the
    // guarded pair below, because neither the controller nor the screen is sure to exist by then.
    auto* c = m_controller;
    const QPointer<EmployeeReportController> alive(c);
    const QPointer<EmployeeReportScreen> self(this);
    // The model pulls its rows from the controller and gets an empty list once the controller has
    // gone. Rows count as the same entry when id and name both match, so changed figures do not
    // turn an employee into a different row. The screen owns the model as its parent.
    auto* model = new bx::RxListModel<Row>([alive] { return alive ? alive->rows() : QList<Row>(); },
                                           {.sameRow = [](const Row& a, const Row& b) { return a.employeeId == b.employeeId && a.employeeName == b.employeeName; }},
                                           this);
    m_model = model;
    BookReportLayout::Props props{
         .title = QStringLiteral("Employee Report"),
         .owner = c,
         .searchText = {c, c->searchText},
         .onSearch = [alive](const QString& value) {
             // Passes the text on as typed; the search state itself lives in the controller, from
             // which searchText is bound back.
             if (alive)
                 alive->onSearchChanged(value);
         },
         .showFilter = true,
         .filterActive = bx::Bound<bool>::of(c, [](EmployeeReportController* c) { return filterActive(*c); }),
         .onFilterTap = [self] {
             if (self)
                 self->_onFilterTap();
         },
         .isLoading = {c, c->isLoading},
         .isLoadingMore = {c, c->isLoadingMore},
         .isEmpty = bx::Bound<bool>::of(c, [](EmployeeReportController* c) { return c->rows().isEmpty(); }),
         .hasMore = {c, c->hasMore},
         .narrowFiltered = bx::Bound<bool>::of(c, [](EmployeeReportController* c) { return !c->searchText().isEmpty(); }),
         .emptyTitle = QStringLiteral("No Employee Report Found"),
         .narrowEmptyTitle = QStringLiteral("No Employee Report Data"),
         .narrowFilteredText = QStringLiteral("No records matching your search"),
         .wideFilteredText = QStringLiteral("No employee records matching your search"),
         .onLoadMore = [alive] {
             // loadMore() returns a task, and starting it detached lets this plain callback return
             // at once. The text names the task.
             if (alive)
                 bx::startDetached(alive->loadMore(), QStringLiteral("employee report next page"));
         },
         .onRefresh = [alive]() { return alive ? alive->forceRefreshOnOpen() : bx::finishedTask(); },
         .buildHeader = [alive](bool wide) -> QWidget* {
             // The header gets a function rather than a finished state, so the summary can be
             // computed again later from the controller's current data. With the controller gone
             // it yields a default state.
             return new ReportSummaryHeader(alive.data(), [alive, wide] { return alive ? _buildSummaryCardsSection(*alive, wide) : SummaryHeaderState(); }, wide);
         },
         .buildTable = [self, model]() -> QWidget* {
             // The table shares the model with the card list, so both layouts show the same rows
             // in the same order.
             auto* table = new GenericWebTable<Row>({.items = model,
                                                     .columns = _getWebColumns(self),
                                                     .onRowTap = [self](const Row& row) {
                                                         if (self)
                                                             self->_showDetailModal(row, QStringLiteral("View Detail"));
                                                     },
                                                     .minWidth = 1500});
             table->setObjectName(QStringLiteral("reportTable"));
             return table;
         },
         .buildCards = [self]() { return self->buildCards(); },
         .buildSidePanel = [self]() { return self->buildPanel(); },
         .sidePanelShown = {c, c->showFilterPanel},
         .onCloseSidePanel = [alive] {
             // The panel has no closed state of its own; it follows this flag, which is also what
             // _onFilterTap() toggles.
             if (alive)
                 alive->showFilterPanel.set(false);
         }};
    // Has to come before the next line, which moves props away: anything bound afterwards would
    // not reach the layout.
    report_kit::bindPeriod(props, c, QStringLiteral("employee report"));
    m_frame = BookReportLayout::fillScreen(this, std::move(props));
    // Escape shuts an open filter panel: the book report layout's own key (onCloseSidePanel).
    // After the first frame: reloads only a controller whose start-up load has ended.
    QMetaObject::invokeMethod(
        this,
        [alive] {
            // The call is queued with the screen as its context, so it is dropped if the screen is
            // destroyed before the event loop gets to it. The check covers the controller, whose
            // lifetime is separate.
            if (alive)
                bx::startDetached(alive->forceRefreshOnOpen(), QStringLiteral("employee report opened"));
        },
        Qt::QueuedConnection);
}

bool EmployeeReportScreen::filterActive(const EmployeeReportController& c)
{
    // Tells whether a filter is set, leaving out the search text. An empty type or id means no
    // restriction. For an employee user the selected id does not count: with id "7" and nothing
    // else set, the result is true for other users and false for an employee user.
    return c.startDate().has_value() || !c.selectedType().isEmpty() || (!c.isEmployeeUser() && !c.selectedEmployeeId().isEmpty());
}

CardListView* EmployeeReportScreen::buildCards()
{
    // m_model is stored under a more general type, so this cast must name exactly the row model
    // created in the constructor.
    auto* model = static_cast<bx::RxListModel<Row>*>(m_model);
    auto* list = new CardListView({.sidePadding = 0, .topPadding = 4, .bottomPadding = 16, .spacing = 10});
    list->setObjectName(QStringLiteral("reportCards"));
    // The callback is the link between model and card: it passes each row and its focus state to
    // setRow().
    list->showRows(model, new EmployeeReportCard, [](EmployeeReportCard* card, const Row& row, bool focused) { card->setRow(row, focused); });
    const QPointer<EmployeeReportScreen> self(this);
    const auto open = [self, model](int row) {
        // The index is checked against the current row count, since the rows may have changed
        // since the card was drawn. The model is a child of the screen, so testing self first also
        // protects the access to the model.
        if (self && row >= 0 && row < model->rowCount())
            self->_showDetailModal(model->at(row), QStringLiteral("View Detail"));
    };
    connect(list, &CardListView::rowActivated, list, open);
    // Child clicks are reported by object name, and just the Detail button is acted on. It ends in
    // the same function as activating the whole card.
    connect(list, &CardListView::cardChildClicked, list, [open](int row, const QString& name) {
        if (name == QLatin1String("detailButton"))
            open(row);
    });
    return list;
}

QWidget* EmployeeReportScreen::buildPanel()
{
    // The sheet inside is built anew whenever the panel shows, the employee list arrives or a
    // load ends: it always opens on the applied filters, never on chips tapped and not applied.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("employeeFilterHolder"));
    holder->setFixedWidth(GenericFilterSheet::kInlineWidth);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* c = m_controller;
    const QPointer<EmployeeReportScreen> self(this);
    const QPointer<QWidget> box(holder);
    // Packs three facts into one number so that a change in any of them is a change of the whole:
    // 1 for shown, 2 for loading, 4 for each employee. Shown, idle and 3 employees give 13; the
    // same while loading gives 15.
    bx::Bound<int>::of(c, [](EmployeeReportController* c) {
        return (c->showFilterPanel() ? 1 : 0) + (c->isLoading() ? 2 : 0) + 4 * int(c->employeeDropdownList().size());
    }).follow(holder, [self, box](int state) {
        // Fills only when the panel is shown and no load runs. 13 has bit 1 set and bit 2 clear,
        // so the sheet is built; 15 has both set and leaves the existing sheet alone until the
        // load ends.
        if (self && box && (state & 1) && !(state & 2))
            self->fillPanel(box);
    });
    return holder;
}

// Replaces the sheet in the holder with a new one seeded from the applied filters. Tapped chips
// that were not applied are lost here, so call it only when that is wanted.
void EmployeeReportScreen::fillPanel(QWidget* holder)
{
    auto* c = m_controller;
    const QPointer<EmployeeReportController> alive(c);
    const QPointer<EmployeeReportScreen> self(this);
    // Taking the old sheet out of the layout and hiding it makes room at once. deleteLater()
    // postpones the destruction to the event loop, so a rebuild set off from a signal of that same
    // sheet does not destroy it in the middle of its own call.
    for (auto* old : holder->findChildren<GenericFilterSheet*>(QString(), Qt::FindDirectChildrenOnly)) {
        holder->layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    // Building the tabs also resets the controller's chip selections, so this happens before the
    // sheet that displays them exists.
    GenericFilterSheet::Props sheet{.title = QStringLiteral("Filter Employee Report"),
                                    .tabs = _getFilterTabs(),
                                    .onApply = [self] {
                                        if (self)
                                            self->_onApplyFilters();
                                    },
                                    .onReset = [alive] {
                                        if (alive)
                                            alive->clearFilters();
                                    },
                                    .showDateFilter = true,
                                    .isInline = true,
                                    .onClose = [alive] {
                                        if (alive)
                                            alive->showFilterPanel.set(false);
                                    }};
    // Adds the period to the sheet's properties and must run before they are moved into the new
    // sheet.
    report_kit::bindPeriod(sheet, c, QStringLiteral("employee report"));
    auto* panel = new GenericFilterSheet(std::move(sheet), holder);
    panel->setObjectName(QStringLiteral("employeeFilterPanel"));
    panel->setFixedWidth(GenericFilterSheet::kInlineWidth);
    panel->setAttribute(Qt::WA_StyledBackground);
    // Appends to the sheet's own style instead of replacing it. The id selector limits the border
    // to the panel itself, so its children do not inherit a frame.
    panel->setStyleSheet(panel->styleSheet() + QStringLiteral("#employeeFilterPanel { background: white; border: 1px solid #E8ECF0; border-radius: 8px; }"));
    holder->layout()->addWidget(panel);
    panel->setVisible(true);
    // Enter inside the panel applies what it shows, as its Apply button does.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // Qt treats Return and the keypad's Enter as two keys, hence one shortcut for each. The
        // context limits them to focus inside the panel, so Enter in the search field does not
        // apply filters. As children of the panel they go away with it.
        auto* apply = new QShortcut(key, panel, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        const QPointer<GenericFilterSheet> sheet(panel);
        connect(apply, &QShortcut::activated, panel, [sheet] {
            // Clicking the button instead of calling _onApplyFilters() keeps one path for mouse
            // and keyboard, and a disabled button ignores the click.
            if (sheet && sheet->applyButton())
                sheet->applyButton()->click();
        });
    }
}

// Besides returning the tabs this writes to the controller: the chip selections are overwritten
// with the labels of the applied filters. Call it just before showing a sheet, not as a harmless
// getter.
std::vector<GenericFilterTab> EmployeeReportScreen::_getFilterTabs()
{
    auto* c = m_controller;
    std::vector<GenericFilterTab> tabs;
    const QList<QVariantMap> employees = c->employeeDropdownList.peek();
    // Employee users get no employee choice, and neither does anyone while the list is empty. In
    // both cases selectedEmployeeNames is left untouched.
    if (!c->isEmployeeUser.peek() && !employees.isEmpty()) {
        // This label stays in place when the applied id is not in the list. With id "7" applied
        // and entries 4 "A" and 7 "B", the loop replaces it with "B".
        QString chosen = EmployeeReportController::kAllEmployees;
        QStringList names;
        bool found = false;
        for (const QVariantMap& e : employees) {
            names.append(e.value(QStringLiteral("name")).toString());
            // The flag makes the first matching id win while the loop still runs to the end,
            // because names has to collect every option.
            if (!found && e.value(QStringLiteral("id")).toString() == c->selectedEmployeeId.peek()) {
                chosen = e.value(QStringLiteral("name")).toString();
                found = true;
            }
        }
        c->selectedEmployeeNames.set({chosen});
        tabs.push_back({.label = QStringLiteral("Employee"),
                        .options = names,
                        .selectedOptions = {c, c->selectedEmployeeNames},
                        .selectionType = FilterSelectionType::chip,
                        .isMultiSelect = false});
    }
    // The controller keeps the type as a value while the chips show labels. This converts value to
    // label, and _onApplyFilters() converts back with typeValueFor().
    c->selectedTypeLabels.set({EmployeeReportController::typeLabelFor(c->selectedType.peek())});
    tabs.push_back({.label = QStringLiteral("Type Filter"),
                    .options = EmployeeReportController::typeLabels(),
                    .selectedOptions = {c, c->selectedTypeLabels},
                    .selectionType = FilterSelectionType::chip,
                    .isMultiSelect = false});
    return tabs;
}

void EmployeeReportScreen::_onFilterTap()
{
    auto* c = m_controller;
    // On a wide screen the button toggles the side panel, whose content is built by the binding in
    // buildPanel(). Otherwise the same filter opens as a sheet, with the same tabs and the same
    // apply and reset actions.
    if (ResponsiveHelper::isWebDesktop(this)) {
        c->showFilterPanel.set(!c->showFilterPanel.peek());
        return;
    }
    const QPointer<EmployeeReportController> alive(c);
    const QPointer<EmployeeReportScreen> self(this);
    FilterSheetShowOptions options{.showDateFilter = true};
    // The period goes into the options before they are moved into show().
    report_kit::bindPeriod(options, c, QStringLiteral("employee report"));
    // The sheet stays open long after this function returns, which is why it runs as a detached
    // task and why its callbacks check their pointers first.
    bx::startDetached(GenericFilterSheet::show(
                          this,
                          [self] {
                              if (self)
                                  self->_onApplyFilters();
                          },
                          [alive] {
                              if (alive)
                                  alive->clearFilters();
                          },
                          _getFilterTabs(), QStringLiteral("Filter Employee Report"), std::move(options)),
                      QStringLiteral("employee report filter"));
}

// Turns the selected chip labels into the id and type that the controller loads by, then starts
// the load. It serves the side panel and the sheet alike.
void EmployeeReportScreen::_onApplyFilters()
{
    auto* c = m_controller;
    // For an employee user the id is not touched, matching the missing employee tab in
    // _getFilterTabs().
    if (!c->isEmployeeUser.peek()) {
        const QStringList names = c->selectedEmployeeNames.peek();
        const QString name = names.isEmpty() ? EmployeeReportController::kAllEmployees : names.first();
        // Stays empty when no entry has the chosen name, and filterActive() reads an empty id as
        // no employee filter.
        QString id;
        // With two employees of one name the first in list order wins.
        for (const QVariantMap& e : c->employeeDropdownList.peek()) {
            if (e.value(QStringLiteral("name")).toString() == name) {
                id = e.value(QStringLiteral("id")).toString();
                break;
            }
        }
        c->selectedEmployeeId.set(id);
    }
    const QStringList labels = c->selectedTypeLabels.peek();
    // No selected chip counts as "All". The text has to be a label that typeValueFor() knows.
    c->selectedType.set(EmployeeReportController::typeValueFor(labels.isEmpty() ? QStringLiteral("All") : labels.first()));
    // Comes last so that the load starts with the new id and the new type both in place.
    bx::startDetached(c->fetchReport(true), QStringLiteral("employee report filters"));
}

// The columns use the same helpers as the cards, so missing values look alike in both layouts. The
// screen pointer is needed by the Actions column alone; the other cells depend on nothing but
// their row.
QList<WebTableColumn<EmployeeReportData>> EmployeeReportScreen::_getWebColumns(QPointer<EmployeeReportScreen> screen)
{
    return {
        {.title = QStringLiteral("Employee Name"), .flex = 16, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.employeeName), kInk, QFont::Bold); }},
        {.title = QStringLiteral("Mobile"), .flex = 12, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.mobile), kGrey); }},
        {.title = QStringLiteral("Email"), .flex = 14, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.email), kGrey); }},
        {.title = QStringLiteral("Job Title"), .flex = 12, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.jobTitle), kPrimary); }},
        {.title = QStringLiteral("Present"), .flex = 8, .textAlign = kCenter, .cellBuilder = [](const Row& r) { return reportTextCell(count(r.presentDays), kGreen, QFont::Normal, kCenter); }},
        {.title = QStringLiteral("Absent"), .flex = 8, .textAlign = kCenter, .cellBuilder = [](const Row& r) { return reportTextCell(count(r.absentDays), kRed, QFont::Normal, kCenter); }},
        {.title = QStringLiteral("Half Days"), .flex = 8, .textAlign = kCenter, .cellBuilder = [](const Row& r) { return reportTextCell(count(r.halfDays), kOrange, QFont::Normal, kCenter); }},
        {.title = QStringLiteral("Total Jobs"), .flex = 9, .textAlign = kCenter, .cellBuilder = [](const Row& r) { return reportTextCell(count(r.totalJobs), kInk, QFont::Normal, kCenter); }},
        {.title = QStringLiteral("Completed"), .flex = 9, .textAlign = kCenter, .cellBuilder = [](const Row& r) { return reportTextCell(count(r.completedJobs), kTeal, QFont::Normal, kCenter); }},
        {.title = QStringLiteral("Pending"), .flex = 8, .textAlign = kCenter, .cellBuilder = [](const Row& r) { return reportTextCell(count(r.pendingJobs), kAmber, QFont::Normal, kCenter); }},
        {.title = QStringLiteral("Collection"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) { return reportTextCell(money(r.totalCollection), kPurple, QFont::DemiBold, Qt::AlignRight); }},
        {.title = QStringLiteral("Commission"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) { return reportTextCell(money(r.commissionAmount), kIndigo, QFont::DemiBold, Qt::AlignRight); }},
        {.title = QStringLiteral("Delivery"), .flex = 8, .textAlign = kCenter, .cellBuilder = [](const Row& r) { return reportTextCell(count(r.deliveryCount), kInk, QFont::Normal, kCenter); }},
        {.title = QStringLiteral("Last Activity"), .flex = 12, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.lastActivityDate), kGrey); }},
        {.title = QStringLiteral("Actions"), .flex = 10, .textAlign = kCenter, .cellBuilder = [screen](const Row& r) -> QWidget* {
             QList<GenericActionItem> items;
             // Each label is also the key for the detail view: it travels through
             // _showDetailModal() to _buildDetailRowsByAction(), which compares the text exactly.
             // A label changed here but not there falls back to the full list of rows.
             const QList<std::pair<QString, QString>> actions{{QStringLiteral("View Detail"), QStringLiteral("visibility")},
                                                              {QStringLiteral("Attendance Detail"), QStringLiteral("event_available")},
                                                              {QStringLiteral("Work Detail"), QStringLiteral("work_outline")},
                                                              {QStringLiteral("Payment Detail"), QStringLiteral("payments")},
                                                              {QStringLiteral("Commission Detail"), QStringLiteral("percent")}};
             for (const auto& [action, icon] : actions)
                 items.append({.label = action, .value = action, .icon = icon, .color = QColor::fromRgba(kPrimary), .onTap = [screen, r, action] {
                                   if (screen)
                                       screen->_showDetailModal(r, action);
                               }});
             auto* menu = new GenericActionMenu({.customItems = items});
             menu->setObjectName(QStringLiteral("genericActionMenu"));
             auto* holder = new QWidget;
             auto* line = new QHBoxLayout(holder);
             line->setContentsMargins(0, 0, 0, 0);
             // Equal stretches on both sides keep the menu centred in its cell at its natural
             // width.
             line->addStretch(1);
             line->addWidget(menu);
             line->addStretch(1);
             return holder;
         }},
    };
}

// Computes the whole header from the controller's current data and keeps nothing between calls.
// The wide flag affects chart heights and bar widths only, not the figures.
SummaryHeaderState EmployeeReportScreen::_buildSummaryCardsSection(const EmployeeReportController& c, bool wide)
{
    SummaryHeaderState state;
    const std::optional<EmployeeReportSummary>& summary = c.summary();
    // Rows alone are enough to show the header. With neither a summary nor rows it returns early,
    // leaving the stats and charts unset.
    state.shown = summary.has_value() || !c.rows().isEmpty();
    if (!state.shown)
        return state;
    // When rows exist without a summary, a default one stands in, and its empty fields are shown
    // as zero by count() and money().
    const EmployeeReportSummary s = summary.value_or(EmployeeReportSummary{});
    // The trailing true is given for the six counts and left out for the two money figures; keep
    // to that split when adding a card.
    state.stats = {{QColor::fromRgba(kBlue), QStringLiteral("groups"), QStringLiteral("Total Employees"), count(s.totalEmployee), true},
                   {QColor::fromRgba(kGreen), QStringLiteral("check_circle"), QStringLiteral("Present"), count(s.present), true},
                   {QColor::fromRgba(kRed), QStringLiteral("cancel"), QStringLiteral("Absent"), count(s.absent), true},
                   {QColor::fromRgba(kOrange), QStringLiteral("work"), QStringLiteral("Total Jobs"), count(s.totalJob), true},
                   {QColor::fromRgba(kTeal), QStringLiteral("task_alt"), QStringLiteral("Completed Jobs"), count(s.completedJob), true},
                   {QColor::fromRgba(kAmber), QStringLiteral("pending_actions"), QStringLiteral("Pending Jobs"), count(s.pendingJob), true},
                   {QColor::fromRgba(kPurple), QStringLiteral("account_balance_wallet"), QStringLiteral("Total Collection"), money(s.totalCollection)},
                   {QColor::fromRgba(kIndigo), QStringLiteral("percent"), QStringLiteral("Total Commission"), money(s.totalCommission)}};
    // On a wide screen all three charts are 270 high, so they line up; on a narrow one each has
    // its own height. The centre of the donut shows the total number of employees from the
    // summary, which is not computed from the two segments around it.
    state.charts = {{.title = QStringLiteral("Attendance Overview"),
                     .subtitle = QStringLiteral("Present vs Absent ratio"),
                     .donut = true,
                     .items = {countItem(QStringLiteral("Present"), kGreen, s.present), countItem(QStringLiteral("Absent"), kRed, s.absent)},
                     .centerTitle = QStringLiteral("Employees"),
                     .centerValue = count(s.totalEmployee),
                     .height = wide ? 270 : 280},
                    {.title = QStringLiteral("Job Completion Status"),
                     .subtitle = QStringLiteral("Assigned jobs progress"),
                     .items = {countItem(QStringLiteral("Completed"), kTeal, s.completedJob), countItem(QStringLiteral("Pending"), kAmber, s.pendingJob),
                               countItem(QStringLiteral("Total Jobs"), kBlue, s.totalJob)},
                     .maxBarWidth = wide ? 32.0 : 26.0,
                     .height = wide ? 270 : 250},
                    {.title = QStringLiteral("Collection vs Commission"),
                     .subtitle = QStringLiteral("Revenue generated"),
                     .items = {moneyItem(QStringLiteral("Collection"), kPurple, s.totalCollection), moneyItem(QStringLiteral("Commission"), kIndigo, s.totalCommission)},
                     .maxBarWidth = wide ? 36.0 : 28.0,
                     .moneyAxis = true,
                     .height = wide ? 270 : 250}};
    return state;
}

// Missing parts are written as 0: 20 present, 2 absent and no half-day value give "20 Present / 2
// Absent / 0 Half Day".
QString EmployeeReportScreen::attendanceText(const Row& row)
{
    return QStringLiteral("%1 Present / %2 Absent / %3 Half Day").arg(count(row.presentDays), count(row.absentDays), count(row.halfDays));
}

// Frames a group that depends on the action between fixed rows: job title and mobile first, last
// activity last. "Work Detail" gives five rows, namely those three plus jobs and deliveries.
QList<std::pair<QString, QString>> EmployeeReportScreen::_buildDetailRowsByAction(const Row& row, const QString& action)
{
    const std::pair<QString, QString> email{QStringLiteral("Email"), orDash(row.email)};
    const std::pair<QString, QString> attendance{QStringLiteral("Attendance (P / A / H)"), attendanceText(row)};
    const std::pair<QString, QString> jobs{QStringLiteral("Jobs (Total / Comp / Pend)"),
                                           QStringLiteral("%1 Total / %2 Completed / %3 Pending").arg(count(row.totalJobs), count(row.completedJobs), count(row.pendingJobs))};
    const std::pair<QString, QString> deliveries{QStringLiteral("Deliveries"), count(row.deliveryCount)};
    const std::pair<QString, QString> collection{QStringLiteral("Total Collection"), money(row.totalCollection)};
    const std::pair<QString, QString> commission{QStringLiteral("Commission Amount"), money(row.commissionAmount)};
    QList<std::pair<QString, QString>> rows{{QStringLiteral("Job Title"), orDash(row.jobTitle)}, {QStringLiteral("Mobile"), orDash(row.mobile)}};
    // The comparison is exact and case-sensitive. "View Detail" has no branch of its own and takes
    // the final else, as any unknown action does, which yields all nine rows.
    if (action == QLatin1String("Attendance Detail"))
        rows << email << attendance;
    else if (action == QLatin1String("Work Detail"))
        rows << jobs << deliveries;
    else if (action == QLatin1String("Payment Detail"))
        rows << collection << commission;
    else if (action == QLatin1String("Commission Detail"))
        rows << commission << collection;
    else
        rows << email << attendance << jobs << collection << commission << deliveries;
    rows.append({QStringLiteral("Last Activity Date"), orDash(row.lastActivityDate)});
    return rows;
}

// The single way into the detail view, used by table rows, cards and the action menu. The width is
// checked at each call, so a resized window gets the form that suits it.
void EmployeeReportScreen::_showDetailModal(const Row& row, const QString& action)
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    if (wide) {
        // Row and action are captured by value: the builder belongs to a detached task and must
        // not rely on references that end with this call.
        bx::startDetached(AppDialogHelper::showDialog([row, action] { return new EmployeeDetailView(row, action, true); }, this),
                          QStringLiteral("employee detail"));
        return;
    }
    // The transparent sheet background leaves the painting to the view, so its rounded top corners
    // are not filled in by a square behind them.
    bx::startDetached(AppDialogHelper::showModalBottomSheet([row, action] { return new EmployeeDetailView(row, action, false); }, this,
                                                            {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true, .topCornerRadius = 16}),
                      QStringLiteral("employee detail"));
}
