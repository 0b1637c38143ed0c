#pragma once
// The route "/generalCommissionList": the business's general commission per service for all
// employees. It finds or registers the general commission controller, refills the picked
// items from the server's rules on every visit and saves them.

#include <QCoro/QCoroFwd>
#include <QWidget>

class GeneralManageCommissionController;
class NormalButton;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

class GeneralManageCommissionForm : public QWidget {
    Q_OBJECT
public:
    explicit GeneralManageCommissionForm(QWidget* parent = nullptr);
    ~GeneralManageCommissionForm() override;

    GeneralManageCommissionController* controller() const { return m_c; }
    NormalButton* submitButton() const { return m_submit; }
    bool isDesktopLayout() const { return m_desktop; }
    bool showsSpinner() const;

    void _openPicker();
    void _submit();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    QWidget* buildBody();
    QWidget* buildSubmit(QWidget* parent);
    static QCoro::Task<void> startUp(GeneralManageCommissionController* c);

    GeneralManageCommissionController* m_c = nullptr;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_page = nullptr;
    QStackedLayout* m_states = nullptr;
    NormalButton* m_submit = nullptr;
    bool m_desktop = false;
    bool m_started = false;
};
