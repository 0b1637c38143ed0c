#pragma once
// What the own-profile and business-profile pages share: the page frame (the scrolling form in
// the desktop form frame on wide windows, the page bar and a fixed bottom bar on narrow ones,
// with the page's actions moved between the two), the cards and sections of the form, and the
// red remove button of an extra phone.

#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/text_input_action.h"
#include "platform/state/rx.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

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
