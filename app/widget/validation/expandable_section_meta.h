#pragma once
// Collapsible form sections, as the validation feedback sees them: a failed submit opens every
// collapsed section that holds a flagged field (or flags itself) before it scrolls.
//
// ExpandableSection is the contract a section widget implements. ExpandableSectionMeta is the
// ready marker for sections whose state lives in observables of the form's controller:
//
//   auto* section = new ExpandableSectionMeta(ctrl->isAddressOpen, column, &ctrl->addressError);
//
// It shows `column` unchanged; the column itself hides its content while collapsed (hidden,
// not deleted, so the fields inside still answer the search).

#include <QWidget>

namespace bx {
template<typename T>
class Rx;
}

class ExpandableSection {
public:
    virtual ~ExpandableSection() = default;

    virtual bool isSectionExpanded() const = 0;
    virtual void expandSection() = 0;
    // The section counts as holding an error by itself (without a flagged field inside).
    virtual bool sectionHasError() const { return false; }
};

class ExpandableSectionMeta : public QWidget, public ExpandableSection {
    Q_OBJECT
public:
    // `isExpanded` and `isError` belong to the caller and must outlive the widget.
    ExpandableSectionMeta(bx::Rx<bool>& isExpanded, QWidget* child, const bx::Rx<bool>* isError = nullptr, QWidget* parent = nullptr);

    bool isSectionExpanded() const override;
    void expandSection() override;
    bool sectionHasError() const override;

    QWidget* child() const { return m_child; }

private:
    bx::Rx<bool>& m_isExpanded;
    const bx::Rx<bool>* m_isError;
    QWidget* m_child;
};
