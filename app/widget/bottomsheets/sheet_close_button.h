#pragma once
// The close cross of a sheet's title row: a keyboard stop with a ring in the primary colour
// while it has the focus.

#include <QAbstractButton>

class SheetCloseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SheetCloseButton(const QString& name, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
