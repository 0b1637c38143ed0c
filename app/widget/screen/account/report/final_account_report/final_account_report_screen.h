#pragma once
// The three final accounts ("/balanceSheetReport", "/tradingReport", "/profitLossReport"): the
// summary of totals with its warning and two charts above the two columns of groups with their
// accounts, under the search and the date presets.

#include "app/models/entity/final_account_report_entity.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class FinalAccountReportController;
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

// One side of groups, painted as one view: each group's name and amount, its accounts under it.
class FinalAccountSideView : public QWidget {
    Q_OBJECT
public:
    FinalAccountSideView(QString title, QColor accent, QWidget* parent = nullptr);
    void setGroups(QList<FinalAccountGroup> groups);
    const QList<FinalAccountGroup>& groups() const { return m_groups; }
    QString title() const { return m_title; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineCount() const;
    QString m_title;
    QColor m_accent;
    QList<FinalAccountGroup> m_groups;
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
    static inline const QString kBannerText = QStringLiteral("Balance Sheet difference found!");
    static inline const QString kNoGroupsText = QStringLiteral("No group details");

private:
    QWidget* _buildSummarySection();
    void rebuildSummary();
    void followWidth();

    FinalAccountReportType m_type;
    FinalAccountReportController* m_controller;
    QWidget* m_summary = nullptr;
    QVBoxLayout* m_summaryColumn = nullptr;
    QWidget* m_sides = nullptr;
    FinalAccountSideView* m_left = nullptr;
    FinalAccountSideView* m_right = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_loading = nullptr;
    QVBoxLayout* m_column = nullptr;
    bool m_wide = true;
    bool m_placed = false;
};
