#pragma once
// Small pieces the catalogue form's sections share; private to the form's sources.

#include "platform/state/rx.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class BorderTextField;
class QVBoxLayout;

namespace product_form {

// A widget that holds one built child and builds it again whenever `key` reads a different
// text (a list of options, a row count): the old child leaves at once.
QWidget* rebuilding(std::function<QString()> key, std::function<QWidget*()> build, const char* objectName);

// Two or more fields side by side in equal shares while the row is at least `minRowWidth`
// wide, one above the other when it is narrower (a quantity field's steppers and label do not
// fit half a phone's width).
QWidget* adaptiveRow(const QList<QWidget*>& children, int minRowWidth, const char* objectName);

// The round minus or plus of the quantity fields: a keyboard stop (Tab, Space, Enter) with a
// ring in the primary colour while focused.
class StepButton : public QAbstractButton {
    Q_OBJECT
public:
    StepButton(bool plus, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_plus;
};

// The red round remove control at the end of a repeated row.
QAbstractButton* removeButton(std::function<void()> onTap, const QString& objectName);

// A plain one-line label in the form's text style.
QWidget* plainText(const QString& text, const char* objectName, bool bold = false);

// Removes the keyboard focus on a tap that no control takes.
class FocusDropper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace product_form
