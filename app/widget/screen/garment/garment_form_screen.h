#pragma once
// The garment form page ("Add Garment" / "Edit Garment") over a GarmentFormController: name,
// price, quantity, service type, fabric type, colour and the current photo's address.

#include <QPointer>
#include <QWidget>

#include <functional>

class GarmentFormController;

class GarmentFormScreen : public QWidget {
    Q_OBJECT
public:
    explicit GarmentFormScreen(GarmentFormController* controller, QWidget* parent = nullptr);

    // Runs when the page's back arrow is used; without it the navigator goes back.
    std::function<void()> onClose;

private:
    QPointer<GarmentFormController> m_controller;
};
