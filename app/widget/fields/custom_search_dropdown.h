#pragma once
// A small, search-box styled dropdown for filter bars: shows the chosen option's name (or the
// hint), with the option's picture in front, a clear button while something is chosen and a
// turning arrow. A tap opens a floating list of all options; a tap on one reports it and
// closes the list. Nothing can be typed and there is no keyboard navigation of its own.
//
//   auto* employee = new CustomSearchDropdown({.hint = "Select Employee", .items = ctrl->employeeItems(),
//                                              .value = ctrl->employeeId(),
//                                              .onChanged = [this](const QVariant& id) { ctrl->employeeId.set(id); },
//                                              .onClear = [this] { ctrl->employeeId.set({}); }});

#include "app/widget/fields/dropdown_item.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class ClockAnimation;
class FieldIconView;
class FloatingLayer;
class QLabel;

class CustomSearchDropdown : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString hint{};
        std::vector<DropdownItem> items{};
        QVariant value{};
        std::function<void(const QVariant&)> onChanged{};
        int height = 44;
        // Shown in front of the text when the chosen option has no picture; taken over.
        QWidget* leadingIcon = nullptr;
        std::function<void()> onClear{};
        bool showArrow = true;
        bool showLabel = false;
    };

    static constexpr int kMaxListHeight = 200;
    static constexpr int kRowHeight = 44;
    static constexpr int kExpandDurationMs = 200;

    explicit CustomSearchDropdown(Props props, QWidget* parent = nullptr);
    ~CustomSearchDropdown() override;

    const Props& props() const { return m_props; }
    void setProps(Props props);
    void updateProps(const std::function<void(Props&)>& change);

    // The name shown in the box (empty when nothing or an unknown value is chosen).
    QString text() const { return _controllerText; }
    bool isOpen() const { return _isOpen; }
    QWidget* box() const { return m_box; }
    QWidget* list() const;
    FloatingLayer* layer() const;
    FieldIconView* clearButton() const { return m_clear; }
    FieldIconView* arrow() const { return m_arrow; }
    QLabel* label() const { return m_label; }
    // The picture in front of the text now, if any.
    QWidget* leadingWidget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _updateText();
    void _toggleDropdown();
    void _openDropdown();
    void _createOverlayEntry();
    void _closeDropdown();
    void rebuildBox();
    void choose(int index);

    Props m_props;
    QString _controllerText;
    bool _isOpen = false;
    QLabel* m_label = nullptr;
    QWidget* m_box = nullptr;
    QLabel* m_text = nullptr;
    QPointer<QWidget> m_leadingIcon;
    QPointer<QWidget> m_optionLeading;
    FieldIconView* m_clear = nullptr;
    FieldIconView* m_arrow = nullptr;
    QPointer<FloatingLayer> m_layer;
    ClockAnimation* _animationController = nullptr;
    qreal m_turnFrom = 0;
    qreal m_turnTo = 0;
    bool m_pressed = false;
};
