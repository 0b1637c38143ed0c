#pragma once
// One tappable row of the job card's selection cards (a found vehicle, a customer, an add
// action): a flat, keyboard-reachable button with left-aligned text.

#include <QPushButton>

#include <functional>

class JobsheetCardRow : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { Item, Action };
    JobsheetCardRow(const QString& text, Kind kind, std::function<void()> onTap, QWidget* parent = nullptr);
};
