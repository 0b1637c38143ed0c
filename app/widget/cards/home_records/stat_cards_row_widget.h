#pragma once
// The narrow home's statistic tiles: a row of tiles, each a title over a value that follows
// whatever observable its value builder reads, tappable. A tile either keeps its own width or
// fills what the row leaves.
//
//   auto* row = new StatCardsRowWidget({.cards = {{.title = "Due Payment", .value = [c] { return due(c); }, .onTap = openDue},
//                                                 {.title = "Job Card", .value = [c] { return count(c); }, .fill = true}}});

#include <QWidget>

#include <functional>

class QLabel;

struct StatCard {
    QString title{};
    // A title that follows the observables it reads; `title` when not given.
    std::function<QString()> titleOf{};
    std::function<QString()> value{};
    std::function<void()> onTap{};
    QColor color = QColor(0x3E, 0x3C, 0x98);
    // Takes the rest of the row's width.
    bool fill = false;
};

class StatCardTile : public QWidget {
    Q_OBJECT
public:
    explicit StatCardTile(StatCard card, QWidget* parent = nullptr);
    QString titleText() const;
    QString valueText() const;
    const StatCard& card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    StatCard m_card;
    QLabel* m_title = nullptr;
    QLabel* m_value = nullptr;
};

class StatCardsRowWidget : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QList<StatCard> cards{};
        int spacing = 8;
    };
    explicit StatCardsRowWidget(Props props, QWidget* parent = nullptr);
    QList<StatCardTile*> tiles() const { return m_tiles; }

private:
    QList<StatCardTile*> m_tiles;
};
