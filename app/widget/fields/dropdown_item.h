#pragma once
// One option of the dropdowns. The id is the dropdown's id type held in a QVariant (a text in
// most screens, a number or a record in some) and compared with ==; a record id needs its own
// operator==. An invalid QVariant is an absent id.

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

struct DropdownItem {
    QVariant id{};
    QString name{};
    // Makes the picture shown before the name (a fresh widget for every place that shows it).
    std::function<QWidget*()> leading{};
};
