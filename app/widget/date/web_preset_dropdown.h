#pragma once
// The date-preset control of lists and reports: a button (tooltip "Date Filter (F2)") that
// opens a menu titled "SELECT DATE RANGE" with the seven presets, shows the current choice and
// offers a control that clears it. It owns nothing: the screen keeps the label and the two
// dates, reacts to `onPresetSelected` / `onClear` and rebuilds the dropdown (setProps).
// Round icon form when `compact` or in a narrow window, wide form otherwise.
//
//   auto* presets = new WebPresetDropdown({.selectedPresetLabel = ctrl->presetLabel(),
//       .startDate = ctrl->startDate(), .endDate = ctrl->endDate(),
//       .onPresetSelected = [this](const QString& l) { onPreset(l); }, .onClear = [this] { ctrl->clearDates(); }});

#include <QAbstractButton>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class DateIconView;
class PresetMenu;
class WebPresetDropdown;

// Lets a screen open and close the menu from its keyboard shortcut.
class PresetMenuKey : public QObject {
    Q_OBJECT
public:
    explicit PresetMenuKey(QObject* parent = nullptr) : QObject(parent) {}
    WebPresetDropdown* currentState() const { return m_current; }
    // Opens the menu of the dropdown holding this key, or closes it when it is open.
    void toggleMenu();

private:
    friend class WebPresetDropdown;
    QPointer<WebPresetDropdown> m_current;
};

class WebPresetDropdown : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString selectedPresetLabel{};
        std::optional<QDate> startDate{};
        std::optional<QDate> endDate{};
        std::function<void(const QString&)> onPresetSelected{};
        std::function<void()> onClear{};
        bool compact = false;
        PresetMenuKey* menuKey = nullptr;
        std::function<void()> onMenuOpened{};
        std::function<void()> onMenuClosed{};
    };

    static constexpr int kRoundSize = 40;
    static constexpr int kBadgeSize = 18;
    static constexpr int kWideHeight = 38;
    static constexpr int kMenuOffset = 42;
    static constexpr int kMenuMinWidth = 200;
    static constexpr int kMenuMaxWidth = 240;
    static constexpr int kRowHeight = 48;

    explicit WebPresetDropdown(Props props, QWidget* parent = nullptr);
    ~WebPresetDropdown() override;

    const Props& props() const { return m_props; }
    void setProps(Props props);

    // 5 Mar 2024.
    static QString _fmtDate(QDate date);
    QString _previewText() const;
    bool _hasSelection() const;
    bool _isCustomRange() const;
    // Whether the menu row of `label` is marked.
    bool isRowMarked(const QString& label) const;

    bool isRoundForm() const { return m_round; }
    // The clear control (the badge of the round form, the cross of the wide one), or null.
    QWidget* clearControl() const;
    QWidget* trailingArrow() const;

    void openMenu();
    void closeMenu();
    bool isMenuOpen() const;
    PresetMenu* menu() const { return m_menu; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PresetMenu;
    void refresh();
    void placeParts();
    QRect buttonRect() const;
    void menuChose(const QString& label);
    void menuDismissed();

    Props m_props;
    bool m_round = false;
    bool m_pressed = false;
    DateIconView* m_badge = nullptr;
    DateIconView* m_cross = nullptr;
    DateIconView* m_arrow = nullptr;
    QPointer<PresetMenu> m_menu;
};

// The same control for screens that build it without the desktop options.
class PresetDropdown : public WebPresetDropdown {
    Q_OBJECT
public:
    struct Props {
        QString selectedPresetLabel{};
        std::optional<QDate> startDate{};
        std::optional<QDate> endDate{};
        std::function<void(const QString&)> onPresetSelected{};
        std::function<void()> onClear{};
    };
    explicit PresetDropdown(Props props, QWidget* parent = nullptr);
};

// One row of the menu.
class WebMenuItem : public QAbstractButton {
    Q_OBJECT
public:
    WebMenuItem(const QString& label, bool isSelected, QWidget* parent = nullptr);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_selected;
};

// The open menu: a transparent layer over the window that closes the menu on a tap outside,
// with the card below the button.
class PresetMenu : public QWidget {
    Q_OBJECT
public:
    PresetMenu(WebPresetDropdown* owner, QWidget* window);
    QList<WebMenuItem*> rows() const;
    QWidget* card() const { return m_card; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QPointer<WebPresetDropdown> m_owner;
    QWidget* m_card;
};
