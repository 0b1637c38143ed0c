#pragma once
// The stock report: each product's opening, inward, outward and closing quantities with its
// outward and closing values, page by page, the report-wide totals of those six figures, and
// the report's filters (account group, stock status, city, state, country, a date range with
// the report's own presets) and search. Its page registers it without a tag.

#include "app/controllers/list_query.h"
#include "app/models/entity/stock_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
class TextEditingController;

class StockReportController : public QObject, public ForceRefreshOnOpen {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;
    static constexpr int kSearchDebounceMs = 500;
    static inline const QString kWithStock = QStringLiteral("With Stock");
    static inline const QString kWithoutStock = QStringLiteral("Without Stock");

    explicit StockReportController(QObject* parent = nullptr);
    ~StockReportController() override;

    ListQuery<StockReportData> query;
    bx::Rx<QList<StockReportData>>& reportList = query.rows;
    bx::Rx<bool>& isLoading = query.isLoading;
    bx::Rx<bool>& isLoadingMore = query.isLoadingMore;
    bx::Rx<bool>& hasMore = query.hasMore;
    bx::Rx<QString>& searchText = query.searchText;
    bx::Rx<std::optional<QDate>>& startDate = query.startDate;
    bx::Rx<std::optional<QDate>>& endDate = query.endDate;
    bx::Rx<QString>& selectedPresetLabel = query.preset;
    bx::Rx<QStringList>& stockStatusFilter = query.statuses;
    // The page the next request asks for: 2 after the first of several pages.
    bx::Rx<int> currentPage{1};

    bx::Rx<QString> groupId;
    bx::Rx<QString> groupName;
    bx::Rx<QString> city;
    bx::Rx<QString> state;
    bx::Rx<QString> country;
    QPointer<TextEditingController> cityField;
    QPointer<TextEditingController> stateField;
    QPointer<TextEditingController> countryField;
    QPointer<TextEditingController> groupNameField;
    bx::Rx<bool> isFilterPanelOpen{false};

    bx::Rx<double> totalOpeningQty{0};
    bx::Rx<double> totalInwardQty{0};
    bx::Rx<double> totalOutwardQty{0};
    bx::Rx<double> totalClosingQty{0};
    bx::Rx<double> totalOutwardAmount{0};
    bx::Rx<double> totalClosingAmount{0};

    // `reset`: page 1 afresh (a filter changed during a running first page is sent once it
    // lands); else the next page, appended without the ids already shown.
    QCoro::Task<void> fetchStockReport(bool reset);
    QCoro::Task<void> refreshList();
    QCoro::Task<void> forceRefreshOnOpen() override;

    // Stored at once; page 1 again once typing pauses for kSearchDebounceMs.
    void onSearchChanged(const QString& text);
    QCoro::Task<void> applyFilters(QString city, QString country, QString groupId, QString groupName, QString state);
    // The filter fields' trimmed texts applied; a group name that is no longer the chosen
    // group's drops the group.
    QCoro::Task<void> applyFieldFilters();
    // A group suggestion chosen: its id applies with the next load, its name fills the field.
    void chooseGroup(qint64 id, const QString& name);
    // Group, city, state, country and the range forgotten, "With Stock" again; the search stays.
    QCoro::Task<void> clearFilters();
    QCoro::Task<void> clearDateFilter();
    // A tap on a stock status chip: added at the end or removed, applied with the next load.
    void toggleStockStatus(const QString& status);
    // Something beyond the search narrows the report (the Filter button's highlight).
    bool hasActiveFilter() const;
    // The filter fields show the applied values.
    void syncFilterFields();

    // The report's own presets, on calendar dates.
    QCoro::Task<void> setPresetToday();
    QCoro::Task<void> setPresetYesterday();
    QCoro::Task<void> setPresetLast7Days();
    QCoro::Task<void> setPresetLast30Days();
    QCoro::Task<void> setPresetThisMonth();
    QCoro::Task<void> setPresetLastMonth();
    QCoro::Task<void> setCustomRange(QDate start, QDate end);
    // One of the six labels calls its preset; any other label does nothing.
    QCoro::Task<void> choosePreset(QString label);

    // Opens the product form for the product (nested on a wide window); a save reloads page 1.
    QCoro::Task<void> editProduct(QWidget* context, qint64 productId);

    // The body of page `page` as it would be sent now.
    nlohmann::ordered_json bodyFor(int page) const;
    static QString formatDate(QDate date);
    // The range of one of the six preset labels on today's calendar date: "Last 7 Days" starts
    // seven days back, "This Month" ends today; none for another label.
    static std::optional<std::pair<QDate, QDate>> presetRange(const QString& label);
    static bool isPresetLabel(const QString& label) { return presetRange(label).has_value(); }

    void onInit();
    void onClose();

private:
    ListQuery<StockReportData>::Config config();
    QCoro::Task<void> setRange(QDate start, QDate end, QString label);

    QString m_chosenGroupName;
    bool m_pageTaken = false;
};
