#pragma once
// The actions of one report line: a title, a line under it, a divider and one row per action.
// Shown as a bottom sheet on narrow windows and as a dialog (at most 420 wide, with a close
// button) on wide ones; every action closes it before it runs.
//
//   ReportActionSheet::show(this, {.title = "SI-7", .subtitle = "Anil - 15-01-2025",
//       .actions = {{.key = "view", .label = "View Invoice", .icon = "picture_as_pdf", .onTap = ...}}}, wide);

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroFwd>

#include <functional>

class QAbstractButton;

struct ReportAction {
    QString key; // the row's object name, "action:" + key
    QString label;
    QString icon;
    QColor color = QColor::fromRgba(0xFF1E293B);
    std::function<void()> onTap{};
};

class ReportActionSheet : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title;
        QString subtitle{};
        QList<ReportAction> actions{};
        bool asDialog = false; // the close button and the dialog's width
    };
    static constexpr int kDialogMaxWidth = 420;

    explicit ReportActionSheet(Props props, QWidget* parent = nullptr);

    // Opens it over `context`'s window; completes when it closed.
    static QCoro::Task<void> show(QWidget* context, Props props);
    // Completes once a dialog may open again: the launcher holds a moment after one closed, so
    // an action's own dialog (a question, a progress) waits that out.
    static QCoro::Task<void> dialogsFree();

    const Props& props() const { return m_props; }
    QStringList actionLabels() const;
    QAbstractButton* actionButton(const QString& key) const;
    QAbstractButton* closeButton() const { return m_close; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
    QAbstractButton* m_close = nullptr;
};
