#pragma once
// The option sheet of a read-only form field: a searchable list of texts for one choice
// (radio) or several (checkbox), a count of the chosen ones and "Continue with Selection",
// which writes the chosen texts, joined by ", ", into the field's controller and clears the
// field's error. Which items are chosen lives in the caller's list of flags; a row tap only
// runs the caller's `onItemTap` (which sets or toggles the flag, and for a radio choice
// usually closes the sheet). The sheet closes only itself: once closed it never closes
// anything else, so a radio "Continue" leaves the form page under it in place.
//
//   showBottomSheetFunc(this, {ctrl, ctrl->workTypeError}, {ctrl, ctrl->hasWorkType}, {ctrl, ctrl->workTypeFlags}, ctrl->workTypes(),
//       [this](int i, QWidget* sheet) { ctrl->pickWorkType(i); AppDialogHelper::close(sheet); },
//       SelectionType::radio, ctrl->workTypeText, "Work Type");

#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class CustomSearchField;
class NormalButton;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TextEditingController;

enum class SelectionType { radio, checkbox };

using OptionItemTap = std::function<void(int index, QWidget* sheet)>;

// Shows the sheet (a 600 px dialog on desktop, a bottom sheet on narrow windows) and returns
// at once. The values are usually the form controller's; the text controller must outlive the sheet.
void showBottomSheetFunc(QWidget* context, bx::BoundField<bool> isError, bx::BoundField<bool> hasSelection, bx::BoundField<QList<bool>> selectedFlags,
                         QStringList items, OptionItemTap onItemTap, SelectionType selectionType, TextEditingController* controller,
                         QString title);

class OptionSheet : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bx::BoundField<bool> isError{};
        bx::BoundField<bool> hasSelection{};
        bx::BoundField<QList<bool>> selectedFlags{};
        QStringList items{};
        OptionItemTap onItemTap{};
        SelectionType selectionType = SelectionType::checkbox;
        TextEditingController* controller = nullptr;
        QString title{};
        bool desktop = true;
        int height = 600;
    };

    static constexpr int kDesktopWidth = 600;
    static constexpr int kFooterButtonHeight = 54;

    explicit OptionSheet(Props props, QWidget* parent = nullptr);

    // Makes the flags as long as the items: kept where both have a place, false elsewhere.
    static QList<bool> fittedFlags(const QList<bool>& flags, qsizetype itemCount);

    bx::Rx<QString>& searchText() { return m_searchText; }
    const QList<int>& visibleIndexes() const { return m_visible.peek(); }
    bool isBusy() const { return m_busy.peek(); }
    int chosenCount() const;
    QString countText() const;
    QString continueText() const;
    QString pillText() const;

    CustomSearchField* searchField() const { return m_search; }
    QAbstractButton* pill() const { return m_pill; }
    NormalButton* continueButton() const { return m_continue; }
    QWidget* closeButton() const { return m_close; }
    QList<QAbstractButton*> rows() const;
    QWidget* emptyState() const { return m_empty; }

    void tapRow(int index);
    void continueWithSelection();
    void toggleAll();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildRows();
    void refilter();

    Props m_props;
    bx::Rx<QString> m_searchText;
    bx::Rx<QList<int>> m_visible;
    bx::Rx<bool> m_busy{false};
    CustomSearchField* m_search = nullptr;
    QLabel* m_count = nullptr;
    QAbstractButton* m_pill = nullptr;
    QWidget* m_close = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    QWidget* m_empty = nullptr;
    NormalButton* m_continue = nullptr;
};
