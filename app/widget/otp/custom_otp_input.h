#pragma once
// The row of code boxes of the one-time-password pages: four 52 x 52 boxes, 12 apart, each
// showing its typed character. Digits only, at most four (longer input is cut). Every change
// of the caller's text controller (typing, pasting, a code filled in from an SMS) calls
// `onChanged` with the whole text; at four characters the boxes give up the focus. Enter
// calls `onSubmitted`.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class TextEditingController;

class CustomOtpInput : public QWidget {
    Q_OBJECT
public:
    struct Props {
        TextEditingController* controller = nullptr; // lent, must be given
        bool isError = false;
        int length = 4;
        std::function<void(const QString&)> onChanged{};
        std::function<void(const QString&)> onSubmitted{};
    };

    static constexpr int kBoxSize = 52;
    static constexpr int kGap = 12;
    static constexpr QRgb kFocusColor = 0xFF3E3C98;
    static constexpr QRgb kIdleBorder = 0xFFE2E8F0;
    static constexpr QRgb kFilledFill = 0xFFF8FAFC;
    static constexpr QRgb kErrorColor = 0xFFE57373;
    static constexpr QRgb kValidColor = 0xFF48BB78;

    explicit CustomOtpInput(Props props, QWidget* parent = nullptr);

    void setError(bool isError);
    bool isError() const { return m_props.isError; }
    QLineEdit* input() const { return m_input; }
    QString text() const;

    struct BoxLook {
        QColor fill;
        QColor border;
        qreal borderWidth;
        bool operator==(const BoxLook&) const = default;
    };
    // How box `index` is drawn now.
    BoxLook boxLook(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onControllerText(const QString& text);
    QRectF boxRect(int index) const;

    Props m_props;
    QPointer<TextEditingController> m_controller;
    QLineEdit* m_input = nullptr;
};
