#pragma once
// The built-in controls of the filter sheet's sections and the section itself: a heading
// (chip and checkbox tabs, and tabs with a control of their own), then the tab's control.
// Chips and checkbox rows change the tab's chosen list at once by the selection rules of
// FilterSelection; the text inputs write into the tab's text controller.

#include "app/widget/filter/generic_filter_tab.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <vector>

class ClockAnimation;
class QLineEdit;
class QVBoxLayout;

// A pill chip: filled dark when chosen, white with a light border when not; the change of
// look eases over 150 ms.
class FilterChip : public QAbstractButton {
    Q_OBJECT
public:
    FilterChip(const QString& option, const QString& text, const QString& count, bool selected, QWidget* parent = nullptr);
    QString option() const { return m_option; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QColor fillColor() const;
    QColor labelColor() const;

    static constexpr int kAnimationMs = 150;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_option;
    QString m_count;
    bool m_selected;
    qreal m_progress; // 1 chosen, 0 not
    qreal m_from = 0;
    ClockAnimation* m_animation;
};

// A checkbox row: the box (primary colour when ticked), then the option text with its count.
class FilterCheckboxRow : public QAbstractButton {
    Q_OBJECT
public:
    FilterCheckboxRow(const QString& option, const QString& text, bool ticked, QWidget* parent = nullptr);
    QString option() const { return m_option; }
    bool isTicked() const { return m_ticked; }
    void setTicked(bool ticked);
    QRect boxRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_option;
    bool m_ticked;
};

// The free text input of a textField tab, bound both ways to the tab's controller.
class FilterTextField : public QWidget {
    Q_OBJECT
public:
    FilterTextField(const QString& label, TextEditingController* controller, const std::optional<QString>& hint, QWidget* parent = nullptr);
    QLineEdit* input() const { return m_input; }
    QColor outlineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<TextEditingController> m_controller;
    QLineEdit* m_input;
};

class GenericFilterSection : public QWidget {
    Q_OBJECT
public:
    explicit GenericFilterSection(GenericFilterTab tab, QWidget* parent = nullptr);

    const GenericFilterTab& tab() const { return m_tab; }
    // Whether the section shows anything (a chip or checkbox tab without options shows nothing).
    bool isShown() const { return !isHidden(); }
    QString headingText() const;
    QList<FilterChip*> chips() const;
    QList<FilterCheckboxRow*> checkboxRows() const;
    FilterTextField* textField() const { return m_text; }
    // The suggestion input of a suggestion tab.
    QWidget* suggestionField() const { return m_suggestion; }

    static constexpr int kGap = 20;

private:
    void rebuild(const QStringList& options);
    void sync(const QStringList& selected);

    GenericFilterTab m_tab;
    QVBoxLayout* m_column;
    QWidget* m_heading = nullptr;
    QWidget* m_body = nullptr;
    QStringList m_builtOptions;
    bool m_built = false;
    FilterTextField* m_text = nullptr;
    QWidget* m_suggestion = nullptr;
};
