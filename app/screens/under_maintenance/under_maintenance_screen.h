#pragma once
// The page of "/under_maintenance": says the application is under maintenance and lets the user
// check again. The back action cannot leave it; the site-settings fetch takes the user back to
// the splash once maintenance has ended.

#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QWidget>

class NormalButton;
class QLabel;
class QVBoxLayout;

class UnderMaintenanceScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxCardWidth = 480;
    // Wider windows get wider padding and a larger title.
    static constexpr int kWideWindow = 600;

    explicit UnderMaintenanceScreen(QWidget* parent = nullptr);
    ~UnderMaintenanceScreen() override;

    // A "Try Again" check runs.
    bx::Rx<bool> isChecking{false};

    // "Try Again": a forced site-settings fetch; while maintenance goes on, a "Notice" toast.
    QCoro::Task<void> _checkStatus();

    NormalButton* tryAgainButton() const { return m_tryAgain; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWidth();

    QWidget* m_card = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
    QLabel* m_title = nullptr;
    NormalButton* m_tryAgain = nullptr;
    bool m_wide = false;
};
