/*
 * Runs a modal place search and returns the choice as a map of address parts. Typing restarts a
 * debounce that leads to searchNow(), which queries the installed searcher or the map service in a
 * detached coroutine; showPlaces() then fills the list, and choose() closes the dialog with
 * resultFor(). A generation counter ties each reply to the text that asked for it. Two file-level
 * variables, the open flag and the closing time, let show() refuse a second dialog.
 */
#include "app/utils/helper/location_search_screen.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

bool g_open = false;
// Starts far in the past so that the first show() passes the reopen guard even when the clock
// reads 0: 0 - (-1,000,000) is well above 500.
qint64 g_closedAtMs = -1'000'000;

// Holds the replacement search; while it is empty, searchNow() falls back to searchMapService().
LocationSearchScreen::Searcher& installedSearcher()
{
    static LocationSearchScreen::Searcher searcher;
    return searcher;
}

// The map service's text search.
QCoro::Task<QList<SearchLocationPlaces>> searchMapService(QString query)
{
    const QString base = qEnvironmentVariable(LocationSearchScreen::kMapUrlVariable);
    const QString key = qEnvironmentVariable(LocationSearchScreen::kMapKeyVariable);
    // The exception text is what the user reads, because searchNow() passes it on to the status
    // label.
    if (base.isEmpty() || key.isEmpty())
        throw std::runtime_error("Place search is not available here");
    // Accepts the base address with or without a trailing slash; the path appended below has no
    // leading one.
    const QString url = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    // The field mask asks for just the fields that the list and resultFor() read. A new field used
    // there must be added to the mask too.
    ServerCall call{.body = {{"textQuery", query.toStdString()}},
                    .url = url + QStringLiteral("v1/places:searchText"),
                    .headers = {{QStringLiteral("X-Goog-Api-Key"), key},
                                {QStringLiteral("X-Goog-FieldMask"),
                                 QStringLiteral("places.displayName,places.formattedAddress,places.location,places.addressComponents")}}};
    const auto reply = co_await serverCall<SearchLocationEntity>(nullptr, std::move(call));
    if (!reply.hasRecord())
        throw std::runtime_error("Place search failed");
    // A reply without a places list is an empty result, not a failure, so the status says that
    // nothing was found.
    co_return reply->places.value_or(QList<SearchLocationPlaces>());
}

// Takes the first address part that carries the type, even if it lists other types as well. No
// match, or a match without a long text, gives an empty string.
QString componentOf(const SearchLocationPlaces& place, const char* type)
{
    for (const auto& part : place.addressComponents.value_or(QList<SearchLocationPlacesAddressComponents>())) {
        if (part.types && part.types->contains(QLatin1String(type)))
            return part.longText.value_or(QString());
    }
    return {};
}

// Falls back to the address when there is no display name; showPlaces() then sees two equal texts
// and prints just one line.
QString titleOf(const SearchLocationPlaces& place)
{
    if (place.displayName && place.displayName->text && !place.displayName->text->isEmpty())
        return *place.displayName->text;
    return place.formattedAddress.value_or(QString());
}

// Marks the row that offers the typed text, so that choose() can tell it from a found place.
constexpr int kTypedTextRole = Qt::UserRole + 1;

} // namespace

// The previous searcher is handed back so that the caller can reinstall it later.
LocationSearchScreen::Searcher LocationSearchScreen::setSearcher(Searcher searcher) { return std::exchange(installedSearcher(), std::move(searcher)); }

// The keys are present whatever the place lacks. For typed text, which has only an address, the
// parts, "lat" and "lng" are all empty strings.
QVariantMap LocationSearchScreen::resultFor(const SearchLocationPlaces& place)
{
    QVariantMap out;
    out.insert(QStringLiteral("place"), QVariant::fromValue(place));
    out.insert(QStringLiteral("city"), componentOf(place, "locality"));
    out.insert(QStringLiteral("state"), componentOf(place, "administrative_area_level_1"));
    out.insert(QStringLiteral("country"), componentOf(place, "country"));
    out.insert(QStringLiteral("pincode"), componentOf(place, "postal_code"));
    // For these four parts the map key and the service's type name are the same word, unlike
    // "city" for "locality" above.
    for (const char* part : {"subpremise", "premise", "neighborhood", "sublocality"})
        out.insert(QString::fromLatin1(part), componentOf(place, part));
    const auto& where = place.location;
    // Holds a number when the coordinate is known and an empty string otherwise, so a reader must
    // check before converting.
    out.insert(QStringLiteral("lat"), where && where->latitude ? QVariant(*where->latitude) : QVariant(QString()));
    out.insert(QStringLiteral("lng"), where && where->longitude ? QVariant(*where->longitude) : QVariant(QString()));
    return out;
}

