#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"

JobsheetCardRow::JobsheetCardRow(const QString& text, Kind kind, std::function<void()> onTap, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(kind == Kind::Item ? 44 : 36);
    const QString colour = kind == Kind::Item ? QStringLiteral("#1F2937") : QStringLiteral("#3E3C98");
    const QString weight = kind == Kind::Item ? QStringLiteral("400") : QStringLiteral("600");
    setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 12px; background: #FFFFFF; color: %1; font-weight: %2;"
                                 " border: 1px solid #E5E7EB; border-radius: 10px; }"
                                 "QPushButton:hover { background: #F5F5FF; }"
                                 "QPushButton:focus { border: 1.5px solid #3E3C98; }")
                      .arg(colour, weight));
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}
