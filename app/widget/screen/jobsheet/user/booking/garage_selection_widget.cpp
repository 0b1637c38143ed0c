/*
 * Lets a user choose a garage for a booking and pick the draft job card that goes with it. The
 * garage part shows either a searchable, paged list or a card for the chosen garage, and the draft
 * part shows selectable rows or an invitation to create a draft. Clicks write to the shared
 * controller and do not redraw anything themselves; the effects registered with bx::obx read its
 * values and refresh the widgets. Each widget therefore creates its children first and registers
 * the effect that uses them afterwards.
 */
#include "app/widget/screen/jobsheet/user/booking/garage_selection_widget.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/cards/sales/sales_garage_card.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/images/custom_network_image.h"
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"
#include "app/widget/validation/selection_error_widget.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QFontMetrics>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Several style sheets below spell this colour out again, as #3E3C98, as QColor(0x3E3C98) or as
// rgba(62,60,152,26), so changing it here alone recolours only some of the widgets.
constexpr auto kPrimary = "#3E3C98";

// Folds a missing value and a blank one into the same empty string, so callers need a single
// isEmpty() test before they choose a fallback text.
QString present(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// Plain text format makes markup inside garage or draft data appear literally instead of being
// rendered. The given style is appended last, so it can override the two defaults. A later
// setStyleSheet on the label replaces the whole string, defaults included.
QLabel* label(const QString& text, const QString& style, QWidget* parent = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("background: transparent; border: none; ") + style);
    return l;
}

QPushButton* pagerButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(34);
    return b;
}

// Changes the colours only and leaves the button's enabled state alone. Previous gets both in
// step, while Next can look grey and still take clicks.
void stylePager(QPushButton* b, bool enabledLook)
{
    b->setStyleSheet(QStringLiteral("QPushButton { background: #FFFFFF; border: 1px solid %1; border-radius: 8px; padding: 4px 12px; color: %2; font-weight: 600; }"
                                    "QPushButton:focus { border-width: 2px; }")
                         .arg(enabledLook ? QString::fromLatin1(kPrimary) : QStringLiteral("#E0E0E0"),
                              enabledLook ? QString::fromLatin1(kPrimary) : QStringLiteral("#9E9E9E")));
}

} // namespace

// ---- the picker ----

