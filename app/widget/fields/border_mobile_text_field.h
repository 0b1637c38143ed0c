#pragma once
// The input box of a phone number with its country: the bordered field's looks, a country
// button at its start (flag and calling code, or a globe while no country is chosen) and a
// text part that takes digits only. The field keeps no number and no country of its own: the
// caller owns the text controller and the selected-country observable, validates with
// MobileValidator and gives the flags back.
//
//   auto* mobile = new BorderMobileTextField({.controller = ctrl->mobile, .hint = "Enter Mobile Number",
//                                             .selectedCountry = &ctrl->selectedCountry,
//                                             .onChanged = [this](const QString&) { ctrl->validateMobile(); },
//                                             .onCountryTap = BorderMobileTextField::pickCountryWith(ctrl->countryInitializer),
//                                             .maxLength = MobileValidator::getMaxLength(ctrl->selectedCountry.peek())});
//   bx::obx(mobile, [=] { mobile->updateProps([&](auto& p) { p.isError = ctrl->mobileError(); p.isValid = ctrl->mobileValid(); }); });
//
// updateProps() is the field made again with new parameters; its state (focus, touched, the
// submit-error latch) carries over. After a failed submit a field that was in error keeps its
// error look until its text changes.

#include "app/core/country/country_code_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_input_action.h"
#include "app/widget/validation/form_error_field.h"
#include "platform/state/worker.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class FocusNode;
class TextEditingController;

// The button at the start of the box: the country's flag, its calling code and a small arrow,
// or a globe while none is chosen; a thin divider on its right.
class MobileCountryButton : public QWidget {
    Q_OBJECT
public:
    explicit MobileCountryButton(QWidget* parent = nullptr);

    void setCountry(const std::optional<Country>& country);
    const std::optional<Country>& country() const { return m_country; }
    bool isGlobeShown() const { return !m_country.has_value(); }
    // The calling code shown ("+91"); empty with the globe.
    QString callingCodeText() const;

    void setReadOnly(bool readOnly);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int kGlobeSize = 20;
    static constexpr int kFlagSize = 18;
    static constexpr int kFlagGap = 8;
    static constexpr int kArrowGap = 4;
    static constexpr int kArrowSize = 13;
    static constexpr int kDividerGap = 8;
    static constexpr int kDividerHeight = 24;
    static constexpr qreal kDividerWidth = 0.8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tap();

    std::optional<Country> m_country;
    bool m_readOnly = false;
    bool m_pressed = false;
    std::function<void()> m_onTap;
};

class BorderMobileTextField : public QWidget, public FormErrorField {
    Q_OBJECT
public:
    // What a tap on the country button does: forms open the picker through their
    // CountryInitializer (pickCountryWith), which sets `selected` on a choice.
    using CountryTap = std::function<void(QWidget* context, SelectedCountry& selected, QSize windowSize)>;

    struct Props {
        // Lent by the caller; the field makes and owns one when none is given.
        TextEditingController* controller = nullptr;
        // Absent or empty: the hint serves as the label.
        std::optional<QString> label{};
        QString hint{};
        bool isError = false;
        // The valid look shows once the user has edited the field.
        bool isValid = false;
        // No typing and no country change.
        bool readOnly = false;
        // The caller's; the button follows it. None: the field holds one of its own.
        SelectedCountry* selectedCountry = nullptr;
        std::function<void(const QString&)> onChanged{};
        // None: the installed country picker, which leaves the application's currency alone.
        CountryTap onCountryTap{};
        // Most digits accepted.
        std::optional<int> maxLength{};
        QStringList autofillHints{};
        TextInputAction inputAction = TextInputAction::Done;
        // Taken over by the field, shown at the end of the box; giving the same widget again keeps it.
        QWidget* suffix = nullptr;
        // A tap on the text part.
        std::function<void()> onTap{};
        // Lent by the caller; taken once, when the field is made.
        FocusNode* focusNode = nullptr;
    };

    using Look = BorderTextField::Look;

    explicit BorderMobileTextField(Props props, QWidget* parent = nullptr);
    ~BorderMobileTextField() override;

    // The country-tap action that opens the picker through `initializer` (a copy is kept until
    // the picker closes).
    static CountryTap pickCountryWith(CountryInitializer initializer);

    const Props& props() const { return m_props; }
    void setProps(Props props);
    void updateProps(const std::function<void(Props&)>& change);

    void requestFocus();
    TextEditingController* controller() const { return m_box->controller(); }
    FocusNode* focusNode() const { return m_box->focusNode(); }
    SelectedCountry& selectedCountry() const;
    QString text() const { return m_box->text(); }

    // The parts, for the form and its tests.
    BorderTextField* box() const { return m_box; }
    MobileCountryButton* countryButton() const { return m_countryButton; }
    QWidget* input() const { return m_box->input(); }

    // What is drawn now.
    Look look() const { return m_box->look(); }
    bool isTouched() const { return m_box->isTouched(); }
    bool hasSubmitError() const { return m_box->hasSubmitError(); }
    QColor labelColor() const { return m_box->labelColor(); }
    QColor outlineColor() const { return m_box->outlineColor(); }
    QColor fillColor() const { return m_box->fillColor(); }
    QColor hintColor() const { return m_box->hintColor(); }
    int boxHeight() const { return m_box->boxHeight(); }

    // FormErrorField
    bool isValidationError() const override { return m_props.isError; }
    void requestValidationFocus() override { requestFocus(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    BorderTextField::Props boxProps() const;
    void followCountry();
    void onCountryTap();

    Props m_props;
    BorderTextField* m_box = nullptr;
    MobileCountryButton* m_countryButton = nullptr;
    // What the caller lent, followed so that updateProps never hands a deleted one back.
    QPointer<TextEditingController> m_controller;
    QPointer<QWidget> m_suffix;
    std::unique_ptr<SelectedCountry> m_ownCountry;
    quint64 m_followedSerial = 0;
    bx::Worker m_countryWorker;
};
