#pragma once
// The route "/manageCommissionList": registers the commission controllers (shared with the
// commission forms and the employee screens), owns the list's scroll controller and hands the
// list its actions: the form to open, call, WhatsApp and the status badge.

#include <QColor>
#include <QString>
#include <QWidget>

class GenericManageCommissionController;
class GenericManageCommissionList;
class ScrollController;

class ManageCommisionList : public QWidget {
    Q_OBJECT
public:
    explicit ManageCommisionList(QWidget* parent = nullptr);
    ~ManageCommisionList() override;

    GenericManageCommissionList* list() const { return m_list; }

    // The badge colour of an employee status, compared lower-cased.
    static QColor _getStatusColor(const QString& status);
    static QWidget* buildStatusBadge(const QString& status, const QString& id);

private:
    GenericManageCommissionController* m_controller = nullptr;
    ScrollController* m_scrollController = nullptr;
    GenericManageCommissionList* m_list = nullptr;
};
