#pragma once
// The garment form page ("Add Garment" / "Edit Garment") over a GarmentFormController: the
// picture, name, price, quantity, service type, fabric type and colour, and the save button.
// A saved garment closes the page, then the garment sheet it was opened from, and reloads the
// open job card.

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>

class GarmentFormController;
class NormalButton;
class QLabel;

class GarmentFormScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageBoxSize = 100;

    // No controller: the registered one, else a new one registered now.
    explicit GarmentFormScreen(GarmentFormController* controller = nullptr, QWidget* parent = nullptr);

    // Runs when the page is to close (the back arrow, a save); without it the navigator goes back.
    std::function<void()> onClose;

    GarmentFormController* controller() const { return m_controller; }
    NormalButton* saveButton() const { return m_save; }
    QWidget* imageBox() const { return m_imageBox; }

    // The save button's press.
    QCoro::Task<void> pressSave();
    // The image box's tap: one picture file from the gallery.
    QCoro::Task<void> pickImage();

private:
    void closePage();
    void showImage();

    QPointer<GarmentFormController> m_controller;
    NormalButton* m_save = nullptr;
    QWidget* m_imageBox = nullptr;
    QLabel* m_image = nullptr;
};
