#pragma once
// The placeholder of an empty list: a large icon over one message, centred; the no-match
// message when the caller has a search or filter active.

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"

#include <QWidget>

class QLabel;

class EmptyStateWidget : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bool hasFilters = false;
        QString emptyMessage{};
        QString noMatchMessage = QStringLiteral("No Data found");
        IconGlyph icon = IconGlyph::DocumentOutline;
        qreal iconSize = 80;
        QColor color = AppColors::color(AppColors::grey);
        qreal iconSpacing = 16;
        AppTextStyle textStyle = textStyleW600(AppColors::color(AppColors::grey), 16);
    };

    explicit EmptyStateWidget(Props props, QWidget* parent = nullptr);

    void setHasFilters(bool hasFilters);
    const Props& props() const { return m_props; }
    QString message() const;

private:
    Props m_props;
    QLabel* m_message;
};
