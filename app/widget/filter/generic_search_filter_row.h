#pragma once
// The row above a list or report: a search field, the date-preset dropdown and the filter
// button, each by a flag. It owns no state: the search text, the preset label and the dates
// are the screen's observables. On desktop windows the button is the "Filter" box
// (WebFilterButton, active look while `isFilterActive`), on narrow ones the round icon
// button (CustomFilterButton).
//
//   auto* row = new GenericSearchFilterRow({.searchText = {ctrl, ctrl->searchText},
//       .onSearchChanged = [this](const QString& q) { ctrl->search(q); },
//       .onFilterTap = [this] { openFilters(); }, .showSearch = true, .showFilter = true,
//       .showDatePreset = true, .selectedPresetLabel = {ctrl, ctrl->presetLabel}, ...});

#include "app/widget/filter/generic_filter_sheet.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>

class CustomSearchField;
class PresetMenuKey;
class QHBoxLayout;
class WebPresetDropdown;

class WebFilterButton : public QAbstractButton {
    Q_OBJECT
public:
    WebFilterButton(std::function<void()> onTap, bool isActive, QWidget* parent = nullptr);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    QColor inkColor() const;
    QColor fillColor() const;

    static constexpr int kHeight = 38;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_active;
};

class CustomFilterButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CustomFilterButton(std::function<void()> onTap, std::optional<int> size = std::nullopt, QWidget* parent = nullptr);
    static constexpr int kDefaultSize = 44;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
};

class GenericSearchFilterRow : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // The screen's; must outlive the row.
        bx::BoundField<QString> searchText{};
        std::function<void(const QString&)> onSearchChanged{};
        std::function<void()> onFilterTap{};
        bool showSearch = false;
        bool showFilter = false;
        bool showDatePreset = false;
        bx::Bound<QString> selectedPresetLabel{};
        bx::Bound<OptionalDate> filterStartDate{};
        bx::Bound<OptionalDate> filterEndDate{};
        std::function<void(const QString&)> onPresetSelected{};
        std::function<void(QDate, QDate)> onCustomRangeSelected{};
        std::function<void()> onClearDateFilter{};
        bx::Bound<bool> isFilterActive{};
        PresetMenuKey* presetDropdownKey = nullptr;
        std::optional<QString> hintText{};
    };

    static constexpr int kGap = 8;

    explicit GenericSearchFilterRow(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    CustomSearchField* searchField() const { return m_search; }
    WebPresetDropdown* presetDropdown() const { return m_dropdown; }
    QWidget* presetTooltipBox() const { return m_presetBox; }
    WebFilterButton* webFilterButton() const { return m_webFilter; }
    CustomFilterButton* filterButton() const { return m_roundFilter; }
    // The row's items from left to right: widgets, and gaps as their width in pixels.
    QList<QVariant> items() const;

private:
    void rebuildButtons();

    Props m_props;
    QHBoxLayout* m_row = nullptr;
    CustomSearchField* m_search = nullptr;
    QWidget* m_presetBox = nullptr;
    WebPresetDropdown* m_dropdown = nullptr;
    WebFilterButton* m_webFilter = nullptr;
    CustomFilterButton* m_roundFilter = nullptr;
};
