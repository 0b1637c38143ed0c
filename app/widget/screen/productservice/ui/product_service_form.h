#pragma once
// The page through which a catalogue item, a part or a service, is added or edited: name,
// selling price, HSN code and GST rate, saved by its controller. After a save it closes with
// true on narrow windows; on the desktop it stays open.

#include "app/widget/bottomsheets/services/generic/controllers/picker_form_pages.h"

#include <QPointer>
#include <QWidget>

class GenericProductServiceController;
class NormalButton;

class ProductServiceForm : public QWidget {
    Q_OBJECT
public:
    ProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args, QWidget* parent = nullptr);

    NormalButton* saveButton() const { return m_save; }

private:
    void _save();

    QPointer<GenericProductServiceController> m_controller;
    ProductServiceFormArgs m_args;
    NormalButton* m_save = nullptr;
    bool m_saving = false;
};
