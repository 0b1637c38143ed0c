#pragma once
// What was read from a supplier's bill, for review before the purchase form opens: the
// supplier, the invoice, the amounts and the parsed lines, each found value marked
// "Auto-filled" (orange when the reader was unsure), the reader's warnings, and the choice
// between the filled form ("Open Purchase Form", also Enter) and an empty one ("Manual Entry",
// also the close button). Shown in a dialog that a tap outside or Escape closes without a choice.

#include "app/models/entity/purchase_pdf_extracted_entity.h"

#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;

class PurchasePdfReviewSheet : public QWidget {
    Q_OBJECT
public:
    struct Props {
        PurchasePdfExtractedEntity record;
        std::function<void()> onApply{};
        std::function<void()> onManualEntry{};
    };
    static constexpr int kMaxWidth = 600;
    static constexpr int kMaxHeight = 650;
    // Below this confidence a found value is marked orange.
    static constexpr double kSureConfidence = 0.7;
    // Narrower than this, the buttons stack and the badges show their mark alone.
    static constexpr int kCompactBelow = 480;

    explicit PurchasePdfReviewSheet(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }

    static QWidget* _buildSectionTitle(const QString& text);
    // Label (2 parts of the width), value (3 parts) and, when auto-filled, the badge: green, or
    // orange when `confidence` is given and below kSureConfidence. Named "infoRow", its label
    // in the property "label", its value "infoValue" (the text in the property "value"); the
    // badge is "autoFilledBadge" with "badgeColor" "green" or "orange".
    static QWidget* _buildInfoRow(const QString& label, const QString& value, bool isAutoFilled, std::optional<double> confidence = std::nullopt,
                                  bool isBold = false);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHead();
    QWidget* buildWarnings();
    QWidget* buildBody();
    QWidget* buildButtons();
    void run(const std::function<void()>& action) const;

    Props m_props;
    QWidget* m_apply = nullptr;
    QBoxLayout* m_buttonRow = nullptr;
};
