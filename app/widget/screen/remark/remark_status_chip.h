#pragma once
// The status chip of the remark composer and edit dialog: shows the chosen status ("Select
// Status" when none) in its row's colour and opens the "Select Status" picker. Rows marked
// `disabled` cannot be picked; picking the status already shown changes nothing; any other
// pick goes to `onPicked`, which the thread awaits.
//
// A status row is a map with "value" (text), "icon" (a Material icon name), "color" (a QColor
// or an ARGB number) and, optionally, "disabled".

#include <QCoroTask>
#include <QPushButton>
#include <QVariantMap>

#include <functional>

using StatusRows = QList<QVariantMap>;

class RemarkStatusChip : public QPushButton {
    Q_OBJECT
public:
    struct Props {
        QString status{};
        std::function<StatusRows()> rows{};
        std::function<QCoro::Task<>(QString status)> onPicked{};
    };

    explicit RemarkStatusChip(Props props, QWidget* parent = nullptr);

    void setStatus(const QString& status);
    const QString& status() const { return m_props.status; }
    // The text shown: the status, or "Select Status".
    QString shownText() const;
    // The picking steps for `value`, as a tap on its tile runs them.
    QCoro::Task<> pick(QString value);
    // Opens the picker over the window.
    QCoro::Task<> openPicker();

    // The row colour of `status` (any case), if a row has one.
    static std::optional<QColor> rowColor(const StatusRows& rows, const QString& status);
    static QColor colorOf(const QVariant& value);

private:
    void restyle();

    Props m_props;
};
