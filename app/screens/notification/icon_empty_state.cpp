#include "app/screens/notification/icon_empty_state.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QLabel>
#include <QVBoxLayout>

IconEmptyState::IconEmptyState(ScreenGlyph glyph, const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new GlyphTile({.glyph = glyph,
                                     .glyphColor = AppColors::color(AppColors::grey500),
                                     .fill = AppColors::color(AppColors::grey100),
                                     .size = 88,
                                     .glyphSize = 44,
                                     .radius = 20},
                                    this),
                      0, Qt::AlignHCenter);
    column->addSpacing(20);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("emptyStateTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    textStyleW700(AppColors::color(AppColors::grey900), 18).applyTo(m_title);
    column->addWidget(m_title);
    column->addSpacing(8);
    m_subtitle = new QLabel(subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("emptyStateSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(m_subtitle);
    column->addWidget(m_subtitle);
    column->addStretch(1);
}

QString IconEmptyState::title() const { return m_title->text(); }

QString IconEmptyState::subtitle() const { return m_subtitle->text(); }
