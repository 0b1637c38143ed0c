/*
 * Builds a list card whose content comes entirely from the callbacks in its source, in one of
 * three layouts chosen by the window width. Construction, a new source, a width that crosses a
 * layout limit and a change of loading state all end in rebuild(), which throws the old frame away
 * and builds another. Action buttons start detached tasks; the slower ones pass through guarded(),
 * which marks them as loading and blocks a second start. Hover and focus do not rebuild: they only
 * fade the fill of the existing frame. The list_card helpers at the top supply the labels, boxes
 * and wrapping button strip used in building.
 */
#include "app/widget/cards/jobsheet/all_custom_card.h"

#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/cards/jobsheet/all_custom_card_parts.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/widget/cards/jobsheet/list_card_marks.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/screen/generic_home_state.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QDate>
#include <QGraphicsOpacityEffect>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>

using namespace list_card;

// ---- shared pieces

namespace list_card {

QWidget* text(const QString& text, const AppTextStyle& style, int maxLines, const QString& name)
{
    auto* label = new LineClampLabel(text, style, maxLines);
    // Takes the width its column gives it, however long the text.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Without this flag the layout would take the height of the size hint and ignore how many
    // lines the text needs at its real width.
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// Unlike text(), this label keeps QLabel's own size policy, so its text counts towards the width
// the layout gives it.
QLabel* plain(const QString& text, const AppTextStyle& style, const QString& name)
{
    auto* label = new QLabel(text);
    style.applyTo(label);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

WrappingActionStrip::WrappingActionStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("actionStrip"));
    // As tall as its lines at the width it gets.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The strip has no layout: buttons get their places in resizeEvent, and a reparented widget stays
// hidden until its parent is shown. Add the buttons before the strip is shown, as
// buildActionStrip() does.
void WrappingActionStrip::addButton(QWidget* button)
{
    button->setParent(this);
    m_buttons.append(button);
    updateGeometry();
}

// A line of n buttons has only n - 1 gaps, so one gap is added to the width before dividing. If a
// button were 32 wide and the gap 8, a width of 112 would give 120 / 40 = 3. The minimum of 1
// keeps the callers from dividing by zero on a very narrow strip.
int WrappingActionStrip::perLine(int width) const
{
    return std::max(1, (width + kSpacing) / (AllCustomCardState::kButtonSize + kSpacing));
}

int WrappingActionStrip::heightForWidth(int width) const
{
    // An empty strip still takes the height of one button, the same as its size hints say.
    if (m_buttons.isEmpty())
        return AllCustomCardState::kButtonSize;
    // Rounds up: 7 buttons at 3 per line give (7 + 2) / 3 = 3 lines.
    const int lines = int((m_buttons.size() + perLine(width) - 1) / perLine(width));
    return lines * AllCustomCardState::kButtonSize + (lines - 1) * kSpacing;
}

// Asks for the width of all buttons on one line, while minimumSizeHint() accepts a single button.
// Between the two the layout may squeeze the strip, and heightForWidth() then supplies the extra
// lines.
QSize WrappingActionStrip::sizeHint() const
{
    const int n = int(m_buttons.size());
    return {n > 0 ? n * (AllCustomCardState::kButtonSize + kSpacing) - kSpacing : 0, AllCustomCardState::kButtonSize};
}

QSize WrappingActionStrip::minimumSizeHint() const
{
    return {m_buttons.isEmpty() ? 0 : AllCustomCardState::kButtonSize, AllCustomCardState::kButtonSize};
}

void WrappingActionStrip::resizeEvent(QResizeEvent*)
{
    const int n = perLine(width());
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int x = int(i % n) * (AllCustomCardState::kButtonSize + kSpacing);
        const int y = int(i / n) * (AllCustomCardState::kButtonSize + kSpacing);
        m_buttons.at(i)->setGeometry(x, y, AllCustomCardState::kButtonSize, AllCustomCardState::kButtonSize);
    }
}

QHBoxLayout* row(int spacing)
{
    auto* r = new QHBoxLayout;
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    return r;
}

QVBoxLayout* column(int spacing)
{
    auto* col = new QVBoxLayout;
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    return col;
}

QWidget* icon(const QString& name, const QColor& color, qreal size)
{
    return new MaterialIconView(name, color, size);
}

CardBox::CardBox(QColor fill, QColor border, qreal radius, const QString& name) : m_fill(fill), m_border(border), m_radius(radius)
{
    setObjectName(name);
    // The box never grows past the size hint of its content, so a chip stays as wide as its text
    // in a wide column.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void CardBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_border, 1));
    p.setBrush(m_fill);
    // Half a pixel inwards, so that the 1 pixel outline covers whole pixels and is not cut at the
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A radius beyond half the height is cut down to a pill shape: a widget 24 high has a box of
    // 23, so at most 11.5 is used.
    const qreal r = qMin(m_radius, box.height() / 2);
    p.drawRoundedRect(box, r, r);
}

} // namespace list_card