GarageSelectionWidget::GarageSelectionWidget(UserJobSheetController* controller, QWidget* parent) : QWidget(parent), m_c(controller)
{
    setObjectName(QStringLiteral("garageSelectionWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without a controller the widget stays an empty column: no picker, no card area and no
    // effects are created, so the methods that use those members are not reached from here.
    if (!m_c)
        return;
    // The picker has to exist before the error wrapper takes it, and before the effect at the end
    // of this constructor runs, because _showChosen switches its visibility.
    m_picker = _buildGarageList();
    // A booking pressed without a garage scrolls back up to the picker.
    column->addWidget(new SelectionErrorWidget(m_picker, [c = m_c] { return c && c->garageError() && !c->selectedGarage(); }, this));
    m_chosen = new QWidget(this);
    m_chosenLayout = new QVBoxLayout(m_chosen);
    m_chosenLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chosen);
    bx::obx(this, [this] { _showChosen(); });
}

// Switches between the picker and the card of the chosen garage. The card is built anew on each
// run, while the picker is merely hidden, so its search field and page survive a change of garage.
void GarageSelectionWidget::_showChosen()
{
    const auto garage = m_c->selectedGarage();
    // takeAt hands the layout item over to the caller, hence the delete. The widget itself goes
    // through deleteLater because a click on its own Change button can lead here, and the button
    // must outlive its signal. Hiding it first keeps the old card from showing until the event
    // loop removes it.
    while (QLayoutItem* item = m_chosenLayout->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    m_picker->setVisible(!garage);
    m_chosen->setVisible(garage.has_value());
    // Reset before the test below, so that the pointer does not keep naming a card already queued
    // for deletion when no garage is chosen.
    m_card = nullptr;
    if (garage) {
        m_chosenLayout->addWidget(m_card = new SelectedGarageCard(*garage, [c = m_c] {
            if (!c)
                return;
            // The selection, the name text and the flag describe the same choice and are cleared
            // together; leaving one out would keep a trace of the old garage in the controller.
            c->selectedGarage.set(std::nullopt);
            c->garageNameController->clear();
            c->isGarageSelected.set(false);
        }));
    }
}

// Builds the fixed frame of the picker once: header, search field, row area, pager and empty
// state. The changing content is left to _showList, which refills the rows and toggles the pager
// and the empty state.
QWidget* GarageSelectionWidget::_buildGarageList()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("garagePicker"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new MaterialIconView(QStringLiteral("store"), QColor(kPrimary), 20, box));
    header->addWidget(label(QStringLiteral("Select Garage/Shop"), QStringLiteral("font-weight: 700; font-size: 15px; color: #111827;")), 1);
    m_spinner = new ScrollToLoadSpinner({.showText = false, .verticalPadding = 0, .size = 12, .strokeWidth = 2}, box);
    m_spinner->setObjectName(QStringLiteral("garageSpinner"));
    header->addWidget(m_spinner);
    column->addLayout(header);
    // The spinner has an effect of its own, so its visibility follows the loading flag without
    // depending on the row rebuild in _showList.
    bx::obx(m_spinner, [this] { m_spinner->setVisible(m_c && m_c->isGaragesLoading()); });

    // The callbacks below hold this guarded pointer instead of the widget. It turns null when the
    // controller is destroyed, which is why each callback tests it before use.
    const QPointer<UserJobSheetController> c(m_c);
    m_search = new CustomSearchField({.onChanged =
                                          [c](const QString& text) {
                                              if (c)
                                                  bx::startDetached(c->fetchGarages(text), QStringLiteral("garage search"));
                                          },
                                      .onClear =
                                          [c] {
                                              if (!c)
                                                  return;
                                              c->garageSearchText.set(QString());
                                              bx::startDetached(c->fetchGarages(QString()), QStringLiteral("garage search"));
                                              c->garageSearchController->clear();
                                              bx::startDetached(c->fetchGarages(QString()), QStringLiteral("garage search"));
                                          },
                                      .searchText = {m_c.data(), m_c->garageSearchText},
                                      .hint = QStringLiteral("Search by garage or shop name"),
                                      .formatters = std::vector<TextInputFormatter>{}},
                                     box);
    m_search->setObjectName(QStringLiteral("garageSearchField"));
    column->addWidget(m_search);

    auto* rows = new QWidget(box);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(12);
    column->addWidget(rows);
    m_pager = new QWidget(box);
    auto* pager = new QHBoxLayout(m_pager);
    pager->setContentsMargins(0, 8, 0, 0);
    m_previous = pagerButton(QStringLiteral("‹  Previous"), m_pager);
    m_previous->setObjectName(QStringLiteral("garagePrevious"));
    m_pageLabel = label(QString(), QStringLiteral("font-size: 13px; color: #374151; font-weight: 600;"));
    m_pageLabel->setObjectName(QStringLiteral("garagePageLabel"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_next = pagerButton(QStringLiteral("Next  ›"), m_pager);
    m_next->setObjectName(QStringLiteral("garageNext"));
    pager->addWidget(m_previous);
    pager->addStretch();
    pager->addWidget(m_pageLabel);
    pager->addStretch();
    pager->addWidget(m_next);
    column->addWidget(m_pager);
    // Going back needs no loading, since earlier pages are already in the list. The test repeats
    // the lower bound that also disables the button, so the index cannot drop below 0 from here.
    connect(m_previous, &QPushButton::clicked, this, [this] {
        if (m_c && m_c->garagePageIndex.peek() >= 1)
            m_c->garagePageIndex.set(m_c->garagePageIndex.peek() - 1);
    });
    // Going forward may have to wait for more garages, so onNext is a coroutine and is started
    // detached; the click handler returns without waiting for it.
    connect(m_next, &QPushButton::clicked, this, [this] { bx::startDetached(onNext(), QStringLiteral("next garages")); });
    // The empty state is created without a parent, so it is attached to the box here. Its
    // visibility is settled later by _showList.
    m_empty = _buildEmptyGarages();
    m_empty->setParent(box);
    column->addWidget(m_empty);
    // Registered last because _showList uses the rows layout, the pager with its buttons and
    // label, and the empty state, all of which must exist by then.
    bx::obx(box, [this] { _showList(); });
    return box;
}

// Returns a frame without a parent; the caller has to attach it. The retry button reports to this
// widget as its context, so the connection ends with the widget.
QWidget* GarageSelectionWidget::_buildEmptyGarages()
{
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("garageEmptyState"));
    // The selector names the frame by its object name, which keeps the grey background and the
    // radius off the labels and the button inside. Renaming the object without changing the
    // selector would lose the style.
    box->setStyleSheet(QStringLiteral("QFrame#garageEmptyState { background: #F5F5F5; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 24, 16, 16);
    column->setSpacing(8);
    column->addWidget(new MaterialIconView(QStringLiteral("store"), QColor(0xBDBDBD), 48, box), 0, Qt::AlignHCenter);
    auto* text = label(QStringLiteral("No garages available nearby"), QStringLiteral("font-size: 14px; color: #616161;"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* retry = new QPushButton(QStringLiteral("Try Again"), box);
    retry->setObjectName(QStringLiteral("garageTryAgain"));
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; font-weight: 600; padding: 6px 12px; }"
                                        "QPushButton:focus { text-decoration: underline; }")
                             .arg(QString::fromLatin1(kPrimary)));
    connect(retry, &QPushButton::clicked, this, [c = m_c] {
        // The reload goes without the search text; the box keeps it.
        if (c)
            bx::startDetached(c->fetchGarages(), QStringLiteral("garages again"));
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

// Redraws the current page from the home controller's list. It works on a copy of that list and
// builds the cards again on each run, so no card has to be updated in place.
void GarageSelectionWidget::_showList()
{
    if (!m_c)
        return;
    GenericUserHomeController* home = m_c->homeController();
    // A missing home controller is treated as an empty list with nothing more to load. The loading
    // flag and the page index are also read up here, ahead of the early return, so a run that
    // finds no garages has still read them.
    const QList<SalesGarageAddListGarage> garages = home ? home->garageList() : QList<SalesGarageAddListGarage>();
    const bool hasMore = home && home->garageHasMore();
    const bool loading = m_c->isGaragesLoading();
    const int p = m_c->garagePageIndex();
    const int n = int(garages.size());
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    // While the first load is running neither the empty state nor the pager shows, only the
    // spinner in the header. The message appears once loading has ended with no garages. The old
    // rows are already gone at this point, so the early return leaves no outdated cards behind.
    m_empty->setVisible(n == 0 && !loading);
    m_pager->setVisible(n > 0);
    if (n == 0)
        return;
    // Draws one slice of the list. With a page size of 10, page index 2 and 25 garages, it runs
    // from 20 up to but not including min(30, 25), which gives five cards. An index past the end
    // gives no cards, yet the pager stays visible, so Previous can still lead back.
    for (int i = kPageSize * p; i < qMin(kPageSize * p + kPageSize, n); ++i) {
        const SalesGarageAddListGarage& g = garages[i];
        // The tap handler captures the garage by value, because g refers into a list that is local
        // to this call and gone by the time of a tap. A garage without an id passes an empty id
        // text.
        auto* card = new SalesGarageCard({.idText = g.id ? QString::number(*g.id) : QString(),
                                          .name = g.businessName,
                                          .distance = g.distanceKm,
                                          .city = g.businessCity,
                                          .state = g.businessState,
                                          .imageUrls = SelectedGarageCard::imageUrls(g),
                                          .onTap =
                                              [c = m_c, g] {
                                                  if (c)
                                                      c->selectGarage(g);
                                              }});
        m_rows->addWidget(card);
    }
    m_previous->setEnabled(p >= 1);
    stylePager(m_previous, p >= 1);
    // The index counts from 0 and the label from 1, so index 0 reads "Page 1".
    m_pageLabel->setText(QStringLiteral("Page ") + QString::number(p + 1));
    // Next looks active when loaded garages remain beyond this page or the controller reports more
    // to fetch. With a page size of 10, index 1 and 20 garages, 20 < 20 is false, so hasMore alone
    // decides. Only the look changes; the button stays enabled, and onNext makes the same checks
    // again before it moves.
    m_nextEnabledLook = kPageSize * p + kPageSize < n || hasMore;
    stylePager(m_next, m_nextEnabledLook);
}

// Moves forward one page, first within the garages already loaded and otherwise after fetching
// more. The controllers are kept in local guarded pointers, since either of them may be destroyed
// while the coroutine is suspended.
QCoro::Task<void> GarageSelectionWidget::onNext()
{
    const QPointer<UserJobSheetController> c(m_c);
    if (!c || !c->homeController())
        co_return;
    const QPointer<GenericUserHomeController> home(c->homeController());
    // Tells whether a page after the current one has at least one loaded garage. With a page size
    // of 10 and index 0, ten garages give 10 < 10 and no next page, while eleven give 10 < 11 and
    // a page with one card. It reads the current values on each call, so it can be asked again
    // after loading.
    const auto fits = [&] { return kPageSize * c->garagePageIndex.peek() + kPageSize < int(home->garageList.peek().size()); };
    if (fits()) {
        c->garagePageIndex.set(c->garagePageIndex.peek() + 1);
        co_return;
    }
    if (!home->garageHasMore.peek())
        co_return;
    // A search pages on in its own results, never into the home's Near Me list.
    co_await home->loadMoreUserGarages(c->garageSearchText.peek());
    // Everything is tested again after the wait. The pointers may have become null, and the load
    // may have brought nothing, in which case the page stays where it is instead of moving to an
    // empty one.
    if (c && home && fits())
        c->garagePageIndex.set(c->garagePageIndex.peek() + 1);
}

// ---- the chosen garage ----

QStringList SelectedGarageCard::imageUrls(const SalesGarageAddListGarage& garage)
{
    // Keeps the order of the garage's images and drops missing or blank addresses, so the first
    // entry, which the selected card displays, is never an empty string. A garage without an image
    // list gives an empty result.
    QStringList urls;
    for (const auto& image : garage.businessImage.value_or(QList<SalesGarageAddListGarageBusinessImage>())) {
        if (!present(image.imageUrl).isEmpty())
            urls << present(image.imageUrl);
    }
    return urls;
}

// Counts all reviews but averages only those with a readable rating. For ratings 4, "5" and one
// missing, the count is 3 and the average is (4 + 5) / 2 = 4.5, so the two figures on the card can
// rest on different numbers of reviews.
SelectedGarageCard::Rating SelectedGarageCard::rating(const SalesGarageAddListGarage& garage)
{
    Rating r;
    double sum = 0;
    int readable = 0;
    for (const bx::json::AnyValue& review : garage.garageReviews.value_or(QList<bx::json::AnyValue>())) {
        ++r.count;
        // The shape is checked before the lookup, so the rating key is read only from objects that
        // contain it. A review that fails here has already been counted.
        if (review.isEmpty() || !review.json().is_object() || !review.json().contains("rating"))
            continue;
        const auto& value = review.json()["rating"];
        bool ok = false;
        double v = 0;
        if (value.is_number()) {
            v = value.get<double>();
            ok = true;
        } else if (value.is_string()) {
            v = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        }
        if (ok) {
            sum += v;
            ++readable;
        }
    }
    // Without a readable rating the average is set to 0.0, which avoids dividing by zero; the card
    // then shows "0.0".
    r.average = readable > 0 ? sum / readable : 0.0;
    return r;
}

// Looks for known fragments in the name and takes the first rule that fits, so the order of the
// rules matters. "Engine Oil Change" contains both "engine" and "oil" and gets "engineering",
// because that rule stands earlier. Fragments must be written in lower case, as the name is
// lowered before the comparison. A name that fits no rule gets the general services icon.
QString SelectedGarageCard::serviceIcon(const QString& serviceName)
{
    static const QList<std::pair<QString, QString>> rules = {
        {QStringLiteral("haircut"), QStringLiteral("content_cut")}, {QStringLiteral("beard"), QStringLiteral("face")},
        {QStringLiteral("tan"), QStringLiteral("wb_sunny_outlined")},  {QStringLiteral("skin"), QStringLiteral("spa_outlined")},
        {QStringLiteral("color"), QStringLiteral("colorize")},        {QStringLiteral("wash"), QStringLiteral("local_car_wash")},
        {QStringLiteral("engine"), QStringLiteral("engineering")},    {QStringLiteral("oil"), QStringLiteral("oil_barrel")},
    };
    const QString name = serviceName.toLower();
    for (const auto& [part, icon] : rules) {
        if (name.contains(part))
            return icon;
    }
    return QStringLiteral("miscellaneous_services");
}

// Builds the complete card from one garage and does not update it afterwards; a different garage
// means a new card, as _showChosen does. Optional fields either get a fallback text or leave out
// their part of the card.
SelectedGarageCard::SelectedGarageCard(SalesGarageAddListGarage garage, std::function<void()> onChange, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("selectedGarageCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("selectedGarageFrame"));
    card->setStyleSheet(QStringLiteral("QFrame#selectedGarageFrame { background: #FFFFFF; border: 1px solid #E5E7EB; border-radius: 20px; }"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // ---- image area ----
    const QStringList urls = imageUrls(garage);
    // Only the first image is displayed. The fallback box rounds its own upper corners by 20 px to
    // match the frame's radius, since a child widget is not clipped to the rounded border of its
    // parent.
    auto* image = new CustomNetworkImage({.url = urls.isEmpty() ? QString() : urls.first(), .fallback = [] {
                                              auto* box = new QWidget;
                                              box->setObjectName(QStringLiteral("garageImageFallback"));
                                              box->setStyleSheet(QStringLiteral("QWidget#garageImageFallback { background: #EEEEEE; border-top-left-radius: 20px; border-top-right-radius: 20px; }"));
                                              auto* l = new QVBoxLayout(box);
                                              l->addWidget(new MaterialIconView(QStringLiteral("store"), QColor(0x9E9E9E), 50), 0, Qt::AlignCenter);
                                              return box;
                                          }},
                                         card);
    image->setFixedHeight(200);
    // This layout sits on the image widget itself, so the badge, the Change button and the dots
    // lie on top of the picture. The stretch added between them pushes the dots to the lower edge.
    auto* overlay = new QVBoxLayout(image);
    overlay->setContentsMargins(16, 16, 16, 12);
    auto* top = new QHBoxLayout;
    auto* badge = new QLabel(image);
    badge->setFixedSize(36, 36);
    badge->setStyleSheet(QStringLiteral("background: #FFFFFF; border-radius: 18px;"));
    auto* badgeIcon = new QHBoxLayout(badge);
    badgeIcon->setContentsMargins(0, 0, 0, 0);
    badgeIcon->addWidget(new MaterialIconView(QStringLiteral("bookmark"), QColor(0xF59E0B), 18, badge), 0, Qt::AlignCenter);
    top->addWidget(badge);
    top->addStretch();
    m_change = new QPushButton(QStringLiteral("✎  Change"), image);
    m_change->setObjectName(QStringLiteral("changeGarage"));
    m_change->setCursor(Qt::PointingHandCursor);
    m_change->setStyleSheet(QStringLiteral("QPushButton { background: #FFFFFF; border: none; border-radius: 20px; padding: 8px 14px; color: #111827; font-weight: 600; }"
                                           "QPushButton:focus { border: 2px solid #3E3C98; }"));
    // The callback is moved into the connection, so the constructor parameter must not be used
    // after this. It may be empty, and calling an empty std::function throws, hence the test.
    connect(m_change, &QPushButton::clicked, this, [onChange = std::move(onChange)] {
        if (onChange)
            onChange();
    });
    top->addWidget(m_change);
    overlay->addLayout(top);
    overlay->addStretch();
    if (urls.size() >= 2) {
        // Dots appear from two images on and stop at five, so seven images still give five dots.
        // The first is drawn wider, 12 px against 6, because the first image is the one on
        // display.
        m_dots = int(qMin<qsizetype>(urls.size(), 5));
        auto* dots = new QHBoxLayout;
        dots->addStretch();
        for (int i = 0; i < m_dots; ++i) {
            auto* dot = new QWidget(image);
            dot->setObjectName(QStringLiteral("imageDot"));
            dot->setFixedSize(i == 0 ? 12 : 6, 6);
            dot->setStyleSheet(i == 0 ? QStringLiteral("background: #FFFFFF; border-radius: 3px;") : QStringLiteral("background: rgba(255,255,255,178); border-radius: 3px;"));
            dots->addWidget(dot);
            dots->addSpacing(4);
        }
        dots->addStretch();
        overlay->addLayout(dots);
    }
    column->addWidget(image);

    // ---- body ----
    auto* body = new QWidget(card);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(16, 16, 16, 16);
    lines->setSpacing(10);
    auto* nameRow = new QHBoxLayout;
    const QString name = present(garage.businessName);
    auto* title = label(name.isEmpty() ? QStringLiteral("Garage/Shop Name") : name, QStringLiteral("font-weight: 700; font-size: 20px; color: #111827;"));
    title->setObjectName(QStringLiteral("selectedGarageName"));
    nameRow->addWidget(title, 1);
    // The distance is shown as the text that was delivered, with no unit added or conversion made.
    // A blank value leaves out the whole chip, not just its label.
    if (const QString km = present(garage.distanceKm); !km.isEmpty()) {
        auto* chip = new QFrame(body);
        chip->setStyleSheet(QStringLiteral("background: #F3F4F6; border-radius: 8px;"));
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(8, 4, 8, 4);
        chipRow->addWidget(new MaterialIconView(QStringLiteral("directions_walk"), QColor(0x4B5563), 14, chip));
        chipRow->addWidget(label(km, QStringLiteral("font-size: 12px; color: #374151;")));
        nameRow->addWidget(chip);
    }
    lines->addLayout(nameRow);
    auto* where = new QHBoxLayout;
    where->addWidget(new MaterialIconView(QStringLiteral("location_on"), QColor(0x6B7280), 16, body));
    const QString location = present(garage.businessLocation);
    auto* place = label(location.isEmpty() ? QStringLiteral("Location details not available") : location, QStringLiteral("font-size: 13px; color: #4B5563;"));
    place->setObjectName(QStringLiteral("selectedGarageLocation"));
    where->addWidget(place, 1);
    lines->addLayout(where);
    const Rating r = rating(garage);
    auto* stars = new QHBoxLayout;
    stars->addWidget(new MaterialIconView(QStringLiteral("star"), QColor(0xF59E0B), 18, body));
    // The average is fixed to one decimal, so ratings of 4, 4 and 5 show as "4.3". The number in
    // brackets further on is the count of all reviews.
    auto* average = label(QString::number(r.average, 'f', 1), QStringLiteral("font-weight: 700; font-size: 14px; color: #111827;"));
    average->setObjectName(QStringLiteral("selectedGarageRating"));
    stars->addWidget(average);
    auto* count = label(QStringLiteral("(") + QString::number(r.count) + QStringLiteral(" reviews)"), QStringLiteral("font-size: 13px; color: #6B7280;"));
    count->setObjectName(QStringLiteral("selectedGarageReviews"));
    stars->addWidget(count);
    if (const QString category = present(garage.categoryName); !category.isEmpty())
        stars->addWidget(label(category.toUpper(), QStringLiteral("font-weight: 700; font-size: 13px; color: #3E3C98;")));
    stars->addStretch();
    lines->addLayout(stars);
    // Shown without an action: what they should do is not decided.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(16);
    actions->addWidget(new ActionIconButton({.child = new MaterialIconView(QStringLiteral("near_me"), QColor(0x4338CA), 24), .color = QColor(0x4338CA),
                                             .tooltip = QStringLiteral("Directions"), .size = 48, .iconSize = 24}));
    actions->addWidget(new ActionIconButton({.child = new MaterialIconView(QStringLiteral("call"), QColor(0x15803D), 24), .color = QColor(0x15803D),
                                             .tooltip = QStringLiteral("Call"), .size = 48, .iconSize = 24}));
    actions->addWidget(new ActionIconButton({.child = new MaterialIconView(QStringLiteral("chat"), QColor(0x16A34A), 24), .color = QColor(0x16A34A),
                                             .tooltip = QStringLiteral("Chat"), .size = 48, .iconSize = 24}));
    actions->addStretch();
    lines->addLayout(actions);
    if (const QString sub = present(garage.subCategoryName); !sub.isEmpty()) {
        auto* chipRow = new QHBoxLayout;
        chipRow->addWidget(_buildChip(sub.toUpper()));
        chipRow->addStretch();
        lines->addLayout(chipRow);
    }
    // The heading and the strip are left out together when there are no services. The strip has a
    // fixed height and no vertical scroll bar, so a long list scrolls sideways instead of making
    // the card taller.
    const auto services = garage.businessService.value_or(QList<SalesGarageAddListGarageBusinessService>());
    if (!services.isEmpty()) {
        lines->addWidget(label(QStringLiteral("SERVICES OFFERED"), QStringLiteral("font-weight: 700; font-size: 12px; color: #6B7280;")));
        auto* strip = new QScrollArea(body);
        strip->setFrameShape(QFrame::NoFrame);
        strip->setFixedHeight(80);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setWidgetResizable(true);
        auto* items = new QWidget(strip);
        auto* row = new QHBoxLayout(items);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(20);
        for (const auto& s : services) {
            const QString serviceName = present(s.serviceName);
            // A service without a name still gets an item, under the label "Service", so the strip
            // shows as many items as the garage has services.
            row->addWidget(_buildServiceItem(serviceName.isEmpty() ? QStringLiteral("Service") : serviceName));
        }
        row->addStretch();
        strip->setWidget(items);
        // The card's white shows through the strip.
        for (QWidget* layer : {static_cast<QWidget*>(strip), strip->viewport(), items}) {
            QPalette palette = layer->palette();
            palette.setColor(QPalette::Window, Qt::white);
            layer->setPalette(palette);
            layer->setAutoFillBackground(true);
        }
        lines->addWidget(strip);
    }
    column->addWidget(body);
}

// The second style sheet replaces the one label() has set, which is why the font and colour are
// repeated in it. It applies only while the object name matches its selector.
QWidget* SelectedGarageCard::_buildChip(const QString& text)
{
    auto* chip = label(text, QStringLiteral("font-weight: 600; font-size: 11px; color: #616161; padding: 4px 8px;"));
    chip->setObjectName(QStringLiteral("garageChip"));
    chip->setStyleSheet(QStringLiteral("QLabel#garageChip { background: #FAFAFA; border: 1px solid #EEEEEE; border-radius: 8px; font-weight: 600; font-size: 11px;"
                                       " color: #616161; padding: 4px 8px; }"));
    return chip;
}

// Builds one entry of the strip: an icon in a circle with a short name below. The chosen icon name
// is also stored as a dynamic property, where it can be read without going through the icon
// widget.
QWidget* SelectedGarageCard::_buildServiceItem(const QString& serviceName)
{
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("garageServiceItem"));
    item->setProperty("iconName", serviceIcon(serviceName));
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* circle = new QFrame(item);
    circle->setFixedSize(48, 48);
    circle->setStyleSheet(QStringLiteral("background: #FAFAFA; border: 1px solid #EEEEEE; border-radius: 24px;"));
    auto* inner = new QHBoxLayout(circle);
    // The margins of 12 on each side of the 48 px circle leave exactly 24 px, the size of the
    // icon.
    inner->setContentsMargins(12, 12, 12, 12);
    inner->addWidget(new MaterialIconView(serviceIcon(serviceName), QColor(0x3E3C98), 24, circle));
    column->addWidget(circle, 0, Qt::AlignHCenter);
    // One line, cut with an ellipsis where it is longer than the item.
    constexpr int kItemWidth = 72;
    // The metrics do not see the label's style sheet, so this font repeats its 9 px and bold
    // weight for measuring. Changing one without the other would cut the name at the wrong place.
    // The name is put in capitals before measuring, since capitals take a different width; the
    // tooltip keeps it in full.
    QFont font = item->font();
    font.setPixelSize(9);
    font.setBold(true);
    const QString name = serviceName.toUpper();
    auto* text = label(QFontMetrics(font).elidedText(name, Qt::ElideRight, kItemWidth), QStringLiteral("font-weight: 700; font-size: 9px; color: #374151;"));
    text->setToolTip(name);
    text->setMaximumWidth(kItemWidth);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text, 0, Qt::AlignHCenter);
    return item;
}

// ---- drafts ----

QString DraftJobsheetSelectionWidget::draftTitle(const CustomerDraftJobCardListJobsheetList& d)
{
    // Joins whichever of vehicle number and name are filled in. "AB12" with "Hatchback" gives
    // "AB12 • Hatchback", and either one alone stands without the separator. With neither, a draft
    // with id 7 becomes "Draft #7", and one without an id just "Draft #".
    QStringList parts;
    for (const auto& part : {d.vehicleNumber, d.vehicleName}) {
        if (!present(part).isEmpty())
            parts << present(part);
    }
    if (parts.isEmpty())
        return QStringLiteral("Draft #") + (d.id ? QString::number(*d.id) : QString());
    return parts.join(QStringLiteral(" • "));
}

QString DraftJobsheetSelectionWidget::draftSubtitle(const CustomerDraftJobCardListJobsheetList& d)
{
    // The service name takes precedence, then the number of complaints, then a fixed text. A draft
    // with no service and three complaints reads "3 Complaints"; an empty complaints list counts
    // the same as a missing one.
    if (const QString service = d.serviceName.value_or(QString()); !service.isEmpty())
        return service;
    if (d.complaints && !d.complaints->isEmpty())
        return QString::number(d.complaints->size()) + QStringLiteral(" Complaints");
    return QStringLiteral("No service specified");
}

// The row is a button with labels and icons laid out inside it. The share starts at its final
// value, 1 or 0, so a row built as selected appears marked at once and does not fade in.
DraftJobsheetRow::DraftJobsheetRow(const CustomerDraftJobCardListJobsheetList& draft, bool selected, QWidget* parent)
    : QPushButton(parent), m_selected(selected), m_share(selected ? 1.0 : 0.0)
{
    setObjectName(QStringLiteral("draftRow"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFlat(true);
    setMinimumHeight(64);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 14, 12);
    row->setSpacing(12);
    m_icon = new MaterialIconView(QStringLiteral("description"), QColor(0x9CA3AF), 22, this);
    m_icon->setFixedSize(40, 40);
    // Like the labels and the mark, the icon lets mouse events pass through, so a press anywhere
    // on the row reaches the button itself.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_icon);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_title = label(DraftJobsheetSelectionWidget::draftTitle(draft), QStringLiteral("font-weight: 700; font-size: 14px;"));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subtitle = label(DraftJobsheetSelectionWidget::draftSubtitle(draft), QStringLiteral("font-size: 12px; color: #6B7280;"));
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(m_title);
    lines->addWidget(m_subtitle);
    row->addLayout(lines, 1);
    m_mark = new MaterialIconView(QStringLiteral("radio_button_unchecked"), QColor(0xE5E7EB), 22, this);
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_mark);
    // Called last because it colours the title, the icon and the mark, which must all exist by
    // then.
    setMarkedShare(m_share);
}

QString DraftJobsheetRow::title() const { return m_title->text(); }
QString DraftJobsheetRow::subtitle() const { return m_subtitle->text(); }

// Fades the row between unmarked and marked over 200 ms. An unchanged value returns early, so the
// selection effect can call this on all rows and only those that change are animated.
void DraftJobsheetRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // Set before the animation starts, because setMarkedShare picks the mark's symbol from this
    // flag and not from the share.
    m_selected = selected;
    auto* animation = new QPropertyAnimation(this, "markedShare", this);
    animation->setDuration(200);
    // Starts from the share currently shown instead of a fixed 0 or 1, so a row that is switched
    // back in mid-fade continues from there without a jump. The animation deletes itself when it
    // stops.
    animation->setStartValue(m_share);
    animation->setEndValue(selected ? 1.0 : 0.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Applies one step of the fade, where 0 is unmarked and 1 is marked. Text and icon colours are set
// on the child widgets here, and the rest follows in paintEvent from the stored share.
void DraftJobsheetRow::setMarkedShare(qreal share)
{
    m_share = share;
    const QColor primary(kPrimary);
    // Blends two colours channel by channel in a straight line. For the title, red goes from 17 to
    // 62, so a share of 0.5 gives about 40.
    const auto mix = [share](QColor a, QColor b) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share, a.greenF() + (b.greenF() - a.greenF()) * share,
                                a.blueF() + (b.blueF() - a.blueF()) * share);
    };
    m_title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 14px; background: transparent; color: %1;").arg(mix(QColor(0x111827), primary).name()));
    m_icon->setColor(mix(QColor(0x9CA3AF), QColor(Qt::white)));
    // The symbol cannot be blended, so it changes at the first step of the fade while its colour
    // follows gradually.
    m_mark->setName(m_selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"));
    m_mark->setColor(mix(QColor(0xE5E7EB), primary));
    update();
}

// Paints the whole row without calling the base class, so none of the usual button look appears.
// The child widgets are drawn afterwards, on top of this.
void DraftJobsheetRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary(kPrimary);
    const qreal s = m_share;
    // Inset by one pixel so that the border, which is centred on the path and at most 1.5 px wide,
    // is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = QColor(Qt::white);
    QColor tint = primary;
    tint.setAlphaF(0.04 * s);
    // The three fractions are #E5E7EB, the grey of the unselected mark, written as parts of 1:
    // 0.898 × 255 is about 229, or E5. From there the border moves towards the primary colour as
    // the share grows.
    QColor border = QColor::fromRgbF(0.898 + (primary.redF() - 0.898) * s, 0.906 + (primary.greenF() - 0.906) * s, 0.922 + (primary.blueF() - 0.922) * s);
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    p.fillPath(path, fill);
    p.fillPath(path, tint);
    p.setPen(QPen(border, 1 + 0.5 * s));
    p.drawPath(path);
    // Because the base class does not paint, keyboard focus has to be drawn here; without this a
    // focused row would look like the others.
    if (hasFocus()) {
        p.setPen(QPen(primary, 2, Qt::DashLine));
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 10, 10);
    }
    if (s > 0) {
        p.save();
        // The clip makes the 4 px bar follow the rounded corners on the left. Saving and restoring
        // the painter keeps the clip away from the icon box drawn next.
        p.setClipPath(path);
        QColor bar = primary;
        bar.setAlphaF(s);
        p.fillRect(QRectF(box.left(), box.top(), 4, box.height()), bar);
        p.restore();
    }
    // The icon's box: grey, or the primary colour when marked.
    const QRectF iconBox = QRectF(m_icon->geometry());
    // Starts from #F3F4F6, again written as fractions. The box takes its place from the icon's
    // geometry, so it follows the layout, and the icon is drawn over it.
    QColor iconFill = QColor::fromRgbF(0.953 + (primary.redF() - 0.953) * s, 0.957 + (primary.greenF() - 0.957) * s, 0.965 + (primary.blueF() - 0.965) * s);
    QPainterPath iconPath;
    iconPath.addRoundedRect(iconBox, 10, 10);
    p.fillPath(iconPath, iconFill);
}

DraftJobsheetSelectionWidget::DraftJobsheetSelectionWidget(UserJobSheetController* controller, std::function<void()> onCreateDraft, QWidget* parent)
    : QWidget(parent), m_c(controller), m_onCreateDraft(std::move(onCreateDraft))
{
    setObjectName(QStringLiteral("draftJobsheetSelection"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    if (!m_c)
        return;
    // The list is built again when the drafts change; a new selection only restyles the rows.
    bx::obx(this, [this] {
        // The returned value is dropped on purpose: this read ties the effect to the list, since
        // _build itself uses peek().
        m_c->draftJobList();
        _build();
    });
    bx::obx(this, [this] {
        const QString id = m_c->selectedDraftId();
        // Rows are matched through the draftId property that _build sets. A draft without an id
        // carries an empty string, so the isEmpty() test keeps it from being marked when nothing
        // is selected.
        for (DraftJobsheetRow* row : findChildren<DraftJobsheetRow*>())
            row->setSelected(row->property("draftId").toString() == id && !id.isEmpty());
    });
}

// Clears the layout and builds either the card for no drafts or a header, a divider and one row
// per draft.
void DraftJobsheetSelectionWidget::_build()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    const QList<CustomerDraftJobCardListJobsheetList> drafts = m_c->draftJobList.peek();
    // Read with peek() so that a new selection does not cause a rebuild, which would replace the
    // rows and cut off their fade.
    const QString chosen = m_c->selectedDraftId.peek();
    if (drafts.isEmpty()) {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("noDraftsCard"));
        card->setStyleSheet(QStringLiteral("QFrame#noDraftsCard { background: #FFFFFF; border: 1px solid #E5E7EB; border-radius: 16px; }"));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(20, 24, 20, 20);
        column->setSpacing(10);
        column->addWidget(new MaterialIconView(QStringLiteral("assignment"), QColor(0xBDBDBD), 56, card), 0, Qt::AlignHCenter);
        auto* title = label(QStringLiteral("No Draft Job Cards Found"), QStringLiteral("font-weight: 700; font-size: 16px; color: #111827;"));
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* text = label(QStringLiteral("Create a draft job card first to book an appointment with this garage."), QStringLiteral("font-size: 13px; color: #6B7280;"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        auto* create = new QPushButton(QStringLiteral("Create Draft Job Card"), card);
        create->setObjectName(QStringLiteral("createDraftJobCard"));
        create->setCursor(Qt::PointingHandCursor);
        create->setMinimumHeight(44);
        create->setStyleSheet(QStringLiteral("QPushButton { background: #3E3C98; color: #FFFFFF; border: none; border-radius: 10px; font-weight: 600; }"
                                             "QPushButton:focus { border: 2px solid #1F1D6B; }"));
        connect(create, &QPushButton::clicked, this, [this] {
            if (m_onCreateDraft)
                m_onCreateDraft();
        });
        column->addWidget(create);
        m_layout->addWidget(card);
        // Stops here, so the header with its New Draft button appears only when there are drafts;
        // the card has a create button of its own.
        return;
    }
    auto* header = new QHBoxLayout;
    auto* iconBox = new QLabel;
    iconBox->setFixedSize(32, 32);
    iconBox->setStyleSheet(QStringLiteral("background: rgba(62,60,152,26); border-radius: 8px;"));
    auto* iconRow = new QHBoxLayout(iconBox);
    iconRow->setContentsMargins(0, 0, 0, 0);
    iconRow->addWidget(new MaterialIconView(QStringLiteral("assignment"), QColor(kPrimary), 18, iconBox), 0, Qt::AlignCenter);
    header->addWidget(iconBox);
    header->addWidget(label(QStringLiteral("Select Draft Job Card"), QStringLiteral("font-weight: 700; font-size: 15px; color: #111827;")), 1);
    auto* create = new QPushButton(QStringLiteral("⊕  New Draft"));
    create->setObjectName(QStringLiteral("newDraft"));
    create->setCursor(Qt::PointingHandCursor);
    create->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #3E3C98; font-weight: 600; padding: 4px 8px; }"
                                         "QPushButton:focus { text-decoration: underline; }"));
    connect(create, &QPushButton::clicked, this, [this] {
        if (m_onCreateDraft)
            m_onCreateDraft();
    });
    header->addWidget(create);
    // The header is wrapped in a widget because the clearing loop above removes widgets only.
    // Added as a bare layout, its labels and button would remain on screen after the next rebuild.
    auto* headerBox = new QWidget;
    headerBox->setLayout(header);
    m_layout->addWidget(headerBox);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
    m_layout->addWidget(divider);
    for (const CustomerDraftJobCardListJobsheetList& d : drafts) {
        const QString id = d.id ? QString::number(*d.id) : QString();
        // A rebuilt row needs its mark from the start, as the selection itself has not changed and
        // the other effect may not run. An empty selection marks nothing, not even a draft without
        // an id.
        auto* row = new DraftJobsheetRow(d, !chosen.isEmpty() && chosen == id);
        row->setProperty("draftId", id);
        // The draft is captured by value, since the list is local to this method. The click only
        // informs the controller; the row does not mark itself, and its look changes when
        // selectedDraftId does.
        connect(row, &QPushButton::clicked, this, [c = m_c, d] {
            if (c)
                c->selectDraftJobLocally(d);
        });
        m_layout->addWidget(row);
    }
}
