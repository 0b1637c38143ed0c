#pragma once
// Small pieces the information pages share (contact us, the text pages, refer and earn, the
// reviews): a white rounded card, a plain label, a tappable text line and a scrolling column.

#include "app/widget/app_text_style.h"

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;

// A white card with a thin border and rounded corners; its layout is a QVBoxLayout.
class InfoCard : public QWidget {
    Q_OBJECT
public:
    explicit InfoCard(QWidget* parent = nullptr, QMargins padding = {16, 16, 16, 16}, QColor fill = QColor(Qt::white),
                      QColor border = QColor(0xE5, 0xE7, 0xEB));
    QVBoxLayout* column() const { return m_column; }
    void setFill(QColor fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_column;
    QColor m_fill, m_border;
};

// A plain-text label in the given style.
QLabel* infoLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent, bool wrap = false);

// A label that acts as a button: a hand cursor, reachable with Tab, a click, Enter or Space
// runs `onTap`.
class TapLabel : public QLabel {
    Q_OBJECT
public:
    TapLabel(const QString& text, const AppTextStyle& style, std::function<void()> onTap, QWidget* parent = nullptr);
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_onTap;
};

// A vertical scroll area without frame whose content is `content`, on white.
QScrollArea* infoScroll(QWidget* content, QWidget* parent);

// A one-pixel horizontal rule.
QWidget* infoDivider(QWidget* parent, QColor color = QColor(0xE5, 0xE7, 0xEB));
