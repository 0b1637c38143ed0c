/*
 * Wraps a section's content and keeps no copies of its flags: the expanded state is read and
 * written through the bound field, the error state only read. A null child leaves the layout
 * empty.
 */
#include "app/widget/validation/expandable_section_meta.h"

#include <QVBoxLayout>

ExpandableSectionMeta::ExpandableSectionMeta(bx::BoundField<bool> isExpanded, QWidget* child, bx::Bound<bool> isError, QWidget* parent)
    : QWidget(parent), m_isExpanded(std::move(isExpanded)), m_isError(std::move(isError)), m_child(child)
{
    setObjectName(QStringLiteral("expandableSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

bool ExpandableSectionMeta::isSectionExpanded() const { return m_isExpanded.peek(); }

void ExpandableSectionMeta::expandSection() { m_isExpanded.set(true); }

bool ExpandableSectionMeta::sectionHasError() const { return m_isError.peek(false); }
