#pragma once
// The form card through which a user types, finds and edits one customer inside a larger form
// (customer master, vehicle owner, accounting party, AMC purchase). It keeps no data: every
// text, mark and list lives in the CustomerSelectionController it is given. Top to bottom: the
// contact block, then "Identity & Tax", "Location Info" and "Grade, Dates & Tags". A customer
// who registered in the application by himself is locked: each field that holds a stored
// value is read-only.
//
//   auto* card = new CustomerSelectionCard({.controller = ctrl->customerSelectionController, .resetOnOpen = true});

#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_input_formatter.h"
#include "platform/state/bound.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class BorderMobileTextField;
class BorderTextField;
class CustomDateTimePicker;
class QLabel;
class QPushButton;
class QVBoxLayout;

class CustomerSelectionCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        CustomerSelectionController* controller = nullptr;
        bool isEditMode = false;
        bool isReadOnly = false;
        bool isMobileOptional = false;
        QWidget* extraFields = nullptr; // taken over by the card
        bool showIdentitySection = true;
        FetchVehicleList onFetchVehicleList{};
        bool resetOnOpen = false;
        std::optional<QString> companyLabel{};
        std::optional<QString> companyHint{};
        std::optional<QString> nameLabel{};
    };

    explicit CustomerSelectionCard(Props props, QWidget* parent = nullptr);
    ~CustomerSelectionCard() override;

    // "#RRGGBB" or "#AARRGGBB" ("#" anywhere ignored); anything else is the primary colour.
    static QColor _hexToColor(const QString& text);
    struct GradeLook {
        QColor fill, text;
        QString label;
    };
    // A lettered grade's badge; a grade of the business's own naming in its own colour.
    static GradeLook gradeLook(const QString& name, const QString& colorText);

    // A place chosen in the location search; a locked field keeps its value.
    void applyLocationResult(const QVariantMap& result);
    // Whether a field with this snapshot is read-only for a self-registered customer.
    bool isLocked(const bx::Rx<QString>& snapshot) const;

    // The parts, for the form and its tests.
    BorderMobileTextField* mobileField() const { return m_mobile; }
    QWidget* field(const QString& objectName) const;
    BorderTextField* textField(const QString& objectName) const;
    QWidget* addPhoneButton() const { return m_addPhone; }

    // The tag editor of the last section.
    class _TagSelectorWidget : public QWidget {
    public:
        _TagSelectorWidget(CustomerSelectionController* controller, bool isReadOnly, QWidget* parent = nullptr);
        ~_TagSelectorWidget() override;

        bx::Rx<QString> query;
        bx::Rx<bool> showSuggestions{false};
        bool _exactMatchExists() const;
        void _addCustomTag(const QString& text);
        // Every word's first character in capitals, single blanks between words.
        static QString titleWords(const QString& text, bool lowerFirst);
        BorderTextField* tagField() const { return m_field; }
        QPushButton* suggestion() const { return m_suggestion; }

    private:
        void _onTagTextChanged();
        QPointer<CustomerSelectionController> m_controller;
        bool m_readOnly;
        TextEditingController* m_text = nullptr;
        BorderTextField* m_field = nullptr;
        QPushButton* m_suggestion = nullptr;
    };
    _TagSelectorWidget* tagSelector() const { return m_tags; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* _buildContactFields();
    QWidget* _buildIdentityFields();
    QWidget* _buildLocationFields();
    QWidget* _buildGradeDateFields();
    QWidget* buildGradeChips();
    BorderTextField* makeField(const char* objectName, TextEditingController* text, const QString& label, const QString& hint,
                               bx::Bound<bool> error, bx::Bound<bool> success, bx::Bound<QString> snapshot,
                               std::function<void(const QString&)> onChanged, std::vector<TextInputFormatter> formatters = {});
    void onMobileChanged(const QString& text);
    void onSearchTap();
    void onCloseTap();
    void addAnotherPhone();
    QCoro::Task<void> runLocationSearch();
    QCoro::Task<void> startUp();
    bool readOnlyWhenLocked(const QString& snapshot) const;

    Props m_props;
    CustomerSelectionController* c = nullptr;
    QPointer<CustomerSelectionController> m_form;
    BorderMobileTextField* m_mobile = nullptr;
    QWidget* m_addPhone = nullptr;
    _TagSelectorWidget* m_tags = nullptr;
    bool m_startedUp = false;
};
