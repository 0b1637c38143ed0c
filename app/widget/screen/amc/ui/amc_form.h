#pragma once
// The add page of an AMC plan: its name and price, created by the AmcController. It closes
// with true after the plan was created.

#include <QPointer>
#include <QWidget>

class AmcController;
class NormalButton;

class AmcForm : public QWidget {
    Q_OBJECT
public:
    explicit AmcForm(AmcController* controller, QWidget* parent = nullptr);

    NormalButton* saveButton() const { return m_save; }

private:
    void _submit();

    QPointer<AmcController> m_controller;
    NormalButton* m_save = nullptr;
};
