#pragma once
// The pill-shaped switch between a few tabs, bound to an observable selected index: the bar
// follows the index, and a tap moves it (or, with `onTap`, only reports the tap so the caller
// moves index and pages itself).
//
//   auto* bar = new CustomSegmentedTabBar({.tabs = {"Products", "Services"},
//                                          .selectedIndex = {controller, controller->tabIndex},
//                                          .height = 40, .radius = 20, .trackInsets = {16, 8, 16, 8}});

#include "platform/state/bound.h"

#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
class SegmentedTrack;
class SegmentTab;

class CustomSegmentedTabBar : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // Any object with a writable `currentIndex` property (QStackedWidget, QTabWidget, ...).
        QObject* tabController = nullptr;
        QStringList tabs{};
        // Required.
        bx::BoundField<int> selectedIndex{};
        std::function<void(int)> onTap{};
        std::optional<QColor> selectedColor{};
        std::optional<QColor> trackColor{};
        std::optional<QColor> backgroundColor{};
        qreal height = 40;
        qreal radius = 20;
        QMargins trackInsets{};
        bool isScrollable = false;
    };
    static constexpr int kScrollableTabPadding = 20; // each side of a tab's text
    static constexpr int kAnimationMs = 200;

    explicit CustomSegmentedTabBar(Props props, QWidget* parent = nullptr);

    // Replaces the tab texts (counts in labels change); the selection stays by index.
    void setTabs(const QStringList& tabs);
    QStringList tabs() const { return m_props.tabs; }
    int tabCount() const { return int(m_tabs.size()); }
    QAbstractButton* tabButton(int index) const;
    // The index the bar shows as selected (-1 when none).
    int shownIndex() const { return m_shown; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QColor selectedColor() const;
    QColor trackColor() const;
    QColor backgroundColor() const;
    const Props& props() const { return m_props; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildTabs();
    void showSelection(int index);
    void tap(int index);

    Props m_props;
    SegmentedTrack* m_track;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_row;
    QHBoxLayout* m_rowLayout;
    std::vector<SegmentTab*> m_tabs;
    int m_shown = -1;
};
