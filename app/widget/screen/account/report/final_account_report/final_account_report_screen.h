#pragma once
// The three final accounts ("/balanceSheetReport", "/tradingReport", "/profitLossReport"): the
// summary of totals with its warning and two charts above the two columns of groups with their
// accounts, under the search and the date presets.

#include "app/models/entity/final_account_report_entity.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class EmptyStateWidget;
class FinalAccountReportController;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ReportChartCard;

// One summary card as the report gives it.
struct FinalAccountSummaryCard {
    QString label;
    QColor color;
    QString icon;
    QString value; // the value's text
};

// One line of a side: a group (with its arrow when it has accounts) or one of its accounts.
class FinalAccountLine : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Group, Account };
    enum class Arrow { None, Down, Up };
    FinalAccountLine(Kind kind, QString name, QString amount, Arrow arrow, QWidget* parent = nullptr);
    Kind kind() const { return m_kind; }
    Arrow arrow() const { return m_arrow; }
    QString name() const { return text(); }
    QString amount() const { return m_amount; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QString m_amount;
    Arrow m_arrow;
};

// One side of the statement: its header with the label and the side total, then its shown
// groups, each open group with its accounts under a divider.
class FinalAccountSideView : public QWidget {
    Q_OBJECT
public:
    FinalAccountSideView(bool left, QString title, QColor accent, QWidget* parent = nullptr);
    // `open`: the keys of the expanded groups. A tap on a group with accounts calls `onToggle`
    // with its key, a tap on an account `onAccount`.
    void setGroups(QList<FinalAccountGroup> groups, const QSet<QString>& open);
    std::function<void(const QString& key)> onToggle;
    std::function<void(const FinalAccountAccount& account)> onAccount;

    const QList<FinalAccountGroup>& groups() const { return m_groups; }
    QString title() const { return m_title; }
    QString totalText() const;
    QList<FinalAccountLine*> lines() const { return m_lines; }

private:
    bool m_left;
    QString m_title;
    QColor m_accent;
    QList<FinalAccountGroup> m_groups;
    QLabel* m_total = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyColumn = nullptr;
    QList<FinalAccountLine*> m_lines;
};

class FinalAccountReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit FinalAccountReportScreen(FinalAccountReportType reportType, QWidget* parent = nullptr);

    FinalAccountReportController* controller() const { return m_controller; }

    // The cards of a reply, in their order: each only when its value is present.
    static QList<FinalAccountSummaryCard> summaryCards(FinalAccountReportType type, const FinalAccountReportEntity& report);
    // The donut and the bar chart of a reply; none when both totals are 0.
    static std::optional<std::pair<ReportChartCard*, ReportChartCard*>> _buildFinalAccountCharts(FinalAccountReportType type,
                                                                                                 const FinalAccountReportEntity& report);
    // The donut's centre label and value: the assets total, or the profit or loss.
    static std::pair<QString, QString> donutCentre(FinalAccountReportType type, const FinalAccountReportEntity& report);
    // Side by side (wide) or one above the other.
    static QWidget* _renderChartsLayout(QWidget* first, QWidget* second, bool wide);
    // A present value: sent, and not null.
    static bool isPresent(const bx::json::AnyValue& value);
    // The side total's text: the shortest decimals, at least one ("₹0.3", "₹0.0").
    static QString sideTotalText(double total);
    // "Debit (4)": a side's label and its number of shown groups.
    static QString sideTabText(const QString& label, qsizetype shown);

    FinalAccountSideView* leftSide() const { return m_left; }
    FinalAccountSideView* rightSide() const { return m_right; }
    QPushButton* sideTab(int side) const { return side == 0 ? m_tabLeft : m_tabRight; }
    EmptyStateWidget* emptyState() const { return m_empty; }
    static inline const QString kBannerText = QStringLiteral("Balance Sheet difference found!");
    static inline const QString kNoGroupsText = QStringLiteral("No group details");

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* _buildSummarySection();
    void rebuildSummary();
    void followWidth();
    void showSides();
    void openLedger(const FinalAccountAccount& account);

    FinalAccountReportType m_type;
    FinalAccountReportController* m_controller;
    QWidget* m_summary = nullptr;
    QVBoxLayout* m_summaryColumn = nullptr;
    QWidget* m_sides = nullptr;
    FinalAccountSideView* m_left = nullptr;
    FinalAccountSideView* m_right = nullptr;
    QWidget* m_header = nullptr;
    EmptyStateWidget* m_empty = nullptr;
    QWidget* m_tabs = nullptr;
    QPushButton* m_tabLeft = nullptr;
    QPushButton* m_tabRight = nullptr;
    QWidget* m_loading = nullptr;
    QVBoxLayout* m_column = nullptr;
    bool m_wide = true;
    bool m_placed = false;
    bool m_focusedOnce = false;
};
