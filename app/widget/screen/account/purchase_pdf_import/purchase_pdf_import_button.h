#pragma once
// "Upload PDF Bill": starts the purchase bill import for a purchase list. Compact, a small
// icon button for a narrow page bar; labelled, for the wide list before its export button,
// reading "Reading bill..." while the bill is parsed. Presses are ignored while parsing. A wide
// list that shows forms in place of its table passes `onShowForm`.
//
//   header->addWidget(new PurchasePdfImportButton({.purchaseController = c, .onShowForm = showInline}));

#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_import_controller.h"

#include <QAbstractButton>
#include <QPointer>

class PurchaseEntryController;
class QVariantAnimation;

class PurchasePdfImportButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        PurchaseEntryController* purchaseController = nullptr;
        PurchasePdfImportController::ShowForm onShowForm{};
        bool isCompact = false;
    };
    static constexpr int kCompactHeight = 38;
    static constexpr int kLabelledHeight = 44;

    explicit PurchasePdfImportButton(Props props, QWidget* parent = nullptr);

    bool isParsing() const { return m_parsing; }
    // "Upload PDF Bill", or "Reading bill..." while parsing; empty when compact.
    QString label() const;
    PurchasePdfImportController* importController() const { return m_import.data(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setParsing(bool parsing);
    void start();

    Props m_props;
    QPointer<PurchaseEntryController> m_purchase;
    QPointer<PurchasePdfImportController> m_import;
    QVariantAnimation* m_spin;
    bool m_parsing = false;
};
