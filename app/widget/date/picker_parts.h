#pragma once
// Small parts the choosers share: the white rounded body of a dialog or sheet, the filled
// button of a chooser's bottom bar and the bar itself ("Cancel" at the left, the filled button
// at the right, in equal halves).

#include <QAbstractButton>
#include <QColor>
#include <functional>

class NormalTextButton;
class QHBoxLayout;

class PickerPanel : public QWidget {
    Q_OBJECT
public:
    // `topOnly`: only the two top corners are rounded (bottom sheets).
    PickerPanel(qreal radius, bool topOnly, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    bool m_topOnly;
};

class PickerFilledButton : public QAbstractButton {
    Q_OBJECT
public:
    PickerFilledButton(const QString& text, std::function<void()> onPressed, QWidget* parent = nullptr);
    void setFill(const QColor& fill);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};

// "Cancel" (grey, semi-bold) and a filled button, side by side with 12 between.
struct PickerButtonBar {
    QWidget* bar;
    NormalTextButton* cancel;
    PickerFilledButton* confirm;
};
PickerButtonBar makePickerButtonBar(const QString& confirmText, std::function<void()> onCancel, std::function<void()> onConfirm,
                                    QWidget* parent = nullptr);

// A thin horizontal line in the kit's divider colour.
QWidget* makePickerDivider(QWidget* parent = nullptr);