// ---- UpcomingExpiryEntry

UpcomingExpiryEntry::UpcomingExpiryEntry(QString type, QString date, QString days)
    : type(std::move(type)), date(std::move(date)), days(std::move(days))
{
}

// Missing keys become empty strings, since an invalid QVariant converts to one.
UpcomingExpiryEntry::UpcomingExpiryEntry(const QVariantMap& map)
    : type(map.value(QStringLiteral("type")).toString()), date(map.value(QStringLiteral("date")).toString()),
      days(map.value(QStringLiteral("days")).toString())
{
}

// Absent fields become empty strings; an entry without a date is then skipped by earliestExpiry().
UpcomingExpiryEntry::UpcomingExpiryEntry(const GarageShopCustomerEmployeeReminderJobCardListDataUpcomingExpiryStatus& record)
    : type(record.type.value_or(QString())), date(record.date.value_or(QString())), days(record.days.value_or(QString()))
{
}

// ---- Frame

class AllCustomCardState::Frame::Dashes : public QWidget {
public:
    // The dashes are a child widget and not part of the frame's own painting, because a widget's
    // children are drawn over what it paints itself. Being transparent to the mouse, the overlay
    // lets clicks through to the buttons below it.
    Dashes(DashedBorderPainter painter, QWidget* parent) : QWidget(parent), m_painter(std::move(painter))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("dashedBorder"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_painter.paint(p, size());
    }

private:
    DashedBorderPainter m_painter;
};

AllCustomCardState::Frame::Frame(Look look, QWidget* parent) : QWidget(parent), m_look(std::move(look)), m_shown(m_look.fill)
{
    setObjectName(QStringLiteral("allCustomCardFrame"));
    if (m_look.dashed)
        m_dashes = new Dashes(*m_look.dashed, this);
}

// Fades the fill from the colour now on screen to the new one, while the selection bar switches at
// once. The duration counts only in the call that creates the animation; later calls reuse that
// animation.
void AllCustomCardState::Frame::animateTo(const QColor& fill, bool selectionBar, int ms)
{
    m_look.selectionBar = selectionBar;
    // A fade already heading for this colour goes on undisturbed instead of starting over; its
    // next step repaints the frame, and with it a changed selection bar.
    if (fill == m_to && m_animation && m_animation->isRunning())
        return;
    // Starts from the shown colour and not from the last target, so a pointer that leaves in
    // mid-fade causes no jump.
    m_from = m_shown;
    m_to = fill;
    if (!m_animation) {
        m_animation = new ClockAnimation(ms, [this](qreal t) {
            // Each channel moves in a straight line, alpha included: from 1.0 to 0.0 it stands at
            // 0.75 when t is 0.25.
            m_shown = QColor::fromRgbF(m_from.redF() + (m_to.redF() - m_from.redF()) * float(t),
                                       m_from.greenF() + (m_to.greenF() - m_from.greenF()) * float(t),
                                       m_from.blueF() + (m_to.blueF() - m_from.blueF()) * float(t),
                                       m_from.alphaF() + (m_to.alphaF() - m_from.alphaF()) * float(t));
            update();
        }, this);
    }
    m_animation->start();
    update();
}

