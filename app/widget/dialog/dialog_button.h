#pragma once
// The flat, rounded buttons of the kit's dialogs (corner radius 16, 14 px above and below the
// label). Busy means disabled, with a small spinner in the label's colour instead of the label.

#include <QAbstractButton>

class ScrollToLoadSpinner;

class DialogButton : public QAbstractButton {
    Q_OBJECT
public:
    DialogButton(const QString& text, QColor fill, QColor labelColor, int labelWeight, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_fill;
    QColor m_label;
    bool m_busy = false;
    ScrollToLoadSpinner* m_spinner;
};
