#pragma once
// The signed-in business's profile ("/businessprofile"): photos, name, what the business does
// (nature of business, core business, services), description, location and address, phones,
// and the GST, PAN and electricity-bill documents with their numbers. The route arguments
// choose the full form or the short one that asks only for the required fields. All state
// lives in the profile holder; the page lays it out and wires the controls.
//
// Wide windows: the desktop form frame titled "Business Profile", the button after the last
// field. Narrow windows: the page bar and the button in a fixed bottom bar.

#include "app/widget/validation/shake_widget.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class GenericBusinessImageSection;
class GenericDocumentImageSection;
class NormalButton;
class ProfileDetailController;
class ProfileFormFrame;
class QScrollArea;
class QVBoxLayout;

class BusinessProfile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageRetryMs = 300;
    static constexpr int kImageRetries = 5;

    explicit BusinessProfile(QWidget* parent = nullptr);
    ~BusinessProfile() override;

    // Whether these route arguments ask for the required-only form.
    static bool selectsRequiredOnly(const QVariantMap& args);

    NormalButton* updateButton() const { return m_button; }
    bool buttonInBottomBar() const;
    QScrollArea* scrollArea() const;
    GenericBusinessImageSection* photoSection() const { return m_photos; }
    // Null until the full form was first shown.
    GenericDocumentImageSection* documentSection() const { return m_documents; }
    int imageLoadAttempts() const { return m_imageAttempts; }

    // The save, as the button runs it: the check, then the upload of the picked files.
    QCoro::Task<void> _handleUpdateProfile();
    // The place search of the "Location" field.
    QCoro::Task<void> pickLocation();
    void _updateLocationData(const QVariantMap& result);
    void _clearLocationData();
    void _navigateNext();
    void _loadImagesFromApi(int retryCount = 0);

private:
    QVariantMap _getArguments() const;
    void initState();
    QWidget* buildContent();
    QWidget* _buildUnifiedButton();
    QWidget* buildPhotoCard();
    QWidget* buildDetailsCard();
    QWidget* buildContactPhones();
    QWidget* buildDocumentsCard();
    void ensureDocumentsCard();
    QCoro::Task<void> openPicker(int which);
    QCoro::Task<void> _submitForm(QStringList files, QString labels);

    QPointer<ProfileDetailController> m_controller;
    ShakeKey m_shakeKey;
    ProfileFormFrame* m_frame = nullptr;
    NormalButton* m_button = nullptr;
    QWidget* m_actions = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    QWidget* m_documentsHolder = nullptr;
    GenericBusinessImageSection* m_photos = nullptr;
    GenericDocumentImageSection* m_documents = nullptr;
    std::shared_ptr<bx::Rx<bool>> m_showPhone2 = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> m_showPhone3 = std::make_shared<bx::Rx<bool>>(false);
    int m_imageAttempts = 0;
};
