#pragma once
// "Garment Details" of the laundry job card: every garment line of the card with its quantity,
// unit price and line total, or an empty box asking for garments, and the way into the
// garment picker. Red while the engine's garment check fails.

#include <QPointer>
#include <QWidget>

class GenericJobsheetController;

class LaundryGarmentDetailsSection : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kErrorBorder = 0xFFEF4444;
    static constexpr QRgb kErrorFill = 0xFFFEF2F2;
    static constexpr QRgb kEmptyBorder = 0xFFC4B5FD;
    static constexpr QRgb kFilledBorder = 0xFF94A3B8;
    static constexpr qreal kRadius = 14;

    explicit LaundryGarmentDetailsSection(GenericJobsheetController* controller, QWidget* parent = nullptr);

    // Opens the garment picker for the engine.
    void handleAddItemsTap();

private:
    QWidget* buildEmpty();
    QWidget* buildFilled();

    QPointer<GenericJobsheetController> m_c;
};
