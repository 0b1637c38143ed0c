#pragma once
// The pill that shows a job or order status, coloured by the words of the status: completed
// green, pending orange, work in progress blue, body work and holds amber, washing and ready
// green, cancelled red, anything else grey.

#include <QColor>
#include <QWidget>

class WebStatusChip : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString status{};
    };
    struct StatusStyle {
        QColor fillColor;
        QColor textColor;
        QColor borderColor;
        QString label;
    };

    explicit WebStatusChip(Props props, QWidget* parent = nullptr);

    const StatusStyle& style() const { return m_style; }
    QString label() const { return m_style.label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The style of the status lower-cased and trimmed; the label keeps the status as given.
    static StatusStyle _getStyle(const QString& status);
    // The first letter of each piece between single spaces in upper case, the rest as it is.
    static QString _capitalize(const QString& text);

    Props m_props;
    StatusStyle m_style;
};