void AllCustomCardState::Frame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_dashes) {
        m_dashes->setGeometry(rect());
        // Widgets added to the frame after the overlay would otherwise lie on top of the dashes.
        m_dashes->raise();
    }
}

void AllCustomCardState::Frame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(m_look.border ? QPen(*m_look.border, 1) : Qt::NoPen);
    p.setBrush(m_shown);
    if (m_look.radius > 0)
        p.drawRoundedRect(box, m_look.radius, m_look.radius);
    else
        p.fillRect(rect(), m_shown);
    // Painted after the fill, which would otherwise cover the bar and the bottom rule.
    if (m_look.selectionBar)
        p.fillRect(QRect(0, 0, 3, height()), c(AppColors::listRowSelectionBorder));
    if (m_look.bottomRule)
        p.fillRect(QRect(0, height() - 1, width(), 1), c(AppColors::webTableRule));
    if (m_dashes)
        m_dashes->raise();
}

// ---- AllCustomCardState

AllCustomCardState::AllCustomCardState(Source source, AllCustomCardOptions options, QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_options(std::move(options))
{
    setObjectName(QStringLiteral("allCustomCard"));
    setAttribute(Qt::WA_Hover);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    // Has to be set before rebuild(), because the status and employee builders are handed _status.
    _status = m_source.getStatus ? m_source.getStatus() : QString();
    new WindowWidthWatcher(this, [this] { onWindowWidth(); });
    rebuild();
}

AllCustomCardState::~AllCustomCardState() = default;

// Gives an existing card new data without replacing the widget. The card's own _status survives
// only when the item is the same and the source reports the same status as before; a different
// item or a changed status takes the new value.
void AllCustomCardState::setSource(Source source, AllCustomCardOptions options, bool sameItem)
{
    // Must be read before m_source is replaced below, or both statuses would come from the new
    // source.
    const QString oldStatus = m_source.getStatus ? m_source.getStatus() : QString();
    const QString newStatus = source.getStatus ? source.getStatus() : QString();
    m_source = std::move(source);
    m_options = std::move(options);
    if (!(sameItem && oldStatus == newStatus))
        _status = newStatus;
    rebuild();
}

AllCustomCardState::Layout AllCustomCardState::layoutForWidth(qreal windowWidth)
{
    if (!ResponsiveHelper::isWebDesktopForWidth(windowWidth))
        return Layout::Narrow;
    // A window exactly kTableRowFrom wide already gets the table row.
    return windowWidth < kTableRowFrom ? Layout::Compact : Layout::TableRow;
}

void AllCustomCardState::onWindowWidth()
{
    // Resizing within one layout's range rebuilds nothing.
    if (layoutForWidth(ResponsiveHelper::windowWidth(this)) != m_layout)
        rebuild();
}

// Replaces the whole frame, so a pointer to a widget inside the old one must not be kept across
// this call. Loading flags, status and callbacks live in the card itself and are read afresh by
// the builders.
void AllCustomCardState::rebuild()
{
    m_layout = layoutForWidth(ResponsiveHelper::windowWidth(this));
    if (m_frame) {
        // Rebuilds can start inside a click on one of the frame's buttons.
        m_frame->hide();
        m_frame->deleteLater();
        m_frame = nullptr;
    }
    QWidget* built = nullptr;
    switch (m_layout) {
    case Layout::Narrow: built = buildNarrow(); break;
    case Layout::Compact: built = _buildWebCompactCard(); break;
    case Layout::TableRow: built = _buildWebTableRow(); break;
    }
    // The cast is unchecked: each of the three builders has to return a Frame.
    m_frame = static_cast<Frame*>(built);
    const bool tappable = bool(m_source.onTap);
    // A table row takes the hand cursor and keyboard focus even without a tap callback, since it
    // also shows hover and focus in its fill.
    setCursor(tappable || m_layout == Layout::TableRow ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_layout == Layout::TableRow || tappable ? Qt::StrongFocus : Qt::NoFocus);
    // Cards are set apart by a gap of 12 below each; table rows touch one another.
    m_outer->setContentsMargins(0, 0, 0, m_layout == Layout::TableRow ? 0 : 12);
    m_outer->addWidget(m_frame);
}

bool AllCustomCardState::isDraft() const { return m_source.getDraftTag && m_source.getDraftTag() == QStringLiteral("draft"); }

// Only a single trailing zero goes: "1500.0" becomes "1500", while "1500.00" and "1500.50" stay as
// they are.
QString AllCustomCardState::cutTrailingPointZero(const QString& amount)
{
    return amount.endsWith(QLatin1String(".0")) ? amount.chopped(2) : amount;
}

AllCustomCardState::Text AllCustomCardState::amountText() const
{
    const Text amount = call(m_source.getBillAmount);
    // A missing amount stays missing and does not turn into an empty text or a zero.
    if (!amount)
        return std::nullopt;
    return cutTrailingPointZero(*amount);
}

QWidget* AllCustomCardState::_buildCustomStatusChip(const QString& status) { return new CustomStatusChip(status); }

// Content built by the source wins over everything else, then the dropdown, then a plain chip. The
// dropdown is given the card's own _status and not the argument. The result is null for an empty
// status without either builder, so callers must check it.
QWidget* AllCustomCardState::_buildStatusDropdownOrChip(const QString& status)
{
    if (m_source.buildRightSideContent)
        return m_source.buildRightSideContent();
    if (!m_source.buildStatusDropdown)
        return status.isEmpty() ? nullptr : _buildCustomStatusChip(status);
    return m_source.buildStatusDropdown(_status, m_source.getId ? m_source.getId() : QString());
}

QWidget* AllCustomCardState::buildEmployeeSelector()
{
    return m_source.buildEmployeeDropdown ? m_source.buildEmployeeDropdown(_status) : nullptr;
}

// A name starting with ':' is a Qt resource path and becomes a scaled image; any other is passed
// on as an icon name. The loading and disabled states are fixed when the button is made, so
// changing them takes a rebuild.
ActionIconButton* AllCustomCardState::_buildActionButton(const QColor& color, std::function<void()> tap, const QString& iconOrAsset,
                                                         qreal assetInset, bool isDisabled, bool isLoading, const QString& name)
{
    QWidget* child = nullptr;
    if (iconOrAsset.startsWith(QLatin1Char(':'))) {
        auto* image = new QLabel;
        // The inset is taken off both sides: an inset of 6 makes the image 12 smaller than the
        // button.
        const int side = qRound(kButtonSize - 2 * assetInset);
        const qreal dpr = devicePixelRatioF();
        // Every row's card builds the same few buttons: each image is scaled once.
        const QString key = QStringLiteral("allCustomCardButton:%1:%2:%3").arg(iconOrAsset).arg(side).arg(dpr);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            // Scaled to device pixels and then marked with the ratio, so it stays sharp: a side of
            // 20 at a ratio of 2 is scaled to fit 40 pixels and drawn within 20. The ratio is part
            // of the cache key because the same image needs other pixels on another screen.
            pixmap = QPixmap(iconOrAsset).scaled(QSize(side, side) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            pixmap.setDevicePixelRatio(dpr);
            QPixmapCache::insert(key, pixmap);
        }
        image->setPixmap(pixmap);
        image->setFixedSize(side, side);
        // Lets the click through to the button around the image.
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        // An image has no single colour to make paler, so it is faded as a whole; an icon gets
        // about the same effect from an alpha of 128 out of 255.
        if (isDisabled) {
            auto* fade = new QGraphicsOpacityEffect(image);
            fade->setOpacity(0.5);
            image->setGraphicsEffect(fade);
        }
        child = image;
    } else {
        auto* view = new MaterialIconView(iconOrAsset, isDisabled ? QColor(color.red(), color.green(), color.blue(), 128) : color, kButtonIconSize);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        child = view;
    }
    auto* button = new ActionIconButton({.child = child, .color = color, .onTap = std::move(tap), .size = kButtonSize,
                                         .iconSize = kButtonIconSize, .isLoading = isLoading, .isDisabled = isDisabled});
    button->setObjectName(name);
    return button;
}

void AllCustomCardState::startAction(QCoro::Task<> task, const char* what)
{
    bx::startDetached(std::move(task), QString::fromLatin1(what));
}

// Adds a button for each callback the source or the options supply, and the order of the calls
// here is the order on screen. The call and WhatsApp buttons are still shown without a mobile
// number, but disabled.
QWidget* AllCustomCardState::buildActionStrip()
{
    auto* strip = new WrappingActionStrip;
    const Text mobile = call(m_source.getOwnerMobileNumber);
    const bool noMobile = !hasText(mobile);
    auto add = [&](ActionIconButton* button) { strip->addButton(button); };
    const auto& s = m_source;
    if (s.onCall)
        add(_buildActionButton(c(AppColors::cardCallAction), [this] { startAction(_handleCall(), "call"); }, QStringLiteral("call"), 0, noMobile,
                               _isCallLoading, QStringLiteral("callButton")));
    if (s.onWhatsApp)
        add(_buildActionButton(c(AppColors::cardWhatsAppAction), [this] { startAction(_handleWhatsApp(), "whatsapp"); },
                               QStringLiteral(":/assets/images/whatsapp.png"), 6, noMobile, _isWhatsAppLoading, QStringLiteral("whatsAppButton")));
    if (s.onPdfView)
        add(_buildActionButton(c(AppColors::cardPdfAction), [this] { startAction(_handlePdfView(), "pdf view"); }, QStringLiteral("picture_as_pdf"), 0,
                               false, _isPdfViewLoading, QStringLiteral("pdfButton")));
    if (s.onJobsheetPrint)
        add(_buildActionButton(c(AppColors::cardPrintAction), [this] { startAction(_handleJobsheetPrint(), "print"); }, QStringLiteral("assignment"),
                               0, false, false, QStringLiteral("printButton")));
    if (s.onPdfShare)
        add(_buildActionButton(c(AppColors::cardSharePdfAction), [this] { startAction(_handlePdfShare(), "pdf share"); },
                               QStringLiteral(":/assets/images/Whatapp_Share.png"), 6, false, _isPdfShareLoading, QStringLiteral("sharePdfButton")));
    if (s.onHistory)
        add(_buildActionButton(c(AppColors::cardHistoryAction), [this] { startAction(_handleHistory(), "history"); }, QStringLiteral("history"), 0,
                               false, false, QStringLiteral("historyButton")));
    if (s.onActivity)
        add(_buildActionButton(c(AppColors::cardActivityAction), [this] { startAction(_handleActivity(), "activity"); }, QStringLiteral("timeline"),
                               0, false, false, QStringLiteral("activityButton")));
    if (s.onEmail)
        add(_buildActionButton(c(AppColors::cardEmailAction), [this] { startAction(_handleEmail(), "email"); }, QStringLiteral(":/assets/images/gmail.png"),
                               8, false, _isEmailLoading, QStringLiteral("emailButton")));
    if (m_options.customActionButtons) {
        for (qsizetype i = 0; i < m_options.customActionButtons->size(); ++i) {
            const JobsheetActionButton& custom = m_options.customActionButtons->at(i);
            // The callback is copied into the button, so the button does not depend on m_options,
            // which setSource() may replace. The position in the list gives each button a distinct
            // object name.
            add(_buildActionButton(custom.color, [tap = custom.onTap] { if (tap) bx::startDetached(tap(), QStringLiteral("card button")); },
                                   custom.icon, 0, false, false, QStringLiteral("customActionButton") + QString::number(i)));
        }
    }
    // Holds its own copy of the callback too, and runs without a loading flag.
    if (s.onDelete)
        add(_buildActionButton(c(AppColors::cardDeleteAction), [del = s.onDelete] { bx::startDetached(del(), QStringLiteral("card delete")); },
                               QStringLiteral("delete_outline"), 0, false, false, QStringLiteral("deleteButton")));
    return strip;
}

// Runs a callback with its button shown as loading. The arguments are held by value in the
// coroutine, so the callback stays available if setSource() replaces the source while it runs. The
// card may be destroyed during the wait, which is why self is a QPointer and is tested again after
// it. Each action has its own flag: a running call stops a second call but not an email.
QCoro::Task<> AllCustomCardState::guarded(QPointer<AllCustomCardState> self, Flag flag, Action callback)
{
    if (!self || self->*flag || !callback)
        co_return;
    self->*flag = true;
    // Builds the buttons again so that the one for this flag appears as loading.
    self->rebuild();
    try {
        co_await callback();
    } catch (...) {
        // A failed action must clear its flag as well, or the button would stay loading and refuse
        // later taps. The exception then goes on to whoever runs the task.
        if (self) {
            self->*flag = false;
            self->rebuild();
        }
        throw;
    }
    if (self) {
        self->*flag = false;
        self->rebuild();
    }
}

QCoro::Task<> AllCustomCardState::_handleCall() { return guarded(this, &AllCustomCardState::_isCallLoading, m_source.onCall); }
QCoro::Task<> AllCustomCardState::_handleWhatsApp() { return guarded(this, &AllCustomCardState::_isWhatsAppLoading, m_source.onWhatsApp); }
QCoro::Task<> AllCustomCardState::_handleEmail() { return guarded(this, &AllCustomCardState::_isEmailLoading, m_source.onEmail); }
QCoro::Task<> AllCustomCardState::_handlePdfView() { return guarded(this, &AllCustomCardState::_isPdfViewLoading, m_source.onPdfView); }
QCoro::Task<> AllCustomCardState::_handlePdfShare() { return guarded(this, &AllCustomCardState::_isPdfShareLoading, m_source.onPdfShare); }

namespace {
// The callback is taken by value so that the coroutine owns it across the wait. There is no
// loading flag here, so a second tap starts the action again even while the first still runs.
QCoro::Task<> awaitIfGiven(AllCustomCardState::Action callback)
{
    if (callback)
        co_await callback();
}
} // namespace

QCoro::Task<> AllCustomCardState::_handleHistory() { return awaitIfGiven(m_source.onHistory); }
QCoro::Task<> AllCustomCardState::_handleActivity() { return awaitIfGiven(m_source.onActivity); }
QCoro::Task<> AllCustomCardState::_handleJobsheetPrint() { return awaitIfGiven(m_source.onJobsheetPrint); }

// Has to list the same callbacks as buildActionStrip(); an action added there needs adding here. A
// list of custom buttons counts as soon as it is given, even when it is empty.
bool AllCustomCardState::hasAnyAction() const
{
    const auto& s = m_source;
    return s.onCall || s.onWhatsApp || s.onPdfView || s.onPdfShare || s.onEmail || s.onJobsheetPrint || s.onHistory || s.onActivity || s.onDelete
           || m_options.customActionButtons.has_value();
}

// Reads day-month-year separated by '-'. Text that is empty, does not have three parts or has a
// part that is not a number gives no date: "01/02/2024" is a single part and is refused.
std::optional<QDate> AllCustomCardState::expiryDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    bool okDay = false, okMonth = false, okYear = false;
    const int day = parts[0].toInt(&okDay);
    const int month = parts[1].toInt(&okMonth);
    const int year = parts[2].toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return std::nullopt;
    // From the first of January so that a day or month past its range rolls over.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    // Rolling over makes 31-02-2024 the 2nd of March 2024 and 15-13-2024 the 15th of January 2025.
    // A year of 0 does not exist in QDate and remains invalid through the additions.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Entries whose date cannot be read are passed over, and without a readable one the result is
// empty. Dates already past take part like the others.
std::optional<UpcomingExpiryEntry> AllCustomCardState::earliestExpiry(const QList<UpcomingExpiryEntry>& entries)
{
    std::optional<UpcomingExpiryEntry> kept;
    std::optional<QDate> keptDate;
    for (const UpcomingExpiryEntry& entry : entries) {
        const std::optional<QDate> date = expiryDate(entry.date);
        if (!date)
            continue;
        // The comparison is strict, so of two entries with the same date the first in the list is
        // kept.
        if (!keptDate || *date < *keptDate) {
            kept = entry;
            keptDate = date;
        }
    }
    return kept;
}

std::optional<UpcomingExpiryEntry> AllCustomCardState::_getEarliestExpiry() const
{
    if (!m_source.getUpcomingExpiryStatus)
        return std::nullopt;
    const auto entries = m_source.getUpcomingExpiryStatus();
    if (!entries || entries->isEmpty())
        return std::nullopt;
    return earliestExpiry(*entries);
}

// Decides by the first source that applies: the active home's current tab, then the list
// controller. When a home is active the controller is not asked, even if that tab has no selected
// row. A card without an index cannot be matched to a row and takes the value of m_neverSet.
bool AllCustomCardState::isSelectedRow() const
{
    if (!m_options.index)
        return m_neverSet->value();
    if (GenericHomeState* home = GenericHomeState::activeInstance()) {
        const std::optional<int> selected = home->selectedRowOfCurrentTab();
        return selected && *selected == *m_options.index;
    }
    if (auto* lists = bx::findOrNull<CustomListController>())
        return lists->selectedTableRowIndex() == *m_options.index;
    return m_neverSet->value();
}

// A grade without a recognised letter is shown in its own words in the neutral colours.
AllCustomCardState::Grade AllCustomCardState::gradeBadge(const QString& grade)
{
    if (std::optional<Grade> lettered = letterGrade(grade))
        return *lettered;
    return {grade, c(AppColors::gradeOtherFill), c(AppColors::gradeOtherText)};
}

std::optional<AllCustomCardState::Grade> AllCustomCardState::letterGrade(const QString& grade)
{
    // The grade letter as a word: "GOLD" or "STANDARD" hold a D and an A without being grades.
    static const QRegularExpression notLetter(QStringLiteral("[^A-Z]"));
    // Upper-casing and cutting at everything that is not a letter turns "Grade b+" into "GRADE"
    // and "B", which matches B.
    const QStringList pieces = grade.trimmed().toUpper().split(notLetter, Qt::SkipEmptyParts);
    const struct {
        const char* letter;
        const char* text;
        QRgb fill;
        QRgb color;
    } table[] = {
        {"A", "A — Premium", AppColors::gradeAFill, AppColors::gradeAText},
        {"B", "B — Standard", AppColors::gradeBFill, AppColors::gradeBText},
        {"C", "C — Occasional", AppColors::gradeCFill, AppColors::gradeCText},
        {"D", "D — Inactive", AppColors::gradeDFill, AppColors::gradeDText},
    };
    for (const auto& g : table) {
        // The table's order decides when several letters are present: "C/A" gives A. The text is
        // read as UTF-8 because its long dash is not a Latin-1 character.
        if (pieces.contains(QLatin1String(g.letter)))
            return Grade{QString::fromUtf8(g.text), c(g.fill), c(g.color)};
    }
    return std::nullopt;
}

// The first matching condition decides, so the order matters: a source with getDaysUntilReminder
// is a reminder row whatever the options say.
AllCustomCardState::Columns AllCustomCardState::columns() const
{
    const auto& o = m_options;
    // This message also serves as the mark of a customer row, so rewording it where the options
    // are filled in would change the columns.
    const bool location = o.emptySubtitleMessage == QLatin1String("No Location Info");
    if (m_source.getDaysUntilReminder)
        return {"reminder", 0, 5, 4, 4, 0, 3, 2};
    if (o.isAppointmentRow)
        return {"appointment", 0, 6, 6, 0, 0, 3, 3};
    if (o.isSalesmanRow)
        return {"salesman", 0, 6, 6, 0, 0, 3, 2};
    if (o.isOrderRow)
        return {"order", 0, 6, 5, 3, 0, 3, 2};
    if (o.isPaymentRow)
        return {"payment", 2, 5, 4, 3, 0, 3, 2};
    if (o.isEmployeeRow)
        return {"employee", 0, 6, 5, 0, 0, 3, 2};
    // Must come before the plain customer test, which would accept these rows too.
    if (location && m_source.getAssignedEmployeeName)
        return {"graded customer", 0, 5, 4, 4, 4, 0, 3};
    if (location)
        return {"customer", 0, 5, 3, 4, 0, 3, 2};
    if (o.isReportRow)
        return {"report", 0, 6, 3, 2, 3, 3, 2};
    if (o.isCommissionRow)
        return {"commission", 0, 6, 6, 0, 0, 4, 0};
    return {"job card", o.hideJobCardNo ? 0 : 2, 5, 4, 3, 3, 3, 2};
}

// The states are tested from strongest to weakest: selection hides hover and focus, and these hide
// the draft and striping colours. With counting from 0, rows 1 and 3 get the odd fill and rows 0
// and 2 stay white.
QColor AllCustomCardState::targetRowFill() const
{
    if (m_selected)
        return c(AppColors::webTableRowSelected);
    if (_isHovered || _isFocused)
        return c(AppColors::webTableRowHovered);
    if (isDraft())
        return c(AppColors::draftCardFill);
    if (m_options.index && *m_options.index % 2 == 1)
        return c(AppColors::webTableRowOdd);
    return Qt::white;
}

// Gives an invalid colour while there is no frame.
QColor AllCustomCardState::shownRowFill() const { return m_frame ? m_frame->shownFill() : QColor(); }

void AllCustomCardState::hoverOrFocusChanged()
{
    // Only table rows change their fill on hover and focus; the two card layouts keep theirs.
    if (m_layout == Layout::TableRow && m_frame)
        m_frame->animateTo(targetRowFill(), m_selected, kLookMs);
}

void AllCustomCardState::enterEvent(QEnterEvent* event)
{
    _isHovered = true;
    hoverOrFocusChanged();
    QWidget::enterEvent(event);
}

// Hover and focus are tracked apart, so when the pointer leaves a focused row the row keeps its
// highlight.
void AllCustomCardState::leaveEvent(QEvent* event)
{
    _isHovered = false;
    hoverOrFocusChanged();
    QWidget::leaveEvent(event);
}

void AllCustomCardState::focusInEvent(QFocusEvent* event)
{
    _isFocused = true;
    hoverOrFocusChanged();
    QWidget::focusInEvent(event);
}

void AllCustomCardState::focusOutEvent(QFocusEvent* event)
{
    _isFocused = false;
    hoverOrFocusChanged();
    QWidget::focusOutEvent(event);
}

void AllCustomCardState::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the card, so dragging off it before letting go cancels the tap.
    // Without a tap callback the event goes on to the base class.
    if (m_source.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        bx::startDetached(m_source.onTap(), QStringLiteral("card tap"));
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AllCustomCardState::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Gives the keyboard the same action as a click; other keys are left to the base class.
    if (m_source.onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        bx::startDetached(m_source.onTap(), QStringLiteral("card tap"));
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs on every show, but rebuilds only when the window's width calls for another layout than the
// one already built.
void AllCustomCardState::showEvent(QShowEvent* event)
{
    // Made before it had a window: the layout follows the window it is shown in.
    onWindowWidth();
    QWidget::showEvent(event);
}
