#pragma once
// An outlined information icon that opens a small explanatory card pointing at it; a tap
// anywhere (or Escape) closes the card again.
//
//   row->addWidget(InfoPopupHelper::createInfoPopup("Shown on invoices", AppColors::color(AppColors::grey600), "GSTIN", 16));

#include <QColor>
#include <QString>

class QWidget;

class InfoPopupHelper {
public:
    static QWidget* createInfoPopup(const QString& description, const QColor& iconColor, const QString& title, int iconSize = 18,
                                    QWidget* parent = nullptr);
    // Opens the card for `icon` (what a tap on it does); returns the card's layer.
    static QWidget* openPopup(QWidget* icon, const QString& title, const QString& description);

    static constexpr int kMaxCardWidth = 300;
    static constexpr int kArrowWidth = 15;
    static constexpr int kArrowHeight = 10;
};
