#pragma once
// Collapsible form sections, as the validation feedback sees them: a failed submit opens every
// collapsed section that holds a flagged field (or flags itself) before it scrolls.
//
// ExpandableSection is the contract a section widget implements. ExpandableSectionMeta is the
// ready marker for sections whose state lives in observables of the form's controller:
//
//   auto* section = new ExpandableSectionMeta({ctrl, ctrl->isAddressOpen}, column, {ctrl, ctrl->addressError});
//
// It shows `column` unchanged; the column itself hides its content while collapsed (hidden,
// not deleted, so the fields inside still answer the search).

#include "platform/state/bound.h"

#include <QWidget>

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
    ExpandableSectionMeta(bx::BoundField<bool> isExpanded, QWidget* child, bx::Bound<bool> isError = {}, QWidget* parent = nullptr);

    bool isSectionExpanded() const override;
    void expandSection() override;
    bool sectionHasError() const override;

    QWidget* child() const { return m_child; }

private:
    bx::BoundField<bool> m_isExpanded;
    bx::Bound<bool> m_isError;
    QWidget* m_child;
};
