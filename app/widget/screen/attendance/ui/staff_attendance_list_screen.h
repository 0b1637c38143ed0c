#pragma once
// The owner's staff attendance report: one row per employee and day, narrowed by a search,
// a date preset or range and an employee; a row's check-in or check-out; a row's work
// sessions (a sheet, or the desktop's side panel); the report's export and leave management.
// Below 760 px cards under "Staff Attendance"; from 760 px the "Attendance" table page.

#include "app/models/entity/attendence_emlpoyee_list_response.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AttendanceController;
class CardListView;
class CustomSearchDropdown;
class EmptyStateWidget;
class QStackedLayout;
class QPushButton;
class WebListLayout;
class WebTableView;
class ActivityLogBottomSheet;
class MarkButtonLooks;
namespace bx {
template<typename T>
class RxListModel;
}

// A report row with what its mark button shows now.
struct StaffAttendanceRow {
    AttendenceEmlpoyeeListData record;
    bool marking = false;   // this employee's mark runs
    bool ownMarking = false; // the signed-in user's own mark runs
};

class StaffAttendanceListScreen : public QWidget {
    Q_OBJECT
public:
    explicit StaffAttendanceListScreen(QWidget* parent = nullptr);
    ~StaffAttendanceListScreen() override;

    // The row's derived values.
    static QString rowIdText(const AttendenceEmlpoyeeListData& r);
    static bool isPresent(const AttendenceEmlpoyeeListData& r);
    static QString statusText(const AttendenceEmlpoyeeListData& r);
    static QString firstCheckIn(const AttendenceEmlpoyeeListData& r);
    static bool isSelectable(const AttendenceEmlpoyeeListData& r);
    static bool markEnabled(const StaffAttendanceRow& row);
    struct ChipColors {
        QColor background, border, text;
    };
    static ChipColors chipColors(bool present);
    // The mark button's fill once its fade is over: green to check in, red to check out, grey
    // while disabled.
    static QColor markColor(const StaffAttendanceRow& row);

    bool isDesktopLayout() const { return m_wide; }
    // "spinner", "rows" or "empty" of the narrow list.
    QString shownState() const;
    QString emptyText() const;
    CardListView* cardList() const;
    bx::RxListModel<StaffAttendanceRow>* model() const { return m_model; }
    MarkButtonLooks* markLooks() const { return m_looks; }
    WebTableView* table() const;
    WebListLayout* webLayout() const;
    CustomSearchDropdown* employeePicker() const;
    ActivityLogBottomSheet* sidePanel() const;
    std::optional<AttendenceEmlpoyeeListData> selectedRecord() const { return _selectedRecord->peek(); }

    // The row's actions, as a press on it would run them.
    void openRow(const AttendenceEmlpoyeeListData& r);
    void markRow(const StaffAttendanceRow& row);
    void choosePicker(const QVariant& value);
    QCoro::Task<void> choosePreset(QString label);
    QCoro::Task<void> chooseCustomRange(QDate start, QDate end);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    QWidget* buildNarrow();
    QWidget* buildDesktop();
    QWidget* buildPicker(bool desktop);
    QWidget* buildLeaveButton(bool desktop);
    QWidget* buildExportMenu();
    void placeSidePanel();
    void clearSelection();

    QPointer<AttendanceController> m_c;
    std::shared_ptr<bx::Rx<std::optional<AttendenceEmlpoyeeListData>>> _selectedRecord =
        std::make_shared<bx::Rx<std::optional<AttendenceEmlpoyeeListData>>>();
    bx::RxListModel<StaffAttendanceRow>* m_model = nullptr;
    MarkButtonLooks* m_looks = nullptr;
    bool m_wide = false;
    bool m_arranged = false;
    QWidget* m_frame = nullptr;
    QPointer<CardListView> m_cards;
    QPointer<QStackedLayout> m_states;
    QPointer<EmptyStateWidget> m_empty;
    QPointer<WebTableView> m_table;
    QPointer<WebListLayout> m_web;
    QPointer<CustomSearchDropdown> m_picker;
    QPointer<QWidget> m_panelSlot;
    QPointer<ActivityLogBottomSheet> m_panel;
};
