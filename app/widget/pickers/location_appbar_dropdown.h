#pragma once
// The top line of the customer home: the current location beside a pin (a tap chooses
// another), and the bell button of the notifications.
//
//   page->addWidget(LocationDropdownHelper::buildLocationDropdown([this] { searchLocation(); },
//                                                                 [] { bx::Navigation::toNamed("/notification"); },
//                                                                 ctrl->location()));

#include <QWidget>
#include <functional>
#include <optional>

class ElidedLabel;

class LocationAppbarDropdown : public QWidget {
    Q_OBJECT
public:
    struct Props {
        std::optional<QString> location{};
        std::function<void()> onTap{};
    };
    static constexpr int kHeight = 52;

    explicit LocationAppbarDropdown(Props props, QWidget* parent = nullptr);

    QString firstLine() const;
    QString secondLine() const;
    ElidedLabel* titleLabel() const { return m_first; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Props m_props;
    ElidedLabel* m_first;
    ElidedLabel* m_second;
    bool m_pressed = false;
};

class LocationDropdownHelper {
public:
    // The location line (all free width, keyed by the location text, "no-location" without
    // one), a gap of 12 and the bell button with its red dot.
    static QWidget* buildLocationDropdown(std::function<void()> onLocationTap, std::function<void()> onNotificationTap,
                                          std::optional<QString> location);
};
