#pragma once
// What the own-profile, business-profile and branch pages share: the page frame (the scrolling
// form in the desktop form frame on wide windows, the page bar and a fixed bottom bar on narrow
// ones, with the page's actions moved between the two), the cards and sections of the form, the
// marks and pickers of the business fields, and the red remove button of an extra phone.

#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/text_input_action.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QCoro/QCoroFwd>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>

class CustomListController;
class GenericBusinessImageSection;
class GenericDocumentImageSection;
class QScrollArea;
class QVBoxLayout;

class ProfileFormFrame : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        // Names the scroll area "<name>Scroll" and the bottom bar "<name>BottomBar".
        QString name{};
        // The form; its column gets the actions before its last item (a stretch) on wide windows.
        QWidget* content = nullptr;
        QVBoxLayout* contentColumn = nullptr;
        QWidget* actions = nullptr;
        // The desktop frame's back action.
        std::function<void()> onBack{};
        // The narrow page bar's back arrow; none: its own default.
        std::function<void()> appBarBack{};
        // The desktop trail; none: "Settings" and the title.
        std::optional<QStringList> breadcrumbs{};
    };

    explicit ProfileFormFrame(Props props, QWidget* parent);

    QScrollArea* scrollArea() const { return m_scroll; }
    bool actionsInBottomBar() const;
    // Puts the actions where the window's width wants them.
    void arrange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Props m_props;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_bottomBar = nullptr;
    QVBoxLayout* m_bottomColumn = nullptr;
    bool m_wide = false;
    bool m_arranged = false;
};