QCoro::Task<std::optional<QVariantMap>> LocationSearchScreen::show(std::optional<QString> initialValue, QWidget* context)
{
    // With a dialog closed at 10,000 ms, a call at 10,400 is refused (400 < 500) and one at 10,500
    // opens again.
    if (g_open || bx::Clock::instance().nowMs() - g_closedAtMs < kReopenGuardMs)
        co_return std::nullopt;
    g_open = true;
    QVariant result;
    try {
        result = co_await AppDialogHelper::showDialog([initialValue] { return new LocationSearchScreen(initialValue); }, context);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error in LocationSearchScreen.show(): ") + QString::fromUtf8(e.what()));
        result = QVariant();
    }
    // Reached after a caught failure as well; if the flag stayed set, every later show() would
    // return none.
    g_open = false;
    g_closedAtMs = bx::Clock::instance().nowMs();
    // Anything but a map means no choice, including the empty value set after an error.
    if (result.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return result.toMap();
}

LocationSearchScreen::LocationSearchScreen(std::optional<QString> initialValue, QWidget* parent) : DialogCard(parent)
{
    setObjectName(QStringLiteral("locationSearchScreen"));
    QVBoxLayout* column = bodyLayout();
    column->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Search Location"), this);
    textStyleW700(AppColors::color(AppColors::grey900), 18).applyTo(title);
    column->addWidget(title);
    m_text = new TextEditingController(initialValue.value_or(QString()), this);
    // Each change goes through the debounce, so a burst of typing leads to one search,
    // kSearchDelayMs (400 ms) after the last key.
    m_field = new BorderTextField({.controller = m_text,
                                   .label = QStringLiteral("Place"),
                                   .hint = QStringLiteral("Search for a place, area or city"),
                                   .onChanged = [this](const QString&) { m_debounce.run([this] { searchNow(); }); },
                                   .inputAction = TextInputAction::Search},
                                  this);
    m_field->setObjectName(QStringLiteral("placeSearchField"));
    column->addWidget(m_field);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("placeSearchStatus"));
    m_status->setWordWrap(true);
    textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(m_status);
    column->addWidget(m_status);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("placeResults"));
    m_list->setMinimumHeight(220);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWordWrap(true);
    m_list->setFont(textStyleW400(AppColors::color(AppColors::grey900), 14).font());
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: #FAFAFA; border-radius: 8px; padding: 4px; }"
                                         "QListWidget::item { padding: 8px; border-radius: 6px; }"
                                         "QListWidget::item:selected { background: #E5E3F7; color: #212121; }"));
    // What activates an item depends on the platform, so the click is connected too and a single
    // click is enough everywhere.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    column->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    // Clearing is offered only when the dialog was opened with a location; its result holds just
    // "cleared" and none of the place keys.
    if (initialValue && !initialValue->trimmed().isEmpty()) {
        auto* clear = new NormalTextButton({.onPressed = [this] { AppDialogHelper::close(this, QVariantMap{{QStringLiteral("cleared"), true}}); },
                                            .text = QStringLiteral("Clear Location"),
                                            .textStyle = textStyleW500(AppColors::color(AppColors::red700), 14)},
                                           this);
        clear->setObjectName(QStringLiteral("clearLocationButton"));
        buttons->addWidget(clear);
    }
    buttons->addStretch(1);
    auto* cancel = new NormalTextButton({.onPressed = [this] { AppDialogHelper::close(this); }, .text = QStringLiteral("Cancel")}, this);
    cancel->setObjectName(QStringLiteral("cancelLocationButton"));
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    // Needs the text, status and list widgets, so it has to follow their creation. It puts up the
    // first hint, or the typed-text row when there is an initial value.
    showPlaces({}, QString());
    if (!m_text->text().trimmed().isEmpty())
        m_debounce.run([this] { searchNow(); });
    // The zero delay postpones the focus request until the constructor has returned to the event
    // loop; the guarded pointer covers a dialog destroyed before then.
    bx::Clock::instance().singleShot(0, [field = QPointer(m_field)] {
        if (field)
            field->requestFocus();
    }, this);
}

