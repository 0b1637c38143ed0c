#include "app/widget/validation/expandable_section_meta.h"

#include "platform/state/rx.h"

#include <QVBoxLayout>

ExpandableSectionMeta::ExpandableSectionMeta(bx::Rx<bool>& isExpanded, QWidget* child, const bx::Rx<bool>* isError, QWidget* parent)
    : QWidget(parent), m_isExpanded(isExpanded), m_isError(isError), m_child(child)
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

bool ExpandableSectionMeta::sectionHasError() const { return m_isError && m_isError->peek(); }
