#pragma once
// The base of the shell's painted buttons: a hand cursor, hover tracking, reachable with Tab
// (a mouse press does not take the focus), and Enter or Space taps it.

#include <QAbstractButton>

class WebTapButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit WebTapButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
