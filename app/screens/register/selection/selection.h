#pragma once
// The page of "/selection": one card per business category; inside the chosen card its kinds
// of work and the services of the chosen kind; "Submit" checks the choice and hands it to the
// controller, which opens the role's home.

#include "app/widget/validation/shake_widget.h"

#include <QCoro/QCoroFwd>
#include <QWidget>

class SelectionController;
class WebAuthLayout;

class Selection : public QWidget {
    Q_OBJECT
public:
    explicit Selection(QWidget* parent = nullptr);
    ~Selection() override;

    SelectionController* controller() const { return m_controller; }
    void _handleSubmitPressed();

private:
    QWidget* buildBody(bool desktop);
    QWidget* buildCards(QWidget* parent);
    QCoro::Task<void> _handleSubmit();
    void backToLogin();

    SelectionController* m_controller = nullptr;
    WebAuthLayout* m_frame = nullptr;
    ShakeKey m_shakeKey;
};