LocationSearchScreen::~LocationSearchScreen() = default;

QString LocationSearchScreen::statusText() const { return m_status->text(); }

void LocationSearchScreen::searchNow()
{
    // A direct call replaces the waiting debounced one, which would otherwise repeat the same
    // search.
    m_debounce.cancel();
    const QString query = m_text->text().trimmed();
    // Raised even for an empty text, so replies still on their way become outdated. If "Par" is
    // search 4 and "Paris" is search 5, a late reply to 4 no longer matches.
    const quint64 generation = ++m_generation;
    if (query.isEmpty()) {
        showPlaces({}, QString());
        return;
    }
    // The rows of the previous search stay in the list until showPlaces() replaces them.
    m_status->setText(QStringLiteral("Searching..."));
    const QPointer<LocationSearchScreen> self(this);
    // The lambda captures nothing and takes its data as parameters, because parameters are copied
    // into the coroutine's frame while captures would die with the temporary lambda at the first
    // suspension.
    bx::startDetached([](QPointer<LocationSearchScreen> self, QString query, quint64 generation) -> QCoro::Task<void> {
        QList<SearchLocationPlaces> places;
        QString failure;
        try {
            places = co_await (installedSearcher() ? installedSearcher()(query) : searchMapService(query));
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        // Latest wins: a slower reply for an older text is dropped.
        if (self && self->m_generation == generation)
            self->showPlaces(places, failure);
    }(self, query, generation), QStringLiteral("search places"));
}

// Rebuilds m_places and the list together, so that row i of the list is m_places[i]. The
// typed-text row breaks no index because it is added only when m_places is empty.
void LocationSearchScreen::showPlaces(const QList<SearchLocationPlaces>& places, const QString& failure)
{
    m_places.clear();
    m_list->clear();
    for (const SearchLocationPlaces& place : places) {
        // Places without an address are skipped before either container grows, which keeps the two
        // aligned.
        if (place.formattedAddress.value_or(QString()).isEmpty())
            continue;
        m_places.append(place);
        const QString name = titleOf(place);
        const QString address = place.formattedAddress.value_or(QString());
        m_list->addItem(name == address ? address : name + QLatin1Char('\n') + address);
    }
    const QString typed = m_text->text().trimmed();
    // Applies after a failed search too, so the user can still go on with the typed text.
    if (!typed.isEmpty() && m_places.isEmpty()) {
        auto* item = new QListWidgetItem(QStringLiteral("Use \"") + typed + QStringLiteral("\" as the location"));
        item->setData(kTypedTextRole, true);
        m_list->addItem(item);
    }
    // A failure text takes priority over the hint and the count.
    if (!failure.isEmpty())
        m_status->setText(failure);
    else if (typed.isEmpty())
        m_status->setText(QStringLiteral("Type a place to search"));
    else
        m_status->setText(m_places.isEmpty() ? QStringLiteral("No places found")
                         : QString::number(m_places.size()) + (m_places.size() == 1 ? QStringLiteral(" place found") : QStringLiteral(" places found")));
    // Preselecting the first row lets Enter in the search box take it without a move into the
    // list.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void LocationSearchScreen::choose(int row)
{
    if (row < 0 || row >= m_list->count())
        return;
    // Tested before m_places is used, since this row has no entry there.
    if (m_list->item(row)->data(kTypedTextRole).toBool()) {
        SearchLocationPlaces place;
        // Reads the text at the moment of choosing, so it takes what the box holds now, even if
        // the row's label is older.
        place.formattedAddress = m_text->text().trimmed();
        AppDialogHelper::close(this, resultFor(place));
        return;
    }
    if (row < m_places.size())
        AppDialogHelper::close(this, resultFor(m_places[row]));
}

void LocationSearchScreen::keyPressEvent(QKeyEvent* event)
{
    // Down from the search box goes to the results; Enter takes the highlighted one.
    if (event->key() == Qt::Key_Down && m_list->count() > 0 && !m_list->hasFocus()) {
        m_list->setFocus();
        return;
    }
    // Without a current row, Enter falls through to the base class like the other keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_list->currentRow() >= 0) {
        choose(m_list->currentRow());
        return;
    }
    DialogCard::keyPressEvent(event);
}
