#pragma once
// A text link of the profile page ("Delete Account", "Add another phone"): underlined, in its
// colour, reachable with Tab and pressed with Space or Enter.

#include <QAbstractButton>
#include <QColor>

#include <functional>

class ProfileLink : public QAbstractButton {
    Q_OBJECT
public:
    ProfileLink(const QString& text, const QColor& color, std::function<void()> onTap, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont linkFont() const;

    QColor m_color;
};
