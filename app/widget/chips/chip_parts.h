#pragma once
// The painted pieces the status picker and the employee sheet share: a button of the sheets
// (filled, outlined or flat, with an optional Material icon) and the keyboard stop around a
// control.

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class KeyboardFocusHelper;

class ChipSheetButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { Filled, Outlined, Flat };
    ChipSheetButton(const QString& text, Style style, std::optional<QString> icon = std::nullopt, QWidget* parent = nullptr);

    Style style() const { return m_style; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    std::optional<QString> m_icon;
};

namespace chip_parts {

inline constexpr QRgb kBrand = 0xFF3E3C98;

// `control` as one keyboard stop: Tab reaches it, Enter and Space run `activate`.
KeyboardFocusHelper* focusStop(QWidget* control, std::function<void()> activate, bool disabled = false);

// `color` at `alpha` (0..1).
QColor withAlpha(const QColor& color, qreal alpha);

} // namespace chip_parts
