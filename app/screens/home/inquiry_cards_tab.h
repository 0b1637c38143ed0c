#pragma once
// The business home's inquiry tab until the home shell's own tab screens come: the home
// controller's leads as customer cards, each with its remark thread and status.

class QVBoxLayout;
class QWidget;

// Adds the cards to `layout` of `page`; true when it did.
bool addInquiryCards(QVBoxLayout* layout, QWidget* page);
