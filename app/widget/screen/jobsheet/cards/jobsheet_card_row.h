#pragma once
// The rows and boxes of the job card's selection cards: a flat, keyboard-reachable row (a
// found vehicle, a customer, an add action), a two-line result row, and the bordered result
// box that caps its height and scrolls from a given number of rows.

#include "app/models/entity/garage_vehicle_list_entity.h"

#include <QFrame>
#include <QPushButton>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace jobsheet_cards {
// The text trimmed; empty when absent.
QString present(const std::optional<QString>& text);
// Takes the keyboard focus away from the window of `w`.
void unfocus(QWidget* w);
// A vehicle's brand, name and model, those given, joined with blanks.
QString vehicleLine(const GarageVehicleListData& v);
// Its owner: the name, " · " when both are there, the code (else "+91"), a blank and the phone.
QString ownerLine(const GarageVehicleListData& v);
} // namespace jobsheet_cards

class JobsheetCardRow : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { Item, Action };
    JobsheetCardRow(const QString& text, Kind kind, std::function<void()> onTap, QWidget* parent = nullptr);
};

// A result row: a bold title with an optional text at its right, and an optional second line.
class JobsheetResultRow : public QPushButton {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString trailing{};
        QString subtitle{};
        bool marked = false;
    };
    JobsheetResultRow(Texts texts, std::function<void()> onTap, QWidget* parent = nullptr);

    QString title() const;
    QString trailing() const;
    QString subtitle() const;
    bool isMarked() const { return m_marked; }
    // A widget put at the row's right end (an edit button).
    void addTrailingWidget(QWidget* widget);

    QSize sizeHint() const override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_trailing = nullptr;
    QLabel* m_subtitle = nullptr;
    class QHBoxLayout* m_top = nullptr;
    bool m_marked = false;
};

// A white box with a light grey border holding rows separated by thin dividers. From
// `scrollFrom` rows on (always when it is 0) it is at most `cap` high and scrolls inside;
// below that it is as high as its rows.
class JobsheetResultBox : public QFrame {
    Q_OBJECT
public:
    JobsheetResultBox(int cap, int scrollFrom, QWidget* parent = nullptr);

    void setRows(const QList<QWidget*>& rows);
    void setBorder(const QString& colour, qreal width);
    int rowCount() const { return m_count; }
    bool scrolls() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    template <typename T>
    QList<T*> rows() const
    {
        QList<T*> out;
        for (QWidget* w : m_rows)
            if (auto* t = qobject_cast<T*>(w))
                out << t;
        return out;
    }

private:
    void _fit();

    const int m_cap;
    const int m_scrollFrom;
    int m_count = 0;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QList<QWidget*> m_rows;
};
