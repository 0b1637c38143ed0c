#include "app/widget/common/empty_state_widget.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtMath>

EmptyStateWidget::EmptyStateWidget(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    layout->addStretch(1);
    auto* icon = new AppIconView(m_props.icon, m_props.color, m_props.iconSize, this);
    icon->setObjectName(QStringLiteral("emptyStateIcon"));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(m_props.iconSpacing));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("emptyStateMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_props.textStyle.applyTo(m_message);
    layout->addWidget(m_message);
    layout->addStretch(1);
    setHasFilters(m_props.hasFilters);
}

void EmptyStateWidget::setHasFilters(bool hasFilters)
{
    m_props.hasFilters = hasFilters;
    m_message->setText(message());
}

QString EmptyStateWidget::message() const { return m_props.hasFilters ? m_props.noMatchMessage : m_props.emptyMessage; }
