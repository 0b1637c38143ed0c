#pragma once
// The one filter panel of list, report and home screens: a title with a close button, an
// optional "DATE RANGE" section with the preset dropdown, one section per tab and the footer
// buttons "Reset" and "Apply". It owns no filter state: taps change the caller's lists and
// controllers at once, date changes go to the caller's callbacks at once, and "Apply" /
// "Reset" call back without arguments.
//
//   GenericFilterSheet::show(this, [this] { ctrl->applyFilters(); }, [this] { ctrl->resetFilters(); },
//                            ctrl->filterTabs(), "Filter", {.showDateFilter = true,
//                            .selectedPresetLabel = {ctrl, ctrl->presetLabel}, ...});
//   // desktop: new GenericFilterSheet({.title = "Filter", ..., .isInline = true, .onClose = hidePanel});

#include "app/widget/filter/bound_preset_dropdown.h"
#include "app/widget/filter/generic_filter_tab.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class GenericFilterSection;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;
class WebPresetDropdown;

// What GenericFilterSheet::show() takes besides the callbacks, tabs and title.
struct FilterSheetShowOptions {
    bool showDateFilter = false;
    bx::Bound<QString> selectedPresetLabel{};
    bx::Bound<OptionalDate> filterStartDate{};
    bx::Bound<OptionalDate> filterEndDate{};
    std::function<void(const QString&)> onPresetSelected{};
    std::function<void(QDate, QDate)> onCustomRangeSelected{};
    std::function<void()> onClearDateFilter{};
    bool dateFilterAtBottom = false;
};

class GenericFilterSheet : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        std::vector<GenericFilterTab> tabs{};
        std::function<void()> onApply{};
        std::function<void()> onReset{};
        bool showDateFilter = false;
        bx::Bound<QString> selectedPresetLabel{};
        bx::Bound<OptionalDate> filterStartDate{};
        bx::Bound<OptionalDate> filterEndDate{};
        // A preset other than "Custom Range" was chosen.
        std::function<void(const QString&)> onPresetSelected{};
        std::function<void(QDate, QDate)> onCustomRangeSelected{};
        std::function<void()> onClearDateFilter{};
        bool isInline = false;
        // Inline only: the close button, and after "Apply" and "Reset".
        std::function<void()> onClose{};
        bool dateFilterAtBottom = false;
    };

    using ShowOptions = FilterSheetShowOptions;

    static constexpr int kInlineWidth = 320;

    explicit GenericFilterSheet(Props props, QWidget* parent = nullptr);

    // Opens a sheet through AppDialogHelper::showModalBottomSheet (scroll-controlled, clear
    // background); completes when it closes, at once when the launcher declines.
    static QCoro::Task<> show(QWidget* context, std::function<void()> onApply, std::function<void()> onReset,
                              std::vector<GenericFilterTab> tabs, QString title, ShowOptions options = {});

    const Props& props() const { return m_props; }
    QList<GenericFilterSection*> sections() const;
    WebPresetDropdown* presetDropdown() const { return m_dropdown; }
    QWidget* dateSection() const { return m_dateSection; }
    QAbstractButton* closeButton() const { return m_close; }
    QAbstractButton* applyButton() const { return m_apply; }
    QAbstractButton* resetButton() const { return m_reset; }
    // The body's widgets from top to bottom (date section and shown sections).
    QList<QWidget*> bodyOrder() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildDateSection();
    void finish(const std::function<void()>& action);
    void closeSelf();

    Props m_props;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyColumn = nullptr;
    QWidget* m_dateSection = nullptr;
    WebPresetDropdown* m_dropdown = nullptr;
    QAbstractButton* m_close = nullptr;
    QAbstractButton* m_apply = nullptr;
    QAbstractButton* m_reset = nullptr;
};
