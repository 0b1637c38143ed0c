#pragma once
// The day book page ("/dayBookReport"): the vouchers of a period, and what a user does with a
// line (open its voucher type, view, share or download its PDF, delete it) or with the whole
// book (its PDF).

#include "app/models/entity/day_book_entity.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

class DayBookController;
class QPushButton;
class ReportPageFrame;
class ActionIconButton;
class CardListView;
struct ReportAction;

class DayBookScreen : public QWidget {
    Q_OBJECT
public:
    explicit DayBookScreen(QWidget* parent = nullptr);

    DayBookController* controller() const { return m_controller; }
    ReportPageFrame* frame() const { return m_frame; }
    QPushButton* pdfButton() const { return m_pdfButton; }
    ActionIconButton* pdfIcon() const { return m_pdfIcon; }

    // A line's title: the voucher number, else the voucher type, else `fallback`.
    static QString lineTitle(const DayBookItem& line, const QString& fallback = QStringLiteral("Invoice"));
    // The entry route a line's voucher type opens.
    static QString _getRouteForDayBookItem(const DayBookItem& line);
    // The actions the sheet and the dialog offer for a line, in their order.
    QList<ReportAction> actionsFor(const DayBookItem& line);

    // The sheet on narrow windows, the dialog on wide ones.
    void _showActionMenu(const DayBookItem& line);
    void _showWebActionDialog(const DayBookItem& line);
    void _handleItemRedirect(const DayBookItem& line);
    void _handlePdfView(const QString& url, const QString& title);
    void _handleDayBookPdfView();
    void _confirmAndDelete(const DayBookItem& line);
    // The narrow list near its end asks the next page.
    void _onMobileScroll();

private:
    static QCoro::Task<void> confirmAndDelete(QPointer<DayBookScreen> self, DayBookItem line);
    static QCoro::Task<void> redirect(QPointer<DayBookScreen> self, QString route);
    void placePdfControls();

    DayBookController* m_controller;
    ReportPageFrame* m_frame;
    QPushButton* m_pdfButton = nullptr;
    ActionIconButton* m_pdfIcon = nullptr;
    CardListView* m_cards = nullptr;
};
