#pragma once
// The floating panel under a suggestion field: a spinner while loading, "No Data Found" for an
// empty list, else one row per suggestion. Rows are taken as 60 tall; the arrow-key row (or a
// row holding the keyboard focus) is highlighted, the row whose text equals the field's text
// is tinted. Built-in rows for vehicle names and account groups; any other item gets a bullet
// and its text.

#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/floating_layer.h"

#include <functional>
#include <vector>

class ClockAnimation;
class KeyboardFocusHelper;
class QScrollArea;

// What a vehicle-name row shows (each part may be empty).
struct VehicleSuggestion {
    QString name{};
    QString maker{};
    QString variant{};
    QString fuelType{};
    QString gearType{};
};

// What an account-group row shows.
struct AccountGroupSuggestion {
    QString name{};
    QString superGroupName{};
    QString mainGroupName{};
};

namespace suggestion_rows {

// "NAME · MAKER · VARIANT" of the parts present, in capitals; "VEHICLE" with none.
QString vehicleTitle(const VehicleSuggestion& vehicle);
FieldColors::Tag gearTag(const QString& gearType);
// "Name – Super group", or the name alone without a super group.
QString accountTitle(const AccountGroupSuggestion& account);
// By the main group name: trading, profit and loss, balance sheet, or other.
FieldColors::Tag accountTag(const QString& mainGroupName);

QWidget* vehicleRow(const VehicleSuggestion& vehicle);
QWidget* accountRow(const AccountGroupSuggestion& account);
QWidget* plainRow(const QString& text, const QColor& bullet);

} // namespace suggestion_rows

// The built-in row of an item type: none (the plain row) unless a record type specialises it,
// as the vehicle-name and account-group records do by turning themselves into the structs above.
template<typename T>
struct SuggestionRowContent {
    static QWidget* build(const T&) { return nullptr; }
};
template<>
struct SuggestionRowContent<VehicleSuggestion> {
    static QWidget* build(const VehicleSuggestion& v) { return suggestion_rows::vehicleRow(v); }
};
template<>
struct SuggestionRowContent<AccountGroupSuggestion> {
    static QWidget* build(const AccountGroupSuggestion& a) { return suggestion_rows::accountRow(a); }
};

class SuggestionPanel : public FloatingCard {
    Q_OBJECT
public:
    struct Props {
        bool isLoading = false;
        bool greyAccent = true;
        int count = 0;
        // Row content of item i; null for the plain row.
        std::function<QWidget*(int)> rowContent{};
        std::function<QString(int)> itemText{};
        QString fieldText{};
        int focusedIndex = -1;
        std::function<void(int)> onSelect{};
    };
    static constexpr int kRowHeight = 60;
    static constexpr int kScrollDurationMs = 150;
    // Of the window's height.
    static constexpr qreal kMaxHeightShare = 0.35;

    explicit SuggestionPanel(QWidget* parent = nullptr);

    void rebuild(Props props);
    void setFocusedIndex(int index);
    // The field's text changed: the row that shows it is tinted.
    void setFieldText(const QString& text);
    const Props& props() const { return m_props; }

    int rowCount() const { return int(m_rows.size()); }
    KeyboardFocusHelper* row(int index) const;
    bool isRowHighlighted(int index) const;
    bool isRowTinted(int index) const;
    bool showsNoData() const;
    bool showsSpinner() const;
    int contentHeight() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    void scrollToRow(int index);

private:
    Props m_props;
    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    std::vector<KeyboardFocusHelper*> m_rows;
    ClockAnimation* m_scrollAnimation;
    int m_scrollFrom = 0;
    int m_scrollTo = 0;
};
