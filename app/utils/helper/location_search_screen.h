#pragma once
// The place search: a dialog in which the user finds a place by name through the map
// service's text search and hands it back broken into address parts. show() gives none when
// the dialog closed without a choice, {"cleared": true} when the user cleared the location,
// else {"place" (SearchLocationPlaces), "city", "state", "country", "pincode", "subpremise",
// "premise", "neighborhood", "sublocality", "lat", "lng"}. A call
// while the search is open, or within 500 ms after it closed, gives none at once.
//
// The map service's address and key come from BRONTIVEX_MAP_URL and BRONTIVEX_MAP_KEY; without
// them the search says so, and the typed text can still be taken as the location.

#include "app/models/entity/search_location_entity.h"
#include "app/core/debounce_helper.h"
#include "app/widget/dialog/dialog_card.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QMetaType>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class BorderTextField;
class QLabel;
class QListWidget;
class TextEditingController;

Q_DECLARE_METATYPE(SearchLocationPlaces)

class LocationSearchScreen : public DialogCard {
    Q_OBJECT
public:
    // The places for a query; throws with words to show when the search cannot be made.
    using Searcher = std::function<QCoro::Task<QList<SearchLocationPlaces>>(QString query)>;

    static constexpr int kReopenGuardMs = 500;
    static constexpr int kSearchDelayMs = 400;
    static constexpr const char* kMapUrlVariable = "BRONTIVEX_MAP_URL";
    static constexpr const char* kMapKeyVariable = "BRONTIVEX_MAP_KEY";

    static QCoro::Task<std::optional<QVariantMap>> show(std::optional<QString> initialValue = std::nullopt, QWidget* context = nullptr);
    // Installs `searcher` (empty: the map service) and returns the previous one.
    static Searcher setSearcher(Searcher searcher);
    // The result map of a chosen place.
    static QVariantMap resultFor(const SearchLocationPlaces& place);

    explicit LocationSearchScreen(std::optional<QString> initialValue, QWidget* parent = nullptr);
    ~LocationSearchScreen() override;

    BorderTextField* searchField() const { return m_field; }
    QListWidget* results() const { return m_list; }
    QString statusText() const;
    // Runs the search for the current text now.
    void searchNow();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPlaces(const QList<SearchLocationPlaces>& places, const QString& failure);
    void choose(int row);

    TextEditingController* m_text = nullptr;
    BorderTextField* m_field = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_status = nullptr;
    QList<SearchLocationPlaces> m_places;
    DebounceHelper m_debounce{kSearchDelayMs};
    quint64 m_generation = 0;
};
