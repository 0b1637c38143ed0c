#pragma once
// The used-car inspection block at the end of a dealer's vehicle form: basic details, document
// details with the document images, inspection conditions, vehicle photos and a remark. For
// every other login it takes no space. Every value is the vehicle controller's; photos and
// document images are held as image values (vehicle_image_value.h).
//
//   form->addWidget(new UsedCarFieldsWidget(controller));

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class GenericVehicleController;
class QVBoxLayout;

class UsedCarFieldsWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPhotoSide = 80;
    static constexpr int kDocumentSide = 100;
    static const QStringList& documentKinds();

    explicit UsedCarFieldsWidget(GenericVehicleController* controller, QWidget* parent = nullptr);

    // ---- the pickers ----
    // The source sheet "Add Vehicle Photo"; the gallery adds every picked image.
    void _showImagePicker();
    // The "Select Document Name" dialog, then the source sheet for the chosen kind.
    QCoro::Task<void> _showDocumentImagePicker();
    void _pickDocumentImage(const QString& kind);
    // The gallery's pick for photos, as the sheet's choice runs it.
    QCoro::Task<void> addPhotosFromGallery();
    QCoro::Task<void> addDocumentFromGallery(QString kind);
    void removePhoto(int index);
    void removeDocument(int index);

    static QWidget* _buildImageWidget(const QString& value, int side, QWidget* parent = nullptr);

private:
    void build();
    QWidget* _buildVehiclePhotosSection();
    QWidget* _buildDocumentImagesSection();
    void reportNoCamera();

    QPointer<GenericVehicleController> m_c;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
};
