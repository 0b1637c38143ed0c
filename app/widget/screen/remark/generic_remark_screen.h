#pragma once
// The remark thread of one business record, embedded under its list card: a composer (status,
// follow-up date in job-card and lead threads, the remark text) and the remarks, as chat
// bubbles on narrow windows and as a timeline beside the composer on the desktop layout.
// Own remarks can be edited and deleted. The remarks, the busy flag and the chosen status
// live in a GenericRemarkController registered under `controllerTag` (an existing one is
// shared) and removed when the thread closes.
//
//   auto* thread = new GenericRemarkScreen({.jobsheetId = id, .onStatusUpdate = ..., .statusListProvider = ...,
//                                           .controllerTag = id});

#include "app/models/entity/remark_garage_customer_list_entity.h"
#include "app/widget/controller/remark/generic_remark_controller.h"
#include "app/widget/screen/remark/remark_status_chip.h"
#include "platform/state/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CustomDateTimePicker;
class CustomLogoutDialog;
class DialogCard;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ScrollController;

class GenericRemarkScreen : public QWidget {
    Q_OBJECT
public:
    struct Props {
        std::optional<QString> jobsheetId{};
        std::optional<QString> leadId{};
        std::optional<QString> profileId{};
        // Applied in lead threads only.
        std::optional<QString> initialStatus{};
        // Awaited before a picked status shows (composer and edit dialog).
        std::function<QCoro::Task<>(QString id, QString status)> onStatusUpdate{};
        std::function<StatusRows()> statusListProvider{};
        QString controllerTag{};
    };

    using Family = GenericRemarkController::Family;
    static constexpr int kMaxHeight = 500;
    static constexpr int kCounterLimit = 500;

    explicit GenericRemarkScreen(Props props, QWidget* parent = nullptr);
    ~GenericRemarkScreen() override;

    // The host's new parameters: another thread reloads; a lead thread takes a new status.
    void setProps(Props props);
    const Props& props() const { return m_props; }

    // jobsheetId, else leadId, else profileId, else empty.
    QString threadId() const;
    static QString threadIdOf(const Props& props);
    // The family the writes go to: the first id present (salesman, lead, job card).
    Family writeFamily() const;
    QString writeOwner() const;
    GenericRemarkController* controller() const { return m_controller; }
    bool isDesktopLayout() const { return m_desktop; }

    static bool _isTimeRelatedStatus(const QString& status);
    bool _isCurrentUserRemark(const RemarkGarageCustomerListData& remark) const;
    // "dd MMM yyyy" at midnight, else "dd MMM yyyy, hh:mm AM"; unreadable text unchanged.
    static QString _formatFollowUpDate(const QString& text);
    static std::optional<QDateTime> readFollowUp(const QString& text);
    QColor _getStatusColor(const QString& status) const;
    static QColor statusColorOf(const StatusRows& rows, const QString& status);
    // Whether a remark shows its follow-up line in this thread.
    bool showsFollowUp(const RemarkGarageCustomerListData& remark) const;
    // The timeline's author: names, else the login type capitalised, else "System".
    static QString timelineAuthor(const RemarkGarageCustomerListData& remark);
    static QString bubbleAuthor(const RemarkGarageCustomerListData& remark);

    QCoro::Task<> _fetchRemarks();
    QCoro::Task<> _handleSubmit();
    // The composer's status pick: `onStatusUpdate` first, then the status shows.
    QCoro::Task<> pickStatus(QString status);
    void _startEdit(const RemarkGarageCustomerListData& remark);
    QCoro::Task<> _showEditRemarkDialog(RemarkGarageCustomerListData remark);
    QCoro::Task<> _handleDelete(RemarkGarageCustomerListData remark);
    void _scrollToBottom();

    // The composer's state (tests and the host read it).
    QString remarkText() const;
    void setRemarkText(const QString& text);
    QString statusText() const { return _statusController.peek(); }
    std::optional<QDateTime> followUpDate() const { return _followUpDate.peek(); }
    void setFollowUpDate(std::optional<QDateTime> date);
    bool followUpFieldShown() const;
    bool sendEnabled() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<> updateConfirmed(QPointer<GenericRemarkScreen> self, QPointer<DialogCard> card, qint64 remarkId, QString remark,
                                         QString status, std::optional<QString> followUp);
    static QCoro::Task<> deleteConfirmed(QPointer<GenericRemarkScreen> self, std::shared_ptr<bx::Rx<bool>> busy, QPointer<CustomLogoutDialog> dialog,
                                         qint64 remarkId);
    void rebuild();
    QWidget* buildComposer(QWidget* parent);
    QWidget* _buildMobileLayout();
    QWidget* _buildWebLayout();
    QWidget* _buildRemarkBubble(const RemarkGarageCustomerListData& remark, bool own, QWidget* parent);
    QWidget* _buildWebTimelineItem(const RemarkGarageCustomerListData& remark, int index, int count, QWidget* parent);
    QWidget* buildEmptyState(bool desktop, QWidget* parent);
    void fillRemarks();
    void refreshComposer();
    void setStatusBoth(const QString& status);
    StatusRows _getStatusList() const;
    bool followUpApplies() const;

    Props m_props;
    QPointer<GenericRemarkController> m_controller;
    bx::Rx<QString> _remarkController;
    bx::Rx<QString> _statusController;
    bx::Rx<std::optional<QDateTime>> _followUpDate;
    ScrollController* _scrollController = nullptr;
    bool m_desktop = false;
    bool m_built = false;

    QVBoxLayout* m_root = nullptr;
    QWidget* m_layoutWidget = nullptr;
    RemarkStatusChip* m_chip = nullptr;
    CustomDateTimePicker* m_followUp = nullptr;
    QPlainTextEdit* m_input = nullptr;
    QPushButton* m_send = nullptr;
    QLabel* m_counter = nullptr;
    QVBoxLayout* m_remarks = nullptr;
    QScrollArea* m_scroll = nullptr;
};
