#pragma once
// The control that shows a record's status and changes it: a coloured pill (or, in forms, a
// read-only field) whose tap opens a picker with one tile per status of the record's table.
// The chip keeps no state and never calls the server: a pick goes to `onStatusSelected`, then
// to `onStatusApplied`; a failure of either awaited callback is logged and ends the tap.
//
//   auto* chip = new StatusDropDownChip({.status = job.status, .itemId = id,
//                                        .statusItems = StatusListHelper::getJobCardStatusList(),
//                                        .onStatusSelected = [](QString id, QString s) -> QCoro::Task<> { ... }});

#include "app/widget/chips/status_list_helper.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BorderTextField;

class StatusDropDownChip : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString status;
        QString itemId{};
        StatusTable statusItems{};
        std::function<QCoro::Task<>(QString itemId, QString status)> onStatusSelected{};
        std::function<void(const QString& status)> onStatusApplied{};
        std::function<QCoro::Task<>(QString itemId)> onRecall{};
        // A disabled tile is never picked; when given, this hears of a tap on one (the owner
        // may say why, or lead to where that status is reached). The picker closes first.
        std::function<void(const QString& itemId, const QString& status)> onDisabledTapped{};
        std::function<bool(const QString& status)> isRecallable{};
        std::optional<QString> title{};
        std::optional<QString> recallStatus{};
        std::optional<QColor> defaultColor{};
        bool isDisabled = false;
        bool isFormField = false;
        bool hasError = false;
        bool isValid = false;
    };

    enum class Look { FormField, DesktopPill, CompactPill };
    struct PillColors {
        QColor border;
        QColor background;
        QColor text;
    };

    static constexpr QRgb kFallbackColor = 0xFF3E3C98;
    static constexpr QRgb kLockedColor = 0xFF757575;
    static constexpr QRgb kRecallColor = 0xFF388E3C;
    static constexpr int kOpenDelayMs = 100;

    explicit StatusDropDownChip(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    QString titleText() const;
    Look look() const;
    bool isLocked() const { return m_props.isDisabled; }
    // The current status's colour: its row, else the garage job-card row, grey when locked,
    // else `defaultColor`, else the fallback.
    QColor statusColor() const;
    PillColors pillColors() const;
    // The form-field look's field; null for the pills.
    BorderTextField* field() const { return m_field; }

    // The tap: unless locked, clears the keyboard focus, waits, opens the picker and carries
    // out what was picked there.
    void tap();

    static QColor statusColorOf(const Props& props);
    // The desktop pill's colours by the status's keywords.
    static PillColors desktopPillColors(const QString& status, const QColor& statusColor);
    static PillColors compactPillColors(const QString& status, const QColor& statusColor);
    static bool isRecallShown(const Props& props);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The pill's status as drawn at its width, and the type size it is drawn in: a smaller
    // caption size before an ellipsis (the whole status is then the tooltip).
    QString shownText() const;
    int shownPixelSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<> runTap(Props props, QPointer<QWidget> context, bool onRoot, qreal screenWidth);
    void applyLook();

    Props m_props;
    BorderTextField* m_field = nullptr;
    bool m_desktop = false;
};

// The picker's content: a grid of status tiles and, for job cards, the recall tile. Closing
// gives {"value": picked}, {"recall": true} or, for a tap on a disabled tile that the chip's
// owner hears of, {"disabled": value}; nothing for the close button or a tap outside.
class StatusPickerDialog : public QWidget {
    Q_OBJECT
public:
    StatusPickerDialog(const StatusDropDownChip::Props& props, qreal screenWidth, QWidget* parent = nullptr);

    static constexpr qreal kCompactBelow = 600;
    static bool isCompactFor(qreal screenWidth) { return screenWidth < kCompactBelow; }
    static int columnsFor(qreal screenWidth) { return isCompactFor(screenWidth) ? 3 : 4; }
    static qreal maxWidthFor(qreal screenWidth) { return screenWidth > kCompactBelow ? 540 : screenWidth - 32; }

    int columns() const { return m_columns; }
    QList<class StatusTile*> tiles() const;
    // As wide as it may be; the dialog launcher may give it less.
    QSize sizeHint() const override;
    QWidget* recallTile() const { return m_recall; }

private:
    int m_columns;
    QWidget* m_recall = nullptr;
};

class StatusTile : public QWidget {
    Q_OBJECT
public:
    StatusTile(const StatusRow& row, bool isCurrent, const QColor& fallback, std::function<void()> onTap, QWidget* parent = nullptr,
               std::function<void()> onDisabledTap = {});

    QString value() const { return m_value; }
    bool isCurrent() const { return m_current; }
    bool isDisabledTile() const { return m_disabled; }
    QColor color() const { return m_color; }
    QString icon() const { return m_icon; }
    void activate();

    QSize sizeHint() const override { return {110, 104}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_value;
    QString m_icon;
    QColor m_color;
    bool m_current;
    bool m_disabled;
    std::function<void()> m_onTap;
    std::function<void()> m_onDisabledTap;
};
