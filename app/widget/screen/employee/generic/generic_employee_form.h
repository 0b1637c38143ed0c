#pragma once
// The employee add and edit form as it is laid out: the verification card of name, e-mail
// address and mobile number, and once both are verified six cards (photo and dates; job title,
// joining date, permissions and salary; place and address; commission; experience; identity
// numbers and documents) above the save button. It holds no data: the fields are the employee
// form controller's and the verification controller's, and every change goes through the
// callbacks. Its own validator runs on a save; only a valid form reaches onSubmit, with the
// picked files in the order the server reads their kinds.

#include "app/api/api_helper.h"
#include "app/core/country/country_code_helper.h"
#include "app/widget/validation/shake_widget.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QPointer>
#include <QProxyStyle>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class GenericDocumentImageSection;
class GenericEmployeeController;
class GenericOtpController;
class GenericProfileImageSection;
class NormalButton;
class QLabel;
class QSlider;
struct EmployeeJobTitleListEmployeeJobTitle;

enum class EmployeeDocumentType { profile, aadhar, pan, drivingLicense, lightBill };

// "EmployeeDocumentType." and the value's name.
QString employeeDocumentTypeText(EmployeeDocumentType type);

// The slider's look: the track runs the whole width of the slider, 4 high, with no inset for the
// thumb, a round thumb of radius 8 on it.
class _FullWidthSliderTrackShape : public QProxyStyle {
public:
    static constexpr int kTrackHeight = 4;
    static constexpr int kThumbRadius = 8;

    // The track within a slider box of `box` at `offset`.
    static QRectF getPreferredRect(const QRectF& box, QPointF offset = {}, std::optional<qreal> trackHeight = std::nullopt);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

struct GenericEmployeeFormArgs {
    QString title{};
    bool isEmbedded = false;
    std::function<void()> onClose{};
    std::function<bool()> isEditMode{};
    GenericEmployeeController* controller = nullptr;
    GenericOtpController* otpController = nullptr;
    CountryInitializer countryInitializer{};

    std::function<void(const QString&)> onAadharChanged{}, onPanChanged{}, onDrivingLicenceChanged{}, onSalaryChanged{}, onCommissionChanged{},
        onIncentiveChanged{}, onWorkExperienceChanged{}, onCommissionYesNoChanged{};
    std::function<void(std::optional<QDate>)> onJoiningDateChanged{}, onBirthdayChanged{}, onAnniversaryChanged{};
    std::function<void(const EmployeeJobTitleListEmployeeJobTitle&)> onJobTitleChanged{};
    std::function<void()> onOpenPermissions{};
    std::function<void(const QVariantMap&)> onPlaceSelected{};
    std::function<void(std::optional<QString> file, EmployeeDocumentType type)> onProfileImagePicked{};
    std::function<void(QByteArray bytes, QString fileName)> onProfileImageBytes{};
    std::function<void(std::optional<QString> file, EmployeeDocumentType type)> onDocumentImagePicked{}, onDocumentPdfPicked{};
    std::function<void(QStringList files, std::vector<MultipartFile> parts, QString kinds)> onSubmit{};
};

class GenericEmployeeForm : public QWidget {
    Q_OBJECT
public:
    explicit GenericEmployeeForm(GenericEmployeeFormArgs args, QWidget* parent = nullptr);
    ~GenericEmployeeForm() override;

    // Empties both image sections.
    void clearImages();
    GenericProfileImageSection* profileImageSection() const;
    GenericDocumentImageSection* documentImageSection() const;
    NormalButton* saveButton() const { return m_save; }
    QWidget* detailCards() const { return m_cards; }
    QSlider* experienceSlider() const { return m_slider; }

    // The form's rules, every one checked; the field flags follow.
    bool _validateForm();
    // The picked files with their kinds, in the order the server reads them.
    std::pair<QStringList, QStringList> collectFiles() const;
    // Runs the validation and, when it passes, onSubmit.
    QCoro::Task<void> submit();

    // The permissions field's text for the chosen names.
    static QString permissionsText(const QStringList& names);
    // The slider's position for a work-experience text: its number, 0 when it is none.
    static double experienceValue(const QString& text);

private:
    QWidget* buildCards();
    QWidget* cardPhotoAndDates();
    QWidget* cardJob();
    QWidget* cardPlace();
    QWidget* cardCommission();
    QWidget* cardExperience();
    QWidget* cardIdentity();

    GenericEmployeeFormArgs m_args;
    QPointer<GenericProfileImageSection> _profileImageKey;
    QPointer<GenericDocumentImageSection> _documentImageKey;
    ShakeKey m_shakeKey;
    NormalButton* m_save = nullptr;
    QWidget* m_cards = nullptr;
    QSlider* m_slider = nullptr;
    _FullWidthSliderTrackShape* m_sliderStyle = nullptr;
};