namespace ProfileFormParts {

QWidget* cardOf(const QString& objectName, const QList<QWidget*>& children);
// `page` parents the section from the start: a widget without a parent that is made visible
// would open as a window of its own.
QWidget* sectionOf(QWidget* page, const QString& objectName, const QString& title, const QList<QWidget*>& cards);

// One of the two extra phones of a business form.
struct ExtraPhone {
    QString objectName;
    QString label;
    TextEditingController* text = nullptr;
    SelectedCountry* country = nullptr;
    // Sets the row's success mark.
    std::function<void(bool)> setValid;
    // Read inside a reaction: whether the row shows its success mark.
    std::function<bool()> showsValid;
    // On while the row is opened (it shows as well while it holds a number).
    std::shared_ptr<bx::Rx<bool>> shown;
    TextInputAction action = TextInputAction::Next;
};
// The two extra phones, each with its remove button, and under them the link "Add another
// phone number" (gone while both show), added to `column` of `block`.
void addExtraPhones(QWidget* block, QVBoxLayout* column, BorderMobileTextField::CountryTap onCountryTap, const ExtraPhone& second,
                    const ExtraPhone& third);

// An extra phone of `h` whose success mark is `valid`, hidden while `quiet` (the holder writes
// its values into the form).
template <class Holder>
ExtraPhone extraPhone(QPointer<Holder> h, bx::Rx<bool> Holder::*quiet, const QString& objectName, const QString& label, TextEditingController* text,
                      SelectedCountry* country, bx::Rx<bool> Holder::*valid, std::shared_ptr<bx::Rx<bool>> shown, TextInputAction action)
{
    return ExtraPhone{.objectName = objectName,
                      .label = label,
                      .text = text,
                      .country = country,
                      .setValid =
                          [h, valid](bool on) {
                              if (h)
                                  (h.data()->*valid).set(on);
                          },
                      .showsValid = [h, quiet, valid] { return h && !(h.data()->*quiet)() && (h.data()->*valid)(); },
                      .shown = std::move(shown),
                      .action = action};
}

// Opens the place search on the trimmed text of `location`. While `page` and `holder` live, a
// cleared search calls `cleared` and a picked place `picked`; a null `holder` opens nothing.
QCoro::Task<void> pickPlace(QWidget* page, QObject* holder, TextEditingController* location, std::function<void()> cleared,
                            std::function<void(const QVariantMap&)> picked);

// The arrow at the end of a read-only picker field.
QWidget* arrowDown();

// A count that rises with every change of `text`, so an obx can follow a text entry.
std::shared_ptr<bx::Rx<int>> revisionOf(TextEditingController* text, QObject* owner);

// The marks of a field: none while `quiet` (the holder writes its values into the form);
// otherwise the error only while the form shows its errors, and the valid mark while the
// error is off.
template <class Holder, class Field>
void followMarks(Field* field, QPointer<Holder> c, bx::Rx<bool> Holder::*quiet, bx::Rx<bool> Holder::*error, bx::Rx<bool> Holder::*valid)
{
    bx::obx(field, [field, c, quiet, error, valid] {
        if (!c)
            return;
        const bool loading = (c.data()->*quiet)();
        const bool e = (c.data()->*error)();
        const bool v = (c.data()->*valid)();
        const bool show = c->showValidation();
        field->updateProps([&](auto& p) {
            p.isError = !loading && e && show;
            p.isValid = !loading && v && !e;
        });
    });
}

// The marks of a required text: as followMarks, and an empty text shows its error once errors
// are shown or while `alwaysShow` holds.
template <class Holder>
void followRequiredMarks(BorderTextField* field, QPointer<Holder> c, TextEditingController* text, bx::Rx<bool> Holder::*quiet,
                         bx::Rx<bool> Holder::*error, bx::Rx<bool> Holder::*valid, std::type_identity_t<std::function<bool(Holder*)>> alwaysShow)
{
    const auto revision = revisionOf(text, field);
    const QPointer<TextEditingController> entry(text);
    bx::obx(field, [field, c, entry, quiet, error, valid, revision, alwaysShow] {
        revision->value();
        if (!c || !entry)
            return;
        const bool loading = (c.data()->*quiet)();
        const bool e = (c.data()->*error)();
        const bool v = (c.data()->*valid)();
        const bool empty = entry->text().trimmed().isEmpty();
        const bool always = alwaysShow(c.data());
        const bool show = c->showValidation();
        field->updateProps([&](BorderTextField::Props& p) {
            p.isError = !loading && (e || (empty && (show || always)));
            p.isValid = !loading && v && !e && !empty;
        });
    });
}

// One of the read-only fields that open a picker on a tap.
struct Picker {
    TextEditingController* text = nullptr;
    // Sets the field's marks up.
    std::function<void(BorderTextField*)> marks;
};
struct BusinessPickers {
    BorderTextField* nature = nullptr;
    BorderTextField* core = nullptr;
    BorderTextField* services = nullptr;
};
// The nature of business, core business and services pickers, each shown while its list in
// `shared` has rows; a tap calls `open` with 0, 1 or 2.
BusinessPickers businessPickers(QWidget* parent, QPointer<CustomListController> shared, std::function<void(int)> open, const Picker& nature,
                                const Picker& core, const Picker& services);

// A document number in capitals without spaces: typing drops the error and sets the valid mark
// from `good`. `parent` may be null.
template <class Holder>
BorderTextField* documentNumberField(QWidget* parent, QPointer<Holder> h, const QString& objectName, const QString& label, const QString& hint,
                                     TextEditingController* text, bx::Rx<bool> Holder::*error, bx::Rx<bool> Holder::*valid,
                                     std::optional<int> maxLength, std::function<bool(const QString&)> good)
{
    auto* field = new BorderTextField({.controller = text,
                                       .label = label,
                                       .hint = hint,
                                       .formatters = {AllCapsNoSpaceInputFormatter{}},
                                       .onChanged =
                                           [h, error, valid, good](const QString& value) {
                                               if (!h)
                                                   return;
                                               (h.data()->*error).set(false);
                                               (h.data()->*valid).set(good(value.trimmed()));
                                           },
                                       .maxLength = maxLength},
                                      parent);
    field->setObjectName(objectName);
    return field;
}

// The photos' local files with their slot labels, the fixed slots first; `otherLabel` names an
// extra photo (`n` counts from 1).
void addPhotoFiles(QStringList& files, QStringList& labels, const GenericBusinessImageSection* photos,
                   const std::function<QString(const QString& label, qsizetype n)>& otherLabel);
// A picked tax document: the image, else the PDF, under `label`.
struct DocumentFile {
    const bx::Rx<std::optional<QString>>* image;
    const bx::Rx<std::optional<QString>>* pdf;
    const char* label;
};
// The picked tax documents, then the section's other documents.
void addDocumentFiles(QStringList& files, QStringList& labels, std::initializer_list<DocumentFile> documents,
                      const GenericDocumentImageSection* section);

} // namespace ProfileFormParts

// The round pencil at the end of a verified line; Enter presses it too.
class PencilButton final : public QAbstractButton {
public:
    explicit PencilButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The red remove button at the end of an extra phone.
class PhoneRemoveButton final : public QAbstractButton {
public:
    explicit PhoneRemoveButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
